// The system's millisecond tick count, as the programs' timers read it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

// Wraps like a 32-bit counter; timers compare differences, so the wrap does no harm.
inline std::uint32_t systemTick()
{
    using namespace std::chrono;
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Where a window reads the time; tests give their own.
using TickClock = std::function<std::uint32_t()>;

} // namespace platform
