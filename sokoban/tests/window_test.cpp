// The game window, offscreen: start message, titles, window sizes and the whole level cycle,
// driven by key events.
#include "solver.h"

#include "sokoban/game_window.h"

#include "platform/qt/drawing_screen.h"
#include "platform/qt/message_box.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace sokoban {
namespace {

// Drives a real GameWindow without a user: key events are sent straight to it, time comes from a
// counter the tests advance, and message boxes are caught and stored. The tests then read the
// title, size, frame count and session. SetUp installs the interceptor before window.start(),
// because starting already shows the info message. Nothing advances on its own, so a key takes
// effect only through the turns that follow it.
class Window : public ::testing::Test {
protected:
    void SetUp() override
    {
            platform::setMessageInterceptor([this](const platform::MessageRequest& r) {
            messages.push_back(r);
            return platform::MessageAnswer::Ok;
        });
        window.start();
    }
    // The interceptor captures this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { platform::setMessageInterceptor(nullptr); }

    void key(QEvent::Type type, int qtKey)
    {
        QKeyEvent event(type, qtKey, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
    // A key pressed and released between two turns, as a quick tap is.
    void tap(int qtKey)
    {
        key(QEvent::KeyPress, qtKey);
        key(QEvent::KeyRelease, qtKey);
        turn();
        turn();
    }
    void turn()
    {
        // 201 ms is well beyond the 61 ms after which the strip is seen to step in the animation
        // test.
        clock += 201;
        window.turn();
    }
    void play(const std::string& moves)
    {
        for (char m : moves)
            tap(m == 'R' ? Qt::Key_Right : m == 'L' ? Qt::Key_Left : m == 'D' ? Qt::Key_Down : Qt::Key_Up);
    }
    QString title() const { return window.windowTitle(); }

    // Declared before window, whose clock callback reads it: members are built in order and
    // destroyed in reverse, so it outlives the window.
    std::uint32_t clock = 50000;
    std::vector<platform::MessageRequest> messages;
    GameWindow window{{[this] { return clock; }, false, [] { return sheet(); }}};

    // Every clip of the sheet differs from its neighbours, so each animation step shows.
    static platform::Image sheet()
    {
        platform::Image s(352, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 352; ++x)
                s.setPixel(x, y, platform::rgb(x % 256, y * 8, x / 32 * 20));
        return s;
    }
};

TEST_F(Window, StartsWithTheInfoMessageOnLevelOne)
{
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Infos !");
    EXPECT_EQ(messages[0].text, ">Barre d'espace : annuler une  action.\r>Return : réinitialiser le niveau");
    EXPECT_EQ(title(), "Sokoban niveau 1");
    EXPECT_EQ(window.size(), QSize(320, 256));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()); // not resizable
}

TEST_F(Window, AtRestOnlyAnAnimationStepReachesTheScreen)
{
    turn();
    const std::uint64_t taken = window.screen().framesTaken();
    // Calls window.turn() directly, since the fixture's turn() would add 201 ms. Five steps of 10
    // make 50 ms, and the 11 after the loop make 61.
    for (int i = 0; i < 5; ++i) {
        clock += 10;
        window.turn();
    }
    EXPECT_EQ(window.screen().framesTaken(), taken); // 50 ms: neither the strip nor the player moved
    clock += 11;
    window.turn();
    EXPECT_EQ(window.screen().framesTaken(), taken + 1); // the strip stepped
}

TEST_F(Window, KeysDriveTheTitleAndUndoBringsItBack)
{
    tap(Qt::Key_Right); // wall
    EXPECT_EQ(title(), "Sokoban niveau 1");
    tap(Qt::Key_Down);
    // Only the prefix is compared, because the seconds at the end depend on the clock.
    EXPECT_TRUE(title().startsWith("Niveau 1|M=1|P=0|t="));
    tap(Qt::Key_Space);
    turn();
    EXPECT_EQ(title(), "Sokoban niveau 1");
}

TEST_F(Window, ReturnRestartsTheLevel)
{
    play("DD");
    tap(Qt::Key_Return);
    EXPECT_EQ(title(), "Sokoban niveau 1");
    EXPECT_EQ(window.session().game().moves, 0);
    EXPECT_EQ(window.session().game().playerRow, 1);
}

TEST_F(Window, EveryLevelInTurnThenLevelOneAgain)
{
    const QSize sizes[] = {{320, 256}, {288, 256}, {288, 224}, {288, 256}};
    const char* victories[] = {"3 caisses rangées", "7 caisses rangées", "6 caisses rangées", "6 caisses rangées"};
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(window.size(), sizes[level - 1]);
        const auto solution = testing::solveLevel(level);
        ASSERT_TRUE(solution);
        // Drops the start message or the previous victory, so the single message expected below
        // belongs to this level.
        messages.clear();
        play(*solution);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "Victoire !");
        EXPECT_EQ(messages[0].text, victories[level - 1]);
        // The next level is already loaded when the last tap returns; level % 4 + 1 turns 3 into 4
        // and 4 into 1.
        EXPECT_EQ(title().toStdString(), "Sokoban niveau " + std::to_string(level % 4 + 1));
    }
    EXPECT_EQ(window.size(), QSize(320, 256));
}

} // namespace
} // namespace sokoban
