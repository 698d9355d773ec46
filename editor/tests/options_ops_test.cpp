// The options panel's rules: season texts, the time-scale text and its arrows, the advanced rows,
// and a header stored from the form that the campaign writer and reader carry through unchanged.
#include "editor/options_ops.h"

#include "campaign/campaign_file.h"
#include "campaign/campaign_writer.h"
#include "campaign/testing/recording_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace editor {
namespace {

TEST(OptionsSeasons, WordsTextsAndClicks)
{
    struct Case {
        const char* word;   // in the model
        const char* shown;  // on the button
        const char* stored; // after "Valider"
        const char* next;   // after a click
    } cases[] = {
        {"winter", "Hiver", "winter", "Été"},
        {"summer", "Été", "summer", "Hiver"},
        {"spring", "(Erreur)", "summer", "Hiver"}, // an unknown word cannot be written back
        {"", "(Erreur)", "summer", "Hiver"},
        {"Winter", "(Erreur)", "summer", "Hiver"}, // keywords compare exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(seasonText(c.word), c.shown);
        EXPECT_EQ(seasonWord(c.shown), c.stored);
        EXPECT_EQ(nextSeasonText(c.shown), c.next);
    }
}

TEST(OptionsTimescale, ArrowsReadTheTextAndWriteTwoDecimals)
{
    struct Case {
        const char* text;
        bool up;
        const char* after;
    } cases[] = {
        {"0.50", true, "0.51"},
        {"0.5", false, "0.49"},
        {"0.01", false, "0.01"},  // the lowest stays
        {"0.02", false, "0.01"},
        {"99.99", true, "99.99"}, // the highest stays
        {"99.98", true, "99.99"},
        {"99.99", false, "99.98"},
        {"", true, "0.01"},       // an empty text counts as 0
        {"0", false, "0.00"},     // nothing to go down to, but the text is still rewritten
        {"2,5", true, "2.51"},    // a French decimal comma
        {"  7", true, "7.01"},
        {"150.00", true, "150.00"}, // a file's value beyond the range only comes down
        {"150.00", false, "149.99"},
        {"abc", true, "0.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.up ? " up" : " down"));
        EXPECT_EQ(stepTimescale(c.text, c.up), c.after);
    }
    // A long walk from the bottom to the top lands exactly on the bounds, with no drift.
    std::string text = "0.01";
    for (int i = 0; i < 10000; ++i)
        text = stepTimescale(text, true);
    EXPECT_EQ(text, "99.99");
    for (int i = 0; i < 10000; ++i)
        text = stepTimescale(text, false);
    EXPECT_EQ(text, "0.01");
}

TEST(OptionsTimescale, ValidatedTextAndWhatMayBeTyped)
{
    EXPECT_EQ(timescaleText(0.5f), "0.50");
    EXPECT_EQ(timescaleText(2.0f), "2.00");
    EXPECT_EQ(timescaleText(0.01f), "0.01"); // the float just below 0.01 still shows it
    EXPECT_EQ(timescaleText(-0.0), "0.00");
    EXPECT_EQ(validatedTimescale("0"), "0.01");
    EXPECT_EQ(validatedTimescale(""), "0.01");
    EXPECT_EQ(validatedTimescale("0.009"), "0.01");
    EXPECT_EQ(validatedTimescale("-3.00"), "0.01");
    EXPECT_EQ(validatedTimescale("0.01"), "0.01");
    EXPECT_EQ(validatedTimescale("12.3"), "12.30");

    for (const char* ok : {"", "0", "99", "9.", ".5", "12.34", "1,5"})
        EXPECT_TRUE(timescaleTypable(ok)) << ok;
    for (const char* refused : {"100", "1.234", "-1", "1e2", "1..2", "a", " 1", "1.2.3"})
        EXPECT_FALSE(timescaleTypable(refused)) << refused;
}

TEST(OptionsAdvanced, RowsOfTheTabJoinedLines)
{
    EXPECT_TRUE(headerRows("").empty());
    EXPECT_EQ(headerRows("marian_reforms_disabled"), std::vector<std::string>{"marian_reforms_disabled"});
    EXPECT_EQ(headerRows("a\tb c\t\td"), (std::vector<std::string>{"a", "b c", "", "d"}));
    EXPECT_EQ(joinHeaderRows({}), "");
    EXPECT_EQ(joinHeaderRows({"a", "b c"}), "a\tb c");
}

campaign::CampaignOptions sampleOptions()
{
    campaign::CampaignOptions o;
    o.startYear = 1080;
    o.startSeason = "autumn";
    o.endYear = -200;
    o.endSeason = "winter";
    o.timescale = 0.5f;
    o.brigandSpawnValue = 10;
    o.pirateSpawnValue = 28;
    o.otherHeaderLines = "marian_reforms_disabled\trebelling_characters_active";
    o.freeUpkeepForts = -1;
    o.script = "campaign_script.txt";
    return o;
}

TEST(OptionsForm, ShowsTheHeaderAndStoresItBack)
{
    const campaign::CampaignOptions o = sampleOptions();
    OptionsForm form = optionsForm(o);
    EXPECT_EQ(form.startSeason, "(Erreur)");
    EXPECT_EQ(form.endSeason, "Hiver");
    EXPECT_EQ(form.timescale, "0.50");
    EXPECT_FALSE(form.fortsChecked);
    EXPECT_EQ(form.advanced.size(), 2u);

    campaign::CampaignOptions stored = o;
    storeOptions(form, stored);
    campaign::CampaignOptions expected = o;
    expected.startSeason = "summer";
    EXPECT_EQ(stored, expected);

    form.timescale = "0";
    form.fortsChecked = true;
    form.forts = 0;
    form.advanced.clear();
    storeOptions(form, stored);
    EXPECT_FLOAT_EQ(stored.timescale, 0.01f);
    EXPECT_EQ(stored.freeUpkeepForts, 0);
    EXPECT_EQ(stored.otherHeaderLines, "");
}

// A rate beyond the spin (some mods raise them) handed back at the spin's end keeps the file's
// value when another edit is validated; a rate the user set is stored.
TEST(OptionsForm, SpawnRatesBeyondTheSpinsSurviveAnotherEdit)
{
    campaign::CampaignOptions o = sampleOptions();
    o.brigandSpawnValue = 5000;
    o.pirateSpawnValue = -3;
    OptionsForm form = optionsForm(o);
    form.startYear = 1200;
    storeOptions(form, o);
    EXPECT_EQ(o.startYear, 1200);
    EXPECT_EQ(o.brigandSpawnValue, 5000);
    EXPECT_EQ(o.pirateSpawnValue, -3);

    // A rate the user sets is stored, 999 included, which used to stand for "left as shown".
    form.brigandSpawnValue = 999;
    storeOptions(form, o);
    EXPECT_EQ(o.brigandSpawnValue, 999);
    EXPECT_EQ(o.pirateSpawnValue, -3);
    form.brigandSpawnValue = 40;
    storeOptions(form, o);
    EXPECT_EQ(o.brigandSpawnValue, 40);
}

// What the panel stores is what the game file says after a save and what a reload finds, line
// breaks of pasted texts included.
TEST(OptionsForm, StoredHeaderSurvivesTheWriterAndTheReader)
{
    campaign::CampaignData data;
    data.options = sampleOptions();
    OptionsForm form = optionsForm(data.options);
    form.startYear = 1205;
    form.startSeason = "Hiver";
    form.timescale = "1.25";
    form.fortsChecked = true;
    form.forts = 4;
    form.advanced.push_back("show_date_as_turns");
    // Pasted texts may hold line breaks; each field still writes one line of the file.
    form.script = "campaign\r\nscript.txt";
    form.advanced.push_back("pasted\nrow\twith breaks");
    storeOptions(form, data.options);
    EXPECT_EQ(data.options.script, "campaign  script.txt");

    const std::string file = campaign::encodeCampaignFile(data);
    EXPECT_NE(file.find("start_date\t1205 winter\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("timescale\t1.25\r\n"), std::string::npos);
    EXPECT_NE(file.find("free_upkeep_forts 4\r\n"), std::string::npos);

    campaign::CampaignData again;
    campaign::testing::RecordingReport report;
    const auto bytes = reinterpret_cast<const std::uint8_t*>(file.data());
    ASSERT_EQ(campaign::parseCampaignFile(again, {bytes, file.size()}, report), std::nullopt);
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_EQ(again.options.script, data.options.script);
    EXPECT_EQ(again.options.otherHeaderLines, data.options.otherHeaderLines);
    again.options.regionsSection = data.options.regionsSection;
    EXPECT_EQ(again.options, data.options);
    EXPECT_EQ(optionsForm(again.options), optionsForm(data.options));
}

} // namespace
} // namespace editor
