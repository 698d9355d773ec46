// The whole campaign model as JSON, every record and field under the model's own names in list
// order, and for each map layer its size and a checksum of its pixels. Modders check a mod with
// it without opening the editor; tests compare loads through it.
#pragma once

#include "campaign/campaign_data.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace campaign {

// Where the dump met bytes that are not UTF-8: the game files whose texts held them (each once,
// in GameFiles order) and the mod folder's own name. The JSON has U+FFFD in their place, so it is
// always valid; valid texts are written byte for byte.
struct NotUtf8 {
    std::vector<GameFile> files;
    bool modFolder = false;
    bool any() const { return modFolder || !files.empty(); }
};

std::string dumpCampaign(const CampaignData& data, NotUtf8* notUtf8 = nullptr);

// What campaign_dump says on standard error for each.
std::string notUtf8Warning(GameFile file);
inline constexpr std::string_view modFolderNotUtf8Warning =
    "Le chemin du mod contient des octets qui ne sont pas de l'UTF-8 : le JSON les remplace par U+FFFD.";

// FNV-1a over the pixels' colour bytes, row by row from row 0; the unused top byte is left out.
std::uint64_t layerChecksum(const platform::Image& layer);
// The same for each layer, in their order, faster than one after another.
std::vector<std::uint64_t> layerChecksums(std::span<const platform::Image> layers);

} // namespace campaign
