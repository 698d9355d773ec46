// The loop's keyboard step.
#include "editor_state.h"

namespace editor {

KeyboardOutcome applyKeyboard(EditorState& state, const KeyboardState& keys)
{
    KeyboardOutcome out;
    if (keys.escape) {
        out.quit = true;
        return out;
    }
    // The zoom test also guards the division below, which a factor of 0 would break.
    if (!state.mouseInMap || state.zoomFactor <= 0)
        return out;
    // Zoom 2 moves 16 vertex pixels and zoom 16 moves 2, so one step covers 32 screen pixels
    // either way.
    const int step = 32 / state.zoomFactor;
    if (keys.up) { state.viewOriginY -= step; out.scrolled = true; }
    if (keys.down) { state.viewOriginY += step; out.scrolled = true; }
    if (keys.left) { state.viewOriginX -= step; out.scrolled = true; }
    if (keys.right) { state.viewOriginX += step; out.scrolled = true; }
    return out;
}

} // namespace editor
