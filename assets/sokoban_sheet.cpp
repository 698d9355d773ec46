// The Sokoban tiles, each a shader over its 32 × 32 square: walls, floor, goal, crates, keeper, strip.
#include "sokoban_sheet.h"

#include "paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

using namespace paint;
namespace sheet = sokoban_sheet;

constexpr double tau = 2 * std::numbers::pi;
constexpr int tile = sheet::tileSize;

double wrapped(double v, double period)
{
    const double r = std::fmod(v, period);
    return r < 0 ? r + period : r;
}

// Which of four edge distances is nearest decides the bevel's light: the light comes from the top
// left, so top and left faces brighten and bottom and right faces darken.
double bevelLight(double left, double right, double top, double bottom, double width, double strength)
{
    const double nearest = std::min({left, right, top, bottom});
    if (nearest >= width)
        return 0;
    const double w = 1 - nearest / width;
    if (nearest == top)
        return 0.34 * w * strength;
    if (nearest == left)
        return 0.16 * w * strength;
    if (nearest == bottom)
        return -0.40 * w * strength;
    return -0.24 * w * strength;
}

// --- Wall: staggered brick courses; every coordinate wraps at the tile size so walls join up.

Colour wall(double x, double y)
{
    constexpr double courseHeight = 8, brickLength = 16, joint = 0.65;
    const int course = std::clamp(int(y / courseHeight), 0, tile / int(courseHeight) - 1);
    const double v = y - course * courseHeight;
    const double u = wrapped(x - (course % 2) * brickLength / 2, tile);
    const int brick = int(u / brickLength);
    const double w = u - brick * brickLength;
    const double left = w - joint, right = brickLength - joint - w, top = v - joint, bottom = courseHeight - joint - v;

    if (std::min({left, right, top, bottom}) < 0) {
        // Joints are sunk: the mortar right under a brick lies in its shadow.
        const double shade = top < 0 && v < courseHeight / 2 ? 0.78 : 1.0;
        return Colour{92, 86, 80} * ((1 + 0.12 * fractalNoise(x, y, 4, tile, 2, 101)) * shade);
    }
    const double pick = hash01(course, brick, 102);
    Colour base = mix(Colour{138, 64, 48}, Colour{160, 92, 62}, pick * pick);
    base = base * (0.86 + 0.18 * hash01(course, brick, 103));
    double light = bevelLight(left, right, top, bottom, 1.9, 1.0);
    light += 0.09 * fractalNoise(x, y, 8, tile, 3, 104);
    // Fired clay is pitted: scattered one-pixel dark specks.
    if (hash01(int(x), int(y), 105) > 0.92)
        light -= 0.10;
    return base * (1 + light);
}

// --- Floor: worn flagstones, two staggered rows of 16 × 16 stones.

Colour floorTile(double x, double y)
{
    constexpr double stoneSize = 16, joint = 0.6;
    const int row = y < stoneSize ? 0 : 1;
    const double v = y - row * stoneSize;
    // The lower row has a long and a short stone, so the pattern does not read as a grid.
    const double u = wrapped(x - (row == 0 ? 2.0 : 9.0), tile);
    const double length = row == 0 ? stoneSize : u < 18 ? 18.0 : 14.0;
    const int stone = row == 0 ? int(u / stoneSize) : u < 18 ? 0 : 1;
    const double w = row == 0 ? u - stone * stoneSize : u < 18 ? u : u - 18;
    const double half = stoneSize / 2;
    const double inside = -boxDistance(w, v, length / 2, half, length / 2 - joint, half - joint, 1.8);
    const double grit = fractalNoise(x, y, 8, tile, 4, 201);

    if (inside < 0)
        return Colour{56, 54, 52} * (1 + 0.1 * grit);
    Colour base = mix(Colour{110, 106, 100}, Colour{102, 103, 106}, hash01(row, stone, 202));
    base = base * (0.96 + 0.06 * hash01(row, stone, 203));
    double light = bevelLight(w - joint, length - joint - w, v - joint, stoneSize - joint - v, 1.6, 0.55);
    // Rounded worn corners fall off toward the joint instead of stopping flat.
    light -= 0.25 * (1 - smoothstep(0, 0.8, inside));
    light += 0.08 * grit + 0.05 * periodicNoise(x, y, 1, tile, 204);
    const double spot = hash01(int(x), int(y), 205);
    if (spot > 0.95)
        light += 0.08;
    else if (spot < 0.04)
        light -= 0.08;
    return base * (1 + light);
}

// --- Goal: a painted target on the flagstones, glowing faintly so it reads from afar.

Colour goalTile(double x, double y)
{
    Colour c = floorTile(x, y);
    const double dx = x - 16, dy = y - 16, r = std::hypot(dx, dy);
    const Colour amber{255, 186, 52};
    c = c + amber * (0.22 * std::exp(-std::pow((r - 8.5) / 3.2, 2)));

    // Light from the top left, as on everything else.
    const double lit = 1 + 0.18 * std::clamp(-(dx + dy) / 12, -1.0, 1.0);
    const double ring = std::abs(r - 8.5) - 1.6;
    const double diamond = (std::abs(dx) + std::abs(dy)) - 3.6;
    // Short ticks at the four points of the compass, like a sight.
    double tick = 1e9;
    for (auto [ax, ay] : std::array<std::pair<double, double>, 4>{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}})
        tick = std::min(tick, segmentDistance(x, y, 16 + ax * 11.5, 16 + ay * 11.5, 16 + ax * 13.5,
                                              16 + ay * 13.5, 0.9));
    const double paintWear = 0.06 * fractalNoise(x, y, 4, tile, 2, 301);

    if (ring < 0 || tick < 0)
        return mix(c, Colour{250, 196, 64} * (lit + paintWear), 0.92);
    if (diamond < 0)
        return Colour{226, 84, 40} * (lit + paintWear);
    if (ring < 0.7 || diamond < 0.7 || tick < 0.6)
        return c * 0.5;
    return c;
}

// --- Crate: a wooden box with a frame, planks, a cross brace and nailed corners.

struct Wood {
    Colour planks, frame, brace, outline;
    Colour halo; // light the crate throws on the floor around it; black for none
};

constexpr Wood plainWood{{172, 112, 56}, {150, 94, 44}, {196, 132, 66}, {66, 38, 20}, {0, 0, 0}};
// Placed on a goal the crate glows: brighter, warmer wood and a halo on the floor.
constexpr Wood placedWood{{214, 160, 70}, {196, 132, 52}, {236, 184, 86}, {120, 62, 14}, {255, 170, 40}};

double woodGrain(double along, double across, std::uint32_t seed)
{
    // Grain runs along the board: stretch the noise that way.
    return 0.09 * fractalNoise(along * 0.25, across * 1.5, 4, tile, 3, seed) +
           0.05 * std::sin(across * 2.6 + 1.8 * periodicNoise(along * 0.2, across, 4, tile, seed + 1));
}

Colour crateTile(double x, double y, const Colour& under, const Wood& wood)
{
    constexpr double c = 16, half = 13, frameWidth = 4.2;
    const double body = boxDistance(x, y, c, c, half, half, 1.5);
    if (body > 0) {
        const double shadow = boxDistance(x, y, c + 1.6, c + 1.8, half, half, 2.5);
        Colour floor = under * (1 - 0.55 * (1 - smoothstep(-1.0, 2.2, shadow)));
        return floor + wood.halo * (0.75 * std::exp(-body / 1.6));
    }
    if (body > -1.0)
        return wood.outline;

    const double pad = half - 1 - frameWidth; // the panel's half size
    const double panel = boxDistance(x, y, c, c, pad, pad, 0.6);
    const double dx = x - c, dy = y - c;

    if (panel > 0) {
        // Top and bottom rails run the full width; the side stiles sit between them.
        const bool rail = std::abs(dy) > pad;
        const Colour f = wood.frame * (1 + (rail ? woodGrain(x, y, 401) : woodGrain(y, x, 402)));
        double light = bevelLight(x - 4, 28 - x, y - 4, 28 - y, 1.4, 1.0);
        // The frame's inner lip faces the other way: the top rail's lip is in shade.
        if (panel < 1.0) {
            const double lip = dy < -std::abs(dx) ? -0.22 : dy > std::abs(dx) ? 0.12 : dx < 0 ? -0.10 : 0.08;
            light += lip * (1 - panel);
        }
        const bool jointLine = std::abs(std::abs(dy) - pad) < 0.45 && std::abs(dx) > pad;
        if (jointLine || panel < 0.5)
            return wood.outline * 1.15;
        // Nail heads at the corners.
        for (double nx : {-1.0, 1.0})
            for (double ny : {-1.0, 1.0}) {
                const double n = circleDistance(x, y, c + nx * 10.2, c + ny * 10.2, 1.15);
                if (n < 0) {
                    const double shine = std::clamp(-(x - c - nx * 10.2 + y - c - ny * 10.2), -1.0, 1.0);
                    return Colour{150, 146, 140} * (1 + 0.35 * shine);
                }
                if (n < 0.5)
                    return wood.outline * 1.3;
            }
        return f * (1 + light);
    }

    // The panel: horizontal planks, recessed behind the frame and crossed by two braces.
    const double top = c - pad, plankHeight = 2 * pad / 3;
    const double brace1 = segmentDistance(x, y, c - pad, c - pad, c + pad, c + pad, 2.1);
    const double brace2 = segmentDistance(x, y, c + pad, c - pad, c - pad, c + pad, 2.1);
    auto braceColour = [&](double d, double along, double across, std::uint32_t seed) {
        if (d > -0.5)
            return wood.outline * 1.1;
        // The upper side of each board catches the light.
        const double light = across < 0 ? 0.16 * smoothstep(-1.6, -0.5, d) : -0.2 * smoothstep(-1.6, -0.5, d);
        return wood.brace * (1 + light + woodGrain(along, across, seed));
    };
    // The brace running from top right to bottom left lies on top, the other is cut around it.
    if (brace2 < 0)
        return braceColour(brace2, (dx - dy) * 0.7071, (dx + dy) * 0.7071, 403);
    if (brace1 < 0)
        return braceColour(brace1, (dx + dy) * 0.7071, (dy - dx) * 0.7071, 404);

    const int plank = std::clamp(int((y - top) / plankHeight), 0, 2);
    const double py = y - top - plank * plankHeight;
    if (plank > 0 && py < 0.5)
        return wood.outline * 1.2;
    double light = woodGrain(x + plank * 7, y, 405 + std::uint32_t(plank)) + 0.05 * (hash01(plank, 0, 406) - 0.5);
    // Shadows cast by the frame above and left, and by the braces onto the boards below them.
    const double fromTop = y - top, fromLeft = x - top;
    light -= 0.28 * (1 - smoothstep(0, 2.0, std::min(fromTop, fromLeft)));
    light -= 0.22 * (1 - smoothstep(0, 1.4, std::min(brace1, brace2))) * (dy > dx || dy > -dx);
    return wood.planks * (1 + light);
}

// --- The keeper: a small worker in a red cap, seen from the front, outlined like a sprite.

struct Pose {
    double bob;                   // upper body raised by this much
    double leftLift, rightLift;   // feet raised off the floor
    double leftHand, rightHand;   // heights of the hands
};

// One body part: its distance function and colour; parts are painted back to front.
struct Part {
    double distance;
    Colour colour;
    double cx, cy, size; // for the rounded light across the part
    double outlineFrom = -1e9; // no outline above this height: where the part joins the one behind
};

Colour playerTile(double x, double y, const Pose& pose)
{
    Colour floor = floorTile(x, y);
    const double shadow = ellipseDistance(x, y, 16, 29.3, 8.0, 2.2);
    floor = floor * (1 - 0.45 * (1 - smoothstep(-1.5, 1.0, shadow)));

    const double b = pose.bob;
    const Colour skin{240, 192, 152}, jacket{54, 108, 200}, sleeve{46, 94, 180}, trousers{66, 70, 92};
    const Colour boots{92, 56, 32}, cap{200, 42, 38}, visor{232, 70, 54}, belt{98, 62, 30};
    const Colour outline{34, 26, 28};
    const double ly = -b;
    const std::array<Part, 14> parts{{
        {segmentDistance(x, y, 13.5, 20.5, 13.5, 25.8 - pose.leftLift, 2.0), trousers, 13.5, 23, 3},
        {segmentDistance(x, y, 18.5, 20.5, 18.5, 25.8 - pose.rightLift, 2.0), trousers, 18.5, 23, 3},
        {ellipseDistance(x, y, 13.0, 27.7 - pose.leftLift, 2.6, 1.45), boots, 13.0, 27.5 - pose.leftLift, 2.5},
        {ellipseDistance(x, y, 19.0, 27.7 - pose.rightLift, 2.6, 1.45), boots, 19.0, 27.5 - pose.rightLift, 2.5},
        {boxDistance(x, y, 16, 16.9 + ly, 5.4, 4.4, 2.4), jacket, 16, 16.5 + ly, 6},
        {boxDistance(x, y, 16, 20.6 + ly, 5.1, 0.8, 0.4), belt, 16, 20.6 + ly, 5},
        {boxDistance(x, y, 16, 20.6 + ly, 0.9, 0.7, 0.2), Colour{236, 196, 70}, 16, 20.6 + ly, 1},
        {segmentDistance(x, y, 10.6, 14.2 + ly, 9.3, pose.leftHand + ly, 1.75), sleeve, 10, 17 + ly, 3},
        {segmentDistance(x, y, 21.4, 14.2 + ly, 22.7, pose.rightHand + ly, 1.75), sleeve, 22, 17 + ly, 3},
        {circleDistance(x, y, 9.2, pose.leftHand + 1.2 + ly, 1.55), skin, 9.2, pose.leftHand + 1 + ly, 1.6},
        {circleDistance(x, y, 22.8, pose.rightHand + 1.2 + ly, 1.55), skin, 22.8, pose.rightHand + 1 + ly, 1.6},
        {circleDistance(x, y, 16, 9.0 + ly, 5.1), skin, 16, 8.8 + ly, 5},
        // A cap, not a hat: a dome over the head and a peak curving down over the brow.
        {std::max(circleDistance(x, y, 16, 8.6 + ly, 5.5), y - (7.6 + ly)), cap, 16, 4.5 + ly, 5},
        {std::max(ellipseDistance(x, y, 16, 7.6 + ly, 5.1, 2.1), 7.6 + ly - y), visor, 16, 6 + ly, 6, 7.6 + ly},
    }};

    Colour c = floor;
    for (const Part& p : parts) {
        if (p.distance < 0) {
            const double toLight = std::clamp(-((x - p.cx) * 0.6 + (y - p.cy) * 0.8) / p.size, -1.0, 1.0);
            c = p.colour * (1 + 0.24 * toLight - 0.22 * smoothstep(-1.4, 0, p.distance) * (toLight < 0));
        } else if (p.distance < 0.85 && y >= p.outlineFrom) {
            c = outline;
        }
    }
    // The face: eyes with a glint, and a mouth.
    for (double ex : {14.1, 17.9}) {
        const double eye = ellipseDistance(x, y, ex, 10.7 + ly, 0.8, 1.0);
        if (eye < 0)
            c = circleDistance(x, y, ex - 0.3, 10.3 + ly, 0.35) < 0 ? Colour{250, 250, 250} : Colour{36, 30, 46};
    }
    if (segmentDistance(x, y, 15.1, 12.8 + ly, 16.9, 12.8 + ly, 0.35) < 0)
        c = Colour{150, 70, 60};
    return c;
}

// --- The decoration strip: two ribbons of glowing energy and drifting sparks over black.
// Everything repeats every tile width, which divides the strip's period: the slide loops without a
// jump, and decoration cells side by side show one unbroken stream.

// How far (x, y) lies from the wave y = centre + amplitude·sin(phase) across the wave, not just
// vertically, so the ribbon keeps its thickness on the slopes.
double acrossWave(double y, double centre, double slope) { return (y - centre) / std::sqrt(1 + slope * slope); }

std::optional<Colour> energy(double x, double y)
{
    const double k = tau / tile, a = k * x;
    const double y1 = 16 + 4.5 * std::sin(a) + 1.0 * std::sin(2 * a + 0.7);
    const double s1 = k * (4.5 * std::cos(a) + 2.0 * std::cos(2 * a + 0.7));
    const double y2 = 16 - 4.5 * std::sin(a) + 0.8 * std::sin(3 * a + 2.1);
    const double s2 = k * (-4.5 * std::cos(a) + 2.4 * std::cos(3 * a + 2.1));
    const double pulse = 0.85 + 0.15 * std::sin(2 * a);
    const double glow1 = std::exp(-std::pow(acrossWave(y, y1, s1) / 2.3, 2)) * pulse;
    const double glow2 = std::exp(-std::pow(acrossWave(y, y2, s2) / 1.9, 2)) * (1.75 - pulse);

    double spark = 0;
    for (int i = 0; i < 5; ++i) {
        const double sx = hash01(i, 0, 501) * tile;
        // Above and below the ribbons, where they are not lost in the glow.
        const double sy = (i % 2 ? 24.0 : 5.5) + hash01(i, 1, 501) * 2.5;
        const double radius = 1.0 + 0.5 * hash01(i, 2, 501);
        const double dx = wrapped(x - sx + tile / 2.0, tile) - tile / 2.0;
        spark = std::max(spark, std::exp(-(dx * dx + (y - sy) * (y - sy)) / (radius * radius)));
    }

    const double level = std::max({glow1, glow2, spark});
    if (level < 0.3)
        return std::nullopt;
    // Even the faintest glow stays bright: blended at half strength it must lighten the floor.
    const double t = (level - 0.3) / 0.7;
    const bool violet = glow2 > glow1 && glow2 >= spark;
    const Colour outer = violet ? Colour{150, 80, 240} : Colour{40, 150, 230};
    const Colour middle = violet ? Colour{214, 140, 255} : Colour{110, 220, 255};
    const Colour core{242, 250, 255};
    return t < 0.6 ? mix(outer, middle, t / 0.6) : mix(middle, core, (t - 0.6) / 0.4);
}

} // namespace

platform::Image makeSokobanSheet()
{
    platform::Image sheetImage(sheet::width, sheet::height);
    auto tileAt = [](int left) { return platform::Rect{left, 0, tile, tile}; };

    paintRegion(sheetImage, tileAt(sheet::wallX), wall);
    paintRegion(sheetImage, tileAt(sheet::floorX), floorTile);
    paintRegion(sheetImage, tileAt(sheet::goalX), goalTile);
    paintRegion(sheetImage, tileAt(sheet::boxX),
                [](double x, double y) { return crateTile(x, y, floorTile(x, y), plainWood); });
    paintRegion(sheetImage, tileAt(sheet::boxOnGoalX),
                [](double x, double y) { return crateTile(x, y, goalTile(x, y), placedWood); });
    const Pose stepLeft{0, 1.3, 0, 20.0, 21.6};
    const Pose stepRight{0.8, 0, 1.3, 21.6, 20.0};
    paintRegion(sheetImage, tileAt(sheet::playerAX),
                [&](double x, double y) { return playerTile(x, y, stepLeft); });
    paintRegion(sheetImage, tileAt(sheet::playerBX),
                [&](double x, double y) { return playerTile(x, y, stepRight); });

    // The stream repeats every tile, so one tile is drawn and copied along the strip: the copies
    // are exact, where redrawing could round a pixel differently and put a seam in the loop.
    static_assert(sheet::stripPeriod % tile == 0 && sheet::stripWidth % tile == 0);
    paintMasked(sheetImage, tileAt(sheet::stripX), energy);
    for (int x = sheet::stripX + tile; x < sheet::width; x += tile)
        platform::blit(sheetImage, x, 0, sheetImage, tileAt(sheet::stripX));
    return sheetImage;
}

} // namespace assets
