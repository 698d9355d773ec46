// The editor's interface state, shared by the map view, the tools and the panels.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

enum class ToolMode { Pointer, Zoom, Pencil, Fill, Picker };

struct EditorState {
    ToolMode toolMode = ToolMode::Pointer;
    int mainLayer = 3; // 0 climates, 1 ground types, 2 heights, 3 regions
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
