/* A desktop of one colour for end-to-end tests that look through transparent windows: covers
   the screen with a window of that colour, kept below every other, until killed.
   Usage: backdrop RRGGBB (hex). */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: backdrop RRGGBB\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "backdrop: no display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes = {0};
    /* A 24-bit TrueColor screen, as Xvfb's is: the pixel value is the colour itself. */
    attributes.background_pixel = strtoul(argv[1], NULL, 16);
    attributes.override_redirect = True;
    const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0,
                                        (unsigned)DisplayWidth(display, screen),
                                        (unsigned)DisplayHeight(display, screen), 0, CopyFromParent,
                                        InputOutput, CopyFromParent, CWBackPixel | CWOverrideRedirect,
                                        &attributes);
    XMapWindow(display, window);
    XLowerWindow(display, window);
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
