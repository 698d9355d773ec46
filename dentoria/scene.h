// The scripted scene: the director's fifteen steps, the walks run on an animation thread and
// stopped through one atomic flag, the three work phases with their reactions, and the bubble.
#pragma once

#include "artwork.h"
#include "desktop.h"

#include <array>
#include <atomic>
#include <functional>

namespace dentoria {

enum class CycleId { WalkRight, WorkB, WalkLeft, WorkA, WalkUpRight, WalkDownRight, Idle };

// A fixed list of sheet cells played in a loop, keeping its place between uses.
struct Cycle {
    int row = 0;
    int firstColumn = 0;
    int frameCount = 1;
    Point move; // of the workman per frame
    int current = 0;

    int column() const { return firstColumn + current; }
    // Moves to the next frame; true when it came back to the first one.
    bool advance()
    {
        current = (current + 1) % frameCount;
        return current == 0;
    }
};

std::array<Cycle, 7> makeCycles();

namespace timing {
constexpr int pollMs = 1;
constexpr int frameMs = 100;
} // namespace timing

// Where a walk stops, from the workman's left edge and the picture window's left edge and width.
using StopCondition = std::function<bool(int x9, int x0, int w0)>;

class Scene {
public:
    // Everything given must outlive the scene.
    Scene(const Artwork& artwork, Desktop& desktop, SceneClock& clock, bool soundAvailable);

    // The whole scene, ending with the close command to the picture window.
    void run();

    // The steps run() is made of.
    void walk(CycleId cycle, const StopCondition& stop);
    void workPhase(int phase); // 1, 2 or 3
    void bubble(int ms);

    const Cycle& cycle(CycleId id) const { return cycles_[std::size_t(id)]; }

private:
    void walkLoop(Cycle& cycle);
    void react(int phase, int blows);
    Cycle& cycleOf(CycleId id) { return cycles_[std::size_t(id)]; }

    const Artwork& artwork_;
    Desktop& desktop_;
    SceneClock& clock_;
    bool soundAvailable_;
    std::array<Cycle, 7> cycles_;
    std::atomic<bool> stop_{false};
};

} // namespace dentoria
