// Targa decoding (types 2 and 10; 16, 24, 32 bits; either origin) and the 24-bit writer.
#include "campaign/tga_image.h"

#include "platform/file_io.h"

#include <algorithm>
#include <limits>
#include <new>

namespace campaign {

namespace {

constexpr std::size_t headerSize = 18;

constexpr std::uint8_t typeRawTrueColour = 2;
constexpr std::uint8_t typeRleTrueColour = 10;
constexpr std::uint8_t descriptorRightToLeft = 0x10;
constexpr std::uint8_t descriptorTopFirst = 0x20;

std::uint16_t word(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// 5-5-5 components widened so that 31 becomes 255 and 0 stays 0.
constexpr int widen5(int v) { return (v << 3) | (v >> 2); }

template <int BytesPerPixel>
platform::Pixel readPixel(const std::uint8_t* p)
{
    if constexpr (BytesPerPixel == 2) {
        const int w = word(p); // the top bit is an attribute bit and says nothing about colour
        return platform::rgb(widen5((w >> 10) & 31), widen5((w >> 5) & 31), widen5(w & 31), 0);
    } else {
        return platform::rgb(p[2], p[1], p[0], 0); // the fourth byte of 32-bit pixels is alpha
    }
}

// Puts pixels in file order onto the picture, turning file rows into layer rows (row 0 at the
// bottom) and honouring right-to-left files. Knows nothing of how many pixels are left: the
// decoders stop at the picture's end themselves.
class PixelSink {
public:
    PixelSink(platform::Image& image, bool topFirst, bool rightToLeft)
        : image_(image), topFirst_(topFirst), rightToLeft_(rightToLeft), width_(image.width())
    {
        startRow();
    }

    void put(platform::Pixel p)
    {
        row_[rightToLeft_ ? width_ - 1 - column_ : column_] = p;
        if (++column_ == width_) {
            column_ = 0;
            if (++fileRow_ < image_.height())
                startRow();
        }
    }

private:
    void startRow() { row_ = image_.row(topFirst_ ? image_.height() - 1 - fileRow_ : fileRow_); }

    platform::Image& image_;
    bool topFirst_;
    bool rightToLeft_;
    int width_;
    int fileRow_ = 0;
    int column_ = 0;
    platform::Pixel* row_ = nullptr;
};

template <int Bpp>
void decodeRaw(const std::uint8_t* src, std::uint64_t pixels, PixelSink& sink)
{
    for (std::uint64_t i = 0; i < pixels; ++i, src += Bpp)
        sink.put(readPixel<Bpp>(src));
}

// A packet may run on past a row's end into the next row; whatever it holds past the picture's
// last pixel has nowhere to go and is dropped unread.
template <int Bpp>
bool decodeRle(const std::uint8_t* data, std::size_t size, std::uint64_t pixels, PixelSink& sink)
{
    std::size_t pos = 0;
    while (pixels > 0) {
        if (pos >= size)
            return false;
        const std::uint8_t head = data[pos++];
        const std::uint64_t count = std::min<std::uint64_t>((head & 0x7F) + 1, pixels);
        if (head & 0x80) {
            if (size - pos < std::size_t(Bpp))
                return false;
            const platform::Pixel p = readPixel<Bpp>(data + pos);
            pos += Bpp;
            for (std::uint64_t i = 0; i < count; ++i)
                sink.put(p);
        } else {
            if (size - pos < count * Bpp)
                return false;
            for (std::uint64_t i = 0; i < count; ++i, pos += Bpp)
                sink.put(readPixel<Bpp>(data + pos));
        }
        pixels -= count;
    }
    return true;
}

template <int Bpp>
bool decodePixels(bool rle, const std::uint8_t* data, std::size_t size, std::uint64_t pixels, PixelSink& sink)
{
    if (!rle) {
        decodeRaw<Bpp>(data, pixels, sink); // the size was checked before the picture was made
        return true;
    }
    return decodeRle<Bpp>(data, size, pixels, sink);
}

TgaDecodeResult refused(TgaError e) { return {std::nullopt, e}; }

} // namespace

TgaDecodeResult decodeTga(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < headerSize)
        return refused(TgaError::TruncatedHeader);
    const std::uint8_t* h = bytes.data();
    const std::uint8_t idLength = h[0];
    const std::uint8_t colourMapType = h[1];
    const std::uint8_t imageType = h[2];
    const std::uint16_t colourMapLength = word(h + 5);
    const std::uint8_t colourMapEntryBits = h[7];
    const std::uint16_t width = word(h + 12);
    const std::uint16_t height = word(h + 14);
    const std::uint8_t bitsPerPixel = h[16];
    const std::uint8_t descriptor = h[17];

    if (imageType != typeRawTrueColour && imageType != typeRleTrueColour)
        return refused(TgaError::UnsupportedType);
    if (colourMapType > 1)
        return refused(TgaError::BadColourMapType);
    if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return refused(TgaError::UnsupportedDepth);
    if (width == 0 || height == 0)
        return refused(TgaError::EmptySize);
    const std::uint64_t pixels = std::uint64_t(width) * height; // at most 65535², no overflow
    if (pixels > maxTgaPixels)
        return refused(TgaError::TooLarge);

    // All in 64 bits: at most 18 + 255 + 65535 × 32 bytes before the pixels.
    std::uint64_t offset = headerSize + std::uint64_t(idLength);
    if (colourMapType == 1)
        offset += std::uint64_t(colourMapLength) * ((colourMapEntryBits + 7u) / 8u);
    // A 2.0 footer or extension area after the pixels is never looked at. It cannot be told
    // apart from pixel data by its signature: a picture whose last pixels spell it is valid.
    const std::uint64_t end = bytes.size();
    if (offset > end)
        return refused(TgaError::TruncatedHeader);
    const std::uint64_t available = end - offset;

    const std::uint64_t bpp = bitsPerPixel / 8u;
    const bool rle = imageType == typeRleTrueColour;
    // Raw data must be all there; run-length data needs at least one packet (head and one pixel)
    // per 128 pixels. Checked before the picture is allocated, so a small file cannot make us
    // reserve a large picture.
    const std::uint64_t least = rle ? ((pixels + 127) / 128) * (1 + bpp) : pixels * bpp;
    if (available < least)
        return refused(TgaError::TruncatedPixels);

    // Under the cap the picture may still not fit, on a 32-bit system above all: a refusal too.
    platform::Image image;
    try {
        image = platform::Image(width, height, platform::rgb(0, 0, 0, 0));
    } catch (const std::bad_alloc&) {
        return refused(TgaError::TooLarge);
    }
    PixelSink sink(image, (descriptor & descriptorTopFirst) != 0, (descriptor & descriptorRightToLeft) != 0);
    const std::uint8_t* data = bytes.data() + offset;
    const std::size_t size = std::size_t(available);
    bool complete = false;
    switch (bpp) {
    case 2: complete = decodePixels<2>(rle, data, size, pixels, sink); break;
    case 3: complete = decodePixels<3>(rle, data, size, pixels, sink); break;
    default: complete = decodePixels<4>(rle, data, size, pixels, sink); break;
    }
    if (!complete)
        return refused(TgaError::TruncatedPixels);
    return {std::move(image), TgaError::None};
}

std::optional<std::vector<std::uint8_t>> encodeTga(const platform::Image& image, int from, int to,
                                                   const ProgressCallback& progress)
{
    constexpr int maxSide = std::numeric_limits<std::uint16_t>::max();
    const int w = image.width();
    const int h = image.height();
    if (image.empty() || w > maxSide || h > maxSide)
        return std::nullopt;

    std::vector<std::uint8_t> out(headerSize + std::size_t(w) * std::size_t(h) * 3, 0);
    out[2] = typeRawTrueColour;
    out[12] = std::uint8_t(w & 0xFF);
    out[13] = std::uint8_t(w >> 8);
    out[14] = std::uint8_t(h & 0xFF);
    out[15] = std::uint8_t(h >> 8);
    out[16] = 24;
    out[17] = 0; // bottom-left origin, no alpha bits

    std::uint8_t* dst = out.data() + headerSize;
    for (int y = 0; y < h; ++y) {
        const platform::Pixel* row = image.row(y);
        for (int x = 0; x < w; ++x) {
            *dst++ = std::uint8_t(platform::blueOf(row[x]));
            *dst++ = std::uint8_t(platform::greenOf(row[x]));
            *dst++ = std::uint8_t(platform::redOf(row[x]));
        }
        if (progress) {
            // A single row would divide by zero; it is also the last row, so it reports `to`.
            const std::int64_t span = std::int64_t(to) - from;
            progress(h > 1 ? int(from + (span * y) / (h - 1)) : to);
        }
    }
    return out;
}

bool writeTga(const platform::Image& image, const std::string& path, int from, int to,
              const ProgressCallback& progress)
{
    const std::optional<std::vector<std::uint8_t>> bytes = encodeTga(image, from, to, progress);
    return bytes && platform::writeFileAtomically(path, *bytes);
}

} // namespace campaign
