// The faction panel's rules: the option encodings, the twins offered, what "Valider" stores (and
// leaves alone), and the emergence and horde values coming back the same from the game's files.
#include "editor/faction_ops.h"
#include "direct_change.h"

#include "campaign/campaign_file.h"
#include "campaign/campaign_writer.h"
#include "campaign/colour.h"
#include "campaign/faction_files.h"
#include "campaign/testing/recording_report.h"

#include <gtest/gtest.h>

#include <span>

namespace editor {
namespace {

using fixture::Direct;

using campaign::CampaignData;
using campaign::Faction;
using campaign::HordeSettings;
using campaign::Playability;

// Gives a faction its keys, culture and AI words only. Religion, music, colours and money are left
// to campaign(), or stay at their defaults so that a test can look at a faction lacking them.
Faction faction(const char* name, const char* displayName, Playability playability)
{
    Faction f;
    f.name = name;
    f.displayName = displayName;
    f.playability = std::int8_t(playability);
    f.culture = "northern_european";
    f.aiLabel = "catholic";
    f.aiEconomy = "balanced";
    f.aiMilitary = "smith";
    return f;
}

// Four factions: two playable, one nonplayable, one listed nowhere.
CampaignData campaign()
{
    // The indices matter to the tests: alba is 0, brenn 1, cael 2 and dorn 3. Rows of the form are
    // positions in the lists below, so religion row 1 is orthodox and music row 1 is southern.
    CampaignData data;
    data.religions = {{"catholic", "Catholique"}, {"orthodox", "Orthodoxe"}};
    data.musicTypes = {"northern", "southern"};
    data.factions = {faction("alba", "Alba", Playability::Playable), faction("brenn", "Brenn", Playability::Playable),
                     faction("cael", "Cael", Playability::Nonplayable),
                     faction("dorn", "Dorn", Playability::NotListed)};
    // Only alba gets a full set of values, including a symbol and a sapping flag that the tests
    // never edit through the form. They are there to be found unchanged after a validation.
    Faction& alba = data.factions[0];
    alba.religion = data.religions[0];
    alba.musicType = "northern";
    alba.primaryColour = campaign::colourFromRgb(10, 20, 30);
    alba.secondaryColour = campaign::colourFromRgb(200, 100, 50);
    alba.canSap = 1;
    alba.symbol = "models_strat/symbol_alba.CAS";
    alba.denari = 5000;
    alba.denariKingsPurse = 2500;
    for (Faction& f : data.factions)
        f.religion = data.religions[0];
    // One entry per faction, so these two lists must be resized again if a test adds or removes
    // factions.
    data.standings.resize(data.factions.size());
    data.relationships.resize(data.factions.size());
    return data;
}

// A view on the string, not a copy, so the string must outlive it. Passing a temporary works only
// inside the same full expression as the parse call, because the temporary lives until that
// expression ends; a span kept in a variable would dangle.
std::span<const std::uint8_t> bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(FactionEncodings, CheckBoxesWithTwoOptionsStoreWhatTheGameFilesHold)
{
    // The value read back is listed apart from the stored one because the mapping is not always
    // reversible: a triplet holding 2 is shown as First and comes back as 1.
    struct Case {
        std::int8_t stored;
        OptionChoice shown;
        std::int8_t storedBack;
    };
    // The family tree: 0 none, 1 "Normal", 2 "Teutonique".
    for (const Case& c : {Case{0, OptionChoice::Off, 0}, Case{1, OptionChoice::First, 1},
                          Case{2, OptionChoice::Second, 2}}) {
        // The cast to int makes a failure print a number; an int8_t would be streamed as a
        // character.
        EXPECT_EQ(familyTreeChoice(c.stored), c.shown) << int(c.stored);
        EXPECT_EQ(familyTreeValue(c.shown), c.storedBack) << int(c.stored);
    }
    // The triplets: -1 not given, 1 "Oui", 0 "Non"; "teutonic" (2) shows "Oui" and is stored as 1.
    for (const Case& c : {Case{-1, OptionChoice::Off, -1}, Case{0, OptionChoice::Second, 0},
                          Case{1, OptionChoice::First, 1}, Case{2, OptionChoice::First, 1}}) {
        EXPECT_EQ(triStateChoice(c.stored), c.shown) << int(c.stored);
        EXPECT_EQ(triStateValue(c.shown), c.storedBack) << int(c.stored);
    }
}

TEST(FactionTwins, AreTheOtherListedFactionsWithTheArgumentSelected)
{
    // brenn (1) is the faction edited. It cannot be its own twin and dorn (3) is listed nowhere,
    // which leaves alba (0) and cael (2).
    CampaignData data = campaign();
    data.factions[1].eventKeyword = "shadowing";
    data.factions[1].eventArgument = "cael";
    EXPECT_EQ(twinCandidates(data, 1), (std::vector<std::size_t>{0, 2}));
    const FactionForm form = factionForm(data, 1);
    EXPECT_EQ(form.emergenceRow, 3);
    EXPECT_EQ(form.twins, (std::vector<std::size_t>{0, 2}));
    // The row is a position in the list of twins, not a faction index: cael is faction 2 but
    // stands at position 1 of {0, 2}.
    EXPECT_EQ(form.twinRow, 1);

    // An event's clause names no faction: nothing is offered.
    data.factions[1].eventKeyword = "spawned_on_event";
    EXPECT_TRUE(factionForm(data, 1).twins.empty());
    EXPECT_EQ(factionForm(data, 1).emergenceRow, 1);
    data.factions[1].eventKeyword = "unknown_word";
    // A keyword the panel does not know is shown as row 0, the same row as no emergence at all.
    // StoresTheEmergenceAsChosen checks that validating this row does not erase such a clause.
    EXPECT_EQ(factionForm(data, 1).emergenceRow, 0);
}

TEST(ValidateFaction, MakingAListedFactionAbsentAsksWhatTheSaveRemoves)
{
    CampaignData data = campaign();
    // Two regions but only one owned by alba, so the question must count 1 town and not the size
    // of the list.
    data.regions.resize(2);
    data.regions[0].ownerFaction = data.factions[0].name;
    data.characters.resize(3);
    data.characters[0].faction = data.characters[1].faction = data.characters[2].faction = data.factions[0].name;
    // The record belongs to alba too, yet only the other two are counted as characters, hence 2 in
    // the question and not 3.
    data.characters[2].isRecord = 1; // a family member, counted in the family tree
    FactionForm form = factionForm(data, 0);
    EXPECT_EQ(dropFactionQuestion(data, 0, form), "") << "still listed";
    // Row 0 stands for a faction listed nowhere. The question arises only when the form asks for
    // it while the campaign still lists the faction.
    form.playabilityRow = 0;
    EXPECT_EQ(dropFactionQuestion(data, 0, form),
              "La faction « " + data.factions[0].displayName +
                  " » ne sera plus écrite dans descr_strat.txt. L'enregistrement en retirera 1 ville(s), 2 "
                  "personnage(s), son arbre généalogique et son argent. Continuer ?");
    // Now the campaign and the form agree that the faction is absent, so the save removes nothing
    // more and there is nothing to ask.
    data.factions[0].playability = 0;
    EXPECT_EQ(dropFactionQuestion(data, 0, form), "") << "absent already";
    EXPECT_EQ(dropFactionQuestion(data, std::nullopt, form), "");
}

TEST(ValidateFaction, StoresTheMappedFieldsAndNothingElse)
{
    CampaignData data = campaign();
    // No selection and an index past the four factions get the same refusal, so a stale index is
    // answered with a message instead of an access out of bounds.
    EXPECT_EQ(validateFaction(Direct(data), std::nullopt, FactionForm{}), "Aucune faction n'est sélectionnée !");
    EXPECT_EQ(validateFaction(Direct(data), 9, FactionForm{}), "Aucune faction n'est sélectionnée !");

    // A copy, not a reference: it must keep the old values while validateFaction changes the
    // campaign. The fields meant to change are then set on it by hand.
    Faction expected = data.factions[0];
    FactionForm form = factionForm(data, 0);
    // Shown and validated unchanged, a faction stays as it was.
    ASSERT_EQ(validateFaction(Direct(data), 0, form), "");
    // Comparing whole factions catches a change to any field, including those the form does not
    // carry, such as the symbol.
    EXPECT_EQ(data.factions[0], expected);

    form.religionRow = 1;
    form.musicRow = 1;
    form.special = true;
    form.specialText = "papal";
    form.customBattles = form.navalInvasions = form.princesses = true;
    // Second means different things by field: for the family tree it is stored as 2, for the
    // triplets as 0. First is 1 in both.
    form.familyTree = OptionChoice::Second;
    form.plague = OptionChoice::First;
    form.disband = OptionChoice::Second;
    form.primaryColour = campaign::colourFromRgb(1, 2, 3);
    form.secondaryColour = campaign::colourFromRgb(4, 5, 6);
    form.playabilityRow = 2;
    form.aiLabel = "orthodox";
    form.aiEconomy = "trader";
    form.aiMilitary = "napoleon";
    form.denari = 77;
    form.kingsPurse = 88;
    ASSERT_EQ(validateFaction(Direct(data), 0, form), "");
    expected.religion = {"orthodox", "Orthodoxe"};
    expected.musicType = "southern";
    expected.specialFactionType = "papal";
    expected.customBattleAvailability = expected.prefersNavalInvasions = expected.canHavePrincess = 1;
    expected.hasFamilyTree = 2;
    expected.canTransmitPlague = 1;
    expected.disbandToPools = 0;
    // The form's siege tower choice was not touched. Off is stored as -1, not given, and must not
    // turn into 0, which would be an explicit no.
    expected.canBuildSiegeTowers = -1;
    expected.primaryColour = form.primaryColour;
    expected.secondaryColour = form.secondaryColour;
    expected.playability = 2;
    expected.aiLabel = "orthodox";
    expected.aiEconomy = "trader";
    expected.aiMilitary = "napoleon";
    expected.denari = 77;
    expected.denariKingsPurse = 88;
    EXPECT_EQ(data.factions[0], expected);

    // A special type unchecked is stored empty, whatever its field holds.
    form.special = false;
    // The text field still holds papal here, so the empty result comes from the unchecked box
    // alone.
    ASSERT_EQ(validateFaction(Direct(data), 0, form), "");
    EXPECT_EQ(data.factions[0].specialFactionType, "");
}

TEST(ValidateFaction, ADropDownWithoutARowKeepsWhatTheFactionHad)
{
    CampaignData data = campaign();
    // A religion missing from the campaign's list has no row to select, and cael was given no
    // music type either, so both drop-downs show -1.
    data.factions[2].religion = {"pagan", ""};
    FactionForm form = factionForm(data, 2);
    EXPECT_EQ(form.religionRow, -1);
    EXPECT_EQ(form.musicRow, -1);
    ASSERT_EQ(validateFaction(Direct(data), 2, form), "");
    // Row -1 means keep, not clear. Otherwise validating any other edit would wipe a religion that
    // the panel cannot show.
    EXPECT_EQ(data.factions[2].religion, (campaign::Religion{"pagan", ""}));
    EXPECT_EQ(data.factions[2].playability, std::int8_t(Playability::Nonplayable));
}

TEST(ValidateFaction, StoresTheEmergenceAsChosen)
{
    struct Case {
        const char* what;
        const char* keyword;  // what the faction had
        const char* argument;
        // 0 is no emergence, 1 an event, 2 shadowed_by and 3 shadowing. Only the last two name a
        // twin.
        int row;              // "Type d'émergence :"
        // With twins {0, 2}, row 0 is alba and row 1 is cael. At -1 nothing is selected: the old
        // argument stays if the clause is the same, and is dropped if the clause changes, since it
        // belonged to the former one.
        int twinRow;          // of the twins alba, cael
        const char* storedKeyword;
        const char* storedArgument;
    } cases[] = {
        {"none clears both", "shadowing", "cael", 0, -1, "", ""},
        {"an event keeps its name", "spawned_on_event", "crusade_start", 1, -1, "spawned_on_event", "crusade_start"},
        {"a new event has no name yet", "shadowing", "cael", 1, -1, "spawned_on_event", ""},
        {"a twin is stored by key", "", "", 3, 1, "shadowing", "cael"},
        {"another twin replaces the first", "shadowed_by", "alba", 2, 1, "shadowed_by", "cael"},
        {"an unlisted twin stays", "shadowing", "dorn", 3, -1, "shadowing", "dorn"},
        {"a new clause without twin", "shadowing", "dorn", 2, -1, "shadowed_by", ""},
        {"a clause the panel cannot show stays", "spawned_after_turn", "40", 0, -1, "spawned_after_turn", "40"},
        {"and can be replaced", "spawned_after_turn", "40", 3, 0, "shadowing", "alba"},
    };
    // Row 0 has two outcomes, depending on what the faction had. From shadowing, which is shown as
    // row 3, choosing 0 is an edit and clears both strings. From spawned_after_turn, which is
    // already shown as row 0, it is no edit and the clause stays with its 40.
    for (const Case& c : cases) {
        CampaignData data = campaign();
        data.factions[1].eventKeyword = c.keyword;
        data.factions[1].eventArgument = c.argument;
        FactionForm form = factionForm(data, 1);
        form.emergenceRow = c.row;
        // The twins must follow the row just chosen, not the one factionForm() saw, because
        // twinRow is looked up in this list. For a faction that had no clause, row 3 with twinRow
        // 1 gives twins[1] = 2, stored as cael.
        form.twins = emergenceNamesTwin(c.row) ? twinCandidates(data, 1) : std::vector<std::size_t>{};
        form.twinRow = c.twinRow;
        ASSERT_EQ(validateFaction(Direct(data), 1, form), "") << c.what;
        EXPECT_EQ(data.factions[1].eventKeyword, c.storedKeyword) << c.what;
        EXPECT_EQ(data.factions[1].eventArgument, c.storedArgument) << c.what;
    }
}

TEST(ValidateFaction, EmergenceAndDiscoveryComeBackFromTheSavedFiles)
{
    CampaignData data = campaign();
    FactionForm form = factionForm(data, 1);
    // shadowed_by, with the second twin offered, cael.
    form.emergenceRow = 2;
    form.twins = twinCandidates(data, 1);
    form.twinRow = 1;
    form.reEmergent = form.undiscovered = true;
    ASSERT_EQ(validateFaction(Direct(data), 1, form), "");

    campaign::testing::RecordingReport readReport;
    // The emergence clause travels in the factions file, while the two flags checked further down
    // travel in the campaign file. That is why the test makes two separate round trips.
    const std::vector<Faction> read = campaign::parseFactionsFile(bytes(campaign::encodeFactionsFile(data.factions)),
                                                                  data.religions, readReport);
    EXPECT_TRUE(readReport.warnings.empty());
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[1].eventKeyword, "shadowed_by");
    EXPECT_EQ(read[1].eventArgument, "cael");
    // A neighbour without a clause must stay without one: the clause is read into its own faction
    // only.
    EXPECT_EQ(read[0].eventKeyword, "");

    // A fresh campaign that the form never touched, so the flags found in it come from the parsed
    // text and not from the edited data.
    CampaignData again = campaign();
    campaign::testing::RecordingReport report;
    // parseCampaignFile returns an error text when it fails, so nullopt means that it succeeded.
    ASSERT_EQ(campaign::parseCampaignFile(again, bytes(campaign::encodeCampaignFile(data)), report), std::nullopt);
    EXPECT_EQ(again.factions[1].reEmergent, 1);
    EXPECT_EQ(again.factions[1].undiscovered, 1);
    EXPECT_EQ(again.factions[0].reEmergent, 0);

    form.reEmergent = form.undiscovered = false;
    ASSERT_EQ(validateFaction(Direct(data), 1, form), "");
    // Started afresh again, so that the flags read the first time cannot be mistaken for the
    // result of this read.
    again = campaign();
    ASSERT_EQ(campaign::parseCampaignFile(again, bytes(campaign::encodeCampaignFile(data)), report), std::nullopt);
    EXPECT_EQ(again.factions[1].reEmergent, 0);
    EXPECT_EQ(again.factions[1].undiscovered, 0);
}

// A one-line field keeps a pasted text's line breaks; written as they are, they would split the
// faction's lines of the game files and read back as other lines.
TEST(ValidateFaction, PastedLineBreaksStayOnTheirLine)
{
    CampaignData data = campaign();
    FactionForm form = factionForm(data, 1);
    // If the break survived, the file would hold a second ai_label line with another value.
    form.aiLabel = "catholic\r\nai_label\tpagan";
    form.aiMilitary = "smith\n";
    form.special = true;
    form.specialText = "crusader\norder";
    // The breaks are accepted, not refused: each control character becomes one blank when stored.
    // That is why the pair \r\n leaves two blanks in the label read back, and the tab one.
    ASSERT_EQ(validateFaction(Direct(data), 1, form), "");

    CampaignData again = campaign();
    campaign::testing::RecordingReport report;
    ASSERT_EQ(campaign::parseCampaignFile(again, bytes(campaign::encodeCampaignFile(data)), report), std::nullopt);
    EXPECT_EQ(again.factions[1].aiLabel, "catholic  ai_label pagan");
    // The economy is a separate value of the same faction; finding it intact shows that the pasted
    // label did not spill into what surrounds it.
    EXPECT_EQ(again.factions[1].aiEconomy, "balanced");
    campaign::testing::RecordingReport readReport;
    const std::vector<Faction> read = campaign::parseFactionsFile(bytes(campaign::encodeFactionsFile(data.factions)),
                                                                  data.religions, readReport);
    EXPECT_TRUE(readReport.warnings.empty());
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[1].specialFactionType, "crusader order");
    // The faction after the edited one keeps its name, so the special type did not shift the lines
    // that follow.
    EXPECT_EQ(read[2].name, "cael");
}

TEST(FactionHorde, IsShownWithinTheSpinsAndTheModelIsLeftAlone)
{
    CampaignData data = campaign();
    EXPECT_FALSE(factionForm(data, 0).horde.on);
    HordeSettings& h = data.factions[0].horde;
    // Four of the six values lie outside their spin: 0, 25, 12000 and 120 are shown as 1, 20, 9999
    // and 100. The 3 and the 2 fit and are shown as they are.
    h.minUnits = 0;
    h.maxUnits = 25;
    h.maxUnitsReductionEveryHorde = 3;
    h.unitPerSettlementPopulation = 12000;
    h.minNamedCharacters = 2;
    h.maxPercentArmyStack = 120;
    h.disbandPercent[0] = 60;
    const HordeSettings before = h;
    // The six numbers are in the order of the panel's spins: least units, most units, reduction
    // per horde, population per unit, named characters, percentage of a full stack.
    EXPECT_EQ(factionForm(data, 0).horde, (HordeForm{true, {1, 20, 3, 9999, 2, 100}}));
    // Clamping happens in the form only. Opening the panel must not alter the campaign, or merely
    // looking at a faction would change the saved mod.
    EXPECT_EQ(data.factions[0].horde, before);
}

// The spins cannot show what some mods write (a larger treasury, a horde of 25 units); validating
// another edit must not cut those values to the spins' ranges, while a value the user set is stored.
TEST(ValidateFaction, ValuesBeyondTheSpinsSurviveAnotherEdit)
{
    CampaignData data = campaign();
    // A reference into the campaign, so the checks below read what validateFaction stored without
    // fetching the faction again.
    Faction& alba = data.factions[0];
    alba.denari = 2500000;
    alba.denariKingsPurse = -100;
    alba.horde.disbandPercent[0] = 60;
    alba.horde.minUnits = 1;
    alba.horde.maxUnits = 25;
    alba.horde.unitPerSettlementPopulation = 12000;

    FactionForm form = factionForm(data, 0);
    // What the spins give back: the shown, clamped values.
    form.denari = std::clamp(form.denari, moneyRange.low, moneyRange.high);
    form.kingsPurse = std::clamp(form.kingsPurse, moneyRange.low, moneyRange.high);
    form.primaryColour = campaign::colourFromRgb(1, 2, 3);
    ASSERT_EQ(validateFaction(Direct(data), 0, form), "");
    // The form came back with the clamped amount, yet the model keeps its own. A value equal to
    // what the spin would show for the stored one counts as not edited.
    EXPECT_EQ(alba.denari, 2500000);
    EXPECT_EQ(alba.denariKingsPurse, -100);
    EXPECT_EQ(alba.horde.maxUnits, 25);
    EXPECT_EQ(alba.horde.unitPerSettlementPopulation, 12000);
    EXPECT_EQ(alba.primaryColour, campaign::colourFromRgb(1, 2, 3));

    // 40000 is not what the spin showed for 2500000, so it counts as an edit and replaces the
    // stored amount.
    form.denari = 40000;
    // Index 1 is the largest number of units. It was shown as 20 for the stored 25, so 12 is an
    // edit.
    form.horde.values[1] = 12;
    ASSERT_EQ(validateFaction(Direct(data), 0, form), "");
    EXPECT_EQ(alba.denari, 40000);
    EXPECT_EQ(alba.horde.maxUnits, 12);
    // The choice is made value by value: editing one horde value does not store its clamped
    // neighbours, so 12000 is not cut to 9999.
    EXPECT_EQ(alba.horde.unitPerSettlementPopulation, 12000);
    EXPECT_EQ(alba.denariKingsPurse, -100);
}

TEST(FactionHorde, ComesBackFromTheSavedFileAsValidated)
{
    CampaignData data = campaign();
    // alba becomes a horde; brenn, a horde with units and percentages, keeps them; cael stops
    // being one.
    Faction& brenn = data.factions[1];
    // Ten slots of which two are given; -1 marks a slot without a percentage.
    brenn.horde.disbandPercent = {70, 30, -1, -1, -1, -1, -1, -1, -1, -1};
    brenn.horde.units = "Horse Archers\tSteppe Cavalry";
    // cael starts as a full horde with units and percentages, so switching it off has something to
    // clear.
    data.factions[2].horde = brenn.horde;
    data.factions[2].horde.minUnits = 5;

    FactionForm alba = factionForm(data, 0);
    alba.horde = {true, {4, 16, 2, 500, 3, 50}};
    FactionForm brennForm = factionForm(data, 1);
    // Only the six numbers are replaced. The on flag stays as factionForm() set it, since brenn is
    // a horde already.
    brennForm.horde.values = {10, 20, 1, 800, 2, 90};
    FactionForm cael = factionForm(data, 2);
    // The numbers are left in the form on purpose: the flag alone must decide, whatever the spins
    // still hold.
    cael.horde.on = false;
    ASSERT_EQ(validateFaction(Direct(data), 0, alba), "");
    ASSERT_EQ(validateFaction(Direct(data), 1, brennForm), "");
    ASSERT_EQ(validateFaction(Direct(data), 2, cael), "");

    HordeSettings made;
    made.minUnits = 4;
    made.maxUnits = 16;
    made.maxUnitsReductionEveryHorde = 2;
    made.unitPerSettlementPopulation = 500;
    made.minNamedCharacters = 3;
    made.maxPercentArmyStack = 50;
    // The panel has no field for the disband percentages, so a faction that becomes a horde gets a
    // first one by default. The other slots keep the value of an empty HordeSettings.
    made.disbandPercent[0] = newHordeDisbandPercent;
    EXPECT_EQ(data.factions[0].horde, made);
    // The unit list is not among the form's values either, so it has to survive the edit of the
    // numbers.
    EXPECT_EQ(data.factions[1].horde.units, "Horse Archers\tSteppe Cavalry");
    EXPECT_EQ(data.factions[1].horde.maxPercentArmyStack, 90);
    // Switching off resets everything, including the units and percentages copied from brenn, and
    // not just the six numbers.
    EXPECT_EQ(data.factions[2].horde, HordeSettings{});

    // Kept in a variable because the span handed to the parser only points into it.
    const std::string text = campaign::encodeFactionsFile(data.factions);
    campaign::testing::RecordingReport readReport;
    const std::vector<Faction> read = campaign::parseFactionsFile(bytes(text), data.religions, readReport);
    EXPECT_TRUE(readReport.warnings.empty());
    ASSERT_EQ(read.size(), 4u);
    // Only the three factions edited are compared; dorn took no part.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(read[i].horde, data.factions[i].horde) << data.factions[i].name;
    EXPECT_FALSE(read[2].horde.isHorde());
}

} // namespace
} // namespace editor
