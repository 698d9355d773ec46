// The "Options" tab: the campaign header's dates, time scale, spawn rates, forts, script and
// advanced options, shown from the model and stored back on "Valider".
#pragma once

#include "editor/editor_session.h"
#include "editor/options_ops.h"

#include "campaign/campaign_data.h"

#include <QAbstractSpinBox>
#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace editor {

// The time-scale field: a text the user types freely within two digits and two decimals, whose
// arrows read the number from the text each time and write it back with two decimals.
class TimescaleSpin : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TimescaleSpin(QWidget* parent = nullptr);
    void setText(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;
};

class OptionsTab : public QWidget {
    Q_OBJECT
public:
    // The tab edits `options`, which outlives it.
    explicit OptionsTab(EditorSession& session, QWidget* parent = nullptr);

    // showOptions: the panel from the model; unstored edits are lost.
    void showOptions();
    // validateOptions: the panel into the model, then shown again from it; false, with the
    // refusal told, when a field holds what the campaign file could not give back.
    bool validateOptions();
    // What the panel would store, as it shows it.
    OptionsForm form() const;

    void addOption();
    void removeOption();

    // Widgets, for tests.
    QSpinBox* startYear() const { return years_[0]; }
    QSpinBox* endYear() const { return years_[1]; }
    QPushButton* startSeason() const { return seasons_[0]; }
    QPushButton* endSeason() const { return seasons_[1]; }
    TimescaleSpin* timescale() const { return timescale_; }
    QSpinBox* brigands() const { return brigands_; }
    QSpinBox* pirates() const { return pirates_; }
    QCheckBox* fortsBox() const { return fortsBox_; }
    QSpinBox* forts() const { return forts_; }
    QLineEdit* script() const { return script_; }
    QLineEdit* optionField() const { return optionField_; }
    QListWidget* optionList() const { return optionList_; }
    // "Ajouter", "Supprimer", "Valider" or "Annuler".
    QPushButton* button(const char* name) const;

private:
    QPushButton* makeButton(const char* name);
    void fortsToggled(bool checked);

    EditorSession& session_;
    OptionsForm shown_; // what the panel was filled with, bytes and all
    std::array<QSpinBox*, 2> years_{};
    std::array<QPushButton*, 2> seasons_{};
    TimescaleSpin* timescale_;
    QSpinBox* brigands_;
    QSpinBox* pirates_;
    QCheckBox* fortsBox_;
    QSpinBox* forts_;
    QLineEdit* script_;
    QLineEdit* optionField_;
    QListWidget* optionList_;
    std::vector<QPushButton*> buttons_;
};

} // namespace editor
