// The pictured window drawn as one shader over its own coordinates, then bulged or dented by
// warping where each pixel samples it; the bubbles are an outlined cloud with pen lettering.
#include "dentoria_window.h"

#include "dentoria_ink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace assets::dentoria_window {

namespace {

using ink::Colour;
using ink::Ink;
using paint::boxDistance;
using paint::circleDistance;
using paint::mix;
using paint::smoothstep;

constexpr int samples = 4;

// The window's body; the rest of the picture is its soft shadow.
constexpr double bodyW = 322, bodyH = 268;
constexpr double titleH = 26, menuBottom = 45, statusTop = 249;

const Colour outlineColour{38, 44, 66};

Ink opaque(Colour c) { return {c, 1}; }

// Distance to the body outline: rounded on top like a title bar, nearly square below.
double bodyDistance(double u, double v)
{
    const double top = boxDistance(u, v, bodyW / 2, bodyH / 2, bodyW / 2, bodyH / 2, 8);
    const double bottom = boxDistance(u, v, bodyW / 2, bodyH / 2, bodyW / 2, bodyH / 2, 2);
    return v < bodyH / 2 ? top : bottom;
}

const ink::Strokes& titleStrokes()
{
    static const ink::Strokes s = ink::lettering("Dentoria", 31, 18, 10);
    return s;
}

const ink::Strokes& menuStrokes()
{
    static const ink::Strokes s = [] {
        ink::Strokes a = ink::lettering("Fichier", 10, 40, 8);
        a.add(ink::lettering("Edition", 58, 40, 8));
        a.add(ink::lettering("Aide", 108, 40, 8));
        return a;
    }();
    return s;
}

// The little landscape painting the window shows: sky, sun, hills, a house.
Colour painting(double x, double y, double w, double h)
{
    const double horizon = h * 0.58;
    Colour c = mix(Colour{120, 180, 240}, Colour{205, 230, 250}, y / horizon);
    const double sun = circleDistance(x, y, w * 0.78, h * 0.25, 13);
    if (sun < 0)
        c = Colour{255, 214, 80};
    else if (sun < 6)
        c = mix(Colour{255, 236, 150}, c, sun / 6);
    const double cloud = std::min({circleDistance(x, y, w * 0.28, h * 0.22, 9), circleDistance(x, y, w * 0.36, h * 0.18, 11),
                                   circleDistance(x, y, w * 0.44, h * 0.23, 8)});
    if (cloud < 0)
        c = Colour{250, 252, 255};
    const double hillBack = horizon - 14 * std::sin(x / w * 5.0 + 0.6) - 8;
    const double hillFront = horizon + 10 * std::sin(x / w * 3.3 + 2.0) + 10;
    if (y > hillBack)
        c = Colour{112, 170, 92};
    if (y > hillFront)
        c = mix(Colour{86, 150, 70}, Colour{60, 122, 52}, (y - hillFront) / (h - hillFront + 1));
    // The house on the far hill.
    const double hx = w * 0.3, hy = horizon - 4;
    if (boxDistance(x, y, hx, hy, 12, 9) < 0)
        c = std::abs(x - hx - 5) < 3 && y > hy - 1 ? Colour{120, 70, 40} : Colour{236, 224, 200};
    static const std::vector<std::pair<double, double>> roof{{-16, -8}, {0, -22}, {16, -8}};
    if (ink::polygonDistance(roof, x - hx, y - hy) < 0)
        c = Colour{196, 70, 50};
    return c;
}

// The unbent window at (u, v) of its own picture.
std::optional<Ink> window(double u, double v)
{
    const double body = bodyDistance(u, v);
    if (body > 0) {
        // A soft shadow down and to the right, as a raised window casts.
        // It fades out within the picture, so the picture's edges are clear.
        const double shadow = bodyDistance(u - 3, v - 3);
        const double a = 0.34 * (1 - smoothstep(-3, 3, shadow));
        if (a <= 0.004)
            return std::nullopt;
        return Ink{{10, 12, 24}, a};
    }
    if (body > -1.3)
        return opaque(outlineColour);
    if (v < titleH) {
        // Title bar: a blue gradient with a glossy upper half.
        Colour c = mix(Colour{70, 130, 222}, Colour{28, 72, 168}, v / titleH);
        if (v < titleH * 0.45)
            c = c * 1.08;
        c = mix(c, Colour{20, 50, 120}, 0.35 * u / bodyW);
        if (titleStrokes().distance(u, v, 1.05) < 0)
            return opaque({255, 255, 255});
        // The program's icon: a tiny hammer.
        if (paint::segmentDistance(u, v, 12, 20, 19, 8, 1.3) < 0)
            return opaque({170, 110, 60});
        if (paint::segmentDistance(u, v, 14, 6, 23, 11, 2.6) < 0)
            return opaque({196, 200, 210});
        // Minimise, maximise and close.
        for (int i = 0; i < 3; ++i) {
            const double cx = bodyW - 16 - 22 * i, cy = 13;
            const double box = boxDistance(u, v, cx, cy, 9, 8, 3);
            if (box > 0)
                continue;
            if (box > -1)
                return opaque({240, 244, 255});
            Colour face = i == 0 ? Colour{214, 70, 50} : Colour{86, 140, 226};
            face = face * (v < cy ? 1.1 : 0.95);
            double sign = 1e9;
            if (i == 0)
                sign = std::min(paint::segmentDistance(u, v, cx - 4, cy - 4, cx + 4, cy + 4, 1.2),
                                paint::segmentDistance(u, v, cx - 4, cy + 4, cx + 4, cy - 4, 1.2));
            else if (i == 1)
                sign = std::abs(boxDistance(u, v, cx, cy, 4.5, 4)) - 0.8;
            else
                sign = paint::segmentDistance(u, v, cx - 4, cy + 3.5, cx + 4, cy + 3.5, 1.2);
            return opaque(sign < 0 ? Colour{255, 255, 255} : face);
        }
        return opaque(c);
    }
    if (v < menuBottom) {
        if (menuStrokes().distance(u, v, 0.6) < 0)
            return opaque({30, 30, 40});
        return opaque(v > menuBottom - 1 ? Colour{170, 170, 180} : Colour{236, 233, 226});
    }
    if (v > statusTop) {
        if (v < statusTop + 1)
            return opaque({170, 170, 180});
        // A size grip of three dotted diagonals in the corner.
        const double gx = bodyW - u, gy = bodyH - v;
        if (gx + gy < 14 && gx > 2 && gy > 2 && std::fmod(gx + gy, 4) < 1.6)
            return opaque({150, 150, 160});
        if (boxDistance(u, v, 60, statusTop + 10, 52, 6, 1) < 0 && boxDistance(u, v, 60, statusTop + 10, 51, 5, 1) > 0)
            return opaque({190, 188, 180});
        return opaque({236, 233, 226});
    }
    // Client area: the painting in a frame on the left, lines of text on the right.
    const double px = 14, py = menuBottom + 12, pw = 150, ph = 112;
    const double frame = boxDistance(u, v, px + pw / 2, py + ph / 2, pw / 2 + 3, ph / 2 + 3, 1);
    if (frame < 0) {
        if (frame > -3)
            return opaque(mix(Colour{150, 96, 54}, Colour{196, 140, 80}, v < py + ph / 2 ? 0.8 : 0.2));
        return opaque(painting(u - px, v - py, pw, ph));
    }
    for (int line = 0; line < 9; ++line) {
        const double y = py + 4 + line * 12;
        const double length = line % 4 == 3 ? 70 : 118 - 10 * ((line * 7) % 3);
        if (boxDistance(u, v, 180 + length / 2, y, length / 2, 2.2, 2) < 0)
            return opaque(line == 0 ? Colour{60, 80, 130} : Colour{180, 184, 196});
    }
    for (int line = 0; line < 5; ++line) {
        const double y = py + ph + 22 + line * 12;
        const double length = line == 4 ? 150 : 290 - 20 * (line % 2);
        if (boxDistance(u, v, 14 + length / 2, y, length / 2, 2.2, 2) < 0)
            return opaque({180, 184, 196});
    }
    return opaque(v < menuBottom + 1.5 ? Colour{220, 222, 230} : Colour{252, 252, 250});
}

platform::Image render(int width, int height, const ink::InkShader& shader)
{
    platform::Image image(width, height, 0);
    ink::paintInk(image, {0, 0, width, height}, samples, shader);
    return image;
}

} // namespace

platform::Image normalPicture() { return render(normalWidth, normalHeight, window); }

platform::Image stretchedPicture(int width, int height)
{
    // Each row and column is squeezed back to the unbent size by a factor that is largest in the
    // middle, so the sides bow outwards while the corners barely move.
    const double extraW = width - normalWidth, extraH = height - normalHeight;
    return render(width, height, [=](double x, double y) {
        const double nx = (x - width / 2.0) / (width / 2.0), ny = (y - height / 2.0) / (height / 2.0);
        const double rowWidth = normalWidth + extraW * (0.1 + 0.9 * (1 - ny * ny));
        const double columnHeight = normalHeight + extraH * (0.1 + 0.9 * (1 - nx * nx));
        const double u = normalWidth / 2.0 + (x - width / 2.0) * normalWidth / rowWidth;
        const double v = normalHeight / 2.0 + (y - height / 2.0) * normalHeight / columnHeight;
        auto ink = window(u, v);
        // Strained glass: the middle of the bulge catches the light.
        if (ink && ink->alpha > 0.99) {
            const double glow = (1 - nx * nx) * (1 - ny * ny) * extraW / (moreStretchedWidth - normalWidth);
            ink->colour = mix(ink->colour, Colour{255, 255, 255}, 0.12 * glow);
        }
        return ink;
    });
}

platform::Image dentedPicture(double depth)
{
    constexpr double spread = 22;
    auto dent = [=](double v) { return depth * std::exp(-((v - dentY) / spread) * ((v - dentY) / spread)); };
    // Cracks spreading from the deepest point, longer in the deeper dent.
    ink::Strokes cracks;
    const double tipX = bodyW - depth, reach = depth * 3.2;
    const std::array<std::array<double, 4>, 5> rays{{{-1.0, -0.45, 0.7, 0.2}, {-1.0, 0.1, 1.0, -0.15}, {-0.8, 0.6, 0.6, 0.25},
                                                    {-0.5, -0.9, 0.45, -0.2}, {-0.6, 0.95, 0.4, 0.1}}};
    for (const auto& r : rays) {
        const double mx = tipX + r[0] * reach * r[2], my = dentY + r[1] * reach * r[2];
        cracks.add({tipX, dentY, mx, my + r[3] * 6});
        cracks.add({mx, my + r[3] * 6, tipX + r[0] * reach, dentY + r[1] * reach});
    }
    return render(normalWidth, normalHeight, [=](double x, double y) -> std::optional<Ink> {
        // Pixels near the right edge are pushed left by the dent: find the unbent point that
        // lands here by a few fixed-point steps of u = x + dent * pull(u).
        const double d = dent(y);
        auto pull = [](double u) { return smoothstep(bodyW - 110, bodyW, u); };
        double u = x;
        for (int i = 0; i < 6; ++i)
            u = x + d * pull(u);
        auto ink = window(u, y);
        if (!ink || ink->alpha < 0.99)
            return ink;
        // Light from the top left: the upper wall of the dent falls into shade, the lower catches light.
        // Only the bent strip of the frame is shaded, not the whole pulled area.
        const double slope = -2 * (y - dentY) / (spread * spread) * d * smoothstep(bodyW - 40, bodyW, u);
        Colour c = slope > 0 ? ink->colour * (1 - 1.1 * slope) : mix(ink->colour, Colour{255, 255, 255}, -0.6 * slope);
        if (depth > 0 && cracks.distance(x, y, 0.55) < 0)
            c = mix(c, Colour{40, 40, 50}, 0.75);
        return Ink{c, 1};
    });
}

namespace {

// The bubble's cloud: an ellipse with a curved tail down to the left.
double bubbleDistance(double x, double y)
{
    const double body = paint::ellipseDistance(x, y, 76, 38, 64, 32);
    static const std::vector<std::pair<double, double>> tailCorners{{38, 60}, {20, 84}, {58, 66}};
    const double tail = ink::polygonDistance(tailCorners, x, y);
    return std::min(body, tail);
}

// Lettering in one colour.
struct Inked {
    ink::Strokes strokes;
    Colour colour;
};

platform::Image bubble(const std::vector<Inked>& words, double pen,
                       const std::function<std::optional<Colour>(double, double)>& extra)
{
    return render(bubbleWidth, bubbleHeight, [&](double x, double y) -> std::optional<Ink> {
        const double d = bubbleDistance(x, y);
        if (d > 0) {
            const double shadow = bubbleDistance(x - 2.5, y - 3);
            if (shadow > 0)
                return std::nullopt;
            return Ink{{20, 20, 30}, 0.25};
        }
        if (d > -2)
            return opaque({40, 34, 40});
        if (auto c = extra(x, y))
            return opaque(*c);
        for (const Inked& w : words)
            if (w.strokes.distance(x, y, pen) < 0)
                return opaque(w.colour);
        // A little gloss in the top left of the cloud.
        const double gloss = paint::ellipseDistance(x, y, 52, 20, 22, 7);
        return opaque(gloss < 0 ? Colour{255, 255, 255} : Colour{250, 248, 240});
    });
}

} // namespace

platform::Image swearingBubble()
{
    // Cartoon cursing: a row of symbols in angry colours, each tipped its own way.
    const char* symbols[] = {"#", "@", "$", "%", "*", "!"};
    const Colour colours[] = {{206, 32, 32}, {40, 40, 40}, {226, 120, 20}, {150, 30, 150}, {206, 32, 32}, {40, 40, 40}};
    std::vector<Inked> words;
    double x = 24;
    for (int i = 0; i < 6; ++i) {
        const double base = 47 + (i % 2 == 0 ? -2.5 : 2.5);
        words.push_back({ink::lettering(symbols[i], x, base, 17), colours[i]});
        x += ink::letteringWidth(symbols[i], 17) + 1;
    }
    return bubble(words, 1.5, [](double px, double py) -> std::optional<Colour> {
        // A lightning bolt over the symbols.
        static const std::vector<std::pair<double, double>> bolt{{118, 18}, {107, 33}, {114, 33}, {106, 46}, {122, 29}, {115, 29}, {123, 18}};
        if (ink::polygonDistance(bolt, px, py) < 0)
            return Colour{255, 206, 40};
        return std::nullopt;
    });
}

platform::Image givingUpBubble()
{
    const char* text = "J'abandonne !";
    const double size = 10.5;
    const double left = 43;
    return bubble({{ink::lettering(text, left, 45, size), {44, 46, 84}}}, 1.05, [](double px, double py) -> std::optional<Colour> {
        // A tiny white flag waved in surrender, left of the words.
        if (paint::segmentDistance(px, py, 24, 56, 26, 25, 0.9) < 0)
            return Colour{120, 80, 50};
        const double wave = 1.3 * std::sin((px - 26) / 3.0);
        const double flag = boxDistance(px, py - wave, 32.5, 30, 6, 4.5, 1);
        if (flag < 0)
            return flag > -0.9 ? Colour{90, 90, 100} : Colour{255, 255, 255};
        return std::nullopt;
    });
}

} // namespace assets::dentoria_window
