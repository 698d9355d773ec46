// The desktop toy: one scene played by a workman at a pictured window, then the program ends.
#include "compositor_watch.h"
#include "embedded_assets.h"
#include "layered_window.h"
#include "qt_desktop.h"
#include "qt_sound.h"
#include "scene.h"
#include "single_instance.h"
#include "thread_clock.h"

#include "platform/qt/display_check.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char* argv[])
{
    using namespace dentoria;
    if (!platform::requireDisplay("dentoria", argc, argv))
        return 1;
    platform::sendWindowImagesOverTheConnection();
    // Held until the process ends; a second copy leaves before it shows anything.
    const SingleInstanceLock lock(lockPlaces());
    if (lock.anotherCopyRuns())
        return 0;

    std::string error;
    const std::optional<LoadedAssets> loaded = loadAssets(embeddedAssets(), error);
    if (!loaded) {
        std::fprintf(stderr, "dentoria: %s\n", error.c_str());
        return 1;
    }
    const Artwork& artwork = loaded->artwork;

    QApplication app(argc, argv);
    SoundPlayer sound(loaded->blow, loaded->footstep);

    LayeredWindow picture(QStringLiteral("Dentoria"), LayeredWindow::Kind::Main);
    LayeredWindow bubble({}, LayeredWindow::Kind::Helper);
    LayeredWindow workman({}, LayeredWindow::Kind::Helper);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const std::array<LayeredWindow*, 3> windows{&picture, &bubble, &workman}; // in WindowId order
    for (int i = 0; i < 3; ++i) {
        const Point at = initialTopLeft(WindowId(i), {screen.x(), screen.y(), screen.width(), screen.height()});
        windows[std::size_t(i)]->move(at.x, at.y);
    }
    CompositorWatch compositor;
    QtDesktop desktop(artwork, windows, sound, !compositor.runs());
    QObject::connect(&compositor, &CompositorWatch::changed, &desktop,
                     [&desktop](bool runs) { desktop.setShaped(!runs); });
    desktop.setContent(WindowId::Picture, artwork.picture(Picture::Normal));
    desktop.setContent(WindowId::Bubble, artwork.bubble(Bubble::Swearing));
    desktop.show(WindowId::Picture);
    desktop.setContent(WindowId::Workman, artwork.cell(16, 2));

    // A click on the picture keeps the workman, and the bubble when it shows, in front of it.
    QObject::connect(&picture, &LayeredWindow::pressed, &picture, [&] {
        workman.raise();
        if (bubble.isVisible())
            bubble.raise();
    });
    // Closed through the window manager, any of the three ends the toy: a scene missing its
    // workman or his bubble has nothing left to show.
    for (LayeredWindow* w : windows)
        QObject::connect(w, &LayeredWindow::closeRequested, &app, [] { QCoreApplication::exit(0); });

    ThreadClock clock;
    Scene scene(artwork, desktop, clock, sound.available());
    std::thread director([&scene] { scene.run(); });

    const int code = app.exec();
    // The director and its animation thread may be anywhere in their sleeps: they end with the
    // process, unfinished, as the close command wants.
    std::fflush(nullptr);
    std::_Exit(code);
}
