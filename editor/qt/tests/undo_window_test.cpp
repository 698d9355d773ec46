// The window's side of the history on the example campaign, driven with real mouse and key
// events: a stroke on the map view taken back with Ctrl+Z and done again with Ctrl+Y and
// Ctrl+Shift+Z, the menu items naming it, the title's mark, the region panel showing what an undo
// left, and the question before Escape, Quitter, the close box or a restart drop unsaved work.
#include "editor/qt/maps_tab.h"
#include "editor/qt/regions_tab.h"
#include "example_window.h"

#include "platform/file_io.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace editor {
namespace {

using campaign::LayerIndex;

QString utf8(const char* text) { return QString::fromUtf8(text); }
const char* const question = "Varnholt: Le mod contient des modifications non enregistrées. Voulez-vous les enregistrer ?";

class History : public fixture::ExampleWindow {
protected:
    // A press on the view, a drag to the right over `turns` turns, and the release.
    void stroke(QPoint from, int turns)
    {
        pointAt(from);
        press(from);
        for (int i = 0; i <= turns; ++i)
            pointAt(from + QPoint(4 * i, 0));
        release(from + QPoint(4 * turns, 0));
        window.turn();
    }
};

TEST_F(History, AStrokeIsUndoneAndRedoneFromTheKeyboard)
{
    const campaign::MapLayers loaded = layers();
    EXPECT_FALSE(window.undoAction()->isEnabled());
    EXPECT_FALSE(window.redoAction()->isEnabled());
    QTest::mouseClick(button(&window.mapsTab(), "Dessiner"), Qt::LeftButton);
    stroke(landInView(), 8);
    const campaign::MapLayers painted = layers();
    ASSERT_FALSE(painted == loaded) << "the stroke painted nothing";
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_TRUE(window.undoAction()->isEnabled());
    EXPECT_EQ(window.undoAction()->text(), utf8("&Annuler : Dessin\tCtrl+Z"));

    keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(layers() == loaded) << "the whole stroke is one edit";
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_FALSE(window.undoAction()->isEnabled());
    EXPECT_EQ(window.undoAction()->text(), utf8("&Annuler\tCtrl+Z"));
    EXPECT_EQ(window.redoAction()->text(), utf8("&Rétablir : Dessin\tCtrl+Y"));

    keys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(layers() == painted);
    EXPECT_TRUE(window.isWindowModified());
    keys(Qt::Key_Z, Qt::ControlModifier);
    keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(layers() == painted);
    EXPECT_FALSE(window.redoAction()->isEnabled());
    // The view shows the campaign as it now is.
    window.turn();
    const QImage redone = window.mapView()->shown();
    keys(Qt::Key_Z, Qt::ControlModifier);
    window.turn();
    EXPECT_NE(window.mapView()->shown(), redone);
}

TEST_F(History, UndoShowsTheRegionPanelAsTheModelNowIs)
{
    window.tabs()->setCurrentWidget(&window.regionsTab());
    RegionsTab& tab = window.regionsTab();
    QListWidget* list = tab.regionList();
    const QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    const std::string before = session.data().regions[1].displayName;
    ASSERT_EQ(tab.field(1)->text().toStdString(), before);
    tab.field(1)->selectAll();
    QTest::keyClicks(tab.field(1), QStringLiteral("Albion"));
    QTest::mouseClick(button(&tab, "Valider"), Qt::LeftButton);
    ASSERT_EQ(session.data().regions[1].displayName, "Albion");
    EXPECT_EQ(window.undoAction()->text(), utf8("&Annuler : Valider la région Albion\tCtrl+Z"));

    keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(session.data().regions[1].displayName, before);
    EXPECT_EQ(tab.field(1)->text().toStdString(), before) << "the panel shows the region as it now is";
    EXPECT_EQ(list->item(1)->text().toStdString(), before);
    EXPECT_EQ(list->currentRow(), 1);
    keys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(tab.field(1)->text(), QStringLiteral("Albion"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Albion"));

    // A deletion taken back brings the region, its row and its territory back.
    const campaign::CampaignData beforeDeletion = session.data();
    log.answer = platform::MessageAnswer::Yes; // the question before the deletion
    QTest::mouseClick(button(&tab, "Supprimer"), Qt::LeftButton);
    ASSERT_EQ(session.data().regions.size(), beforeDeletion.regions.size() - 1);
    keys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(session.data() == beforeDeletion);
    EXPECT_EQ(list->count(), int(beforeDeletion.regions.size()));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Albion"));
    EXPECT_EQ(tab.field(1)->text(), QStringLiteral("Albion"));
}

TEST_F(History, EveryWayOutAsksFirstAndCancelKeepsTheEditor)
{
    // Nothing unsaved: Escape ends the editor at once.
    keys(Qt::Key_Escape);
    window.turn();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(log.messages.empty());
    quits = 0;

    QTest::mouseClick(button(&window.mapsTab(), "Dessiner"), Qt::LeftButton);
    stroke(landInView(), 3);
    ASSERT_TRUE(window.isWindowModified());
    struct Way {
        const char* what;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"Escape", [&] { keys(Qt::Key_Escape), window.turn(); }},
        {"Quitter", [&] { keys(Qt::Key_Q, Qt::ControlModifier); }},
        {"the close box", [&] { window.close(); }},
        {"Redémarrer", [&] { keys(Qt::Key_R, Qt::ControlModifier); }},
    };
    log.answer = platform::MessageAnswer::Cancel;
    for (const Way& way : ways) {
        log.messages.clear();
        way.leave();
        EXPECT_EQ(log.messages, std::vector<std::string>{question}) << way.what;
        EXPECT_EQ(quits, 0) << way.what;
        EXPECT_TRUE(started.empty()) << way.what;
        EXPECT_TRUE(window.isVisible()) << way.what;
        EXPECT_TRUE(window.isWindowModified()) << way.what;
        window.turn(); // the Escape that asked does not ask again
        EXPECT_EQ(log.messages.size(), 1u) << way.what;
    }
    const auto regionsFile = [&] { return platform::readWholeFile(mod / "data/world/maps/base/map_regions.tga"); };
    const auto onDisk = regionsFile();
    log.answer = platform::MessageAnswer::Discard;
    for (const Way& way : ways) {
        // The close box hid the window: the keys need it shown and active again.
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const int before = quits;
        way.leave();
        EXPECT_TRUE(quits == before + 1 || !window.isVisible()) << way.what << " did not end the editor";
    }
    EXPECT_EQ(started.size(), 1u);
    // "Ne pas enregistrer" writes nothing.
    EXPECT_EQ(regionsFile(), onDisk);
    EXPECT_TRUE(window.isWindowModified());
}

TEST_F(History, SaveFromTheQuestionEndsOnlyWhenTheSaveSucceeded)
{
    QTest::mouseClick(button(&window.mapsTab(), "Dessiner"), Qt::LeftButton);
    stroke(landInView(), 3);
    log.answer = platform::MessageAnswer::Save;

    // A folder the save cannot write into: the error is told, the editor stays, still unsaved.
    const std::filesystem::path base = mod / "data/world/maps/base";
    const std::filesystem::path aside = folder / "base";
    std::filesystem::rename(base, aside);
    keys(Qt::Key_Escape);
    window.turn();
    EXPECT_EQ(quits, 0);
    ASSERT_GE(log.messages.size(), 2u);
    EXPECT_EQ(log.messages.front(), question);
    EXPECT_EQ(log.messages[1].rfind("Erreur !: ", 0), 0u) << log.messages[1];
    EXPECT_TRUE(window.isWindowModified());

    std::filesystem::remove_all(base);
    std::filesystem::rename(aside, base);
    log.messages.clear();
    keys(Qt::Key_Escape);
    window.turn();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(log.messages, std::vector<std::string>{question}) << "no box after a save on the way out";
    EXPECT_FALSE(window.isWindowModified());
}

} // namespace
} // namespace editor
