// Any bytes given to the Targa reader, whole or piece by piece: the same refusal, or the same layer,
// which the writer saves and the reader loads back unchanged.
#include "campaign/tga_image.h"
#include "fuzz/require.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The same bytes fed to the decoder in small pieces, as a file is read: pieces of 1 to 13 bytes,
// their length taken from the last byte so that every cut falls somewhere in some run.
campaign::TgaDecodeResult decodeInPieces(const std::uint8_t* data, std::size_t size)
{
    campaign::TgaDecoder decoder(size);
    const std::size_t piece = size > 0 ? 1 + data[size - 1] % 13 : 1;
    for (std::size_t at = 0; at < size; at += piece)
        if (!decoder.feed({data + at, std::min(piece, size - at)}))
            break;
    return decoder.finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const campaign::TgaDecodeResult r = campaign::decodeTga({data, size});
    require(r.image.has_value() == (r.error == campaign::TgaError::None));
    const campaign::TgaDecodeResult pieces = decodeInPieces(data, size);
    require(pieces.error == r.error && pieces.image == r.image);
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
