// The map view's pictures. Preparing copies only the visible rectangle of each layer, turned
// top side up and scaled in the same pass; a frame is nothing but blits of what was prepared.
#include "map_view.h"

#include <algorithm>
#include <cstring>

namespace editor {

using campaign::LayerIndex;
using platform::Image;
using platform::Pixel;
using platform::rgb;

namespace {

constexpr Pixel opaque = 0xFF000000u; // frames are shown as 0xFFRRGGBB words
constexpr Pixel black = rgb(0, 0, 0);
constexpr Pixel outlineColour = rgb(1, 1, 1);
constexpr Pixel vertexGridColour = rgb(128, 128, 128);
constexpr Pixel positionGridColour = rgb(1, 1, 1);

// A picture of that size in `img`, keeping its pixels (not cleared) when it has that size already:
// while the view scrolls at one zoom the view images keep their sizes, and preparing them is then
// one pass over their pixels instead of two.
void resize(Image& img, int width, int height)
{
    if (img.width() != width || img.height() != height)
        img = Image(width, height);
}

// The columns [first, last) of `row` outside which every pixel has the colour `key`.
ColumnSpan spanOf(const Pixel* row, int width, Pixel key)
{
    int first = 0, last = width;
    while (first < last && platform::sameColour(row[first], key))
        ++first;
    while (last > first && platform::sameColour(row[last - 1], key))
        --last;
    return {first, last};
}

RowSpans spansOf(const Image& img, Pixel key)
{
    RowSpans spans(std::size_t(img.height()));
    for (int y = 0; y < img.height(); ++y)
        spans[std::size_t(y)] = spanOf(img.row(y), img.width(), key);
    return spans;
}

// The rectangle `r` of `layer` (rows counted from the top of the picture) with each pixel made a
// cell × cell block, into `out`. The rectangle is cut to the layer first, so a wrong one reads
// nothing outside it. With `spans`, the spans of the result for the transparent colour `key`,
// found on the layer's rows before they are scaled.
void scaleInto(Image& out, const Image& layer, const LayerRect& r, RowSpans* spans = nullptr, Pixel key = black)
{
    const int x0 = std::max(r.source.x, 0), y0 = std::max(r.source.y, 0);
    const int x1 = int(std::min<long long>(layer.width(), (long long)r.source.x + r.source.width));
    const int y1 = int(std::min<long long>(layer.height(), (long long)r.source.y + r.source.height));
    const int cell = r.cell;
    if (x1 <= x0 || y1 <= y0 || cell <= 0) {
        out = Image();
        if (spans)
            spans->clear();
        return;
    }
    const int w = x1 - x0;
    resize(out, w * cell, (y1 - y0) * cell);
    if (spans)
        spans->resize(std::size_t(out.height()));
    for (int y = y0; y < y1; ++y) {
        const Pixel* in = layer.row(rowFromTop(y, layer.height())) + x0;
        if (spans) {
            const ColumnSpan s = spanOf(in, w, key);
            std::fill_n(spans->begin() + std::ptrdiff_t(y - y0) * cell, cell, ColumnSpan{s.first * cell, s.last * cell});
        }
        Pixel* first = out.row((y - y0) * cell);
        // The two cells of the zooms 1 and 2 get loops of their own, which the compiler turns
        // into vector code; larger blocks are long enough for fill_n.
        if (cell == 1) {
            for (int x = 0; x < w; ++x)
                first[x] = in[x] | opaque;
        } else if (cell == 2) {
            for (int x = 0; x < w; ++x) {
                const Pixel v = in[x] | opaque;
                first[2 * x] = v;
                first[2 * x + 1] = v;
            }
        } else {
            for (int x = 0; x < w; ++x)
                std::fill_n(first + x * cell, cell, in[x] | opaque);
        }
        for (int k = 1; k < cell; ++k)
            std::memcpy(out.row((y - y0) * cell + k), first, std::size_t(out.width()) * sizeof(Pixel));
    }
}

// (1, 1, 1) on every pixel of the selected colour that lies on the border of the scaled regions
// image or touches, among its eight neighbours, a pixel of another colour.
void outlineInto(Image& out, RowSpans& spans, const Image& regions, campaign::Colour selected)
{
    resize(out, regions.width(), regions.height());
    out.fill(black);
    spans.assign(std::size_t(out.height()), ColumnSpan{});
    const Pixel want = campaign::pixelFromColour(selected);
    const int w = regions.width(), h = regions.height();
    for (int y = 0; y < h; ++y) {
        const Pixel* above = y > 0 ? regions.row(y - 1) : nullptr;
        const Pixel* line = regions.row(y);
        const Pixel* below = y + 1 < h ? regions.row(y + 1) : nullptr;
        Pixel* o = out.row(y);
        for (int x = 0; x < w; ++x) {
            if (!platform::sameColour(line[x], want))
                continue;
            bool edge = !above || !below || x == 0 || x == w - 1;
            for (int dx = -1; dx <= 1 && !edge; ++dx)
                edge = !platform::sameColour(above[x + dx], want) || !platform::sameColour(below[x + dx], want) ||
                       !platform::sameColour(line[x + dx], want);
            if (edge) {
                o[x] = outlineColour;
                ColumnSpan& span = spans[std::size_t(y)];
                if (span.first == span.last)
                    span.first = x;
                span.last = x + 1;
            }
        }
    }
}

void blitAll(Image& dst, Point at, const Image& src)
{
    platform::blit(dst, at.x, at.y, src, {0, 0, src.width(), src.height()});
}

void blitAllKeyed(Image& dst, Point at, const Image& src, Pixel transparent)
{
    platform::blitKeyed(dst, at.x, at.y, src, {0, 0, src.width(), src.height()}, transparent);
}

// As blitAllKeyed, row by row within the spans that hold anything.
void blitSpans(Image& dst, Point at, const Image& src, const RowSpans& spans, Pixel transparent)
{
    const int rows = std::min(src.height(), int(spans.size()));
    // Rows above or below the frame are not even looked at.
    for (int y = std::max(0, -at.y); y < rows && at.y + y < dst.height(); ++y) {
        const ColumnSpan s = spans[std::size_t(y)];
        if (s.first < s.last)
            platform::blitKeyed(dst, at.x + s.first, at.y + y, src, {s.first, y, s.last - s.first, 1}, transparent);
    }
}

} // namespace

Point cursorOffset(ToolMode mode)
{
    switch (mode) {
    case ToolMode::Zoom: return {-6, -6};
    case ToolMode::Pencil: return {0, -16};
    case ToolMode::Fill: return {-3, -15};
    case ToolMode::Picker: return {0, -15};
    case ToolMode::Pointer:
    case ToolMode::Brush: break;
    }
    return {0, 0};
}

Pixel transparentColour(LayerIndex layer)
{
    return layer == LayerIndex::SettlementsAndPorts ? campaign::pixelFromColour(campaign::overlaySettlementsBackground)
                                                    : black;
}

void MapView::refresh(const campaign::MapLayers& layers, const EditorState& state)
{
    const ViewRects rects = viewRects(state, layers);
    for (int i = 0; i < campaign::layerCount; ++i) {
        const LayerRect& r = rects.layers[std::size_t(i)];
        const LayerIndex layer = LayerIndex(i);
        const bool overlay = i >= int(LayerIndex::Features);
        scaleInto(layers_[std::size_t(i)], layers.images[std::size_t(i)], r, overlay ? &spans_[std::size_t(i)] : nullptr,
                  transparentColour(layer));
    }
    const Image& regions = layers_[std::size_t(LayerIndex::Regions)];
    if (state.selectedColour >= 0 && !regions.empty()) {
        outlineInto(outline_, outlineSpans_, regions, state.selectedColour);
    } else {
        outline_ = Image();
        outlineSpans_.clear();
    }
}

void MapView::rebuildGrids(const EditorState& state)
{
    vertexGrid_ = Image(viewSize, viewSize, black);
    positionGrid_ = Image(viewSize, viewSize, black);
    const int z = state.zoomFactor;
    if (!validZoom(z))
        return;
    for (int i = 0; i <= viewSize / z - 1; ++i) {
        vertexGrid_.fillRect({i * z, 0, 1, viewSize}, vertexGridColour);
        vertexGrid_.fillRect({0, i * z, viewSize, 1}, vertexGridColour);
    }
    const int n = viewSize / z - 1;
    for (int i = 0; i <= n / 2; ++i) {
        const int at = i * 2 * z + z / 2;
        positionGrid_.fillRect({at, 0, 1, viewSize}, positionGridColour);
        positionGrid_.fillRect({0, at, viewSize, 1}, positionGridColour);
    }
    vertexGridSpans_ = spansOf(vertexGrid_, black);
    positionGridSpans_ = spansOf(positionGrid_, black);
}

void MapView::render(Image& frame, const EditorState& state, const CursorPictures& cursors, Point mouse) const
{
    if (frame.width() != viewSize || frame.height() != viewSize)
        frame = Image(viewSize, viewSize);
    frame.fill(campaign::pixelFromColour(state.backgroundColour) | opaque);

    const Point at = viewOffset(state);
    const int half = validZoom(state.zoomFactor) ? state.zoomFactor / 2 : 0;
    const Point tileAt{at.x + half, at.y + half};
    const std::size_t main = std::size_t(state.mainLayer);
    if (main < layers_.size())
        blitAll(frame, state.mainLayer == LayerIndex::Regions ? tileAt : at, layers_[main]);

    for (LayerIndex overlay : {LayerIndex::Features, LayerIndex::SettlementsAndPorts, LayerIndex::Resources,
                               LayerIndex::Characters})
        if (state.overlayShown(overlay))
            blitSpans(frame, tileAt, layers_[std::size_t(overlay)], spans_[std::size_t(overlay)],
                      transparentColour(overlay));

    if (state.selectedColour >= 0)
        blitSpans(frame, tileAt, outline_, outlineSpans_, black);

    if (state.gridFlags & 1)
        blitSpans(frame, {0, 0}, vertexGrid_, vertexGridSpans_, black);
    if (state.gridFlags == 2 || state.gridFlags == 3)
        blitSpans(frame, {0, 0}, positionGrid_, positionGridSpans_, black);

    if (!state.mouseInMap)
        return;
    const std::size_t tool = std::size_t(state.toolMode);
    if (tool < cursors.size()) {
        const Point off = cursorOffset(state.toolMode);
        blitAllKeyed(frame, {mouse.x + off.x, mouse.y + off.y}, cursors[tool], black);
    }
    if (state.toolMode == ToolMode::Zoom)
        platform::drawBox(frame, {mouse.x - zoomBoxSize / 2, mouse.y - zoomBoxSize / 2, zoomBoxSize, zoomBoxSize},
                          black);
}

} // namespace editor
