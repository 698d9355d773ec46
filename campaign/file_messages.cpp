// The places, incomplete records and oversized numbers that the text readers report.
#include "campaign/file_messages.h"

#include "campaign/text_fields.h"

namespace campaign {

std::string lineOfFile(std::size_t line, GameFile file)
{
    return "la ligne " + std::to_string(line) + " du fichier " + std::string(gameFilePath(file));
}

std::string incompleteFileMessage(std::string_view record)
{
    return std::string(record) + " : le fichier est incomplet !";
}

std::string beyondFieldWarning(std::string_view spelled, std::string_view readAs, std::size_t line, GameFile file)
{
    return "Le nombre " + std::string(spelled) + " de " + lineOfFile(line, file) +
           " ne tient pas dans son champ : il sera lu comme " + std::string(readAs) + ".";
}

// Nothing is stored or corrected here: the caller fills the field itself, so `readAs` has to be
// the value it really stores, or the warning misleads.
void warnIfBeyondField(LoadingReport& report, std::string_view text, std::int64_t low, std::int64_t high,
                       std::string_view readAs, std::size_t line, GameFile file)
{
    if (!numberFits(text, low, high))
        report.warning(beyondFieldWarning(spelledNumber(text), readAs, line, file));
}

// For whole-number fields: `readAs` is spelled in decimal here, while the other overload shows its
// text as given.
void warnIfBeyondField(LoadingReport& report, std::string_view text, std::int64_t low, std::int64_t high,
                       long long readAs, std::size_t line, GameFile file)
{
    if (!numberFits(text, low, high))
        report.warning(beyondFieldWarning(spelledNumber(text), std::to_string(readAs), line, file));
}

} // namespace campaign
