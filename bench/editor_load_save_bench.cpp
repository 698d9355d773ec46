// Loading and saving a large generated campaign (about 1000 × 1000 tiles, 199 regions) in the
// editor, behind its progress window, against the same work without a window. Runs on Qt's
// offscreen platform unless another one is asked for. Usage: editor_load_save_bench [RUNS]
#include "median.h"

#include "assets/example_mod.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"
#include "campaign/save_project.h"
#include "editor/editor_state.h"
#include "editor/main_window.h"
#include "editor/startup.h"
#include "platform/qt/message_box.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class QuietReport : public campaign::LoadingReport {
public:
    void progress(int) override {}
    void warning(const std::string&) override {}
    void fatal(const std::string& text) override { std::fprintf(stderr, "fatal: %s\n", text.c_str()); }
};

void printPair(const char* what, double window, double headless)
{
    std::printf("%-6s in the editor %9.1f ms, without a window %9.1f ms, ratio %5.2f\n", what, window / 1000,
                headless / 1000, window / headless);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    namespace fs = std::filesystem;
    std::string dirTemplate = (fs::temp_directory_path() / "editor_load_save_bench.XXXXXX").string();
    if (!::mkdtemp(dirTemplate.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path dir = fs::path(dirTemplate) / "mod";
    std::string failed;
    if (!assets::writeExampleMod(dir, assets::ModSize::Large, failed)) {
        std::fprintf(stderr, "cannot write %s\n", failed.c_str());
        return 1;
    }
    const campaign::GameFilesCheck files = campaign::checkGameFiles(dir.string());
    if (!files.ok()) {
        std::fprintf(stderr, "%s\n", files.missing.c_str());
        return 1;
    }
    // The save ends with "Sauvegarde effectuée !"; nobody is there to close it.
    platform::setMessageInterceptor([](const platform::MessageRequest&) { return platform::MessageAnswer::Ok; });

    editor::EditorState state;
    editor::MainWindow window(state);
    window.showCentred();
    QApplication::processEvents();

    QuietReport quiet;
    const double headlessLoad = bench::medianMicroseconds(runs, [&] {
        campaign::CampaignData data;
        data.modFolder = dir.string();
        campaign::runLoading(data, files.paths, quiet);
    });
    const double windowLoad = bench::medianMicroseconds(runs, [&] {
        campaign::CampaignData data;
        data.modFolder = dir.string();
        editor::loadCampaign(window, data, files.paths);
    });

    campaign::CampaignData data;
    data.modFolder = dir.string();
    campaign::runLoading(data, files.paths, quiet);
    const double headlessSave = bench::medianMicroseconds(runs, [&] { campaign::saveProject(data, files.paths, {}); });
    window.setCampaign(&data, files.paths);
    const double windowSave = bench::medianMicroseconds(runs, [&] { window.save(); });

    std::printf("median of %d runs\n", runs);
    printPair("load", windowLoad, headlessLoad);
    printPair("save", windowSave, headlessSave);
    platform::setMessageInterceptor(nullptr);
    fs::remove_all(dirTemplate);
    return 0;
}
