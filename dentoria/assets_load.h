// Decoding of the embedded pictures and sounds at start-up, each checked for the size the scene
// is drawn for.
#pragma once

#include "artwork.h"
#include "wav_sound.h"

#include "assets/dentoria_art.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace dentoria {

using AssetBytes = std::array<std::span<const std::uint8_t>, assets::dentoriaAssetCount>;

struct LoadedAssets {
    Artwork artwork;
    WavSound footstep; // views into the bytes given
    WavSound blow;
};

// The artwork with premultiplied alpha; on failure, nothing and the reason in `error`.
std::optional<LoadedAssets> loadAssets(const AssetBytes& bytes, std::string& error);

// Each colour channel scaled by the pixel's alpha, as a per-pixel-alpha window takes it.
void premultiply(platform::Image& image);

} // namespace dentoria
