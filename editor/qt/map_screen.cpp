// The map view's mouse and frames on Qt.
#include "map_screen.h"

#include "editor/map_mouse.h"
#include "editor/texts.h"

#include "platform/qt/drawing_screen.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>

namespace editor {

MapScreen::MapScreen(platform::DrawingScreen& screen, QWidget& client, EditorSession& session, MapsTab& tab,
                     RegionPanelHooks& regionPanel)
    : QObject(&screen), screen_(screen), client_(client), session_(session), tab_(tab), regionPanel_(regionPanel)
{
    // The button may be let go over any window of the application, a message box's too, so its
    // every mouse event is heard, not the view's alone.
    QCoreApplication::instance()->installEventFilter(this);
}

namespace {

// Events after which the pointer may stand elsewhere.
bool movesPointer(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease: return true;
    default: return false;
    }
}

} // namespace

bool MapScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (movesPointer(event->type()))
        pointerMayMove_ = true;
    if (watched == &screen_ && navigate(event))
        return true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // Whatever event says the button is up ends the hold, the first move after a release
        // made over another program too.
        if (!mouse->buttons().testFlag(Qt::LeftButton))
            leftHeld_ = false;
        if (watched != &screen_ || mouse->button() != Qt::LeftButton)
            break;
        if (event->type() == QEvent::MouseButtonRelease)
            leftReleased_ = true;
        else // a press, or the double click a widget hears in place of a double click's second press
            leftHeld_ = leftPressed_ = true;
        break;
    }
    case QEvent::WindowDeactivate:
        // Another window took the input: the pointer must not stay hidden and held over it, and
        // the map paints again only after a new press on it.
        if (watched == client_.window()) {
            leftHeld_ = leftPressed_ = false;
            releaseMouse();
        }
        break;
    default:
        break;
    }
    return false;
}

bool MapScreen::navigate(QEvent* event)
{
    EditorState& state = session_.state;
    switch (event->type()) {
    case QEvent::Wheel: {
        const auto* wheel = static_cast<const QWheelEvent*>(event);
        // A notch is 120; a touchpad sends smaller steps, which add up to one.
        wheelRest_ += wheel->angleDelta().y();
        const QPoint at = wheel->position().toPoint();
        bool zoomed = false;
        for (; std::abs(wheelRest_) >= wheelNotch; wheelRest_ -= wheelRest_ > 0 ? wheelNotch : -wheelNotch)
            zoomed = zoomAround(state, {at.x(), at.y()}, wheelRest_ > 0) || zoomed;
        if (zoomed) {
            session_.refreshMapView();
            session_.rebuildGrids();
            tab_.syncZoomButtons();
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::MiddleButton) {
            drag_ = Drag{{at.x(), at.y()}, {state.viewOriginX, state.viewOriginY}};
            return true;
        }
        if (!drag_)
            return false;
        if (!mouse->buttons().testFlag(Qt::MiddleButton)) {
            drag_.reset();
            return mouse->button() == Qt::MiddleButton;
        }
        if (event->type() == QEvent::MouseMove) {
            const std::int32_t x = state.viewOriginX, y = state.viewOriginY;
            dragView(state, drag_->origin, drag_->from, {at.x(), at.y()});
            if (x != state.viewOriginX || y != state.viewOriginY)
                session_.refreshMapView();
        }
        return false;
    }
    default:
        return false;
    }
}

MapScreen::MouseSample MapScreen::sample()
{
    // A release that went to a window blocked by a message box reached no widget, but the
    // application's button state has it.
    if (!QGuiApplication::mouseButtons().testFlag(Qt::LeftButton))
        leftHeld_ = false;
    // The pointer is asked where it is only after a mouse event, and twice more after that, to
    // catch its last move: a pointer at rest costs no reading every turn.
    if (pointerMayMove_ || sameReadings_ < 2) {
        const QPoint now = QCursor::pos();
        sameReadings_ = now == pointer_ ? sameReadings_ + 1 : 0;
        pointer_ = now;
        pointerMayMove_ = false;
    }
    const QPoint at = client_.mapFromGlobal(pointer_);
    MouseSample s{{at.x(), at.y()}, leftReleased_, leftHeld_, leftPressed_};
    leftReleased_ = leftPressed_ = false;
    return s;
}

void MapScreen::captureMouse(Point viewMouse)
{
    mouse_ = viewMouse;
    session_.state.mouseInMap = true;
    // The grab keeps the pointer hidden wherever it goes until the view gives it back, and takes
    // the map's clicks whatever the widget under it.
    if (screen_.isVisible())
        screen_.grabMouse(Qt::BlankCursor);
}

void MapScreen::placeMouse(Point viewMouse)
{
    QCursor::setPos(screen_.mapToGlobal(QPoint(viewMouse.x, viewMouse.y)));
    pointerMayMove_ = true;
    captureMouse(viewMouse);
}

void MapScreen::releaseMouse()
{
    if (QWidget::mouseGrabber() == &screen_)
        screen_.releaseMouse();
    session_.state.mouseInMap = false;
    endStroke();
}

void MapScreen::endStroke()
{
    session_.endStroke();
    pencil_.end();
}

void MapScreen::handleMapMouse(const MouseSample& m)
{
    // A stroke is one press, wherever the button was let go; a click just before this press was
    // a stroke of its own.
    if (m.leftPressed || m.leftReleased || !m.leftHeld)
        endStroke();
    if (!session_.state.mouseInMap) {
        if (capturesMouseAt(m.client))
            captureMouse(viewMouseAt(m.client));
        return;
    }
    mouse_ = viewMouseAt(m.client);
    if (releasesMouseAt(mouse_)) {
        releaseMouse();
        return;
    }
    updateHover(session_.state, session_.data().layers, mouse_);
    // A press counts once however short it was: a click that began and ended between two turns
    // paints, fills or picks as a held button does.
    if (m.leftPressed || m.leftHeld)
        applyDrawingTool();
    if (m.leftReleased)
        leftButtonReleased();
}

void MapScreen::leftButtonReleased()
{
    EditorState& state = session_.state;
    switch (state.toolMode) {
    case ToolMode::Zoom:
        if (zoomInAt(state, mouse_)) {
            session_.refreshMapView();
            session_.rebuildGrids();
        }
        tab_.syncZoomButtons();
        break;
    case ToolMode::Pointer: {
        if (state.mainLayer != campaign::LayerIndex::Regions)
            break;
        const RegionClick click = regionClickAt(session_.data(), state);
        if (click.kind == RegionClick::Kind::Nothing)
            break;
        state.selectedColour = click.kind == RegionClick::Kind::Select ? click.region->colour : -1;
        // The panel prepares the view again for the new outline; without a panel, the map does.
        if (regionPanel_.showRegion)
            regionPanel_.showRegion(click.region);
        else
            session_.refreshMapView();
        break;
    }
    case ToolMode::Pencil: {
        const Point tile{state.hoverTileX, state.hoverTileY};
        switch (regionPanel_.move()) {
        case RegionPanelHooks::Move::Settlement:
            if (regionPanel_.moveSettlement)
                regionPanel_.moveSettlement(tile);
            session_.refreshMapView();
            break;
        case RegionPanelHooks::Move::Port:
            if (regionPanel_.movePort)
                regionPanel_.movePort(tile);
            session_.refreshMapView();
            break;
        case RegionPanelHooks::Move::None:
            break; // the pencil drew while the button was held; the release adds nothing
        }
        break;
    }
    default:
        break;
    }
}

void MapScreen::applyDrawingTool()
{
    const campaign::LayerIndex layer = tab_.drawingLayer();
    switch (tab_.drawingTool()) {
    // Every turn of one press adds to the same edit, so that the stroke is taken back whole.
    case MapsTab::DrawingTool::Pencil:
        session_.apply(texts::strokeEdit, [&](Change& change) { pencil_.paint(change, layer); },
                       EditorSession::Joining::Stroke);
        break;
    case MapsTab::DrawingTool::Fill:
        session_.apply(texts::fillEdit, [&](Change& change) { applyFill(change, layer); },
                       EditorSession::Joining::Stroke);
        break;
    case MapsTab::DrawingTool::Picker:
        tab_.pickColour();
        break;
    case MapsTab::DrawingTool::None:
        break;
    }
}

void MapScreen::renderMapView()
{
    if (const platform::Image* frame = session_.frameToPresent(mouse_))
        screen_.present(*frame);
}

} // namespace editor
