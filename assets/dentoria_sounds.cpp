// Sound synthesis for the desktop toy: decaying partials and filtered noise, seeded, no randomness.
#include "dentoria_sounds.h"

#include "paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets::dentoria_sounds {

namespace {

constexpr double tau = 2 * std::numbers::pi;

// White noise in [-1, 1] from the fixed hash, so every build hears the same grain.
double noise(int i, std::uint32_t seed) { return paint::hash01(i, 0, seed) * 2 - 1; }

std::vector<std::int16_t> quantised(const std::vector<double>& wave)
{
    std::vector<std::int16_t> out(wave.size());
    for (std::size_t i = 0; i < wave.size(); ++i)
        out[i] = std::int16_t(std::lround(std::clamp(wave[i], -1.0, 1.0) * 32000));
    return out;
}

// Fades the first and last few samples so neither end clicks.
void softenEnds(std::vector<double>& wave, int fade)
{
    const int n = int(wave.size());
    for (int i = 0; i < fade && i < n; ++i) {
        wave[std::size_t(i)] *= double(i) / fade;
        wave[std::size_t(n - 1 - i)] *= double(i) / fade;
    }
}

void append16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t((v >> 8) & 0xFF));
}

void append32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    append16(out, v & 0xFFFF);
    append16(out, v >> 16);
}

void appendTag(std::vector<std::uint8_t>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(tag[i]));
}

} // namespace

std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& samples, int rate)
{
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    appendTag(out, "RIFF");
    append32(out, 36 + dataBytes);
    appendTag(out, "WAVE");
    appendTag(out, "fmt ");
    append32(out, 16);
    append16(out, 1); // PCM
    append16(out, 1); // mono
    append32(out, std::uint32_t(rate));
    append32(out, std::uint32_t(rate) * 2);
    append16(out, 2);
    append16(out, 16);
    appendTag(out, "data");
    append32(out, dataBytes);
    for (std::int16_t s : samples)
        append16(out, std::uint16_t(s));
    return out;
}

std::vector<std::uint8_t> footstepWav()
{
    // A boot on a wooden floor: a soft heel thud, then the sole a moment later, each a dull knock
    // under a short scuff of low-passed noise.
    const int n = footstepDataBytes / 2;
    std::vector<double> wave(std::size_t(n), 0.0);
    const struct {
        double start, gain, pitch;
    } hits[] = {{0.004, 1.0, 92}, {0.048, 0.55, 118}};
    for (const auto& hit : hits) {
        double low = 0, lower = 0;
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / footstepRate - hit.start;
            if (t < 0)
                continue;
            const double thud = std::sin(tau * hit.pitch * t * (1 - 0.8 * t)) * std::exp(-t * 38);
            // Two one-pole low-passes turn the hiss into a scrape.
            low += (noise(i, 11 + std::uint32_t(hit.pitch)) - low) * 0.22;
            lower += (low - lower) * 0.3;
            const double scuff = lower * std::exp(-t * 60) * 2.2;
            wave[std::size_t(i)] += hit.gain * (0.55 * thud + 0.45 * scuff) * std::min(1.0, t * 1500);
        }
    }
    softenEnds(wave, 40);
    return wavFile(quantised(wave), footstepRate);
}

std::vector<std::uint8_t> blowWav()
{
    // A hammer on a window frame: a sharp click, a body thump, then the frame ringing on a few
    // inharmonic partials that die at their own rates, with a little wobble as it shakes.
    const int n = blowDataBytes / 2;
    std::vector<double> wave(std::size_t(n), 0.0);
    const struct {
        double frequency, gain, decay;
    } partials[] = {{312, 0.34, 9}, {741, 0.24, 12}, {1187, 0.16, 16}, {1903, 0.12, 22}, {2766, 0.07, 30}, {4130, 0.05, 42}};
    double low = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / blowRate;
        const double attack = std::min(1.0, t * 4000);
        double ring = 0;
        for (const auto& p : partials)
            ring += p.gain * std::exp(-t * p.decay) *
                    std::sin(tau * p.frequency * t + 0.8 * std::sin(tau * 7 * t) * p.frequency / 1000);
        const double thump = std::sin(tau * 78 * t * (1 - 1.2 * t)) * std::exp(-t * 20) * 0.6;
        low += (noise(i, 29) - low) * 0.45;
        const double click = low * std::exp(-t * 180) * 1.4;
        wave[std::size_t(i)] = attack * (ring + thump + click) * 0.8;
    }
    softenEnds(wave, 60);
    return wavFile(quantised(wave), blowRate);
}

} // namespace assets::dentoria_sounds
