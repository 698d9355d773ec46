// Morpion solitaire: draw lines of five with the mouse, one new point a move.
#include "game_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    morpion::GameWindow window({});
    window.show();
    return app.exec();
}
