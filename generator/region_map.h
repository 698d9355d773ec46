// Of every pixel of the regions layer: the region it belongs to and whether it is one of the
// region's inner pixels or an edge pixel. Made once per run; every picture is painted from it.
#pragma once

#include "generator/region_lookup.h"
#include "platform/image.h"

#include <cstdint>
#include <vector>

namespace generator {

class RegionMap {
public:
    RegionMap(const platform::Image& regionsLayer, const RegionLookup& lookup);

    int width() const { return width_; }
    int height() const { return height_; }

    // Per pixel of layer row y: noRegion, or 2 × the region's index plus 1 for an edge pixel
    // and 0 for an inner one, which is the slot of its colour in a picture's palette.
    const std::int32_t* row(int y) const { return codes_.data() + std::size_t(y) * std::size_t(width_); }

    std::int32_t regionAt(int x, int y) const;
    bool isEdge(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::int32_t> codes_;
};

} // namespace generator
