// Tests of the map editor's cursor pictures and of the generator entry that writes them.
#include "assets/cursors.h"
#include "platform/png_image.h"

#include "make_assets_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using assets::cursorPictures;
using platform::Image;
using platform::Pixel;

constexpr int cursorCount = int(cursorPictures.size());

const std::vector<Image>& thePictures()
{
    static const std::vector<Image> images = [] {
        std::vector<Image> all;
        for (int i = 0; i < cursorCount; ++i)
            all.push_back(assets::makeCursor(i));
        return all;
    }();
    return images;
}

bool isBlack(Pixel p) { return platform::sameColour(p, platform::rgb(0, 0, 0)); }

int luminance(Pixel p)
{
    return (299 * platform::redOf(p) + 587 * platform::greenOf(p) + 114 * platform::blueOf(p)) / 1000;
}

TEST(Cursors, TableNamesTheEditorsFilesInToolOrder)
{
    std::vector<std::string> names;
    for (const auto& c : cursorPictures)
        names.push_back(c.file);
    EXPECT_EQ(names, (std::vector<std::string>{"arrow.png", "zoom.png", "brush.png", "color.png", "point.png",
                                               "sample.png"}));
}

TEST(Cursors, AreOpaqueSquaresTheSameOnEveryCall)
{
    for (int i = 0; i < cursorCount; ++i) {
        const Image& image = thePictures()[std::size_t(i)];
        ASSERT_EQ(image.width(), 32) << cursorPictures[std::size_t(i)].file;
        ASSERT_EQ(image.height(), 32) << cursorPictures[std::size_t(i)].file;
        for (Pixel p : image.pixels())
            ASSERT_EQ(platform::alphaOf(p), 255) << cursorPictures[std::size_t(i)].file;
        EXPECT_TRUE(assets::makeCursor(i) == image) << cursorPictures[std::size_t(i)].file;
    }
    EXPECT_TRUE(assets::makeCursor(-1).empty());
    EXPECT_TRUE(assets::makeCursor(cursorCount).empty());
}

TEST(Cursors, AreDrawingsOnABlackBackgroundAllDifferent)
{
    std::set<std::vector<Pixel>> seen;
    for (int i = 0; i < cursorCount; ++i) {
        const auto& [file, hotX, hotY] = cursorPictures[std::size_t(i)];
        const Image& image = thePictures()[std::size_t(i)];
        ASSERT_TRUE(image.contains(hotX, hotY)) << file;
        EXPECT_FALSE(isBlack(image.pixel(hotX, hotY))) << file << ": the hot spot would fall in a hole";
        // The corner farthest from the hot spot is background...
        const int farX = hotX < 16 ? 31 : 0, farY = hotY < 16 ? 31 : 0;
        EXPECT_TRUE(isBlack(image.pixel(farX, farY))) << file;
        // ...and the drawing is a real shape, not a speck, and leaves most of the map visible.
        const auto drawn = std::count_if(image.pixels().begin(), image.pixels().end(),
                                         [](Pixel p) { return !isBlack(p); });
        EXPECT_GT(drawn, 120) << file;
        EXPECT_LT(drawn, 32 * 32 * 2 / 3) << file;
        EXPECT_TRUE(seen.insert(image.pixels()).second) << file << " repeats another cursor";
    }
}

TEST(Cursors, EveryDrawnPixelIsHeldByAWhiteRimAndADarkEdge)
{
    // A cursor must read on any map: against the background each shape shows a white pixel (for
    // dark maps) that the drawing's dark edge lies next to (for light maps). Nothing in between
    // may be black, which the editor would leave out as a hole. Past the border of the picture
    // the map shows too: only a tool's point, on its hot spot, may touch that border unrimmed.
    for (int i = 0; i < cursorCount; ++i) {
        const auto [file, hotX, hotY] = cursorPictures[std::size_t(i)];
        const Image& image = thePictures()[std::size_t(i)];
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Pixel p = image.pixel(x, y);
                if (isBlack(p))
                    continue;
                const bool point = x == hotX && y == hotY;
                bool nextToBackground = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        nextToBackground = nextToBackground ||
                                           (image.contains(x + dx, y + dy) ? isBlack(image.pixel(x + dx, y + dy))
                                                                            : !point);
                if (nextToBackground) {
                    ASSERT_GE(luminance(p), 240) << file << " at " << x << "," << y << " borders the map unlit";
                    bool dark = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            dark = dark || (!isBlack(image.pixel(x + dx, y + dy)) &&
                                            luminance(image.pixel(x + dx, y + dy)) < 40);
                    EXPECT_TRUE(dark) << file << " at " << x << "," << y << " has no dark edge inside its rim";
                }
            }
        // A black pixel the drawing encloses would be a hole in it; the background is one region
        // reached from the border of the picture.
        Image marked = image;
        for (int i = 0; i < 32; ++i)
            for (auto [x, y] : {std::pair{i, 0}, {i, 31}, {0, i}, {31, i}})
                if (isBlack(marked.pixel(x, y)))
                    platform::floodFill(marked, x, y, platform::rgb(0, 0, 0, 0));
        const auto holes = std::count_if(marked.pixels().begin(), marked.pixels().end(),
                                         [](Pixel p) { return p == platform::rgb(0, 0, 0); });
        EXPECT_EQ(holes, 0) << file;
    }
}

TEST(Cursors, HotSpotsAreWhereTheMapViewPutsTheMouse)
{
    // The map view draws each tool's picture at the mouse plus a fixed offset, the brush's at the
    // mouse itself: the hot spot has to undo that offset, or the tool acts away from its tip.
    const std::pair<int, int> viewOffsets[] = {{0, 0}, {-6, -6}, {0, 0}, {-3, -15}, {0, -16}, {0, -15}};
    for (std::size_t i = 0; i < cursorPictures.size(); ++i) {
        const auto [file, hx, hy] = cursorPictures[i];
        EXPECT_EQ(std::pair(-hx, -hy), viewOffsets[i]) << file;
    }
}

TEST(Cursors, HotSpotsSitWhereTheToolActs)
{
    auto drawn = [](const Image& image, int x, int y, bool rimToo) {
        const Pixel p = image.pixel(x, y);
        return !isBlack(p) && (rimToo || luminance(p) < 250);
    };
    // The arrow's tip is the drawing's top-left-most pixel, its rim included.
    const Image& arrow = thePictures()[0];
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (drawn(arrow, x, y, true)) {
                EXPECT_GE(x + y, assets::cursor::arrow.hotX + assets::cursor::arrow.hotY) << x << "," << y;
            }

    // A tool that acts with a point: the point is drawn on the hot spot, and nothing of the tool
    // itself (its rim aside) lies as far the way the point faces.
    struct Point {
        std::size_t index;
        int dx, dy;
    };
    const Point points[] = {
        {2, -1, -1}, // the brush, held point up to the upper left
        {3, -1, 1},  // the paint, poured down to the lower left
        {4, -2, 1},  // the pencil, lying flatter towards the left edge
        {5, -2, 1},  // the eyedropper, likewise
    };
    for (const auto& [index, dx, dy] : points) {
        const auto [file, hx, hy] = cursorPictures[index];
        const Image& image = thePictures()[index];
        ASSERT_TRUE(drawn(image, hx, hy, false)) << file;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (drawn(image, x, y, false) && (x != hx || y != hy)) {
                    EXPECT_LT((x - hx) * dx + (y - hy) * dy, 0) << file << " at " << x << "," << y;
                }
    }

    // The glass is centred on the zoom's hot spot: its rim is as far away on every side.
    const Image& zoom = thePictures()[1];
    const auto [file, hx, hy] = assets::cursor::zoom;
    auto reach = [&](int dx, int dy) {
        int n = 0;
        while (zoom.contains(hx + n * dx, hy + n * dy) && luminance(zoom.pixel(hx + n * dx, hy + n * dy)) < 250)
            ++n;
        EXPECT_TRUE(zoom.contains(hx + n * dx, hy + n * dy)) << file << ": the glass is cut by the border";
        return n;
    };
    const int left = reach(-1, 0);
    EXPECT_EQ(reach(0, -1), left) << file;
    EXPECT_EQ(reach(1, 0), left) << file;
    EXPECT_EQ(reach(0, 1), left) << file;
    EXPECT_GE(left, 5) << file;
}

// --- The generator's entry for the editor, run as the build runs it.

using assets::testing::contents;
using VarnholtAssets = assets::testing::MakeAssetsFolder;

TEST_F(VarnholtAssets, WritesTheCursorsUnderMediaByTheirExactNames)
{
    const auto out = dir_ / "fresh";
    ASSERT_EQ(assets::testing::runMakeAssets("varnholt \"" + out.string() + "\"", dir_ / "errors"), 0)
        << contents(dir_ / "errors");
    std::set<std::string> top, names;
    for (const auto& entry : std::filesystem::directory_iterator(out))
        top.insert(entry.path().filename().string());
    EXPECT_EQ(top, std::set<std::string>{"media"});
    for (const auto& entry : std::filesystem::directory_iterator(out / "media"))
        names.insert(entry.path().filename().string());
    std::set<std::string> expected;
    for (const auto& c : cursorPictures)
        expected.insert(c.file);
    EXPECT_EQ(names, expected);
    for (int i = 0; i < cursorCount; ++i) {
        const auto path = out / "media" / cursorPictures[std::size_t(i)].file;
        const platform::PngResult decoded = platform::decodePngFile(path.string());
        ASSERT_TRUE(decoded.ok()) << path << ": " << decoded.error;
        EXPECT_TRUE(decoded.image == thePictures()[std::size_t(i)]) << path;
    }
}

TEST_F(VarnholtAssets, IsListedAndNamesTheFileItCannotWrite)
{
    EXPECT_EQ(assets::testing::runMakeAssets("nonsense", dir_ / "errors"), 2);
    EXPECT_NE(contents(dir_ / "errors").find("varnholt"), std::string::npos);
    // A file where the media folder should be: the first cursor cannot be written.
    std::ofstream(dir_ / "media") << "x";
    EXPECT_EQ(assets::testing::runMakeAssets("varnholt \"" + dir_.string() + "\"", dir_ / "errors"), 1);
    EXPECT_NE(contents(dir_ / "errors").find("arrow.png"), std::string::npos);
}

} // namespace
