// The large generated campaign (about 1000 × 1000 tiles, 199 regions) that the benchmarks work
// on: written into a folder and loaded through the whole loading sequence.
#pragma once

#include "assets/example_mod.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"

#include <cstdio>
#include <filesystem>

namespace bench {

class QuietReport : public campaign::LoadingReport {
public:
    void progress(int) override {}
    void warning(const std::string&) override {}
    void fatal(const std::string& text) override { std::fprintf(stderr, "fatal: %s\n", text.c_str()); }
};

// False, after saying why on stderr, when the campaign could not be written or loaded.
inline bool loadLargeCampaign(const std::filesystem::path& dir, campaign::CampaignData& data,
                              campaign::ResolvedFiles& paths)
{
    std::string failed;
    if (!assets::writeExampleMod(dir, assets::ModSize::Large, failed)) {
        std::fprintf(stderr, "cannot write %s\n", failed.c_str());
        return false;
    }
    data.modFolder = dir.string();
    const campaign::GameFilesCheck files = campaign::checkGameFiles(data.modFolder);
    if (!files.ok()) {
        std::fprintf(stderr, "%s\n", files.missing.c_str());
        return false;
    }
    paths = files.paths;
    QuietReport report;
    return campaign::runLoading(data, paths, report);
}

} // namespace bench
