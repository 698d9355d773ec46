// The loading sequence: progress in order, the editor's hooks, and a fatal step stopping it.
#include "campaign/loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace campaign {
namespace {

// Gives the text that RecordingReport puts into its events and that the tests search for, so a
// changed name here must be changed in the expected lists too. The switch has no default, which
// lets a compiler warn of an enumerator without a name. The "?" is for values outside the
// enumeration.
const char* stepName(StepId id)
{
    switch (id) {
    case StepId::Religions: return "religions";
    case StepId::RebelTypes: return "rebel types";
    case StepId::Factions: return "factions";
    case StepId::Regions: return "regions";
    case StepId::RegionNames: return "region names";
    case StepId::MercenaryPools: return "pools";
    case StepId::MusicTypes: return "music";
    case StepId::Buildings: return "buildings";
    case StepId::VictoryConditions: return "victory";
    case StepId::Campaign: return "campaign";
    case StepId::MapClimates: return "climates";
    case StepId::MapGroundTypes: return "ground types";
    case StepId::MapHeights: return "heights";
    case StepId::MapRegions: return "regions layer";
    case StepId::MapFeatures: return "features";
    case StepId::SettlementsAndPorts: return "scan";
    case StepId::Overlays: return "overlays";
    }
    return "?";
}

// Everything loading says, in order, as one text per call.
struct RecordingReport : LoadingReport {
    void progress(int percent) override { events.push_back(std::to_string(percent) + " %"); }
    void warning(const std::string& text) override { events.push_back("warning: " + text); }
    void fatal(const std::string& text) override { events.push_back("fatal: " + text); }
    void stepDone(StepId id) override { events.push_back(std::string("done ") + stepName(id)); }
    void beforeMapLayers() override { events.push_back("select regions layer"); }

    // Picks the progress entries out of the mixed list by their ending. stoi stops at the space,
    // so "24 %" gives 24.
    std::vector<int> percents() const
    {
        std::vector<int> out;
        for (const auto& e : events)
            if (e.ends_with(" %"))
                out.push_back(std::stoi(e));
        return out;
    }
    // One list for all kinds of call, so the tests can check the order between a percentage, a
    // hook and a message.
    std::vector<std::string> events;
};

// The program's sequence with every reader taken out but `reader` at `id`, so the order and the
// hooks are tested apart from what the readers find in files.
std::vector<LoadingStep> stepsWith(StepId id = StepId::Religions, StepReader reader = nullptr)
{
    // A copy, so taking the readers out leaves the program's own table as it is for the other
    // tests.
    std::vector<LoadingStep> steps(loadingSteps().begin(), loadingSteps().end());
    for (LoadingStep& s : steps)
        s.read = nullptr;
    auto it = std::find_if(steps.begin(), steps.end(), [&](const LoadingStep& s) { return s.id == id; });
    EXPECT_NE(it, steps.end());
    // EXPECT_NE records a failure but does not return, so the end iterator must still be kept from
    // being dereferenced.
    if (it != steps.end())
        it->read = reader;
    return steps;
}

TEST(Loading, WithoutReadersTheProgressRunsInOrder)
{
    CampaignData data;
    RecordingReport report;
    EXPECT_TRUE(runLoading(data, ResolvedFiles{}, report, stepsWith()));
    // There are fewer percentages than steps. Regions, for one, follows factions with no
    // percentage of its own, as the event list in the next test shows.
    EXPECT_EQ(report.percents(), (std::vector<int>{2, 5, 10, 12, 14, 17, 18, 24, 26, 28, 30, 32, 36, 100}));

    // The hooks sit where the editor needs them.
    const auto& e = report.events;
    // Position of the first event with this text, or e.size() when there is none.
    const auto at = [&](const std::string& text) { return std::find(e.begin(), e.end(), text) - e.begin(); };
    EXPECT_EQ(at("done religions"), at("2 %") + 1);
    EXPECT_EQ(at("select regions layer"), at("done campaign") + 1);
    EXPECT_EQ(at("24 %"), at("select regions layer") + 1);
    EXPECT_EQ(at("36 %"), at("32 %") + 1); // after the last layer is read
    EXPECT_EQ(e.back(), "done overlays");
}

TEST(Loading, AFatalStepStopsTheSequence)
{
    // The reader adds a region and warns before it fails, so the test covers a step that stops
    // half way.
    const StepReader failing = [](CampaignData& data, const ResolvedFiles&, LoadingReport& report) -> std::optional<std::string> {
        data.regions.emplace_back();
        report.warning("more than 199");
        return "Erreur dans descr_regions.txt";
    };
    CampaignData data;
    RecordingReport report;
    EXPECT_FALSE(runLoading(data, ResolvedFiles{}, report, stepsWith(StepId::Regions, failing)));
    // The warning given before the failure stays, and the returned text arrives as the fatal
    // message. The failing step gets no "done" entry, and no later step leaves a trace.
    EXPECT_EQ(report.events, (std::vector<std::string>{"2 %", "done religions", "5 %", "done rebel types", "10 %",
                                                       "done factions", "warning: more than 199",
                                                       "fatal: Erreur dans descr_regions.txt"}));
}

TEST(Loading, ReadersGetTheResolvedFilesAndTheMatricesFollowTheFactions)
{
    const StepReader factions = [](CampaignData& data, const ResolvedFiles& files, LoadingReport&) -> std::optional<std::string> {
        // A text returned from a reader is fatal, so a wrong path would make runLoading return
        // false and fail the test below.
        if (files[std::size_t(GameFile::DescrSmFactions)] != "/mod/data/descr_sm_factions.txt")
            return "wrong file";
        data.factions.resize(3);
        return std::nullopt;
    };
    CampaignData data;
    // The matrices start larger than the three factions and with a value set, so both the new size
    // and the clearing can be seen.
    data.standings.resize(7);
    data.standings.set(0, 0, 5);
    ResolvedFiles files;
    files[std::size_t(GameFile::DescrSmFactions)] = "/mod/data/descr_sm_factions.txt";
    RecordingReport report;
    EXPECT_TRUE(runLoading(data, files, report, stepsWith(StepId::Factions, factions)));
    EXPECT_EQ(data.standings.size(), 3u);
    EXPECT_EQ(data.relationships.size(), 3u);
    // The 5 set above is gone: the matrix is cleared for the new factions, not merely cut down to
    // their number.
    EXPECT_EQ(data.standings.get(0, 0), 0);
}

TEST(Loading, ScanProgressStaysBetween36And98)
{
    struct Case {
        int row, height, percent;
    };
    // The result is 36 + 63 × row / height with the fraction dropped, so row 3 of 4 gives 36 + 47
    // = 83. With 40,000,000 rows the product is 2,520,000,000, more than a 32-bit int holds, so it
    // needs a wider type. A height of 0 must give 36 and not divide.
    for (const Case c : {Case{0, 100, 36}, {50, 100, 67}, {99, 100, 98}, {0, 1, 36}, {1, 2, 67}, {3, 4, 83},
                         {40'000'000, 40'000'001, 98}, {0, 0, 36}})
        EXPECT_EQ(scanProgress(c.row, c.height), c.percent) << c.row << " of " << c.height;
}

TEST(Loading, TheEditorListsFollowTheirSteps)
{
    // RegionNames is among these steps while Regions is in the second loop. Steps in neither loop,
    // such as VictoryConditions, are not tested here.
    for (StepId id : {StepId::Religions, StepId::RebelTypes, StepId::Factions, StepId::RegionNames,
                      StepId::MercenaryPools, StepId::MusicTypes})
        EXPECT_TRUE(fillsEditorLists(id)) << stepName(id);
    for (StepId id : {StepId::Regions, StepId::Buildings, StepId::Campaign, StepId::MapRegions, StepId::Overlays})
        EXPECT_FALSE(fillsEditorLists(id)) << stepName(id);
}

} // namespace
} // namespace campaign
