// The BMP layout: a 14-byte file header, a 40-byte BITMAPINFOHEADER, no palette, then the rows.
#include "bmp_file.h"

#include "platform/file_io.h"

#include <limits>

namespace generator {

namespace {

void put16(std::uint8_t* at, std::uint32_t v)
{
    at[0] = std::uint8_t(v);
    at[1] = std::uint8_t(v >> 8);
}

void put32(std::uint8_t* at, std::uint32_t v)
{
    put16(at, v);
    put16(at + 2, v >> 16);
}

std::uint64_t fileBytesOf(const platform::Image& picture)
{
    return bmpHeaderSize + bmpRowBytes(picture.width()) * std::uint64_t(picture.height());
}

// Whether the format's 32-bit sizes, and this process, can hold the file of such a picture.
bool bmpFits(const platform::Image& picture)
{
    const std::uint64_t fileBytes = fileBytesOf(picture);
    return fileBytes <= std::numeric_limits<std::uint32_t>::max() && fileBytes <= std::numeric_limits<std::size_t>::max();
}

} // namespace

std::uint64_t bmpRowBytes(int width)
{
    const std::uint64_t bytes = std::uint64_t(width < 0 ? 0 : width) * 3;
    return (bytes + 3) & ~std::uint64_t(3);
}

std::optional<std::vector<std::uint8_t>> encodeBmp(const platform::Image& picture)
{
    if (!bmpFits(picture))
        return std::nullopt;
    const int width = picture.width();
    const int height = picture.height();
    const std::uint64_t rowBytes = bmpRowBytes(width);
    const std::uint64_t fileBytes = fileBytesOf(picture);
    const std::uint64_t imageBytes = fileBytes - bmpHeaderSize;

    std::vector<std::uint8_t> bytes(std::size_t(fileBytes), 0);
    std::uint8_t* h = bytes.data();
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, std::uint32_t(fileBytes));
    // 6..9: two reserved words, left zero
    put32(h + 10, std::uint32_t(bmpHeaderSize));
    put32(h + 14, 40);
    put32(h + 18, std::uint32_t(width));
    put32(h + 22, std::uint32_t(height)); // positive: bottom row first
    put16(h + 26, 1);
    put16(h + 28, 24);
    // 30: no compression (0)
    put32(h + 34, std::uint32_t(imageBytes));
    // 38..53: resolutions and colour counts, all zero

    std::uint8_t* out = h + bmpHeaderSize;
    for (int y = height - 1; y >= 0; --y) {
        const platform::Pixel* row = picture.row(y);
        std::uint8_t* o = out;
        for (int x = 0; x < width; ++x) {
            const platform::Pixel p = row[x];
            o[0] = std::uint8_t(p);
            o[1] = std::uint8_t(p >> 8);
            o[2] = std::uint8_t(p >> 16);
            o += 3;
        }
        out += rowBytes; // the padding stays zero
    }
    return bytes;
}

bool saveBmp(const platform::Image& picture, const std::string& path, std::error_code& why)
{
    const std::optional<std::vector<std::uint8_t>> bytes = encodeBmp(picture);
    if (!bytes) {
        why = std::make_error_code(std::errc::file_too_large);
        return false;
    }
    return platform::writeFileAtomically(path, *bytes, why);
}

} // namespace generator
