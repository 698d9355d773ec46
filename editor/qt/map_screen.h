// The map view on Qt: takes the mouse when the pointer enters the map and gives it back at the
// edge, hides the system pointer while the view draws its own cursor, runs the view's and the
// tools' mouse rules each turn, and hands the drawing screen a frame only when the picture changed.
#pragma once

#include "editor/drawing_tools.h"
#include "editor/editor_session.h"
#include "maps_tab.h"
#include "editor/region_hooks.h"
#include "editor/view_geometry.h"

#include <QObject>
#include <QPoint>

#include <optional>

class QWidget;

namespace platform {
class DrawingScreen;
}

namespace editor {

class MapScreen : public QObject {
    Q_OBJECT
public:
    // `client` is the main window's client area, the parent of `screen`.
    MapScreen(platform::DrawingScreen& screen, QWidget& client, EditorSession& session, MapsTab& tab,
              RegionPanelHooks& regionPanel);

    // The mouse of one turn: where the pointer is in the client area, whether the left button was
    // let go since the last turn, whether it is held, and whether it was pressed since the last
    // turn (a click between two turns is neither held nor lost).
    struct MouseSample {
        Point client;
        bool leftReleased = false;
        bool leftHeld = false;
        bool leftPressed = false;
    };
    // Reads the pointer and the button events gathered since the last sample. Reading the pointer
    // asks the window system (a round trip to the X server), so a pointer at rest (the same place
    // three readings in a row, and no mouse event since) is not asked again until a mouse event
    // reaches the program: a pointer that moves over its windows, or that the view has taken,
    // always sends one.
    MouseSample sample();

    // handleMapMouse for one turn.
    void handleMapMouse(const MouseSample& mouse);
    // renderMapView: the frame of this turn, presented only when it differs from the one shown.
    void renderMapView();

    // The view takes the mouse with its own mouse at `viewMouse`, or gives it back to the system.
    void captureMouse(Point viewMouse);
    void releaseMouse();
    // Takes the mouse with the pointer moved to `viewMouse` of the view.
    void placeMouse(Point viewMouse);
    Point mouse() const { return mouse_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The wheel zooms around the pointer and the middle button drags the map; true when the event
    // was one of those and is used up.
    bool navigate(QEvent* event);
    void leftButtonReleased();
    void applyDrawingTool();
    // The button's stroke is over: the next turn's pencil starts an edit and a line of its own.
    void endStroke();

    platform::DrawingScreen& screen_;
    QWidget& client_;
    EditorSession& session_;
    MapsTab& tab_;
    RegionPanelHooks& regionPanel_;
    Point mouse_; // the view's mouse, 0..511 each way
    static constexpr int wheelNotch = 120;
    int wheelRest_ = 0;
    struct Drag {
        Point from;   // where the middle button went down, in the view
        Point origin; // the view's origin then
    };
    std::optional<Drag> drag_;
    PencilStroke pencil_;
    bool leftReleased_ = false;
    bool leftHeld_ = false;
    bool leftPressed_ = false;
    QPoint pointer_;            // where the pointer was last read, in desktop pixels
    int sameReadings_ = 0;      // how many readings before the last one found it there too
    bool pointerMayMove_ = true; // a mouse event came since the last reading
};

} // namespace editor
