// The editor's main window: a frame around the map view, the tabs, the status bar and the menus,
// with the loop turn that reads the keyboard and the mouse and shows the map view.
#pragma once

#include "editor/editor_session.h"
#include "campaign/campaign_check.h"
#include "editor/region_hooks.h"

#include "platform/key_state.h"

#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QCloseEvent;
class QLabel;
class QMenuBar;
class QTabWidget;

namespace platform {
class DrawingScreen;
}

namespace editor {

class CheckWindow;
class FactionsTab;
class MapScreen;
class MapsTab;
class OptionsTab;
class RegionsTab;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // What the commands that leave the editor do; tests replace them.
    struct Hooks {
        std::function<void()> quit;                          // QApplication::quit when empty
        std::function<bool(const QString& program)> start;   // QProcess::startDetached when empty
        // QDesktopServices::openUrl when empty; given a default, so hooks listed without it still
        // initialise every member.
        std::function<void(const QString& folder)> openFolder = {};
    };

    // The window edits the session's campaign and shows its view; the session outlives it.
    explicit MainWindow(EditorSession& session);
    MainWindow(EditorSession& session, Hooks hooks);
    ~MainWindow() override;

    // Shows the window centred on the screen.
    void showCentred();
    // Starts the loop's turns (the loop is not running while loading).
    void startLoop();
    // One turn: the keyboard, the map view's mouse (while the window is active), the frame, and
    // the status bar's account of what lies under the mouse.
    void turn();
    // showHoverInfo: the four status fields for the hover positions.
    void showHoverInfo();

    void setStatus(int field, const QString& text);
    QString status(int field) const;
    QTabWidget* tabs() const { return tabs_; }
    QMenuBar* menus() const { return menuBar_; }
    QWidget* client() const { return client_; }
    platform::DrawingScreen* mapView() const { return mapView_; }
    MapScreen& mapScreen() const { return *mapScreen_; }
    MapsTab& mapsTab() const { return *mapsTab_; }
    RegionsTab& regionsTab() const { return *regionsTab_; }
    FactionsTab& factionsTab() const { return *factionsTab_; }
    OptionsTab& optionsTab() const { return *optionsTab_; }
    // What the map view asks of the region panel; the panel fills it in.
    RegionPanelHooks& regionPanel() { return regionPanel_; }
    const QFont& symbolFont() const { return symbolFont_; }
    // The map generator's legend labels: "Arial" 6, 8 pixels high.
    const QFont& labelFont() const { return labelFont_; }

    // Menu commands, also reachable through their shortcuts. Restart and quit, like Escape and
    // the close box, first ask what to do with unsaved changes.
    void restart();
    void save();
    void quit();
    void undo();
    void redo();
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }
    void mapGenerator();
    void startStringsEditor();
    // The campaign check's window, made the first time, shown with the findings as they now are.
    void checkCampaign();
    CheckWindow* checkWindow() const { return checkWindow_; }
    // A finding's place in the editor: its region selected and shown by the regions tab, as a
    // click on the map selects it, and the map view moved so that the place is in the middle.
    void showFinding(const campaign::Finding& finding);
    void backgroundColour();
    void help();
    void about();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    // The undo and redo items and the title's mark as the history now is.
    void showHistory();
    // What undo or redo changed, shown again: the view, and the lists and panels of what changed.
    void showUndone(const Touched& touched);
    // True when the editor may go: nothing is unsaved, or the user chose not to keep it, or chose
    // to save and the save succeeded.
    bool settleUnsaved();
    // The save; true when every file was written.
    bool saveProject(bool confirm);
    // Ends the run.
    void leave();
    void createStatusBar();
    QAction* addItem(QMenu* menu, const char* text, const char* shortcut, void (MainWindow::*command)());
    QAction* addItem(QMenu* menu, const char* text, const QList<QKeySequence>& shortcuts,
                     void (MainWindow::*command)());
    // Menus and shortcuts take the mouse back from the map view before they act.
    void releaseMapMouse();
    // The map pictures of the campaign under `folder`, with their progress window; then the
    // pictures that could not be written, if any, and their folder opened on the desktop.
    void generateMaps(const std::string& folder);

    EditorSession& session_;
    EditorState& state_;
    Hooks hooks_;
    RegionPanelHooks regionPanel_;
    QWidget* client_;
    QMenuBar* menuBar_;
    platform::DrawingScreen* mapView_;
    QTabWidget* tabs_;
    MapsTab* mapsTab_;
    MapScreen* mapScreen_;
    RegionsTab* regionsTab_;
    FactionsTab* factionsTab_;
    OptionsTab* optionsTab_;
    CheckWindow* checkWindow_ = nullptr;
    std::array<QLabel*, 4> statusFields_{};
    bool leaving_ = false; // the run is ending: nothing is left to ask
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QFont symbolFont_;
    QFont labelFont_;
    platform::KeyStateTable keys_;
    QTimer timer_;
};

} // namespace editor
