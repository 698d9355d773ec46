// The overview pictures of a campaign: one per religion, then owners, creators, farming and
// population, written as BMP files under a folder's "maps". Toolkit-free: the editor's window and
// the command-line tool both run it, and it leaves the letters of its legends to a TextPainter.
#pragma once

#include "campaign/campaign_data.h"
#include "platform/text_painter.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace generator {

// What a run tells whoever shows its progress. Each call is made only when its number changes
// (and once at the start of every file with 0), so a caller may paint on every call.
class GenerationProgress {
public:
    virtual ~GenerationProgress() = default;
    // The current file: `prefix` is "Fichier NAME.bmp : ", `percent` 0..100.
    virtual void filePercent(std::string_view prefix, int percent) = 0;
    // The whole run, 0..100.
    virtual void totalPercent(int percent) = 0;
};

struct GenerationResult {
    // One line per picture that could not be written: its path and the system's reason. A folder
    // that could not be made is one line, with its own reason, for all the pictures it would hold.
    std::vector<std::string> failures;
    // False when `folder`/"maps" could not be made: then nothing was painted.
    bool mapsFolderMade = true;
    bool ok() const { return failures.empty(); }
};

// Paints every picture from `data` (only read) and writes it under `folder`/"maps" and
// `folder`/"maps/religions", creating those folders. Each picture replaces its old file only once
// it is written whole (a picture that is a symbolic link stays one, the file it leads to is
// replaced); one that cannot be written leaves its old file. Anything else in those folders
// stays, but for the temporary files an interrupted run left of the pictures this one writes.
// `labels` may be null (no legend text), as may `progress`.
GenerationResult generateMaps(const campaign::CampaignData& data, const std::filesystem::path& folder,
                              platform::TextPainter* labels, GenerationProgress* progress);

} // namespace generator
