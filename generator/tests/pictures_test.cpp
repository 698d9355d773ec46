// The colour rules on the values that mark their scales, the pictures painted from a small map,
// and the legends' geometry and labels.
#include "generator/pictures.h"

#include "fixtures.h"

#include <gtest/gtest.h>

namespace generator {
namespace {

using platform::rgb;
using testing::Label;
using testing::letterColour;

// These tests give hand-made regions, factions and letter maps to the palette, painting and legend
// functions and compare the exact pixels that come back. A palette holds two entries per region,
// inner colour then edge colour, so region i sits at 2i and 2i + 1. paintPicture joins a palette
// with the layer and its RegionMap, and leaves a strip to the right of the map; the legend
// functions draw into such a strip from the column they are given.
campaign::Colour colourOf(platform::Pixel p) { return campaign::colourFromPixel(p); }
campaign::Colour rgbColour(int r, int g, int b) { return campaign::colourFromRgb(r, g, b); }

TEST(ColourRules, ReligionShareRunsFromWhiteToRed)
{
    struct Case {
        int share;
        campaign::Colour colour;
    };
    // The expected green and blue lose 255 × share / 100 while red stays: at 50 the remaining
    // 127.5 is cut to 127, not rounded up to 128.
    for (const Case c : {Case{0, rgbColour(255, 255, 255)}, Case{50, rgbColour(255, 127, 127)},
                         Case{100, rgbColour(255, 0, 0)},
                         // out of the scale in a mod's file: the nearest end, not a wrapped byte
                         Case{-20, rgbColour(255, 255, 255)}, Case{127, rgbColour(255, 0, 0)}}) {
        SCOPED_TRACE(c.share);
        EXPECT_EQ(colourOf(religionColour(c.share)), c.colour);
    }
}

TEST(ColourRules, FarmingLevelsZeroToFour)
{
    std::vector<campaign::Region> regions(5);
    for (int i = 0; i < 5; ++i)
        regions[std::size_t(i)].farmingLevel = std::int8_t(i);
    const Palette palette = farmingPalette(regions);
    ASSERT_EQ(palette.size(), 10u);
    EXPECT_EQ(colourOf(palette[0]), rgbColour(255, 255, 128));
    EXPECT_EQ(colourOf(palette[4]), rgbColour(127, 191, 64));
    EXPECT_EQ(colourOf(palette[6]), rgbColour(63, 160, 32));
    EXPECT_EQ(colourOf(palette[8]), rgbColour(0, 127, 0));
    EXPECT_EQ(palette[6], palette[7]); // edge pixels as inner ones
}

TEST(ColourRules, WithoutAScaleEveryRegionIsTheLowestValue)
{
    // The highest farming level and the highest population are both 0, which leaves no range to
    // divide by; zero and negative values alike must give the lowest colour.
    std::vector<campaign::Region> regions(3);
    regions[0].farmingLevel = 0;
    regions[1].farmingLevel = -3;
    regions[2].farmingLevel = 0;
    regions[0].settlement.population = 0;
    regions[1].settlement.population = -50;
    regions[2].settlement.population = 0;
    for (platform::Pixel p : farmingPalette(regions))
        EXPECT_EQ(colourOf(p), rgbColour(255, 255, 128));
    for (platform::Pixel p : populationPalette(regions))
        EXPECT_EQ(colourOf(p), rgbColour(255, 255, 128));
}

TEST(ColourRules, PopulationOnALogarithmicScale)
{
    std::vector<campaign::Region> regions(4);
    regions[0].settlement.population = 12000;
    regions[1].settlement.population = 6000;
    regions[2].settlement.population = 0;
    regions[3].settlement.population = -7; // below the scale: its lowest end
    EXPECT_EQ(populationPercent(6000, 12000), 74);
    const Palette palette = populationPalette(regions);
    EXPECT_EQ(colourOf(palette[0]), rgbColour(127, 0, 0));
    // Half the highest population stands at 74 percent, not 50. Between (255, 255, 128) and (127,
    // 0, 0) that gives red 255 − 128 × 0.74 = 160.28, green 255 × 0.26 = 66.3 and blue 128 × 0.26
    // = 33.28, each cut to a whole number.
    EXPECT_EQ(colourOf(palette[2]), rgbColour(160, 66, 33));
    EXPECT_EQ(colourOf(palette[4]), rgbColour(255, 255, 128));
    EXPECT_EQ(colourOf(palette[6]), rgbColour(255, 255, 128));
}

TEST(ColourRules, ReligionPastTheModelsSlotsHasNoShare)
{
    std::vector<campaign::Region> regions(1);
    // With each slot at 100, white can only mean that the index has no share: 9 is the last slot,
    // 10 the first past it.
    regions[0].religionShares.fill(100);
    EXPECT_EQ(colourOf(religionPalette(regions, 9)[0]), rgbColour(255, 0, 0));
    EXPECT_EQ(colourOf(religionPalette(regions, 10)[0]), rgbColour(255, 255, 255));
    EXPECT_EQ(colourOf(religionPalette(regions, 400)[1]), rgbColour(255, 255, 255));
}

campaign::Faction faction(const char* name, campaign::Colour primary, campaign::Colour secondary)
{
    campaign::Faction f;
    f.name = name;
    f.primaryColour = primary;
    f.secondaryColour = secondary;
    return f;
}

TEST(FactionPictures, OwnerNamingNoFactionTakesTheLastFactionsColours)
{
    campaign::CampaignData data = testing::campaignOf({"AAA", "AAA", "ABA"}, "AB");
    data.factions = {faction("north", 1, 2), faction("south", 3, 4), faction("east", 5, 6)};
    data.regions[0].ownerFaction = "south";
    data.regions[0].creatorFaction = "north";
    data.regions[1].ownerFaction = ""; // placed by no settlement block
    data.regions[1].creatorFaction = "nobody";
    const Palette owners = factionPalette(data, FactionOf::Owner);
    // Region 0 has south's 3 and 4; region 1, whose owner is empty, falls back to east's 5 and 6.
    // Palette entries are opaque pixels, hence the alpha bits added to each expected value.
    EXPECT_EQ(owners, (Palette{campaign::pixelFromColour(3) | 0xFF000000u, campaign::pixelFromColour(4) | 0xFF000000u,
                               campaign::pixelFromColour(5) | 0xFF000000u, campaign::pixelFromColour(6) | 0xFF000000u}));
    const Palette creators = factionPalette(data, FactionOf::Creator);
    EXPECT_EQ(colourOf(creators[0]), 1);
    // Entry 3 is region 1's edge colour, and "nobody" matches no faction, so it is east's
    // secondary colour.
    EXPECT_EQ(colourOf(creators[3]), 6);
}

TEST(FactionPictures, InnerPixelsPrimaryEdgeAndEnclavePixelsSecondary)
{
    campaign::CampaignData data = testing::campaignOf({
        "AAAAA",
        "AAAAA",
        "AABAA",
        "AAAA.",
    }, "AB");
    data.factions = {faction("f", rgbColour(1, 1, 1), rgbColour(2, 2, 2)), faction("g", rgbColour(7, 7, 7), rgbColour(9, 9, 9))};
    data.regions[0].ownerFaction = "f";
    data.regions[1].ownerFaction = "g";
    const platform::Image& layer = data.layers[campaign::LayerIndex::Regions];
    const RegionMap map(layer, RegionLookup(data.regions));
    const platform::Image picture = paintPicture(layer, map, factionPalette(data, FactionOf::Owner), legendWidth);
    // Rows as seen: picture row 0 is the top.
    const std::vector<std::string> expected = {
        "eeeee",
        "eieie",
        "eeBee",
        "eeee.",
    };
    // Pixel (1, 1) is inner because its four neighbours are A, while (2, 1) has B below it and is
    // an edge. B's single pixel is an edge too, so B's primary (7, 7, 7) must not appear. Sea
    // belongs to no region and keeps the layer's colour.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const char c = expected[std::size_t(y)][std::size_t(x)];
            const campaign::Colour want = c == 'i'   ? rgbColour(1, 1, 1)
                                          : c == 'e' ? rgbColour(2, 2, 2)
                                          : c == 'B' ? rgbColour(9, 9, 9)
                                                     : testing::seaColour;
            EXPECT_EQ(colourOf(picture.pixel(x, y)), want) << x << ", " << y;
        }
}

TEST(FactionPictures, WithoutFactionsRegionsKeepTheirColour)
{
    campaign::CampaignData data = testing::campaignOf({"AB", "BA"}, "AB");
    EXPECT_TRUE(factionPalette(data, FactionOf::Owner).empty());
    const platform::Image& layer = data.layers[campaign::LayerIndex::Regions];
    const platform::Image picture = paintPicture(layer, RegionMap(layer, RegionLookup(data.regions)), {}, legendWidth);
    EXPECT_EQ(colourOf(picture.pixel(0, 0)), letterColour('A'));
    EXPECT_EQ(colourOf(picture.pixel(1, 0)), letterColour('B'));
}

TEST(PaintPicture, MapAtTopLeftAsSeenOnWhiteAndEveryRowReported)
{
    // The layer is stored bottom row first and the picture top row first. The two A pixels lie in
    // opposite corners, so a missing flip would swap land and sea in the checks on rows 0 and 2.
    campaign::CampaignData data = testing::campaignOf({"A.", "..", ".A"}, "A");
    const platform::Image& layer = data.layers[campaign::LayerIndex::Regions];
    std::vector<int> rows;
    const platform::Image picture = paintPicture(layer, RegionMap(layer, RegionLookup(data.regions)),
                                                 religionPalette(data.regions, 0), farmingLegendWidth,
                                                 [&](int r) { rows.push_back(r); });
    EXPECT_EQ(picture.width(), 2 + 40);
    EXPECT_EQ(picture.height(), 3);
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(colourOf(picture.pixel(0, 0)), rgbColour(255, 255, 255)); // share 0
    EXPECT_EQ(colourOf(picture.pixel(1, 0)), testing::seaColour);
    EXPECT_EQ(colourOf(picture.pixel(0, 2)), testing::seaColour);
    EXPECT_EQ(colourOf(picture.pixel(1, 2)), rgbColour(255, 255, 255));
    for (int x = 2; x < 42; ++x)
        EXPECT_EQ(picture.pixel(x, 1), pictureBackground);
}

TEST(Legends, BarPercentStaysOnTheScaleWhateverTheMapHeight)
{
    // The bar runs from row 9 at 100 percent to row height − 10 at 0. At height 1000 that is 981
    // steps, and row 499 is 491 steps above the lower end: 50 percent.
    EXPECT_EQ(legendBarPercent(9, 1000), 100);
    EXPECT_EQ(legendBarPercent(990, 1000), 0);
    EXPECT_EQ(legendBarPercent(499, 1000), 50);
    for (int height = 0; height <= 140; ++height)
        for (int y = 9; y <= height - 10; ++y) {
            const int t = legendBarPercent(y, height);
            ASSERT_GE(t, 0) << height << " " << y;
            ASSERT_LE(t, 100) << height << " " << y;
        }
}

TEST(Legends, ReligionBarAndLabels)
{
    const int w = 10, h = 120;
    platform::Image picture(w + legendWidth, h, pictureBackground);
    testing::RecordingPainter labels;
    drawReligionLegend(picture, w, h, &labels);
    EXPECT_EQ(labels.calls, (std::vector<Label>{{w + 35, 10, "100 %", labelColour},
                                               {w + 35, 55, "50 %", labelColour},
                                               {w + 35, 100, "0 %", labelColour}}));
    // The bar covers columns w + 10 to w + 28 and rows 9 to h − 10, here 110. The background
    // checks below probe one pixel beyond each of its four sides.
    EXPECT_EQ(colourOf(picture.pixel(w + 10, 9)), rgbColour(255, 0, 0));
    EXPECT_EQ(colourOf(picture.pixel(w + 28, 9)), rgbColour(255, 0, 0));
    EXPECT_EQ(colourOf(picture.pixel(w + 28, h - 10)), rgbColour(255, 255, 255));
    EXPECT_EQ(colourOf(picture.pixel(w + 19, 59)), colourOf(religionColour(50)));
    EXPECT_EQ(picture.pixel(w + 9, 30), pictureBackground);
    EXPECT_EQ(picture.pixel(w + 29, 30), pictureBackground);
    EXPECT_EQ(picture.pixel(w + 20, 8), pictureBackground);
    EXPECT_EQ(picture.pixel(w + 20, h - 9), pictureBackground);
}

TEST(Legends, FarmingBoxesFromTheHighestLevelDown)
{
    const int w = 6;
    platform::Image picture(w + farmingLegendWidth, 80, pictureBackground);
    testing::RecordingPainter labels;
    drawFarmingLegend(picture, w, 4, &labels);
    ASSERT_EQ(labels.calls.size(), 5u);
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(labels.calls[std::size_t(n)], (Label{w + 24, 12 * n + 7, std::to_string(4 - n), labelColour}));
        // Each box fills 12 × 8 pixels from (w + 8, 12n + 8) and the next starts 12 rows lower, so
        // four blank rows part them. For n = 1 the box shows level 3 in rows 20 to 27.
        const platform::Pixel box = farmingColour(farmingPercent(4 - n, 4));
        EXPECT_EQ(picture.pixel(w + 8, 12 * n + 8), box);
        EXPECT_EQ(picture.pixel(w + 19, 12 * n + 15), box);
        EXPECT_EQ(picture.pixel(w + 20, 12 * n + 15), pictureBackground);
        EXPECT_EQ(picture.pixel(w + 8, 12 * n + 16), pictureBackground);
    }
    EXPECT_EQ(colourOf(picture.pixel(w + 10, 8 + 12)), rgbColour(63, 160, 32));
    EXPECT_EQ(colourOf(picture.pixel(w + 10, 8 + 24)), rgbColour(127, 191, 64));
}

TEST(Legends, TinyMapsAndNoPainterDrawWithoutFault)
{
    // The heights lie around 19, the least that gives the bar a row. A highest level of 20 asks
    // for 21 boxes reaching down to row 255, far below the tallest of these pictures, so the
    // legend has to cope with boxes that do not fit.
    for (int h : {0, 1, 19, 20, 21, 30}) {
        SCOPED_TRACE(h);
        platform::Image picture(legendWidth, h, pictureBackground);
        drawReligionLegend(picture, 0, h, nullptr);
        drawPopulationLegend(picture, 0, h);
        platform::Image farming(farmingLegendWidth, h, pictureBackground);
        drawFarmingLegend(farming, 0, 20, nullptr);
    }
    platform::Image picture(legendWidth, 20, pictureBackground);
    // At height 20 the bar is only rows 9 and 10, which must still show both ends of the scale.
    drawPopulationLegend(picture, 0, 20);
    EXPECT_EQ(colourOf(picture.pixel(10, 9)), rgbColour(127, 0, 0));
    EXPECT_EQ(colourOf(picture.pixel(10, 10)), rgbColour(255, 255, 128));
}

} // namespace
} // namespace generator
