// Loading and saving a large generated campaign (about 1000 × 1000 tiles, 199 regions) in the
// editor, behind its progress window, against the same work without a window. Each time in the
// editor runs until the main window shows enabled again, as the user then sees it. Runs on Qt's
// offscreen platform unless another one is asked for; on a real X server it also pays for what
// reaches the screen: QT_QPA_PLATFORM=xcb e2e/xvfb.sh editor_load_save_bench [RUNS]
#include "large_campaign.h"
#include "median.h"

#include "campaign/save_project.h"
#include "editor/editor_session.h"
#include "editor/qt/main_window.h"
#include "editor/qt/startup.h"
#include "platform/qt/message_box.h"
#include "platform/qt/progress_parts.h"

#include "platform/qt/display_check.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void printPair(const char* what, double window, double headless)
{
    std::printf("%-24s in the editor %7.1f ms, without a window %7.1f ms, ratio %5.2f\n", what, window / 1000,
                headless / 1000, window / headless);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the editor does, so that what reaches the screen is sent as it sends it.
    platform::sendWindowImagesOverTheConnection();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    const std::optional<bench::LargeCampaign> mod = bench::LargeCampaign::make("editor_load_save_bench");
    if (!mod)
        return 1;
    const campaign::ResolvedFiles& files = mod->files();
    const std::string dir = mod->mod().string();
    // The save ends with "Sauvegarde effectuée !"; nobody is there to close it.
    platform::setMessageInterceptor([](const platform::MessageRequest&) { return platform::MessageAnswer::Ok; });

    editor::EditorSession session;
    editor::MainWindow window(session);
    window.showCentred();
    QApplication::processEvents();

    // Each pair runs the two one after the other, so that both see the machine as it is then:
    // first with the allocator as the editor has it, where loads take much of their memory new
    // from the system, then with freed memory kept, where the editor's own share weighs most.
    bench::QuietReport quiet;
    const auto loadPairs = [&](const char* what) {
        std::vector<double> headless, inWindow;
        for (int i = 0; i < runs; ++i) {
            headless.push_back(bench::microseconds([&] {
                campaign::CampaignData data;
                data.modFolder = dir;
                campaign::runLoading(data, files, quiet);
            }));
            inWindow.push_back(bench::microseconds([&] {
                campaign::CampaignData data;
                data.modFolder = dir;
                editor::loadCampaign(window, data, files);
                platform::paintPending(&window);
            }));
        }
        printPair(what, bench::median(inWindow), bench::median(headless));
    };
    std::printf("median of %d runs, on Qt's %s platform\n", runs, qPrintable(QGuiApplication::platformName()));
    loadPairs("load");
    bench::keepFreedMemory();
    loadPairs("load, freed memory kept");

    campaign::CampaignData& data = session.campaignToLoad();
    data.modFolder = dir;
    campaign::runLoading(data, files, quiet);
    session.setFiles(files);
    std::vector<double> headlessSaves, windowSaves;
    for (int i = 0; i < runs; ++i) {
        headlessSaves.push_back(bench::microseconds([&] { campaign::saveProject(data, files, {}); }));
        windowSaves.push_back(bench::microseconds([&] {
            window.save();
            platform::paintPending(&window);
        }));
    }

    printPair("save", bench::median(windowSaves), bench::median(headlessSaves));
    platform::setMessageInterceptor(nullptr);
    return 0;
}
