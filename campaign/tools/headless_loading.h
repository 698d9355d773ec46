// The command-line tools' loading of a mod: the editor's loading sequence without a window, its
// warnings and any fatal message on standard error.
#pragma once

#include "campaign/game_files.h"
#include "campaign/loading.h"

#include <cstdio>
#include <optional>
#include <string>

namespace campaign::tools {

class ErrorStreamReport : public LoadingReport {
public:
    void progress(int) override {}
    void warning(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    void fatal(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

// The files the mod was loaded from; nothing, after the message on standard error, when a game
// file is missing or the loading met a fatal message (which goes to `report`).
inline std::optional<ResolvedFiles> loadModHeadless(const char* modFolder, CampaignData& data, LoadingReport& report)
{
    data.modFolder = modFolder;
    const GameFilesCheck files = checkGameFiles(data.modFolder);
    if (!files.ok()) {
        std::fprintf(stderr, "%s\n", files.missing.c_str());
        return std::nullopt;
    }
    if (!runLoading(data, files.paths, report))
        return std::nullopt;
    return files.paths;
}

// As above, warnings and a fatal message on standard error; false when it failed.
inline bool loadModHeadless(const char* modFolder, CampaignData& data)
{
    ErrorStreamReport report;
    return loadModHeadless(modFolder, data, report).has_value();
}

} // namespace campaign::tools
