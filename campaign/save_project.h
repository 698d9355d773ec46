// Saving: the whole model written back into the mod folder, with progress, and the game's derived
// map files deleted so that it rebuilds them from the new images.
#pragma once

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace platform {
class FileBatch;
}

namespace campaign {

// The two files the game derives from the map images.
inline constexpr std::string_view derivedHeightsFile = "data\\world\\maps\\base\\map_heights.hgt";
inline constexpr std::string_view derivedMapFile = "data\\world\\maps\\base\\map.rwm";

struct SaveResult {
    // The exact fatal message when the model cannot be written; then nothing was touched.
    std::string fatal;
    // The relative paths of the files the save did not bring up to date, and of derived files
    // that exist and could not be deleted. When a file cannot be written, no file is replaced:
    // that file comes first, then every other file of the save. Empty when the whole save went
    // through.
    std::vector<std::string> failed;
    bool ok() const { return fatal.empty() && failed.empty(); }
};

// What a save does to the mod's folder. Tests stand in for a step to make it fail the way a full
// disk or a read-only folder would: they run as root, whom no folder's rights stop.
class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;
    // One file's bytes into the batch that holds them until every file is written.
    virtual bool write(platform::FileBatch& batch, const std::string& path, std::span<const std::uint8_t> bytes);
    // As std::filesystem::remove: true when something was removed, false with `why` empty when
    // nothing was there.
    virtual bool remove(const std::filesystem::path& path, std::error_code& why);
};

// Writes the twelve files in their order, reporting the progress in percent, each to a temporary
// file beside it; only when all twelve are written are the derived files deleted and the
// temporary files renamed over the old ones. The model is checked first, so a save that would stop
// half way never starts.
SaveResult saveProject(const CampaignData& data, const ResolvedFiles& files,
                       const std::function<void(int percent)>& progress);
// The same, reaching the folder through `folder`.
SaveResult saveProject(const CampaignData& data, const ResolvedFiles& files,
                       const std::function<void(int percent)>& progress, SaveFileSystem& folder);

} // namespace campaign
