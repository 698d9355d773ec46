// The cost of one Sokoban frame, as a share of the 10 ms turn, and of a level start (which
// draws the static layer tile by tile) for comparison.
#include "median.h"

#include "sokoban/play.h"

#include <cstdio>

int main()
{
    platform::Image sheet(352, 32);
    for (int x = 0; x < 352; ++x)
        for (int y = 0; y < 32; ++y)
            sheet.setPixel(x, y, platform::rgb(x % 251, y * 7, (x * y) % 253));

    sokoban::PlaySession session([&] { return sheet; });
    platform::KeyStateTable keys;
    std::uint32_t now = 0;
    for (int level = 1; level <= 4; ++level) {
        if (level > 1)
            session.startNextLevel();
        else
            session.startLevel();
        const double frame = bench::medianMicroseconds(2001, [&] { session.runFrame(now += 16, keys); });
        const double restart = bench::medianMicroseconds(501, [&] { session.startLevel(); });
        std::printf("level %d: frame %.1f us median of 2001 (%.2f %% of the 10 ms turn); level start %.1f us\n",
                    level, frame, frame / 100.0, restart);
    }
    return 0;
}
