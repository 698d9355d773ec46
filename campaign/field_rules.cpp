// The rules of the text fields, checked against what the readers do with a line.
#include "field_rules.h"

#include <array>

namespace campaign {

namespace {

bool isBlank(char c) { return c == ' '; }

// The header's own keywords: a row starting with one is read back as that value (the readers
// compare the start of a line), and the header then loses the value it had.
constexpr std::array<std::string_view, 6> headerKeywords = {"start_date",          "end_date",
                                                            "timescale",           "brigand_spawn_value",
                                                            "pirate_spawn_value",  "free_upkeep_forts"};

// The first character of `value` that the kind does not allow, described for the message.
std::string_view forbidden(FieldKind kind, std::string_view value)
{
    const bool oneWord = kind == FieldKind::Key || kind == FieldKind::Word;
    for (char c : value) {
        if (c == '\t')
            return "de tabulation";
        if (c == '\r' || c == '\n')
            return "de retour à la ligne";
        if (c == ';')
            return "de point-virgule";
        if (oneWord && c == ',')
            return "de virgule";
        if (oneWord && isBlank(c))
            return "d'espace";
    }
    return {};
}

std::string quoted(std::string_view label) { return "« " + std::string(label) + " »"; }

} // namespace

std::string storedField(std::string_view typed)
{
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
}

std::string fieldRefusal(FieldKind kind, std::string_view label, std::string_view value)
{
    if (value.empty() && (kind == FieldKind::Key || kind == FieldKind::HeaderOption))
        return "Le champ " + quoted(label) + " ne peut pas être vide.";
    if (const std::string_view what = forbidden(kind, value); !what.empty())
        return "Le champ " + quoted(label) + " ne peut pas contenir " + std::string(what) + ".";
    if (kind == FieldKind::HeaderOption)
        for (std::string_view keyword : headerKeywords)
            if (value.starts_with(keyword))
                return "L'option " + quoted(value) + " serait lue comme la ligne " + quoted(keyword) +
                       " de l'en-tête : cette valeur se règle dans son propre champ.";
    return {};
}

} // namespace campaign
