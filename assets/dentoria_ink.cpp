// Straight-alpha supersampling, cell mirroring and a small pen-stroke alphabet for the toy's pictures.
#include "dentoria_ink.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets::ink {

// The shader and the empty test both receive coordinates relative to the region's corner, not the
// image's. Every pixel of the region is overwritten, with no blending into what was there, and
// samples must be at least 1.
void paintInk(platform::Image& image, platform::Rect region, int samples, const InkShader& shader,
              const EmptyPixel& empty)
{
    const double perSample = 1.0 / (samples * samples);
    auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
    for (int py = 0; py < region.height; ++py)
        for (int px = 0; px < region.width; ++px) {
            // The empty test is optional. Where it answers true, it saves samples × samples shader
            // calls for that pixel.
            if (empty && empty(px, py)) {
                image.setPixel(region.x + px, region.y + py, 0);
                continue;
            }
            Colour premultiplied;
            double alpha = 0;
            for (int j = 0; j < samples; ++j)
                for (int i = 0; i < samples; ++i)
                    if (auto ink = shader(px + (i + 0.5) / samples, py + (j + 0.5) / samples)) {
                        // Weighting by alpha keeps faint samples from tinting the pixel as much as
                        // solid ones. With 2 × 2 samples and one solid red hit, alpha sums to 1,
                        // the stored alpha is 64 (63.75 rounded) and the red stays 255 instead of
                        // darkening to a quarter.
                        premultiplied = premultiplied + ink->colour * ink->alpha;
                        alpha += ink->alpha;
                    }
            const int a = channel(255 * alpha * perSample);
            // This also guards the division below, since an alpha sum of zero always lands here.
            if (a == 0) {
                image.setPixel(region.x + px, region.y + py, 0);
                continue;
            }
            // Dividing by the alpha sum, not by the sample count, turns the sum back into a
            // straight colour.
            const Colour c = premultiplied * (1 / alpha);
            image.setPixel(region.x + px, region.y + py, platform::rgb(channel(c.r), channel(c.g), channel(c.b), a));
        }
}

// Pixels are read from the untouched source and written to a copy, so the halves of a cell cannot
// overwrite each other. The region's width should be a multiple of cell, or the last cell reads
// past its right edge.
platform::Image mirroredCells(const platform::Image& image, platform::Rect region, int cell)
{
    platform::Image out = image;
    for (int y = region.y; y < region.y + region.height; ++y)
        for (int x = region.x; x < region.x + region.width; ++x) {
            // With region.x = 0 and cell = 8, x = 10 lies in the cell starting at 8 and takes its
            // pixel from 8 + 7 - 2 = 13.
            const int left = region.x + (x - region.x) / cell * cell;
            out.setPixel(x, y, image.pixel(left + cell - 1 - (x - left), y));
        }
    return out;
}

namespace {

// Glyphs are drawn on a grid where capitals reach from y = 2.5 to the baseline at y = 10 and small
// letters from y = 5; the pen's path is a list of polylines.
using Polyline = std::vector<std::pair<double, double>>;

struct Glyph {
    // How far the pen moves on to the next character, in grid units.
    double advance = 3;
    std::vector<Polyline> lines;
};

constexpr double capTop = 2.5, xTop = 5, baseline = 10;

// Points of an elliptic arc from angle `from` to `to` in degrees, counter-clockwise as seen on
// screen (y grows downwards), so 90 is the top of the ellipse.
Polyline arc(double cx, double cy, double rx, double ry, double from, double to)
{
    Polyline p;
    // Pieces span roughly 12 degrees, so a full circle gets 30, and short arcs still get 4. Both
    // ends are included, and `to` below `from` runs the arc clockwise.
    const int steps = std::max(4, int(std::abs(to - from) / 12));
    for (int i = 0; i <= steps; ++i) {
        const double t = (from + (to - from) * i / steps) * std::numbers::pi / 180;
        p.emplace_back(cx + rx * std::cos(t), cy - ry * std::sin(t));
    }
    return p;
}

Polyline line(double ax, double ay, double bx, double by) { return {{ax, ay}, {bx, by}}; }
// The point is given twice because lettering makes strokes from neighbouring pairs, and a lone
// point would yield none.
Polyline dot(double x, double y) { return {{x, y}, {x, y}}; }

// Any gap between the end of a and the start of b becomes a stroke too, so the pieces should meet.
Polyline joined(Polyline a, const Polyline& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Glyph glyph(char c)
{
    const double mid = (xTop + baseline) / 2;
    switch (c) {
    case 'a': return {5.5, {arc(2.4, mid + 0.2, 1.9, 2.3, 0, 360), line(4.4, xTop + 0.2, 4.4, baseline)}};
    case 'b': return {5.5, {line(0.6, capTop, 0.6, baseline), arc(2.6, mid, 2.0, 2.5, 0, 360)}};
    case 'c': return {5.0, {arc(2.5, mid, 2.0, 2.5, 40, 320)}};
    case 'd': return {5.5, {line(4.4, capTop, 4.4, baseline), arc(2.4, mid, 2.0, 2.5, 0, 360)}};
    case 'e': return {5.3, {joined(line(0.5, mid, 4.5, mid), arc(2.5, mid, 2.0, 2.5, 0, 320))}};
    case 'f': return {4.0, {joined(line(1.5, baseline, 1.5, 4.0), arc(2.8, 4.0, 1.3, 1.5, 180, 30)), line(0.2, xTop + 0.3, 3.3, xTop + 0.3)}};
    case 'h': return {5.5, {line(0.6, capTop, 0.6, baseline), joined(arc(2.5, 7.2, 1.9, 2.1, 180, 0), line(4.4, 7.2, 4.4, baseline))}};
    case 'i': return {2.4, {line(1.0, xTop, 1.0, baseline), dot(1.0, 3.2)}};
    case 'l': return {2.4, {line(1.0, capTop, 1.0, baseline)}};
    case 'n': return {5.5, {line(0.6, xTop, 0.6, baseline), joined(arc(2.5, 7.2, 1.9, 2.1, 180, 0), line(4.4, 7.2, 4.4, baseline))}};
    case 'o': return {5.5, {arc(2.5, mid, 2.0, 2.5, 0, 360)}};
    case 'r': return {4.2, {line(0.6, xTop, 0.6, baseline), arc(2.8, 7.4, 2.2, 2.3, 180, 70)}};
    // The upper arc ends at (2.3, 7.4), exactly where the lower one starts, and the lower one then
    // runs clockwise to bend the other way.
    case 's': return {4.8, {joined(arc(2.3, 6.2, 1.8, 1.2, 30, 270), arc(2.3, 8.7, 1.9, 1.3, 90, -150))}};
    case 't': return {4.0, {line(1.7, capTop + 0.8, 1.7, baseline), line(0.2, xTop, 3.4, xTop)}};
    case 'u': return {5.5, {joined(line(0.6, xTop, 0.6, 7.8), arc(2.5, 7.8, 1.9, 2.1, 180, 360)), line(4.4, xTop, 4.4, baseline)}};
    case 'A': return {5.6, {{{0.3, baseline}, {2.7, capTop}, {5.1, baseline}}, line(1.2, 7.6, 4.2, 7.6)}};
    case 'D': return {6.0, {joined(joined(line(2.0, baseline, 0.6, baseline), line(0.6, baseline, 0.6, capTop)),
                                    joined(line(0.6, capTop, 2.0, capTop), arc(2.0, 6.25, 3.2, 3.75, 90, -90)))}};
    case 'E': return {5.0, {{{4.4, capTop}, {0.6, capTop}, {0.6, baseline}, {4.4, baseline}}, line(0.6, 6.2, 3.6, 6.2)}};
    case 'F': return {5.0, {{{4.4, capTop}, {0.6, capTop}, {0.6, baseline}}, line(0.6, 6.2, 3.6, 6.2)}};
    case 'J': return {4.6, {joined(line(3.6, capTop, 3.6, 8.0), arc(2.0, 8.0, 1.6, 2.0, 0, -170))}};
    case '\'': return {2.0, {line(1.0, capTop, 0.7, 4.6)}};
    case '!': return {2.6, {line(1.2, capTop, 1.1, 7.8), dot(1.1, 9.9)}};
    case '?': return {4.6, {joined(arc(2.3, 4.6, 1.9, 2.1, 160, -60), line(3.3, 6.5, 2.3, 7.8)), dot(2.3, 9.9)}};
    case '.': return {2.4, {dot(1.0, 9.9)}};
    case '#': return {6.0, {line(2.3, capTop + 0.5, 1.5, baseline), line(4.4, capTop + 0.5, 3.6, baseline),
                            line(0.4, 5.0, 5.4, 5.0), line(0.1, 7.6, 5.1, 7.6)}};
    case '@': return {7.0, {joined(arc(3.3, 6.4, 1.3, 1.6, 0, 360), joined(line(4.6, 5.0, 4.6, 7.8), arc(3.4, 6.4, 3.1, 3.6, -40, 330)))}};
    case '$': return {5.2, {joined(arc(2.5, 4.7, 2.0, 1.7, 30, 270), arc(2.5, 8.0, 2.1, 1.7, 90, -150)), line(2.5, capTop - 0.8, 2.5, baseline + 0.9)}};
    case '%': return {6.0, {arc(1.4, 4.0, 1.1, 1.3, 0, 360), arc(4.4, 8.6, 1.1, 1.3, 0, 360), line(5.0, capTop, 0.8, baseline)}};
    case '*': return {5.2, {line(2.6, 3.0, 2.6, 7.6), line(0.6, 4.1, 4.6, 6.5), line(0.6, 6.5, 4.6, 4.1)}};
    // A space, or any character without a case, draws nothing and moves the pen on by 3 units.
    default: return {3.0, {}};
    }
}

} // namespace

// The size is the height of a capital: at size 15 the scale is 2, so an 'l' rises 15 above
// baselineY and moves the pen 4.8 to the right.
Strokes lettering(std::string_view text, double left, double baselineY, double size)
{
    const double scale = size / (baseline - capTop);
    Strokes strokes;
    double x = left;
    for (char c : text) {
        const Glyph g = glyph(c);
        for (const Polyline& p : g.lines)
            for (std::size_t i = 0; i + 1 < p.size(); ++i)
                strokes.add({x + p[i].first * scale, baselineY + (p[i].second - baseline) * scale,
                                   x + p[i + 1].first * scale, baselineY + (p[i + 1].second - baseline) * scale});
        x += g.advance * scale;
    }
    return strokes;
}

// Sums the same advances as lettering, so the two agree on where text ends, including the gap
// after the last character.
double letteringWidth(std::string_view text, double size)
{
    double units = 0;
    for (char c : text)
        units += glyph(c).advance;
    return units * size / (baseline - capTop);
}

// The bounding box must grow with the list, because distance relies on it to skip the strokes.
void Strokes::add(const Stroke& s)
{
    list_.push_back(s);
    left_ = std::min({left_, s.ax, s.bx});
    right_ = std::max({right_, s.ax, s.bx});
    top_ = std::min({top_, s.ay, s.by});
    bottom_ = std::max({bottom_, s.ay, s.by});
}

void Strokes::add(const Strokes& other)
{
    for (const Stroke& s : other.list_)
        add(s);
}

double Strokes::distance(double x, double y, double radius) const
{
    // Outside the box widened by radius, the strokes are not visited and the largest overhang is
    // returned. The sign is right but the size can fall short: 3 left of and 4 above a corner with
    // radius 1 gives 2, though the corner itself is 5 - 1 = 4 away.
    const double outside = std::max({left_ - x, x - right_, top_ - y, y - bottom_}) - radius;
    if (outside > 0)
        return outside;
    double d = 1e9;
    for (const Stroke& s : list_)
        d = std::min(d, paint::segmentDistance(x, y, s.ax, s.ay, s.bx, s.by, radius));
    return d;
}

// The outline closes itself, as j starts at the last corner. An empty list skips the loop and
// counts as far outside.
double polygonDistance(const std::vector<std::pair<double, double>>& corners, double x, double y)
{
    // Nearest edge for the size, crossings of a ray to the right for the side.
    double nearest = 1e18;
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const auto [ax, ay] = corners[j];
        const auto [bx, by] = corners[i];
        nearest = std::min(nearest, paint::segmentDistance(x, y, ax, ay, bx, by, 0));
        // The comparison of ay and by with y skips level edges, which would divide by zero, and
        // counts a corner on the ray consistently. For a square from (0, 0) to (4, 4) and the
        // point (1, 2), only the edge at x = 4 is crossed, so the point is inside and the result
        // is -1.
        if ((ay > y) != (by > y) && x < ax + (y - ay) * (bx - ax) / (by - ay))
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

} // namespace assets::ink
