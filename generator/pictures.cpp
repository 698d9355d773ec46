// The colour rules (integer arithmetic truncating towards zero, as the scales were first drawn),
// the painting of one picture and the three legends.
#include "pictures.h"

#include "campaign/colour.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace generator {

namespace {

int toPercent(int value) { return std::clamp(value, 0, 100); }

// The top byte is forced to 255, as paintPicture does for the layer pixels it keeps, so both kinds
// of pixel end up fully opaque.
platform::Pixel factionPixel(campaign::Colour c) { return campaign::pixelFromColour(c) | 0xFF000000u; }

// A horizontal line of the bar, both ends included.
void barLine(platform::Image& picture, int mapWidth, int y, platform::Pixel colour)
{
    // Columns mapWidth + 10 to mapWidth + 28, 19 pixels; the labels start at mapWidth + 35.
    picture.fillRect({mapWidth + 10, y, 28 - 10 + 1, 1}, colour);
}

} // namespace

platform::Pixel religionColour(int share)
{
    // Green and blue fade together from white to pure red: a share of 0 gives 255, 30 gives 70 *
    // 255 / 100 = 178, 100 gives 0.
    const int v = (100 - toPercent(share)) * 255 / 100;
    return platform::rgb(255, v, v);
}

platform::Pixel farmingColour(int percent)
{
    const int p = toPercent(percent);
    // From pale yellow (255, 255, 128) at 0 to dark green (0, 127, 0) at 100; green falls at half
    // the speed of red. 50 gives (127, 191, 64).
    return platform::rgb((100 - p) * 255 / 100, (100 - p / 2) * 255 / 100, (100 - p) * 128 / 100);
}

platform::Pixel populationColour(int percent)
{
    const int q = toPercent(percent);
    // farmingColour with red and green exchanged: the same pale yellow at 0, but dark red (127, 0,
    // 0) at 100.
    return platform::rgb((100 - q / 2) * 255 / 100, (100 - q) * 255 / 100, (100 - q) * 128 / 100);
}

int highestFarmingLevel(const std::vector<campaign::Region>& regions)
{
    // Starting at 0 means an empty list, or one with only negative levels, gives 0, which
    // farmingPercent takes as having no scale.
    int highest = 0;
    for (const campaign::Region& r : regions)
        highest = std::max(highest, int(r.farmingLevel));
    return highest;
}

std::int32_t highestPopulation(const std::vector<campaign::Region>& regions)
{
    std::int32_t highest = 0;
    for (const campaign::Region& r : regions)
        highest = std::max(highest, r.settlement.population);
    return highest;
}

int farmingPercent(int level, int highest)
{
    if (highest <= 0)
        return 0;
    // Truncates: level 3 of 7 gives 300 / 7 = 42. The clamp catches negative levels.
    return toPercent(level * 100 / highest);
}

int populationPercent(std::int32_t population, std::int32_t highest)
{
    // Besides the division by zero, this keeps negative populations from the logarithm, whose
    // argument could otherwise reach zero or less.
    if (highest <= 0 || population <= 0)
        return 0;
    // Single precision on purpose: the scale's roundings were made with it.
    const float argument = float(population) * 9.0f / float(highest) + 1.0f;
    // The argument runs from just above 1 to 10, so the logarithm runs from 0 to 1 and small towns
    // stay distinguishable: 1000 of 9000 gives log10(2), hence 30 where a linear scale would give
    // 11.
    const float logarithm = std::log10(argument);
    return toPercent(int(std::lround(double(logarithm) * 100.0)));
}

const campaign::Faction* factionOrLast(const std::vector<campaign::Faction>& factions, std::string_view name)
{
    if (const campaign::Faction* f = campaign::findByName(factions, name))
        return f;
    // The result points into the caller's vector, so it is valid only while that vector is
    // unchanged.
    return factions.empty() ? nullptr : &factions.back();
}

Palette religionPalette(const std::vector<campaign::Region>& regions, std::size_t religion)
{
    Palette palette;
    palette.reserve(2 * regions.size());
    for (const campaign::Region& r : regions) {
        // The model holds a fixed number of slots; a religion past them has no share anywhere.
        const int share = religion < r.religionShares.size() ? r.religionShares[religion] : 0;
        // Inner and edge slots get the same colour, so borders do not stand out in this picture;
        // only factionPalette tells them apart.
        palette.insert(palette.end(), 2, religionColour(share));
    }
    return palette;
}

Palette factionPalette(const campaign::CampaignData& data, FactionOf which)
{
    Palette palette;
    // This return also guarantees that factionOrLast finds a faction below, which is why its
    // result is used unchecked.
    if (data.factions.empty())
        return palette; // no colours to give: the regions stay as the layer has them
    palette.reserve(2 * data.regions.size());
    for (const campaign::Region& r : data.regions) {
        const campaign::Faction* f =
            factionOrLast(data.factions, which == FactionOf::Owner ? r.ownerFaction : r.creatorFaction);
        // The order matters: primary goes to the even, inner slot, secondary to the odd, edge
        // slot.
        palette.push_back(factionPixel(f->primaryColour));
        palette.push_back(factionPixel(f->secondaryColour));
    }
    return palette;
}

Palette farmingPalette(const std::vector<campaign::Region>& regions)
{
    const int highest = highestFarmingLevel(regions);
    Palette palette;
    palette.reserve(2 * regions.size());
    for (const campaign::Region& r : regions)
        palette.insert(palette.end(), 2, farmingColour(farmingPercent(r.farmingLevel, highest)));
    return palette;
}

Palette populationPalette(const std::vector<campaign::Region>& regions)
{
    const std::int32_t highest = highestPopulation(regions);
    Palette palette;
    palette.reserve(2 * regions.size());
    for (const campaign::Region& r : regions)
        palette.insert(palette.end(), 2, populationColour(populationPercent(r.settlement.population, highest)));
    return palette;
}

platform::Image paintPicture(const platform::Image& layer, const RegionMap& map, std::span<const platform::Pixel> palette,
                             int extraWidth, const std::function<void(int)>& rowDone)
{
    const int width = layer.width();
    const int height = layer.height();
    platform::Image picture(width + extraWidth, height, pictureBackground);
    // A palette too short for the map's regions (never made here) leaves the pixels it lacks alone.
    const std::size_t slots = palette.size();
    for (int r = 0; r < height; ++r) {
        // The layer's rows run bottom up, the picture's top down: with 100 rows, picture row 0
        // reads layer row 99.
        const int y = height - 1 - r;
        const platform::Pixel* from = layer.row(y);
        const std::int32_t* codes = map.row(y);
        platform::Pixel* to = picture.row(r);
        for (int x = 0; x < width; ++x) {
            const std::int32_t code = codes[x];
            // Code 7, for instance, is the edge slot of region 3. A negative code keeps the
            // layer's own colour, made opaque.
            to[x] = code >= 0 && std::size_t(code) < slots ? palette[std::size_t(code)] : from[x] | 0xFF000000u;
        }
        // The default argument is an empty function, and calling one throws.
        if (rowDone)
            rowDone(r);
    }
    return picture;
}

int legendBarPercent(int y, int mapHeight)
{
    // The scale spreads over mapHeight − 20 rows; a map that short has no scale to divide by.
    const int span = std::max(mapHeight - 20, 1);
    // For a map 120 high the span is 100: y = 9 gives 100, y = 59 gives 50, and the last row, 110,
    // gives -1, which the clamp brings to 0.
    return toPercent(100 - (y - 9) * 100 / span);
}

void drawReligionLegend(platform::Image& picture, int mapWidth, int mapHeight, platform::TextPainter* labels)
{
    // A map less than 19 rows high gets no bar at all.
    for (int y = 9; y <= mapHeight - 10; ++y)
        barLine(picture, mapWidth, y, religionColour(legendBarPercent(y, mapHeight)));
    if (!labels)
        return;
    labels->drawText(picture, mapWidth + 35, 10, "100 %", labelColour);
    labels->drawText(picture, mapWidth + 35, (mapHeight - 20) / 2 + 5, "50 %", labelColour);
    labels->drawText(picture, mapWidth + 35, mapHeight - 20, "0 %", labelColour);
}

void drawFarmingLegend(platform::Image& picture, int mapWidth, int highestLevel, platform::TextPainter* labels)
{
    // Highest level first, and level 0 is included, so even a highest level of 0 draws one swatch.
    // With 3 the rows stand for 100, 66, 33 and 0 percent.
    for (int n = 0; n <= highestLevel; ++n) {
        const int level = highestLevel - n;
        // Using the same farmingPercent as farmingPalette keeps swatches and map in step, provided
        // highestLevel comes from the same regions.
        picture.fillRect({mapWidth + 8, 12 * n + 8, 12, 8}, farmingColour(farmingPercent(level, highestLevel)));
        if (labels)
            labels->drawText(picture, mapWidth + 24, 12 * n + 7, std::to_string(level), labelColour);
    }
}

void drawPopulationLegend(platform::Image& picture, int mapWidth, int mapHeight)
{
    // The bar is even in percent, not in people: its middle, 50, stands for about 24 % of the
    // highest population, because populationPercent is logarithmic.
    for (int y = 9; y <= mapHeight - 10; ++y)
        barLine(picture, mapWidth, y, populationColour(legendBarPercent(y, mapHeight)));
}

} // namespace generator
