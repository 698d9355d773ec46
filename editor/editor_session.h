// Everything the editor works on for one run, owned in one place: the campaign with its map
// layers, the interface state, the prepared map view and the cursor pictures. The windows and
// tabs borrow them by reference. Every change of the campaign comes through its one door,
// `apply`, which keeps the history that undo, redo and the unsaved state are made of.
#pragma once

#include "edit.h"
#include "editor_state.h"
#include "map_view.h"
#include "view_geometry.h"

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"
#include "platform/image.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace editor {

class EditorSession {
public:
    // The campaign; its `layers` are what the view shows and the tools paint. Read-only: it
    // changes through `apply` alone.
    const campaign::CampaignData& data() const { return data_; }
    // The campaign for loading to fill in place. Loading is no edit: the history starts empty
    // from what it read, and that is what the unsaved state compares with.
    campaign::CampaignData& campaignToLoad();
    void setCampaign(campaign::CampaignData data) { campaignToLoad() = std::move(data); }

    EditorState state;

    // ---- the one door --------------------------------------------------------------------------

    // `Stroke` joins the edit to the one made just before it while that stroke is open: the
    // pencil or the fill from the press of the button to its release is one edit.
    enum class Joining { Alone, Stroke };
    // Runs `make`, which changes the campaign through the Change it is given; what it changed
    // becomes one edit named `name` (dropping anything that could be redone), unless it changed
    // nothing. The map view is prepared again when the edit changed what it shows. Returns what
    // `make` returns.
    template <typename Make>
    decltype(auto) apply(std::string name, Make&& make, Joining joining = Joining::Alone);
    // The button was let go: the next stroke is an edit of its own.
    void endStroke() { strokeOpen_ = false; }

    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    // How many edits undo, or redo, could take back or do again one after the other.
    std::size_t undoCount() const { return done_.size(); }
    std::size_t redoCount() const { return undone_.size(); }
    // The name of what undo or redo would take back or do again; empty when there is none.
    std::string undoName() const { return done_.empty() ? std::string() : done_.back().edit.name(); }
    std::string redoName() const { return undone_.empty() ? std::string() : undone_.back().edit.name(); }
    // Takes back the last edit, or does again the last one taken back, and says what changed so
    // that the windows show it; nothing when there was nothing to do. A selected region that no
    // longer exists is deselected.
    std::optional<Touched> undo();
    std::optional<Touched> redo();

    // Whether the campaign differs from what was last loaded or saved: an undo back to that
    // point is no change.
    bool modified() const { return topSerial() != savedSerial_; }
    // A save wrote the campaign as it now is.
    void markSaved();
    // Hears of every change of the history or of the unsaved state.
    void setHistoryListener(std::function<void()> listener) { listener_ = std::move(listener); }
    // The memory the history keeps, in bytes.
    std::size_t historyBytes() const;

    // Where the save writes; known once loading succeeded.
    void setFiles(campaign::ResolvedFiles files) { files_ = std::move(files); }
    const std::optional<campaign::ResolvedFiles>& files() const { return files_; }

    const CursorPictures& cursors() const { return cursors_; }
    void setCursors(CursorPictures cursors);

    const MapView& view() const { return view_; }
    // refreshMapView and rebuildGrids. Every change of the view or of a layer's pixels comes
    // through here, which is how a frame knows that the prepared images changed.
    void refreshMapView();
    void rebuildGrids();

    // renderMapView for one turn, the view's mouse at `mouse`. The frame is composed again only
    // when something it shows changed since the last one, and returned only when it differs from
    // the last frame returned; nullptr means the screen already shows the right picture.
    const platform::Image* frameToPresent(Point mouse);
    // The last frame composed.
    const platform::Image& frame() const { return frame_; }
    // How many frames were composed; an editor at rest composes none.
    std::uint64_t framesComposed() const { return framesComposed_; }

private:
    struct Entry {
        Edit edit;
        std::uint64_t serial; // unique over the run, so a saved point that was dropped never returns
    };
    void commit(Edit edit, Joining joining);
    std::uint64_t topSerial() const { return done_.empty() ? 0 : done_.back().serial; }
    // After undo or redo: the view again, the selection checked, the listener told.
    Touched replayed(const Edit& edit);
    void notify()
    {
        if (listener_)
            listener_();
    }

    campaign::CampaignData data_;
    std::vector<Entry> done_;
    std::vector<Entry> undone_;
    std::uint64_t lastSerial_ = 0;
    std::uint64_t savedSerial_ = 0;
    bool strokeOpen_ = false;
    std::function<void()> listener_;

    // Everything a frame is made of, besides the prepared images (counted by viewVersion).
    struct FrameInputs {
        std::uint64_t viewVersion = 0;
        campaign::LayerIndex mainLayer{};
        std::array<bool, 4> overlays{};
        std::int32_t selectedColour = -1;
        std::uint8_t gridFlags = 0;
        std::int32_t backgroundColour = 0;
        std::int8_t zoomFactor = 0;
        std::int32_t viewOriginX = 0, viewOriginY = 0;
        bool mouseInMap = false;
        ToolMode toolMode{};
        Point mouse; // only while the view holds the mouse: elsewhere no cursor is drawn
        bool operator==(const FrameInputs&) const = default;
    };
    FrameInputs frameInputs(Point mouse) const;

    std::optional<campaign::ResolvedFiles> files_;
    CursorPictures cursors_;
    MapView view_;
    std::uint64_t viewVersion_ = 0;
    std::optional<FrameInputs> composedFrom_;
    platform::Image frame_;
    platform::Image next_;
    std::uint64_t framesComposed_ = 0;
};

template <typename Make>
decltype(auto) EditorSession::apply(std::string name, Make&& make, Joining joining)
{
    Change change(data_, state, std::move(name));
    if constexpr (std::is_void_v<std::invoke_result_t<Make&, Change&>>) {
        make(change);
        commit(change.take(), joining);
    } else {
        auto result = make(change);
        commit(change.take(), joining);
        return result;
    }
}

} // namespace editor
