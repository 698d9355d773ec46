// The parts of the campaign model that are not plain data: the diplomacy tables and layer reads.
#include "campaign/campaign_data.h"

namespace campaign {

void DiplomacyMatrix::resize(std::size_t n)
{
    size_ = n;
    cells_.assign(n * n, 0);
}

std::int8_t DiplomacyMatrix::get(std::size_t a, std::size_t b) const
{
    return (a < size_ && b < size_) ? cells_[a * size_ + b] : std::int8_t(0);
}

void DiplomacyMatrix::set(std::size_t a, std::size_t b, std::int8_t value)
{
    if (a < size_ && b < size_)
        cells_[a * size_ + b] = value;
}

void DiplomacyMatrix::setBoth(std::size_t a, std::size_t b, std::int8_t value)
{
    set(a, b, value);
    set(b, a, value);
}

Colour MapLayers::colourAt(LayerIndex i, int x, int y) const
{
    const platform::Image& image = (*this)[i];
    return image.contains(x, y) ? colourFromPixel(image.pixel(x, y)) : -1;
}

} // namespace campaign
