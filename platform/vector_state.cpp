// Clearing the upper halves of the AVX registers, on processors that have them.
#include "vector_state.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PLATFORM_HAS_VZEROUPPER 1
#endif

namespace platform {

#if defined(PLATFORM_HAS_VZEROUPPER)
namespace {

// Compiled for AVX on its own: the rest of the program stays on the baseline, and this is only
// reached on a processor that said it has AVX.
__attribute__((target("avx"))) void zeroUpper() { _mm256_zeroupper(); }

bool hasAvx()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}

} // namespace

void clearUpperVectorState()
{
    if (hasAvx())
        zeroUpper();
}
#else
void clearUpperVectorState() {}
#endif

} // namespace platform
