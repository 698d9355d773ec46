// Any bytes given to the WAV reader: a refusal with a reason, or whole samples inside the bytes.
#include "dentoria/wav_sound.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const dentoria::WavResult r = dentoria::decodeWav({data, size});
    if (!r.ok())
        return 0;
    const dentoria::WavSound& s = r.sound;
    const std::size_t frame = std::size_t(s.channels * s.bitsPerSample / 8);
    if (frame == 0 || s.samples.empty() || s.samples.size() % frame != 0 || s.samples.data() < data ||
        s.samples.data() + s.samples.size() > data + size)
        std::abort();
    // Reading the last sample lets the sanitizer check the span really lies in the input.
    volatile std::uint8_t last = s.samples.back();
    (void)last;
    return 0;
}
