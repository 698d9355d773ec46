// What the readers of the text game files tell a modder about a place in a file: its line, a
// record the file stops in the middle of, a number too large for the field it goes to.
#pragma once

#include "campaign/campaign_data.h"
#include "campaign/loading.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace campaign {

// "la ligne N du fichier RELATIVE". Lines count from 1, as text editors show them.
std::string lineOfFile(std::size_t line, GameFile file);

// The fatal message of a file that ends inside `record` (already worded with its place):
// "RECORD : le fichier est incomplet !". Loading stops there, so that a save cannot write the
// part that was read over the whole mod.
std::string incompleteFileMessage(std::string_view record);

// Warns when the number at the start of `text` (as parseNumber reads it) lies outside
// [low, high], the values its field can hold; `readAs` is what the field holds instead, which
// is also what a save writes back.
void warnIfBeyondField(LoadingReport& report, std::string_view text, std::int64_t low, std::int64_t high,
                       std::string_view readAs, std::size_t line, GameFile file);
void warnIfBeyondField(LoadingReport& report, std::string_view text, std::int64_t low, std::int64_t high,
                       long long readAs, std::size_t line, GameFile file);

// The warning itself, for numbers that are not read the way parseNumber reads them.
std::string beyondFieldWarning(std::string_view spelled, std::string_view readAs, std::size_t line, GameFile file);

} // namespace campaign
