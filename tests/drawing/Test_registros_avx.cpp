// After drawing through the platform layer the upper halves of the AVX registers
// are clear: the program's own SSE floating point ran some twenty times slower
// while Qt's drawing routines left them in use.

#include "Superficie_prueba.h"

#include "drawing/Colores_idc.h"

#include <gtest/gtest.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <cstdint>
#include <cstring>

namespace {

#if defined(__x86_64__) || defined(__i386__)

// Whether the processor reports which register states are in use (XGETBV with ECX 1).
bool Informa_Estados()
{
    unsigned a, b, c, d;
    return __builtin_cpu_supports("avx") && __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & 4);
}

// The upper halves of ymm0 to ymm15 are in use.
bool Mitades_En_Uso()
{
    uint32_t a, d;
    __asm__ volatile("xgetbv" : "=a"(a), "=d"(d) : "c"(1));
    return a & 4;
}

TEST(Registros_AVX, DrawingLeavesTheUpperHalvesClear)
{
    if (!Informa_Estados()) GTEST_SKIP() << "the processor does not report its register states";
    Superficie s(640, 480);
    EXPECT_FALSE(Mitades_En_Uso()) << "after the image and its context are made";
    s.dc.SetPen(ColorIG_Red(), 3, 0);
    s.dc.SetBrush(ColorIG_Blue());
    s.dc.Rectangle(TRect(10, 10, 300, 200));
    EXPECT_FALSE(Mitades_En_Uso()) << "after a filled rectangle";
    const TPointIG puntos[] = {{0, 0}, {600, 400}, {20, 470}, {630, 5}};
    s.dc.Polyline(puntos, 4);
    EXPECT_FALSE(Mitades_En_Uso()) << "after a polyline";
    s.dc.TextOut(50, 50, "ZarvoGPS");
    EXPECT_FALSE(Mitades_En_Uso()) << "after a text";
}

#endif

} // namespace
