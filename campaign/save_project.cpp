// The save sequence.
#include "save_project.h"

#include "campaign/campaign_writer.h"
#include "campaign/faction_files.h"
#include "campaign/map_layers.h"
#include "campaign/regions_file.h"
#include "campaign/secondary_files.h"
#include "campaign/tga_image.h"
#include "platform/file_io.h"

#include <filesystem>
#include <system_error>

namespace campaign {

namespace {

std::string relativeOf(GameFile f) { return std::string(GameFiles[std::size_t(f)]); }

// The files a save writes, each through a temporary file beside it.
constexpr GameFile savedFiles[] = {
    GameFile::MapClimates,        GameFile::MapGroundTypes,    GameFile::MapHeights,
    GameFile::MapRegions,         GameFile::MapFeatures,       GameFile::DescrRegions,
    GameFile::DescrSoundsMusicTypes, GameFile::DescrStrat,     GameFile::DescrMercenaries,
    GameFile::DescrWinConditions, GameFile::RegionAndSettlementNamesStrings, GameFile::DescrSmFactions,
};

// A missing derived file is no error; one that exists and stays is, and so is one whose state
// cannot even be read (a loop of symbolic links, a folder without rights).
bool deleteDerived(const CampaignData& data, std::string_view relative)
{
    std::error_code ec;
    const std::filesystem::path path = resolveGameFile(data.modFolder, relative);
    if (std::filesystem::remove(path, ec) || !ec)
        return true;
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, statusError);
    return !statusError && !std::filesystem::exists(status);
}

} // namespace

SaveResult saveProject(const CampaignData& data, const ResolvedFiles& files,
                       const std::function<void(int percent)>& progress)
{
    SaveResult result;
    const auto report = [&](int percent) {
        if (progress)
            progress(percent);
    };
    if (const auto problem = campaignFileProblem(data)) {
        result.fatal = *problem;
        return result;
    }
    report(1);
    // What an interrupted save left behind goes before this one writes its own.
    std::vector<std::string> saved;
    for (const GameFile f : savedFiles)
        saved.push_back(files[std::size_t(f)]);
    platform::removeLeftoverTemporaries(saved);
    for (std::string_view derived : {derivedHeightsFile, derivedMapFile})
        if (!deleteDerived(data, derived))
            result.failed.emplace_back(derived);

    for (std::string& failed : writeRegionsFile(data, files))
        result.failed.push_back(std::move(failed));
    report(3);

    const auto path = [&](GameFile f) { return files[std::size_t(f)]; };
    if (!writeRegionsTga(data.layers, path(GameFile::MapRegions), 3, 14, report))
        result.failed.push_back(relativeOf(GameFile::MapRegions));
    struct Layer {
        LayerIndex layer;
        GameFile file;
        int from, to;
    };
    for (const Layer l : {Layer{LayerIndex::Climates, GameFile::MapClimates, 14, 40},
                          Layer{LayerIndex::GroundTypes, GameFile::MapGroundTypes, 40, 66},
                          Layer{LayerIndex::Heights, GameFile::MapHeights, 66, 91},
                          Layer{LayerIndex::Features, GameFile::MapFeatures, 91, 97}}) {
        if (!writeTga(data.layers[l.layer], path(l.file), l.from, l.to, report))
            result.failed.push_back(relativeOf(l.file));
    }

    const auto text = [&](bool written, GameFile f) {
        if (!written)
            result.failed.push_back(relativeOf(f));
    };
    text(writeMercenaries(data, files), GameFile::DescrMercenaries);
    report(98);
    text(writeFactionsFile(data, files), GameFile::DescrSmFactions);
    report(99);
    text(writeMusicTypes(data, files), GameFile::DescrSoundsMusicTypes);
    text(writeWinConditions(data, files), GameFile::DescrWinConditions);
    text(writeCampaignFile(data, files), GameFile::DescrStrat);
    report(100);
    return result;
}

} // namespace campaign
