// libpng's simplified interface keeps longjmp inside libpng, so no C++ object is ever skipped.
#include "png_image.h"

#include "file_io.h"

#include <png.h>

#include <cstring>

namespace platform {

PngResult decodePng(std::span<const std::uint8_t> bytes)
{
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first, so memcmp never reads past the end of a shorter span.
    if (bytes.size() < sizeof signature || std::memcmp(bytes.data(), signature, sizeof signature) != 0)
        return {{}, "not a PNG picture"};

    png_image png;
    // libpng expects the structure zeroed, with its version set, before the first call that uses
    // it.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return {{}, std::string("damaged PNG picture: ") + png.message};

    // The product is taken in 64 bits so it cannot wrap: 8192 × 8192 is exactly the limit and
    // passes. With neither side zero, the limit also keeps each side within int for the casts
    // below. Leaving here skips the finishing call, so the reader's state has to be freed by hand.
    if (png.width == 0 || png.height == 0 || (long long)png.width * png.height > maxPngPixels) {
        png_image_free(&png);
        return {{}, "PNG picture too large"};
    }
    // BGRA bytes in memory are exactly the 0xAARRGGBB words of Image on a little-endian machine.
    png.format = PNG_FORMAT_BGRA;
    Image image(int(png.width), int(png.height));
    // A row stride of 0 means rows packed without gaps, as Image stores them.
    if (!png_image_finish_read(&png, nullptr, image.pixels().data(), 0, nullptr)) {
        std::string message = std::string("damaged PNG picture: ") + png.message;
        png_image_free(&png);
        return {{}, message};
    }
    return {std::move(image), {}};
}

PngResult decodePngFile(const std::string& path)
{
    auto bytes = readWholeFile(path);
    if (!bytes)
        return {{}, "cannot read " + path};
    return decodePng(*bytes);
}

std::vector<std::uint8_t> encodePng(const Image& image)
{
    if (image.empty())
        return {};
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width());
    png.height = png_uint_32(image.height());
    png.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // With no buffer this call only works out the size needed; the second one writes the bytes.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels().data(), 0, nullptr))
        return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels().data(), 0, nullptr))
        return {};
    // The second call sets size to the bytes really written, so any excess is cut off.
    out.resize(size);
    return out;
}

bool writePngFile(const std::string& path, const Image& image)
{
    const auto bytes = encodePng(image);
    // A failed encoding stops here, before anything is written, so a file already at the path is
    // kept.
    return !bytes.empty() && writeFileAtomically(path, bytes);
}

} // namespace platform
