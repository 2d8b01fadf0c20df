/*
 * Exercises the text class DString: buffer growth, copying, number output and input, comparison,
 * word extraction, raw bytes and UTF-16 conversion, then the splitter TPalabrasStr. A DString may
 * have no buffer at all, which is not the same as an empty text in a buffer, and some methods
 * answer differently for the two. Number output follows a decimals setting that each string
 * carries and that assignment leaves alone. Reading of decimals is held to strtod bit for bit.
 */
#include "base/Dstring.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

TEST(DString, DefaultIsEmptyWithoutBuffer)
{
    DString s;
    EXPECT_EQ(s.Longitud(), 0);
    EXPECT_EQ(s.Datos(), nullptr);
    EXPECT_STREQ(s.c_str(), "");
    EXPECT_EQ(s.Compara(""), 0);
    EXPECT_EQ(s.Compara(nullptr), 0);
    EXPECT_EQ(s.Decimales(), 1);
    // Without a buffer, Ultimo still returns an address that can be read, holding the byte FF,
    // while Ultimo_Caracter gives NUL.
    EXPECT_EQ(static_cast<unsigned char>(*s.Ultimo()), 0xFF);
    EXPECT_EQ(s.Ultimo_Caracter(), '\0');
}

TEST(DString, EmptyAssignmentKeepsBufferUntilLibera)
{
    DString s("abc");
    s = "";
    EXPECT_TRUE(s.Es_Vacia());
    EXPECT_NE(s.Datos(), nullptr);
    s.Libera();
    EXPECT_EQ(s.Datos(), nullptr);
    // A null source makes no buffer and an empty text does, which is how the two stay distinct.
    DString n(nullptr), e("");
    EXPECT_EQ(n.Datos(), nullptr);
    EXPECT_NE(e.Datos(), nullptr);
}

TEST(DString, GrowthRule)
{
    DString s;
    s += "x";
    // A capacity of 14 serves up to 12 characters. The 13th makes it 33, and by 32 characters it
    // has become 62, so appending one character at a time does not allocate at each step.
    EXPECT_EQ(s.Capacidad(), 14);
    while (s.Longitud() < 12) s += "x";
    EXPECT_EQ(s.Capacidad(), 14);
    s += "x"; // 13 characters
    EXPECT_EQ(s.Capacidad(), 33);
    while (s.Longitud() < 32) s += "x";
    EXPECT_EQ(s.Capacidad(), 62);
    EXPECT_EQ(s.Longitud(), 32);
}

TEST(DString, CopyFormsAndAssignmentKeepTargetHeader)
{
    DString vacia("");
    // A plain copy keeps the empty buffer of its source; passing true asks for a copy that holds
    // no buffer when there is no text.
    DString completa(vacia), compacta(vacia, true);
    EXPECT_NE(completa.Datos(), nullptr);
    EXPECT_EQ(compacta.Datos(), nullptr);

    DString a("hello");
    a.Pon_Etiqueta(7);
    a.Pon_Decimales(3);
    DString b;
    b.Pon_Decimales(2);
    // Assignment carries over the characters alone: b keeps its own 2 decimals and an Etiqueta of
    // 0, not the 3 and 7 of a.
    b = a;
    EXPECT_EQ(b, "hello");
    EXPECT_EQ(b.Decimales(), 2);
    EXPECT_EQ(b.Etiqueta(), 0);
    const DString& same = a; // self-assignment
    a = same;
    EXPECT_EQ(a, "hello");
    // Source and target overlap, so the old buffer must not be freed or overwritten before the
    // text has been taken from it. The append of a to itself below has the same need.
    a = a.c_str() + 2; // source inside the own buffer
    EXPECT_EQ(a, "llo");
    a += a;
    EXPECT_EQ(a, "llollo");
    EXPECT_EQ(a.Etiqueta(), 7);
}

TEST(DString, AppendNumbers)
{
    struct Case {
        int decimales;
        double v;
        const char* esperado;
    };
    // Decimales fixes the digits after the point, and -1 gives the six that printf uses by
    // default. With none, 2.5 becomes 2, because an exact half goes to the even digit.
    for (const Case& c : {Case{1, 3.14159, "3.1"}, Case{-1, 3.14159, "3.141590"}, Case{3, 1.5, "1.500"},
                          Case{0, 2.5, "2"}}) {
        DString s;
        s.Pon_Decimales(c.decimales);
        s << c.v;
        EXPECT_EQ(s, c.esperado) << c.v;
    }
    DString s;
    // An unsigned char is written as the number 65 but a char as itself, and a NUL char adds
    // nothing. 2.0f takes the default of one decimal, so -3 and 2.0 meet as -32.0.
    s << 12 << ' ' << static_cast<unsigned char>(65) << 'x' << static_cast<long>(-3) << '\0' << 2.0f;
    EXPECT_EQ(s, "12 65x-32.0");
    DString g;
    // This is 2^53 + 1, which no double holds exactly, so the digits are right only if the value
    // is written as an integer.
    g << static_cast<long long>(9007199254740993LL);
    EXPECT_EQ(g, "9007199254740993");
}

TEST(DString, PonDoubleDigitos)
{
    DString s;
    s.Pon_Double_Digitos(123.456789, 6);
    EXPECT_EQ(s, "123.457");
    // The places are shared by the sign and the digits: 123 leaves three of six for decimals, and
    // -12 also leaves three because the sign takes one.
    s.Pon_Double_Digitos(-12.5, 6);
    EXPECT_EQ(s, "-12.500");
    // Seven digits do not fit in three places; the whole part is still written in full, without
    // decimals.
    s.Pon_Double_Digitos(1234567.0, 3);
    EXPECT_EQ(s, "1234567");
}

TEST(DString, FormateaTruncatesLongResults)
{
    DString s;
    std::string largo(20000, 'a');
    const int n = s.Formatea("%s", largo.c_str());
    // The result is cut to 9999 characters and the count returned is of what was kept, unlike
    // snprintf, which returns the full length.
    EXPECT_EQ(n, 9999);
    EXPECT_EQ(s.Longitud(), 9999);
    EXPECT_EQ(s.Formatea("%d-%s", 5, "x"), 3);
    EXPECT_EQ(s, "5-x");
}

TEST(DString, ReadingNumbers)
{
    EXPECT_EQ(DString().A_Entero(), 0);
    EXPECT_EQ(DString("42abc").A_Entero(), 42);
    // With true a comma serves as the decimal point; with false reading ends at it and gives 1.
    EXPECT_DOUBLE_EQ(DString("1,5").A_Double(true), 1.5);
    EXPECT_DOUBLE_EQ(DString("1,5").A_Double(false), 1.0);
    EXPECT_DOUBLE_EQ(DString("2.25").A_Double(), 2.25);
    EXPECT_EQ(DString("1aF").Lee_Hex(), 0x1AFu);
    EXPECT_EQ(DString("zz").Lee_Hex(), 0u);
    EXPECT_EQ(DString().Lee_Hex(), 0u);
}

TEST(DString, DecimalTextsReadAsTheCLibraryReadsThem)
{
    // The fast reading of plain decimals gives strtod's value, bit for bit, also on
    // the texts it hands back to strtod.
    const char* textos[] = {"41.4500000000\xc2\xbaN", "1.9030015665\xc2\xba" "E", "900.0", "-999.0", "-.5", "0.1",
                            "123456789012345678901234567890", "4.9e-324", "2.4703282292062328e-324", "1e-400",
                            "1e400", "-1e400", "1e", "1e+", "1.", ".", "-", "", "-0x1A", "0x1p3", "+5", " 7",
                            "inf", "-nan", "7,5", "3000.5abc", "-0.0", "999999999999999", "0.000000000000001",
                            "9007199254740993", "900719925474099.3", "1234567890123456.", "0000000000000012.5",
                            "41.4500024", "-1.9000245", "12..5", "1.2.3", "5-"};
    // Bits are compared because == would take -0.0 for 0.0 and would reject a NaN even against
    // itself.
    for (const char* t : textos)
        EXPECT_EQ(std::bit_cast<uint64_t>(DString::Texto_a_Double(t, false)),
                  std::bit_cast<uint64_t>(std::strtod(t, nullptr)))
            << "'" << t << "'";
    // Decimals of 1 to 17 digits, the point anywhere: the short ones are read by
    // division, the others by the library, and all must round alike.
    uint64_t semilla = 12345;
    // The fixed seed gives the same texts on every run. The low 33 bits are dropped because in a
    // generator of this kind they repeat in short cycles.
    const auto siguiente = [&semilla] {
        semilla = semilla * 6364136223846793005u + 1442695040888963407u;
        return semilla >> 33;
    };
    for (int k = 0; k < 200000; k++) {
        std::string t = siguiente() % 2 ? "-" : "";
        const int cifras = 1 + int(siguiente() % 17);
        const int punto = int(siguiente() % unsigned(cifras + 1));
        for (int i = 0; i < cifras; i++) {
            // A punto of 0 or of cifras puts in no point, so whole numbers are covered too.
            if (i == punto && i > 0) t += '.';
            t += char('0' + siguiente() % 10);
        }
        ASSERT_EQ(std::bit_cast<uint64_t>(DString::Texto_a_Double(t.c_str(), false)),
                  std::bit_cast<uint64_t>(std::strtod(t.c_str(), nullptr)))
            << "'" << t << "'";
    }
}

TEST(DString, ExtractWords)
{
    struct Case {
        const char* texto;
        const char* palabra;
        const char* resto;
    };
    // The first blank ends the word even when nothing stands before it: " abc" gives an empty word
    // and loses that one blank.
    for (const Case& c : {Case{"abc def", "abc", "def"}, Case{"abc", "abc", ""}, Case{" abc", "", "abc"},
                          Case{"a b c", "a", "b c"}}) {
        DString s(c.texto), w("previous");
        s >> w;
        EXPECT_EQ(w, c.palabra) << c.texto;
        EXPECT_EQ(s, c.resto) << c.texto;
    }
    DString vacia, w("kept");
    vacia >> w;
    EXPECT_EQ(w, "kept");
    DString nums("12 x");
    int v = 0;
    nums >> v;
    EXPECT_EQ(v, 12);
    EXPECT_EQ(nums, "x");
}

TEST(DString, ComparisonWithNullAndEmpty)
{
    DString vacia, texto("abc");
    // A string without a buffer equals null here but not an empty text, whereas Compara gives 0
    // for both.
    EXPECT_EQ(vacia.Compara_N("", 3), 1);
    EXPECT_EQ(vacia.Compara_N(nullptr, 3), 0);
    EXPECT_EQ(texto.Compara_N(nullptr, 3), 1);
    EXPECT_EQ(texto.Compara_N("abd", 2), 0);
    EXPECT_EQ(vacia.Compara("x"), -1);
    EXPECT_EQ(texto.Compara(""), 1);
    EXPECT_EQ(vacia.Compara_Sin_Mayusculas(""), 0);
    EXPECT_EQ(vacia.Compara_Sin_Mayusculas("x"), 1);
    EXPECT_EQ(texto.Compara_Sin_Mayusculas("ABC"), 0);
    EXPECT_TRUE(texto == "abc");
    EXPECT_TRUE("abc" == texto);
    EXPECT_TRUE(vacia == DString(""));
    EXPECT_TRUE(DString("a") < DString("b"));
    EXPECT_TRUE(DString("b") > DString("a"));
    EXPECT_EQ(Compara_N_Sin_Mayusculas("ABcd", "abCe", 3), 0);
}

TEST(DString, EqualityOnEitherSide)
{
    // == and != give Compara's answer whichever side the C text or DString is on.
    const DString sin_buffer, vacia(""), texto("abc");
    const struct {
        const DString& s;
        const char* t;
        bool igual;
    } casos[] = {
        {sin_buffer, nullptr, true}, {sin_buffer, "", true}, {vacia, nullptr, true},  {vacia, "", true},
        {texto, nullptr, false},     {texto, "", false},     {sin_buffer, "abc", false}, {texto, "abc", true},
        {texto, "abd", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.s.c_str()) + " / " + (c.t ? c.t : "null"));
        // A null makes d a string without a buffer and "" one with an empty buffer, so the
        // pairings of the two kinds are compared as DStrings as well.
        const DString d(c.t);
        EXPECT_EQ(c.s == c.t, c.igual);
        EXPECT_EQ(c.t == c.s, c.igual);
        EXPECT_EQ(c.s != c.t, !c.igual);
        EXPECT_EQ(c.t != c.s, !c.igual);
        EXPECT_EQ(c.s == d && d == c.s, c.igual);
        EXPECT_EQ(c.s != d || d != c.s, !c.igual);
    }
}

TEST(DString, RawAccess)
{
    DString s;
    // Writing by index past the end makes the buffer grow, with room for a NUL behind the new
    // character: 4 + 1 = 5 bytes.
    s[3] = 'x';
    EXPECT_GE(s.Capacidad(), 5);
    DString t("abc");
    EXPECT_EQ(t.Caracter(1), 'b');
    // An index at the length or below zero gives NUL instead of reading outside the text.
    EXPECT_EQ(t.Caracter(3), '\0');
    EXPECT_EQ(t.Caracter(-1), '\0');
    t.Escribe_Bytes(1, "XY", 2);
    EXPECT_EQ(t, "aXY");
    // Buffer gives room for writing by hand; the NUL from strcpy ends the text, and no further
    // call is needed before it is used.
    char* b = t.Buffer(50);
    std::strcpy(b, "filled");
    EXPECT_EQ(t, "filled");
    DString otro;
    t.Traspasa(otro);
    EXPECT_EQ(otro, "filled");
    EXPECT_TRUE(t.Es_Vacia());
}

TEST(DString, WideConversions)
{
    DUString w("Ñandú");
    // Seven UTF-8 bytes become five UTF-16 units, since Ñ and ú take two bytes each.
    ASSERT_EQ(w.Longitud(), 5);
    EXPECT_EQ(w.c_str()[0], u'Ñ');
    EXPECT_EQ(w.c_str()[4], u'ú');
    DUString latin("\xD1" "a", -1, 0); // not UTF-8: read as Windows-1252
    EXPECT_EQ(latin.c_str()[0], u'Ñ');
    DString s;
    s.Asigna_Wide(u"Grüße", -1);
    EXPECT_EQ(s, "Grüße");
    s.Asigna_Wide(nullptr, 0);
    EXPECT_TRUE(s.Es_Vacia());
}

TEST(TPalabrasStr, SplitsInPlace)
{
    struct Case {
        const char* texto;
        bool vacias;
        int max;
        std::vector<std::string> palabras;
    };
    // With vacias true, the empty words between separators are kept. A max above 0 limits the
    // number of words, and the last one takes the rest as it stands: "a  b c" with 2 gives "a" and
    // " b c", the second blank staying in front. An empty text still gives one empty word.
    const Case casos[] = {
        {"a  b", false, 0, {"a", "b"}},
        {"a  b", true, 0, {"a", "", "b"}},
        {"a ", false, 0, {"a"}},
        {"a ", true, 0, {"a", ""}},
        {" a", false, 0, {"a"}},
        {"", false, 0, {""}},
        {"a b c d", false, 2, {"a", "b c d"}},
        {"a  b c", false, 2, {"a", " b c"}},
        {"a  b c", true, 3, {"a", "", "b c"}},
        {"  a  b  ", false, 0, {"a", "b"}},
    };
    for (const Case& c : casos) {
        DString s(c.texto);
        TPalabrasStr p(s, " ", c.max, c.vacias);
        ASSERT_EQ(p.Num_Palabras(), static_cast<int>(c.palabras.size())) << "'" << c.texto << "'";
        for (int i = 0; i < p.Num_Palabras(); i++) EXPECT_EQ(p.Palabra(i), c.palabras[i]) << c.texto;
        EXPECT_FALSE(p.Indice_Valido(p.Num_Palabras()));
    }
    // Several separators, and none.
    DString varios("a,b;c d");
    TPalabrasStr p(varios, ",;", 0, false);
    ASSERT_EQ(p.Num_Palabras(), 3);
    // The blank is not among the separators, so c d stays one word; std::string makes this a
    // comparison of texts and not of pointers.
    EXPECT_EQ(p.Palabra(2), std::string("c d"));
    DString ninguno("a b");
    EXPECT_EQ(TPalabrasStr(ninguno, "", 0, false).Num_Palabras(), 1);
}

TEST(TPalabrasStr, ManyWordsUseAllocatedTable)
{
    DString s;
    for (int i = 0; i < 60; i++) s << i << ',';
    TPalabrasStr p(s, ",", 0, false);
    // A comma follows each number, and the last one must not add a 61st, empty word.
    ASSERT_EQ(p.Num_Palabras(), 60);
    EXPECT_STREQ(p.Palabra(0), "0");
    EXPECT_STREQ(p.Palabra(59), "59");
}
