// The loop's keyboard step.
#include "editor/editor_state.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

// A scroll step is 32 divided by the zoom: 32 at zoom 1, 2 at zoom 16, 4 at zoom 8.
TEST(EditorKeyboard, ArrowsScrollByThirtyTwoOverTheZoomWhileTheMapHasTheMouse)
{
    struct Case {
        bool inMap;
        int zoom;
        // Filled by position: the first flag quits, then up, down, left and right. Up and left
        // lower the origin, down and right raise it.
        KeyboardState keys;
        int x, y;
        bool scrolled;
    };
    const Case cases[] = {
        {false, 2, {false, false, false, false, true}, 0, 0, false},
        {true, 1, {false, false, false, false, true}, 32, 0, true},
        {true, 16, {false, true, false, false, false}, 0, -2, true},
        {true, 2, {false, true, true, true, true}, 0, 0, true}, // opposite arrows cancel out
        {true, 8, {false, false, true, true, false}, -4, 4, true},
    };
    for (const Case& c : cases) {
        EditorState s;
        s.mouseInMap = c.inMap;
        s.zoomFactor = std::int8_t(c.zoom);
        const KeyboardOutcome out = applyKeyboard(s, c.keys);
        EXPECT_EQ(s.viewOriginX, c.x);
        EXPECT_EQ(s.viewOriginY, c.y);
        EXPECT_EQ(out.scrolled, c.scrolled);
        EXPECT_FALSE(out.quit);
    }
    EditorState s;
    s.mouseInMap = true;
    // The up arrow is held as well, and would move the origin if it were read; y staying at 0
    // shows that quitting is decided before any scrolling.
    EXPECT_TRUE(applyKeyboard(s, {true, true, false, false, false}).quit);
    EXPECT_EQ(s.viewOriginY, 0); // nothing else happens on the way out
}

} // namespace
} // namespace editor
