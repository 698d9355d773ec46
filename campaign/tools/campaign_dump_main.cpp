// campaign_dump MODFOLDER: loads a mod the way the editor does, without a window, and prints the
// campaign as JSON. Warnings go to standard error; a fatal message too, with exit code 1.
#include "campaign/campaign_dump.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"

#include <cstdio>
#include <string>

namespace {

class ErrorStreamReport : public campaign::LoadingReport {
public:
    void progress(int) override {}
    void warning(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    void fatal(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: campaign_dump MODFOLDER\n");
        return 2;
    }
    campaign::CampaignData data;
    data.modFolder = argv[1];
    const campaign::GameFilesCheck files = campaign::checkGameFiles(data.modFolder);
    if (!files.ok()) {
        std::fprintf(stderr, "%s\n", files.missing.c_str());
        return 1;
    }
    ErrorStreamReport report;
    if (!campaign::runLoading(data, files.paths, report))
        return 1;
    const std::string json = campaign::dumpCampaign(data);
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}
