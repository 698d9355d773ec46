// The "Cartes" tab: the view's controls (zoom, grids, main layer, overlays) and the drawing
// tools' (the tool toggles, the drawing layer, the legend or the height slider, the tool colour).
#pragma once

#include "editor/drawing_tools.h"
#include "editor/editor_session.h"
#include "editor/region_hooks.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace editor {

class MapsTab : public QWidget {
    Q_OBJECT
public:
    enum class DrawingTool { None, Pencil, Fill, Picker };

    MapsTab(EditorSession& session, RegionPanelHooks& regionPanel, QWidget* parent = nullptr);

    // "Zoomer" and "Dézoomer" as the zoom and the tool are now.
    void syncZoomButtons();

    // The drawing layer chosen in the chooser, with its legend (fillLegend) and tool colour.
    void selectDrawingLayer(campaign::LayerIndex layer);
    campaign::LayerIndex drawingLayer() const;
    const Legend& legend() const { return legend_; }
    // The tool whose toggle is down.
    DrawingTool drawingTool() const;
    // Lets "Dessiner", "Remplir" and "Prélever" up; the caller sets the tool mode.
    void releaseToolToggles();
    // The regions legend's "Région" entry takes `colour` and is chosen, with the tool colour.
    void selectRegionEntry(campaign::Colour colour);
    // "Dessiner" pressed down, as a click would.
    void pressPencil();
    // The picker on the drawing layer at the hover position: the tool colour, the legend entry or
    // the slider shown, without their own actions. False outside the layer.
    bool pickColour();

private:
    QWidget* makeDisplayFrame();
    QWidget* makeMainLayerFrame();
    QWidget* makeOverlaysFrame();
    QWidget* makeDrawingFrame();
    QPushButton* makeToggle(const char* text);

    void zoomInPressed();
    void zoomOutPressed();
    void toolPressed(QPushButton* toggle, ToolMode mode, bool down);
    void legendChosen(int index);
    void sliderMoved(int value);
    // The legend entry or the slider position as the legend says, without their actions.
    void showLegendChoice();
    void showToolColour();

    EditorSession& session_;
    RegionPanelHooks& regionPanel_;
    Legend legend_;

    QPushButton* zoomIn_;
    QPushButton* zoomOut_;
    QPushButton* pencil_;
    QPushButton* fill_;
    QPushButton* picker_;
    QComboBox* layerChooser_;
    QComboBox* legendList_;
    QSlider* heightSlider_;
    QFrame* colourBox_;
    std::array<QLineEdit*, 3> colourFields_{};
};

} // namespace editor
