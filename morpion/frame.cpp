// Frame composition, in drawing order.
#include "frame.h"

#include <string>

namespace morpion {

using platform::drawCircle;
using platform::drawLine;

namespace {

// A frame first steps the pulse held in the game state, then clears the screen and paints the game
// in layers, later ones over earlier ones. drawFrame changes the caller's state only through
// advancePulse; composeFrame just reads it. shownPart reduces a copy of the state to what
// composeFrame depends on, so a change to one has to be matched in the other.
constexpr int gridMarkRadius = 2;
constexpr int pointRadius = 4;
constexpr int crossReach = 4; // strokes towards (±5, ±5) stop one pixel short
constexpr int hintRadius = 4;
constexpr std::uint32_t pulseTickMs = 1200;
// The radius turns back once past these, so it runs 3..11 then 10..2.
constexpr int pulseTurnAbove = 10;
constexpr int pulseTurnBelow = 3;
constexpr int numberDx = 16;
constexpr int numberDy = -2;

void drawPoints(platform::Image& screen, const Game& game, bool crosses)
{
    for (int y = 0; y < drawnSize; ++y) {
        for (int x = 0; x < drawnSize; ++x) {
            const int cx = centreOf(x), cy = centreOf(y);
            drawCircle(screen, cx, cy, gridMarkRadius, colours::gridMark);
            if (game.grid.at(x, y) == 0)
                continue;
            if (!crosses) {
                drawCircle(screen, cx, cy, pointRadius, colours::point);
                continue;
            }
            for (auto [sx, sy] : {std::pair{1, 1}, {-1, -1}, {1, -1}, {-1, 1}})
                drawLine(screen, cx, cy, cx + sx * crossReach, cy + sy * crossReach, colours::point);
        }
    }
}

// Has to agree with the two drag tests in composeFrame: if a marker were drawn that this misses,
// shownPart would make states with different pictures equal.
bool showsMarker(const GameState& state) { return state.dragStartX != -1 || state.dragPointerX != -1; }

} // namespace

void advancePulse(GameState& state, std::uint32_t now)
{
    // Unsigned subtraction stays right when the clock wraps: from a stamp of 4294967000 to a now
    // of 500 is 796 ms. The stamp has no effect on the radius.
    if (std::uint32_t(now - std::uint32_t(state.pulseTick)) > pulseTickMs)
        state.pulseTick = std::int32_t(now);
    state.pulseRadius += state.pulseStep;
    // The turn is tested after the step: 10 goes to 11 and the step becomes −1, 3 goes to 2 and it
    // becomes +1. Radius and step must arrive as such a pair, since radius 2 with step −1 would
    // flip on each call and stay between 1 and 2.
    if (state.pulseRadius > pulseTurnAbove || state.pulseRadius < pulseTurnBelow)
        state.pulseStep = -state.pulseStep;
}

GameState shownPart(GameState state)
{
    state.pulseTick = 0;
    state.pulseStep = 0;
    if (!showsMarker(state))
        state.pulseRadius = 0;
    return state;
}

void drawFrame(platform::Image& screen, const Game& game, GameState& state, std::uint32_t now,
               platform::TextPainter* text)
{
    advancePulse(state, now);
    composeFrame(screen, game, state, text);
}

void composeFrame(platform::Image& screen, const Game& game, const GameState& state, platform::TextPainter* text)
{
    screen.fill(colours::background);
    for (const PlayedLine& l : game.lines)
        drawLine(screen, centreOf(l.x1), centreOf(l.y1), centreOf(l.x2), centreOf(l.y2), colours::line);

    drawPoints(screen, game, state.crossStyle != 0);

    if (state.showNumbers && text) {
        for (std::size_t n = 0; n < game.points.size(); ++n) {
            // Numbers follow the order of game.points, starting at 1; a point in cell (3, 2) gets
            // its text at (76, 38).
            const GridPoint p = game.points[n];
            text->drawText(screen, p.x * cellPixels + numberDx, p.y * cellPixels + numberDy, std::to_string(n + 1),
                           colours::marker);
        }
    }

    if (state.dragStartX != -1)
        drawCircle(screen, centreOf(state.dragStartX), centreOf(state.dragStartY), state.pulseRadius, colours::marker);
    if (state.dragPointerX != -1) {
        // The drag's start is a cell and needs centreOf, while the pointer is already in pixels.
        drawLine(screen, centreOf(state.dragStartX), centreOf(state.dragStartY), state.dragPointerX, state.dragPointerY,
                 colours::line);
        drawCircle(screen, state.dragPointerX, state.dragPointerY, state.pulseRadius, colours::marker);
    }

    // The hints are searched anew for each picture composed with them on, and are drawn last,
    // above numbers and markers.
    if (state.showHints)
        for (const GridPoint h : findHints(game))
            drawCircle(screen, centreOf(h.x), centreOf(h.y), hintRadius, colours::hint);
}

} // namespace morpion
