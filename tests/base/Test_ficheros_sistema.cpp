/*
 * Checks file name masks, folder iteration, recursive search, the library check and the thrown
 * error forms against real files on disk. The file tests build a small tree in a Carpeta_Temporal,
 * then compare what the code under test reports with paths made by the same folder's Ruta.
 * Siguiente has to return true before an entry's name, path, size or time is read. The recursive
 * tests also lay out hidden folders, case twins and directory links, because the result depends on
 * them.
 */
#include "base/Ficheros_sistema.h"
#include "base/Lanza_error.h"
#include "base/Vectores_dg.h"

#include "Carpeta_fichero_ulx.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Drains one iterator into plain strings, keeping the order it delivers so that callers can
// compare order as well as content.
std::vector<std::string> Lista(const std::string& mascara)
{
    std::vector<std::string> r;
    TIteradorFitx it(mascara.c_str());
    while (it.Siguiente()) r.push_back(it.Nombre().Std());
    return r;
}

// A set drops order and repeats, so a caller that cares about duplicates has to check Num()
// separately.
std::set<std::string> Nombres(const Vector<TStringNomFitx>& v)
{
    std::set<std::string> r;
    for (int i = 0; i < v.Num(); i++) r.insert(v[i].Std());
    return r;
}

} // namespace

TEST(CoincideMascara, WildcardsIgnoringCase)
{
    struct Case {
        const char* nombre;
        const char* patron;
        bool coincide;
    };
    // The ? takes exactly one character, so "a.im" fails "*.im?", and ñ counts as one. "*.*" also
    // accepts names without a dot, such as "abc". Case folding covers accented letters.
    const Case casos[] = {
        {"a.imp", "*.IMP", true},   {"MAP.Imp", "*.imp", true},
        {"a.impx", "*.imp", false}, {"a.img", "*.im?", true},
        {"a.im", "*.im?", false},   {"abc", "*.*", true},
        {"abc", "a*.*", true},      {"abc.d", "*.*", true},
        {"x", "*", true},           {"", "*", true},
        {"aXbXc", "a*b*c", true},   {"aXbXd", "a*b*c", false},
        {"mapa", "mapa", true},     {"MAPA", "mapa", true},
        {"mapa2", "mapa", false},   {"ÁRBOL.txt", "árbol.TXT", true},
        {"ñ.txt", "?.txt", true},   {"ññ.txt", "?.txt", false},
        {"..", "*.*", true},
    };
    for (const Case& c : casos)
        EXPECT_EQ(Coincide_Mascara(c.nombre, c.patron), c.coincide) << c.nombre << " ~ " << c.patron;
}

TEST(IteradorFitx, MissingFolderOrNoMatchEndsAtOnce)
{
    Carpeta_Temporal t;
    t.Crea("a.txt", "x");
    // Two masks point into folders that don't exist, one matches no entry, and the last has a
    // folder but no pattern.
    for (std::string m :
         {std::string("C:\\nothing\\*.xyz"), t.Ruta("nothing/*.xyz"), t.Ruta("*.xyz"), t.Ruta("")}) {
        TIteradorFitx it(m.c_str());
        EXPECT_FALSE(it.Siguiente()) << m;
        // The second call checks that a finished iterator stays finished.
        EXPECT_FALSE(it.Siguiente()) << m;
    }
}

TEST(IteradorFitx, EntriesInNameOrderWithTheirDetails)
{
    Carpeta_Temporal t;
    t.Crea("b.IMP", "12345");
    t.Crea("A.imp", "");
    t.Crea("c.txt", "x");
    fs::create_directory(t.dir / "sub.imp");
    // Backdated by 400 days, so that the time check below can tell the file's own date from the
    // current one.
    fs::last_write_time(t.Ruta("b.IMP"), fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));

    TIteradorFitx it(t.Ruta("*.imp").c_str());
    ASSERT_TRUE(it.Siguiente());
    EXPECT_EQ(it.Ruta(), t.Ruta("A.imp").c_str());
    EXPECT_FALSE(it.Es_Directorio());
    EXPECT_EQ(it.Tamanyo(), 0u);
    TTempsUTC ahora;
    ahora.Ahora();
    const double hoy = ahora.A_Fecha_Double();
    // The dates count days, so 1.0 allows one day of difference, far less than the 400 days that
    // separate the two files.
    EXPECT_NEAR(it.Tiempo().A_Fecha_Double(), hoy, 1.0);

    ASSERT_TRUE(it.Siguiente());
    EXPECT_EQ(it.Nombre(), "b.IMP");
    EXPECT_EQ(it.Tamanyo(), 5u);
    EXPECT_NEAR(it.Tiempo().A_Fecha_Double(), hoy - 400, 1.0);

    ASSERT_TRUE(it.Siguiente());
    EXPECT_EQ(it.Nombre(), "sub.imp");
    EXPECT_TRUE(it.Es_Directorio());
    // A directory reports size 0, whatever the file system stores for it.
    EXPECT_EQ(it.Tamanyo(), 0u);
    EXPECT_FALSE(it.Siguiente());

    // The folder entries come first for masks that match them.
    EXPECT_EQ(Lista(t.Ruta("*.*")),
              (std::vector<std::string>{".", "..", "A.imp", "b.IMP", "c.txt", "sub.imp"}));
}

TEST(IteradorFitx, RelativeMaskGivesRelativePaths)
{
    Carpeta_Temporal t;
    t.Crea("a.txt", "x");
    // Taken before the working folder changes, so the last line can return to it. Otherwise later
    // tests would resolve relative paths inside the temporary folder.
    TCurrentDir antes;
    fs::current_path(t.dir);
    TIteradorFitx sin_carpeta("*.TXT");
    ASSERT_TRUE(sin_carpeta.Siguiente());
    // Without a folder in the mask the path is the bare name, with no "./" in front.
    EXPECT_EQ(sin_carpeta.Ruta(), "a.txt");
    fs::create_directory("sub");
    // The unnamed stream closes at the end of the statement, so its one byte is written before
    // Tamanyo is checked.
    std::ofstream("sub/b.txt") << "y";
    // A backslash is accepted as separator, and the resulting path uses a forward slash.
    TIteradorFitx con_carpeta("sub\\*.txt");
    ASSERT_TRUE(con_carpeta.Siguiente());
    EXPECT_EQ(con_carpeta.Ruta(), "sub/b.txt");
    EXPECT_EQ(con_carpeta.Tamanyo(), 1u);
    fs::current_path(antes.c_str());
}

TEST(BuscaFicheroRecursivo, FindsByNameIgnoringCaseDepthFirst)
{
    Carpeta_Temporal t;
    fs::create_directories(t.dir / "a" / "deep");
    fs::create_directories(t.dir / "b");
    fs::create_directories(t.dir / ".hidden");
    t.Crea("a/deep/A.TXT", "1");
    t.Crea("b/a.txt", "2");
    t.Crea(".hidden/only.txt", "3");
    fs::create_directory(t.dir / "b" / "folder.txt");

    TStringNomFitx ruta;
    // The root ends in a slash here, and the result must not contain a doubled one. Both
    // a/deep/A.TXT and b/a.txt match, and the deeper one wins because folder a is searched to the
    // bottom before b.
    ASSERT_TRUE(Busca_Fichero_Recursivo((t.dir.string() + "/").c_str(), "a.txt", ruta));
    EXPECT_EQ(ruta, t.Ruta("a/deep/A.TXT").c_str());
    // The file exists, but only below a folder whose name starts with a dot, which the search
    // skips.
    EXPECT_FALSE(Busca_Fichero_Recursivo(t.dir.c_str(), "only.txt", ruta));
    // The name exists as a directory, and only files count as found.
    EXPECT_FALSE(Busca_Fichero_Recursivo(t.dir.c_str(), "folder.txt", ruta));
    EXPECT_FALSE(Busca_Fichero_Recursivo(t.Ruta("missing").c_str(), "a.txt", ruta));

    // Two names differing only in case: the one spelt as asked wins.
    t.Crea("b/A.txt", "4");
    ASSERT_TRUE(Busca_Fichero_Recursivo(t.Ruta("b").c_str(), "A.txt", ruta));
    EXPECT_EQ(ruta, t.Ruta("b/A.txt").c_str());
    ASSERT_TRUE(Busca_Fichero_Recursivo(t.Ruta("b").c_str(), "a.txt", ruta));
    EXPECT_EQ(ruta, t.Ruta("b/a.txt").c_str());
}

TEST(ListaFicherosRecursivo, WholeTreeOnceWhateverTheLinks)
{
    Carpeta_Temporal t;
    fs::create_directories(t.dir / "x" / "y");
    fs::create_directories(t.dir / ".git");
    t.Crea("1.gpx", "");
    t.Crea("x/2.GPX", "");
    t.Crea("x/y/3.gpx", "");
    t.Crea("x/y/4.txt", "");
    t.Crea(".git/5.gpx", "");
    // A link back up the tree and a second way into the same folder.
    fs::create_directory_symlink(t.dir, t.dir / "x" / "y" / "loop");
    fs::create_directory_symlink(t.dir / "x", t.dir / "again");

    Vector<TStringNomFitx> lista;
    ASSERT_TRUE(Lista_Ficheros_Recursivo(t.Ruta("*.gpx").c_str(), lista));
    // Counts 1.gpx, 2.GPX and 3.gpx once each. The file under .git is left out, and the links must
    // cause neither endless descent nor repeats.
    EXPECT_EQ(lista.Num(), 3);
    // Folder x can be entered by its own name or through the link "again". Which comes first
    // depends on the listing, so either complete set is accepted, but not a mixture.
    const std::set<std::string> con_x{t.Ruta("1.gpx"), t.Ruta("again/2.GPX"), t.Ruta("again/y/3.gpx")};
    const std::set<std::string> con_again{t.Ruta("1.gpx"), t.Ruta("x/2.GPX"), t.Ruta("x/y/3.gpx")};
    const std::set<std::string> hallados = Nombres(lista);
    EXPECT_TRUE(hallados == con_x || hallados == con_again) << lista.Num();

    // Appends to what the list holds; true only when the list is not empty.
    EXPECT_TRUE(Lista_Ficheros_Recursivo(t.Ruta("*.txt").c_str(), lista));
    // The three earlier entries stay and 4.txt is added, giving four.
    EXPECT_EQ(lista.Num(), 4);
    Vector<TStringNomFitx> vacia;
    EXPECT_FALSE(Lista_Ficheros_Recursivo(t.Ruta("*.xyz").c_str(), vacia));
    EXPECT_FALSE(Lista_Ficheros_Recursivo(t.Ruta("none/*.gpx").c_str(), vacia));
}

TEST(VerificaDLL, NamesTheFileAndItsFullPath)
{
    DString mensaje("untouched");
    EXPECT_TRUE(Verifica_DLL("Idioma.DEF", "Error: DLL not found %s", mensaje));
    // Success leaves the message argument as it was.
    EXPECT_EQ(mensaje, "untouched");

    ASSERT_FALSE(Verifica_DLL("x.so", "Error: DLL not found %s", mensaje));
    // The expected message holds the bare name in place of %s, then the path built by
    // Pon_Dir_Programa in parentheses on a second line.
    TStringNomFitx ruta("x.so");
    ruta.Pon_Dir_Programa();
    EXPECT_EQ(mensaje, DString("Error: DLL not found x.so\n(") + ruta + ")\n");

    // A format from outside is only filled, never run by printf.
    ASSERT_FALSE(Verifica_DLL("x.so", "%n%s missing", mensaje));
    // The first 12 characters are enough to show that %n stayed as text while %s took the name.
    EXPECT_EQ(mensaje.Vista().substr(0, 12), "%nx.so missi");
}

TEST(LanzaError, ThrowsTheTwoExceptionForms)
{
    // The inner handler checks the text and throws again, so that EXPECT_THROW can still check the
    // exception's type.
    EXPECT_THROW(
        try { Lanza_Texto_Error("plain"); } catch (const char* t) {
            EXPECT_STREQ(t, "plain");
            throw;
        },
        const char*);
    DString original("copied");
    try {
        Lanza_DString(original);
        FAIL();
    } catch (const DString& e) {
        EXPECT_EQ(e, "copied");
        // Different buffer addresses show that the exception carries its own characters and
        // doesn't depend on the original string staying alive.
        EXPECT_NE(e.c_str(), original.c_str());
    }
}
