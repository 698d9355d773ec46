// The map view's mouse and frames on Qt.
#include "map_screen.h"

#include "editor/map_mouse.h"
#include "editor/texts.h"

#include "platform/qt/drawing_screen.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace editor {

MapScreen::MapScreen(platform::DrawingScreen& screen, QWidget& client, EditorSession& session, MapsTab& tab,
                     RegionPanelHooks& regionPanel)
    : QObject(&screen), screen_(screen), client_(client), session_(session), tab_(tab), regionPanel_(regionPanel)
{
    // The application's filter sees every event of every widget first, also the mouse moves over
    // widgets that do not track the mouse, which Qt drops after the filters.
    qApp->installEventFilter(this);
}

bool MapScreen::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pointerMayMove_ = true;
        if (watched == &screen_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            leftHeld_ = true;
        break;
    case QEvent::MouseButtonRelease:
        pointerMayMove_ = true;
        if (watched == &screen_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            leftHeld_ = false;
            leftReleased_ = true;
        }
        break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
        pointerMayMove_ = true;
        break;
    case QEvent::WindowDeactivate:
        // Another window took the input: the pointer must not stay hidden and held over it.
        if (watched == client_.window())
            releaseMouse();
        break;
    default:
        break;
    }
    return false;
}

MapScreen::MouseSample MapScreen::sample()
{
    if (pointerMayMove_ || sameReadings_ < 2) {
        const QPoint now = QCursor::pos();
        sameReadings_ = now == pointer_ ? sameReadings_ + 1 : 0;
        pointer_ = now;
        pointerMayMove_ = false;
    }
    const QPoint at = client_.mapFromGlobal(pointer_);
    MouseSample s{{at.x(), at.y()}, leftReleased_, leftHeld_};
    leftReleased_ = false;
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
    session_.endStroke();
}

void MapScreen::handleMapMouse(const MouseSample& m)
{
    // A stroke ends with its press, wherever the button was let go.
    if (m.leftReleased || !m.leftHeld)
        session_.endStroke();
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
    if (m.leftReleased)
        leftButtonReleased();
    else if (m.leftHeld)
        applyDrawingTool();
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
        session_.apply(texts::strokeEdit, [&](Change& change) { applyPencil(change, layer); },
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
