// The editor's interface state, shared by the map view, the tools and the panels.
#pragma once

#include "campaign/campaign_data.h"

#include <array>
#include <cstdint>
#include <string>

namespace editor {

// One mode per cursor picture of the "media" folder, in the order of those pictures; the brush
// has a picture but no button that ever turns it on.
enum class ToolMode { Pointer = 0, Zoom = 1, Brush = 2, Fill = 3, Pencil = 4, Picker = 5 };
inline constexpr int toolModeCount = 6;

struct EditorState {
    ToolMode toolMode = ToolMode::Pointer;
    campaign::LayerIndex mainLayer = campaign::LayerIndex::Regions; // one of the first four layers
    std::int8_t zoomFactor = 2; // 1, 2, 4, 8 or 16 screen pixels per vertex pixel
    std::int32_t viewOriginX = 0;
    std::int32_t viewOriginY = 0;
    std::uint8_t gridFlags = 0; // bit 0 vertex grid, bit 1 position grid
    std::int32_t selectedColour = -1; // -1: no region selected
    std::int32_t toolColour = 0;
    std::int32_t backgroundColour = 64 + 256 * 64 + 65536 * 64; // red + 256 green + 65536 blue
    bool mouseInMap = false;
    std::int32_t hoverTileX = 0, hoverTileY = 0;
    std::int32_t hoverVertexX = 0, hoverVertexY = 0;
    std::string generatorFolder; // the current directory at start-up
    // The overlay check boxes "Éléments", "Cités et ports", "Ressources", "Personnages" (layers 4
    // to 7), read by every frame.
    std::array<bool, 4> overlays{};
    bool overlayShown(campaign::LayerIndex layer) const
    {
        const int i = int(layer) - int(campaign::LayerIndex::Features);
        return i >= 0 && i < int(overlays.size()) && overlays[std::size_t(i)];
    }
};

// What the keyboard does in one turn of the loop.
struct KeyboardOutcome {
    bool quit = false;     // Escape: the program ends at once
    bool scrolled = false; // the view moved: it must be prepared again
};

struct KeyboardState {
    bool escape = false, up = false, down = false, left = false, right = false;
};

// Escape ends the program; the arrows scroll by 32 / zoom vertex pixels, only while the map view
// holds the mouse.
KeyboardOutcome applyKeyboard(EditorState& state, const KeyboardState& keys);

} // namespace editor
