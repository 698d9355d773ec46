// The main window on Qt.
#include "main_window.h"

#include "about_window.h"
#include "check_window.h"
#include "factions_tab.h"
#include "editor/check_view.h"
#include "editor/hover_info.h"
#include "map_screen.h"
#include "maps_tab.h"
#include "options_tab.h"
#include "progress_window.h"
#include "regions_tab.h"
#include "messages.h"
#include "editor/texts.h"

#include "campaign/colour.h"
#include "campaign/loading.h"
#include "campaign/save_project.h"
#include "generator/generate_maps.h"
#include "generator/progress_window.h"
#include "platform/file_io.h"
#include "platform/qt/drawing_screen.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_text_painter.h"
#include "platform/qt/text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

namespace editor {

namespace {
constexpr int turnMs = 16;
constexpr int clientWidth = 860;
constexpr int clientHeight = 572;
constexpr int statusHeight = 20;
constexpr int statusIndent = 3;
constexpr std::array<int, 4> statusWidths = {133, 133, 266, 328};
} // namespace

// The hooks' default member initialisers are only usable once the class is complete, which rules
// out a default argument.
MainWindow::MainWindow(EditorSession& session) : MainWindow(session, Hooks{}) {}

MainWindow::MainWindow(EditorSession& session, Hooks hooks)
    : session_(session), state_(session.state), hooks_(std::move(hooks)), client_(new QWidget(this)),
      menuBar_(new QMenuBar(this)), mapView_(new platform::DrawingScreen(client_)), tabs_(new QTabWidget(client_)),
      mapsTab_(new MapsTab(session, regionPanel_)),
      mapScreen_(new MapScreen(*mapView_, *client_, session, *mapsTab_, regionPanel_)),
      symbolFont_(QStringLiteral("Symbol"), 8), labelFont_(platform::pixelFont("Arial", 8))
{
    // "[*]" shows as "*" while the mod has unsaved changes, and not at all otherwise.
    setWindowTitle(QString::fromUtf8(texts::mainTitle) + QStringLiteral("[*]"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(client_);
    client_->setFixedSize(clientWidth, clientHeight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    mapView_->setGeometry(10, 10, 512, 512);
    tabs_->setGeometry(532, 10, 318, 512);
    tabs_->addTab(mapsTab_, QString::fromUtf8(texts::tabMaps));
    regionsTab_ = new RegionsTab(session, regionPanel_, *mapsTab_, *mapScreen_);
    tabs_->addTab(regionsTab_, QString::fromUtf8(texts::tabRegions));
    factionsTab_ = new FactionsTab(session);
    tabs_->addTab(factionsTab_, QString::fromUtf8(texts::tabFactions));
    optionsTab_ = new OptionsTab(session);
    tabs_->addTab(optionsTab_, QString::fromUtf8(texts::tabOptions));
    createStatusBar();
    createMenus();
    session_.setHistoryListener([this] { showHistory(); });
    showHistory();
    new platform::KeyboardFeed(this, keys_);
    mapScreen_->renderMapView();

    timer_.setInterval(turnMs);
    connect(&timer_, &QTimer::timeout, this, &MainWindow::turn);
}

MainWindow::~MainWindow() { session_.setHistoryListener(nullptr); }

void MainWindow::createStatusBar()
{
    int x = 0;
    for (std::size_t i = 0; i < statusFields_.size(); ++i) {
        auto* field = new QLabel(client_);
        field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        field->setGeometry(x, clientHeight - statusHeight, statusWidths[i], statusHeight);
        field->setIndent(statusIndent);
        statusFields_[i] = field;
        x += statusWidths[i];
    }
    // The longest text of the narrowest field sets the font of all four, so that it shows whole.
    QLabel* first = statusFields_[0];
    const QSize box = first->contentsRect().size() - QSize(statusIndent, 0);
    const QFont font = platform::fittingFont(first->font(), QString::fromUtf8(campaign::loadingStatusText.data(),
                                                                               qsizetype(campaign::loadingStatusText.size())),
                                             box, Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* field : statusFields_)
        field->setFont(font);
}

QAction* MainWindow::addItem(QMenu* menu, const char* text, const char* shortcut, void (MainWindow::*command)())
{
    QList<QKeySequence> shortcuts;
    if (shortcut)
        shortcuts.append(QKeySequence(QString::fromLatin1(shortcut)));
    return addItem(menu, text, shortcuts, command);
}

QAction* MainWindow::addItem(QMenu* menu, const char* text, const QList<QKeySequence>& shortcuts,
                             void (MainWindow::*command)())
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setShortcuts(shortcuts);
    connect(action, &QAction::triggered, this, [this, command] {
        releaseMapMouse();
        (this->*command)();
    });
    return action;
}

void MainWindow::createMenus()
{
    QMenu* project = menuBar_->addMenu(QString::fromUtf8(texts::projectMenu));
    addItem(project, texts::restartItem, "Ctrl+R", &MainWindow::restart);
    addItem(project, texts::saveItem, "Ctrl+S", &MainWindow::save);
    project->addSeparator();
    addItem(project, texts::quitItem, "Ctrl+Q", &MainWindow::quit);
    QMenu* edit = menuBar_->addMenu(QString::fromUtf8(texts::editMenu));
    undo_ = addItem(edit, texts::undoItem, {QKeySequence(QStringLiteral("Ctrl+Z"))}, &MainWindow::undo);
    redo_ = addItem(edit, texts::redoItem,
                    {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))},
                    &MainWindow::redo);
    QMenu* tools = menuBar_->addMenu(QString::fromUtf8(texts::toolsMenu));
    addItem(tools, texts::generatorItem, "Ctrl+G", &MainWindow::mapGenerator);
    addItem(tools, texts::stringsEditorItem, nullptr, &MainWindow::startStringsEditor);
    addItem(tools, texts::checkItem, "Ctrl+K", &MainWindow::checkCampaign);
    QMenu* options = menuBar_->addMenu(QString::fromUtf8(texts::optionsMenu));
    addItem(options, texts::backgroundItem, nullptr, &MainWindow::backgroundColour);
    QMenu* help = menuBar_->addMenu(QString::fromUtf8(texts::helpMenu));
    addItem(help, texts::helpItem, "F1", &MainWindow::help)->setEnabled(false);
    addItem(help, texts::aboutItem, nullptr, &MainWindow::about);
}

void MainWindow::setStatus(int field, const QString& text)
{
    // Called every turn with mostly the same texts; an unchanged label is left alone.
    if (field >= 0 && field < int(statusFields_.size()) && statusFields_[std::size_t(field)]->text() != text)
        statusFields_[std::size_t(field)]->setText(text);
}

QString MainWindow::status(int field) const
{
    return field >= 0 && field < int(statusFields_.size()) ? statusFields_[std::size_t(field)]->text() : QString();
}

void MainWindow::showCentred()
{
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
}

void MainWindow::startLoop() { timer_.start(); }

void MainWindow::releaseMapMouse() { mapScreen_->releaseMouse(); }

void MainWindow::turn()
{
    const platform::KeySample sample = keys_.sample();
    namespace key = platform::keycode;
    const KeyboardOutcome keyboard = applyKeyboard(
        state_, {sample.down(key::Escape), sample.down(key::Up), sample.down(key::Down), sample.down(key::Left),
                 sample.down(key::Right)});
    if (keyboard.quit) {
        // Escape ends the program at once, unless there is unsaved work to ask about.
        quit();
        return;
    }
    if (keyboard.scrolled)
        session_.refreshMapView();
    const bool active = isActiveWindow();
    if (active)
        mapScreen_->handleMapMouse(mapScreen_->sample());
    mapScreen_->renderMapView();
    if (active)
        showHoverInfo();
}

void MainWindow::showHoverInfo()
{
    const HoverTexts texts = hoverTexts(session_.data(), state_);
    setStatus(0, QString::fromStdString(texts.position));
    setStatus(1, QString::fromStdString(texts.vertex));
    setStatus(2, QString::fromStdString(texts.layer));
    setStatus(3, QString::fromStdString(texts.thing));
}

// ---- commands ------------------------------------------------------------------------------

void MainWindow::restart()
{
    if (!settleUnsaved())
        return;
    // The running program's own file, by its real path: a name looked up in the current folder
    // could start some other program of that name.
    const QString self = QCoreApplication::applicationFilePath();
    const bool started = hooks_.start ? hooks_.start(self) : QProcess::startDetached(self, {});
    if (started)
        leave();
    else
        showError(texts::restartFailed, this);
}

void MainWindow::save() { saveProject(true); }

bool MainWindow::saveProject(bool confirm)
{
    // Nothing was loaded yet, so there is nothing to write back.
    if (!session_.files())
        return false;
    campaign::SaveResult result;
    {
        ProgressWindow progress(this, QString::fromUtf8(texts::savingTitle));
        result = campaign::saveProject(session_.data(), *session_.files(),
                                       [&](int percent) { progress.setProgress(percent); });
    }
    if (!result.fatal.empty())
        fatalError(result.fatal, this);
    // Success is only said of a save that wrote everything; otherwise the user learns which
    // files are not up to date, and the changes still count as unsaved.
    if (!result.failed.empty()) {
        std::string list = texts::saveFailed;
        for (const std::string& file : result.failed)
            list += "\r\n" + file;
        showError(list, this);
        return false;
    }
    session_.markSaved();
    if (confirm)
        showInformation(texts::saveDone, this);
    return true;
}

void MainWindow::quit()
{
    if (settleUnsaved())
        leave();
}

void MainWindow::leave()
{
    timer_.stop();
    if (hooks_.quit) {
        hooks_.quit();
        return;
    }
    // Qt's quit closes the windows first: the close box's question was answered already.
    leaving_ = true;
    QApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!leaving_ && !settleUnsaved()) {
        event->ignore();
        return;
    }
    timer_.stop();
    QWidget::closeEvent(event);
}

bool MainWindow::settleUnsaved()
{
    if (!session_.modified())
        return true;
    releaseMapMouse();
    // The view no longer holds the mouse: its own cursor goes before the question comes.
    mapScreen_->renderMapView();
    // The loop waits while the question is open: its turns would read the keyboard and the mouse
    // under the box.
    const bool looping = timer_.isActive();
    timer_.stop();
    const platform::MessageAnswer answer = platform::showMessage(this, unsavedChangesQuestion());
    const bool go = answer == platform::MessageAnswer::Discard ||
                    (answer == platform::MessageAnswer::Save && saveProject(false));
    if (!go) {
        // The Escape that asked must not ask again at the next turn.
        keys_.releaseAll();
        if (looping)
            timer_.start();
    }
    return go;
}

void MainWindow::undo()
{
    if (const std::optional<Touched> touched = session_.undo())
        showUndone(*touched);
}

void MainWindow::redo()
{
    if (const std::optional<Touched> touched = session_.redo())
        showUndone(*touched);
}

void MainWindow::showUndone(const Touched& touched)
{
    if (touched.regions || touched.selection) {
        regionsTab_->fillLists();
        regionsTab_->showRegion(nullptr);
    }
    for (std::size_t faction : touched.factions)
        factionsTab_->showFactionAt(faction);
    if (touched.options)
        optionsTab_->showOptions();
}

void MainWindow::showHistory()
{
    const auto itemText = [](const char* item, const std::string& name) {
        QString text = QString::fromUtf8(item);
        // An "&" of a region's name is a letter, not a mnemonic.
        if (!name.empty())
            text.insert(text.indexOf(QLatin1Char('\t')),
                        QString::fromUtf8(texts::namedItemJoin) +
                            QString::fromUtf8(name.data(), qsizetype(name.size())).replace(QLatin1Char('&'),
                                                                                           QStringLiteral("&&")));
        return text;
    };
    undo_->setText(itemText(texts::undoItem, session_.undoName()));
    undo_->setEnabled(session_.canUndo());
    redo_->setText(itemText(texts::redoItem, session_.redoName()));
    redo_->setEnabled(session_.canRedo());
    setWindowModified(session_.modified());
}

void MainWindow::mapGenerator()
{
    const auto folder = platform::chooseFile(
        this, {platform::FileDialogRequest::Kind::Folder, texts::generatorFolderDialog, state_.generatorFolder, {}, false});
    if (!folder || folder->empty()) {
        state_.generatorFolder = QDir::currentPath().toStdString();
        return;
    }
    state_.generatorFolder = *folder;
    generateMaps(*folder);
}

void MainWindow::generateMaps(const std::string& folder)
{
    const std::filesystem::path chosen = platform::toPath(folder);
    // The loop does not run while the pictures are made: the window is disabled and only the
    // progress window changes.
    const bool looping = timer_.isActive();
    timer_.stop();
    setEnabled(false);
    generator::GenerationResult result;
    {
        generator::ProgressWindow progress(this);
        mapScreen_->renderMapView();
        platform::QtTextPainter labels(labelFont_);
        result = generator::generateMaps(session_.data(), chosen, &labels, &progress);
        setEnabled(true);
    }
    if (looping)
        timer_.start();
    // A picture that could not be written keeps its old one in place: the user is told which,
    // all of them in one message.
    if (!result.ok()) {
        std::string list = texts::saveFailed;
        for (const std::string& failure : result.failures)
            list += "\r\n" + failure;
        showError(list, this);
    }
    // A folder that could not be made is not there to be opened.
    if (!result.mapsFolderMade)
        return;
    const QString maps = QString::fromStdU16String((chosen / "maps").u16string());
    if (hooks_.openFolder)
        hooks_.openFolder(maps);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(maps));
}

void MainWindow::startStringsEditor()
{
    // By its bare name, without a shell and without waiting: the editor needs nothing from it.
    const QString program = QString::fromLatin1(texts::stringsEditor);
    const bool started = hooks_.start ? hooks_.start(program) : QProcess::startDetached(program, {});
    if (!started)
        showError(texts::stringsEditorMissing, this);
}

void MainWindow::checkCampaign()
{
    if (!checkWindow_) {
        checkWindow_ = new CheckWindow(session_, this);
        checkWindow_->showFinding = [this](const campaign::Finding& f) { showFinding(f); };
        checkWindow_->placeBesideOwner();
    }
    checkWindow_->refresh();
    checkWindow_->show();
    checkWindow_->raise();
    checkWindow_->activateWindow();
}

void MainWindow::showFinding(const campaign::Finding& finding)
{
    const FindingTarget target = findingTarget(session_.data(), finding);
    if (target.tile)
        centreViewOn(state_, *target.tile, session_.data().layers[campaign::LayerIndex::Regions].height());
    if (target.region) {
        state_.selectedColour = target.region->colour;
        regionsTab_->showRegion(target.region); // prepares the view again, outline and all
        tabs_->setCurrentWidget(regionsTab_);
    } else {
        session_.refreshMapView();
    }
    mapScreen_->renderMapView();
}

void MainWindow::backgroundColour()
{
    const unsigned current = campaign::pixelFromColour(state_.backgroundColour);
    if (const auto chosen = platform::chooseColour(this, current))
        state_.backgroundColour = campaign::colourFromPixel(*chosen);
}

void MainWindow::help() { showInformation(texts::helpText, this); }

void MainWindow::about() { showAbout(this); }

} // namespace editor
