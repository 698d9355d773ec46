// The editor's start-up: the mod folder, the check of its files, the main window, the media
// check and the loading of the campaign behind the progress window.
#pragma once

#include "editor/editor_session.h"
#include "main_window.h"
#include "editor/media_check.h"

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"

#include <memory>

namespace editor {

// Fills the session and returns the main window ready for its loop; every failure on the way ends
// the program through fatalError.
std::unique_ptr<MainWindow> runStartup(EditorSession& session);

// The loading part of the start-up: the campaign read behind the progress window over `window`,
// with the status text while it runs. A fatal message ends the program through fatalError.
void loadCampaign(MainWindow& window, campaign::CampaignData& data, const campaign::ResolvedFiles& files);

} // namespace editor
