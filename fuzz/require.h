// What every fuzz target does when a property fails: stop at once, so that libFuzzer keeps the
// input as a crash.
#pragma once

#include <cstdlib>

inline void require(bool ok)
{
    if (!ok)
        std::abort();
}
