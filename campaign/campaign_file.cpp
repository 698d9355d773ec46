// Reading descr_strat.txt in one pass with the section state machine the game's layout calls for.
#include "campaign/campaign_file.h"

#include "campaign/file_messages.h"
#include "campaign/line_reader.h"
#include "campaign/text_fields.h"
#include "platform/file_io.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace campaign {
namespace {

// The sections of the file, in the order the game writes them.
enum State : int {
    PlayableList = 0,
    UnlockableList = 1,
    NonplayableList = 2,
    HeaderBeforeTimescale = 3,
    HeaderAfterTimescale = 4,
    FortsAndResources = 5,
    FactionBlocks = 6,
    SettlementBlock = 7,
    CharacterBlock = 8,
    Diplomacy = 9,
    Script = 10,
};


// A longer word that starts with the keyword matches too, as the game reads it.
bool beginsWith(std::string_view line, std::string_view keyword) { return line.starts_with(keyword); }

std::string_view restAfter(std::string_view line, std::string_view keyword) { return trimSpaces(line.substr(keyword.size())); }

// `count` characters dropped from the front, or nothing when the field is shorter.
std::string_view after(std::string_view field, std::size_t count)
{
    return field.size() > count ? trimSpaces(field.substr(count)) : std::string_view();
}


// Byte and word fields saturate: a wrapped age of 200 would come back as a negative one.
template <typename Narrow>
Narrow saturate(std::int64_t v)
{
    return Narrow(std::clamp<std::int64_t>(v, std::numeric_limits<Narrow>::min(), std::numeric_limits<Narrow>::max()));
}

// The decimal number at the start of `text`; 0 when there is none or it is not finite.
// `outOfRange` tells a number that a double cannot hold, which also reads as 0.
double parseDecimal(std::string_view text, bool* outOfRange = nullptr)
{
    text = trimSpaces(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (outOfRange)
        *outOfRange = result.ec == std::errc::result_out_of_range;
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

// A standing held × 100, as the writer puts it back: two decimals, the sign kept for -0.50.
std::string hundredthsText(int value)
{
    const int magnitude = value < 0 ? -value : value;
    const int cents = magnitude % 100;
    return (value < 0 ? "-" : "") + std::to_string(magnitude / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

// A float with the two decimals the writer gives it, whatever the user's locale.
std::string twoDecimals(float value)
{
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, double(value), std::chars_format::fixed, 2);
    return std::string(text, std::size_t(written.ptr - text));
}

// Field `n` (from 1) split at single spaces: two spaces make an empty field, as the game counts.
std::string_view spaceField(std::string_view line, std::size_t n)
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

std::vector<std::string_view> commaFields(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        out.push_back(trimSpaces(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos)
            return out;
        start = comma + 1;
    }
}


// The unit name ends where its "exp" field starts. Taken as a word first, so that a name holding
// those letters ("Sexpartite Guard") keeps them; the first occurrence otherwise.
std::size_t experienceStart(std::string_view rest)
{
    for (std::size_t at = rest.find("exp"); at != std::string_view::npos; at = rest.find("exp", at + 1)) {
        const bool wordStart = at == 0 || rest[at - 1] == ' ';
        const bool wordEnd = at + 3 == rest.size() || rest[at + 3] == ' ';
        if (wordStart && wordEnd)
            return at;
    }
    return rest.find("exp");
}

// The file's lines before cleaning, split where readCleanLine splits them. The machine needs them
// because a line of nothing but a comment cleans to empty like a blank line does, yet only a blank
// line closes a character's block: modders comment inside those blocks.
class RawLines {
public:
    explicit RawLines(std::span<const std::uint8_t> bytes)
        : text_(reinterpret_cast<const char*>(bytes.data()), bytes.size())
    {
        if (text_.starts_with("\xEF\xBB\xBF"))
            text_.remove_prefix(3);
    }

    std::optional<std::string_view> next()
    {
        if (position_ >= text_.size())
            return std::nullopt;
        const std::size_t start = position_;
        while (position_ < text_.size() && text_[position_] != '\r' && text_[position_] != '\n' &&
               text_[position_] != '\0')
            ++position_;
        const std::string_view line = text_.substr(start, position_ - start);
        if (position_ < text_.size()) {
            const char ending = text_[position_++];
            if (ending == '\r' && position_ < text_.size() && text_[position_] == '\n')
                ++position_;
        }
        return line;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

bool isBlank(std::string_view raw) { return raw.find_first_not_of(" \t") == std::string_view::npos; }

constexpr std::string_view slaveFaction = "slave";

// Everything the machine carries from one line to the next. The parts of the model it fills are
// copies, put back only when the whole file was read without a fatal message.
class CampaignReader {
public:
    CampaignReader(const CampaignData& data, LoadingReport& report)
        : factions_(data.factions), regions_(data.regions), resources_(data.resources),
          characters_(data.characters), options_(data.options), standings_(data.standings),
          relationships_(data.relationships), report_(report)
    {
    }

    // The fatal message the cleaned line calls for, if any. `blank`: the file's line held nothing
    // but spaces and tabs, which is what ends a character's block. `number` counts from 1.
    std::optional<std::string> line(const std::string& text, bool blank, std::size_t number);
    // Once the script line is taken, the rest of the file is not read.
    bool finished() const { return finished_; }
    // After the last line: the fatal message of a file that ended where a record was still open.
    std::optional<std::string> endOfFile() const;

    void commit(CampaignData& data)
    {
        data.factions = std::move(factions_);
        data.regions = std::move(regions_);
        data.resources = std::move(resources_);
        data.characters = std::move(characters_);
        data.options = std::move(options_);
        data.standings = std::move(standings_);
        data.relationships = std::move(relationships_);
    }

private:
    void factionList(std::string_view line);
    void header(std::string_view line);
    void afterTimescale(std::string_view line);
    std::optional<std::string> fortsAndResources(std::string_view line);
    void factionBlock(std::string_view line);
    std::optional<std::string> settlementBlock(std::string_view line);
    std::optional<std::string> characterBlock(std::string_view line);
    void diplomacy(std::string_view line);

    // The number at the start of `text`, in a field of type Field: a number past the field's
    // limits stops at them, with a warning naming its line.
    template <typename Field>
    Field number(std::string_view text)
    {
        const Field value = saturate<Field>(parseNumber(text));
        warnIfBeyondField(report_, text, std::numeric_limits<Field>::min(), std::numeric_limits<Field>::max(),
                          value, lineNumber_, GameFile::DescrStrat);
        return value;
    }

    void addCharacter(std::string_view rest);
    void addCharacterRecord(std::string_view rest);
    std::optional<std::string> addUnit(std::string_view rest);
    std::optional<std::string> addRelative(std::string_view rest);
    void setStandings(std::string_view rest);
    void setRelationships(std::string_view rest);

    Faction* faction() { return faction_ ? &factions_[*faction_] : nullptr; }
    Character* character() { return character_ ? &characters_[*character_] : nullptr; }

    std::vector<Faction> factions_;
    std::vector<Region> regions_;
    std::vector<Resource> resources_;
    std::vector<Character> characters_;
    CampaignOptions options_;
    DiplomacyMatrix standings_;
    DiplomacyMatrix relationships_;
    LoadingReport& report_;

    int state_ = PlayableList;
    int mode_ = 0;
    // None until the file names a known faction or region: lines with nothing to belong to are
    // dropped rather than given to a record the file never meant.
    std::optional<std::size_t> faction_;
    std::optional<std::size_t> region_;
    std::optional<std::size_t> character_;
    std::int8_t castle_ = 0;
    std::int8_t level_ = 0;
    int braceDepth_ = 0;
    bool finished_ = false;
    std::size_t lineNumber_ = 0;
    std::size_t settlementLine_ = 0;
};

std::optional<std::string> CampaignReader::endOfFile() const
{
    // A header the file never finishes would take every later line for its own, and the save
    // would write the campaign without a single faction block.
    const std::size_t last = std::max<std::size_t>(lineNumber_, 1);
    if (state_ <= HeaderBeforeTimescale)
        return incompleteFileMessage("L'en-tête s'arrête à " + lineOfFile(last, GameFile::DescrStrat) +
                                     " sans ligne timescale");
    if (state_ == HeaderAfterTimescale)
        return incompleteFileMessage("L'en-tête s'arrête à " + lineOfFile(last, GameFile::DescrStrat) +
                                     " sans ligne pirate_spawn_value");
    if (state_ == SettlementBlock)
        return incompleteFileMessage("Le bloc settlement de " + lineOfFile(settlementLine_, GameFile::DescrStrat) +
                                     " n'est pas fermé");
    return std::nullopt;
}

std::optional<std::string> CampaignReader::line(const std::string& text, bool blank, std::size_t number)
{
    lineNumber_ = number;
    const std::string_view line = text;
    if (line.empty()) {
        if (blank && state_ == CharacterBlock)
            state_ = FactionBlocks;
        return std::nullopt;
    }
    // The script line is taken whatever it says: a script named like a keyword is still the script.
    if (state_ == Script) {
        options_.script = text;
        finished_ = true;
        return std::nullopt;
    }
    if (state_ >= FortsAndResources) {
        if (beginsWith(line, "character") || beginsWith(line, "relative"))
            state_ = CharacterBlock;
        else if (beginsWith(line, "faction_standings") || beginsWith(line, "faction_relationships"))
            state_ = Diplomacy;
    }
    switch (state_) {
    case PlayableList:
    case UnlockableList:
    case NonplayableList: factionList(line); return std::nullopt;
    case HeaderBeforeTimescale: header(line); return std::nullopt;
    case HeaderAfterTimescale: afterTimescale(line); return std::nullopt;
    case FortsAndResources: return fortsAndResources(line);
    case FactionBlocks: factionBlock(line); return std::nullopt;
    case SettlementBlock: return settlementBlock(line);
    case CharacterBlock: return characterBlock(line);
    case Diplomacy: diplomacy(line); return std::nullopt;
    }
    return std::nullopt;
}

void CampaignReader::factionList(std::string_view line)
{
    // The list words are whole lines: a faction key that starts with "end" is still a name.
    if (const std::optional<Playability> p = fromKeyword(playabilityKeywords, line)) {
        mode_ = int(*p);
        return;
    }
    if (line == "end") {
        ++state_;
        return;
    }
    // Each name counts only in its own list.
    if (mode_ == state_ + 1)
        if (Faction* f = findByName(factions_, line))
            f->playability = std::int8_t(mode_);
}

void CampaignReader::header(std::string_view line)
{
    if (beginsWith(line, "start_date")) {
        const std::string_view rest = restAfter(line, "start_date");
        options_.startYear = number<std::int16_t>(spaceField(rest, 1));
        options_.startSeason = spaceField(rest, 2);
    } else if (beginsWith(line, "end_date")) {
        const std::string_view rest = restAfter(line, "end_date");
        options_.endYear = number<std::int16_t>(spaceField(rest, 1));
        options_.endSeason = spaceField(rest, 2);
    } else if (beginsWith(line, "timescale")) {
        // Out-of-range doubles do not convert to float; the largest float stands in for them.
        const std::string_view text = restAfter(line, "timescale");
        bool outOfRange = false;
        const double v = parseDecimal(text, &outOfRange);
        constexpr double largest = std::numeric_limits<float>::max();
        options_.timescale = float(std::clamp(v, -largest, largest));
        if (outOfRange || v < -largest || v > largest)
            report_.warning(beyondFieldWarning(spaceField(text, 1), twoDecimals(options_.timescale), lineNumber_,
                                               GameFile::DescrStrat));
        state_ = HeaderAfterTimescale;
    }
}

void CampaignReader::afterTimescale(std::string_view line)
{
    if (beginsWith(line, "brigand_spawn_value")) {
        options_.brigandSpawnValue = number<std::int32_t>(restAfter(line, "brigand_spawn_value"));
    } else if (beginsWith(line, "pirate_spawn_value")) {
        options_.pirateSpawnValue = number<std::int32_t>(restAfter(line, "pirate_spawn_value"));
        state_ = FortsAndResources;
    } else {
        appendTabJoined(options_.otherHeaderLines, line);
    }
}

std::optional<std::string> CampaignReader::fortsAndResources(std::string_view line)
{
    if (beginsWith(line, "free_upkeep_forts")) {
        const std::int32_t count = number<std::int32_t>(restAfter(line, "free_upkeep_forts"));
        if (count > maxFreeUpkeepForts)
            return "La limite de 20 unités entretenues gratuitement dans les forts a été dépassée !";
        // -1 is kept for "no line at all"; a negative count frees nothing.
        options_.freeUpkeepForts = std::int8_t(std::max(count, 0));
        return std::nullopt;
    }
    if (beginsWith(line, "resource")) {
        const std::vector<std::string_view> fields = commaFields(restAfter(line, "resource"));
        const std::string_view name = fields[0];
        const std::int32_t x = fields.size() > 1 ? number<std::int32_t>(fields[1]) : 0;
        const std::int32_t y = fields.size() > 2 ? number<std::int32_t>(fields[2]) : 0;
        const bool taken = std::any_of(resources_.begin(), resources_.end(),
                                       [&](const Resource& r) { return r.x == x && r.y == y; });
        if (taken) {
            report_.warning("La ressource " + std::string(name) + " aux coordonnées " + std::to_string(x) + ", " +
                            std::to_string(y) + " sera ignorée.");
            return std::nullopt;
        }
        resources_.push_back({x, y, std::string(name)});
        return std::nullopt;
    }
    state_ = FactionBlocks;
    factionBlock(line);
    return std::nullopt;
}

void CampaignReader::factionBlock(std::string_view line)
{
    if (beginsWith(line, "faction")) {
        const std::vector<std::string_view> fields = commaFields(restAfter(line, "faction"));
        if (const std::optional<std::size_t> i = indexOfName(factions_, fields[0])) {
            faction_ = i;
            const std::string_view ai = fields.size() > 1 ? fields[1] : std::string_view();
            factions_[*i].aiEconomy = spaceField(ai, 1);
            factions_[*i].aiMilitary = spaceField(ai, 2);
        } else if (const std::size_t word = std::string_view("faction").size(); line.size() == word || line[word] == ' ') {
            // A misspelt key still opens a block: left with the faction before it, its
            // settlements and leader would be that faction's at the next save. A longer word
            // (a stray faction_creator) opens nothing.
            faction_.reset();
            report_.warning("La faction " + std::string(fields[0]) + " de " +
                            lineOfFile(lineNumber_, GameFile::DescrStrat) + " est inconnue : son bloc sera ignoré.");
        }
        return;
    }
    Faction* f = faction();
    if (beginsWith(line, "ai_label")) {
        if (f)
            f->aiLabel = restAfter(line, "ai_label");
    } else if (beginsWith(line, "denari")) {
        if (f) {
            if (beginsWith(line, "denari_kings_purse"))
                f->denariKingsPurse = number<std::int32_t>(restAfter(line, "denari_kings_purse"));
            else
                f->denari = number<std::int32_t>(restAfter(line, "denari"));
        }
    } else if (line == "undiscovered") {
        if (f)
            f->undiscovered = 1;
    } else if (line == "dead_until_resurrected") {
        if (f)
            f->deadUntil = 1;
    } else if (line == "dead_until_emerged") {
        if (f)
            f->deadUntil = 2;
    } else if (line == "re_emergent") {
        if (f)
            f->reEmergent = 1;
    } else if (beginsWith(line, "settlement")) {
        castle_ = restAfter(line, "settlement") == "castle" ? 1 : 0;
        // The level code carries over: a block without a level line takes the level read last.
        braceDepth_ = 0;
        region_.reset();
        settlementLine_ = lineNumber_;
        state_ = SettlementBlock;
    } else if (beginsWith(line, "region")) {
        // Outside a settlement block a region line can only open the regions section: a file
        // whose factions have no standing or relationship at all goes straight to it, and
        // without this its lines would be lost at the next save.
        state_ = Diplomacy;
        diplomacy(line);
    } else if (line == "script") {
        state_ = Script;
    }
}

std::optional<std::string> CampaignReader::settlementBlock(std::string_view line)
{
    if (line == "{") {
        ++braceDepth_;
    } else if (line == "}") {
        if (--braceDepth_ == 0)
            state_ = FactionBlocks;
    } else if (beginsWith(line, "level")) {
        const std::string_view word = restAfter(line, "level");
        const std::optional<SettlementLevel> level = fromKeyword(settlementLevelKeywords, word);
        if (!level)
            return "Niveau de communauté " + std::string(word) + " inconnu.";
        level_ = std::int8_t(*level);
    } else if (beginsWith(line, "region")) {
        region_.reset();
        const Faction* f = faction();
        if (!f)
            return std::nullopt;
        const std::string_view name = restAfter(line, "region");
        for (std::size_t i = 0; i < regions_.size(); ++i) {
            Region& r = regions_[i];
            if (r.name != name)
                continue;
            r.settlement.isCastle = castle_;
            r.settlement.level = level_;
            r.ownerFaction = f->name;
            region_ = i;
        }
    } else if (beginsWith(line, "population")) {
        if (region_)
            regions_[*region_].settlement.population = number<std::int32_t>(restAfter(line, "population"));
    } else if (beginsWith(line, "type")) {
        if (region_)
            appendTabJoined(regions_[*region_].settlement.buildings, restAfter(line, "type"));
    } else if (beginsWith(line, "faction_creator")) {
        if (region_)
            regions_[*region_].settlement.creatorFaction = restAfter(line, "faction_creator");
    }
    return std::nullopt;
}

std::optional<std::string> CampaignReader::characterBlock(std::string_view line)
{
    if (beginsWith(line, "character") && !beginsWith(line, "character_record")) {
        addCharacter(restAfter(line, "character"));
    } else if (beginsWith(line, "character_record")) {
        addCharacterRecord(restAfter(line, "character_record"));
    } else if (beginsWith(line, "traits")) {
        if (Character* c = character())
            c->traits = restAfter(line, "traits");
    } else if (beginsWith(line, "ancillaries")) {
        if (Character* c = character())
            c->ancillaries = restAfter(line, "ancillaries");
    } else if (beginsWith(line, "unit")) {
        return addUnit(restAfter(line, "unit"));
    } else if (beginsWith(line, "relative")) {
        return addRelative(restAfter(line, "relative"));
    } else if (beginsWith(line, "faction")) {
        // The next faction's line ends the block even with no blank line before it (hand-edited
        // files often have only a comment banner there); otherwise that faction's settlements,
        // characters and treasury would all go to the faction before it.
        state_ = FactionBlocks;
        factionBlock(line);
    } else if (line == "script") {
        // A file whose last character block runs straight into the script line would otherwise
        // lose its script on the next save.
        state_ = Script;
    }
    return std::nullopt;
}

void CampaignReader::addCharacter(std::string_view rest)
{
    character_.reset();
    const Faction* f = faction();
    if (!f)
        return;
    Character c;
    c.faction = f->name;
    const std::vector<std::string_view> fields = commaFields(rest);
    std::size_t p = 0;
    auto next = [&]() -> std::string_view { return p < fields.size() ? fields[p++] : std::string_view(); };
    if (f->name == slaveFaction)
        c.subFaction = after(next(), std::string_view("sub_faction").size());
    c.name = next();
    const std::string_view type = next();
    const std::optional<CharacterType> known = fromKeyword(characterTypeKeywords, type);
    c.type = known ? std::int8_t(*known) : unknownCharacterType;
    // The fields up to y are known by their keywords, wherever they stand: mods leave out the sex
    // or put the rank after the age, and reading by position would shift every later field.
    c.isMale = unwrittenSex;
    bool sexRead = false, rankRead = false, ageRead = false, xRead = false, yRead = false;
    std::string unknownBeforeY;
    while (p < fields.size() && !yRead) {
        const std::string_view field = fields[p++];
        if (!sexRead && (field == "male" || field == "female")) {
            c.isMale = field == "male" ? 1 : 0;
            sexRead = true;
        } else if (!rankRead && (field == "leader" || field == "heir")) {
            c.rank = field == "leader" ? 1 : 2;
            rankRead = true;
        } else if (!ageRead && beginsWith(field, "age")) {
            c.age = number<std::int8_t>(after(field, 3));
            ageRead = true;
        } else if (!xRead && beginsWith(field, "x")) {
            c.x = number<std::int32_t>(after(field, 1));
            xRead = true;
        } else if (beginsWith(field, "y")) {
            c.y = number<std::int32_t>(after(field, 1));
            yRead = true;
        } else if (!field.empty()) {
            // Kept with what follows y: the writer puts its own fields first.
            if (!unknownBeforeY.empty())
                unknownBeforeY += ", ";
            unknownBeforeY += field;
        }
    }
    // The fields after y ("portrait", "battle_model", "label"...) are the mod's own; they are
    // kept whole, in the line's own spelling, since the writer regenerates this line.
    std::string extra = unknownBeforeY;
    if (p < fields.size()) {
        std::size_t commas = 0, at = 0;
        while (commas < p) {
            at = rest.find(',', at) + 1;
            ++commas;
        }
        const std::string_view afterY = trimSpaces(rest.substr(at));
        if (!extra.empty() && !afterY.empty())
            extra += ", ";
        extra += afterY;
    }
    c.extraFields = known ? extra : std::string(type) + '\t' + extra;
    characters_.push_back(std::move(c));
    character_ = characters_.size() - 1;
}

void CampaignReader::addCharacterRecord(std::string_view rest)
{
    character_.reset();
    const Faction* f = faction();
    if (!f)
        return;
    Character c;
    c.faction = f->name;
    c.isRecord = 1;
    const std::vector<std::string_view> fields = commaFields(rest);
    auto field = [&](std::size_t n) { return n <= fields.size() ? fields[n - 1] : std::string_view(); };
    c.name = field(1);
    c.isMale = field(2) == "male" ? 1 : 0;
    c.age = number<std::int8_t>(after(field(3), 3));
    const std::string_view status = field(4);
    c.status = status == "alive" ? -1 : status == "off_map" ? -2 : number<std::int8_t>(after(status, 4));
    c.rank = field(5) == "current_leader" ? 1 : 0;
    characters_.push_back(std::move(c));
    character_ = characters_.size() - 1;
}

std::optional<std::string> CampaignReader::addUnit(std::string_view rest)
{
    Character* c = character();
    if (!c)
        return std::nullopt;
    if (c->unitCount >= maxArmyUnits)
        return "Le personnage " + c->name + " (" + c->faction + ") possède une armée de plus de 20 unités !";
    ArmyUnit& u = c->army[std::size_t(c->unitCount)];
    const std::size_t exp = experienceStart(rest);
    u.type = trimSpaces(rest.substr(0, exp));
    const std::string_view numbers = exp == std::string_view::npos ? std::string_view() : trimSpaces(rest.substr(exp));
    u.experience = number<std::int8_t>(spaceField(numbers, 2));
    u.armour = number<std::int8_t>(spaceField(numbers, 4));
    u.weaponLevel = number<std::int8_t>(spaceField(numbers, 6));
    ++c->unitCount;
    return std::nullopt;
}

std::optional<std::string> CampaignReader::addRelative(std::string_view rest)
{
    Faction* f = faction();
    if (!f)
        return std::nullopt;
    if (f->familyTreeCount >= maxFamilyTreeLines)
        return "L'arbre généalogique de la faction '" + f->displayName + "' est trop grand et ne peut pas être traité.";
    const std::vector<std::string_view> fields = commaFields(rest);
    const std::size_t commas = fields.size() - 1;
    if (commas < std::size_t(minFamilyTreeNames) || commas > std::size_t(maxFamilyTreeNames))
        return "L'arbre généalogique de la faction '" + f->displayName +
               "' est trop complexe et ne peut pas être traité.";
    FamilyTreeLine& tree = f->familyTree[std::size_t(f->familyTreeCount)];
    tree = FamilyTreeLine();
    tree.nameCount = std::int8_t(commas);
    for (std::size_t i = 0; i < commas; ++i)
        tree.names[i] = fields[i];
    ++f->familyTreeCount;
    return std::nullopt;
}

void CampaignReader::diplomacy(std::string_view line)
{
    if (beginsWith(line, "faction_standings")) {
        setStandings(restAfter(line, "faction_standings"));
    } else if (beginsWith(line, "faction_relationships")) {
        setRelationships(restAfter(line, "faction_relationships"));
    } else if (line == "script") {
        state_ = Script;
    } else {
        // The regions section between the diplomacy and the script: the writer puts it back.
        options_.regionsSection.emplace_back(line);
    }
}

void CampaignReader::setStandings(std::string_view rest)
{
    const std::size_t comma = rest.find(',');
    const std::optional<std::size_t> a = indexOfName(factions_, trimSpaces(rest.substr(0, comma)));
    if (!a || comma == std::string_view::npos)
        return;
    const std::string_view valueAndList = trimSpaces(rest.substr(comma + 1));
    const std::string_view value = spaceField(valueAndList, 1);
    bool outOfRange = false;
    const double hundredths = std::round(parseDecimal(value, &outOfRange) * 100.0);
    const double v = std::clamp(hundredths, -128.0, 127.0);
    if (outOfRange || hundredths != v)
        report_.warning(beyondFieldWarning(value, hundredthsText(int(v)), lineNumber_, GameFile::DescrStrat));
    const std::string_view list = valueAndList.size() > value.size() ? valueAndList.substr(value.size() + 1) : "";
    for (std::string_view name : commaFields(list))
        if (const std::optional<std::size_t> b = indexOfName(factions_, name))
            standings_.setBoth(*a, *b, std::int8_t(v));
}

void CampaignReader::setRelationships(std::string_view rest)
{
    const std::size_t comma = rest.find(',');
    const std::optional<std::size_t> a = indexOfName(factions_, trimSpaces(rest.substr(0, comma)));
    if (!a || comma == std::string_view::npos)
        return;
    const std::string_view relation = trimSpaces(rest.substr(comma + 1));
    std::int8_t value = 0;
    std::string_view list;
    if (beginsWith(relation, "at_war_with")) {
        value = -1;
        list = restAfter(relation, "at_war_with");
    } else if (beginsWith(relation, "allied_to")) {
        value = 1;
        list = restAfter(relation, "allied_to");
    } else {
        return;
    }
    for (std::string_view name : commaFields(list))
        if (const std::optional<std::size_t> b = indexOfName(factions_, name))
            relationships_.setBoth(*a, *b, value);
}

} // namespace

std::string_view characterTypeWord(const Character& c)
{
    if (c.type == unknownCharacterType) {
        const std::string_view extra = c.extraFields;
        return extra.substr(0, extra.find('\t'));
    }
    return keywordOf(CharacterType(c.type));
}

std::string_view characterExtraFields(const Character& c)
{
    const std::string_view extra = c.extraFields;
    if (c.type != unknownCharacterType)
        return extra;
    const std::size_t tab = extra.find('\t');
    return tab == std::string_view::npos ? std::string_view() : extra.substr(tab + 1);
}

std::optional<std::string> parseCampaignFile(CampaignData& data, std::span<const std::uint8_t> bytes,
                                             LoadingReport& report)
{
    CampaignReader reader(data, report);
    RawLines lines(bytes);
    std::size_t number = 0;
    while (!reader.finished()) {
        const std::optional<std::string_view> raw = lines.next();
        if (!raw)
            break;
        LineReader one(*raw);
        const std::string clean = readCleanLine(one).value_or(std::string());
        if (std::optional<std::string> fatal = reader.line(clean, isBlank(*raw), ++number))
            return fatal;
    }
    if (!reader.finished())
        if (std::optional<std::string> fatal = reader.endOfFile())
            return fatal;
    reader.commit(data);
    return std::nullopt;
}

std::optional<std::string> readCampaignFile(CampaignData& data, const ResolvedFiles& files, LoadingReport& report)
{
    const std::optional<std::vector<std::uint8_t>> bytes =
        platform::readWholeFile(files[std::size_t(GameFile::DescrStrat)]);
    if (!bytes)
        return unreadableFileMessage(gameFilePath(GameFile::DescrStrat));
    return parseCampaignFile(data, *bytes, report);
}

} // namespace campaign
