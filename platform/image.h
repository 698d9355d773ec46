// A 32-bit picture in memory and the drawing operations the programs compose frames with.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// Pixels are 32-bit words 0xAARRGGBB (blue in the low byte), the layout the screen uses.
using Pixel = std::uint32_t;

constexpr Pixel rgb(int red, int green, int blue, int alpha = 255)
{
    return (Pixel(alpha & 0xFF) << 24) | (Pixel(red & 0xFF) << 16) | (Pixel(green & 0xFF) << 8) |
           Pixel(blue & 0xFF);
}
constexpr int redOf(Pixel p) { return int((p >> 16) & 0xFF); }
constexpr int greenOf(Pixel p) { return int((p >> 8) & 0xFF); }
constexpr int blueOf(Pixel p) { return int(p & 0xFF); }
constexpr int alphaOf(Pixel p) { return int((p >> 24) & 0xFF); }
// Colour keys compare the colour only: a decoded picture carries alpha, a key usually does not.
constexpr bool sameColour(Pixel a, Pixel b) { return ((a ^ b) & 0x00FFFFFFu) == 0; }

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Image {
public:
    Image() = default;
    // A picture of width × height pixels of one colour; negative sizes give an empty picture.
    Image(int width, int height, Pixel fill = rgb(0, 0, 0));
    // A picture made of `pixels`, row 0 first; an empty picture unless there are exactly
    // width × height of them. Lets a decoder write every pixel once rather than fill first.
    static Image fromPixels(int width, int height, std::vector<Pixel> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Reads outside the picture give 0; writes outside it are dropped.
    Pixel pixel(int x, int y) const { return contains(x, y) ? pixels_[index(x, y)] : 0; }
    void setPixel(int x, int y, Pixel p)
    {
        if (contains(x, y))
            pixels_[index(x, y)] = p;
    }

    Pixel* row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const Pixel* row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::vector<Pixel>& pixels() const { return pixels_; }
    std::vector<Pixel>& pixels() { return pixels_; }

    void fill(Pixel p);
    // Fills the part of the rectangle that lies inside the picture.
    void fillRect(Rect r, Pixel p);

    bool operator==(const Image&) const = default;

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }

    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

// An empty vector with room for `count` pixels, none of them touched yet. A large picture asks the
// system for large pages: the first touch of each fresh page costs a fault, and a 2001 × 2001
// layer has some 4000 small pages but only 8 large ones.
std::vector<Pixel> reservedPixels(std::size_t count);

// Every blit copies the part of `from` (a rectangle of `src`) that lies inside both pictures to
// (x, y) of `dst`; nothing is read or written outside either picture.
void blit(Image& dst, int x, int y, const Image& src, Rect from);
// As blit, leaving out the source pixels of the transparent colour.
void blitKeyed(Image& dst, int x, int y, const Image& src, Rect from, Pixel transparent);
// Mixes the source into the destination at intensity/255 (0 leaves dst, 255 copies), leaving out
// the pixels of the transparent colour when one is given.
void blitBlended(Image& dst, int x, int y, const Image& src, Rect from, int intensity,
                 std::optional<Pixel> transparent = std::nullopt);

// Nearest-neighbour resampling to width × height.
Image scaledNearest(const Image& src, int width, int height);

// Calls visit(x, y) for each pixel of the line from (x0, y0) to (x1, y1), both ends included, in
// order: one pixel for each step along the longer axis, each an 8-neighbour of the one before and
// the nearest to the true line on the shorter axis.
template <typename Visit>
void forEachLinePixel(int x0, int y0, int x1, int y1, Visit&& visit)
{
    // Bresenham over the whole segment, in 64 bits: the difference of two ints may not fit in one.
    const long long dx = std::llabs((long long)x1 - x0), dy = -std::llabs((long long)y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    long long err = dx + dy;
    for (;;) {
        visit(x0, y0);
        if (x0 == x1 && y0 == y1)
            break;
        const long long e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += stepX; }
        if (e2 <= dx) { err += dx; y0 += stepY; }
    }
}

void drawLine(Image& img, int x0, int y0, int x1, int y1, Pixel p);
// Outline of the rectangle, one pixel wide, inside it.
void drawBox(Image& img, Rect r, Pixel p);
void drawCircle(Image& img, int cx, int cy, int radius, Pixel p);
void fillCircle(Image& img, int cx, int cy, int radius, Pixel p);
// A row's pixels left..right (inclusive) that a fill changed.
struct RowSpan {
    int y, left, right;
};
// Fills the 4-connected area of (x, y)'s colour with p. Iterative, so any size of area is safe.
// `filled`, when given, hears of each span as it is filled: what an edit needs to take it back.
void floodFill(Image& img, int x, int y, Pixel p, const std::function<void(RowSpan)>& filled = {});

} // namespace platform
