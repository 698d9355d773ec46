// The map pictures of a large generated campaign (about 1000 × 1000 tiles, 199 regions) made by
// the editor's command, behind its progress window, against the same run without a window.
// Runs on Qt's offscreen platform unless another one is asked for.
// Usage: editor_generator_bench [RUNS]
#include "large_campaign.h"
#include "median.h"

#include "editor/editor_session.h"
#include "editor/qt/main_window.h"
#include "generator/generate_maps.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_text_painter.h"

#include "platform/qt/display_check.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the editor does, so that what reaches the screen is sent as it sends it.
    platform::sendWindowImagesOverTheConnection();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    const std::optional<bench::LargeCampaign> mod = bench::LargeCampaign::make("editor_generator_bench");
    if (!mod)
        return 1;
    const platform::testing::TempFolder out("editor_generator_bench_out");
    int errors = 0;
    platform::setMessageInterceptor([&](const platform::MessageRequest&) {
        ++errors;
        return platform::MessageAnswer::Ok;
    });
    platform::setFileDialogInterceptor(
        [&](const platform::FileDialogRequest&) -> std::optional<std::string> { return out.string(); });

    editor::EditorSession session;
    if (!mod->load(session.campaignToLoad()))
        return 1;
    session.refreshMapView();
    editor::MainWindow window(session, {[] {}, [](const QString&) { return true; }, [](const QString&) {}});
    window.showCentred();
    QApplication::processEvents();

    platform::QtTextPainter labels(window.labelFont());
    std::vector<double> headless, inWindow;
    for (int i = 0; i < runs; ++i) {
        headless.push_back(
            bench::microseconds([&] { generator::generateMaps(session.data(), out.path(), &labels, nullptr); }));
        inWindow.push_back(bench::microseconds([&] { window.mapGenerator(); }));
    }
    const double w = bench::median(inWindow), h = bench::median(headless);
    std::printf("median of %d runs: %zu religions + 4 pictures, in the editor %7.1f ms, without a window %7.1f ms, "
                "ratio %5.2f\n",
                runs, session.data().religions.size(), w / 1000, h / 1000, w / h);
    platform::setMessageInterceptor(nullptr);
    platform::setFileDialogInterceptor(nullptr);
    return errors == 0 ? 0 : 1;
}
