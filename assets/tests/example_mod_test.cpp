// Tests of the sample campaign mod: its files, its map pictures and the agreement between them.
#include "assets/example_mod.h"

#include "make_assets_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The Small mod is generated on the first call and then shared by every test that asks for it, so
// one slow build serves them all. The vector is const and lives until exit, so references into it,
// such as those fileOf() returns, stay valid.
const std::vector<assets::ModFile>& smallMod()
{
    static const std::vector<assets::ModFile> files = assets::makeExampleMod(assets::ModSize::Small);
    return files;
}

// Matches by the end of the path, and the first file in list order wins, so a name must be long
// enough to fit one file only. A miss records a non-fatal failure and returns an empty static
// buffer, which keeps the returned reference valid while the test runs on.
const Bytes& fileOf(const std::vector<assets::ModFile>& files, std::string_view name)
{
    for (const assets::ModFile& f : files)
        if (f.path.ends_with(name))
            return f.bytes;
    static const Bytes none;
    ADD_FAILURE() << "no file " << name;
    return none;
}

// A 24-bit uncompressed, bottom-up Targa read by the header fields alone; colours as 0xRRGGBB.
struct Tga {
    // These stay zero, with no pixels, when the constructor rejects its input, so a test has to
    // check the size before it trusts what a loop over the pixels finds.
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    explicit Tga(const Bytes& b)
    {
        // The header takes 18 bytes: type 2 is uncompressed true colour, byte 16 is the bits per
        // pixel, and a zero descriptor in byte 17 means rows start at the bottom left with no
        // alpha bits.
        if (b.size() < 18 || b[2] != 2 || b[16] != 24 || b[17] != 0)
            return;
        // Sizes are stored low byte first: E8 03 gives 232 + 3 * 256 = 1000.
        const int w = b[12] | b[13] << 8, h = b[14] | b[15] << 8;
        // Demanding the exact length rules out an ID field, a palette or a footer, and ensures the
        // loop below finds three whole bytes at each step.
        if (b.size() != 18 + std::size_t(w) * std::size_t(h) * 3)
            return;
        width = w;
        height = h;
        // Targa stores blue, green, red, so the bytes E9 8C 29 become 0x298CE9. Row 0 of the
        // result is the bottom row of the picture.
        for (std::size_t i = 18; i < b.size(); i += 3)
            pixels.push_back(std::uint32_t(b[i + 2]) << 16 | std::uint32_t(b[i + 1]) << 8 | b[i]);
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Does no range check of its own; inside() must hold for the coordinates.
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

constexpr std::uint32_t black = 0x000000, white = 0xFFFFFF;
const std::set<std::uint32_t> seaBlues = {0x298CE9, 0x298DED, 0x298DF3, 0x298CEB};

// Colours no region may use: black marks a city, white a port, and the blues are water. ownerOf()
// relies on this to skip markers and sea among the neighbours.
bool reserved(std::uint32_t c) { return c == black || c == white || seaBlues.count(c) > 0; }

// The lines of a game text file as the editor's line reader cleans them, empty ones dropped.
std::vector<std::string> cleanLines(const Bytes& b)
{
    std::vector<std::string> lines;
    std::string line;
    // Tabs become spaces first, so that trimming only has to look for spaces. The comment is cut
    // before the trim, so "\t10 20 30 ; note" ends as "10 20 30", and a line holding only a
    // comment vanishes.
    auto flush = [&] {
        std::replace(line.begin(), line.end(), '\t', ' ');
        line = line.substr(0, line.find(';'));
        const auto first = line.find_first_not_of(' ');
        if (first != std::string::npos)
            lines.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
        line.clear();
    };
    for (std::uint8_t c : b) {
        // A CRLF pair flushes twice; the second time the line is empty and is dropped.
        if (c == '\r' || c == '\n')
            flush();
        else
            line += char(c);
    }
    // Keeps a last line that has no line end.
    flush();
    return lines;
}

struct RegionBlock {
    std::string key, settlement;
    std::uint32_t colour = 0;
};

// Each block is nine cleaned lines: the key first, the settlement second, the colour fifth. A
// partial block at the end is skipped, so lineCount is handed back for the caller to notice it: 20
// lines give two blocks and a remainder of 2.
std::vector<RegionBlock> regionBlocks(const Bytes& descrRegions, std::size_t& lineCount)
{
    const std::vector<std::string> lines = cleanLines(descrRegions);
    lineCount = lines.size();
    std::vector<RegionBlock> blocks;
    for (std::size_t i = 0; i + 9 <= lines.size(); i += 9) {
        int r = 0, g = 0, b = 0;
        // "41 140 233" becomes 0x298CE9. A line without numbers leaves all three at zero, which is
        // black, and the region test then reports it as a reserved colour.
        std::sscanf(lines[i + 4].c_str(), "%d %d %d", &r, &g, &b);
        blocks.push_back({lines[i], lines[i + 1], std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b)});
    }
    return blocks;
}

int word(const Bytes& b, std::size_t offset) { return b[offset] | b[offset + 1] << 8; }

// The texts of a strings file, in order, as ASCII (the keys and the test's needs are ASCII).
std::vector<std::string> stringsTexts(const Bytes& b)
{
    std::vector<std::string> texts;
    // Texts start after an eight-byte header whose word at offset 4 counts the entries. Each entry
    // is two texts, a key and its value, hence twice the count below. A text is a 16-bit length
    // followed by that many 16-bit characters, so "abc" takes 2 + 6 bytes. Truncated data ends the
    // loops early and gives a short list, not a read past the end.
    std::size_t at = 8;
    for (int t = 0; t < 2 * word(b, 4) && at + 2 <= b.size(); ++t) {
        const int length = word(b, at);
        at += 2;
        std::string s;
        for (int k = 0; k < length && at + 2 <= b.size(); ++k, at += 2)
            s += char(word(b, at) < 128 ? word(b, at) : '?');
        texts.push_back(s);
    }
    return texts;
}

class ExampleModFolder : public assets::testing::MakeAssetsFolder {};

TEST_F(ExampleModFolder, ProgramWritesTheEighteenFilesTheLibraryMakes)
{
    ASSERT_EQ(assets::testing::runMakeAssets("example_mod \"" + dir_.string() + "\"", dir_ / "errors.txt"), 0);
    ASSERT_EQ(smallMod().size(), 18u);
    for (std::size_t i = 0; i < smallMod().size(); ++i) {
        const assets::ModFile& f = smallMod()[i];
        EXPECT_EQ(f.path, assets::exampleModPaths[i]);
        // Binary mode matters: on Windows a text stream would turn CRLF into LF and the comparison
        // would fail.
        std::ifstream in(dir_ / f.path, std::ios::binary);
        ASSERT_TRUE(in) << f.path;
        const Bytes written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_FALSE(written.empty()) << f.path;
        EXPECT_TRUE(written == f.bytes) << f.path;
    }
}

TEST(ExampleMod, TwoRunsGiveTheSameBytes)
{
    // Calls the generator directly, since smallMod() would only hand back its cached result and
    // compare it with itself.
    const std::vector<assets::ModFile> again = assets::makeExampleMod(assets::ModSize::Small);
    ASSERT_EQ(again.size(), smallMod().size());
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_TRUE(again[i].bytes == smallMod()[i].bytes) << again[i].path;
}

TEST(ExampleMod, TextFilesHaveCrlfLinesAndNoByteOrderMark)
{
    for (const assets::ModFile& f : smallMod()) {
        if (!f.path.ends_with(".txt"))
            continue;
        ASSERT_GE(f.bytes.size(), 3u) << f.path;
        EXPECT_FALSE(f.bytes[0] == 0xEF && f.bytes[1] == 0xBB && f.bytes[2] == 0xBF) << f.path;
        // Checks both directions, so a lone LF and a lone CR both fail.
        for (std::size_t i = 0; i < f.bytes.size(); ++i) {
            if (f.bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && f.bytes[i - 1] == '\r') << f.path << " at " << i;
            }
            if (f.bytes[i] == '\r') {
                ASSERT_TRUE(i + 1 < f.bytes.size() && f.bytes[i + 1] == '\n') << f.path << " at " << i;
            }
        }
    }
}

TEST(ExampleMod, RegionBlocksAreWholeAndTheirColoursPaintTheMap)
{
    std::size_t lines = 0;
    const std::vector<RegionBlock> blocks = regionBlocks(fileOf(smallMod(), "descr_regions.txt"), lines);
    EXPECT_EQ(lines % 9, 0u);
    ASSERT_GE(blocks.size(), 12u);
    ASSERT_LE(blocks.size(), 16u);
    const Tga map(fileOf(smallMod(), "map_regions.tga"));
    ASSERT_GT(map.width, 200);
    ASSERT_GT(map.height, 150);
    // Reduces the picture to its distinct colours, so the checks below run once per colour, not
    // once per pixel.
    const std::set<std::uint32_t> onMap(map.pixels.begin(), map.pixels.end());
    std::set<std::uint32_t> seen;
    for (const RegionBlock& b : blocks) {
        EXPECT_FALSE(reserved(b.colour)) << b.key;
        EXPECT_TRUE(seen.insert(b.colour).second) << b.key << " shares its colour";
        EXPECT_TRUE(onMap.count(b.colour)) << b.key;
    }
    // Nothing else is painted: every pixel is a region, a marker or water.
    for (std::uint32_t c : onMap)
        EXPECT_TRUE(reserved(c) || seen.count(c)) << std::hex << c;
}

// The colour the editor gives a marker pixel back: its non-reserved neighbours must agree on it.
std::uint32_t ownerOf(const Tga& map, int x, int y)
{
    // A set, so many neighbours of one colour count once. None or several colours give black,
    // which can stand for "no owner" because no region may be black. The centre pixel is visited
    // too, but as a marker it is reserved and skipped.
    std::set<std::uint32_t> owners;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            if (map.inside(x + i, y + j) && !reserved(map.at(x + i, y + j)))
                owners.insert(map.at(x + i, y + j));
    return owners.size() == 1 ? *owners.begin() : black;
}

TEST(ExampleMod, EachRegionHasExactlyOneCityInsideIt)
{
    std::size_t lines = 0;
    const std::vector<RegionBlock> blocks = regionBlocks(fileOf(smallMod(), "descr_regions.txt"), lines);
    const Tga map(fileOf(smallMod(), "map_regions.tga"));
    std::map<std::uint32_t, int> cities;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x)
            if (map.at(x, y) == black) {
                // Surrounded by its own region on all eight sides, not on a border or the shore.
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i)
                        if (i || j) {
                            EXPECT_FALSE(reserved(map.at(x + i, y + j))) << x << "," << y;
                        }
                ++cities[ownerOf(map, x, y)];
            }
    // Must come before the loop, because cities[b.colour] adds a zero entry for a region without a
    // city and would change the size. The size shows owners that are no region; the loop shows
    // regions with no city or several.
    EXPECT_EQ(cities.size(), blocks.size());
    for (const RegionBlock& b : blocks)
        EXPECT_EQ(cities[b.colour], 1) << b.key;
}

TEST(ExampleMod, PortsLieBetweenTheSeaAndOneRegion)
{
    const Tga map(fileOf(smallMod(), "map_regions.tga"));
    std::map<std::uint32_t, int> ports;
    std::set<std::uint32_t> coastal;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            // Only a shared side makes a region coastal, not a touching corner, and only the blue
            // 0x298CE9 counts as sea here, not the other water colours.
            if (!reserved(map.at(x, y)))
                for (auto [i, j] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    if (map.inside(x + i, y + j) && map.at(x + i, y + j) == 0x298CE9)
                        coastal.insert(map.at(x, y));
            if (map.at(x, y) == white) {
                bool bySea = false;
                for (auto [i, j] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    bySea = bySea || (map.inside(x + i, y + j) && map.at(x + i, y + j) == 0x298CE9);
                EXPECT_TRUE(bySea) << x << "," << y;
                const std::uint32_t owner = ownerOf(map, x, y);
                EXPECT_NE(owner, black) << "port " << x << "," << y << " belongs to no single region";
                ++ports[owner];
            }
        }
    // Every region on the sea has its harbour, and only one.
    EXPECT_GE(coastal.size(), 8u);
    for (std::uint32_t colour : coastal)
        EXPECT_EQ(ports[colour], 1) << std::hex << colour;
    // The loop has by now added an entry for each coastal colour, so a larger map means a port
    // owned by an inland region or by no single region.
    EXPECT_EQ(ports.size(), coastal.size());
}

TEST(ExampleMod, StringsFilesAnnounceTheirEntries)
{
    std::size_t lines = 0;
    const std::vector<RegionBlock> blocks = regionBlocks(fileOf(smallMod(), "descr_regions.txt"), lines);
    const Bytes& names = fileOf(smallMod(), "imperial_campaign_regions_and_settlement_names.txt.strings.bin");
    ASSERT_GE(names.size(), 8u);
    EXPECT_EQ(word(names, 0), 2);
    EXPECT_EQ(word(names, 2), 2048);
    // Two entries per region, one for its key and one for its settlement. With 12 regions that is
    // 24 entries and 48 texts; region 2 has its key at index 8 and its settlement at 10.
    EXPECT_EQ(word(names, 4), int(2 * blocks.size()));
    const std::vector<std::string> texts = stringsTexts(names);
    ASSERT_EQ(texts.size(), 4 * blocks.size());
    for (std::size_t r = 0; r < blocks.size(); ++r) {
        EXPECT_EQ(texts[4 * r], blocks[r].key);
        EXPECT_EQ(texts[4 * r + 2], blocks[r].settlement);
    }

    const std::vector<std::string> religionLines = cleanLines(fileOf(smallMod(), "descr_religions.txt"));
    const auto open = std::find(religionLines.begin(), religionLines.end(), "{");
    const auto close = std::find(religionLines.begin(), religionLines.end(), "}");
    ASSERT_LT(open, close);
    EXPECT_EQ(word(fileOf(smallMod(), "religions.txt.strings.bin"), 4), int(close - open - 1));

    std::vector<std::string> upperKeys;
    for (const std::string& l : cleanLines(fileOf(smallMod(), "descr_sm_factions.txt")))
        if (l.starts_with("faction ")) {
            // Searches from the space after "faction", so extra padding is skipped. A name is sure
            // to follow, because cleanLines() has trimmed trailing spaces.
            std::string key = l.substr(l.find_first_not_of(' ', 7));
            std::transform(key.begin(), key.end(), key.begin(), [](char c) { return char(std::toupper(c)); });
            upperKeys.push_back(key);
        }
    const Bytes& expanded = fileOf(smallMod(), "expanded.txt.strings.bin");
    EXPECT_EQ(word(expanded, 4), int(upperKeys.size()));
    const std::vector<std::string> factionTexts = stringsTexts(expanded);
    // The second bound keeps a short strings file from being indexed past its end; the count check
    // above has its own say.
    for (std::size_t f = 0; f < upperKeys.size() && 2 * f < factionTexts.size(); ++f)
        EXPECT_EQ(factionTexts[2 * f], upperKeys[f]);

    int rebelTypes = 0;
    for (const std::string& l : cleanLines(fileOf(smallMod(), "descr_rebel_factions.txt")))
        rebelTypes += l.starts_with("rebel_type");
    // Each rebel type has its name and a description.
    EXPECT_EQ(word(fileOf(smallMod(), "rebel_faction_descr.txt.strings.bin"), 4), 2 * rebelTypes);
}

TEST(ExampleMod, VertexLayersSpanEveryTileCorner)
{
    const Tga regions(fileOf(smallMod(), "map_regions.tga"));
    const Tga features(fileOf(smallMod(), "map_features.tga"));
    EXPECT_EQ(features.width, regions.width);
    EXPECT_EQ(features.height, regions.height);
    const std::set<std::uint32_t> climates = {0x39B54A, 0x8DC63F, 0xEC008C, 0x92278F, 0x662D91,
                                              0x0072BC, 0xED1C24, 0xF7941D, 0xF26522, 0x00A651};
    const std::set<std::uint32_t> grounds = {0x008080, 0x60A040, 0x657C00, 0x000000, 0xC48080,
                                             0x624141, 0x808040, 0x004000, 0x008000, 0x00FF80,
                                             0x400000, 0x800000, 0xC40000, 0xFFFFFF, 0x404040};
    // A row of n tiles needs 2n + 1 samples, so that both outer edges have one: 3 tiles give 7.
    for (const char* name : {"map_climates.tga", "map_ground_types.tga", "map_heights.tga"}) {
        const Tga layer(fileOf(smallMod(), name));
        EXPECT_EQ(layer.width, 2 * regions.width + 1) << name;
        EXPECT_EQ(layer.height, 2 * regions.height + 1) << name;
    }
    // The temporary Tga lives through the loop because pixels is a data member bound directly;
    // reaching it through a getter could leave the loop with a dangling reference. An unreadable
    // picture would pass here with no pixels, and the size checks above catch that.
    for (std::uint32_t c : Tga(fileOf(smallMod(), "map_climates.tga")).pixels)
        ASSERT_TRUE(climates.count(c)) << std::hex << c;
    for (std::uint32_t c : Tga(fileOf(smallMod(), "map_ground_types.tga")).pixels)
        ASSERT_TRUE(grounds.count(c)) << std::hex << c;
    // Heights must be grey: red and green each equal blue.
    for (std::uint32_t c : Tga(fileOf(smallMod(), "map_heights.tga")).pixels)
        ASSERT_TRUE((c >> 16) == (c & 0xFF) && ((c >> 8) & 0xFF) == (c & 0xFF)) << std::hex << c;
}

TEST(ExampleMod, LargeCampaignHasTheMostRegionsTheEditorTakes)
{
    const std::vector<assets::ModFile> large = assets::makeExampleMod(assets::ModSize::Large);
    std::size_t lines = 0;
    const std::vector<RegionBlock> blocks = regionBlocks(fileOf(large, "descr_regions.txt"), lines);
    EXPECT_EQ(blocks.size(), 199u);
    const Tga map(fileOf(large, "map_regions.tga"));
    EXPECT_EQ(map.width, 1000);
    EXPECT_EQ(map.height, 1000);
    int cities = 0;
    for (std::uint32_t c : map.pixels)
        cities += c == black;
    EXPECT_EQ(cities, 199);
    const Bytes& heights = fileOf(large, "map_heights.tga");
    // Reads the size straight from the header, which avoids unpacking some four million pixels
    // just to learn it. 2001 is 2 * 1000 + 1, the same rule as for the small map.
    EXPECT_EQ(word(heights, 12), 2001);
    EXPECT_EQ(word(heights, 14), 2001);
}

} // namespace
