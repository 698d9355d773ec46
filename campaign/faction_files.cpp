// Reading the rebel types and the factions line by line, and writing descr_sm_factions.txt.
#include "campaign/faction_files.h"

#include "campaign/colour.h"
#include "campaign/file_messages.h"
#include "campaign/line_reader.h"
#include "campaign/strings_file.h"
#include "campaign/text_fields.h"
#include "platform/file_io.h"

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>
#include <utility>

namespace campaign {
namespace {


// What the line reader does to a whole line, done again to a piece of one.
std::string cleanAgain(std::string_view text)
{
    // The comment is cut before the trimming, so that the space in front of the semicolon goes
    // too: "brigands ;old" gives "brigands".
    std::string out(text);
    for (char& c : out)
        if (c == '\t')
            c = ' ';
    if (const std::size_t comment = out.find(';'); comment != std::string::npos)
        out.erase(comment);
    return std::string(trimSpaces(out));
}


// Field `index` (from 1) of `text` split at single spaces; empty when the text has fewer fields.
std::string_view fieldAt(std::string_view text, int index)
{
    // Each step drops one word and the space after it. In "red 255, green 10, blue 0" field 2 is
    // "255," and field 4 is "10,". Two spaces in a row would count as an empty field between them.
    for (int i = 1; i < index; ++i) {
        const std::size_t space = text.find(' ');
        if (space == std::string_view::npos)
            return {};
        text.remove_prefix(space + 1);
    }
    // At the last field find gives npos, and substr then takes all that is left.
    return text.substr(0, text.find(' '));
}

// A number of descr_sm_factions.txt cut to its field's width, as the game's reader keeps it; one
// past the field warns with its line.
template <typename Field>
Field checkedNumber(std::string_view text, std::size_t line, LoadingReport& report)
{
    // The limits come from `Field`, so the type of the model's member decides both the cut and the
    // warning: for std::int8_t the range is -128 to 127. A number that warns is still stored, in
    // its cut form.
    const Field value = wrappedNumber<Field>(text);
    warnIfBeyondField(report, text, std::numeric_limits<Field>::min(), std::numeric_limits<Field>::max(), value, line,
                      GameFile::DescrSmFactions);
    return value;
}

// "red R, green G, blue B": the numbers are fields 2, 4 and 6, their commas stop the number.
Colour readColour(std::string_view value, std::size_t line, LoadingReport& report)
{
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        // For i = 0, 1 and 2 this is field 2, 4 and 6. The colour words between them are not
        // looked at, so position alone decides which number is red, green or blue.
        const std::string_view text = fieldAt(value, 2 * i + 2);
        // Only the low byte is kept, so 300 becomes 44 and -1 becomes 255. The range for the
        // warning is therefore given as 0 to 255 and not taken from int.
        rgb[i] = wrappedNumber<int>(text) & 0xFF;
        warnIfBeyondField(report, text, 0, 255, rgb[i], line, GameFile::DescrSmFactions);
    }
    return colourFromRgb(rgb[0], rgb[1], rgb[2]);
}

// Changes a to z only and leaves other bytes as they are, so the result does not depend on the
// locale as it could with std::toupper.
std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}

// Ties a keyword to the member it fills, so that the parser needs one branch for a whole table
// instead of one for each keyword.
struct TextField {
    std::string_view keyword;
    std::string Faction::*field;
};
// Stored as the words stand in the file, unchecked. The two logo indices are text here as well, so
// they are written back exactly as they were read.
constexpr std::array<TextField, 7> textFields = {{
    {"culture", &Faction::culture},
    {"special_faction_type", &Faction::specialFactionType},
    {"symbol", &Faction::symbol},
    {"rebel_symbol", &Faction::rebelSymbol},
    {"loading_logo", &Faction::loadingLogo},
    {"logo_index", &Faction::logoIndex},
    {"small_logo_index", &Faction::smallLogoIndex},
}};

// Serves two tables with the same member type. They are kept apart because the parser looks up a
// word for one and reads a number for the other.
struct ByteField {
    std::string_view keyword;
    std::int8_t Faction::*field;
};
// The members hold a FactionOption as a number. A new option needs an entry here and a line in
// writeFaction, or saving would drop it.
constexpr std::array<ByteField, 8> optionFields = {{
    {"custom_battle_availability", &Faction::customBattleAvailability},
    {"can_sap", &Faction::canSap},
    {"prefers_naval_invasions", &Faction::prefersNavalInvasions},
    {"can_have_princess", &Faction::canHavePrincess},
    {"has_family_tree", &Faction::hasFamilyTree},
    {"can_transmit_plague", &Faction::canTransmitPlague},
    {"disband_to_pools", &Faction::disbandToPools},
    {"can_build_siege_towers", &Faction::canBuildSiegeTowers},
}};
constexpr std::array<ByteField, 2> numberFields = {{
    {"standard_index", &Faction::standardIndex},
    {"triumph_value", &Faction::triumphValue},
}};

// A pointer to member is bound to its class, so members of HordeSettings cannot share ByteField.
struct HordeByteField {
    std::string_view keyword;
    std::int8_t HordeSettings::*field;
};
// horde_min_units is not among these because it also restarts the disband slots, and so has its
// own branch in the parser.
constexpr std::array<HordeByteField, 4> hordeNumberFields = {{
    {"horde_max_units", &HordeSettings::maxUnits},
    {"horde_max_units_reduction_every_horde", &HordeSettings::maxUnitsReductionEveryHorde},
    {"horde_min_named_characters", &HordeSettings::minNamedCharacters},
    {"horde_max_percent_army_stack", &HordeSettings::maxPercentArmyStack},
}};

// Compares whole keywords, so "horde_max_units" does not catch
// "horde_max_units_reduction_every_horde". The result points into the table, which therefore has
// to outlive it; nullptr means that the keyword is not listed.
template <typename Table>
auto findField(const Table& table, std::string_view keyword) -> decltype(&table[0])
{
    for (const auto& f : table)
        if (f.keyword == keyword)
            return &f;
    return nullptr;
}

// The "faction" line's value: a key, optionally a comma and a clause of a keyword and its argument.
Faction startFaction(std::string_view value)
{
    Faction f;
    // "alpha, word beta" gives the name "alpha", the event keyword "word" and the event argument
    // "beta". Without a comma both event fields stay empty, which writeFaction takes as no clause.
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos) {
        f.name = std::string(value);
        return f;
    }
    f.name = std::string(value.substr(0, comma));
    const std::string_view clause = trimSpaces(value.substr(comma + 1));
    const std::size_t space = clause.find(' ');
    // Without a space in the clause this takes all of it, and the argument stays empty.
    f.eventKeyword = std::string(clause.substr(0, space));
    if (space != std::string_view::npos)
        f.eventArgument = std::string(trimSpaces(clause.substr(space + 1)));
    return f;
}

// A fatal message when the file cannot be read, the file otherwise.
std::optional<std::string> readGameFile(const ResolvedFiles& files, GameFile file, std::vector<std::uint8_t>& out)
{
    std::optional<std::vector<std::uint8_t>> bytes = platform::readWholeFile(files[std::size_t(file)]);
    if (!bytes)
        return unreadableFileMessage(gameFilePath(file));
    // `out` is changed only on success; after a fatal message it is as the caller left it.
    out = std::move(*bytes);
    return std::nullopt;
}

} // namespace

// Adds a rebel type as soon as its line is met, and takes it back if the first category after it
// is not peasant_revolt. A type with no category line stays in the list.
std::vector<RebelType> parseRebelTypes(std::span<const std::uint8_t> bytes)
{
    constexpr std::string_view rebelTypeKeyword = "rebel_type";
    constexpr std::string_view categoryKeyword = "category";
    std::vector<RebelType> rebelTypes;
    // A category judges the rebel type added last, once: a second category line, or one before
    // any rebel type, must not take away a peasant revolt that its own category kept.
    bool lastAddedUnjudged = false;
    LineReader reader(bytes);
    while (std::optional<std::string> line = readCleanLine(reader)) {
        const std::string_view text = *line;
        if (text.empty())
            continue;
        if (text.starts_with(rebelTypeKeyword)) {
            rebelTypes.push_back({cleanAgain(text.substr(rebelTypeKeyword.size())), {}});
            lastAddedUnjudged = true;
        } else if (text.starts_with(categoryKeyword)) {
            // The flag is set only right after a type was added, so pop_back cannot meet an empty
            // list and removes the type this category belongs to.
            if (lastAddedUnjudged && cleanAgain(text.substr(categoryKeyword.size())) != "peasant_revolt")
                rebelTypes.pop_back();
            lastAddedUnjudged = false;
        }
    }
    return rebelTypes;
}

// Looks up the name as the file spells it, unlike attachFactionNames, which searches for the
// upper-case form. A type without an entry gets an empty display name.
void attachRebelTypeNames(std::vector<RebelType>& rebelTypes, const StringsTable& names)
{
    for (RebelType& r : rebelTypes) {
        const std::string* text = findString(names, r.name);
        r.displayName = text ? *text : std::string();
    }
}

// Both files are read into locals before `data` is touched, so a fatal message from either leaves
// the earlier rebel types in place.
std::optional<std::string> readRebelTypes(CampaignData& data, const ResolvedFiles& files, LoadingReport&)
{
    std::vector<std::uint8_t> bytes;
    if (std::optional<std::string> fatal = readGameFile(files, GameFile::DescrRebelFactions, bytes))
        return fatal;
    std::vector<RebelType> rebelTypes = parseRebelTypes(bytes);

    const StringsRead names = readStringsFile(files[std::size_t(GameFile::RebelFactionDescrStrings)],
                                              gameFilePath(GameFile::RebelFactionDescrStrings), false);
    if (!names.ok())
        return names.fatal;
    attachRebelTypeNames(rebelTypes, names.table);
    data.rebelTypes = std::move(rebelTypes);
    return std::nullopt;
}

// Opens a faction at each "faction" line and puts the lines after it into that faction. Keywords
// found in no table or branch are passed over without a warning. Disband percentages and horde
// units gather over several lines, while a repeated number or text replaces the one before.
std::vector<Faction> parseFactionsFile(std::span<const std::uint8_t> bytes, const std::vector<Religion>& religions,
                                       LoadingReport& report)
{
    std::vector<Faction> factions;
    // The next free disband slot of the faction being read. It restarts with every faction as
    // well as at "horde_min_units", so one faction's percentages never shift the next one's.
    std::size_t disbandSlot = 0;
    LineReader reader(bytes);
    std::size_t number = 0;
    while (std::optional<std::string> line = readCleanLine(reader)) {
        // Blank lines count too, because the warnings about numbers give this as their line.
        ++number;
        if (line->empty())
            continue;
        const std::string_view text = *line;
        // The keyword ends at the first space, and trimming the rest removes the remaining
        // padding. A line without a space has an empty value.
        const std::size_t space = text.find(' ');
        const std::string_view keyword = text.substr(0, space);
        const std::string_view value = space == std::string_view::npos ? std::string_view()
                                                                       : trimSpaces(text.substr(space + 1));
        if (keyword == "faction") {
            factions.push_back(startFaction(value));
            disbandSlot = 0;
            continue;
        }
        // Lines before the first faction have nowhere to go, and back() must not be called on an
        // empty vector.
        if (factions.empty())
            continue;
        // Valid for this line only: the next push_back may move the factions, so the reference is
        // taken anew each time.
        Faction& f = factions.back();
        HordeSettings& horde = f.horde;

        if (const TextField* t = findField(textFields, keyword)) {
            f.*(t->field) = std::string(value);
        } else if (const ByteField* o = findField(optionFields, keyword)) {
            // A word that is no known option leaves the member at the value it had, without a
            // warning.
            if (const std::optional<FactionOption> option = fromKeyword(factionOptionKeywords, value))
                f.*(o->field) = std::int8_t(*option);
        } else if (const ByteField* n = findField(numberFields, keyword)) {
            f.*(n->field) = checkedNumber<std::int8_t>(value, number, report);
        } else if (const HordeByteField* h = findField(hordeNumberFields, keyword)) {
            horde.*(h->field) = checkedNumber<std::int8_t>(value, number, report);
        } else if (keyword == "religion") {
            // The name is kept even when no such religion is known, so that saving writes it back;
            // only the display name is then empty.
            const Religion* known = findByName(religions, value);
            f.religion = {std::string(value), known ? known->displayName : std::string()};
        } else if (keyword == "primary_colour") {
            f.primaryColour = readColour(value, number, report);
        } else if (keyword == "secondary_colour") {
            f.secondaryColour = readColour(value, number, report);
        } else if (keyword == "horde_min_units") {
            horde.minUnits = checkedNumber<std::int8_t>(value, number, report);
            // A second horde_min_units within one faction starts over as well: the next percentage
            // goes into slot 0, over the old one.
            disbandSlot = 0;
        } else if (keyword == "horde_unit_per_settlement_population") {
            horde.unitPerSettlementPopulation = checkedNumber<std::int16_t>(value, number, report);
        } else if (keyword == "horde_disband_percent_on_settlement_capture") {
            // Percentages past the tenth have no slot and are dropped.
            if (disbandSlot < horde.disbandPercent.size())
                horde.disbandPercent[disbandSlot++] = checkedNumber<std::int8_t>(value, number, report);
        } else if (keyword == "horde_unit") {
            // The units share one string with tabs between them, "a" and "b" becoming "a\tb". A
            // cleaned line holds no tab, so none can come from a name, and writeHorde can split at
            // them.
            if (!horde.units.empty())
                horde.units += '\t';
            horde.units += value;
        }
    }
    return factions;
}

// The strings are keyed in upper case, so the faction "milan" is looked up as "MILAN". Without an
// entry the display name becomes empty.
void attachFactionNames(std::vector<Faction>& factions, const StringsTable& names)
{
    for (Faction& f : factions) {
        const std::string* text = findString(names, asciiUpper(f.name));
        f.displayName = text ? *text : std::string();
    }
}

// Needs `data.religions` filled already, since the parser takes the religions' display names from
// it. The factions are replaced last, so a fatal message leaves the old ones, though warnings may
// have been reported by then.
std::optional<std::string> readFactions(CampaignData& data, const ResolvedFiles& files, LoadingReport& report)
{
    std::vector<std::uint8_t> bytes;
    if (std::optional<std::string> fatal = readGameFile(files, GameFile::DescrSmFactions, bytes))
        return fatal;
    std::vector<Faction> factions = parseFactionsFile(bytes, data.religions, report);

    const StringsRead names = readStringsFile(files[std::size_t(GameFile::ExpandedStrings)],
                                              gameFilePath(GameFile::ExpandedStrings), false);
    if (!names.ok())
        return names.fatal;
    attachFactionNames(factions, names.table);
    data.factions = std::move(factions);
    return std::nullopt;
}

namespace {

// Gathers the whole file in one string, so that nothing touches the disk until the text is
// complete.
class FactionsWriter {
public:
    void line(std::string_view keyword, int tabs, std::string_view value)
    {
        // The tabs only line up the columns for people. The line reader turns them into spaces and
        // the parser trims them, so their number does not change what is read back.
        out_ += keyword;
        out_.append(std::size_t(tabs), '\t');
        out_ += value;
        out_ += "\r\n";
    }
    void text(std::string_view whole)
    {
        out_ += whole;
        out_ += "\r\n";
    }
    void number(std::string_view keyword, int tabs, int value) { line(keyword, tabs, std::to_string(value)); }
    void colour(std::string_view keyword, int tabs, Colour c)
    {
        // Has to keep single spaces and this order, because readColour finds the numbers by
        // counting fields: they must be the second, fourth and sixth.
        line(keyword, tabs,
             "red " + std::to_string(redOf(c)) + ", green " + std::to_string(greenOf(c)) + ", blue " +
                 std::to_string(blueOf(c)));
    }
    void option(std::string_view keyword, int tabs, std::int8_t value)
    {
        // The reverse of the fromKeyword lookup in parseFactionsFile: the stored number becomes
        // the option's word again.
        line(keyword, tabs, keywordOf(FactionOption(value)));
    }
    // Moves the text out, so the writer is finished after this call.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

void writeHorde(FactionsWriter& w, const HordeSettings& h)
{
    // Goes before the percentages because the parser restarts the disband slots at this keyword;
    // written after them, it would make later percentages overwrite the first.
    w.number("horde_min_units", 5, h.minUnits);
    w.number("horde_max_units", 5, h.maxUnits);
    w.number("horde_max_units_reduction_every_horde", 2, h.maxUnitsReductionEveryHorde);
    w.number("horde_unit_per_settlement_population", 2, h.unitPerSettlementPopulation);
    // Read from the file like its neighbours, so written with them: leaving it out would lose it
    // at the first save.
    w.number("horde_min_named_characters", 3, h.minNamedCharacters);
    w.number("horde_max_percent_army_stack", 3, h.maxPercentArmyStack);
    for (std::int8_t percent : h.disbandPercent) {
        // A negative percentage ends the list, so with 50, 30, -1 two lines are written. The
        // parser fills the slots from 0 on, which gives the same order again.
        if (percent < 0)
            break;
        w.number("horde_disband_percent_on_settlement_capture", 1, percent);
    }
    if (h.units.empty())
        return;
    // Every entry gets its line, an empty one too, so that reading the file again joins the same list.
    std::string_view units = h.units;
    for (;;) {
        const std::size_t tab = units.find('\t');
        // "a\tb" writes a line for a, cuts the text to "b", then writes b, finds no tab and stops.
        // substr with npos takes the whole rest.
        w.line("horde_unit", 5, units.substr(0, tab));
        if (tab == std::string_view::npos)
            break;
        units.remove_prefix(tab + 1);
    }
}

void writeFaction(FactionsWriter& w, const Faction& f)
{
    // Puts back together what startFaction took apart: the name, then a comma and the event
    // keyword, then its argument. An argument without a keyword is not written, as the parser
    // could not tell the two apart.
    std::string key = f.name;
    if (!f.eventKeyword.empty()) {
        key += ", " + f.eventKeyword;
        if (!f.eventArgument.empty())
            key += " " + f.eventArgument;
    }
    w.line("faction", 6, key);
    w.line("culture", 6, f.culture);
    // Only the key is written. The display names of the religion and the faction are looked up
    // again at the next loading.
    w.line("religion", 5, f.religion.name);
    if (!f.specialFactionType.empty())
        w.line("special_faction_type", 4, f.specialFactionType);
    w.line("symbol", 6, f.symbol);
    w.line("rebel_symbol", 5, f.rebelSymbol);
    w.colour("primary_colour", 5, f.primaryColour);
    w.colour("secondary_colour", 4, f.secondaryColour);
    w.line("loading_logo", 5, f.loadingLogo);
    w.number("standard_index", 5, f.standardIndex);
    w.line("logo_index", 5, f.logoIndex);
    w.line("small_logo_index", 4, f.smallLogoIndex);
    w.number("triumph_value", 5, f.triumphValue);
    w.option("custom_battle_availability", 3, f.customBattleAvailability);
    // For a faction that is no horde the whole block is left out, whatever numbers its horde
    // settings hold.
    if (f.horde.isHorde())
        writeHorde(w, f.horde);
    w.option("can_sap", 6, f.canSap);
    w.option("prefers_naval_invasions", 4, f.prefersNavalInvasions);
    w.option("can_have_princess", 4, f.canHavePrincess);
    w.option("has_family_tree", 5, f.hasFamilyTree);
    // A negative value stands for a line that is not to be written. The two options at the end
    // follow the same rule, so a faction without them is saved without them.
    const bool plagueWritten = f.canTransmitPlague >= 0;
    if (plagueWritten)
        w.option("can_transmit_plague", 4, f.canTransmitPlague);
    // One tab more on the two lines after it when the plague line is absent, as saved files have
    // always had them.
    const int lateTabs = plagueWritten ? 4 : 5;
    if (f.disbandToPools >= 0)
        w.option("disband_to_pools", lateTabs, f.disbandToPools);
    if (f.canBuildSiegeTowers >= 0)
        w.option("can_build_siege_towers", lateTabs, f.canBuildSiegeTowers);
}

} // namespace

std::string encodeFactionsFile(const std::vector<Faction>& factions)
{
    // A semicolon begins a comment, so these rules and the heading read back as empty lines and
    // are passed over by the parser.
    const std::string rule(100, ';');
    FactionsWriter w;
    w.text(rule);
    w.text(";");
    w.text("; Factions list, generated by Varnholt");
    w.text(";");
    w.text(rule);
    w.text("");
    for (const Faction& f : factions) {
        writeFaction(w, f);
        w.text("");
        w.text(rule);
        w.text("");
    }
    return w.take();
}

bool writeFactionsFile(const CampaignData& data, const ResolvedFiles& files)
{
    // The file is built anew from the model, so only what the parser stored is written. The string
    // has to live until the call returns, because the span only points at its bytes.
    const std::string text = encodeFactionsFile(data.factions);
    return platform::writeFileAtomically(
        files[std::size_t(GameFile::DescrSmFactions)],
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace campaign
