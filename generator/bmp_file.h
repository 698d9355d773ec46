// 24-bit uncompressed BMP files: the bytes of a picture and its atomic save.
#pragma once

#include "platform/image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace generator {

inline constexpr std::size_t bmpHeaderSize = 14 + 40; // file header, then BITMAPINFOHEADER

// Bytes per stored row: three per pixel, padded with zeros to a multiple of four.
std::uint64_t bmpRowBytes(int width);

// The whole file for `picture`, whose row 0 is the top of the picture as it is seen (the file
// stores the bottom row first). Nothing when the file would pass the format's 32-bit sizes.
std::optional<std::vector<std::uint8_t>> encodeBmp(const platform::Image& picture);

// Writes encodeBmp's bytes to `path` (UTF-8) without ever leaving a half-written file; false,
// with the system's reason, when the file cannot be written (file_too_large for a picture past
// the format's sizes).
bool saveBmp(const platform::Image& picture, const std::string& path, std::error_code& why);

} // namespace generator
