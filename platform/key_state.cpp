// Key-state sampling.
#include "key_state.h"

namespace platform {

// Accepts codes 1 to 255; code 0 is dropped here, though KeySample takes it as a query and answers
// false.
void KeyStateTable::press(int code)
{
    if (code <= 0 || code >= keyCodeCount)
        return;
    held_[std::size_t(code)] = true;
    pressedSinceSample_[std::size_t(code)] = true;
}

void KeyStateTable::release(int code)
{
    if (code <= 0 || code >= keyCodeCount)
        return;
    held_[std::size_t(code)] = false;
}

void KeyStateTable::releaseAll() { held_.fill(false); }

KeySample KeyStateTable::sample()
{
    KeySample s;
    for (std::size_t i = 0; i < held_.size(); ++i) {
        // A key pressed and released between two samples reads as down in the first, then as
        // released in the next.
        s.down_[i] = held_[i] || pressedSinceSample_[i];
        s.released_[i] = downAtLastSample_[i] && !s.down_[i];
        downAtLastSample_[i] = s.down_[i];
    }
    pressedSinceSample_.fill(false);
    return s;
}

} // namespace platform
