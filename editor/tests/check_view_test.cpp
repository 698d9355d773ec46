// The check window's rules without a toolkit: where a finding takes the editor, its short place,
// and the count above the list.
#include "editor/check_view.h"

#include "two_regions.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

using campaign::Finding;
using campaign::GameFile;
using campaign::LayerIndex;
using campaign::MapSpot;
using campaign::Severity;

Finding finding(std::string region, std::optional<MapSpot> spot, GameFile file = GameFile::DescrRegions, int line = 0)
{
    return {Severity::Error, "texte", file, line, spot, std::move(region), {}};
}

TEST(CheckView, ADoubleClickGoesToTheFindingsPositionOrElseToItsRegionsCity)
{
    campaign::CampaignData data = fixture::twoRegions();
    data.regions[1].settlement.x = 3;
    data.layers[LayerIndex::SettlementsAndPorts].setPixel(3, 0, campaign::pixelFromColour(campaign::overlayCityColour));
    struct Case {
        Finding finding;
        const campaign::Region* region;
        std::optional<Point> tile;
    };
    const Case cases[] = {
        // a vertex pixel lies on the tile of half its coordinates
        {finding("", MapSpot{LayerIndex::Climates, 5, 6}, GameFile::MapClimates), nullptr, Point{2, 3}},
        {finding("North", MapSpot{LayerIndex::Regions, 1, 3}), &data.regions[0], Point{1, 3}},
        // no position: the city, when the map shows one where the region has it
        {finding("South", std::nullopt), &data.regions[1], Point{3, 0}},
        {finding("North", std::nullopt), &data.regions[0], std::nullopt},
        // a region renamed or deleted since the list was made
        {finding("Gone", MapSpot{LayerIndex::Regions, 40, -2}), nullptr, Point{40, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finding.region);
        const FindingTarget t = findingTarget(data, c.finding);
        EXPECT_EQ(t.region, c.region);
        EXPECT_EQ(t.tile, c.tile);
    }
}

TEST(CheckView, ShortPlaceAndSummary)
{
    EXPECT_EQ(shortPlace(finding("", std::nullopt, GameFile::DescrStrat, 32)), "descr_strat.txt:32");
    EXPECT_EQ(shortPlace(finding("", MapSpot{LayerIndex::Regions, 7, 0}, GameFile::MapRegions)), "map_regions.tga (7, 0)");
    EXPECT_EQ(checkSummary({}), "Aucune erreur ni aucun avertissement.");
    Finding warning = finding("", std::nullopt);
    warning.severity = Severity::Warning;
    EXPECT_EQ(checkSummary({warning}), "0 erreur, 1 avertissement.");
    EXPECT_EQ(checkSummary({finding("", std::nullopt), finding("", std::nullopt), warning, warning}),
              "2 erreurs, 2 avertissements.");
}

} // namespace
} // namespace editor
