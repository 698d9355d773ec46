// The save sequence.
#include "save_project.h"

#include "campaign/campaign_writer.h"
#include "campaign/faction_files.h"
#include "campaign/map_layers.h"
#include "campaign/regions_file.h"
#include "campaign/secondary_files.h"
#include "campaign/strings_file.h"
#include "campaign/tga_image.h"
#include "platform/file_io.h"

#include <optional>

namespace campaign {

namespace {

namespace fs = std::filesystem;

std::string relativeOf(GameFile f) { return std::string(GameFiles[std::size_t(f)]); }

using Encoded = std::optional<std::vector<std::uint8_t>>;

Encoded bytesOf(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

// One file of the save: what it holds, and the progress once it is written (none for 0).
struct Step {
    GameFile file;
    std::function<Encoded()> encode;
    int progressAfter = 0;
};

// A missing derived file is no error, even where the folder refuses to remove what is not there
// (a read-only one does); one that exists and stays is, and so is one whose state cannot even be
// read (a loop of symbolic links, a folder without rights).
bool deleteDerived(SaveFileSystem& folder, const CampaignData& data, std::string_view relative)
{
    std::error_code ec;
    const fs::path path = platform::toPath(resolveGameFile(data.modFolder, relative));
    if (folder.remove(path, ec) || !ec)
        return true;
    std::error_code statusError;
    const fs::file_status status = fs::symlink_status(path, statusError);
    return fs::status_known(status) && !fs::exists(status);
}

} // namespace

bool SaveFileSystem::write(platform::FileBatch& batch, const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::error_code why;
    return batch.add(path, bytes, why);
}

bool SaveFileSystem::remove(const fs::path& path, std::error_code& why) { return fs::remove(path, why); }

SaveResult saveProject(const CampaignData& data, const ResolvedFiles& files,
                       const std::function<void(int percent)>& progress)
{
    SaveFileSystem folder;
    return saveProject(data, files, progress, folder);
}

SaveResult saveProject(const CampaignData& data, const ResolvedFiles& files,
                       const std::function<void(int percent)>& progress, SaveFileSystem& folder)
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

    const auto layer = [&](LayerIndex l, int from, int to) {
        return [&data, &report, l, from, to] { return encodeTga(data.layers[l], from, to, report); };
    };
    // In this order the files are written and then renamed: descr_regions.txt before the names
    // file that must hold its regions' keys, descr_strat.txt last.
    const Step steps[] = {
        {GameFile::DescrRegions, [&] { return bytesOf(encodeRegionsFile(data.regions, data.religions)); }},
        {GameFile::RegionAndSettlementNamesStrings, [&] { return Encoded(encodeRegionNamesFile(data.regions)); }, 3},
        {GameFile::MapRegions, [&] { return encodeTga(regionsImageWithMarkers(data.layers), 3, 14, report); }},
        {GameFile::MapClimates, layer(LayerIndex::Climates, 14, 40)},
        {GameFile::MapGroundTypes, layer(LayerIndex::GroundTypes, 40, 66)},
        {GameFile::MapHeights, layer(LayerIndex::Heights, 66, 91)},
        {GameFile::MapFeatures, layer(LayerIndex::Features, 91, 97)},
        {GameFile::DescrMercenaries, [&] { return bytesOf(encodeMercenaries(data)); }, 98},
        {GameFile::DescrSmFactions, [&] { return bytesOf(encodeFactionsFile(data.factions)); }, 99},
        {GameFile::DescrSoundsMusicTypes, [&] { return bytesOf(encodeMusicTypes(data)); }},
        {GameFile::DescrWinConditions, [&] { return bytesOf(encodeWinConditions(data)); }},
        {GameFile::DescrStrat, [&] { return bytesOf(encodeCampaignFile(data)); }},
    };
    const auto path = [&](GameFile f) { return files[std::size_t(f)]; };

    // What an interrupted save left behind goes before this one writes its own.
    std::vector<std::string> saved;
    for (const Step& s : steps)
        saved.push_back(path(s.file));
    platform::removeLeftoverTemporaries(saved);

    // A save that stopped half way would leave a mod of new and old files that the game cannot
    // make sense of: until every file is written whole, no old one is replaced.
    platform::FileBatch batch;
    for (const Step& step : steps) {
        const Encoded bytes = step.encode();
        if (!bytes || !folder.write(batch, path(step.file), *bytes)) {
            result.failed.push_back(relativeOf(step.file));
            for (const Step& other : steps)
                if (other.file != step.file)
                    result.failed.push_back(relativeOf(other.file));
            return result; // the batch removes its temporary files
        }
        if (step.progressAfter)
            report(step.progressAfter);
    }

    // Gone before the new images stand, so that no moment pairs them with the old derived files.
    for (std::string_view derived : {derivedHeightsFile, derivedMapFile})
        if (!deleteDerived(folder, data, derived))
            result.failed.emplace_back(derived);
    std::error_code why;
    for (std::size_t i = batch.commit(why); i < std::size(steps); ++i)
        result.failed.push_back(relativeOf(steps[i].file));
    report(100);
    return result;
}

} // namespace campaign
