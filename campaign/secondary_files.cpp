// Reading descr_mercenaries.txt, descr_sounds_music_types.txt, export_descr_buildings.txt and
// descr_win_conditions.txt, and writing back all but the buildings.
#include "campaign/secondary_files.h"

#include "campaign/file_messages.h"
#include "campaign/line_reader.h"
#include "campaign/text_fields.h"
#include "platform/file_io.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace campaign {
namespace {


// The rest of `line` after `keyword`, trimmed, when the line begins with it exactly.
std::optional<std::string_view> restAfter(std::string_view line, std::string_view keyword)
{
    // The comparison is by prefix and case counts. A line that holds nothing but the keyword gives
    // an empty view, which is still a match, so callers test the optional and not the text.
    if (!line.starts_with(keyword))
        return std::nullopt;
    return trimSpaces(line.substr(keyword.size()));
}


// Entries of a tab-joined field; an empty field is an empty list.
std::vector<std::string_view> entriesOf(std::string_view joined)
{
    // A pool without units thus yields no entries to write, and an empty hold list makes holdLine
    // return the bare keyword.
    if (joined.empty())
        return {};
    return splitAt(joined, '\t');
}



// A hold count belongs to the region before it only when it is written as a number would be:
// "03", "+3" or "3x" are region keys.
std::optional<std::int32_t> canonicalNumber(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Three tests work together: from_chars refuses "+3" and numbers beyond 32 bits, the end
    // pointer refuses "3x", and turning the value back into text refuses "03" and "-0". A plain
    // "-1" passes.
    if (error != std::errc() || end != text.data() + text.size() || std::to_string(value) != text)
        return std::nullopt;
    return value;
}

// The shared body of the four read steps. It returns the message when the file cannot be read and
// nullopt on success; `parse` does not run after a failed read, so the model is then left as it
// was.
template <typename Parse>
std::optional<std::string> readStep(GameFile file, const ResolvedFiles& files, Parse parse)
{
    const std::optional<std::vector<std::uint8_t>> bytes = platform::readWholeFile(files[std::size_t(file)]);
    if (!bytes)
        return unreadableFileMessage(gameFilePath(file));
    parse(*bytes);
    return std::nullopt;
}

// The span points straight at the characters of `text`, without a copy, so `text` must stay alive
// and unchanged until the write returns.
bool writeText(GameFile file, const ResolvedFiles& files, const std::string& text)
{
    return platform::writeFileAtomically(files[std::size_t(file)],
                                         {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}


void appendBanner(std::string& out, std::string_view title)
{
    const std::string rule(100, ';');
    appendLine(out, rule);
    appendLine(out, ";");
    appendLine(out, title);
    appendLine(out, ";");
    // The closing rule gets no line end, so the caller decides what follows: encodeMercenaries
    // adds the line end itself, while encodeMusicTypes starts each type with two.
    out += rule;
}

// Turns "A 2 B" into tab-joined "key,count" entries: "A,2" and "B,0" for the long campaign, "A,2"
// and "B,-1" for the short one. Entries are added behind those already in `holdRegions`.
void parseHoldRegions(std::string_view rest, bool shortCampaign, std::string& holdRegions)
{
    // The value stored for a key without a count. holdLine leaves out counts below 1, so both
    // defaults are written back as a bare key and get the same default when read again.
    const std::int32_t byDefault = shortCampaign ? -1 : 0;
    const std::vector<std::string_view> fields = splitAt(rest, ' ');
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].empty())
            continue;
        const std::string_view key = fields[i];
        std::int32_t count = byDefault;
        if (i + 1 < fields.size())
            if (const std::optional<std::int32_t> number = canonicalNumber(fields[i + 1])) {
                count = *number;
                // The number has been used as this key's count; without the extra step the loop
                // would take it for the next region key.
                ++i;
            }
        appendTabJoined(holdRegions, std::string(key) + "," + std::to_string(count));
    }
}

// The reverse of parseHoldRegions: the entries "A,2" and "B,0" become "hold_regions A 2 B".
std::string holdLine(const WinConditions& c)
{
    std::string line = "hold_regions";
    for (std::string_view entry : entriesOf(c.holdRegions)) {
        // The count follows the last comma, so a key with a comma of its own still keeps it.
        const std::size_t comma = entry.rfind(',');
        // Without a comma rfind gives npos, and substr then takes the whole entry as the key.
        const std::string_view key = entry.substr(0, comma);
        const std::optional<std::int32_t> count =
            comma == std::string_view::npos ? std::nullopt : canonicalNumber(entry.substr(comma + 1));
        line += ' ';
        line += key;
        // A missing or malformed count falls back to 0 and is dropped like the defaults 0 and -1;
        // a count of 1 is written out.
        if (const std::int32_t n = count.value_or(0); n >= 1)
            line += ' ' + std::to_string(n);
    }
    return line;
}

void appendConditions(std::string& out, const WinConditions& c)
{
    // The field is signed, but the file gets its 16 bits as an unsigned number: 40000 is held as
    // -25536 and comes out as 40000 again. This line is written even for 0, unlike outlive, which
    // needs a text.
    appendLine(out, "take_regions " + std::to_string(std::uint16_t(c.takeRegions)));
    if (!c.outlive.empty())
        appendLine(out, "outlive " + c.outlive);
}

} // namespace

// Works line by line with the last opened pool as its state. Regions keep the pool's name, not its
// index, so a region listed under two pools ends up with the later one.
void parseMercenaries(std::span<const std::uint8_t> bytes, CampaignData& data)
{
    // An index, not a pointer: adding a pool may move the others.
    std::optional<std::size_t> current;
    LineReader reader(bytes);
    while (const std::optional<std::string> line = readCleanLine(reader)) {
        if (line->empty())
            continue;
        if (const auto name = restAfter(*line, "pool")) {
            data.mercenaryPools.push_back({std::string(*name), {}, {}});
            current = data.mercenaryPools.size() - 1;
        } else if (const auto list = restAfter(*line, "regions")) {
            if (!current)
                continue;
            for (std::string_view key : splitAt(*list, ' '))
                if (!key.empty())
                    if (Region* region = findByName(data.regions, key))
                        region->mercenaryPool = data.mercenaryPools[*current].name;
        } else if (const auto rest = restAfter(*line, "unit")) {
            if (!current)
                continue;
            std::string_view name;
            std::string_view details = *rest;
            // Splits at the first " exp" and leaves the word with the details: "Archers exp 1 cost
            // 300" gives "Archers" and "exp 1 cost 300". Without it the name stays empty and the
            // whole text goes to the details.
            if (const std::size_t exp = rest->find(" exp"); exp != std::string_view::npos) {
                name = trimSpaces(rest->substr(0, exp + 1));
                details = trimSpaces(rest->substr(exp + 1));
            }
            MercenaryPool& pool = data.mercenaryPools[*current];
            // `units` and `unitDetails` are parallel lists, so both get a tab for each further
            // unit, even when its name is empty. Adding to just one would pair later names with
            // the wrong details in encodeMercenaries.
            if (pool.units.empty() && pool.unitDetails.empty()) {
                pool.units = name;
                pool.unitDetails = details;
            } else {
                pool.units += '\t';
                pool.units += name;
                pool.unitDetails += '\t';
                pool.unitDetails += details;
            }
        }
    }
}

void parseMusicTypes(std::span<const std::uint8_t> bytes, CampaignData& data)
{
    // Stays empty until the first music_type line. Regions or factions listed before it get an
    // empty type, which encodeMusicTypes treats as none.
    std::string current;
    LineReader reader(bytes);
    while (const std::optional<std::string> line = readCleanLine(reader)) {
        if (line->empty())
            continue;
        if (const auto type = restAfter(*line, "music_type")) {
            current = *type;
            data.musicTypes.push_back(current);
        } else if (const auto regions = restAfter(*line, "regions")) {
            for (std::string_view key : splitAt(*regions, ' '))
                if (!key.empty())
                    if (Region* region = findByName(data.regions, key))
                        region->musicType = current;
        } else if (const auto factions = restAfter(*line, "factions")) {
            for (std::string_view key : splitAt(*factions, ' '))
                if (!key.empty())
                    if (Faction* faction = findByName(data.factions, key))
                        faction->musicType = current;
        }
    }
}

void parseBuildings(std::span<const std::uint8_t> bytes, CampaignData& data)
{
    // The buildings the model already held are not this file's: levels go to its own last chain.
    const std::size_t first = data.buildings.size();
    LineReader reader(bytes);
    while (const std::optional<std::string> line = readCleanLine(reader)) {
        if (line->empty())
            continue;
        // Each building starts with empty levels. A levels line replaces the text of the last
        // building, so the later of two such lines wins.
        if (const auto name = restAfter(*line, "building"))
            data.buildings.push_back({std::string(*name), {}});
        else if (const auto levels = restAfter(*line, "levels"))
            if (data.buildings.size() > first)
                data.buildings.back().levels = *levels;
    }
}

void parseWinConditions(std::span<const std::uint8_t> bytes, CampaignData& data, LoadingReport& report)
{
    std::optional<std::size_t> current;
    bool shortCampaign = false;
    LineReader reader(bytes);
    std::size_t number = 0;
    while (const std::optional<std::string> read = readCleanLine(reader)) {
        // Counted before blank lines are skipped, so that the number handed to the warning counts
        // them too; the first line is 1.
        ++number;
        if (read->empty())
            continue;
        // A line that is a faction's name opens its block, and this test comes before the
        // keywords. Resetting the flag matters: otherwise the long conditions of this faction
        // would land in its short ones after a block that ended in short_campaign.
        if (const std::optional<std::size_t> faction = indexOfName(data.factions, *read)) {
            current = faction;
            shortCampaign = false;
            continue;
        }
        std::string_view line = *read;
        // The keyword may share its line with a condition, as in "short_campaign hold_regions A
        // 2", so the rest is parsed as a line of its own. The flag stays set for the lines below,
        // until the next faction.
        if (const auto rest = restAfter(line, "short_campaign")) {
            shortCampaign = true;
            line = *rest;
        }
        // Conditions before the first faction line belong to nobody.
        if (!current)
            continue;
        Faction& f = data.factions[*current];
        WinConditions& c = shortCampaign ? f.shortCampaign : f.longCampaign;
        if (const auto count = restAfter(line, "take_regions")) {
            c.takeRegions = wrappedNumber<std::int16_t>(*count);
            // The count is written back unsigned, so the field holds either reading of 16 bits.
            warnIfBeyondField(report, *count, std::numeric_limits<std::int16_t>::min(),
                              std::numeric_limits<std::uint16_t>::max(), std::uint16_t(c.takeRegions), number,
                              GameFile::DescrWinConditions);
        }
        else if (const auto outlive = restAfter(line, "outlive"))
            c.outlive = *outlive;
        else if (const auto hold = restAfter(line, "hold_regions"))
            parseHoldRegions(*hold, shortCampaign, c.holdRegions);
    }
}

// The report is unnamed because nothing here warns; the parameter keeps the signature equal to
// that of readWinConditions.
std::optional<std::string> readMercenaries(CampaignData& data, const ResolvedFiles& files, LoadingReport&)
{
    return readStep(GameFile::DescrMercenaries, files, [&](const auto& bytes) { parseMercenaries(bytes, data); });
}

std::optional<std::string> readMusicTypes(CampaignData& data, const ResolvedFiles& files, LoadingReport&)
{
    return readStep(GameFile::DescrSoundsMusicTypes, files, [&](const auto& bytes) { parseMusicTypes(bytes, data); });
}

std::optional<std::string> readBuildings(CampaignData& data, const ResolvedFiles& files, LoadingReport&)
{
    return readStep(GameFile::ExportDescrBuildings, files, [&](const auto& bytes) { parseBuildings(bytes, data); });
}

std::optional<std::string> readWinConditions(CampaignData& data, const ResolvedFiles& files, LoadingReport& report)
{
    return readStep(GameFile::DescrWinConditions, files,
                    [&](const auto& bytes) { parseWinConditions(bytes, data, report); });
}

// Membership is rebuilt from the regions' `mercenaryPool`, so the names come out in the order of
// the model's regions and not in that of the file read.
std::string encodeMercenaries(const CampaignData& data)
{
    std::string out;
    appendBanner(out, "; Mercenary pools, generated by Varnholt");
    out += "\r\n";
    appendLine(out, "");
    for (const MercenaryPool& pool : data.mercenaryPools) {
        // An empty pool name is what a region without pool holds, so nothing names such a pool.
        if (pool.name.empty())
            continue;
        std::string regions = "\tregions";
        bool used = false;
        for (const Region& r : data.regions)
            if (r.mercenaryPool == pool.name) {
                regions += ' ' + r.name;
                used = true;
            }
        // Checked before anything of this pool is appended, so a pool no region names leaves no
        // trace in the text.
        if (!used)
            continue;
        appendLine(out, "pool " + pool.name);
        appendLine(out, regions);
        const std::vector<std::string_view> names = entriesOf(pool.units);
        std::vector<std::string_view> details = entriesOf(pool.unitDetails);
        // A unit read without " exp" has an empty name but details; it is still a unit.
        const std::size_t count = std::max(names.empty() && !pool.unitDetails.empty() ? 1 : names.size(), details.size());
        // When one list is shorter, its missing entries are written as empty text, so no name or
        // detail is lost.
        for (std::size_t k = 0; k < count; ++k) {
            const std::string_view name = k < names.size() ? names[k] : std::string_view();
            const std::string_view detail = k < details.size() ? details[k] : std::string_view();
            // Fewer tabs follow a longer name: 10 characters give (42 - 10) / 8 = 4, and 40 give
            // 0, raised to 1 so that name and details stay apart. The size is cast to int because
            // an unsigned subtraction would wrap for names beyond 42.
            const int tabs = std::max(1, (42 - int(name.size())) / 8);
            appendLine(out, "\tunit " + std::string(name) + std::string(std::size_t(tabs), '\t') + std::string(detail));
        }
        appendLine(out, "");
    }
    return out;
}

std::string encodeMusicTypes(const CampaignData& data)
{
    std::string out;
    appendBanner(out, "; Sounds and music types, generated by Varnholt");
    for (const std::string& type : data.musicTypes) {
        // After the banner or a list, the first line end closes that line and the second leaves a
        // blank one.
        out += "\r\n\r\nmusic_type " + type + "\r\n";
        if (type.empty())
            continue;
        // Counts the regions written for this type. Numbers 0, 5, 10 and so on open a new
        // "regions" line, so seven regions make a line of five and one of two.
        std::size_t listed = 0;
        for (const Region& r : data.regions)
            if (r.musicType == type)
                out += (listed++ % 5 == 0 ? "\r\nregions " : " ") + r.name;
        // Unlike the regions, the factions share one line however many there are; the first opens
        // it after a blank line.
        bool first = true;
        for (const Faction& f : data.factions)
            if (f.musicType == type) {
                out += (first ? "\r\n\r\nfactions " : " ") + f.name;
                first = false;
            }
    }
    return out;
}

std::string encodeWinConditions(const CampaignData& data)
{
    std::string out;
    for (const Faction& f : data.factions) {
        // The playable ones always, as the game wants; any other that has conditions keeps them, so
        // that a save does not take away what a modder wrote for a faction made playable later.
        const bool playable =
            f.playability == std::int8_t(Playability::Playable) || f.playability == std::int8_t(Playability::Unlockable);
        // Both campaigns must equal a default WinConditions for the faction to be left out; a
        // single hold region or outlive text in either is enough to keep the block.
        if (!playable && f.longCampaign == WinConditions{} && f.shortCampaign == WinConditions{})
            continue;
        appendLine(out, f.name);
        appendLine(out, holdLine(f.longCampaign));
        appendConditions(out, f.longCampaign);
        // The prefix stands on the first short line alone: parseWinConditions keeps its flag set
        // for the take_regions and outlive lines below. The long conditions must therefore come
        // first.
        appendLine(out, "short_campaign " + holdLine(f.shortCampaign));
        appendConditions(out, f.shortCampaign);
        appendLine(out, "");
    }
    return out;
}

// Replaces this one file by itself. saveProject calls encodeMercenaries directly instead, so that
// its bytes join the batch and are committed with the other files.
bool writeMercenaries(const CampaignData& data, const ResolvedFiles& files)
{
    return writeText(GameFile::DescrMercenaries, files, encodeMercenaries(data));
}

bool writeMusicTypes(const CampaignData& data, const ResolvedFiles& files)
{
    return writeText(GameFile::DescrSoundsMusicTypes, files, encodeMusicTypes(data));
}

bool writeWinConditions(const CampaignData& data, const ResolvedFiles& files)
{
    return writeText(GameFile::DescrWinConditions, files, encodeWinConditions(data));
}

} // namespace campaign
