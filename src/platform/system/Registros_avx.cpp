/*
 * Runs the AVX instruction that clears the upper register halves, after asking the processor once
 * whether it has AVX; on other architectures the call does nothing.
 */
#include "platform/system/Registros_avx.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace platform {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// The target attribute allows the AVX intrinsic in this function without building the whole file
// for AVX.
__attribute__((target("avx"))) void Vzeroupper()
{
    _mm256_zeroupper();
}

} // namespace

void Limpia_Mitades_AVX()
{
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) Vzeroupper();
}

#else

void Limpia_Mitades_AVX() {}

#endif

} // namespace platform
