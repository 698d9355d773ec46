// The catalogue's trash-can picture: the drop target entries are dragged onto to be deleted.
#pragma once

#include "platform/image.h"

namespace assets {

namespace trash_picture {
// Fits the catalogue's 36 × 35 bordered frame with a little air around it.
constexpr int width = 30;
constexpr int height = 29;
} // namespace trash_picture

// A grey metal can with lid and handle on a transparent background, the same on every call.
platform::Image makeTrashPicture();

} // namespace assets
