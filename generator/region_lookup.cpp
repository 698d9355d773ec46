// A sorted table of colours, so that a lookup costs a binary search whatever the region count.
#include "region_lookup.h"

#include <algorithm>

namespace generator {

RegionLookup::RegionLookup(const std::vector<campaign::Region>& regions)
{
    byColour_.reserve(regions.size());
    for (std::size_t i = 0; i < regions.size(); ++i)
        byColour_.emplace_back(regions[i].colour, std::int32_t(i));
    // Sorting the pairs puts, for each colour, its lowest index first: the one to keep.
    std::sort(byColour_.begin(), byColour_.end());
    byColour_.erase(std::unique(byColour_.begin(), byColour_.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; }),
                    byColour_.end());
}

std::int32_t RegionLookup::find(campaign::Colour colour) const
{
    const auto it = std::lower_bound(byColour_.begin(), byColour_.end(), colour,
                                     [](const auto& entry, campaign::Colour c) { return entry.first < c; });
    return it != byColour_.end() && it->first == colour ? it->second : noRegion;
}

} // namespace generator
