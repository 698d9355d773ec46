// campaign_check [--json] MODFOLDER: loads a mod the way the editor does, without a window, and
// prints the mistakes the campaign check finds, one "severity: place: text" line each or as a
// JSON array. Exit code 0 without an error, 1 with one or when the mod cannot be loaded, 2 for a
// wrong call.
#include "campaign/campaign_check.h"
#include "campaign/tools/headless_loading.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: campaign_check [--json] MODFOLDER\n"
                         "lists the mistakes of the mod's campaign; exit code 1 when one is an error\n");
    return 2;
}

// The load's warnings are findings of the check too (from the same files), so they are not said
// twice; a fatal message still goes to standard error.
class FatalOnlyReport : public campaign::LoadingReport {
public:
    void progress(int) override {}
    void warning(const std::string&) override {}
    void fatal(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

} // namespace

int main(int argc, char** argv)
{
    bool json = false;
    const char* folder = nullptr;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnd && arg == "--json")
            json = true;
        else if (!optionsEnd && arg == "--")
            optionsEnd = true;
        else if ((!optionsEnd && arg.starts_with("-") && arg.size() > 1) || folder)
            return usage();
        else
            folder = argv[i];
    }
    if (!folder)
        return usage();

    campaign::CampaignData data;
    FatalOnlyReport report;
    const std::optional<campaign::ResolvedFiles> files = campaign::tools::loadModHeadless(folder, data, report);
    if (!files)
        return 1;
    const std::vector<campaign::Finding> findings = campaign::checkCampaign(data, campaign::readCheckSources(*files));
    std::string out;
    if (json) {
        out = campaign::findingsJson(findings);
    } else {
        for (const campaign::Finding& f : findings)
            out += campaign::findingLine(f) + '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return campaign::errorCount(findings) > 0 ? 1 : 0;
}
