// The "Cartes" tab on Qt.
#include "maps_tab.h"

#include "panel_widgets.h"
#include "editor/texts.h"

#include "campaign/colour.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace editor {

namespace {

constexpr int colourBoxSide = 70;
// The chooser of the drawing frame offers five layers, one more than the four radio buttons of the
// main layer frame; both take their names from the start of the same `texts::layerNames`.
constexpr int drawingLayerCount = 5;


// The tab is narrow and the legend's longest entry nearly fills it: the frames keep thin margins.
constexpr int margin = 4;

QGroupBox* frame(const char* title, QWidget* parent) { return new QGroupBox(uiText(title), parent); }

// Built on the box, the grid becomes the box's own layout, so the box owns it and every widget
// added to it becomes a child of the box.
QGridLayout* frameGrid(QGroupBox* box)
{
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setSpacing(margin);
    return grid;
}

} // namespace

// The display frame must be made before `syncZoomButtons`, which uses the two zoom buttons. The
// legend list is still empty at the end: `selectDrawingLayer` is what fills it.
MapsTab::MapsTab(EditorSession& session, RegionPanelHooks& regionPanel, QWidget* parent)
    : QWidget(parent), session_(session), regionPanel_(regionPanel)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin / 2, margin, margin / 2, margin);
    column->setSpacing(margin);
    column->addWidget(makeDisplayFrame());
    column->addWidget(makeMainLayerFrame());
    column->addWidget(makeOverlaysFrame());
    column->addWidget(makeDrawingFrame());
    column->addStretch(1);
    syncZoomButtons();
}

QPushButton* MapsTab::makeToggle(const char* label)
{
    auto* button = new QPushButton(uiText(label));
    button->setCheckable(true);
    return button;
}

QWidget* MapsTab::makeDisplayFrame()
{
    QGroupBox* box = frame(texts::displayFrame, this);
    QGridLayout* grid = frameGrid(box);
    zoomIn_ = makeToggle(texts::zoomIn);
    zoomOut_ = new QPushButton(uiText(texts::zoomOut));
    QPushButton* vertexGrid = makeToggle(texts::vertexGrid);
    QPushButton* positionGrid = makeToggle(texts::positionGrid);
    grid->addWidget(zoomIn_, 0, 0);
    grid->addWidget(zoomOut_, 0, 1);
    grid->addWidget(vertexGrid, 1, 0);
    grid->addWidget(positionGrid, 1, 1);
    connect(zoomIn_, &QPushButton::clicked, this, &MapsTab::zoomInPressed);
    connect(zoomOut_, &QPushButton::clicked, this, &MapsTab::zoomOutPressed);
    // Each grid has one bit and a click flips that bit alone: with both grids on the flags are 3,
    // and a click here leaves 2, the position grid.
    connect(vertexGrid, &QPushButton::clicked, this, [this] { session_.state.gridFlags ^= 1u; });
    connect(positionGrid, &QPushButton::clicked, this, [this] { session_.state.gridFlags ^= 2u; });
    return box;
}

QWidget* MapsTab::makeMainLayerFrame()
{
    QGroupBox* box = frame(texts::mainLayerFrame, this);
    QGridLayout* grid = frameGrid(box);
    auto* options = new QButtonGroup(box);
    // The button's id is the layer's number, so `idClicked` can cast it straight back to a
    // `LayerIndex`. Two to a row: layer 3 goes to row 1, column 1.
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(uiText(texts::layerNames[i]));
        option->setChecked(i == int(session_.state.mainLayer));
        options->addButton(option, i);
        grid->addWidget(option, i / 2, i % 2);
    }
    connect(options, &QButtonGroup::idClicked, this,
            [this](int id) { session_.state.mainLayer = campaign::LayerIndex(id); });
    return box;
}

QWidget* MapsTab::makeOverlaysFrame()
{
    QGroupBox* box = frame(texts::overlaysFrame, this);
    QGridLayout* grid = frameGrid(box);
    for (int i = 0; i < 4; ++i) {
        auto* overlay = new QCheckBox(uiText(texts::overlayNames[i]));
        // Set before the connection below, so that showing the starting state does not write it
        // back.
        overlay->setChecked(session_.state.overlays[std::size_t(i)]);
        grid->addWidget(overlay, i / 2, i % 2);
        // The frame reads the box's state: the state follows the box, nothing else happens.
        connect(overlay, &QCheckBox::toggled, this,
                [this, i](bool on) { session_.state.overlays[std::size_t(i)] = on; });
    }
    return box;
}

QWidget* MapsTab::makeDrawingFrame()
{
    QGroupBox* box = frame(texts::drawingFrame, this);
    QGridLayout* grid = frameGrid(box);
    pencil_ = makeToggle(texts::pencil);
    QPushButton* brush = makeToggle(texts::brush);
    brush->setEnabled(false); // the brush has a cursor picture but never a function
    fill_ = makeToggle(texts::fill);
    picker_ = makeToggle(texts::picker);
    int row = 0;
    for (QPushButton* toggle : {pencil_, brush, fill_, picker_})
        grid->addWidget(toggle, row++, 0);
    // `clicked` comes from a user's click and not from `setChecked`, so `toolPressed` can let the
    // other toggles up without running their handlers. `down` is the toggle's state after the
    // click.
    connect(pencil_, &QPushButton::clicked, this, [this](bool down) { toolPressed(pencil_, ToolMode::Pencil, down); });
    connect(fill_, &QPushButton::clicked, this, [this](bool down) { toolPressed(fill_, ToolMode::Fill, down); });
    connect(picker_, &QPushButton::clicked, this, [this](bool down) { toolPressed(picker_, ToolMode::Picker, down); });

    layerChooser_ = new QComboBox;
    // The first item added makes index 0 current. The chooser is connected only at the end of this
    // method, since `selectDrawingLayer` needs the legend list, the slider and the colour fields,
    // which do not exist yet.
    for (int i = 0; i < drawingLayerCount; ++i)
        layerChooser_->addItem(uiText(texts::layerNames[i]));
    grid->addWidget(layerChooser_, 0, 1, 1, 2);
    colourBox_ = new QFrame;
    colourBox_->setFixedSize(colourBoxSide, colourBoxSide);
    colourBox_->setFrameStyle(QFrame::Box | QFrame::Plain);
    colourBox_->setAutoFillBackground(true);
    // The colour box spans rows 1 to 3, beside the toggles and under the chooser; the empty third
    // column takes the spare width.
    grid->addWidget(colourBox_, 1, 1, 3, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->setColumnStretch(2, 1);

    // The legend and the slider share one place; one of them is hidden.
    legendList_ = new QComboBox;
    heightSlider_ = new QSlider(Qt::Horizontal);
    heightSlider_->setRange(0, 355);
    grid->addWidget(legendList_, 4, 0, 1, 3);
    grid->addWidget(heightSlider_, 4, 0, 1, 3);
    heightSlider_->hide();

    auto* fields = new QHBoxLayout;
    const char* names[] = {texts::red, texts::green, texts::blue};
    for (std::size_t i = 0; i < colourFields_.size(); ++i) {
        auto* label = new QLabel(uiText(names[i]));
        auto* field = new QLineEdit;
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 10);
        label->setBuddy(field);
        fields->addWidget(label);
        fields->addWidget(field);
        // Space goes between the fields but not after the last: three fields, two stretches.
        if (i + 1 < colourFields_.size())
            fields->addStretch(1);
        colourFields_[i] = field;
    }
    grid->addLayout(fields, 5, 0, 1, 3);

    connect(layerChooser_, &QComboBox::currentIndexChanged, this,
            [this](int index) { selectDrawingLayer(campaign::LayerIndex(index)); });
    // `activated` tells only of the user's choices, whereas the slider's `valueChanged` also fires
    // when the code moves it, so code that only shows a value must block the slider's signals.
    connect(legendList_, &QComboBox::activated, this, &MapsTab::legendChosen);
    connect(heightSlider_, &QSlider::valueChanged, this, &MapsTab::sliderMoved);
    return box;
}

void MapsTab::syncZoomButtons()
{
    const ZoomButtons buttons = zoomButtons(session_.state);
    zoomIn_->setEnabled(buttons.zoomInEnabled);
    zoomIn_->setChecked(buttons.zoomInDown);
    zoomOut_->setEnabled(buttons.zoomOutEnabled);
}

// The click has already flipped the button, but the tool mode decides: `syncZoomButtons` sets the
// button again from the state. The other toggles go up only if the zoom tool is now on, as this
// click may have turned it off.
void MapsTab::zoomInPressed()
{
    toggleZoomTool(session_.state);
    if (session_.state.toolMode == ToolMode::Zoom) {
        releaseToolToggles();
        if (regionPanel_.releaseMoveToggles)
            regionPanel_.releaseMoveToggles();
    }
    syncZoomButtons();
}

void MapsTab::zoomOutPressed()
{
    // The view and the grids are prepared again only if the zoom changed; the buttons are
    // synchronised either way.
    if (zoomOut(session_.state)) {
        session_.refreshMapView();
        session_.rebuildGrids();
    }
    syncZoomButtons();
}

// Keeps at most one drawing toggle down, and the tool mode in step with it. Letting the active
// toggle up goes back to the pointer.
void MapsTab::toolPressed(QPushButton* toggle, ToolMode mode, bool down)
{
    if (!down) {
        session_.state.toolMode = ToolMode::Pointer;
        return;
    }
    session_.state.toolMode = mode;
    for (QPushButton* other : {pencil_, fill_, picker_})
        if (other != toggle)
            other->setChecked(false);
    // The hook may be empty, and calling an empty one would throw.
    if (regionPanel_.releaseMoveToggles)
        regionPanel_.releaseMoveToggles();
    syncZoomButtons(); // lets "Zoomer" up
}

void MapsTab::releaseToolToggles()
{
    for (QPushButton* toggle : {pencil_, fill_, picker_})
        toggle->setChecked(false);
}

// Reads the toggles, not `toolMode`. `MapScreen` asks this while the button is held, but goes by
// `toolMode` when it is released, so the two must change together.
MapsTab::DrawingTool MapsTab::drawingTool() const
{
    if (pencil_->isChecked())
        return DrawingTool::Pencil;
    if (fill_->isChecked())
        return DrawingTool::Fill;
    if (picker_->isChecked())
        return DrawingTool::Picker;
    return DrawingTool::None;
}

// The names were added in layer order, so the chooser's index is the layer's number.
campaign::LayerIndex MapsTab::drawingLayer() const { return campaign::LayerIndex(layerChooser_->currentIndex()); }

// Runs from the chooser's signal and from direct calls. The chooser is blocked while it is set, or
// a direct call would run all this a second time through `currentIndexChanged`.
void MapsTab::selectDrawingLayer(campaign::LayerIndex layer)
{
    {
        const QSignalBlocker quiet(layerChooser_);
        layerChooser_->setCurrentIndex(int(layer));
    }
    // The legend comes first: the list's rows, which of the two controls is visible and the choice
    // shown are all read from it.
    legend_ = fillLegend(layer, session_.data(), session_.state);
    {
        const QSignalBlocker quiet(legendList_);
        legendList_->clear();
        for (const LegendEntry& entry : legend_.entries)
            legendList_->addItem(QString::fromStdString(entry.name));
        // The whole list drops down at once, as many rows as entries.
        legendList_->setMaxVisibleItems(std::max(1, int(legend_.entries.size())));
    }
    legendList_->setVisible(!legend_.slider);
    heightSlider_->setVisible(legend_.slider);
    showLegendChoice();
    showToolColour();
}

void MapsTab::legendChosen(int index)
{
    // An index outside the legend, such as the -1 of an empty list, changes nothing.
    if (index < 0 || index >= int(legend_.entries.size()))
        return;
    legend_.selected = index;
    session_.state.toolColour = legend_.entries[std::size_t(index)].colour;
    showToolColour();
}

void MapsTab::sliderMoved(int value)
{
    legend_.sliderValue = value;
    session_.state.toolColour = heightSliderColour(value);
    showToolColour();
}

void MapsTab::selectRegionEntry(campaign::Colour colour)
{
    if (drawingLayer() != campaign::LayerIndex::Regions || legend_.entries.empty())
        return;
    // The region's entry is the legend's last. Its colour is set before `legendChosen` copies it
    // to the tool colour; that method does not move the list, hence `showLegendChoice` afterwards.
    legend_.entries.back().colour = colour;
    legendChosen(int(legend_.entries.size()) - 1);
    showLegendChoice();
}

void MapsTab::pressPencil()
{
    // `setChecked` emits no `clicked`, so the handler is called by hand.
    pencil_->setChecked(true);
    toolPressed(pencil_, ToolMode::Pencil, true);
}

bool MapsTab::pickColour()
{
    // When the picker finds nothing to take, the widgets stay as they are.
    if (!applyPicker(session_.data().layers, drawingLayer(), session_.state, legend_))
        return false;
    showLegendChoice();
    showToolColour();
    return true;
}

void MapsTab::showLegendChoice()
{
    // Without the block, `setValue` would reach `sliderMoved`, which would replace a colour just
    // picked with the one computed from the slider's position.
    const QSignalBlocker quietList(legendList_);
    const QSignalBlocker quietSlider(heightSlider_);
    if (legend_.slider)
        heightSlider_->setValue(legend_.sliderValue);
    else
        legendList_->setCurrentIndex(legend_.selected);
}

void MapsTab::showToolColour()
{
    const campaign::Colour colour = session_.state.toolColour;
    const int parts[] = {campaign::redOf(colour), campaign::greenOf(colour), campaign::blueOf(colour)};
    QPalette palette = colourBox_->palette();
    // The box fills its own background, so the palette's window colour is what shows.
    palette.setColor(QPalette::Window, QColor(parts[0], parts[1], parts[2]));
    colourBox_->setPalette(palette);
    for (std::size_t i = 0; i < colourFields_.size(); ++i)
        colourFields_[i]->setText(QString::number(parts[i]));
}

} // namespace editor
