// The desktop toy's two sound effects, synthesised: a footstep and a hammer blow on a window.
#pragma once

#include <cstdint>
#include <vector>

namespace assets::dentoria_sounds {

constexpr int footstepRate = 22050;
constexpr int footstepDataBytes = 7616;
constexpr int blowRate = 44100;
constexpr int blowDataBytes = 27456;

// Whole RIFF WAV files, PCM mono 16-bit, the same bytes on every call.
std::vector<std::uint8_t> footstepWav();
std::vector<std::uint8_t> blowWav();

// The RIFF WAV file of the given 16-bit mono samples.
std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& samples, int rate);

} // namespace assets::dentoria_sounds
