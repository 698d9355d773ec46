// campaign_maps MODFOLDER OUTFOLDER: loads a mod the way the editor does, without a window, and
// writes its overview pictures under OUTFOLDER/maps as the editor's generator does. Warnings go
// to standard error; a fatal message or a picture that could not be written too, with exit code 1.
#include "campaign/game_files.h"
#include "campaign/loading.h"
#include "generator/generate_maps.h"
#include "platform/qt/qt_text_painter.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class ErrorStreamReport : public campaign::LoadingReport {
public:
    void progress(int) override {}
    void warning(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    void fatal(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: campaign_maps MODFOLDER OUTFOLDER\n"
                             "writes the pictures of the mod's campaign under OUTFOLDER/maps\n");
        return 2;
    }
    // The legends' letters need Qt's fonts but no screen. A platform the user chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program's name, so that no folder name is ever taken for one of its options.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    campaign::CampaignData data;
    data.modFolder = argv[1];
    const campaign::GameFilesCheck files = campaign::checkGameFiles(data.modFolder);
    if (!files.ok()) {
        std::fprintf(stderr, "%s\n", files.missing.c_str());
        return 1;
    }
    ErrorStreamReport report;
    if (!campaign::runLoading(data, files.paths, report))
        return 1;

    platform::QtTextPainter labels(platform::pixelFont("Arial", 8));
    const generator::GenerationResult result =
        generator::generateMaps(data, std::filesystem::path(argv[2]), &labels, nullptr);
    for (const std::string& failure : result.failures)
        std::fprintf(stderr, "%s\n", failure.c_str());
    return result.ok() ? 0 : 1;
}
