// Every text field the panels store into a game file, given hostile values: the panel refuses
// the value and changes nothing, or the saved mod read back gives the value as it was stored.
#include "editor/faction_ops.h"
#include "editor/options_ops.h"
#include "editor/region_ops.h"

#include "direct_change.h"

#include "assets/example_mod.h"
#include "campaign/field_rules.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"
#include "campaign/save_project.h"
#include "campaign/text_fields.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace editor {
namespace {

using campaign::CampaignData;
using fixture::Direct;

// Collects warnings and fatal errors alike, so that load() below can treat a mere warning as a
// failed reading.
class Quiet : public campaign::LoadingReport {
public:
    void progress(int) override {}
    void warning(const std::string& text) override { messages.push_back(text); }
    void fatal(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

// What a user can type or paste: blanks, separators, comments, line breaks, header keywords,
// letters beyond ASCII and a very long text.
const std::vector<std::string>& hostileValues()
{
    // Header keywords are included because such a text, written on a line of its own, could be
    // read back as the setting of that name. Each value is tried on all the fields, not just on
    // the one it targets.
    static const std::vector<std::string> values = {
        "",
        " ",
        "plain",
        "  padded  ",
        "two words",
        "a,b",
        "a, b",
        "a;b",
        "; a comment",
        "tab\there",
        "line\nbreak",
        "crlf\r\nbreak",
        "pirate_spawn_value 7",
        "brigand_spawn_value 5",
        "free_upkeep_forts",
        "timescale 2.00",
        "start_date 1 summer",
        "end",
        "\xC3\xA9t\xC3\xA9 \xE6\xBC\xA2",
        std::string(3000, 'x'),
    };
    return values;
}

// One field: how the panel stores a value into it, and where the model keeps it.
struct Field {
    const char* what;
    // Must leave the campaign untouched whenever it returns a refusal; the test compares the whole
    // campaign before and after to enforce it.
    std::function<std::string(Change&, const std::string&)> store; // the refusal, empty when stored
    // Serves twice: on the edited campaign just after storing, for the expected value, then on the
    // campaign read back from disk.
    std::function<std::string(const CampaignData&)> read;
};

std::string regionRefusal(Change& change, const std::function<void(RegionForm&)>& edit)
{
    // The form is filled from the current campaign and then one field is edited, so the values
    // stored by earlier fields are validated again and carried along. The same holds for the
    // faction and options helpers.
    RegionForm form = regionForm(change.data(), change.data().regions[0]);
    edit(form);
    return validateRegion(change, form).error;
}

std::string factionRefusal(Change& change, const std::function<void(FactionForm&)>& edit)
{
    FactionForm form = factionForm(change.data(), 0);
    edit(form);
    return validateFaction(change, 0, form);
}

std::string optionsRefusalFor(Change& change, const std::function<void(OptionsForm&)>& edit)
{
    OptionsForm form = optionsForm(change.data().options);
    edit(form);
    // storeOptions() has no refusal to return, so the check has to come first; leaving here means
    // setOptions() is never reached and the campaign stays as it was.
    if (std::string refusal = optionsRefusal(form); !refusal.empty())
        return refusal;
    // Storing into a copy of the current options keeps whatever the form does not carry. The
    // result goes into the campaign in one call.
    campaign::CampaignOptions stored = change.data().options;
    storeOptions(form, stored);
    change.setOptions(stored);
    return {};
}

const std::vector<Field>& fields()
{
    // The order is the order of storing: all the fields act one after the other on the same
    // campaign, the region key first.
    static const std::vector<Field> all = {
        {"region key",
         [](Change& c, const std::string& v) { return regionRefusal(c, [&](RegionForm& f) { f.name = v; }); },
         [](const CampaignData& d) { return d.regions[0].name; }},
        {"settlement key",
         [](Change& c, const std::string& v) { return regionRefusal(c, [&](RegionForm& f) { f.settlementName = v; }); },
         [](const CampaignData& d) { return d.regions[0].settlement.name; }},
        {"resource row",
         [](Change& c, const std::string& v) {
             // The list takes the trimmed text, so the emptiness test must come after trimming: a
             // single blank is refused just like an empty text.
             const std::string row = campaign::storedField(v);
             if (row.empty())
                 return std::string("« Ressources » : Aucune ressource à ajouter !"); // "Ajouter" refuses it
             // The row is checked here, as the panel does on adding it and before validateRegion()
             // sees the list. A row such as « a;b » stops at this point.
             if (std::string refusal = campaign::fieldRefusal(campaign::FieldKind::Word, "Ressources", row);
                 !refusal.empty())
                 return refusal;
             // Replaces the region's whole list by this single row, so what is read back can be
             // compared with one text.
             return regionRefusal(c, [&](RegionForm& f) { f.resources = {row}; });
         },
         [](const CampaignData& d) { return d.regions[0].resources; }},
        {"special faction type",
         [](Change& c, const std::string& v) {
             // The box must be checked along with the text, since an unchecked special type is
             // stored empty and the hostile value would never reach the file.
             return factionRefusal(c, [&](FactionForm& f) { f.special = true, f.specialText = v; });
         },
         [](const CampaignData& d) { return d.factions[0].specialFactionType; }},
        {"strategic AI", [](Change& c, const std::string& v) { return factionRefusal(c, [&](FactionForm& f) { f.aiLabel = v; }); },
         [](const CampaignData& d) { return d.factions[0].aiLabel; }},
        {"economic AI",
         [](Change& c, const std::string& v) { return factionRefusal(c, [&](FactionForm& f) { f.aiEconomy = v; }); },
         [](const CampaignData& d) { return d.factions[0].aiEconomy; }},
        {"military AI",
         [](Change& c, const std::string& v) { return factionRefusal(c, [&](FactionForm& f) { f.aiMilitary = v; }); },
         [](const CampaignData& d) { return d.factions[0].aiMilitary; }},
        {"campaign script",
         [](Change& c, const std::string& v) { return optionsRefusalFor(c, [&](OptionsForm& f) { f.script = v; }); },
         [](const CampaignData& d) { return d.options.script; }},
        {"advanced option row",
         [](Change& c, const std::string& v) {
             // A row is judged alone when it is added, then the whole form again when it is
             // stored. A text like pirate_spawn_value 7 is refused, because it would be read as
             // the header's own line.
             if (std::string refusal = optionRowRefusal(v); !refusal.empty())
                 return refusal;
             // Added after the rows already there, so the comparison covers the existing rows as
             // well as the new one.
             return optionsRefusalFor(c, [&](OptionsForm& f) { f.advanced.push_back(v); });
         },
         [](const CampaignData& d) { return d.options.otherHeaderLines; }},
    };
    return all;
}

TEST(FieldRules, EachFieldRefusesAHostileValueOrReadsItBackAsStored)
{
    platform::testing::TempFolder folder("field_rules");
    std::string failed;
    ASSERT_TRUE(assets::writeExampleMod(folder / "mod", assets::ModSize::Small, failed)) << failed;
    const auto load = [&](CampaignData& into) {
        // Emptied first, so that nothing from an earlier reading can stand in for something the
        // files no longer give.
        into = CampaignData();
        into.modFolder = (folder / "mod").string();
        const campaign::GameFilesCheck files = campaign::checkGameFiles(into.modFolder);
        Quiet report;
        const bool loaded = campaign::runLoading(into, files.paths, report);
        // ASSERT_ macros need a function returning void and this lambda returns a pair, so the
        // messages are added as failures and the caller asserts on the flag.
        for (const std::string& m : report.messages)
            ADD_FAILURE() << m;
        // The paths are returned too, because saveProject() has to write the very files that were
        // read.
        return std::pair{loaded && report.messages.empty(), files.paths};
    };
    CampaignData original;
    const auto [ok, files] = load(original);
    ASSERT_TRUE(ok);

    // Every round starts from the same campaign in memory and the same mod on disk; the save of
    // the original at the end of the loop restores the files.
    for (const std::string& value : hostileValues()) {
        // Every field takes the value on the same campaign; one save and one read check them all.
        CampaignData data = original;
        EditorState state;
        // validateRegion() is given no region index, so the state selects the first region, the
        // one that regionRefusal() and the readers look at.
        state.selectedColour = data.regions[0].colour;
        // The pointers stay valid because fields() returns a static vector that is never changed.
        std::vector<std::pair<const Field*, std::string>> stored;
        for (const Field& field : fields()) {
            // A full copy for each field, taken after the earlier fields were stored, so a
            // difference can only come from this one.
            const CampaignData before = data;
            const std::string refusal = field.store(Direct(data, state), value);
            if (!refusal.empty()) {
                EXPECT_TRUE(data == before) << field.what << " refused '" << value << "' but changed the campaign";
                // The guillemets surround the field's name in the refusals, so their presence
                // stands for the field being named.
                EXPECT_NE(refusal.find("«"), std::string::npos) << field.what << ": the refusal names no field: " << refusal;
                continue;
            }
            // Expects what the model holds, not what was typed, since storing may tidy a text:
            // storedField() turns "  a b  " into "a b". It is read at once, before the next field
            // is stored.
            stored.emplace_back(&field, field.read(data));
        }
        ASSERT_TRUE(campaign::saveProject(data, files, nullptr).ok()) << value;
        CampaignData reread;
        const auto [reloaded, unused] = load(reread);
        // Stops the test here, since comparing fields against a half-read campaign would only add
        // misleading failures.
        ASSERT_TRUE(reloaded) << "the mod saved with '" << value << "' does not load";
        for (const auto& [field, expected] : stored)
            EXPECT_EQ(field->read(reread), expected) << field->what << " given '" << value << "'";
        // What the header's own lines hold is not moved by a value of another field.
        EXPECT_EQ(reread.options.pirateSpawnValue, original.options.pirateSpawnValue) << value;
        EXPECT_EQ(reread.options.brigandSpawnValue, original.options.brigandSpawnValue) << value;
        EXPECT_EQ(reread.options.freeUpkeepForts, original.options.freeUpkeepForts) << value;
        // The number of entries tells whether a value was split into extra lines or swallowed a
        // neighbour, even when the edited field itself reads back well.
        EXPECT_EQ(reread.resources.size(), original.resources.size()) << value;
        EXPECT_EQ(reread.regions.size(), original.regions.size()) << value;
        // The mod goes back to what it was for the next value.
        ASSERT_TRUE(campaign::saveProject(original, files, nullptr).ok());
    }
}

TEST(FieldRules, RefusalsNameTheFieldAndWhatIsNotAllowed)
{
    using campaign::FieldKind;
    // The kinds differ in what they allow: a key needs a text without blank or comma, a word may
    // be empty, a line takes blanks and commas but no tab or line break, and a header option must
    // not begin with a keyword that the header already uses.
    struct Case {
        FieldKind kind;
        const char* value;
        const char* refusal; // empty: allowed
    };
    const Case cases[] = {
        {FieldKind::Key, "", "Le champ « F » ne peut pas être vide."},
        {FieldKind::Key, "a b", "Le champ « F » ne peut pas contenir d'espace."},
        {FieldKind::Key, "a,b", "Le champ « F » ne peut pas contenir de virgule."},
        {FieldKind::Word, "", ""},
        {FieldKind::Word, "a;b", "Le champ « F » ne peut pas contenir de point-virgule."},
        {FieldKind::Line, "two words, and a comma", ""},
        {FieldKind::Line, "a\tb", "Le champ « F » ne peut pas contenir de tabulation."},
        {FieldKind::Line, "a\nb", "Le champ « F » ne peut pas contenir de retour à la ligne."},
        {FieldKind::HeaderOption, "marian_reforms_disabled", ""},
        {FieldKind::HeaderOption, "pirate_spawn_value 7",
         "L'option « pirate_spawn_value 7 » serait lue comme la ligne « pirate_spawn_value » de l'en-tête : cette "
         "valeur se règle dans son propre champ."},
        {FieldKind::HeaderOption, "", "Le champ « F » ne peut pas être vide."},
    };
    // F stands in for the field's name, so each message can be compared in full. The text of a
    // reserved header option quotes the option itself instead.
    for (const Case& c : cases)
        EXPECT_EQ(campaign::fieldRefusal(c.kind, "F", c.value), c.refusal) << c.value;
    // Only the blanks at both ends go; the one inside the text stays.
    EXPECT_EQ(campaign::storedField("  a b  "), "a b");
}

} // namespace
} // namespace editor
