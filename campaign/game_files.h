// Finding the 18 game files of a mod on this system, and the start-up check that they are there.
#pragma once

#include "campaign/campaign_data.h"

#include <array>
#include <string>
#include <string_view>

namespace campaign {

// What the start-up says when the folder dialog was cancelled.
inline constexpr std::string_view noModChosenMessage = "Vous n'avez choisi aucun mod.";

// The full path of every game file, by GameFile index, spelled as it exists on disk.
using ResolvedFiles = std::array<std::string, gameFileCount>;

// The mod folder followed by the table's relative path, its backslashes made "/". The folder may
// or may not end with a separator.
std::string joinModPath(std::string_view modFolder, std::string_view relative);

// joinModPath, then each component of the relative part that does not exist with its exact
// spelling is looked up in its parent folder without regard to ASCII letter case, since mods
// copied from Windows often differ in case from the table. The spelling found is returned, so the
// file is read and later written under its real name. Components that cannot be found at all
// keep the table's spelling. Several case variants of one name (possible on this system only)
// resolve to the smallest in byte order, so the choice does not depend on directory order.
std::string resolveGameFile(std::string_view modFolder, std::string_view relative);

// The fatal message when a file that passed the start-up check cannot be read when its turn comes
// (another program may hold it, or it went away).
std::string unreadableFileMessage(std::string_view relative);

struct GameFilesCheck {
    ResolvedFiles paths;  // always all 18, resolved as far as they exist
    std::string missing;  // the fatal message; empty when every file is there
    bool ok() const { return missing.empty(); }
};

// The start-up check, in index order. A file is missing when its size cannot be obtained: it
// does not exist or is a folder. An empty file is there. Nothing is opened.
GameFilesCheck checkGameFiles(std::string_view modFolder);

} // namespace campaign
