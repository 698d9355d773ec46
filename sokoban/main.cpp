// Sokoban: four levels in a cycle, played with the arrow keys.
#include "game_window.h"

#include "platform/qt/display_check.h"
#include "platform/qt/french.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (!platform::requireDisplay("sokoban", argc, argv))
        return 1;
    platform::sendWindowImagesOverTheConnection();
    QApplication app(argc, argv);
    platform::installFrenchTranslation(app);
    sokoban::GameWindow window({});
    window.start();
    return app.exec();
}
