// The cost of a Morpion frame with the hints shown (they are searched again every frame), on
// games of growing length, as a share of the 20 ms turn; and of a turn at rest, which finds the
// picture unchanged and draws nothing.
#include "median.h"

#include "morpion/frame.h"
#include "morpion/rules.h"
#include "morpion/session.h"

#include <cstdio>
#include <random>

int main()
{
    std::mt19937 random(5);
    const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    morpion::Game game;
    morpion::newGame(game);
    morpion::GameState state;
    state.showHints = 1;
    platform::Image screen(morpion::screenPixels, morpion::screenPixels);
    for (;;) {
        const auto hints = morpion::findHints(game);
        if (morpion::score(game) % 20 == 0 || hints.empty()) {
            const double search = bench::medianMicroseconds(2001, [&] { morpion::findHints(game); });
            const double frame = bench::medianMicroseconds(
                1001, [&] { morpion::drawFrame(screen, game, state, 0, nullptr); });
            morpion::MorpionSession session(0);
            session.install(state, game);
            std::uint32_t now = 0;
            const double rest = bench::medianMicroseconds(1001, [&] { session.drawFrame(now += 20, nullptr); });
            std::printf("%3d lines: hint search %.1f us, whole frame %.1f us (%.2f %% of the turn), "
                        "turn at rest %.2f us (%.3f %%)\n",
                        morpion::score(game), search, frame, frame / 200.0, rest, rest / 200.0);
        }
        if (hints.empty())
            break;
        const morpion::GridPoint c = hints[random() % hints.size()];
        bool played = false;
        for (const auto& u : steps)
            for (int back = 0; back <= 4 && !played; ++back)
                played = morpion::playLine(game, {c.x - back * u[0], c.y - back * u[1]},
                                           {c.x + (4 - back) * u[0], c.y + (4 - back) * u[1]});
    }
    return 0;
}
