// Saving: everything written back, the derived map files gone, a second save byte for byte the
// same, a refused model leaving the files alone, and a file that cannot be written reported with
// every old file left as it was.
#include "campaign/save_project.h"

#include "campaign/campaign_dump.h"
#include "campaign/loading.h"
#include "platform/file_io.h"
#include "platform/testing/temp_folder.h"

#ifdef CAMPAIGN_TESTS_EXAMPLE_MOD
#include "assets/example_mod.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <sstream>

namespace campaign {
namespace {

#ifdef CAMPAIGN_TESTS_EXAMPLE_MOD

namespace fs = std::filesystem;

class QuietReport : public LoadingReport {
public:
    void progress(int) override {}
    void warning(const std::string& text) override { messages.push_back(text); }
    void fatal(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

class Save : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string failed;
        ASSERT_TRUE(assets::writeExampleMod(dir, assets::ModSize::Small, failed)) << failed;
        load(data);
    }
    void load(CampaignData& into)
    {
        into = CampaignData();
        into.modFolder = dir.string();
        const GameFilesCheck check = checkGameFiles(into.modFolder);
        ASSERT_TRUE(check.ok()) << check.missing;
        files = check.paths;
        QuietReport report;
        ASSERT_TRUE(runLoading(into, files, report));
        ASSERT_TRUE(report.messages.empty()) << report.messages.front();
    }
    std::vector<std::uint8_t> bytes(GameFile f) { return platform::readWholeFile(files[std::size_t(f)]).value_or(std::vector<std::uint8_t>{}); }

    platform::testing::TempFolder folder{"save_project"};
    const fs::path dir = folder / "mod";
    CampaignData data;
    ResolvedFiles files;
};

// Each settlement's region and the faction_creator of its block, as descr_strat.txt writes them.
std::map<std::string, std::string> settlementCreators(const std::vector<std::uint8_t>& file)
{
    std::map<std::string, std::string> creators;
    std::istringstream in(std::string(file.begin(), file.end()));
    std::string line, region;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword, value;
        words >> keyword >> value;
        if (keyword == "region")
            region = value;
        else if (keyword == "faction_creator")
            creators[region] = value;
    }
    return creators;
}

constexpr GameFile written[] = {GameFile::MapClimates, GameFile::MapGroundTypes, GameFile::MapHeights,
                                GameFile::MapRegions, GameFile::MapFeatures, GameFile::DescrRegions,
                                GameFile::DescrSoundsMusicTypes, GameFile::DescrStrat, GameFile::DescrMercenaries,
                                GameFile::DescrWinConditions, GameFile::RegionAndSettlementNamesStrings,
                                GameFile::DescrSmFactions};

TEST_F(Save, AnUntouchedModSavesTwiceToTheSameBytesAndLoadsBackTheSame)
{
    // What a modder wrote that the editor shows nowhere: the aims of a faction nobody plays, and
    // a town whose creator is not its region's.
    EXPECT_TRUE(std::any_of(data.factions.begin(), data.factions.end(), [](const Faction& f) {
        return f.playability == std::int8_t(Playability::Nonplayable) && f.longCampaign != WinConditions{};
    }));
    const std::map<std::string, std::string> creators = settlementCreators(bytes(GameFile::DescrStrat));
    EXPECT_TRUE(std::any_of(data.regions.begin(), data.regions.end(), [&](const Region& r) {
        return creators.count(r.name) && creators.at(r.name) != r.creatorFaction;
    }));

    std::ofstream(dir / "data/world/maps/base/map_heights.hgt") << "derived";
    std::ofstream(dir / "data/world/maps/base/map.rwm") << "derived";
    std::vector<int> percents;
    const SaveResult first = saveProject(data, files, [&](int p) { percents.push_back(p); });
    ASSERT_TRUE(first.ok()) << first.fatal << (first.failed.empty() ? "" : first.failed.front());
    EXPECT_FALSE(fs::exists(dir / "data/world/maps/base/map_heights.hgt"));
    EXPECT_FALSE(fs::exists(dir / "data/world/maps/base/map.rwm"));
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), 1);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));

    std::vector<std::vector<std::uint8_t>> once;
    for (GameFile f : written)
        once.push_back(bytes(f));
    EXPECT_EQ(settlementCreators(bytes(GameFile::DescrStrat)), creators);
    CampaignData again;
    load(again);
    EXPECT_EQ(dumpCampaign(again), dumpCampaign(data));

    ASSERT_TRUE(saveProject(again, files, {}).ok());
    for (std::size_t i = 0; i < std::size(written); ++i)
        EXPECT_EQ(bytes(written[i]), once[i]) << GameFiles[std::size_t(written[i])];
}

TEST_F(Save, AModelThatCannotBeWrittenTouchesNothing)
{
    const auto before = bytes(GameFile::DescrStrat);
    const auto regionsBefore = bytes(GameFile::DescrRegions);
    data.regions.front().settlement.level = 9;
    const SaveResult result = saveProject(data, files, {});
    EXPECT_FALSE(result.fatal.empty());
    EXPECT_EQ(bytes(GameFile::DescrStrat), before);
    EXPECT_EQ(bytes(GameFile::DescrRegions), regionsBefore);
}

// Every file below the mod folder with its bytes, links and folders included.
std::map<std::string, std::vector<std::uint8_t>> snapshot(const fs::path& dir)
{
    std::map<std::string, std::vector<std::uint8_t>> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(entry.path(), dir).string();
        if (entry.is_symlink())
            out[name + " -> " + fs::read_symlink(entry.path()).string()];
        else if (entry.is_directory())
            out[name + "/"];
        else
            out[name] = platform::readWholeFile(entry.path().string()).value_or(std::vector<std::uint8_t>{});
    }
    return out;
}

// The save's own way to the folder, but for the n-th write, which fails as on a full disk, and for
// removals, which fail as in a read-only folder when asked to.
class FaultyFolder : public SaveFileSystem {
public:
    bool write(platform::FileBatch& batch, const std::string& path, std::span<const std::uint8_t> bytes) override
    {
        return ++writes != failingWrite && SaveFileSystem::write(batch, path, bytes);
    }
    bool remove(const fs::path& path, std::error_code& why) override
    {
        if (!readOnly)
            return SaveFileSystem::remove(path, why);
        why = std::make_error_code(std::errc::read_only_file_system);
        return false;
    }
    int failingWrite = 0;
    bool readOnly = false;
    int writes = 0;
};

std::vector<std::string> relativeNames(std::span<const GameFile> list)
{
    std::vector<std::string> out;
    for (GameFile f : list)
        out.emplace_back(GameFiles[std::size_t(f)]);
    return out;
}

TEST_F(Save, AWriteThatFailsReplacesNoFileAndLeavesNoTemporary)
{
    std::ofstream(dir / "data/world/maps/base/map_heights.hgt") << "derived";
    std::ofstream(dir / "data/world/maps/base/map.rwm") << "derived";
    data.regions.front().name += "_renamed"; // so that a save would change the files
    data.layers[LayerIndex::Climates].fill(0x123456);
    const auto before = snapshot(dir);
    struct Case {
        int failing;
        GameFile file;
    };
    // The first write, the seventh (map_features.tga, the last image) and the last.
    for (const Case c : {Case{1, GameFile::DescrRegions}, Case{7, GameFile::MapFeatures}, Case{12, GameFile::DescrStrat}}) {
        SCOPED_TRACE(c.failing);
        FaultyFolder faulty;
        faulty.failingWrite = c.failing;
        const SaveResult result = saveProject(data, files, {}, faulty);
        EXPECT_TRUE(result.fatal.empty());
        EXPECT_EQ(faulty.writes, c.failing);
        ASSERT_FALSE(result.failed.empty());
        EXPECT_EQ(result.failed.front(), GameFiles[std::size_t(c.file)]);
        std::vector<std::string> listed = result.failed, all = relativeNames(written);
        std::sort(listed.begin(), listed.end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(listed, all);
        EXPECT_TRUE(snapshot(dir) == before);
    }
    ASSERT_TRUE(saveProject(data, files, {}).ok());
    EXPECT_FALSE(snapshot(dir) == before);
}

TEST_F(Save, AFolderInTheWayOfAFileStopsTheSaveBeforeAnythingIsReplaced)
{
    // A folder where descr_mercenaries.txt should be: no file can replace it.
    const fs::path mercenaries = files[std::size_t(GameFile::DescrMercenaries)];
    fs::remove(mercenaries);
    fs::create_directories(mercenaries / "in_the_way");
    data.regions.front().name += "_renamed";
    const auto before = snapshot(dir);
    const SaveResult result = saveProject(data, files, {});
    EXPECT_TRUE(result.fatal.empty());
    ASSERT_EQ(result.failed.size(), std::size(written));
    EXPECT_EQ(result.failed.front(), GameFiles[std::size_t(GameFile::DescrMercenaries)]);
    EXPECT_TRUE(snapshot(dir) == before);
}

TEST_F(Save, OnlyADerivedFileThatStaysIsAFailure)
{
    // A read-only folder refuses to remove even what is not there.
    FaultyFolder readOnly;
    readOnly.readOnly = true;
    const SaveResult absent = saveProject(data, files, {}, readOnly);
    EXPECT_TRUE(absent.ok()) << (absent.failed.empty() ? "" : absent.failed.front());

    std::ofstream(dir / "data/world/maps/base/map.rwm") << "derived";
    const SaveResult present = saveProject(data, files, {}, readOnly);
    EXPECT_EQ(present.failed, std::vector<std::string>{std::string(derivedMapFile)});
    EXPECT_TRUE(fs::exists(dir / "data/world/maps/base/map.rwm"));
}

#ifndef _WIN32
// Mods laid out the way modders keep them: game files linked from a shared folder, rights of their
// own, the leftovers of a save that was cut off, and a broken link where a derived file was.
TEST_F(Save, LinksModesAndLeftoversAreRespected)
{
    const fs::path strat = files[std::size_t(GameFile::DescrStrat)];
    const fs::path shared = folder / "shared_descr_strat.txt";
    fs::rename(strat, shared);
    fs::create_symlink(shared, strat);
    const fs::path regions = files[std::size_t(GameFile::DescrRegions)];
    fs::permissions(regions, fs::perms(0600), fs::perm_options::replace);
    const fs::path leftover = regions.string() + ".tmp1a2b3c4d";
    const fs::path notOurs = regions.string() + ".tmp_notes";
    std::ofstream(leftover) << "half a file";
    std::ofstream(notOurs) << "a modder's notes";
    const fs::path heights = dir / "data/world/maps/base/map_heights.hgt";
    fs::create_symlink("map.rwm", heights);
    fs::create_symlink("map_heights.hgt", dir / "data/world/maps/base/map.rwm"); // a loop of two links

    const SaveResult result = saveProject(data, files, {});
    ASSERT_TRUE(result.ok()) << result.fatal << (result.failed.empty() ? "" : result.failed.front());
    EXPECT_TRUE(fs::is_symlink(strat));
    EXPECT_FALSE(platform::readWholeFile(shared.string()).value_or(std::vector<std::uint8_t>{}).empty());
    EXPECT_EQ(fs::status(regions).permissions(), fs::perms(0600));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(notOurs));
    EXPECT_FALSE(fs::exists(fs::symlink_status(heights)));

    // A game file that is a loop of links cannot be written: reported first, not a crash.
    const fs::path mercenaries = files[std::size_t(GameFile::DescrMercenaries)];
    fs::remove(mercenaries);
    fs::create_symlink(mercenaries.filename().string() + ".b", mercenaries);
    fs::create_symlink(mercenaries.filename(), mercenaries.string() + ".b");
    const SaveResult looped = saveProject(data, files, {});
    ASSERT_EQ(looped.failed.size(), std::size(written));
    EXPECT_EQ(looped.failed.front(), GameFiles[std::size_t(GameFile::DescrMercenaries)]);
}
#endif

#endif

} // namespace
} // namespace campaign
