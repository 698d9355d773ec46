// PNG: a round trip, a fixture built by hand, and every truncation and byte flip refused safely.
#include "platform/png_image.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace platform {
namespace {

Image sample()
{
    Image img(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            img.setPixel(x, y, rgb(40 * x, 80 * y, 7, x == 4 ? 0 : 255));
    return img;
}

void putBig32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    putBig32(out, std::uint32_t(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    putBig32(out, std::uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

// A 2 × 1 RGB picture (red, blue) written chunk by chunk from the file format.
std::vector<std::uint8_t> handMadePng()
{
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBig32(header, 2);
    putBig32(header, 1);
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    putChunk(png, "IHDR", header);
    const std::uint8_t raw[] = {0, 255, 0, 0, 0, 0, 255}; // filter byte, then the two pixels
    std::vector<std::uint8_t> packed(compressBound(sizeof raw));
    uLongf size = uLongf(packed.size());
    compress(packed.data(), &size, raw, sizeof raw);
    packed.resize(size);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return png;
}

TEST(Png, DecodesAHandMadeFile)
{
    const PngResult r = decodePng(handMadePng());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.image.width(), 2);
    EXPECT_EQ(r.image.height(), 1);
    EXPECT_EQ(r.image.pixel(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(r.image.pixel(1, 0), rgb(0, 0, 255));
}

TEST(Png, RoundTripKeepsEveryPixelAndAlpha)
{
    const auto bytes = encodePng(sample());
    ASSERT_FALSE(bytes.empty());
    const PngResult r = decodePng(bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.image, sample());
}

TEST(Png, DamagedDataIsRefusedWithAMessage)
{
    const auto good = handMadePng();
    // Cut anywhere before the closing chunk, the pixels are incomplete. (Without the closing
    // chunk itself the picture is whole, and taking it is fine.)
    const std::size_t closingChunk = good.size() - 12;
    for (std::size_t n = 0; n < closingChunk; ++n) {
        const PngResult r = decodePng(std::span(good.data(), n));
        EXPECT_FALSE(r.ok()) << "truncated to " << n;
        EXPECT_TRUE(r.image.empty());
    }
    // Flipped bytes either still decode (a harmless change) or fail; never crash.
    for (std::size_t i = 0; i < good.size(); ++i) {
        auto bad = good;
        bad[i] ^= 0xFF;
        const PngResult r = decodePng(bad);
        EXPECT_EQ(r.ok(), r.error.empty());
        EXPECT_EQ(r.ok(), !r.image.empty());
    }
}

TEST(Png, HugeDimensionsAreRefusedBeforeAllocating)
{
    auto png = handMadePng();
    // Width 0x7FFFFFFF in IHDR, with its CRC fixed so only the size is wrong.
    png[16] = 0x7F; png[17] = png[18] = png[19] = 0xFF;
    const std::uint32_t crc = std::uint32_t(crc32(0, png.data() + 12, 17));
    for (int i = 0; i < 4; ++i)
        png[29 + std::size_t(i)] = std::uint8_t(crc >> (24 - 8 * i));
    const PngResult r = decodePng(png);
    EXPECT_FALSE(r.ok());
}

TEST(Png, MissingFileIsAFailure)
{
    EXPECT_FALSE(decodePngFile("/nonexistent/planche.png").ok());
}

} // namespace
} // namespace platform
