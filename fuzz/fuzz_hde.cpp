// Any bytes given to the saved-game loader: a refusal, or a usable game that saves and loads back unchanged.
#include "morpion/saved_game.h"
#include "fuzz/require.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool usable(const morpion::SavedGame& s)
{
    using namespace morpion;
    const Game& g = s.game;
    if (g.points.size() != g.lines.size() || g.redoPoints.size() != g.redoLines.size())
        return false;
    for (std::int32_t c : g.grid.cells)
        if (c != 0 && c != 1)
            return false;
    for (const auto* list : {&g.points, &g.redoPoints})
        for (GridPoint p : *list)
            if (!insideGrid(p.x, p.y))
                return false;
    for (const auto* list : {&g.lines, &g.redoLines})
        for (const PlayedLine& l : *list)
            if (!insideGrid(l.x1, l.y1) || !insideGrid(l.x2, l.y2) || !isLineShape(l.x2 - l.x1, l.y2 - l.y1))
                return false;
    const GameState& st = s.state;
    return (st.showHints == 0 || st.showHints == 1) && (st.showNumbers == 0 || st.showNumbers == 1) &&
           (st.crossStyle == 0 || st.crossStyle == 1) && st.pulseRadius >= minPulseRadius &&
           st.pulseRadius <= maxPulseRadius && (st.pulseStep == 1 || st.pulseStep == -1) &&
           st.dragPointerX == -1 && st.dragPointerY == -1 &&
           ((st.dragStartX == -1 && st.dragStartY == -1) || insideGrid(st.dragStartX, st.dragStartY));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const morpion::LoadResult r = morpion::decodeSavedGame({data, size});
    require(bool(r.saved) == r.error.empty());
    if (!r.saved)
        return 0;
    require(usable(*r.saved));

    const std::vector<std::uint8_t> again = morpion::encodeSavedGame(r.saved->state, r.saved->game);
    // Past the state (which loading may have changed), the input is written back byte for byte,
    // up to where reading stopped.
    require(again.size() <= size && std::equal(again.begin() + 40, again.end(), data + 40));
    const morpion::LoadResult back = morpion::decodeSavedGame(again);
    require(back.saved.has_value() && *back.saved == *r.saved);
    return 0;
}
