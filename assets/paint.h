// Procedural drawing helpers the asset sheets share: colours, periodic noise, shapes, supersampling.
#pragma once

#include "platform/image.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace assets::paint {

// Channels on the 0..255 scale of the stored picture, kept fractional until a pixel is written.
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
constexpr Colour operator*(Colour c, double k) { return {c.r * k, c.g * k, c.b * k}; }
constexpr Colour mix(Colour a, Colour b, double t) { return a * (1 - t) + b * t; }

double clamp01(double v);
double smoothstep(double edge0, double edge1, double v);

// A fixed integer hash, so the same lattice point gives the same value on every run and machine.
std::uint32_t hash(int x, int y, std::uint32_t seed);
// hash() mapped to [0, 1).
double hash01(int x, int y, std::uint32_t seed);

// Value noise in [-1, 1] on a lattice of `cell`-pixel squares that repeats every `period` pixels
// in both directions, so a tile textured with it meets its neighbours without a seam.
// `period` must be a multiple of `cell`.
double periodicNoise(double x, double y, int cell, int period, std::uint32_t seed);
// Octaves of periodicNoise from `cell` down, each half the size and half the weight; in [-1, 1].
double fractalNoise(double x, double y, int cell, int period, int octaves, std::uint32_t seed);

// Signed distances (negative inside) from (x, y) to simple shapes.
double circleDistance(double x, double y, double cx, double cy, double radius);
double ellipseDistance(double x, double y, double cx, double cy, double rx, double ry);
// Rectangle centred on (cx, cy) with half sizes hw × hh and corners rounded by `radius`.
double boxDistance(double x, double y, double cx, double cy, double hw, double hh, double radius = 0);
// Capsule around the segment (ax, ay)–(bx, by).
double segmentDistance(double x, double y, double ax, double ay, double bx, double by, double radius);

// A colour for every point of a region, in region coordinates (0,0 is its top-left corner).
using Shader = std::function<Colour(double x, double y)>;
// As Shader, with no colour where the region is left empty.
using MaskedShader = std::function<std::optional<Colour>(double x, double y)>;

// Samples per pixel along each axis: edges of shapes come out smooth instead of stair-stepped.
constexpr int samplesPerAxis = 4;

// Paints the region of `image` averaging samplesPerAxis² samples of the shader per pixel. The
// result is opaque and never pure black, which the game treats as see-through on some layers.
void paintRegion(platform::Image& image, platform::Rect region, const Shader& shader);

// Paints pure black where the shader leaves most of a pixel empty and elsewhere the average of
// the samples it covers, so no dim fringe mixes the background into an edge: a blended,
// black-keyed layer would show such a fringe as a dark halo.
void paintMasked(platform::Image& image, platform::Rect region, const MaskedShader& shader);

} // namespace assets::paint
