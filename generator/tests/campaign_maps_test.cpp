// The command-line tool on the example mod: every picture written as a BMP of its size, and the
// exit codes of a wrong call, a missing mod and a picture that cannot be written.
#include "assets/example_mod.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"
#include "platform/file_io.h"
#include "platform/testing/run_program.h"
#include "platform/testing/temp_folder.h"

#include "fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace generator {
namespace {

namespace fs = std::filesystem;

using ToolRun = platform::testing::ProgramRun;

// Qt keeps some allocations for the life of the process: not the tool's leaks. Without a desktop
// session there is no runtime folder, as in a modder's build script.
ToolRun runTool(const platform::testing::TempFolder& dir, std::vector<std::string> args)
{
    // The program's path goes in front, so callers pass only the tool's own arguments.
    args.insert(args.begin(), CAMPAIGN_MAPS_PROGRAM);
    return platform::testing::runProgram(dir, std::move(args), {"ASAN_OPTIONS=detect_leaks=0"},
                                         {"ASAN_OPTIONS=", "XDG_RUNTIME_DIR="});
}

// Loads without output. A fatal message becomes a test failure carrying its text; ADD_FAILURE does
// not stop the load, so the result of runLoading is asserted as well.
class QuietReport : public campaign::LoadingReport {
public:
    void progress(int) override {}
    void warning(const std::string&) override {}
    void fatal(const std::string& text) override { ADD_FAILURE() << text; }
};

// Writes the small example mod to a temporary folder and also loads it in this process. The tool
// reads the same folder on its own, so data supplies the names and sizes its pictures are held
// against.
class CampaignMaps : public ::testing::Test {
protected:
    // Each step needs the one before: the mod is written, its files are checked, and the paths
    // found by that check are loaded. A failed ASSERT leaves SetUp, and googletest then skips the
    // test body.
    void SetUp() override
    {
        std::string failed;
        ASSERT_TRUE(assets::writeExampleMod(mod(), assets::ModSize::Small, failed)) << failed;
        data.modFolder = mod().string();
        const campaign::GameFilesCheck files = campaign::checkGameFiles(data.modFolder);
        ASSERT_TRUE(files.ok());
        QuietReport report;
        ASSERT_TRUE(campaign::runLoading(data, files.paths, report));
    }
    fs::path mod() const { return dir / "mod"; }

    platform::testing::TempFolder dir{"campaign_maps"};
    campaign::CampaignData data;
};

TEST_F(CampaignMaps, WritesEveryPictureOfTheExampleModAsABmpOfItsSize)
{
    const ToolRun run = runTool(dir, {mod().string(), (dir / "out").string()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "") << "the example mod has nothing to warn of";
    const platform::Image& layer = data.layers[campaign::LayerIndex::Regions];
    ASSERT_FALSE(layer.empty());
    // Without a religion, expected.front() below would be factions.bmp and the letter check would
    // look at the wrong legend.
    ASSERT_FALSE(data.religions.empty());
    std::vector<std::pair<fs::path, int>> expected;
    for (const campaign::Religion& r : data.religions)
        expected.emplace_back(fs::path("religions") / (r.name + ".bmp"), layer.width() + 65);
    for (const char* name : {"factions.bmp", "creators.bmp", "population.bmp"})
        expected.emplace_back(name, layer.width() + 65);
    expected.emplace_back("agriculture.bmp", layer.width() + 40);
    for (const auto& [name, width] : expected) {
        SCOPED_TRACE(name.string());
        const auto bytes = platform::readWholeFile((dir / "out" / "maps" / name).string());
        ASSERT_TRUE(bytes);
        // The header is 54 bytes long; the plain indexing below has no bounds check of its own, so
        // a shorter file must stop here.
        ASSERT_GE(bytes->size(), 54u);
        EXPECT_EQ((*bytes)[0], 'B');
        EXPECT_EQ((*bytes)[1], 'M');
        EXPECT_EQ(testing::le32(*bytes, 2), bytes->size());
        EXPECT_EQ(testing::le32(*bytes, 10), 54u);
        EXPECT_EQ(testing::le32(*bytes, 14), 40u);
        EXPECT_EQ(testing::le32(*bytes, 18), std::uint32_t(width));
        EXPECT_EQ(testing::le32(*bytes, 22), std::uint32_t(layer.height()));
        EXPECT_EQ((*bytes)[28], 24);
        // Rows are rounded up to a multiple of 4 bytes: a width of 69 gives 207 bytes of pixels,
        // and (207 + 3) / 4 * 4 = 208.
        EXPECT_EQ(bytes->size(), 54 + std::size_t(layer.height()) * ((std::size_t(width) * 3 + 3) / 4 * 4));
    }
    // The legend's label drew black letters (smoothed at their edges) right of the religion bar.
    const auto religion = platform::readWholeFile((dir / "out" / "maps" / expected.front().first).string());
    ASSERT_TRUE(religion);
    bool dark = false;
    // The window is rows 10 to 19 and columns 35 to 59 of the 65-pixel legend, so the picture must
    // be at least 20 rows high.
    for (int y = 10; y < 20 && !dark; ++y)
        for (int x = layer.width() + 35; x < layer.width() + 60 && !dark; ++x)
        {
            const campaign::Colour c = testing::bmpColourAt(*religion, x, y);
            // The limit of 100 on each component accepts smoothed letter pixels but not the bar's
            // pure red, whose red is 255.
            dark = campaign::redOf(c) < 100 && campaign::greenOf(c) < 100 && campaign::blueOf(c) < 100;
        }
    EXPECT_TRUE(dark) << "no letter of \"100 %\"";
}

TEST_F(CampaignMaps, WrongCallMissingModAndUnwritablePicture)
{
    // The output folder is left out, which is a wrong call (2) and not a failed run (1).
    EXPECT_EQ(runTool(dir, {mod().string()}).exitCode, 2);
    const ToolRun missing = runTool(dir, {(dir / "nowhere").string(), (dir / "out").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(missing.errors.empty());

    // A folder standing at the picture's path cannot be replaced by a file, so this one picture
    // fails.
    fs::create_directories(dir / "out" / "maps" / "population.bmp");
    const ToolRun blocked = runTool(dir, {mod().string(), (dir / "out").string()});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_NE(blocked.errors.find("population.bmp"), std::string::npos) << blocked.errors;
    EXPECT_TRUE(fs::exists(dir / "out" / "maps" / "factions.bmp"));
}

} // namespace
} // namespace generator
