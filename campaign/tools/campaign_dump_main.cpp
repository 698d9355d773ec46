// campaign_dump MODFOLDER: loads a mod the way the editor does, without a window, and prints the
// campaign as JSON. Warnings go to standard error; a fatal message too, with exit code 1. Texts
// that are not UTF-8 reach the JSON with U+FFFD in place of their bad bytes, and standard error
// names each file that held them, once.
#include "campaign/campaign_dump.h"
#include "campaign/tools/headless_loading.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: campaign_dump MODFOLDER\n");
        return 2;
    }
    campaign::CampaignData data;
    if (!campaign::tools::loadModHeadless(argv[1], data))
        return 1;
    campaign::NotUtf8 notUtf8;
    const std::string json = campaign::dumpCampaign(data, &notUtf8);
    for (campaign::GameFile file : notUtf8.files)
        std::fprintf(stderr, "%s\n", campaign::notUtf8Warning(file).c_str());
    if (notUtf8.modFolder)
        std::fprintf(stderr, "%s\n", campaign::modFolderNotUtf8Warning.data());
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}
