// The religions step: keys from the strings file, kept and ordered by descr_religions.txt, and its two fatal messages.
#include "campaign/religions_file.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace campaign {
namespace {

namespace fs = std::filesystem;

struct SilentReport : LoadingReport {
    void progress(int) override {}
    void warning(const std::string&) override {}
    void fatal(const std::string&) override {}
};

// A strings file laid out by hand: words 2, 2048, entry count, 0, then each text as its length
// in code units and its code units, little-endian. ASCII texts only, which is all these need.
std::string stringsFile(const std::vector<std::string>& texts, int entryCount)
{
    std::string out;
    const auto word = [&](unsigned w) {
        out += char(w & 0xFF);
        out += char((w >> 8) & 0xFF);
    };
    word(2);
    word(2048);
    word(unsigned(entryCount));
    word(0);
    for (const std::string& t : texts) {
        word(unsigned(t.size()));
        for (char c : t)
            word(unsigned(static_cast<unsigned char>(c)));
    }
    return out;
}

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<Religion> named(std::initializer_list<const char*> names)
{
    std::vector<Religion> out;
    for (const char* n : names)
        out.push_back({n, std::string("display ") + n});
    return out;
}

std::vector<std::string> namesOf(const std::vector<Religion>& religions)
{
    std::vector<std::string> out;
    for (const Religion& r : religions)
        out.push_back(r.name);
    return out;
}

class ReligionsStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = temp.path();
        files[std::size_t(GameFile::ReligionsStrings)] = (folder / "religions.txt.strings.bin").string();
        files[std::size_t(GameFile::DescrReligions)] = (folder / "descr_religions.txt").string();
    }
    platform::testing::TempFolder temp{"campaign_religions"};

    void write(GameFile file, const std::string& bytes)
    {
        std::ofstream(files[std::size_t(file)], std::ios::binary) << bytes;
    }

    fs::path folder;
    ResolvedFiles files;
    SilentReport report;
};

TEST_F(ReligionsStep, FiveInTheStringsFileThreeListedGiveThoseThreeInListedOrder)
{
    // Descriptive entries sit between the religions, as in the game's own file.
    write(GameFile::ReligionsStrings,
          stringsFile({"catholic", "Catholic", "catholic_desc", "The old church", "orthodox", "Orthodox",
                       "islam", "Islam", "pagan", "Pagan", "heretic", "Heretic", "pagan_desc", "Old gods"},
                      7));
    // A byte-order mark, comments, mixed line ends, tabs and no final line end.
    write(GameFile::DescrReligions,
          "\xEF\xBB\xBF; religions of the campaign\r\n\r\nreligions\n{\r\n\tpagan ; first\r\ncatholic\rislam\n}");
    CampaignData data;
    EXPECT_EQ(readReligions(data, files, report), std::nullopt);
    EXPECT_EQ(data.religions, (std::vector<Religion>{{"pagan", "Pagan"}, {"catholic", "Catholic"}, {"islam", "Islam"}}));
}

TEST_F(ReligionsStep, UnreadableFilesEndLoadingAndLeaveTheModelAlone)
{
    CampaignData data;
    data.religions = named({"kept"});

    // The strings file ends after a key: the strings reader's own message.
    write(GameFile::ReligionsStrings, stringsFile({"catholic", "Catholic", "orthodox"}, 2));
    write(GameFile::DescrReligions, "religions\n{\ncatholic\n}\n");
    EXPECT_EQ(readReligions(data, files, report),
              std::string("Le fichier data\\text\\religions.txt.strings.bin est corrompu !"));

    write(GameFile::ReligionsStrings, stringsFile({"catholic", "Catholic"}, 1));
    fs::remove(files[std::size_t(GameFile::DescrReligions)]);
    EXPECT_EQ(readReligions(data, files, report), unreadableFileMessage("data\\descr_religions.txt"));

    write(GameFile::DescrReligions, "religions\n{\nCatholic\n}\n");
    EXPECT_EQ(readReligions(data, files, report), std::string(corruptReligionsMessage));
    EXPECT_EQ(data.religions, named({"kept"}));
}

TEST(OrderReligions, Cases)
{
    const std::vector<Religion> eleven = named({"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10"});
    const std::string corrupt(corruptReligionsMessage);
    const std::string tooMany(tooManyReligionsMessage);
    struct Case {
        const char* what;
        std::vector<Religion> fromStrings;
        std::string descr;
        std::optional<std::string> fatal;
        std::vector<std::string> names; // when there is no fatal message
    };
    const std::vector<Case> cases = {
        {"ten listed religions load", eleven,
         "religions\n{\nr9\nr8\nr7\nr6\nr5\nr4\nr3\nr2\nr1\nr0\n}\n", std::nullopt,
         {"r9", "r8", "r7", "r6", "r5", "r4", "r3", "r2", "r1", "r0"}},
        {"eleven listed religions are over the limit", eleven,
         "religions\n{\nr0\nr1\nr2\nr3\nr4\nr5\nr6\nr7\nr8\nr9\nr10\n}\n", tooMany, {}},
        {"a key differing only in letter case is not found", named({"catholic", "orthodox"}),
         "religions\n{\northodox\nCatholic\n}\n", corrupt, {}},
        {"a key missing from the strings file", named({"catholic"}), "religions\n{\nislam\n}\n", corrupt, {}},
        // Exchanging the copy again would move the first one out of its place; with one religion
        // it would step past the end of the list.
        {"a religion listed twice", named({"catholic"}), "religions\n{\ncatholic\ncatholic\n}\n", corrupt, {}},
        {"a religion listed twice among others", named({"a", "b", "c"}), "religions\n{\nb\na\nb\n}\n", corrupt, {}},
        {"lines before \"religions\" change nothing", named({"a", "b", "c"}),
         "; header\n\n{\nc\n}\nb\nreligions\n\n{\nb\n}\n", std::nullopt, {"b"}},
        {"everything after \"}\" is ignored", named({"a", "b"}), "religions\n{\nb\n}\nnonsense\n}\n", std::nullopt,
         {"b"}},
        {"no closing brace keeps every religion, the listed ones first", named({"a", "b", "c", "d"}),
         "religions\n{\nc\na\n", std::nullopt, {"c", "a", "b", "d"}},
        {"no closing brace and eleven in the strings file is over the limit", eleven, "religions\n{\nr3\n", tooMany,
         {}},
        {"an empty list", named({"a", "b"}), "religions\n{\n}\n", std::nullopt, {}},
        {"no \"religions\" line at all keeps the strings file's order", named({"a", "b"}), "", std::nullopt,
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Religion> religions = c.fromStrings;
        EXPECT_EQ(orderReligions(religions, bytesOf(c.descr)), c.fatal);
        if (c.fatal) {
            EXPECT_EQ(religions, c.fromStrings);
        } else {
            EXPECT_EQ(namesOf(religions), c.names);
            // Display names travel with their keys through the exchanges.
            for (const Religion& r : religions)
                EXPECT_EQ(r.displayName, "display " + r.name);
        }
    }
}

} // namespace
} // namespace campaign
