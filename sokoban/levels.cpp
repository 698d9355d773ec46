// Level data. Every level is closed by walls around all the cells the player can reach.
#include "levels.h"

#include <array>

namespace sokoban {

namespace {

// Holds the levels as constant byte arrays and hands them out by number as spans. Each array's
// length is checked against its own header while compiling, so a row with a cell too many or too
// few stops the build. The spans copy nothing and stay valid for the whole run, since the arrays
// are static.
template <std::size_t N>
constexpr bool wellFormed(const std::array<std::int8_t, N>& level)
{
    return N >= 3 && N == 3 + std::size_t(level[0] + 1) * std::size_t(level[1] + 1);
}

constexpr std::array<std::int8_t, 83> level1 = {
    9, 7, 3,
    1, 1, 1, 1, 1, 0, 0, 0, 0, 0,
    1, 2, 2, 6, 1, 0, 0, 0, 0, 0,
    1, 2, 2, 2, 1, 1, 0, 0, 0, 0,
    1, 2, 4, 2, 2, 1, 1, 1, 1, 1,
    1, 2, 4, 2, 4, 2, 2, 8, 8, 1,
    1, 1, 1, 2, 2, 2, 2, 3, 8, 1,
    8, 8, 1, 2, 2, 2, 3, 3, 2, 1,
    8, 8, 1, 1, 1, 1, 1, 1, 1, 1,
};

constexpr std::array<std::int8_t, 75> level2 = {
    8, 7, 7,
    8, 8, 8, 1, 1, 1, 1, 1, 8,
    1, 1, 1, 1, 3, 2, 2, 1, 1,
    1, 2, 4, 3, 4, 3, 2, 2, 1,
    1, 6, 4, 1, 2, 1, 4, 2, 1,
    1, 2, 4, 3, 2, 3, 2, 2, 1,
    1, 1, 1, 1, 4, 1, 4, 2, 1,
    8, 8, 1, 3, 2, 3, 2, 2, 1,
    8, 8, 1, 1, 1, 1, 1, 1, 1,
};

constexpr std::array<std::int8_t, 66> level3 = {
    8, 6, 6,
    8, 1, 1, 1, 1, 1, 8, 8, 8,
    8, 1, 2, 2, 2, 1, 1, 1, 1,
    1, 1, 2, 1, 4, 2, 2, 2, 1,
    1, 2, 4, 2, 2, 4, 4, 2, 1,
    1, 2, 1, 4, 1, 3, 5, 3, 1,
    1, 2, 2, 2, 6, 3, 3, 3, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1,
};

constexpr std::array<std::int8_t, 75> level4 = {
    8, 7, 6,
    8, 8, 8, 1, 1, 1, 1, 1, 8,
    1, 1, 1, 1, 2, 2, 2, 1, 1,
    1, 2, 4, 2, 4, 2, 2, 2, 1,
    1, 6, 1, 3, 5, 3, 1, 2, 1,
    1, 2, 1, 3, 5, 3, 1, 2, 1,
    1, 2, 2, 2, 4, 2, 4, 2, 1,
    1, 1, 2, 2, 2, 1, 1, 1, 1,
    8, 1, 1, 1, 1, 1, 8, 8, 8,
};

// For level1, last column 9 and last row 7 give 10 × 8 cells, and 3 header bytes make 83. Only
// lengths are compared: the box count and the cell codes are not checked here.
static_assert(wellFormed(level1) && wellFormed(level2) && wellFormed(level3) && wellFormed(level4));

} // namespace

std::span<const std::int8_t> levelData(int level)
{
    switch (level) {
    case 1: return level1;
    case 2: return level2;
    case 3: return level3;
    case 4: return level4;
    // An empty span has no header, so test for it before reading the first bytes.
    default: return {};
    }
}

} // namespace sokoban
