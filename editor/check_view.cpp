// The campaign check's window without a toolkit.
#include "check_view.h"

namespace editor {

using campaign::LayerIndex;

// The finding's own spot comes first; the city is tried only when there is no spot and the named
// region was found. With neither, `tile` stays empty, though `region` may still be set.
FindingTarget findingTarget(const campaign::CampaignData& data, const campaign::Finding& finding)
{
    FindingTarget target;
    if (!finding.region.empty())
        target.region = campaign::findByName(data.regions, finding.region);
    if (finding.spot) {
        const campaign::MapSpot& s = *finding.spot;
        // A vertex pixel 2x or 2x + 1 belongs to tile x, as the hover positions pair them.
        const int scale = isTileLayer(s.layer) ? 1 : 2;
        // Whole-number division: pixel (7, 4) of a vertex layer gives tile (3, 2), while on a tile
        // layer it stays (7, 4).
        target.tile = Point{s.x / scale, s.y / scale};
    } else if (target.region) {
        const campaign::Settlement& city = target.region->settlement;
        const platform::Image& markers = data.layers[LayerIndex::SettlementsAndPorts];
        // The settlement's position counts only if the layer has a city-coloured pixel there. The
        // bounds test must come first, as it guards the pixel read.
        if (markers.contains(city.x, city.y) &&
            campaign::pixelHasColour(markers.pixel(city.x, city.y), campaign::overlayCityColour))
            target.tile = Point{city.x, city.y};
    }
    return target;
}

std::string shortPlace(const campaign::Finding& finding)
{
    const std::string place = campaign::placeOf(finding);
    const std::string path = campaign::filePathOf(finding.file);
    // The cut is measured in the path but made in the place, so it relies on placeOf starting with
    // that path. Without a slash, rfind gives npos, which plus 1 wraps to 0 and keeps the whole
    // text.
    return place.substr(path.rfind('/') + 1);
}

std::string checkSummary(const std::vector<campaign::Finding>& findings)
{
    const std::size_t errors = campaign::errorCount(findings);
    const std::size_t warnings = findings.size() - errors;
    if (findings.empty())
        return "Aucune erreur ni aucun avertissement.";
    const auto count = [](std::size_t n, const char* one, const char* many) {
        // French keeps the singular for zero as well as one: "0 erreur, 2 avertissements."
        return std::to_string(n) + ' ' + (n > 1 ? many : one);
    };
    return count(errors, "erreur", "erreurs") + ", " + count(warnings, "avertissement", "avertissements") + '.';
}

} // namespace editor
