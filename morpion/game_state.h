// The window's own state of a game: the drag in progress, the display options and the pulsing
// markers. Its ten fields, in this order, open every saved game.
#pragma once

#include <cstdint>

namespace morpion {

struct GameState {
    std::int32_t dragStartX = -1; // cell where the current drag began; -1 when none
    std::int32_t dragStartY = -1;
    std::int32_t dragPointerX = -1; // pointer in pixels during a drag, for the rubber band
    std::int32_t dragPointerY = -1;
    std::int32_t showHints = 0;
    std::int32_t showNumbers = 0;
    std::int32_t crossStyle = 0; // points drawn as crosses instead of rings
    std::int32_t pulseRadius = 2; // 2..11
    std::int32_t pulseStep = 1;   // +1 or -1
    std::int32_t pulseTick = 0;   // millisecond time stamp; nothing depends on its value
    bool operator==(const GameState&) const = default;
};

constexpr int minPulseRadius = 2;
constexpr int maxPulseRadius = 11;

} // namespace morpion
