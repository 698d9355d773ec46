// The trash can drawn as overlapping parts, supersampled into coverage so its edges fade to clear.
#include "trash_picture.h"

#include "paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace assets {

namespace {

using namespace paint;

constexpr double centre = trash_picture::width / 2.0;

// The body tapers towards the foot, as a can that stacks inside another does.
constexpr double bodyTop = 8.6, bodyBottom = 28.6;
constexpr double bodyTopHalf = 9.9, bodyBottomHalf = 7.7;
constexpr double lidY = 7.35, lidHalfWidth = 11.7, lidHalfHeight = 1.65;
constexpr double lidBottom = lidY + lidHalfHeight;
constexpr double footTop = 26.0;

// Dark enough to separate the can from a white or light grey window at a glance.
constexpr Colour outline{56, 60, 67};
constexpr double outlineWidth = 0.9;

double bodyHalfWidth(double y)
{
    return bodyTopHalf + (bodyBottomHalf - bodyTopHalf) * (y - bodyTop) / (bodyBottom - bodyTop);
}

// Signed distance to the symmetric trapezoid around (cx, cy), `top` and `bottom` its half widths
// and `halfHeight` half its height, corners rounded by `radius`.
double trapezoidDistance(double x, double y, double cx, double cy, double top, double bottom, double halfHeight,
                         double radius)
{
    top -= radius;
    bottom -= radius;
    halfHeight -= radius;
    // Worked with y pointing up, so the wide end lies on the positive side.
    const double px = std::abs(x - cx), py = cy - y;
    const double caX = px - std::min(px, py < 0 ? bottom : top), caY = std::abs(py) - halfHeight;
    const double k1x = top, k1y = halfHeight, k2x = top - bottom, k2y = 2 * halfHeight;
    const double t = clamp01(((k1x - px) * k2x + (k1y - py) * k2y) / (k2x * k2x + k2y * k2y));
    const double cbX = px - k1x + k2x * t, cbY = py - k1y + k2y * t;
    const double sign = cbX < 0 && caY < 0 ? -1 : 1;
    return sign * std::sqrt(std::min(caX * caX + caY * caY, cbX * cbX + cbY * cbY)) - radius;
}

// Steel from shadow (0) to highlight (1); above 1 it runs on towards white.
Colour steel(double tone)
{
    return mix(Colour{84, 90, 99}, Colour{208, 213, 220}, std::clamp(tone, 0.0, 1.3));
}

// Light falls from the upper left and front, so a round surface is brightest left of its middle,
// with a narrow glint there that says "metal" rather than "plastic".
double roundTone(double u)
{
    u = std::clamp(u, -1.0, 1.0);
    const double facing = std::sqrt(1 - u * u);
    const double diffuse = clamp01(-0.5 * u + 0.87 * facing);
    const double glint = std::exp(-std::pow((u + 0.45) / 0.17, 2));
    return 0.12 + 0.72 * diffuse + 0.32 * glint;
}

// A part of the can: nothing outside it, its outline just inside its edge, its face within.
template <typename Face>
std::optional<Colour> part(double distance, Face face)
{
    if (distance >= 0)
        return std::nullopt;
    if (distance > -outlineWidth)
        return outline;
    return face();
}

std::optional<Colour> handle(double x, double y)
{
    // A loop whose lower bar runs inside the lid, so only the grip and its legs show.
    const double loop = boxDistance(x, y, centre, 4.55, 3.5, 2.95, 1.4);
    // Wire this thin drawn in shaded steel would fade into a light window; dark, it stays crisp.
    if (std::abs(loop) < 0.9)
        return outline;
    return std::nullopt;
}

std::optional<Colour> dome(double x, double y)
{
    constexpr double cy = 6.4, rx = 8.6, ry = 1.7;
    const double d = std::max(ellipseDistance(x, y, centre, cy, rx, ry), y - 7.0);
    return part(d, [&] {
        const double u = (x - centre) / rx, v = (y - cy) / ry;
        const double facing = std::sqrt(clamp01(1 - u * u - v * v));
        const double tone = 0.25 + 0.55 * clamp01(-0.45 * u - 0.55 * v + 0.7 * facing) +
                            0.3 * std::exp(-std::pow((u + 0.35) / 0.2, 2) - std::pow((v + 0.45) / 0.5, 2));
        return steel(tone);
    });
}

std::optional<Colour> lidRim(double x, double y)
{
    const double d = boxDistance(x, y, centre, lidY, lidHalfWidth, lidHalfHeight, 1.3);
    return part(d, [&] {
        double tone = roundTone((x - centre) / lidHalfWidth);
        // The rim rolls over: its upper edge catches the light, its lower edge turns away.
        const double v = (y - lidY) / lidHalfHeight;
        tone += 0.22 * (1 - smoothstep(-0.6, 0.1, v)) - 0.22 * smoothstep(0.2, 0.9, v);
        return steel(tone);
    });
}

std::optional<Colour> body(double x, double y)
{
    const double mid = (bodyTop + bodyBottom) / 2, halfHeight = (bodyBottom - bodyTop) / 2;
    const double d = trapezoidDistance(x, y, centre, mid, bodyTopHalf, bodyBottomHalf, halfHeight, 1.4);
    return part(d, [&] {
        const double halfWidth = bodyHalfWidth(y);
        const double u = (x - centre) / halfWidth;
        double tone = roundTone(u) - 0.08 * smoothstep(mid, bodyBottom, y);

        // Raised ribs that follow the taper: the flank towards the light bright, the other dark.
        if (y < footTop - 0.9)
            for (double rib : {-0.52, 0.0, 0.52}) {
                const double across = (u - rib) * halfWidth;
                const double along = segmentDistance(across, y, 0, 12.0, 0, 24.0, 1.0);
                if (along < 0)
                    tone += across < 0 ? 0.28 : -0.3;
            }
        // The foot ring is a separate band, set off by a crease.
        if (y > footTop - 0.9 && y < footTop)
            tone *= 0.5;
        else if (y >= footTop && y < footTop + 0.9)
            tone += 0.2;
        // The lid overhangs and shades the top of the body.
        tone *= 0.55 + 0.45 * smoothstep(lidBottom, lidBottom + 1.8, y);
        return steel(tone);
    });
}

std::optional<Colour> trashCan(double x, double y)
{
    // Nearest first: the first part that covers the point decides its colour.
    const std::array<std::optional<Colour>, 4> layers{lidRim(x, y), dome(x, y), body(x, y), handle(x, y)};
    for (const auto& layer : layers)
        if (layer)
            return layer;
    return std::nullopt;
}

// Samples per pixel along each axis; more than the sheets use because the outline is thin and
// the edge alpha should step smoothly.
constexpr int samples = 8;

} // namespace

platform::Image makeTrashPicture()
{
    using trash_picture::height;
    using trash_picture::width;
    platform::Image image(width, height, 0);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            Colour sum;
            int covered = 0;
            for (int j = 0; j < samples; ++j)
                for (int i = 0; i < samples; ++i)
                    if (auto c = trashCan(px + (i + 0.5) / samples, py + (j + 0.5) / samples)) {
                        sum = sum + *c;
                        ++covered;
                    }
            if (covered == 0)
                continue;
            // Straight alpha: the colour is that of the can alone, so a half-covered edge pixel
            // blends towards whatever window it lies on instead of towards black.
            const Colour c = sum * (1.0 / covered);
            auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
            image.setPixel(px, py,
                           platform::rgb(channel(c.r), channel(c.g), channel(c.b),
                                         int(std::lround(255.0 * covered / (samples * samples)))));
        }
    return image;
}

} // namespace assets
