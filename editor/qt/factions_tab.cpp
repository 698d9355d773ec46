// The "Factions" tab on Qt.
#include "factions_tab.h"

#include "messages.h"
#include "panel_widgets.h"
#include "editor/texts.h"

#include "campaign/colour.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace editor {

namespace {


constexpr int gap = 3;

QGridLayout* tightGrid(QWidget* owner)
{
    auto* grid = new QGridLayout(owner);
    grid->setContentsMargins(gap, gap, gap, gap);
    grid->setHorizontalSpacing(gap);
    grid->setVerticalSpacing(1);
    return grid;
}

void selectQuietly(QComboBox* box, int row)
{
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(row >= 0 && row < box->count() ? row : -1);
}

void checkQuietly(QAbstractButton* box, bool on)
{
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

} // namespace

FactionsTab::FactionsTab(EditorSession& session, QWidget* parent)
    : QWidget(parent), session_(session), factionList_(new QListWidget), pages_(new QTabWidget)
{
    // The longest check box with its two options fills the tab's width only one point below the
    // application's font.
    QFont smaller = font();
    if (smaller.pointSizeF() > 2) {
        smaller.setPointSizeF(smaller.pointSizeF() - 1);
        setFont(smaller);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(gap, gap, gap, gap);
    column->setSpacing(gap);
    auto* top = new QHBoxLayout;
    factionList_->setFixedSize(198, 70);
    top->addWidget(factionList_);
    auto* side = new QVBoxLayout;
    side->setSpacing(1);
    const char* names[] = {texts::deselect, texts::cancel, texts::validate};
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = makeButton(names[i]);
        side->addWidget(buttons_[i]);
    }
    side->addStretch(1);
    top->addLayout(side);
    column->addLayout(top);

    pages_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
    pages_->addTab(makeGeneralPage(), uiText(texts::generalTab));
    pages_->addTab(makeCampaignPage(), uiText(texts::campaignTab));
    pages_->addTab(new QWidget, uiText(texts::charactersTab));
    pages_->addTab(makeHordePage(), uiText(texts::hordeTab));
    column->addWidget(pages_, 1);

    // The panel shows the list's row however it was chosen (mouse, arrows, Home/End, pages, typing
    // a name's first letters), so "Valider" stores into the faction the user sees highlighted. A
    // click on the row already shown shows it again, dropping what was not validated.
    connect(factionList_, &QListWidget::itemSelectionChanged, this, &FactionsTab::showSelected);
    connect(factionList_, &QListWidget::itemClicked, this, &FactionsTab::showSelected);
    connect(button(texts::deselect), &QPushButton::clicked, this, [this] { showFaction(nullptr); });
    connect(button(texts::cancel), &QPushButton::clicked, this, &FactionsTab::showSelected);
    connect(button(texts::validate), &QPushButton::clicked, this, &FactionsTab::validate);

    fillLists();
    showFaction(nullptr);
    hordeToggled(false);
    emergenceChosen(0);
}

QPushButton* FactionsTab::makeButton(const char* text)
{
    auto* b = new QPushButton(uiText(text));
    b->setObjectName(uiText(text));
    // Beside the fixed list the buttons share what is left of the tab's width.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return b;
}

QPushButton* FactionsTab::button(const char* name) const
{
    for (QPushButton* b : buttons_)
        if (b->objectName() == uiText(name))
            return b;
    return nullptr;
}

void FactionsTab::makeOptionRow(QGridLayout* grid, int row, Option which, const char* label, const char* first,
                                const char* second)
{
    OptionRow& o = options_[which];
    o.box = new QCheckBox(uiText(label));
    o.first = new QRadioButton(uiText(first));
    o.second = new QRadioButton(uiText(second));
    o.group = new QButtonGroup(this);
    o.group->addButton(o.first);
    o.group->addButton(o.second);
    // A row of its own: the longest box and the family tree's longer options never share a column.
    auto* line = new QHBoxLayout;
    line->setSpacing(gap);
    line->addWidget(o.box);
    line->addStretch(1);
    line->addWidget(o.first);
    line->addWidget(o.second);
    grid->addLayout(line, row, 0, 1, 3);
    connect(o.box, &QCheckBox::toggled, this,
            [this, which](bool on) { showChoice(which, on ? OptionChoice::First : OptionChoice::Off); });
}

QWidget* FactionsTab::makeGeneralPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QWidget;
    QGridLayout* grid = tightGrid(top);
    religion_ = dropDown(this);
    music_ = dropDown(this);
    grid->addWidget(new QLabel(uiText(texts::religion)), 0, 0);
    grid->addWidget(religion_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(uiText(texts::music)), 1, 0);
    grid->addWidget(music_, 1, 1, 1, 2);
    special_ = new QCheckBox(uiText(texts::specialType));
    specialText_ = new QLineEdit;
    grid->addWidget(special_, 2, 0);
    grid->addWidget(specialText_, 2, 1, 1, 2);
    connect(special_, &QCheckBox::toggled, specialText_, &QLineEdit::setEnabled);
    const char* plain[] = {texts::customBattles, texts::navalInvasions, texts::princesses};
    for (std::size_t i = 0; i < plainBoxes_.size(); ++i) {
        plainBoxes_[i] = new QCheckBox(uiText(plain[i]));
        grid->addWidget(plainBoxes_[i], 3 + int(i), 0, 1, 3);
    }
    makeOptionRow(grid, 6, FamilyTree, texts::familyTree, texts::familyNormal, texts::familyTeutonic);
    makeOptionRow(grid, 7, Plague, texts::plague, texts::yes, texts::no);
    makeOptionRow(grid, 8, Disband, texts::disbandToPools, texts::yes, texts::no);
    makeOptionRow(grid, 9, SiegeTowers, texts::siegeTowers, texts::yes, texts::no);
    grid->setColumnStretch(1, 1);
    column->addWidget(top);

    auto* colours = new QHBoxLayout;
    colours->setContentsMargins(gap, 0, gap, 0);
    colours->setSpacing(gap);
    const char* frames[] = {texts::primaryColour, texts::secondaryColour};
    for (int which = 0; which < 2; ++which) {
        auto* box = new QGroupBox(uiText(frames[which]));
        QGridLayout* inner = tightGrid(box);
        QFrame*& swatch = colourBoxes_[std::size_t(which)];
        swatch = new QFrame;
        swatch->setFixedSize(70, 70);
        swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
        swatch->setAutoFillBackground(true);
        inner->addWidget(swatch, 0, 0, 3, 1);
        for (int part = 0; part < 3; ++part) {
            QSpinBox*& s = colourSpins_[std::size_t(3 * which + part)];
            s = rangeSpin(0, 255);
            inner->addWidget(s, part, 1);
            connect(s, &QSpinBox::valueChanged, this, [this, which] { showColourBox(which); });
        }
        colours->addWidget(box);
    }
    column->addLayout(colours);
    column->addStretch(1);
    return page;
}

QWidget* FactionsTab::makeCampaignPage()
{
    auto* page = new QWidget;
    QGridLayout* grid = tightGrid(page);
    grid->setVerticalSpacing(gap);
    playability_ = dropDown(this);
    for (const char* name : texts::playabilityNames)
        playability_->addItem(uiText(name));
    int row = 0;
    grid->addWidget(new QLabel(uiText(texts::playability)), row, 0);
    grid->addWidget(playability_, row++, 1);
    const char* labels[] = {texts::aiLabel, texts::aiEconomy, texts::aiMilitary};
    for (std::size_t i = 0; i < aiFields_.size(); ++i) {
        aiFields_[i] = new QLineEdit;
        grid->addWidget(new QLabel(uiText(labels[i])), row, 0);
        grid->addWidget(aiFields_[i], row++, 1);
    }
    denari_ = rangeSpin(moneyRange.low, moneyRange.high);
    kingsPurse_ = rangeSpin(moneyRange.low, moneyRange.high);
    grid->addWidget(new QLabel(uiText(texts::denari)), row, 0);
    grid->addWidget(denari_, row++, 1);
    grid->addWidget(new QLabel(uiText(texts::kingsPurse)), row, 0);
    grid->addWidget(kingsPurse_, row++, 1);
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* FactionsTab::makeHordePage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(gap, gap, gap, gap);
    column->setSpacing(gap);
    hordeBox_ = new QCheckBox(uiText(texts::canFormHorde));
    column->addWidget(hordeBox_);
    connect(hordeBox_, &QCheckBox::toggled, this, &FactionsTab::hordeToggled);

    auto* nomads = new QGroupBox(uiText(texts::nomadFrame));
    auto* nomadColumn = new QVBoxLayout(nomads);
    nomadColumn->setContentsMargins(gap, gap, gap, gap);
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedHeight(140);
    auto* holder = new QWidget;
    QGridLayout* grid = tightGrid(holder);
    grid->setVerticalSpacing(gap);
    for (std::size_t i = 0; i < hordeSpins_.size(); ++i) {
        hordeSpins_[i] = rangeSpin(hordeRanges[i].low, hordeRanges[i].high);
        grid->addWidget(new QLabel(uiText(texts::hordeSpins[i])), int(i), 0);
        grid->addWidget(hordeSpins_[i], int(i), 1);
    }
    area->setWidget(holder);
    nomadColumn->addWidget(area);
    column->addWidget(nomads);

    auto* emergenceFrame = new QGroupBox(uiText(texts::emergenceFrame));
    grid = tightGrid(emergenceFrame);
    grid->setVerticalSpacing(gap);
    emergence_ = dropDown(this);
    emergence_->addItem(uiText(texts::noEmergence));
    for (std::string_view keyword : emergenceKeywords)
        emergence_->addItem(QString::fromUtf8(keyword.data(), qsizetype(keyword.size())));
    twins_ = dropDown(this, true);
    grid->addWidget(new QLabel(uiText(texts::emergenceType)), 0, 0);
    grid->addWidget(emergence_, 0, 1);
    grid->addWidget(new QLabel(uiText(texts::twinFaction)), 1, 0);
    grid->addWidget(twins_, 1, 1);
    grid->setColumnStretch(1, 1);
    reEmergent_ = new QCheckBox(uiText(texts::reEmergent));
    undiscovered_ = new QCheckBox(uiText(texts::undiscovered));
    grid->addWidget(reEmergent_, 2, 0, 1, 2);
    grid->addWidget(undiscovered_, 3, 0, 1, 2);
    connect(emergence_, &QComboBox::currentIndexChanged, this, &FactionsTab::emergenceChosen);
    column->addWidget(emergenceFrame);
    column->addStretch(1);
    return page;
}

// ---- lists ----------------------------------------------------------------------------------

void FactionsTab::fillLists()
{
    const campaign::CampaignData& data = session_.data();
    {
        const QSignalBlocker quiet(factionList_);
        const std::optional<std::size_t> row = selectedRow();
        factionList_->clear();
        for (const campaign::Faction& f : data.factions)
            factionList_->addItem(uiText(f.displayName));
        selectRow(row ? int(*row) : -1);
    }
    // Every row shows at once: 20 pixels a row however many there are.
    const auto refill = [](QComboBox* box, const auto& items, auto nameOf) {
        const QSignalBlocker quiet(box);
        const int row = box->currentIndex();
        box->clear();
        for (const auto& item : items)
            box->addItem(uiText(nameOf(item)));
        box->setMaxVisibleItems(std::max(1, box->count()));
        box->setCurrentIndex(row < box->count() ? row : -1);
    };
    refill(religion_, data.religions, [](const campaign::Religion& r) { return r.displayName; });
    refill(music_, data.musicTypes, [](const std::string& m) { return m; });
}

std::optional<std::size_t> FactionsTab::selectedRow() const
{
    const QListWidgetItem* item = factionList_->currentItem();
    if (!item || !item->isSelected())
        return std::nullopt;
    const int row = factionList_->row(item);
    if (row < 0 || std::size_t(row) >= session_.data().factions.size())
        return std::nullopt;
    return std::size_t(row);
}

void FactionsTab::selectRow(int row)
{
    const QSignalBlocker quiet(factionList_);
    if (row < 0 || row >= factionList_->count()) {
        factionList_->setCurrentRow(-1);
        factionList_->clearSelection();
    } else {
        factionList_->setCurrentRow(row);
    }
}

// ---- showing --------------------------------------------------------------------------------

void FactionsTab::showSelected()
{
    const std::optional<std::size_t> row = selectedRow();
    showFaction(row ? &session_.data().factions[*row] : nullptr);
}

void FactionsTab::showFactionAt(std::size_t index)
{
    showFaction(index < session_.data().factions.size() ? &session_.data().factions[index] : nullptr);
}

void FactionsTab::showFaction(const campaign::Faction* faction)
{
    const campaign::CampaignData& data = session_.data();
    const bool known = faction && faction >= data.factions.data() && faction < data.factions.data() + data.factions.size();
    if (!known) {
        showForm(emptyFactionForm(), false);
        selectRow(-1);
        enableButtons(false);
        return;
    }
    const auto index = std::size_t(faction - data.factions.data());
    selectRow(int(index));
    showForm(factionForm(data, index), true);
    enableButtons(true);
}

void FactionsTab::showForm(const FactionForm& f, bool withHorde)
{
    shown_ = f;
    checkQuietly(special_, f.special);
    specialText_->setEnabled(f.special);
    specialText_->setText(uiText(f.specialText));
    selectQuietly(religion_, f.religionRow);
    selectQuietly(music_, f.musicRow);
    const campaign::Colour colours[] = {f.primaryColour, f.secondaryColour};
    for (int which = 0; which < 2; ++which) {
        const campaign::Colour c = colours[which];
        const int parts[] = {campaign::redOf(c), campaign::greenOf(c), campaign::blueOf(c)};
        for (int part = 0; part < 3; ++part) {
            QSpinBox* s = colourSpins_[std::size_t(3 * which + part)];
            const QSignalBlocker quiet(s);
            s->setValue(parts[part]);
        }
        showColourBox(which);
    }
    const bool plain[] = {f.customBattles, f.navalInvasions, f.princesses};
    for (std::size_t i = 0; i < plainBoxes_.size(); ++i)
        checkQuietly(plainBoxes_[i], plain[i]);
    showChoice(FamilyTree, f.familyTree);
    showChoice(Plague, f.plague);
    showChoice(Disband, f.disband);
    showChoice(SiegeTowers, f.siegeTowers);
    selectQuietly(playability_, f.playabilityRow);
    const std::string* ai[] = {&f.aiLabel, &f.aiEconomy, &f.aiMilitary};
    for (std::size_t i = 0; i < aiFields_.size(); ++i)
        aiFields_[i]->setText(uiText(*ai[i]));
    denari_->setValue(f.denari);
    kingsPurse_->setValue(f.kingsPurse);
    if (!withHorde) {
        // The cleared panel shows no amounts at all, not zeros.
        denari_->clear();
        kingsPurse_->clear();
        return;
    }

    selectQuietly(emergence_, f.emergenceRow);
    clearTwins();
    if (emergenceNamesTwin(f.emergenceRow))
        fillTwins(f.twins, f.twinRow);
    checkQuietly(reEmergent_, f.reEmergent);
    checkQuietly(undiscovered_, f.undiscovered);
    checkQuietly(hordeBox_, f.horde.on);
    for (std::size_t i = 0; i < hordeSpins_.size(); ++i) {
        hordeSpins_[i]->setEnabled(f.horde.on);
        if (f.horde.on)
            hordeSpins_[i]->setValue(f.horde.values[i]);
        else
            hordeSpins_[i]->clear();
    }
}

void FactionsTab::showChoice(Option which, OptionChoice choice)
{
    OptionRow& o = options_[which];
    checkQuietly(o.box, choice != OptionChoice::Off);
    // Both options off needs the group's rule lifted for a moment.
    o.group->setExclusive(false);
    o.first->setChecked(choice == OptionChoice::First);
    o.second->setChecked(choice == OptionChoice::Second);
    o.group->setExclusive(true);
    o.first->setEnabled(choice != OptionChoice::Off);
    o.second->setEnabled(choice != OptionChoice::Off);
}

OptionChoice FactionsTab::choice(Option which) const
{
    const OptionRow& o = options_[which];
    if (!o.box->isChecked())
        return OptionChoice::Off;
    if (o.second->isChecked())
        return OptionChoice::Second;
    // A checked box always has an option on; "Normal" or "Oui" is what checking it gives.
    return OptionChoice::First;
}

void FactionsTab::showColourBox(int which)
{
    QFrame* box = colourBoxes_[std::size_t(which)];
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, QColor(colourSpins_[std::size_t(3 * which)]->value(),
                                              colourSpins_[std::size_t(3 * which + 1)]->value(),
                                              colourSpins_[std::size_t(3 * which + 2)]->value()));
    box->setPalette(palette);
}

void FactionsTab::enableButtons(bool on)
{
    for (QPushButton* b : buttons_)
        b->setEnabled(on);
}

void FactionsTab::hordeToggled(bool on)
{
    for (std::size_t i = 0; i < hordeSpins_.size(); ++i) {
        hordeSpins_[i]->setEnabled(on);
        if (on)
            hordeSpins_[i]->setValue(hordeStartValues[i]);
        else
            hordeSpins_[i]->clear();
    }
}

void FactionsTab::clearTwins()
{
    const QSignalBlocker quiet(twins_);
    twins_->clear();
    twins_->setEnabled(false);
}

void FactionsTab::fillTwins(const std::vector<std::size_t>& factions, int selected)
{
    const QSignalBlocker quiet(twins_);
    for (std::size_t faction : factions)
        twins_->addItem(uiText(session_.data().factions[faction].displayName), qulonglong(faction));
    sizeDropDown(twins_);
    twins_->setCurrentIndex(selected < twins_->count() ? selected : -1);
    twins_->setEnabled(true);
}

void FactionsTab::emergenceChosen(int row)
{
    clearTwins();
    const std::optional<std::size_t> self = selectedRow();
    if (emergenceNamesTwin(row) && self)
        fillTwins(twinCandidates(session_.data(), *self), 0);
}

// ---- storing --------------------------------------------------------------------------------

FactionForm FactionsTab::form() const
{
    FactionForm f;
    f.religionRow = religion_->currentIndex();
    f.musicRow = music_->currentIndex();
    f.special = special_->isChecked();
    f.specialText = modelText(specialText_->text(), shown_.specialText);
    f.customBattles = plainBoxes_[0]->isChecked();
    f.navalInvasions = plainBoxes_[1]->isChecked();
    f.princesses = plainBoxes_[2]->isChecked();
    f.familyTree = choice(FamilyTree);
    f.plague = choice(Plague);
    f.disband = choice(Disband);
    f.siegeTowers = choice(SiegeTowers);
    f.primaryColour =
        campaign::colourFromRgb(colourSpins_[0]->value(), colourSpins_[1]->value(), colourSpins_[2]->value());
    f.secondaryColour =
        campaign::colourFromRgb(colourSpins_[3]->value(), colourSpins_[4]->value(), colourSpins_[5]->value());
    f.playabilityRow = playability_->currentIndex();
    f.aiLabel = modelText(aiFields_[0]->text(), shown_.aiLabel);
    f.aiEconomy = modelText(aiFields_[1]->text(), shown_.aiEconomy);
    f.aiMilitary = modelText(aiFields_[2]->text(), shown_.aiMilitary);
    f.denari = denari_->value();
    f.kingsPurse = kingsPurse_->value();
    f.emergenceRow = std::max(0, emergence_->currentIndex());
    for (int i = 0; i < twins_->count(); ++i)
        f.twins.push_back(std::size_t(twins_->itemData(i).toULongLong()));
    f.twinRow = twins_->currentIndex();
    f.reEmergent = reEmergent_->isChecked();
    f.undiscovered = undiscovered_->isChecked();
    f.horde.on = hordeBox_->isChecked();
    for (std::size_t i = 0; i < hordeSpins_.size(); ++i)
        f.horde.values[i] = hordeSpins_[i]->value();
    return f;
}

void FactionsTab::validate()
{
    const std::optional<std::size_t> row = selectedRow();
    const FactionForm values = form();
    const std::string name = texts::validateFactionEdit + (row ? session_.data().factions[*row].displayName : std::string());
    if (const std::string question = dropFactionQuestion(session_.data(), row, values);
        !question.empty() && !askYesNo(question, this))
        return;
    const std::string refusal =
        session_.apply(name, [&](Change& change) { return validateFaction(change, row, values); });
    if (!refusal.empty()) {
        showError(refusal, this);
        return;
    }
    showInformation(texts::updateDone, this);
}

} // namespace editor
