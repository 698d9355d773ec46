// The saved-game file: the window's state, the grid and the four move lists, as other copies of the game read them.
#pragma once

#include "morpion/game_state.h"
#include "morpion/rules.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace morpion {

struct SavedGame {
    GameState state;
    Game game;
    bool operator==(const SavedGame&) const = default;
};

// Little-endian 32-bit integers throughout, with no signature or version: the layout is shared
// with other copies of the game and cannot change.
std::vector<std::uint8_t> encodeSavedGame(const GameState& state, const Game& game);

struct LoadResult {
    std::optional<SavedGame> saved;
    std::string error; // a short English reason; empty on success
};

// Checks the whole file before handing anything back, so a caller that swaps its game in only
// on success keeps the current one untouched when the file is bad. The state is made safe to
// draw with: flags 0 or 1, the pulse radius in range, no rubber band, and a saved drag start
// kept only when it lies inside the grid (elsewhere it reads as none).
LoadResult decodeSavedGame(std::span<const std::uint8_t> bytes);

// A failed save leaves any earlier file at `path` as it was, never a truncated one.
bool writeSavedGame(const std::string& path, const GameState& state, const Game& game);
LoadResult readSavedGame(const std::string& path);

} // namespace morpion
