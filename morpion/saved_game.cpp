// Writing and checking saved games, byte by byte so the layout is the same on every machine.
#include "saved_game.h"

#include "platform/file_io.h"

#include <algorithm>
#include <array>
#include <utility>

namespace morpion {

namespace {

constexpr std::size_t stateBytes = 40;
constexpr std::size_t gridBytes = 4 * gridSize * gridSize;
constexpr std::size_t pointBytes = 8;
constexpr std::size_t lineBytes = 16;

void put32(std::vector<std::uint8_t>& out, std::int32_t value)
{
    const auto u = std::uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t(u >> shift));
}

// The caller has checked that four bytes are there.
std::int32_t get32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    const std::uint32_t u = std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                            std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
    return std::int32_t(u);
}

LoadResult refuse(const char* why) { return LoadResult{std::nullopt, why}; }

int sign(int v) { return (v > 0) - (v < 0); }

bool endsInside(const PlayedLine& l) { return insideGrid(l.x1, l.y1) && insideGrid(l.x2, l.y2); }

// Only for lines already known to be inside the grid, so the differences cannot overflow.
bool hasLineShape(const PlayedLine& l) { return isLineShape(l.x2 - l.x1, l.y2 - l.y1); }

// Only for lines of a valid shape.
bool onLine(GridPoint p, const PlayedLine& l)
{
    const int ux = sign(l.x2 - l.x1), uy = sign(l.y2 - l.y1);
    for (int k = 0; k <= lineSteps; ++k)
        if (p.x == l.x1 + k * ux && p.y == l.y1 + k * uy)
            return true;
    return false;
}

// A saved state may come from another copy of the game, a crash mid-drag or a hand edit. The
// window trusts these fields: a huge radius would keep the drawing loop busy for seconds, and a
// drag restored from a file would have no pointer behind it.
GameState madeSafe(GameState s)
{
    if (!insideGrid(s.dragStartX, s.dragStartY))
        s.dragStartX = s.dragStartY = -1;
    s.dragPointerX = s.dragPointerY = -1;
    s.showHints = s.showHints != 0;
    s.showNumbers = s.showNumbers != 0;
    s.crossStyle = s.crossStyle != 0;
    s.pulseRadius = std::clamp(s.pulseRadius, std::int32_t(minPulseRadius), std::int32_t(maxPulseRadius));
    s.pulseStep = s.pulseStep < 0 ? -1 : 1;
    return s;
}

std::vector<GridPoint> readPoints(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count)
{
    std::vector<GridPoint> out(count);
    for (GridPoint& p : out) {
        p = {get32(bytes, at), get32(bytes, at + 4)};
        at += pointBytes;
    }
    return out;
}

std::vector<PlayedLine> readLines(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count)
{
    std::vector<PlayedLine> out(count);
    for (PlayedLine& l : out) {
        l = {get32(bytes, at), get32(bytes, at + 4), get32(bytes, at + 8), get32(bytes, at + 12)};
        at += lineBytes;
    }
    return out;
}

// Each point must be the cell its own line added, so undo and redo stay paired.
const char* checkMoves(const std::vector<GridPoint>& points, const std::vector<PlayedLine>& lines, bool redo)
{
    for (GridPoint p : points)
        if (!insideGrid(p.x, p.y))
            return redo ? "a redo point is outside the grid" : "a point is outside the grid";
    for (const PlayedLine& l : lines)
        if (!endsInside(l))
            return redo ? "a redo line end is outside the grid" : "a line end is outside the grid";
    for (const PlayedLine& l : lines)
        if (!hasLineShape(l))
            return redo ? "a redo line is not five cells in a row" : "a line is not five cells in a row";
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!onLine(points[i], lines[i]))
            return redo ? "a redo point is not on its redo line" : "a point is not on its line";
    return nullptr;
}

} // namespace

std::vector<std::uint8_t> encodeSavedGame(const GameState& state, const Game& game)
{
    // Readers require each point to have its line; should the lists ever disagree, the file
    // still holds every complete move rather than one no copy of the game can open.
    const std::size_t moves = std::min(game.points.size(), game.lines.size());
    const std::size_t undone = std::min(game.redoPoints.size(), game.redoLines.size());

    std::vector<std::uint8_t> out;
    out.reserve(stateBytes + gridBytes + 16 + (pointBytes + lineBytes) * (moves + undone));
    for (std::int32_t v : {state.dragStartX, state.dragStartY, state.dragPointerX, state.dragPointerY,
                           state.showHints, state.showNumbers, state.crossStyle, state.pulseRadius,
                           state.pulseStep, state.pulseTick})
        put32(out, v);
    for (std::int32_t cell : game.grid.cells)
        put32(out, cell);

    auto putPoints = [&](const std::vector<GridPoint>& points, std::size_t n) {
        put32(out, std::int32_t(n));
        for (std::size_t i = 0; i < n; ++i) {
            put32(out, points[i].x);
            put32(out, points[i].y);
        }
    };
    auto putLines = [&](const std::vector<PlayedLine>& lines, std::size_t n) {
        put32(out, std::int32_t(n));
        for (std::size_t i = 0; i < n; ++i)
            for (std::int32_t v : {lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2})
                put32(out, v);
    };
    putPoints(game.points, moves);
    putPoints(game.redoPoints, undone);
    putLines(game.lines, moves);
    putLines(game.redoLines, undone);
    return out;
}

LoadResult decodeSavedGame(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < stateBytes + gridBytes)
        return refuse("file too short for the state and the grid");

    // The four counts first, each checked against what is left before anything is allocated.
    // Sizes are worked out as "how many would fit", which cannot overflow even for 32-bit size_t.
    const std::array<std::size_t, 4> elementBytes{pointBytes, pointBytes, lineBytes, lineBytes};
    std::array<std::size_t, 4> count{}, start{};
    std::size_t pos = stateBytes + gridBytes;
    for (std::size_t i = 0; i < 4; ++i) {
        if (bytes.size() - pos < 4)
            return refuse("file ends before a list count");
        const std::int32_t n = get32(bytes, pos);
        pos += 4;
        if (n < 0)
            return refuse("negative list count");
        if (std::size_t(n) > (bytes.size() - pos) / elementBytes[i])
            return refuse("list count larger than the rest of the file");
        count[i] = std::size_t(n);
        start[i] = pos;
        pos += count[i] * elementBytes[i];
    }
    // Anything after `pos` is ignored: older copies read the file in order and stop there.
    if (count[0] != count[2])
        return refuse("points and lines differ in number");
    if (count[1] != count[3])
        return refuse("redo points and redo lines differ in number");

    SavedGame saved;
    for (std::size_t i = 0; i < saved.game.grid.cells.size(); ++i) {
        const std::int32_t cell = get32(bytes, stateBytes + 4 * i);
        if (cell != 0 && cell != 1)
            return refuse("a grid cell is neither 0 nor 1");
        saved.game.grid.cells[i] = cell;
    }

    saved.game.points = readPoints(bytes, start[0], count[0]);
    saved.game.redoPoints = readPoints(bytes, start[1], count[1]);
    saved.game.lines = readLines(bytes, start[2], count[2]);
    saved.game.redoLines = readLines(bytes, start[3], count[3]);
    if (const char* why = checkMoves(saved.game.points, saved.game.lines, false))
        return refuse(why);
    if (const char* why = checkMoves(saved.game.redoPoints, saved.game.redoLines, true))
        return refuse(why);

    GameState raw;
    std::int32_t* fields[] = {&raw.dragStartX, &raw.dragStartY, &raw.dragPointerX, &raw.dragPointerY,
                              &raw.showHints,  &raw.showNumbers, &raw.crossStyle,  &raw.pulseRadius,
                              &raw.pulseStep,  &raw.pulseTick};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = get32(bytes, 4 * i);
    saved.state = madeSafe(raw);
    return LoadResult{std::move(saved), {}};
}

bool writeSavedGame(const std::string& path, const GameState& state, const Game& game)
{
    return platform::writeFileAtomically(path, encodeSavedGame(state, game));
}

LoadResult readSavedGame(const std::string& path)
{
    const auto bytes = platform::readWholeFile(path);
    if (!bytes)
        return refuse("cannot read the file");
    return decodeSavedGame(*bytes);
}

} // namespace morpion
