// Morpion solitaire: draw lines of five with the mouse, one new point a move.
#include "game_window.h"

#include "platform/qt/display_check.h"
#include "platform/qt/french.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (!platform::requireDisplay("morpion", argc, argv))
        return 1;
    platform::sendWindowImagesOverTheConnection();
    QApplication app(argc, argv);
    platform::installFrenchTranslation(app);
    morpion::GameWindow window({});
    window.show();
    return app.exec();
}
