// WAV files built byte by byte from the RIFF layout, read back; damaged ones refused.
#include "dentoria/wav_sound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace dentoria {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies exactly four characters and leaves out the terminating zero, so a shorter tag has to be
// filled out with spaces, as "fmt " is.
void put(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
void put32(Bytes& b, std::uint32_t v)
{
    // Lowest byte first, as RIFF stores its numbers: 22050 is 0x5622 and goes in as 22 56 00 00.
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}
void put16(Bytes& b, std::uint16_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

// The defaults make a file that decodes, so a case names just the fields it changes. Designated
// initializers must follow the order of declaration, so moving a field here can break the cases
// below.
struct Layout {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t dataBytes = 8;
    bool extraChunkFirst = false; // a "LIST" chunk of odd size before "fmt "
};

// The data chunk goes in last and gets no padding, so the samples are always the final dataBytes
// bytes of the result, even for an odd count.
Bytes wav(const Layout& l)
{
    Bytes chunks;
    if (l.extraChunkFirst) {
        put(chunks, "LIST");
        // The size leaves out the padding byte: 3 is declared, 4 follow. A reader that skipped
        // only 3 would look for the next tag one byte early.
        put32(chunks, 3);
        chunks.insert(chunks.end(), {'a', 'b', 'c', 0}); // padded to even
    }
    put(chunks, "fmt ");
    put32(chunks, 16);
    put16(chunks, l.tag);
    put16(chunks, l.channels);
    put32(chunks, l.rate);
    // Bytes per second, then bytes per frame below: the defaults give 22050 * 1 * 16 / 8 = 44100
    // and 2.
    put32(chunks, l.rate * l.channels * l.bits / 8);
    put16(chunks, std::uint16_t(l.channels * l.bits / 8));
    put16(chunks, l.bits);
    put(chunks, "data");
    put32(chunks, l.dataBytes);
    // Counting from 1 makes the first sample byte recognisable to the test that reads it back.
    for (std::uint32_t i = 0; i < l.dataBytes; ++i)
        chunks.push_back(std::uint8_t(i + 1));
    Bytes b;
    put(b, "RIFF");
    // The 4 is for "WAVE"; the tag and size before it are not counted. The default layout has 40
    // bytes of chunks, so 44 is written and the file is 52 long.
    put32(b, std::uint32_t(4 + chunks.size()));
    put(b, "WAVE");
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

TEST(Wav, ReadsTheFormatAndPointsAtTheSamples)
{
    struct Case {
        const char* what;
        Layout layout;
    };
    const Case cases[] = {
        {"mono 16-bit, the toy's own kind", {}},
        {"an unknown chunk before the format is skipped, padding included", {.extraChunkFirst = true}},
        {"stereo 8-bit", {.channels = 2, .rate = 44100, .bits = 8, .dataBytes = 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept in a variable because the decoded samples point into these bytes.
        const Bytes file = wav(c.layout);
        const WavResult r = decodeWav(file);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.sound.sampleRate, int(c.layout.rate));
        EXPECT_EQ(r.sound.channels, c.layout.channels);
        EXPECT_EQ(r.sound.bitsPerSample, c.layout.bits);
        ASSERT_EQ(r.sound.samples.size(), c.layout.dataBytes);
        EXPECT_EQ(r.sound.samples.data(), file.data() + file.size() - c.layout.dataBytes);
        EXPECT_EQ(r.sound.samples[0], 1);
    }
}

TEST(Wav, RefusesWhatItCannotPlay)
{
    struct Case {
        const char* what;
        Layout layout;
    };
    const Case cases[] = {
        {"compressed", {.tag = 2}},
        {"three channels", {.channels = 3}},
        {"24-bit", {.bits = 24}},
        {"no samples", {.dataBytes = 0}},
        {"half a sample", {.dataBytes = 7}},
        {"absurd rate", {.rate = 5}},
    };
    for (const Case& c : cases) {
        // The file is a temporary, gone after this statement, so only the verdict and the error
        // are looked at.
        const WavResult r = decodeWav(wav(c.layout));
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
    }
    Bytes noFormat;
    put(noFormat, "RIFF");
    // 4 for "WAVE", 8 for the chunk header and 4 of data: the sizes agree, and only the format is
    // missing.
    put32(noFormat, 16);
    put(noFormat, "WAVE");
    put(noFormat, "data");
    put32(noFormat, 4);
    put32(noFormat, 0);
    EXPECT_FALSE(decodeWav(noFormat).ok());

    // A RIFF size too small for its own "WAVE" tag must not make the rest look endless.
    for (std::uint32_t riffSize : {0u, 3u}) {
        Bytes tiny;
        put(tiny, "RIFF");
        put32(tiny, riffSize);
        put(tiny, "WAVE");
        EXPECT_FALSE(decodeWav(tiny).ok()) << riffSize;
    }
}

// Every truncation and every single-byte change: an error or a sound inside the bytes, never a
// read past them (the sanitizers watch).
TEST(Wav, DamagedFilesNeverReadOutsideTheirBytes)
{
    const Bytes good = wav({.extraChunkFirst = true});
    // Stops short of the whole file, which is valid; the longest cut, 63 of 64 bytes, lacks just
    // the last sample byte.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const Bytes cut(good.begin(), good.begin() + std::ptrdiff_t(n));
        const WavResult r = decodeWav(cut);
        EXPECT_FALSE(r.ok()) << "cut to " << n;
    }
    for (std::size_t i = 0; i < good.size(); ++i)
        for (std::uint8_t v : {std::uint8_t(0), std::uint8_t(0xFF), std::uint8_t(good[i] ^ 0x80)}) {
            Bytes bad = good;
            bad[i] = v;
            const std::vector<std::uint8_t> copy(bad);
            const WavResult r = decodeWav(copy);
            // Some changes, such as one to a sample byte, leave a playable file, so either outcome
            // is accepted.
            if (r.ok()) {
                EXPECT_GE(r.sound.samples.data(), copy.data());
                EXPECT_LE(r.sound.samples.data() + r.sound.samples.size(), copy.data() + copy.size());
            } else
                EXPECT_FALSE(r.error.empty());
        }
}

} // namespace
} // namespace dentoria
