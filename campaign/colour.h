// Colour values of the campaign (red + 256 × green + 65536 × blue) and their layer-pixel form.
#pragma once

#include "platform/image.h"

#include <cstdint>

namespace campaign {

// The game files and the model store colours as red in the low byte; the map layers store
// pixels as 0x00RRGGBB (blue in the low byte). Every crossing between the two goes through the
// functions below, so the swap is written once.
using Colour = std::int32_t;

constexpr Colour colourFromRgb(int red, int green, int blue)
{
    return Colour(red & 0xFF) | (Colour(green & 0xFF) << 8) | (Colour(blue & 0xFF) << 16);
}
constexpr int redOf(Colour c) { return c & 0xFF; }
constexpr int greenOf(Colour c) { return (c >> 8) & 0xFF; }
constexpr int blueOf(Colour c) { return (c >> 16) & 0xFF; }

// A pixel passed where a colour is expected would give red and blue swapped without a word from
// the compiler; these turn that mistake into an error. Use platform::redOf and friends on pixels.
int redOf(platform::Pixel) = delete;
int greenOf(platform::Pixel) = delete;
int blueOf(platform::Pixel) = delete;

// Layer pixels leave the top byte 0: it is unused, and comparisons ignore it anyway.
constexpr platform::Pixel pixelFromColour(Colour c)
{
    return (platform::Pixel(redOf(c)) << 16) | (platform::Pixel(greenOf(c)) << 8) | platform::Pixel(blueOf(c));
}
constexpr Colour colourFromPixel(platform::Pixel p)
{
    return colourFromRgb(platform::redOf(p), platform::greenOf(p), platform::blueOf(p));
}
// Whatever a picture decoder left in the top byte does not change which colour a pixel is.
constexpr bool pixelHasColour(platform::Pixel p, Colour c) { return colourFromPixel(p) == c; }

} // namespace campaign
