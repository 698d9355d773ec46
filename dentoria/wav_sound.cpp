// RIFF WAVE reader: every chunk's size is checked against what is left before it is read.
#include "wav_sound.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace dentoria {
namespace {

std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

WavResult failure(std::string text) { return {{}, std::move(text)}; }

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

std::optional<std::string> readFormat(std::span<const std::uint8_t> chunk, Format& format)
{
    if (chunk.size() < 16)
        return "le bloc de format est trop court";
    const std::uint16_t tag = le16(chunk.data());
    format.channels = le16(chunk.data() + 2);
    const std::uint32_t rate = le32(chunk.data() + 4);
    const std::uint16_t blockAlign = le16(chunk.data() + 12);
    format.bitsPerSample = le16(chunk.data() + 14);
    if (tag != 1)
        return "le son n'est pas en PCM non compressé";
    if (format.channels != 1 && format.channels != 2)
        return "le son n'a ni un ni deux canaux";
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16)
        return "le son n'est ni sur 8 ni sur 16 bits";
    if (rate < 1000 || rate > 192000)
        return "la fréquence du son est hors limites";
    if (blockAlign != format.channels * format.bitsPerSample / 8)
        return "la taille des échantillons est incohérente";
    format.sampleRate = int(rate);
    return std::nullopt;
}

} // namespace

WavResult decodeWav(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return failure("ce n'est pas un fichier WAV");
    // A RIFF size past the end is common in files cut short by their writer: the bytes we hold
    // are the limit either way.
    const std::uint64_t riffEnd = std::min<std::uint64_t>(8ull + le32(bytes.data() + 4), bytes.size());
    std::optional<Format> format;
    std::size_t at = 12;
    // A RIFF size too small for the "WAVE" tag leaves riffEnd before `at`: nothing to read.
    while (riffEnd >= at && riffEnd - at >= 8) {
        const std::uint8_t* head = bytes.data() + at;
        const std::uint64_t size = le32(head + 4);
        at += 8;
        if (size > riffEnd - at)
            return failure("un bloc du fichier WAV dépasse sa fin");
        const std::span<const std::uint8_t> chunk = bytes.subspan(at, std::size_t(size));
        if (std::memcmp(head, "fmt ", 4) == 0) {
            Format f;
            if (std::optional<std::string> error = readFormat(chunk, f))
                return failure(*error);
            format = f;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!format)
                return failure("le fichier WAV n'a pas de bloc de format avant ses données");
            const std::size_t frameBytes = std::size_t(format->channels * format->bitsPerSample / 8);
            if (chunk.empty() || chunk.size() % frameBytes != 0)
                return failure("les données du son ne forment pas des échantillons entiers");
            return {{format->sampleRate, format->channels, format->bitsPerSample, chunk}, {}};
        }
        // Chunks are padded to an even size.
        at += std::size_t(size) + (size & 1);
        if (at > riffEnd)
            break;
    }
    return failure("le fichier WAV n'a pas de données");
}

} // namespace dentoria
