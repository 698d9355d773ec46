// The map view's arithmetic. The divisions are C++'s, which truncate toward zero: negative
// offsets (a mouse left of the half-step, an origin left of the map) round the way the view's
// rules expect.
#include "view_geometry.h"

namespace editor {

Point hoverVertexAt(const EditorState& state, Point mouse, int heightsHeight)
{
    const int z = state.zoomFactor;
    if (!validZoom(z))
        return {};
    const int left = state.viewOriginX - 2 * z + 4;
    const int top = state.viewOriginY - 2 * z + 4;
    return {mouse.x / z + left, rowFromTop(mouse.y / z + top, heightsHeight)};
}

Point hoverTileAt(const EditorState& state, Point mouse, int regionsHeight)
{
    const int z = state.zoomFactor;
    if (!validZoom(z))
        return {};
    const int column = ((mouse.x - z / 2) / z) / 2 + state.viewOriginX / 2 - z + 2;
    const int row = ((mouse.y - z / 2) / z) / 2 + state.viewOriginY / 2 - z + 2;
    return {column, rowFromTop(row, regionsHeight)};
}

void updateHover(EditorState& state, const campaign::MapLayers& layers, Point mouse)
{
    const Point vertex = hoverVertexAt(state, mouse, layers[campaign::LayerIndex::Heights].height());
    const Point tile = hoverTileAt(state, mouse, layers[campaign::LayerIndex::Regions].height());
    state.hoverVertexX = vertex.x;
    state.hoverVertexY = vertex.y;
    state.hoverTileX = tile.x;
    state.hoverTileY = tile.y;
}

void centreViewOnTile(EditorState& state, Point tile, int regionsHeight)
{
    const int z = state.zoomFactor;
    if (!validZoom(z))
        return;
    // hoverTileAt backwards: the middle of the view is `half` tiles right of and below the first
    // tile shown, and the origin counts vertex pixels, two to a tile.
    const int half = ((viewSize / 2 - z / 2) / z) / 2;
    state.viewOriginX = 2 * (tile.x - half + z - 2);
    state.viewOriginY = 2 * (rowFromTop(tile.y, regionsHeight) - half + z - 2);
}

void toggleZoomTool(EditorState& state)
{
    if (state.zoomFactor < maxZoom && state.toolMode != ToolMode::Zoom)
        state.toolMode = ToolMode::Zoom;
    else
        state.toolMode = ToolMode::Pointer;
}

bool zoomOut(EditorState& state)
{
    if (state.toolMode == ToolMode::Zoom)
        state.toolMode = ToolMode::Pointer;
    const int z = state.zoomFactor;
    if (!validZoom(z) || z <= 1)
        return false;
    // The centre of the view, L + 256 / Z, stays where it was.
    state.viewOriginX -= z + 256 / z;
    state.viewOriginY -= z + 256 / z;
    state.zoomFactor = std::int8_t(z / 2);
    return true;
}

bool zoomInAt(EditorState& state, Point mouse)
{
    const int z = state.zoomFactor;
    if (state.toolMode != ToolMode::Zoom || !validZoom(z) || z >= maxZoom) {
        if (state.toolMode == ToolMode::Zoom)
            state.toolMode = ToolMode::Pointer;
        return false;
    }
    state.viewOriginX += ((mouse.x - 128) / (2 * z)) * 2 + 2 * z;
    state.viewOriginY += ((mouse.y - 128) / (2 * z)) * 2 + 2 * z;
    state.zoomFactor = std::int8_t(2 * z);
    if (state.zoomFactor == maxZoom)
        state.toolMode = ToolMode::Pointer;
    return true;
}

ZoomButtons zoomButtons(const EditorState& state)
{
    ZoomButtons b;
    b.zoomInEnabled = state.zoomFactor < maxZoom;
    b.zoomInDown = state.toolMode == ToolMode::Zoom;
    b.zoomOutEnabled = state.zoomFactor > 1;
    return b;
}

ViewRects viewRects(const EditorState& state, const campaign::MapLayers& layers)
{
    ViewRects out;
    const int z = state.zoomFactor;
    if (!validZoom(z))
        return out;
    int x = state.viewOriginX - 2 * z, y = state.viewOriginY - 2 * z;
    int w = viewSize / z + 4, h = w;
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    for (int i = 0; i < campaign::layerCount; ++i) {
        const platform::Image& image = layers.images[std::size_t(i)];
        // Tile layers are clipped in vertex units, at twice their size. The clip is not undone
        // for the next layer: every view image stays inside the part all earlier layers cover.
        const int scale = isTileLayer(campaign::LayerIndex(i)) ? 2 : 1;
        if (x + w > scale * image.width())
            w = scale * image.width() - x;
        if (y + h > scale * image.height())
            h = scale * image.height() - y;
        LayerRect& r = out.layers[std::size_t(i)];
        if (w <= 0 || h <= 0)
            continue;
        r.source = scale == 1 ? platform::Rect{x, y, w, h} : platform::Rect{x / 2, y / 2, w / 2, h / 2};
        r.cell = scale * z;
    }
    out.offset = viewOffset(state);
    return out;
}

Point viewOffset(const EditorState& state)
{
    const int z = state.zoomFactor;
    if (!validZoom(z))
        return {};
    const int x = state.viewOriginX - 2 * z, y = state.viewOriginY - 2 * z;
    const int ox = x < 0 ? -x * z : 0;
    const int oy = y < 0 ? -y * z : 0;
    return {ox - 4 * z, oy - 4 * z};
}

} // namespace editor
