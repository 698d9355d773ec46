// The six tool cursors, each a stack of shaded parts given a dark edge and a white rim.
#include "cursors.h"

#include "paint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace assets {

const std::array<CursorPicture, 6> cursorPictures{cursor::arrow, cursor::zoom,   cursor::brush,
                                                  cursor::fill,  cursor::pencil, cursor::dropper};

namespace {

using namespace paint;
using cursor_picture::size;

constexpr double pi = std::numbers::pi;

// Near black but not black, which would be a hole: the edge that holds a cursor on light maps.
constexpr Colour ink{22, 22, 26};
// The rim that holds it on dark maps.
constexpr Colour rim{255, 255, 255};

constexpr Colour steelLight{226, 230, 236};
constexpr Colour steel{164, 170, 180};
constexpr Colour steelDark{104, 110, 122};

struct Part {
    // Signed distance, negative inside; only its sign decides coverage.
    std::function<double(double, double)> shape;
    std::function<Colour(double, double)> fill;
    // A part drawn on top of another gets a line of this colour where it meets the one behind;
    // without one, the two meet on their colours alone.
    std::optional<Colour> seam = std::nullopt;
};

// Whole pixels only: the editor leaves out black and blends nothing, so a soft edge would show
// as a dark or grey fringe. A pixel belongs to the part covering most of it, if parts cover at
// least half of it; its silhouette gets an ink line and, outside that, a one-pixel white rim.
platform::Image render(std::span<const Part> parts)
{
    constexpr int n = samplesPerAxis;
    std::vector<int> owner(std::size_t(size * size), -1);
    std::vector<int> count(parts.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::fill(count.begin(), count.end(), 0);
            int covered = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const double sx = x + (i + 0.5) / n, sy = y + (j + 0.5) / n;
                    // Nearest first: the first part that covers the sample owns it.
                    for (std::size_t k = 0; k < parts.size(); ++k)
                        if (parts[k].shape(sx, sy) < 0) {
                            ++count[k];
                            ++covered;
                            break;
                        }
                }
            if (2 * covered >= n * n)
                owner[std::size_t(y * size + x)] =
                    int(std::max_element(count.begin(), count.end()) - count.begin());
        }

    auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= size || y >= size ? -1 : owner[std::size_t(y * size + x)];
    };
    auto pixel = [](Colour c) {
        auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
        const int r = channel(c.r), g = channel(c.g), b = channel(c.b);
        return r + g + b == 0 ? platform::rgb(1, 1, 1) : platform::rgb(r, g, b);
    };

    platform::Image image(size, size, platform::rgb(0, 0, 0));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int k = at(x, y);
            if (k < 0) {
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        touches = touches || at(x + dx, y + dy) >= 0;
                if (touches)
                    image.setPixel(x, y, pixel(rim));
                continue;
            }
            const Part& part = parts[std::size_t(k)];
            std::optional<Colour> edge;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int other = at(x + dx, y + dy);
                if (other < 0)
                    edge = ink;
                else if (other > k && part.seam && !edge)
                    edge = part.seam;
            }
            image.setPixel(x, y, pixel(edge ? *edge : part.fill(x + 0.5, y + 0.5)));
        }
    return image;
}

// Distance to the edge of the polygon, negative inside it by the even-odd rule.
double polygonDistance(double x, double y, std::span<const std::pair<double, double>> v)
{
    double best = 1e9;
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const auto [ax, ay] = v[i];
        const auto [bx, by] = v[j];
        best = std::min(best, segmentDistance(x, y, ax, ay, bx, by, 0));
        if ((ay > y) != (by > y) && x < ax + (bx - ax) * (y - ay) / (by - ay))
            inside = !inside;
    }
    return inside ? -best : best;
}

// Where a point lies along and across a straight tool that starts at (x0, y0) and points along
// the angle `towards`: `along` from the start, `across` positive on the side away from the light.
struct Axis {
    double x0, y0, dx, dy;
    Axis(double x, double y, double towards) : x0(x), y0(y), dx(std::cos(towards)), dy(std::sin(towards)) {}
    double along(double x, double y) const { return (x - x0) * dx + (y - y0) * dy; }
    double across(double x, double y) const { return -(x - x0) * dy + (y - y0) * dx; }
    // Distance to a disc centred on the axis, `s` along it: it blunts a point that would thin out
    // to nothing before reaching the pixel the hot spot is on.
    double disc(double x, double y, double s, double radius) const
    {
        return circleDistance(x, y, x0 + s * dx, y0 + s * dy, radius);
    }
};

// Light comes from the upper left: a rod lit across its width from u = -1 to 1 is brightest a
// little towards the light and falls off on the far side.
Colour rod(Colour base, double u)
{
    u = std::clamp(u, -1.0, 1.0);
    const double glint = std::exp(-std::pow((u + 0.45) / 0.28, 2));
    const double shade = smoothstep(0.1, 1.0, u);
    return mix(mix(base, Colour{255, 255, 255}, 0.45 * glint), base * 0.62, shade * 0.8);
}

// The shape between `from` and `to` along an axis whose half width across is `halfWidth(s)`.
double alongShape(const Axis& axis, double x, double y, double from, double to,
                  const std::function<double(double)>& halfWidth)
{
    const double s = axis.along(x, y);
    return std::max({from - s, s - to, std::abs(axis.across(x, y)) - halfWidth(s)});
}

// --- Arrow: the classic pointer, a dark body in a white rim.

platform::Image arrow()
{
    // The 45° edges run just off the pixel diagonals so each pixel is clearly in or out.
    static constexpr std::pair<double, double> outline[] = {
        {1, 0.6}, {14.4, 14}, {9.6, 14}, {15.1, 25}, {12.22, 26.44}, {6.67, 15.33}, {1, 21},
    };
    const Part parts[] = {{
        [](double x, double y) { return polygonDistance(x, y, outline); },
        [](double x, double y) { return mix(Colour{52, 54, 62}, ink, clamp01((x + y) / 24)); },
    }};
    return render(parts);
}

// --- Zoom: a magnifying glass with a plus in the lens.

platform::Image zoom()
{
    // The view zooms on the box around the mouse, so the glass is centred on the hot spot, small
    // enough for the corner of the picture it is in.
    const double cx = cursor::zoom.hotX + 0.5, cy = cursor::zoom.hotY + 0.5;
    constexpr double outer = 5.6, inner = 3.6;
    const Axis handleAxis(cx, cy, pi / 4);
    const Part parts[] = {
        {[=](double x, double y) {
             return std::min(boxDistance(x, y, cx, cy, 2.5, 0.5), boxDistance(x, y, cx, cy, 0.5, 2.5));
         },
         [](double, double) { return Colour{34, 50, 92}; }},
        {[=](double x, double y) {
             const double d = circleDistance(x, y, cx, cy, outer);
             return std::max(d, -circleDistance(x, y, cx, cy, inner));
         },
         [=](double x, double y) {
             // The ring's upper left catches the light; the lower right turns away.
             const double u = ((x - cx) + (y - cy)) / (outer * std::numbers::sqrt2);
             return rod(steel, u);
         }},
        {[=](double x, double y) { return circleDistance(x, y, cx, cy, inner); },
         [=](double x, double y) {
             const double u = (x - cx) / inner, v = (y - cy) / inner;
             const double glint = std::exp(-std::pow((u + 0.5) / 0.3, 2) - std::pow((v + 0.5) / 0.3, 2));
             return mix(mix(Colour{214, 234, 248}, Colour{150, 190, 226}, clamp01((u + v + 1) / 2.5)),
                        Colour{255, 255, 255}, glint);
         }},
        {[=](double x, double y) {
             return alongShape(handleAxis, x, y, outer - 1, outer + 2.6, [](double) { return 1.4; });
         },
         [=](double x, double y) { return rod(steelDark, handleAxis.across(x, y) / 1.4); }},
        {[=](double x, double y) {
             const double s = handleAxis.along(x, y);
             return std::max({std::abs(handleAxis.across(x, y)) - 2.5, outer + 2.2 - s, s - (outer + 13)});
         },
         [=](double x, double y) { return rod(Colour{70, 60, 64}, handleAxis.across(x, y) / 2.5); },
         ink},
    };
    return render(parts);
}

// --- Brush: a round brush, its point loaded with paint, held point up to the upper left.

platform::Image brush()
{
    const Axis axis(cursor::brush.hotX + 0.5, cursor::brush.hotY + 0.5, pi / 4);
    auto bristleWidth = [](double s) {
        // Fine at the point, so that only the point itself reaches the corner of the picture.
        return s < 7 ? 0.2 + 3.4 * std::pow(std::sin(pi / 2 * s / 7), 1.4) : 3.6 - 0.5 * smoothstep(7, 11.5, s);
    };
    auto handleWidth = [](double s) { return 2.6 + 0.5 * smoothstep(17, 21, s) - 0.9 * smoothstep(21, 35, s); };
    constexpr Colour paintColour{44, 120, 226}, hair{214, 172, 112}, lacquer{188, 112, 50};
    const Part parts[] = {
        {[=](double x, double y) {
             return std::min(alongShape(axis, x, y, 0, 11.5, bristleWidth), axis.disc(x, y, 0, 0.7));
         },
         [=](double x, double y) {
             const double s = axis.along(x, y), u = axis.across(x, y) / bristleWidth(s);
             // The paint soaks up the bristles in a curve, higher in the middle of the tuft.
             const bool wet = s < 5.8 + 1.2 * (1 - u * u);
             return rod(wet ? paintColour : hair, u);
         }},
        {[=](double x, double y) { return alongShape(axis, x, y, 11, 17.5, [](double) { return 3.1; }); },
         [=](double x, double y) {
             const double s = axis.along(x, y);
             // A crimp near the bristles, where the tube is squeezed on to them.
             return rod(s < 12.5 ? steelDark : steel, axis.across(x, y) / 3.1);
         }},
        {[=](double x, double y) {
             return std::min(alongShape(axis, x, y, 17, 35, handleWidth), axis.disc(x, y, 35, handleWidth(35)));
         },
         [=](double x, double y) {
             const double s = axis.along(x, y);
             return rod(lacquer, axis.across(x, y) / handleWidth(std::min(s, 35.0)));
         }},
    };
    return render(parts);
}

// --- Fill: a paint bucket tipped to the left, paint pouring over its lip down to the hot spot.

// Distance to a stroke along the quadratic curve from a through the pull of c to b, its radius
// going from ra at a to rb at b.
double curveDistance(double x, double y, std::pair<double, double> a, std::pair<double, double> c,
                     std::pair<double, double> b, double ra, double rb)
{
    constexpr int pieces = 24;
    auto at = [&](double t) {
        const double u = 1 - t;
        return std::pair{u * u * a.first + 2 * u * t * c.first + t * t * b.first,
                         u * u * a.second + 2 * u * t * c.second + t * t * b.second};
    };
    double best = 1e9;
    for (int i = 0; i < pieces; ++i) {
        const double t0 = double(i) / pieces, t1 = double(i + 1) / pieces;
        const auto [x0, y0] = at(t0);
        const auto [x1, y1] = at(t1);
        best = std::min(best, segmentDistance(x, y, x0, y0, x1, y1, ra + (rb - ra) * (t0 + t1) / 2));
    }
    return best;
}

platform::Image fill()
{
    // The bucket is drawn in its own frame, u across and v up from the base, then tipped over.
    // It is placed by its lip, which sits up and to the right of where the paint lands.
    constexpr double tilt = 35 * pi / 180;
    constexpr double height = 14.5, topHalf = 6.0, bottomHalf = 4.6, mouthHalf = 2.7;
    const double c = std::cos(tilt), s = std::sin(tilt);
    const double tipX = cursor::fill.hotX + 0.5, tipY = cursor::fill.hotY + 0.5;
    const double lipX = tipX + 4.4, lipY = tipY - 5.8;
    const double baseX = lipX + topHalf * c + height * s, baseY = lipY - topHalf * s + height * c;
    auto toBucket = [=](double x, double y) {
        const double dx = x - baseX, dy = y - baseY;
        return std::pair{dx * c - dy * s, -(dx * s + dy * c)};
    };
    auto halfWidth = [=](double v) { return bottomHalf + (topHalf - bottomHalf) * clamp01(v / height); };
    constexpr Colour paintColour{228, 58, 44};
    const Part parts[] = {
        {[=](double x, double y) {
             // Poured out sideways, the paint curls over the lip, falls and narrows to a point.
             const std::pair<double, double> fall{tipX + 1.0, tipY - 3.0};
             const double stream = curveDistance(x, y, {lipX + 0.6, lipY - 0.6}, {lipX - 3.4, lipY}, fall, 2.2, 1.7);
             const double point = curveDistance(x, y, fall, {tipX + 0.5, tipY - 1.4}, {tipX, tipY}, 1.7, 0.3);
             return std::min({stream, point, circleDistance(x, y, tipX, tipY, 0.55)});
         },
         [=](double x, double y) {
             // Wet paint shines down the side that faces the light.
             const double lit = std::exp(-std::pow((x - (tipX - 0.2) + 0.3 * (y - tipY)) / 0.8, 2));
             return mix(paintColour, Colour{255, 200, 184}, 0.7 * lit);
         },
         ink},
        {[=](double x, double y) {
             auto [u, v] = toBucket(x, y);
             return ellipseDistance(u, v, 0, height, topHalf, mouthHalf);
         },
         [=](double x, double y) {
             auto [u, v] = toBucket(x, y);
             const double mu = u / topHalf, mv = (v - height) / mouthHalf;
             if (std::hypot(mu, mv) > 0.7)
                 return steelLight;
             // The paint has slid to the low side; the far inside wall stands clear of it.
             return mu < 0.3 - 0.3 * mv ? paintColour * 0.9 : steelDark * 0.7;
         },
         ink},
        {[=](double x, double y) {
             auto [u, v] = toBucket(x, y);
             const double side = std::abs(u) - halfWidth(v);
             const double base = ellipseDistance(u, v, 0, 0, bottomHalf, 1.6);
             return std::min(std::max({side, -v, v - height}), std::max(base, side));
         },
         [=](double x, double y) {
             auto [u, v] = toBucket(x, y);
             const Colour face = rod(steel, -u / halfWidth(v));
             // The rolled rim under the mouth stands proud of the side.
             if (v > height - 1.6)
                 return face * 1.1;
             if (v > height - 2.4)
                 return face * 0.8;
             return v < 0 ? face * 0.8 : face;
         }},
    };
    return render(parts);
}

// The slope of the pencil and the eyedropper: their point is at the left edge half way down, so
// they lie flatter than 45° to keep their whole length inside the picture.
constexpr double shallowUpRight = -24 * pi / 180;

// --- Pencil: a yellow pencil, sharpened, its lead at the left.

platform::Image pencil()
{
    const Axis axis(cursor::pencil.hotX + 0.5, cursor::pencil.hotY + 0.5, shallowUpRight);
    constexpr double half = 3.2, point = 0.3, cone = 9, lead = 3.4, ferrule = 22.5, eraser = 25.5, end = 28.5;
    auto coneWidth = [=](double s) { return point + (half - point) * clamp01(s / cone); };
    const Part parts[] = {
        {[=](double x, double y) {
             return std::min(alongShape(axis, x, y, 0, cone + 1.5, coneWidth), axis.disc(x, y, 0, 0.7));
         },
         [=](double x, double y) {
             const double s = axis.along(x, y), t = axis.across(x, y);
             if (s < lead)
                 return rod(Colour{84, 86, 98}, t / coneWidth(s));
             return rod(Colour{236, 196, 146}, t / half);
         }},
        {[=](double x, double y) {
             // The paint ends in scallops where the knife cut through each face.
             const double t = axis.across(x, y);
             const double cut = cone - 0.8 + 1.2 * std::abs(std::sin(t * pi / (2 * half / 3)));
             return std::max(alongShape(axis, x, y, cut, ferrule, [=](double) { return half; }),
                             cut - axis.along(x, y));
         },
         [=](double x, double y) {
             // Three faces of the hexagon show: lit, flat-on, and turned away.
             const double t = axis.across(x, y);
             constexpr Colour paint{246, 192, 34};
             if (t < -half / 3)
                 return Colour{255, 228, 120};
             if (t > half / 3)
                 return Colour{206, 146, 16};
             return paint;
         }},
        {[=](double x, double y) { return alongShape(axis, x, y, ferrule, eraser, [=](double) { return half; }); },
         [=](double x, double y) {
             const double s = axis.along(x, y);
             const bool groove = std::abs(s - (ferrule + eraser) / 2) < 0.6;
             return rod(groove ? steelDark : steel, axis.across(x, y) / half);
         }},
        {[=](double x, double y) {
             const double s = axis.along(x, y), t = axis.across(x, y);
             const double flat = alongShape(axis, x, y, eraser, end - 1.2, [=](double) { return half; });
             return std::min(flat, boxDistance(s, t, end - 1.8, 0, 1.8, half, 1.4));
         },
         [=](double x, double y) { return rod(Colour{236, 124, 134}, axis.across(x, y) / half); }},
    };
    return render(parts);
}

// --- Eyedropper: a glass pipette under a rubber bulb, the picked colour in its tube.

platform::Image dropper()
{
    const Axis axis(cursor::dropper.hotX + 0.5, cursor::dropper.hotY + 0.5, shallowUpRight);
    auto tubeWidth = [](double s) { return 0.3 + 0.9 * clamp01(s / 4) + 0.9 * smoothstep(3.5, 6, s); };
    constexpr double collar = 14, bulb = 17, end = 28.5;
    constexpr Colour liquid{52, 178, 92};
    const Part parts[] = {
        {[=](double x, double y) {
             return std::min(alongShape(axis, x, y, 0, collar + 0.5, tubeWidth), axis.disc(x, y, 0, 0.7));
         },
         [=](double x, double y) {
             const double s = axis.along(x, y), u = axis.across(x, y) / tubeWidth(s);
             // Drawn up part way: coloured below the meniscus, clear glass above.
             return rod(s < 9 ? liquid : Colour{206, 226, 236}, u);
         }},
        {[=](double x, double y) {
             return alongShape(axis, x, y, collar, bulb + 0.5, [](double) { return 2.9; });
         },
         [=](double x, double y) { return rod(steel, axis.across(x, y) / 2.9); }},
        {[=](double x, double y) {
             const double s = axis.along(x, y), t = axis.across(x, y);
             const double neck = alongShape(axis, x, y, bulb, bulb + 2.5, [](double) { return 2.5; });
             return std::min(neck, ellipseDistance(s, t, bulb + 6.5, 0, end - bulb - 6.5, 4.1));
         },
         [=](double x, double y) {
             const double s = axis.along(x, y), t = axis.across(x, y);
             return rod(Colour{206, 48, 56}, t / (s < bulb + 2.5 ? 2.5 : 4.1));
         }},
    };
    return render(parts);
}

} // namespace

platform::Image makeCursor(int index)
{
    // In the order of cursorPictures.
    constexpr platform::Image (*draw[])() = {arrow, zoom, brush, fill, pencil, dropper};
    static_assert(std::size(draw) == std::tuple_size_v<decltype(cursorPictures)>);
    if (index < 0 || index >= int(std::size(draw)))
        return {};
    return draw[index]();
}

} // namespace assets
