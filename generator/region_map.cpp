// One pass over the regions layer. Neighbouring pixels mostly share a colour, so the last
// colour's region is kept and the table is asked only when the colour changes.
#include "region_map.h"

#include "campaign/colour.h"

namespace generator {

namespace {

constexpr platform::Pixel colourBits = 0x00FFFFFFu;

} // namespace

RegionMap::RegionMap(const platform::Image& layer, const RegionLookup& lookup)
    : width_(layer.width()), height_(layer.height()),
      codes_(std::size_t(layer.width()) * std::size_t(layer.height()), noRegion)
{
    if (layer.empty())
        return;
    platform::Pixel lastColour = 0;
    std::int32_t lastRegion = lookup.find(campaign::colourFromPixel(0));
    for (int y = 0; y < height_; ++y) {
        const platform::Pixel* here = layer.row(y);
        // Rows outside the layer are never read: the first and last rows are edges anyway.
        const bool borderRow = y == 0 || y == height_ - 1;
        const platform::Pixel* below = borderRow ? here : layer.row(y - 1);
        const platform::Pixel* above = borderRow ? here : layer.row(y + 1);
        std::int32_t* out = codes_.data() + std::size_t(y) * std::size_t(width_);
        for (int x = 0; x < width_; ++x) {
            const platform::Pixel colour = here[x] & colourBits;
            if (colour != lastColour) {
                lastColour = colour;
                lastRegion = lookup.find(campaign::colourFromPixel(colour));
            }
            if (lastRegion == noRegion)
                continue;
            const bool edge = borderRow || x == 0 || x == width_ - 1 || (here[x - 1] & colourBits) != colour ||
                              (here[x + 1] & colourBits) != colour || (below[x] & colourBits) != colour ||
                              (above[x] & colourBits) != colour;
            out[x] = 2 * lastRegion + (edge ? 1 : 0);
        }
    }
}

std::int32_t RegionMap::regionAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return noRegion;
    const std::int32_t code = row(y)[x];
    return code == noRegion ? noRegion : code / 2;
}

bool RegionMap::isEdge(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    const std::int32_t code = row(y)[x];
    return code != noRegion && (code & 1) != 0;
}

} // namespace generator
