// The cost of one Sokoban turn, as a share of the 10 ms turn: one that draws the frame (the strip
// steps every time), one at rest (nothing on screen changes, so nothing is drawn), and a level
// start (which draws the static layer tile by tile) for comparison.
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
        const double drawn = bench::medianMicroseconds(2001, [&] { session.runFrame(now += 61, keys); });
        const double rest = bench::medianMicroseconds(2001, [&] { session.runFrame(now += 0, keys); });
        const double restart = bench::medianMicroseconds(501, [&] { session.startLevel(); });
        std::printf("level %d: drawn turn %.1f us (%.2f %% of the 10 ms turn), turn at rest %.2f us (%.3f %%), "
                    "level start %.1f us; medians of 2001\n",
                    level, drawn, drawn / 100.0, rest, rest / 100.0, restart);
    }
    return 0;
}
