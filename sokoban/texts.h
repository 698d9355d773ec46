// The game's own texts, exactly as the player sees them.
#pragma once

#include <string>

namespace sokoban::texts {

// The two lines are joined by a lone carriage return.
inline constexpr const char* startTitle = "Infos !";
inline constexpr const char* startMessage = ">Barre d'espace : annuler une  action.\r>Return : réinitialiser le niveau";

inline constexpr const char* victoryTitle = "Victoire !";
inline std::string victoryMessage(int boxCount) { return std::to_string(boxCount) + " caisses rangées"; }

inline std::string levelTitle(int level) { return "Sokoban niveau " + std::to_string(level); }

inline std::string playTitle(int level, int moves, int pushes, int seconds)
{
    return "Niveau " + std::to_string(level) + "|M=" + std::to_string(moves) + "|P=" + std::to_string(pushes) +
           "|t=" + std::to_string(seconds) + " s";
}

} // namespace sokoban::texts
