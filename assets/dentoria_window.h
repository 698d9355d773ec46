// The desktop toy's pictured window in its five states and its two speech bubbles.
#pragma once

#include "platform/image.h"

namespace assets::dentoria_window {

constexpr int normalWidth = 328, normalHeight = 274;
constexpr int stretchedWidth = 333, stretchedHeight = 280;
constexpr int moreStretchedWidth = 338, moreStretchedHeight = 286;
constexpr int bubbleWidth = 143, bubbleHeight = 88;

// Where the workman's hammer lands on the right edge, and how deep each dent goes there.
constexpr double dentY = 152;
constexpr double dentDepth = 4;
constexpr double moreDentDepth = 8;

// An ordinary window titled "Dentoria", straight alpha, transparent outside its shape.
platform::Image normalPicture();
// The window bulging out of its frame, drawn at the given larger size.
platform::Image stretchedPicture(int width, int height);
// The window with its right edge pushed in by `depth` pixels around dentY.
platform::Image dentedPicture(double depth);

// Speech bubbles whose tail points down-left to the workman's head.
platform::Image swearingBubble();
platform::Image givingUpBubble();

} // namespace assets::dentoria_window
