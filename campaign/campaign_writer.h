// descr_strat.txt regenerated from the model: header, resources, faction blocks, diplomacy, script.
#pragma once

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"

#include <optional>
#include <string>

namespace campaign {

// The one thing that makes the file impossible to write (a listed faction's settlement level
// outside 0..5), as its exact fatal message; nothing when the model can be written. It is checked
// before a byte goes out, so that a failed save leaves the old file whole.
std::optional<std::string> campaignFileProblem(const CampaignData& data);

// The whole file, CR LF line ends, no byte-order mark. Call only when campaignFileProblem gave
// nothing: a level it would reject is written here as an empty keyword.
std::string encodeCampaignFile(const CampaignData& data);

// Checks, encodes and replaces GameFiles 7 atomically; false when the model has a problem (the
// file is then untouched) or the file could not be written.
bool writeCampaignFile(const CampaignData& data, const ResolvedFiles& files);

} // namespace campaign
