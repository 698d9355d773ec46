// What the overview pictures show: the colour of each region in each picture, the painting of a
// picture from the regions layer, and the legends beside the map.
#pragma once

#include "campaign/campaign_data.h"
#include "generator/region_map.h"
#include "platform/image.h"
#include "platform/text_painter.h"

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace generator {

// The strip right of the map that holds the legend.
inline constexpr int legendWidth = 65;
inline constexpr int farmingLegendWidth = 40;

inline constexpr platform::Pixel pictureBackground = platform::rgb(255, 255, 255);
inline constexpr platform::Pixel labelColour = platform::rgb(0, 0, 0);

// Colour rules. Values from a mod's files can lie outside 0..100; they are taken as the nearest
// end rather than wrapping round into colours the scale does not have.
platform::Pixel religionColour(int share);
platform::Pixel farmingColour(int percent);
platform::Pixel populationColour(int percent);

// The highest level and population of all regions, at least 0.
int highestFarmingLevel(const std::vector<campaign::Region>& regions);
std::int32_t highestPopulation(const std::vector<campaign::Region>& regions);
// A region's place on its scale, 0..100; 0 for every region when the highest value is 0.
int farmingPercent(int level, int highest);
int populationPercent(std::int32_t population, std::int32_t highest);

// The faction named `name`, else the last of the list; null only when there is no faction.
const campaign::Faction* factionOrLast(const std::vector<campaign::Faction>& factions, std::string_view name);

// Palettes: for region i, entry 2i is the colour of its inner pixels and 2i + 1 that of its
// edge pixels (the slots of RegionMap's codes). An empty palette leaves every pixel as it is.
using Palette = std::vector<platform::Pixel>;
Palette religionPalette(const std::vector<campaign::Region>& regions, std::size_t religion);
enum class FactionOf { Owner, Creator };
Palette factionPalette(const campaign::CampaignData& data, FactionOf which);
Palette farmingPalette(const std::vector<campaign::Region>& regions);
Palette populationPalette(const std::vector<campaign::Region>& regions);

// A white picture `extraWidth` wider than the layer, with the layer at its top left as the map
// is seen (picture row 0 is the top, the layer's last row) and the region pixels repainted from
// the palette. `rowDone` hears the number of every row painted, 0 first.
platform::Image paintPicture(const platform::Image& regionsLayer, const RegionMap& map, std::span<const platform::Pixel> palette,
                             int extraWidth, const std::function<void(int)>& rowDone = {});

// The value a legend bar shows at picture row y (9..mapHeight − 10), 100 at the top; kept within
// 0..100 on maps too short for the bar's scale.
int legendBarPercent(int y, int mapHeight);

// Legends, right of a map mapWidth × mapHeight; `labels` null draws no text.
void drawReligionLegend(platform::Image& picture, int mapWidth, int mapHeight, platform::TextPainter* labels);
void drawFarmingLegend(platform::Image& picture, int mapWidth, int highestLevel, platform::TextPainter* labels);
void drawPopulationLegend(platform::Image& picture, int mapWidth, int mapHeight);

} // namespace generator
