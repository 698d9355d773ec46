// Targa decoding (types 2 and 10; 16, 24, 32 bits; either origin) and the 24-bit writer.
#include "campaign/tga_image.h"

#include "platform/file_io.h"

#include <algorithm>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

std::uint32_t little32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
#if !defined(__SSE2__)
std::uint64_t little64(const std::uint8_t* p) { return little32(p) | (std::uint64_t(little32(p + 4)) << 32); }
#endif

// One pixel of the file's depth as a layer pixel.
platform::Pixel readPixel(const std::uint8_t* p, std::size_t bytesPerPixel)
{
    if (bytesPerPixel == 2) {
        const int w = word(p); // the top bit is an attribute bit and says nothing about colour
        return platform::rgb(widen5((w >> 10) & 31), widen5((w >> 5) & 31), widen5(w & 31), 0);
    }
    return platform::rgb(p[2], p[1], p[0], 0); // the fourth byte of 32-bit pixels is alpha
}

// Pixels in file order into `out`, n of them from n × bytesPerPixel bytes. Loading spends its
// time here: one loop per depth, reading whole words where it can.
void convertPixels(const std::uint8_t* src, platform::Pixel* out, std::size_t n, std::size_t bytesPerPixel)
{
    if (bytesPerPixel == 3) {
        std::size_t i = 0;
#if defined(__SSE2__)
        // Four pixels from one 16-byte load: shifted copies put each pixel's three bytes at the
        // bottom of its lane. The load reaches four bytes past the four pixels, so the last
        // two pixels are left to the loop below.
        const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
        for (; i + 6 <= n; i += 4, src += 12, out += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
            const __m128i low = _mm_unpacklo_epi32(v, _mm_srli_si128(v, 3));
            const __m128i high = _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_and_si128(_mm_unpacklo_epi64(low, high), colour));
        }
#else
        // Four pixels are twelve bytes: one eight-byte and one four-byte load, however the
        // processor orders bytes (compilers turn these shifts into single loads).
        for (; i + 4 <= n; i += 4, src += 12, out += 4) {
            const std::uint64_t a = little64(src);
            const std::uint32_t b = little32(src + 8);
            out[0] = platform::Pixel(a) & 0x00FFFFFFu;
            out[1] = platform::Pixel(a >> 24) & 0x00FFFFFFu;
            out[2] = platform::Pixel(a >> 48) | ((b & 0xFFu) << 16);
            out[3] = b >> 8;
        }
#endif
        for (; i < n; ++i, src += 3)
            *out++ = platform::Pixel(src[0] | (src[1] << 8) | (src[2] << 16));
    } else if (bytesPerPixel == 4) {
        for (std::size_t i = 0; i < n; ++i, src += 4)
            out[i] = little32(src) & 0x00FFFFFFu;
    } else {
        for (std::size_t i = 0; i < n; ++i, src += 2)
            out[i] = readPixel(src, 2);
    }
}

// Where the next pixels in file order go. The picture's pixels grow a file row at a time, so
// that its memory is written only just before the row's pixels overwrite it, while it is still
// in the cache; a right-to-left row is turned round once it is full, and the rows of a file
// stored top row first are put in order at the end. Knows how many pixels are left, so nothing
// is ever written past the picture.
class PixelRows {
public:
    // Throws std::bad_alloc when the picture does not fit.
    PixelRows(int width, int height, bool topFirst, bool rightToLeft)
        : width_(width), height_(height), topFirst_(topFirst), rightToLeft_(rightToLeft),
          left_(std::uint64_t(width) * std::uint64_t(height))
    {
        pixels_ = platform::reservedPixels(std::size_t(left_));
        startRow();
    }

    std::uint64_t pixelsLeft() const { return left_; }
    // The rest of the current row, at least one pixel while pixels are left.
    platform::Pixel* next() { return pixels_.data() + rowStart_ + column_; }
    std::size_t room() const { return std::size_t(width_) - column_; }
    // `n` (at most room()) pixels were written at next().
    void advance(std::size_t n)
    {
        column_ += n;
        left_ -= n;
        if (column_ < std::size_t(width_))
            return;
        if (rightToLeft_)
            std::reverse(pixels_.begin() + std::ptrdiff_t(rowStart_), pixels_.end());
        if (left_ > 0)
            startRow();
    }
    void fill(platform::Pixel p, std::uint64_t n)
    {
        while (n > 0) {
            const std::size_t k = std::size_t(std::min<std::uint64_t>(n, room()));
            std::fill_n(next(), k, p);
            advance(k);
            n -= k;
        }
    }
    // Once every pixel has come: the picture with row 0 at the bottom.
    platform::Image take()
    {
        if (topFirst_) {
            const std::size_t w = std::size_t(width_);
            for (std::size_t top = 0, bottom = std::size_t(height_) - 1; top < bottom; ++top, --bottom)
                std::swap_ranges(pixels_.begin() + std::ptrdiff_t(top * w), pixels_.begin() + std::ptrdiff_t((top + 1) * w),
                                 pixels_.begin() + std::ptrdiff_t(bottom * w));
        }
        return platform::Image::fromPixels(width_, height_, std::move(pixels_));
    }

private:
    void startRow()
    {
        rowStart_ = pixels_.size();
        column_ = 0;
        pixels_.resize(rowStart_ + std::size_t(width_)); // within the reserve: no reallocation
    }

    int width_;
    int height_;
    bool topFirst_;
    bool rightToLeft_;
    std::uint64_t left_;
    std::vector<platform::Pixel> pixels_;
    std::size_t rowStart_ = 0;
    std::size_t column_ = 0;
};

} // namespace

struct TgaDecoder::State {
    enum class Phase { Header, Skip, Pixels, Done, Refused };

    explicit State(std::uint64_t size) : fileSize(size) {}
    void refuse(TgaError e)
    {
        error = e;
        phase = Phase::Refused;
        rows.reset();
    }
    void readHeader(const std::uint8_t*& p, const std::uint8_t* end);
    void checkHeader();
    void decodePixels(const std::uint8_t*& p, const std::uint8_t* end);
    bool takePixel(const std::uint8_t*& p, const std::uint8_t* end, platform::Pixel& out);

    std::uint64_t fileSize;
    Phase phase = Phase::Header;
    TgaError error = TgaError::None;
    std::uint8_t header[headerSize] = {};
    std::size_t headerHave = 0;
    std::uint64_t skipLeft = 0; // the id field and the colour map
    std::optional<PixelRows> rows;
    std::size_t bytesPerPixel = 0;
    bool rle = false;
    // What may cross from one piece into the next: the pixels left in the current raw packet
    // (or in the whole picture of a raw file), the length of a run whose pixel has not come yet,
    // and the first bytes of a pixel that a piece ended in.
    std::uint64_t literalLeft = 0;
    std::uint64_t runLeft = 0;
    std::uint8_t partial[4] = {};
    std::size_t partialHave = 0;
};

void TgaDecoder::State::readHeader(const std::uint8_t*& p, const std::uint8_t* end)
{
    const std::size_t n = std::min<std::size_t>(headerSize - headerHave, std::size_t(end - p));
    std::copy_n(p, n, header + headerHave);
    headerHave += n;
    p += n;
    if (headerHave == headerSize)
        checkHeader();
}

void TgaDecoder::State::checkHeader()
{
    const std::uint8_t* h = header;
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
        return refuse(TgaError::UnsupportedType);
    if (colourMapType > 1)
        return refuse(TgaError::BadColourMapType);
    if (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return refuse(TgaError::UnsupportedDepth);
    if (width == 0 || height == 0)
        return refuse(TgaError::EmptySize);
    const std::uint64_t pixels = std::uint64_t(width) * height; // at most 65535², no overflow
    if (pixels > maxTgaPixels)
        return refuse(TgaError::TooLarge);

    // All in 64 bits: at most 18 + 255 + 65535 × 32 bytes before the pixels.
    std::uint64_t offset = headerSize + std::uint64_t(idLength);
    if (colourMapType == 1)
        offset += std::uint64_t(colourMapLength) * ((colourMapEntryBits + 7u) / 8u);
    // A 2.0 footer or extension area after the pixels is never looked at. It cannot be told
    // apart from pixel data by its signature: a picture whose last pixels spell it is valid.
    if (offset > fileSize)
        return refuse(TgaError::TruncatedHeader);
    const std::uint64_t available = fileSize - offset;

    bytesPerPixel = bitsPerPixel / 8u;
    rle = imageType == typeRleTrueColour;
    // Raw data must be all there; run-length data needs at least one packet (head and one pixel)
    // per 128 pixels. Checked before the picture is allocated, so a small file cannot make us
    // reserve a large picture.
    const std::uint64_t least = rle ? ((pixels + 127) / 128) * (1 + bytesPerPixel) : pixels * bytesPerPixel;
    if (available < least)
        return refuse(TgaError::TruncatedPixels);

    // Under the cap the picture may still not fit, on a 32-bit system above all: a refusal too.
    try {
        rows.emplace(width, height, (descriptor & descriptorTopFirst) != 0, (descriptor & descriptorRightToLeft) != 0);
    } catch (const std::bad_alloc&) {
        return refuse(TgaError::TooLarge);
    }
    literalLeft = rle ? 0 : pixels;
    skipLeft = offset - headerSize;
    phase = skipLeft > 0 ? Phase::Skip : Phase::Pixels;
}

// A pixel from the piece, or completed from the bytes a piece before ended in. False when the
// piece ends first; its bytes are then kept.
bool TgaDecoder::State::takePixel(const std::uint8_t*& p, const std::uint8_t* end, platform::Pixel& out)
{
    if (partialHave == 0 && std::size_t(end - p) >= bytesPerPixel) {
        out = readPixel(p, bytesPerPixel);
        p += bytesPerPixel;
        return true;
    }
    const std::size_t n = std::min<std::size_t>(bytesPerPixel - partialHave, std::size_t(end - p));
    std::copy_n(p, n, partial + partialHave);
    partialHave += n;
    p += n;
    if (partialHave < bytesPerPixel)
        return false;
    partialHave = 0;
    out = readPixel(partial, bytesPerPixel);
    return true;
}

// A packet may run on past a row's end into the next row; whatever it holds past the picture's
// last pixel has nowhere to go and is dropped unread.
void TgaDecoder::State::decodePixels(const std::uint8_t*& p, const std::uint8_t* end)
{
    while (rows->pixelsLeft() > 0 && p < end) {
        if (literalLeft == 0 && runLeft == 0) { // only in run-length data: a packet head
            const std::uint8_t head = *p++;
            const std::uint64_t count = std::min<std::uint64_t>((head & 0x7F) + 1, rows->pixelsLeft());
            if (head & 0x80)
                runLeft = count;
            else
                literalLeft = count;
            continue;
        }
        platform::Pixel pixel = 0;
        if (runLeft > 0) {
            if (!takePixel(p, end, pixel))
                return;
            rows->fill(pixel, runLeft);
            runLeft = 0;
            continue;
        }
        if (partialHave > 0) {
            if (!takePixel(p, end, pixel))
                return;
            rows->fill(pixel, 1);
            --literalLeft;
            continue;
        }
        const std::size_t whole = std::size_t(end - p) / bytesPerPixel;
        const std::size_t n = std::size_t(std::min<std::uint64_t>(std::min<std::uint64_t>(whole, rows->room()), literalLeft));
        if (n == 0) { // less than a pixel left in this piece
            takePixel(p, end, pixel);
            return;
        }
        convertPixels(p, rows->next(), n, bytesPerPixel);
        p += n * bytesPerPixel;
        rows->advance(n);
        literalLeft -= n;
    }
}

TgaDecoder::TgaDecoder(std::uint64_t fileSize) : state_(std::make_unique<State>(fileSize)) {}
TgaDecoder::~TgaDecoder() = default;

bool TgaDecoder::feed(std::span<const std::uint8_t> bytes)
{
    State& s = *state_;
    const std::uint8_t* p = bytes.data();
    const std::uint8_t* const end = p + bytes.size();
    while (p < end) {
        switch (s.phase) {
        case State::Phase::Header: s.readHeader(p, end); break;
        case State::Phase::Skip: {
            const std::uint64_t n = std::min<std::uint64_t>(s.skipLeft, std::uint64_t(end - p));
            p += n;
            s.skipLeft -= n;
            if (s.skipLeft == 0)
                s.phase = State::Phase::Pixels;
            break;
        }
        case State::Phase::Pixels:
            s.decodePixels(p, end);
            if (s.rows->pixelsLeft() == 0)
                s.phase = State::Phase::Done;
            break;
        case State::Phase::Done:
        case State::Phase::Refused: return false;
        }
    }
    return s.phase != State::Phase::Done && s.phase != State::Phase::Refused;
}

TgaDecodeResult TgaDecoder::finish()
{
    State& s = *state_;
    switch (s.phase) {
    case State::Phase::Header:
    case State::Phase::Skip: s.refuse(TgaError::TruncatedHeader); break;
    case State::Phase::Pixels: s.refuse(TgaError::TruncatedPixels); break;
    case State::Phase::Done: return {s.rows->take(), TgaError::None};
    case State::Phase::Refused: break;
    }
    return {std::nullopt, s.error};
}

TgaDecodeResult decodeTga(std::span<const std::uint8_t> bytes)
{
    TgaDecoder decoder(bytes.size());
    decoder.feed(bytes);
    return decoder.finish();
}

TgaDecodeResult readTga(const std::string& path)
{
    platform::FileReader file(path);
    if (!file.isOpen())
        return {std::nullopt, TgaError::Unreadable};
    TgaDecoder decoder(file.size());
    platform::ReadBuffer buffer;
    for (;;) {
        const std::optional<std::size_t> n = file.read(buffer.bytes());
        if (!n)
            return {std::nullopt, TgaError::Unreadable};
        if (*n == 0 || !decoder.feed(buffer.bytes().first(*n)))
            break;
    }
    return decoder.finish();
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
