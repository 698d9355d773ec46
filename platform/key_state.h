// A keyboard-state table fed by key events and sampled by a program's loop, keys named by the
// DirectInput codes the programs were designed around.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

namespace keycode {
constexpr int Escape = 1;
constexpr int Return = 28;
constexpr int Space = 57;
constexpr int NumpadEnter = 156;
constexpr int Up = 200;
constexpr int Left = 203;
constexpr int Right = 205;
constexpr int Down = 208;
} // namespace keycode

constexpr int keyCodeCount = 256;

class KeySample {
public:
    bool down(int code) const { return valid(code) && down_[std::size_t(code)]; }
    // Down at the previous sample and up at this one.
    bool released(int code) const { return valid(code) && released_[std::size_t(code)]; }

private:
    friend class KeyStateTable;
    static bool valid(int code) { return code >= 0 && code < keyCodeCount; }
    std::array<bool, keyCodeCount> down_{};
    std::array<bool, keyCodeCount> released_{};
};

class KeyStateTable {
public:
    void press(int code);
    void release(int code);
    // Lets go of every key, for when the window loses the keyboard and would miss the releases.
    void releaseAll();

    // A key counts as down in a sample when it is held now or was pressed since the previous
    // sample, so a tap shorter than the loop's period is still seen once.
    KeySample sample();

private:
    std::array<bool, keyCodeCount> held_{};
    std::array<bool, keyCodeCount> pressedSinceSample_{};
    std::array<bool, keyCodeCount> downAtLastSample_{};
};

} // namespace platform
