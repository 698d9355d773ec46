// The whole scene against a recorded desktop and a virtual clock: where the workman goes, how many
// steps each walk takes, what the pictured window shows, which sounds play and when it all ends.
#include "dentoria/scene.h"
#include "virtual_clock.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <vector>

namespace dentoria {
namespace {

constexpr ScreenArea screen{0, 0, 1024, 768};

Artwork testArtwork()
{
    Artwork a;
    for (auto& c : a.cells)
        c = platform::Image(96, 96);
    const int sizes[5][2] = {{328, 274}, {333, 280}, {338, 286}, {328, 274}, {328, 274}};
    for (int i = 0; i < 5; ++i)
        a.pictures[std::size_t(i)] = platform::Image(sizes[i][0], sizes[i][1]);
    for (auto& b : a.bubbles)
        b = platform::Image(143, 88);
    return a;
}

struct Window {
    Point at;
    int width = 0;
    int height = 0;
    bool visible = false;
    const platform::Image* content = nullptr;
};

struct Move {
    std::uint64_t time;
    Point from;
    Point to;
};

struct ContentChange {
    std::uint64_t time;
    WindowId window;
    const platform::Image* image;
    Point at; // top-left after the change
    int width;
    int height;
};

struct Play {
    std::uint64_t time;
    Sound sound;
};

class FakeDesktop : public Desktop {
public:
    explicit FakeDesktop(testing::VirtualClock& clock) : clock_(clock)
    {
        for (WindowId w : {WindowId::Picture, WindowId::Bubble, WindowId::Workman})
            windows_[w].at = initialTopLeft(w, screen);
    }

    void setContent(WindowId w, const platform::Image& image) override
    {
        std::lock_guard lock(mutex_);
        Window& win = windows_[w];
        win.content = &image;
        win.width = image.width();
        win.height = image.height();
        contents.push_back({clock_.now(), w, &image, win.at, win.width, win.height});
    }
    void moveTo(WindowId w, Point p) override
    {
        std::lock_guard lock(mutex_);
        if (w == WindowId::Workman)
            workmanMoves.push_back({clock_.now(), windows_[w].at, p});
        windows_[w].at = p;
    }
    void show(WindowId w) override
    {
        std::lock_guard lock(mutex_);
        windows_[w].visible = true;
        if (w == WindowId::Bubble)
            bubbleShown.push_back({clock_.now(), windows_[w].at, windows_[w].at});
    }
    void hide(WindowId w) override
    {
        std::lock_guard lock(mutex_);
        windows_[w].visible = false;
        if (w == WindowId::Bubble)
            bubbleHidden.push_back(clock_.now());
    }
    Point topLeft(WindowId w) const override
    {
        std::lock_guard lock(mutex_);
        return windows_.at(w).at;
    }
    int width(WindowId w) const override
    {
        std::lock_guard lock(mutex_);
        return windows_.at(w).width;
    }
    void play(Sound s) override
    {
        std::lock_guard lock(mutex_);
        plays.push_back({clock_.now(), s});
    }
    void postClose() override
    {
        std::lock_guard lock(mutex_);
        closedAt = clock_.now();
    }

    Window window(WindowId w) const
    {
        std::lock_guard lock(mutex_);
        return windows_.at(w);
    }

    // Read by the test once the scene is over.
    std::vector<Move> workmanMoves;
    std::vector<ContentChange> contents;
    std::vector<Move> bubbleShown;
    std::vector<std::uint64_t> bubbleHidden;
    std::vector<Play> plays;
    std::optional<std::uint64_t> closedAt;

private:
    testing::VirtualClock& clock_;
    mutable std::mutex mutex_;
    std::map<WindowId, Window> windows_;
};

// Consecutive workman moves of the same step 100 ms apart: one walk (or the creep of phase 3).
struct WalkRun {
    Point step;
    int count = 0;
    std::uint64_t start = 0;
    std::uint64_t end = 0; // time of the last move
    Point endsAt;
};

std::vector<WalkRun> walkRunsOf(const std::vector<Move>& moves)
{
    std::vector<WalkRun> runs;
    for (const Move& m : moves) {
        const Point step{m.to.x - m.from.x, m.to.y - m.from.y};
        if (runs.empty() || !(runs.back().step == step) || m.time - runs.back().end != 100)
            runs.push_back({step, 0, m.time, m.time, {}});
        WalkRun& r = runs.back();
        ++r.count;
        r.end = m.time;
        r.endsAt = m.to;
    }
    return runs;
}

int countPlays(const std::vector<Play>& plays, Sound s, std::uint64_t from, std::uint64_t to)
{
    int n = 0;
    for (const Play& p : plays)
        n += p.sound == s && p.time >= from && p.time <= to;
    return n;
}

struct SceneRun {
    Artwork artwork = testArtwork();
    testing::VirtualClock clock;
    FakeDesktop desktop{clock};
    Point picture0;

    explicit SceneRun(bool sound)
    {
        // As the shell does before the director starts.
        desktop.setContent(WindowId::Picture, artwork.picture(Picture::Normal));
        desktop.setContent(WindowId::Bubble, artwork.bubble(Bubble::Swearing));
        desktop.show(WindowId::Picture);
        desktop.setContent(WindowId::Workman, artwork.cell(16, 2));
        desktop.contents.clear();
        picture0 = desktop.topLeft(WindowId::Picture);
        Scene scene(artwork, desktop, clock, sound);
        scene.run();
    }
    Point relative(Point p) const { return {p.x - picture0.x, p.y - picture0.y}; }
};

TEST(Scene, WalksTakeTheirStepsToTheirPlaces)
{
    SceneRun s(true);
    const std::vector<WalkRun> runs = walkRunsOf(s.desktop.workmanMoves);
    struct Expect {
        Point step;
        int count;
        Point endsAt; // from the picture window's top-left corner
    };
    const Expect expected[] = {
        {{5, -3}, 40, {312, -23}}, // up to the top right corner
        {{-5, 0}, 85, {-113, -23}}, // all along the top to the left
        {{5, 5}, 7, {-78, 12}},     // down to the left edge
        {{5, 5}, 20, {22, 112}},    // in front of the picture
        {{5, 0}, 58, {312, 112}},   // to its right edge
        {{-1, 0}, 11, {301, 112}},  // pushed back by his blows in phase 3
        {{-5, 0}, 39, {106, 112}},  // walking away
    };
    ASSERT_EQ(runs.size(), std::size(expected));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].step, expected[i].step);
        EXPECT_EQ(runs[i].count, expected[i].count);
        EXPECT_EQ(s.relative(runs[i].endsAt), expected[i].endsAt);
    }
    EXPECT_EQ(s.relative(s.desktop.workmanMoves.front().from), (Point{112, 97}));
    EXPECT_EQ(s.desktop.window(WindowId::Picture).at, s.picture0);
}

TEST(Scene, PictureStretchesComesBackAndGetsDented)
{
    SceneRun s(true);
    std::vector<ContentChange> shown; // the picture window's changes of picture, repeats left out
    for (const ContentChange& c : s.desktop.contents)
        if (c.window == WindowId::Picture && (shown.empty() || shown.back().image != c.image))
            shown.push_back(c);
    const Artwork& a = s.artwork;
    const platform::Image* expected[] = {&a.picture(Picture::Stretched), &a.picture(Picture::MoreStretched),
                                         &a.picture(Picture::Stretched), &a.picture(Picture::Normal),
                                         &a.picture(Picture::Dented),    &a.picture(Picture::MoreDented)};
    ASSERT_EQ(shown.size(), std::size(expected));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].image, expected[i]) << i;
        EXPECT_EQ(shown[i].at, s.picture0) << i;
    }
    EXPECT_EQ(shown[0].width, 333);
    EXPECT_EQ(shown[0].height, 280);
    EXPECT_EQ(shown[1].width, 338);
    EXPECT_EQ(shown[1].height, 286);
    EXPECT_EQ(shown[3].width, 328);
    EXPECT_EQ(shown[3].height, 274);
    // Phase 1's second and fourth blows: the first and the third run of 11 frames, each into it
    // by 8 frames (the blow falls on the eighth).
    const std::uint64_t phase1 = s.desktop.workmanMoves[39].time + 100;
    EXPECT_EQ(shown[0].time, phase1 + 100 * (11 + 8));
    EXPECT_EQ(shown[1].time, phase1 + 100 * (33 + 8));
}

TEST(Scene, EveryCycleStartsOnItsFirstFrameAndGoesOnWhereItStopped)
{
    SceneRun s(true);
    const Artwork& a = s.artwork;
    auto cellOf = [&](const platform::Image* img) {
        const auto i = img - a.cells.data();
        return std::pair{int(i % sheet::columns), int(i / sheet::columns)};
    };
    std::vector<std::pair<int, int>> workman;
    std::vector<std::uint64_t> times;
    for (const ContentChange& c : s.desktop.contents)
        if (c.window == WindowId::Workman) {
            workman.push_back(cellOf(c.image));
            times.push_back(c.time);
        }
    const std::vector<WalkRun> runs = walkRunsOf(s.desktop.workmanMoves);
    auto firstCellAt = [&](std::uint64_t t) {
        for (std::size_t i = 0; i < times.size(); ++i)
            if (times[i] >= t)
                return workman[i];
        return std::pair{-1, -1};
    };
    using P = std::pair<int, int>;
    EXPECT_EQ(firstCellAt(runs[0].start), (P{0, 2}));                   // walk up-right
    EXPECT_EQ(firstCellAt(runs[0].end + 100), (P{8, 1}));               // phase 1: work A
    EXPECT_EQ(firstCellAt(runs[1].start), (P{0, 1}));                   // walk left
    EXPECT_EQ(firstCellAt(runs[2].start), (P{8, 2}));                   // walk down-right
    EXPECT_EQ(firstCellAt(runs[2].end + 100), (P{8, 0}));               // phase 2: work B
    EXPECT_EQ(firstCellAt(runs[3].start), (P{8 + 7, 2}));               // down-right after 7 frames
    EXPECT_EQ(firstCellAt(runs[4].start), (P{0, 0}));                   // walk right
    EXPECT_EQ(firstCellAt(runs[4].end + 100), (P{8, 1}));               // phase 3: work A again, 44 frames on
    EXPECT_EQ(firstCellAt(runs[6].start), (P{85 % 8, 1}));              // walk left after 85 frames
    EXPECT_EQ(workman.back(), (P{16, 2}));                              // standing at the end
}

TEST(Scene, FootstepsOnTheSecondAndSixthStepOfEachPassAndFourBlowsAPhase)
{
    SceneRun s(true);
    const std::vector<WalkRun> runs = walkRunsOf(s.desktop.workmanMoves);
    // The step counter restarts with each walk and with each wrap of its cycle, which keeps its
    // place: the down-right walk after phase 2 starts on its last frame, the last walk left on
    // its sixth.
    const int footsteps[] = {10, 21, 2, 5, 15, 0, 10};
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(countPlays(s.desktop.plays, Sound::Footstep, runs[i].start, runs[i].end), footsteps[i]) << i;
    EXPECT_EQ(countPlays(s.desktop.plays, Sound::Footstep, 0, ~0ull), 63);
    EXPECT_EQ(countPlays(s.desktop.plays, Sound::Blow, 0, ~0ull), 12);
    // Each phase's blows on the eighth frame of its passes.
    const std::uint64_t phase1 = runs[0].end + 100;
    std::vector<std::uint64_t> blows;
    for (const Play& p : s.desktop.plays)
        if (p.sound == Sound::Blow && blows.size() < 4)
            blows.push_back(p.time - phase1);
    EXPECT_EQ(blows, (std::vector<std::uint64_t>{700, 1800, 2900, 4000}));
}

TEST(Scene, WithoutSoundTheSceneIsTheSame)
{
    SceneRun loud(true);
    SceneRun silent(false);
    EXPECT_TRUE(silent.desktop.plays.empty());
    ASSERT_EQ(silent.desktop.workmanMoves.size(), loud.desktop.workmanMoves.size());
    for (std::size_t i = 0; i < loud.desktop.workmanMoves.size(); ++i) {
        EXPECT_EQ(silent.desktop.workmanMoves[i].time, loud.desktop.workmanMoves[i].time);
        EXPECT_EQ(silent.desktop.workmanMoves[i].to, loud.desktop.workmanMoves[i].to);
    }
    // The blows are counted all the same: the pictures change at the same moments.
    ASSERT_EQ(silent.desktop.contents.size(), loud.desktop.contents.size());
    for (std::size_t i = 0; i < loud.desktop.contents.size(); ++i)
        EXPECT_EQ(silent.desktop.contents[i].time, loud.desktop.contents[i].time);
    EXPECT_EQ(silent.desktop.closedAt, loud.desktop.closedAt);
}

TEST(Scene, BubblesBesideTheWorkmanThenTheCloseCommandAfterAbout48Seconds)
{
    SceneRun s(true);
    const FakeDesktop& d = s.desktop;
    ASSERT_EQ(d.bubbleShown.size(), 3u);
    ASSERT_EQ(d.bubbleHidden.size(), 3u);
    const std::vector<WalkRun> runs = walkRunsOf(d.workmanMoves);
    const Point afterPhase1 = runs[0].endsAt;
    EXPECT_EQ(d.bubbleShown[0].to, (Point{afterPhase1.x + 10, afterPhase1.y - 80}));
    EXPECT_EQ(d.bubbleShown[2].to, (Point{runs[6].endsAt.x + 10, runs[6].endsAt.y - 80}));
    const std::uint64_t shownFor[] = {1400, 1400, 3000};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(d.bubbleHidden[i] - d.bubbleShown[i].time, shownFor[i]) << i;
    // Half a second after phase 1's last frame.
    EXPECT_EQ(d.bubbleShown[0].time, runs[0].end + 100 + 4400 + 500);
    // The last bubble is the giving-up one.
    const ContentChange* lastBubble = nullptr;
    for (const ContentChange& c : d.contents)
        if (c.window == WindowId::Bubble)
            lastBubble = &c;
    ASSERT_NE(lastBubble, nullptr);
    EXPECT_EQ(lastBubble->image, &s.artwork.bubble(Bubble::GivingUp));
    EXPECT_LE(lastBubble->time, d.bubbleShown[2].time);
    EXPECT_FALSE(d.window(WindowId::Bubble).visible);
    ASSERT_TRUE(d.closedAt.has_value());
    EXPECT_EQ(*d.closedAt, 47900u);
}

TEST(Scene, WindowsStartOnTheScreenTheyAreGiven)
{
    struct Case {
        ScreenArea screen;
        Point picture, bubble, workman;
    };
    const Case cases[] = {
        {{0, 0, 1024, 768}, {352, 239}, {0, 0}, {464, 336}},
        // The primary screen right of and below another one.
        {{1920, 200, 1280, 1024}, {2400, 567}, {1920, 200}, {2512, 664}},
        // Left of the desktop's origin.
        {{-800, 0, 800, 600}, {-560, 155}, {-800, 0}, {-448, 252}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        EXPECT_EQ(initialTopLeft(WindowId::Picture, c.screen), c.picture);
        EXPECT_EQ(initialTopLeft(WindowId::Bubble, c.screen), c.bubble);
        EXPECT_EQ(initialTopLeft(WindowId::Workman, c.screen), c.workman);
    }
}

// A walk whose stop holds from the first look ends after its first frame, however the new thread
// and the director happen to be ordered: the flag set at once is never cleared behind them.
TEST(Scene, StopSetAtOnceIsNotLost)
{
    Artwork artwork = testArtwork();
    for (int attempt = 0; attempt < 200; ++attempt) {
        testing::VirtualClock clock;
        FakeDesktop desktop(clock);
        desktop.setContent(WindowId::Picture, artwork.picture(Picture::Normal));
        Scene scene(artwork, desktop, clock, false);
        scene.walk(CycleId::WalkRight, [](int, int, int) { return true; });
        ASSERT_EQ(desktop.workmanMoves.size(), 1u);
        EXPECT_EQ(clock.now(), 100u);
        EXPECT_EQ(scene.cycle(CycleId::WalkRight).current, 1);
    }
}

} // namespace
} // namespace dentoria
