// Our Targa reader (true-colour, raw or run-length) and the 24-bit writer of the map layers.
#pragma once

#include "platform/image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace campaign {

// The largest picture we agree to hold: 16384 × 16384 pixels, 1 GiB as 32-bit words. Campaign
// maps are far smaller; anything above is a damaged header, not a map.
inline constexpr std::uint64_t maxTgaPixels = std::uint64_t(16384) * 16384;

// Why a file was refused, cheapest check first. People only ever see one message per file; the
// reason is for tests and for whoever debugs a mod.
enum class TgaError {
    None,
    TruncatedHeader,  // fewer than 18 bytes, or the id field or colour map runs past the end
    UnsupportedType,  // only 2 (raw true-colour) and 10 (run-length true-colour) are maps
    BadColourMapType, // neither 0 (none) nor 1 (present, skipped)
    UnsupportedDepth, // only 16 (5-5-5), 24 and 32 bits per pixel
    EmptySize,        // a width or a height of 0
    TooLarge,         // more than maxTgaPixels, or more than this system can allocate
    TruncatedPixels,  // the pixel data ends before the picture is full
    Unreadable,       // not a regular file, or reading it failed: not the file's fault
};

struct TgaDecodeResult {
    std::optional<platform::Image> image; // set exactly when error is None
    TgaError error = TgaError::None;
};

// Decodes a file fed to it piece by piece, in order, in pieces of any size, into the layer
// layout: 0x00RRGGBB words (the top byte, where alpha would go, is 0), row 0 the bottom row of
// the picture as it is seen, whatever the file's origin. Alpha and the attribute bits are
// ignored, the image id field and any colour map skipped, and bytes after the pixels (extension
// area, 2.0 footer) never looked at. The header is checked against the file's size before the
// picture is allocated, so a short file cannot make us reserve a large picture; nothing is read
// outside the pieces given.
class TgaDecoder {
public:
    explicit TgaDecoder(std::uint64_t fileSize);
    ~TgaDecoder();
    TgaDecoder(const TgaDecoder&) = delete;
    TgaDecoder& operator=(const TgaDecoder&) = delete;

    // The next bytes of the file. False once no more are wanted: the picture is complete or the
    // file was refused.
    bool feed(std::span<const std::uint8_t> bytes);
    // The picture, or why the file was refused; a file whose bytes ended early is refused too.
    TgaDecodeResult finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A whole file held in memory, through TgaDecoder.
TgaDecodeResult decodeTga(std::span<const std::uint8_t> bytes);

// The file at `path`, read through a page-aligned buffer straight into the decoder. Unreadable
// when the path is not a regular file or a read fails.
TgaDecodeResult readTga(const std::string& path);

// Called with a percentage as the writer goes through the rows.
using ProgressCallback = std::function<void(int percent)>;

// The file the game reads back: 18-byte header (type 2, 24 bits, descriptor 0), then the pixels
// bottom row first as blue, green, red. After row r of h the progress is
// from + ((to - from) × r) / (h - 1); a one-row picture reports `to`. Nothing for an empty
// picture or one wider or higher than the 16-bit header fields can say.
std::optional<std::vector<std::uint8_t>> encodeTga(const platform::Image& image, int from, int to,
                                                   const ProgressCallback& progress = {});

// encodeTga, then the bytes go to `path` through an atomic replace. False, with any old file left
// as it was, when the picture cannot be encoded or the file cannot be written; the caller goes on.
bool writeTga(const platform::Image& image, const std::string& path, int from, int to,
              const ProgressCallback& progress = {});

} // namespace campaign
