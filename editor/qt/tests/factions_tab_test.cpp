// The "Factions" tab offscreen: a faction shown and validated through its controls, the option
// triplets, the cleared panel and its refusal, the twins of the emergence drop-down, the horde
// spins, and every text of the tab shown whole.
#include "editor/qt/factions_tab.h"
#include "editor/qt/main_window.h"
#include "grid_cell.h"

#include "campaign/colour.h"
#include "platform/qt/message_box.h"
#include "platform/qt/testing/message_log.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QAbstractItemView>
#include <QTabWidget>
#include <QTest>

#include <QTest>

#include <gtest/gtest.h>

namespace editor {
namespace {

using campaign::colourFromRgb;
using campaign::Playability;

// The literals here hold accents as UTF-8 bytes, so they are decoded explicitly before being
// compared with the text of a control.
QString utf8(const char* text) { return QString::fromUtf8(text); }

// Sets the four fields given here and leaves the others at their defaults. Tests lean on those
// defaults: Brenn's starting money reads 0 and Dorn has no AI words.
campaign::Faction faction(const char* name, const char* displayName, Playability playability)
{
    campaign::Faction f;
    f.name = name;
    f.displayName = displayName;
    f.playability = std::int8_t(playability);
    f.religion = {"catholic", "Catholique"};
    return f;
}

// Alba shadows Cael; Dorn is listed nowhere, so it is never a twin.
campaign::CampaignData panelCampaign()
{
    // Built anew at each call, so a test can compare a session's faction with
    // `panelCampaign().factions[n]` as the untouched original, whatever the panel has stored
    // since.
    campaign::CampaignData data;
    data.religions = {{"catholic", "Catholique"}, {"orthodox", "Orthodoxe"}};
    data.musicTypes = {"northern", "southern"};
    // The order is the row order of the faction list: tests click row 0 for Alba, 1 for Brenn, 2
    // for Cael, 3 for Dorn, and index the session's factions with the same numbers.
    data.factions = {faction("alba", "Alba", Playability::Playable), faction("brenn", "Brenn", Playability::Unlockable),
                     faction("cael", "Cael", Playability::Nonplayable), faction("dorn", "Dorn", Playability::NotListed)};
    campaign::Faction& alba = data.factions[0];
    alba.musicType = "southern";
    alba.primaryColour = colourFromRgb(10, 20, 30);
    alba.secondaryColour = colourFromRgb(200, 100, 50);
    // The two options code their second choice differently: for the family tree it is 2, for
    // disbanding it is 0. Both make the triplet's box and its second button checked, so a stored 0
    // must not be read as "not given" for disbanding.
    alba.hasFamilyTree = 2;
    alba.disbandToPools = 0;
    alba.canHavePrincess = 1;
    alba.aiLabel = "catholic";
    alba.aiEconomy = "balanced";
    alba.denari = 5000;
    alba.denariKingsPurse = 2500;
    // The clause names its twin by internal name, "cael", while the drop-down shows the display
    // name, "Cael".
    alba.eventKeyword = "shadowing";
    alba.eventArgument = "cael";
    alba.reEmergent = 1;
    campaign::HordeSettings& horde = data.factions[1].horde;
    horde.minUnits = 4;
    // Deliberately above what the panel's spin accepts: it shows 20, while the model must keep 30
    // as long as nobody edits it.
    horde.maxUnits = 30;
    horde.unitPerSettlementPopulation = 250;
    horde.maxPercentArmyStack = 40;
    horde.disbandPercent[0] = 50;
    return data;
}

// A main window on the small campaign above, with messages caught by the log instead of shown. The
// window is built on the session, so the session is declared before it and outlives it. Tests act
// through the controls, then read the result in `session.data()` or in `last()`.
class FactionsPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Setting the campaign comes first, since `fillLists` fills the tab from the session.
        // Tests that change the campaign later call `fillLists` again for the same reason.
        session.setCampaign(panelCampaign());
        tab().fillLists();
    }
    FactionsTab& tab() { return window.factionsTab(); }
    QPushButton* button(const char* name) { return tab().button(name); }
    template <typename Control>
    Control* find(const char* text)
    {
        // Matches on Qt's "text" property, so one search serves labels, check boxes and buttons
        // alike. The text must be exact, with its accents and the space before the colon, and the
        // first match wins. A widget without that property gives an empty string and is passed
        // over.
        for (Control* c : tab().findChildren<Control*>())
            if (c->property("text").toString() == utf8(text))
                return c;
        ADD_FAILURE() << "no control " << text;
        return nullptr;
    }
    // The control in the grid cell right of the label `text`.
    template <typename Control>
    Control* beside(const char* text)
    {
        // Looks for a plain QWidget because the text on the left is not always a label: "Type
        // spécial :" is a check box with its line edit beside it.
        return editor::testing::rightOf<Control>(find<QWidget>(text));
    }
    // A click on the row as a user makes it: the list shows in the window first.
    void clickRow(int row)
    {
        // The tab is made current and the row scrolled into view before its rectangle is asked
        // for, as the rectangle depends on both. It is in viewport coordinates, hence the click
        // sent to the viewport and not to the list.
        QListWidget* list = tab().factionList();
        window.show();
        window.tabs()->setCurrentWidget(&tab());
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    QStringList rows(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    std::string last() const { return log.last(); }

    platform::testing::MessageLog log;
    std::vector<std::string>& messages = log.messages;
    EditorSession session;
    MainWindow window{session, {[] {}, [](const QString&) { return true; }}};
};

// The keys change the current row without a click, and the panel must follow: otherwise "Valider"
// would write the values of Alba, still on show, into Brenn.
TEST_F(FactionsPanel, ValiderStoresIntoTheRowTheKeysMovedTo)
{
    QListWidget* list = tab().factionList();
    clickRow(0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(beside<QSpinBox>("Argent de départ :")->value(), 0) << "Brenn's money, not Alba's";
    button("Valider")->click();
    // Brenn's horde maximum of 30 shows as 20 in its spin, so equality here also asks that an
    // untouched spin does not write its narrowed value back.
    EXPECT_EQ(session.data().factions[1], panelCampaign().factions[1]) << "Brenn validated unchanged";
    EXPECT_EQ(session.data().factions[0], panelCampaign().factions[0]);

    // The list's own type-ahead search joins the two letters and goes to the row starting with
    // "Al", that is from Brenn back to Alba.
    QTest::keyClicks(list, QStringLiteral("Al"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(beside<QSpinBox>("Argent de départ :")->value(), 5000);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(beside<QLineEdit>("IA économique :")->text(), QString()) << "Dorn shown";
}

TEST_F(FactionsPanel, AiWordsAndLinesAreStoredAsTheFileGivesThemBack)
{
    // Latin-1 bytes left alone survive; what the faction line could not give back is refused.
    campaign::CampaignData data = panelCampaign();
    // The single byte E9 is "é" in Latin-1 but not valid UTF-8: reading the field as UTF-8 and
    // writing it back would change it.
    data.factions[0].aiLabel = "catholique_\xE9";
    session.setCampaign(data);
    tab().fillLists();
    clickRow(0);
    button("Valider")->click();
    EXPECT_EQ(session.data().factions[0].aiLabel, "catholique_\xE9");

    struct Case {
        const char* field;
        const char* typed;
        const char* refusal;
    };
    // The first three cases each put one separator into a different field. The last leaves the
    // economic word empty while the military one is filled. The part before the colon in each
    // expected text is the title of the message.
    const Case cases[] = {
        {"IA économique :", "a b", "Erreur !: Le champ « IA économique » ne peut pas contenir d'espace."},
        {"IA militaire :", "x,y", "Erreur !: Le champ « IA militaire » ne peut pas contenir de virgule."},
        {"IA stratégique :", "a;b", "Erreur !: Le champ « IA stratégique » ne peut pas contenir de point-virgule."},
        {"IA économique :", "", "Erreur !: Le champ « IA économique » ne peut pas être vide quand « IA militaire » est rempli."},
    };
    for (const Case& c : cases) {
        clickRow(0);
        // Filled before the field under test, so that the case on "IA militaire" itself replaces
        // "smuggler" with "x,y", while the last case finds it still there and is refused for the
        // empty neighbour.
        beside<QLineEdit>("IA militaire :")->setText(QStringLiteral("smuggler"));
        beside<QLineEdit>(c.field)->setText(QString::fromUtf8(c.typed));
        // A copy, not a reference, so that it still holds the old values after the click: a
        // refusal must leave the whole faction as it was, not just the faulty field.
        const campaign::Faction before = session.data().factions[0];
        button("Valider")->click();
        EXPECT_EQ(last(), c.refusal) << c.typed;
        EXPECT_EQ(session.data().factions[0], before) << c.typed;
    }
}

TEST_F(FactionsPanel, MakingAFactionAbsentAsksFirst)
{
    clickRow(0);
    QComboBox* playability = beside<QComboBox>("Jouabilité :");
    // The Home key takes a closed drop-down to its first entry. The entry's index is the value
    // stored: 0 here, and 3 for the entry chosen in the next test.
    QTest::keyClick(playability, Qt::Key_Home); // "Absente"
    ASSERT_EQ(playability->currentIndex(), 0);
    // The answer is set before the click, because the question is asked and answered while the
    // click is being handled.
    log.answer = platform::MessageAnswer::No;
    button("Valider")->click();
    // `rfind` at position 0 gives 0 only when the message begins with this text; what follows it
    // is left free.
    EXPECT_EQ(last().rfind("Varnholt: La faction « Alba » ne sera plus écrite dans descr_strat.txt.", 0), 0u) << last();
    EXPECT_EQ(session.data().factions[0], panelCampaign().factions[0]);
    log.answer = platform::MessageAnswer::Yes;
    button("Valider")->click();
    EXPECT_EQ(session.data().factions[0].playability, 0);
}

// Follows one faction through the panel: shown, validated unchanged, edited and validated, then
// edited and cancelled. The steps build on each other, as each "Valider" sets what the later
// checks start from.
TEST_F(FactionsPanel, ShowsAFactionAndValidatesItsControlsIntoTheModel)
{
    ASSERT_EQ(tab().factionList()->count(), 4);
    EXPECT_EQ(tab().factionList()->item(2)->text(), "Cael");
    EXPECT_FALSE(button("Valider")->isEnabled());

    clickRow(0);
    EXPECT_TRUE(button("Valider")->isEnabled());
    EXPECT_TRUE(button("Annuler")->isEnabled());
    EXPECT_EQ(beside<QComboBox>("Religion :")->currentText(), "Catholique");
    EXPECT_EQ(beside<QComboBox>("Musique :")->currentText(), "southern");
    // Spins 0 to 2 hold the primary red, green and blue, 3 to 5 the secondary. With (10, 20, 30)
    // and (200, 100, 50), spin 1 reads 20, spin 3 reads 200 and spin 5 reads 50. Colour box 0
    // shows the primary, box 1 the secondary.
    EXPECT_EQ(tab().colourSpin(1)->value(), 20);
    EXPECT_EQ(tab().colourSpin(3)->value(), 200);
    EXPECT_EQ(tab().colourBox(1)->palette().color(QPalette::Window), QColor(200, 100, 50));
    EXPECT_FALSE(find<QCheckBox>("Type spécial :")->isChecked());
    EXPECT_TRUE(find<QCheckBox>("Princesses sur la carte de campagne")->isChecked());
    const FactionsTab::OptionRow& tree = tab().option(FactionsTab::FamilyTree);
    EXPECT_TRUE(tree.box->isChecked());
    EXPECT_TRUE(tree.second->isChecked());
    const FactionsTab::OptionRow& disband = tab().option(FactionsTab::Disband);
    EXPECT_TRUE(disband.box->isChecked());
    EXPECT_TRUE(disband.second->isChecked()); // 0 is "Non"
    EXPECT_EQ(beside<QComboBox>("Jouabilité :")->currentText(), "Jouable");
    EXPECT_EQ(beside<QLineEdit>("IA économique :")->text(), "balanced");
    EXPECT_EQ(beside<QSpinBox>("Argent de départ :")->value(), 5000);

    // The plague triplet of a faction that does not give it: unchecked, both options off and out of reach.
    const FactionsTab::OptionRow& plague = tab().option(FactionsTab::Plague);
    EXPECT_FALSE(plague.box->isChecked());
    EXPECT_FALSE(plague.first->isChecked() || plague.second->isChecked());
    EXPECT_FALSE(plague.first->isEnabled() || plague.second->isEnabled());
    button("Valider")->click();
    EXPECT_EQ(last(), "Information: Mise à jour effectuée avec succès !");
    EXPECT_EQ(session.data().factions[0], panelCampaign().factions[0]); // validated unchanged: nothing moves
    // Ticking the box picks the first option by itself, which is why the plague is stored as 1
    // below without either option having been clicked.
    plague.box->click();
    EXPECT_TRUE(plague.first->isChecked());
    EXPECT_TRUE(plague.second->isEnabled());

    // Unticking clears both options and puts them out of reach; validated, the family tree goes
    // from 2 to 0.
    tree.box->click();
    EXPECT_FALSE(tree.first->isChecked() || tree.second->isChecked());
    EXPECT_FALSE(tree.first->isEnabled());
    find<QCheckBox>("Type spécial :")->click();
    QLineEdit* special = beside<QLineEdit>("Type spécial :");
    EXPECT_TRUE(special->isEnabled());
    special->setText("papal");
    tab().colourSpin(0)->setValue(255);
    // The colour box follows its spins at once, before anything is validated; only red has
    // changed, from 10 to 255.
    EXPECT_EQ(tab().colourBox(0)->palette().color(QPalette::Window), QColor(255, 20, 30));
    beside<QComboBox>("Religion :")->setCurrentIndex(1);
    beside<QComboBox>("Jouabilité :")->setCurrentIndex(3);
    beside<QLineEdit>("IA militaire :")->setText("napoleon");
    beside<QSpinBox>("Trésor royal :")->setValue(999999);
    button("Valider")->click();
    const campaign::Faction& alba = session.data().factions[0];
    EXPECT_EQ(alba.canTransmitPlague, 1);
    EXPECT_EQ(alba.hasFamilyTree, 0);
    EXPECT_EQ(alba.specialFactionType, "papal");
    EXPECT_EQ(alba.primaryColour, colourFromRgb(255, 20, 30));
    EXPECT_EQ(alba.religion, (campaign::Religion{"orthodox", "Orthodoxe"}));
    EXPECT_EQ(alba.playability, 3);
    EXPECT_EQ(alba.aiMilitary, "napoleon");
    EXPECT_EQ(alba.denariKingsPurse, 999999);

    // "Annuler" shows the faction as validated, dropping what was not.
    special->setText("scratch");
    tab().colourSpin(5)->setValue(0);
    button("Annuler")->click();
    EXPECT_EQ(special->text(), "papal");
    EXPECT_EQ(tab().colourSpin(5)->value(), 50);
}

TEST_F(FactionsPanel, DeselectedThePanelIsClearedAndValiderRefuses)
{
    clickRow(0);
    button("Désélectionner")->click();
    // Qt may keep a current item after the selection is cleared, so either no current item or an
    // unselected one will do.
    EXPECT_FALSE(tab().factionList()->currentItem() && tab().factionList()->currentItem()->isSelected());
    for (const char* name : {"Désélectionner", "Annuler", "Valider"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_EQ(beside<QComboBox>("Religion :")->currentIndex(), -1);
    EXPECT_EQ(beside<QComboBox>("Jouabilité :")->currentIndex(), -1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tab().colourSpin(i)->value(), 0);
    EXPECT_EQ(tab().colourBox(0)->palette().color(QPalette::Window), QColor(0, 0, 0));
    // An emptied spin still has a number as its value, so the blank is checked on its text.
    EXPECT_TRUE(beside<QSpinBox>("Argent de départ :")->text().isEmpty());
    EXPECT_FALSE(tab().option(FactionsTab::FamilyTree).box->isChecked());
    EXPECT_FALSE(tab().option(FactionsTab::Disband).first->isEnabled());
    EXPECT_FALSE(find<QCheckBox>("Princesses sur la carte de campagne")->isChecked());
    // The horde tab keeps what it showed.
    EXPECT_EQ(tab().emergence()->currentText(), "shadowing");

    // Called directly, since a click on the disabled "Valider" would do nothing: the refusal must
    // hold without the button's help.
    tab().validate();
    EXPECT_EQ(last(), "Erreur !: Aucune faction n'est sélectionnée !");
    EXPECT_EQ(session.data().factions[0], panelCampaign().factions[0]);
}

TEST_F(FactionsPanel, TwinsAreTheOtherListedFactionsAndOnlyForAShadow)
{
    clickRow(0);
    QComboBox* twins = tab().twins();
    EXPECT_EQ(tab().emergence()->currentText(), "shadowing");
    // Alba is left out as the faction shown and Dorn as not listed, which leaves Brenn and Cael in
    // campaign order.
    EXPECT_EQ(rows(twins), (QStringList{"Brenn", "Cael"}));
    EXPECT_EQ(twins->currentText(), "Cael");
    EXPECT_TRUE(twins->isEnabled());
    EXPECT_TRUE(find<QCheckBox>("Faction pouvant réémerger")->isChecked());

    tab().emergence()->setCurrentIndex(1); // spawned_on_event
    EXPECT_EQ(twins->count(), 0);
    EXPECT_EQ(twins->currentIndex(), -1);
    EXPECT_FALSE(twins->isEnabled());

    // Passing through an entry without twins emptied the list, so Cael, chosen before, is not
    // found again and Brenn becomes the choice.
    tab().emergence()->setCurrentIndex(2); // shadowed_by: the first twin is taken
    EXPECT_EQ(rows(twins), (QStringList{"Brenn", "Cael"}));
    EXPECT_EQ(twins->currentText(), "Brenn");
    EXPECT_TRUE(twins->isEnabled());
    find<QCheckBox>("Faction non encore découverte")->click();
    button("Valider")->click();
    EXPECT_EQ(session.data().factions[0].eventKeyword, "shadowed_by");
    // The internal name is stored, not the "Brenn" that the drop-down shows.
    EXPECT_EQ(session.data().factions[0].eventArgument, "brenn");
    EXPECT_EQ(session.data().factions[0].undiscovered, 1);

    // A faction without clause: "(Aucun)" and no twin.
    clickRow(3);
    EXPECT_EQ(tab().emergence()->currentText(), "(Aucun)");
    EXPECT_FALSE(twins->isEnabled());
    // With no faction shown a shadow has nobody to offer.
    button("Désélectionner")->click();
    tab().emergence()->setCurrentIndex(3);
    EXPECT_FALSE(twins->isEnabled());
}

TEST_F(FactionsPanel, HordeSpinsFollowTheBoxAndTheFaction)
{
    QCheckBox* horde = tab().hordeBox();
    EXPECT_FALSE(horde->isChecked());
    // A blank, disabled spin is how the panel says "no horde"; here it is the state before a
    // faction is chosen.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(tab().hordeSpin(i)->isEnabled());
        EXPECT_TRUE(tab().hordeSpin(i)->text().isEmpty());
    }
    clickRow(1);
    EXPECT_TRUE(horde->isChecked());
    EXPECT_EQ(tab().hordeSpin(0)->value(), 4);
    EXPECT_EQ(tab().hordeSpin(1)->value(), 20); // 30 brought into the spin's range
    EXPECT_EQ(session.data().factions[1].horde.maxUnits, 30);
    EXPECT_EQ(tab().hordeSpin(3)->value(), 250);

    clickRow(0);
    EXPECT_FALSE(horde->isChecked());
    EXPECT_TRUE(tab().hordeSpin(3)->text().isEmpty());
    // Alba has no horde settings, so ticking the box fills the six spins from `hordeStartValues`
    // instead of leaving them blank.
    horde->click();
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(tab().hordeSpin(i)->isEnabled());
        EXPECT_EQ(tab().hordeSpin(i)->value(), hordeStartValues[std::size_t(i)]);
        EXPECT_FALSE(tab().hordeSpin(i)->text().isEmpty());
    }
    // Only this one is changed from its start value: spin 5 is the army stack percentage, as spins
    // 0, 1 and 3 are the smallest units, the largest units and the settlement population.
    tab().hordeSpin(5)->setValue(35);
    button("Valider")->click();
    EXPECT_TRUE(session.data().factions[0].horde.isHorde());
    EXPECT_EQ(session.data().factions[0].horde.maxPercentArmyStack, 35);

    clickRow(1);
    horde->click();
    EXPECT_FALSE(tab().hordeSpin(0)->isEnabled());
    EXPECT_TRUE(tab().hordeSpin(0)->text().isEmpty());
    button("Valider")->click();
    // Unticking drops the settings as a whole: Brenn's 4, 30, 250, 40 and 50 give way to a default
    // `HordeSettings`.
    EXPECT_EQ(session.data().factions[1].horde, campaign::HordeSettings{});
}

// Opened with the mouse, the twin list is 20 pixels a row up to ten rows and scrolls beyond,
// whatever the style's own pop-up would make of a mod with many factions, and its rows show whole
// however narrow the box.
TEST_F(FactionsPanel, TwinListOpensAtMostTenRowsAndScrollsBeyond)
{
    window.showCentred();
    window.tabs()->setCurrentWidget(&tab());
    // The page holding the twins must be in front, as the list is opened below by a real click on
    // its box.
    tab().pages()->setCurrentIndex(3);
    // Twins are the factions less two, Alba and the unlisted Dorn: 4 give 2, 12 give 10, 33 give
    // 31. `rows` is how many of them show at once.
    const struct {
        int factions, rows;
        bool scrolls;
    } cases[] = {
        {4, 2, false},   // Alba's twins: Brenn and Cael
        {12, 10, false}, // ten twins fill the list without a scroll bar
        {33, 10, true},  // thirty-one: the style's own pop-up opened them all
    };
    // A copy of Brenn, because a listed faction counts as a twin, with a name long enough to test
    // the width of the rows.
    campaign::Faction clan = session.data().factions[1];
    clan.displayName = "Clans des Hautes Collines du Nord";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factions);
        // The counts only grow from case to case, so each resize keeps the first four factions and
        // adds clans behind them.
        session.campaignToLoad().factions.resize(std::size_t(c.factions), clan);
        tab().fillLists();
        clickRow(0);
        QComboBox* twins = tab().twins();
        ASSERT_TRUE(twins->isEnabled());
        QTest::mouseClick(twins, Qt::LeftButton);
        QAbstractItemView* list = twins->view();
        ASSERT_TRUE(list->isVisible());
        // The height without the frame: 40 pixels for two twins, 200 for ten and still 200 for
        // thirty-one.
        EXPECT_EQ(list->viewport()->height(), 20 * c.rows);
        EXPECT_EQ(list->verticalScrollBar()->isVisible(), c.scrolls);
        EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
        twins->hidePopup();
    }
}

TEST_F(FactionsPanel, KeepsItsSizesAndShowsEveryTextWholeInsideTheTab)
{
    window.showCentred();
    window.tabs()->setCurrentWidget(&tab());
    clickRow(0);
    EXPECT_EQ(tab().factionList()->size(), QSize(198, 70));
    EXPECT_EQ(tab().colourBox(0)->size(), QSize(70, 70));
    // Drop-down rows are 20 pixels; religions and music types open whole, twins up to ten rows.
    for (QComboBox* box : {beside<QComboBox>("Religion :"), beside<QComboBox>("Musique :"), tab().twins()}) {
        // Without a row the height asked for below would be -1, so an empty drop-down ends the
        // test here.
        ASSERT_GT(box->count(), 0);
        EXPECT_EQ(box->view()->sizeHintForRow(0), 20);
    }
    EXPECT_EQ(beside<QComboBox>("Religion :")->maxVisibleItems(), 2);
    // Ten more copies of Brenn make 14 factions and so 12 twins, two beyond the limit of ten rows.
    session.campaignToLoad().factions.resize(14, session.data().factions[1]);
    tab().fillLists();
    clickRow(0);
    EXPECT_EQ(tab().twins()->count(), 12);
    EXPECT_EQ(tab().twins()->maxVisibleItems(), 10);
    const QRect area = tab().rect();
    for (int page = 0; page < tab().pages()->count(); ++page) {
        tab().pages()->setCurrentIndex(page);
        // Lets the page just brought forward be laid out before its widgets are measured.
        QApplication::processEvents();
        QList<QWidget*> texts;
        for (QLabel* l : tab().findChildren<QLabel*>())
            texts << l;
        for (QAbstractButton* b : tab().findChildren<QAbstractButton*>())
            texts << b;
        // Widgets of the pages behind are skipped as not visible and measured when their own page
        // comes up. The scrolling case is told by climbing three parents: the area's content, its
        // viewport, then the QScrollArea itself.
        for (QWidget* w : texts) {
            if (!w->isVisible())
                continue;
            // What a scrolling area holds may lie beyond its view: it scrolls.
            const bool scrolled = qobject_cast<QScrollArea*>(w->parentWidget()->parentWidget()->parentWidget());
            // The widget's rectangle in the tab's coordinates, whatever it is nested in, so that
            // it can be compared with `area`.
            const QRect at(w->mapTo(&tab(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(scrolled || area.contains(at)) << page << " " << w->property("text").toString().toStdString();
            // A widget narrower than its size hint would cut its text even when it lies wholly
            // inside the tab.
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->property("text").toString().toStdString();
        }
    }
}

} // namespace
} // namespace editor
