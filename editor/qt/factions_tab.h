// The "Factions" tab: the faction list with its buttons and the four sub-tabs that show one
// faction; "Valider" hands the shown values to the faction operations.
#pragma once

#include "editor/editor_session.h"
#include "editor/faction_ops.h"

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace editor {

class FactionsTab : public QWidget {
    Q_OBJECT
public:
    explicit FactionsTab(EditorSession& session, QWidget* parent = nullptr);

    // The faction list and the religion and music drop-downs from the model as it now is; called
    // after each loading step whose records they show.
    void fillLists();

    // showFaction: `faction` (one of the session's), or the cleared panel.
    void showFaction(const campaign::Faction* faction);
    // showFaction with faction `index` of the model, as an undo left it.
    void showFactionAt(std::size_t index);
    // validateFaction: the "Valider" button.
    void validate();

    // The panel's values as "Valider" would store them.
    FactionForm form() const;

    // A check box and its two option buttons.
    struct OptionRow {
        QCheckBox* box = nullptr;
        QRadioButton* first = nullptr;
        QRadioButton* second = nullptr;
        QButtonGroup* group = nullptr;
    };
    enum Option { FamilyTree, Plague, Disband, SiegeTowers };

    // Widgets, for tests.
    QListWidget* factionList() const { return factionList_; }
    QPushButton* button(const char* name) const;
    QTabWidget* pages() const { return pages_; }
    const OptionRow& option(Option which) const { return options_[which]; }
    QSpinBox* colourSpin(int i) const { return colourSpins_[std::size_t(i)]; } // primary R, G, B, secondary R, G, B
    QFrame* colourBox(int i) const { return colourBoxes_[std::size_t(i)]; }
    QCheckBox* hordeBox() const { return hordeBox_; }
    QSpinBox* hordeSpin(int i) const { return hordeSpins_[std::size_t(i)]; }
    QComboBox* emergence() const { return emergence_; }
    QComboBox* twins() const { return twins_; }

private:
    QWidget* makeGeneralPage();
    QWidget* makeCampaignPage();
    QWidget* makeHordePage();
    QPushButton* makeButton(const char* text);
    void makeOptionRow(QGridLayout* grid, int row, Option which, const char* label, const char* first,
                       const char* second);
    void showForm(const FactionForm& form, bool withHorde);
    void showChoice(Option which, OptionChoice choice);
    OptionChoice choice(Option which) const;
    void showColourBox(int which);
    void hordeToggled(bool on);
    void emergenceChosen(int row);
    // "Faction jumelle :" offers `factions`, row `selected` chosen (-1 none), and is enabled.
    void fillTwins(const std::vector<std::size_t>& factions, int selected);
    void clearTwins();
    // showFaction with the faction of the selected row: a click in the list, or "Annuler".
    void showSelected();
    std::optional<std::size_t> selectedRow() const;
    void selectRow(int row);
    void enableButtons(bool on);

    EditorSession& session_;
    FactionForm shown_; // what the panel was filled with, bytes and all
    QListWidget* factionList_;
    std::array<QPushButton*, 3> buttons_{}; // "Désélectionner", "Annuler", "Valider"
    QTabWidget* pages_;
    QComboBox* religion_ = nullptr;
    QComboBox* music_ = nullptr;
    QCheckBox* special_ = nullptr;
    QLineEdit* specialText_ = nullptr;
    std::array<QCheckBox*, 3> plainBoxes_{}; // custom battles, naval invasions, princesses
    std::array<OptionRow, 4> options_{};
    std::array<QSpinBox*, 6> colourSpins_{};
    std::array<QFrame*, 2> colourBoxes_{};
    QComboBox* playability_ = nullptr;
    std::array<QLineEdit*, 3> aiFields_{};
    QSpinBox* denari_ = nullptr;
    QSpinBox* kingsPurse_ = nullptr;
    QCheckBox* hordeBox_ = nullptr;
    std::array<QSpinBox*, 6> hordeSpins_{};
    QComboBox* emergence_ = nullptr;
    QComboBox* twins_ = nullptr;
    QCheckBox* reEmergent_ = nullptr;
    QCheckBox* undiscovered_ = nullptr;
};

} // namespace editor
