// Image: clipping of every blit, the blend arithmetic, scaling and the drawing primitives.
#include "platform/image.h"

#include <gtest/gtest.h>

#include <climits>

namespace platform {
namespace {

// Checks pixel access, copying, blending, scaling and drawing, mostly on pictures small enough to
// work out each expected pixel by hand. The clipping and scaling tests copy from numbered(), whose
// pixels all differ, so a wrong offset gives a wrong colour. Many of the others start from plain
// white and look both at pixels that must change and at neighbours that must not. Huge or negative
// coordinates are mixed in to show that clipping does not overflow.
constexpr Pixel red = rgb(255, 0, 0), black = rgb(0, 0, 0), white = rgb(255, 255, 255);

// A 4 × 2 source whose pixels are numbered so a misplaced copy shows.
Image numbered()
{
    // Pixel (3, 1) becomes rgb(31, 11, 0). The added 1 keeps pixel (0, 0) from being black, and
    // none is white.
    Image img(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            img.setPixel(x, y, rgb(10 * x + 1, 10 * y + 1, 0));
    return img;
}

TEST(Image, OutOfRangeReadsAndWritesAreHarmless)
{
    Image img(2, 2, white);
    img.setPixel(-1, 0, red);
    img.setPixel(2, 1, red);
    EXPECT_EQ(img, Image(2, 2, white));
    EXPECT_EQ(img.pixel(5, 5), 0u);
    EXPECT_TRUE(Image(-3, 4).empty());
    // Only pixel (1, 1) of this rectangle lies inside the picture.
    img.fillRect({1, 1, 1 << 30, 1 << 30}, red);
    EXPECT_EQ(img.pixel(1, 1), red);
    EXPECT_EQ(img.pixel(0, 1), white);
}

TEST(Image, FromPixelsTakesRowsBottomFirstOrNothing)
{
    // Values fill row 0 first: pixel (1, 2) is at index 2 · 2 + 1 = 5, which holds 6.
    const Image img = Image::fromPixels(2, 3, {1, 2, 3, 4, 5, 6});
    ASSERT_EQ(img.width(), 2);
    ASSERT_EQ(img.height(), 3);
    EXPECT_EQ(img.pixel(0, 0), 1u);
    EXPECT_EQ(img.pixel(1, 2), 6u);
    EXPECT_TRUE(Image::fromPixels(2, 3, {1, 2, 3, 4, 5}).empty());
    // -2 · -3 is 6, the number of values given, so comparing the count alone would accept these
    // sizes.
    EXPECT_TRUE(Image::fromPixels(-2, -3, {1, 2, 3, 4, 5, 6}).empty());
    EXPECT_TRUE(Image::fromPixels(0, 3, {}).empty());
}

TEST(Image, BlitClipsAgainstBothPictures)
{
    struct Case {
        const char* what;
        int x, y;
        Rect from;
        int expectX, expectY, srcX, srcY; // one destination pixel and the source pixel it must hold
        int copied;                       // pixels changed in all
    };
    // The count is the part of the clip inside the source that also lands inside the 6 × 4
    // destination. For {2, 1, 4, 4} only columns 2 and 3 of row 1 exist, so 2 pixels are copied
    // and source (3, 1) lands on (1, 0). A clip starting at -1 keeps its offset: source column 0
    // lands on column 1. In the last row, adding a width to an offset would overflow an int.
    const Case cases[] = {
        {"inside", 1, 1, {0, 0, 4, 2}, 1, 1, 0, 0, 8},
        {"left of the destination", -2, 0, {0, 0, 4, 2}, 0, 0, 2, 0, 4},
        {"beyond the right edge", 4, 0, {0, 0, 4, 2}, 4, 0, 0, 0, 4},
        {"clip partly outside the source", 0, 0, {2, 1, 4, 4}, 1, 0, 3, 1, 2},
        {"clip starting before the source", 0, 0, {-1, 0, 2, 1}, 1, 0, 0, 0, 1},
        {"clip wholly outside", 0, 0, {100, 0, 32, 32}, 0, 0, 0, 0, 0},
        {"huge rectangle", 0, 0, {0, 0, INT_MAX, INT_MAX}, 0, 0, 0, 0, 8},
        {"huge offsets", INT_MIN, INT_MAX, {INT_MAX, INT_MIN, INT_MAX, INT_MAX}, 0, 0, 0, 0, 0},
    };
    const Image src = numbered();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image dst(6, 4, white);
        blit(dst, c.x, c.y, src, c.from);
        int changed = 0;
        for (Pixel p : dst.pixels())
            changed += p != white;
        EXPECT_EQ(changed, c.copied);
        if (c.copied) {
            EXPECT_EQ(dst.pixel(c.expectX, c.expectY), src.pixel(c.srcX, c.srcY));
        }
    }
}

TEST(Image, KeyedAndBlendedBlitsLeaveTheKeyColourOut)
{
    Image src(2, 1, black);
    src.setPixel(1, 0, rgb(200, 100, 0));
    // The unusual alpha of 7 shows which operations keep the destination's alpha.
    Image dst(2, 1, rgb(0, 0, 100, 7));

    Image keyed = dst;
    blitKeyed(keyed, 0, 0, src, {0, 0, 2, 1}, rgb(0, 0, 0, 0)); // the key's alpha does not matter
    EXPECT_EQ(keyed.pixel(0, 0), dst.pixel(0, 0));
    EXPECT_EQ(keyed.pixel(1, 0), rgb(200, 100, 0));

    Image blended = dst;
    // Rounding matters for blue: 12700 / 255 is 49.8, which must give 50 and not 49.
    blitBlended(blended, 0, 0, src, {0, 0, 2, 1}, 128, black);
    EXPECT_EQ(blended.pixel(0, 0), dst.pixel(0, 0));
    // (200·128 + 0·127) / 255 and (0·128 + 100·127) / 255, rounded; the destination keeps its alpha.
    EXPECT_EQ(blended.pixel(1, 0), rgb(100, 50, 50, 7));

    Image full = dst, none = dst;
    // Without a key the black pixel is blended as well. Even at full strength the destination's
    // alpha stays 7.
    blitBlended(full, 0, 0, src, {0, 0, 2, 1}, 255);
    blitBlended(none, 0, 0, src, {0, 0, 2, 1}, 0);
    EXPECT_EQ(full.pixel(1, 0), rgb(200, 100, 0, 7));
    EXPECT_EQ(none, dst);
}

TEST(Image, NearestScaling)
{
    const Image src = numbered();
    const Image big = scaledNearest(src, 8, 4);
    EXPECT_EQ(big.pixel(7, 3), src.pixel(3, 1));
    EXPECT_EQ(big.pixel(2, 1), src.pixel(1, 0));
    // Column 1 reads source column 1 · 4 / 2 = 2, from the left edge of its span; sampling at the
    // middle would give 3.
    const Image small = scaledNearest(src, 2, 1);
    EXPECT_EQ(small.pixel(1, 0), src.pixel(2, 0));
    // An empty source has no pixel to read, so the result is a blank picture of the size asked
    // for.
    EXPECT_TRUE(scaledNearest(Image(), 3, 3).pixels() == Image(3, 3).pixels());
}

TEST(Image, LinesBoxesAndCircles)
{
    Image img(5, 5, white);
    drawLine(img, 0, 0, 4, 4, red);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(img.pixel(i, i), red);
    drawLine(img, -100, 2, 100, 2, red); // far outside on both ends
    EXPECT_EQ(img.pixel(0, 2), red);

    Image box(4, 3, white);
    drawBox(box, {0, 0, 4, 3}, red);
    // The box's last column and row are x + width - 1 and y + height - 1, here 3 and 2.
    EXPECT_EQ(box.pixel(3, 2), red);
    EXPECT_EQ(box.pixel(1, 1), white);

    Image circle(9, 9, white);
    drawCircle(circle, 4, 4, 3, red);
    // Radius 3 around (4, 4) reaches exactly (4, 1) and (7, 4); the outline leaves the centre
    // alone.
    EXPECT_EQ(circle.pixel(4, 1), red);
    EXPECT_EQ(circle.pixel(7, 4), red);
    EXPECT_EQ(circle.pixel(4, 4), white);
    fillCircle(circle, 4, 4, 3, red);
    EXPECT_EQ(circle.pixel(4, 4), red);
    EXPECT_EQ(circle.pixel(0, 0), white);
}

TEST(Image, FloodFillStopsAtOtherColours)
{
    Image img(6, 6, white);
    // The outline runs along rows and columns 1 and 4, leaving a 2 × 2 white inside. The white
    // outside has the same colour as the start, but the black ring cuts it off.
    drawBox(img, {1, 1, 4, 4}, black);
    floodFill(img, 2, 2, red);
    EXPECT_EQ(img.pixel(3, 3), red);
    EXPECT_EQ(img.pixel(0, 0), white);
    EXPECT_EQ(img.pixel(1, 1), black);

    // A large spiral-free area: must not recurse per pixel.
    Image big(2000, 2000, white);
    floodFill(big, 1000, 1000, red);
    EXPECT_EQ(big.pixel(0, 1999), red);
    floodFill(big, -1, 0, black); // outside: nothing
    EXPECT_EQ(big.pixel(0, 0), red);
}

} // namespace
} // namespace platform
