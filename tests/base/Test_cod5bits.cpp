/*
 * Turns byte strings into a 5-bit text code and back, checking that the bytes survive, that codes
 * come in groups of eight symbols and that malformed codes yield nothing. Codifica and Decodifica
 * wrap the two library calls with std::string, so that bytes holding NULs are compared by length.
 * The hexadecimal functions at the end join the same code to hex text.
 */
#include "base/Cod5bits.h"

#include "base/Dstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Decodifica(const char* code, int& n)
{
    DString bytes;
    n = Decodifica_Cod5bits(code, bytes);
    // The length is passed because decoded bytes may hold NULs, and n is tested first because a
    // DString without a buffer returns null from Datos.
    return n > 0 ? std::string(bytes.Datos(), size_t(n)) : std::string();
}

std::string Codifica(const std::string& bytes)
{
    DString code;
    EXPECT_TRUE(Codifica_Cod5bits(bytes.data(), code, int(bytes.size())));
    return code.Std();
}

} // namespace

TEST(Cod5bits, RoundTripKeepsEveryByte)
{
    // Trailing NULs and lengths that are not a multiple of five are the hard cases: what fills up
    // a group must not come back as data.
    const std::string casos[] = {
        std::string("A"),
        std::string("Hello"),
        std::string("Hello!"),
        std::string("pilot=ana&lat=43.5&lon=-3.2"),
        std::string("\xFF\x80\x01\x02", 4),
        std::string("ab\0", 3),
        std::string("\0", 1),
        std::string("\0\0\0\0\0", 5),
        std::string("abcd\x01", 5),
        std::string("abc\x01\x00", 5),
        std::string("\x01", 1),
    };
    for (const auto& bytes : casos) {
        const std::string code = Codifica(bytes);
        int n = 0;
        EXPECT_EQ(Decodifica(code.c_str(), n), bytes) << code;
        EXPECT_EQ(n, int(bytes.size()));
    }
}

TEST(Cod5bits, SizesAndSymbols)
{
    EXPECT_EQ(Codifica("Hello").size(), 8u);
    // Five bytes are 40 bits, exactly eight symbols; a sixth byte opens a second group, which is
    // filled out to 16 symbols.
    EXPECT_EQ(Codifica("Hello!").size(), 16u);
    EXPECT_EQ(Codifica(std::string(10, 'x')).size(), 16u);
    const std::string code = Codifica("ZarvoGPS live position");
    EXPECT_EQ(code.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    // NUL-terminated form.
    DString c;
    Codifica_Cod5bits("Hello", c);
    EXPECT_EQ(c.Std(), Codifica("Hello"));
}

TEST(Cod5bits, DecodingIgnoresCase)
{
    std::string code = Codifica("Case test");
    for (char& ch : code) ch = char(std::tolower((unsigned char)ch));
    int n = 0;
    EXPECT_EQ(Decodifica(code.c_str(), n), "Case test");
}

TEST(Cod5bits, InvalidCodesDecodeToNothing)
{
    const std::string good = Codifica("Hello");
    const std::string casos[] = {good.substr(0, 7), good.substr(0, 7) + "!", good.substr(0, 7) + "U", "",
                                 "-"};
    for (const auto& code : casos) {
        // Starts at -1 so that the 0 expected below must have been written by the decoder.
        int n = -1;
        Decodifica(code.c_str(), n);
        EXPECT_EQ(n, 0) << code;
    }
}

TEST(Cod5bits, EmptyInputLeavesOutput)
{
    DString code("kept");
    EXPECT_TRUE(Codifica_Cod5bits("", code));
    EXPECT_TRUE(Codifica_Cod5bits("x", code, 0));
    EXPECT_EQ(code.Std(), "kept");
}

TEST(Cod5bits, HexHalves)
{
    DString code, hex;
    EXPECT_TRUE(Hex_A_Cod5bits("48656C6C6F", code));
    EXPECT_TRUE(Cod5bits_A_Hex(code, hex));
    EXPECT_EQ(hex.Std(), "48656C6C6F");
    EXPECT_FALSE(Hex_A_Cod5bits("12G4", code));
    EXPECT_FALSE(Cod5bits_A_Hex("ABC", hex));
}
