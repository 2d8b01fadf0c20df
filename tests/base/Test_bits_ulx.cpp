/*
 * Tests a bit writer and a bit reader that work over an array of 32-bit words, filled from the
 * lowest bit up. Fields are plain bits, variable-length integers or deltas against a previous
 * value, and the reader must ask for them in the order and widths in which they were written. The
 * tests pin the exact layout as well as the round trip, and what happens when a value does not fit
 * or the buffer ends.
 */
#include "base/Bits_ulx.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Bits_ulx, BitsNecesarios)
{
    // Up to 196607 the positive values take their bit length plus one: 4 is 100 in binary, so 3 +
    // 1 = 4. The table expects 20 for 196608, 0 for zero and 2 for -5.
    const struct {
        int v, bits;
    } casos[] = {{0, 0},       {1, 2},       {2, 3},       {3, 3},      {4, 4},
                 {7, 4},       {32768, 17},  {65535, 17},  {65536, 18}, {131071, 18},
                 {131072, 19}, {196607, 19}, {196608, 20}, {-5, 2}};
    for (const auto& c : casos) EXPECT_EQ(Bits_Necesarios(c.v), c.bits) << c.v;
}

TEST(Bits_ulx, FieldStraddlesWordsAndBytesUsed)
{
    uint32_t buf[2] = {};
    TEscritorBits w(buf, 2);
    EXPECT_TRUE(w.Pon_Bits(5, 3));
    // 29 of the 30 ones fill bits 3 to 31 of the first word and the last one goes to the second:
    // 33 bits, so 5 bytes.
    EXPECT_TRUE(w.Pon_Bits(0x3FFFFFFF, 30));
    EXPECT_EQ(buf[0], 0xFFFFFFFDu);
    EXPECT_EQ(buf[1], 1u);
    EXPECT_EQ(w.Bytes_Usados(), 5);

    TLectorBits r(buf, 2);
    EXPECT_EQ(r.Lee_Bits(3, false), 5);
    EXPECT_EQ(r.Lee_Bits(30, false), 0x3FFFFFFF);
    EXPECT_FALSE(r.Agotado());
}

TEST(Bits_ulx, BytesUsedCountsBegunByte)
{
    uint32_t buf[2] = {};
    TEscritorBits w(buf, 2);
    EXPECT_EQ(w.Bytes_Usados(), 0);
    w.Pon_Bits(0, 8);
    // A full byte inside a word counts the next one as begun, so 8 bits give 2, while a full word
    // of 32 bits gives 4.
    EXPECT_EQ(w.Bytes_Usados(), 2);
    w.Pon_Bits(0, 24);
    EXPECT_EQ(w.Bytes_Usados(), 4);
}

TEST(Bits_ulx, SignedFields)
{
    uint32_t buf[2] = {};
    TEscritorBits w(buf, 2);
    EXPECT_TRUE(w.Pon_Bits(0x800, 12));
    EXPECT_TRUE(w.Pon_Bits(-1, 32));
    EXPECT_TRUE(w.Pon_Bits(-3, 5));
    TLectorBits r(buf, 2);
    // Bit 11 is the sign of a 12-bit field: 2048 - 4096 = -2048. The unsigned read below gives
    // 2048 from the same bits.
    EXPECT_EQ(r.Lee_Bits(12, true), -2048);
    EXPECT_EQ(r.Lee_Bits(32, true), -1);
    EXPECT_EQ(r.Lee_Bits(5, true), -3);

    TLectorBits u(buf, 2);
    EXPECT_EQ(u.Lee_Bits(12, false), 2048);
}

// Value, bits it takes; the stream is read back and must give the value.
TEST(Bits_ulx, VariableIntegerSizes)
{
    // Values up to 7 fit in the 4-bit prefix itself. From 8 on, the prefix is the width of the
    // value that follows, at least 8: 300 needs 9 bits, so 4 + 9 = 13.
    const struct {
        int v, bits, prefix;
    } casos[] = {{0, 4, 0}, {7, 4, 7}, {8, 12, 8}, {255, 12, 8}, {256, 13, 9}, {300, 13, 9}, {32767, 19, 15}};
    for (const auto& c : casos) {
        uint32_t buf[2] = {};
        TEscritorBits w(buf, 2);
        ASSERT_TRUE(w.Pon_Entero_Variable(c.v));
        // A marker bit straight after the field; finding it at position c.bits proves the field's
        // length.
        w.Pon_Bits(1, 1);
        EXPECT_EQ(buf[0] & 15, uint32_t(c.prefix)) << c.v;
        EXPECT_EQ((buf[0] >> c.bits) & 1, 1u) << c.v;
        TLectorBits r(buf, 2);
        EXPECT_EQ(r.Lee_Entero_Variable(), c.v);
    }
}

TEST(Bits_ulx, DeltaCodes)
{
    // The low two bits choose the form: 0 is +1, 1 is -1, 2 a signed 12-bit difference and 3 the
    // value in 24 bits. Differences of -2047 to 2047 take form 2, so 2058 - 10 = 2048 and 100 -
    // 2148 = -2048 both go to form 3.
    const struct {
        int value, previous, code, bits;
    } casos[] = {{11, 10, 0, 2},     {9, 10, 1, 2},     {10, 10, 2, 14},    {2057, 10, 2, 14},
                 {-2037, 10, 2, 14}, {2058, 10, 3, 26}, {100, 2148, 3, 26}, {16777215, 0, 3, 26}};
    for (const auto& c : casos) {
        uint32_t buf[2] = {};
        TEscritorBits w(buf, 2);
        ASSERT_TRUE(w.Pon_Delta(c.value, c.previous)) << c.value;
        w.Pon_Bits(1, 1);
        EXPECT_EQ(int(buf[0] & 3), c.code) << c.value;
        EXPECT_EQ((uint64_t(buf[1]) << 32 | buf[0]) >> c.bits & 1, 1u) << c.value;
        TLectorBits r(buf, 2);
        EXPECT_EQ(r.Lee_Delta(c.previous), c.value);
    }
    // The absolute form holds the value itself, not the delta.
    uint32_t buf[1] = {};
    TEscritorBits w(buf, 1);
    w.Pon_Delta(5000, 2000);
    EXPECT_EQ(buf[0] >> 2, 5000u);
}

TEST(Bits_ulx, UnholdableValuesAreRefused)
{
    uint32_t buf[2] = {};
    TEscritorBits w(buf, 2);
    EXPECT_FALSE(w.Pon_Entero_Variable(32768));
    EXPECT_FALSE(w.Pon_Entero_Variable(-1));
    EXPECT_FALSE(w.Pon_Delta(16777216, 0));
    // Too far for the 12-bit difference, and a negative value has no absolute form.
    EXPECT_FALSE(w.Pon_Delta(-5000, 0));
    EXPECT_FALSE(w.Pon_Bits(16, 4));
    EXPECT_FALSE(w.Pon_Bits(-9, 4));
    EXPECT_FALSE(w.Pon_Bits(1, 0));
    EXPECT_FALSE(w.Pon_Bits(1, 33));
    EXPECT_EQ(w.Bytes_Usados(), 0);
    EXPECT_EQ(buf[0] | buf[1], 0u);
}

TEST(Bits_ulx, WriterStopsAtBufferEnd)
{
    uint32_t buf[2] = {0, 0xABCD};
    TEscritorBits w(buf, 1);
    EXPECT_TRUE(w.Pon_Bits(1, 20));
    // 20 + 13 bits would pass the 32 available. A refused write takes no room, so the 12-bit field
    // below still fits exactly.
    EXPECT_FALSE(w.Pon_Bits(0xFFF, 13));
    EXPECT_FALSE(w.Pon_Delta(100000, 0));
    EXPECT_TRUE(w.Pon_Bits(0xFFF, 12));
    EXPECT_FALSE(w.Pon_Bits(1, 1));
    EXPECT_EQ(buf[1], 0xABCDu);
    EXPECT_EQ(w.Bytes_Usados(), 4);
}

TEST(Bits_ulx, ReaderNeverReadsPastEnd)
{
    std::vector<uint32_t> buf = {0xFFFFFFFF};
    TLectorBits r(buf.data(), 1);
    EXPECT_EQ(r.Lee_Bits(30, false), 0x3FFFFFFF);
    // Only 2 bits are left: the read gives 0 and consumes nothing, so those 2 bits can still be
    // read as 3.
    EXPECT_EQ(r.Lee_Bits(3, false), 0);
    EXPECT_TRUE(r.Agotado());
    EXPECT_EQ(r.Lee_Bits(2, false), 3);

    // A variable integer whose prefix asks for more bits than remain.
    uint32_t one = 0x00F00000u;
    // After 20 bits the prefix reads 15, but only 8 bits follow it.
    TLectorBits v(&one, 1);
    v.Lee_Bits(20, false);
    EXPECT_EQ(v.Lee_Entero_Variable(), 0);
    EXPECT_TRUE(v.Agotado());

    TLectorBits empty(nullptr, 0);
    EXPECT_EQ(empty.Lee_Delta(7), 0);
    EXPECT_TRUE(empty.Agotado());
}

TEST(Bits_ulx, MixedStreamRoundTrip)
{
    std::vector<uint32_t> buf(64);
    TEscritorBits w(buf.data(), 64);
    int prev = 0;
    const int values[] = {0, 1, 2, 1, 500, -1500, 70000, 69999, 3, 16777215, 0};
    for (int v : values) {
        ASSERT_TRUE(w.Pon_Delta(v, prev));
        ASSERT_TRUE(w.Pon_Entero_Variable(v & 0x7FFF));
        ASSERT_TRUE(w.Pon_Bits(v & 0x1F, 5));
        prev = v;
    }
    TLectorBits r(buf.data(), 64);
    prev = 0;
    for (int v : values) {
        // Each delta is decoded against the reader's own last result, so one wrong value would
        // spoil those after it.
        prev = r.Lee_Delta(prev);
        EXPECT_EQ(prev, v);
        EXPECT_EQ(r.Lee_Entero_Variable(), v & 0x7FFF);
        EXPECT_EQ(r.Lee_Bits(5, false), v & 0x1F);
    }
    EXPECT_FALSE(r.Agotado());
}
