// The desktop toy's pictures and sounds as file bytes, ready to be stored inside the program.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {
enum class DentoriaAsset { SpriteSheet, NormalPicture, StretchedPicture, MoreStretchedPicture, DentedPicture, MoreDentedPicture, SwearingBubble, GivingUpBubble, FootstepSound, BlowSound };
inline constexpr int dentoriaAssetCount = 10;
// The asset's file bytes: PNG (8-bit RGBA) or RIFF WAV (PCM mono 16-bit). Deterministic.
std::vector<std::uint8_t> dentoriaAsset(DentoriaAsset which);
const char* dentoriaAssetFileName(DentoriaAsset which); // e.g. "sprite_sheet.png"
}
