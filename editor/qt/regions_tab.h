// The "Régions" tab: the region list with its buttons and the four sub-tabs that show one region,
// forwarding every change to the region operations.
#pragma once

#include "editor/editor_session.h"
#include "editor/region_hooks.h"
#include "editor/region_ops.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <random>
#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;

namespace editor {

class MapScreen;
class MapsTab;

// addBuildingDialog's window: a building, then one of its levels, then "OK".
class AddBuildingDialog : public QDialog {
    Q_OBJECT
public:
    AddBuildingDialog(const campaign::CampaignData& data, const std::string& settlementName, QWidget* parent);
    QComboBox* buildings() const { return buildings_; }
    QComboBox* levels() const { return levels_; }
    QPushButton* okButton() const { return ok_; }
    // The row "building level" once "OK" was pressed.
    const QString& chosen() const { return chosen_; }

private:
    void buildingChosen(int index);

    const campaign::CampaignData& data_;
    QComboBox* buildings_;
    QComboBox* levels_;
    QPushButton* ok_;
    int lastBuilding_ = -1;
    QString chosen_;
};

class RegionsTab : public QWidget {
    Q_OBJECT
public:
    RegionsTab(EditorSession& session, RegionPanelHooks& hooks, MapsTab& maps, MapScreen& screen,
               QWidget* parent = nullptr);

    // The drop-downs, the region list and the religion rows from the model as it now is; called
    // after each loading step whose records they show.
    void fillLists();

    // showRegion: `region`, or the selected one, or a cleared panel.
    void showRegion(const campaign::Region* region);
    void validate();
    void createNew();
    void remove();
    void moveRow(bool up);
    void randomColour();
    void applyColour();
    void addBuilding();
    void addResource();

    // The panel's values as "Valider" would store them.
    RegionForm form() const;

    // Widgets, for tests.
    QListWidget* regionList() const { return regionList_; }
    QPushButton* button(const char* name) const;
    QTabWidget* pages() const { return pages_; }
    QLineEdit* field(int i) const { return nameFields_[std::size_t(i)]; } // key, name, city key, city name
    QLineEdit* coordinate(int i) const { return coordinates_[std::size_t(i)]; } // city X, Y, port X, Y
    const std::vector<QSpinBox*>& religionSpins() const { return religionSpins_; }
    QLineEdit* religionTotalField() const { return total_; }
    QListWidget* buildingList() const { return buildingList_; }
    QListWidget* resourceList() const { return resourceList_; }
    QLineEdit* resourceField() const { return resourceField_; }
    QGroupBox* religionsFrame() const { return religionsFrame_; }
    // The dialog of "Ajouter" for buildings; tests answer it instead of a user.
    std::function<void(AddBuildingDialog&)> runBuildingDialog;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A page starting with the "Nom :" frame of key field `firstField` and the name field after it.
    QVBoxLayout* makePage(QWidget*& page, int firstField);
    QWidget* makeProvincePage();
    QWidget* makeCommunityPage();
    QWidget* makeDevelopmentPage();
    QWidget* makeMiscPage();
    QPushButton* makeButton(const char* text, QWidget* parent);
    void buildReligions();
    void showForm(const RegionForm& form);
    void showColourBox();
    void showTotal();
    void showKind();
    void enableForSelection(bool on);
    void selectRow(int row);
    void moveToggled(QPushButton* toggle, bool down);
    void releaseToggles();
    void moveSettlementTo(Point tile);
    void movePortTo(Point tile);
    // The coordinate fields from `firstField` on after a move, or the refusal told.
    void showMarkerMove(MarkerMove result, std::size_t firstField, Point tile);
    RegionPanelHooks::Move moveToggle() const;

    EditorSession& session_;
    RegionPanelHooks& hooks_;
    MapsTab& maps_;
    MapScreen& screen_;
    std::mt19937 random_;
    RegionForm shown_; // what the panel was filled with, bytes and all

    QListWidget* regionList_;
    std::vector<QPushButton*> buttons_;
    QTabWidget* pages_;
    std::array<QLineEdit*, 4> nameFields_{};
    std::array<QSpinBox*, 3> colourSpins_{};
    QFrame* colourBox_ = nullptr;
    QSpinBox* farming_ = nullptr;
    QSpinBox* triumph_ = nullptr;
    std::array<QLineEdit*, 4> coordinates_{}; // city X, Y, port X, Y
    QPushButton* moveCity_ = nullptr;
    QPushButton* movePort_ = nullptr;
    QGroupBox* religionsFrame_ = nullptr;
    std::vector<QSpinBox*> religionSpins_;
    QLineEdit* total_ = nullptr;
    QSpinBox* population_ = nullptr;
    QComboBox* level_ = nullptr;
    QPushButton* kindButton_ = nullptr;
    SettlementKind kind_ = SettlementKind::None;
    QListWidget* buildingList_ = nullptr;
    QListWidget* resourceList_ = nullptr;
    QLineEdit* resourceField_ = nullptr;
    std::vector<QPushButton*> listButtons_; // the two "Ajouter" and two "Supprimer"
    QComboBox* creator_ = nullptr;
    QComboBox* owner_ = nullptr;
    QComboBox* rebels_ = nullptr;
    QComboBox* mercenaries_ = nullptr;
    QComboBox* music_ = nullptr;
};

} // namespace editor
