// The start-up sequence.
#include "startup.h"

#include "factions_tab.h"
#include "maps_tab.h"
#include "map_screen.h"
#include "messages.h"
#include "options_tab.h"
#include "progress_window.h"
#include "regions_tab.h"
#include "editor/texts.h"

#include "campaign/game_files.h"
#include "campaign/loading.h"
#include "platform/qt/file_dialog.h"

#include <QCursor>
#include <QDir>

namespace editor {

namespace {

// Loading as the user sees it: the progress window, warning boxes, and the fatal box that ends
// the program.
class WindowReport : public campaign::LoadingReport {
public:
    WindowReport(MainWindow& window, ProgressWindow& progress) : window_(window), progress_(progress) {}
    void progress(int percent) override { progress_.setProgress(percent); }
    void warning(const std::string& text) override { showError(text, &progress_); }
    void fatal(const std::string& text) override { fatalError(text, &progress_); }
    // The regions are known by now, which the regions legend needs; the faction panel lists the
    // factions, religions and music types.
    void stepDone(campaign::StepId step) override
    {
        if (campaign::fillsEditorLists(step)) {
            window_.regionsTab().fillLists();
            window_.factionsTab().fillLists();
        }
    }
    void beforeMapLayers() override { window_.mapsTab().selectDrawingLayer(campaign::LayerIndex::Regions); }

private:
    MainWindow& window_;
    ProgressWindow& progress_;
};

} // namespace

void loadCampaign(MainWindow& window, campaign::CampaignData& data, const campaign::ResolvedFiles& files)
{
    {
        ProgressWindow progress(&window, QString::fromUtf8(campaign::loadingWindowTitle.data(),
                                                           qsizetype(campaign::loadingWindowTitle.size())));
        window.setStatus(0, QString::fromUtf8(campaign::loadingStatusText.data(),
                                              qsizetype(campaign::loadingStatusText.size())));
        WindowReport report(window, progress);
        campaign::runLoading(data, files, report);
        progress.setProgress(100);
    }
    window.setStatus(0, QString());
}

std::unique_ptr<MainWindow> runStartup(EditorSession& session)
{
    EditorState& state = session.state;
    campaign::CampaignData& data = session.campaignToLoad();
    const std::string here = QDir::currentPath().toStdString();
    state.generatorFolder = here;
    const auto folder = platform::chooseFile(
        nullptr, {platform::FileDialogRequest::Kind::Folder, texts::modFolderDialog, here, {}, false});
    if (!folder || folder->empty())
        fatalError(std::string(campaign::noModChosenMessage));
    data.modFolder = *folder;

    const campaign::GameFilesCheck files = campaign::checkGameFiles(data.modFolder);
    if (!files.ok())
        fatalError(files.missing);

    auto window = std::make_unique<MainWindow>(session);
    window->showCentred();
    const MediaCheck media = checkMediaFolder(here);
    if (!media.fatalMessage.empty())
        fatalError(media.fatalMessage, window.get());
    session.setCursors(media.cursors);

    // Out of the map view, over the side panel, so that nothing is captured at the start.
    window->mapScreen().releaseMouse();
    QCursor::setPos(window->frameGeometry().topLeft() + QPoint(661, 286));

    loadCampaign(*window, data, files.paths);
    session.setFiles(files.paths);
    session.refreshMapView();
    session.rebuildGrids();
    window->optionsTab().showOptions();
    return window;
}

} // namespace editor
