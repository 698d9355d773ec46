// The ops' writes made straight on a campaign, with no session keeping the edit: how the rules'
// tests call them. A state given as a temporary or as const is copied; a named one is written.
#pragma once

#include "editor/edit.h"

namespace editor::fixture {

class Direct {
public:
    explicit Direct(campaign::CampaignData& data) : change_(data, own_) {}
    Direct(campaign::CampaignData& data, EditorState& state) : change_(data, state) {}
    Direct(campaign::CampaignData& data, const EditorState& state) : own_(state), change_(data, own_) {}
    operator Change&() { return change_; }

private:
    EditorState own_; // before change_, which may refer to it
    Change change_;
};

} // namespace editor::fixture
