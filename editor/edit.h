// One edit of the campaign as the history keeps it, and the one writer the editor's rules make
// edits with. An edit keeps what it changed and nothing more (a stroke of 50 pixels keeps 50
// pixels, not a copy of its layer), with the values before and after, so it can be taken back
// and done again.
#pragma once

#include "editor_state.h"

#include "campaign/campaign_data.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace editor {

// What an edit, its undo or its redo changed: the parts the windows must show again.
struct Touched {
    std::array<bool, campaign::layerCount> layers{};
    bool regions = false;
    std::vector<std::size_t> factions; // by index, in the order changed
    bool options = false;
    bool selection = false;

    bool anyLayer() const;
    bool anything() const { return anyLayer() || regions || !factions.empty() || options || selection; }
};

class Edit {
public:
    Edit() = default;
    explicit Edit(std::string name) : name_(std::move(name)) {}

    // What the menus call it: "Remplissage", "Valider la région Albion"...
    const std::string& name() const { return name_; }
    // An edit that changed nothing of the campaign is not worth keeping.
    bool empty() const;

    void undo(campaign::CampaignData& data, EditorState& state) const;
    void redo(campaign::CampaignData& data, EditorState& state) const;
    Touched touched() const;
    // `later`, made right after this one, becomes part of it: a stroke from press to release is
    // one edit however many turns it took.
    void append(Edit&& later);
    // What the edit keeps in memory, in bytes, besides its fixed size.
    std::size_t bytes() const;

private:
    friend class Change;

    // Pixels first..first + count - 1 of a layer, all `before` until the edit and `after` with it.
    struct PixelRun {
        campaign::LayerIndex layer;
        std::size_t first;
        std::uint32_t count;
        platform::Pixel before, after;
    };
    // The regions at..at + removed.size() - 1 give way to `inserted`: a change, a creation, a
    // deletion and an exchange of two rows are all this.
    struct RegionSplice {
        std::size_t at;
        std::vector<campaign::Region> removed, inserted;
    };
    struct FactionChange {
        std::size_t index;
        campaign::Faction before, after;
    };
    template <typename T>
    struct Swap {
        T before, after;
    };

    // Each kind of step touches its own part of the model, so only the order within a kind
    // matters: undo takes each list back from its end.
    std::string name_;
    std::vector<PixelRun> pixels_;
    std::vector<RegionSplice> regions_;
    std::vector<FactionChange> factions_;
    std::optional<Swap<campaign::CampaignOptions>> options_;
    std::optional<Swap<std::int32_t>> selection_;
};

// The one way the editor's rules change the campaign and its layers: each write is made at once
// and kept in the edit being made, with what it replaced. Writes that change nothing are not
// kept. The rules read the model through it too, so they see their own writes.
class Change {
public:
    Change(campaign::CampaignData& data, EditorState& state, std::string name = {});
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

    const campaign::CampaignData& data() const { return data_; }
    const EditorState& state() const { return state_; }

    // One pixel of a layer takes `colour`; nothing outside the picture.
    void setPixel(campaign::LayerIndex layer, int x, int y, campaign::Colour colour);
    // The 4-connected area of the colour at (x, y) takes `colour`.
    void fill(campaign::LayerIndex layer, int x, int y, campaign::Colour colour);
    // Every pixel of colour `from` takes colour `to`.
    void replaceColour(campaign::LayerIndex layer, campaign::Colour from, campaign::Colour to);

    // Regions at..at + count - 1 give way to `with`.
    void spliceRegions(std::size_t at, std::size_t count, std::vector<campaign::Region> with);
    void setRegion(std::size_t index, campaign::Region region);
    void setFaction(std::size_t index, campaign::Faction faction);
    void setOptions(campaign::CampaignOptions options);
    // The selected region's colour, which follows a region through its recolouring.
    void select(std::int32_t colour);

    // The edit made so far.
    const Edit& edit() const { return edit_; }
    Edit take() { return std::move(edit_); }

private:
    void keepPixels(campaign::LayerIndex layer, std::size_t first, std::uint32_t count, platform::Pixel before,
                    platform::Pixel after);

    campaign::CampaignData& data_;
    EditorState& state_;
    Edit edit_;
};

} // namespace editor
