// Uncompressed PCM sounds in RIFF WAV files held in memory; damaged data gives an error, never a crash.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace dentoria {

struct WavSound {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    // The samples as stored, a view into the bytes that were decoded: they stay alive for the run.
    std::span<const std::uint8_t> samples;
};

struct WavResult {
    WavSound sound;
    std::string error; // empty on success; otherwise a sentence for people
    bool ok() const { return error.empty(); }
};

// Reads the "fmt " and "data" chunks of a RIFF WAVE file, skipping any other chunk. Only PCM of
// 8 or 16 bits per sample on one or two channels is taken.
WavResult decodeWav(std::span<const std::uint8_t> bytes);

} // namespace dentoria
