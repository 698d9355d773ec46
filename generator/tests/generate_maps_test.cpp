// The run: the files it writes and what it leaves, its progress numbers, the pictures it cannot
// write reported while the others are still written, and each old picture kept until its new one
// replaces it.
#include "generator/generate_maps.h"

#include "fixtures.h"
#include "platform/file_io.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace generator {
namespace {

namespace fs = std::filesystem;
using testing::bmpColourAt;
using testing::le32;

// One report of either kind. File and total reports share a list so that their order relative to
// each other can be tested, and the defaulted comparison lets whole lists be compared.
struct Call {
    std::string prefix; // empty for a total
    int percent;
    bool operator==(const Call&) const = default;
};

class RecordingProgress : public GenerationProgress {
public:
    // The prefix is copied into a string because the view need not outlive the call.
    void filePercent(std::string_view prefix, int percent) override { calls.push_back({std::string(prefix), percent}); }
    void totalPercent(int percent) override { calls.push_back({"", percent}); }
    std::vector<int> totals() const
    {
        std::vector<int> t;
        for (const Call& c : calls)
            if (c.prefix.empty())
                t.push_back(c.percent);
        return t;
    }
    std::vector<Call> calls;
};

// A map 4 pixels wide and 3 high, with five pixels of A, five of B and two of sea. Catholic has
// all of A and half of B, orthodox the other half of B, and pagan nothing, which covers full,
// partial and zero shares.
campaign::CampaignData threeReligions()
{
    campaign::CampaignData data = testing::campaignOf({
        "AAAB",
        "AABB",
        "..BB",
    }, "AB");
    data.religions = {{"catholic", ""}, {"orthodox", ""}, {"pagan", ""}};
    // Shares stand in the order of data.religions: the first number is catholic, the second
    // orthodox, the third pagan.
    data.regions[0].religionShares = {100, 0, 0};
    data.regions[1].religionShares = {50, 50, 0};
    campaign::Faction f;
    f.name = "f";
    // The two colours differ so that a test can tell a region's inner pixels from its edge pixels,
    // which take the secondary one.
    f.primaryColour = campaign::colourFromRgb(1, 2, 3);
    f.secondaryColour = campaign::colourFromRgb(4, 5, 6);
    data.factions = {f};
    data.regions[0].farmingLevel = 2;
    data.regions[0].settlement.population = 900;
    return data;
}

// A file that cannot be read gives an empty vector. Tests then fail on its size, or on at(0),
// which throws; plain indexing needs a size check first.
std::vector<std::uint8_t> fileOf(const fs::path& p) { return platform::readWholeFile(p.string()).value_or(std::vector<std::uint8_t>{}); }

// The pictures made whether or not the campaign has religions.
const std::vector<std::string> summaryFiles = {"factions.bmp", "creators.bmp", "agriculture.bmp", "population.bmp"};

TEST(GenerateMaps, WritesEveryPictureAtItsSize)
{
    const platform::testing::TempFolder dir("generate_maps");
    const campaign::CampaignData data = threeReligions();
    // Both the text painter and the progress receiver may be null: the pictures keep their full
    // size, legend included, and nothing is reported.
    const GenerationResult result = generateMaps(data, dir.path(), nullptr, nullptr);
    EXPECT_TRUE(result.ok());
    struct Expected {
        fs::path path;
        int width;
    };
    const fs::path maps = dir / "maps";
    for (const Expected& e : {Expected{maps / "religions" / "catholic.bmp", 4 + 65}, {maps / "religions" / "orthodox.bmp", 69},
                              {maps / "religions" / "pagan.bmp", 69}, {maps / "factions.bmp", 69},
                              {maps / "creators.bmp", 69}, {maps / "agriculture.bmp", 4 + 40}, {maps / "population.bmp", 69}}) {
        SCOPED_TRACE(e.path.string());
        const std::vector<std::uint8_t> bytes = fileOf(e.path);
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(le32(bytes, 18), std::uint32_t(e.width));
        EXPECT_EQ(le32(bytes, 22), 3u);
        // For the 69-pixel pictures a row is 208 bytes, so the file has 54 + 3 * 208 = 678.
        // Agriculture's 44 pixels make 132 bytes, already a multiple of 4, so its file has 54 +
        // 396 = 450.
        EXPECT_EQ(bytes.size(), 54 + 3 * ((std::size_t(e.width) * 3 + 3) / 4 * 4));
    }
    // The map as seen: region A fills the top left, B the right, sea bottom left.
    const std::vector<std::uint8_t> catholic = fileOf(maps / "religions" / "catholic.bmp");
    EXPECT_EQ(bmpColourAt(catholic, 0, 0), campaign::colourFromRgb(255, 0, 0));
    // B is half catholic, so its colour lies midway between white and full red: 127.5, cut to 127.
    EXPECT_EQ(bmpColourAt(catholic, 3, 0), campaign::colourFromRgb(255, 127, 127));
    EXPECT_EQ(bmpColourAt(catholic, 0, 2), testing::seaColour);
    // The map covers columns 0 to 3, so column 4 is the first of the legend, still white there.
    EXPECT_EQ(bmpColourAt(catholic, 4, 1), campaign::colourFromRgb(255, 255, 255));
    const std::vector<std::uint8_t> factions = fileOf(maps / "factions.bmp");
    EXPECT_EQ(bmpColourAt(factions, 1, 1), campaign::colourFromRgb(4, 5, 6)); // beside region B: an edge
}

TEST(GenerateMaps, ProgressOfEachFileAndOfTheRun)
{
    const platform::testing::TempFolder dir("generate_maps");
    const campaign::CampaignData data = threeReligions();
    RecordingProgress progress;
    generateMaps(data, dir.path(), nullptr, &progress);
    // Seven pictures, each total being 100 * done / 7 rounded down: 100 / 7 gives 14, 400 / 7
    // gives 57, and the last is exactly 100.
    EXPECT_EQ(progress.totals(), (std::vector<int>{14, 28, 42, 57, 71, 85, 100}));
    // Three rows: 0 at the start, then 0 (not repeated), 50 and 100.
    const std::vector<Call> first(progress.calls.begin(), progress.calls.begin() + 4);
    EXPECT_EQ(first, (std::vector<Call>{{"Fichier catholic.bmp : ", 0}, {"Fichier catholic.bmp : ", 50},
                                        {"Fichier catholic.bmp : ", 100}, {"", 14}}));
    std::vector<std::string> prefixes;
    // As 0 is reported once per picture, keeping just those calls lists the pictures in painting
    // order: religions in the campaign's order, then the four summaries.
    for (const Call& c : progress.calls)
        if (!c.prefix.empty() && c.percent == 0)
            prefixes.push_back(c.prefix);
    EXPECT_EQ(prefixes, (std::vector<std::string>{"Fichier catholic.bmp : ", "Fichier orthodox.bmp : ",
                                                  "Fichier pagan.bmp : ", "Fichier factions.bmp : ",
                                                  "Fichier creators.bmp : ", "Fichier agriculture.bmp : ",
                                                  "Fichier population.bmp : "}));
}

TEST(GenerateMaps, AMapOfOneRowIsDoneWithItAndAnEmptyOneWritesEmptyPictures)
{
    const platform::testing::TempFolder dir("generate_maps");
    // No religions, so factions.bmp is the first picture and four pictures move the total in steps
    // of 25.
    campaign::CampaignData data = testing::campaignOf({"AB"}, "AB");
    RecordingProgress progress;
    EXPECT_TRUE(generateMaps(data, dir.path(), nullptr, &progress).ok());
    // With one row there is no span between first and last row to divide by; the report after the
    // starting one must still be 100.
    EXPECT_EQ(progress.calls.at(1), (Call{"Fichier factions.bmp : ", 100}));
    EXPECT_EQ(progress.totals(), (std::vector<int>{25, 50, 75, 100}));

    campaign::CampaignData empty;
    empty.religions = {{"r", ""}};
    // A painter is passed here so that the legends' labels are also tried on pictures of height 0.
    // Each file checked below is then a bare 54-byte header.
    testing::RecordingPainter labels;
    EXPECT_TRUE(generateMaps(empty, dir.path(), &labels, nullptr).ok());
    for (const char* name : {"population.bmp", "agriculture.bmp", "religions/r.bmp"})
        EXPECT_EQ(fileOf(dir / "maps" / name).size(), 54u) << name;
}

TEST(GenerateMaps, ARunReplacesItsFilesAndLeavesEverythingElse)
{
    const platform::testing::TempFolder dir("generate_maps");
    const fs::path maps = dir / "maps";
    fs::create_directories(maps / "religions");
    fs::create_directories(maps / "mine");
    std::ofstream(maps / "notes.txt") << "mine";
    // A .bmp file in the maps folder is not enough to make it the run's own: old.bmp matches no
    // picture being written, so it must survive.
    std::ofstream(maps / "old.bmp") << "mine";
    std::ofstream(maps / "mine" / "x.bmp") << "mine";
    std::ofstream(maps / "religions" / "gone.bmp") << "a religion no longer in the mod";
    std::ofstream(maps / "factions.bmp") << "an earlier run";

    campaign::CampaignData data = threeReligions();
    ASSERT_TRUE(generateMaps(data, dir.path(), nullptr, nullptr).ok());
    const std::vector<std::uint8_t> before = fileOf(maps / "religions" / "orthodox.bmp");
    // The text put there before is only 14 bytes long, so reading a width of 69 at offset 18 shows
    // that the file was replaced.
    EXPECT_EQ(le32(fileOf(maps / "factions.bmp"), 18), 69u);

    // A's orthodox share goes from 0 to 100, so the second run must give a picture of the same
    // size with other pixels, and A turns from white to full red.
    data.regions[0].religionShares[1] = 100;
    ASSERT_TRUE(generateMaps(data, dir.path(), nullptr, nullptr).ok());
    const std::vector<std::uint8_t> after = fileOf(maps / "religions" / "orthodox.bmp");
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
    EXPECT_EQ(bmpColourAt(after, 0, 0), campaign::colourFromRgb(255, 0, 0));

    for (const fs::path& kept : {maps / "notes.txt", maps / "old.bmp", maps / "mine" / "x.bmp", maps / "religions" / "gone.bmp"})
        EXPECT_TRUE(fs::exists(kept)) << kept;
    // No temporary files left beside the pictures.
    std::size_t entries = 0;
    for (const auto& e : fs::directory_iterator(maps))
        entries += e.is_regular_file() ? 1 : 0;
    // The iterator does not enter subfolders, and folders are not counted: four summary pictures
    // plus notes.txt and old.bmp make 6. A temporary file left behind would make it 7.
    EXPECT_EQ(entries, summaryFiles.size() + 2);
}

TEST(GenerateMaps, APictureThatCannotBeWrittenIsReportedAndTheOthersAreWritten)
{
    const platform::testing::TempFolder dir("generate_maps");
    const fs::path maps = dir / "maps";
    // A folder where the picture should go cannot be replaced by a file, whoever runs the test.
    fs::create_directories(maps / "creators.bmp");
    // creators.bmp lies between factions.bmp and population.bmp in painting order, so the checks
    // below cover a picture made before the failure and one made after it.
    const GenerationResult result = generateMaps(threeReligions(), dir.path(), nullptr, nullptr);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_NE(result.failures[0].find((maps / "creators.bmp").string()), std::string::npos) << result.failures[0];
    // The expected reason is taken from the standard library's own message, as its wording differs
    // between platforms.
    EXPECT_NE(result.failures[0].find(std::make_error_code(std::errc::is_a_directory).message()), std::string::npos)
        << result.failures[0];
    EXPECT_TRUE(fs::is_directory(maps / "creators.bmp"));
    EXPECT_TRUE(fs::exists(maps / "population.bmp"));
    EXPECT_TRUE(fs::exists(maps / "factions.bmp"));
}

TEST(GenerateMaps, AFolderThatCannotBeMadeIsReportedOnceWithItsOwnReason)
{
    const platform::testing::TempFolder dir("generate_maps");
    const fs::path maps = dir / "maps";
    // A file where "maps" should be: nothing is painted and the folder is the one failure.
    std::ofstream(maps) << "a file where the folder should be";
    RecordingProgress progress;
    const GenerationResult blocked = generateMaps(threeReligions(), dir.path(), nullptr, &progress);
    // This flag tells a run that could not start from one in which single pictures failed; both
    // have entries in failures.
    EXPECT_FALSE(blocked.mapsFolderMade);
    ASSERT_EQ(blocked.failures.size(), 1u);
    EXPECT_TRUE(blocked.failures[0].starts_with(maps.string() + " : ")) << blocked.failures[0];
    // No picture may be blamed for the folder: one cause gives one message, not seven.
    EXPECT_EQ(blocked.failures[0].find(".bmp"), std::string::npos) << blocked.failures[0];
    EXPECT_TRUE(progress.calls.empty());

    // A file where "religions" should be: that folder is the one failure, the other pictures are made.
    fs::remove(maps);
    // Only possible once the file named maps is removed, as a folder cannot be made over it.
    fs::create_directories(maps);
    std::ofstream(maps / "religions") << "a file where the folder should be";
    const GenerationResult religions = generateMaps(threeReligions(), dir.path(), nullptr, nullptr);
    // The maps folder itself is there, so the flag stays true although its religions subfolder
    // could not be made.
    EXPECT_TRUE(religions.mapsFolderMade);
    ASSERT_EQ(religions.failures.size(), 1u);
    EXPECT_TRUE(religions.failures[0].starts_with((maps / "religions").string() + " : ")) << religions.failures[0];
    EXPECT_EQ(religions.failures[0].find(".bmp"), std::string::npos) << religions.failures[0];
    for (const std::string& name : summaryFiles)
        EXPECT_EQ(fileOf(maps / name).at(0), 'B') << name;
    // Without religions that folder is not needed.
    campaign::CampaignData none = threeReligions();
    // The file named religions is still in the way, so success here shows that the subfolder is
    // not even attempted when there are no religions.
    none.religions.clear();
    EXPECT_TRUE(generateMaps(none, dir.path(), nullptr, nullptr).ok());
}

// Runs a check at the start of every picture, while it is being painted.
class CheckingProgress : public GenerationProgress {
public:
    explicit CheckingProgress(std::function<void(std::string_view prefix)> check) : check_(std::move(check)) {}
    void filePercent(std::string_view prefix, int percent) override
    {
        // On a map of three rows the reports are 0, 50 and 100, so the check runs once per
        // picture, before its rows are finished.
        if (percent == 0)
            check_(prefix);
    }
    void totalPercent(int) override {}

private:
    std::function<void(std::string_view)> check_;
};

#ifndef _WIN32
// What an interrupted run leaves: the old pictures, some of them links a modder made, and the
// temporary file of the one it was writing.
TEST(GenerateMaps, EachPictureReplacesItsOldOneInPlace)
{
    const platform::testing::TempFolder dir("generate_maps");
    const fs::path maps = dir / "maps";
    fs::create_directories(maps / "religions");
    fs::create_directories(dir / "shared");
    // These must stay in painting order: the check below takes the entries after the current one
    // to be pictures not yet replaced.
    const std::vector<std::string> pictures = {"religions/catholic.bmp", "religions/orthodox.bmp", "religions/pagan.bmp",
                                               "factions.bmp", "creators.bmp", "agriculture.bmp", "population.bmp"};
    for (const std::string& name : pictures)
        std::ofstream(maps / name) << "old " << name;
    // The plain file has to go first, because a link cannot be created where a file exists.
    fs::remove(maps / "factions.bmp");
    std::ofstream(dir / "shared" / "factions.bmp") << "old factions.bmp";
    // This link is relative and is resolved from the folder it lies in, so ../shared means the one
    // beside maps. The link for pagan.bmp below uses the temporary folder's path instead, so both
    // kinds are followed.
    fs::create_symlink("../shared/factions.bmp", maps / "factions.bmp");
    fs::remove(maps / "religions" / "pagan.bmp");
    // The text names the picture as the list does, since the check reads it through the link and
    // compares it with "old " plus the list's entry.
    std::ofstream(dir / "shared" / "pagan.bmp") << "old religions/pagan.bmp";
    fs::create_symlink(dir / "shared" / "pagan.bmp", maps / "religions" / "pagan.bmp");
    // Leftovers the run must clear away: a name of one of its pictures, then .tmp and eight
    // hexadecimal digits. The third lies in shared because the file written for a linked picture
    // belongs beside the link's target.
    const std::vector<fs::path> ours = {maps / "population.bmp.tmp0123abcd", maps / "religions" / "catholic.bmp.tmpffffffff",
                                        dir / "shared" / "factions.bmp.tmp89abcdef"};
    // Near misses that must stay: a suffix that is not eight hexadecimal digits, a name that is
    // not a picture, and a picture of a religion this campaign does not have.
    const std::vector<fs::path> theirs = {maps / "population.bmp.tmp_notes", maps / "notes.tmp0123abcd",
                                          maps / "religions" / "gone.bmp.tmp0123abcd"};
    for (const std::vector<fs::path>& list : {ours, theirs})
        for (const fs::path& p : list)
            std::ofstream(p) << "half a picture";

    std::vector<std::string> checked;
    CheckingProgress progress([&](std::string_view prefix) {
        // "Fichier NAME.bmp : ": the picture being painted, and those after it, are still the old ones.
        const std::string name(prefix.substr(8, prefix.size() - 11));
        // The prefix holds only the file name, without the religions folder, so both spellings are
        // tried against the list.
        const auto at = std::find_if(pictures.begin(), pictures.end(), [&](const std::string& p) {
            return p == name || p == "religions/" + name;
        });
        // A failed ASSERT returns from this lambda only, not from the test; it keeps the loop
        // below from starting at an unknown place.
        ASSERT_NE(at, pictures.end()) << name;
        // The walk begins at the current picture itself: its old file must stay readable until the
        // new one is complete.
        for (auto later = at; later != pictures.end(); ++later) {
            const std::vector<std::uint8_t> bytes = fileOf(maps / *later);
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old " + *later) << "painting " << name;
        }
        // Already true when the first picture starts, so leftovers are cleared before any
        // painting.
        for (const fs::path& p : ours)
            EXPECT_FALSE(fs::exists(p)) << p;
        checked.push_back(name);
    });
    ASSERT_TRUE(generateMaps(threeReligions(), dir.path(), nullptr, &progress).ok());
    // Without this count the test would pass even if the check had never run.
    EXPECT_EQ(checked.size(), pictures.size());

    for (const std::string& name : pictures)
        EXPECT_EQ(fileOf(maps / name).at(0), 'B') << name;
    // The link must remain a link while the file it points to gets the new picture; replacing the
    // link itself would leave the shared file old.
    EXPECT_TRUE(fs::is_symlink(maps / "factions.bmp"));
    EXPECT_TRUE(fs::is_symlink(maps / "religions" / "pagan.bmp"));
    EXPECT_EQ(fileOf(dir / "shared" / "factions.bmp").at(0), 'B');
    EXPECT_EQ(fileOf(dir / "shared" / "pagan.bmp").at(0), 'B');
    for (const fs::path& p : theirs)
        EXPECT_TRUE(fs::exists(p)) << p;
    // Just the two linked pictures remain in shared: the old leftover is gone and this run added
    // none.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "shared"), {}), 2);
}
#endif

TEST(GenerateMaps, ReligionNamesThatWouldLeaveTheirFolderAreRefused)
{
    const platform::testing::TempFolder dir("generate_maps");
    // The run gets a folder one level down, so a file that climbs out of it still lands inside the
    // temporary folder, where it is found by the count below.
    const fs::path inner = dir / "inner";
    fs::create_directories(inner);
    campaign::CampaignData data = threeReligions();
    // Seven bad names and one good one: path separators of both kinds, the two dot names, an empty
    // name and one with a zero character. The length 5 is needed there, as the string would
    // otherwise end at the zero, after "nul".
    data.religions = {{"../../escape", ""}, {"a/b", ""}, {"a\\b", ""}, {".", ""},
                      {"..", ""},           {"", ""},    {std::string("nul\0x", 5), ""}, {"fine", ""}};
    RecordingProgress progress;
    const GenerationResult result = generateMaps(data, inner, nullptr, &progress);
    // Failures follow the order of the religions, so index 0 is the climbing name and index 6 the
    // one with the zero character.
    ASSERT_EQ(result.failures.size(), 7u);
    EXPECT_NE(result.failures[0].find("religions/../../escape.bmp : "), std::string::npos) << result.failures[0];
    // The zero character is shown as a backslash and a 0, so the message stays readable and is not
    // cut short.
    EXPECT_NE(result.failures[6].find("religions/nul\\0x.bmp : "), std::string::npos) << result.failures[6];
    EXPECT_TRUE(fs::exists(inner / "maps" / "religions" / "fine.bmp"));
    EXPECT_TRUE(fs::exists(inner / "maps" / "population.bmp"));
    EXPECT_FALSE(fs::exists(dir / "escape.bmp"));
    EXPECT_FALSE(fs::exists(inner / "maps" / "religions" / "a"));
    // What the empty name would have produced.
    EXPECT_FALSE(fs::exists(inner / "maps" / "religions" / ".bmp"));
    std::size_t written = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        written += e.is_regular_file() ? 1 : 0;
    // fine.bmp and the four summary pictures.
    EXPECT_EQ(written, 5u);
    EXPECT_EQ(progress.totals().back(), 100);
    // Refused pictures still count as steps, 8 religions + 4 summaries = 12, so the total reaches
    // 100 despite the failures.
    EXPECT_EQ(progress.totals().size(), 12u);
}

TEST(GenerateMaps, ModelsOutsideTheReadersLimitsPaintWithinBounds)
{
    const platform::testing::TempFolder dir("generate_maps");
    campaign::CampaignData data = threeReligions();
    // More religions than the model has slots, shares and levels out of their scales, no factions.
    data.religions.clear();
    for (int i = 0; i < 12; ++i)
        data.religions.push_back({"r" + std::to_string(i), ""});
    // A lies below the scale of 0 to 100 and B above it, in each slot.
    data.regions[0].religionShares.fill(-100);
    data.regions[1].religionShares.fill(127);
    data.regions[0].farmingLevel = 127;
    data.regions[1].farmingLevel = -128;
    data.regions[1].settlement.population = -1000;
    data.factions.clear();
    testing::RecordingPainter labels;
    ASSERT_TRUE(generateMaps(data, dir.path(), &labels, nullptr).ok());
    const fs::path maps = dir / "maps";
    // The twelfth religion has no slot in the shares, so B is painted as having none of it: white.
    EXPECT_EQ(bmpColourAt(fileOf(maps / "religions" / "r11.bmp"), 3, 0), campaign::colourFromRgb(255, 255, 255));
    // B's share of 127 counts as 100 and gives full red.
    EXPECT_EQ(bmpColourAt(fileOf(maps / "religions" / "r0.bmp"), 3, 0), campaign::colourFromRgb(255, 0, 0));
    // With no faction to take colours from, A shows its own colour from the regions layer.
    EXPECT_EQ(bmpColourAt(fileOf(maps / "factions.bmp"), 0, 0), testing::letterColour('A'));
    // B is below the scale in both this picture and the next, with -128 and -1000, and each
    // expects the same pale yellow.
    EXPECT_EQ(bmpColourAt(fileOf(maps / "agriculture.bmp"), 3, 0), campaign::colourFromRgb(255, 255, 128));
    EXPECT_EQ(bmpColourAt(fileOf(maps / "population.bmp"), 3, 0), campaign::colourFromRgb(255, 255, 128));
}

TEST(GenerateMaps, LabelsOfTheLegends)
{
    const platform::testing::TempFolder dir("generate_maps");
    campaign::CampaignData data = threeReligions();
    // One religion is kept, so the percentage labels appear once and not three times.
    data.religions.resize(1);
    testing::RecordingPainter labels;
    generateMaps(data, dir.path(), &labels, nullptr);
    std::vector<std::string> texts;
    // Only the texts and their order are compared here; positions and colours are recorded but not
    // looked at.
    for (const testing::Label& l : labels.calls)
        texts.push_back(l.text);
    // One religion, then farming levels 2, 1, 0; the population bar has none.
    EXPECT_EQ(texts, (std::vector<std::string>{"100 %", "50 %", "0 %", "2", "1", "0"}));
}

} // namespace
} // namespace generator
