// Region of a colour and of a pixel: the table against a search of the list in order, and the
// inner/edge mask against the definition read straight off the layer.
#include "generator/region_lookup.h"
#include "generator/region_map.h"

#include "fixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace generator {
namespace {

std::int32_t linearSearch(const std::vector<campaign::Region>& regions, campaign::Colour c)
{
    for (std::size_t i = 0; i < regions.size(); ++i)
        if (regions[i].colour == c)
            return std::int32_t(i);
    return noRegion;
}

std::vector<campaign::Region> regionsOfColours(const std::vector<campaign::Colour>& colours)
{
    std::vector<campaign::Region> regions(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        regions[i].colour = colours[i];
    return regions;
}

TEST(RegionLookup, FirstRegionOfAColourWinsAndOthersAreNone)
{
    const std::vector<campaign::Region> regions = regionsOfColours({5, 7, 5, 3, 7, 0});
    const RegionLookup lookup(regions);
    EXPECT_EQ(lookup.find(5), 0);
    EXPECT_EQ(lookup.find(7), 1);
    EXPECT_EQ(lookup.find(3), 3);
    EXPECT_EQ(lookup.find(0), 5);
    EXPECT_EQ(lookup.find(4), noRegion);
    EXPECT_EQ(RegionLookup({}).find(0), noRegion);
}

TEST(RegionLookup, AgreesWithASearchOfTheListOnRandomLists)
{
    std::mt19937 random(16);
    for (int round = 0; round < 200; ++round) {
        // Few distinct colours, so that duplicates are common.
        std::uniform_int_distribution<campaign::Colour> colour(-2, 40);
        std::vector<campaign::Colour> colours(std::size_t(random() % 30));
        for (campaign::Colour& c : colours)
            c = colour(random);
        const std::vector<campaign::Region> regions = regionsOfColours(colours);
        const RegionLookup lookup(regions);
        for (campaign::Colour c = -3; c <= 41; ++c)
            ASSERT_EQ(lookup.find(c), linearSearch(regions, c)) << "round " << round << " colour " << c;
    }
}

// The definition, pixel by pixel: inner when off the layer's outer edge and all four neighbours
// have exactly its colour.
bool isEdgeReference(const platform::Image& layer, int x, int y)
{
    if (x == 0 || y == 0 || x == layer.width() - 1 || y == layer.height() - 1)
        return true;
    const campaign::Colour c = campaign::colourFromPixel(layer.pixel(x, y));
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        if (campaign::colourFromPixel(layer.pixel(x + dx, y + dy)) != c)
            return true;
    return false;
}

TEST(RegionMap, OnePixelEnclaveAndLayerBorderAreEdgePixels)
{
    const campaign::CampaignData data = testing::campaignOf({
        "AAAAA",
        "AAAAA",
        "AABAA",
        "AAAAA",
        "AAAA.",
    }, "AB");
    const platform::Image& layer = data.layers[campaign::LayerIndex::Regions];
    const RegionMap map(layer, RegionLookup(data.regions));
    // Layer row 2 is the middle row as seen.
    EXPECT_EQ(map.regionAt(2, 2), 1);
    EXPECT_TRUE(map.isEdge(2, 2));
    EXPECT_TRUE(map.isEdge(1, 2)); // beside the enclave
    EXPECT_FALSE(map.isEdge(1, 1));
    EXPECT_FALSE(map.isEdge(1, 3));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(map.isEdge(i, 4)) << i; // top row as seen
        EXPECT_TRUE(map.isEdge(0, i)) << i;
        EXPECT_TRUE(map.isEdge(4, i + 1)) << i;
    }
    EXPECT_EQ(map.regionAt(4, 0), noRegion); // sea
    EXPECT_FALSE(map.isEdge(4, 0));
    EXPECT_EQ(map.regionAt(5, 0), noRegion);
    EXPECT_EQ(map.regionAt(-1, 0), noRegion);
}

TEST(RegionMap, AgreesWithTheDefinitionOnRandomLayers)
{
    std::mt19937 random(3);
    for (int round = 0; round < 100; ++round) {
        const int width = int(random() % 9) + 1;
        const int height = int(random() % 9) + 1;
        std::vector<std::string> rows(std::size_t(height), std::string(std::size_t(width), '.'));
        for (std::string& row : rows)
            for (char& c : row)
                c = "AAABC."[random() % 6];
        // C is listed twice and B not at all: a colour of no region keeps none.
        campaign::CampaignData data = testing::campaignOf(rows, "ACA");
        const platform::Image& layer = data.layers[campaign::LayerIndex::Regions];
        const RegionMap map(layer, RegionLookup(data.regions));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::int32_t region = linearSearch(data.regions, campaign::colourFromPixel(layer.pixel(x, y)));
                ASSERT_EQ(map.regionAt(x, y), region) << round << ": " << x << ", " << y;
                ASSERT_EQ(map.isEdge(x, y), region != noRegion && isEdgeReference(layer, x, y))
                    << round << ": " << x << ", " << y;
            }
    }
}

TEST(RegionMap, EmptyLayerHasNoPixels)
{
    const RegionMap map(platform::Image(), RegionLookup({}));
    EXPECT_EQ(map.width(), 0);
    EXPECT_EQ(map.regionAt(0, 0), noRegion);
}

} // namespace
} // namespace generator
