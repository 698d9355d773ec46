// The editor's start-up: the mod folder, the check of its files, the main window, the media
// check and the loading of the campaign behind the progress window.
#pragma once

#include "editor_state.h"
#include "main_window.h"
#include "media_check.h"

#include "campaign/campaign_data.h"

#include <memory>

namespace editor {

// Returns the main window ready for its loop; every failure on the way ends the program through
// fatalError.
std::unique_ptr<MainWindow> runStartup(EditorState& state, campaign::CampaignData& data);

} // namespace editor
