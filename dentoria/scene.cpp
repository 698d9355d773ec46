// The scene as the director plays it. Windows are only ever touched through the Desktop, so the
// same steps run on the screen and in the tests.
#include "scene.h"

namespace dentoria {

// The director's thread goes through the script and has the clock start a second thread for each
// walk or work phase, joining it before the next step. So one animation runs at a time, and a
// Cycle needs no lock. A walk ends when the director's polling finds the stop condition true, a
// work phase when its own thread has counted four blows. Positions are read back from the Desktop,
// not kept here.
std::array<Cycle, 7> makeCycles()
{
    // In CycleId order.
    return {{
        {0, 0, 8, {5, 0}},
        {0, 8, 11, {0, 0}},
        {1, 0, 8, {-5, 0}},
        {1, 8, 11, {0, 0}},
        {2, 0, 8, {5, -3}},
        {2, 8, 8, {5, 5}},
        {2, 16, 1, {0, 0}},
    }};
}

Point initialTopLeft(WindowId window, const ScreenArea& screen)
{
    switch (window) {
    // On a 1024 by 768 screen at the origin this gives (352, 239). The bubble can start in the
    // corner, as bubble() moves it before each showing.
    case WindowId::Picture: return {screen.x + (screen.width - 320) / 2, screen.y + (screen.height - 290) / 2};
    case WindowId::Bubble: return {screen.x, screen.y};
    case WindowId::Workman:
        return {screen.x + (screen.width - sheet::cellSize) / 2, screen.y + (screen.height - sheet::cellSize) / 2};
    }
    return {};
}

void cutCells(Artwork& artwork, const platform::Image& sheetImage)
{
    for (int r = 0; r < sheet::rows; ++r)
        for (int c = 0; c < sheet::columns; ++c) {
            platform::Image cell(sheet::cellSize, sheet::cellSize, 0);
            // Cells are stored row after row, so column 16 of row 2 lands at index 2 * columns +
            // 16.
            platform::blit(cell, 0, 0, sheetImage, {c * sheet::cellSize, r * sheet::cellSize, sheet::cellSize, sheet::cellSize});
            artwork.cells[std::size_t(r * sheet::columns + c)] = std::move(cell);
        }
}

Scene::Scene(const Artwork& artwork, Desktop& desktop, SceneClock& clock, bool soundAvailable)
    : artwork_(artwork), desktop_(desktop), clock_(clock), soundAvailable_(soundAvailable), cycles_(makeCycles())
{
}

void Scene::run()
{
    clock_.sleepMs(1000);
    desktop_.show(WindowId::Workman);
    clock_.sleepMs(1000);
    // With the workman at 464 and a picture 328 wide at 352, the walk stops at 660 or beyond: 40
    // steps of 5 bring him to 664.
    walk(CycleId::WalkUpRight, [](int x9, int x0, int w0) { return x9 >= x0 + w0 - 20; });
    workPhase(1);
    clock_.sleepMs(500);
    bubble(1400);
    walk(CycleId::WalkLeft, [](int x9, int x0, int) { return x9 <= x0 - 110; });
    walk(CycleId::WalkDownRight, [](int x9, int x0, int) { return x9 >= x0 - 80; });
    workPhase(2);
    walk(CycleId::WalkDownRight, [](int x9, int x0, int) { return x9 >= x0 + 20; });
    walk(CycleId::WalkRight, [](int x9, int x0, int w0) { return x9 >= x0 + w0 - 20; });
    workPhase(3);
    clock_.sleepMs(500);
    bubble(1400);
    walk(CycleId::WalkLeft, [](int x9, int x0, int) { return x9 <= x0 + 110; });
    const Cycle& idle = cycle(CycleId::Idle);
    desktop_.setContent(WindowId::Workman, artwork_.cell(idle.column(), idle.row));
    clock_.sleepMs(1000);
    // Changed while the bubble is hidden, so the earlier picture is not seen again.
    desktop_.setContent(WindowId::Bubble, artwork_.bubble(Bubble::GivingUp));
    bubble(3000);
    desktop_.postClose();
}

void Scene::bubble(int ms)
{
    const Point workman = desktop_.topLeft(WindowId::Workman);
    // Moved before it is shown, so it does not appear at its last place first. The workman stands
    // still here, his animation thread being joined.
    desktop_.moveTo(WindowId::Bubble, {workman.x + 10, workman.y - 80});
    desktop_.show(WindowId::Bubble);
    clock_.sleepMs(ms);
    desktop_.hide(WindowId::Bubble);
}

void Scene::walk(CycleId id, const StopCondition& stop)
{
    // Cleared here, before the thread exists, so that a stop set at once is never undone.
    stop_.store(false);
    Cycle& c = cycleOf(id);
    clock_.startThread([this, &c] { walkLoop(c); });
    for (;;) {
        const int x9 = desktop_.topLeft(WindowId::Workman).x;
        const int x0 = desktop_.topLeft(WindowId::Picture).x;
        const int w0 = desktop_.width(WindowId::Picture);
        // Tested before the first sleep, yet even a condition true from the start lets one frame
        // play, because walkLoop looks at the flag only after a full frame.
        if (stop(x9, x0, w0))
            break;
        clock_.sleepMs(timing::pollMs);
    }
    stop_.store(true);
    clock_.joinThread();
}

void Scene::walkLoop(Cycle& c)
{
    // Counts from the start of this walk, not from the cycle's kept frame. A walk resuming at
    // frame 3 of 8 has its first footstep on frame 4, then falls in step when the cycle wraps to
    // 0.
    int steps = 0;
    for (;;) {
        desktop_.setContent(WindowId::Workman, artwork_.cell(c.column(), c.row));
        if ((steps == 1 || steps == 5) && soundAvailable_)
            desktop_.play(Sound::Footstep);
        const Point at = desktop_.topLeft(WindowId::Workman);
        desktop_.moveTo(WindowId::Workman, {at.x + c.move.x, at.y + c.move.y});
        clock_.sleepMs(timing::frameMs);
        steps = c.advance() ? 0 : steps + 1;
        if (stop_.load())
            return;
    }
}

void Scene::workPhase(int phase)
{
    Cycle& c = cycleOf(phase == 2 ? CycleId::WorkB : CycleId::WorkA);
    clock_.startThread([this, &c, phase] {
        // Starts level with c.current, since a work phase only ends as its cycle wraps to the
        // first frame.
        int index = 0;
        int blows = 0;
        for (;;) {
            desktop_.setContent(WindowId::Workman, artwork_.cell(c.column(), c.row));
            // The cycle needs at least eight frames, or no blow would be counted and the loop
            // would not end.
            if (index == 7) {
                if (soundAvailable_)
                    desktop_.play(Sound::Blow);
                ++blows;
            }
            clock_.sleepMs(timing::frameMs);
            index = c.advance() ? 0 : index + 1;
            // Called after every frame, not once per blow: the count stays at 2 for eleven frames,
            // so in phase 3 the workman shifts left by 11 pixels in all.
            react(phase, blows);
            // The fourth blow falls on index 7; the remaining frames still play, making 44 frames
            // for four rounds of 11.
            if (blows == 4 && index == 0)
                return;
        }
    });
    clock_.joinThread();
}

void Scene::react(int phase, int blows)
{
    if (blows != 2 && blows != 4)
        return;
    static constexpr Picture pictures[3][2] = {
        {Picture::Stretched, Picture::MoreStretched},
        {Picture::Stretched, Picture::Normal},
        {Picture::Dented, Picture::MoreDented},
    };
    // The phase indexes the table directly and must be 1 to 3. Setting the same picture again on
    // the following frames changes nothing in the scene.
    desktop_.setContent(WindowId::Picture, artwork_.picture(pictures[phase - 1][blows == 4 ? 1 : 0]));
    if (phase == 3 && blows == 2) {
        const Point at = desktop_.topLeft(WindowId::Workman);
        desktop_.moveTo(WindowId::Workman, {at.x - 1, at.y});
    }
}

} // namespace dentoria
