// Tests of the catalogue's trash-can picture and of the generator entry that writes it.
#include "assets/trash_picture.h"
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
#include <vector>


namespace {

using platform::Image;
using platform::Pixel;

const Image& thePicture()
{
    static const Image image = assets::makeTrashPicture();
    return image;
}

double luminance(Pixel p)
{
    return 0.299 * platform::redOf(p) + 0.587 * platform::greenOf(p) + 0.114 * platform::blueOf(p);
}

// What the pixel looks like drawn over a plain window of grey level `window`.
double over(Pixel p, double window)
{
    const double a = platform::alphaOf(p) / 255.0;
    return luminance(p) * a + window * (1 - a);
}

TEST(TrashPicture, FitsTheFrameAndIsTheSameOnEveryCall)
{
    const Image& image = thePicture();
    ASSERT_EQ(image.width(), 30);
    ASSERT_EQ(image.height(), 29);
    EXPECT_TRUE(assets::makeTrashPicture() == image);
}

TEST(TrashPicture, IsAnOpaqueCanOnAClearBackground)
{
    const Image& image = thePicture();
    const int right = image.width() - 1, bottom = image.height() - 1;
    for (auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
        EXPECT_EQ(image.pixel(x, y), 0u) << "corner " << x << "," << y;
    EXPECT_EQ(platform::alphaOf(image.pixel(15, 14)), 255);
    // The can must not touch the sides of the frame it is shown in.
    for (int y = 0; y < image.height(); ++y) {
        EXPECT_EQ(platform::alphaOf(image.pixel(0, y)), 0) << "row " << y;
        EXPECT_EQ(platform::alphaOf(image.pixel(right, y)), 0) << "row " << y;
    }
}

TEST(TrashPicture, EdgesFadeThroughAlphaWithoutDarkening)
{
    // Partial alpha all round the outline, not a stair-stepped cut-out...
    const Image& image = thePicture();
    int partial = 0;
    double darkestOpaque = 255;
    for (Pixel p : image.pixels()) {
        const int a = platform::alphaOf(p);
        partial += a > 0 && a < 255;
        if (a == 255)
            darkestOpaque = std::min(darkestOpaque, luminance(p));
    }
    EXPECT_GT(partial, 40);
    // ...and the colour of an edge pixel is the can's own: had the transparent background been
    // mixed into it, it would come out darker than anything on the can and ring it in black.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Pixel p = image.pixel(x, y);
            const int a = platform::alphaOf(p);
            if (a > 0 && a < 255) {
                EXPECT_GE(luminance(p), darkestOpaque - 1) << "at " << x << "," << y;
            } else if (a == 0) {
                EXPECT_EQ(p, 0u) << "at " << x << "," << y;
            }
        }
}

TEST(TrashPicture, ReadsAsShadedGreyMetal)
{
    const Image& image = thePicture();
    double darkest = 255, lightest = 0;
    for (Pixel p : image.pixels()) {
        if (platform::alphaOf(p) == 0)
            continue;
        const int r = platform::redOf(p), g = platform::greenOf(p), b = platform::blueOf(p);
        EXPECT_LE(std::max({r, g, b}) - std::min({r, g, b}), 24) << "not grey: " << std::hex << p;
        if (platform::alphaOf(p) == 255) {
            darkest = std::min(darkest, luminance(p));
            lightest = std::max(lightest, luminance(p));
        }
    }
    EXPECT_GT(lightest - darkest, 100) << "too flat to read as a rounded metal can";

    // Across the middle of the body the ribs break the smooth fall of the light into several
    // rises and falls; a plain cylinder would rise once and fall once.
    const int row = image.height() / 2 + 3;
    std::vector<double> across;
    for (int x = 0; x < image.width(); ++x)
        if (platform::alphaOf(image.pixel(x, row)) == 255)
            across.push_back(luminance(image.pixel(x, row)));
    int turns = 0;
    for (std::size_t i = 2; i < across.size(); ++i)
        turns += (across[i] - across[i - 1]) * (across[i - 1] - across[i - 2]) < 0;
    EXPECT_GE(turns, 6) << "row " << row;
}

TEST(TrashPicture, OutlineStandsOutOnWhiteAndOnTheGreyWindow)
{
    // Each side of every row is closed by a dark edge, so the shape holds against both
    // backgrounds even where the metal itself is nearly as light as the window.
    const Image& image = thePicture();
    for (double window : {237.0, 255.0})
        for (int y = 0; y < image.height(); ++y) {
            std::vector<int> solid;
            for (int x = 0; x < image.width(); ++x)
                if (platform::alphaOf(image.pixel(x, y)) >= 160)
                    solid.push_back(x);
            if (solid.size() < 2)
                continue;
            for (int edge : {solid.front(), solid.back()}) {
                const int inward = edge == solid.front() ? 1 : -1;
                const double contrast =
                    window - std::min(over(image.pixel(edge, y), window), over(image.pixel(edge + inward, y), window));
                EXPECT_GE(contrast, 90) << "edge at " << edge << "," << y << " over " << window;
            }
        }
}

TEST(TrashPicture, HandleIsALoopTheWindowShowsThrough)
{
    // Down the middle: the grip, the opening under it, then the can without a gap to its foot.
    const Image& image = thePicture();
    const int x = image.width() / 2;
    int y = 0;
    while (y < image.height() && platform::alphaOf(image.pixel(x, y)) < 192)
        ++y;
    ASSERT_LT(y, 4) << "no grip at the top";
    while (y < image.height() && platform::alphaOf(image.pixel(x, y)) > 0)
        ++y;
    ASSERT_LT(y, 6) << "no opening under the grip";
    while (y < image.height() && platform::alphaOf(image.pixel(x, y)) < 255)
        ++y;
    const int lidTop = y;
    EXPECT_LT(lidTop, 8);
    while (y < image.height() && platform::alphaOf(image.pixel(x, y)) == 255)
        ++y;
    EXPECT_GE(y, image.height() - 1) << "gap in the can from row " << y << ", lid at " << lidTop;
}

// --- The generator's entry for the catalogue, run as the build runs it.

using assets::testing::contents;
using BookcaseAssets = assets::testing::MakeAssetsFolder;
int run(const std::string& arguments, const std::filesystem::path& errors)
{
    return assets::testing::runMakeAssets(arguments, errors);
}

TEST_F(BookcaseAssets, WritesThePictureUnderItsExactName)
{
    const auto out = dir_ / "new" / "art";
    ASSERT_EQ(run("bookcase \"" + out.string() + "\"", dir_ / "errors"), 0) << contents(dir_ / "errors");
    // The catalogue opens the file by name, and on most systems names are case-sensitive.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"poubelle.PNG"});
    const platform::PngResult decoded = platform::decodePngFile((out / "poubelle.PNG").string());
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_TRUE(decoded.image == thePicture());
}

TEST_F(BookcaseAssets, IsListedAndNamesTheFileItCannotWrite)
{
    std::ofstream(dir_ / "file") << "x";
    EXPECT_EQ(run("bookcase", dir_ / "errors"), 2);
    EXPECT_NE(contents(dir_ / "errors").find("bookcase"), std::string::npos);
    EXPECT_EQ(run("bookcase \"" + (dir_ / "file" / "out").string() + "\"", dir_ / "errors"), 1);
    EXPECT_NE(contents(dir_ / "errors").find("poubelle.PNG"), std::string::npos);
}

} // namespace
