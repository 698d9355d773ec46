// The loading sequence: the readers of the game files in their dependency order, with progress.
#pragma once

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace campaign {

// Texts of the progress window and of the status bar while loading runs.
inline constexpr std::string_view loadingWindowTitle = "Chargement...";
inline constexpr std::string_view loadingStatusText = "Chargement des données...";

enum class StepId {
    Religions,
    RebelTypes,
    Factions,
    Regions,
    RegionNames,
    MercenaryPools,
    MusicTypes,
    Buildings,
    VictoryConditions,
    Campaign,
    MapClimates,
    MapGroundTypes,
    MapHeights,
    MapRegions,
    MapFeatures,
    SettlementsAndPorts,
    Overlays,
};

// What loading tells the program. The editor shows progress and messages with its windows; a
// test records them.
class LoadingReport {
public:
    virtual ~LoadingReport() = default;
    virtual void progress(int percent) = 0;
    // Loading goes on after a warning.
    virtual void warning(const std::string& text) = 0;
    // Loading stops after a fatal message; the program ends.
    virtual void fatal(const std::string& text) = 0;
    // After each step that succeeded or has no reader yet; fillsEditorLists tells the steps whose
    // records the editor's lists show.
    virtual void stepDone(StepId) {}
    // Between the campaign file and the map layers: the editor selects the regions layer in its
    // drawing tools here.
    virtual void beforeMapLayers() {}
};

// A reader fills its part of the model from its files and returns nothing, or the exact fatal
// message. Warnings go to the report. A reader whose step shows progress inside itself (the
// settlements-and-ports scan) calls report.progress too.
using StepReader = std::optional<std::string> (*)(CampaignData&, const ResolvedFiles&, LoadingReport&);

inline constexpr int noProgress = -1;

struct LoadingStep {
    StepId id;
    int progressBefore = noProgress;
    int progressAfter = noProgress; // noProgress: the bar stays where it is
    StepReader read = nullptr;      // not written yet: the step is passed over
};

// The sequence the program runs, in order.
std::span<const LoadingStep> loadingSteps();

// The steps after which the records the editor lists (religions, rebel types, factions,
// regions, pools, music types) are complete.
bool fillsEditorLists(StepId id);

// The progress after row `row` (0 = first) of `height` rows of the settlements-and-ports scan:
// 36 % to at most 98 %.
int scanProgress(int row, int height);

// Runs the steps in order and stops at the first fatal message, which goes to report.fatal.
// After the factions step both diplomacy matrices are reallocated to the faction count.
// Returns false after a fatal message.
bool runLoading(CampaignData& data, const ResolvedFiles& files, LoadingReport& report,
                std::span<const LoadingStep> steps);
bool runLoading(CampaignData& data, const ResolvedFiles& files, LoadingReport& report);

} // namespace campaign
