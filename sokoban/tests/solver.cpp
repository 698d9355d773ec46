// Search over push states. It models walls, boxes and goals on its own, so that a solution it
// finds and the game then accepts move by move shows the two agree.
#include "solver.h"

#include "sokoban/rules.h"

#include <algorithm>
#include <deque>
#include <unordered_set>
#include <vector>

namespace sokoban::testing {

Direction directionOf(char move)
{
    switch (move) {
    case 'R': return {1, 0};
    case 'L': return {-1, 0};
    case 'D': return {0, 1};
    default: return {0, -1};
    }
}

namespace {

constexpr Direction directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr char letters[] = {'R', 'L', 'D', 'U'};

struct Level {
    int columns = 0, rows = 0;
    std::vector<bool> open;  // the player or a box may stand here
    std::vector<bool> goal;
    std::vector<bool> alive; // a box here can still reach some goal

    int index(int c, int r) const { return r * columns + c; }
    bool isOpen(int c, int r) const { return c >= 0 && r >= 0 && c < columns && r < rows && open[index(c, r)]; }
};

struct State {
    int player;
    std::vector<int> boxes; // sorted
};

std::string keyOf(int player, const std::vector<int>& boxes)
{
    std::string key(1, char(player));
    for (int b : boxes)
        key += char(b);
    return key;
}

// Cells from which a box can be pushed onto a goal: pull boxes backwards from every goal.
void markAlive(Level& level)
{
    level.alive.assign(level.open.size(), false);
    std::deque<int> queue;
    for (int i = 0; i < int(level.goal.size()); ++i)
        if (level.goal[i]) {
            level.alive[i] = true;
            queue.push_back(i);
        }
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int c = i % level.columns, r = i / level.columns;
        for (auto [dx, dy] : directions) {
            // A box at (c - d) pushed along d lands here if the player can stand at (c - 2d).
            if (level.isOpen(c - dx, r - dy) && level.isOpen(c - 2 * dx, r - 2 * dy)) {
                const int from = level.index(c - dx, r - dy);
                if (!level.alive[from]) {
                    level.alive[from] = true;
                    queue.push_back(from);
                }
            }
        }
    }
}

// Shortest walk from `from` to every cell not blocked by a box; parents give the path back.
std::vector<int> walks(const Level& level, int from, const std::vector<int>& boxes)
{
    std::vector<int> parent(level.open.size(), -2);
    std::vector<bool> blocked(level.open.size(), false);
    for (int b : boxes)
        blocked[b] = true;
    std::deque<int> queue{from};
    parent[from] = -1;
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int c = i % level.columns, r = i / level.columns;
        for (auto [dx, dy] : directions) {
            if (!level.isOpen(c + dx, r + dy))
                continue;
            const int next = level.index(c + dx, r + dy);
            if (!blocked[next] && parent[next] == -2) {
                parent[next] = i;
                queue.push_back(next);
            }
        }
    }
    return parent;
}

std::string pathTo(const Level& level, const std::vector<int>& parent, int to)
{
    std::string path;
    for (int i = to; parent[i] >= 0; i = parent[i]) {
        const int delta = i - parent[i];
        path += delta == 1 ? 'R' : delta == -1 ? 'L' : delta == level.columns ? 'D' : 'U';
    }
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

std::optional<std::string> solveLevel(int levelNumber)
{
    Game game;
    loadLevel(game, levelNumber);
    Level level;
    level.columns = game.board.columns();
    level.rows = game.board.rows();
    State start{level.index(game.playerColumn, game.playerRow), {}};
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.columns; ++c) {
            const CellCode code = game.board.at(c, r);
            level.open.push_back(code == Floor || code == Goal || code == Box || code == BoxOnGoal);
            level.goal.push_back(code == Goal || code == BoxOnGoal);
            if (code == Box || code == BoxOnGoal)
                start.boxes.push_back(level.index(c, r));
        }
    markAlive(level);

    struct Node {
        State state;
        int parent;
        std::string moves; // from the parent's position to this state
    };
    // The reachable area identifies a state, not the exact square the player stands on.
    auto keyOfState = [&](const State& s, const std::vector<int>& parent) {
        const int area = int(std::find_if(parent.begin(), parent.end(), [](int p) { return p != -2; }) - parent.begin());
        return keyOf(area, s.boxes);
    };
    std::vector<Node> nodes{{start, -1, ""}};
    std::unordered_set<std::string> seen{keyOfState(start, walks(level, start.player, start.boxes))};
    std::deque<int> queue{0};
    auto solved = [&](const State& s) {
        return std::all_of(s.boxes.begin(), s.boxes.end(), [&](int b) { return bool(level.goal[b]); });
    };
    while (!queue.empty()) {
        const int current = queue.front();
        queue.pop_front();
        const State state = nodes[current].state;
        if (solved(state)) {
            std::string all;
            for (int n = current; n >= 0; n = nodes[n].parent)
                all.insert(0, nodes[n].moves);
            return all;
        }
        const std::vector<int> parent = walks(level, state.player, state.boxes);
        for (std::size_t k = 0; k < state.boxes.size(); ++k) {
            const int b = state.boxes[k];
            const int c = b % level.columns, r = b / level.columns;
            for (int d = 0; d < 4; ++d) {
                const auto [dx, dy] = directions[d];
                if (!level.isOpen(c - dx, r - dy) || !level.isOpen(c + dx, r + dy))
                    continue;
                const int behind = level.index(c - dx, r - dy), ahead = level.index(c + dx, r + dy);
                if (parent[behind] == -2 || !level.alive[ahead] ||
                    std::find(state.boxes.begin(), state.boxes.end(), ahead) != state.boxes.end())
                    continue;
                State next{b, state.boxes};
                next.boxes[k] = ahead;
                std::sort(next.boxes.begin(), next.boxes.end());
                if (!seen.insert(keyOfState(next, walks(level, next.player, next.boxes))).second)
                    continue;
                nodes.push_back({std::move(next), current, pathTo(level, parent, behind) + letters[d]});
                queue.push_back(int(nodes.size()) - 1);
            }
        }
    }
    return std::nullopt;
}

} // namespace sokoban::testing
