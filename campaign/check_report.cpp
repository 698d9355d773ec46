// The findings of the campaign check as people and scripts read them: one line each, or JSON.
#include "campaign/campaign_check.h"

#include "campaign/json_writer.h"
#include "campaign/utf8.h"

#include <algorithm>
#include <array>
#include <utility>

namespace campaign {

const std::string& filePathOf(GameFile file)
{
    // Made once: the order of the findings compares them over and over.
    static const std::array<std::string, gameFileCount> paths = [] {
        std::array<std::string, gameFileCount> out;
        for (std::size_t i = 0; i < gameFileCount; ++i) {
            out[i] = GameFiles[i];
            std::replace(out[i].begin(), out[i].end(), '\\', '/');
        }
        return out;
    }();
    return paths[std::size_t(file)];
}

std::string placeOf(const Finding& f)
{
    std::string place = filePathOf(f.file);
    if (f.line > 0)
        return place + ':' + std::to_string(f.line);
    // A layer's finding is placed on the layer; the others say their position in their text.
    // Layer and file numbers agree for the five pictures only (the overlays have no file).
    if (f.spot && int(f.spot->layer) <= int(LayerIndex::Features) && int(f.file) == int(f.spot->layer))
        place += " (" + std::to_string(f.spot->x) + ", " + std::to_string(f.spot->y) + ')';
    return place;
}

std::string findingLine(const Finding& f)
{
    return validUtf8(std::string(severityWord(f.severity)) + ": " + placeOf(f) + ": " + f.text);
}

std::string findingsJson(const std::vector<Finding>& findings)
{
    Json j;
    const auto text = [&](std::string_view key, std::string_view value) {
        if (value.empty())
            j.key(key).null();
        else
            j.key(key).string(validUtf8(value));
    };
    j.open('[');
    for (const Finding& f : findings) {
        j.open('{');
        j.key("severity").string(severityWord(f.severity));
        j.key("place").string(validUtf8(placeOf(f)));
        j.key("file").string(filePathOf(f.file));
        if (f.line > 0)
            j.key("line").number(f.line);
        else
            j.key("line").null();
        if (f.spot) {
            j.key("position").open('{');
            // The overlays stand on the regions layer's tiles.
            const LayerIndex layer = int(f.spot->layer) <= int(LayerIndex::Features) ? f.spot->layer : LayerIndex::Regions;
            j.key("layer").string(filePathOf(GameFile(int(layer))));
            j.key("x").number(f.spot->x);
            j.key("y").number(f.spot->y);
            j.close('}');
        } else {
            j.key("position").null();
        }
        text("region", f.region);
        text("faction", f.faction);
        j.key("text").string(validUtf8(f.text));
        j.close('}');
    }
    j.close(']');
    j.text += '\n';
    return std::move(j.text);
}

std::size_t errorCount(const std::vector<Finding>& findings)
{
    return std::size_t(std::count_if(findings.begin(), findings.end(),
                                     [](const Finding& f) { return f.severity == Severity::Error; }));
}

} // namespace campaign
