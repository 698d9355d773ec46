// The four waters of the regions layer: their colours are reserved, never a region's, and the
// editor names them in the status bar and in the regions legend, in this order.
#pragma once

#include "campaign/campaign_data.h"

#include <array>

namespace editor {

inline constexpr std::array<campaign::NamedColour, 4> seaNames = {{
    {"Mer", campaign::colourFromRgb(41, 140, 233)},
    {"Lac", campaign::colourFromRgb(41, 141, 237)},
    {"Mer caspienne", campaign::colourFromRgb(41, 141, 243)},
    {"Mer rouge", campaign::colourFromRgb(41, 140, 235)},
}};

} // namespace editor
