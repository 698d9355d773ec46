// The "Régions" tab offscreen: a region shown and validated through its controls, the refusals of
// "Valider" and "Appliquer", the religion total, the buttons' states, the arrows, the building
// dialog, and a map click reaching the panel.
#include "editor/qt/main_window.h"
#include "editor/qt/map_screen.h"
#include "editor/qt/maps_tab.h"
#include "editor/qt/regions_tab.h"

#include "grid_cell.h"
#include "editor/tests/two_regions.h"

#include "campaign/colour.h"
#include "platform/qt/message_box.h"
#include "platform/qt/testing/message_log.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

#include <QAbstractItemView>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace editor {
namespace {

using campaign::colourFromRgb;
using fixture::north;
using fixture::south;

QString utf8(const char* text) { return QString::fromUtf8(text); }

// Region 0 names the second faction as creator, the second rebel type and the second music type,
// so a combo box left on its first entry would show the wrong text. It names no mercenary pool,
// which is the case the panel shows as "(Aucun)". A caller that passes 0 gets no religions from
// here and adds its own.
campaign::CampaignData panelCampaign(int religions = 3)
{
    campaign::CampaignData data = fixture::twoRegions();
    data.factions.resize(2);
    data.factions[0].name = "first";
    data.factions[0].displayName = "Première";
    data.factions[1].name = "second";
    data.factions[1].displayName = "Seconde";
    data.rebelTypes = {{"brigands", "Brigands"}, {"pirates", "Pirates"}};
    data.mercenaryPools.resize(1);
    data.mercenaryPools[0].name = "hills";
    data.musicTypes = {"northern", "southern"};
    data.buildings = {{"core_building", "wooden_wall stone_wall"}, {"market", "corn_exchange market"}};
    // The default of 3 gives the keys "faith0" to "faith2", shown as "Foi 0" to "Foi 2".
    for (int i = 0; i < religions; ++i)
        data.religions.push_back({"faith" + std::to_string(i), "Foi " + std::to_string(i)});
    campaign::Region& r = data.regions[0];
    r.creatorFaction = "second";
    r.ownerFaction = "first";
    r.rebelType = "pirates";
    r.musicType = "southern";
    r.settlement.name = "Nordburg";
    r.settlement.displayName = "Burg du Nord";
    r.settlement.buildings = "market corn_exchange";
    r.resources = "none";
    r.religionShares[0] = 100;
    data.regions[1].settlement.name = "Sudburg";
    data.regions[1].settlement.displayName = "Burg du Sud";
    return data;
}

class RegionsPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        load(panelCampaign());
    }
    // Tests call this again to swap the campaign midway. The session gets its data first, because
    // the lists are then filled from it. It ends with no region shown, so a test has to click a
    // row before it uses the fields.
    void load(campaign::CampaignData data)
    {
        session.setCampaign(std::move(data));
        session.refreshMapView();
        tab().fillLists();
        window.mapsTab().selectDrawingLayer(campaign::LayerIndex::Regions); // as loading does
        tab().showRegion(nullptr);
    }
    RegionsTab& tab() { return window.regionsTab(); }
    QPushButton* button(const char* name) { return tab().button(name); }
    // Matches the label's exact text, colon included, and only accepts a label whose parent is
    // laid out by a grid, since the control is looked up as its right-hand neighbour there. A miss
    // records a failure and returns null.
    template <typename Control>
    Control* labelled(const char* label)
    {
        for (QLabel* l : tab().findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(label) && qobject_cast<QGridLayout*>(l->parentWidget()->layout()))
                return editor::testing::rightOf<Control>(l);
        ADD_FAILURE() << "no control beside " << label;
        return nullptr;
    }
    // The n-th push button of the tab showing `text`.
    QPushButton* control(const char* text, int n)
    {
        // `n` counts from zero and drops only when the text matches, because && skips the
        // decrement otherwise. Several buttons share a text, so the rank picks one: "Ajouter" 0 is
        // for buildings and 1 for resources, "Supprimer" 1 is for buildings and 2 for resources.
        // Adding a button with one of these texts to the tab can shift the ranks.
        for (QPushButton* b : tab().findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text) && n-- == 0)
                return b;
        ADD_FAILURE() << "no button " << text;
        return nullptr;
    }
    // A click on the row as a user makes it: the list shows in the window first.
    void clickRow(int row)
    {
        QListWidget* list = tab().regionList();
        window.show();
        window.tabs()->setCurrentWidget(&tab());
        // The click is aimed at the centre of the row's rectangle in viewport coordinates, so the
        // row has to be scrolled into view first or the point could fall outside the viewport.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    std::string last() const { return log.last(); }

    // The order of these members matters: `messages` refers into `log` and `window` is built on
    // `session`, so each must be declared after what it uses. Destruction runs in reverse, which
    // takes the window down first.
    platform::testing::MessageLog log;
    std::vector<std::string>& messages = log.messages;
    EditorSession session;
    // Both callbacks are stubs: the first does nothing and the second answers true to any string.
    MainWindow window{session, {[] {}, [](const QString&) { return true; }}};
};

TEST_F(RegionsPanel, ShowsARegionAndValidatesEveryFieldIntoTheModel)
{
    QListWidget* list = tab().regionList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Nordmark");
    // With no region shown there is nothing to validate, but a new region can still be created.
    EXPECT_FALSE(button("Valider")->isEnabled());
    EXPECT_TRUE(button("Nouveau")->isEnabled());

    clickRow(0);
    EXPECT_EQ(session.state.selectedColour, north);
    EXPECT_TRUE(button("Valider")->isEnabled());
    EXPECT_EQ(tab().field(0)->text(), "North");
    EXPECT_EQ(tab().field(3)->text(), "Burg du Nord");
    EXPECT_EQ(labelled<QComboBox>("Faction d'origine :")->currentText(), "Seconde");
    EXPECT_EQ(labelled<QComboBox>("Faction actuelle :")->currentText(), utf8("Première"));
    EXPECT_EQ(labelled<QComboBox>("Rebelles :")->currentText(), "Pirates");
    EXPECT_EQ(labelled<QComboBox>("Mercenaires :")->currentText(), "(Aucun)");
    EXPECT_EQ(labelled<QComboBox>("Type de musique :")->currentText(), "southern");
    EXPECT_EQ(labelled<QSpinBox>("Rouge :")->value(), 200);
    EXPECT_EQ(tab().buildingList()->count(), 1);
    EXPECT_EQ(tab().resourceList()->count(), 0); // "none"

    tab().field(0)->setText("Northland");
    tab().field(1)->setText("Terre du Nord");
    tab().field(2)->setText("Nordstadt");
    tab().field(3)->setText("Ville du Nord");
    labelled<QSpinBox>("Agriculture :")->setValue(4);
    labelled<QSpinBox>("Victoire :")->setValue(9);
    // Index 0 is a real faction here, "first", whereas the mercenary list begins with "(Aucun)",
    // so its index 1 is the first pool, "hills". The music list has no such entry either: index 0
    // is "northern".
    labelled<QComboBox>("Faction d'origine :")->setCurrentIndex(0);
    labelled<QComboBox>("Mercenaires :")->setCurrentIndex(1);
    labelled<QComboBox>("Type de musique :")->setCurrentIndex(0);
    labelled<QSpinBox>("Population :")->setValue(8000);
    labelled<QComboBox>("Niveau :")->setCurrentIndex(2);
    QPushButton* kind = labelled<QPushButton>("Type :");
    EXPECT_EQ(kind->text(), "Ville");
    // The button is a two-way switch whose text is its state: one click turns "Ville" into
    // "Château", and "Valider" then stores isCastle as 1.
    kind->click();
    EXPECT_EQ(kind->text(), utf8("Château"));
    tab().resourceField()->setText("iron");
    // Takes the text typed in the resource field, adds it to the list and empties the field. The
    // model only changes at "Valider", where "iron" replaces "none".
    tab().addResource();
    EXPECT_TRUE(tab().resourceField()->text().isEmpty());
    // Religion 0 already has 100, so the shares now add up to more than a hundred. "Valider"
    // reports success all the same: the total is a warning by colour, not a reason to refuse.
    tab().religionSpins()[1]->setValue(20);
    button("Valider")->click();

    EXPECT_EQ(last(), "Information: Mise à jour effectuée avec succès !");
    const campaign::Region& r = session.data().regions[0];
    EXPECT_EQ(r.name, "Northland");
    EXPECT_EQ(r.displayName, "Terre du Nord");
    EXPECT_EQ(r.settlement.name, "Nordstadt");
    EXPECT_EQ(r.settlement.displayName, "Ville du Nord");
    EXPECT_EQ(r.farmingLevel, 4);
    EXPECT_EQ(r.triumphValue, 9);
    EXPECT_EQ(r.creatorFaction, "first");
    EXPECT_EQ(r.ownerFaction, "first");
    EXPECT_EQ(r.rebelType, "pirates");
    EXPECT_EQ(r.mercenaryPool, "hills");
    EXPECT_EQ(r.musicType, "northern");
    EXPECT_EQ(r.settlement.population, 8000);
    EXPECT_EQ(r.settlement.level, 2);
    EXPECT_EQ(r.settlement.isCastle, 1);
    // The building list was not touched, so its text has to come back from "Valider" exactly as it
    // was loaded.
    EXPECT_EQ(r.settlement.buildings, "market corn_exchange");
    EXPECT_EQ(r.resources, "iron");
    EXPECT_EQ(r.religionShares[1], 20);
    EXPECT_EQ(list->item(0)->text(), "Terre du Nord");

    // Another region shown and back: unvalidated edits are gone, validated ones stay.
    tab().field(0)->setText("Scratch");
    clickRow(1);
    clickRow(0);
    EXPECT_EQ(tab().field(0)->text(), "Northland");
    // A click below the last row shows the selected region again.
    QWidget* rows = tab().regionList()->viewport();
    // Three pixels above the viewport's bottom edge, which is under both rows as long as the list
    // is taller than its two entries.
    const QPointF below(5, rows->height() - 3);
    QMouseEvent release(QEvent::MouseButtonRelease, below, rows->mapToGlobal(below), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    tab().field(0)->setText("Scratch");
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack;
    // postEvent would need one on the heap.
    QApplication::sendEvent(rows, &release);
    EXPECT_EQ(tab().field(0)->text(), "Northland");
    button("Désélectionner")->click();
    // -1 is the selected colour when no region is selected.
    EXPECT_EQ(session.state.selectedColour, -1);
    EXPECT_TRUE(tab().field(0)->text().isEmpty());
    EXPECT_EQ(labelled<QPushButton>("Type :")->text(), "(Aucun)");
    EXPECT_FALSE(button("Supprimer")->isEnabled());
}

TEST_F(RegionsPanel, RefusalsOfValiderAndAppliquer)
{
    clickRow(0);
    // The duplicate key is named even though every name is taken too.
    tab().field(0)->setText("South");
    tab().field(1)->setText("Sudmark");
    button("Valider")->click();
    EXPECT_EQ(last(), "Erreur !: L'identifiant South est déjà attribué à une autre région !");
    EXPECT_EQ(session.data().regions[0].name, "North");

    // Returns the latest message after the click. A colour that is accepted produces no message,
    // so the return value would then still be the previous refusal; the success case below
    // compares the number of messages instead.
    const auto apply = [&](int red, int green, int blue) {
        labelled<QSpinBox>("Rouge :")->setValue(red);
        labelled<QSpinBox>("Vert :")->setValue(green);
        labelled<QSpinBox>("Bleu :")->setValue(blue);
        button("Appliquer")->click();
        return last();
    };
    EXPECT_EQ(apply(200, 10, 10), "Erreur !: Cette couleur est déjà utilisée pour une autre région.");
    EXPECT_EQ(apply(41, 140, 233), "Erreur !: Cette couleur est interdite.");
    EXPECT_EQ(apply(0, 0, 0), "Erreur !: Le noir n'est pas une couleur valide !");
    const std::size_t before = messages.size();
    apply(1, 2, 3);
    EXPECT_EQ(messages.size(), before);
    EXPECT_EQ(session.data().regions[0].colour, colourFromRgb(1, 2, 3));
    EXPECT_EQ(session.state.selectedColour, colourFromRgb(1, 2, 3));
    // Applying a colour also repaints the region's territory: the pixel at (0, 3) belongs to the
    // north region and has to follow its new colour, or the map would no longer match the region.
    EXPECT_EQ(session.data().layers.colourAt(campaign::LayerIndex::Regions, 0, 3), colourFromRgb(1, 2, 3));

    // "Aléatoire" only fills the three spin boxes with a colour that is not reserved. The region
    // keeps (1, 2, 3) until "Appliquer" is clicked.
    button("Aléatoire")->click();
    const campaign::Colour random = colourFromRgb(labelled<QSpinBox>("Rouge :")->value(),
                                                  labelled<QSpinBox>("Vert :")->value(),
                                                  labelled<QSpinBox>("Bleu :")->value());
    EXPECT_FALSE(campaign::isReservedRegionColour(random));
    EXPECT_EQ(session.data().regions[0].colour, colourFromRgb(1, 2, 3)); // nothing applied yet

    tab().resourceField()->clear();
    tab().addResource();
    EXPECT_EQ(last(), "Erreur !: Aucune ressource à ajouter !");
    tab().resourceList()->clearSelection();
    control("Supprimer", 2)->click();
    EXPECT_EQ(last(), "Erreur !: Aucune ressource n'est sélectionnée !");
}

TEST_F(RegionsPanel, TheReligionTotalIsRedUnlessItIsAHundred)
{
    clickRow(1);
    QLineEdit* total = tab().religionTotalField();
    // 60 + 60 gives 120, shown in red; lowering the second to 40 gives 100, shown in black. The
    // total follows each change of a spin without "Valider".
    tab().religionSpins()[0]->setValue(60);
    tab().religionSpins()[1]->setValue(60);
    EXPECT_EQ(total->text(), "120");
    EXPECT_EQ(total->palette().color(QPalette::Text), QColor(255, 0, 0));
    tab().religionSpins()[1]->setValue(40);
    EXPECT_EQ(total->text(), "100");
    EXPECT_EQ(total->palette().color(QPalette::Text), QColor(0, 0, 0));
    // Three religions: a row each, then the total.
    EXPECT_EQ(tab().religionsFrame()->height(), 51 + 25 * 3);
    EXPECT_EQ(tab().religionsFrame()->findChildren<QScrollArea*>().size(), 0u);

    // By the formula above, eight rows would need 51 + 25 * 8 = 251 pixels. The frame stops at 138
    // instead and puts its rows in a scroll area 108 high.
    load(panelCampaign(8));
    EXPECT_EQ(tab().religionSpins().size(), 8u);
    EXPECT_EQ(tab().religionsFrame()->height(), 138);
    ASSERT_EQ(tab().religionsFrame()->findChildren<QScrollArea*>().size(), 1u);
    EXPECT_EQ(tab().religionsFrame()->findChildren<QScrollArea*>()[0]->height(), 108);
}

// On "Communauté", every religion's name shows whole beside its spin and the frame needs no
// sideways scroll, with a few long names and with the most a mod may have; a name longer than
// the panel is cut with its whole text in a tooltip rather than widening the frame.
TEST_F(RegionsPanel, ReligionNamesShowWholeBesideTheirSpins)
{
    // Four names lie straight in the frame and ten need the scroll area, so the two sets cover
    // both layouts. The third case pairs a short name with one too long for the panel, and its
    // `cut` of 1 is the index of the long one.
    const std::vector<std::string> four = {"Faith of the Lantern", "Circle of the Oaks", "Tidewatchers",
                                           "The Ashen Path"};
    const std::vector<std::string> ten = {"Faith of the Lantern",        "Circle of the Oaks",
                                          "Tidewatchers",                "The Ashen Path",
                                          "Brotherhood of the Salt",     "Keepers of the Long Night",
                                          "Children of the Deep Fjords", "Order of the Silver Hand",
                                          "Wardens of the Northern Gate", "Pilgrims of the Amber Road"};
    const std::string endless = "Très Sainte et Très Ancienne Confrérie des Gardiens de la Flamme";
    const struct {
        std::vector<std::string> names;
        int cut; // the religion whose name cannot show whole, or -1
    } cases[] = {{four, -1}, {ten, -1}, {{"Tidewatchers", endless}, 1}};
    // The window has to be on screen with this page current, because the checks below compare real
    // widget sizes and positions.
    window.showCentred();
    window.tabs()->setCurrentWidget(&tab());
    tab().pages()->setCurrentIndex(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.size());
        // No default religions, so row i on the panel is name i of the case.
        campaign::CampaignData data = panelCampaign(0);
        for (const std::string& name : c.names)
            data.religions.push_back({"key", name});
        load(std::move(data));
        clickRow(0);
        QApplication::processEvents();
        QGroupBox* frame = tab().religionsFrame();
        const QWidget* page = tab().pages()->currentWidget();
        EXPECT_TRUE(page->rect().contains(QRect(frame->mapTo(page, QPoint(0, 0)), frame->size())));
        QScrollArea* area = frame->findChild<QScrollArea*>();
        EXPECT_EQ(area != nullptr, c.names.size() >= 5);
        if (area) {
            // A maximum of 0 means the contents are no wider than the viewport, so the hidden bar
            // is not hiding anything that is cut off.
            EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        }
        // Whether `w` lies whole inside what the frame shows, scrolled into view where it scrolls.
        const auto shownWhole = [&](QWidget* w) {
            // Scrolling moves the widget, so the position is only read after the pending events
            // have run. mapTo needs an ancestor of `w`, which means every widget given to this
            // check, the total included, has to be inside the scroll area when there is one.
            if (area)
                area->ensureWidgetVisible(w);
            QApplication::processEvents();
            const QWidget* shown = area ? area->viewport() : frame;
            return shown->rect().contains(QRect(w->mapTo(shown, QPoint(0, 0)), w->size()));
        };
        ASSERT_EQ(tab().religionSpins().size(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            QSpinBox* spin = tab().religionSpins()[i];
            EXPECT_EQ(spin->minimum(), 0);
            EXPECT_EQ(spin->maximum(), 100);
            QLabel* label = nullptr;
            // Searches from the spin back to its label: the label wanted is the one whose
            // right-hand neighbour is this spin.
            for (QLabel* l : frame->findChildren<QLabel*>())
                if (editor::testing::rightOf<QSpinBox>(l) == spin)
                    label = l;
            ASSERT_NE(label, nullptr) << i;
            const QString whole = QString::fromStdString(c.names[i] + " :");
            // Compares the width of the drawn text with the room inside the label, because a label
            // can hold its full text and still paint it clipped.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width()) << i;
            if (int(i) == c.cut) {
                // 0x2026 is the ellipsis character, the mark of a shortened name. The tooltip then
                // has to carry the full text with its " :".
                EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
                EXPECT_EQ(label->toolTip(), whole);
            } else {
                EXPECT_EQ(label->text(), whole);
            }
            EXPECT_TRUE(shownWhole(label)) << i;
            EXPECT_TRUE(shownWhole(spin)) << i;
        }
        EXPECT_TRUE(shownWhole(tab().religionTotalField()));
    }
}

TEST_F(RegionsPanel, ThePanelAndItsButtonsFollowTheRowHoweverTheKeysMoveIt)
{
    QListWidget* list = tab().regionList();
    clickRow(0);
    struct Step {
        const char* what;
        std::function<void()> keys;
        const char* shown; // the region key the panel shows
    };
    // The steps run in order, each from the row the one before left: South, North, South, North,
    // South. Every step changes the region, so a key that had no effect shows up as a failure.
    // Typing "Sud" matches the row's text "Sudmark", while the panel shows the key "South".
    const Step steps[] = {
        {"Down", [&] { QTest::keyClick(list, Qt::Key_Down); }, "South"},
        {"Home", [&] { QTest::keyClick(list, Qt::Key_Home); }, "North"},
        {"End", [&] { QTest::keyClick(list, Qt::Key_End); }, "South"},
        {"Page Up", [&] { QTest::keyClick(list, Qt::Key_PageUp); }, "North"},
        {"typing a name's first letters", [&] { QTest::keyClicks(list, QStringLiteral("Sud")); }, "South"},
    };
    for (const Step& step : steps) {
        step.keys();
        EXPECT_EQ(tab().field(0)->text().toStdString(), step.shown) << step.what;
        // The std::string is needed: comparing two const char* would compare addresses, not text.
        EXPECT_EQ(session.state.selectedColour, step.shown == std::string("North") ? north : south) << step.what;
    }
    // "Valider" stores into the region shown, and the arrow moves that one.
    tab().field(1)->setText(QStringLiteral("Sudmark Basse"));
    button("Valider")->click();
    EXPECT_EQ(session.data().regions[1].displayName, "Sudmark Basse");
    EXPECT_EQ(session.data().regions[0].displayName, "Nordmark");
    // South moves to row 0 and stays current, which leaves North at row 1. Down from there must
    // show North, so the list and the regions have to be in the same order after the swap.
    button("\u2191")->click();
    EXPECT_EQ(session.data().regions[0].name, "South");
    EXPECT_EQ(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(tab().field(0)->text(), QStringLiteral("North"));
}

TEST_F(RegionsPanel, TextThatIsNotUtf8SurvivesAValiderThatLeftIt)
{
    // A mod saved in Latin-1: the panel shows replacement characters, the model keeps its bytes.
    campaign::CampaignData data = panelCampaign();
    // Lone bytes above 0x7F are not valid UTF-8. A hex escape swallows all the hex digits that
    // follow it, so the next character must not be a digit or a letter from a to f; here it is
    // "r".
    data.regions[0].displayName = "Nordm\xE4rk";
    data.regions[0].settlement.displayName = "Burg \xFC";
    data.regions[0].resources = "vin\xE9, iron";
    load(data);
    clickRow(0);
    // Only the key is edited. The other fields hold replacement characters, and writing those back
    // would destroy the original bytes, so "Valider" must leave alone a text that was not changed.
    tab().field(0)->setText(QStringLiteral("Nord")); // an edit elsewhere
    button("Valider")->click();
    const campaign::Region& r = session.data().regions[0];
    EXPECT_EQ(r.name, "Nord");
    EXPECT_EQ(r.displayName, "Nordm\xE4rk");
    EXPECT_EQ(r.settlement.displayName, "Burg \xFC");
    EXPECT_EQ(r.resources, "vin\xE9, iron");
}

TEST_F(RegionsPanel, KeysAndResourcesTheFilesCouldNotReadBackAreRefused)
{
    clickRow(0);
    // A full copy of the campaign, so that a refusal is shown to change nothing anywhere, not just
    // in the field it names.
    const campaign::CampaignData before = session.data();
    struct Case {
        int field;
        const char* typed;
        const char* refusal;
    };
    const Case cases[] = {
        {0, "", "Erreur !: Le champ « Identifiant de la région » ne peut pas être vide."},
        {0, "North Mark", "Erreur !: Le champ « Identifiant de la région » ne peut pas contenir d'espace."},
        {2, "Nord;burg", "Erreur !: Le champ « Identifiant de la ville » ne peut pas contenir de point-virgule."},
    };
    for (const Case& c : cases) {
        // Showing the region again puts the stored texts back, so each case has just one bad field
        // and its own refusal.
        clickRow(0);
        tab().field(c.field)->setText(QString::fromUtf8(c.typed));
        button("Valider")->click();
        EXPECT_EQ(last(), c.refusal) << c.typed;
        EXPECT_TRUE(session.data() == before) << c.typed;
    }
    clickRow(0);
    tab().pages()->setCurrentIndex(2);
    // A comma separates resources in the stored text, as in "vin\xE9, iron", so a name containing
    // one would be read back as two. The list stays empty because the region's own value is
    // "none".
    QTest::keyClicks(tab().resourceField(), QStringLiteral("wine, iron"));
    control("Ajouter", 1)->click();
    EXPECT_EQ(last(), "Erreur !: Le champ « Ressources » ne peut pas contenir de virgule.");
    EXPECT_EQ(tab().resourceList()->count(), 0);
}

TEST_F(RegionsPanel, FactionListsOpenAtMostTenRowsAndScrollBeyond)
{
    campaign::CampaignData data = panelCampaign();
    campaign::Faction clan = data.factions[1];
    clan.displayName = "Clans des Hautes Collines du Nord";
    // Keeps the two existing factions and appends 29 copies of `clan`, well past the ten rows the
    // popup may show.
    data.factions.resize(31, clan);
    load(data);
    clickRow(0);
    tab().pages()->setCurrentIndex(3);
    QComboBox* creator = labelled<QComboBox>("Faction d'origine :");
    QTest::mouseClick(creator, Qt::LeftButton);
    QAbstractItemView* list = creator->view();
    ASSERT_TRUE(list->isVisible());
    // Ten rows of 20 pixels each, 200 in all; the other factions are reached with the scroll bar.
    EXPECT_EQ(list->viewport()->height(), 20 * 10);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0)) << "long names show whole";
    creator->hidePopup();
}

TEST_F(RegionsPanel, ArrowsSwapRowsAndRegionsAndDeletionHandsOnTheTerritory)
{
    clickRow(1);
    button("\u2191")->click();
    EXPECT_EQ(tab().regionList()->item(0)->text(), "Sudmark");
    EXPECT_EQ(session.data().regions[0].name, "South");
    EXPECT_EQ(tab().regionList()->currentRow(), 0);
    // The region is already at the top, so the arrow must change nothing.
    button("\u2191")->click(); // already the first
    EXPECT_EQ(session.data().regions[0].name, "South");
    button("\u2193")->click();
    EXPECT_EQ(session.data().regions[1].name, "South");
    EXPECT_EQ(tab().regionList()->item(1)->text(), "Sudmark");

    // "Supprimer" asks first, naming the city that goes with the region; "Non" keeps it.
    clickRow(0);
    // The log answers questions with this value, so the same button is tried once with a refusal
    // and once with consent.
    log.answer = platform::MessageAnswer::No;
    button("Supprimer")->click();
    EXPECT_EQ(last(), "Varnholt: Supprimer la région « Nordmark » ? Sa ville « Burg du Nord », tenue par Première, et "
                      "son bâtiment seront perdus.");
    ASSERT_EQ(session.data().regions.size(), 2u);
    log.answer = platform::MessageAnswer::Yes;
    button("Supprimer")->click();
    ASSERT_EQ(session.data().regions.size(), 1u);
    EXPECT_EQ(tab().regionList()->count(), 1);
    // With North gone the selection passes to South, and the pixel at (0, 3), which was North's,
    // now has South's colour. No pixel may keep the colour of a deleted region.
    EXPECT_EQ(session.state.selectedColour, south);
    EXPECT_EQ(tab().field(0)->text(), "South");
    EXPECT_EQ(session.data().layers.colourAt(campaign::LayerIndex::Regions, 0, 3), south);
    // The last region is refused outright: the answer is still Yes, yet the latest message is the
    // error and not the question.
    button("Supprimer")->click();
    EXPECT_EQ(last(), "Erreur !: Vous ne pouvez pas supprimer la dernière région !");
}

TEST_F(RegionsPanel, NewRegionIsSelectedReadyToPaintAndOnlyOnce)
{
    button("Nouveau")->click();
    ASSERT_EQ(session.data().regions.size(), 3u);
    EXPECT_EQ(tab().regionList()->item(2)->text(), utf8("Nouvelle région"));
    EXPECT_EQ(tab().regionList()->currentRow(), 2);
    // The new region is appended and selected, and the pencil takes its colour, so the next stroke
    // on the map paints its territory.
    EXPECT_EQ(session.state.selectedColour, session.data().regions[2].colour);
    EXPECT_EQ(session.state.toolMode, ToolMode::Pencil);
    EXPECT_EQ(window.mapsTab().drawingTool(), MapsTab::DrawingTool::Pencil);
    EXPECT_EQ(session.state.toolColour, session.data().regions[2].colour);
    EXPECT_TRUE(session.state.mouseInMap);
    // "Nouveau" put the mouse in the map, so it is released before the next click. Nothing has
    // been painted for the first new region, and the second request is refused.
    window.mapScreen().releaseMouse();
    button("Nouveau")->click();
    EXPECT_EQ(last(), "Erreur !: Vous devez ajouter les nouvelles régions unes par unes !");
    EXPECT_EQ(session.data().regions.size(), 3u);
}

TEST_F(RegionsPanel, BuildingDialogAddsARowOnlyWithBuildingAndLevel)
{
    clickRow(0);
    // This hook stands in for running the dialog, so the test drives its controls directly and
    // nothing waits for a user.
    tab().runBuildingDialog = [](AddBuildingDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), utf8("Ajouter un bâtiment à Burg du Nord"));
        EXPECT_EQ(dialog.size(), QSize(270, 70));
        EXPECT_EQ(dialog.buildings()->count(), 2);
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        // Setting a combo box's index from code does not emit `activated`, which Qt sends only for
        // a user's choice, so the test emits it by hand. Choosing "core_building" offers its two
        // levels; OK stays disabled until a level is chosen too.
        emit dialog.buildings()->activated(0);
        dialog.buildings()->setCurrentIndex(0);
        EXPECT_EQ(dialog.levels()->count(), 2);
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        dialog.levels()->setCurrentIndex(1);
        emit dialog.levels()->activated(1);
        // ASSERT_TRUE returns from the enclosing function, which works here because the lambda
        // returns nothing.
        ASSERT_TRUE(dialog.okButton()->isEnabled());
        dialog.okButton()->click();
    };
    control("Ajouter", 0)->click();
    ASSERT_EQ(tab().buildingList()->count(), 2);
    EXPECT_EQ(tab().buildingList()->item(1)->text(), "core_building stone_wall");
    // A cancelled dialog must leave the list as it was.
    tab().runBuildingDialog = [](AddBuildingDialog& dialog) { dialog.reject(); };
    control("Ajouter", 0)->click();
    EXPECT_EQ(tab().buildingList()->count(), 2);
    tab().buildingList()->clearSelection();
    control("Supprimer", 1)->click();
    EXPECT_EQ(last(), "Erreur !: Aucun bâtiment n'est sélectionné !");
    button("Valider")->click();
    // A tab separates one building from the next in the stored text, and a space separates a
    // building from its level. The added building goes last.
    EXPECT_EQ(session.data().regions[0].settlement.buildings, "market corn_exchange\tcore_building stone_wall");
}

TEST_F(RegionsPanel, TheSettlementAndPortMoveOnTheMapWithTheirToggle)
{
    QPushButton* moveCity = control("Déplacer", 0);
    QPushButton* movePort = control("Déplacer", 1);
    // The toggle cannot stay down without a region whose city it would move.
    moveCity->click(); // nothing selected: it comes back up
    EXPECT_FALSE(moveCity->isChecked());
    clickRow(1);
    moveCity->click();
    EXPECT_EQ(session.state.toolMode, ToolMode::Pencil);
    EXPECT_EQ(window.regionPanel().move(), RegionPanelHooks::Move::Settlement);
    // A move goes into the model at once, without "Valider".
    window.regionPanel().moveSettlement({0, 0});
    EXPECT_EQ(session.data().regions[1].settlement.x, 0);
    // The two toggles exclude each other: pressing the port's releases the city's, so a map click
    // has one meaning at a time.
    movePort->click();
    EXPECT_FALSE(moveCity->isChecked());
    // A port has to border the sea: (0, 0) is refused, while (1, 0) is accepted and its x appears
    // in coordinate field 2.
    window.regionPanel().movePort({0, 0}); // inland
    EXPECT_EQ(last(), "Erreur !: Le port doit être placé en bordure d'une mer !");
    window.regionPanel().movePort({1, 0});
    EXPECT_EQ(session.data().regions[1].portX, 1);
    EXPECT_EQ(tab().coordinate(2)->text(), "1");
    // Clicking the pressed toggle again ends the move and puts the pointer tool back.
    movePort->click();
    EXPECT_EQ(session.state.toolMode, ToolMode::Pointer);
}

} // namespace
} // namespace editor
