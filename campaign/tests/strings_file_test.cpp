// The strings file reader and the region names writer, against files laid out byte by byte here.
#include "campaign/strings_file.h"
#include "platform/testing/temp_folder.h"
#include "campaign/testing/utf8_check.h"

#include "campaign/game_files.h"
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace campaign {
namespace {

namespace fs = std::filesystem;

// Our own little-endian writer, so that the reader and the writer under test cannot agree on a
// wrong layout. Texts are given as UTF-16 literals: the compiler does the encoding.
struct Bytes {
    // The file image under construction. Most tests fill it through the chained calls, but the
    // truncation and byte flip tests assign to it or change single bytes directly.
    std::vector<std::uint8_t> data;

    // Low byte first, so 2048 (0x0800) is stored as 00 08. The calls chain by returning a
    // reference, even on a temporary, so a finished chain has to be copied into a `Bytes` by
    // value; a reference bound to it would dangle.
    Bytes& word(std::uint16_t w)
    {
        data.push_back(std::uint8_t(w & 0xFF));
        data.push_back(std::uint8_t(w >> 8));
        return *this;
    }
    // Writes no length in front, which lets a case announce more units than really follow.
    Bytes& units(std::u16string_view s)
    {
        for (char16_t u : s)
            word(std::uint16_t(u));
        return *this;
    }
    // The length counts UTF-16 code units, not characters or bytes: u"\U0001F600!" is announced as
    // 3. It must fit 16 bits, so 65535 units is the longest text this can lay out.
    Bytes& text(std::u16string_view s) { return word(std::uint16_t(s.size())).units(s); }
    // The header as the game writes it, announcing `entries` key and value pairs.
    Bytes& header(std::uint16_t entries) { return word(2).word(2048).word(entries).word(0); }
    // A single byte leaves the data at an odd length, for files that stop in the middle of a code
    // unit.
    Bytes& byte(std::uint8_t b)
    {
        data.push_back(b);
        return *this;
    }
};

const std::string regionNames(gameFilePath(GameFile::RegionAndSettlementNamesStrings));
const std::string expanded(gameFilePath(GameFile::ExpandedStrings));
// Spelled out in full rather than built by a helper, so a change in the wording or in the path's
// backslashes makes the tests fail.
const std::string corruptRegionNames =
    "Le fichier data\\text\\imperial_campaign_regions_and_settlement_names.txt.strings.bin est corrompu !";

// Reads from memory, without touching the disk. `relative` is the path the fatal message is
// expected to show, and `check` decides whether an odd number of texts is fatal.
StringsRead read(const Bytes& b, bool check, std::string_view relative = regionNames)
{
    return readStringsFile(std::span<const std::uint8_t>(b.data), relative, check);
}

using campaign::testing::isValidUtf8;

// ---------------------------------------------------------------------------------------------
// Reading

struct ReadCase {
    const char* what;
    Bytes file;
    bool check;
    // When set, only the fatal message is compared and `table` is left empty.
    bool corrupt;
    StringsTable table; // when not corrupt
};

// Each case lists its description, the bytes, `check`, `corrupt` and the expected table, in that
// order; the two flags side by side are easy to swap.
std::vector<ReadCase> readCases()
{
    std::vector<ReadCase> cases;
    cases.push_back({"header only", Bytes().header(0), true, false, {}});
    // Nothing at all was read, which is not an odd stop, so even the checked read gives an empty
    // table instead of an error.
    cases.push_back({"an empty file", Bytes(), true, false, {}});
    cases.push_back({"two entries in order",
                     Bytes().header(2).text(u"kA").text(u"Alpha").text(u"kB").text(u"Beta"), true, false,
                     {{"kA", "Alpha"}, {"kB", "Beta"}}});
    // A count of 5 announces ten texts and only two are there. Two is even, a key with its value,
    // so the check passes and the short file is accepted.
    cases.push_back({"count larger than the data, ending after a value",
                     Bytes().header(5).text(u"kA").text(u"Alpha"), true, false, {{"kA", "Alpha"}}});
    // Three texts were read, so the last key has no value: the odd number is what the check
    // refuses. Without it, as in the next case, the key is kept with an empty value.
    cases.push_back({"count larger than the data, ending after a key, checked",
                     Bytes().header(5).text(u"kA").text(u"Alpha").text(u"kB"), true, true, {}});
    cases.push_back({"count larger than the data, ending after a key, unchecked",
                     Bytes().header(5).text(u"kA").text(u"Alpha").text(u"kB"), false, false,
                     {{"kA", "Alpha"}, {"kB", ""}}});
    // Five units are announced and two remain, so the key is "ab". The value that never came is
    // empty.
    cases.push_back({"a key cut by the end of the file keeps what is there",
                     Bytes().header(1).word(5).units(u"ab"), false, false, {{"ab", ""}}});
    // Two whole units and one byte of the third: the half unit is dropped, not turned into a
    // character.
    cases.push_back({"a key cut inside a code unit", Bytes().header(1).word(3).units(u"ab").byte('c'), false,
                     false, {{"ab", ""}}});
    // A cut key still counts as one text, which makes the number odd. A cut value, in the next
    // case, makes it even and passes.
    cases.push_back({"a key cut by the end of the file, checked", Bytes().header(1).word(5).units(u"ab"), true,
                     true, {}});
    cases.push_back({"a value cut by the end of the file", Bytes().header(1).text(u"k").word(9).units(u"xy"),
                     true, false, {{"k", "xy"}}});
    cases.push_back({"an empty value is still an entry",
                     Bytes().header(2).text(u"kA").text(u"").text(u"kB").text(u"B"), true, false,
                     {{"kA", ""}, {"kB", "B"}}});
    cases.push_back({"an empty key is still an entry", Bytes().header(1).text(u"").text(u"v"), true, false,
                     {{"", "v"}}});
    // The announced length, not the 0, says where the next text starts: all 5 units are skipped,
    // otherwise "cd" would be taken for the length and text of the next key. The view needs its
    // explicit size because a plain literal would end at the 0.
    cases.push_back({"a code unit 0 ends the text but its units are consumed",
                     Bytes().header(2).text(u"kA").word(5).units(std::u16string_view(u"ab\0cd", 5)).text(u"kB").text(u"B"),
                     true, false, {{"kA", "ab"}, {"kB", "B"}}});
    cases.push_back({"a code unit 0 first gives an empty text",
                     Bytes().header(1).word(2).units(std::u16string_view(u"\0z", 2)).text(u"v"), true, false,
                     {{"", "v"}}});
    // A count of 1 means exactly two texts. The closing 0 word of a written file is left unread by
    // the same rule.
    cases.push_back({"data after the announced count is never read",
                     Bytes().header(1).text(u"k").text(u"v").text(u"second").text(u"section").word(0), true, false,
                     {{"k", "v"}}});
    cases.push_back({"a count of 0 reads nothing after the header",
                     Bytes().header(0).text(u"k").text(u"v"), true, false, {}});
    cases.push_back({"an odd length of garbage after the count is not looked at",
                     Bytes().header(1).text(u"k").text(u"v").byte(0xFF), true, false, {{"k", "v"}}});
    // The counter ends at -3 or -1: the file stopped at an odd word of its header.
    cases.push_back({"one header word, checked", Bytes().word(2), true, true, {}});
    // Stopping after two words is even, so it passes the check with an empty table, unlike one or
    // three words.
    cases.push_back({"two header words, checked", Bytes().word(2).word(2048), true, false, {}});
    cases.push_back({"three header words, checked", Bytes().word(2).word(2048).word(3), true, true, {}});
    cases.push_back({"three header words, unchecked", Bytes().word(2).word(2048).word(3), false, false, {}});
    cases.push_back({"the header words other than the count are ignored",
                     Bytes().word(0xFFFF).word(7).word(1).word(0x8000).text(u"k").text(u"v"), true, false,
                     {{"k", "v"}}});
    // U+1F600 is stored as the units D83D DE00 and must come out as one four-byte UTF-8 sequence,
    // not as two three-byte ones.
    cases.push_back({"non-ASCII: é and a surrogate pair",
                     Bytes().header(1).text(u"caf\u00e9").text(u"\U0001F600!"), true, false,
                     {{"caf\xc3\xa9", "\xf0\x9f\x98\x80!"}}});
    // The halves are tried before a letter, after one, before a terminating 0 and at the very end
    // of the file. The expected literal is split around "a" because a hex escape would otherwise
    // take the letter as another digit.
    cases.push_back({"lone surrogates become U+FFFD",
                     Bytes().header(2).word(3).word(0xD800).word('a').word(0xDC00).word(2).word(0xD83D).word(0)
                         .text(u"k").word(1).word(0xDBFF),
                     true, false, {{"\xef\xbf\xbd" "a" "\xef\xbf\xbd", "\xef\xbf\xbd"}, {"k", "\xef\xbf\xbd"}}});
    return cases;
}

TEST(ReadStringsFile, Cases)
{
    for (const ReadCase& c : readCases()) {
        SCOPED_TRACE(c.what);
        const StringsRead r = read(c.file, c.check);
        if (c.corrupt) {
            EXPECT_EQ(r.fatal, corruptRegionNames);
        } else {
            EXPECT_TRUE(r.ok()) << r.fatal;
            EXPECT_EQ(r.table, c.table);
        }
    }
}

TEST(ReadStringsFile, OddCountIsFatalOnlyWhereChecked)
{
    // Three of the four announced texts. The same bytes go through every read below, so only the
    // flag and the path differ.
    const Bytes file = Bytes().header(2).text(u"kA").text(u"Alpha").text(u"kB");

    const StringsRead names = read(file, true, regionNames);
    EXPECT_FALSE(names.ok());
    EXPECT_EQ(names.fatal, corruptRegionNames);

    const StringsRead religions = read(file, true, gameFilePath(GameFile::ReligionsStrings));
    EXPECT_EQ(religions.fatal, "Le fichier data\\text\\religions.txt.strings.bin est corrompu !");

    const StringsRead more = read(file, false, expanded);
    ASSERT_TRUE(more.ok());
    EXPECT_EQ(more.table, (StringsTable{{"kA", "Alpha"}, {"kB", ""}}));
}

// The game reads these as signed numbers and could not take them; we read them whole.
TEST(ReadStringsFile, LengthsAndCountBeyondTheSignedLimits)
{
    // 40000 is above 32767, the largest signed 16-bit number, and still fits an unsigned length
    // word.
    const std::u16string longText(40000, u'x');
    const StringsRead one = read(Bytes().header(1).text(u"k").text(longText), true);
    ASSERT_TRUE(one.ok());
    ASSERT_EQ(one.table.size(), 1u);
    EXPECT_EQ(one.table[0].value, std::string(40000, 'x'));

    Bytes many;
    many.header(20000);
    // Only the final key has a text, so finding "last" at the back shows that the reader went
    // through all 20000 entries and stopped before the two texts that follow.
    for (int i = 0; i < 20000; ++i)
        many.text(i == 19999 ? u"last" : u"").text(u"");
    many.text(u"not").text(u"read");
    const StringsRead r = read(many, true);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.table.size(), 20000u);
    EXPECT_EQ(r.table.back().key, "last");
}

TEST(ReadStringsFile, FromAPath)
{
    const platform::testing::TempFolder temp("strings_file_test");
    const fs::path& dir = temp.path();
    const std::string path = (dir / "names.strings.bin").string();
    const Bytes file = Bytes().header(1).text(u"k").text(u"v");
    ASSERT_TRUE(platform::writeFileAtomically(path, file.data));

    const StringsRead r = readStringsFile(path, regionNames, true);
    ASSERT_TRUE(r.ok()) << r.fatal;
    EXPECT_EQ(r.table, (StringsTable{{"k", "v"}}));

    // A file that cannot be opened gets the unreadable message, not the corrupt one. Both name the
    // relative path rather than the real path on disk.
    const StringsRead missing = readStringsFile((dir / "absent").string(), regionNames, true);
    EXPECT_EQ(missing.fatal, unreadableFileMessage(regionNames));
    EXPECT_TRUE(missing.table.empty());
}

// Every prefix of a good file reads without the check, and keeps every entry it holds whole.
TEST(ReadStringsFile, TruncatedAtEveryLength)
{
    // The six texts take 42 bytes with the header and include an empty value and a surrogate pair.
    // Cut at 36 bytes, the third key holds only D83D, which has to be read as U+FFFD.
    const Bytes full = Bytes().header(3).text(u"kA").text(u"caf\u00e9").text(u"kB").text(u"").text(u"\U0001F600").text(u"v");
    const StringsTable whole = read(full, true).table;
    ASSERT_EQ(whole.size(), 3u);
    // The bounds are inclusive, so both the empty file and the complete one are tried.
    for (std::size_t n = 0; n <= full.data.size(); ++n) {
        SCOPED_TRACE(n);
        Bytes cut;
        cut.data.assign(full.data.begin(), full.data.begin() + std::ptrdiff_t(n));
        const StringsRead r = read(cut, false);
        ASSERT_TRUE(r.ok());
        ASSERT_LE(r.table.size(), whole.size());
        // The last entry is left out because the cut may have gone through its key or value.
        // Writing `i + 1 < size` also keeps an empty table from wrapping around, as `size() - 1`
        // would.
        for (std::size_t i = 0; i + 1 < r.table.size(); ++i)
            EXPECT_EQ(r.table[i], whole[i]);
        for (const auto& e : r.table)
            EXPECT_TRUE(isValidUtf8(e.key) && isValidUtf8(e.value));
        // Whether the check fails depends on how many texts the cut leaves, so either outcome is
        // accepted, but no other message.
        const StringsRead checked = read(cut, true);
        EXPECT_TRUE(checked.ok() || checked.fatal == corruptRegionNames);
    }
}

TEST(ReadStringsFile, EveryByteFlipped)
{
    const Bytes full = Bytes().header(2).text(u"kA").text(u"\U0001F600\u00e9").text(u"kB").text(u"B").word(0);
    for (std::size_t i = 0; i < full.data.size(); ++i) {
        // All bits, the top bit and the bottom bit. The top bit of byte 5, for example, turns the
        // count 2 into 32770, and the reader must then stop at the end of the data.
        for (std::uint8_t mask : {std::uint8_t(0xFF), std::uint8_t(0x80), std::uint8_t(0x01)}) {
            Bytes bad = full;
            bad.data[i] ^= mask;
            for (bool check : {false, true}) {
                const StringsRead r = read(bad, check);
                // No particular table is expected from damaged bytes; the rule is that an
                // unchecked read succeeds and a checked one fails only with the corrupt message.
                EXPECT_TRUE(r.ok() || (check && r.fatal == corruptRegionNames));
                for (const auto& e : r.table)
                    EXPECT_TRUE(isValidUtf8(e.key) && isValidUtf8(e.value)) << i;
            }
        }
    }
}

TEST(FindString, FirstExactMatch)
{
    // Duplicate keys keep their file order and the first one wins. Letter case counts, and the
    // empty key can be looked up like any other.
    const StringsTable table = {{"Rome", "first"}, {"rome", "lower"}, {"Rome", "second"}, {"", "empty key"}};
    ASSERT_NE(findString(table, "Rome"), nullptr);
    EXPECT_EQ(*findString(table, "Rome"), "first");
    EXPECT_EQ(*findString(table, "rome"), "lower");
    EXPECT_EQ(*findString(table, ""), "empty key");
    // Neither a prefix nor a trailing space matches: keys are compared whole, without trimming.
    EXPECT_EQ(findString(table, "Rom"), nullptr);
    EXPECT_EQ(findString(table, "Rome "), nullptr);
    EXPECT_EQ(findString({}, "Rome"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Writing

Region region(std::string name, std::string display, std::string settlement, std::string settlementDisplay)
{
    Region r;
    r.name = std::move(name);
    r.displayName = std::move(display);
    r.settlement.name = std::move(settlement);
    r.settlement.displayName = std::move(settlementDisplay);
    r.legion = "legion: ignored"; // only the four names go to this file
    return r;
}

TEST(EncodeRegionNamesFile, ThreeRegionsByteForByte)
{
    // Each region gives two entries, its own name pair and then its settlement's, so three regions
    // are announced as 6. An empty display name is still written, as a length of 0, or the pairs
    // after it would shift.
    const std::vector<Region> regions = {
        region("Latium", "Latium", "Roma", "Rome"),
        region("Gallia_Narb", "Narbonnaise", "Narbo", ""),
        region("Nord", "R\u00e9gion \U0001F600", "Ville", "Cit\u00e9"),
    };
    const Bytes expected = Bytes()
                               .word(2).word(2048).word(6).word(0)
                               .text(u"Latium").text(u"Latium").text(u"Roma").text(u"Rome")
                               .text(u"Gallia_Narb").text(u"Narbonnaise").text(u"Narbo").text(u"")
                               .text(u"Nord").text(u"R\u00e9gion \U0001F600").text(u"Ville").text(u"Cit\u00e9")
                               .word(0);
    EXPECT_EQ(encodeRegionNamesFile(regions), expected.data);
}

TEST(EncodeRegionNamesFile, NoRegions)
{
    // Even without entries the closing 0 word follows the header, ten bytes in all.
    EXPECT_EQ(encodeRegionNamesFile({}), Bytes().header(0).word(0).data);
}

TEST(EncodeRegionNamesFile, InvalidUtf8BecomesReplacementCharacters)
{
    // A stray continuation byte, a sequence cut by the next character, an overlong form, an
    // encoded surrogate and a byte that never starts anything.
    const std::vector<Region> regions = {region("a\x80" "b", "\xe2\x82" "c", "\xc0\xaf", "\xed\xa0\x80\xff")};
    // The cut sequence E2 82 becomes a single U+FFFD, while the overlong form gives one for each
    // of its two bytes and the last text one for each of its four.
    const Bytes expected = Bytes()
                               .header(2)
                               .text(u"a\ufffdb").text(u"\ufffdc").text(u"\ufffd\ufffd")
                               .text(u"\ufffd\ufffd\ufffd\ufffd")
                               .word(0);
    EXPECT_EQ(encodeRegionNamesFile(regions), expected.data);
}

TEST(EncodeRegionNamesFile, TextsLongerThanALengthWordAreCut)
{
    const std::vector<std::uint8_t> plain = encodeRegionNamesFile({region(std::string(70000, 'x'), "", "", "")});
    // 65535 is the largest value a length word holds. The three empty texts must still follow
    // directly, which shows that the length written matches the units written.
    const Bytes plainExpected = Bytes().header(2).text(std::u16string(65535, u'x')).text(u"").text(u"").text(u"").word(0);
    EXPECT_EQ(plain, plainExpected.data);

    // A pair straddling the limit is dropped whole rather than leaving half of it.
    std::string name(65534, 'x');
    // 65534 units plus a pair make 65536, one too many. Cutting at 65535 would keep a lone D83D,
    // so the expected text ends at 65534.
    name += "\xf0\x9f\x98\x80";
    const std::vector<std::uint8_t> pair = encodeRegionNamesFile({region(name, "", "", "")});
    const Bytes pairExpected = Bytes().header(2).text(std::u16string(65534, u'x')).text(u"").text(u"").text(u"").word(0);
    EXPECT_EQ(pair, pairExpected.data);
}

TEST(WriteRegionNamesFile, ReadsBackTheSameNames)
{
    const platform::testing::TempFolder temp("strings_file_test");
    const fs::path& dir = temp.path();
    const std::string path = (dir / "names.strings.bin").string();
    // What the file held before is replaced whole.
    ASSERT_TRUE(platform::writeFileAtomically(path, Bytes().header(1).text(u"old").text(u"entry").data));

    const std::vector<Region> regions = {
        region("Latium", "Latium", "Roma", "Rome"),
        region("Nord", "R\u00e9gion \U0001F600", "", "Cit\u00e9"),
        region("", "", "", ""),
    };
    ASSERT_TRUE(writeRegionNamesFile(path, regions));
    // Read with the check on: the writer's closing 0 word lies beyond the announced count and must
    // not make the number of texts odd.
    const StringsRead r = readStringsFile(path, regionNames, true);
    ASSERT_TRUE(r.ok()) << r.fatal;
    // Empty names are not skipped: the last region still gives two entries, both with an empty key
    // and value.
    const StringsTable expected = {
        {"Latium", "Latium"}, {"Roma", "Rome"},
        {"Nord", "R\u00e9gion \U0001F600"}, {"", "Cit\u00e9"},
        {"", ""}, {"", ""},
    };
    EXPECT_EQ(r.table, expected);

    // A missing parent folder is reported by the return value and is not created.
    EXPECT_FALSE(writeRegionNamesFile((dir / "no_such_folder" / "names.bin").string(), regions));
}

} // namespace
} // namespace campaign
