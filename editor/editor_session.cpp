// The editor's run-long records, and the frame that is composed only when what it shows changed.
#include "editor_session.h"

#include <algorithm>
#include <utility>

namespace editor {

campaign::CampaignData& EditorSession::campaignToLoad()
{
    done_.clear();
    undone_.clear();
    savedSerial_ = 0;
    strokeOpen_ = false;
    notify();
    return data_;
}

void EditorSession::commit(Edit edit, Joining joining)
{
    const Touched touched = edit.touched();
    if (!edit.empty()) {
        undone_.clear();
        // A saved edit stays as it was saved: what follows is unsaved, so a new edit.
        if (joining == Joining::Stroke && strokeOpen_ && !done_.empty() && done_.back().serial != savedSerial_)
            done_.back().edit.append(std::move(edit));
        else
            done_.push_back({std::move(edit), ++lastSerial_});
        strokeOpen_ = joining == Joining::Stroke;
        notify();
    }
    // A selection is part of what the view shows (the outline), whether or not the campaign
    // changed with it.
    if (touched.anyLayer() || touched.selection || touched.regions)
        refreshMapView();
}

Touched EditorSession::replayed(const Edit& edit)
{
    strokeOpen_ = false;
    Touched touched = edit.touched();
    if (state.selectedColour >= 0 &&
        std::none_of(data_.regions.begin(), data_.regions.end(),
                     [&](const campaign::Region& r) { return r.colour == state.selectedColour; })) {
        state.selectedColour = -1;
        touched.selection = true;
    }
    refreshMapView();
    notify();
    return touched;
}

std::optional<Touched> EditorSession::undo()
{
    if (done_.empty())
        return std::nullopt;
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    undone_.back().edit.undo(data_, state);
    return replayed(undone_.back().edit);
}

std::optional<Touched> EditorSession::redo()
{
    if (undone_.empty())
        return std::nullopt;
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    done_.back().edit.redo(data_, state);
    return replayed(done_.back().edit);
}

void EditorSession::markSaved()
{
    savedSerial_ = topSerial();
    strokeOpen_ = false;
    notify();
}

std::size_t EditorSession::historyBytes() const
{
    std::size_t n = 0;
    for (const auto* list : {&done_, &undone_})
        for (const Entry& e : *list)
            n += sizeof(Entry) + e.edit.bytes();
    return n;
}

void EditorSession::setCursors(CursorPictures cursors)
{
    cursors_ = std::move(cursors);
    ++viewVersion_;
}

void EditorSession::refreshMapView()
{
    view_.refresh(data_.layers, state);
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
