// The campaign check: the mistakes of a mod that neither the game nor the loading reports (a
// region without a city, colours no region owns, names that were renamed...), each with where
// to look. Modders run it before shipping, from the command line or in the editor.
#pragma once

#include "campaign/campaign_data.h"
#include "campaign/check_sources.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace campaign {

// Errors make the campaign misbehave in the game; warnings are likely mistakes it tolerates.
enum class Severity { Error, Warning };

constexpr std::string_view severityWord(Severity s) { return s == Severity::Error ? "erreur" : "avertissement"; }

// A pixel of one layer, in that layer's own coordinates: y counts from the bottom row, as the
// campaign file does. Characters and resources stand on the regions layer's tiles.
struct MapSpot {
    LayerIndex layer = LayerIndex::Regions;
    int x = 0;
    int y = 0;
    bool operator==(const MapSpot&) const = default;
};

struct Finding {
    Severity severity = Severity::Error;
    std::string text; // French, starting in lower case, no final stop
    GameFile file = GameFile::DescrRegions;
    int line = 0; // from 1 in a text file; 0 when no line is known or the file has none
    std::optional<MapSpot> spot;
    std::string region;  // the key of the region it concerns, if any
    std::string faction; // the key of the faction it concerns, if any
    bool operator==(const Finding&) const = default;
};

// Every finding of the model and its layers, `sources` giving the lines and the names the model
// does not keep. Ordered by severity (errors first), then file path, line, position (x, then y),
// and the order the checks run in.
std::vector<Finding> checkCampaign(const CampaignData& data, const CheckSources& sources);

// The file's path under the mod folder, with "/" between the components.
const std::string& filePathOf(GameFile file);
// "path:line", "path (x, y)" for a layer, or the path alone.
std::string placeOf(const Finding& f);
// "severity: place: text", valid UTF-8.
std::string findingLine(const Finding& f);
// The findings as a JSON array of objects, valid UTF-8, one object a line.
std::string findingsJson(const std::vector<Finding>& findings);
// How many of them are errors.
std::size_t errorCount(const std::vector<Finding>& findings);

} // namespace campaign
