// Map layers: loading the five pictures, the settlements-and-ports scan, the overlays, the regions picture saved.
#include "campaign/map_layers.h"
#include "platform/testing/temp_folder.h"

#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace campaign {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Pictures drawn in letters, rows listed top first as the map is seen (the last string is row 0).

constexpr Colour red = colourFromRgb(200, 10, 10);
// The region colours must differ from each other and from black, white and the four sea blues, or
// their pixels would not count as the tests expect.
constexpr Colour green = colourFromRgb(10, 200, 10);
constexpr Colour blue = colourFromRgb(10, 10, 200);
constexpr Colour other = colourFromRgb(90, 90, 90); // no region has it

// K is a city pixel and W a port pixel; R, G, B and O stand for land colours. An unknown letter
// fails the test through ADD_FAILURE, since the ASSERT macros need a function that returns void.
Colour letterColour(char c)
{
    switch (c) {
    case 'K': return colourFromRgb(0, 0, 0);
    case 'W': return colourFromRgb(255, 255, 255);
    case 'S': return colourFromRgb(41, 140, 233); // the four sea blues
    case 'T': return colourFromRgb(41, 141, 237);
    case 'U': return colourFromRgb(41, 141, 243);
    case 'V': return colourFromRgb(41, 140, 235);
    case 'R': return red;
    case 'G': return green;
    case 'B': return blue;
    case 'O': return other;
    }
    ADD_FAILURE() << "no colour for " << c;
    return 0;
}

// Turns the strings upside down into image rows, so {"KRRR", "RRRK"} has its K pixels at (0, 1)
// and (3, 0). The width comes from the first string, so no other may be shorter. An empty list
// gives an image of 0 by 0.
platform::Image picture(const std::vector<std::string>& rowsTopFirst)
{
    const int h = int(rowsTopFirst.size());
    const int w = h ? int(rowsTopFirst[0].size()) : 0;
    platform::Image img(w, h, 0);
    for (int i = 0; i < h; ++i)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, h - 1 - i, pixelFromColour(letterColour(rowsTopFirst[std::size_t(i)][std::size_t(x)])));
    return img;
}

// Settlement and port keep their defaults, which the scan tests read as (0, 0) for a region where
// nothing was found. Maps that check for a find therefore place it elsewhere.
Region region(std::string name, Colour c)
{
    Region r;
    r.name = std::move(name);
    r.colour = c;
    return r;
}

// Progress, warnings and fatal messages go into separate lists, so the order between the kinds is
// not kept. The step and map-layer hooks are not overridden and leave no record here.
struct RecordingReport : LoadingReport {
    void progress(int percent) override { progressSeen.push_back(percent); }
    void warning(const std::string& text) override { warnings.push_back(text); }
    void fatal(const std::string& text) override { fatals.push_back(text); }
    std::vector<int> progressSeen;
    std::vector<std::string> warnings;
    std::vector<std::string> fatals;
};

// The scan and the overlays take the resolved files like the other loading steps. The tests build
// their layers in memory and pass empty paths.
const ResolvedFiles noFiles{};

// The returned optional holds a message when the step fails, so no value means success.
void scan(CampaignData& data)
{
    RecordingReport report;
    EXPECT_FALSE(scanSettlements(data, noFiles, report).has_value());
}

// Both coordinates are compared at once, so a failed check does not hide the other one.
struct Position {
    int x, y;
    bool operator==(const Position&) const = default;
};
Position settlementOf(const Region& r) { return {r.settlement.x, r.settlement.y}; }
Position portOf(const Region& r) { return {r.portX, r.portY}; }

// ---------------------------------------------------------------------------------------------

TEST(MajorityNeighbourColour, CountsRegionColoursAndBreaksTiesByVisitingOrder)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int x, y;
        Colour expected;
    };
    // In the first case column 0 is visited from below: red at (0, 0), then green at (0, 1). Each
    // counts one, and red was met first. In the fourth case green has three pixels against one
    // red, so the order of meeting no longer matters.
    const Case cases[] = {
        // Columns are visited left to right, and within a column the rows from below.
        {"tie, red met first (left column, row below)", {"GSS", "RKS"}, 1, 0, red},
        {"tie, green met first", {"RSS", "GKS"}, 1, 0, green},
        {"tie across columns goes to the left one", {"SSS", "SKS", "BSR"}, 1, 1, blue},
        {"a later colour with more pixels wins", {"SGG", "RKG", "SSS"}, 1, 1, green},
        {"a colour of no region counts like any other", {"OOS", "OKS", "RSS"}, 1, 1, other},
        // Outside positions, the pixel itself, seas, white and black never count.
        {"corner with one region pixel", {"RS", "KW"}, 0, 0, red},
        {"only reserved colours around", {"STU", "VKW", "KSS"}, 1, 1, colourFromRgb(0, 0, 0)},
        {"one-pixel map", {"K"}, 0, 0, colourFromRgb(0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(majorityNeighbourColour(picture(c.rows), c.x, c.y), c.expected) << c.what;
}

TEST(ScanSettlements, LoneCityStaysBlackAndSetsNothing)
{
    CampaignData data;
    data.regions = {region("north", red)};
    // The red column is two pixels away from the city at (1, 1), so all eight neighbours are sea
    // and there is no colour to repaint it with.
    data.layers[LayerIndex::Regions] = picture({"SSSR", "SKSR", "SSSR"});
    scan(data);
    EXPECT_EQ(data.layers[LayerIndex::Regions], picture({"SSSR", "SKSR", "SSSR"}));
    EXPECT_EQ(settlementOf(data.regions[0]), (Position{0, 0}));
    // The marker is set even though the city belongs to no region, so it is not lost to the
    // editor.
    EXPECT_EQ(data.layers[LayerIndex::SettlementsAndPorts].pixel(1, 1), pixelFromColour(overlayCityColour));
}

TEST(ScanSettlements, LonePortStaysWhiteRatherThanTurningIntoACity)
{
    CampaignData data;
    data.regions = {region("north", red)};
    // The white pixel has only sea around it. It must keep its own colour, because black in its
    // place would mean a city.
    data.layers[LayerIndex::Regions] = picture({"SSSR", "SWSR", "SSSR"});
    scan(data);
    EXPECT_EQ(data.layers[LayerIndex::Regions], picture({"SSSR", "SWSR", "SSSR"}));
    EXPECT_EQ(portOf(data.regions[0]), (Position{0, 0}));
    EXPECT_EQ(data.layers[LayerIndex::SettlementsAndPorts].pixel(1, 1), pixelFromColour(overlayPortColour));
}

TEST(ScanSettlements, FindsCityAndPortAndBuildsTheMarkersLayer)
{
    CampaignData data;
    data.regions = {region("west", green), region("east", red), region("east again", red)};
    // The city at (1, 1) has five green neighbours against three red and goes to green. The port
    // at (3, 1) has five red ones and sea on its right, so it goes to red.
    data.layers[LayerIndex::Regions] = picture({
        "GGRRS",
        "GKRWS",
        "GGRRS",
    });
    scan(data);
    EXPECT_EQ(data.layers[LayerIndex::Regions], picture({"GGRRS", "GGRRS", "GGRRS"}));
    EXPECT_EQ(settlementOf(data.regions[0]), (Position{1, 1}));
    EXPECT_EQ(portOf(data.regions[0]), (Position{0, 0}));
    EXPECT_EQ(portOf(data.regions[1]), (Position{3, 1}));
    EXPECT_EQ(settlementOf(data.regions[1]), (Position{0, 0}));
    EXPECT_EQ(portOf(data.regions[2]), (Position{0, 0})) << "the first region of a colour owns it";

    platform::Image markers(5, 3, pixelFromColour(overlaySettlementsBackground));
    markers.setPixel(1, 1, pixelFromColour(overlayCityColour));
    markers.setPixel(3, 1, pixelFromColour(overlayPortColour));
    EXPECT_EQ(data.layers[LayerIndex::SettlementsAndPorts], markers);
}

TEST(ScanSettlements, OfTwoCityPixelsTheLastVisitedWins)
{
    // Visited bottom row first, left to right: (3, 0) and then (0, 1).
    CampaignData data;
    data.regions = {region("north", red)};
    // Both cities have only red land around them and so belong to the same region. The later
    // position overwrites the earlier one.
    data.layers[LayerIndex::Regions] = picture({"KRRR", "RRRK"});
    scan(data);
    EXPECT_EQ(settlementOf(data.regions[0]), (Position{0, 1}));
}

TEST(ScanSettlements, NeighboursRepaintedEarlierCountWithTheirRegionColour)
{
    // (0,0) and (1,0) are cities that become red before (1,1) is visited; as black they would
    // not count and green (two pixels above) would beat the single red at (0,1).
    CampaignData data;
    data.regions = {region("red", red), region("green", green)};
    data.layers[LayerIndex::Regions] = picture({
        "GGS",
        "RKS",
        "KKS",
    });
    scan(data);
    // At (1, 1) the count is three red, two of them repainted just before, against two green. All
    // three cities thus go to red, and its settlement is the last one visited.
    EXPECT_EQ(data.layers[LayerIndex::Regions], picture({"GGS", "RRS", "RRS"}));
    EXPECT_EQ(settlementOf(data.regions[0]), (Position{1, 1}));
    EXPECT_EQ(settlementOf(data.regions[1]), (Position{0, 0}));
}

TEST(ScanSettlements, ReportsProgressAfterEveryRowInOrder)
{
    CampaignData data;
    // Without a city, a port or a region in the list, each row still reports once.
    data.layers[LayerIndex::Regions] = picture({"RR", "RR", "RR", "RR", "RR"});
    RecordingReport report;
    EXPECT_FALSE(scanSettlements(data, noFiles, report).has_value());
    // 36 + (63 × r) / 5 for r = 0..4
    EXPECT_EQ(report.progressSeen, (std::vector<int>{36, 48, 61, 73, 86}));
}

TEST(ScanSettlements, AnEmptyRegionsLayerGivesAnEmptyMarkersLayer)
{
    // The regions layer is 0 by 0 by default. With no rows there is nothing to report and no
    // height to divide by.
    CampaignData data;
    RecordingReport report;
    EXPECT_FALSE(scanSettlements(data, noFiles, report).has_value());
    EXPECT_TRUE(data.layers[LayerIndex::SettlementsAndPorts].empty());
    EXPECT_TRUE(report.progressSeen.empty());
}

// The rule as written, without any table: every lookup walks the neighbours and the region list.
void naiveScan(platform::Image& regions, platform::Image& markers, std::vector<Region>& list)
{
    markers = platform::Image(regions.width(), regions.height(), pixelFromColour(overlaySettlementsBackground));
    for (int y = 0; y < regions.height(); ++y) {
        for (int x = 0; x < regions.width(); ++x) {
            // Read from the image being repainted, so pixels changed earlier in the scan already
            // have their region colour.
            const Colour here = colourFromPixel(regions.pixel(x, y));
            const bool city = here == colourFromRgb(0, 0, 0);
            const bool port = here == colourFromRgb(255, 255, 255);
            if (!city && !port)
                continue;
            // Set before the neighbours are looked at, so a city or port with no land around it
            // still gets its marker.
            markers.setPixel(x, y, pixelFromColour(here));
            std::vector<Colour> around;
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 1; ++j) {
                    // A position outside the image becomes -1, which has to be among
                    // ReservedRegionColours to be left out of the count. The centre pixel is black
                    // or white here and drops out in the same way.
                    const Colour c = regions.contains(x + i, y + j) ? colourFromPixel(regions.pixel(x + i, y + j)) : -1;
                    if (std::find(ReservedRegionColours.begin(), ReservedRegionColours.end(), c) ==
                        ReservedRegionColours.end())
                        around.push_back(c);
                }
            // No land around: the pixel keeps its colour and no region is given a position.
            if (around.empty())
                continue;
            Colour best = around[0];
            // The list is in visiting order and the comparison is strict, so of two colours with
            // equal counts the one met first stays.
            for (Colour c : around)
                if (std::count(around.begin(), around.end(), c) > std::count(around.begin(), around.end(), best))
                    best = c;
            // Painted in place, because the pixels visited later must count this one as land.
            regions.setPixel(x, y, pixelFromColour(best));
            for (Region& r : list) {
                if (r.colour == best) {
                    if (city)
                        r.settlement.x = x, r.settlement.y = y;
                    else
                        r.portX = x, r.portY = y;
                    // Regions may share a colour, and only the first in the list gets the
                    // position. If none has the colour, the pixel is repainted all the same.
                    break;
                }
            }
        }
    }
}

TEST(ScanSettlements, MatchesTheRuleAsWrittenOnRandomMaps)
{
    // K, W, R and G are listed twice to make them more frequent, so cities and ports often lie
    // together and ties between land colours come up.
    const std::string letters = "KKWWSTUVRRGGBO";
    const Colour regionColours[] = {red, green, blue, other};
    // The seed is fixed, and mt19937 with a plain remainder gives the same numbers with every
    // standard library, so a failing round can be run again by its number.
    std::mt19937 rng(20261220);
    for (int round = 0; round < 400; ++round) {
        const int w = 1 + int(rng() % 8);
        const int h = 1 + int(rng() % 8);
        std::vector<std::string> rows(std::size_t(h), std::string(std::size_t(w), ' '));
        for (auto& row : rows)
            for (char& c : row)
                c = letters[rng() % letters.size()];
        std::vector<Region> list;
        // From none to four regions, with colours drawn independently. Some maps therefore have
        // two regions of one colour, or land that no region owns.
        for (int n = int(rng() % 5); n > 0; --n)
            list.push_back(region("r" + std::to_string(n), regionColours[rng() % 4]));

        CampaignData data;
        // A copy: naiveScan writes into list itself, and both must start from the same regions.
        data.regions = list;
        data.layers[LayerIndex::Regions] = picture(rows);
        scan(data);

        platform::Image regions = picture(rows);
        platform::Image markers;
        naiveScan(regions, markers, list);
        // ASSERT stops at the first round that differs, so one fault does not print hundreds of
        // messages.
        ASSERT_EQ(data.layers[LayerIndex::Regions], regions) << "round " << round;
        ASSERT_EQ(data.layers[LayerIndex::SettlementsAndPorts], markers) << "round " << round;
        ASSERT_EQ(data.regions, list) << "round " << round;
    }
}

// ---------------------------------------------------------------------------------------------

TEST(Overlays, DotsInsideTheRegionsLayerOnBlackAndNothingOutside)
{
    CampaignData data;
    data.regions = {region("north", red)};
    data.layers[LayerIndex::Regions] = picture({"RRRR", "RKRR", "RRRR"});
    // The scan takes the city off the regions layer first, as in the loading order, so the
    // overlays are built from a repainted layer.
    scan(data);

    // Before the campaign file placed anything the overlays are plain black.
    RecordingReport report;
    EXPECT_FALSE(buildOverlays(data, noFiles, report).has_value());
    const platform::Image black(4, 3, pixelFromColour(overlayBackground));
    EXPECT_EQ(data.layers[LayerIndex::Resources], black);
    EXPECT_EQ(data.layers[LayerIndex::Characters], black);

    auto resource = [](int x, int y) { Resource r; r.x = x; r.y = y; r.name = "iron"; return r; };
    auto character = [](int x, int y, std::int8_t isRecord) {
        Character c; c.x = x; c.y = y; c.isRecord = isRecord; return c;
    };
    // (1, 1) is the city pixel, already repainted red on layer 3.
    data.resources = {resource(0, 0), resource(1, 1), resource(4, 0), resource(-1, 1), resource(0, 3)};
    // The layer is 4 by 3, so x runs from 0 to 3 and y from 0 to 2. Only the first two resources
    // fit; the others lie one step beyond an edge. Of the characters, (2, 2) is inside but has
    // isRecord set and gets no dot. The largest int checks that the bounds test does not overflow
    // by adding to x.
    data.characters = {character(1, 1, 0), character(3, 2, 0), character(2, 2, 1), character(0, -1, 0),
                       character(2147483647, 0, 0)};
    // The second call has to start from black again and not depend on what the first one left.
    EXPECT_FALSE(buildOverlays(data, noFiles, report).has_value());

    platform::Image resources = black;
    resources.setPixel(0, 0, pixelFromColour(overlayResourceColour));
    resources.setPixel(1, 1, pixelFromColour(overlayResourceColour));
    platform::Image characters = black;
    characters.setPixel(1, 1, pixelFromColour(overlayCharacterColour));
    characters.setPixel(3, 2, pixelFromColour(overlayCharacterColour));
    EXPECT_EQ(data.layers[LayerIndex::Resources], resources);
    EXPECT_EQ(data.layers[LayerIndex::Characters], characters);
    // The dots go to layers of their own. The regions layer keeps the red that the scan put at (1,
    // 1).
    EXPECT_EQ(data.layers[LayerIndex::Regions].pixel(1, 1), pixelFromColour(red));
}

// ---------------------------------------------------------------------------------------------

TEST(RegionsImage, PutsCitiesAndPortsBackWhereTheMarkersStand)
{
    const std::vector<std::string> original = {"GGRRS", "GKRWS", "GGRRS"};
    CampaignData data;
    data.regions = {region("west", green), region("east", red)};
    data.layers[LayerIndex::Regions] = picture(original);
    scan(data);
    // The scan painted the city and the port over with land. Laying the markers back on must give
    // the picture that was read, pixel for pixel.
    EXPECT_EQ(regionsImageWithMarkers(data.layers), picture(original));

    // The editor moved the city one pixel to the left.
    platform::Image& markers = data.layers[LayerIndex::SettlementsAndPorts];
    markers.setPixel(1, 1, pixelFromColour(overlaySettlementsBackground));
    // The old place shows the green the scan left under it, and the new one turns black. The saved
    // picture follows the markers layer, not the position stored in the region.
    markers.setPixel(0, 1, pixelFromColour(overlayCityColour));
    EXPECT_EQ(regionsImageWithMarkers(data.layers), picture({"GGRRS", "KGRWS", "GGRRS"}));
    EXPECT_EQ(data.layers[LayerIndex::Regions], picture({"GGRRS", "GGRRS", "GGRRS"})) << "layer 3 is not changed";

    const platform::testing::TempFolder temp("regions_image_test");
    const fs::path& dir = temp.path();
    const std::string path = (dir / "map_regions.tga").string();
    std::vector<int> progress;
    ASSERT_TRUE(writeRegionsTga(data.layers, path, 70, 76, [&](int p) { progress.push_back(p); }));
    // Progress stays within the range passed in and ends exactly at its upper limit, so a caller
    // can give the next part of a save the range that follows.
    EXPECT_EQ(progress, (std::vector<int>{70, 73, 76}));
    // Read back from the disk, so the writer and the decoder must agree on the order of rows and
    // colours.
    EXPECT_EQ(*decodeTga(*platform::readWholeFile(path)).image, picture({"GGRRS", "KGRWS", "GGRRS"}));
}

// ---------------------------------------------------------------------------------------------
// The whole map part of loading, from files on disk.

class MapFolder : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = temp_.path();
        fs::create_directories(dir_ / "data" / "world" / "maps" / "base");
        // Only the paths are set here, joined without a look at the disk. A test that needs a
        // layer file writes it itself.
        for (std::size_t i = 0; i < gameFileCount; ++i)
            files_[i] = joinModPath(dir_.string(), GameFiles[i]);
    }
    platform::testing::TempFolder temp_{"map_layers"};

    // A failed ASSERT leaves this function but not the test that called it, which goes on with the
    // file missing.
    void writeLayer(GameFile f, const platform::Image& img) { ASSERT_TRUE(writeTga(img, files_[std::size_t(f)], 0, 0)); }

    // Five pictures of five sizes; the sizes are kept, no relation between them is asked for.
    std::array<platform::Image, 5> pictures() const
    {
        // The order is that of the first five GameFile values: climates, ground types, heights,
        // regions, features. The loops below rely on it when they use one index for both.
        return {picture({"RG"}), picture({"GGG", "BBB"}), picture({"O", "O", "O"}),
                picture({"RRRS", "RKRS", "RRWS"}), picture({"BB", "BB"})};
    }

    fs::path dir_;
    ResolvedFiles files_;
};

TEST_F(MapFolder, LoadsTheFiveLayersThenScansAndBuildsTheOverlays)
{
    const auto pics = pictures();
    for (int i = 0; i < 5; ++i)
        writeLayer(GameFile(i), pics[std::size_t(i)]);
    CampaignData data;
    data.regions = {region("north", red)};
    Resource gold;
    // (3, 2) lies inside the 4 by 3 regions picture but outside the other four, so its dot shows
    // that the overlays take their size from the regions layer.
    gold.x = 3;
    gold.y = 2;
    data.resources = {gold};

    RecordingReport report;
    ASSERT_TRUE(loadMapLayers(data, files_, report));
    EXPECT_TRUE(report.fatals.empty());
    // The first five values announce the layer files and the next 36 the scan. The scan then
    // reports 36, 57 and 78 for its three rows, and the overlays end at 100.
    EXPECT_EQ(report.progressSeen, (std::vector<int>{24, 26, 28, 30, 32, 36, 36, 57, 78, 100}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(data.layers.images[std::size_t(i)], pics[std::size_t(i)]) << "layer " << i;
    // Layer 3 is left out of the loop above and of this check because the scan repaints it. It is
    // compared with its repainted form below.
    EXPECT_EQ(data.layers.images[4], pics[4]);
    EXPECT_EQ(data.layers[LayerIndex::Regions], picture({"RRRS", "RRRS", "RRRS"}));
    EXPECT_EQ(settlementOf(data.regions[0]), (Position{1, 1}));
    // The port is in the bottom row, so it is visited first, while the city is still black. The
    // red at (1, 0) and (2, 1) decides it.
    EXPECT_EQ(portOf(data.regions[0]), (Position{2, 0}));
    for (LayerIndex overlay : {LayerIndex::SettlementsAndPorts, LayerIndex::Resources, LayerIndex::Characters}) {
        EXPECT_EQ(data.layers[overlay].width(), 4);
        EXPECT_EQ(data.layers[overlay].height(), 3);
    }
    EXPECT_EQ(data.layers[LayerIndex::Resources].pixel(3, 2), pixelFromColour(overlayResourceColour));
}

TEST_F(MapFolder, AFileThatCannotBeReadOrDecodedStopsLoadingNamingIt)
{
    struct Case {
        const char* what;
        bool present;
        std::string message;
    };
    const Case cases[] = {
        {"damaged", true, "Le fichier data\\world\\maps\\base\\map_heights.tga est illisible ou corrompu !"},
        {"gone", false, "Le fichier data\\world\\maps\\base\\map_heights.tga ne peut pas être lu !"},
    };
    for (const Case& c : cases) {
        const auto pics = pictures();
        // All five files are written again for each case, so the second does not inherit the
        // damaged file of the first.
        for (int i = 0; i < 5; ++i)
            writeLayer(GameFile(i), pics[std::size_t(i)]);
        const std::string& heights = files_[std::size_t(GameFile::MapHeights)];
        fs::remove(heights);
        if (c.present) {
            // Five bytes are fewer than the 18 of a TGA header, so the file can be read but not
            // decoded. That separates this message from the one for a file that is gone.
            ASSERT_TRUE(platform::writeFileAtomically(heights, std::vector<std::uint8_t>{0, 0, 2, 0, 0}));
        }

        CampaignData data;
        RecordingReport report;
        EXPECT_FALSE(loadMapLayers(data, files_, report)) << c.what;
        EXPECT_EQ(report.fatals, (std::vector<std::string>{c.message})) << c.what;
        // The 28 is announced before the heights are read, so it appears although that step fails.
        // The 30 of the next layer does not.
        EXPECT_EQ(report.progressSeen, (std::vector<int>{24, 26, 28})) << c.what;
        // Layers loaded before the failure stay in place. The heights and the layers after them
        // are never filled.
        EXPECT_EQ(data.layers.images[1], pics[1]) << c.what;
        EXPECT_TRUE(data.layers[LayerIndex::Heights].empty()) << c.what;
        EXPECT_TRUE(data.layers[LayerIndex::Regions].empty()) << c.what;
    }
}

TEST(LoadMapLayer, ARefusedFileLeavesTheLayerAsItWas)
{
    CampaignData data;
    data.layers[LayerIndex::Features] = picture({"RG"});
    ResolvedFiles files;
    files[std::size_t(GameFile::MapFeatures)] = (fs::path(testing::TempDir()) / "no_such_map.tga").string();
    // The message names the file by its path in the table, not by the path that was tried, which
    // ends in no_such_map.tga.
    EXPECT_EQ(loadMapLayer(data, files, GameFile::MapFeatures),
              "Le fichier data\\world\\maps\\base\\map_features.tga ne peut pas être lu !");
    // The old picture must survive, so the layer may be replaced only once the new file has been
    // read and decoded.
    EXPECT_EQ(data.layers[LayerIndex::Features], picture({"RG"}));
}

} // namespace
} // namespace campaign
