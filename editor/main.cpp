// The campaign editor: asks for a mod folder, loads its campaign and runs the editor until quit.
#include "startup.h"

#include "platform/qt/french.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::installFrenchTranslation(app);
    editor::EditorState state;
    campaign::CampaignData campaign;
    std::unique_ptr<editor::MainWindow> window = editor::runStartup(state, campaign);
    window->startLoop();
    return app.exec();
}
