/*
 * Tests the loading of language definition files, from parsing the text to the cache IDIOMA.FST
 * that a load leaves beside the definition. The parsing tests write a small definition with
 * Escribe, load it through TIdiomaPrueba and look at the texts of its printer section; a second
 * object on the same path shows what the cache gives. Language and variant have to be set before
 * loading, since Lee_Fast(false) takes a cache only for the same pair. The last tests cover the
 * shipped definition, the language codes that follow the installed configuration, and the filling
 * of format strings.
 */
#include "base/Config_base.h"
#include "base/Fichero_idioma.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder of its own for each test, holding the definition file (and its cache).
class IdiomaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("zarvo_idioma_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // The trace log stays in the test's home: a log left in this folder would lose
    // the entries of the tests that follow once the folder is removed.
    void TearDown() override { fs::remove_all(dir_); }

    std::string Escribe(const std::string& contenido, const char* nombre = "Idioma.DEF")
    {
        const fs::path p = dir_ / nombre;
        // Binary mode keeps the CR LF pairs as given. The unnamed stream closes at the end of this
        // statement, so the file is complete before its path is handed out.
        std::ofstream(p, std::ios::binary) << contenido;
        return p.string();
    }

    fs::path dir_;
};

// A language file of its own: Idiomas, then a "Printer" section, like the generic machinery expects.
class TIdiomaPrueba : public TIdiomaDef {
public:
    // The body runs after printer has been built, so Registra_Seccion gets the address of a
    // finished member. The variant is set here because a cache written for another one is refused.
    explicit TIdiomaPrueba(const std::string& fichero, int variante = 0) : TIdiomaDef(fichero.c_str())
    {
        Registra_Seccion(&printer);
        variante_ = variante;
    }
    // Call it before Carga or Lee_Fast: the language decides which text of a line is kept, and
    // Lee_Fast(false) refuses a cache of another language.
    void Pon_Idioma(int i) { idioma_ = i; }
    TIdiomaPrinter printer;
};

// Three languages in three forms: name and code in quotes, the same with a code page, and without
// quotes. Their order gives the language numbers 0, 1 and 2.
const char* const Tres_Idiomas = "[Idiomas]\r\n"
                                 "\"English|en\"\r\n"
                                 "\"Espanol|es|1252\"\r\n"
                                 "Francais|fr\r\n"
                                 "FINIDIOMA\r\n";

} // namespace

TEST_F(IdiomaTest, ReadsTheExampleSection)
{
    const std::string def = std::string(Tres_Idiomas) +
                            "[Printer] ; the header may carry a comment\r\n"
                            "numero=2\r\n"
                            "\"Page\"\r\n\"Pagina\"\r\nVOID\r\nFINIDIOMA\r\n"
                            "Orient=\r\n\"Orientation\"\r\n\"Orientacion\" ; a comment\r\nFINIDIOMA\r\n";
    const std::string fichero = Escribe(def);
    for (int idioma = 0; idioma < 3; idioma++) {
        TIdiomaPrueba lang(fichero);
        lang.Pon_Idioma(idioma);
        DString error;
        ASSERT_TRUE(lang.Carga(error, true)) << error.c_str();
        // French has no text of its own in either line, once because of VOID and once because
        // FINIDIOMA comes after two texts; both times the first language's text stands in.
        const char* pagina[] = {"Page", "Pagina", "Page"};
        const char* orient[] = {"Orientation", "Orientacion", "Orientation"};
        EXPECT_STREQ(lang.printer.Texto(0), pagina[idioma]);
        EXPECT_STREQ(lang.printer.Texto(1), orient[idioma]);
        // The name before the equals sign becomes the title of the line and does not count as a
        // text.
        EXPECT_EQ(lang.printer.Linea(1)->titulo, "Orient");
        EXPECT_EQ(lang.Num_Idiomas(), 3);
        EXPECT_EQ(lang.Nombre_Idioma(2), "Francais");
        fs::remove(dir_ / "IDIOMA.FST");
    }
    TIdiomaPrueba es(fichero);
    es.Pon_Idioma(1);
    DString error;
    ASSERT_TRUE(es.Carga(error, true));
    EXPECT_EQ(es.idiomas.codigo_idioma, "es");
    EXPECT_EQ(es.idiomas.pagina_codigos, 1252);
}

// Blanks inside the quotes are part of the text: a text that a name follows ends in one.
TEST_F(IdiomaTest, BlanksInsideTheQuotesAreKept)
{
    // The first text ends in a blank and the second begins with two; the blanks and the comment
    // after the closing quote are dropped.
    const std::string def = std::string(Tres_Idiomas) + "[Printer]\r\nnumero=2\r\n\"Datum not found: \"\r\nFINIDIOMA\r\n"
                                                         "\"  indented\"   ; a comment\r\nFINIDIOMA\r\n";
    const std::string fichero = Escribe(def);
    for (int vez = 0; vez < 2; vez++) { // from the definition, then from the cache it wrote
        TIdiomaPrueba lang(fichero);
        DString error;
        ASSERT_TRUE(lang.Carga(error, true)) << error.c_str();
        EXPECT_STREQ(lang.printer.Texto(0), "Datum not found: ");
        EXPECT_STREQ(lang.printer.Texto(1), "  indented");
    }
}

// The edge of the count check that ParseErrorsCarryTheirTexts tests from the other side. Three
// entries of 12, 12 and 11 bytes must pass, although the missing last line end leaves the section
// one byte short of three full entries.
TEST_F(IdiomaTest, CountAsLargeAsTheFileHoldsLoads)
{
    // Three entries of a title and their end, the last one without a line end.
    TIdiomaPrueba lang(Escribe(std::string(Tres_Idiomas) +
                               "[Printer]\r\nnumero=3\r\na\nFINIDIOMA\nb\nFINIDIOMA\nc\nFINIDIOMA"));
    DString error;
    ASSERT_TRUE(lang.Carga(error, true)) << error.c_str();
    EXPECT_EQ(lang.printer.Num_Lineas(), 3);
    EXPECT_EQ(lang.printer.Linea(2)->titulo, "c");
}

TEST_F(IdiomaTest, MissingLineGivesPlaceholder)
{
    TIdiomaPrinter s;
    EXPECT_STREQ(s.Texto(0), "_???_");
    s.Cambia_Texto(3, "ignored");
    EXPECT_EQ(s.Num_Lineas(), 0);
}

TEST_F(IdiomaTest, ParseErrorsCarryTheirTexts)
{
    struct Case {
        const char* seccion;
        const char* error;
    };
    const Case casos[] = {
        {"[Printr]\r\nnumero=1\r\n\"a\"\r\nFINIDIOMA\r\n",
         "Error, en IDIOMA, línea 'Printr' Debería ser [Printer]"},
        {"[Printer]\r\nnumber=1\r\n", "Error, en IDIOMA, línea 'number=1' Debería ser 'numero='"},
        {"[Printer]\r\nnumero=\r\n", "Error en IDIOMA.DEF, numero= VACIO! "},
        {"[Printer]\r\nnumero=1\r\n=x\r\n\"a\"\r\nFINIDIOMA\r\n",
         "Error, en IDIOMA, línea '' NO debería tener un = "},
        {"[Printer]\r\nnumero=1\r\n\"a\"\r\n", "Error en IDIOMA: No hay FINIDIOMA"},
        // Counts that the rest of the file cannot hold fail at once, making no lines.
        {"[Printer]\r\nnumero=4294967295\r\n\"a\"\r\nFINIDIOMA\r\n", "Error en IDIOMA: No hay FINIDIOMA"},
        {"[Printer]\r\nnumero=200000\r\n\"a\"\r\nFINIDIOMA\r\n", "Error en IDIOMA: No hay FINIDIOMA"},
    };
    for (const Case& c : casos) {
        TIdiomaPrueba lang(Escribe(std::string(Tres_Idiomas) + c.seccion));
        DString error;
        EXPECT_FALSE(lang.Carga(error, true)) << c.seccion;
        EXPECT_EQ(error, c.error) << c.seccion;
    }
    TIdiomaPrueba sin_comillas(
        Escribe(std::string(Tres_Idiomas) + "[Printer]\r\nnumero=1\r\n\"a\"\r\nbare\r\nFINIDIOMA\r\n"));
    DString error;
    EXPECT_FALSE(sin_comillas.Carga(error, true));
    // 'bare' takes six characters with its quotes and one blank follows, so the second phrase has
    // to begin seven places after it.
    EXPECT_EQ(error.Busca("debería tenercomillas. ¿Falta el FINIDIOMA?"), error.Busca("'bare'") + 7);
    TIdiomaPrueba ausente((dir_ / "none.def").string());
    EXPECT_FALSE(ausente.Carga(error, true));
    EXPECT_EQ(error, "File Idioma.DEF not found!");
}

TEST_F(IdiomaTest, DefinitionThatCannotBeReadSaysWhy)
{
    // "not found" is kept for a missing file; anything else says what stops the read.
    const fs::path carpeta = dir_ / "folder.def";
    fs::create_directory(carpeta);
    const fs::path enorme = dir_ / "huge.def";
    std::ofstream(enorme, std::ios::binary) << Tres_Idiomas;
    // 16 << 20 is 16777216, so the file is one byte over the limit.
    fs::resize_file(enorme, (16 << 20) + 1); // sparse: nothing of it is read
    struct Caso {
        fs::path fichero;
        std::string error;
    };
    std::vector<Caso> casos = {
        {carpeta, "Cannot read the language file: Cannot open " + carpeta.string() + ": Is a directory"},
        {enorme, "The language file " + enorme.string() +
                     " holds 16777217 bytes, more than a language file may (16 MB)"},
    };
    const fs::path cerrado = dir_ / "closed.def";
    if (::geteuid() != 0) { // root reads a file of mode 000
        std::ofstream(cerrado, std::ios::binary) << Tres_Idiomas;
        fs::permissions(cerrado, fs::perms::none);
        casos.push_back({cerrado, "Cannot read the language file: Cannot open " + cerrado.string() +
                                      ": Permission denied"});
    }
    for (const Caso& c : casos) {
        TIdiomaPrueba lang(c.fichero.string());
        DString error;
        EXPECT_FALSE(lang.Carga(error, true));
        EXPECT_EQ(error.Std(), c.error);
    }
}

TEST_F(IdiomaTest, NewCacheFollowsTheUmask)
{
    const std::string fichero =
        Escribe(std::string(Tres_Idiomas) + "[Printer]\r\nnumero=1\r\n\"Text\"\r\nFINIDIOMA\r\n");
    const fs::path cache = dir_ / "IDIOMA.FST";
    // A new file starts from mode 0666: taking 022 away leaves 0644, and taking 077 away leaves
    // 0600.
    for (auto [umask, modo] : {std::pair{022, 0644}, {077, 0600}}) {
        fs::remove(cache);
        // The umask belongs to the whole process. The result of the load is kept in ok so that the
        // old mask is back before ASSERT_TRUE can leave the test.
        const mode_t antes = ::umask(umask);
        TIdiomaPrueba lang(fichero);
        DString error;
        const bool ok = lang.Carga(error, true);
        ::umask(antes);
        ASSERT_TRUE(ok) << error.c_str();
        struct stat st;
        ASSERT_EQ(::stat(cache.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, modo) << std::oct << umask;
    }
}

TEST_F(IdiomaTest, CacheGivesTheSameTextsAndFollowsTheDefinition)
{
    const std::string def = std::string(Tres_Idiomas) + "[Printer]\r\nnumero=2\r\n\"One\"\r\nFINIDIOMA\r\n"
                                                        "\"Two\\lines\"\r\n\"Dos\"\r\nFINIDIOMA\r\n";
    const std::string fichero = Escribe(def);
    TIdiomaPrueba parsed(fichero);
    DString error;
    ASSERT_TRUE(parsed.Carga(error, true));
    ASSERT_TRUE(fs::exists(dir_ / "IDIOMA.FST"));
    // The definition holds a single backslash here, and loading turns it into a carriage return.
    EXPECT_STREQ(parsed.printer.Texto(1), "Two\rlines");

    TIdiomaPrueba cached(fichero);
    // Lee_Fast alone fills the section, so these texts come from the cache and not from a new
    // parse.
    ASSERT_TRUE(cached.Lee_Fast(false));
    for (int i = 0; i < 2; i++) {
        EXPECT_STREQ(cached.printer.Texto(i), parsed.printer.Texto(i));
        EXPECT_EQ(cached.printer.Linea(i)->titulo, parsed.printer.Linea(i)->titulo);
    }
    // Another language or variant does not take the cache; a missing definition takes it as it is.
    TIdiomaPrueba otro(fichero);
    otro.Pon_Idioma(1);
    EXPECT_FALSE(otro.Lee_Fast(false));
    EXPECT_TRUE(otro.Lee_Fast(true));
    TIdiomaPrueba variante(fichero, 2);
    EXPECT_FALSE(variante.Lee_Fast(false));
}

TEST_F(IdiomaTest, DamagedCacheIsRebuilt)
{
    const std::string fichero =
        Escribe(std::string(Tres_Idiomas) + "[Printer]\r\nnumero=1\r\n\"Kept\"\r\nFINIDIOMA\r\n");
    {
        TIdiomaPrueba lang(fichero);
        DString error;
        ASSERT_TRUE(lang.Carga(error, true));
    }
    const fs::path cache = dir_ / "IDIOMA.FST";
    const auto tamanyo = fs::file_size(cache);
    // Every truncation, and a huge length field, is a cache that does not read.
    for (uintmax_t n = 0; n < tamanyo; n += 3) {
        fs::resize_file(cache, n);
        TIdiomaPrueba lang(fichero);
        EXPECT_FALSE(lang.Lee_Fast(true)) << n;
    }
    std::string malo(28, '\0'); // the right mark, then a huge length field
    malo[0] = static_cast<char>(251);
    malo += "\x01\x00\xFF\x7F";
    std::ofstream(cache, std::ios::binary | std::ios::trunc) << malo;
    TIdiomaPrueba lang(fichero);
    DString error;
    // Carga falls back to the definition and writes the cache again; the last check proves the
    // rewrite by reading it with Lee_Fast.
    ASSERT_TRUE(lang.Carga(error, true));
    EXPECT_STREQ(lang.printer.Texto(0), "Kept");
    TIdiomaPrueba again(fichero);
    EXPECT_TRUE(again.Lee_Fast(false));
}

TEST_F(IdiomaTest, DefinitionInAWindowsCodePageReadsAsUTF8)
{
    // Both spellings sit in one file: the byte E1 is converted from the Windows code page, while
    // the text already in UTF-8 comes through without a second conversion.
    TIdiomaPrueba lang(Escribe(std::string(Tres_Idiomas) + "[Printer]\r\nnumero=2\r\n\"P\xE1gina\"\r\nFINIDIOMA\r\n"
                                                            "\"Página\"\r\nFINIDIOMA\r\n"));
    DString error;
    ASSERT_TRUE(lang.Carga(error, true)) << error.c_str();
    EXPECT_STREQ(lang.printer.Texto(0), "Página");
    EXPECT_STREQ(lang.printer.Texto(1), "Página");
}

TEST_F(IdiomaTest, LastByteOfTheDefinitionIsKept)
{
    // The file ends with the A of FINIDIOMA. Losing that byte would spoil the end mark, and the
    // load would fail for want of one.
    TIdiomaPrueba lang(Escribe(std::string(Tres_Idiomas) + "[Printer]\r\nnumero=1\r\n\"End\"\r\nFINIDIOMA"));
    DString error;
    ASSERT_TRUE(lang.Carga(error, true)) << error.c_str();
    EXPECT_STREQ(lang.printer.Texto(0), "End");
}

TEST_F(IdiomaTest, CacheThatCannotBeWrittenIsNotAFailedLoad)
{
    const std::string fichero =
        Escribe(std::string(Tres_Idiomas) + "[Printer]\r\nnumero=1\r\n\"Text\"\r\nFINIDIOMA\r\n");
    fs::create_directory(dir_ / "IDIOMA.FST"); // a folder where the cache should go
    TIdiomaPrueba lang(fichero);
    DString error;
    EXPECT_TRUE(lang.Carga(error, true)) << error.c_str();
    EXPECT_STREQ(lang.printer.Texto(0), "Text");
    EXPECT_TRUE(fs::is_directory(dir_ / "IDIOMA.FST"));
}

TEST(IdiomaVariantes, GroupsSelectedByTheVariantNumber)
{
    struct Case {
        const char* texto;
        int variante;
        const char* esperado;
    };
    // Groups are read from left to right. A numbered one gives its text when the number matches,
    // and <//...> gives its text when no group before it did: with 1, <//a><1/b> gives a and then
    // b. An unmatched group leaves the blanks around it, and text that is not a closed group stays
    // as it is.
    const Case casos[] = {
        {"<1/one><2/two><//other>", 1, "one"},
        {"<1/one><2/two><//other>", 2, "two"},
        {"<1/one><2/two><//other>", 5, "other"},
        {"<//a><1/b>", 1, "ab"},
        {"x <3/y> z", 1, "x  z"},
        {"a < b > c", 1, "a < b > c"},
        {"<1/open", 1, "<1/open"},
    };
    for (const Case& c : casos) {
        DString t(c.texto);
        Aplica_Variantes_Texto(t, c.variante);
        EXPECT_EQ(t, c.esperado) << c.texto << " / " << c.variante;
    }
}

TEST_F(IdiomaTest, MacrosAndReferences)
{
    const std::string def = std::string(Tres_Idiomas) + "[Printer]\r\nnumero=4\r\n"
                                                        "%NAME%=\r\n\"pilot\"\r\nFINIDIOMA\r\n"
                                                        "\"%NAME% and %NAME%\"\r\nFINIDIOMA\r\n"
                                                        "\"see {B1} in {#}\"\r\nFINIDIOMA\r\n"
                                                        "\"{Z3} stays\"\r\nFINIDIOMA\r\n";
    TIdiomaPrueba lang(Escribe(def));
    DString error;
    ASSERT_TRUE(lang.Carga(error, true)) << error.c_str();
    EXPECT_STREQ(lang.printer.Texto(0), "pilot");
    EXPECT_STREQ(lang.printer.Texto(1), "pilot and pilot");
    DString t(lang.printer.Texto(2));
    lang.Resuelve_Referencia(t);
    EXPECT_EQ(t, "see pilot and pilot in {#}");
    lang.Resuelve_Referencia(t);
    EXPECT_EQ(t, "see pilot and pilot in 0");
    DString z(lang.printer.Texto(3));
    lang.Resuelve_Referencia(z);
    EXPECT_EQ(z, "{Z3} stays");
}

TEST_F(IdiomaTest, ShippedFileLoadsWithEveryText)
{
    // Loading leaves a cache beside the definition; working on a copy keeps it out of the source
    // tree.
    fs::copy_file(fs::path(ZARVO_SOURCE_DIR) / "data" / "Idioma.DEF", dir_ / "Idioma.DEF");
    TIdiomaDefGPS lang((dir_ / "Idioma.DEF").string().c_str());
    DString error;
    ASSERT_TRUE(lang.Inicializa(0, error, 0)) << error.c_str();
    EXPECT_EQ(lang.Num_Secciones(), 24);
    EXPECT_STREQ(IdiomaGPS.Texto(1), "ZarvoGPS");
    EXPECT_STREQ(IdiomaGPS.altitud, IdiomaGPS.Texto(20));
    EXPECT_STREQ(IdiomaWindows.Aceptar->texto.c_str(), "&OK");
    EXPECT_EQ(IdiomaVideo.Letra(), 'X');
    EXPECT_EQ(lang.Variante(), 1);
}

TEST_F(IdiomaTest, LanguageCodesFollowTheSetting)
{
    TConfigBase config(DString((dir_ / "gps.ini").string()));
    // The configuration is installed by address and lives on the stack, so it has to be
    // uninstalled before the test returns.
    Instala_Config_Base(&config);
    struct Case {
        int idioma;
        const char* codigo;
    };
    for (const Case& c : {Case{0, "en"}, Case{1, "es"}, Case{2, "fr"}, Case{3, "it"}, Case{4, "de"},
                          Case{5, "en"}, Case{7, "en"}, Case{8, "ca"}}) {
        // Codigo_Idioma follows the installed configuration at each call, so changing the field is
        // enough. Numbers 5 and 7 give en.
        config.num_idioma = c.idioma;
        EXPECT_EQ(IdiomaDefGPS().Codigo_Idioma(), c.codigo) << c.idioma;
    }
    Instala_Config_Base(nullptr);
}

TEST(FormatoSeguro, FillsOnlyKnownConversions)
{
    struct Case {
        const char* formato;
        const char* esperado;
    };
    // There is one argument to fill in. A conversion such as %n or %*d stays as written and uses
    // up no argument, a %d left without one stays too, and so does a width of 9999999. The text
    // has exactly 8 characters, so %-8s adds no blanks.
    const Case casos[] = {
        {"Cannot open %s", "Cannot open /tmp/a b"},
        {"%s%n%p", "/tmp/a b%n%p"},
        {"100%% of %s and %d", "100% of /tmp/a b and %d"},
        {"%*d %s", "%*d /tmp/a b"},
        {"%-8s|", "/tmp/a b|"},
        {"%9999999s", "%9999999s"},
    };
    for (const Case& c : casos) EXPECT_EQ(Formatea_Seguro(c.formato, {"/tmp/a b"}), c.esperado) << c.formato;
    EXPECT_EQ(Formatea_Seguro("%d points, %.2lf km", {12, 3.14159}), "12 points, 3.14 km");
    EXPECT_EQ(Formatea_Seguro("%s", {}), "%s");
    // A long text keeps every character under a width or a left alignment.
    const std::string largo(2000, 'x');
    EXPECT_EQ(Formatea_Seguro("[%-5s]", {largo.c_str()}).Std(), "[" + largo + "]");
    EXPECT_EQ(Formatea_Seguro("%.3s", {largo.c_str()}), "xxx");
}
