// The campaign check's window on the check mod, offscreen: opened by Ctrl+K beside a main window
// that stays usable, listing what campaign_check prints, a double-click taking the editor to a
// finding's place, and "Actualiser" after an edit; saving neither runs the check nor waits on it.
#include "editor/qt/check_window.h"
#include "editor/qt/main_window.h"
#include "editor/qt/regions_tab.h"
#include "editor/qt/startup.h"

#include "campaign/game_files.h"
#include "campaign/testing/check_mod.h"
#include "platform/qt/testing/message_log.h"
#include "platform/testing/temp_folder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace editor {
namespace {

namespace checkmod = campaign::testing::checkmod;

class CheckWindowOnTheCheckMod : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(campaign::testing::writeCheckMod(dir / "mod"));
        campaign::CampaignData& data = session.campaignToLoad();
        data.modFolder = (dir / "mod").string();
        const campaign::GameFilesCheck files = campaign::checkGameFiles(data.modFolder);
        ASSERT_TRUE(files.ok()) << files.missing;
        loadCampaign(window, data, files.paths);
        session.setFiles(files.paths);
        session.refreshMapView();
        // The one warning of the loading: the resource on another's tile.
        ASSERT_EQ(log.messages.size(), 1u) << log.last();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
        check = window.checkWindow();
        ASSERT_NE(check, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(check));
    }

    // The message of the row that starts with `text`.
    QTableWidgetItem* row(const char* text) const
    {
        for (int i = 0; i < check->list()->rowCount(); ++i)
            if (check->list()->item(i, 2)->text().startsWith(QString::fromUtf8(text)))
                return check->list()->item(i, 2);
        ADD_FAILURE() << "no row " << text;
        return nullptr;
    }
    // What the system sends for a double-click: a click, then the double-click's press and its
    // release (QTest's own double-click is that press alone, which no item view takes without the
    // press before it).
    void doubleClick(QTableWidgetItem* item) const
    {
        QWidget* viewport = check->list()->viewport();
        check->list()->scrollToItem(item);
        const QPoint at = check->list()->visualItemRect(item).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }
    // The tile under the middle of the map view.
    Point middle() const
    {
        return hoverTileAt(session.state, {256, 256}, session.data().layers[campaign::LayerIndex::Regions].height());
    }

    platform::testing::TempFolder dir{"check_window"};
    platform::testing::MessageLog log;
    EditorSession session;
    MainWindow window{session, {[] {}, [](const QString&) { return true; }}};
    CheckWindow* check = nullptr;
};

TEST_F(CheckWindowOnTheCheckMod, ListsWhatTheToolPrintsBesideAWindowThatStaysUsable)
{
    EXPECT_EQ(check->windowTitle(), QString::fromUtf8("Vérifier la campagne"));
    EXPECT_TRUE(check->isWindow());
    EXPECT_EQ(check->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(check->refreshButton()->text(), QString::fromUtf8("&Actualiser"));
    for (QWidget* control : std::initializer_list<QWidget*>{check->list(), check->refreshButton(), check->closeButton(),
                                                             check->summary()})
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();

    // Each row, with the place's whole path its tooltip gives, is the tool's line.
    QTableWidget* list = check->list();
    ASSERT_EQ(list->rowCount(), int(campaign::testing::checkModFindings.size()));
    for (int i = 0; i < list->rowCount(); ++i)
        EXPECT_EQ((list->item(i, 0)->text() + ": " + list->item(i, 1)->toolTip() + ": " + list->item(i, 2)->text())
                      .toStdString(),
                  campaign::testing::checkModFindings[std::size_t(i)]);
    EXPECT_EQ(list->item(0, 1)->text(), "descr_regions.txt:11");
    EXPECT_EQ(check->summary()->text(), "18 erreurs, 9 avertissements.");
}

TEST_F(CheckWindowOnTheCheckMod, ADoubleClickSelectsTheRegionAndBringsItsPlaceIntoTheView)
{
    ASSERT_EQ(session.state.zoomFactor, 2);
    const Point before = middle();
    doubleClick(row("la région East_Land n'a pas de ville"));
    EXPECT_EQ(session.state.selectedColour, checkmod::east);
    EXPECT_EQ(window.tabs()->currentWidget(), &window.regionsTab());
    EXPECT_EQ(window.regionsTab().field(0)->text(), "East_Land");
    EXPECT_EQ(middle(), (Point{8, 0}));
    EXPECT_NE(middle(), before);

    // A finding of a vertex layer, with no region: the view moves, the selection stays.
    doubleClick(row("la couleur 1 2 3"));
    EXPECT_EQ(middle(), (Point{2, 2}));
    EXPECT_EQ(session.state.selectedColour, checkmod::east);
}

TEST_F(CheckWindowOnTheCheckMod, RefreshShowsTheEditsAndSavingLeavesTheListAlone)
{
    const std::size_t index = std::size_t(campaign::indexOfName(session.data().regions, "East_Land").value());
    session.apply("Valider la région East_Land", [&](Change& change) {
        campaign::Region fixed = session.data().regions[index];
        fixed.religionShares[0] = 60;
        change.setRegion(index, std::move(fixed));
    });
    const int rows = check->list()->rowCount();
    QTest::mouseClick(check->refreshButton(), Qt::LeftButton);
    EXPECT_EQ(check->list()->rowCount(), rows - 1);
    EXPECT_TRUE(check->list()->findItems(QString::fromUtf8("les religions de la région East_Land"),
                                         Qt::MatchStartsWith)
                    .isEmpty());

    // Errors and all, the save goes through, and the list is the one last asked for.
    log.messages.clear();
    window.save();
    EXPECT_EQ(log.messages, std::vector<std::string>{"Information: Sauvegarde effectuée !"});
    EXPECT_FALSE(session.modified());
    EXPECT_EQ(check->list()->rowCount(), rows - 1);
}

} // namespace
} // namespace editor
