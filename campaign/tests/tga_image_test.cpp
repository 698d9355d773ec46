// The Targa reader and writer against files built byte by byte here from the format's header table.
#include "campaign/tga_image.h"
#include "platform/testing/temp_folder.h"

#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace campaign {
namespace {

using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------------------------------------
// Building files. Offsets: 0 id length, 1 colour map type, 2 image type, 3 first map entry (2),
// 5 map length (2), 7 map entry bits, 8 x origin (2), 10 y origin (2), 12 width (2), 14 height
// (2), 16 bits per pixel, 17 descriptor; then the id field, the colour map and the pixels.

struct Header {
    std::uint8_t idLength = 0;
    std::uint8_t colourMapType = 0;
    std::uint8_t type = 2;
    std::uint16_t colourMapLength = 0;
    std::uint8_t colourMapBits = 0;
    std::uint16_t width = 4;
    std::uint16_t height = 3;
    std::uint8_t bits = 24;
    std::uint8_t descriptor = 0;
};

void put16(Bytes& b, std::uint16_t v)
{
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t(v >> 8));
}

Bytes headerBytes(const Header& h)
{
    Bytes b{h.idLength, h.colourMapType, h.type};
    put16(b, 0);
    put16(b, h.colourMapLength);
    b.push_back(h.colourMapBits);
    put16(b, 7); // origins are not where pixels go; any value must do
    put16(b, 9);
    put16(b, h.width);
    put16(b, h.height);
    b.push_back(h.bits);
    b.push_back(h.descriptor);
    return b;
}

// The picture all files below hold, as seen (top row first), in colour letters:
//   A A A B
//   D D C B
//   D D D D
// Colours are chosen from 5-bit components so the 16-bit files can hold them exactly.
struct Colour5 {
    int r, g, b;
};
const Colour5 palette5[] = {{31, 0, 0}, {0, 31, 16}, {8, 16, 31}, {31, 31, 31}}; // A B C D
// The same colours as layer pixels 0x00RRGGBB (5-bit v widened to v << 3 | v >> 2).
const platform::Pixel palettePixel[] = {0x00FF0000u, 0x0000FF84u, 0x004284FFu, 0x00FFFFFFu};
const char* const seenRows[] = {"AAAB", "DDCB", "DDDD"};
constexpr int pictureWidth = 4;
constexpr int pictureHeight = 3;

platform::Image expectedPicture()
{
    platform::Image img(pictureWidth, pictureHeight, 0);
    for (int seen = 0; seen < pictureHeight; ++seen)
        for (int x = 0; x < pictureWidth; ++x)
            img.setPixel(x, pictureHeight - 1 - seen, palettePixel[seenRows[seen][x] - 'A']);
    return img;
}

// Letters in the order the file stores them.
std::string fileOrder(bool topFirst, bool rightToLeft)
{
    std::string s;
    for (int r = 0; r < pictureHeight; ++r) {
        std::string row = seenRows[topFirst ? r : pictureHeight - 1 - r];
        if (rightToLeft)
            row = std::string(row.rbegin(), row.rend());
        s += row;
    }
    return s;
}

// One pixel in the file's depth; `serial` varies the bits that must be ignored (the 16-bit
// attribute bit, the 32-bit alpha byte).
void putPixel(Bytes& b, int bits, char letter, int serial)
{
    const Colour5 c = palette5[letter - 'A'];
    if (bits == 16) {
        const int attribute = (serial % 2) ? 0x8000 : 0;
        put16(b, std::uint16_t(attribute | (c.r << 10) | (c.g << 5) | c.b));
        return;
    }
    const platform::Pixel p = palettePixel[letter - 'A'];
    b.push_back(std::uint8_t(p & 0xFF));
    b.push_back(std::uint8_t((p >> 8) & 0xFF));
    b.push_back(std::uint8_t((p >> 16) & 0xFF));
    if (bits == 32)
        b.push_back(std::uint8_t(serial * 37));
}

Bytes rawPixels(int bits, const std::string& letters)
{
    Bytes b;
    for (std::size_t i = 0; i < letters.size(); ++i)
        putPixel(b, bits, letters[i], int(i));
    return b;
}

// Packets by plan: +n a run of n equal pixels, -n n raw pixels. Head byte: top bit set for a run,
// the low seven bits the count less one.
Bytes rlePixels(int bits, const std::string& letters, const std::vector<int>& plan)
{
    Bytes b;
    std::size_t at = 0;
    for (int step : plan) {
        const int n = step < 0 ? -step : step;
        if (step > 0) {
            for (int k = 1; k < n; ++k)
                EXPECT_EQ(letters[at + k], letters[at]) << "a run plan over differing pixels";
            b.push_back(std::uint8_t(0x80 | (n - 1)));
            putPixel(b, bits, letters[at], int(at));
        } else {
            b.push_back(std::uint8_t(n - 1));
            for (int k = 0; k < n; ++k)
                putPixel(b, bits, letters[at + k], int(at + k));
        }
        at += std::size_t(n);
    }
    EXPECT_EQ(at, letters.size()) << "the plan does not cover the picture";
    return b;
}

Bytes concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes footer()
{
    Bytes b(8, 0); // extension area and developer directory offsets: none
    const std::string sig = "TRUEVISION-XFILE.";
    b.insert(b.end(), sig.begin(), sig.end());
    b.push_back(0);
    return b;
}

Bytes file(Header h, const Bytes& pixels) { return concat(headerBytes(h), pixels); }

struct Case {
    const char* what;
    Bytes bytes;
    bool everyByteNeeded = true; // false where bytes past the pixels may go
};

std::vector<Case> pictureFiles()
{
    const std::string bottomFirst = fileOrder(false, false); // DDDD DDCB AAAB
    const std::string topFirst = fileOrder(true, false);     // AAAB DDCB DDDD
    std::vector<Case> cases;
    cases.push_back({"24-bit raw, bottom row first", file({}, rawPixels(24, bottomFirst))});
    cases.push_back({"24-bit raw, top row first", file({.descriptor = 0x20}, rawPixels(24, topFirst))});
    cases.push_back({"24-bit raw, right to left", file({.descriptor = 0x10}, rawPixels(24, fileOrder(false, true)))});
    cases.push_back({"16-bit raw, attribute bit in use", file({.bits = 16, .descriptor = 0x01}, rawPixels(16, bottomFirst))});
    cases.push_back({"16-bit raw, top row first", file({.bits = 16, .descriptor = 0x21}, rawPixels(16, topFirst))});
    cases.push_back({"32-bit raw, alpha bits, top row first", file({.bits = 32, .descriptor = 0x28}, rawPixels(32, topFirst))});
    // A run and a raw packet each carry on from one row into the next.
    cases.push_back({"24-bit RLE, bottom row first, packets across rows",
                     file({.type = 10}, rlePixels(24, bottomFirst, {+6, -3, +2, -1}))});
    cases.push_back({"16-bit RLE, top row first",
                     file({.type = 10, .bits = 16, .descriptor = 0x20}, rlePixels(16, topFirst, {+3, -3, -2, +4}))});
    cases.push_back({"32-bit RLE, top row first, alpha bits, 2.0 footer",
                     concat(file({.type = 10, .bits = 32, .descriptor = 0x28}, rlePixels(32, topFirst, {+3, -3, -2, +4})),
                            footer()),
                     false});
    {
        // Id field of 5 bytes and a colour map of 3 entries of 24 bits (9 bytes), both skipped.
        Bytes b = headerBytes({.idLength = 5, .colourMapType = 1, .colourMapLength = 3, .colourMapBits = 24});
        b.insert(b.end(), {'m', 'a', 'p', '!', '?', 1, 2, 3, 4, 5, 6, 7, 8, 9});
        cases.push_back({"24-bit raw with an id field and a colour map", concat(b, rawPixels(24, bottomFirst))});
    }
    {
        // The last packet claims four pixels where one is left: the picture is full, the rest
        // has nowhere to go and is not needed.
        Bytes b = file({.type = 10}, rlePixels(24, bottomFirst.substr(0, 11), {+6, -3, +2}));
        b.push_back(0x80 | 3);
        putPixel(b, 24, 'B', 0);
        cases.push_back({"24-bit RLE, last run past the picture", b});
        Bytes c = file({.type = 10}, rlePixels(24, bottomFirst.substr(0, 11), {+6, -3, +2}));
        c.push_back(3);
        putPixel(c, 24, 'B', 0);
        cases.push_back({"24-bit RLE, last raw packet past the picture, data only for the picture", c});
    }
    return cases;
}

// ---------------------------------------------------------------------------------------------

TEST(TgaDecode, EveryDepthCompressionAndOriginGivesTheSameLayer)
{
    const platform::Image expected = expectedPicture();
    for (const Case& c : pictureFiles()) {
        const TgaDecodeResult r = decodeTga(c.bytes);
        ASSERT_EQ(r.error, TgaError::None) << c.what;
        ASSERT_TRUE(r.image.has_value()) << c.what;
        EXPECT_EQ(*r.image, expected) << c.what;
    }
}

TEST(TgaDecode, PacketCountsReachOneHundredTwentyEight)
{
    // 130 × 1: a run of 128 (head 0xFF), then a raw packet of 2 (head 0x01).
    Bytes b = headerBytes({.type = 10, .width = 130, .height = 1});
    b.insert(b.end(), {0xFF, 0x10, 0x20, 0x30, 0x01, 1, 2, 3, 4, 5, 6});
    const TgaDecodeResult r = decodeTga(b);
    ASSERT_TRUE(r.image.has_value());
    EXPECT_EQ(r.image->pixel(0, 0), 0x00302010u);
    EXPECT_EQ(r.image->pixel(127, 0), 0x00302010u);
    EXPECT_EQ(r.image->pixel(128, 0), 0x00030201u);
    EXPECT_EQ(r.image->pixel(129, 0), 0x00060504u);
}

TEST(TgaDecode, DamagedHeadersAndDataAreRefusedForTheirReason)
{
    const Bytes pixels = rawPixels(24, fileOrder(false, false));
    const Bytes good = file({}, pixels);
    Bytes shortByOne = good;
    shortByOne.pop_back();

    struct Refusal {
        const char* what;
        Bytes bytes;
        TgaError error;
    };
    const Refusal cases[] = {
        {"empty file", {}, TgaError::TruncatedHeader},
        {"17 header bytes", Bytes(good.begin(), good.begin() + 17), TgaError::TruncatedHeader},
        {"no image data (type 0)", file({.type = 0}, pixels), TgaError::UnsupportedType},
        {"colour-mapped (type 1)", file({.type = 1}, pixels), TgaError::UnsupportedType},
        {"grey (type 3)", file({.type = 3}, pixels), TgaError::UnsupportedType},
        {"colour-mapped RLE (type 9)", file({.type = 9}, pixels), TgaError::UnsupportedType},
        {"grey RLE (type 11)", file({.type = 11}, pixels), TgaError::UnsupportedType},
        {"colour map type 2", file({.colourMapType = 2}, pixels), TgaError::BadColourMapType},
        {"8 bits", file({.bits = 8}, pixels), TgaError::UnsupportedDepth},
        {"15 bits", file({.bits = 15}, pixels), TgaError::UnsupportedDepth},
        {"0 bits", file({.bits = 0}, pixels), TgaError::UnsupportedDepth},
        {"width 0", file({.width = 0}, pixels), TgaError::EmptySize},
        {"height 0", file({.height = 0}, pixels), TgaError::EmptySize},
        {"16385 x 16384", file({.width = 16385, .height = 16384}, pixels), TgaError::TooLarge},
        {"65535 x 65535", file({.width = 65535, .height = 65535, .bits = 32}, pixels), TgaError::TooLarge},
        // Within the cap, and refused for want of data before anything is allocated.
        {"16384 x 16384 raw, 12 pixels of data", file({.width = 16384, .height = 16384}, pixels),
         TgaError::TruncatedPixels},
        {"16384 x 16384 RLE, one packet", file({.type = 10, .width = 16384, .height = 16384}, {0xFF, 1, 2, 3}),
         TgaError::TruncatedPixels},
        {"id field past the end", file({.idLength = 255}, {}), TgaError::TruncatedHeader},
        {"colour map past the end",
         file({.colourMapType = 1, .colourMapLength = 65535, .colourMapBits = 32}, pixels),
         TgaError::TruncatedHeader},
        {"raw pixels one byte short", shortByOne, TgaError::TruncatedPixels},
        {"RLE raw packet past the data", file({.type = 10, .width = 2, .height = 1}, {0x01, 1, 2, 3, 4, 5}),
         TgaError::TruncatedPixels},
    };
    for (const Refusal& c : cases) {
        const TgaDecodeResult r = decodeTga(c.bytes);
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_FALSE(r.image.has_value()) << c.what;
    }
}

TEST(TgaDecode, EveryTruncationIsRefused)
{
    for (const Case& c : pictureFiles()) {
        // Without a footer every byte is needed; with one, everything before it.
        const std::size_t needed = c.everyByteNeeded ? c.bytes.size() : c.bytes.size() - 26;
        for (std::size_t n = 0; n < needed; ++n) {
            const Bytes prefix(c.bytes.begin(), c.bytes.begin() + std::ptrdiff_t(n)); // exact size, for ASan
            const TgaDecodeResult r = decodeTga(prefix);
            EXPECT_FALSE(r.image.has_value()) << c.what << ", first " << n << " bytes";
            EXPECT_NE(r.error, TgaError::None) << c.what << ", first " << n << " bytes";
        }
    }
}

TEST(TgaDecode, EveryDamagedByteIsRefusedOrDecodesWithinTheFile)
{
    for (const Case& c : pictureFiles()) {
        for (std::size_t i = 0; i < c.bytes.size(); ++i) {
            for (std::uint8_t flip : {std::uint8_t(0xFF), std::uint8_t(0x80), std::uint8_t(0x01)}) {
                Bytes damaged = c.bytes;
                damaged[i] ^= flip;
                const TgaDecodeResult r = decodeTga(damaged);
                ASSERT_EQ(r.image.has_value(), r.error == TgaError::None) << c.what << " byte " << i;
                if (r.image) {
                    EXPECT_FALSE(r.image->empty());
                    EXPECT_LE(std::uint64_t(r.image->width()) * std::uint64_t(r.image->height()), maxTgaPixels);
                }
            }
        }
    }
}

// Decoding in pieces, as files are read: every cut, between packets or inside a header, a
// colour map, a packet head's pixel or a raw pixel, must give what decoding the whole gives.
TgaDecodeResult decodeInPieces(const Bytes& bytes, std::size_t firstCut, std::size_t piece)
{
    TgaDecoder decoder(bytes.size());
    std::size_t at = 0;
    for (std::size_t n = firstCut; at < bytes.size(); at += n, n = piece) {
        n = std::min(n, bytes.size() - at);
        if (!decoder.feed(std::span(bytes).subspan(at, n)))
            break;
    }
    return decoder.finish();
}

TEST(TgaDecode, AFileInPiecesDecodesAsTheWholeDoes)
{
    std::vector<Case> cases = pictureFiles();
    // Refusals too: one for want of pixels, one for want of colour map.
    Bytes shortPixels = cases[6].bytes;
    shortPixels.pop_back();
    cases.push_back({"RLE one byte short", shortPixels});
    cases.push_back({"colour map past the end", file({.colourMapType = 1, .colourMapLength = 9, .colourMapBits = 24}, {1, 2, 3})});
    for (const Case& c : cases) {
        const TgaDecodeResult whole = decodeTga(c.bytes);
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            for (std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(5), c.bytes.size()}) {
                const TgaDecodeResult r = decodeInPieces(c.bytes, cut, piece);
                EXPECT_EQ(r.error, whole.error) << c.what << ", cut at " << cut << ", pieces of " << piece;
                EXPECT_EQ(r.image, whole.image) << c.what << ", cut at " << cut << ", pieces of " << piece;
            }
        }
    }
}

TEST(TgaDecode, WantsNoMoreBytesOnceThePictureIsFullOrRefused)
{
    const Bytes withFooter = concat(file({}, rawPixels(24, fileOrder(false, false))), footer());
    TgaDecoder complete(withFooter.size());
    EXPECT_TRUE(complete.feed(std::span(withFooter).first(30)));
    EXPECT_FALSE(complete.feed(std::span(withFooter).subspan(30, 24))); // the last pixel byte
    EXPECT_EQ(complete.finish().image, expectedPicture());

    const Bytes grey = file({.type = 3}, rawPixels(24, fileOrder(false, false)));
    TgaDecoder refused(grey.size());
    EXPECT_FALSE(refused.feed(grey));
    EXPECT_EQ(refused.finish().error, TgaError::UnsupportedType);
}

// A folder of our own for the tests that read files.
class TgaFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (std::filesystem::temp_directory_path() / "tga_files.XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(TgaFiles, ReadingAFileGivesWhatDecodingItsBytesGives)
{
    // Larger than one read, with a row that ends inside a read and a packet cut by one: a
    // 301 × 300 run-length picture of raw packets of 3 pixels and runs of 5, and a raw one.
    constexpr int w = 301, h = 300;
    Bytes b = headerBytes({.type = 10, .width = w, .height = h});
    for (int done = 0, k = 0; done < w * h; ++k) {
        const int n = std::min(k % 2 ? 5 : 3, w * h - done);
        b.push_back(std::uint8_t((k % 2 ? 0x80 : 0) | (n - 1)));
        for (int i = 0; i < (k % 2 ? 1 : n); ++i)
            b.insert(b.end(), {std::uint8_t(done + i), std::uint8_t(k), std::uint8_t(i * 40)});
        done += n;
    }
    Bytes raw = headerBytes({.width = w, .height = h, .bits = 32, .descriptor = 0x30});
    for (int i = 0; i < w * h * 4; ++i)
        raw.push_back(std::uint8_t(i * 7 + i / 1000));
    for (const Bytes& bytes : {b, raw}) {
        ASSERT_GT(bytes.size(), platform::ReadBuffer::defaultSize);
        const std::string path = (dir / "map.tga").string();
        ASSERT_TRUE(platform::writeFileAtomically(path, bytes));
        const TgaDecodeResult whole = decodeTga(bytes);
        ASSERT_TRUE(whole.image.has_value());
        const TgaDecodeResult read = readTga(path);
        EXPECT_EQ(read.error, TgaError::None);
        EXPECT_EQ(read.image, whole.image);
    }
}

TEST_F(TgaFiles, AFileThatCannotBeReadIsToldFromADamagedOne)
{
    const std::string path = (dir / "map.tga").string();
    ASSERT_TRUE(platform::writeFileAtomically(path, Bytes{0, 0, 2, 0}));
    EXPECT_EQ(readTga(path).error, TgaError::TruncatedHeader);
    EXPECT_EQ(readTga((dir / "missing.tga").string()).error, TgaError::Unreadable);
    EXPECT_EQ(readTga(dir.string()).error, TgaError::Unreadable);
}

// ---------------------------------------------------------------------------------------------

TEST(TgaEncode, WritesTheHeaderTableAndBottomRowFirstBgr)
{
    platform::Image img(2, 2, 0);
    img.setPixel(0, 0, 0xFF102030u); // the top byte is never written
    img.setPixel(1, 0, 0x00405060u);
    img.setPixel(0, 1, 0x00708090u);
    img.setPixel(1, 1, 0x00A0B0C0u);
    const Bytes expected = {
        0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0,
        0x30, 0x20, 0x10, 0x60, 0x50, 0x40, // row 0, the bottom
        0x90, 0x80, 0x70, 0xC0, 0xB0, 0xA0, // row 1
    };
    const auto bytes = encodeTga(img, 0, 100);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, expected);
}

TEST(TgaEncode, ReadingWhatWasWrittenGivesTheSameLayer)
{
    for (const Case& c : pictureFiles()) {
        const platform::Image layer = *decodeTga(c.bytes).image;
        const auto written = encodeTga(layer, 0, 100);
        ASSERT_TRUE(written.has_value()) << c.what;
        // 24-bit, uncompressed, descriptor 0, whatever the file read was.
        EXPECT_EQ((*written)[2], 2) << c.what;
        EXPECT_EQ((*written)[16], 24) << c.what;
        EXPECT_EQ((*written)[17], 0) << c.what;
        const TgaDecodeResult again = decodeTga(*written);
        ASSERT_TRUE(again.image.has_value()) << c.what;
        EXPECT_EQ(*again.image, layer) << c.what;
    }
}

TEST(TgaEncode, APictureWhoseLastPixelsSpellTheFooterSignatureReadsBack)
{
    // Six pixels whose 18 bytes are "TRUEVISION-XFILE." and its zero: the end of the file then
    // looks like a 2.0 footer, yet every byte of it is a pixel.
    const std::string sig = "TRUEVISION-XFILE.";
    Bytes tail(sig.begin(), sig.end());
    tail.push_back(0);
    platform::Image img(6, 2, 0x00123456u);
    for (int x = 0; x < 6; ++x)
        img.setPixel(x, 1, platform::Pixel(tail[3 * x] | (tail[3 * x + 1] << 8) | (tail[3 * x + 2] << 16)));
    const auto written = encodeTga(img, 0, 100);
    ASSERT_TRUE(written.has_value());
    ASSERT_TRUE(std::equal(tail.begin(), tail.end(), written->end() - 18));
    const TgaDecodeResult back = decodeTga(*written);
    ASSERT_TRUE(back.image.has_value());
    EXPECT_EQ(*back.image, img);
}

TEST(TgaEncode, ReportsProgressAfterEveryRowAcrossItsRange)
{
    struct Range {
        int height, from, to;
        std::vector<int> expected;
    };
    const Range cases[] = {
        {4, 10, 40, {10, 20, 30, 40}},
        {3, 50, 51, {50, 50, 51}}, // integer division rounds down
        {1, 60, 80, {80}},         // a single row ends the range rather than dividing by zero
        {2, 40, 30, {40, 30}},
    };
    for (const Range& c : cases) {
        std::vector<int> seen;
        ASSERT_TRUE(encodeTga(platform::Image(3, c.height, 0), c.from, c.to, [&](int p) { seen.push_back(p); }));
        EXPECT_EQ(seen, c.expected) << "height " << c.height;
    }
}

TEST(TgaEncode, RefusesPicturesTheHeaderCannotDescribe)
{
    EXPECT_FALSE(encodeTga(platform::Image(), 0, 100).has_value());
    EXPECT_FALSE(encodeTga(platform::Image(0, 5), 0, 100).has_value());
    EXPECT_FALSE(encodeTga(platform::Image(65536, 1), 0, 100).has_value());
    EXPECT_TRUE(encodeTga(platform::Image(65535, 1), 0, 100).has_value());
}

TEST(TgaWrite, ReplacesTheFileAndLeavesNothingWhenItCannot)
{
    namespace fs = std::filesystem;
    const platform::testing::TempFolder temp("tga_write_test");
    const fs::path& dir = temp.path();
    const std::string path = (dir / "map.tga").string();
    ASSERT_TRUE(platform::writeFileAtomically(path, Bytes(100, 7)));

    const platform::Image layer = expectedPicture();
    ASSERT_TRUE(writeTga(layer, path, 0, 100));
    EXPECT_EQ(platform::readWholeFile(path), encodeTga(layer, 0, 100));
    EXPECT_EQ(*decodeTga(*platform::readWholeFile(path)).image, layer);

    // An empty picture leaves the old file as it was.
    EXPECT_FALSE(writeTga(platform::Image(), path, 0, 100));
    EXPECT_EQ(platform::readWholeFile(path), encodeTga(layer, 0, 100));

    const std::string nowhere = (dir / "missing" / "map.tga").string();
    EXPECT_FALSE(writeTga(layer, nowhere, 0, 100));
    EXPECT_FALSE(fs::exists(nowhere));
}

} // namespace
} // namespace campaign
