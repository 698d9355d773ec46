// The model's start values, the colour/pixel swap, the keyword tables and the diplomacy tables.
#include "campaign/campaign_data.h"
#include "campaign/colour.h"

#include <gtest/gtest.h>

namespace campaign {
namespace {

// True when campaign::redOf can be called with a T. It turns a call that must not compile into a
// value the static_assert below can test, and the qualified name keeps platform::redOf from
// answering instead.
template <typename T>
concept TakesRedOf = requires(T v) { campaign::redOf(v); };

TEST(Colour, PixelsHoldBlueInTheLowByteAndColoursHoldRed)
{
    // Three different channel values, so that any swap shows: red 0x11 lands in the low byte of
    // the colour, giving 0x332211, while the pixel made from it reads 0x112233.
    const Colour c = colourFromRgb(0x11, 0x22, 0x33);
    EXPECT_EQ(c, 0x332211);
    EXPECT_EQ(redOf(c), 0x11);
    EXPECT_EQ(greenOf(c), 0x22);
    EXPECT_EQ(blueOf(c), 0x33);

    const platform::Pixel p = pixelFromColour(c);
    EXPECT_EQ(p, 0x00112233u);
    EXPECT_EQ(platform::redOf(p), 0x11);
    EXPECT_EQ(platform::blueOf(p), 0x33);
    EXPECT_EQ(colourFromPixel(p), c);
    // A decoder's alpha byte does not make it another colour.
    EXPECT_EQ(colourFromPixel(0xFF112233u), c);
    EXPECT_TRUE(pixelHasColour(platform::rgb(0x11, 0x22, 0x33), c));
    EXPECT_FALSE(pixelHasColour(platform::rgb(0x33, 0x22, 0x11), c));
    // Pixel 0 is black, and -1 is the value for no colour, which must match no pixel at all.
    EXPECT_FALSE(pixelHasColour(0u, -1));

    // "Méditerranéen" is 236, 0, 140: the colour value and the pixel are each other's mirror.
    EXPECT_EQ(ClimateTable[2].colour, 236 + 140 * 65536);
    // 236 is 0xEC and 140 is 0x8C: red moves from the low byte up to the third, and blue takes its
    // place.
    EXPECT_EQ(pixelFromColour(ClimateTable[2].colour), 0x00EC008Cu);

    static_assert(TakesRedOf<Colour>);
    static_assert(!TakesRedOf<platform::Pixel>, "a pixel must not pass for a colour value");
}

// Pins which fields start at 0 and which at -1. A default moved from one to the other changes what
// an unset field means to the code that reads it.
TEST(CampaignModel, RecordsStartWithTheirDefaults)
{
    const Region region;
    EXPECT_EQ(region.settlement.population, 400);
    EXPECT_EQ(region.settlement.x, 0);
    EXPECT_EQ(region.portX, 0);
    EXPECT_EQ(region.colour, 0);
    for (std::int8_t share : region.religionShares)
        EXPECT_EQ(share, 0);

    const Faction faction;
    EXPECT_EQ(faction.customBattleAvailability, 0);
    EXPECT_EQ(faction.canSap, 0);
    EXPECT_EQ(faction.prefersNavalInvasions, 0);
    EXPECT_EQ(faction.canHavePrincess, 0);
    EXPECT_EQ(faction.hasFamilyTree, 0);
    EXPECT_EQ(faction.canTransmitPlague, -1);
    EXPECT_EQ(faction.disbandToPools, -1);
    EXPECT_EQ(faction.canBuildSiegeTowers, -1);
    EXPECT_EQ(faction.playability, std::int8_t(Playability::NotListed));
    for (std::int8_t percent : faction.horde.disbandPercent)
        EXPECT_EQ(percent, -1);
    // With every percentage at -1 there is no horde. Setting just the first to 0 below is enough
    // to make one, so 0 must not be used for an unset percentage.
    EXPECT_FALSE(faction.horde.isHorde());
    // The 21 places exist from the start while the count is 0, so the size of the vector does not
    // tell how many are filled. The army's 20 places and unitCount differ in the same way.
    EXPECT_EQ(faction.familyTree.size(), 21u);
    EXPECT_EQ(faction.familyTreeCount, 0);
    EXPECT_EQ(faction.shortCampaign.takeRegions, 0);

    HordeSettings horde;
    horde.disbandPercent[0] = 0; // a horde that disbands nothing is still a horde
    EXPECT_TRUE(horde.isHorde());

    const Character character;
    EXPECT_EQ(character.status, 0);
    EXPECT_EQ(character.unitCount, 0);
    EXPECT_EQ(character.army.size(), 20u);

    const CampaignOptions options;
    EXPECT_EQ(options.freeUpkeepForts, -1);
    EXPECT_EQ(options.timescale, 0.0f);

    const CampaignData data;
    EXPECT_EQ(data.standings.size(), 0u);
    for (const auto& image : data.layers.images)
        EXPECT_TRUE(image.empty());
}

TEST(CampaignModel, KeywordsReadAndWriteBothWays)
{
    struct Case {
        std::string_view text;
        int value;
    };
    // The values are given as plain numbers, so reordering the enumerators or the keyword table
    // fails here even if the two still agree with each other.
    for (const Case c : {Case{"village", 0}, {"town", 1}, {"large_town", 2}, {"city", 3}, {"large_city", 4},
                         {"huge_city", 5}}) {
        EXPECT_EQ(fromKeyword(settlementLevelKeywords, c.text), SettlementLevel(c.value)) << c.text;
        EXPECT_EQ(keywordOf(SettlementLevel(c.value)), c.text);
    }
    EXPECT_EQ(fromKeyword(characterTypeKeywords, "named character"), CharacterType::NamedCharacter);
    EXPECT_EQ(fromKeyword(characterTypeKeywords, "inquisitor"), CharacterType(11));
    EXPECT_EQ(fromKeyword(playabilityKeywords, "nonplayable"), Playability(3));
    EXPECT_EQ(fromKeyword(factionOptionKeywords, "teutonic"), FactionOption(2));
    EXPECT_EQ(fromKeyword(factionOptionKeywords, "no"), FactionOption(0));

    // Keys compare exactly; values without a keyword (or read out of range) give no text.
    EXPECT_EQ(fromKeyword(settlementLevelKeywords, "City"), std::nullopt);
    // The beginning of a keyword is not enough, though "named character" is one.
    EXPECT_EQ(fromKeyword(characterTypeKeywords, "named"), std::nullopt);
    EXPECT_EQ(keywordOf(Playability::NotListed), "");
    EXPECT_EQ(keywordOf(FactionOption::NotGiven), "");
    EXPECT_EQ(keywordOf(SettlementLevel(42)), "");
}

TEST(CampaignModel, ReservedRegionColours)
{
    // The value for no colour, black, white, and four blues that differ by only a few steps.
    for (Colour c : {-1, colourFromRgb(0, 0, 0), colourFromRgb(255, 255, 255), colourFromRgb(41, 140, 233),
                     colourFromRgb(41, 141, 237), colourFromRgb(41, 141, 243), colourFromRgb(41, 140, 235)})
        EXPECT_TRUE(isReservedRegionColour(c)) << c;
    // Blue 234 lies between the reserved 233 and 235 and is still free for a region: the colours
    // are compared exactly, not as a range.
    EXPECT_FALSE(isReservedRegionColour(colourFromRgb(41, 140, 234)));
    EXPECT_FALSE(isReservedRegionColour(colourFromRgb(233, 140, 41))); // the blue with red and blue swapped
}

TEST(DiplomacyMatrix, ResizeClearsAndOutOfRangeCellsAreIgnored)
{
    DiplomacyMatrix m;
    m.resize(3);
    // setBoth writes the cell and its mirror, while set writes one cell only. The value -100 must
    // therefore be read back in both directions.
    m.setBoth(0, 2, -100);
    m.set(1, 1, 7);
    EXPECT_EQ(m.get(0, 2), -100);
    EXPECT_EQ(m.get(2, 0), -100);
    EXPECT_EQ(m.get(1, 1), 7);
    EXPECT_EQ(m.get(1, 0), 0);

    m.set(3, 0, 5); // a stale faction index must not write past the table
    m.setBoth(0, 9, 5);
    // Reading outside the table gives 0, the same as a cell never set, so callers cannot tell the
    // two apart.
    EXPECT_EQ(m.get(3, 0), 0);
    EXPECT_EQ(m.get(0, 9), 0);

    // Growing must not carry old values over: all 16 cells are read, including those that held
    // -100 and 7 in the smaller table.
    m.resize(4);
    EXPECT_EQ(m.size(), 4u);
    for (std::size_t a = 0; a < 4; ++a)
        for (std::size_t b = 0; b < 4; ++b)
            EXPECT_EQ(m.get(a, b), 0) << a << "," << b;
}

TEST(MapLayers, ColourAtUsesGameCoordinatesAndIsMinusOneOutside)
{
    MapLayers layers;
    layers[LayerIndex::Regions] = platform::Image(3, 2, pixelFromColour(colourFromRgb(10, 20, 30)));
    // Only this pixel is black, at y 0, so a lookup that counted rows from the top would miss it.
    layers[LayerIndex::Regions].setPixel(2, 0, pixelFromColour(colourFromRgb(0, 0, 0))); // bottom right
    EXPECT_EQ(layers.colourAt(LayerIndex::Regions, 0, 1), colourFromRgb(10, 20, 30));
    // Black is 0 and a real answer; only -1 means that there is no pixel.
    EXPECT_EQ(layers.colourAt(LayerIndex::Regions, 2, 0), 0);
    // One step past each side of the 3 × 2 picture: left, right, top and bottom.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}})
        EXPECT_EQ(layers.colourAt(LayerIndex::Regions, x, y), -1) << x << "," << y;
    EXPECT_EQ(layers.colourAt(LayerIndex::Climates, 0, 0), -1); // not loaded
}

TEST(CampaignModel, FindByNameTakesTheFirstExactMatch)
{
    // The name catholic appears twice with different display names, so the display name shows
    // which entry was found.
    std::vector<Religion> religions = {{"catholic", "A"}, {"orthodox", "B"}, {"catholic", "C"}};
    ASSERT_NE(findByName(religions, "catholic"), nullptr);
    EXPECT_EQ(findByName(religions, "catholic")->displayName, "A");
    EXPECT_EQ(findByName(religions, "Catholic"), nullptr);
    // The index is optional because 0 is a valid position and cannot stand for a name that is not
    // there.
    EXPECT_EQ(indexOfName(religions, "orthodox"), 1u);
    EXPECT_EQ(indexOfName(religions, "pagan"), std::nullopt);
}

} // namespace
} // namespace campaign
