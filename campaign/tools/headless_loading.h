// The command-line tools' loading of a mod: the editor's loading sequence without a window, its
// warnings and any fatal message on standard error.
#pragma once

#include "campaign/game_files.h"
#include "campaign/loading.h"

#include <cstdio>
#include <string>

namespace campaign::tools {

class ErrorStreamReport : public LoadingReport {
public:
    void progress(int) override {}
    void warning(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    void fatal(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

// False, after the message on standard error, when a game file is missing or the loading met a
// fatal message.
inline bool loadModHeadless(const char* modFolder, CampaignData& data)
{
    data.modFolder = modFolder;
    const GameFilesCheck files = checkGameFiles(data.modFolder);
    if (!files.ok()) {
        std::fprintf(stderr, "%s\n", files.missing.c_str());
        return false;
    }
    ErrorStreamReport report;
    return runLoading(data, files.paths, report);
}

} // namespace campaign::tools
