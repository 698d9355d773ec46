// Everything the editor works on for one run, owned in one place: the campaign with its map
// layers, the interface state, the prepared map view and the cursor pictures. The windows and
// tabs borrow them by reference.
#pragma once

#include "editor_state.h"
#include "map_view.h"
#include "view_geometry.h"

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"
#include "platform/image.h"

#include <cstdint>
#include <optional>

namespace editor {

class EditorSession {
public:
    campaign::CampaignData data; // its `layers` are what the view shows and the tools paint
    EditorState state;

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

} // namespace editor
