// The game's own texts, exactly as the player sees them.
#pragma once

#include <string>

namespace morpion::texts {

// Keeps the French wording in one place as constants, plus a function that builds the running
// title from the pointer's cell.
inline constexpr const char* firstTitle = "Morpion Version 1.0";
inline std::string pointerTitle(int column, int row)
{
    return "Morpion solitaire V1.0 (" + std::to_string(column) + " / " + std::to_string(row) + ")";
}

inline constexpr const char* errorTitle = "Erreur";
inline constexpr const char* saveFailed = "la sauvegarde n'a pas pu s'effectuer";
inline constexpr const char* loadFailed = "le chargement n'a pas pu s'effectuer";

inline constexpr const char* fileDialogTitle = "Choisissez un fichier à sauvegarder";
// Description and pattern alternate between bars, giving two choices: *.hde files or everything.
inline constexpr const char* fileFilter = "Jeu (*.hde)|*.hde;|Tous les fichiers (*.*)|*.*";

// Padded, unlike the scores shown once play starts.
inline constexpr const char* firstScore = "000";

} // namespace morpion::texts
