// descr_regions.txt and the region names: block reading, the legion line, names, the writer, round trips.
#include "campaign/regions_file.h"
#include "platform/testing/temp_folder.h"
#include "campaign/testing/recording_report.h"

#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

namespace campaign {
namespace {

namespace fs = std::filesystem;

using testing::RecordingReport;

// Keeps the whole result and the caller's report, for tests that look at the fatal message or the
// warnings. The text goes in as a byte view with its own length, so the parser gets no terminating
// zero to rely on.
RegionsRead parse(std::string_view text, std::size_t religionCount, RecordingReport& report)
{
    return parseRegionsFile({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, religionCount, report);
}

// A file that reads: its regions, every message a test failure.
std::vector<Region> parse(std::string_view text, std::size_t religionCount)
{
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // After a failed read the function still returns whatever regions there are, so callers check
    // the size before they index.
    RecordingReport report;
    RegionsRead read = parse(text, religionCount, report);
    EXPECT_TRUE(read.ok()) << read.fatal;
    // A member of a local is not moved on return by itself; without std::move the vector would be
    // copied.
    return std::move(read.regions);
}

std::vector<Religion> religionsNamed(std::initializer_list<const char*> names)
{
    // Only the names matter to these tests: the reader uses how many religions there are, the
    // writer puts their names before the shares.
    std::vector<Religion> out;
    for (const char* n : names)
        out.push_back({n, ""});
    return out;
}

// One block as modders write it: CRLF, tabs, a comment on the resources line.
constexpr std::string_view pavia = "Pavia_Province\r\n"
                                   "\tPavia\r\n"
                                   "\tmilan\r\n"
                                   "\tItalian_Rebels\r\n"
                                   "\t12 34 56\r\n"
                                   "\twine, wool ; traded north\r\n"
                                   "\t5\r\n"
                                   "\t-3\r\n"
                                   "\treligions { catholic 80 orthodox 15 heretic 5 }\r\n";

// What the block above must read as. The comment after the semicolon and the space before it are
// gone from the resources, and the share slots past the third stay 0. Fields the block says
// nothing about, such as the legion and the display names, keep their defaults. The writer tests
// use the same region as input.
Region paviaRegion()
{
    Region r;
    r.name = "Pavia_Province";
    r.settlement.name = "Pavia";
    r.creatorFaction = "milan";
    r.rebelType = "Italian_Rebels";
    r.colour = colourFromRgb(12, 34, 56);
    r.resources = "wine, wool";
    r.triumphValue = 5;
    r.farmingLevel = -3;
    r.religionShares = {80, 15, 5};
    return r;
}

TEST(ParseRegionsFile, ReadsEveryLineOfABlock)
{
    const std::vector<Region> regions = parse(pavia, 3);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0], paviaRegion());
    // No line of the block gives a population. The comparison above cannot pin the value, since
    // paviaRegion() leaves it at the default too, so it is checked on its own.
    EXPECT_EQ(regions[0].settlement.population, 400);
}

TEST(ParseRegionsFile, FieldEdgeCases)
{
    // Each case replaces just the colour and religions lines of an otherwise fixed block, and
    // picks how many religions the reader is told of.
    struct Case {
        const char* what;
        std::string colourLine;
        std::string religionLine;
        std::size_t religionCount;
        Colour colour;
        std::array<std::int8_t, maxReligions> shares;
    };
    // Fields are split at every single space. "5  6 7" gives 5, empty, 6, 7, and the first three
    // become the colour 5, 0, 6. In "religions {  a 1 b 2 }" the empty field moves each name to
    // where a number is expected, so "a" and "b" are read and both give 0. A colour of -1 is kept
    // as the byte 255, and "3x" reads as 3.
    const Case cases[] = {
        {"fewer numbers than religions: the rest stay 0", "1 2 3", "religions { catholic 60 }", 3,
         colourFromRgb(1, 2, 3), {60, 0, 0}},
        {"a two-number colour gives blue 0", "200 100", "religions { a 1 b 2 }", 2, colourFromRgb(200, 100, 0),
         {1, 2}},
        {"shares past the religion count are not read", "0 0 0", "religions { a 1 b 2 c 3 }", 2, 0, {1, 2, 0}},
        {"shares go by position, not by the names written", "0 0 0", "religions { zzz 7 yyy 9 }", 2, 0, {7, 9}},
        {"no religions: no share is read", "0 0 0", "religions { a 1 }", 0, 0, {}},
        {"a religion count past the model's ten reads ten", "0 0 0",
         "religions { a 1 b 2 c 3 d 4 e 5 f 6 g 7 h 8 i 9 j 10 k 11 }", 12, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"two spaces make an empty field, which reads 0 and shifts the rest", "5  6 7", "religions {  a 1 b 2 }", 2,
         colourFromRgb(5, 0, 6), {0, 0}},
        {"signs and trailing text", "+9 -1 3x", "religions { a -4z b x }", 2, colourFromRgb(9, 255, 3), {-4, 0}},
    };
    for (const Case& c : cases) {
        // Nine lines, in the order a block needs: region, settlement, faction, rebels, colour,
        // resources, triumph value, farming level, religions.
        const std::string file = "R\nS\nF\nT\n" + c.colourLine + "\nres\n1\n2\n" + c.religionLine + "\n";
        const std::vector<Region> regions = parse(file, c.religionCount);
        ASSERT_EQ(regions.size(), 1u) << c.what;
        EXPECT_EQ(regions[0].colour, c.colour) << c.what;
        EXPECT_EQ(regions[0].religionShares, c.shares) << c.what;
    }
}

// Triumph value and farming level must follow the same number rules, so each text is put on both
// lines. Reading stops at the first character that is no digit, and a text without leading digits
// gives 0. 300 keeps its low byte, 300 - 256 = 44. The twenty nines stop at 2147483647, whose low
// byte is 0xFF, which is -1 in a signed byte.
TEST(ParseRegionsFile, NumbersInByteFields)
{
    struct Case {
        const char* line;
        std::int8_t value;
    };
    const Case cases[] = {
        {"12", 12}, {"-20", -20}, {"+7", 7}, {"8 extra", 8}, {"x1", 0}, {"-", 0},
        {"300", 44},                 // kept in a signed byte, as the game's own reader does
        {"99999999999999999999", -1}, // held at the 32-bit limit, never overflowing
    };
    for (const Case& c : cases) {
        const std::string file = std::string("R\nS\nF\nT\n0 0 0\nres\n") + c.line + "\n" + c.line + "\nreligions { }";
        const std::vector<Region> regions = parse(file, 1);
        ASSERT_EQ(regions.size(), 1u) << c.line;
        EXPECT_EQ(regions[0].triumphValue, c.value) << c.line;
        EXPECT_EQ(regions[0].farmingLevel, c.value) << c.line;
    }
}

TEST(ParseRegionsFile, LineEndsCommentsAndBlankLinesDoNotCount)
{
    // Two blocks rather than one: a line end counted twice or missed would shift the second block
    // and show up there.
    const std::string crlf = std::string(pavia) + std::string(pavia);
    // Swaps each CRLF for the given line end. The extra ++i steps over the LF, which would
    // otherwise be copied as a second line end.
    auto replaced = [&](std::string_view by) {
        std::string out;
        for (std::size_t i = 0; i < crlf.size(); ++i) {
            if (crlf.compare(i, 2, "\r\n") == 0) {
                out += by;
                ++i;
            } else {
                out += crlf[i];
            }
        }
        return out;
    };
    std::string mixed;
    {
        // Goes through LF, CRLF and CR in turn over the 18 line ends, six of each. The text has no
        // blank lines, so a lone CR never stands right before an LF, where the two would read as
        // one CRLF. The ninth and the last ends are both a lone CR, so one closes each block.
        int n = 0;
        const char* ends[] = {"\n", "\r\n", "\r"};
        for (std::size_t i = 0; i < crlf.size(); ++i) {
            if (crlf.compare(i, 2, "\r\n") == 0) {
                mixed += ends[n++ % 3];
                ++i;
            } else {
                mixed += crlf[i];
            }
        }
    }
    struct Case {
        const char* what;
        std::string file;
    };
    // The cut of two characters takes off exactly the last CRLF, so the file ends on the closing
    // brace. The byte-order mark must be skipped, or it would become part of the first region's
    // name. Lines holding only spaces or a tab count as blank.
    const Case cases[] = {
        {"LF only", replaced("\n")},
        {"mixed LF, CRLF and CR", mixed},
        {"no final line end", crlf.substr(0, crlf.size() - 2)},
        {"a byte-order mark", "\xEF\xBB\xBF" + crlf},
        {"a banner, blank lines and comment lines between blocks",
         ";;;;\r\n; header\r\n\r\n" + std::string(pavia) + "\r\n   \r\n; next\r\n\t\r\n" + std::string(pavia)},
    };
    const std::vector<Region> expected = {paviaRegion(), paviaRegion()};
    for (const Case& c : cases)
        EXPECT_EQ(parse(c.file, 3), expected) << c.what;
}

// The parser is given no path, yet its messages name the file by this path inside the game folder,
// with backslashes.
const std::string regionsFile = "data\\world\\maps\\base\\descr_regions.txt";

// Files as they reach modders after a copy that failed or a hand edit: a block cut short is fatal
// (a save would write the regions before it over the mod), a number too large for its field
// warns with its place and is read as the field holds it.
TEST(ParseRegionsFile, DamagedFiles)
{
    const std::string cut = std::string(pavia) + "Lodi_Province\r\n\tLodi\r\n\tmilan\r\n\tItalian_Rebels\r\n\t12";
    struct Case {
        const char* what;
        std::string file;
        std::string fatal;
        std::vector<std::string> warnings;
        // Called only when no fatal message is expected, so each such case has to supply one:
        // calling an empty std::function throws.
        std::function<void(const Region&)> check = nullptr; // on the first region, when the file reads
    };
    // Builds the warning for one number: the text as written in the file, its line, and the value
    // the field ends up with.
    const auto beyond = [](const char* number, int line, const char* readAs) {
        return "Le nombre " + std::string(number) + " de la ligne " + std::to_string(line) + " du fichier " +
               regionsFile + " ne tient pas dans son champ : il sera lu comme " + readAs + ".";
    };
    const Case cases[] = {
        {"cut inside the second block", cut,
         "La région Lodi_Province de la ligne 10 du fichier " + regionsFile +
             " n'a que 5 de ses 9 lignes : le fichier est incomplet !",
         {}},
        {"cut after a legion line, blank lines counted",
         "\n\nNorth\n\tlegion: LEGIO IX\n\n\tNorthtown\n",
         "La région North de la ligne 3 du fichier " + regionsFile + " n'a que 2 de ses 9 lignes : le fichier est incomplet !",
         {}},
        {"a missing line shifts the blocks after it, so the file ends inside the last",
         "A\nS\nF\nT\n1 2 3\n1\n2\nreligions { x 1 }\nB\nS2\nF2\n",
         "La région S2 de la ligne 10 du fichier " + regionsFile + " n'a que 2 de ses 9 lignes : le fichier est incomplet !",
         {}},
        {"colours past a byte, at both ends",
         "R\nS\nF\nT\n-99999999999999999999 256 -1\nres\n1\n2\nreligions { a 1 }\n", "",
         {beyond("-99999999999999999999", 5, "0"), beyond("256", 5, "0"), beyond("-1", 5, "255")},
         [](const Region& r) { EXPECT_EQ(r.colour, colourFromRgb(0, 0, 255)); }},
        {"shares, triumph and farming past a signed byte",
         "R\nS\nF\nT\n0 0 0\nres\n300\n-129\nreligions { a 99999999999999999999999 b -128 c 127 }\n", "",
         {beyond("300", 7, "44"), beyond("-129", 8, "127"), beyond("99999999999999999999999", 9, "-1")},
         [](const Region& r) {
             EXPECT_EQ(r.triumphValue, 44);
             EXPECT_EQ(r.farmingLevel, 127);
             EXPECT_EQ(r.religionShares, (std::array<std::int8_t, maxReligions>{-1, -128, 127}));
         }},
        {"signs, spaces and trailing text within the fields warn of nothing",
         "R\nS\nF\nT\n+9 255x 0\nres\n-128\n+127 ; best\nreligions { a -4z b 0 c x }\n", "", {},
         [](const Region& r) { EXPECT_EQ(r.colour, colourFromRgb(9, 255, 0)); }},
    };
    for (const Case& c : cases) {
        // Names the case in every failure below, including those raised inside the check function,
        // which does not know the case.
        SCOPED_TRACE(c.what);
        RecordingReport report;
        const RegionsRead read = parse(c.file, 3, report);
        EXPECT_EQ(read.fatal, c.fatal);
        EXPECT_EQ(report.warnings, c.warnings);
        if (c.fatal.empty()) {
            // Must stop the test on a wrong size, because the next line takes the first region.
            ASSERT_EQ(read.regions.size(), 1u);
            c.check(read.regions[0]);
        } else {
            // Holds even where whole blocks came before the cut, as Pavia does in the first case:
            // a fatal read hands back no regions at all.
            EXPECT_TRUE(read.regions.empty());
        }
    }
}

constexpr std::string_view threeBlocksWithLegion = "North\n\tNorthtown\n\tf1\n\tr1\n\t1 1 1\n\tnone\n\t1\n\t2\n"
                                                   "\treligions { a 10 }\n"
                                                   "Middle\n\tlegion: LEGIO\tIX ; the old camp\n\tMidtown\n\tf2\n"
                                                   "\tr2\n\t2 2 2\n\tgold\n\t3\n\t4\n\treligions { a 20 }\n"
                                                   "South\n\tSouthtown\n\tf3\n\tr3\n\t3 3 3\n\tiron\n\t5\n\t6\n"
                                                   "\treligions { a 30 }\n";

// The legion line is an optional tenth line after the region name. Were it counted as the
// settlement, each field after it would be off by one, so the test looks closely at the third
// block and not just at the one with the legion.
TEST(ParseRegionsFile, KeepsTheLegionLineWithoutShiftingLaterBlocks)
{
    const std::vector<Region> regions = parse(threeBlocksWithLegion, 1);
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0].legion, "");
    // The text is kept with its "legion:" prefix, the tab inside it turned into a space and the
    // comment cut off.
    EXPECT_EQ(regions[1].legion, "legion: LEGIO IX");
    EXPECT_EQ(regions[1].settlement.name, "Midtown");
    EXPECT_EQ(regions[1].religionShares[0], 20);
    EXPECT_EQ(regions[2].name, "South");
    EXPECT_EQ(regions[2].settlement.name, "Southtown");
    EXPECT_EQ(regions[2].colour, colourFromRgb(3, 3, 3));
    EXPECT_EQ(regions[2].religionShares[0], 30);
}

// Ten lines for one block, so exactly one of the four starting with "legion:" may be taken as the
// optional line. It is the second, by its place after the region name; the first and the later
// ones fill the ordinary fields.
TEST(ParseRegionsFile, ALegionLineAnywhereElseIsAnOrdinaryLine)
{
    const std::vector<Region> regions =
        parse("legion: first\nlegion: A\nlegion: B\nlegion: C\nT\n0 0 0\nres\n1\n1\nreligions { }\n", 0);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].name, "legion: first");          // as a key
    EXPECT_EQ(regions[0].legion, "legion: A");            // the optional line
    EXPECT_EQ(regions[0].settlement.name, "legion: B");   // only one legion line per block
    EXPECT_EQ(regions[0].creatorFaction, "legion: C");
    EXPECT_EQ(regions[0].resources, "res");
}

// Compares the whole output, as spacing, tabs and line ends are all part of the format. One region
// has a legion and one has none: the line goes right after the name, and an empty legion writes no
// line at all. The number of name and share pairs follows the religion list, two here, so zero
// shares are written out too.
TEST(EncodeRegionsFile, WritesTheBannerAndTabbedBlocksExactly)
{
    Region a = paviaRegion();
    a.religionShares = {80, 20, 0, 9}; // slot 3 has no religion: never written
    Region b;
    b.name = "Middle";
    b.legion = "legion: LEGIO IX";
    b.settlement.name = "Midtown";
    b.creatorFaction = "slave";
    b.rebelType = "Bandits";
    b.colour = colourFromRgb(255, 0, 128);
    b.resources = "none";
    b.triumphValue = -1;
    b.farmingLevel = 0;
    const std::string expected =
        ";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;\r\n"
        ";\r\n"
        "; Regions list, generated by Varnholt\r\n"
        ";\r\n"
        ";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;\r\n"
        "Pavia_Province\r\n"
        "\tPavia\r\n"
        "\tmilan\r\n"
        "\tItalian_Rebels\r\n"
        "\t12 34 56\r\n"
        "\twine, wool\r\n"
        "\t5\r\n"
        "\t-3\r\n"
        "\treligions { catholic 80 orthodox 20 }\r\n"
        "Middle\r\n"
        "\tlegion: LEGIO IX\r\n"
        "\tMidtown\r\n"
        "\tslave\r\n"
        "\tBandits\r\n"
        "\t255 0 128\r\n"
        "\tnone\r\n"
        "\t-1\r\n"
        "\t0\r\n"
        "\treligions { catholic 0 orthodox 0 }\r\n";
    EXPECT_EQ(encodeRegionsFile({a, b}, religionsNamed({"catholic", "orthodox"})), expected);
}

TEST(EncodeRegionsFile, NoReligionsGiveAnEmptyBraceAndNoRegionsOnlyTheBanner)
{
    const std::string banner = encodeRegionsFile({}, religionsNamed({"a"}));
    // The banner is five lines, so five line ends mean that no block follows it.
    EXPECT_EQ(std::count(banner.begin(), banner.end(), '\n'), 5);
    const std::string one = encodeRegionsFile({paviaRegion()}, {});
    // The region still holds the shares 80, 15 and 5, but without religions there are no names to
    // write them under. The leading line end in the pattern shows that the line before is closed
    // properly.
    EXPECT_TRUE(one.ends_with("\r\n\treligions { }\r\n")) << one;
}

// ---------------------------------------------------------------------------------------------
// Through files.

// A strings file built from the format itself: words 2, 2048, entry count, 0, then each text as a
// length word and its UTF-16 code units (ASCII here), key then value.
std::vector<std::uint8_t> stringsFileBytes(const std::vector<std::vector<std::string>>& texts, int entries)
{
    // The entry count is a separate argument so that a test can write a header promising more than
    // the texts deliver.
    std::vector<std::uint8_t> out;
    // Low byte first: 2048 is 0x0800 and goes out as 00 08.
    auto word = [&](unsigned w) {
        out.push_back(std::uint8_t(w & 0xFF));
        out.push_back(std::uint8_t(w >> 8));
    };
    word(2);
    word(2048);
    word(unsigned(entries));
    word(0);
    // The grouping leaves no trace in the bytes. Two groups of two texts and one group of four
    // give the same output, so groups may follow whatever makes a test easiest to read.
    for (const auto& group : texts)
        for (const std::string& t : group) {
            word(unsigned(t.size()));
            for (char c : t)
                word(unsigned(static_cast<unsigned char>(c)));
        }
    return out;
}

std::vector<std::uint8_t> stringsFileBytes(const std::vector<std::vector<std::string>>& pairs)
{
    // Counts one entry per group, which is right only when each group is one key with its value.
    // Groups of four texts need the overload that takes the count.
    return stringsFileBytes(pairs, int(pairs.size()));
}

// Gives each test its own folder, paths and campaign data, as gtest builds a new fixture object
// per test. The functions under test find their files only through the path table, so a test can
// redirect a single file by changing its entry.
class RegionsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Gives every game file a path but creates none of them: a file exists only once a test
        // puts it or the writer writes it. The names are plain "file0", "file1" and so on, so the
        // game paths in the messages cannot come from this table.
        dir = temp.path();
        for (std::size_t i = 0; i < gameFileCount; ++i)
            files[i] = (dir / ("file" + std::to_string(i))).string();
    }
    platform::testing::TempFolder temp{"regions_file_test"};

    const std::string& path(GameFile f) const { return files[std::size_t(f)]; }
    void put(GameFile f, std::string_view text)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
        // as failed but runs on.
        ASSERT_TRUE(platform::writeFileAtomically(
            path(f), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
    }
    void put(GameFile f, const std::vector<std::uint8_t>& bytes)
    {
        ASSERT_TRUE(platform::writeFileAtomically(path(f), bytes));
    }
    std::string contents(GameFile f) const
    {
        // Binary mode, so that CRLF and the bytes of the strings file come back unchanged. A file
        // that does not open gives an empty string.
        std::ifstream in(path(f), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
    ResolvedFiles files;
    CampaignData data;
    // Shared by all reads of one test, so a test that checks warnings per read has to clear them
    // in between.
    RecordingReport report;
};

// Full blocks with the distinct names R0, R1 and so on, so a test can tell from the last name
// whether the end of the list was kept.
std::string manyRegions(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "R" + std::to_string(i) + "\nS\nF\nT\n1 2 3\nres\n1\n1\nreligions { }\n";
    return out;
}

TEST_F(RegionsFiles, WarnsOnceFromTwoHundredRegionsAndKeepsThemAll)
{
    // Both sides of the limit: 199 is silent, 200 is the first to warn, and 201 still warns once
    // rather than once per extra region.
    for (int count : {199, 200, 201}) {
        // Fresh data and an empty warning list, so that the size and the warnings checked below
        // belong to this count alone.
        data = {};
        report.warnings.clear();
        put(GameFile::DescrRegions, manyRegions(count));
        EXPECT_EQ(readRegionsFile(data, files, report), std::nullopt);
        EXPECT_EQ(data.regions.size(), std::size_t(count));
        const std::vector<std::string> expected =
            count < 200 ? std::vector<std::string>{} : std::vector<std::string>{std::string(tooManyRegionsWarning)};
        EXPECT_EQ(report.warnings, expected) << count;
        EXPECT_EQ(data.regions.back().name, "R" + std::to_string(count - 1));
    }
}

TEST_F(RegionsFiles, ReadUsesTheReligionCountAndReportsAnUnreadableFile)
{
    data.religions = religionsNamed({"catholic", "orthodox"});
    put(GameFile::DescrRegions, pavia);
    EXPECT_EQ(readRegionsFile(data, files, report), std::nullopt);
    ASSERT_EQ(data.regions.size(), 1u);
    // With two religions loaded the third pair, "heretic 5", is left out. The religions therefore
    // have to be in the data before the regions are read.
    EXPECT_EQ(data.regions[0].religionShares, (std::array<std::int8_t, maxReligions>{80, 15}));

    // A file cut short adds nothing: the loading stops on its message.
    put(GameFile::DescrRegions, std::string(pavia) + std::string(pavia.substr(0, 30)));
    EXPECT_EQ(readRegionsFile(data, files, report), "La région Pavia_Province de la ligne 10 du fichier " + regionsFile +
                                                        " n'a que 3 de ses 9 lignes : le fichier est incomplet !");
    // The one region is from the earlier, successful read; the complete first block of the cut
    // file was not added to it.
    EXPECT_EQ(data.regions.size(), 1u);

    fs::remove(path(GameFile::DescrRegions));
    EXPECT_EQ(readRegionsFile(data, files, report),
              "Le fichier data\\world\\maps\\base\\descr_regions.txt ne peut pas être lu !");
}

// Each region name and each settlement name is looked up as a key. Keys that match nothing are
// ignored, the first of two equal keys wins, and an empty text is a valid display name: only a
// missing key is an error.
TEST_F(RegionsFiles, RegionNamesSetDisplayNames)
{
    data.regions = parse(threeBlocksWithLegion, 1);
    put(GameFile::RegionAndSettlementNamesStrings,
        stringsFileBytes({{"unused", "ignored"},
                          {"North", "The North"},
                          {"Northtown", "Northburg"},
                          {"Middle", "Midlands"},
                          {"Midtown", ""}, // empty display name, no error
                          {"South", "The South"},
                          {"Southtown", "Southport"},
                          {"South", "second entry loses"}}));
    EXPECT_EQ(readRegionNames(data, files, report), std::nullopt);
    EXPECT_EQ(data.regions[0].displayName, "The North");
    EXPECT_EQ(data.regions[0].settlement.displayName, "Northburg");
    EXPECT_EQ(data.regions[1].displayName, "Midlands");
    EXPECT_EQ(data.regions[1].settlement.displayName, "");
    EXPECT_EQ(data.regions[2].displayName, "The South");
    EXPECT_EQ(data.regions[2].settlement.displayName, "Southport");
}

TEST_F(RegionsFiles, RegionNamesFatalMessages)
{
    const std::string names = "data\\text\\imperial_campaign_regions_and_settlement_names.txt.strings.bin";
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        std::string fatal;
    };
    // The first two cases drop one key each from the middle block. "midtown" does not stand in for
    // "Midtown", so keys are compared with their case. The last header promises two entries, but
    // the file ends after the second key, without its value.
    const Case cases[] = {
        {"region key missing", stringsFileBytes({{"North", "N"}, {"Northtown", "NT"}, {"Midtown", "MT"}}),
         "La région Middle n'est associée à aucune entrée dans le fichier " + names + " !"},
        {"settlement key missing",
         stringsFileBytes({{"North", "N"}, {"Northtown", "NT"}, {"Middle", "M"}, {"midtown", "wrong case"}}),
         "La ville Midtown n'est associée à aucune entrée dans le fichier " + names + " !"},
        {"ends after a key", stringsFileBytes({{"North", "N"}, {"Northtown"}}, 2),
         "Le fichier " + names + " est corrompu !"},
    };
    for (const Case& c : cases) {
        data.regions = parse(threeBlocksWithLegion, 1);
        // A marker on a region whose own keys are found in the file. If it survives, names are not
        // set one by one while later lookups can still fail.
        data.regions[0].displayName = "before";
        put(GameFile::RegionAndSettlementNamesStrings, c.file);
        EXPECT_EQ(readRegionNames(data, files, report), c.fatal) << c.what;
        EXPECT_EQ(data.regions[0].displayName, "before") << c.what << ": nothing set on failure";
    }
}

TEST_F(RegionsFiles, WriteThenReadGivesTheSameRegionsAndNames)
{
    // Three religions, while three of the blocks give only one share. The missing shares are read
    // as 0 and written out as 0, so they compare equal after the second read.
    data.religions = religionsNamed({"catholic", "orthodox", "heretic"});
    put(GameFile::DescrRegions, "; a modder's comment\n\n" + std::string(threeBlocksWithLegion) + std::string(pavia));
    ASSERT_EQ(readRegionsFile(data, files, report), std::nullopt);
    put(GameFile::RegionAndSettlementNamesStrings,
        stringsFileBytes({{"North", "n"}, {"Northtown", "nt"}, {"Middle", "m"}, {"Midtown", "mt"}, {"South", "s"},
                          {"Southtown", "st"}, {"Pavia_Province", "p"}, {"Pavia", "pt"}}));
    ASSERT_EQ(readRegionNames(data, files, report), std::nullopt);
    const std::vector<Region> before = data.regions;
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(before[1].legion, "legion: LEGIO IX");

    // An empty list means that both files were written.
    EXPECT_EQ(writeRegionsFile(data, files), std::vector<std::string>{});
    EXPECT_TRUE(contents(GameFile::DescrRegions).find("Middle\r\n\tlegion: LEGIO IX\r\n\tMidtown\r\n") !=
                std::string::npos);
    // The names file as the format lays it out: four texts per region, then a final 0 word.
    std::vector<std::uint8_t> expectedNames = stringsFileBytes(
        {{"North", "n", "Northtown", "nt"}, {"Middle", "m", "Midtown", "mt"}, {"South", "s", "Southtown", "st"},
         {"Pavia_Province", "p", "Pavia", "pt"}},
        8);
    // The final 0 word, as its two bytes.
    expectedNames.push_back(0);
    expectedNames.push_back(0);
    const std::string names = contents(GameFile::RegionAndSettlementNamesStrings);
    EXPECT_EQ(std::vector<std::uint8_t>(names.begin(), names.end()), expectedNames);

    // Reads into new data, so nothing left from the first read can hide a loss. The religions are
    // copied over because neither file holds them and the reader needs their count.
    CampaignData again;
    again.religions = data.religions;
    ASSERT_EQ(readRegionsFile(again, files, report), std::nullopt);
    ASSERT_EQ(readRegionNames(again, files, report), std::nullopt);
    EXPECT_EQ(again.regions, before);
    // Covers both reads of both files, since the report was never cleared.
    EXPECT_EQ(report.warnings, std::vector<std::string>{});
}

TEST_F(RegionsFiles, WriteReportsWhatFailedAndLeavesTheOldFiles)
{
    data.regions = {paviaRegion()};
    const std::string regionsPath = "data\\world\\maps\\base\\descr_regions.txt";
    const std::string namesPath = "data\\text\\imperial_campaign_regions_and_settlement_names.txt.strings.bin";

    // The names file cannot be written: descr_regions.txt still is.
    const std::string namesFile = path(GameFile::RegionAndSettlementNamesStrings);
    // The parent folder does not exist, so writing this file fails while the other path stays
    // good.
    files[std::size_t(GameFile::RegionAndSettlementNamesStrings)] = (dir / "no such folder" / "names").string();
    // The result lists the files that were not written, by their path in the game and not by the
    // path on disk.
    EXPECT_EQ(writeRegionsFile(data, files), std::vector<std::string>{namesPath});
    EXPECT_TRUE(contents(GameFile::DescrRegions).ends_with("\tPavia\r\n\tmilan\r\n\tItalian_Rebels\r\n\t12 34 56\r\n"
                                                           "\twine, wool\r\n\t5\r\n\t-3\r\n\treligions { }\r\n"));

    // descr_regions.txt cannot be written: the old names file is kept beside the old regions file.
    files[std::size_t(GameFile::RegionAndSettlementNamesStrings)] = namesFile;
    put(GameFile::RegionAndSettlementNamesStrings, "old names");
    files[std::size_t(GameFile::DescrRegions)] = (dir / "no such folder" / "regions").string();
    // Both files are listed although only the regions path is bad: once the regions file fails,
    // the names file is not written and counts as failed too. Otherwise new names would stand
    // beside old regions, and a region without its key makes readRegionNames fail.
    EXPECT_EQ(writeRegionsFile(data, files), (std::vector<std::string>{regionsPath, namesPath}));
    EXPECT_EQ(contents(GameFile::RegionAndSettlementNamesStrings), "old names");
}

} // namespace
} // namespace campaign
