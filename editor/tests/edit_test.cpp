// Edits through the session's one door on the example campaign: each kind taken back and done
// again byte for byte, a stroke kept as its pixels, a long random run of edits, undos and redos
// against replaying what was kept, and the unsaved state across edits, undos and saves.
#include "editor/drawing_tools.h"
#include "editor/editor_session.h"
#include "editor/faction_ops.h"
#include "editor/options_ops.h"
#include "editor/region_ops.h"
#include "editor/texts.h"

#include "map_fixture.h"

#include "assets/example_mod.h"
#include "campaign/colour.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace editor {
namespace {

using campaign::CampaignData;
using campaign::LayerIndex;

// Turns a warning or fatal message from loading into a test failure and ignores progress.
// ADD_FAILURE doesn't stop the function it stands in, so loading carries on and further messages
// are reported too.
class Quiet : public campaign::LoadingReport {
public:
    void progress(int) override {}
    void warning(const std::string& text) override { ADD_FAILURE() << text; }
    void fatal(const std::string& text) override { ADD_FAILURE() << text; }
};

// The example campaign as the editor loads it, read once for every test of the program.
const CampaignData& exampleCampaign()
{
    // The lambda runs at the first call only; later calls return the same object, so tests share
    // one loaded campaign and must not change it. The checks inside are EXPECT and not ASSERT
    // because ASSERT returns without a value, which a lambda returning CampaignData can't do.
    // `folder` ends with the lambda, while modFolder keeps its path as text.
    static const CampaignData loaded = [] {
        platform::testing::TempFolder folder("edit_test");
        std::string failed;
        EXPECT_TRUE(assets::writeExampleMod(folder / "mod", assets::ModSize::Small, failed)) << failed;
        CampaignData data;
        data.modFolder = (folder / "mod").string();
        const campaign::GameFilesCheck files = campaign::checkGameFiles(data.modFolder);
        EXPECT_TRUE(files.ok()) << files.missing;
        Quiet report;
        EXPECT_TRUE(campaign::runLoading(data, files.paths, report));
        return data;
    }();
    return loaded;
}

// An edit with its parameters chosen, ready to be made on a session in the state it was chosen
// for (and so to be made again on a replay that reaches that state).
using Step = std::function<void(EditorSession&)>;
// Chooses an edit of one kind for the campaign as it is.
using Kind = std::function<Step(const CampaignData&, std::mt19937&)>;

// Gives 0 to n - 1, both included. The test for zero is needed because n is unsigned: 0 - 1 would
// wrap to the largest value. An empty collection therefore gives 0, which is not a valid index
// into it, and draws nothing from `random`.
int below(std::mt19937& random, std::size_t n) { return n ? int(std::uniform_int_distribution<std::size_t>(0, n - 1)(random)) : 0; }
campaign::Colour anyColour(std::mt19937& random) { return campaign::Colour(std::uniform_int_distribution<int>(0, 0xFFFFFF)(random)); }

// The session's selection is a region's colour, not its index, so the index is looked up at the
// moment the step runs. An index past the last region selects nothing (-1).
void selectRegion(EditorSession& s, std::size_t index)
{
    s.state.selectedColour = index < s.data().regions.size() ? s.data().regions[index].colour : -1;
}

// A tile of region `index`, the `pick`-th of its tiles (or of those beside a sea), if it has one.
std::optional<Point> tileOf(const CampaignData& data, std::size_t index, int pick, bool bySea)
{
    // Collects the region's matching tiles row by row, then takes `pick` modulo their number: with
    // 3 tiles, pick 7 gives the tile at position 1. `index` must name an existing region and
    // `pick` must not be negative.
    const platform::Image& layer = data.layers[LayerIndex::Regions];
    std::vector<Point> tiles;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            if (data.layers.colourAt(LayerIndex::Regions, x, y) != data.regions[index].colour)
                continue;
            // Only the four direct neighbours count; a tile that touches the sea at a corner alone
            // is not beside it.
            const auto sea = [&](int dx, int dy) {
                return isSeaColour(data.layers.colourAt(LayerIndex::Regions, x + dx, y + dy));
            };
            if (!bySea || sea(1, 0) || sea(-1, 0) || sea(0, 1) || sea(0, -1))
                tiles.push_back({x, y});
        }
    if (tiles.empty())
        return std::nullopt;
    return tiles[std::size_t(pick) % tiles.size()];
}

// The tools' position, whichever grid the layer uses.
void aimAt(EditorState& state, Point at)
{
    state.hoverTileX = state.hoverVertexX = at.x;
    state.hoverTileY = state.hoverVertexY = at.y;
}

const std::vector<std::pair<const char*, Kind>>& kinds()
{
    // Each entry draws its choices from the generator while the Step is being made, and the Step
    // holds them by value. It keeps no reference to the campaign or the generator, so running it
    // again on an equal state makes the same edit. A draw inside the Step from a shared generator
    // would break the replay test. The options entry has to stay last, since the unsaved-state
    // test takes kinds().back().
    static const std::vector<std::pair<const char*, Kind>> all = {
        {"a pencil stroke over several turns", [](const CampaignData& d, std::mt19937& r) -> Step {
             const auto layer = LayerIndex(below(r, 5));
             const platform::Image& image = d.layers[layer];
             const Point start{below(r, std::size_t(image.width())), below(r, std::size_t(image.height()))};
             const campaign::Colour colour = anyColour(r);
             return [=](EditorSession& s) {
                 s.state.toolColour = colour;
                 // Six turns in a zigzag from the start: offsets (0,0), (0,1), (1,0), (1,1),
                 // (2,0), (2,1). A start on the last column or row takes some of them past the
                 // edge of the layer.
                 for (int i = 0; i < 6; ++i) {
                     aimAt(s.state, {start.x + i / 2, start.y + i % 2});
                     s.apply(texts::strokeEdit, [&](Change& c) { applyPencil(c, layer); },
                             EditorSession::Joining::Stroke);
                 }
                 // Closes the stroke, so that the next one opens an entry of its own. The random
                 // run relies on this: it expects a step that changes something to add exactly one
                 // entry to the history.
                 s.endStroke();
             };
         }},
        {"a fill", [](const CampaignData& d, std::mt19937& r) -> Step {
             const auto layer = LayerIndex(below(r, 5));
             const platform::Image& image = d.layers[layer];
             const Point at{below(r, std::size_t(image.width())), below(r, std::size_t(image.height()))};
             const campaign::Colour colour = anyColour(r);
             return [=](EditorSession& s) {
                 s.state.toolColour = colour;
                 aimAt(s.state, at);
                 s.apply(texts::fillEdit, [&](Change& c) { applyFill(c, layer); });
             };
         }},
        {"a region recoloured", [](const CampaignData& d, std::mt19937& r) -> Step {
             const std::size_t index = std::size_t(below(r, d.regions.size()));
             const campaign::Colour colour = randomRegionColour(d, r);
             return [=](EditorSession& s) {
                 selectRegion(s, index);
                 // The colour is already chosen above. This generator is default-constructed,
                 // which gives it a fixed seed, so even a draw from it would be the same on each
                 // run of the step.
                 std::mt19937 unused;
                 s.apply(texts::recolourEdit, [&](Change& c) { return changeRegionColour(c, colour, unused); });
             };
         }},
        {"a region created", [](const CampaignData&, std::mt19937& r) -> Step {
             // createRegion draws while the edit is being made, so the step keeps a seed and not a
             // generator. Each run starts a new generator from that seed and gets the same draws;
             // a generator kept between runs would have moved on by the replay.
             const unsigned seed = unsigned(r());
             return [=](EditorSession& s) {
                 std::mt19937 random(seed);
                 s.apply(texts::createEdit, [&](Change& c) { return createRegion(c, random); });
             };
         }},
        {"a region deleted", [](const CampaignData& d, std::mt19937& r) -> Step {
             const std::size_t index = std::size_t(below(r, d.regions.size()));
             return [=](EditorSession& s) {
                 selectRegion(s, index);
                 s.apply(texts::deleteEdit, [](Change& c) { return deleteRegion(c); });
             };
         }},
        {"a row moved", [](const CampaignData& d, std::mt19937& r) -> Step {
             const std::size_t index = std::size_t(below(r, d.regions.size()));
             const bool up = r() % 2 == 0;
             return [=](EditorSession& s) {
                 s.apply(texts::rowUpEdit, [&](Change& c) { return moveRegionRow(c, index, up); });
             };
         }},
        {"a settlement moved", [](const CampaignData& d, std::mt19937& r) -> Step {
             const std::size_t index = std::size_t(below(r, d.regions.size()));
             const std::optional<Point> tile = tileOf(d, index, int(r() % 1000), false);
             return [=](EditorSession& s) {
                 selectRegion(s, index);
                 // Without a tile the step makes no edit and the undo count stays as it was, which
                 // both tests using these steps read as a choice to pass over.
                 if (tile)
                     s.apply(texts::moveCityEdit, [&](Change& c) { return moveSettlement(c, *tile); });
             };
         }},
        {"a port moved", [](const CampaignData& d, std::mt19937& r) -> Step {
             const std::size_t index = std::size_t(below(r, d.regions.size()));
             const std::optional<Point> tile = tileOf(d, index, int(r() % 1000), true);
             return [=](EditorSession& s) {
                 selectRegion(s, index);
                 if (tile)
                     s.apply(texts::movePortEdit, [&](Change& c) { return movePort(c, *tile); });
             };
         }},
        {"a region validated", [](const CampaignData& d, std::mt19937& r) -> Step {
             const std::size_t index = std::size_t(below(r, d.regions.size()));
             // The form starts from the region as it stands, so what the lines below don't
             // overwrite keeps its present value.
             RegionForm form = regionForm(d, d.regions[index]);
             form.displayName = "Province " + std::to_string(r());
             // 400 to 70399.
             form.population = 400 + below(r, 70000);
             form.resources = {"wine", "iron"};
             // Not every form need have shares, and element 0 of an empty list must not be
             // touched. The share drawn is 0 to 100.
             if (!form.religionShares.empty())
                 form.religionShares[0] = below(r, 101);
             return [=](EditorSession& s) {
                 selectRegion(s, index);
                 s.apply(texts::validateRegionEdit, [&](Change& c) { return validateRegion(c, form); });
             };
         }},
        {"a faction validated", [](const CampaignData& d, std::mt19937& r) -> Step {
             const std::size_t index = std::size_t(below(r, d.factions.size()));
             FactionForm form = factionForm(d, index);
             form.denari = below(r, 999999);
             form.aiLabel = "label_" + std::to_string(r() % 100);
             form.primaryColour = anyColour(r);
             return [=](EditorSession& s) {
                 s.apply(texts::validateFactionEdit, [&](Change& c) { return validateFaction(c, index, form); });
             };
         }},
        {"the options validated", [](const CampaignData& d, std::mt19937& r) -> Step {
             OptionsForm form = optionsForm(d.options);
             form.startYear = below(r, 2000);
             // From 0.01 to 99.99 in steps of 0.01; the 1 added to the draw keeps it from being
             // zero.
             form.timescale = timescaleText(0.01 * (1 + below(r, 9999)));
             form.advanced.push_back("option_" + std::to_string(r() % 100));
             return [=](EditorSession& s) {
                 // The form is stored over a copy of the options the session holds when the step
                 // runs, and the edit then sets that copy whole.
                 campaign::CampaignOptions stored = s.data().options;
                 storeOptions(form, stored);
                 s.apply(texts::validateOptionsEdit, [&](Change& c) { c.setOptions(stored); });
             };
         }},
    };
    return all;
}

// The editor state is replaced after the campaign is set, so each test starts with the default
// selection, tool colour and hover position, whatever the session held before.
EditorSession& freshSession(EditorSession& s)
{
    s.setCampaign(exampleCampaign());
    s.state = EditorState{};
    return s;
}

TEST(Edits, EachKindIsTakenBackAndDoneAgainByteForByte)
{
    for (const auto& [what, kind] : kinds()) {
        // Some choices change nothing (a port inland, a fill on its own colour): the first seed
        // whose choice changes the campaign stands for the kind.
        bool tried = false;
        // Seeds 1 to 59, each on a new session, so a choice that changed nothing leaves no trace
        // in the next try.
        for (unsigned seed = 1; seed < 60 && !tried; ++seed) {
            EditorSession s;
            freshSession(s);
            std::mt19937 random(seed);
            const Step step = kind(s.data(), random);
            const CampaignData before = s.data();
            step(s);
            if (s.undoCount() == 0)
                continue;
            // Noted before the undo, because taking the edit back may change the selection; the
            // redo has to bring this one back.
            const std::int32_t selectedAfter = s.state.selectedColour;
            tried = true;
            EXPECT_EQ(s.undoCount(), 1u) << what << ": one edit, however many turns";
            EXPECT_TRUE(s.modified()) << what;
            const CampaignData after = s.data();
            EXPECT_NE(after, before) << what;
            ASSERT_TRUE(s.undo()) << what;
            EXPECT_TRUE(s.data() == before) << what << ": undo gives back the campaign and its layers";
            EXPECT_FALSE(s.modified()) << what << ": back where it was loaded";
            ASSERT_TRUE(s.redo()) << what;
            EXPECT_TRUE(s.data() == after) << what << ": redo gives the edited campaign again";
            EXPECT_EQ(s.state.selectedColour, selectedAfter) << what;
            EXPECT_FALSE(s.canRedo()) << what;
        }
        // Without this check a kind that changed nothing under all 59 seeds would pass with none
        // of the checks above having run.
        EXPECT_TRUE(tried) << what << " never changed anything";
    }
}

TEST(Edits, AStrokeKeepsItsPixelsNotItsLayer)
{
    EditorSession s;
    CampaignData big;
    big.layers = fixture::makeLayers(1000, 1000);
    s.setCampaign(std::move(big));
    s.state.toolColour = campaign::colourFromRgb(41, 140, 233);
    for (int i = 0; i < 50; ++i) {
        // Fifty turns along x 10 to 59, with y going round 500, 501 and 502.
        s.state.hoverTileX = 10 + i;
        s.state.hoverTileY = 500 + i % 3;
        s.apply(texts::strokeEdit, [](Change& c) { applyPencil(c, LayerIndex::Regions); },
                EditorSession::Joining::Stroke);
    }
    s.endStroke();
    EXPECT_EQ(s.undoCount(), 1u);
    // The bound is 64 bytes for each of the 50 turns, 3200 in all, so a kept copy of the layer
    // would exceed it by far.
    EXPECT_LT(s.historyBytes(), 50u * 64u) << "a 1000 × 1000 layer is 4 MB";

    // A fill of the whole features layer (one colour) keeps its rows, not its pixels.
    s.state.toolColour = campaign::colourFromRgb(0, 0, 255);
    s.state.hoverTileX = s.state.hoverTileY = 0;
    s.apply(texts::fillEdit, [](Change& c) { applyFill(c, LayerIndex::Features); });
    EXPECT_EQ(s.undoCount(), 2u);
    // 64 bytes for each of the 1000 rows, 64000 in all. The stroke is still in the history and
    // counts towards this too.
    EXPECT_LT(s.historyBytes(), 1000u * 64u);
    EXPECT_EQ(s.undoName(), texts::fillEdit);
}

TEST(Edits, ARandomRunEndsAsReplayingTheKeptEdits)
{
    // A fixed seed, so a failing run can be repeated with the same standard library.
    std::mt19937 random(20261220);
    EditorSession s;
    freshSession(s);
    std::vector<Step> kept; // what a redo could still bring back lies past `position`
    // How many of the kept steps are in effect. It has to equal the session's undo count after
    // each turn, and the steps past it the redo count.
    std::size_t position = 0;
    int undos = 0, redos = 0, edits = 0;
    for (int turn = 0; turn < 300; ++turn) {
        // Of ten rolls, 0 and 1 undo, 2 and 3 redo, and 4 to 9 make an edit.
        const int roll = below(random, 10);
        if (roll < 2) {
            // Asked before the undo, which itself changes the answer.
            const bool could = s.canUndo();
            EXPECT_EQ(s.undo().has_value(), could);
            if (could)
                --position, ++undos;
        } else if (roll < 4) {
            const bool could = s.canRedo();
            EXPECT_EQ(s.redo().has_value(), could);
            if (could)
                ++position, ++redos;
        } else {
            const auto& kind = kinds()[std::size_t(below(random, kinds().size()))].second;
            Step step = kind(s.data(), random);
            const std::size_t count = s.undoCount();
            step(s);
            if (s.undoCount() == count)
                continue; // it changed nothing, and nothing was dropped
            ASSERT_EQ(s.undoCount(), count + 1);
            EXPECT_EQ(s.redoCount(), 0u);
            // A new edit drops what could be redone, so the undone steps go before the new one is
            // added. With 5 kept and position 3, steps 3 and 4 are dropped and the new one becomes
            // step 3, leaving 4 kept and position 4.
            kept.resize(position);
            kept.push_back(std::move(step));
            ++position, ++edits;
        }
        ASSERT_EQ(s.undoCount(), position);
        ASSERT_EQ(s.redoCount(), kept.size() - position);
    }
    // These floors make sure the run really mixed the three. About 180 edits, 60 undos and 60
    // redos are tried in 300 turns, but many redos find nothing to bring back because an edit has
    // just dropped it, hence the low floor for them.
    EXPECT_GT(edits, 100);
    EXPECT_GT(undos, 20);
    EXPECT_GT(redos, 10);

    EditorSession replay;
    freshSession(replay);
    // Stops at `position`: the later steps are undone in `s`. Each step was chosen for the state
    // the steps before it lead to, so they must run in this order from the campaign as loaded.
    for (std::size_t i = 0; i < position; ++i)
        kept[i](replay);
    EXPECT_TRUE(replay.data() == s.data());

    // And all the way back is the campaign as loaded.
    while (s.undo()) {
    }
    EXPECT_TRUE(s.data() == exampleCampaign());
    EXPECT_FALSE(s.modified());
}

TEST(Edits, TheUnsavedStateFollowsTheSavedPoint)
{
    EditorSession s;
    freshSession(s);
    int heard = 0;
    s.setHistoryListener([&] { ++heard; });
    std::mt19937 random(3);
    // The options with a new start year: always a change.
    const auto edit = [&] { kinds().back().second(s.data(), random)(s); };
    EXPECT_FALSE(s.modified());
    edit();
    EXPECT_TRUE(s.modified());
    EXPECT_GT(heard, 0);
    s.undo();
    EXPECT_FALSE(s.modified()) << "undone back to what was loaded";
    s.redo();
    // Moves the saved point from the campaign as loaded to the state after one edit. From here on,
    // undoing is what makes the session modified.
    s.markSaved();
    EXPECT_FALSE(s.modified()) << "saved";
    s.undo();
    EXPECT_TRUE(s.modified()) << "the files hold the edit that was taken back";
    s.redo();
    EXPECT_FALSE(s.modified()) << "redone to the saved point";
    s.undo();
    // The history is again one edit deep, as it was at the save, but with a different edit.
    // Comparing depths alone would wrongly call this state saved.
    edit();
    EXPECT_TRUE(s.modified()) << "another edit in place of the saved one";
    // Back to the campaign as loaded, yet the saved state can no longer be reached by any undo or
    // redo, so the session stays modified.
    s.undo();
    EXPECT_TRUE(s.modified()) << "the saved edit was dropped with the redo branch";

    // A failed save marks nothing: the session is only told of saves that wrote everything.
    edit();
    EXPECT_TRUE(s.modified());
    // Loading again starts a new history.
    s.setCampaign(exampleCampaign());
    EXPECT_FALSE(s.modified());
    EXPECT_FALSE(s.canUndo());
}

TEST(Edits, AnEditThatChangesNothingIsNotKept)
{
    EditorSession s;
    freshSession(s);
    // "Valider" on a region as it stands, and a fill on the colour already there.
    selectRegion(s, 0);
    // The form is read from the region and stored back untouched, so this also checks that the
    // trip through the form loses nothing: a value altered on the way would count as a change and
    // be kept.
    const RegionForm same = regionForm(s.data(), s.data().regions[0]);
    EXPECT_TRUE(s.apply(texts::validateRegionEdit, [&](Change& c) { return validateRegion(c, same); }).ok());
    // The colour is read from the tile the fill then starts on, so the fill has nothing to change.
    s.state.toolColour = s.data().layers.colourAt(LayerIndex::Regions, 0, 0);
    s.state.hoverTileX = s.state.hoverTileY = 0;
    s.apply(texts::fillEdit, [](Change& c) { applyFill(c, LayerIndex::Regions); });
    // Checked once after both edits: an entry left by either one would make it fail.
    EXPECT_FALSE(s.canUndo());
    EXPECT_FALSE(s.modified());
}

} // namespace
} // namespace editor
