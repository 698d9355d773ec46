// The campaign options panel's rules without a toolkit: the season words and the texts the panel
// shows for them, the time-scale text and its arrows, the advanced options as rows, and the form
// shown from and stored back into the campaign header.
#pragma once

#include "campaign/campaign_data.h"

#include <string>
#include <string_view>
#include <vector>

namespace editor {

// A season button's text for the model's word: "Hiver", "Été", or "(Erreur)" for any other word.
std::string seasonText(std::string_view word);
// The word stored for a button's text: "winter" for "Hiver", "summer" for anything else.
std::string seasonWord(std::string_view text);
// What a click on a season button shows next: "Été" after "Hiver", "Hiver" after anything else.
std::string nextSeasonText(std::string_view text);

inline constexpr double lowestTimescale = 0.01;
inline constexpr double highestTimescale = 99.99;

// A time scale as the panel and the game write it: two decimals, a point whatever the locale.
std::string timescaleText(double value);
// The number the text starts with (after spaces; a comma counts as the point); 0 without one.
double timescaleValue(std::string_view text);
// An arrow press on the time-scale text: one hundredth up below the highest value, one down above
// the lowest; the result is written with two decimals in any case.
std::string stepTimescale(std::string_view text, bool up);
// The text as "Valider" leaves it: written with two decimals, or the lowest value when below it.
std::string validatedTimescale(std::string_view text);
// Whether the user may type `text` into the time-scale field: up to two digits, then optionally
// a point (or comma) and up to two more, so that what is typed stays within the arrows' range.
bool timescaleTypable(std::string_view text);

// The advanced options list's rows for a tab-joined header-lines field, and back.
std::vector<std::string> headerRows(std::string_view lines);
std::string joinHeaderRows(const std::vector<std::string>& rows);

// The brigand and pirate spins' highest value.
inline constexpr int maxSpawnValue = 999;

// Everything the panel shows, as it shows it.
struct OptionsForm {
    int startYear = 0, endYear = 0;
    std::string startSeason, endSeason; // the buttons' texts
    std::string timescale;              // the time-scale text
    int brigandSpawnValue = 0, pirateSpawnValue = 0;
    bool fortsChecked = false;
    int forts = 0; // the spin's value; its text is empty while the box is unchecked
    std::string script;
    std::vector<std::string> advanced;
    bool operator==(const OptionsForm&) const = default;
};

// showOptions: the form for `options`.
OptionsForm optionsForm(const campaign::CampaignOptions& options);

// Why a row cannot go into the advanced options (it would be read back as another header value,
// as a comment or not at all), or why the form cannot be stored; empty when it can.
std::string optionRowRefusal(std::string_view row);
std::string optionsRefusal(const OptionsForm& form);

// validateOptions: `form` stored into `options`; the time scale goes through validatedTimescale
// and is kept as the 32-bit float of that text; the script and each row go through oneLine. A
// spawn rate beyond its spin that the spin shows unchanged keeps the file's value.
void storeOptions(const OptionsForm& form, campaign::CampaignOptions& options);

} // namespace editor
