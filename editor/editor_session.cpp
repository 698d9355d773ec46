// The editor's run-long records, and the frame that is composed only when what it shows changed.
#include "editor_session.h"

#include <utility>

namespace editor {

void EditorSession::setCursors(CursorPictures cursors)
{
    cursors_ = std::move(cursors);
    ++viewVersion_;
}

void EditorSession::refreshMapView()
{
    view_.refresh(data.layers, state);
    ++viewVersion_;
}

void EditorSession::rebuildGrids()
{
    view_.rebuildGrids(state);
    ++viewVersion_;
}

EditorSession::FrameInputs EditorSession::frameInputs(Point mouse) const
{
    FrameInputs in;
    in.viewVersion = viewVersion_;
    in.mainLayer = state.mainLayer;
    in.overlays = state.overlays;
    in.selectedColour = state.selectedColour;
    in.gridFlags = state.gridFlags;
    in.backgroundColour = state.backgroundColour;
    in.zoomFactor = state.zoomFactor;
    in.viewOriginX = state.viewOriginX;
    in.viewOriginY = state.viewOriginY;
    in.mouseInMap = state.mouseInMap;
    in.toolMode = state.toolMode;
    if (state.mouseInMap)
        in.mouse = mouse;
    return in;
}

const platform::Image* EditorSession::frameToPresent(Point mouse)
{
    const FrameInputs in = frameInputs(mouse);
    if (composedFrom_ && *composedFrom_ == in)
        return nullptr;
    composedFrom_ = in;
    view_.render(next_, state, cursors_, mouse);
    ++framesComposed_;
    // A change that leaves the picture as it was (a cursor moved where it shows nothing, an
    // outline outside the view) need not reach the screen.
    if (next_ == frame_)
        return nullptr;
    std::swap(next_, frame_);
    return &frame_;
}

} // namespace editor
