// The desktop on real widgets: calls from the scene's threads reach the windows on the main
// thread, reads come back at once, a new picture keeps the corner, shapes follow the pictures.
#include "dentoria/qt_desktop.h"
#include "dentoria/qt_sound.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <thread>

namespace dentoria {
namespace {

Artwork testArtwork()
{
    Artwork a;
    for (auto& c : a.cells)
        c = platform::Image(96, 96, platform::rgb(0, 0, 0, 0));
    a.cells[2 * sheet::columns + 16].fillRect({40, 10, 16, 70}, platform::rgb(200, 50, 50));
    const int sizes[5][2] = {{328, 274}, {333, 280}, {338, 286}, {328, 274}, {328, 274}};
    for (int i = 0; i < 5; ++i)
        a.pictures[std::size_t(i)] = platform::Image(sizes[i][0], sizes[i][1], platform::rgb(230, 230, 230));
    for (auto& b : a.bubbles)
        b = platform::Image(143, 88, platform::rgb(255, 255, 255));
    return a;
}

// Runs the main thread's events until `done` holds or a few seconds have gone.
template <typename F>
bool processUntil(F done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

struct Windows {
    LayeredWindow picture{QStringLiteral("Dentoria"), LayeredWindow::Kind::Main};
    LayeredWindow bubble{{}, LayeredWindow::Kind::Helper};
    LayeredWindow workman{{}, LayeredWindow::Kind::Helper};
    std::array<LayeredWindow*, 3> all() { return {&picture, &bubble, &workman}; }
};

TEST(QtDesktop, CallsFromAnotherThreadReachTheWindowsOnTheMainThread)
{
    const Artwork artwork = testArtwork();
    const WavSound none;
    SoundPlayer sound(none, none);
    Windows w;
    w.picture.move(352, 239);
    QtDesktop desktop(artwork, w.all(), sound, false);
    desktop.setContent(WindowId::Picture, artwork.picture(Picture::Normal));
    desktop.show(WindowId::Picture);
    EXPECT_EQ(w.picture.size(), QSize(328, 274));

    Point readBack;
    int widthBack = 0;
    std::thread scene([&] {
        desktop.setContent(WindowId::Picture, artwork.picture(Picture::MoreStretched));
        desktop.moveTo(WindowId::Workman, {5, 6});
        desktop.show(WindowId::Workman);
        // The scene's own reads do not wait for the main thread.
        readBack = desktop.topLeft(WindowId::Workman);
        widthBack = desktop.width(WindowId::Picture);
    });
    scene.join();
    EXPECT_EQ(readBack, (Point{5, 6}));
    EXPECT_EQ(widthBack, 338);
    // Nothing touched the widgets from the other thread: they change once the main thread runs.
    EXPECT_EQ(w.picture.size(), QSize(328, 274));
    ASSERT_TRUE(processUntil([&] { return w.workman.isVisible(); }));
    EXPECT_EQ(w.picture.size(), QSize(338, 286));
    EXPECT_EQ(w.picture.pos(), QPoint(352, 239));
    EXPECT_EQ(w.workman.pos(), QPoint(5, 6));
}

TEST(QtDesktop, WithoutACompositorEachWindowTakesTheShapeOfItsPictureAndWithOneItsWholeRectangle)
{
    const Artwork artwork = testArtwork();
    const WavSound none;
    SoundPlayer sound(none, none);
    Windows w;
    QtDesktop desktop(artwork, w.all(), sound, true);
    desktop.setContent(WindowId::Workman, artwork.cell(16, 2));
    EXPECT_EQ(w.workman.mask().boundingRect(), QRect(40, 10, 16, 70));
    desktop.setContent(WindowId::Picture, artwork.picture(Picture::Normal));
    EXPECT_EQ(w.picture.mask().boundingRect(), QRect(0, 0, 328, 274));

    // A compositor starts: the windows lose their shapes, also for pictures given afterwards.
    desktop.setShaped(false);
    EXPECT_TRUE(w.workman.mask().isEmpty());
    EXPECT_TRUE(w.picture.mask().isEmpty());
    desktop.setContent(WindowId::Picture, artwork.picture(Picture::Stretched));
    EXPECT_TRUE(w.picture.mask().isEmpty());
    // It stops: each window takes the shape of the picture it shows now.
    desktop.setShaped(true);
    EXPECT_EQ(w.workman.mask().boundingRect(), QRect(40, 10, 16, 70));
    EXPECT_EQ(w.picture.mask().boundingRect(), QRect(0, 0, 333, 280));
    EXPECT_TRUE(w.bubble.mask().isEmpty()); // no picture yet
}

TEST(QtDesktop, TheCloseCommandIsTheWindowsOwnClose)
{
    const Artwork artwork = testArtwork();
    const WavSound none;
    SoundPlayer sound(none, none);
    Windows w;
    QtDesktop desktop(artwork, w.all(), sound, false);
    desktop.setContent(WindowId::Picture, artwork.picture(Picture::Normal));
    desktop.show(WindowId::Picture);
    bool closed = false;
    QObject::connect(&w.picture, &LayeredWindow::closeRequested, [&] { closed = true; });
    std::thread scene([&] { desktop.postClose(); });
    scene.join();
    ASSERT_TRUE(processUntil([&] { return closed; }));
    EXPECT_FALSE(w.picture.isVisible());
}

} // namespace
} // namespace dentoria
