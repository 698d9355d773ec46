// BMP files: the bytes of a small picture against the layout table written out by hand, row
// padding for every width modulo 4, and saving.
#include "generator/bmp_file.h"

#include "platform/file_io.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace generator {
namespace {

using platform::rgb;
using Bytes = std::vector<std::uint8_t>;

void append16(Bytes& b, std::uint32_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void append32(Bytes& b, std::uint32_t v)
{
    append16(b, v);
    append16(b, v >> 16);
}

TEST(BmpFile, ThreeByTwoPictureIsLaidOutAsTheFormatTableSays)
{
    // Top row red, green, blue; bottom row white, black, grey.
    platform::Image picture(3, 2);
    picture.setPixel(0, 0, rgb(255, 0, 0));
    picture.setPixel(1, 0, rgb(0, 255, 0));
    picture.setPixel(2, 0, rgb(0, 0, 255));
    picture.setPixel(0, 1, rgb(255, 255, 255));
    picture.setPixel(1, 1, rgb(0, 0, 0));
    picture.setPixel(2, 1, rgb(1, 2, 3));

    Bytes expected;
    expected.push_back('B');
    expected.push_back('M');
    append32(expected, 54 + 2 * 12); // file size: 9 bytes of pixels + 3 of padding per row
    append16(expected, 0);           // reserved
    append16(expected, 0);           // reserved
    append32(expected, 54);          // pixel data offset
    append32(expected, 40);          // BITMAPINFOHEADER size
    append32(expected, 3);           // width
    append32(expected, 2);           // height, positive: bottom row first
    append16(expected, 1);           // planes
    append16(expected, 24);          // bits per pixel
    append32(expected, 0);           // no compression
    append32(expected, 24);          // image size
    append32(expected, 0);           // horizontal resolution
    append32(expected, 0);           // vertical resolution
    append32(expected, 0);           // colours used
    append32(expected, 0);           // important colours
    // Bottom row first, blue green red, padded to 12 bytes.
    for (std::uint8_t b : {255, 255, 255, 0, 0, 0, 3, 2, 1, 0, 0, 0})
        expected.push_back(b);
    for (std::uint8_t b : {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0})
        expected.push_back(b);

    const std::optional<Bytes> bytes = encodeBmp(picture);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, expected);
}

TEST(BmpFile, RowsArePaddedWithZerosToFourBytes)
{
    struct Case {
        int width;
        std::size_t rowBytes;
    };
    for (const Case c : {Case{1, 4}, Case{2, 8}, Case{3, 12}, Case{4, 12}, Case{5, 16}, Case{1065, 3196}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(bmpRowBytes(c.width), c.rowBytes);
        const platform::Image picture(c.width, 3, rgb(9, 8, 7));
        const std::optional<Bytes> bytes = encodeBmp(picture);
        ASSERT_TRUE(bytes);
        ASSERT_EQ(bytes->size(), 54 + 3 * c.rowBytes);
        for (int row = 0; row < 3; ++row) {
            const std::size_t start = 54 + std::size_t(row) * c.rowBytes;
            EXPECT_EQ((*bytes)[start + std::size_t(c.width) * 3 - 1], 9); // last red byte of the row
            for (std::size_t pad = std::size_t(c.width) * 3; pad < c.rowBytes; ++pad)
                EXPECT_EQ((*bytes)[start + pad], 0) << "row " << row << " byte " << pad;
        }
    }
}

TEST(BmpFile, AnEmptyPictureIsAHeaderWithNoRows)
{
    const std::optional<Bytes> bytes = encodeBmp(platform::Image(65, 0));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 54u);
}

TEST(BmpFile, SavesTheBytesAndReportsAFolderThatIsMissing)
{
    const platform::testing::TempFolder dir("bmp_file");
    const platform::Image picture(5, 4, rgb(1, 2, 3));
    const std::string path = (dir / "p.bmp").string();
    std::error_code why;
    ASSERT_TRUE(saveBmp(picture, path, why));
    EXPECT_EQ(platform::readWholeFile(path), encodeBmp(picture));
    EXPECT_FALSE(saveBmp(picture, (dir / "missing" / "p.bmp").string(), why));
    EXPECT_EQ(why, std::errc::no_such_file_or_directory);
}

} // namespace
} // namespace generator
