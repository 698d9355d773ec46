// The editor's cursor pictures in the "media" folder, checked and loaded once at start-up.
#pragma once

#include "platform/image.h"

#include <array>
#include <optional>
#include <string>

namespace editor {

// In the order of the tools they stand for: pointer, zoom, brush, fill, pencil, picker.
inline constexpr std::array<const char*, 6> cursorFiles = {
    "media\\arrow.png", "media\\zoom.png", "media\\brush.png", "media\\color.png", "media\\point.png", "media\\sample.png"};

struct MediaCheck {
    std::array<platform::Image, 6> cursors; // black is their transparent colour
    std::string fatalMessage;               // empty when every picture loaded
};

// Looks in `folder` (the current directory) for "media" and its six pictures. A missing, empty
// or folder-shaped picture is missing, one that does not decode is damaged; all are named in
// one message.
MediaCheck checkMediaFolder(const std::string& folder);

} // namespace editor
