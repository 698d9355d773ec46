// Any bytes given to the PNG decoder: a picture or an error, never a crash or a stray access.
#include "platform/png_image.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const platform::PngResult r = platform::decodePng({data, size});
    if (r.ok() == r.image.empty())
        std::abort(); // success must come with a picture, failure without one
    if (r.ok()) {
        volatile platform::Pixel sink = 0;
        for (platform::Pixel p : r.image.pixels())
            sink = sink ^ p; // touch every pixel the decoder claims to have written
    }
    return 0;
}
