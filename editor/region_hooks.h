// What the map view and the drawing tools ask of the region panel: its two "Déplacer" toggles,
// the moves they stand for, and showing a region picked on the map. The panel sets them; until
// it does, each one does nothing.
#pragma once

#include "view_geometry.h"

#include "campaign/campaign_data.h"

#include <functional>

namespace editor {

struct RegionPanelHooks {
    enum class Move { None, Settlement, Port };
    // Which "Déplacer" toggle is down.
    std::function<Move()> moveToggle;
    // Lets both "Déplacer" toggles up: another tool was chosen.
    std::function<void()> releaseMoveToggles;
    // A left-button release at `tile` with the matching toggle down.
    std::function<void(Point tile)> moveSettlement;
    std::function<void(Point tile)> movePort;
    // showRegion: the region picked on the map, or none after a deselection. The selected colour
    // is already set.
    std::function<void(const campaign::Region* region)> showRegion;

    Move move() const { return moveToggle ? moveToggle() : Move::None; }
};

} // namespace editor
