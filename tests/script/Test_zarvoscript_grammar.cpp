/*
 * Runs short scripts through the tokenizer and the parser and compares what comes out, flattened
 * to one line of text, with tables of expected strings. Small helpers each fill a fresh root
 * token, then return its text or the message of the exception thrown, so a table row is just a
 * script and a string. Later tests build tokens by hand to check their display texts, and compare
 * a direct rounding of doubles with the result of writing them as text and reading them back.
 */
#include "script/Zarvoscript_grammar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iomanip>
#include <random>
#include <string>

namespace {

// Joins the texts of the root's direct children with " | "; the root itself is not printed.
std::string Tokens(const char* script)
{
    TTokenCS raiz;
    Separa_Tokens(script, raiz);
    std::string s;
    for (int i = 0; i < raiz.Num_Hijos(); i++) s += std::string(i ? " | " : "") + Texto_Token(raiz.Hijo(i)).c_str();
    return s;
}

// Returns an empty string when the script is accepted. An exception of another type is not caught
// here and fails the test that called it.
std::string Error_Lexico(const char* script)
{
    TTokenCS raiz;
    try {
        Separa_Tokens(script, raiz);
    } catch (const TXErrorScript& e) {
        return e.mensaje.c_str();
    }
    return "";
}

std::string Arbol(const char* script)
{
    TTokenCS raiz;
    Analiza_Script(script, raiz);
    return Texto_Arbol(raiz).c_str();
}

// The two exception types give different results, so a table row also fixes which one a script
// raises.
std::string Error_Sintactico(const char* script)
{
    TTokenCS raiz;
    try {
        Analiza_Script(script, raiz);
    } catch (const TXErrorScript& e) {
        return e.mensaje.c_str();
    } catch (const TXErrorVectoresDG&) {
        return "index error";
    }
    return "";
}

} // namespace

TEST(Zarvoscript_lexer, TokensOfTexts)
{
    // Neighbouring strings merge into one token whichever quotes they use, and an unknown escape
    // such as \q vanishes with its letter. A comment left open runs to the end of the script
    // without an error.
    const struct {
        const char* script;
        const char* tokens;
    } casos[] = {
        {"a+=b", "word a | += | word b"},
        {"a=-1", "word a | = | - | num 1"},
        {"x >= -1", "word x | >= | - | num 1"},
        {"x++", "word x | ++"},
        {"!!a", "! | ! | word a"},
        {"3.14", "num 3.14"},
        {"x = .5", "word x | = | num .5"},
        {"a.b", "word a | . | word b"},
        {"a.5", "word a | num .5"},
        {"0x1F 2x 007", "num 0x1F | num 2x | num 007"},
        {"\"ab\" 'cd' \"e\"", "\"string\" abcde"},
        {"'a\\qb' \"\\\"\\\\\\n\"", "\"string\" ab\"\\\n"},
        {"True true false", "word True | num 1 | num 0"},
        {"for while if else do return function", "for | while | if | else | do | return | function decl"},
        {"f(a, [1]); {}", "word f | ( | word a | , | [ | num 1 | ] | ) | ; | { | }"},
        {"a // b\nc /* d */ e", "word a | word c | word e"},
        {"a /* open", "word a"},
        {"a<<b>>c!=d", "word a | tipo=30 | word b | tipo=31 | word c | != | word d"},
        {"año_2", "word año_2"},
    };
    for (const auto& c : casos) EXPECT_EQ(Tokens(c.script), c.tokens) << c.script;
}

TEST(Zarvoscript_lexer, TokensKeepTheirOffsets)
{
    TTokenCS raiz;
    // Both offsets are inclusive and count from the start of the script: the string spans 5 to 9
    // with its quotes, and 3.5 spans 13 to 15 because the newline and the space before it count
    // too.
    Separa_Tokens("ab = \"x y\";\n 3.5", raiz);
    // Stops the test here on a wrong count, since the loop below reads five children.
    ASSERT_EQ(raiz.Num_Hijos(), 5);
    const int esperados[][2] = {{0, 1}, {3, 3}, {5, 9}, {10, 10}, {13, 15}};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(raiz.Hijo(i).inicio, esperados[i][0]) << i;
        EXPECT_EQ(raiz.Hijo(i).fin, esperados[i][1]) << i;
    }
}

TEST(Zarvoscript_lexer, LexicalErrors)
{
    // The first row differs from the accepted "x >= -1" only by its spaces: without them the
    // symbols are taken together as ">=-", which is unknown.
    const struct {
        const char* script;
        const char* error;
    } casos[] = {
        {"x>=-1", "Syntax Error: Unknown symbol: >=-"},
        {"a @ b", "Syntax Error: Unknown symbol: @"},
        {"1e5", "Syntax Error"},
        {"12ab", "Syntax Error"},
        {"0x1G", "Syntax Error"},
        {"s = \"open", "Syntax Error"},
        {"s = 'a\\", "Syntax Error"},
        {". a", "Syntax Error"},
        {"a .", "Syntax Error"},
    };
    for (const auto& c : casos) EXPECT_EQ(Error_Lexico(c.script), c.error) << c.script;
}

TEST(Zarvoscript_parser, TreesOfScripts)
{
    // A semicolon wraps what precedes it in a "linea"; a last statement without one stays bare in
    // its parent. Hence "a = 1 else b = 2;" keeps the else inside the body of the if. A function
    // declared at the top level moves to a "functions" node at the end, while one inside braces
    // stays in place.
    const struct {
        const char* script;
        const char* arbol;
    } casos[] = {
        {"a = 1", "{} a = 1"},
        {"{ a = 1; }", "{} {} linea a = 1"},
        {"{ a = 1 }", "{} {} a = 1"},
        {"(a; b)", "{} () linea a linea b"},
        {"f(a, b);", "{} linea f  item, a item, b"},
        {"f(a);", "{} linea f  a"},
        {"a;;b;", "{} linea a linea linea b"},
        {"for (i = 0; i < 3; i++) x = x + i;",
         "{} linea for () linea i = 0 linea i < 3 linea i ++ {} linea x = x + i"},
        {"do { i++; } while (i < 3);", "{} linea do {} linea i ++ while () i < 3"},
        {"if (c) { a = 1; } else b = 2;", "{} linea if () c {} linea a = 1 else {} linea b = 2"},
        {"if (c) a = 1 else b = 2;", "{} linea if () c {} linea a = 1 else b = 2"},
        {"return (a + b);", "{} linea return () a + b"},
        {"function f(x) { return (x * 2); }; y = f(3);",
         "{} linea y = f  3 functions function decl f  x {} linea return () x * 2"},
        {"{ function g() { }; };", "{} linea {} linea function decl g  {}"},
        {"v[1][2];", "{} linea v [] 1 [] 2"},
    };
    for (const auto& c : casos) EXPECT_EQ(Arbol(c.script), c.arbol) << c.script;
}

TEST(Zarvoscript_parser, MalformedScripts)
{
    // Blocks need a semicolon after their closing brace, so "while (x) { a++; } b = 1;" is
    // refused, and return needs parentheses. A while without a body fails with the other exception
    // type.
    const struct {
        const char* script;
        const char* error;
    } casos[] = {
        {"( { ) }", "Syntax Error"},
        {")", "Syntax Error"},
        {"(", "Syntax Error"},
        {"{ a = [1; }", "Syntax Error"},
        {"do { i++; };", "Syntax Error"},
        {"while (x) { a++; } b = 1;", "Syntax Error"},
        {"return a + b;", "Syntax Error"},
        {"return;", "Syntax Error"},
        {"if c { a = 1; };", "Syntax Error"},
        {"function (x) { };", "Syntax Error"},
        {"while (x);", "index error"},
    };
    for (const auto& c : casos) EXPECT_EQ(Error_Sintactico(c.script), c.error) << c.script;
}

TEST(Zarvoscript_parser, DeepNestingIsRefusedBeforeTheTreeIsBuilt)
{
    const std::string hondo = std::string(100000, '(') + "1" + std::string(100000, ')') + ";";
    EXPECT_EQ(Error_Sintactico(hondo.c_str()), "Script too deeply nested");
    // A depth of 1000 is still accepted.
    const std::string justo = std::string(1000, '{') + std::string(1000, '}');
    EXPECT_EQ(Error_Sintactico(justo.c_str()), "");
    // Different brackets share one depth count: 500 braces and 501 square brackets make 1001, one
    // too many, though neither kind exceeds the limit alone.
    const std::string mezcla = std::string(500, '{') + std::string(501, '[') + std::string(501, ']') + std::string(500, '}');
    EXPECT_EQ(Error_Sintactico(mezcla.c_str()), "Script too deeply nested");
}

TEST(Zarvoscript_parser, DisplayTexts)
{
    // Types without a display name of their own show as "tipo=" and their number, followed by the
    // token's text if it has one.
    TTokenCS palabra(TK_Palabra, "x", 0, 0), numero(TK_Numero, "2", 0, 0), linea(TK_Sentencia, "", 0, 0);
    TTokenCS texto(TK_Texto, "", 0, 0), anyade(TK_Anyade, "", 0, 0), objeto(TK_Objeto, "$12", 0, 0);
    EXPECT_STREQ(Texto_Token(palabra).c_str(), "word x");
    EXPECT_STREQ(Texto_Token(numero).c_str(), "num 2");
    EXPECT_STREQ(Texto_Token(linea).c_str(), "linea");
    EXPECT_STREQ(Texto_Token(texto).c_str(), "\"string\"");
    EXPECT_STREQ(Texto_Token(anyade).c_str(), "tipo=30");
    EXPECT_STREQ(Texto_Token(objeto).c_str(), "tipo=15 $12");
    EXPECT_STREQ(Simbolo_Token(palabra, true).c_str(), "x");
}

TEST(Zarvoscript_numbers, RoundingWithoutTheTextGivesWhatTheTextReadsBack)
{
    // Uses EXPECT because ASSERT returns without a value, which a lambda returning double cannot
    // do.
    const auto Por_Texto = [](double v) {
        double r = 0;
        EXPECT_TRUE(Lee_Numero(Texto_Numero(v).c_str(), r)) << v;
        return r;
    };
    const auto Igual = [&](double v) {
        double r = 0;
        ASSERT_TRUE(Redondea_Numero(v, r)) << v;
        const double t = Por_Texto(v);
        // Comparing bytes tells -0.0 from 0.0, which == treats as equal.
        EXPECT_EQ(std::memcmp(&r, &t, sizeof r), 0) << std::setprecision(17) << v << " " << r << " " << t;
    };
    // Halves of the last decimal (odd multiples of 1/512) round to even as the text
    // does; signs and zeros keep theirs; 9e7 and above take the text's way.
    for (double v : {0.0, -0.0, 1e-9, -1e-9, 0.001953125, -0.001953125, 0.005859375, 1.0 / 3, -2.0 / 3, 0.1 + 0.2,
                     123456.123456785, 89999999.99999999, 9e7, -9e7, 134217728.00000001, 1e15 / 7, 1e300})
        Igual(v);
    std::mt19937_64 azar(5);
    for (int i = 0; i < 200000; i++) {
        const double u = std::uniform_real_distribution<double>(-1, 1)(azar);
        Igual(u);
        Igual(u * 9e7);
        // Dividing by 512 is exact, so odd numerators give true ties: 1/512 = 0.001953125 lies
        // midway between 0.00195312 and 0.00195313 and goes to the even one.
        Igual(double(int64_t(azar() % 2000000001) - 1000000000) / 512);
        // The shift leaves 53 bits, which a double holds exactly; the exponent then spreads the
        // values from about 9e15 down to tiny ones.
        Igual(std::ldexp(double(azar() >> 11), -int(azar() % 80)));
    }
    double r = 0;
    EXPECT_FALSE(Redondea_Numero(HUGE_VAL, r));
    EXPECT_FALSE(Redondea_Numero(std::nan(""), r));
}
