// The JSON dump of the model: names, order, escaping, and the layer checksums.
#include "campaign/campaign_dump.h"
#include "campaign/json_writer.h"
#include "campaign/testing/utf8_check.h"

#include <gtest/gtest.h>

namespace campaign {
namespace {

TEST(CampaignDump, RecordsInListOrderWithTheirOwnNames)
{
    CampaignData data;
    data.modFolder = "/mods/essai/";
    data.religions = {{"catholique", "Catholique"}, {"paien", "Païen"}};
    Region r;
    r.name = "Terre_du_Nord";
    r.settlement.name = "Brumeval";
    r.colour = colourFromRgb(10, 20, 30);
    r.religionShares[0] = 60;
    r.resources = "wood\tiron \"fine\"";
    data.regions.push_back(r);
    data.standings.resize(2);
    data.standings.setBoth(0, 1, -50);
    data.layers.images[3] = platform::Image(4, 2, 0x00112233);
    const std::string json = dumpCampaign(data);

    EXPECT_NE(json.find("\"modFolder\": \"/mods/essai/\""), std::string::npos);
    EXPECT_LT(json.find("\"catholique\""), json.find("\"paien\""));
    EXPECT_NE(json.find("\"displayName\": \"Païen\""), std::string::npos);
    EXPECT_NE(json.find("\"resources\": \"wood\\tiron \\\"fine\\\"\""), std::string::npos);
    EXPECT_NE(json.find("\"colour\": " + std::to_string(r.colour)), std::string::npos);
    EXPECT_NE(json.find("\"name\": \"Brumeval\""), std::string::npos);
    EXPECT_NE(json.find("\"width\": 4"), std::string::npos);
    // Brackets balance outside strings, so the text parses as one document.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            ASSERT_GT(depth, 0);
            --depth;
        }
    }
    EXPECT_EQ(depth, 0);
    EXPECT_FALSE(inString);
    EXPECT_EQ(json, dumpCampaign(data));
}

// A mod saved in another encoding: every text still comes out as UTF-8, bad bytes as U+FFFD, and
// the dump names the files they came from, each once. Valid texts are left byte for byte.
TEST(CampaignDump, TextsThatAreNotUtf8ComeOutValidAndNameTheirFiles)
{
    CampaignData data;
    data.modFolder = "/mods/r\xE9gion/";
    Region r;
    r.name = "Terre_du_Nord";
    r.resources = "bl\xE9, fer"; // Latin-1
    r.settlement.displayName = "Été";
    data.regions.push_back(r);
    Character c;
    c.name = "Ren\xC3";                     // cut inside a sequence
    c.traits = "\xC0\x80 \xED\xA0\x80 \xF5"; // overlong, a surrogate, past U+10FFFF
    c.ancillaries = "\xEF\xBF\xBD";          // a U+FFFD of the mod's own is no bad byte
    data.characters = {c};
    data.options.script = "sc\x80ipt.txt";

    NotUtf8 notUtf8;
    const std::string json = dumpCampaign(data, &notUtf8);
    EXPECT_TRUE(testing::isValidUtf8(json));
    EXPECT_NE(json.find("\"resources\": \"bl\xEF\xBF\xBD, fer\""), std::string::npos);
    EXPECT_NE(json.find("\"name\": \"Ren\xEF\xBF\xBD\""), std::string::npos);
    EXPECT_NE(json.find("\"traits\": \"\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\""),
              std::string::npos);
    EXPECT_NE(json.find("\"displayName\": \"Été\""), std::string::npos);
    EXPECT_EQ(notUtf8.files, (std::vector<GameFile>{GameFile::DescrRegions, GameFile::DescrStrat}));
    EXPECT_TRUE(notUtf8.modFolder);
    EXPECT_EQ(notUtf8Warning(GameFile::DescrStrat),
              "Le fichier data\\world\\maps\\campaign\\imperial_campaign\\descr_strat.txt contient des octets qui "
              "ne sont pas de l'UTF-8 : le JSON les remplace par U+FFFD.");

    // Made valid, the same model gives the same text and nothing to report.
    data.modFolder = "/mods/région/";
    data.regions[0].resources = "bl\xEF\xBF\xBD, fer";
    data.characters[0].name = "Ren\xEF\xBF\xBD";
    data.characters[0].traits = "\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD";
    data.options.script = "sc\xEF\xBF\xBDipt.txt";
    const std::string valid = dumpCampaign(data, &notUtf8);
    EXPECT_FALSE(notUtf8.any());
    EXPECT_EQ(valid.substr(valid.find("\"religions\"")), json.substr(json.find("\"religions\"")));
}

TEST(CampaignDump, ChecksumSeesEveryColourButNotTheUnusedByte)
{
    platform::Image a(3, 3, 0x00102030), b = a;
    EXPECT_EQ(layerChecksum(a), layerChecksum(b));
    b.setPixel(2, 2, 0xFF102030);
    EXPECT_EQ(layerChecksum(a), layerChecksum(b));
    b.setPixel(2, 2, 0x00102031);
    EXPECT_NE(layerChecksum(a), layerChecksum(b));
}

// The checksums of several layers hashed together are each layer's own FNV-1a over its colour
// bytes, whatever the sizes and their order, empty layers included.
TEST(CampaignDump, LayersHashedTogetherKeepTheirOwnChecksums)
{
    const auto plain = [](const platform::Image& layer) {
        std::uint64_t hash = 1469598103934665603ull;
        for (platform::Pixel p : layer.pixels())
            for (int shift : {0, 8, 16}) {
                hash ^= (p >> shift) & 0xFF;
                hash *= 1099511628211ull;
            }
        return hash;
    };
    std::vector<platform::Image> layers;
    std::uint32_t seed = 7;
    for (auto [w, h] : {std::pair{3, 2}, {0, 0}, {41, 17}, {1, 1}, {41, 17}, {200, 90}, {5, 0}, {64, 64}, {9, 300}}) {
        platform::Image layer(w, h);
        for (platform::Pixel& p : layer.pixels())
            p = seed = seed * 1664525u + 1013904223u;
        layers.push_back(layer);
    }
    const std::vector<std::uint64_t> sums = layerChecksums(layers);
    ASSERT_EQ(sums.size(), layers.size());
    for (std::size_t l = 0; l < layers.size(); ++l) {
        EXPECT_EQ(sums[l], plain(layers[l])) << "layer " << l;
        EXPECT_EQ(layerChecksum(layers[l]), sums[l]) << "layer " << l;
    }
    EXPECT_EQ(layerChecksum(platform::Image()), 1469598103934665603ull);
}

TEST(CampaignDump, StringsEscapeOnlyWhatJsonForbids)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", R"("")"},
        {"plain text, ; é", R"("plain text, ; é")"},
        {"\"", R"("\"")"},
        {"a\"b\\c\nd\re\tf", R"("a\"b\\c\nd\re\tf")"},
        {std::string_view("\x01x\x1f\0", 4), R"("\u0001x\u001f\u0000")"},
        {"ends\\", R"("ends\\")"},
        {"\x7f\xC3\xA9", "\"\x7f\xC3\xA9\""},
    };
    for (const auto& [value, written] : cases) {
        Json j;
        j.string(value);
        EXPECT_EQ(j.text, written) << value;
    }
}

} // namespace
} // namespace campaign
