// Loading the five map pictures, deriving settlements, ports and overlays, and saving them again.
#include "campaign/map_layers.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace campaign {

namespace {

constexpr platform::Pixel cityPixel = pixelFromColour(overlayCityColour);
constexpr platform::Pixel portPixel = pixelFromColour(overlayPortColour);

// Layers 5 to 7 have the size of the regions layer; an unloaded regions layer gives empty ones.
platform::Image blankLike(const platform::Image& regions, Colour background)
{
    return platform::Image(regions.width(), regions.height(), pixelFromColour(background));
}

} // namespace

std::string corruptFileMessage(std::string_view relative)
{
    return "Le fichier " + std::string(relative) + " est illisible ou corrompu !";
}

std::optional<std::string> loadMapLayer(CampaignData& data, const ResolvedFiles& files, GameFile file)
{
    const std::size_t index = std::size_t(file);
    const std::string_view relative = GameFiles[index];
    TgaDecodeResult decoded = readTga(files[index]);
    if (decoded.error == TgaError::Unreadable)
        return unreadableFileMessage(relative);
    if (!decoded.image)
        return corruptFileMessage(relative);
    data.layers.images[index] = std::move(*decoded.image);
    return std::nullopt;
}

std::optional<std::string> readMapClimates(CampaignData& d, const ResolvedFiles& f, LoadingReport&)
{
    return loadMapLayer(d, f, GameFile::MapClimates);
}
std::optional<std::string> readMapGroundTypes(CampaignData& d, const ResolvedFiles& f, LoadingReport&)
{
    return loadMapLayer(d, f, GameFile::MapGroundTypes);
}
std::optional<std::string> readMapHeights(CampaignData& d, const ResolvedFiles& f, LoadingReport&)
{
    return loadMapLayer(d, f, GameFile::MapHeights);
}
std::optional<std::string> readMapRegions(CampaignData& d, const ResolvedFiles& f, LoadingReport&)
{
    return loadMapLayer(d, f, GameFile::MapRegions);
}
std::optional<std::string> readMapFeatures(CampaignData& d, const ResolvedFiles& f, LoadingReport&)
{
    return loadMapLayer(d, f, GameFile::MapFeatures);
}

Colour majorityNeighbourColour(const platform::Image& regions, int x, int y)
{
    // Nine positions at most: counting among them directly is cheaper than any map.
    std::array<Colour, 9> seen{};
    std::array<int, 9> counts{};
    int distinct = 0;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            const int nx = x + i;
            const int ny = y + j;
            const Colour c = regions.contains(nx, ny) ? colourFromPixel(regions.row(ny)[nx]) : -1;
            if (isReservedRegionColour(c))
                continue;
            int k = 0;
            while (k < distinct && seen[std::size_t(k)] != c)
                ++k;
            if (k == distinct)
                seen[std::size_t(distinct++)] = c;
            ++counts[std::size_t(k)];
        }
    }
    // Strictly greater: among equal counts the one seen first stays.
    int best = -1;
    for (int k = 0; k < distinct; ++k)
        if (best < 0 || counts[std::size_t(k)] > counts[std::size_t(best)])
            best = k;
    return best < 0 ? overlayCityColour : seen[std::size_t(best)];
}

std::optional<std::string> scanSettlements(CampaignData& data, const ResolvedFiles&, LoadingReport& report)
{
    platform::Image& regions = data.layers[LayerIndex::Regions];
    platform::Image markers = blankLike(regions, overlaySettlementsBackground);

    // The first region in list order owns its colour, as the lookup by colour always had it.
    std::unordered_map<Colour, std::size_t> regionOfColour;
    regionOfColour.reserve(data.regions.size());
    for (std::size_t i = 0; i < data.regions.size(); ++i)
        regionOfColour.emplace(data.regions[i].colour, i);
    auto regionFor = [&](Colour c) -> Region* {
        const auto it = regionOfColour.find(c);
        return it == regionOfColour.end() ? nullptr : &data.regions[it->second];
    };

    // Markers are a few hundred pixels of a million: the layer starts all background and the
    // scan compares words, leaving the colour conversions to the markers.
    constexpr platform::Pixel colourBits = 0x00FFFFFFu;
    const int w = regions.width();
    const int h = regions.height();
    for (int y = 0; y < h; ++y) {
        platform::Pixel* row = regions.row(y);
        platform::Pixel* out = markers.row(y);
        for (int x = 0; x < w; ++x) {
            const platform::Pixel seen = row[x] & colourBits;
            if (seen != cityPixel && seen != portPixel)
                continue;
            const bool city = seen == cityPixel;
            out[x] = city ? cityPixel : portPixel;
            // A marker with no region colour around stays what it is: turning a lone port black
            // would make it a city on the regions layer.
            const Colour c = majorityNeighbourColour(regions, x, y);
            if (c == overlayCityColour)
                continue;
            row[x] = pixelFromColour(c);
            if (Region* r = regionFor(c)) {
                if (city) {
                    r->settlement.x = x;
                    r->settlement.y = y;
                } else {
                    r->portX = x;
                    r->portY = y;
                }
            }
        }
        report.progress(scanProgress(y, h));
    }
    data.layers[LayerIndex::SettlementsAndPorts] = std::move(markers);
    return std::nullopt;
}

void buildResourcesOverlay(CampaignData& data)
{
    platform::Image layer = blankLike(data.layers[LayerIndex::Regions], overlayBackground);
    for (const Resource& r : data.resources)
        layer.setPixel(r.x, r.y, pixelFromColour(overlayResourceColour)); // dropped outside
    data.layers[LayerIndex::Resources] = std::move(layer);
}

void buildCharactersOverlay(CampaignData& data)
{
    platform::Image layer = blankLike(data.layers[LayerIndex::Regions], overlayBackground);
    for (const Character& c : data.characters)
        if (c.isRecord == 0)
            layer.setPixel(c.x, c.y, pixelFromColour(overlayCharacterColour)); // dropped outside
    data.layers[LayerIndex::Characters] = std::move(layer);
}

std::optional<std::string> buildOverlays(CampaignData& data, const ResolvedFiles&, LoadingReport&)
{
    buildResourcesOverlay(data);
    buildCharactersOverlay(data);
    return std::nullopt;
}

bool loadMapLayers(CampaignData& data, const ResolvedFiles& files, LoadingReport& report)
{
    // The progress values stay in the one table; only the readers are ours.
    std::vector<LoadingStep> mapSteps;
    for (LoadingStep step : loadingSteps()) {
        switch (step.id) {
        case StepId::MapClimates: step.read = readMapClimates; break;
        case StepId::MapGroundTypes: step.read = readMapGroundTypes; break;
        case StepId::MapHeights: step.read = readMapHeights; break;
        case StepId::MapRegions: step.read = readMapRegions; break;
        case StepId::MapFeatures: step.read = readMapFeatures; break;
        case StepId::SettlementsAndPorts: step.read = scanSettlements; break;
        case StepId::Overlays: step.read = buildOverlays; break;
        default: continue;
        }
        mapSteps.push_back(step);
    }
    return runLoading(data, files, report, mapSteps);
}

platform::Image regionsImageWithMarkers(const MapLayers& layers)
{
    platform::Image copy = layers[LayerIndex::Regions];
    const platform::Image& markers = layers[LayerIndex::SettlementsAndPorts];
    // The two have one size unless something went wrong; then only the common part is used.
    const int w = std::min(copy.width(), markers.width());
    const int h = std::min(copy.height(), markers.height());
    for (int y = 0; y < h; ++y) {
        platform::Pixel* dst = copy.row(y);
        const platform::Pixel* src = markers.row(y);
        for (int x = 0; x < w; ++x)
            if (!pixelHasColour(src[x], overlaySettlementsBackground))
                dst[x] = src[x];
    }
    return copy;
}

bool writeRegionsTga(const MapLayers& layers, const std::string& path, int from, int to,
                     const ProgressCallback& progress)
{
    return writeTga(regionsImageWithMarkers(layers), path, from, to, progress);
}

} // namespace campaign
