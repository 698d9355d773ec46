// Tests of the Sokoban sprite sheet and of the generator program that writes it.
#include "assets/sokoban_sheet.h"
#include "platform/png_image.h"

#include "make_assets_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>


namespace {

namespace sheet = assets::sokoban_sheet;
using platform::Image;
using platform::Pixel;

const Image& theSheet()
{
    static const Image image = assets::makeSokobanSheet();
    return image;
}

bool isBlack(Pixel p) { return platform::sameColour(p, platform::rgb(0, 0, 0)); }

TEST(SokobanSheet, HasTheLayoutSizeAndIsOpaque)
{
    const Image& image = theSheet();
    ASSERT_EQ(image.width(), 352);
    ASSERT_EQ(image.height(), 32);
    for (Pixel p : image.pixels())
        ASSERT_EQ(platform::alphaOf(p), 255);
}

TEST(SokobanSheet, IsTheSameOnEveryCall)
{
    EXPECT_TRUE(assets::makeSokobanSheet() == theSheet());
}

TEST(SokobanSheet, OpaqueTilesHaveNoPureBlack)
{
    // Black is the colour key of the strip; a black pixel in a tile would read as a hole.
    const Image& image = theSheet();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < sheet::stripX; ++x)
            ASSERT_FALSE(isBlack(image.pixel(x, y))) << "at " << x << "," << y;
}

TEST(SokobanSheet, TilesThatMustBeToldApartDiffer)
{
    const std::pair<int, int> pairs[] = {
        {sheet::wallX, sheet::floorX},    {sheet::floorX, sheet::goalX},
        {sheet::boxX, sheet::boxOnGoalX}, {sheet::playerAX, sheet::playerBX},
        {sheet::floorX, sheet::boxX},     {sheet::floorX, sheet::playerAX},
    };
    const Image& image = theSheet();
    for (auto [a, b] : pairs) {
        // Most of the square must change, not a stray pixel.
        int differing = 0;
        for (int y = 0; y < sheet::tileSize; ++y)
            for (int x = 0; x < sheet::tileSize; ++x)
                differing += image.pixel(a + x, y) != image.pixel(b + x, y);
        EXPECT_GT(differing, 40) << "tiles at " << a << " and " << b;
    }
}

TEST(SokobanSheet, StripIsGlowOnPureBlack)
{
    // Blended at half strength with black left out: anything that is not exactly black must be
    // bright, or it would darken the floor as a halo around the glow.
    const Image& image = theSheet();
    int black = 0, lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = sheet::stripX; x < sheet::width; ++x) {
            const Pixel p = image.pixel(x, y);
            if (isBlack(p)) {
                ++black;
                continue;
            }
            ++lit;
            const int brightest = std::max({platform::redOf(p), platform::greenOf(p), platform::blueOf(p)});
            ASSERT_GE(brightest, 96) << "dim pixel at " << x << "," << y;
        }
    const int all = sheet::stripWidth * sheet::height;
    EXPECT_GT(black, all / 4);
    EXPECT_GT(lit, all / 10);
    for (int x = sheet::stripX; x < sheet::width; ++x) {
        EXPECT_TRUE(isBlack(image.pixel(x, 0)));
        EXPECT_TRUE(isBlack(image.pixel(x, sheet::height - 1)));
    }
}

TEST(SokobanSheet, StripLoopsSeamlesslyAndMovesEveryStep)
{
    const Image& image = theSheet();
    auto columnEqual = [&](int a, int b) {
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(a, y) != image.pixel(b, y))
                return false;
        return true;
    };
    // The window jumps from its last position back to its first: the two must show the same.
    for (int k = 0; k < sheet::tileSize; ++k)
        EXPECT_TRUE(columnEqual(sheet::stripX + k, sheet::stripX + sheet::stripPeriod + k)) << "column " << k;
    // Every step of the slide shows something new, or the animation would stall.
    for (int shift = 0; shift < sheet::stripPeriod; ++shift) {
        bool moved = false;
        for (int k = 0; k < sheet::tileSize && !moved; ++k)
            moved = !columnEqual(sheet::stripX + shift + k, sheet::stripX + shift + 1 + k);
        EXPECT_TRUE(moved) << "window at " << shift;
    }
}

// --- The generator program, run as the build runs it.

using assets::testing::contents;
using MakeAssets = assets::testing::MakeAssetsFolder;
int run(const std::string& arguments, const std::filesystem::path& errors)
{
    return assets::testing::runMakeAssets(arguments, errors);
}

TEST_F(MakeAssets, SokobanWritesTheSheetIntoANewFolder)
{
    const auto out = dir_ / "new" / "art";
    ASSERT_EQ(run("sokoban \"" + out.string() + "\"", dir_ / "errors"), 0) << contents(dir_ / "errors");
    const platform::PngResult decoded = platform::decodePngFile((out / "planche.png").string());
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_TRUE(decoded.image == theSheet());
}

TEST_F(MakeAssets, RefusesBadArgumentsAndReportsWriteFailures)
{
    // A plain file where the output folder should be: nothing can be written under it.
    std::ofstream(dir_ / "file") << "x";
    const std::string notAFolder = "\"" + (dir_ / "file" / "out").string() + "\"";
    const struct {
        std::string arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {"", 2, "usage"},
        {"sokoban", 2, "usage"},
        {"chess \"" + dir_.string() + "\"", 2, "usage"},
        {"sokoban " + notAFolder + " extra", 2, "usage"},
        {"sokoban " + notAFolder, 1, "planche.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments, dir_ / "errors"), c.exitCode) << c.arguments;
        EXPECT_NE(contents(dir_ / "errors").find(c.message), std::string::npos) << c.arguments;
    }
}

} // namespace
