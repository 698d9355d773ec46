// The pictures of the map view: one prepared view image per layer and the selection outline
// (refreshMapView), the two grids (rebuildGrids), and the frame composed from them
// (renderMapView). Scaling and outlining happen only when preparing; a frame only draws.
#pragma once

#include "editor_state.h"
#include "view_geometry.h"

#include "campaign/campaign_data.h"
#include "platform/image.h"

#include <array>
#include <vector>

namespace editor {

// The six cursor pictures, by ToolMode; black is their transparent colour.
using CursorPictures = std::array<platform::Image, toolModeCount>;

// Where each tool's cursor picture stands from the mouse position. The brush, whose button is
// never enabled, has none.
Point cursorOffset(ToolMode mode);

// The colour a view image is drawn without: grey for the settlements-and-ports overlay, whose
// background is grey, black for every other image drawn with transparency.
platform::Pixel transparentColour(campaign::LayerIndex layer);

// The side of the zoom tool's box, centred on the mouse.
inline constexpr int zoomBoxSize = 256;

// For each row of a picture drawn with transparency, the columns from `first` to before `last`
// outside which the row holds only the transparent colour. Overlays are mostly transparent, so a
// frame copies only these spans.
struct ColumnSpan {
    int first = 0;
    int last = 0;
};
using RowSpans = std::vector<ColumnSpan>;

class MapView {
public:
    // refreshMapView: the eight view images and the selection outline for the state's origin,
    // zoom and selected colour.
    void refresh(const campaign::MapLayers& layers, const EditorState& state);
    // rebuildGrids: both grid images for the state's zoom.
    void rebuildGrids(const EditorState& state);

    // renderMapView into `frame` (viewSize × viewSize, made so when it is not): background, main
    // layer, the checked overlays, the outline, the grids, and while the view holds the mouse the
    // cursor of the tool at `mouse` (with the zoom box in Zoom mode).
    void render(platform::Image& frame, const EditorState& state, const CursorPictures& cursors, Point mouse) const;

    const platform::Image& layerImage(campaign::LayerIndex layer) const { return layers_[std::size_t(layer)]; }
    const platform::Image& outline() const { return outline_; }
    const platform::Image& vertexGrid() const { return vertexGrid_; }
    const platform::Image& positionGrid() const { return positionGrid_; }

private:
    std::array<platform::Image, campaign::layerCount> layers_;
    platform::Image outline_;
    platform::Image vertexGrid_;
    platform::Image positionGrid_;
    std::array<RowSpans, campaign::layerCount> spans_; // of the overlays 4 to 7
    RowSpans outlineSpans_;
    RowSpans vertexGridSpans_;
    RowSpans positionGridSpans_;
};

} // namespace editor
