// The map view's mouse on the example campaign, driven with real mouse events between the loop's
// turns: the map paints only while the button pressed on it is really held, whoever saw it let go;
// a drag faster than the turns leaves no gaps, and a click shorter than a turn counts once, as
// does the second press of a double click.
#include "editor/qt/maps_tab.h"
#include "example_window.h"

#include "platform/qt/message_box.h"

#include <QMessageBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace editor {
namespace {

using campaign::LayerIndex;

class MapMouse : public fixture::ExampleWindow {
protected:
    void SetUp() override
    {
        ExampleWindow::SetUp();
        if (HasFatalFailure())
            return;
        QTest::mouseClick(button(&window.mapsTab(), "Dessiner"), Qt::LeftButton);
        land = landInView();
        pointAt(land); // the view takes the mouse
    }
    // The pencil's colour, "Mer", the regions legend's first entry.
    campaign::Colour sea() const { return session.state.toolColour; }

    QPoint land;
};

TEST_F(MapMouse, TheMapPaintsOnlyWhileTheButtonPressedOnItIsHeld)
{
    const QPoint target = land + QPoint(24, 0);
    const QPoint overTabs = window.mapView()->mapFromGlobal(window.tabs()->mapToGlobal(window.tabs()->rect().center()));
    const QPoint outside = window.mapView()->mapFrom(&window, QPoint(window.width() + 40, 100));
    const auto pressOnMap = [&] {
        pointAt(land);
        press(land);
        window.turn();
    };
    // A command's message box comes up while the button is held, and `letGo` lets the button go
    // with the box up: over the box, or over the window behind it that the box blocks.
    const auto boxAndLetGo = [&](int key, std::function<void(QMessageBox&)> letGo) {
        platform::setMessageInterceptor([&](const platform::MessageRequest& request) {
            const auto box = platform::buildMessageBox(&window, request);
            box->setWindowModality(Qt::ApplicationModal);
            box->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(box.get()));
            letGo(*box);
            return platform::MessageAnswer::Cancel; // the question keeps the editor
        });
        keys(key, Qt::ControlModifier);
        platform::setMessageInterceptor(nullptr);
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    };
    struct Case {
        const char* what;
        std::function<void()> steps;
        bool paints;
    };
    const Case cases[] = {
        {"held", pressOnMap, true},
        {"let go on the map", [&] { pressOnMap(), release(land), window.turn(); }, false},
        {"held out of the view and back", [&] { pressOnMap(), pointAt({0, 100}); }, true},
        {"let go outside the window", [&] {
             pressOnMap();
             pointAt(outside);
             // The release went to whatever lies there; all the window system tells the editor
             // is the pointer coming back over the view's edge with no button down.
             const QPoint back = inWindow({0, land.y()});
             qt_handleMouseEvent(window.windowHandle(), back, window.mapToGlobal(back), Qt::NoButton, Qt::NoButton,
                                 QEvent::MouseMove, Qt::NoModifier, ++QTest::lastMouseTimestamp);
         }, false},
        {"another window took the input", [&] {
             pressOnMap();
             QWidget other;
             other.show();
             other.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
             window.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
         }, false},
        {"Ctrl+S, let go on the box", [&] {
             pressOnMap();
             boxAndLetGo(Qt::Key_S, [](QMessageBox& box) {
                 QTest::mouseRelease(box.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
             });
         }, false},
        {"Ctrl+R, let go on the map behind the question", [&] {
             pressOnMap();
             boxAndLetGo(Qt::Key_R, [&](QMessageBox&) { release(land); });
         }, false},
        {"pressed off the map and dragged onto it", [&] { pointAt(overTabs), press(overTabs), pointAt(land); }, false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(tileUnder(target), sea()) << "the map was not put back before " << c.what;
        c.steps();
        // The pointer goes on over the map: the first turn may only take the mouse.
        pointAt(target);
        pointAt(target);
        EXPECT_EQ(tileUnder(target) == sea(), c.paints) << c.what;
        // Every case ends with the button up and the map as it was loaded.
        release(target);
        window.turn();
        while (session.canUndo())
            session.undo();
    }
}

TEST_F(MapMouse, ADragFasterThanTheTurnsPaintsEveryTileItCrossesAsOneEdit)
{
    const campaign::MapLayers loaded = layers();
    press(land);
    window.turn();
    // Ten tiles to the right in one turn, then back over five and two rows down in the next.
    pointAt(land + QPoint(40, 0));
    pointAt(land + QPoint(20, 8));
    release(land + QPoint(20, 8));
    window.turn();
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(tileUnder(land + QPoint(4 * i, 0)), sea()) << "tile " << i << " of the first turn's line";
    for (QPoint tile : {QPoint(36, 0), QPoint(28, 4), QPoint(20, 8)})
        EXPECT_EQ(tileUnder(land + tile), sea()) << "the second turn's line at " << tile.x() << ", " << tile.y();
    EXPECT_EQ(session.undoCount(), 1u);
    session.undo();
    EXPECT_TRUE(layers() == loaded) << "one undo takes the whole stroke back";
}

TEST_F(MapMouse, AClickBetweenTwoTurnsCountsOnceForEveryTool)
{
    const campaign::Colour sea = this->sea(), ground = tileUnder(land);
    struct Case {
        const char* tool;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"Dessiner", [&] {
             EXPECT_EQ(tileUnder(land), sea);
             EXPECT_EQ(tileUnder(land + QPoint(4, 0)), ground) << "one tile";
         }},
        {"Remplir", [&] { EXPECT_EQ(tileUnder(land + QPoint(40, 0)), sea) << "the region's area"; }},
        {"Prélever", [&] { EXPECT_EQ(session.state.toolColour, ground); }},
    };
    for (const Case& c : cases) {
        if (QPushButton* toggle = button(&window.mapsTab(), c.tool); !toggle->isChecked())
            QTest::mouseClick(toggle, Qt::LeftButton);
        pointAt(land);
        press(land);
        release(land);
        window.turn();
        c.check();
        EXPECT_LE(session.undoCount(), 1u) << c.tool;
        // The click is over: the turns after it do nothing more.
        const campaign::MapLayers clicked = layers();
        pointAt(land + QPoint(8, 4));
        pointAt(land + QPoint(12, 4));
        EXPECT_TRUE(layers() == clicked) << c.tool << " went on after the click";
        while (session.canUndo())
            session.undo();
    }
}

TEST_F(MapMouse, AClickAndAPressAtTheNextTurnAreTwoStrokes)
{
    const campaign::Colour ground = tileUnder(land);
    press(land);
    release(land);
    window.turn();
    press(land + QPoint(8, 0));
    pointAt(land + QPoint(8, 0));
    release(land + QPoint(8, 0));
    window.turn();
    EXPECT_EQ(tileUnder(land + QPoint(8, 0)), sea());
    EXPECT_EQ(tileUnder(land + QPoint(4, 0)), ground) << "a line joined the two";
    EXPECT_EQ(session.undoCount(), 2u);
}

TEST_F(MapMouse, TheSecondPressOfADoubleClickIsAPressToo)
{
    // Two presses in quick succession, as the window system tells them: widgets hear the second
    // one as a double click.
    const auto tell = [&](QEvent::Type type, Qt::MouseButtons buttons, QPoint inView) {
        const QPoint at = inWindow(inView);
        QTest::lastMouseTimestamp += 50;
        qt_handleMouseEvent(window.windowHandle(), at, window.mapToGlobal(at), buttons,
                            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type, Qt::NoModifier,
                            QTest::lastMouseTimestamp);
    };
    tell(QEvent::MouseButtonPress, Qt::LeftButton, land);
    tell(QEvent::MouseButtonRelease, Qt::NoButton, land);
    window.turn();
    tell(QEvent::MouseButtonPress, Qt::LeftButton, land);
    window.turn();
    // The button held, the pointer moves on.
    QCursor::setPos(window.mapView()->mapToGlobal(land + QPoint(8, 0)));
    tell(QEvent::MouseMove, Qt::LeftButton, land + QPoint(8, 0));
    window.turn();
    EXPECT_EQ(tileUnder(land + QPoint(8, 0)), sea()) << "the second press held did not paint";
    tell(QEvent::MouseButtonRelease, Qt::NoButton, land + QPoint(8, 0));
}

} // namespace
} // namespace editor
