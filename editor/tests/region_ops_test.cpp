// The region panel's rules: colours kept unique and never reserved, creation, deletion with its
// heir, reordering, the settlement and port moves, and the form shown and stored back.
#include "editor/region_ops.h"
#include "direct_change.h"

#include "two_regions.h"

#include "campaign/colour.h"

#include <gtest/gtest.h>

#include <set>

namespace editor {
namespace {

using campaign::colourFromRgb;
using campaign::LayerIndex;
using namespace fixture;

// Compares through pixelHasColour rather than on raw pixels. On the 4 × 4 fixture map,
// twoRegions() gives 8 pixels of north, 4 of stray and 2 of south, and the counts expected below
// are built from those.
int countPixels(const campaign::CampaignData& data, LayerIndex layer, campaign::Colour c)
{
    int n = 0;
    for (platform::Pixel p : data.layers[layer].pixels())
        n += campaign::pixelHasColour(p, c);
    return n;
}

// Regions are selected by colour, not by index, so a selection can hold a colour that no region
// has. The tests use -1 for nothing selected and stray for such a lost selection.
EditorState selecting(campaign::Colour c)
{
    EditorState state;
    state.selectedColour = c;
    return state;
}

// Each refusal is told apart by its result code. A region's own colour is refused as used like any
// other region's, so asking for the present colour is not a silent success.
TEST(RegionColour, RecolourAnswersByTheColourAsked)
{
    struct Case {
        const char* what;
        std::int32_t selected;
        campaign::Colour asked;
        int result;
    };
    const Case cases[] = {
        {"its own colour counts as used", north, north, colourUsed},
        {"another region's colour", north, south, colourUsed},
        {"a sea colour", north, sea, colourReserved},
        {"another sea colour", north, colourFromRgb(41, 141, 243), colourReserved},
        {"white, the port marker", north, colourFromRgb(255, 255, 255), colourReserved},
        {"nothing selected", -1, colourFromRgb(1, 2, 3), colourNoSelection},
        {"a selected colour no region has", stray, colourFromRgb(1, 2, 3), colourLost},
    };
    for (const Case& c : cases) {
        // Fresh data for each case, with a copy kept beside it, so a change made by one refused
        // call can't hide in the next case.
        campaign::CampaignData data = twoRegions();
        const campaign::CampaignData before = data;
        EditorState state = selecting(c.selected);
        std::mt19937 random(1);
        EXPECT_EQ(changeRegionColour(Direct(data, state), c.asked, random), c.result) << c.what;
        // A lost selection is the one refusal where the layers are not compared: stray is painted
        // on four pixels of row 1, and the test leaves open what happens to them. The region list
        // must stay the same in that case too.
        if (c.result != colourLost) {
            EXPECT_EQ(data.layers, before.layers) << c.what;
        }
        EXPECT_EQ(data.regions, before.regions) << c.what;
    }
}

// A region and its territory are tied together by colour alone, so the record, the pixels and the
// selection have to change together. If one kept the old colour, the region would lose its land or
// the selection would point at nothing.
TEST(RegionColour, RecolourMovesTheRegionItsPixelsAndTheSelection)
{
    campaign::CampaignData data = twoRegions();
    EditorState state = selecting(north);
    std::mt19937 random(1);
    const campaign::Colour fresh = colourFromRgb(1, 2, 3);
    ASSERT_EQ(changeRegionColour(Direct(data, state), fresh, random), colourChanged);
    EXPECT_EQ(data.regions[0].colour, fresh);
    EXPECT_EQ(state.selectedColour, fresh);
    EXPECT_EQ(countPixels(data, LayerIndex::Regions, north), 0);
    // North covers the two top rows of four tiles, so 2 × 4 = 8 pixels must carry the new colour.
    EXPECT_EQ(countPixels(data, LayerIndex::Regions, fresh), 8);
    EXPECT_EQ(countPixels(data, LayerIndex::Regions, south), 2); // untouched
}

// Asking for colour 0 makes changeRegionColour draw one itself and return it. The same int carries
// a result code when a colour is asked for, as in the tests above.
TEST(RegionColour, RandomColoursAreNeverReservedOrUsed)
{
    campaign::CampaignData data = twoRegions();
    EditorState state; // works without a selection
    // Two hundred separate seeds, each with its own generator, check the rule over many first
    // draws while every run stays repeatable.
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        std::mt19937 random(seed);
        const int c = changeRegionColour(Direct(data, state), 0, random);
        EXPECT_FALSE(campaign::isReservedRegionColour(c));
        EXPECT_NE(c, north);
        EXPECT_NE(c, south);
        EXPECT_GE(c, 1);
    }
    // A map whose regions hold nearly every colour still gets the few that are free.
    campaign::CampaignData full;
    full.layers = makeLayers(1, 1);
    std::set<campaign::Colour> used;
    // Fills the plane of colours whose blue is 0: 256 × 256 = 65536 colours, of which only (5, 6,
    // 0) is left out, so 65535 regions are made. Colours with any other blue stay free.
    for (int g = 0; g < 256; ++g)
        for (int r = 0; r < 256; ++r)
            if (!(r == 5 && g == 6)) {
                campaign::Region region;
                region.colour = colourFromRgb(r, g, 0);
                full.regions.push_back(region);
            }
    std::mt19937 random(3);
    for (int i = 0; i < 50; ++i) {
        const int c = changeRegionColour(Direct(full, state), 0, random);
        // With that plane taken, a free colour either has some blue or is exactly (5, 6, 0). Any
        // other answer would be a colour that a region already uses.
        EXPECT_TRUE(campaign::blueOf(c) != 0 || c == colourFromRgb(5, 6, 0));
    }
    // Drawing a colour without a selection must not create one: state went through all the calls
    // above and still holds -1.
    EXPECT_EQ(state.selectedColour, -1);
}

// Each list gets a first entry that the new region should pick up, and factions and music types
// get a second one, so taking the wrong row would show.
TEST(RegionCreate, AddsADefaultRegionOnceUntilItIsRenamed)
{
    campaign::CampaignData data = twoRegions();
    data.factions.resize(2);
    data.factions[0].name = "first";
    data.factions[1].name = "second";
    data.rebelTypes = {{"brigands", "Brigands"}};
    data.musicTypes = {"northern", "southern"};
    data.religions.resize(2);
    EditorState state = selecting(north);
    std::mt19937 random(7);
    ASSERT_TRUE(createRegion(Direct(data, state), random).ok());
    ASSERT_EQ(data.regions.size(), 3u);
    // This reference points into data.regions and stays usable because only copies of data are
    // changed further down.
    const campaign::Region& made = data.regions.back();
    EXPECT_EQ(state.selectedColour, made.colour);
    EXPECT_FALSE(campaign::isReservedRegionColour(made.colour));
    EXPECT_EQ(made.name, "New_Province");
    EXPECT_EQ(made.displayName, "Nouvelle région");
    EXPECT_EQ(made.settlement.name, "New_City");
    EXPECT_EQ(made.settlement.displayName, "Nouvelle ville");
    EXPECT_EQ(made.creatorFaction, "first");
    EXPECT_EQ(made.ownerFaction, "first");
    EXPECT_EQ(made.rebelType, "brigands");
    EXPECT_EQ(made.musicType, "northern");
    EXPECT_EQ(made.resources, "none");
    EXPECT_EQ(made.farmingLevel, 1);
    EXPECT_EQ(made.triumphValue, 5);
    // The whole 100 goes to the first religion, so a new region starts with a total that
    // religionTotalIsRight accepts.
    EXPECT_EQ(made.religionShares[0], 100);
    // Creation adds a record and selects it but paints nothing, so the new region starts without
    // territory.
    EXPECT_EQ(countPixels(data, LayerIndex::Regions, made.colour), 0);

    // Any one default name left blocks the next one.
    for (int field = 0; field < 4; ++field) {
        campaign::CampaignData again = data;
        campaign::Region& r = again.regions.back();
        r.name = field == 0 ? "New_Province" : "Kept";
        r.displayName = field == 1 ? "Nouvelle région" : "Gardée";
        r.settlement.name = field == 2 ? "New_City" : "KeptTown";
        r.settlement.displayName = field == 3 ? "Nouvelle ville" : "Ville gardée";
        EXPECT_EQ(createRegion(Direct(again, state), random).error, "Vous devez ajouter les nouvelles régions unes par unes !")
            << field;
        // The count stays at 3, so the refusal comes without a half-made region being left in the
        // list.
        EXPECT_EQ(again.regions.size(), 3u);
    }
}

// Middle is named for its place on the map, where it takes over the four stray pixels of row 1. In
// the list it comes last: North 0, South 1, Middle 2. The deletion and reordering tests depend on
// that list order.
campaign::CampaignData threeRegions()
{
    // North on the top rows, South below it, a third region on row 1.
    campaign::CampaignData data = twoRegions();
    data.regions.push_back({});
    data.regions[2].name = "Middle";
    data.regions[2].colour = stray;
    return data;
}

// The heir is the neighbour above in the list, or the one below when the first region goes. Place
// on the map plays no part: Middle touches North's land as well as South's, yet it goes to South,
// which precedes it in the list.
TEST(RegionDelete, TheTerritoryGoesToTheRegionAboveOrBelowTheFirst)
{
    struct Case {
        const char* what;
        campaign::Colour doomed;
        campaign::Colour heir;
        // Counted in the list after the deletion. When North goes, South moves from 1 to 0, so the
        // expected index is 0.
        std::size_t heirIndex;
        // The heir's own pixels plus those it inherits: 2 + 8 for South after North, 8 + 2 for
        // North after South, and 2 + 4 for South after Middle.
        int heirPixels;
    };
    const Case cases[] = {
        {"the first gives to the second", north, south, 0, 10},
        {"the middle gives to the one above", south, north, 0, 10},
        {"the last gives to the one above", stray, south, 1, 6},
    };
    for (const Case& c : cases) {
        campaign::CampaignData data = threeRegions();
        // A reference into the region list, good only until deleteRegion removes an entry. Nothing
        // below that call may use it.
        campaign::Region& doomed = *selectedRegion(data, selecting(c.doomed));
        doomed.settlement = {};
        // City and port get the same tiles in every case, (1, 1) and (2, 1), which are Middle's
        // land. Their markers must therefore be found by the region's stored position, whichever
        // region is deleted.
        doomed.settlement.x = 1;
        doomed.settlement.y = 1;
        doomed.portX = 2;
        doomed.portY = 1;
        setColour(data.layers, LayerIndex::SettlementsAndPorts, 1, 1, campaign::overlayCityColour);
        setColour(data.layers, LayerIndex::SettlementsAndPorts, 2, 1, campaign::overlayPortColour);
        EditorState state = selecting(c.doomed);
        std::mt19937 random(1);
        const DeleteOutcome out = deleteRegion(Direct(data, state));
        ASSERT_TRUE(out.ok()) << c.what;
        EXPECT_EQ(data.regions.size(), 2u) << c.what;
        EXPECT_EQ(out.heir, c.heirIndex) << c.what;
        EXPECT_EQ(data.regions[out.heir].colour, c.heir) << c.what;
        EXPECT_EQ(state.selectedColour, c.heir) << c.what;
        EXPECT_EQ(countPixels(data, LayerIndex::Regions, c.doomed), 0) << c.what;
        EXPECT_EQ(countPixels(data, LayerIndex::Regions, c.heir), c.heirPixels) << c.what;
        // The overlay has 4 × 4 = 16 pixels, so a count of 16 background pixels means both the
        // city and the port marker were painted out.
        EXPECT_EQ(countPixels(data, LayerIndex::SettlementsAndPorts, campaign::overlaySettlementsBackground), 16)
            << c.what;
    }
}

// Two kinds of refusal: error for having no selection or only one region left, and fatal for a
// selected colour that no region carries.
TEST(RegionDelete, RefusesWithoutSelectionTheLastRegionAndALostSelection)
{
    campaign::CampaignData data = twoRegions();
    std::mt19937 random(1);
    EditorState none;
    EXPECT_EQ(deleteRegion(Direct(data, none)).error, "Aucune région n'est sélectionnée !");
    EditorState lost = selecting(stray);
    EXPECT_EQ(deleteRegion(Direct(data, lost)).fatal,
              "La région sélectionnée est introuvable, suppression impossible !");
    // Removing South leaves North alone, and the selection is valid, so the refusal can only come
    // from the rule that one region must remain.
    data.regions.pop_back();
    EditorState last = selecting(north);
    EXPECT_EQ(deleteRegion(Direct(data, last)).error, "Vous ne pouvez pas supprimer la dernière région !");
    EXPECT_EQ(data.regions.size(), 1u);
}

// The last argument is true for up and false for down. The refused calls cover the first row going
// up, the last going down and a row outside the list.
TEST(RegionOrder, ArrowsSwapNeighboursAndStopAtTheEnds)
{
    campaign::CampaignData data = threeRegions();
    EXPECT_FALSE(moveRegionRow(Direct(data), 0, true));
    EXPECT_FALSE(moveRegionRow(Direct(data), 2, false));
    EXPECT_FALSE(moveRegionRow(Direct(data), 7, true));
    // The order goes from North, South, Middle to North, Middle, South, and the move of row 0
    // downward then gives Middle, North, South.
    ASSERT_TRUE(moveRegionRow(Direct(data), 2, true));
    EXPECT_EQ(data.regions[1].name, "Middle");
    EXPECT_EQ(data.regions[2].name, "South");
    ASSERT_TRUE(moveRegionRow(Direct(data), 0, false));
    EXPECT_EQ(data.regions[0].name, "Middle");
    EXPECT_EQ(data.regions[1].name, "North");
}

// A settlement has both a stored position and a painted marker, and a move must change the two
// together. South's land is only (0, 0) and (1, 0), so those are the tiles it may move to.
TEST(RegionMoves, TheSettlementMovesWithinTheSelectedRegionOnly)
{
    campaign::CampaignData data = twoRegions();
    data.regions[1].settlement.x = 3;
    data.regions[1].settlement.y = 0;
    setColour(data.layers, LayerIndex::SettlementsAndPorts, 3, 0, campaign::overlayCityColour);
    const EditorState state = selecting(south);
    EXPECT_EQ(moveSettlement(Direct(data, state), {0, 3}), MarkerMove::Ignored); // North's land
    EXPECT_EQ(moveSettlement(Direct(data, state), {9, 0}), MarkerMove::Ignored); // off the map
    EXPECT_EQ(moveSettlement(Direct(data, selecting(-1)), {0, 0}), MarkerMove::Ignored);
    ASSERT_EQ(moveSettlement(Direct(data, state), {0, 0}), MarkerMove::Moved);
    EXPECT_EQ(data.regions[1].settlement.x, 0);
    EXPECT_EQ(data.regions[1].settlement.y, 0);
    EXPECT_EQ(data.layers.colourAt(LayerIndex::SettlementsAndPorts, 0, 0), campaign::overlayCityColour);
    // The old marker at (3, 0) must turn back to background, or the map would show the city twice.
    EXPECT_EQ(data.layers.colourAt(LayerIndex::SettlementsAndPorts, 3, 0), campaign::overlaySettlementsBackground);
}

// Port coordinates (0, 0) stand for no port, yet a real marker may be painted on that tile. A move
// has to tell these apart before it clears the old place.
TEST(RegionMoves, CityAndPortNeverShareAPixelAndNoneAtTheOriginPaintsNothingOut)
{
    // South's city stands at (1, 0), beside the sea at (2, 0); its port is none, (0, 0).
    campaign::CampaignData data = twoRegions();
    data.regions[1].settlement.x = 1;
    setColour(data.layers, LayerIndex::SettlementsAndPorts, 1, 0, campaign::overlayCityColour);
    // Another marker stands on (0, 0): a port of none must not paint it out.
    setColour(data.layers, LayerIndex::SettlementsAndPorts, 0, 0, campaign::overlayCityColour);
    const EditorState state = selecting(south);
    const campaign::CampaignData before = data;
    EXPECT_EQ(movePort(Direct(data, state), {1, 0}), MarkerMove::OnOtherMarker) << "the port onto the city";
    EXPECT_TRUE(data == before);

    campaign::CampaignData moved = data;
    // Only the stored position changes; the overlay still shows a city at (1, 0). As the port may
    // now go there, the check against the other marker goes by the region's coordinates, not by
    // the painted colour.
    moved.regions[1].settlement.x = 0; // the city at the origin, the port beside the sea
    ASSERT_EQ(movePort(Direct(moved, state), {1, 0}), MarkerMove::Moved);
    EXPECT_EQ(moved.layers.colourAt(LayerIndex::SettlementsAndPorts, 0, 0), campaign::overlayCityColour)
        << "the port had no place to paint out";
    const campaign::CampaignData withPort = moved;
    // The rule holds in both directions: the port now stands at (1, 0), so the city is turned away
    // and neither the record nor the layers change.
    EXPECT_EQ(moveSettlement(Direct(moved, state), {1, 0}), MarkerMove::OnOtherMarker) << "the city onto the port";
    EXPECT_TRUE(moved == withPort);
}

// Three answers are kept apart: Ignored for a tile that isn't the selected region's, NotBySea for
// its own land without sea on one of the four sides, and Moved. The sea tile itself belongs to no
// region, so it is ignored.
TEST(RegionMoves, APortNeedsTheSeaDirectlyBesideIt)
{
    // South holds (0, 0) and (1, 0) with the sea at (2, 0); a second sea at (1, 1) lies directly
    // below North's (1, 2) and only diagonally from North's (2, 2).
    campaign::CampaignData data = twoRegions();
    setColour(data.layers, LayerIndex::Regions, 1, 1, colourFromRgb(41, 141, 237));
    const EditorState southward = selecting(south);
    const EditorState northward = selecting(north);
    struct Row {
        const char* what;
        const EditorState* state;
        Point tile;
        MarkerMove result;
    };
    const Row rows[] = {
        {"sea directly to the right", &southward, {1, 0}, MarkerMove::Moved},
        {"sea only diagonally", &northward, {2, 2}, MarkerMove::NotBySea},
        {"sea directly below", &northward, {1, 2}, MarkerMove::Moved},
        {"inland, sea two tiles away", &southward, {0, 0}, MarkerMove::NotBySea},
        {"another region's land", &southward, {0, 3}, MarkerMove::Ignored},
        {"the sea itself", &southward, {2, 0}, MarkerMove::Ignored},
    };
    for (const Row& r : rows) {
        // Each row works on its own copy, so a port placed by one row is not there for the next.
        // The unchanged data also serves as the comparison for refused moves.
        campaign::CampaignData d = data;
        const MarkerMove got = movePort(Direct(d, *r.state), r.tile);
        EXPECT_EQ(got, r.result) << r.what;
        const campaign::Region& region = *selectedRegion(d, *r.state);
        if (got == MarkerMove::Moved) {
            EXPECT_EQ(region.portX, r.tile.x) << r.what;
            EXPECT_EQ(d.layers.colourAt(LayerIndex::SettlementsAndPorts, r.tile.x, r.tile.y),
                      campaign::overlayPortColour)
                << r.what;
        } else {
            EXPECT_EQ(d.layers, data.layers) << r.what;
            // The fixture gives no region a port, so a refused move must leave portX at 0.
            EXPECT_EQ(region.portX, 0) << r.what;
        }
    }
}

// Data for the form tests, chosen so that mix-ups show: creator and owner are different factions,
// and the rebel, mercenary and music entries are second in their lists. South's names are there to
// clash with.
campaign::CampaignData panelData()
{
    campaign::CampaignData data = twoRegions();
    data.factions.resize(2);
    data.factions[0].name = "first";
    data.factions[1].name = "second";
    data.rebelTypes = {{"brigands", "Brigands"}, {"pirates", "Pirates"}};
    data.mercenaryPools.resize(2);
    data.mercenaryPools[0].name = "hills";
    data.mercenaryPools[1].name = "coast";
    data.musicTypes = {"northern", "southern"};
    data.religions = {{"old", "Anciens"}, {"new", "Nouveaux"}, {"none", "Aucune"}};
    campaign::Region& r = data.regions[0];
    r.creatorFaction = "second";
    r.ownerFaction = "first";
    r.rebelType = "pirates";
    r.mercenaryPool = "coast";
    r.musicType = "southern";
    r.settlement.name = "Nordburg";
    r.settlement.displayName = "Burg du Nord";
    // Irregular on purpose: tabs separate the buildings while the space inside the first entry
    // belongs to it, and the stray spaces around market have to be trimmed.
    r.settlement.buildings = "core_building wooden_wall\t market  ";
    r.settlement.isCastle = 1;
    r.settlement.level = 3;
    r.settlement.population = 5000;
    r.resources = "iron, wool,silver";
    r.religionShares = {60, 30, 10};
    r.triumphValue = 7;
    r.farmingLevel = 3;
    data.regions[1].settlement.name = "Sudburg";
    data.regions[1].settlement.displayName = "Burg du Sud";
    data.regions[1].resources = "none";
    return data;
}

// Victory conditions refer to regions by key, in tab-separated entries that may carry a number
// after a comma. A rename must replace the key and keep the number: North,3 becomes Nordland,3.
TEST(RegionKeys, VictoryConditionsFollowARenamedKeyAndDropADeletedOne)
{
    campaign::CampaignData data = twoRegions();
    data.regions[0].settlement.name = "Nordburg";
    data.regions[1].settlement.name = "Sudburg";
    data.regions[1].settlement.displayName = "Burg du Sud";
    data.factions.resize(2);
    data.factions[0].name = "first";
    data.factions[0].longCampaign.holdRegions = "North,3\tSouth";
    data.factions[0].shortCampaign.holdRegions = "North";
    data.factions[1].name = "second";
    data.factions[1].longCampaign.holdRegions = "Southern,1";
    RegionForm form = regionForm(data, data.regions[0]);
    form.name = "Nordland";
    ASSERT_TRUE(validateRegion(Direct(data, selecting(north)), form).ok());
    EXPECT_EQ(data.factions[0].longCampaign.holdRegions, "Nordland,3\tSouth");
    EXPECT_EQ(data.factions[0].shortCampaign.holdRegions, "Nordland");
    EXPECT_EQ(data.factions[1].longCampaign.holdRegions, "Southern,1") << "a longer key that starts alike stays";

    // Characters on the deleted region's land stay there, which the question says.
    data.characters.resize(2);
    data.characters[0].x = 1; // South's land
    data.characters[1].x = 1;
    // This character has the same coordinates as the first but is only a record, so the question
    // speaks of one person and uses the singular.
    data.characters[1].isRecord = 1; // off the map
    EXPECT_EQ(deletionQuestion(data, selecting(south)),
              "Supprimer la région « Sudmark » ? Sa ville « Burg du Sud » sera perdue.\r\nLe personnage qui s'y trouve "
              "restera sur le territoire de « Nordmark ».");
    EXPECT_EQ(deletionQuestion(data, selecting(-1)), "");
    ASSERT_TRUE(deleteRegion(Direct(data, selecting(south))).ok());
    // South's entry goes together with the tab before it, leaving no empty entry at the end.
    EXPECT_EQ(data.factions[0].longCampaign.holdRegions, "Nordland,3");
}

// The form holds rows and lists where the region holds names and joined text, so this checks the
// translation in both directions. The values survive, but the separators come back in one regular
// form.
TEST(RegionForm, ShowsARegionAndStoresItBackUnchanged)
{
    campaign::CampaignData data = panelData();
    const RegionForm form = regionForm(data, data.regions[0]);
    EXPECT_EQ(form.creatorRow, 1);
    EXPECT_EQ(form.ownerRow, 0);
    EXPECT_EQ(form.rebelRow, 1);
    // The mercenary list has an extra first row for no pool, so coast, at index 1 of the pools, is
    // shown as row 2. The other lists have no such shift.
    EXPECT_EQ(form.mercenaryRow, 2);
    EXPECT_EQ(form.musicRow, 1);
    EXPECT_EQ(form.levelRow, 3);
    EXPECT_EQ(form.kind, SettlementKind::Castle);
    EXPECT_EQ(form.buildings, (std::vector<std::string>{"core_building wooden_wall", "market"}));
    EXPECT_EQ(form.resources, (std::vector<std::string>{"iron", "wool", "silver"}));
    EXPECT_EQ(form.religionShares, (std::vector<int>{60, 30, 10}));
    // The word none stands for an empty resource list. It must not appear as a resource in the
    // form, and an empty list is written back as none below.
    EXPECT_EQ(regionForm(data, data.regions[1]).resources, std::vector<std::string>{});
    EXPECT_EQ(regionForm(data, data.regions[1]).mercenaryRow, 0);

    // The region's creator is second, so the two differ. Storing a form with an unchanged creator
    // row must not overwrite the settlement's own value.
    data.regions[0].settlement.creatorFaction = "first"; // descr_strat.txt's, apart from the region's
    ASSERT_TRUE(validateRegion(Direct(data, selecting(north)), form).ok());
    EXPECT_EQ(data.regions[0].settlement.creatorFaction, "first") << "the creator was not changed here";
    EXPECT_EQ(data.regions[0].settlement.buildings, "core_building wooden_wall\tmarket");
    EXPECT_EQ(data.regions[0].resources, "iron, wool, silver");
    ASSERT_TRUE(validateRegion(Direct(data, selecting(south)), regionForm(data, data.regions[1])).ok());
    EXPECT_EQ(data.regions[1].resources, "none");
}

// Every field is set to a value other than the one panelData() gave, so a field that is forgotten
// on the way back keeps its old value and fails.
TEST(RegionForm, EveryEditedFieldReachesTheRegion)
{
    campaign::CampaignData data = panelData();
    data.regions[0].settlement.creatorFaction = "second";
    RegionForm form = regionForm(data, data.regions[0]);
    form.name = "Northland";
    form.displayName = "Terre du Nord";
    form.settlementName = "Nordstadt";
    form.settlementDisplayName = "Ville du Nord";
    form.triumphValue = 12;
    form.farmingLevel = 4;
    // Here the creator row really changes, from 1 to 0, and then the settlement's creator has to
    // change along with the region's.
    form.creatorRow = 0;
    form.ownerRow = 1;
    form.rebelRow = 0;
    form.mercenaryRow = 0;
    form.musicRow = 0;
    form.population = 9000;
    form.levelRow = 5;
    form.kind = SettlementKind::Town;
    form.buildings = {};
    form.resources = {"gold"};
    form.religionShares = {60, 60, 0};
    ASSERT_TRUE(validateRegion(Direct(data, selecting(north)), form).ok());
    const campaign::Region& r = data.regions[0];
    EXPECT_EQ(r.name, "Northland");
    EXPECT_EQ(r.displayName, "Terre du Nord");
    EXPECT_EQ(r.settlement.name, "Nordstadt");
    EXPECT_EQ(r.settlement.displayName, "Ville du Nord");
    EXPECT_EQ(r.triumphValue, 12);
    EXPECT_EQ(r.farmingLevel, 4);
    EXPECT_EQ(r.creatorFaction, "first");
    EXPECT_EQ(r.settlement.creatorFaction, "first") << "the settlement's creator follows the region's";
    EXPECT_EQ(r.ownerFaction, "second");
    EXPECT_EQ(r.rebelType, "brigands");
    // Mercenary row 0 is a real choice, no pool, so it clears the name. Row -1 in the next test
    // means something else and keeps it.
    EXPECT_EQ(r.mercenaryPool, "");
    EXPECT_EQ(r.musicType, "northern");
    EXPECT_EQ(r.settlement.population, 9000);
    EXPECT_EQ(r.settlement.level, 5);
    EXPECT_EQ(r.settlement.isCastle, 0);
    EXPECT_EQ(r.settlement.buildings, "");
    EXPECT_EQ(r.resources, "gold");
    // Not checked: a total other than 100 is stored as it is.
    EXPECT_EQ(r.religionShares[0], 60);
    EXPECT_EQ(r.religionShares[1], 60);
    EXPECT_EQ(religionTotal(form.religionShares), 120);
    EXPECT_FALSE(religionTotalIsRight(120));
    EXPECT_TRUE(religionTotalIsRight(religionTotal({60, 30, 10})));
}

// A region may name something that the loaded lists don't contain. Its row is then -1, and storing
// must leave the name alone, or merely opening and confirming the form would lose it.
TEST(RegionForm, DropDownsWithoutARowKeepWhatTheRegionHad)
{
    campaign::CampaignData data = panelData();
    campaign::Region& r = data.regions[0];
    r.creatorFaction = "gone";
    r.rebelType = "vanished";
    r.mercenaryPool = "elsewhere";
    r.musicType = "unknown";
    const RegionForm form = regionForm(data, r);
    EXPECT_EQ(form.creatorRow, -1);
    EXPECT_EQ(form.rebelRow, -1);
    EXPECT_EQ(form.mercenaryRow, -1);
    EXPECT_EQ(form.musicRow, -1);
    ASSERT_TRUE(validateRegion(Direct(data, selecting(north)), form).ok());
    EXPECT_EQ(r.creatorFaction, "gone");
    EXPECT_EQ(r.rebelType, "vanished");
    EXPECT_EQ(r.mercenaryPool, "elsewhere");
    EXPECT_EQ(r.musicType, "unknown");
    RegionForm none = form;
    // With neither town nor castle chosen, the stored flag stays as it was. Town, by contrast,
    // writes 0 in the test above.
    none.kind = SettlementKind::None;
    r.settlement.isCastle = 1;
    ASSERT_TRUE(validateRegion(Direct(data, selecting(north)), none).ok());
    EXPECT_EQ(r.settlement.isCastle, 1);
}

// Each case frees one more name than the one before, so the message shows which check comes next:
// region key, city key, region name, city name. An empty message means the form is accepted.
TEST(RegionForm, UniquenessIsCheckedInOrderAndStoresNothingOnRefusal)
{
    const campaign::CampaignData start = panelData();
    struct Case {
        const char* what;
        std::string name, settlementName, displayName, settlementDisplayName;
        std::string message;
    };
    const Case cases[] = {
        {"the key first, even with every name taken", "South", "Sudburg", "Sudmark", "Burg du Sud",
         "L'identifiant South est déjà attribué à une autre région !"},
        {"then the city's key", "Fresh", "Sudburg", "Sudmark", "Burg du Sud",
         "L'identifiant Sudburg est déjà attribué à une autre ville !"},
        {"then the region's name", "Fresh", "FreshTown", "Sudmark", "Burg du Sud",
         "Une autre région s'appelle déjà 'Sudmark' !"},
        {"then the city's name", "Fresh", "FreshTown", "Neu", "Burg du Sud",
         "Une autre ville s'appelle déjà 'Burg du Sud' !"},
        {"the region's own names are no clash", "North", "Nordburg", "Nordmark", "Burg du Nord", ""},
    };
    for (const Case& c : cases) {
        campaign::CampaignData data = start;
        RegionForm form = regionForm(data, data.regions[0]);
        form.name = c.name;
        form.settlementName = c.settlementName;
        form.displayName = c.displayName;
        form.settlementDisplayName = c.settlementDisplayName;
        // A changed value that clashes with nothing. If fields were stored before the name checks
        // had finished, this 19 would show up in the comparison with start.
        form.triumphValue = 19;
        const RegionOutcome out = validateRegion(Direct(data, selecting(north)), form);
        EXPECT_EQ(out.error, c.message) << c.what;
        if (!c.message.empty()) {
            EXPECT_EQ(data.regions, start.regions) << c.what;
        }
    }
    campaign::CampaignData data = start;
    // An empty form is enough here, since the selection itself is what gets refused: an error for
    // none, fatal for a lost one.
    EXPECT_EQ(validateRegion(Direct(data, selecting(-1)), {}).error, "Aucune région n'est sélectionnée !");
    EXPECT_EQ(validateRegion(Direct(data, selecting(stray)), {}).fatal,
              "La région sélectionnée est introuvable, mise à jour impossible !");
}

} // namespace
} // namespace editor
