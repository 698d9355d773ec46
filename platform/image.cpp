// Drawing operations on Image; every one clips against both pictures before touching a pixel.
#include "image.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {

std::vector<Pixel> reservedPixels(std::size_t count)
{
    std::vector<Pixel> pixels;
    pixels.reserve(count);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only the whole large pages inside the block: the advice is a hint, and what it does not cover
    // stays as it was. A block smaller than one large page has none inside it.
    constexpr std::uintptr_t large = std::uintptr_t(2) << 20;
    const std::size_t bytes = count * sizeof(Pixel);
    if (bytes >= large) {
        const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(pixels.data());
        const std::uintptr_t first = (start + large - 1) & ~(large - 1);
        const std::uintptr_t last = (start + bytes) & ~(large - 1);
        if (last > first)
            madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#endif
    return pixels;
}

Image::Image(int width, int height, Pixel fill)
{
    if (width <= 0 || height <= 0)
        return;
    width_ = width;
    height_ = height;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    pixels_ = reservedPixels(count);
    pixels_.assign(count, fill);
}

Image Image::fromPixels(int width, int height, std::vector<Pixel> pixels)
{
    Image image;
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height))
        return image;
    image.width_ = width;
    image.height_ = height;
    image.pixels_ = std::move(pixels);
    return image;
}

void Image::fill(Pixel p) { std::fill(pixels_.begin(), pixels_.end(), p); }

void Image::fillRect(Rect r, Pixel p)
{
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = int(std::min<long long>(width_, (long long)r.x + r.width));
    const int y1 = int(std::min<long long>(height_, (long long)r.y + r.height));
    for (int y = y0; y < y1; ++y)
        std::fill(row(y) + x0, row(y) + std::max(x0, x1), p);
}

namespace {

// The overlap of a source rectangle placed at (x, y) with both pictures, in source coordinates
// (sx, sy) and destination coordinates (dx, dy). Empty when width or height is not positive.
struct Span {
    int sx, sy, dx, dy, width, height;
};

Span clip(const Image& dst, int x, int y, const Image& src, Rect from)
{
    // 64-bit arithmetic keeps huge or negative rectangles from overflowing.
    long long sx = from.x, sy = from.y, dx = x, dy = y, w = from.width, h = from.height;
    auto trim = [](long long& s, long long& d, long long& len, long long sLimit, long long dLimit) {
        if (s < 0) { d -= s; len += s; s = 0; }
        if (d < 0) { s -= d; len += d; d = 0; }
        len = std::min({len, sLimit - s, dLimit - d});
    };
    trim(sx, dx, w, src.width(), dst.width());
    trim(sy, dy, h, src.height(), dst.height());
    if (w <= 0 || h <= 0)
        return {0, 0, 0, 0, 0, 0};
    return {int(sx), int(sy), int(dx), int(dy), int(w), int(h)};
}

template <typename Mix>
void blitWith(Image& dst, int x, int y, const Image& src, Rect from, Mix mix)
{
    const Span s = clip(dst, x, y, src, from);
    for (int row = 0; row < s.height; ++row) {
        const Pixel* in = src.row(s.sy + row) + s.sx;
        Pixel* out = dst.row(s.dy + row) + s.dx;
        for (int col = 0; col < s.width; ++col)
            mix(out[col], in[col]);
    }
}

int mixChannel(int src, int dst, int intensity) { return (src * intensity + dst * (255 - intensity) + 127) / 255; }

} // namespace

void blit(Image& dst, int x, int y, const Image& src, Rect from)
{
    blitWith(dst, x, y, src, from, [](Pixel& out, Pixel in) { out = in; });
}

void blitKeyed(Image& dst, int x, int y, const Image& src, Rect from, Pixel transparent)
{
    // A select rather than a skipped store, so that the loop runs on vector registers: keyed
    // blits of whole mostly transparent pictures are most of what a map view frame costs.
    blitWith(dst, x, y, src, from, [transparent](Pixel& out, Pixel in) { out = sameColour(in, transparent) ? out : in; });
}

void blitBlended(Image& dst, int x, int y, const Image& src, Rect from, int intensity,
                 std::optional<Pixel> transparent)
{
    const int k = std::clamp(intensity, 0, 255);
    blitWith(dst, x, y, src, from, [k, transparent](Pixel& out, Pixel in) {
        if (transparent && sameColour(in, *transparent))
            return;
        out = rgb(mixChannel(redOf(in), redOf(out), k), mixChannel(greenOf(in), greenOf(out), k),
                  mixChannel(blueOf(in), blueOf(out), k), alphaOf(out));
    });
}

Image scaledNearest(const Image& src, int width, int height)
{
    Image out(width, height);
    if (src.empty() || out.empty())
        return out;
    for (int y = 0; y < out.height(); ++y) {
        const int sy = int((long long)y * src.height() / out.height());
        for (int x = 0; x < out.width(); ++x)
            out.row(y)[x] = src.row(sy)[(long long)x * src.width() / out.width()];
    }
    return out;
}

void drawLine(Image& img, int x0, int y0, int x1, int y1, Pixel p)
{
    // setPixel drops what falls outside.
    forEachLinePixel(x0, y0, x1, y1, [&](int x, int y) { img.setPixel(x, y, p); });
}

void drawBox(Image& img, Rect r, Pixel p)
{
    if (r.width <= 0 || r.height <= 0)
        return;
    img.fillRect({r.x, r.y, r.width, 1}, p);
    img.fillRect({r.x, r.y + r.height - 1, r.width, 1}, p);
    img.fillRect({r.x, r.y, 1, r.height}, p);
    img.fillRect({r.x + r.width - 1, r.y, 1, r.height}, p);
}

namespace {

// Midpoint circle: calls plot for each of the eight symmetric points of every step.
template <typename Plot>
void circlePoints(int radius, Plot plot)
{
    int x = radius, y = 0, err = 1 - radius;
    while (x >= y) {
        plot(x, y);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}

} // namespace

void drawCircle(Image& img, int cx, int cy, int radius, Pixel p)
{
    if (radius < 0)
        return;
    circlePoints(radius, [&](int x, int y) {
        for (auto [a, b] : {std::pair{x, y}, {y, x}, {-x, y}, {-y, x}, {x, -y}, {y, -x}, {-x, -y}, {-y, -x}})
            img.setPixel(cx + a, cy + b, p);
    });
}

void fillCircle(Image& img, int cx, int cy, int radius, Pixel p)
{
    if (radius < 0)
        return;
    circlePoints(radius, [&](int x, int y) {
        img.fillRect({cx - x, cy + y, 2 * x + 1, 1}, p);
        img.fillRect({cx - x, cy - y, 2 * x + 1, 1}, p);
        img.fillRect({cx - y, cy + x, 2 * y + 1, 1}, p);
        img.fillRect({cx - y, cy - x, 2 * y + 1, 1}, p);
    });
}

void floodFill(Image& img, int x, int y, Pixel p, const std::function<void(RowSpan)>& filled)
{
    if (!img.contains(x, y))
        return;
    const Pixel target = img.pixel(x, y);
    if (target == p)
        return;
    // Scanline fill with an explicit stack: no recursion depth to run out of on large areas.
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        Pixel* line = img.row(sy);
        if (line[sx] != target)
            continue;
        int left = sx, right = sx;
        while (left > 0 && line[left - 1] == target)
            --left;
        while (right + 1 < img.width() && line[right + 1] == target)
            ++right;
        std::fill(line + left, line + right + 1, p);
        if (filled)
            filled({sy, left, right});
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= img.height())
                continue;
            const Pixel* next = img.row(ny);
            for (int i = left; i <= right; ++i)
                if (next[i] == target && (i == left || next[i - 1] != target))
                    stack.push_back({i, ny});
        }
    }
}

} // namespace platform
