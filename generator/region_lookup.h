// Which region a colour of the regions layer belongs to: the first region in list order that has
// it, found without walking the region list for every pixel.
#pragma once

#include "campaign/campaign_data.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace generator {

inline constexpr std::int32_t noRegion = -1;

class RegionLookup {
public:
    explicit RegionLookup(const std::vector<campaign::Region>& regions);

    // The index in the region list, or noRegion for a colour no region has.
    std::int32_t find(campaign::Colour colour) const;

private:
    // Sorted by colour, one entry per colour: the lowest index that has it.
    std::vector<std::pair<campaign::Colour, std::int32_t>> byColour_;
};

} // namespace generator
