// The campaign editor: asks for a mod folder, loads its campaign and runs the editor until quit.
#include "startup.h"

#include "platform/qt/display_check.h"
#include "platform/qt/french.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (!platform::requireDisplay("varnholt", argc, argv))
        return 1;
    platform::sendWindowImagesOverTheConnection();
    QApplication app(argc, argv);
    platform::installFrenchTranslation(app);
    // The campaign, the editor's state and its view for the whole run; the window borrows them.
    editor::EditorSession session;
    std::unique_ptr<editor::MainWindow> window = editor::runStartup(session);
    window->startLoop();
    return app.exec();
}
