// The JSON dump of the model: names, order, escaping, and the layer checksums.
#include "campaign/campaign_dump.h"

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

TEST(CampaignDump, ChecksumSeesEveryColourButNotTheUnusedByte)
{
    platform::Image a(3, 3, 0x00102030), b = a;
    EXPECT_EQ(layerChecksum(a), layerChecksum(b));
    b.setPixel(2, 2, 0xFF102030);
    EXPECT_EQ(layerChecksum(a), layerChecksum(b));
    b.setPixel(2, 2, 0x00102031);
    EXPECT_NE(layerChecksum(a), layerChecksum(b));
}

} // namespace
} // namespace campaign
