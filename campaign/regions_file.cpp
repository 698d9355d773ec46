// Reading descr_regions.txt block by block, attaching the region names, and writing both back.
#include "campaign/regions_file.h"

#include "campaign/file_messages.h"
#include "campaign/line_reader.h"
#include "campaign/strings_file.h"
#include "campaign/text_fields.h"
#include "platform/file_io.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace campaign {
namespace {

constexpr int linesPerBlock = 9;


// Field `n` (counted from 1) of the line split at single spaces; two spaces in a row make an
// empty field, which is how the game counts them too. A field past the end is empty.
std::string_view field(std::string_view line, std::size_t n)
{
    std::size_t start = 0;
    for (std::size_t k = 1; k < n; ++k) {
        const std::size_t space = line.find(' ', start);
        if (space == std::string_view::npos)
            return {};
        start = space + 1;
    }
    const std::size_t end = line.find(' ', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// Byte fields keep the low byte, as the game's own reader does; a number past them warns.
std::int8_t byteNumber(std::string_view text, std::size_t line, LoadingReport& report)
{
    const auto value = std::int8_t(parseNumber(text));
    warnIfBeyondField(report, text, std::numeric_limits<std::int8_t>::min(), std::numeric_limits<std::int8_t>::max(),
                      value, line, GameFile::DescrRegions);
    return value;
}

std::size_t usableReligions(std::size_t religionCount) { return std::min<std::size_t>(religionCount, maxReligions); }


void appendTabbedLine(std::string& out, std::string_view line)
{
    out += '\t';
    appendLine(out, line);
}

std::span<const std::uint8_t> asBytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

RegionsRead parseRegionsFile(std::span<const std::uint8_t> bytes, std::size_t religionCount, LoadingReport& report,
                             std::vector<int>* keyLines)
{
    const std::size_t shares = usableReligions(religionCount);
    RegionsRead read;
    std::vector<Region>& regions = read.regions;
    LineReader reader(bytes);
    int counter = 0;
    std::size_t number = 0;     // of the line just read, blank and comment lines included
    std::size_t blockStart = 0; // the line of the current block's key
    while (std::optional<std::string> line = readCleanLine(reader)) {
        ++number;
        if (line->empty())
            continue;
        // The legion line stands between the key and the settlement; reading it as the settlement
        // would shift every later block by one line. Only the first one there is taken, so a block
        // stays at most ten lines.
        if (counter == 1 && regions.back().legion.empty() && line->starts_with(legionLinePrefix)) {
            regions.back().legion = std::move(*line);
            continue;
        }
        if (counter == 0) {
            regions.emplace_back();
            blockStart = number;
            if (keyLines)
                keyLines->push_back(int(number));
        }
        Region& r = regions.back();
        switch (counter) {
        case 0: r.name = std::move(*line); break;
        case 1:
            r.settlement.name = std::move(*line);
            r.settlement.population = 400;
            break;
        case 2: r.creatorFaction = std::move(*line); break;
        case 3: r.rebelType = std::move(*line); break;
        case 4: {
            int rgb[3];
            for (std::size_t i = 0; i < 3; ++i) {
                const std::string_view text = field(*line, i + 1);
                rgb[i] = parseNumber(text) & 0xFF;
                warnIfBeyondField(report, text, 0, 255, rgb[i], number, GameFile::DescrRegions);
            }
            r.colour = colourFromRgb(rgb[0], rgb[1], rgb[2]);
            break;
        }
        case 5: r.resources = std::move(*line); break;
        case 6: r.triumphValue = byteNumber(*line, number, report); break;
        case 7: r.farmingLevel = byteNumber(*line, number, report); break;
        case 8:
            for (std::size_t i = 0; i < shares; ++i)
                r.religionShares[i] = byteNumber(field(*line, 2 * i + 4), number, report);
            break;
        }
        counter = (counter + 1) % linesPerBlock;
    }
    // A file cut short (a copy that failed, an editor that crashed) would otherwise load as fewer
    // regions, the last with a colour of 0, and a save would write that over the mod.
    if (counter != 0) {
        read.fatal = incompleteFileMessage("La région " + regions.back().name + " de " +
                                           lineOfFile(blockStart, GameFile::DescrRegions) + " n'a que " +
                                           std::to_string(counter) + " de ses " + std::to_string(linesPerBlock) +
                                           " lignes");
        regions.clear();
    }
    return read;
}

std::optional<std::string> readRegionsFile(CampaignData& data, const ResolvedFiles& files, LoadingReport& report)
{
    const std::string_view relative = gameFilePath(GameFile::DescrRegions);
    const std::optional<std::vector<std::uint8_t>> bytes =
        platform::readWholeFile(files[std::size_t(GameFile::DescrRegions)]);
    if (!bytes)
        return unreadableFileMessage(relative);
    RegionsRead read = parseRegionsFile(*bytes, data.religions.size(), report);
    if (!read.ok())
        return read.fatal;
    data.regions.insert(data.regions.end(), std::make_move_iterator(read.regions.begin()),
                        std::make_move_iterator(read.regions.end()));
    if (data.regions.size() > std::size_t(maxRegions))
        report.warning(std::string(tooManyRegionsWarning));
    return std::nullopt;
}

std::optional<std::string> attachRegionNames(std::vector<Region>& regions, const StringsTable& names)
{
    const std::string relative(gameFilePath(GameFile::RegionAndSettlementNamesStrings));
    // Looked up first and set only once every key was found, so a failure leaves the model as it was.
    std::vector<std::pair<const std::string*, const std::string*>> found;
    found.reserve(regions.size());
    for (const Region& r : regions) {
        const std::string* region = findString(names, r.name);
        if (!region)
            return "La région " + r.name + " n'est associée à aucune entrée dans le fichier " + relative + " !";
        const std::string* city = findString(names, r.settlement.name);
        if (!city)
            return "La ville " + r.settlement.name + " n'est associée à aucune entrée dans le fichier " + relative +
                   " !";
        found.emplace_back(region, city);
    }
    for (std::size_t i = 0; i < regions.size(); ++i) {
        regions[i].displayName = *found[i].first;
        regions[i].settlement.displayName = *found[i].second;
    }
    return std::nullopt;
}

std::optional<std::string> readRegionNames(CampaignData& data, const ResolvedFiles& files, LoadingReport&)
{
    const StringsRead names =
        readStringsFile(files[std::size_t(GameFile::RegionAndSettlementNamesStrings)],
                        gameFilePath(GameFile::RegionAndSettlementNamesStrings), true);
    if (!names.ok())
        return names.fatal;
    return attachRegionNames(data.regions, names.table);
}

std::string encodeRegionsFile(const std::vector<Region>& regions, const std::vector<Religion>& religions)
{
    const std::string rule(100, ';');
    std::string out;
    appendLine(out, rule);
    appendLine(out, ";");
    appendLine(out, "; Regions list, generated by Varnholt");
    appendLine(out, ";");
    appendLine(out, rule);

    const std::size_t shares = usableReligions(religions.size());
    for (const Region& r : regions) {
        appendLine(out, r.name);
        if (!r.legion.empty())
            appendTabbedLine(out, r.legion);
        appendTabbedLine(out, r.settlement.name);
        appendTabbedLine(out, r.creatorFaction);
        appendTabbedLine(out, r.rebelType);
        appendTabbedLine(out, std::to_string(redOf(r.colour)) + ' ' + std::to_string(greenOf(r.colour)) + ' ' +
                                  std::to_string(blueOf(r.colour)));
        appendTabbedLine(out, r.resources);
        appendTabbedLine(out, std::to_string(int(r.triumphValue)));
        appendTabbedLine(out, std::to_string(int(r.farmingLevel)));
        std::string religionLine = "religions {";
        for (std::size_t i = 0; i < shares; ++i)
            religionLine += ' ' + religions[i].name + ' ' + std::to_string(int(r.religionShares[i]));
        religionLine += " }";
        appendTabbedLine(out, religionLine);
    }
    return out;
}

std::vector<std::string> writeRegionsFile(const CampaignData& data, const ResolvedFiles& files)
{
    std::vector<std::string> failed;
    const std::string text = encodeRegionsFile(data.regions, data.religions);
    if (!platform::writeFileAtomically(files[std::size_t(GameFile::DescrRegions)], asBytes(text))) {
        // The old descr_regions.txt stays, so the old names file is left beside it: a names file
        // of the new regions would lack the keys of any region the old file still lists.
        failed.emplace_back(gameFilePath(GameFile::DescrRegions));
        failed.emplace_back(gameFilePath(GameFile::RegionAndSettlementNamesStrings));
        return failed;
    }
    if (!writeRegionNamesFile(files[std::size_t(GameFile::RegionAndSettlementNamesStrings)], data.regions))
        failed.emplace_back(gameFilePath(GameFile::RegionAndSettlementNamesStrings));
    return failed;
}

} // namespace campaign
