// The floor for the idle measures: an empty window titled "vide", and with a period in
// milliseconds a timer of that period whose turns do nothing, so that what a turn costs before
// it draws anything can be told apart from the drawing.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("vide"));
    window.resize(520, 540);
    window.show();
    QTimer turn;
    if (argc > 1) {
        turn.setInterval(std::atoi(argv[1]));
        turn.start();
    }
    return app.exec();
}
