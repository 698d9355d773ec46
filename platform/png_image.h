// PNG pictures to and from Image, through libpng; damaged data gives an error, never a crash.
#pragma once

#include "image.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct PngResult {
    Image image;       // empty on failure
    std::string error; // empty on success; otherwise a sentence for people
    bool ok() const { return error.empty(); }
};

// Pictures larger than this are refused before any pixel memory is taken.
constexpr long long maxPngPixels = 64ll * 1024 * 1024;

PngResult decodePng(std::span<const std::uint8_t> bytes);
PngResult decodePngFile(const std::string& path);

// Encodes with alpha; an empty result means the picture could not be encoded.
std::vector<std::uint8_t> encodePng(const Image& image);
// Writes through a temporary file beside `path`, renamed over it once complete.
bool writePngFile(const std::string& path, const Image& image);

} // namespace platform
