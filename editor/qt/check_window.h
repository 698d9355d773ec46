// The campaign check's window: the findings of the campaign as it now is, edits included, with
// their severity, text and place. It stays open beside the main window while the user edits and
// is made again by "Actualiser"; a double-click on a finding shows its place in the editor.
#pragma once

#include "editor/editor_session.h"

#include "campaign/campaign_check.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace editor {

class CheckWindow : public QWidget {
    Q_OBJECT
public:
    // `owner` is the main window: the check window stays above it and goes with it.
    CheckWindow(const EditorSession& session, QWidget* owner);

    // The check run again on the campaign and the files as they now are.
    void refresh();
    // Puts the window where it leaves the owner's map view in sight: right of the owner, or
    // below it, when the screen has room there; elsewhere it stays where the system put it.
    void placeBesideOwner();
    // What a double-click (or Enter) on a finding asks of the editor.
    std::function<void(const campaign::Finding&)> showFinding;

    const std::vector<campaign::Finding>& findings() const { return findings_; }
    QTableWidget* list() const { return list_; }
    QLabel* summary() const { return summary_; }
    QPushButton* refreshButton() const { return refresh_; }
    QPushButton* closeButton() const { return close_; }

private:
    void activated(QTableWidgetItem* item);
    // Row heights for the messages wrapped at the column's width as it now is.
    void fitRows();

    const EditorSession& session_;
    std::vector<campaign::Finding> findings_;
    QLabel* summary_;
    QTableWidget* list_;
    QPushButton* refresh_;
    QPushButton* close_;
};

} // namespace editor
