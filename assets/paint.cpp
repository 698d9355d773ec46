// Procedural drawing helpers: hashing, periodic noise, distance functions and the supersampler.
#include "paint.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace assets::paint {

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double smoothstep(double edge0, double edge1, double v)
{
    // The edges must differ, since equal ones divide by zero. The ramp is flat at both ends: edges
    // 0 and 2 with v = 0.5 give t = 0.25 and a result of 0.15625.
    const double t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

std::uint32_t hash(int x, int y, std::uint32_t seed)
{
    // Integer mixing only: no floating point, so the value cannot drift between builds.
    std::uint32_t h = seed * 0x9E3779B9u;
    // Negative coordinates wrap modulo 2^32 in the cast, so they hash as predictably as positive
    // ones. Mixing x in before y keeps (x, y) and (y, x) from sharing a pattern.
    h ^= std::uint32_t(x) * 0x85EBCA6Bu;
    h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
    h ^= std::uint32_t(y) * 0xC2B2AE35u;
    h = (h ^ (h >> 12)) * 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Dropping 8 bits leaves 24, so the largest quotient is (2^24 - 1) / 2^24 and 1 is never reached.
double hash01(int x, int y, std::uint32_t seed) { return double(hash(x, y, seed) >> 8) / double(1u << 24); }

namespace {

// The % operator keeps the sign of v, hence the second step: -1 with period 4 gives -1, then 3.
int wrap(int v, int period) { return ((v % period) + period) % period; }

} // namespace

double periodicNoise(double x, double y, int cell, int period, std::uint32_t seed)
{
    assert(cell > 0 && period % cell == 0);
    const int cells = period / cell;
    const double fx = x / cell, fy = y / cell;
    // Floor rather than truncation keeps the fractions in 0..1 left of zero: -0.5 belongs to cell
    // -1, not 0.
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const double tx = smoothstep(0, 1, fx - ix), ty = smoothstep(0, 1, fy - iy);
    // Wrapping the corners closes the seam: with cell 8 and period 32, the right-hand corner of
    // column 3 is column 0 again.
    auto at = [&](int dx, int dy) { return hash01(wrap(ix + dx, cells), wrap(iy + dy, cells), seed); };
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return (top + (bottom - top) * ty) * 2 - 1;
}

double fractalNoise(double x, double y, int cell, int period, int octaves, std::uint32_t seed)
{
    double sum = 0, weight = 1, total = 0;
    // Halving ends the loop early once the cell reaches 0, so cell 4 yields at most three octaves
    // (4, 2, 1). Each halved cell must still divide the period.
    for (int o = 0; o < octaves && cell > 0; ++o, cell /= 2, weight /= 2) {
        sum += periodicNoise(x, y, cell, period, seed + std::uint32_t(o) * 7919u) * weight;
        total += weight;
    }
    // Dividing by the weights actually used keeps the range whatever the octave count; with no
    // octaves the result is 0.
    return total > 0 ? sum / total : 0;
}

double circleDistance(double x, double y, double cx, double cy, double radius)
{
    return std::hypot(x - cx, y - cy) - radius;
}

double ellipseDistance(double x, double y, double cx, double cy, double rx, double ry)
{
    // Scaled-circle approximation: exact on the axes, close enough for small sprite parts.
    const double k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1) * std::min(rx, ry);
}

double boxDistance(double x, double y, double cx, double cy, double hw, double hh, double radius)
{
    // Measured from an inner box shrunk by the radius, which the return subtracts again to round
    // the corners.
    const double qx = std::abs(x - cx) - hw + radius, qy = std::abs(y - cy) - hh + radius;
    // The first term measures outside the inner box, the second inside it; at least one is zero.
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

double segmentDistance(double x, double y, double ax, double ay, double bx, double by, double radius)
{
    const double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    // Clamping to the ends makes the round caps; a zero-length segment becomes a circle around
    // (ax, ay).
    const double t = len2 > 0 ? clamp01((px * dx + py * dy) / len2) : 0;
    return std::hypot(px - dx * t, py - dy * t) - radius;
}

namespace {

int channel(double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); }

platform::Pixel toPixel(Colour c)
{
    const int r = channel(c.r), g = channel(c.g), b = channel(c.b);
    // Pure black is the game's colour key; the darkest shadow must still count as drawn.
    if (r == 0 && g == 0 && b == 0)
        return platform::rgb(1, 1, 1);
    return platform::rgb(r, g, b);
}

// Samples sit at the centres of equal sub-squares: 0.125, 0.375, 0.625 and 0.875 for four per
// axis.
double sampleOffset(int i) { return (i + 0.5) / samplesPerAxis; }

} // namespace

void paintRegion(platform::Image& image, platform::Rect region, const Shader& shader)
{
    constexpr double perSample = 1.0 / (samplesPerAxis * samplesPerAxis);
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x) {
            Colour sum;
            for (int j = 0; j < samplesPerAxis; ++j)
                for (int i = 0; i < samplesPerAxis; ++i)
                    sum = sum + shader(x + sampleOffset(i), y + sampleOffset(j));
            // Channels are clamped only after averaging, so samples brighter than 255 keep their
            // full weight in an edge pixel.
            image.setPixel(region.x + x, region.y + y, toPixel(sum * perSample));
        }
}

void paintMasked(platform::Image& image, platform::Rect region, const MaskedShader& shader)
{
    constexpr int samples = samplesPerAxis * samplesPerAxis;
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x) {
            Colour sum;
            int covered = 0;
            for (int j = 0; j < samplesPerAxis; ++j)
                for (int i = 0; i < samplesPerAxis; ++i)
                    if (auto c = shader(x + sampleOffset(i), y + sampleOffset(j))) {
                        sum = sum + *c;
                        ++covered;
                    }
            // With 16 samples, 8 are enough to draw the pixel. That threshold also keeps the
            // division away from covered = 0.
            const platform::Pixel p =
                2 * covered >= samples ? toPixel(sum * (1.0 / covered)) : platform::rgb(0, 0, 0);
            image.setPixel(region.x + x, region.y + y, p);
        }
}

} // namespace assets::paint
