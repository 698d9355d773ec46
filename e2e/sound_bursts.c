/* Lists the bursts of sound in a recording, for the end-to-end tests that listen to a program
   through a sound server: reads signed 16-bit little-endian mono samples from standard input and
   prints "START_MS LENGTH_MS" for each stretch louder than a quiet room, one a line. Stretches
   closer than a short gap are one burst, so the fading tail of one sound stays with it.
   Usage: sound_bursts RATE < recording.raw */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

enum { WINDOW_MS = 10, GAP_MS = 40 };
/* Root mean square of a window, in sample units: far above the noise floor of a silent sink,
   far below any sound a program plays on purpose. */
static const double loud = 300.0;

int main(int argc, char** argv)
{
    const long rate = argc == 2 ? strtol(argv[1], NULL, 10) : 0;
    if (rate < 1000 || rate > 384000) {
        fprintf(stderr, "usage: sound_bursts RATE < samples (s16le, mono)\n");
        return 2;
    }
    const long window = rate * WINDOW_MS / 1000;
    long t = 0; /* ms at the start of the current window */
    long start = -1, lastLoud = 0;
    for (;;) {
        double sum = 0;
        long n = 0;
        unsigned char b[2];
        while (n < window && fread(b, 1, 2, stdin) == 2) {
            const double s = (short)(b[0] | (b[1] << 8));
            sum += s * s;
            ++n;
        }
        if (n < window)
            break;
        if (sqrt(sum / (double)n) >= loud) {
            if (start < 0)
                start = t;
            lastLoud = t;
        } else if (start >= 0 && t - lastLoud > GAP_MS) {
            printf("%ld %ld\n", start, lastLoud + WINDOW_MS - start);
            start = -1;
        }
        t += WINDOW_MS;
    }
    if (start >= 0)
        printf("%ld %ld\n", start, lastLoud + WINDOW_MS - start);
    return 0;
}
