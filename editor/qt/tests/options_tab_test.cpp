// The "Options" tab offscreen: the header shown and stored through its controls, the time-scale
// arrows and their bounds, the forts box, an unknown season, the advanced options and their
// refusals, and "Annuler".
#include "editor/qt/main_window.h"
#include "editor/qt/options_tab.h"

#include "platform/qt/message_box.h"
#include "platform/qt/testing/message_log.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace editor {
namespace {

// Each call builds a fresh copy, so the tests load one and later compare the model with another to
// prove that nothing was stored. The time scale 0.5 is exact in binary, so comparing whole headers
// needs no tolerance.
campaign::CampaignOptions header()
{
    campaign::CampaignOptions o;
    o.startYear = 1080;
    o.startSeason = "summer";
    o.endYear = 1230;
    o.endSeason = "winter";
    o.timescale = 0.5f;
    o.brigandSpawnValue = 10;
    o.pirateSpawnValue = 28;
    // One string holds both advanced options with a tab between them; the tab's list shows them as
    // two rows.
    o.otherHeaderLines = "marian_reforms_disabled\trebelling_characters_active";
    o.freeUpkeepForts = 3;
    o.script = "campaign_script.txt";
    return o;
}

// Each test gets its own session and window with the sample header loaded. Edits live in the
// controls until "Valider" stores them, so a test reads `tab()` for what shows and `model()` for
// what was stored.
class OptionsPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.campaignToLoad().options = header();
        // The window was built before the header was put in the session, so the controls have to
        // be filled again. Every later change made straight in the session needs the same call.
        tab().showOptions();
    }
    OptionsTab& tab() { return window.optionsTab(); }
    const campaign::CampaignOptions& model() const { return session.data().options; }
    void click(const char* name) { tab().button(name)->click(); }
    std::string last() const { return log.last(); }
    // Steps count hundredths, negative ones going down: "0.50" and 1 give "0.51". Only the field
    // changes, since "Valider" is not pressed.
    QString timescaleAfter(const char* text, int steps)
    {
        tab().timescale()->setText(QString::fromUtf8(text));
        tab().timescale()->stepBy(steps);
        return tab().timescale()->text();
    }

    // The order of these members matters: `messages` refers into `log`, and `window` is built on
    // `session`. Members are destroyed in reverse, so the window goes first, while the session and
    // the log still exist.
    platform::testing::MessageLog log;
    std::vector<std::string>& messages = log.messages;
    EditorSession session;
    MainWindow window{session, {[] {}, [](const QString&) { return true; }}};
};

TEST_F(OptionsPanel, ShowsTheHeaderAndValidatesEditsIntoTheModel)
{
    EXPECT_EQ(window.tabs()->indexOf(&tab()), 3);
    EXPECT_EQ(tab().startYear()->value(), 1080);
    EXPECT_EQ(tab().startSeason()->text(), "Été");
    EXPECT_EQ(tab().endSeason()->text(), "Hiver");
    EXPECT_EQ(tab().timescale()->text(), "0.50");
    EXPECT_EQ(tab().forts()->text(), "3");
    EXPECT_TRUE(tab().forts()->isEnabled());
    // An assertion that stops the test here, because `item(1)` is null in a list of fewer than two
    // rows.
    ASSERT_EQ(tab().optionList()->count(), 2);
    EXPECT_EQ(tab().optionList()->item(1)->text(), "rebelling_characters_active");
    EXPECT_EQ(tab().script()->text(), "campaign_script.txt");
    bool labelled = false;
    for (const QLabel* l : tab().findChildren<QLabel*>())
        labelled |= l->text() == QString::fromUtf8("année(s) par tour");
    EXPECT_TRUE(labelled);

    // The years are tried at both ends of a signed 16-bit number, the rates and forts at an end of
    // their spins' ranges.
    tab().startYear()->setValue(-32768);
    tab().startSeason()->click(); // "Été" becomes "Hiver"
    tab().endSeason()->click();   // "Hiver" becomes "Été"
    tab().endYear()->setValue(32767);
    tab().timescale()->stepBy(1);
    tab().brigands()->setValue(999);
    tab().pirates()->setValue(0);
    tab().forts()->setValue(20);
    tab().script()->setText(QStringLiteral("other_script.txt"));
    click("Valider");
    EXPECT_EQ(last(), "Information: Mise à jour effectuée avec succès !");
    EXPECT_EQ(model().startYear, -32768);
    EXPECT_EQ(model().startSeason, "winter");
    EXPECT_EQ(model().endYear, 32767);
    EXPECT_EQ(model().endSeason, "summer");
    // 0.51 has no exact binary form, so the comparison allows for rounding.
    EXPECT_FLOAT_EQ(model().timescale, 0.51f);
    EXPECT_EQ(model().brigandSpawnValue, 999);
    EXPECT_EQ(model().pirateSpawnValue, 0);
    EXPECT_EQ(model().freeUpkeepForts, 20);
    EXPECT_EQ(model().script, "other_script.txt");
    // The options went through the list and back: the rows are joined with tabs again, in the same
    // order.
    EXPECT_EQ(model().otherHeaderLines, header().otherHeaderLines);
    // The spins keep to their ranges whatever is asked of them.
    tab().brigands()->setValue(1000);
    // One above the limit, held at 20. The result is read from `form()`, as no "Valider" follows
    // to store it.
    tab().forts()->setValue(21);
    EXPECT_EQ(tab().form().brigandSpawnValue, 999);
    EXPECT_EQ(tab().form().forts, 20);
}

TEST_F(OptionsPanel, RowsTheHeaderWouldReadAsItsOwnValuesAreRefused)
{
    for (const char* row : {"pirate_spawn_value 7", "brigand_spawn_value 5", "free_upkeep_forts", "timescale 2"}) {
        tab().optionField()->setText(QString::fromUtf8(row));
        click("Ajouter");
        // `rfind` from position 0 can match only at the start, so this checks that the message
        // begins with the refusal naming the row; the wording after it is left free.
        EXPECT_EQ(last().rfind(std::string("Erreur !: L'option « ") + row, 0), 0u) << last();
        EXPECT_EQ(tab().optionList()->count(), 2) << row;
    }
    tab().optionField()->setText(QStringLiteral("; a comment"));
    click("Ajouter");
    EXPECT_EQ(last(), "Erreur !: Le champ « Options avancées » ne peut pas contenir de point-virgule.");
    tab().script()->setText(QStringLiteral("campaign;script.txt"));
    click("Valider");
    EXPECT_EQ(last(), "Erreur !: Le champ « Script de campagne » ne peut pas contenir de point-virgule.");
    // The refused script held back the whole form, so the model still equals the loaded header.
    EXPECT_EQ(model(), header());

    // Latin-1 bytes of the file survive a "Valider" that left them.
    session.campaignToLoad().options.script = "campagne_\xE9.txt";
    tab().showOptions();
    click("Valider");
    // The byte E9 alone is not valid UTF-8, so a script name passed through UTF-8 on its way to
    // the field and back would come out changed.
    EXPECT_EQ(model().script, "campagne_\xE9.txt");
}

// Rates beyond the spins, as some mods write them, show as the file holds them, whole, and
// "Valider" keeps them; a rate the user moves is stored as it now shows.
TEST_F(OptionsPanel, SpawnRatesBeyondTheSpinsShowAsTheFileHoldsThem)
{
    session.campaignToLoad().options.brigandSpawnValue = 20000;
    session.campaignToLoad().options.pirateSpawnValue = -3;
    tab().showOptions();
    window.show();
    window.tabs()->setCurrentWidget(&tab());
    // The layout settles only once the window is shown and its events are handled; the widths
    // measured below depend on it.
    QApplication::processEvents();
    EXPECT_EQ(tab().brigands()->text(), "20000");
    EXPECT_EQ(tab().pirates()->text(), "-3");
    for (const QSpinBox* spin : {tab().brigands(), tab().pirates()})
        EXPECT_GE(spin->width(), spin->sizeHint().width());
    click("Valider");
    EXPECT_EQ(model().brigandSpawnValue, 20000);
    EXPECT_EQ(model().pirateSpawnValue, -3);
    EXPECT_EQ(tab().brigands()->text(), "20000");

    // The arrows step from the file's value, and what they reach is stored.
    QTest::keyClick(tab().brigands(), Qt::Key_Down);
    // One step up from -3 gives -2, still below the spin's usual lowest value of 0, and it is
    // stored all the same.
    QTest::keyClick(tab().pirates(), Qt::Key_Up);
    click("Valider");
    EXPECT_EQ(model().brigandSpawnValue, 19999);
    EXPECT_EQ(model().pirateSpawnValue, -2);
    // 999 typed is 999, not "the file's value left as shown".
    tab().brigands()->selectAll();
    QTest::keyClicks(tab().brigands(), QStringLiteral("999"));
    tab().pirates()->selectAll();
    QTest::keyClicks(tab().pirates(), QStringLiteral("0"));
    click("Valider");
    EXPECT_EQ(model().brigandSpawnValue, maxSpawnValue);
    EXPECT_EQ(model().pirateSpawnValue, 0);
    // Shown from the model again, the spins are back to their own range.
    tab().brigands()->setValue(1000);
    tab().pirates()->setValue(-1);
    EXPECT_EQ(tab().brigands()->value(), maxSpawnValue);
    EXPECT_EQ(tab().pirates()->value(), 0);
}

TEST_F(OptionsPanel, TimescaleArrowsKeepTwoDecimalsWithinTheirBounds)
{
    EXPECT_EQ(timescaleAfter("0.50", 1), "0.51");
    EXPECT_EQ(timescaleAfter("0.01", -1), "0.01");
    EXPECT_EQ(timescaleAfter("99.99", 1), "99.99");
    // Three steps from 99.98 would reach 100.01, so the field stops at its highest value.
    EXPECT_EQ(timescaleAfter("99.98", 3), "99.99");
    EXPECT_EQ(timescaleAfter("5", -10), "4.90"); // a page down is ten hundredths
    // Typing goes through the field's check: what cannot be a time scale is refused.
    QString typed = QStringLiteral("100");
    // `validate` takes the cursor position by reference, so it needs a variable; 3 is the end of
    // "100".
    int at = 3;
    EXPECT_EQ(tab().timescale()->validate(typed, at), QValidator::Invalid);
    typed = QStringLiteral("0");
    // Zero lies below the lowest time scale of 0.01 but may be typed; "Valider" then raises it.
    EXPECT_EQ(tab().timescale()->validate(typed, at), QValidator::Acceptable);
}

TEST_F(OptionsPanel, ZeroTimescaleIsStoredAsTheLowest)
{
    tab().timescale()->setText(QStringLiteral("0"));
    click("Valider");
    EXPECT_EQ(tab().timescale()->text(), "0.01");
    EXPECT_FLOAT_EQ(model().timescale, 0.01f);
}

TEST_F(OptionsPanel, FortsBoxClearsAndRestoresItsSpin)
{
    tab().fortsBox()->click();
    EXPECT_FALSE(tab().forts()->isEnabled());
    EXPECT_EQ(tab().forts()->text(), "");
    click("Valider");
    // -1 in the model stands for an unchecked box, which keeps it apart from 0 forts with the box
    // checked.
    EXPECT_EQ(model().freeUpkeepForts, -1);
    EXPECT_FALSE(tab().fortsBox()->isChecked());
    EXPECT_EQ(tab().forts()->text(), "");

    tab().fortsBox()->click();
    EXPECT_TRUE(tab().forts()->isEnabled());
    // Checking the box again starts from 0; the 3 it held before is not brought back.
    EXPECT_EQ(tab().forts()->text(), "0");
    click("Valider");
    EXPECT_EQ(model().freeUpkeepForts, 0);
}

TEST_F(OptionsPanel, UnknownSeasonShowsAnErrorAndIsStoredAsSummer)
{
    session.campaignToLoad().options.startSeason = "spring";
    tab().showOptions();
    EXPECT_EQ(tab().startSeason()->text(), "(Erreur)");
    click("Valider");
    // Any season the tab does not know is replaced on storing, so a "Valider" with no edit still
    // changes this header.
    EXPECT_EQ(model().startSeason, "summer");
    EXPECT_EQ(tab().startSeason()->text(), "Été");
    // A click on "(Erreur)" gives "Hiver".
    session.campaignToLoad().options.startSeason = "spring";
    tab().showOptions();
    tab().startSeason()->click();
    EXPECT_EQ(tab().startSeason()->text(), "Hiver");
}

TEST_F(OptionsPanel, AdvancedOptionsAddRemoveAndTheirRefusals)
{
    click("Ajouter");
    EXPECT_EQ(last(), "Erreur !: Aucune option à ajouter !");
    // Without a selected row "Supprimer" has nothing to act on and must refuse, leaving both rows.
    tab().optionList()->clearSelection();
    click("Supprimer");
    EXPECT_EQ(last(), "Erreur !: Aucune option n'est sélectionnée !");
    EXPECT_EQ(tab().optionList()->count(), 2);

    tab().optionField()->setText(QStringLiteral("show_date_as_turns"));
    click("Ajouter");
    EXPECT_EQ(tab().optionField()->text(), "");
    ASSERT_EQ(tab().optionList()->count(), 3);
    tab().optionList()->setCurrentRow(0);
    click("Supprimer");
    click("Valider");
    EXPECT_EQ(model().otherHeaderLines, "rebelling_characters_active\tshow_date_as_turns");

    for (int i = 0; i < 2; ++i) {
        // Removing row 0 moves the next row up into its place, so the same index empties the list
        // of two.
        tab().optionList()->setCurrentRow(0);
        click("Supprimer");
    }
    click("Valider");
    EXPECT_EQ(model().otherHeaderLines, "");
    EXPECT_EQ(tab().optionList()->count(), 0);
}

TEST_F(OptionsPanel, CancelDiscardsUnstoredEdits)
{
    tab().startYear()->setValue(1500);
    tab().fortsBox()->click();
    tab().optionField()->setText(QStringLiteral("x"));
    // The new row stands in the list but not in the model, so "Annuler" has to take it out again
    // along with the changed values.
    click("Ajouter");
    tab().timescale()->setText(QStringLiteral("7"));
    click("Annuler");
    // Neither the accepted row nor "Annuler" itself raises a message.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(tab().form(), optionsForm(header()));
    EXPECT_EQ(model(), header());
}

// Inside the tab's 318 × 512 area, no text is cut: every label, box and button has at least the
// width its text asks for and lies wholly inside the tab.
TEST_F(OptionsPanel, EveryTextShowsWholeInsideTheTab)
{
    // Long texts are chosen on purpose: a year of five digits with its sign, and "(Erreur)" on the
    // season button.
    session.campaignToLoad().options.startYear = -32768;
    session.campaignToLoad().options.endSeason = "spring";
    tab().showOptions();
    window.show();
    window.tabs()->setCurrentWidget(&tab());
    QApplication::processEvents();
    // The tab's rectangle in window coordinates, the same ones each widget is mapped to below,
    // however deeply it is nested.
    const QRect area(tab().mapTo(&window, QPoint(0, 0)), tab().size());
    EXPECT_LE(area.right(), window.tabs()->mapTo(&window, QPoint(0, 0)).x() + 318);
    int checked = 0;
    for (QWidget* w : tab().findChildren<QWidget*>()) {
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(w))
            shown = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            shown = button->text();
        else if (!qobject_cast<QAbstractSpinBox*>(w))
            continue;
        // A failure then names the widget by its text; for a spin box, which passes the filter
        // without setting `shown`, the name is empty.
        SCOPED_TRACE(shown.toStdString());
        ++checked;
        EXPECT_GE(w->width(), w->sizeHint().width());
        EXPECT_TRUE(area.contains(QRect(w->mapTo(&window, QPoint(0, 0)), w->size())));
    }
    // Guards the loop itself: if the search found few widgets or none, the checks above would pass
    // without testing anything.
    EXPECT_GE(checked, 20);
}

} // namespace
} // namespace editor
