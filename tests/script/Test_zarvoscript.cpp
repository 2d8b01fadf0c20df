/*
 * Checks the script interpreter from outside: a script goes in through Ejecuta, and out come an
 * error text and the variables left behind, which helpers turn into strings for tables of cases.
 * Other tests look at who owns a value, at the limits on steps, time, nesting and text length, and
 * at the hook called during evaluation. Several tests keep one interpreter for many runs on
 * purpose, since variables and limits last from run to run while functions and the step count do
 * not. Two tests run each script with and without a hook and demand equal outcomes.
 */
#include "script/Zarvoscript.h"

#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "coords/Punto_proy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace {

// A variable as "kind value": numbers with 8 decimals.
std::string Variable(const TZarvoScript& script, const char* nombre)
{
    // Busca_Variable answers a negative index for an unknown name, which is told apart as "none"
    // from a variable that exists.
    const int i = script.Busca_Variable(nombre);
    if (i < 0) return "none";
    // A variable may hold an object of another class; the cast then gives null and the answer is
    // "object".
    const auto* v = dynamic_cast<const TVarZarvo*>(script.Variables().Elem(i).valor);
    if (!v) return "object";
    if (v->tipo == VZ_Texto) return std::string("text ") + v->texto.c_str();
    if (v->tipo == VZ_Coordenada) return "coord";
    DString t;
    t.Formatea("number %.8f", v->numero);
    return t.c_str();
}

// Runs the script and answers the variable, or "error: " and the error text.
std::string Corre(const char* script, const char* variable)
{
    // A new interpreter for each call, so that no case sees the variables or functions of another.
    TZarvoScript s;
    DString error;
    // On failure the variable is not looked at, so a case that expects an error may name one that
    // does not exist.
    if (!s.Ejecuta(script, error)) return std::string("error: ") + error.c_str();
    return Variable(s, variable);
}

// One row of a table: esperado is either the text made by Variable or "error: " followed by the
// full error text, line number included.
struct Caso {
    const char* script;
    const char* variable;
    const char* esperado;
};

// Uses EXPECT and prints the script, so one bad row is identified and the rest still run.
void Comprueba_Casos(const Caso* casos, size_t n)
{
    for (size_t i = 0; i < n; i++)
        EXPECT_EQ(Corre(casos[i].script, casos[i].variable), casos[i].esperado) << casos[i].script;
}

const char* const Indefinido = "error: Undef Error in TZarvoScriptBase::Ejecuta";

} // namespace

TEST(Zarvoscript_core, StatementsAndConditions)
{
    // Conditions drop the decimals of a number before testing it: 0.5 and -0.7 both become 0 and
    // count as false. A text is true unless it is empty. A "for" needs its step part, and a "do"
    // runs its body before the first test, so i = 9 ends at 10 although 9 < 3 is false. A last
    // statement without its semicolon is an error.
    const Caso casos[] = {
        {"x = 1;", "x", "number 1.00000000"},
        {"x = 1", "x", "error: Unknown token to execute"},
        {"{ x = 1 };", "x", "error: Unknown token to execute (line 1)"},
        {"y = 0; if (0.5) { y = 1; };", "y", "number 0.00000000"},
        {"y = 0; if (-0.7) { y = 1; };", "y", "number 0.00000000"},
        {"y = 0; if (\"\") { y = 1; };", "y", "number 0.00000000"},
        {"y = 0; if (\"a\") { y = 1; };", "y", "number 1.00000000"},
        {"c = 2; if (c) { y = 1; } else { y = 2; };", "y", "number 1.00000000"},
        {"c = 0; if (c) { y = 1; } else y = 2;", "y", "number 2.00000000"},
        {"n = 0; for (i = 0; i < 3; i++) { n = n + 1; };", "n", "number 3.00000000"},
        {"n = 0; for (i = 0; i < 3;) { n = n + 1; };", "n", Indefinido},
        {"n = 0; for (i = 0; i < 4; i++) n = n + i;", "n", "number 6.00000000"},
        {"i = 5; while (i > 0) { i--; };", "i", "number 0.00000000"},
        {"i = 9; do { i++; } while (i < 3);", "i", "number 10.00000000"},
        {"i = 0; do { i++; } while (i < 3);", "i", "number 3.00000000"},
        {"while (x);", "x", Indefinido},
        {"return (1);", "x", Indefinido},
        {"a b;", "a", "error: Syntax Error in linea linea a b (line 1)"},
        {"if (f) { };", "f", "error: Unknown variable 'f' (line 1)"},
        {"x = 1; ;; { y = 2; };", "y", "number 2.00000000"},
    };
    Comprueba_Casos(casos, std::size(casos));
}

// A run's error names the line of the script where it lies: the token's of a text
// that does not parse, the innermost statement's of one that fails as it runs.
TEST(Zarvoscript_core, AnErrorNamesItsLine)
{
    const struct {
        const char* script;
        const char* error;
    } casos[] = {
        {"x = 1;\ny = 2;\ns = \"open;\n", "Syntax Error (line 3)"},
        {"x = 1;\n\nz = 12ab;", "Syntax Error (line 3)"},
        {"a = 1;\r\n(b = 2;", "Syntax Error (line 2)"},
        {"x = 1;\r\nw = x @ 2;", "Syntax Error: Unknown symbol: @ (line 2)"},
        {"x = 1;\ny = q;\n", "Unknown variable 'q' (line 2)"},
        {"x = 1;\nif (x) {\n  y = 5 / 0;\n};", "Division by zero (line 3)"},
    };
    for (const auto& c : casos) {
        TZarvoScript s;
        DString error;
        EXPECT_FALSE(s.Ejecuta(c.script, error));
        EXPECT_STREQ(error.c_str(), c.error) << c.script;
    }
}

TEST(Zarvoscript_core, UserFunctions)
{
    // A function without a return may be called as a statement, where g() leaves x at 3, but its
    // call cannot be assigned. The number of arguments must match the declaration. Since a
    // parameter is an ordinary variable, calling f(1) overwrites the a = 5 set before it.
    const Caso casos[] = {
        {"function f(a) { return (a * 2); }; y = f(4);", "y", "number 8.00000000"},
        {"function f(a) { return (a * 2); }; y = f(1, 2);", "y",
         "error: Wrong number of variables in call to declfunction (line 1)"},
        {"a = 5; function f(a) { return (a); }; y = f(1);", "a", "number 1.00000000"},
        {"function f(a, b) { return (a - b); }; y = f(10, 4);", "y", "number 6.00000000"},
        {"function k() { return (7); }; y = k() + k();", "y", "number 14.00000000"},
        {"function g() { x = 1; }; y = g();", "y", "error: Value not accepted in assign. (line 1)"},
        {"function g() { x = 3; }; g();", "x", "number 3.00000000"},
        // Parameters are plain variables shared by every call: the inner calls leave n at 1.
        {"function f(n) { if (n < 2) { return (1); }; return (n * f(n - 1)); }; r = f(5);", "r",
         "number 1.00000000"},
        {"y = h(1);", "y", "error: Alone Functions not allowed (line 1)"},
    };
    Comprueba_Casos(casos, std::size(casos));

    // The function table belongs to one run.
    TZarvoScript s;
    DString error;
    ASSERT_TRUE(s.Ejecuta("function f(a) { return (a); }; y = f(2);", error)) << error.c_str();
    // The same interpreter is used again: f is gone in the second run, while y from the first run
    // is still there.
    EXPECT_FALSE(s.Ejecuta("z = f(3);", error));
    EXPECT_STREQ(error.c_str(), "Alone Functions not allowed (line 1)");
    EXPECT_EQ(Variable(s, "y"), "number 2.00000000");
}

TEST(Zarvoscript_expressions, Arithmetic)
{
    // Precedence is not that of C. Multiplication goes before division, so 8 / 2 * 4 is 8 / 8 = 1,
    // and addition before subtraction, so 8 - 2 + 1 is 8 - 3 = 5. Repeated subtraction still goes
    // left to right: 10 - 3 - 2 = 5. The operator % works on whole parts: 7.9 % 2.5 is 7 % 2 = 1,
    // and 5 % 0.5 fails because its divisor becomes 0. && also drops decimals, so 0.5 && 1 is 0.
    const Caso casos[] = {
        {"x = 2 + 3 * 4;", "x", "number 14.00000000"},
        {"x = 8 - 2 + 1;", "x", "number 5.00000000"},
        {"x = 8 / 2 * 4;", "x", "number 1.00000000"},
        {"x = (8 / 2) * 4;", "x", "number 16.00000000"},
        {"x = 10 - 3 - 2;", "x", "number 5.00000000"},
        {"x = 7 % 3;", "x", "number 1.00000000"},
        {"x = -7 % 3;", "x", "number -1.00000000"},
        {"x = 7.9 % 2.5;", "x", "number 1.00000000"},
        {"x = 5 % 0.5;", "x", "error: Undef Error in TZarvoScriptBase::Ejecuta (line 1)"},
        {"x = 5 / 0;", "x", "error: Division by zero (line 1)"},
        {"x = 5; x /= 0.0;", "x", "error: Division by zero (line 1)"},
        {"x = 0x1f * 0x10;", "x", "number 496.00000000"},
        {"x = 0x;", "x", "error: Should be Numeric (line 1)"},
        {"y = 0; i = 4; if (i % 2 == 0) { y = 1; };", "y", "number 1.00000000"},
        {"x = 0 || 0;", "x", "number 0.00000000"},
        {"x = 1 && 1;", "x", "number 1.00000000"},
        {"x = 0.5 && 1;", "x", "number 0.00000000"},
        {"x = 1 == 1 && 2 < 1;", "x", "number 0.00000000"},
        {"x = -3;", "x", "number -3.00000000"},
        {"x = 2 * -3;", "x", "number -6.00000000"},
        {"a = 4; x = a - -1;", "x", "number 5.00000000"},
        {"a = 4; x = -a;", "x", "number -4.00000000"},
        {"x = 3 -;", "x", "error: Syntax Error (line 1)"},
        {"x = !0;", "x", "number 1.00000000"},
        {"x = !2.5;", "x", "number 0.00000000"},
        {"x = !\"a\";", "x", "error: Syntax Error (line 1)"},
        {"x = 1 !;", "x", "error: Syntax Error in linea linea  ! (line 1)"},
        {"x = 0x1F + 1;", "x", "number 32.00000000"},
        {"x = .5 + 3.25;", "x", "number 3.75000000"},
        {"x = true + true;", "x", "number 2.00000000"},
        {"x = 2 >= 2; ", "x", "number 1.00000000"},
        {"x = 1 != 1;", "x", "number 0.00000000"},
        {"x = ();", "x", "error: Syntax Error (line 1)"},
        {"x = 1 >> 2;", "x", "error: Syntax Error (line 1)"},
    };
    Comprueba_Casos(casos, std::size(casos));
}

TEST(Zarvoscript_expressions, IncrementsAndCompoundAssignment)
{
    // The postfix operators give the new value, unlike C: after x = 1, y = x++ leaves 2 in y.
    // There is no prefix form, and a text cannot be incremented. A compound assignment has a value
    // too, so y = x += 1 with x = 6 gives 7.
    const Caso casos[] = {
        {"x = 1; x++;", "x", "number 2.00000000"},
        {"x = 1; x--;", "x", "number 0.00000000"},
        {"x = 1; y = x++;", "y", "number 2.00000000"},
        {"x = 1; ++x;", "x", "error: Syntax Error (line 1)"},
        {"x = \"a\"; x++;", "x", "error: Syntax Error (line 1)"},
        {"x = 1; x += 2;", "x", "number 3.00000000"},
        {"x = 6; x /= 4;", "x", "number 1.50000000"},
        {"x = 6; x -= 1; x *= 2;", "x", "number 10.00000000"},
        {"x = 6; y = x += 1;", "y", "number 7.00000000"},
    };
    Comprueba_Casos(casos, std::size(casos));
}

TEST(Zarvoscript_expressions, Texts)
{
    // << changes the variable on its left, after working out the expression on its right. A
    // literal keeps its own digits (2.5), a computed fraction is written with eight decimals (1 /
    // 4 gives 0.25000000) and a computed whole number with none (6 / 2 gives 3). + joins only
    // texts with texts, and += does not take them. Comparisons follow text order, so "ab" < "b".
    const Caso casos[] = {
        {"s = \"ab\"; s << 5;", "s", "text ab5"},
        {"s = \"ab\"; s << 2.5;", "s", "text ab2.5"},
        {"s = \"ab\"; s << 1 / 4;", "s", "text ab0.25000000"},
        {"s = \"ab\"; s << 6 / 2;", "s", "text ab3"},
        {"s = \"ab\"; s << -2;", "s", "text ab-2"},
        {"s = \"ab\"; s << \"cd\" << 1;", "s", "text abcd1"},
        {"s = \"ab\"; s += \"x\";", "s", "error: Syntax Error (line 1)"},
        {"s = \"ab\" + 'c' + \"d\";", "s", "text abcd"},
        {"s = \"ab\"; s = s + \"x\";", "s", "text abx"},
        {"x = \"a\" + 1;", "x", "error: Syntax Error (line 1)"},
        {"x = \"b\" > \"a\";", "x", "number 1.00000000"},
        {"x = \"ab\" < \"b\";", "x", "number 1.00000000"},
        {"x = \"ab\" == \"ab\";", "x", "number 1.00000000"},
        {"x = \"ab\" - \"b\";", "x", "error: Syntax Error (line 1)"},
    };
    Comprueba_Casos(casos, std::size(casos));
}

TEST(Zarvoscript_values, VariablesAndAssignment)
{
    TZarvoScript s;
    DString error;
    ASSERT_TRUE(s.Ejecuta("a = 5; a = \"t\"; b = 3.99; c = b; n = -3.99; A = 1;", error)) << error.c_str();
    // Five and not six: giving a a text reuses its variable, while A is another name because case
    // counts.
    EXPECT_EQ(s.Variables().Num(), 5);
    EXPECT_EQ(Variable(s, "a"), "text t");
    EXPECT_EQ(Variable(s, "A"), "number 1.00000000");
    const auto& b = dynamic_cast<const TVarZarvo&>(*s.Variables().Elem(s.Busca_Variable("b")).valor);
    const auto& c = dynamic_cast<const TVarZarvo&>(*s.Variables().Elem(s.Busca_Variable("c")).valor);
    const auto& n = dynamic_cast<const TVarZarvo&>(*s.Variables().Elem(s.Busca_Variable("n")).valor);
    // Assigning a number copies it: c gets its own object, which it owns, and does not refer to
    // the one of b.
    EXPECT_NE(&b, &c);
    EXPECT_TRUE(s.Variables().Elem(s.Busca_Variable("c")).propio);
    EXPECT_DOUBLE_EQ(c.numero, 3.99);
    // entero is the number cut towards zero, so 3.99 gives 3 and -3.99 gives -3; neither is
    // rounded.
    EXPECT_EQ(c.entero, 3);
    EXPECT_EQ(n.entero, -3);
    // Variables outlive a run; a failing run keeps what it did before failing.
    EXPECT_FALSE(s.Ejecuta("d = a; e = q;", error));
    EXPECT_STREQ(error.c_str(), "Unknown variable 'q' (line 1)");
    EXPECT_EQ(Variable(s, "d"), "text t");
    EXPECT_STREQ(s.Variables().Elem(s.Busca_Variable("d")).Texto().c_str(), "t");
    // Texto rounds to one decimal for display, while the stored number is still 3.99.
    EXPECT_STREQ(s.Variables().Elem(s.Busca_Variable("b")).Texto().c_str(), "4.0");
    // A block is not a value, even when empty.
    EXPECT_FALSE(s.Ejecuta("z = { };", error));
    EXPECT_STREQ(error.c_str(), "{} Not admited in assing. (line 1)");
}

TEST(Zarvoscript_values, CoordinatesTravelByReference)
{
    TZarvoScript s;
    auto* c = new TVarZarvo;
    c->tipo = VZ_Coordenada;
    c->coord = TPuntoCoord(-3.5f, 40.25f);
    // With true the variable takes ownership of the object, so this test must not delete c.
    s.Asigna_Variable("c", c, true);
    DString error;
    ASSERT_TRUE(s.Ejecuta("d = c; e = d;", error)) << error.c_str();
    const TVarZarvoScript& d = s.Variables().Elem(s.Busca_Variable("d"));
    // Unlike numbers, a coordinate is not copied: d points to the very object given to c, without
    // owning it.
    EXPECT_EQ(d.valor, c);
    EXPECT_FALSE(d.propio);
    // Giving c a number leaves d's coordinate alive (the sanitizer sees any use after free).
    ASSERT_TRUE(s.Ejecuta("c = 1; c = 2;", error)) << error.c_str();
    // Written through the old pointer after c has become a number. The reading of 41 further down,
    // through d, shows that it is still the same object.
    c->coord.latitud = 41.0f;
    TRectCoord r;
    EXPECT_TRUE(d.valor->Calcula_Extension(r));
    EXPECT_EQ(Variable(s, "c"), "number 2.00000000");

    // A token keeps the coordinate alive once no variable refers to it any more.
    auto compartida = std::make_shared<TVarZarvo>();
    compartida->tipo = VZ_Coordenada;
    compartida->coord = TPuntoCoord(1.5f, 2.5f);
    s.Asigna_Variable("k", compartida);
    TTokenCS guardado;
    // The token takes a share of the ownership, besides those of the variable and of the local
    // pointer.
    Pon_Objeto_Token(guardado, s.Variables().Elem(s.Busca_Variable("k")).compartido);
    // Drops the test's own share; the script that follows gives k a number and so drops the
    // variable's. Only the token is left to hold the object.
    compartida.reset();
    ASSERT_TRUE(s.Ejecuta("k = 1; m = 2;", error)) << error.c_str();
    // Reads through a copy of the token, so the copy must lead to the same coordinate.
    EXPECT_EQ(Lee_Coord_Token(*guardado.Copia()).latitud, 2.5f);

    TTokenCS t;
    Pon_Objeto_Token(t, *d.valor);
    EXPECT_EQ(Lee_Coord_Token(t).latitud, 41.0f);
    // The second way a token carries a position: written as text after a "C", with no object
    // behind it. Going through text may lose digits, hence the tolerance in the comparisons.
    Pon_Coord_Token(t, TPuntoCoord(2.125f, -12.5f));
    EXPECT_EQ(t.texto.Caracter(0), 'C');
    const TPuntoCoord leido = Lee_Coord_Token(t);
    EXPECT_NEAR(leido.longitud, 2.125, 1e-5);
    EXPECT_NEAR(leido.latitud, -12.5, 1e-5);
    ASSERT_TRUE(s.Ejecuta("", error));
}

TEST(Zarvoscript_values, TokenReadersRefuseWrongTokens)
{
    // Each row is refused for one reason. Object tokens fail for a zero reference, for a letter
    // after the digits and for a missing "$". Coordinate tokens fail for text that is no position,
    // and for a well-formed one held in a token of type text.
    const struct {
        int32_t tipo;
        const char* texto;
        bool coordenada;
        const char* error;
    } casos[] = {
        {TK_Numero, "1", false, "Should be an Object!"},
        {TK_Objeto, "$0", false, "Internal ZarvoScript Error"},
        {TK_Objeto, "$12x", false, "Internal ZarvoScript Error"},
        {TK_Objeto, "12", false, "Internal ZarvoScript Error"},
        {TK_Objeto, "Cnot a position", true, "Error reading coordinate."},
        {TK_Texto, "C1,2", true, "Error reading coordinate."},
    };
    for (const auto& c : casos) {
        TTokenCS t(c.tipo, c.texto, 0, 0);
        // Stays empty if nothing is thrown, which then fails the comparison with the expected
        // text.
        std::string error;
        try {
            if (c.coordenada)
                Lee_Coord_Token(t);
            else
                Lee_Objeto_Token(t);
        } catch (const TXErrorScript& e) {
            error = e.mensaje.c_str();
        }
        EXPECT_EQ(error, c.error) << c.texto;
    }
    // A text value is no coordinate, though an object.
    TVarZarvo texto;
    TTokenCS t;
    Pon_Objeto_Token(t, texto);
    // The token is a valid object reference, so it is the kind of the value that is refused here.
    EXPECT_THROW(Lee_Coord_Token(t), TXErrorScript);
}

TEST(Zarvoscript_values, SavingATextValueWritesItsCharacters)
{
    const auto dir = std::filesystem::temp_directory_path() / ("zarvoscript_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The line end and the quotes would show any escaping or conversion; the empty text must still
    // create a file, of size 0.
    for (const char* texto : {"a\nb \"c\"", ""}) {
        TVarZarvo v;
        v.texto = texto;
        DString error;
        const std::string ruta = (dir / "v.txt").string();
        ASSERT_TRUE(v.Guarda_Como(TStringNomFitx(ruta.c_str()), error, nullptr)) << error.c_str();
        // Equal to strlen: neither a terminator nor a byte order mark is written.
        EXPECT_EQ(std::filesystem::file_size(ruta), std::strlen(texto));
        TFicheroULX f;
        DString leido;
        // Read in binary mode so that the reader does not change the line ends either.
        ASSERT_TRUE(f.Abre(ruta.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO) && f.Lee_Todo(leido));
        EXPECT_STREQ(leido.c_str(), texto);
    }
    TVarZarvo v;
    DString error;
    // The parent folders do not exist and are not created by the save, which must fail and leave a
    // text in error.
    EXPECT_FALSE(v.Guarda_Como(TStringNomFitx((dir / "no/such/dir/v.txt").string().c_str()), error, nullptr));
    EXPECT_FALSE(error.Es_Vacia());
    std::filesystem::remove_all(dir);
}

TEST(Zarvoscript_binding, CallsAndPropertiesWithoutTheApplication)
{
    // The errors depend on what is asked of the number: a method wants a text, a property wants an
    // object, whether it is read or assigned. A literal on the left of an assignment fails as
    // well.
    const Caso casos[] = {
        // The object of a call is taken as a reference, even to a number, whose text
        // methods need a text; commands without a host do nothing; indexing a value
        // without children is out of range.
        {"x = 1; x.F(2);", "x", "error: Object should be a string (line 1)"},
        {"x = 1; y = x.Lat;", "y", "error: Should be an Object! (line 1)"},
        {"x = 1; x.Lat = 2;", "x", "error: Should be an Object! (line 1)"},
        {"ZarvoGPS.Exec(258);", "x", "none"},
        {"ZarvoScript.Version();", "x", "error: Unknown function 'Version' (line 1)"},
        {"v = 1; y = v[0];", "y", "error: Interger out of range (line 1)"},
        {"y = q.F(1);", "y", "error: Unknown variable 'q' (line 1)"},
        {"5 = 1;", "x", "error: Internal ZarvoScript Error (line 1)"},
    };
    Comprueba_Casos(casos, std::size(casos));
}

TEST(Zarvoscript_limits, RunawayScriptsStopWithAnError)
{
    const char* const hondo = "error: Script too deeply nested (line 1)";
    // Endless recursion, first inside a returned expression and then as a plain statement: both
    // paths must be stopped by the nesting limit before the program's own stack runs out.
    EXPECT_EQ(Corre("function f(n) { return (f(n + 1)); }; y = f(1);", "y"), hondo);
    EXPECT_EQ(Corre("function f(n) { f(n + 1); }; f(1);", "y"), hondo);
    // 200 calls nest, the 201st does not; each level may hold nested brackets too.
    const char* const cuenta = "function f(n) { if (n > 1) { return ((((f(n - 1))))); }; return (7); }; y = f(%d);";
    char texto[200];
    std::snprintf(texto, sizeof texto, cuenta, 200);
    // The calls go from n = 200 down to n = 1, which is 200 levels; the innermost returns 7 and
    // every outer call passes it on.
    EXPECT_EQ(Corre(texto, "y"), "number 7.00000000");
    std::snprintf(texto, sizeof texto, cuenta, 201);
    EXPECT_EQ(Corre(texto, "y"), hondo);
    // A function called in an argument of itself, 1,000 brackets at every call: it
    // ends (variables are global, so n is shared by the calls).
    const std::string grupos = std::string(999, '(') + "n" + std::string(999, ')');
    // Each call evaluates n inside 999 brackets and calls f within the argument of another f, so
    // brackets and calls nest together.
    const std::string profundo =
        "function f(n) { if (n > 1) { return (f(f(n - 1) - 1 + 1)); }; x = " + grupos + "; return (n); }; y = f(200);";
    // rfind from position 0 tests only the start of the text: a number must come out, and which
    // one does not matter here.
    EXPECT_EQ(Corre(profundo.c_str(), "y").rfind("number ", 0), 0u);
    TZarvoScript s;
    // The first limit counts steps and the second is in seconds; a 0 leaves that one without
    // limit.
    s.Pon_Limites(1000, 0);
    DString error;
    const char* const pasos = "Script stopped: it ran more than its limit of 1000 steps";
    EXPECT_FALSE(s.Ejecuta("i = 0; while (1) { i++; };", error));
    EXPECT_STREQ(error.c_str(), pasos);
    // The body is empty, so the evaluations of the condition must count as steps for this loop to
    // end.
    EXPECT_FALSE(s.Ejecuta("while (1) { };", error));
    EXPECT_STREQ(error.c_str(), pasos);
    // Two characters doubled 30 times would be 2^31. The text limit must stop it first, well
    // before the 1000 steps are used up.
    EXPECT_FALSE(s.Ejecuta("s = \"ab\"; for (i = 0; i < 30; i++) { s = s + s; };", error));
    EXPECT_STREQ(error.c_str(), "Text too long (line 1)");
    // The same growth through <<, which lengthens the variable in place and needs the check as
    // well.
    EXPECT_FALSE(s.Ejecuta("s = \"ab\"; for (i = 0; i < 30; i++) { s << s; };", error));
    EXPECT_STREQ(error.c_str(), "Text too long (line 1)");
    // The count starts again with every run.
    EXPECT_TRUE(s.Ejecuta("i = 0; while (i < 100) { i++; };", error)) << error.c_str();
    s.Pon_Limites(0, 0.05);
    EXPECT_FALSE(s.Ejecuta("while (1) { };", error));
    EXPECT_STREQ(error.c_str(), "Script stopped: it ran more than its limit of 0.05 seconds");
    // A cancel from outside stops the run before its next statement.
    struct TCancela : TGanchoScript {
        void OnToken(TZarvoScriptBase& script, TTokenCS& nodo) override
        {
            // The hook runs before the statement it is given. The cancel comes as x = 2 is about
            // to run; that statement still completes, and x = 3 is never reached.
            if (nodo.tipo == TK_Sentencia && Texto_Arbol(nodo) == "linea x = 2") script.monitor.Cancela();
        }
    } cancela;
    s.OnToken = &cancela;
    EXPECT_FALSE(s.Ejecuta("x = 1; x = 2; x = 3;", error));
    EXPECT_STREQ(error.c_str(), "Script stopped");
    EXPECT_EQ(Variable(s, "x"), "number 2.00000000");
}

// A built-in "Prueba.Espera(ms)" that waits as a message box would: with the user, or not.
class TScriptEspera : public TZarvoScript {
public:
    // Chooses whether the wait is declared as time spent with the user or left as ordinary run
    // time.
    bool con_usuario = true;

protected:
    void Llama_Funcion(TTokenCS& nombre, TTokenCS& argumentos, TTokenCS& resultado) override
    {
        // A call "object.method" arrives as a name with two children. Anything other than Espera
        // goes on to the base class, which the scripts need for ZarvoScript.Sleep.
        if (nombre.Num_Hijos() != 2 || nombre.Hijo(1).texto != "Espera")
            return TZarvoScript::Llama_Funcion(nombre, argumentos, resultado);
        const auto ms = std::chrono::milliseconds(argumentos.Hijo(0).texto.A_Entero());
        if (con_usuario) {
            // The wait is left out of the run time while this object lives, so it has to be
            // created before the sleep and destroyed after it.
            TEsperaUsuario espera(*this);
            std::this_thread::sleep_for(ms);
        } else {
            std::this_thread::sleep_for(ms);
        }
    }
};

TEST(Zarvoscript_limits, TimeWaitingForTheUserDoesNotCountAndTheHeartbeatCanStop)
{
    TScriptEspera s;
    s.Pon_Limites(0, 0.2);
    DString error;
    // 0.4 s with the user, then some 0.05 s of run: within 0.2 s of run time; the
    // same wait not with the user counts.
    const char* const espera = "Prueba.Espera(400); t = 0; while (t < 40) { t++; ZarvoScript.Sleep(1); };";
    EXPECT_TRUE(s.Ejecuta(espera, error)) << error.c_str();
    s.con_usuario = false;
    // The 0.4 s alone now exceed the limit of 0.2 s, so the same script fails.
    EXPECT_FALSE(s.Ejecuta(espera, error));
    EXPECT_STREQ(error.c_str(), "Script stopped: it ran more than its limit of 0.2 seconds");

    // A host's Stop, seen by the heartbeat, ends a loop with no statement and a
    // Sleep alike, with the plain stop error.
    s.Pon_Limites(0, 0);
    for (const char* bucle : {"while (1) { };", "i = 0; while (1) { i++; };", "ZarvoScript.Sleep(60000);"}) {
        int latidos = 0;
        s.Al_Latido = [&] {
            // Cancels at the third beat, so the run has to go through two beats undisturbed.
            if (++latidos == 3) s.monitor.Cancela();
        };
        const auto inicio = std::chrono::steady_clock::now();
        EXPECT_FALSE(s.Ejecuta(bucle, error)) << bucle;
        EXPECT_STREQ(error.c_str(), "Script stopped") << bucle;
        // Exactly three: no beat follows the cancel. Reaching three again in each pass also shows
        // that the cancel of one run does not carry over to the next.
        EXPECT_EQ(latidos, 3) << bucle;
        // The Sleep asks for 60 s, so finishing within 5 s shows that it was cut short.
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5)) << bucle;
    }
}

TEST(Zarvoscript_limits, ScriptsFromOutsideRunUnderTheSettingsLimits)
{
    // The settings are shared by the whole process, so they are kept here and put back at the end
    // for the tests that follow.
    const int32_t pasos = Config_Base().Script_Max_Pasos, segundos = Config_Base().Script_Max_Segundos;
    EXPECT_GT(pasos, 0);
    EXPECT_GT(segundos, 0);
    TZarvoScript s;
    DString error;
    Config_Base().Script_Max_Pasos = 1000;
    s.Pon_Limites_Origen();
    // Loops 3000 times under a setting of 1000 steps and still succeeds: without Origen_Descarga
    // the settings' limits are not applied.
    EXPECT_TRUE(s.Ejecuta("i = 0; while (i < 3000) { i++; };", error)) << error.c_str();
    s.Origen_Descarga = true;
    Config_Base().Script_Max_Pasos = 100000;
    // Called again after each change, so that the interpreter takes up the new flag and settings.
    s.Pon_Limites_Origen();
    EXPECT_FALSE(s.Ejecuta("while (1) { };", error));
    EXPECT_STREQ(error.c_str(), "Script stopped: it ran more than its limit of 100000 steps");
    // With 0 steps allowed meaning no step limit, the time limit is the only one left to end the
    // loop.
    Config_Base().Script_Max_Pasos = 0;
    Config_Base().Script_Max_Segundos = 1;
    s.Pon_Limites_Origen();
    EXPECT_FALSE(s.Ejecuta("while (1) { };", error));
    EXPECT_STREQ(error.c_str(), "Script stopped: it ran more than its limit of 1 seconds");
    Config_Base().Script_Max_Pasos = pasos;
    Config_Base().Script_Max_Segundos = segundos;
}

TEST(Zarvoscript_core, HookSeesEveryEvaluationAndCanStopTheRun)
{
    TZarvoScript s;
    struct TCuenta : TGanchoScript {
        int llamadas = 0;
        void OnToken(TZarvoScriptBase&, TTokenCS& nodo) override
        {
            // Counted before the throw, so the evaluation that stops the run is included in the
            // total.
            llamadas++;
            // The first child of an assignment is the name on its left, so this matches the
            // statement that assigns to stop. The error is thrown without a place, and its text
            // therefore gets no line number.
            if (nodo.tipo == TK_Sentencia && nodo.Num_Hijos() > 0 && nodo.Hijo(0).texto == "stop")
                throw TXErrorScript("Debug End", TXErrorScript::Sin_Lugar);
        }
    } gancho;
    s.OnToken = &gancho;
    const int& llamadas = gancho.llamadas;
    DString error;
    EXPECT_FALSE(s.Ejecuta("x = (1 + 2); stop = 1; y = 2;", error));
    EXPECT_STREQ(error.c_str(), "Debug End");
    EXPECT_EQ(llamadas, 3);
    EXPECT_EQ(Variable(s, "x"), "number 3.00000000");
    // The statement after the stop never ran, while the x set before it is kept.
    EXPECT_EQ(Variable(s, "y"), "none");
}

// Flat numeric statements and conditions are evaluated without the passes: a hook
// that does nothing sends every node through the passes instead, and both ways end
// with the same variables, the same error and after the same number of evaluations.
TEST(Zarvoscript_core, QuickEvaluationEndsAsThePasses)
{
    struct TNada : TGanchoScript {
        int llamadas = 0;
        void OnToken(TZarvoScriptBase&, TTokenCS&) override { llamadas++; }
    };
    // Besides plain arithmetic, the rows cover rounding, precedence, overflow, loops and scripts
    // that fail halfway. For example, i-- gives the new value, so "i = 3; while (i--)" enters with
    // 2 and 1 and ends with k = 1.
    const char* const scripts[] = {
        "a = 7 / 2 * 3; b = 2 - 3 - 4; c = 1 + 2 * 3 % 4; d = 5 > 3 == 1; e = 0 || 2 && 3;",
        "x = 1.123456789; y = x; z = x * 1; w = 0.1 + 0.2; v = 1 / 3 + 1 / 3 + 1 / 3;",
        "n = 0; for (i = 0; i < 25; i++) { n = n + i * 0.37; }; m = n; m += 1; m -= 0.5; m *= 3; m /= 7;",
        "i = 3; while (i--) { k = i; }; j = 0; do { j++; } while (j < 2.5);",
        "y = 0; if (0.999999999) { y = 1; }; z = 0; p = 0.999999999; if (p) { z = 1; };",
        "q = 0.6; t = 0; if (q + q) { t = 1; }; u = 123456789.123456789 + 1; h = 1e15 / 7 - 3;",
        "a = -5; b = 3 * -a; c = 2 - -1; d = !0;",
        "a = 1; b = a = 3;",
        "s = \"x\"; n = s + 1;",
        "a = 1 / 0;",
        "a = 5 % 0.5;",
        "a = q + 1;",
        "a = 1e308 * 10;",
        "a = 1; a += b;",
        "t = 1; t++ ; t-- ; t = t * 2 + t / 4;",
        "a = 2; b = a a;",
    };
    for (const char* texto : scripts) {
        TZarvoScript rapido, pasos;
        TNada nada;
        // Setting any hook, even one that does nothing, is what turns the quick evaluation off in
        // this interpreter.
        pasos.OnToken = &nada;
        DString e1, e2;
        const bool r1 = rapido.Ejecuta(texto, e1), r2 = pasos.Ejecuta(texto, e2);
        EXPECT_EQ(r1, r2) << texto;
        EXPECT_STREQ(e1.c_str(), e2.c_str()) << texto;
        ASSERT_EQ(rapido.Variables().Num(), pasos.Variables().Num()) << texto;
        for (int i = 0; i < rapido.Variables().Num(); i++) {
            const char* nombre = rapido.Variables().Elem(i).nombre.c_str();
            EXPECT_EQ(Variable(rapido, nombre), Variable(pasos, nombre)) << texto << " " << nombre;
        }
        // The evaluations counted against a limit: the same statement is the last.
        for (uint64_t limite : {3, 17}) {
            // New interpreters, so that the variables of the unlimited runs do not hide where a
            // limited one stopped. Limits of 3 and 17 cut at an early and at a later evaluation;
            // if one way counted a step more than the other, the error or the number of variables
            // could differ.
            TZarvoScript a, b;
            TNada otra;
            b.OnToken = &otra;
            a.Pon_Limites(limite, 0);
            b.Pon_Limites(limite, 0);
            DString ea, eb;
            EXPECT_EQ(a.Ejecuta(texto, ea), b.Ejecuta(texto, eb)) << texto << " " << limite;
            EXPECT_STREQ(ea.c_str(), eb.c_str()) << texto << " " << limite;
            EXPECT_EQ(a.Variables().Num(), b.Variables().Num()) << texto << " " << limite;
        }
    }
}

TEST(Zarvoscript_core, ManyVariablesAreFoundByName)
{
    std::string texto;
    // One line for each variable, enough of them to try the search by name on a large table.
    for (int i = 0; i < 3000; i++) texto += "v" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
    texto += "s = v0 + v1499 + v2999; v1499 = 7;";
    TZarvoScript s;
    DString error;
    ASSERT_TRUE(s.Ejecuta(texto.c_str(), error)) << error.c_str();
    // 0 + 1499 + 2999 = 4498: the sum is taken before v1499 is changed to 7.
    EXPECT_EQ(Variable(s, "s"), "number 4498.00000000");
    EXPECT_EQ(Variable(s, "v1499"), "number 7.00000000");
    // Variables keep the order of their first assignment, counted from 0, and an unknown name
    // gives -1.
    EXPECT_EQ(s.Busca_Variable("v2999"), 2999);
    EXPECT_EQ(s.Busca_Variable("v3000"), -1);
}

// Random flat statements and conditions over numeric variables, run by the quick
// evaluation and by the passes (a do-nothing hook): the same outcome, the same error
// text and the same variables to the last bit, including divisions by zero, a text
// operand and the rounding of every intermediate result.
TEST(Zarvoscript_core, RandomFlatStatementsEndAsThePasses)
{
    // The fixed seed repeats the same sequence of numbers in every run, so a failing case can be
    // reproduced.
    std::mt19937 azar(11);
    const auto Uno = [&](std::initializer_list<const char*> v) { return std::string(*(v.begin() + azar() % v.size())); };
    // One kind in four may choose t, the text variable, so about one operand in sixteen leads to
    // the paths for a wrong type. The third kind makes literals of up to ten decimals, such as
    // 5.1000000006, to strain the rounding.
    const auto Operando = [&] {
        switch (azar() % 4) {
        case 0: return Uno({"a", "b", "c", "t"});
        case 1: return std::to_string(azar() % 10);
        case 2: return std::to_string(azar() % 1000) + "." + std::to_string(azar() % 1000000007);
        default: return Uno({"a", "b", "c"});
        }
    };
    const auto Expresion = [&] {
        std::string e = Operando();
        // Adds from none to four operators, without brackets, so the order of evaluation rests on
        // precedence alone.
        for (int k = int(azar() % 5); k > 0; k--)
            e += " " + Uno({"*", "/", "%", "+", "-", "==", ">", "<", ">=", "<=", "!=", "&&", "||"}) + " " + Operando();
        return e;
    };
    struct TNada : TGanchoScript {
        void OnToken(TZarvoScriptBase&, TTokenCS&) override {}
    };
    for (int caso = 0; caso < 400; caso++) {
        // The variables used as operands all get a value first. d is only ever assigned, never
        // read, so no case fails merely for an unknown name.
        std::string texto = "a = 2.5; b = 3; c = 0.1; t = \"7\"; ";
        for (int k = 0; k < 6; k++) {
            // Values 3 and 4 both reach the default, which makes plain assignments twice as likely
            // as each other kind of statement.
            switch (azar() % 5) {
            case 0: texto += Uno({"a", "b", "c"}) + " " + Uno({"+=", "-=", "*=", "/="}) + " " + Expresion() + "; "; break;
            case 1: texto += Uno({"a", "b", "c"}) + Uno({"++", "--"}) + "; "; break;
            case 2: texto += "if (" + Expresion() + ") { d = " + Expresion() + "; }; "; break;
            default: texto += Uno({"a", "b", "c", "d"}) + " = " + Expresion() + "; ";
            }
        }
        TZarvoScript rapido, pasos;
        TNada nada;
        pasos.OnToken = &nada;
        DString e1, e2;
        const bool r1 = rapido.Ejecuta(texto.c_str(), e1), r2 = pasos.Ejecuta(texto.c_str(), e2);
        // ASSERT and not EXPECT: after a first difference the remaining cases would only add
        // noise.
        ASSERT_EQ(r1, r2) << texto;
        ASSERT_STREQ(e1.c_str(), e2.c_str()) << texto;
        ASSERT_EQ(rapido.Variables().Num(), pasos.Variables().Num()) << texto;
        for (int i = 0; i < rapido.Variables().Num(); i++) {
            const char* nombre = rapido.Variables().Elem(i).nombre.c_str();
            const auto* x = dynamic_cast<const TVarZarvo*>(rapido.Valor_Variable(nombre));
            const auto* y = dynamic_cast<const TVarZarvo*>(pasos.Valor_Variable(nombre));
            // Both must be plain values before their fields are read; a name missing in one
            // interpreter stops the test here and not at a null pointer.
            ASSERT_TRUE(x && y) << texto << " " << nombre;
            ASSERT_EQ(x->tipo, y->tipo) << texto << " " << nombre;
            if (x->tipo == VZ_Numero) {
                // Compares the bytes, since == would take 0 and -0 as equal and a NaN as different
                // from itself.
                EXPECT_EQ(std::memcmp(&x->numero, &y->numero, sizeof x->numero), 0)
                    << texto << " " << nombre << " " << Variable(rapido, nombre) << " " << Variable(pasos, nombre);
            }
        }
    }
}
