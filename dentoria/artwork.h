// The toy's decoded pictures, kept for the run: the sprite sheet's cells, the pictured window in
// its five states and the two bubbles, all with premultiplied alpha.
#pragma once

#include "platform/image.h"

#include <array>

namespace dentoria {

namespace sheet {
constexpr int cellSize = 96;
constexpr int columns = 19;
constexpr int rows = 3;
constexpr int width = cellSize * columns;
constexpr int height = cellSize * rows;
} // namespace sheet

enum class Picture { Normal, Stretched, MoreStretched, Dented, MoreDented };
enum class Bubble { Swearing, GivingUp };

struct Artwork {
    std::array<platform::Image, sheet::columns * sheet::rows> cells;
    std::array<platform::Image, 5> pictures;
    std::array<platform::Image, 2> bubbles;

    const platform::Image& cell(int column, int row) const { return cells[std::size_t(row * sheet::columns + column)]; }
    const platform::Image& picture(Picture p) const { return pictures[std::size_t(p)]; }
    const platform::Image& bubble(Bubble b) const { return bubbles[std::size_t(b)]; }
};

// Cuts the 96 × 96 cells out of the sheet, row by row.
void cutCells(Artwork& artwork, const platform::Image& sheetImage);

} // namespace dentoria
