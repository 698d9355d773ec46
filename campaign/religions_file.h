// The campaign's religions: every key of religions.txt.strings.bin, kept and ordered by descr_religions.txt.
#pragma once

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace campaign {

inline constexpr std::string_view corruptReligionsMessage =
    "Les fichiers concernant les religions pourraient être corrompus.";
inline constexpr std::string_view tooManyReligionsMessage =
    "La limite maximale de 10 religions a été dépassée, impossible de continuer !";

// One religion per entry of the strings file, in file order: key as name, text as display name.
std::vector<Religion> religionsFromStrings(const StringsTable& strings);

// Brings the religions that descr_religions.txt (held whole in `descrReligions`) lists between
// "religions", "{" and "}" to the front in its order and drops the others. Without a closing "}"
// every religion stays, the listed ones first. A listed key that is not in the list, or one listed
// a second time, gives corruptReligionsMessage; more than maxReligions left gives
// tooManyReligionsMessage. On a fatal message `religions` is left as it was.
std::optional<std::string> orderReligions(std::vector<Religion>& religions,
                                          std::span<const std::uint8_t> descrReligions);

// Loading step Religions: GameFiles 11 with the odd-count check, then GameFiles 16.
std::optional<std::string> readReligions(CampaignData& data, const ResolvedFiles& files, LoadingReport& report);

} // namespace campaign
