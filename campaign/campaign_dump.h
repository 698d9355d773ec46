// The whole campaign model as JSON, every record and field under the model's own names in list
// order, and for each map layer its size and a checksum of its pixels. Modders check a mod with
// it without opening the editor; tests compare loads through it.
#pragma once

#include "campaign/campaign_data.h"

#include <string>

namespace campaign {

std::string dumpCampaign(const CampaignData& data);

// FNV-1a over the pixels' colour bytes, row by row from row 0; the unused top byte is left out.
std::uint64_t layerChecksum(const platform::Image& layer);

} // namespace campaign
