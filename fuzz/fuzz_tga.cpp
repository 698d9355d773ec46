// Any bytes given to the Targa reader: a refusal, or a layer that the writer saves and the reader loads back unchanged.
#include "campaign/tga_image.h"

#include <cstdlib>

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const campaign::TgaDecodeResult r = campaign::decodeTga({data, size});
    require(r.image.has_value() == (r.error == campaign::TgaError::None));
    if (!r.image)
        return 0;
    const platform::Image& layer = *r.image;
    require(!layer.empty() && std::uint64_t(layer.width()) * std::uint64_t(layer.height()) <= campaign::maxTgaPixels);
    // The layer layout leaves the top byte 0, whatever alpha the file had.
    for (platform::Pixel p : layer.pixels())
        require((p >> 24) == 0);

    int last = -1;
    const auto written = campaign::encodeTga(layer, 0, 100, [&](int percent) {
        require(percent >= last && percent >= 0 && percent <= 100);
        last = percent;
    });
    require(written.has_value() && last == 100);
    const campaign::TgaDecodeResult back = campaign::decodeTga(*written);
    require(back.image.has_value() && *back.image == layer);
    return 0;
}
