// The arithmetic of the map view: screen and map coordinates, zooming, and the part of each layer
// that the view shows. Every division truncates toward zero, as the view's rules are written.
#pragma once

#include "editor_state.h"

#include "campaign/campaign_data.h"
#include "platform/image.h"

#include <array>

namespace editor {

inline constexpr int viewSize = 512; // the map view is viewSize × viewSize screen pixels
inline constexpr int maxZoom = 16;

// The zoom factors the view knows: 1, 2, 4, 8 and 16. The functions below leave the view alone
// (or answer (0, 0)) for any other, so a damaged state never divides by zero.
constexpr bool validZoom(int z) { return z == 1 || z == 2 || z == 4 || z == 8 || z == 16; }

// Layers 3 to 7 are on the tile grid, one tile to two vertex pixels each way; 0 to 2 on the
// vertex grid.
constexpr bool isTileLayer(campaign::LayerIndex layer) { return int(layer) >= int(campaign::LayerIndex::Regions); }

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// The layers are stored bottom row first (row 0 is the map's y 0); the view counts rows from the
// top of the picture as it is seen. This is the only place the two meet.
constexpr int rowFromTop(int storedRow, int height) { return height - 1 - storedRow; }

// hoverVertex and hoverTile of the view's mouse position (0..511 each); `heightsHeight` and
// `regionsHeight` are the heights of layers 2 and 3.
Point hoverVertexAt(const EditorState& state, Point mouse, int heightsHeight);
Point hoverTileAt(const EditorState& state, Point mouse, int regionsHeight);
// Both, written into the state.
void updateHover(EditorState& state, const campaign::MapLayers& layers, Point mouse);

// "Zoomer" pressed: the zoom tool when the zoom is below 16 and the tool was not on already,
// the pointer otherwise.
void toggleZoomTool(EditorState& state);
// "Dézoomer": leaves the zoom tool, then halves the zoom (above 1) keeping the view's centre.
// True when the zoom changed, so the view and the grids must be prepared again.
bool zoomOut(EditorState& state);
// A left-button release with the zoom tool at `mouse`: the 256 × 256 box around it becomes the
// whole view. At zoom 16 the tool falls back to the pointer. True when the zoom changed.
bool zoomInAt(EditorState& state, Point mouse);

// The view origin that puts `tile` of the regions layer (`regionsHeight` rows high) under the
// middle of the view, where hoverTileAt of (256, 256) finds it, at the zoom the view has. The
// origin may go past the map's edges, as the arrows let it. Nothing changes at an invalid zoom.
void centreViewOnTile(EditorState& state, Point tile, int regionsHeight);

// What the two zoom buttons show.
struct ZoomButtons {
    bool zoomInEnabled = true;  // "Zoomer"
    bool zoomInDown = false;
    bool zoomOutEnabled = true; // "Dézoomer"
};
ZoomButtons zoomButtons(const EditorState& state);

// The part of one layer the view shows: a rectangle of the layer's own pixels, rows counted from
// the top of the picture, each pixel becoming a block of cell × cell screen pixels. Empty (zero
// size) when the view shows nothing of the layer.
struct LayerRect {
    platform::Rect source;
    int cell = 0;
    bool empty() const { return source.width <= 0 || source.height <= 0; }
};

// Where each layer's view image comes from, with the four-pixel margin on the left and top, and
// where the frame puts them: the vertex layers' view images at `offset`, the tile layers' half a
// vertex step further (Z / 2 right and down).
struct ViewRects {
    std::array<LayerRect, campaign::layerCount> layers{};
    Point offset;
};
ViewRects viewRects(const EditorState& state, const campaign::MapLayers& layers);
// Where the frame puts the vertex layers' view images (the offset of viewRects): the margin of
// four vertex pixels off-screen, and the missing amount when the view starts left of or above the
// map.
Point viewOffset(const EditorState& state);

} // namespace editor
