/*
 * Checks an MD5 implementation against the published RFC 1321 digests, and against itself when a
 * message arrives in pieces. Digest runs the one-call form and Hex makes its 16 bytes comparable
 * as text; the piecewise form needs Md5_Inicia first, then the Md5_Anyade calls, then Md5_Termina.
 */
#include "base/Md5_ulx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

std::string Hex(const uint8_t d[16])
{
    static const char digitos[] = "0123456789ABCDEF";
    std::string s;
    for (int i = 0; i < 16; i++) {
        s += digitos[d[i] >> 4];
        s += digitos[d[i] & 15];
    }
    return s;
}

std::string Digest(const std::string& text)
{
    uint8_t d[16];
    Md5_Calcula(text.data(), (long long)text.size(), d);
    return Hex(d);
}

} // namespace

TEST(Md5_ulx, Rfc1321TestSuite)
{
    const struct {
        const char* text;
        const char* digest;
    } casos[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Digest(c.text), c.digest) << c.text;
        uint8_t d[16];
        // A length of -1 makes the function take the text up to its terminating zero.
        Md5_Calcula(c.text, -1, d);
        EXPECT_EQ(Hex(d), c.digest) << c.text;
    }
}

TEST(Md5_ulx, PiecesGiveSameDigestAndContextIsCleared)
{
    std::string msg;
    // The bytes run through all 256 values, zero included, so the length has to be passed.
    for (int i = 0; i < 1000; i++) msg += char(i * 7 + 3);
    const std::string entero = Digest(msg);
    // MD5 works on 64-byte blocks and keeps the last 8 for the message length, hence sizes around
    // 56 and 64.
    for (size_t pieza : {1u, 3u, 55u, 56u, 63u, 64u, 65u, 200u}) {
        TContextoMd5 ctx;
        Md5_Inicia(ctx);
        for (size_t i = 0; i < msg.size(); i += pieza)
            Md5_Anyade(ctx, msg.data() + i, std::min(pieza, msg.size() - i));
        uint8_t d[16];
        Md5_Termina(d, ctx);
        EXPECT_EQ(Hex(d), entero) << pieza;
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(&ctx);
        EXPECT_EQ(std::count(raw, raw + sizeof ctx, 0), long(sizeof ctx));
    }
}
