// The "Régions" tab on Qt.
#include "regions_tab.h"

#include "map_screen.h"
#include "editor/map_view.h"
#include "maps_tab.h"
#include "messages.h"
#include "panel_widgets.h"
#include "editor/texts.h"

#include "campaign/colour.h"
#include "campaign/field_rules.h"
#include "campaign/text_fields.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace editor {

namespace {


// Lets the user edit the campaign's regions in a list with four pages of fields beneath it.
// showRegion carries one region through a RegionForm into the widgets, form() reads them back, and
// the commands change the model through session_.apply before they update the list or fields to
// match. List rows and the model's regions stand in the same order, so a row number is an index
// into both and the two must change together. The selection is kept as a colour in
// session_.state.selectedColour, with a negative value for none. The map's side reaches the panel
// through the hooks set in the constructor.
constexpr int margin = 3;
constexpr int religionRowHeight = 25;
// One religion a row, so that long names show whole beside their spins; from five on, the rows
// would outgrow the page and scroll instead.
constexpr int scrollingReligions = 5;

QGroupBox* frame(const char* title)
{
    auto* box = new QGroupBox(uiText(title));
    return box;
}

// The grid becomes the widget's own layout, so the widget must not have one yet.
QGridLayout* frameGrid(QWidget* box)
{
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setSpacing(margin);
    return grid;
}

// A field for numbers the user changes by other means: coordinates by moving a marker, the total
// by the religion spins. It is wide enough for six digits and 8 pixels more.
QLineEdit* numberField()
{
    auto* f = new QLineEdit(QStringLiteral("0"));
    f->setReadOnly(true);
    f->setFixedWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 8);
    return f;
}

// Drop-downs open 20 pixels a row up to 10 rows, then 200 pixels with a scroll bar.

void fillRows(QListWidget* list, const std::vector<std::string>& rows)
{
    list->clear();
    for (const std::string& row : rows)
        list->addItem(uiText(row));
}

// Shows a row without telling the slots. A row past the end leaves the box blank: with three
// entries, row 2 is shown and row 3 becomes -1. A row of -1 passes through unchanged.
void setCurrent(QComboBox* box, int row)
{
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(row < box->count() ? row : -1);
}

// A religion's name beside its spin: whole where its row holds it, else cut short with its whole
// text in the tooltip. It never asks for width, so no name can push the frame past the panel.
class FittedLabel : public QLabel {
public:
    explicit FittedLabel(const QString& text) : QLabel(text), whole_(text)
    {
        // With the Ignored policy the layout disregards the width of the text and hands the label
        // whatever the spin leaves over.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Set once from the whole name, so that it stays whole while the visible text is cut.
        setAccessibleName(text);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        // Cuts from whole_ and not from the text now shown, so that a label that grows wider gets
        // its letters back.
        const QString shown = fontMetrics().elidedText(whole_, Qt::ElideRight, contentsRect().width());
        setText(shown);
        setToolTip(shown == whole_ ? QString() : whole_);
    }

private:
    QString whole_;
};

} // namespace

// ---- addBuildingDialog ------------------------------------------------------------------------

AddBuildingDialog::AddBuildingDialog(const campaign::CampaignData& data, const std::string& settlementName,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      data_(data), buildings_(dropDown(this, true)), levels_(dropDown(this)),
      ok_(new QPushButton(uiText(texts::ok), this))
{
    setWindowTitle(uiText(texts::addBuildingTitle) + uiText(settlementName));
    setFixedSize(270, 70);
    // dropDown makes its boxes without a parent, and this dialog has no layout that would adopt
    // them, so both are attached and placed by hand.
    buildings_->setParent(this);
    levels_->setParent(this);
    buildings_->setGeometry(5, 5, 180, 25);
    levels_->setGeometry(5, 40, 180, 25);
    ok_->setGeometry(200, 10, 60, 50);
    ok_->setEnabled(false);
    for (const campaign::Building& b : data.buildings)
        buildings_->addItem(uiText(b.name));
    // Comes after the entries are added, since it measures them and counts them.
    sizeDropDown(buildings_);
    // A combo box selects its first entry by itself; -1 makes the user choose one.
    buildings_->setCurrentIndex(-1);
    // activated is sent for the user's choices and not for setCurrentIndex, so clearing a box in
    // code does not run these slots.
    connect(buildings_, &QComboBox::activated, this, &AddBuildingDialog::buildingChosen);
    connect(levels_, &QComboBox::activated, this, [this](int index) { ok_->setEnabled(index >= 0); });
    // chosen_ is set nowhere else in this dialog, so closing it without this button leaves the
    // text that addBuilding tests. The building and its level are joined by one space: "walls" and
    // "stone" give "walls stone".
    connect(ok_, &QPushButton::clicked, this, [this] {
        chosen_ = buildings_->currentText() + QLatin1Char(' ') + levels_->currentText();
        accept();
    });
    // Centres the 270 by 70 dialog on the parent's window by going back 135 and 35 pixels from its
    // centre. Without a parent the position is left to the system.
    if (parent)
        move(parent->window()->geometry().center() - QPoint(width() / 2, height() / 2));
}

// Choosing the same building again returns early, so the level already picked stays. Another
// building refills the levels and disables the OK button until one of them is picked, so a level
// can never be paired with the wrong building.
void AddBuildingDialog::buildingChosen(int index)
{
    if (index == lastBuilding_ || index < 0 || std::size_t(index) >= data_.buildings.size())
        return;
    lastBuilding_ = index;
    levels_->clear();
    // The building keeps its levels in one string, separated by spaces: "a b c" fills three rows.
    // Rows of buildings_ follow data_.buildings, which makes index valid for both.
    for (std::string_view level : campaign::splitAt(data_.buildings[std::size_t(index)].levels, ' '))
        levels_->addItem(QString::fromUtf8(level.data(), qsizetype(level.size())));
    // One more than there are entries, so the list opens whole.
    levels_->setMaxVisibleItems(levels_->count() + 1);
    levels_->setCurrentIndex(-1);
    ok_->setEnabled(false);
}

// ---- the tab ------------------------------------------------------------------------------

RegionsTab::RegionsTab(EditorSession& session, RegionPanelHooks& hooks, MapsTab& maps, MapScreen& screen,
                       QWidget* parent)
    : QWidget(parent), session_(session), hooks_(hooks), maps_(maps), screen_(screen),
      random_(std::random_device{}()), regionList_(new QListWidget), pages_(new QTabWidget)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(margin);
    auto* top = new QHBoxLayout;
    regionList_->setFixedSize(198, 120);
    // Mouse events over the rows go to the list's viewport and not to the list, so the filter has
    // to sit there.
    regionList_->viewport()->installEventFilter(this);
    top->addWidget(regionList_);
    auto* side = new QVBoxLayout;
    side->setSpacing(2);
    for (const char* name : {texts::deselect, texts::newRegion, texts::validate, texts::remove})
        side->addWidget(makeButton(name, this));
    auto* arrows = new QHBoxLayout;
    for (const char* name : {texts::arrowUp, texts::arrowDown})
        arrows->addWidget(makeButton(name, this));
    side->addLayout(arrows);
    top->addLayout(side);
    column->addLayout(top);
    // Beside the fixed list the buttons share what is left of the tab's width.
    for (QPushButton* b : buttons_)
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The four page names fit the tab's width side by side without scroll arrows.
    pages_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));

    // makeProvincePage adds its two buttons to buttons_, so the pages are made after the loop
    // above, which then touches just the six buttons beside the list.
    pages_->addTab(makeProvincePage(), uiText(texts::provinceTab));
    pages_->addTab(makeCommunityPage(), uiText(texts::communityTab));
    pages_->addTab(makeDevelopmentPage(), uiText(texts::developmentTab));
    pages_->addTab(makeMiscPage(), uiText(texts::miscTab));
    column->addWidget(pages_, 1);

    // The colour must be dropped first: with one still set, showRegion(nullptr) would show the
    // selected region again.
    connect(button(texts::deselect), &QPushButton::clicked, this, [this] {
        session_.state.selectedColour = -1;
        showRegion(nullptr);
    });
    connect(button(texts::newRegion), &QPushButton::clicked, this, &RegionsTab::createNew);
    connect(button(texts::validate), &QPushButton::clicked, this, &RegionsTab::validate);
    connect(button(texts::remove), &QPushButton::clicked, this, &RegionsTab::remove);
    connect(button(texts::arrowUp), &QPushButton::clicked, this, [this] { moveRow(true); });
    connect(button(texts::arrowDown), &QPushButton::clicked, this, [this] { moveRow(false); });
    // The panel, the arrows and "Supprimer" act on the row the list highlights however it was
    // chosen (mouse, arrows, Home/End, pages, typing a name's first letters). A click on the row
    // already shown shows it again, dropping what was not validated.
    // A region chosen in the list is brought to the view's centre; one picked on the map stays
    // where the user sees it.
    const auto showRow = [this](QListWidgetItem* item) {
        // The list can keep a current item that is no longer selected, so the selection is checked
        // as well as the row.
        const int row = item ? regionList_->row(item) : -1;
        if (row < 0 || std::size_t(row) >= session_.data().regions.size() || !item->isSelected())
            return;
        const campaign::Region& region = session_.data().regions[std::size_t(row)];
        // The view is moved before showRegion, which ends by refreshing the map view.
        centreViewOn(session_.state, {region.settlement.x, region.settlement.y},
                     session_.data().layers[campaign::LayerIndex::Regions].height());
        showRegion(&region);
    };
    connect(regionList_, &QListWidget::itemSelectionChanged, this,
            [this, showRow] { showRow(regionList_->currentItem()); });
    // itemSelectionChanged stays silent when the row clicked is already selected, so the click
    // needs its own connection.
    connect(regionList_, &QListWidget::itemClicked, this, showRow);

    // The hooks capture this tab, so they must not be called once it is gone.
    hooks_.moveToggle = [this] { return moveToggle(); };
    hooks_.releaseMoveToggles = [this] {
        moveCity_->setChecked(false);
        movePort_->setChecked(false);
    };
    hooks_.moveSettlement = [this](Point tile) { moveSettlementTo(tile); };
    hooks_.movePort = [this](Point tile) { movePortTo(tile); };
    hooks_.showRegion = [this](const campaign::Region* region) { showRegion(region); };
    // The lists and religion spins must exist before a form is shown: the form's rows are indexes
    // into them, and showTotal writes to a field that fillLists has made.
    fillLists();
    showRegion(nullptr);
}

QPushButton* RegionsTab::makeButton(const char* name, QWidget* parent)
{
    auto* b = new QPushButton(uiText(name), parent);
    b->setObjectName(QString::fromUtf8(name));
    buttons_.push_back(b);
    return b;
}

// Returns null for a name that makeButton never got. enableForSelection uses the result unchecked,
// so the names it lists must have been made.
QPushButton* RegionsTab::button(const char* name) const
{
    for (QPushButton* b : buttons_)
        if (b->objectName() == QString::fromUtf8(name))
            return b;
    return nullptr;
}

// Makes a page that begins with a pair of name fields, and hands the page back through the
// reference. firstField picks the pair: 0 fills nameFields_[0] and [1] for the region, 2 fills [2]
// and [3] for the settlement. The caller adds its own frames to the column returned.
QVBoxLayout* RegionsTab::makePage(QWidget*& page, int firstField)
{
    page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(margin, margin, margin, margin);
    QGroupBox* names = frame(texts::nameFrame);
    QGridLayout* grid = frameGrid(names);
    for (int i = 0; i < 2; ++i) {
        // A reference to the array's slot, so the assignment below stores the new field there.
        QLineEdit*& field = nameFields_[std::size_t(firstField + i)];
        field = new QLineEdit;
        grid->addWidget(field, 0, 2 * i);
    }
    grid->addWidget(new QLabel(uiText(texts::slash)), 0, 1);
    column->addWidget(names);
    return column;
}

QWidget* RegionsTab::makeProvincePage()
{
    QWidget* page = nullptr;
    QVBoxLayout* column = makePage(page, 0);
    QGroupBox* colour = frame(texts::colourFrame);
    QGridLayout* grid = frameGrid(colour);
    const char* parts[] = {texts::red, texts::green, texts::blue};
    for (int i = 0; i < 3; ++i) {
        colourSpins_[std::size_t(i)] = rangeSpin(0, 255);
        grid->addWidget(new QLabel(uiText(parts[i])), i, 0);
        grid->addWidget(colourSpins_[std::size_t(i)], i, 1);
        // rangeSpin set the start value before this connection, so showColourBox cannot run before
        // colourBox_ is made below.
        connect(colourSpins_[std::size_t(i)], &QSpinBox::valueChanged, this, &RegionsTab::showColourBox);
    }
    colourBox_ = new QFrame;
    colourBox_->setFixedSize(70, 70);
    colourBox_->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without this the widget would not paint the palette's Window colour, which is where
    // showColourBox puts the preview.
    colourBox_->setAutoFillBackground(true);
    grid->addWidget(colourBox_, 0, 2, 3, 1);
    grid->addWidget(makeButton(texts::randomColour, colour), 3, 0, 1, 2);
    grid->addWidget(makeButton(texts::applyColour, colour), 3, 2);
    connect(button(texts::randomColour), &QPushButton::clicked, this, &RegionsTab::randomColour);
    connect(button(texts::applyColour), &QPushButton::clicked, this, &RegionsTab::applyColour);
    column->addWidget(colour);

    QGroupBox* economy = frame(texts::economyFrame);
    grid = frameGrid(economy);
    farming_ = rangeSpin(0, 20);
    triumph_ = rangeSpin(0, 20);
    grid->addWidget(new QLabel(uiText(texts::farming)), 0, 0);
    grid->addWidget(farming_, 0, 1);
    grid->addWidget(new QLabel(uiText(texts::triumph)), 1, 0);
    grid->addWidget(triumph_, 1, 1);
    column->addWidget(economy);
    column->addStretch(1);
    return page;
}

QWidget* RegionsTab::makeCommunityPage()
{
    QWidget* page = nullptr;
    QVBoxLayout* column = makePage(page, 2);
    QGroupBox* places = frame(texts::coordinatesFrame);
    QGridLayout* grid = frameGrid(places);
    for (int row = 0; row < 2; ++row) {
        grid->addWidget(new QLabel(uiText(row == 0 ? texts::city : texts::port)), row, 0);
        for (int axis = 0; axis < 2; ++axis) {
            QLineEdit* field = numberField();
            // The four fields lie as city x, city y, port x, port y: row 1 and axis 0 give index
            // 2, the port's x. showForm, form and showMarkerMove count on this order.
            coordinates_[std::size_t(2 * row + axis)] = field;
            grid->addWidget(new QLabel(uiText(axis == 0 ? texts::xIs : texts::yIs)), row, 1 + 2 * axis);
            grid->addWidget(field, row, 2 + 2 * axis);
        }
        auto* toggle = new QPushButton(uiText(texts::move));
        toggle->setCheckable(true);
        grid->addWidget(toggle, row, 5);
        (row == 0 ? moveCity_ : movePort_) = toggle;
        // clicked and not toggled: the setChecked calls that release these buttons in code must
        // not run moveToggled.
        connect(toggle, &QPushButton::clicked, this, [this, toggle](bool down) { moveToggled(toggle, down); });
    }
    column->addWidget(places);

    // Stays empty here; buildReligions fills it when the number of religions is known.
    religionsFrame_ = frame(texts::religionsFrame);
    column->addWidget(religionsFrame_);
    column->addStretch(1);
    return page;
}

QWidget* RegionsTab::makeDevelopmentPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(margin, margin, margin, margin);
    QGroupBox* size = frame(texts::sizeFrame);
    QGridLayout* grid = frameGrid(size);
    population_ = rangeSpin(400, 72000, 400);
    level_ = new QComboBox;
    // The rows follow settlementLevelKeywords, so a form's levelRow is an index into that table.
    // The text is passed with its length and so needs no terminating zero.
    for (const auto& keyword : campaign::settlementLevelKeywords)
        level_->addItem(QString::fromUtf8(keyword.text.data(), qsizetype(keyword.text.size())));
    grid->addWidget(new QLabel(uiText(texts::population)), 0, 0);
    grid->addWidget(population_, 0, 1);
    grid->addWidget(new QLabel(uiText(texts::level)), 1, 0);
    grid->addWidget(level_, 1, 1);
    column->addWidget(size);

    QGroupBox* buildings = frame(texts::buildingsFrame);
    grid = frameGrid(buildings);
    kindButton_ = new QPushButton;
    buildingList_ = new QListWidget;
    buildingList_->setFixedSize(248, 70);
    grid->addWidget(new QLabel(uiText(texts::typeButton)), 0, 0);
    grid->addWidget(kindButton_, 0, 1);
    grid->addWidget(buildingList_, 1, 0, 1, 3);
    auto* addBuildingButton = new QPushButton(uiText(texts::add));
    auto* removeBuilding = new QPushButton(uiText(texts::remove));
    grid->addWidget(addBuildingButton, 2, 0, 1, 2);
    grid->addWidget(removeBuilding, 2, 2);
    column->addWidget(buildings);
    // The kind lives in kind_ and the button merely shows it; form() reads the member.
    connect(kindButton_, &QPushButton::clicked, this, [this] {
        kind_ = toggledKind(kind_);
        showKind();
    });
    connect(addBuildingButton, &QPushButton::clicked, this, &RegionsTab::addBuilding);
    // An item that is current but not selected counts as no choice. Deleting a QListWidgetItem
    // takes it out of its list, and the model does not change until validation.
    connect(removeBuilding, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = buildingList_->currentItem(); item && item->isSelected())
            delete item;
        else
            showError(texts::noBuildingSelected, this);
    });

    QGroupBox* resources = frame(texts::resourcesFrame);
    grid = frameGrid(resources);
    resourceList_ = new QListWidget;
    resourceList_->setFixedSize(119, 56);
    resourceField_ = new QLineEdit;
    auto* addResourceButton = new QPushButton(uiText(texts::add));
    auto* removeResource = new QPushButton(uiText(texts::remove));
    grid->addWidget(resourceList_, 0, 0, 3, 1);
    grid->addWidget(resourceField_, 0, 1);
    grid->addWidget(addResourceButton, 1, 1);
    grid->addWidget(removeResource, 2, 1);
    column->addWidget(resources);
    connect(addResourceButton, &QPushButton::clicked, this, &RegionsTab::addResource);
    connect(removeResource, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = resourceList_->currentItem(); item && item->isSelected())
            delete item;
        else
            showError(texts::noResourceSelected, this);
    });
    // These four are kept by pointer because they share the texts "add" and "remove" with each
    // other, and button(texts::remove) finds the one that deletes a region.
    listButtons_ = {addBuildingButton, removeBuilding, addResourceButton, removeResource};
    column->addStretch(1);
    return page;
}

QWidget* RegionsTab::makeMiscPage()
{
    auto* page = new QWidget;
    QGridLayout* grid = frameGrid(page);
    int row = 0;
    // Pairs each label with the address of a member, so that the loop both makes the box and
    // stores it in its place.
    for (auto [label, box] : {std::pair{texts::creatorFaction, &creator_}, std::pair{texts::ownerFaction, &owner_},
                              std::pair{texts::rebels, &rebels_}, std::pair{texts::mercenaries, &mercenaries_},
                              std::pair{texts::musicType, &music_}}) {
        // The four lists of factions, rebels and pools keep to ten rows and scroll beyond.
        *box = dropDown(this, box != &music_);
        grid->addWidget(new QLabel(uiText(label)), row, 0);
        grid->addWidget(*box, row++, 1);
    }
    grid->setRowStretch(row, 1);
    return page;
}

// Fills the lists in the order of the campaign data, because the rows are later used as indexes
// into it. Signals are blocked so that clearing and filling do not show regions on the way. The
// drop-downs lose their choice, so a showRegion has to follow for the panel to show a region's
// values again.
void RegionsTab::fillLists()
{
    const campaign::CampaignData& data = session_.data();
    {
        const QSignalBlocker quiet(regionList_);
        // It is the row number that is kept, not the region, and it is dropped if the new list is
        // too short for it.
        const int row = regionList_->currentRow();
        regionList_->clear();
        for (const campaign::Region& r : data.regions)
            regionList_->addItem(uiText(r.displayName));
        if (row >= 0 && row < regionList_->count())
            regionList_->setCurrentRow(row);
    }
    for (QComboBox* box : {creator_, owner_}) {
        const QSignalBlocker quiet(box);
        box->clear();
        for (const campaign::Faction& f : data.factions)
            box->addItem(uiText(f.displayName));
        sizeDropDown(box);
        box->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker quiet(rebels_);
        rebels_->clear();
        for (const campaign::RebelType& r : data.rebelTypes)
            rebels_->addItem(uiText(r.displayName));
        sizeDropDown(rebels_);
        rebels_->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker quiet(mercenaries_);
        mercenaries_->clear();
        // Row 0 stands for no mercenaries, so pool 0 is at row 1 and pool i at row i + 1.
        mercenaries_->addItem(uiText(texts::noMercenaries));
        for (const campaign::MercenaryPool& p : data.mercenaryPools)
            mercenaries_->addItem(uiText(p.name));
        sizeDropDown(mercenaries_);
        mercenaries_->setCurrentIndex(0);
    }
    {
        const QSignalBlocker quiet(music_);
        music_->clear();
        for (const std::string& m : data.musicTypes)
            music_->addItem(uiText(m));
        music_->setMaxVisibleItems(std::max(1, music_->count()));
        music_->setCurrentIndex(-1);
    }
    // The test of total_ matters for a campaign without religions: zero spins equal zero
    // religions, yet the total field must still be made once.
    if (!total_ || religionSpins_.size() != data.religions.size())
        buildReligions();
}

void RegionsTab::buildReligions()
{
    const std::vector<campaign::Religion>& religions = session_.data().religions;
    // The frame is made again whole: its rows depend on the count only.
    for (QObject* child : religionsFrame_->children())
        if (child->isWidgetType())
            delete child;
    // A widget holds one layout at a time, so the old one has to go before the new column can be
    // installed.
    delete religionsFrame_->layout();
    religionSpins_.clear();
    auto* outer = new QVBoxLayout(religionsFrame_);
    outer->setContentsMargins(margin, margin, margin, margin);
    QWidget* holder = new QWidget;
    QGridLayout* grid = frameGrid(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    const int count = int(religions.size());
    for (int i = 0; i < count; ++i) {
        const std::string& name = religions[std::size_t(i)].displayName;
        QSpinBox* s = rangeSpin(0, 100);
        // A cut label no longer names the spin for a screen reader.
        s->setAccessibleName(uiText(name));
        auto* label = new FittedLabel(uiText(name + " :"));
        label->setBuddy(s);
        grid->addWidget(label, i, 0);
        grid->addWidget(s, i, 1);
        // The grid's spacing of 3 is added between rows, so 25 - 3 = 22 pixels of height bring
        // each row to a pitch of 25.
        grid->setRowMinimumHeight(i, religionRowHeight - margin);
        connect(s, &QSpinBox::valueChanged, this, &RegionsTab::showTotal);
        religionSpins_.push_back(s);
    }
    total_ = numberField();
    // The total takes the row after the last religion, as they fill rows 0 to count - 1.
    grid->addWidget(new QLabel(uiText(texts::total)), count, 0);
    grid->addWidget(total_, count, 1);
    grid->setColumnStretch(0, 1);
    if (count >= scrollingReligions) {
        religionsFrame_->setFixedHeight(138);
        auto* area = new QScrollArea;
        area->setFixedHeight(108);
        area->setWidget(holder);
        // The holder follows the width of the scroll area, which lets the fitted labels use all of
        // it and saves a horizontal bar.
        area->setWidgetResizable(true);
        outer->addWidget(area);
    } else {
        // A fixed 51 pixels and one row height per religion: three religions give 51 + 25 * 3 =
        // 126.
        religionsFrame_->setFixedHeight(51 + religionRowHeight * count);
        outer->addWidget(holder);
    }
    showTotal();
}

// ---- showing ------------------------------------------------------------------------------

void RegionsTab::showRegion(const campaign::Region* region)
{
    // A region given is selected and shown. With null, the region of the selected colour is shown
    // again, which drops edits not validated; with no selection either, the panel is emptied. If
    // no region has the selected colour, the user is told and the panel stays as it was.
    EditorState& state = session_.state;
    if (!region && state.selectedColour >= 0) {
        region = selectedRegion(session_.data(), state);
        if (!region) {
            showError(texts::regionNotFound, this);
            return;
        }
    }
    if (region) {
        state.selectedColour = region->colour;
        showForm(regionForm(session_.data(), *region));
        // The row comes from pointer arithmetic, so region must point into session_.data().regions
        // and never at a copy.
        selectRow(int(region - session_.data().regions.data()));
        // While the region layer is being drawn, its entry on the maps tab follows the selection,
        // so that both name the same region.
        if (maps_.drawingLayer() == campaign::LayerIndex::Regions)
            maps_.selectRegionEntry(region->colour);
        resourceField_->clear();
    } else {
        showForm(emptyRegionForm(session_.data()));
        selectRow(-1);
    }
    enableForSelection(region != nullptr);
    session_.refreshMapView();
    // Showing a region ends a move in progress and returns to the pointer, so a caller that wants
    // another tool must choose it afterwards, as createNew does.
    releaseToggles();
}

void RegionsTab::showForm(const RegionForm& f)
{
    // Kept for form(), which compares the widgets with it to return untouched text and rows in
    // their original bytes.
    shown_ = f;
    nameFields_[0]->setText(uiText(f.name));
    nameFields_[1]->setText(uiText(f.displayName));
    nameFields_[2]->setText(uiText(f.settlementName));
    nameFields_[3]->setText(uiText(f.settlementDisplayName));
    const int places[] = {f.cityX, f.cityY, f.portX, f.portY};
    for (std::size_t i = 0; i < coordinates_.size(); ++i)
        coordinates_[i]->setText(QString::number(places[i]));
    triumph_->setValue(f.triumphValue);
    farming_->setValue(f.farmingLevel);
    {
        // Blocked so that the box does not pass through mixtures of the old and new colours;
        // showColourBox runs once when all three parts are set.
        const QSignalBlocker r(colourSpins_[0]), g(colourSpins_[1]), b(colourSpins_[2]);
        colourSpins_[0]->setValue(campaign::redOf(f.colour));
        colourSpins_[1]->setValue(campaign::greenOf(f.colour));
        colourSpins_[2]->setValue(campaign::blueOf(f.colour));
    }
    showColourBox();
    setCurrent(creator_, f.creatorRow);
    setCurrent(owner_, f.ownerRow);
    setCurrent(rebels_, f.rebelRow);
    setCurrent(mercenaries_, f.mercenaryRow);
    setCurrent(music_, f.musicRow);
    population_->setValue(f.population);
    setCurrent(level_, f.levelRow);
    kind_ = f.kind;
    showKind();
    fillRows(buildingList_, f.buildings);
    fillRows(resourceList_, f.resources);
    for (std::size_t i = 0; i < religionSpins_.size(); ++i) {
        const QSignalBlocker quiet(religionSpins_[i]);
        // Spins beyond the form's shares show 0: with three spins and two shares, the third is 0.
        // The blocker leaves the sum to the single showTotal below.
        religionSpins_[i]->setValue(i < f.religionShares.size() ? f.religionShares[i] : 0);
    }
    showTotal();
}

// Gathers what the panel shows without changing the model. The drop-downs give row numbers, with
// -1 for a blank box. Texts are compared with shown_, so this belongs with the form last given to
// showForm.
RegionForm RegionsTab::form() const
{
    RegionForm f;
    f.name = modelText(nameFields_[0]->text(), shown_.name);
    f.displayName = modelText(nameFields_[1]->text(), shown_.displayName);
    f.settlementName = modelText(nameFields_[2]->text(), shown_.settlementName);
    f.settlementDisplayName = modelText(nameFields_[3]->text(), shown_.settlementDisplayName);
    // The coordinates exist in the panel as text alone, so they are read back from the fields that
    // showForm and showMarkerMove wrote.
    f.cityX = coordinates_[0]->text().toInt();
    f.cityY = coordinates_[1]->text().toInt();
    f.portX = coordinates_[2]->text().toInt();
    f.portY = coordinates_[3]->text().toInt();
    f.triumphValue = triumph_->value();
    f.farmingLevel = farming_->value();
    f.colour = campaign::colourFromRgb(colourSpins_[0]->value(), colourSpins_[1]->value(), colourSpins_[2]->value());
    f.creatorRow = creator_->currentIndex();
    f.ownerRow = owner_->currentIndex();
    f.rebelRow = rebels_->currentIndex();
    f.mercenaryRow = mercenaries_->currentIndex();
    f.musicRow = music_->currentIndex();
    f.population = population_->value();
    f.levelRow = level_->currentIndex();
    f.kind = kind_;
    f.buildings = modelRows(*buildingList_, shown_.buildings);
    f.resources = modelRows(*resourceList_, shown_.resources);
    for (const QSpinBox* s : religionSpins_)
        f.religionShares.push_back(s->value());
    return f;
}

void RegionsTab::showColourBox()
{
    QPalette palette = colourBox_->palette();
    palette.setColor(QPalette::Window,
                     QColor(colourSpins_[0]->value(), colourSpins_[1]->value(), colourSpins_[2]->value()));
    colourBox_->setPalette(palette);
}

// Adds up the spins and turns the number red when religionTotalIsRight rejects it. The colour is a
// hint: nothing is refused here.
void RegionsTab::showTotal()
{
    std::vector<int> shares;
    for (const QSpinBox* s : religionSpins_)
        shares.push_back(s->value());
    const int sum = religionTotal(shares);
    total_->setText(QString::number(sum));
    QPalette palette = total_->palette();
    palette.setColor(QPalette::Text, religionTotalIsRight(sum) ? QColor(0, 0, 0) : QColor(255, 0, 0));
    total_->setPalette(palette);
}

void RegionsTab::showKind()
{
    kindButton_->setText(uiText(kind_ == SettlementKind::Castle ? texts::kindCastle
                              : kind_ == SettlementKind::Town ? texts::kindTown
                                                              : texts::kindNone));
}

// Creating a region stays possible without a selection, so its button is not in the list. The move
// buttons and the colour buttons are not either: moveToggled and applyColour deal with a missing
// selection themselves.
void RegionsTab::enableForSelection(bool on)
{
    for (const char* name : {texts::deselect, texts::validate, texts::remove, texts::arrowUp, texts::arrowDown})
        button(name)->setEnabled(on);
    kindButton_->setEnabled(on);
    for (QPushButton* b : listButtons_)
        b->setEnabled(on);
}

// Highlights a row without showing its region. Unblocked, the change of selection would call
// showRegion, which calls this method in turn. A row outside the list, such as -1, removes both
// the current row and the highlight.
void RegionsTab::selectRow(int row)
{
    const QSignalBlocker quiet(regionList_);
    if (row < 0 || row >= regionList_->count()) {
        regionList_->setCurrentRow(-1);
        regionList_->clearSelection();
    } else {
        regionList_->setCurrentRow(row);
    }
}

// Unchecking the move buttons sends no clicked signal, so moveToggled does not run. The zoom
// buttons are synchronised last, when toolMode already has its new value.
void RegionsTab::releaseToggles()
{
    moveCity_->setChecked(false);
    movePort_->setChecked(false);
    maps_.releaseToolToggles();
    session_.state.toolMode = ToolMode::Pointer;
    maps_.syncZoomButtons();
}

// Returns false in every case, so the list still handles the event itself. The event's position is
// in the viewport's coordinates, which are those itemAt expects.
bool RegionsTab::eventFilter(QObject* watched, QEvent* event)
{
    // A click below the last row shows the selected region again, or the cleared panel.
    if (watched == regionList_->viewport() && event->type() == QEvent::MouseButtonRelease &&
        !regionList_->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
        showRegion(nullptr);
    return false;
}

// ---- commands -----------------------------------------------------------------------------

void RegionsTab::validate()
{
    // Read once, so that the name of the edit and the values stored come from the same form.
    const RegionForm values = form();
    const RegionOutcome out = session_.apply(texts::validateRegionEdit + values.displayName,
                                             [&](Change& change) { return validateRegion(change, values); });
    // fatalError does not return, so this branch needs no return of its own.
    if (!out.fatal.empty())
        fatalError(out.fatal, this);
    // After a refusal the widgets keep what the user entered, ready to be corrected.
    if (!out.error.empty()) {
        showError(out.error, this);
        return;
    }
    // Looked up after the edit, since a pointer taken before it might no longer hold. The region's
    // row is then renamed in place, because its display name may have changed.
    const campaign::Region* region = selectedRegion(session_.data(), session_.state);
    if (QListWidgetItem* item = region ? regionList_->item(int(region - session_.data().regions.data())) : nullptr)
        item->setText(uiText(region->displayName));
    showInformation(texts::updateDone, this);
}

void RegionsTab::createNew()
{
    const RegionOutcome out =
        session_.apply(texts::createEdit, [&](Change& change) { return createRegion(change, random_); });
    if (!out.ok()) {
        showError(out.error, this);
        return;
    }
    // The new region is the last in the model, so its row goes at the end of the list. The row
    // must exist before showRegion, which otherwise would find no row to highlight.
    regionList_->addItem(uiText(session_.data().regions.back().displayName));
    showRegion(&session_.data().regions.back());
    // Must follow showRegion, whose releaseToggles would put the pointer back.
    maps_.pressPencil();
    // Ready to paint: the view holds the mouse at its centre.
    screen_.placeMouse({256, 256});
}

// Deletes the selected region and shows the one that deleteRegion names as heir. With no
// selection, or with a single region left, the question is skipped and deleteRegion gives its
// answer directly.
void RegionsTab::remove()
{
    // The row of the region itself: rows and regions stand in the same order.
    const campaign::Region* doomed = selectedRegion(session_.data(), session_.state);
    // A deletion takes a city with it: the user says so first. Refusals need no question.
    if (doomed && session_.data().regions.size() > 1 && !askYesNo(deletionQuestion(session_.data(), session_.state), this))
        return;
    // The row is worked out before the edit, because doomed points into the vector the edit
    // changes. With nothing selected it is -1 and no row is removed.
    const int row = doomed ? int(doomed - session_.data().regions.data()) : -1;
    const DeleteOutcome out = session_.apply(texts::deleteEdit + (doomed ? doomed->displayName : std::string()),
                                             [](Change& change) { return deleteRegion(change); });
    if (!out.fatal.empty())
        fatalError(out.fatal, this);
    if (!out.error.empty()) {
        showError(out.error, this);
        return;
    }
    if (row >= 0 && row < regionList_->count())
        delete regionList_->takeItem(row);
    // heir is an index into the regions as they stand after the deletion.
    showRegion(&session_.data().regions[out.heir]);
}

void RegionsTab::moveRow(bool up)
{
    const int row = regionList_->currentRow();
    if (row < 0 || std::size_t(row) >= session_.data().regions.size())
        return;
    const std::string name =
        (up ? texts::rowUpEdit : texts::rowDownEdit) + session_.data().regions[std::size_t(row)].displayName;
    // When the move is not made, for whatever reason moveRegionRow has, the list must stay as it
    // is too. Past this point the neighbouring row exists.
    if (!session_.apply(name, [&](Change& change) { return moveRegionRow(change, std::size_t(row), up); }))
        return;
    // Moving row 3 up swaps the texts of rows 3 and 2. The items stay in place, and selectRow then
    // moves the highlight silently, so the form is not reloaded and edits not yet validated
    // survive.
    const int other = up ? row - 1 : row + 1;
    QListWidgetItem* a = regionList_->item(row);
    QListWidgetItem* b = regionList_->item(other);
    const QString t = a->text();
    a->setText(b->text());
    b->setText(t);
    selectRow(other);
}

// Fills the spins and the preview and leaves the model alone. The signals are blocked so that the
// preview is drawn once, with all three parts in place.
void RegionsTab::randomColour()
{
    const campaign::Colour c = randomRegionColour(session_.data(), random_);
    const QSignalBlocker r(colourSpins_[0]), g(colourSpins_[1]), b(colourSpins_[2]);
    colourSpins_[0]->setValue(campaign::redOf(c));
    colourSpins_[1]->setValue(campaign::greenOf(c));
    colourSpins_[2]->setValue(campaign::blueOf(c));
    showColourBox();
}

void RegionsTab::applyColour()
{
    const campaign::Colour c =
        campaign::colourFromRgb(colourSpins_[0]->value(), colourSpins_[1]->value(), colourSpins_[2]->value());
    // Black is refused before the edit starts; it is the single colour whose value is 0.
    if (c == 0) {
        showError(texts::blackColour, this);
        return;
    }
    const campaign::Region* region = selectedRegion(session_.data(), session_.state);
    const std::string name = texts::recolourEdit + (region ? region->displayName : std::string());
    // The three refusals return with a message and leave the spins as they are. colourLost needs
    // no break, since fatalError ends the program. Other results go on below.
    switch (session_.apply(name, [&](Change& change) { return changeRegionColour(change, c, random_); })) {
    case colourNoSelection: showError(texts::noRegionNow, this); return;
    case colourReserved: showError(texts::reservedColour, this); return;
    case colourUsed: showError(texts::usedColour, this); return;
    case colourLost: fatalError(texts::colourLost, this);
    default: break;
    }
    // The region now has another colour, so the entry chosen on the maps tab has to move to it if
    // that layer is being drawn.
    if (maps_.drawingLayer() == campaign::LayerIndex::Regions)
        maps_.selectRegionEntry(c);
}

void RegionsTab::addBuilding()
{
    const campaign::Region* region = selectedRegion(session_.data(), session_.state);
    if (!region)
        return;
    AddBuildingDialog dialog(session_.data(), region->settlement.displayName, this);
    // When runBuildingDialog is set, it stands in for the modal loop and has the dialog to itself;
    // the choice is read the same way afterwards.
    if (runBuildingDialog)
        runBuildingDialog(dialog);
    else
        dialog.exec();
    // The text is empty when the dialog was closed without its button. The row is added to the
    // widget and reaches the model at validation.
    if (!dialog.chosen().isEmpty())
        buildingList_->addItem(dialog.chosen());
}

void RegionsTab::addResource()
{
    if (resourceField_->text().isEmpty()) {
        showError(texts::noResourceToAdd, this);
        return;
    }
    // The text is converted first, so that the check and the list both work on the form that would
    // be stored.
    const std::string resource = campaign::storedField(resourceField_->text().toStdString());
    if (const std::string refusal = campaign::fieldRefusal(campaign::FieldKind::Word, texts::resourceLabel, resource);
        !refusal.empty()) {
        // The field is not cleared, so the user can correct the refused word.
        showError(refusal, this);
        return;
    }
    resourceList_->addItem(uiText(resource));
    resourceField_->clear();
}

// ---- moves --------------------------------------------------------------------------------

RegionPanelHooks::Move RegionsTab::moveToggle() const
{
    // At most one of the two is down after a click, as moveToggled releases the other.
    if (moveCity_->isChecked())
        return RegionPanelHooks::Move::Settlement;
    if (movePort_->isChecked())
        return RegionPanelHooks::Move::Port;
    return RegionPanelHooks::Move::None;
}

// Runs after a click, with down as the button's new state. Without a selected region the button
// springs back; released by the user, it returns to the pointer. Pressed, it switches to the
// pencil mode and releases the other move button and the map tools, so that a click on the map has
// one meaning.
void RegionsTab::moveToggled(QPushButton* toggle, bool down)
{
    if (session_.state.selectedColour < 0) {
        toggle->setChecked(false);
        return;
    }
    if (!down) {
        session_.state.toolMode = ToolMode::Pointer;
        return;
    }
    session_.state.toolMode = ToolMode::Pencil;
    (toggle == moveCity_ ? movePort_ : moveCity_)->setChecked(false);
    maps_.releaseToolToggles();
    maps_.syncZoomButtons();
}

void RegionsTab::moveSettlementTo(Point tile)
{
    const campaign::Region* region = selectedRegion(session_.data(), session_.state);
    // Built before the edit from the region as it is now; without a selection the name is just the
    // prefix.
    const std::string name = texts::moveCityEdit + (region ? region->settlement.displayName : std::string());
    showMarkerMove(session_.apply(name, [&](Change& change) { return moveSettlement(change, tile); }), 0, tile);
}

void RegionsTab::movePortTo(Point tile)
{
    const campaign::Region* region = selectedRegion(session_.data(), session_.state);
    const std::string name = texts::movePortEdit + (region ? region->displayName : std::string());
    // The 2 is the index of the port's x field in coordinates_; the settlement's move passes 0.
    showMarkerMove(session_.apply(name, [&](Change& change) { return movePort(change, tile); }), 2, tile);
}

// Writes a successful move into two fields: a port moved to (12, 40) puts 12 into coordinates_[2]
// and 40 into [3]. The rest of the form is not reloaded, so edits not validated stay. Ignored
// returns without a word, and the two refusals each set the text shown at the end.
void RegionsTab::showMarkerMove(MarkerMove result, std::size_t firstField, Point tile)
{
    const char* refusal = nullptr;
    switch (result) {
    case MarkerMove::Moved:
        coordinates_[firstField]->setText(QString::number(tile.x));
        coordinates_[firstField + 1]->setText(QString::number(tile.y));
        return;
    case MarkerMove::NotBySea: refusal = texts::portNotBySea; break;
    case MarkerMove::OnOtherMarker: refusal = texts::markersOnOnePixel; break;
    case MarkerMove::Ignored: return;
    }
    // The box takes the button's release: the view gives the mouse back first.
    screen_.releaseMouse();
    showError(refusal, this);
}

} // namespace editor
