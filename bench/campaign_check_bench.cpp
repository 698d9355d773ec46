// The campaign check of a large generated campaign (about 1000 × 1000 tiles, 199 regions):
// campaign_check against campaign_dump of the same mod, each a whole process as a modder runs it,
// in turn so that a drift of the machine's speed touches both; then, inside this process, the
// check's own share (reading the text files again and running every check on the loaded model).
#include "large_campaign.h"
#include "median.h"
#include "whole_process.h"

#include "campaign/campaign_check.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const std::optional<bench::LargeCampaign> mod = bench::LargeCampaign::make("campaign_check_bench");
    if (!mod)
        return 1;
    const std::string folder = mod->mod().string();

    std::vector<double> check, dump, ratio;
    for (int i = 0; i <= runs; ++i) {
        // The check exits 1 when it finds an error; only a crash or a failed start is a failed run.
        const double c = bench::runProcess(CAMPAIGN_CHECK_PROGRAM, {folder}, 1).wall;
        const double d = bench::runProcess(CAMPAIGN_DUMP_PROGRAM, {folder}).wall;
        if (c < 0 || d < 0) {
            std::fprintf(stderr, "a tool failed on %s\n", folder.c_str());
            return 1;
        }
        if (i == 0)
            continue; // the first pair brings the files into the page cache
        check.push_back(c);
        dump.push_back(d);
        ratio.push_back(c / d);
    }
    std::printf("%-34s %10s\n", ("median of " + std::to_string(runs) + " runs").c_str(), "ms");
    std::printf("%-34s %10.1f\n", "campaign_check", bench::median(check) / 1000);
    std::printf("%-34s %10.1f\n", "campaign_dump", bench::median(dump) / 1000);
    std::printf("%-34s %10.2f   (at most 1.5)\n", "check / dump, run by run", bench::median(ratio));

    campaign::CampaignData data;
    if (!mod->load(data))
        return 1;
    std::size_t findings = 0;
    const double own = bench::medianMicroseconds(runs, [&] {
        findings = campaign::checkCampaign(data, campaign::readCheckSources(mod->files())).size();
    });
    std::printf("%-34s %10.1f   (%zu findings)\n", "in process: sources and checks", own / 1000, findings);
    return 0;
}
