// The map editor's tool cursors: 32 × 32 pictures on a black key colour, and their hot spots.
#pragma once

#include "platform/image.h"

#include <array>

namespace assets {

namespace cursor_picture {
constexpr int size = 32;
} // namespace cursor_picture

// A cursor's file under media/ and the pixel that acts on the map.
struct CursorPicture {
    const char* file;
    int hotX, hotY;
};

namespace cursor {
// The tip of the pointer, at the corner of its white rim.
constexpr CursorPicture arrow{"arrow.png", 0, 0};
// The middle of the glass, where the plus crosses.
constexpr CursorPicture zoom{"zoom.png", 6, 6};
// The point of the loaded bristles.
constexpr CursorPicture brush{"brush.png", 0, 0};
// The point the poured paint falls to.
constexpr CursorPicture fill{"color.png", 3, 15};
// The lead point.
constexpr CursorPicture pencil{"point.png", 0, 16};
// The open end of the glass tube.
constexpr CursorPicture dropper{"sample.png", 0, 15};
} // namespace cursor

// In the order of the editor's tools: arrow, zoom, brush, fill, pencil, eyedropper.
extern const std::array<CursorPicture, 6> cursorPictures;

// The picture of cursorPictures[index], the same pixels on every call: black (0, 0, 0) where the
// map shows through and never elsewhere. An index outside the table gives an empty picture.
platform::Image makeCursor(int index);

} // namespace assets
