// The editor's main window: the map view, the tab panel, the status bar and the menus, and the
// loop turn that reads the keyboard and redraws the map view.
#pragma once

#include "editor_state.h"

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"

#include "platform/image.h"
#include "platform/key_state.h"

#include <QFont>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenuBar;
class QTabWidget;

namespace platform {
class DrawingScreen;
}

namespace editor {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // What the commands that leave the editor do; tests replace them.
    struct Hooks {
        std::function<void()> quit;                          // QApplication::quit when empty
        std::function<bool(const QString& program)> start;   // QProcess::startDetached when empty
    };

    MainWindow(EditorState& state, Hooks hooks = {});

    // The campaign the save command writes back, and where its files are.
    void setCampaign(const campaign::CampaignData* data, campaign::ResolvedFiles files)
    {
        campaign_ = data;
        files_ = std::move(files);
    }

    // Shows the window centred on the screen.
    void showCentred();
    // Starts the loop's turns (the loop is not running while loading).
    void startLoop();
    // One turn: keyboard, then the map view.
    void turn();

    void setStatus(int field, const QString& text);
    QString status(int field) const;
    QTabWidget* tabs() const { return tabs_; }
    QMenuBar* menus() const { return menuBar_; }
    QWidget* client() const { return client_; }
    platform::DrawingScreen* mapView() const { return mapView_; }
    const QFont& symbolFont() const { return symbolFont_; }
    const QFont& labelFont() const { return labelFont_; }
    // The six cursor pictures, kept for the whole run (black is their transparent colour).
    void setCursors(std::array<platform::Image, 6> cursors) { cursors_ = std::move(cursors); }
    const std::array<platform::Image, 6>& cursors() const { return cursors_; }

    // Menu commands, also reachable through their shortcuts.
    void restart();
    void save();
    void quit();
    void mapGenerator();
    void startStringsEditor();
    void backgroundColour();
    void help();
    void about();

private:
    void createMenus();
    void createStatusBar();
    QAction* addItem(QMenu* menu, const char* text, const char* shortcut, void (MainWindow::*command)());
    // Menus and shortcuts take the mouse back from the map view before they act.
    void releaseMapMouse();
    void renderMapView();

    EditorState& state_;
    Hooks hooks_;
    const campaign::CampaignData* campaign_ = nullptr;
    campaign::ResolvedFiles files_;
    QWidget* client_;
    QMenuBar* menuBar_;
    platform::DrawingScreen* mapView_;
    QTabWidget* tabs_;
    std::array<QLabel*, 4> statusFields_{};
    QFont symbolFont_;
    QFont labelFont_;
    platform::KeyStateTable keys_;
    platform::Image frame_;
    std::array<platform::Image, 6> cursors_;
    QTimer timer_;
};

} // namespace editor
