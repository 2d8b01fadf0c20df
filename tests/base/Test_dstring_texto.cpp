/*
 * Exercises the editing side of DString: searching, cutting, replacing, trimming, splitting, hex
 * conversion and changes of case and accents. Most tests walk a table of inputs with the expected
 * text or result and print the input when a row fails. Searches return a byte index or -1, so a
 * letter such as é takes two positions. The editing methods change the string itself, while
 * Sub_Texto and its relatives and Texto_Hex return a new one. Case and accent methods read letters
 * as UTF-8 and take a byte that is not valid UTF-8 as a single Latin-1 letter.
 */
#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parts of a split joined with "|".
std::string Partes(const Vector<DString>& v)
{
    std::string out;
    for (int i = 0; i < v.Num(); i++) {
        if (i) out += "|";
        out += v.Elem(i).c_str();
    }
    return out;
}

} // namespace

TEST(Dstring_texto, character_searches)
{
    const DString s("a(b)c(d)e");
    EXPECT_EQ(s.Busca_Caracter('('), 1);
    EXPECT_EQ(s.Busca_Caracter('z'), -1);
    // Searching for NUL finds the terminator, so the answer is the length, 9 here and 0 for a
    // string without a buffer.
    EXPECT_EQ(s.Busca_Caracter('\0'), 9);
    EXPECT_EQ(s.Busca_Caracter_Desde(2, '('), 5);
    // The e is at index 8, so a start at 9 is on the terminator and one at 10 beyond it; both give
    // -1.
    EXPECT_EQ(s.Busca_Caracter_Desde(9, 'e'), -1);
    EXPECT_EQ(s.Busca_Caracter_Desde(10, 'a'), -1);
    EXPECT_EQ(s.Busca_Caracter_Ultimo('('), 5);
    EXPECT_EQ(s.Cuenta_Caracter('('), 2);
    EXPECT_EQ(s.Busca("c("), 4);
    EXPECT_EQ(s.Busca("x"), -1);

    const DString none;
    EXPECT_EQ(none.Busca_Caracter('a'), -1);
    EXPECT_EQ(none.Busca_Caracter('\0'), 0);
    EXPECT_EQ(none.Busca_Caracter_Ultimo('a'), -1);
    EXPECT_EQ(none.Busca("a"), -1);
    EXPECT_EQ(none.Busca_Caracter_En('a', 5), -1);
    EXPECT_EQ(none.Cuenta_Caracter('a'), 0);

    DString bytes;
    // Six bytes go in: ab, a NUL, cd and the NUL of the literal. The first NUL ends the text for
    // Busca_Caracter, while Busca_Caracter_En takes a byte count: 5 reaches the c at index 3, and
    // 3 stops just before it.
    bytes.Escribe_Bytes(0, "ab\0cd", 6);
    EXPECT_EQ(bytes.Busca_Caracter('c'), -1);
    EXPECT_EQ(bytes.Busca_Caracter_En('c', 5), 3); // past the NUL
    EXPECT_EQ(bytes.Busca_Caracter_En('c', 3), -1);
}

TEST(Dstring_texto, busca_caracter_sb_passes_over_multibyte_bytes)
{
    // "é" is C3 A9; a lone 0xA9 byte is a character of its own.
    const DString s("x\xC3\xA9y\xA9z\xC3");
    EXPECT_EQ(s.Busca_Caracter_SB(0, 'y'), 3);
    // The A9 at index 2 is the second byte of é and is passed over, so the lone one at 4 is found.
    EXPECT_EQ(s.Busca_Caracter_SB(0, '\xA9'), 4);
    // With no byte after it, the last C3 cannot begin a letter and counts as a character, unlike
    // the C3 at index 1.
    EXPECT_EQ(s.Busca_Caracter_SB(0, '\xC3'), 6);
    EXPECT_EQ(s.Busca_Caracter_SB(5, 'y'), -1);
    EXPECT_EQ(s.Busca_Caracter_SB(0, 'x'), 0);
}

TEST(Dstring_texto, busca_parentesis)
{
    struct Caso {
        const char* texto;
        bool found;
        int open, close;
    };
    // The last ( is taken, then the first ) after it: f(a(b)c) gives 3 and 5. Without a ( the
    // search runs from the beginning, so x)y) is found with -1 and 1. In a)b(c nothing closes
    // after index 3, so it fails although a ) stands earlier.
    for (const Caso& c : std::vector<Caso>{{"f(a(b)c)", true, 3, 5},
                                           {"x)y)", true, -1, 1},
                                           {"a(b", false, 1, -1},
                                           {"a)b(c", false, 3, -1},
                                           {"abc", false, -1, -1}}) {
        int open = 99, close = 99;
        EXPECT_EQ(DString(c.texto).Busca_Parentesis(open, close), c.found) << c.texto;
        if (c.found) {
            EXPECT_EQ(open, c.open) << c.texto;
            EXPECT_EQ(close, c.close) << c.texto;
        }
    }
}

TEST(Dstring_texto, busca_ex_options)
{
    // whole asks for a non-word character or an end of the text on both sides of the match, so x1
    // is found in "a x1" but not in ax1 or x10. nocase and noaccents are separate: É matches E
    // without nocase, but é matches E only with both.
    struct Caso {
        const char* texto;
        const char* patron;
        int start;
        bool whole, nocase, noaccents;
        int expected;
    };
    // Folding shortens the text, yet the index returned must fit the original. In "ñandú ñu" two
    // accented letters of two bytes each come before the match, so the answer is 8 and not the 6
    // it has in "nandu nu".
    for (const Caso& c : std::vector<Caso>{
             {"un café", "CAFE", 0, false, true, true, 3},
             {"un CAFÉ", "CAFE", 0, false, false, true, 3},
             {"un café", "CAFE", 0, false, true, false, -1}, // é is not an ASCII letter
             {"x1 y", "x1", 0, true, false, false, 0},
             {"ax1", "x1", 0, true, false, false, -1},
             {"x10", "x1", 0, true, false, false, -1},
             {"x00", "x0", 0, true, false, false, -1},
             {"a x1", "x1", 0, true, false, false, 2},
             {"x1 x1", "x1", 1, true, false, false, 3},
             {"abcabc", "bc", 2, false, false, false, 4},
             {"abc", "bc", 5, false, true, false, -1},
             {"ñandú ñu", "NU", 0, true, true, true, 8},  // index of the byte in the original
             {"él_es", "EL ES", 0, false, true, true, 0}, // "_" folds to a blank
             {"Øre", "\xC3\x98RE", 0, false, true, true, 0},
             {"\xE9t\xE9", "ETE", 0, false, true, true, 0}, // lone Latin-1 bytes fold too
             {"é", "\xC3", 0, false, false, false, 0},
         }) {
        const DString s(c.texto);
        EXPECT_EQ(s.Busca_Ex(c.patron, c.start, c.whole, c.nocase, c.noaccents), c.expected)
            << c.texto << " / " << c.patron;
    }
    EXPECT_EQ(DString().Busca_Ex("a", 0, false, false, false), -1);
    EXPECT_EQ(DString("a").Busca_Ex(nullptr, 0, true, true, true), -1);
}

TEST(Dstring_texto, editing_in_place)
{
    DString s("a=b=c");
    DString key, value;
    // The first = splits, so later ones stay in the value. The key may not be empty: =x fails, as
    // does a text without any =.
    EXPECT_TRUE(s.Separa_Clave_Valor(key, value));
    EXPECT_EQ(key, "a");
    EXPECT_EQ(value, "b=c");
    EXPECT_FALSE(DString("=x").Separa_Clave_Valor(key, value));
    EXPECT_FALSE(DString("x").Separa_Clave_Valor(key, value));

    s = "one,two";
    // Returns the index of the cut and drops the separator with all that follows, so a second call
    // finds none.
    EXPECT_EQ(s.Corta_En(','), 3);
    EXPECT_EQ(s, "one");
    EXPECT_EQ(s.Corta_En(','), -1);

    s = "a-b-c";
    EXPECT_TRUE(s.Borra_Caracter('-'));
    EXPECT_EQ(s, "ab-c");
    EXPECT_FALSE(s.Borra_Caracter('x'));
    // Takes out every match, whereas Borra_Caracter above removed the first one alone.
    s.Borra_Caracteres('-');
    EXPECT_EQ(s, "abc");
    s = "a b\tc\r\n";
    s.Borra_Caracteres_De(" \t\r\n");
    EXPECT_EQ(s, "abc");
    s = "&File&";
    // Only an & at the front is left out; the one at the end stays as text.
    EXPECT_STREQ(s.Sin_Ampersand(), "File&");

    s = "ac";
    s.Inserta_En(1, "b");
    s.Inserta_En(3, "d"); // at the length: appends
    s.Inserta_En(9, "x"); // beyond: nothing
    EXPECT_EQ(s, "abcd");
    // The inserted text lies in the buffer being shifted, so it has to be kept aside or allowed
    // for; otherwise the copy would read bytes that have already moved.
    s.Inserta_En(0, s.c_str()); // from its own buffer
    EXPECT_EQ(s, "abcdabcd");
    s.Quita_Inicio(6);
    EXPECT_EQ(s, "cd");
    // A count above the length empties the text instead of reaching past its end.
    s.Quita_Inicio(9);
    EXPECT_EQ(s, "");
}

TEST(Dstring_texto, reemplaza)
{
    struct Caso {
        const char* texto;
        const char* viejo;
        const char* nuevo;
        bool whole;
        const char* resultado;
        int cuenta;
    };
    // When the new text contains the old one, it is not searched again: aa becomes abab with a
    // count of 2. When it does not, a match that a replacement creates is taken too: aaab goes to
    // aab, ab and b, which counts 3. Replacing a text by itself counts 0.
    for (const Caso& c : std::vector<Caso>{
             {"aa", "a", "ab", false, "abab", 2},
             {"aaab", "ab", "b", false, "b", 3},
             {"x x", "x", "x", false, "x x", 0},
             {"a ab a", "a", "c", true, "c ab c", 2},
             {"hello", "l", "", false, "heo", 2},
             {"abc", "z", "y", false, "abc", 0},
             {"abab", "ab", "xaby", false, "xabyxaby", 2},
         }) {
        DString s(c.texto);
        EXPECT_EQ(s.Reemplaza(c.viejo, c.nuevo, c.whole), c.cuenta) << c.texto;
        EXPECT_EQ(s, c.resultado) << c.texto;
    }

    DString s("banana");
    EXPECT_EQ(s.Reemplaza_Caracter('a', 'o'), 3);
    EXPECT_EQ(s, "bonono");
    EXPECT_EQ(s.Reemplaza_Caracter('o', 'o'), 0);
    // NUL is refused, since replacing the terminator would leave the text without an end.
    EXPECT_EQ(s.Reemplaza_Caracter('\0', 'x'), 0);
    EXPECT_EQ(s, "bonono");
}

TEST(Dstring_texto, trimming)
{
    struct Caso {
        const char* texto;
        void (DString::*op)();
        const char* resultado;
    };
    // Quita_Espacios takes blanks alone, so "\t a\t " loses just its last blank: a tab stops it at
    // either end. Quita_Espacios_Tabs goes through both kinds.
    for (const Caso& c : std::vector<Caso>{{"  a b  ", &DString::Quita_Espacios, "a b"},
                                           {"   ", &DString::Quita_Espacios, ""},
                                           {"\t a\t ", &DString::Quita_Espacios, "\t a\t"},
                                           {"\t a\t ", &DString::Quita_Espacios_Tabs, "a"},
                                           {"\r\nx\n\r", &DString::Quita_Saltos, "x"},
                                           {"\n\r\n", &DString::Quita_Saltos, ""}}) {
        DString s(c.texto);
        (s.*c.op)();
        EXPECT_EQ(s, c.resultado) << c.texto;
    }
}

TEST(Dstring_texto, quoted_and_bracketed_texts)
{
    struct Caso {
        const char* texto;
        bool (DString::*op)();
        bool result;
        const char* resultado;
    };
    // A false result can still come with a changed text: abc) loses its closing parenthesis, while
    // (abc and )abc stay. What follows the closing parenthesis is dropped, as the d in "(a(b)c)
    // d". For square brackets the first ] ends the text, so [a]b] gives a. The HTML body needs its
    // tags in upper case and in order, and loses the line breaks next to them.
    for (const Caso& c : std::vector<Caso>{
             {"(abc)", &DString::Quita_Parentesis, true, "abc"},
             {"(a(b)c) d", &DString::Quita_Parentesis, true, "a(b)c"},
             {"abc)", &DString::Quita_Parentesis, false, "abc"},
             {")abc", &DString::Quita_Parentesis, false, ")abc"},
             {"(abc", &DString::Quita_Parentesis, false, "(abc"},
             {"[a]b]", &DString::Quita_Corchetes, true, "a"},
             {"a]", &DString::Quita_Corchetes, false, "a"},
             {"x<BODY>\r\nhi\r\n</BODY>", &DString::Extrae_Cuerpo_HTML, true, "hi"},
             {"</BODY><BODY>", &DString::Extrae_Cuerpo_HTML, false, "</BODY><BODY>"},
             {"<body>a</body>", &DString::Extrae_Cuerpo_HTML, false, "<body>a</body>"},
         }) {
        DString s(c.texto);
        EXPECT_EQ((s.*c.op)(), c.result) << c.texto;
        EXPECT_EQ(s, c.resultado) << c.texto;
    }

    struct Comillas {
        const char* texto;
        char q;
        bool result;
        const char* resultado;
    };
    // A q of 0 stands for the double quote, and blanks outside the quotes go too. A quote just at
    // the end is removed although the result is false, one just at the start stays, and a lone
    // quote is taken as the closing one.
    for (const Comillas& c : std::vector<Comillas>{{" \"a b\" ", 0, true, "a b"},
                                                   {"a b\"", 0, false, "a b"},
                                                   {"\"a b", 0, false, "\"a b"},
                                                   {"'x'", '\'', true, "x"},
                                                   {"", 0, false, ""},
                                                   {"\"", 0, false, ""}}) {
        DString s(c.texto);
        EXPECT_EQ(s.Quita_Comillas(c.q), c.result) << c.texto;
        EXPECT_EQ(s, c.resultado) << c.texto;
    }
}

TEST(Dstring_texto, substrings)
{
    const DString hello("hello");
    struct Caso {
        DString r;
        const char* expected;
    };
    // Sub_Texto leaves out its end index, so 1 and 3 give el; for Sub_Texto_N the 3 is a count and
    // gives ell. Sub_Texto_Hasta includes its last index, with -1 meaning up to the end. An end
    // past the length is cut to it, while a start outside the text or behind the end gives an
    // empty result.
    for (const Caso& c : std::vector<Caso>{
             {Sub_Texto(hello, 1, 3), "el"},
             {Sub_Texto(hello, 3, 99), "lo"},
             {Sub_Texto(hello, -1, 3), ""},
             {Sub_Texto(hello, 6, 9), ""},
             {Sub_Texto(hello, 3, 2), ""},
             {Sub_Texto(DString(), 0, 2), ""},
             {Sub_Texto_N(hello, 1, 3), "ell"},
             {Sub_Texto_Hasta(hello, 1, -1), "ello"},
             {Sub_Texto_Hasta(hello, 1, 2), "el"},
             {Sub_Texto_Hasta(hello, 3, 1), ""},
         })
        EXPECT_EQ(c.r, c.expected);
}

TEST(Dstring_texto, hexadecimal_round_trip)
{
    DString s("AB\0C");
    // The constructor takes a C string and stops at the NUL, so all five bytes are written here.
    s.Escribe_Bytes(0, "AB\0C", 5);
    // The count of 4 carries the conversion past the NUL inside; -1 takes the length of the text
    // instead.
    EXPECT_EQ(Texto_Hex(s, 4), "41420043");
    EXPECT_EQ(Texto_Hex(DString("\xFF\x01"), -1), "FF01");

    DString hex("41420043");
    int n = 0;
    ASSERT_TRUE(hex.Hex_A_Bytes(n));
    EXPECT_EQ(n, 4);
    // Five bytes are compared to check that a NUL follows the four decoded ones.
    EXPECT_EQ(std::string(hex.Datos(), 5), std::string("AB\0C\0", 5));
    hex.Bytes_A_Hex(4);
    EXPECT_EQ(hex, "41420043");

    DString lower("ff0a");
    ASSERT_TRUE(lower.Hex_A_Bytes(n));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(static_cast<unsigned char>(lower.Caracter(0)), 0xFF);
    EXPECT_EQ(lower.Caracter(1), '\n');

    DString odd("ABC");
    // The 7 has to survive: a failed conversion leaves both the text and the count as they were.
    n = 7;
    EXPECT_FALSE(odd.Hex_A_Bytes(n));
    EXPECT_EQ(odd, "ABC");
    EXPECT_EQ(n, 7);

    DString empty;
    EXPECT_TRUE(empty.Hex_A_Bytes(n));
    EXPECT_EQ(n, 0);
    empty.Bytes_A_Hex(4);
    EXPECT_EQ(empty, "");
}

TEST(Dstring_texto, tests_of_characters)
{
    // An empty text passes, as it has no character that is not a digit, and a sign makes the test
    // fail.
    for (auto [t, numero] :
         std::vector<std::pair<const char*, bool>>{{"0123", true}, {"", true}, {"12a", false}, {"-1", false}})
        EXPECT_EQ(DString(t).Es_Numero(), numero) << t;
    for (char c : std::string("azAZ09_")) EXPECT_TRUE(DString::Es_Caracter_Palabra(c)) << c;
    for (char c : std::string(" -.'\xE9")) EXPECT_FALSE(DString::Es_Caracter_Palabra(c)) << c;
}

TEST(Dstring_texto, case_changes)
{
    struct Caso {
        const char* texto;
        bool accents;
        const char* resultado;
    };
    // With accents false only ASCII letters change. With true, the lone bytes E0 and F1 become C0
    // and D1, each 32 lower, without growing into two-byte letters.
    for (const Caso& c : std::vector<Caso>{
             {"mañana él", false, "MAñANA éL"},
             {"mañana él", true, "MAÑANA ÉL"},
             {"çåøÿ", true, "çåøÿ"},           // other accented letters stay
             {"\xE0-\xF1", true, "\xC0-\xD1"}, // lone Latin-1 bytes stay single bytes
             {"日本x", true, "日本X"},
         }) {
        DString s(c.texto);
        s.Mayusculas(c.accents);
        EXPECT_EQ(s, c.resultado) << c.texto;
    }

    DString s("ABC Def");
    // The argument says whether the first letter is lowered as well; with false the A stays.
    s.A_Minusculas(false);
    EXPECT_EQ(s, "Abc def");
    s.A_Minusculas(true);
    EXPECT_EQ(s, "abc def");
    s.Primera_Mayuscula();
    EXPECT_EQ(s, "Abc def");
    s = "&file";
    s.Primera_Mayuscula();
    EXPECT_EQ(s, "&File");
    s = "éa";
    // The first letter is é, which is not ASCII, so nothing changes: the a behind it is not raised
    // in its place.
    s.Primera_Mayuscula();
    EXPECT_EQ(s, "éa");
}

TEST(Dstring_texto, accent_tables)
{
    // Both tables reduce accented vowels and ñ to plain letters but differ on the rest. The search
    // fold leaves other letters alone and turns the apostrophe, hyphen and underscore into blanks.
    // Accent removal keeps those signs, writes s for ß and puts one hyphen for each other letter,
    // not for each byte: 日本 is six bytes and gives two.
    struct Caso {
        const char* texto;
        const char* plegado;     // search fold
        const char* sin_acentos; // accent removal
    };
    for (const Caso& c : std::vector<Caso>{
             {"Ñandú", "Nandu", "Nandu"},
             {"Øre", "Øre", "-re"},
             {"ÀÁÂÄ àáâä ÈÉÊË èéêë", "AAAA aaaa EEEE eeee", "AAAA aaaa EEEE eeee"},
             {"ÌÍÎÏìíîïÒÓÔÖòóôöÙÚÛÜùúûü", "IIIIiiiiOOOOooooUUUUuuuu", "IIIIiiiiOOOOooooUUUUuuuu"},
             {"ÃÅÆÇÕÝãåæçõý", "ÃÅÆÇÕÝãåæçõý", "------------"},
             {"Straße", "Straße", "Strase"},
             {"l'a-b_c", "l a b c", "l'a-b_c"},
             {"日本", "日本", "--"},
             {"\xE9t\xE9\xFF", "ete\xFF", "ete-"}, // bytes that are not UTF-8
         }) {
        DString s(c.texto);
        // Normaliza returns whether it changed anything, so the expected answer follows from
        // comparing the two texts.
        EXPECT_EQ(s.Normaliza(), std::string(c.texto) != c.plegado) << c.texto;
        EXPECT_EQ(s, c.plegado) << c.texto;
        s = c.texto;
        s.Quita_Acentos();
        EXPECT_EQ(s, c.sin_acentos) << c.texto;
    }
    DString none;
    EXPECT_FALSE(none.Normaliza());
    none.Quita_Acentos();
    EXPECT_EQ(none.Datos(), nullptr);
}

TEST(Dstring_texto, separa_rules)
{
    struct Caso {
        const char* texto;
        const char* seps;
        int max;
        bool keep;
        const char* partes;
        int num;
    };
    // A separator at the front stays in the first part when empty parts are not kept, so ",a"
    // remains whole. One at the end adds no part even when they are kept, and an empty text gives
    // no parts at all. With a max of 2 the last part takes the rest unsplit: a|b,c.
    for (const Caso& c : std::vector<Caso>{
             {"a,,b", ",", -1, false, "a|b", 2},
             {"a,,b", ",", -1, true, "a||b", 3},
             {",a", ",", -1, false, ",a", 1},
             {",a", ",", -1, true, "|a", 2},
             {"a,", ",", -1, false, "a", 1},
             {"a,", ",", -1, true, "a", 1},
             {"a,b,c", ",", 2, false, "a|b,c", 2},
             {"a,b,c", ",", 1, true, "a,b,c", 1},
             {"a,b;c d", ",; ", -1, false, "a|b|c|d", 4},
             {"", ",", -1, true, "", 0},
             {"abc", ",", -1, false, "abc", 1},
         }) {
        Vector<DString> v;
        // The old entry must be gone afterwards, as Separa replaces the contents of the vector.
        v.Anyadir("old");
        EXPECT_TRUE(DString(c.texto).Separa(c.seps, v, c.max, c.keep));
        EXPECT_EQ(v.Num(), c.num) << c.texto;
        EXPECT_EQ(Partes(v), c.partes) << c.texto << " max " << c.max << " keep " << c.keep;
    }

    Vector<DString> v;
    // Each part is trimmed as well, and the empty one between the two commas is left out.
    DString(" a , b ,, c ").Separa_Y_Limpia(",", v, -1);
    EXPECT_EQ(Partes(v), "a|b|c");
}

TEST(Dstring_texto, busca_siguiente_campo)
{
    struct Caso {
        const char* texto;
        int expected;
    };
    // The result is the index where the next field begins, after a run of separators: in "ab, ,cd"
    // indexes 2 to 4 are passed and 5 is returned. A comma inside quotes does not count, so the
    // field after "a,b" starts at 6. With nothing behind the separators, or a quote left open, the
    // answer is -1.
    for (const Caso& c : std::vector<Caso>{
             {"ab, ,cd", 5}, {"\"a,b\",c", 6}, {"abc", -1}, {"abc,, ", -1}, {",x", 1}, {"\"a,b", -1}})
        EXPECT_EQ(DString(c.texto).Busca_Siguiente_Campo(", "), c.expected) << c.texto;
    EXPECT_EQ(DString().Busca_Siguiente_Campo(","), -1);
}
