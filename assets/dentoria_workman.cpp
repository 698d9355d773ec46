// The workman drawn as outlined cartoon parts placed by a pose: hip, leaning torso, jointed limbs,
// a capped head and a hammer. Every frame is a pose; left-facing rows are mirrored right-facing ones.
#include "dentoria_workman.h"

#include "dentoria_ink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace assets::dentoria_workman {

namespace {

using ink::Colour;
using ink::Ink;

constexpr double pi = std::numbers::pi;
constexpr double deg = pi / 180;
constexpr double ground = 89;
constexpr double thigh = 11.5, shin = 11, torso = 17, upperArm = 9, foreArm = 8.5, headRadius = 9.5;
constexpr double handle = 13.5;
// The figure is drawn this much larger than its measurements, grown from the middle of its feet.
constexpr double scale = 1.15, footX = 48;

struct Point {
    double x, y;
};
Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }
// Unit vector at angle a from straight down, turning towards the front (+x).
Point along(double a) { return {std::sin(a), std::cos(a)}; }

// One part of the figure: a union of capsules and ellipses, optionally cut by a half plane.
struct Primitive {
    bool ellipse;
    double a, b, c, d, r; // capsule: a,b to c,d, radius r; ellipse: centre a,b, radii c,d
};

struct Part {
    Part(Colour fill, double outline, std::vector<Primitive> shapes, std::optional<double> below = {}, bool shaded = true)
        : fill(fill), outline(outline), shapes(std::move(shapes)), below(below), shaded(shaded)
    {
    }

    Colour fill;
    double outline;
    std::vector<Primitive> shapes;
    std::optional<double> below; // keep only points above this y
    bool shaded;

    double distance(double x, double y) const
    {
        double d = 1e9;
        for (const Primitive& p : shapes)
            d = std::min(d, p.ellipse ? paint::ellipseDistance(x, y, p.a, p.b, p.c, p.d)
                                      : paint::segmentDistance(x, y, p.a, p.b, p.c, p.d, p.r));
        if (below)
            d = std::max(d, y - *below);
        return d;
    }
};

Primitive capsule(Point a, Point b, double r) { return {false, a.x, a.y, b.x, b.y, r}; }
Primitive dot(Point c, double r) { return {false, c.x, c.y, c.x, c.y, r}; }
Primitive oval(Point c, double rx, double ry) { return {true, c.x, c.y, rx, ry, 0}; }

const Colour outlineColour{44, 32, 34};
const Colour skin{247, 200, 160}, skinShade{232, 160, 124};
const Colour capRed{214, 50, 42}, visorRed{170, 34, 32};
const Colour shirt{244, 204, 76};
const Colour denim{60, 104, 186}, denimBack{46, 82, 154}, strap{40, 72, 140};
const Colour boot{112, 70, 40}, bootBack{88, 54, 32};
const Colour hair{92, 58, 36};
const Colour wood{182, 122, 66}, steel{168, 174, 188};

enum class Face { Calm, Angry, Straining };

struct Pose {
    double hipX = 48;
    double lean = 0;                 // torso angle from upright, forwards positive
    std::array<double, 2> frontLeg{}; // thigh and shin angles
    std::array<double, 2> backLeg{};
    std::array<double, 2> frontArm{}; // upper arm and forearm angles; this hand holds the hammer
    std::array<double, 2> backArm{};
    double hammer = 0;               // direction from the hand to the hammer's head
    bool hammerBehindHead = false;
    Face face = Face::Calm;
    double nod = 0;                  // head moved forwards and down, in pixels
    double crouch = 0;               // hip lowered, in pixels
    double spark = 0;                // size of the impact star at the hammer's face
    double swoosh = 0;               // strength of the motion lines behind the hammer
};

struct Figure {
    std::vector<Part> parts; // front first
    Point hammerFace{};
    Point hammerHead{};
    Point hand{};
    double hammerAngle = 0;
    double spark = 0, swoosh = 0;
};

double legDrop(const std::array<double, 2>& leg) { return thigh * std::cos(leg[0]) + shin * std::cos(leg[1]); }

Figure build(const Pose& pose)
{
    Figure f;
    const double hipY = ground - 4.4 - std::max(legDrop(pose.frontLeg), legDrop(pose.backLeg)) + pose.crouch;
    const Point hip{pose.hipX, hipY};
    const Point up{std::sin(pose.lean), -std::cos(pose.lean)};
    const Point shoulder = hip + up * torso;
    const Point head = shoulder + up * 11.0 + Point{pose.nod + 1.0, pose.nod * 0.5};

    auto leg = [&](const std::array<double, 2>& a, Colour cloth, Colour shoe, std::vector<Part>& out) {
        const Point knee = hip + along(a[0]) * thigh;
        const Point ankle = knee + along(a[1]) * shin;
        out.push_back({shoe, 1.2, {oval(ankle + Point{3.0, 1.3}, 5.4, 3.2)}});
        out.push_back({cloth, 1.2, {capsule(hip, knee, 4.4), capsule(knee, ankle, 4.0)}});
    };
    auto arm = [&](const std::array<double, 2>& a, std::vector<Part>& out) {
        const Point elbow = shoulder + along(a[0]) * upperArm;
        const Point wrist = elbow + along(a[1]) * foreArm;
        out.push_back({skin, 1.2, {dot(wrist, 3.3)}});
        out.push_back({skin, 1.2, {capsule(elbow, wrist, 2.7)}});
        out.push_back({shirt, 1.2, {capsule(shoulder, elbow, 3.5)}});
        return wrist;
    };

    std::vector<Part> front, hammer, headParts, bodyParts, back;
    f.hand = arm(pose.frontArm, front);
    // The hand grips the handle, so only the hand is drawn over the hammer.
    std::vector<Part> hand(front.begin(), front.begin() + 1);
    std::vector<Part> frontRest(front.begin() + 1, front.end());

    const Point dir = along(pose.hammer);
    const Point side{-std::cos(pose.hammer), std::sin(pose.hammer)}; // towards the striking face
    const Point centre = f.hand + dir * handle;
    hammer.push_back({steel, 1.2, {capsule(centre + side * -4.6, centre + side * 4.6, 3.6)}});
    hammer.push_back({wood, 1.1, {capsule(f.hand + dir * -3.0, centre, 1.6)}});
    f.hammerHead = centre;
    f.hammerFace = centre + side * 8.2;
    f.hammerAngle = pose.hammer;

    // Face details first, then the cap, then the head they sit on.
    headParts.push_back({skinShade, 1.0, {dot(head + Point{8.7, 1.0}, 2.8)}});
    headParts.push_back({hair, 0.8, {oval(head + Point{6.3, 4.5}, 4.4, 2.0)}});
    switch (pose.face) {
    case Face::Calm:
    case Face::Angry: {
        const bool angry = pose.face == Face::Angry;
        headParts.push_back({{30, 24, 26}, 0, {oval(head + Point{5.4, -1.5}, 1.0, 1.4)}, {}, false});
        headParts.push_back({{255, 255, 255}, 0.7, {oval(head + Point{4.7, -1.8}, 1.8, angry ? 1.9 : 2.4)}, {}, false});
        if (angry)
            headParts.push_back({hair, 0, {capsule(head + Point{2.6, -5.4}, head + Point{7.0, -3.4}, 1.0)}, {}, false});
        else
            headParts.push_back({hair, 0, {capsule(head + Point{3.0, -5.4}, head + Point{6.6, -5.2}, 0.8)}, {}, false});
        break;
    }
    case Face::Straining:
        headParts.push_back({{30, 24, 26}, 0, {capsule(head + Point{3.4, -1.0}, head + Point{6.0, -1.6}, 0.7)}, {}, false});
        headParts.push_back({hair, 0, {capsule(head + Point{2.8, -5.4}, head + Point{6.8, -3.4}, 0.9)}, {}, false});
        break;
    }
    headParts.push_back({skin, 1.0, {dot(head + Point{-1.6, 1.6}, 2.4)}});
    headParts.push_back({visorRed, 1.1, {oval(head + Point{8.6, -2.7}, 6.6, 1.9)}});
    headParts.push_back({capRed, 1.2, {dot(head + Point{-0.3, -11.4}, 1.6)}});
    headParts.push_back({capRed, 1.2, {dot(head + Point{-0.3, -1.2}, 10.3)}, head.y - 2.2});
    headParts.push_back({hair, 1.0, {oval(head + Point{-6.6, 0.8}, 4.0, 4.4)}});
    headParts.push_back({skin, 1.2, {dot(head, headRadius)}});

    // Overalls over the shirt: bib with its button, belly, one strap over the shoulder.
    const Point bibTop = hip + up * (torso * 0.7) + Point{1.5, 0};
    bodyParts.push_back({{250, 210, 60}, 0.8, {dot(bibTop + Point{2.5, 1.6}, 1.3)}});
    bodyParts.push_back({strap, 0.8, {capsule(bibTop + Point{-1.5, 0}, shoulder + Point{-3.5, 1}, 1.3)}});
    bodyParts.push_back({denim, 1.2, {capsule(hip, bibTop, 7.4), oval(hip + up * 6.0 + Point{2.5, 0}, 8.6, 8.2)}});
    bodyParts.push_back({shirt, 1.2, {capsule(hip, shoulder, 7.6)}});

    leg(pose.frontLeg, denim, boot, front);
    std::vector<Part> frontLeg(front.end() - 2, front.end());
    leg(pose.backLeg, denimBack, bootBack, back);
    arm(pose.backArm, back);

    auto add = [&](const std::vector<Part>& ps) { f.parts.insert(f.parts.end(), ps.begin(), ps.end()); };
    add(hand);
    if (pose.hammerBehindHead) {
        add(frontRest);
        add(headParts);
        add(hammer);
    } else {
        add(hammer);
        add(frontRest);
        add(headParts);
    }
    add(frontLeg);
    add(bodyParts);
    add(back);
    f.spark = pose.spark;
    f.swoosh = pose.swoosh;
    return f;
}

// Ink for one point of the figure: the first part covering it decides, its outline included.
std::optional<Ink> figureInk(const Figure& f, double x, double y)
{
    if (f.spark > 0) {
        // A yellow star where the hammer meets the window.
        const double dx = x - f.hammerFace.x - 1, dy = y - f.hammerFace.y;
        const double angle = std::atan2(dy, dx), r = std::hypot(dx, dy);
        const double star = f.spark * (0.6 + 0.4 * std::cos(angle * 6));
        if (r < star)
            return Ink{r < star - 1.6 ? Colour{255, 236, 90} : Colour{230, 120, 30}, 1};
    }
    for (const Part& p : f.parts) {
        const double d = p.distance(x, y);
        if (d >= p.outline)
            continue;
        if (d >= 0)
            return Ink{outlineColour, 1};
        Colour c = p.fill;
        if (p.shaded) {
            // Light from the top left: faces turned down and right darken, top edges catch a glint.
            if (p.distance(x + 2.4, y + 2.4) > 0)
                c = c * 0.8;
            else if (p.distance(x - 1.4, y - 1.6) > 0)
                c = paint::mix(c, Colour{255, 255, 255}, 0.25);
        }
        return Ink{c, 1};
    }
    if (f.swoosh > 0) {
        // Motion lines along the arc the hammer's head just travelled, behind the figure.
        const double dx = x - f.hand.x, dy = y - f.hand.y, r = std::hypot(dx, dy);
        const double angle = std::atan2(dx, dy);
        double behind = angle - f.hammerAngle;
        while (behind < 0)
            behind += 2 * pi;
        for (double ring : {handle - 3.0, handle + 1.0, handle + 5.0})
            if (std::abs(r - ring) < 0.9 && behind > 0.15 && behind < 1.2 * f.swoosh)
                return Ink{{255, 255, 255}, 0.85};
    }
    // A soft shadow on the ground under the feet.
    const double shadow = paint::ellipseDistance(x, y, 49, ground + 0.5, 17, 3.2);
    if (shadow < 0)
        return Ink{{20, 16, 24}, 0.28};
    return std::nullopt;
}

void drawFigure(platform::Image& sheet, int column, int row, const Figure& f)
{
    auto figureX = [](double x) { return footX + (x - footX) / scale; };
    auto figureY = [](double y) { return ground + (y - ground) / scale; };
    const ink::InkShader shader = [&](double x, double y) { return figureInk(f, figureX(x), figureY(y)); };
    // Parts, effects and shadow all lie inside this box; outside it nothing needs sampling.
    double left = 30, right = 68, top = 1e9;
    for (const Part& p : f.parts)
        for (const Primitive& s : p.shapes) {
            const double rx = s.ellipse ? s.c : s.r, ry = s.ellipse ? s.d : s.r;
            const double ax = s.a, ay = s.b, bx = s.ellipse ? s.a : s.c, by = s.ellipse ? s.b : s.d;
            left = std::min({left, ax - rx, bx - rx});
            right = std::max({right, ax + rx, bx + rx});
            top = std::min({top, ay - ry, by - ry});
        }
    if (f.spark > 0 || f.swoosh > 0) {
        left = std::min(left, f.hand.x - handle - 16);
        right = std::max(right, f.hand.x + handle + 30);
        top = std::min(top, f.hand.y - handle - 16);
    }
    left -= 3, right += 3, top -= 3;
    // A pixel farther than this from every part cannot be touched by its outline or the effects.
    const ink::EmptyPixel empty = [&](int px, int py) {
        const double x = figureX(px + 0.5), y = figureY(py + 0.5);
        if (x < left || x > right || y < top)
            return true;
        if (f.spark > 0 || f.swoosh > 0)
            if (std::hypot(x - f.hand.x, y - f.hand.y) < handle + 30)
                return false;
        if (paint::ellipseDistance(x, y, 49, ground + 0.5, 17, 3.2) < 1.5)
            return false;
        for (const Part& p : f.parts)
            if (p.distance(x, y) < p.outline + 1.0)
                return false;
        return true;
    };
    ink::paintInk(sheet, {column * cell, row * cell, cell, cell}, 4, shader, empty);
}

// --- Poses.

struct Gait {
    double stride;   // thigh swing, radians
    double knee;     // extra knee bend while the leg swings forwards
    double lean;
    double armSwing;
    double balance;  // back arm held out to the side on the way down
    double nod;
};

Pose walkPose(const Gait& g, int frame)
{
    const double phase = 2 * pi * frame / walkFrames;
    auto legAt = [&](double psi) {
        const double t = g.stride * std::sin(psi);
        const double bend = 0.12 + g.knee * std::pow(std::max(0.0, std::cos(psi)), 1.3);
        return std::array<double, 2>{t, t - bend};
    };
    Pose p;
    p.hipX = 46;
    p.lean = g.lean;
    p.frontLeg = legAt(phase);
    p.backLeg = legAt(phase + pi);
    // The arms swing against the legs; the hammer dangles from the front hand, lagging a little.
    const double swing = g.armSwing * std::sin(phase);
    p.frontArm = {-swing, -swing + 0.35};
    p.hammer = -swing * 0.6 + 0.3;
    p.backArm = {swing + g.balance, swing + g.balance + 0.45 + 0.2 * std::sin(phase)};
    p.nod = g.nod * std::abs(std::cos(phase));
    return p;
}

Pose workPose(int frame)
{
    // Upper arm, forearm and hammer angles in degrees, the lean and the crouch, frame by frame:
    // raise, wind up, hold, strike on the blow frame, shudder, settle.
    static constexpr std::array<std::array<double, 5>, workFrames> keys{{
        {46, 82, 176, 4, 0},     {100, 130, 214, 0, 0},  {140, 170, 252, -4, 0},  {170, 200, 282, -8, 0},
        {190, 220, 302, -11, 0}, {196, 228, 312, -12, 0}, {130, 150, 232, -2, 0}, {35, 80, 160, 8, 1.8},
        {33, 78, 164, 7, 1.2},   {34, 76, 168, 6, 0.6},   {40, 78, 172, 5, 0.2},
    }};
    const auto& k = keys[std::size_t(frame)];
    Pose p;
    p.hipX = 50;
    p.lean = k[3] * deg;
    p.crouch = k[4];
    p.frontArm = {k[0] * deg, k[1] * deg};
    p.hammer = k[2] * deg;
    p.hammerBehindHead = frame >= 3 && frame <= 5;
    p.frontLeg = {20 * deg, 6 * deg};
    p.backLeg = {-16 * deg, -22 * deg};
    p.backArm = {18 * deg + p.lean, 70 * deg + p.lean};
    p.face = frame == blowFrame || frame == blowFrame + 1 ? Face::Straining : Face::Angry;
    p.spark = frame == blowFrame ? 7 : frame == blowFrame + 1 ? 3.5 : 0;
    p.swoosh = frame == blowFrame - 1 ? 1 : frame == blowFrame ? 0.7 : 0;
    return p;
}

// Standing still he turns to face us, leaning on his hammer with a sorry look: the frame shown
// just before he gives up.
Figure idleFigure()
{
    Figure f;
    constexpr double x = footX, hip = 63, shoulder = 47, head = 36;
    auto both = [&](double dx, auto make) {
        std::vector<Primitive> shapes{make(x - dx), make(x + dx)};
        return shapes;
    };
    const Colour dark{30, 24, 26};
    // Hand over the hammer, then the hammer, then the face from the front.
    f.parts.push_back({skin, 1.2, {dot({x + 12.5, shoulder + 17}, 3.3)}});
    f.parts.push_back({steel, 1.2, {capsule({x + 9, ground - 4.5}, {x + 18, ground - 4.5}, 3.4)}});
    f.parts.push_back({wood, 1.1, {capsule({x + 12.5, shoulder + 15}, {x + 13.5, ground - 6}, 1.6)}});
    f.parts.push_back({dark, 0, both(3.4, [&](double ex) { return oval({ex, head - 1.0}, 0.9, 1.3); }), {}, false});
    f.parts.push_back({{255, 255, 255}, 0.7, both(3.4, [&](double ex) { return oval({ex, head - 1.4}, 1.8, 2.2); }), {}, false});
    // Brows raised in the middle: he is sorry, not angry.
    f.parts.push_back({hair, 0, {capsule({x - 6.0, head - 4.6}, {x - 2.2, head - 5.8}, 0.8),
                                 capsule({x + 2.2, head - 5.8}, {x + 6.0, head - 4.6}, 0.8)}, {}, false});
    f.parts.push_back({skinShade, 1.0, {dot({x, head + 2.0}, 2.6)}});
    f.parts.push_back({hair, 0.8, both(2.9, [&](double mx) { return oval({mx, head + 4.6}, 3.4, 1.7); })});
    f.parts.push_back({visorRed, 1.1, {oval({x, head - 2.9}, 10.2, 2.2)}});
    f.parts.push_back({capRed, 1.2, {dot({x, head - 11.4}, 1.6)}});
    f.parts.push_back({capRed, 1.2, {dot({x, head - 1.2}, 10.3)}, head - 2.4});
    f.parts.push_back({skin, 1.0, both(9.6, [&](double ex) { return dot({ex, head + 1.2}, 2.4); })});
    f.parts.push_back({skin, 1.2, {dot({x, head}, headRadius)}});
    // Overalls: buttons, straps, bib and trousers over the shirt.
    f.parts.push_back({{250, 210, 60}, 0.8, both(4.6, [&](double bx) { return dot({bx, shoulder + 5}, 1.2); })});
    f.parts.push_back({strap, 0.8, both(4.6, [&](double sx) { return capsule({sx, shoulder + 5}, {sx + (sx < x ? -1.5 : 1.5), shoulder - 1}, 1.3); })});
    f.parts.push_back({denim, 1.2, {capsule({x, hip - 2}, {x, shoulder + 6}, 8.4), oval({x, hip - 5}, 9.4, 8.0)}});
    // Arms hang at his sides; the right one rests on the hammer's handle.
    f.parts.push_back({skin, 1.2, {dot({x - 12.5, shoulder + 17}, 3.3)}});
    f.parts.push_back({skin, 1.2, {capsule({x - 12, shoulder + 9}, {x - 12.5, shoulder + 16}, 2.7),
                                   capsule({x + 12, shoulder + 9}, {x + 12.5, shoulder + 16}, 2.7)}});
    f.parts.push_back({shirt, 1.2, {capsule({x - 9.5, shoulder + 1}, {x - 12, shoulder + 9}, 3.5),
                                    capsule({x + 9.5, shoulder + 1}, {x + 12, shoulder + 9}, 3.5)}});
    f.parts.push_back({shirt, 1.2, {capsule({x, hip - 4}, {x, shoulder + 1}, 8.6)}});
    f.parts.push_back({boot, 1.2, both(4.6, [&](double fx) { return oval({fx + (fx < x ? -0.8 : 0.8), ground - 2.9}, 4.8, 3.0); })});
    // One part per leg, so an outline runs between them.
    f.parts.push_back({denim, 1.2, {capsule({x - 4.4, hip}, {x - 4.6, ground - 5}, 4.0)}});
    f.parts.push_back({denim, 1.2, {capsule({x + 4.4, hip}, {x + 4.6, ground - 5}, 4.0)}});
    f.hand = {x + 12.5, shoulder + 17};
    return f;
}

} // namespace

platform::Image makeSpriteSheet()
{
    platform::Image sheet(width, height, 0);
    const Gait level{0.44, 0.85, 0.06, 0.5, 0, 0.8};
    const Gait climbing{0.56, 1.15, 0.22, 0.7, 0, 1.4};
    const Gait descending{0.36, 0.6, -0.12, 0.3, 0.5, 0.4};
    for (int i = 0; i < walkFrames; ++i) {
        drawFigure(sheet, i, walkRightRow, build(walkPose(level, i)));
        drawFigure(sheet, i, walkUpRightRow, build(walkPose(climbing, i)));
        drawFigure(sheet, walkDownRightColumn + i, walkDownRightRow, build(walkPose(descending, i)));
    }
    for (int i = 0; i < workFrames; ++i) {
        drawFigure(sheet, workColumn + i, workBRow, build(workPose(i)));
    }
    drawFigure(sheet, idleColumn, idleRow, idleFigure());
    // Row 1 is row 0 seen from the other side: the workman walks and hammers to the left.
    const platform::Image mirrored = ink::mirroredCells(sheet, {0, 0, width, cell}, cell);
    platform::blit(sheet, 0, walkLeftRow * cell, mirrored, {0, 0, width, cell});
    return sheet;
}

} // namespace assets::dentoria_workman
