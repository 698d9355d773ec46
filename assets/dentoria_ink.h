// Drawing helpers of the desktop toy's pictures: straight-alpha supersampling and stroke lettering.
#pragma once

#include "assets/paint.h"
#include "platform/image.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace assets::ink {

using paint::Colour;

// A colour with its coverage, 0 (nothing) to 1 (opaque), not premultiplied.
struct Ink {
    Colour colour;
    double alpha = 1;
};

using InkShader = std::function<std::optional<Ink>(double x, double y)>;
// True when the shader certainly leaves the whole pixel (px, py) empty: lets sparse pictures skip
// most of their samples.
using EmptyPixel = std::function<bool(int px, int py)>;

// Paints `region` of `image` with the average of samples² shader samples per pixel, in straight
// alpha: a half-covered edge keeps the colour of what covers it and lets the desktop show through.
// Shader coordinates are those of the region (0,0 at its top-left corner).
void paintInk(platform::Image& image, platform::Rect region, int samples, const InkShader& shader,
              const EmptyPixel& empty = {});

// The picture flipped left to right inside each `cell`-wide column of cells.
platform::Image mirroredCells(const platform::Image& image, platform::Rect region, int cell);

struct Stroke {
    double ax, ay, bx, by;
};

// Pen strokes with the box around them, so points far from every stroke are dismissed at once.
class Strokes {
public:
    void add(const Stroke& s);
    void add(const Strokes& other);
    // Distance from (x, y) to the nearest stroke drawn with a pen of the given radius; outside
    // the box it is only a lower bound, which is all a test for ink needs.
    double distance(double x, double y, double radius) const;

private:
    std::vector<Stroke> list_;
    double left_ = 1e9, top_ = 1e9, right_ = -1e9, bottom_ = -1e9;
};

// Hand-lettered text as pen strokes: `size` is the height of a capital, `left` and `baseline`
// place the text. Letters without a drawing advance like a space.
Strokes lettering(std::string_view text, double left, double baseline, double size);
// The width lettering() gives the text.
double letteringWidth(std::string_view text, double size);
// Signed distance (negative inside) from (x, y) to a simple polygon given by its corners.
double polygonDistance(const std::vector<std::pair<double, double>>& corners, double x, double y);


} // namespace assets::ink
