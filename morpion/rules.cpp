// Moves, undo, redo and the hint search.
#include "rules.h"

#include <algorithm>
#include <cstdlib>

namespace morpion {

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

// For lines of one orientation on one row, column or diagonal: the coordinate that runs along it.
int runningMin(Orientation o, int a1, int b1, int a2, int b2)
{
    return o == Vertical ? std::min(b1, b2) : std::min(a1, a2);
}

// Whether two lines of orientation `o` lie on the same row, column or diagonal.
bool sameTrack(Orientation o, const PlayedLine& a, const PlayedLine& b)
{
    switch (o) {
    case Vertical: return a.x2 == b.x1;
    case Horizontal: return a.y2 == b.y1;
    case DownRight: return a.y2 - a.x2 == b.y1 - b.x1;
    case UpRight: return a.y2 + a.x2 == b.y1 + b.x1;
    default: return false;
    }
}

} // namespace

Orientation orientationOf(int dx, int dy)
{
    if (!isLineShape(dx, dy))
        return NoOrientation;
    if (dx == 0)
        return Vertical;
    if (dy == 0)
        return Horizontal;
    return (dx > 0) == (dy > 0) ? DownRight : UpRight;
}

Orientation orientationOf(const PlayedLine& l) { return orientationOf(l.x2 - l.x1, l.y2 - l.y1); }

bool isLineShape(int dx, int dy)
{
    const bool ax = dx == 0 || dx == lineSteps || dx == -lineSteps;
    const bool ay = dy == 0 || dy == lineSteps || dy == -lineSteps;
    return ax && ay && (dx != 0 || dy != 0);
}

const std::array<GridPoint, 36>& startingCross()
{
    // The outline of a cross whose twelve edges hold four points each; edges share their corners.
    static constexpr std::array<GridPoint, 36> cross = {{
        {11, 8}, {12, 8}, {13, 8}, {14, 8},
        {11, 9}, {14, 9},
        {11, 10}, {14, 10},
        {8, 11}, {9, 11}, {10, 11}, {11, 11}, {14, 11}, {15, 11}, {16, 11}, {17, 11},
        {8, 12}, {17, 12},
        {8, 13}, {17, 13},
        {8, 14}, {9, 14}, {10, 14}, {11, 14}, {14, 14}, {15, 14}, {16, 14}, {17, 14},
        {11, 15}, {14, 15},
        {11, 16}, {14, 16},
        {11, 17}, {12, 17}, {13, 17}, {14, 17},
    }};
    return cross;
}

void newGame(Game& game)
{
    game = Game();
    for (GridPoint p : startingCross())
        game.grid.set(p.x, p.y, 1);
}

bool playLine(Game& game, GridPoint s, GridPoint e)
{
    const int dx = e.x - s.x, dy = e.y - s.y;
    const Orientation o = orientationOf(dx, dy);
    if (o == NoOrientation || !insideGrid(s.x, s.y) || !insideGrid(e.x, e.y))
        return false;
    const int ux = sign(dx), uy = sign(dy);
    int empty = 0;
    GridPoint added;
    for (int k = 0; k <= lineSteps; ++k) {
        const GridPoint c{s.x + k * ux, s.y + k * uy};
        if (game.grid.at(c.x, c.y) == 0) {
            ++empty;
            added = c;
        }
    }
    if (empty != 1)
        return false;

    const PlayedLine line{s.x, s.y, e.x, e.y};
    const int start = runningMin(o, s.x, s.y, e.x, e.y);
    for (const PlayedLine& other : game.lines) {
        // Same orientation and track: a gap of less than four between the lower ends means a
        // shared unit segment; exactly four is touching end to end, which is allowed.
        if (orientationOf(other) == o && sameTrack(o, line, other) &&
            std::abs(start - runningMin(o, other.x1, other.y1, other.x2, other.y2)) < lineSteps)
            return false;
    }

    game.grid.set(added.x, added.y, 1);
    game.points.push_back(added);
    game.lines.push_back(line);
    game.redoPoints.clear();
    game.redoLines.clear();
    return true;
}

bool undoMove(Game& game)
{
    if (game.points.empty() || game.lines.empty())
        return false;
    const GridPoint p = game.points.back();
    game.points.pop_back();
    game.grid.set(p.x, p.y, 0);
    game.redoPoints.push_back(p);
    game.redoLines.push_back(game.lines.back());
    game.lines.pop_back();
    return true;
}

bool redoMove(Game& game)
{
    if (game.redoPoints.empty() || game.redoLines.empty())
        return false;
    game.lines.push_back(game.redoLines.back());
    game.redoLines.pop_back();
    const GridPoint p = game.redoPoints.back();
    game.redoPoints.pop_back();
    game.grid.set(p.x, p.y, 1);
    game.points.push_back(p);
    return true;
}

int score(const Game& game) { return int(game.lines.size()); }

std::vector<GridPoint> findHints(const Game& game)
{
    // Segment grid: each unit segment a line covers, recorded at the smaller column and row of
    // its two ends, with the line's orientation bit.
    std::array<std::uint8_t, gridSize * gridSize> segments{};
    for (const PlayedLine& l : game.lines) {
        const Orientation o = orientationOf(l);
        const int a = (l.x2 - l.x1) / lineSteps, b = (l.y2 - l.y1) / lineSteps;
        for (int n = 0; n < lineSteps; ++n) {
            const int x = l.x1 + n * a + std::min(0, a), y = l.y1 + n * b + std::min(0, b);
            if (insideGrid(x, y))
                segments[std::size_t(y * gridSize + x)] |= o;
        }
    }

    std::array<bool, drawnSize * drawnSize> hint{};
    auto drawn = [](int x, int y) { return x >= 0 && y >= 0 && x < drawnSize && y < drawnSize; };

    struct Scan {
        Orientation o;
        int ux, uy;
    };
    for (const Scan scan : {Scan{Horizontal, 1, 0}, {Vertical, 0, 1}, {DownRight, 1, 1}, {UpRight, 1, -1}}) {
        // Every track of this orientation through the drawn area, from one end to the other.
        std::vector<GridPoint> starts;
        for (int i = 0; i < drawnSize; ++i) {
            if (scan.o == Horizontal) starts.push_back({0, i});
            if (scan.o == Vertical) starts.push_back({i, 0});
        }
        if (scan.o == DownRight) {
            for (int x = drawnSize - 1; x >= 0; --x) starts.push_back({x, 0});
            for (int y = 1; y < drawnSize; ++y) starts.push_back({0, y});
        }
        if (scan.o == UpRight) {
            for (int y = 0; y < drawnSize; ++y) starts.push_back({0, y});
            for (int x = 1; x < drawnSize; ++x) starts.push_back({x, drawnSize - 1});
        }
        for (const GridPoint start : starts) {
            // The track as two runs: cell k holds a point, segment k (between cells k and k + 1)
            // is free. Beyond the drawn area cells count as empty.
            std::array<bool, drawnSize> point{}, free{};
            int length = 0;
            for (GridPoint c = start; drawn(c.x, c.y); c = {c.x + scan.ux, c.y + scan.uy}, ++length) {
                point[std::size_t(length)] = game.grid.at(c.x, c.y) != 0;
                const int sx = std::min(c.x, c.x + scan.ux), sy = std::min(c.y, c.y + scan.uy);
                free[std::size_t(length)] = !insideGrid(sx, sy) || !(segments[std::size_t(sy * gridSize + sx)] & scan.o);
            }
            if (length <= lineSteps)
                continue;
            for (int k = 0; k < length; ++k) {
                if (point[std::size_t(k)])
                    continue;
                // The five placements of a window of five cells holding cell k.
                for (int first = k - lineSteps; first <= k; ++first) {
                    if (first < 0 || first + lineSteps >= length)
                        continue;
                    bool ok = true;
                    for (int i = first; i <= first + lineSteps && ok; ++i)
                        ok = i == k || point[std::size_t(i)];
                    for (int i = first; i < first + lineSteps && ok; ++i)
                        ok = free[std::size_t(i)];
                    if (ok) {
                        const GridPoint c{start.x + k * scan.ux, start.y + k * scan.uy};
                        hint[std::size_t(c.y * drawnSize + c.x)] = true;
                        break;
                    }
                }
            }
        }
    }

    std::vector<GridPoint> out;
    for (int y = 0; y < drawnSize; ++y)
        for (int x = 0; x < drawnSize; ++x)
            if (hint[std::size_t(y * drawnSize + x)])
                out.push_back({x, y});
    return out;
}

} // namespace morpion
