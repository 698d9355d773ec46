// Text drawn into an Image by whoever owns the fonts: the programs' logic composes frames
// without a toolkit and leaves the letters to the shell through this interface.
#pragma once

#include "image.h"

#include <string_view>

namespace platform {

class TextPainter {
public:
    virtual ~TextPainter() = default;
    // Draws UTF-8 text with its top left corner at (left, top), on a transparent background.
    virtual void drawText(Image& target, int left, int top, std::string_view utf8, Pixel colour) = 0;
};

} // namespace platform
