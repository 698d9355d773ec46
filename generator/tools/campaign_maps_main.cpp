// campaign_maps MODFOLDER OUTFOLDER: loads a mod the way the editor does, without a window, and
// writes its overview pictures under OUTFOLDER/maps as the editor's generator does. Warnings go
// to standard error; a fatal message or a picture that could not be written too, with exit code 1.
#include "campaign/tools/headless_loading.h"
#include "generator/generate_maps.h"
#include "platform/qt/qt_text_painter.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    // An empty OUTFOLDER would write into the current folder: what a script whose variable was
    // empty did not mean.
    if (argc != 3 || argv[2][0] == '\0') {
        std::fprintf(stderr, "usage: campaign_maps MODFOLDER OUTFOLDER\n"
                             "writes the pictures of the mod's campaign under OUTFOLDER/maps\n");
        return 2;
    }
    // Scripts read standard error for the mod's warnings; Qt's own notices (no runtime folder
    // outside a desktop session, a font substituted) are not about the mod. Its errors still show.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    // The legends' letters need Qt's fonts but no screen. A platform the user chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program's name, so that no folder name is ever taken for one of its options.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    campaign::CampaignData data;
    if (!campaign::tools::loadModHeadless(argv[1], data))
        return 1;

    platform::QtTextPainter labels(platform::pixelFont("Arial", 8));
    const generator::GenerationResult result =
        generator::generateMaps(data, std::filesystem::path(argv[2]), &labels, nullptr);
    for (const std::string& failure : result.failures)
        std::fprintf(stderr, "%s\n", failure.c_str());
    return result.ok() ? 0 : 1;
}
