// The floor for the idle measures: an empty window titled "vide", and with a period in
// milliseconds a timer of that period whose turns do nothing, so that what a turn costs before
// it draws anything can be told apart from the drawing. With a second number N as well, every
// N-th turn repaints the seven 32 × 32 cells that level 1 of sokoban animates at rest, as three
// parts of a picture changed in memory: what showing those changes costs any Qt window, before
// the game does anything of its own. Usage: empty_window [PERIOD [N]]
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class Window : public QWidget {
public:
    Window()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        picture_.fill(Qt::darkGray);
    }
    // The cells change colour, as the decorations' strip steps.
    void step()
    {
        picture_.fill(QColor(++steps_ % 256, 100, 100));
        update(QRegion(224, 128, 64, 32) + QRegion(256, 160, 32, 32) + QRegion(0, 192, 64, 64));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        for (const QRect& r : event->region())
            painter.drawImage(r.topLeft(), picture_, r);
    }

private:
    QImage picture_{320, 256, QImage::Format_RGB32};
    int steps_ = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Window window;
    window.setWindowTitle(QStringLiteral("vide"));
    window.resize(520, 540);
    window.show();
    QTimer turn;
    const int every = argc > 2 ? std::atoi(argv[2]) : 0;
    int turns = 0;
    if (every > 0)
        QObject::connect(&turn, &QTimer::timeout, &window, [&] {
            if (++turns % every == 0)
                window.step();
        });
    if (argc > 1) {
        turn.setInterval(std::atoi(argv[1]));
        turn.start();
    }
    return app.exec();
}
