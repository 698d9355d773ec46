// The campaign options panel's rules.
#include "options_ops.h"

#include "texts.h"

#include "campaign/field_rules.h"
#include "campaign/text_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace editor {

namespace {
// The game's own season keywords.
constexpr std::string_view winter = "winter";
constexpr std::string_view summer = "summer";
} // namespace

std::string seasonText(std::string_view word)
{
    if (word == winter)
        return texts::winterButton;
    if (word == summer)
        return texts::summerButton;
    return texts::unknownSeason;
}

// Any text but the winter button's becomes summer, so there is no third result.
std::string seasonWord(std::string_view text) { return std::string(text == texts::winterButton ? winter : summer); }

// Any text but winter's turns to winter, the unknown season's included, so one press always leads
// to a known season.
std::string nextSeasonText(std::string_view text)
{
    return text == texts::winterButton ? texts::summerButton : texts::winterButton;
}

std::string timescaleText(double value)
{
    // Anything that would be written as zero is plain zero, never "-0.00".
    if (std::abs(value) < 0.005)
        value = 0.0;
    // Room for the longest double written without exponent; to_chars, not printf, because the
    // program runs under the user's locale, which may use a comma.
    char out[std::numeric_limits<double>::max_exponent10 + 8];
    // max_exponent10 is 308, so the buffer has 316 characters; the longest result takes 313: a
    // sign, 309 digits, the point and two decimals. No terminator is written, hence the length
    // taken from written.ptr.
    const auto written = std::to_chars(out, out + sizeof out, value, std::chars_format::fixed, 2);
    if (written.ec != std::errc())
        return timescaleText(0.0);
    return std::string(out, written.ptr);
}

// Reads a number with a point or a comma, whatever the locale. from_chars stops at the first
// character that does not fit, so "1,5x" gives 1.5, while empty or unreadable text gives 0.
double timescaleValue(std::string_view text)
{
    text = campaign::trimSpaces(text);
    std::string number(text);
    std::replace(number.begin(), number.end(), ',', '.');
    double value = 0.0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    if (read.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

// The bounds are tested before the step, and at a bound the value is only rewritten with two
// decimals. Going back through text rounds each step, so "0,50" stepped up gives "0.51" and binary
// error does not build up.
std::string stepTimescale(std::string_view text, bool up)
{
    double value = timescaleValue(text);
    if (up && value < highestTimescale)
        value += 0.01;
    else if (!up && value > lowestTimescale)
        value -= 0.01;
    return timescaleText(value);
}

// Only the lower bound is applied here. Unreadable text counts as 0 and is raised in the same way
// when lowestTimescale is higher.
std::string validatedTimescale(std::string_view text)
{
    const double value = timescaleValue(text);
    return timescaleText(value >= lowestTimescale ? value : lowestTimescale);
}

// Accepts what may stand in the field while typing, unfinished text included: "", "5", "5." and
// ",5" pass, while "100", "1.234" and "-1" do not.
bool timescaleTypable(std::string_view text)
{
    std::size_t i = 0;
    // Moves the shared index i past a run of digits and returns its length, so the order of the
    // calls matters: first the whole part, then the decimals.
    const auto digits = [&] {
        std::size_t n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++n;
        }
        return n;
    };
    if (digits() > 2)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != '.' && text[i] != ',')
        return false;
    ++i;
    return digits() <= 2 && i == text.size();
}

std::vector<std::string> headerRows(std::string_view lines)
{
    std::vector<std::string> rows;
    // Empty text means no rows, not one empty row.
    if (lines.empty())
        return rows;
    for (std::string_view line : campaign::splitAt(lines, '\t'))
        rows.emplace_back(line);
    return rows;
}

// The reverse of headerRows: tabs stand between rows, not after the last. A single empty row joins
// to empty text and so comes back as no rows.
std::string joinHeaderRows(const std::vector<std::string>& rows)
{
    std::string lines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            lines += '\t';
        lines += rows[i];
    }
    return lines;
}

OptionsForm optionsForm(const campaign::CampaignOptions& options)
{
    OptionsForm form;
    form.startYear = options.startYear;
    form.endYear = options.endYear;
    form.startSeason = seasonText(options.startSeason);
    form.endSeason = seasonText(options.endSeason);
    form.timescale = timescaleText(double(options.timescale));
    form.brigandSpawnValue = options.brigandSpawnValue;
    form.pirateSpawnValue = options.pirateSpawnValue;
    // A negative count means the option is absent: -1 gives an unchecked box and a shown value of
    // 0.
    form.fortsChecked = options.freeUpkeepForts >= 0;
    form.forts = std::max<int>(options.freeUpkeepForts, 0);
    form.script = options.script;
    form.advanced = headerRows(options.otherHeaderLines);
    return form;
}

// The row is checked in the form storeOptions would store, so the check and the stored text agree.
std::string optionRowRefusal(std::string_view row)
{
    return campaign::fieldRefusal(campaign::FieldKind::HeaderOption, texts::advancedLabel,
                                  campaign::storedField(campaign::oneLine(row)));
}

// Returns the first refusal, the script before the rows, or empty text when all are accepted.
std::string optionsRefusal(const OptionsForm& form)
{
    std::string refusal = campaign::fieldRefusal(campaign::FieldKind::Line, texts::scriptLabel,
                                                 campaign::storedField(campaign::oneLine(form.script)));
    for (std::size_t i = 0; i < form.advanced.size() && refusal.empty(); ++i)
        refusal = optionRowRefusal(form.advanced[i]);
    return refusal;
}

// Refuses nothing itself: numbers are brought into range, but the script and rows are stored
// whatever optionsRefusal says of them.
void storeOptions(const OptionsForm& form, campaign::CampaignOptions& options)
{
    // Clamped before narrowing, so 40000 is stored as 32767 instead of wrapping to a negative
    // year.
    const auto year = [](int y) {
        return std::int16_t(std::clamp<int>(y, std::numeric_limits<std::int16_t>::min(),
                                            std::numeric_limits<std::int16_t>::max()));
    };
    options.startYear = year(form.startYear);
    options.endYear = year(form.endYear);
    options.startSeason = seasonWord(form.startSeason);
    options.endSeason = seasonWord(form.endSeason);
    // Validating first also rounds to two decimals, so "1.239" is stored as 1.24, the value the
    // panel shows on reload.
    options.timescale = float(timescaleValue(validatedTimescale(form.timescale)));
    // Some mods write rates beyond 0..999; the spins then reach out to the file's value, so a
    // rate left as shown is kept and a rate the user moved is stored within that reach.
    const auto spawn = [](std::int32_t& stored, int shown) {
        // With -5 stored, the lower end is -5, so a shown -8 is stored as -5 and a shown -2 as it
        // stands.
        if (shown != stored)
            stored = std::clamp(shown, std::min(0, stored), std::max(maxSpawnValue, stored));
    };
    spawn(options.brigandSpawnValue, form.brigandSpawnValue);
    spawn(options.pirateSpawnValue, form.pirateSpawnValue);
    // The reader refuses more than 20; the writer leaves the line out below 0.
    options.freeUpkeepForts =
        form.fortsChecked ? std::int8_t(std::clamp(form.forts, 0, campaign::maxFreeUpkeepForts)) : std::int8_t(-1);
    options.script = campaign::storedField(campaign::oneLine(form.script));
    std::vector<std::string> rows;
    for (const std::string& row : form.advanced)
        rows.push_back(campaign::storedField(campaign::oneLine(row)));
    options.otherHeaderLines = joinHeaderRows(rows);
}

} // namespace editor
