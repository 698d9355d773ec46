// The "Options" tab on Qt.
#include "options_tab.h"

#include "messages.h"
#include "panel_widgets.h"
#include "editor/texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace editor {

namespace {


// Shows the campaign's options in a panel and stores them back as one session edit. Data goes from
// the model through an OptionsForm into the widgets in showOptions, and from the widgets through
// form() into the model in validateOptions, which checks the form before it changes anything.
// showOptions also keeps the form it showed in shown_, which form() needs to give untouched text
// its old bytes. The season buttons and the time-scale field hold their state as text. Rows added
// to or removed from the advanced list stay in the widget until validation, and the cancel button
// drops them by showing the model again.
constexpr int margin = 3;

// Measures the three texts on a probe button that is never shown, so the real button keeps its
// text. The probe takes the button's font, since the width depends on it.
int seasonButtonWidth(const QPushButton& button)
{
    QPushButton probe;
    probe.setFont(button.font());
    int width = 0;
    for (const char* shown : {texts::winterButton, texts::summerButton, texts::unknownSeason}) {
        probe.setText(uiText(shown));
        width = std::max(width, probe.sizeHint().width());
    }
    return width;
}

// Some mods write spawn rates beyond the spin's range: it widens to hold the file's value, which
// then shows as it is and, left so, is what "Valider" keeps.
void showSpawnRate(QSpinBox& spin, int value)
{
    // The range comes first because setValue clamps to it. A value of -5 gives the range -5 to
    // maxSpawnValue; an ordinary value sets 0 to maxSpawnValue again, so a widening made for an
    // earlier value does not last.
    spin.setRange(std::min(0, value), std::max(maxSpawnValue, value));
    spin.setValue(value);
}

} // namespace

// ---- the time-scale field ---------------------------------------------------------------------

TimescaleSpin::TimescaleSpin(QWidget* parent) : QAbstractSpinBox(parent)
{
    setText(QStringLiteral("0.01"));
}

// As wide as the arrows' largest value; a longer value read from a file scrolls in the field.
QSize TimescaleSpin::sizeHint() const
{
    // The style and font must be applied before the text is measured, and a size may be asked for
    // before the first show.
    ensurePolished();
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("99.99 ")) + 2;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // The style adds its frame and arrow buttons around the size of the text.
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(width, lineEdit()->sizeHint().height()),
                                     this);
}

// The same as the preferred size, so that a layout cannot squeeze the field below it.
QSize TimescaleSpin::minimumSizeHint() const { return sizeHint(); }

void TimescaleSpin::setText(const QString& text) { lineEdit()->setText(text); }

// Works on the text from one step to the next: steps = -3 calls stepTimescale three times
// downwards, each call starting from the text the last one returned. With steps = 0 the same text
// is written back.
void TimescaleSpin::stepBy(int steps)
{
    std::string value = text().toStdString();
    for (int i = 0; i < std::abs(steps); ++i)
        value = stepTimescale(value, steps > 0);
    setText(QString::fromStdString(value));
}

// There is no Intermediate answer: a text is accepted or the keystroke is dropped, so whatever the
// user must pass through while typing a number has to satisfy timescaleTypable.
QValidator::State TimescaleSpin::validate(QString& input, int&) const
{
    return timescaleTypable(input.toStdString()) ? QValidator::Acceptable : QValidator::Invalid;
}

// Both arrows always answer: at a bound the press leaves the value and only rewrites the text.
QAbstractSpinBox::StepEnabled TimescaleSpin::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

// ---- the tab ----------------------------------------------------------------------------------

OptionsTab::OptionsTab(EditorSession& session, QWidget* parent)
    : QWidget(parent), session_(session), timescale_(new TimescaleSpin), brigands_(rangeSpin(0, maxSpawnValue)),
      pirates_(rangeSpin(0, maxSpawnValue)), fortsBox_(new QCheckBox(uiText(texts::fortsUpkeep))),
      forts_(rangeSpin(0, campaign::maxFreeUpkeepForts)), script_(new QLineEdit), optionField_(new QLineEdit),
      optionList_(new QListWidget)
{
    // The controls were made without a parent. The layouts hung under this column hand them to the
    // tab or its frame, which then deletes them.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(margin);

    // One row a value, its controls packed to the right: a grid's columns would add the widest
    // label of one row to the widest control of another, which the tab's width cannot hold.
    const auto row = [column](const char* label, std::initializer_list<QWidget*> controls) {
        auto* line = new QHBoxLayout;
        line->setSpacing(margin);
        line->addWidget(new QLabel(uiText(label)));
        line->addStretch(1);
        for (QWidget* control : controls)
            line->addWidget(control);
        column->addLayout(line);
    };
    const char* dates[] = {texts::startDate, texts::endDate};
    for (std::size_t i = 0; i < 2; ++i) {
        // The years cover the whole signed 16-bit range, -32768 to 32767, so negative years can be
        // entered.
        years_[i] = rangeSpin(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
        seasons_[i] = new QPushButton(uiText(texts::winterButton));
        // Wide enough for any of its three texts, so that a click does not move the row.
        seasons_[i]->setMinimumWidth(seasonButtonWidth(*seasons_[i]));
        row(dates[i], {years_[i], seasons_[i]});
        // The lambda below copies this pointer; it cannot refer to i, which ends with the loop.
        QPushButton* season = seasons_[i];
        connect(season, &QPushButton::clicked, this,
                [season] { season->setText(uiText(nextSeasonText(season->text().toStdString()))); });
    }
    row(texts::timescale, {timescale_, new QLabel(uiText(texts::yearsPerTurn))});
    row(texts::brigands, {brigands_});
    row(texts::pirates, {pirates_});

    // The box's text takes the tab's whole width; its spin stands under it, at the right.
    column->addWidget(fortsBox_);
    auto* fortsRow = new QHBoxLayout;
    fortsRow->addStretch(1);
    fortsRow->addWidget(forts_);
    column->addLayout(fortsRow);
    connect(fortsBox_, &QCheckBox::toggled, this, &OptionsTab::fortsToggled);

    column->addWidget(new QLabel(uiText(texts::campaignScript)));
    column->addWidget(script_);

    auto* advanced = new QGroupBox(uiText(texts::advancedFrame));
    auto* frameGrid = new QGridLayout(advanced);
    frameGrid->setContentsMargins(margin, margin, margin, margin);
    frameGrid->setSpacing(margin);
    frameGrid->addWidget(optionField_, 0, 0);
    frameGrid->addWidget(makeButton(texts::add), 0, 1);
    frameGrid->addWidget(optionList_, 1, 0, 1, 2);
    frameGrid->addWidget(makeButton(texts::remove), 2, 1);
    optionList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The stretch gives this frame the tab's spare height.
    column->addWidget(advanced, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeButton(texts::validate));
    bottom->addWidget(makeButton(texts::cancel));
    column->addLayout(bottom);

    // Buttons are looked up by name, so these connections must come after the makeButton calls
    // above.
    connect(button(texts::add), &QPushButton::clicked, this, &OptionsTab::addOption);
    connect(button(texts::remove), &QPushButton::clicked, this, &OptionsTab::removeOption);
    // The success message belongs to the click: validateOptions called directly tells refusals but
    // stays silent on success.
    connect(button(texts::validate), &QPushButton::clicked, this, [this] {
        if (validateOptions())
            showInformation(texts::updateDone, this);
    });
    connect(button(texts::cancel), &QPushButton::clicked, this, &OptionsTab::showOptions);
    showOptions();
}

// The object name is the key by which button() finds it again. buttons_ does not own the button;
// the layout's widget does.
QPushButton* OptionsTab::makeButton(const char* name)
{
    auto* b = new QPushButton(uiText(name));
    b->setObjectName(QString::fromUtf8(name));
    buttons_.push_back(b);
    return b;
}

// Gives the first button made under that name, or null when there is none.
QPushButton* OptionsTab::button(const char* name) const
{
    for (QPushButton* b : buttons_)
        if (b->objectName() == QString::fromUtf8(name))
            return b;
    return nullptr;
}

// The count restarts at 0 whichever way the box goes. clear() blanks the text and must follow
// setValue, which would write the 0 back; checking the box again makes the digit visible through
// that same setValue.
void OptionsTab::fortsToggled(bool checked)
{
    forts_->setValue(0);
    forts_->setEnabled(checked);
    if (!checked)
        forts_->clear();
}

// Text waiting in optionField_ is left alone, as it is not an option yet.
void OptionsTab::showOptions()
{
    const OptionsForm f = optionsForm(session_.data().options);
    shown_ = f;
    years_[0]->setValue(f.startYear);
    years_[1]->setValue(f.endYear);
    seasons_[0]->setText(uiText(f.startSeason));
    seasons_[1]->setText(uiText(f.endSeason));
    timescale_->setText(uiText(f.timescale));
    showSpawnRate(*brigands_, f.brigandSpawnValue);
    showSpawnRate(*pirates_, f.pirateSpawnValue);
    {
        // The slot is kept quiet because the lines after this block do its work with the model's
        // count instead of 0.
        const QSignalBlocker quiet(fortsBox_);
        fortsBox_->setChecked(f.fortsChecked);
    }
    forts_->setValue(f.forts);
    forts_->setEnabled(f.fortsChecked);
    if (!f.fortsChecked)
        forts_->clear();
    script_->setText(uiText(f.script));
    optionList_->clear();
    for (const std::string& row : f.advanced)
        optionList_->addItem(uiText(row));
}

// Reads the widgets and changes nothing. The forts spin returns a number even while it is blank,
// so forts has to be read together with fortsChecked.
OptionsForm OptionsTab::form() const
{
    OptionsForm f;
    f.startYear = years_[0]->value();
    f.endYear = years_[1]->value();
    f.startSeason = seasons_[0]->text().toStdString();
    f.endSeason = seasons_[1]->text().toStdString();
    f.timescale = timescale_->text().toStdString();
    f.brigandSpawnValue = brigands_->value();
    f.pirateSpawnValue = pirates_->value();
    f.fortsChecked = fortsBox_->isChecked();
    f.forts = forts_->value();
    f.script = modelText(script_->text(), shown_.script);
    f.advanced = modelRows(*optionList_, shown_.advanced);
    return f;
}

bool OptionsTab::validateOptions()
{
    const OptionsForm values = form();
    if (const std::string refusal = optionsRefusal(values); !refusal.empty()) {
        showError(refusal, this);
        return false;
    }
    // Starts from a copy of the stored options, so whatever storeOptions does not write keeps its
    // value.
    campaign::CampaignOptions stored = session_.data().options;
    storeOptions(values, stored);
    // The lambda moves stored away, so it must not run twice.
    session_.apply(texts::validateOptionsEdit, [&](Change& change) { change.setOptions(std::move(stored)); });
    // Showing the model again also renews shown_, so the next validation compares with the bytes
    // just stored.
    showOptions();
    return true;
}

void OptionsTab::addOption()
{
    if (optionField_->text().isEmpty()) {
        showError(texts::noOptionToAdd, this);
        return;
    }
    // A refused text stays in the field, where the user can correct it.
    if (const std::string refusal = optionRowRefusal(optionField_->text().toStdString()); !refusal.empty()) {
        showError(refusal, this);
        return;
    }
    optionList_->addItem(optionField_->text());
    optionField_->clear();
}

void OptionsTab::removeOption()
{
    const QList<QListWidgetItem*> chosen = optionList_->selectedItems();
    if (chosen.isEmpty()) {
        showError(texts::noOptionSelected, this);
        return;
    }
    // takeItem gives up ownership of the item, so it must be deleted here.
    delete optionList_->takeItem(optionList_->row(chosen.front()));
}

} // namespace editor
