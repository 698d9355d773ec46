// Tests of the desktop toy's pictures and sounds, and of the generator entry that writes them.
#include "assets/dentoria_art.h"
#include "assets/dentoria_window.h"
#include "assets/dentoria_workman.h"
#include "platform/file_io.h"
#include "platform/png_image.h"

#include "make_assets_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using assets::DentoriaAsset;
using platform::Image;
namespace sheet = assets::dentoria_workman;
namespace window = assets::dentoria_window;

// Each asset made once for the whole program: the sheet alone takes a moment.
const std::vector<std::uint8_t>& bytesOf(DentoriaAsset which)
{
    static std::map<DentoriaAsset, std::vector<std::uint8_t>> made;
    // try_emplace adds an empty vector only when the key is missing and reports that in fresh, so
    // one lookup both finds the entry and tells whether it still has to be made.
    auto [it, fresh] = made.try_emplace(which);
    if (fresh)
        it->second = assets::dentoriaAsset(which);
    // The reference stays good for the rest of the program: nothing is erased, and a std::map does
    // not move its elements when others are added.
    return it->second;
}

// Decodes the cached PNG bytes rather than drawing again, so the pixel tests look at what the
// encoded file holds. Like bytesOf, it does the work once and hands out a lasting reference.
const Image& pictureOf(DentoriaAsset which)
{
    static std::map<DentoriaAsset, Image> decoded;
    auto [it, fresh] = decoded.try_emplace(which);
    if (fresh)
        it->second = platform::decodePng(bytesOf(which)).image;
    return it->second;
}

int alpha(const Image& image, int x, int y) { return platform::alphaOf(image.pixel(x, y)); }

// Reads four bytes, lowest first: 44 AC 00 00 (hex) gives 68 + 172 * 256 = 44100. Each byte is
// widened to unsigned before its shift, since a byte of 128 or more moved up 24 bits would not fit
// an int. The caller makes sure that at + 3 is inside the vector.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24;
}
// The result is unsigned; callers reading a sample cast it to int16_t to get the sign back, so FF
// FF is 65535 here and -1 there.
unsigned le16(const std::vector<std::uint8_t>& b, std::size_t at) { return unsigned(b[at]) | unsigned(b[at + 1]) << 8; }

// The expected sizes in pixels. The dented pictures keep the normal one's 328 × 274, so the same
// row can be compared in all three; each stretched one is 5 wider and 6 higher than the one
// before.
const struct PictureCase {
    DentoriaAsset which;
    int width, height;
} pictures[] = {
    {DentoriaAsset::SpriteSheet, 1824, 288},        {DentoriaAsset::NormalPicture, 328, 274},
    {DentoriaAsset::StretchedPicture, 333, 280},    {DentoriaAsset::MoreStretchedPicture, 338, 286},
    {DentoriaAsset::DentedPicture, 328, 274},       {DentoriaAsset::MoreDentedPicture, 328, 274},
    {DentoriaAsset::SwearingBubble, 143, 88},       {DentoriaAsset::GivingUpBubble, 143, 88},
};

TEST(DentoriaArt, PicturesArePngsOfTheirSizesWithSeeThroughCornersAndSolidMiddles)
{
    for (const PictureCase& c : pictures) {
        const auto& bytes = bytesOf(c.which);
        // The 8-bit RGBA colour type in the header: the window system needs the alpha channel.
        ASSERT_GT(bytes.size(), 33u);
        // A PNG starts with 8 signature bytes, then the header chunk's length and type (4 each),
        // width and height (4 each): the bit depth is byte 24 and the colour type byte 25. The
        // chunk ends at byte 33, hence the size check before these reads.
        EXPECT_EQ(bytes[24], 8) << assets::dentoriaAssetFileName(c.which);
        EXPECT_EQ(bytes[25], 6) << assets::dentoriaAssetFileName(c.which);
        const Image& image = pictureOf(c.which);
        ASSERT_EQ(image.width(), c.width) << assets::dentoriaAssetFileName(c.which);
        ASSERT_EQ(image.height(), c.height) << assets::dentoriaAssetFileName(c.which);
        // The sheet is a grid of cells, whose clear borders and filled middles have a test of
        // their own.
        if (c.which == DentoriaAsset::SpriteSheet)
            continue;
        const int right = c.width - 1, bottom = c.height - 1;
        for (auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
            EXPECT_EQ(alpha(image, x, y), 0) << assets::dentoriaAssetFileName(c.which) << " corner " << x << "," << y;
        // A third of the way down is inside the body of every shape: 164,91 in the normal window
        // and 71,29 in a bubble, well above its tail.
        EXPECT_EQ(alpha(image, c.width / 2, c.height / 3), 255) << assets::dentoriaAssetFileName(c.which);
    }
}

TEST(DentoriaArt, EveryAssetIsTheSameOnEveryCallAndHasItsOwnFileName)
{
    std::set<std::string> names;
    for (int i = 0; i < assets::dentoriaAssetCount; ++i) {
        const auto which = DentoriaAsset(i);
        // Calls the generator directly, because bytesOf would only return its stored copy; the two
        // sides come from separate runs of the drawing or synthesis.
        EXPECT_TRUE(assets::dentoriaAsset(which) == bytesOf(which)) << i;
        const std::string name = assets::dentoriaAssetFileName(which);
        const bool sound = which == DentoriaAsset::FootstepSound || which == DentoriaAsset::BlowSound;
        EXPECT_TRUE(name.ends_with(sound ? ".wav" : ".png")) << name;
        names.insert(name);
    }
    // The set drops repeats, so its size equals the count only if no two assets share a name.
    EXPECT_EQ(names.size(), std::size_t(assets::dentoriaAssetCount));
}

TEST(DentoriaArt, SoundsArePcmMonoWavsOfTheirExactLengthsAndAudible)
{
    const struct {
        DentoriaAsset which;
        std::uint32_t rate, dataBytes;
    } cases[] = {{DentoriaAsset::FootstepSound, 22050, 7616}, {DentoriaAsset::BlowSound, 44100, 27456}};
    for (const auto& c : cases) {
        const auto& b = bytesOf(c.which);
        // The 44 bytes are the header up to the first sample. This has to stop the test on
        // failure, as the reads below use fixed offsets. At two bytes a sample, 7616 bytes at
        // 22050 Hz last about 0.17 s, and 27456 at 44100 Hz about 0.31 s.
        ASSERT_EQ(b.size(), 44 + c.dataBytes);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36, plus the data.
        EXPECT_EQ(le32(b, 4), 36 + c.dataBytes);
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(le32(b, 16), 16u);
        EXPECT_EQ(le16(b, 20), 1u); // PCM
        EXPECT_EQ(le16(b, 22), 1u); // mono
        EXPECT_EQ(le32(b, 24), c.rate);
        // Bytes per second: one channel of two-byte samples, so 22050 Hz gives 44100.
        EXPECT_EQ(le32(b, 28), c.rate * 2);
        EXPECT_EQ(le16(b, 32), 2u);
        EXPECT_EQ(le16(b, 34), 16u);
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        EXPECT_EQ(le32(b, 40), c.dataBytes);
        int loudest = 0;
        // Steps a whole sample at a time. Each is widened to int before abs, so that even -32768
        // has a positive counterpart.
        for (std::size_t at = 44; at < b.size(); at += 2)
            loudest = std::max(loudest, std::abs(int(std::int16_t(le16(b, at)))));
        EXPECT_GT(loudest, 8000);
        // The synthesis stops at 32000: reaching it means the peaks were cut flat and crackle.
        EXPECT_LT(loudest, 32000);
        // Both ends at rest, or every play would start or stop with a click.
        EXPECT_LT(std::abs(int(std::int16_t(le16(b, 44)))), 300);
        EXPECT_LT(std::abs(int(std::int16_t(le16(b, b.size() - 2)))), 300);
    }
}

// --- The sprite sheet.

int differingPixels(const Image& image, int columnA, int rowA, int columnB, int rowB)
{
    int n = 0;
    for (int y = 0; y < sheet::cell; ++y)
        for (int x = 0; x < sheet::cell; ++x)
            n += image.pixel(columnA * sheet::cell + x, rowA * sheet::cell + y) !=
                 image.pixel(columnB * sheet::cell + x, rowB * sheet::cell + y);
    return n;
}

// Counts fully opaque pixels only; soft edges with partial alpha are left out.
int opaquePixels(const Image& image, int column, int row)
{
    int n = 0;
    for (int y = 0; y < sheet::cell; ++y)
        for (int x = 0; x < sheet::cell; ++x)
            n += alpha(image, column * sheet::cell + x, row * sheet::cell + y) == 255;
    return n;
}

TEST(DentoriaSpriteSheet, EveryFrameShowsTheWorkmanInsideItsCellAndTheSpareCellsAreEmpty)
{
    const Image& image = pictureOf(DentoriaAsset::SpriteSheet);
    for (int row = 0; row < sheet::rows; ++row)
        for (int column = 0; column < sheet::columns; ++column) {
            // The first two rows are full; after them the frames end with idleColumn, and the
            // cells to its right are spare.
            const bool used = row < 2 || column <= sheet::idleColumn;
            if (!used) {
                EXPECT_EQ(opaquePixels(image, column, row), 0) << column << "," << row;
                continue;
            }
            EXPECT_GT(opaquePixels(image, column, row), 1200) << column << "," << row;
            // A clear border: nothing of one frame may show at the edge of the workman's window.
            for (int k = 0; k < sheet::cell; ++k) {
                // One k walks all four sides of the cell at once: top, bottom, left and right.
                const int x0 = column * sheet::cell, y0 = row * sheet::cell, last = sheet::cell - 1;
                ASSERT_EQ(alpha(image, x0 + k, y0), 0) << column << "," << row;
                ASSERT_EQ(alpha(image, x0 + k, y0 + last), 0) << column << "," << row;
                ASSERT_EQ(alpha(image, x0, y0 + k), 0) << column << "," << row;
                ASSERT_EQ(alpha(image, x0 + last, y0 + k), 0) << column << "," << row;
            }
        }
}

TEST(DentoriaSpriteSheet, FramesOfEachCycleDifferFromOneAnother)
{
    const Image& image = pictureOf(DentoriaAsset::SpriteSheet);
    const struct {
        int row, first, count;
    } cycles[] = {
        {sheet::walkRightRow, 0, sheet::walkFrames},   {sheet::walkLeftRow, 0, sheet::walkFrames},
        {sheet::walkUpRightRow, 0, sheet::walkFrames}, {sheet::walkDownRightRow, sheet::walkDownRightColumn, sheet::walkFrames},
        {sheet::workBRow, sheet::workColumn, sheet::workFrames}, {sheet::workARow, sheet::workColumn, sheet::workFrames},
    };
    // Compares each pair of frames once, so a cycle of four would take six comparisons. Checking
    // neighbours alone would miss a frame repeated later in the cycle.
    for (const auto& c : cycles)
        for (int a = 0; a < c.count; ++a)
            for (int b = a + 1; b < c.count; ++b)
                EXPECT_GT(differingPixels(image, c.first + a, c.row, c.first + b, c.row), 100)
                    << "row " << c.row << " frames " << a << " and " << b;
    // The three walks forward look different from one another, not one cycle copied.
    for (int i = 0; i < sheet::walkFrames; ++i) {
        // The same step i is compared in both rows, so the difference comes from the direction
        // walked and not from another moment of the stride.
        EXPECT_GT(differingPixels(image, i, sheet::walkRightRow, i, sheet::walkUpRightRow), 300) << i;
        EXPECT_GT(differingPixels(image, i, sheet::walkRightRow, sheet::walkDownRightColumn + i, sheet::walkDownRightRow), 300) << i;
    }
}

// Mean x of the workman's opaque pixels in a cell.
double middleOf(const Image& image, int column, int row)
{
    double sum = 0;
    int n = 0;
    for (int y = 0; y < sheet::cell; ++y)
        for (int x = 0; x < sheet::cell; ++x)
            if (alpha(image, column * sheet::cell + x, row * sheet::cell + y) == 255) {
                sum += x;
                ++n;
            }
    // An empty cell gives 0 instead of a division by zero.
    return n ? sum / n : 0;
}

TEST(DentoriaSpriteSheet, LeftRowMirrorsTheRightRowAndTheBlowReachesTheFrameEdge)
{
    const Image& image = pictureOf(DentoriaAsset::SpriteSheet);
    // Each cell is mirrored within itself, x against cell - 1 - x, while the columns keep their
    // order. Flipping the row as a whole would also reverse the order of the frames.
    for (int column = 0; column < sheet::columns; ++column)
        for (int y = 0; y < sheet::cell; ++y)
            for (int x = 0; x < sheet::cell; ++x)
                ASSERT_EQ(image.pixel(column * sheet::cell + x, sheet::walkLeftRow * sheet::cell + y),
                          image.pixel(column * sheet::cell + sheet::cell - 1 - x, sheet::walkRightRow * sheet::cell + y))
                    << column << ": " << x << "," << y;
    // Hammering to the right, the hammer lands near the cell's right side, where the window is.
    const int blow = sheet::workColumn + sheet::blowFrame;
    // Here any alpha above 0 counts, so the hammer's soft edge is part of its reach.
    int reach = 0;
    for (int y = 0; y < sheet::cell; ++y)
        for (int x = 0; x < sheet::cell; ++x)
            if (alpha(image, blow * sheet::cell + x, sheet::workBRow * sheet::cell + y) > 0)
                reach = std::max(reach, x);
    EXPECT_GE(reach, 84);
    // The workman's weight moves too: his mean x in the blow frame is further right than in frame
    // 3 of the same cycle.
    EXPECT_GT(middleOf(image, blow, sheet::workBRow), middleOf(image, sheet::workColumn + 3, sheet::workBRow));
}

// --- The pictured window.

// The rightmost pixel of the row that is opaque; -1 if none.
int rightEdge(const Image& image, int y)
{
    for (int x = image.width() - 1; x >= 0; --x)
        if (alpha(image, x, y) == 255)
            return x;
    return -1;
}

TEST(DentoriaWindowPictures, StretchedOnesBulgeAndDentedOnesAreDentedWhereTheHammerLands)
{
    const Image& normal = pictureOf(DentoriaAsset::NormalPicture);
    const Image& stretched = pictureOf(DentoriaAsset::StretchedPicture);
    const Image& more = pictureOf(DentoriaAsset::MoreStretchedPicture);
    const int middle = normal.height() / 2;
    // Each picture is measured at its own middle row, as the heights differ: 137, 140 and 143.
    EXPECT_GT(rightEdge(stretched, stretched.height() / 2), rightEdge(normal, middle) + 3);
    EXPECT_GT(rightEdge(more, more.height() / 2), rightEdge(stretched, stretched.height() / 2) + 3);
    // Bulging, not just larger: the sides bow out more in the middle than near the corners.
    EXPECT_GT(rightEdge(more, more.height() / 2), rightEdge(more, 20) + 2);

    const Image& dented = pictureOf(DentoriaAsset::DentedPicture);
    const Image& deeper = pictureOf(DentoriaAsset::MoreDentedPicture);
    const int dentRow = int(window::dentY);
    // Row 30 lies away from the dent, where the side must not have moved; this shows that the
    // differences below come from the dent alone.
    EXPECT_EQ(rightEdge(dented, 30), rightEdge(normal, 30));
    // The dent's depth is how far the right side has moved in at that row. One pixel of slack
    // allows for an edge that falls between whole pixels.
    EXPECT_NEAR(rightEdge(normal, dentRow) - rightEdge(dented, dentRow), window::dentDepth, 1);
    EXPECT_NEAR(rightEdge(normal, dentRow) - rightEdge(deeper, dentRow), window::moreDentDepth, 1);
}

TEST(DentoriaBubbles, TwoDifferentBubblesWithASoftShadowOnly)
{
    const Image& swearing = pictureOf(DentoriaAsset::SwearingBubble);
    const Image& givingUp = pictureOf(DentoriaAsset::GivingUpBubble);
    // partial counts pixels neither clear nor solid, which a shadow with a hard edge and full
    // alpha would not give.
    int differing = 0, partial = 0;
    for (int y = 0; y < swearing.height(); ++y)
        for (int x = 0; x < swearing.width(); ++x) {
            differing += swearing.pixel(x, y) != givingUp.pixel(x, y);
            const int a = alpha(swearing, x, y);
            partial += a > 0 && a < 255;
        }
    EXPECT_GT(differing, 400);
    EXPECT_GT(partial, 100);
    // The tail points down and to the left, at the workman's head below the bubble.
    EXPECT_EQ(alpha(swearing, 27, 76), 255);
    // The matching place at the lower right is clear, so the tail is on one side only.
    EXPECT_EQ(alpha(swearing, 120, 82), 0);
}

// --- The generator program, run as the build runs it.

using MakeAssets = assets::testing::MakeAssetsFolder;

TEST_F(MakeAssets, DentoriaWritesItsTenFilesIntoANewFolder)
{
    // Neither level of this path is made here, so the generator has to create both folders.
    const auto out = dir_ / "new" / "art";
    ASSERT_EQ(assets::testing::runMakeAssets("dentoria \"" + out.string() + "\"", dir_ / "errors"), 0)
        << assets::testing::contents(dir_ / "errors");
    for (int i = 0; i < assets::dentoriaAssetCount; ++i) {
        const auto which = DentoriaAsset(i);
        const auto file = platform::readWholeFile((out / assets::dentoriaAssetFileName(which)).string());
        // Stops before the dereference below if the file could not be read.
        ASSERT_TRUE(file) << assets::dentoriaAssetFileName(which);
        // The file comes from another process than bytesOf, so this also shows that the output
        // does not change from run to run.
        EXPECT_TRUE(*file == bytesOf(which)) << assets::dentoriaAssetFileName(which);
    }
}

TEST_F(MakeAssets, DentoriaReportsTheFileItCannotWrite)
{
    // A plain file takes the place of the parent folder, so the output folder cannot be created.
    // The temporary stream closes at the end of this statement, before the generator starts.
    std::ofstream(dir_ / "file") << "x";
    EXPECT_EQ(assets::testing::runMakeAssets("dentoria \"" + (dir_ / "file" / "out").string() + "\"", dir_ / "errors"), 1);
    EXPECT_NE(assets::testing::contents(dir_ / "errors").find("sprite_sheet.png"), std::string::npos);
}

} // namespace
