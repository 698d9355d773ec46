// Sokoban: four levels in a cycle, played with the arrow keys.
#include "game_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    sokoban::GameWindow window({});
    window.start();
    return app.exec();
}
