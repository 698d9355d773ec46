// Reading the text files again for the campaign check: one small scanner per file, each following
// its reader's rules only as far as the check needs, and counting lines as the readers split them.
#include "campaign/check_sources.h"

#include "campaign/line_reader.h"
#include "campaign/regions_file.h"
#include "campaign/strings_file.h"
#include "campaign/text_fields.h"
#include "platform/file_io.h"

#include <charconv>
#include <optional>

namespace campaign {
namespace {

// Every cleaned line with its number, empty ones left out.
template <typename Visit>
void eachLine(std::span<const std::uint8_t> bytes, Visit visit)
{
    // The visitor gets a view into a string owned by this loop, so whatever it keeps past the call
    // has to be copied.
    LineReader reader(bytes);
    int number = 0;
    while (const std::optional<std::string> line = readCleanLine(reader)) {
        // Counted before the empty test: blank and comment-only lines take a number too, which
        // keeps the numbers equal to the places in the file.
        ++number;
        if (!line->empty())
            visit(std::string_view(*line), number);
    }
}

// The rest after `keyword` when the line begins with it, as the readers test their keywords.
std::optional<std::string_view> after(std::string_view line, std::string_view keyword)
{
    // Only the beginning is compared, so "faction" also accepts "factions" and "faction_x". A
    // caller whose keyword begins a longer one has to rule that one out itself, as scanCampaign
    // does.
    if (!line.starts_with(keyword))
        return std::nullopt;
    return trimSpaces(line.substr(keyword.size()));
}

void addWords(std::vector<NamedLine>& out, std::string_view list, int line, std::string_view owner)
{
    // A run of spaces splits into empty pieces, which are dropped, so one space or three between
    // two names give the same entries.
    for (std::string_view word : splitAt(list, ' '))
        if (!word.empty())
            out.push_back({std::string(word), line, std::string(owner)});
}

// The loading told its warnings already: the scanner wants only where each key stands.
class Unheard : public LoadingReport {
public:
    void progress(int) override {}
    void warning(const std::string&) override {}
    void fatal(const std::string&) override {}
};

// Takes the keys from parseRegionsFile itself, with `lines` filled beside the regions: entry i of
// one belongs to entry i of the other, and the loop ends at the shorter list.
void scanRegions(std::span<const std::uint8_t> bytes, CheckSources& out)
{
    std::vector<int> lines;
    Unheard unheard;
    const std::vector<Region> regions = parseRegionsFile(bytes, 0, unheard, &lines).regions;
    for (std::size_t i = 0; i < regions.size() && i < lines.size(); ++i)
        out.regionKeys.push_back({regions[i].name, lines[i], {}});
}

std::vector<std::string_view> commaFields(std::string_view text)
{
    std::vector<std::string_view> fields = splitAt(text, ',');
    for (std::string_view& f : fields)
        f = trimSpaces(f);
    return fields;
}

// A field of a character line after its one-word label ("x 12" gives "12").
std::int32_t labelledNumber(std::string_view field) { return field.size() > 1 ? parseNumber(field.substr(1)) : 0; }

// The character's name and position, taken field by field as the campaign reader takes them.
PlacedLine characterLine(std::string_view rest, bool slave, int line)
{
    const std::vector<std::string_view> fields = commaFields(rest);
    // A character line of the slave faction has one more field in front; starting at 1 steps over
    // it to the name.
    std::size_t p = slave ? 1 : 0;
    // Past the last field this gives an empty view, so a missing coordinate becomes 0 instead of a
    // read out of range.
    const auto next = [&]() -> std::string_view { return p < fields.size() ? fields[p++] : std::string_view(); };
    PlacedLine c;
    c.name = next();
    next(); // type
    next(); // sex
    // This call takes either a rank or the age. "leader, age 40, x 12, y 30" needs one more step
    // to reach x, while with "age 40, x 12, y 30" the next field is x already.
    if (const std::string_view rank = next(); rank == "leader" || rank == "heir")
        next(); // the age after the rank
    c.x = labelledNumber(next());
    c.y = labelledNumber(next());
    c.line = line;
    return c;
}

// The sections of descr_strat.txt the check looks into, in the order the reader meets them.
enum class StratPart { Lists, Header, AfterTimescale, Resources, Factions };

void scanCampaign(std::span<const std::uint8_t> bytes, CheckSources& out)
{
    // The part only moves forward and decides how a line is read, so a "resource" line inside a
    // faction block is not taken for a map resource.
    StratPart part = StratPart::Lists;
    int listsEnded = 0;
    std::string faction;
    eachLine(bytes, [&](std::string_view line, int number) {
        switch (part) {
        case StratPart::Lists:
            if (line == "end") {
                // Each of the three lists closes with its own "end", so the third one leads to the
                // header.
                if (++listsEnded == 3)
                    part = StratPart::Header;
            } else if (line != "playable" && line != "unlockable" && line != "nonplayable") {
                out.listedFactions.push_back({std::string(line), number, {}});
            }
            return;
        case StratPart::Header:
            if (line.starts_with("timescale"))
                part = StratPart::AfterTimescale;
            return;
        case StratPart::AfterTimescale:
            if (line.starts_with("pirate_spawn_value"))
                part = StratPart::Resources;
            return;
        case StratPart::Resources:
            if (line.starts_with("free_upkeep_forts"))
                return;
            if (const auto rest = after(line, "resource")) {
                const std::vector<std::string_view> fields = commaFields(*rest);
                PlacedLine r{std::string(fields[0]), fields.size() > 1 ? parseNumber(fields[1]) : 0,
                             fields.size() > 2 ? parseNumber(fields[2]) : 0, number};
                bool taken = false;
                // The first resource on a tile keeps it: of two at 10, 20 the second goes to
                // `ignoredResources`, and so does a third, as it still meets the first.
                for (const PlacedLine& kept : out.resources)
                    taken = taken || (kept.x == r.x && kept.y == r.y);
                (taken ? out.ignoredResources : out.resources).push_back(std::move(r));
                return;
            }
            // The first line that is no resource already belongs to the factions. It breaks out of
            // the switch to be tested below; with a return here the first "faction" line would be
            // lost.
            part = StratPart::Factions;
            break;
        case StratPart::Factions: break;
        }
        if (const auto rest = after(line, "faction"); rest && !line.starts_with("faction_")) {
            // Held as a string because it has to outlast this line: later character lines need it
            // to know whether the extra slave field is there.
            faction = commaFields(*rest)[0];
            out.factionBlocks.push_back({faction, number, {}});
        } else if (const auto character = after(line, "character"); character && !line.starts_with("character_record")) {
            out.characters.push_back(characterLine(*character, faction == "slave", number));
        }
    });
}

// A hold count is a number written the way the writer writes one; anything else is a region key.
bool isCount(std::string_view text)
{
    // The whole word has to parse and print back the same. "12" is a count; "12a" fails the end
    // test and "007" prints as "7", so both count as names.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::to_string(value) == text;
}

void scanWinConditions(std::span<const std::uint8_t> bytes, CheckSources& out)
{
    std::string faction;
    std::size_t campaign = 0; // 1 once a "short_campaign" line was met
    eachLine(bytes, [&](std::string_view line, int number) {
        if (const auto rest = after(line, "short_campaign")) {
            // What follows the prefix is tested as a line of its own, so "short_campaign
            // hold_regions A" puts A into slot 1. The slot stays 1 until a faction line sets it
            // back.
            line = *rest;
            campaign = 1;
        }
        if (const auto hold = after(line, "hold_regions")) {
            const std::vector<std::string_view> words = splitAt(*hold, ' ');
            for (std::size_t i = 0; i < words.size(); ++i) {
                if (words[i].empty())
                    continue;
                out.winRegions[campaign].push_back({std::string(words[i]), number, faction});
                // Steps over the count that may follow a name: "A 2 B" gives A and B.
                if (i + 1 < words.size() && isCount(words[i + 1]))
                    ++i;
            }
        } else if (const auto outlive = after(line, "outlive")) {
            addWords(out.winOutlive[campaign], *outlive, number, faction);
        } else if (line.find(' ') == std::string_view::npos && !line.starts_with("take_regions") && !line.empty()) {
            // A single word that is no keyword opens a faction. The empty test above matters after
            // a bare "short_campaign", whose rest is empty and would open a nameless one.
            faction = line;
            campaign = 0;
            out.winFactions.push_back({faction, number, {}});
        }
    });
}

void scanMercenaries(std::span<const std::uint8_t> bytes, CheckSources& out)
{
    // Unset until the first pool line, so regions listed before it are left out.
    std::optional<std::string> pool;
    eachLine(bytes, [&](std::string_view line, int number) {
        if (const auto name = after(line, "pool"))
            pool = *name;
        else if (const auto regions = after(line, "regions"); regions && pool)
            addWords(out.poolRegions, *regions, number, *pool);
    });
}

void scanMusicTypes(std::span<const std::uint8_t> bytes, CheckSources& out)
{
    // Not tested as the pool is in scanMercenaries: names before the first type are kept, with an
    // empty owner.
    std::string type;
    eachLine(bytes, [&](std::string_view line, int number) {
        if (const auto name = after(line, "music_type"))
            type = *name;
        else if (const auto regions = after(line, "regions"))
            addWords(out.musicRegions, *regions, number, type);
        else if (const auto factions = after(line, "factions"))
            addWords(out.musicFactions, *factions, number, type);
    });
}

void scanRegionNames(std::span<const std::uint8_t> bytes, CheckSources& out)
{
    const StringsRead read = readStringsFile(bytes, gameFilePath(GameFile::RegionAndSettlementNamesStrings), true);
    if (!read.ok())
        return;
    for (const StringsEntry& e : read.table)
        out.nameKeys.push_back(e.key);
}

struct Scanner {
    GameFile file;
    void (*scan)(std::span<const std::uint8_t>, CheckSources&);
};

// Both functions below walk this table, so an entry here is enough to have a file read from disk
// and scanned.
constexpr std::array<Scanner, 6> scanners = {{
    {GameFile::DescrRegions, &scanRegions},
    {GameFile::DescrStrat, &scanCampaign},
    {GameFile::DescrWinConditions, &scanWinConditions},
    {GameFile::DescrMercenaries, &scanMercenaries},
    {GameFile::DescrSoundsMusicTypes, &scanMusicTypes},
    {GameFile::RegionAndSettlementNamesStrings, &scanRegionNames},
}};

} // namespace

CheckSources parseCheckSources(const SourceBytes& bytes)
{
    CheckSources out;
    // Each scanner fills lists of its own in `out`, so their order does not matter.
    for (const Scanner& s : scanners)
        s.scan(bytes[std::size_t(s.file)], out);
    return out;
}

CheckSources readCheckSources(const ResolvedFiles& files)
{
    // Owns the bytes that `bytes` only points at, so it has to live until parseCheckSources
    // returns.
    std::array<std::vector<std::uint8_t>, gameFileCount> held;
    SourceBytes bytes{};
    for (const Scanner& s : scanners) {
        const std::size_t i = std::size_t(s.file);
        held[i] = platform::readWholeFile(files[i]).value_or(std::vector<std::uint8_t>{});
        bytes[i] = held[i];
    }
    return parseCheckSources(bytes);
}

int lineOf(const std::vector<NamedLine>& list, std::string_view name, std::string_view owner)
{
    // An empty `owner` accepts the first entry of that name under whichever owner. Lines count
    // from 1, so 0 cannot be mistaken for a place.
    for (const NamedLine& entry : list)
        if (entry.name == name && (owner.empty() || entry.owner == owner))
            return entry.line;
    return 0;
}

} // namespace campaign
