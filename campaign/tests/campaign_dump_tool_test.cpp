// The command-line dump on the example mod: the JSON of a valid mod as the library writes it, byte
// for byte, and of a mod with bytes that are not UTF-8 valid all the same, with one line on
// standard error for the file that held them.
#include "assets/example_mod.h"
#include "campaign/campaign_dump.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"
#include "campaign/testing/recording_report.h"
#include "campaign/testing/utf8_check.h"
#include "platform/file_io.h"
#include "platform/testing/run_tool.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace campaign {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path)
{
    const auto bytes = platform::readWholeFile(path.string()).value_or(std::vector<std::uint8_t>{});
    return {bytes.begin(), bytes.end()};
}

platform::testing::ToolRun runDump(const platform::testing::TempFolder& dir, const fs::path& mod)
{
    return platform::testing::runTool(dir, {CAMPAIGN_DUMP_PROGRAM, mod.string()});
}

class CampaignDumpTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string failed;
        ASSERT_TRUE(assets::writeExampleMod(mod(), assets::ModSize::Small, failed)) << failed;
    }
    fs::path mod() const { return dir / "mod"; }
    std::string path(GameFile f) const { return checkGameFiles(mod().string()).paths[std::size_t(f)]; }

    platform::testing::TempFolder dir{"campaign_dump_tool"};
};

TEST_F(CampaignDumpTool, AValidModGivesTheLibrarysJsonByteForByte)
{
    CampaignData data;
    data.modFolder = mod().string();
    testing::RecordingReport report;
    ASSERT_TRUE(runLoading(data, checkGameFiles(data.modFolder).paths, report));

    const platform::testing::ToolRun run = runDump(dir, mod());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output, dumpCampaign(data));
}

TEST_F(CampaignDumpTool, BytesThatAreNotUtf8ComeOutAsReplacementsWithOneWarningForTheirFile)
{
    // Two texts of descr_strat.txt saved in Latin-1 by a modder's editor.
    std::string strat = contents(path(GameFile::DescrStrat));
    for (const char* word : {"ai_label\t\tdefault", "campaign_script.txt"}) {
        const std::size_t at = strat.find(word);
        ASSERT_NE(at, std::string::npos) << word;
        strat.insert(at + std::string_view(word).size() - 2, "\xE9");
    }
    ASSERT_TRUE(platform::writeFileAtomically(path(GameFile::DescrStrat),
                                              {reinterpret_cast<const std::uint8_t*>(strat.data()), strat.size()}));

    const platform::testing::ToolRun run = runDump(dir, mod());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(testing::isValidUtf8(run.output));
    EXPECT_NE(run.output.find("\"script\": \"campaign_script.t\xEF\xBF\xBDxt\""), std::string::npos);
    EXPECT_NE(run.output.find("\"aiLabel\": \"defau\xEF\xBF\xBDlt\""), std::string::npos);
    EXPECT_EQ(run.errors, notUtf8Warning(GameFile::DescrStrat) + "\n");
}

} // namespace
} // namespace campaign
