/*
 * Checks the path class on literal paths and real files, then the functions that choose the
 * folders for the program, settings, data and cache. The path tests run tables of inputs through
 * one method or operation at a time, so a new case is one more row. The folder tests work through
 * process-wide state, the environment variables and the program folder, inside a temporary folder.
 * That state has to be put back after each use, or later tests in the same run would see it.
 */
#include "base/Carpetas_programa.h"
#include "base/Nom_fitx.h"
#include "base/Temps.h"

#include "Carpeta_fichero_ulx.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Caso {
    const char* path;
    const char* expected;
};

} // namespace

TEST(Nom_fitx, PartsOfAPath)
{
    // The name is what follows the last separator of either kind. A path ending in a separator
    // therefore has an empty name, as dir/ shows, while b.txt without a folder is its own name.
    for (Caso c : {Caso{"C:\\a\\b.txt", "b.txt"},
                   {"maps/p/c.gif", "c.gif"},
                   {"b.txt", "b.txt"},
                   {"", ""},
                   {"/usr/share/x.dat", "x.dat"},
                   {"dir/", ""}})
        EXPECT_EQ(TStringNomFitx(c.path).Nombre(), c.expected) << c.path;

    // Both separators split folders; a leading separator is the root.
    for (Caso c : {Caso{"C:\\a/b.txt", "C:\\a"},
                   {"C:\\a\\b.txt", "C:\\a"},
                   {"/maps/set/a.imp", "/maps/set"},
                   {"/a.imp", "/"},
                   {"a.imp", ""}})
        EXPECT_EQ(TStringNomFitx(c.path).Directorio(), c.expected) << c.path;

    // Only a dot inside the last part counts, and the last such dot is the cut: a.b.c gives a.b,
    // and the dot in the folder /x.y is ignored. A dot that opens the name does not start an
    // extension, so .ini stays whole.
    for (Caso c : {Caso{".ini", ".ini"}, {"a.b.c", "a.b"}, {"/x.y/file", "file"}, {"/d/f.txt", "f"}})
        EXPECT_EQ(TStringNomFitx(c.path).Nombre_Sin_Ext(), c.expected) << c.path;

    // The extension comes without its dot and in the case it was written. A name ending in a dot
    // has an empty one, the same answer as for a name with no dot.
    for (Caso c : {Caso{"/d/f.TXT", "TXT"}, {"/x.y/file", ""}, {"f.", ""}, {"a.tar.gz", "gz"}})
        EXPECT_EQ(TStringNomFitx(c.path).Retorna_Extension(), c.expected) << c.path;

    // The query is cut off before the dot is looked for: t.png?a=b.c gives png and not c, and
    // t?a.b gives nothing although its query holds a dot.
    for (Caso c : {Caso{"http://h/t.png?a=b.c", "png"}, {"http://h/t?a.b", ""}, {"http://h/t.jpg", "jpg"}})
        EXPECT_EQ(TStringNomFitx(c.path).Retorna_Extension_URL(), c.expected) << c.path;

    // Case is ignored here, unlike in the comparison of whole paths, but the extension must match
    // to its end, so hmap2 is not hmap.
    EXPECT_TRUE(TStringNomFitx("/m/alps.HMAP").Es_Extension("hmap"));
    EXPECT_FALSE(TStringNomFitx("/m/alps.hmap2").Es_Extension("hmap"));
}

TEST(Nom_fitx, CompletePaths)
{
    // A drive letter with its colon is enough even without a separator after it, as in C:x. The
    // single letter x below has no colon and stays relative.
    for (const char* p : {"C:x", "\\\\server\\share\\f", "\\f", "/f", "http://host/x"})
        EXPECT_TRUE(TStringNomFitx(p).Es_Ruta_Completa()) << p;
    for (const char* p : {"f", "x", "", "maps/f"}) EXPECT_FALSE(TStringNomFitx(p).Es_Ruta_Completa()) << p;
}

TEST(Nom_fitx, ChangingAPath)
{
    // One row runs op on path with arg and compares the changed path with expected. The member
    // pointer lets one loop serve all the operations, which works while they share this signature.
    struct Cambio {
        const char* path;
        void (TStringNomFitx::*op)(const char*);
        const char* arg;
        const char* expected;
    };
    using N = TStringNomFitx;
    // Adding an extension acts only where there is none: f.txt keeps its own, and f. counts as
    // having none and gets no second dot. Changing the name without extension keeps the dot, so f
    // becomes g. with nothing after it. A relative folder is applied to the path's folder: from
    // /a/b/c, ../../x climbs to /a and gives /a/x. With no complete path to climb in, .. leaves
    // the path as it was. Hace_Absoluto takes a file as its base and starts from that file's
    // folder.
    Cambio cases[] = {
        {"C:\\x.y\\file", &N::Cambia_Extension, "bak", "C:\\x.y\\file.bak"},
        {"C:\\f.txt", &N::Cambia_Extension, "bak", "C:\\f.bak"},
        {"C:\\f.txt", &N::Cambia_Extension, "", "C:\\f"},
        {"/d/f.txt", &N::Cambia_Extension, ".gpx", "/d/f.gpx"},
        {"/d/f", &N::Anyade_Extension, "wpt", "/d/f.wpt"},
        {"/d/f.txt", &N::Anyade_Extension, "wpt", "/d/f.txt"},
        {"/d/f.", &N::Anyade_Extension, "wpt", "/d/f.wpt"},
        {"/d.e/f", &N::Anyade_Extension, "wpt", "/d.e/f.wpt"},
        {"/d/f.txt", &N::Cambia_Nombre, "g.dat", "/d/g.dat"},
        {"/f.txt", &N::Cambia_Nombre, "g.dat", "/g.dat"},
        {"/d/f.txt", &N::Cambia_Nombre_Sin_Ext, "g", "/d/g.txt"},
        {"/d/f", &N::Cambia_Nombre_Sin_Ext, "g", "/d/g."},
        {"/d/f.txt", &N::Anyade_Al_Nombre, "_1", "/d/f_1.txt"},
        {"/d/f.txt", &N::Cambia_Directorio, "/e/", "/e/f.txt"},
        {"f.txt", &N::Pon_Dir_Si_Falta, "/e", "/e/f.txt"},
        {"g/f.txt", &N::Pon_Dir_Si_Falta, "/e", "g/f.txt"},
        {"C:\\a\\b\\c\\f.dat", &N::Cambia_Dir_Relativo, "..\\..\\x", "C:\\a\\x\\f.dat"},
        {"/a/b/c/f.dat", &N::Cambia_Dir_Relativo, "../../x", "/a/x/f.dat"},
        {"f.dat", &N::Cambia_Dir_Relativo, "..", "f.dat"},
        {"maps/f.dat", &N::Cambia_Dir_Relativo, "..", "f.dat"},
        {"/a/f.dat", &N::Cambia_Dir_Relativo, "..", "/f.dat"},
        {"/a/f.dat", &N::Cambia_Dir_Relativo, "./b/", "/a/b/f.dat"},
        {"f.dat", &N::Cambia_Dir_Relativo, "sub", "sub/f.dat"},
        {"/a/f.dat", &N::Cambia_Dir_Relativo, "/z", "/z/f.dat"},
        {"..\\img\\b.jpg", &N::Hace_Absoluto, "/maps/set/a.imp", "/maps/img/b.jpg"},
        {"..\\img\\b.jpg", &N::Hace_Absoluto, "C:\\maps\\set\\a.imp", "C:\\maps\\img\\b.jpg"},
        {"b.jpg", &N::Hace_Absoluto, "/maps/set/a.imp", "/maps/set/b.jpg"},
        {"/abs/b.jpg", &N::Hace_Absoluto, "/maps/set/a.imp", "/abs/b.jpg"},
        {"/m/d/f.txt", &N::Quita_Dir_Igual, "/m/d/g.txt", "f.txt"},
        {"/m/d/f.txt", &N::Quita_Dir_Igual, "/m/D/g.txt", "/m/d/f.txt"},
    };
    for (const Cambio& c : cases) {
        TStringNomFitx p(c.path);
        (p.*c.op)(c.arg);
        // Both sides compare as paths, so either separator is accepted in the result. A row does
        // not prove which separator the operation wrote.
        EXPECT_EQ(p, TStringNomFitx(c.expected)) << c.path << " with " << c.arg;
    }
}

TEST(Nom_fitx, InsideAFolder)
{
    // Receives the length of the folder without its closing separator: /maps/ gives 5, which is
    // also the position of the separator in the longer path.
    int n = 0;
    EXPECT_TRUE(TStringNomFitx::Esta_En_Directorio("/maps/", "/maps/a/b.imp", n));
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(TStringNomFitx::Esta_En_Directorio("C:\\maps", "C:\\maps/b.imp", n));
    // The folder must end exactly at a separator of the path. Without that rule /mapsx would pass
    // as lying inside /maps, since the text matches for five characters.
    EXPECT_FALSE(TStringNomFitx::Esta_En_Directorio("/maps", "/mapsx/b.imp", n));
    // A folder is not inside itself: something has to follow it.
    EXPECT_FALSE(TStringNomFitx::Esta_En_Directorio("/maps", "/maps", n));

    TStringNomFitx p("/maps/a/b.imp");
    EXPECT_TRUE(p.Hace_Relativo("/maps"));
    EXPECT_EQ(p, "a/b.imp");
    // The earlier call already changed p in place. A failed call must leave it untouched, which
    // the next line checks.
    EXPECT_FALSE(p.Hace_Relativo("/other"));
    EXPECT_EQ(p, "a/b.imp");

    // Paths compare as the file system does: exactly, either separator.
    EXPECT_TRUE(TStringNomFitx("a\\b.txt") == TStringNomFitx("a/b.txt"));
    // Case counts on every part of a path, although Es_Extension ignores it.
    EXPECT_FALSE(TStringNomFitx("a/B.txt") == TStringNomFitx("a/b.txt"));
    // Against a plain text, on either side, a path still compares as a path.
    const TStringNomFitx q("a\\b.txt");
    const DString texto("a/b.txt");
    // Each operand order and text type is tried, because an order without its own path comparison
    // could fall back to comparing plain text, where the backslash and the slash differ.
    EXPECT_TRUE(q == "a/b.txt" && "a/b.txt" == q && q == texto && texto == q);
    // An empty path equals a null pointer, so the null must be accepted by the comparison and not
    // read as text.
    EXPECT_TRUE(q != "a/B.txt" && "a/B.txt" != q && q != DString() && TStringNomFitx() == nullptr);
}

TEST(Nom_fitx, FileSystemQuestions)
{
    Carpeta_Temporal t;
    TStringNomFitx file(t.Crea("f.txt", "12345").c_str());
    EXPECT_TRUE(file.Existe());
    EXPECT_EQ(file.Tamanyo(), 5);
    // Existe answers for files: a folder that is there still gives false, and Existe_Directorio
    // has to be asked.
    EXPECT_FALSE(TStringNomFitx(t.dir.c_str()).Existe());
    EXPECT_TRUE(TStringNomFitx(t.dir.c_str()).Existe_Directorio());
    // With true, the path of a file in an existing folder also passes.
    EXPECT_TRUE(file.Existe_Directorio(true));
    // A missing file has size 0, so the size alone does not tell it from an empty file.
    EXPECT_EQ(TStringNomFitx((t.dir / "none").c_str()).Tamanyo(), 0);
    // A Windows drive path names no drive here and is not looked up.
    EXPECT_FALSE(TStringNomFitx("D:\\maps\\a.imp").Existe());
    EXPECT_FALSE(file.Es_CDROM());

    // Backslashes reach the file system as folder separators.
    std::string dos = t.dir.string() + "\\f.txt";
    // The path mixes both separators, slashes from the temporary folder and one backslash before
    // the name, and must still find the file.
    EXPECT_TRUE(TStringNomFitx(dos.c_str()).Existe());

    EXPECT_FALSE(file.Es_Solo_Lectura());
    // Leaves no write permission for anyone, which is the state that Quita_Solo_Lectura then has
    // to undo for the owner.
    fs::permissions(file.c_str(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(file.Es_Solo_Lectura());
    file.Quita_Solo_Lectura();
    EXPECT_FALSE(file.Es_Solo_Lectura());
    // A missing file counts as read-only, so a false answer also tells that the file is there.
    EXPECT_TRUE(TStringNomFitx((t.dir / "none").c_str()).Es_Solo_Lectura());

    TTempsUTC when;
    // The year check below means nothing if the date was not read, so the test stops here on
    // failure.
    ASSERT_TRUE(file.Fecha_Modificacion(when));
    std::time_t now = std::time(nullptr);
    struct tm utc;
    gmtime_r(&now, &utc);
    // The C library counts years from 1900, while Anyo holds the full year.
    EXPECT_EQ(when.Anyo, utc.tm_year + 1900);
    EXPECT_FALSE(TStringNomFitx((t.dir / "none").c_str()).Fecha_Modificacion(when));

    // The result tells whether the file is still there, not whether the call succeeded: false
    // means that it is gone.
    EXPECT_FALSE(file.Borra_Fichero());
    EXPECT_FALSE(file.Existe());
    // A file that cannot be deleted is still there.
    EXPECT_TRUE(TStringNomFitx("/proc/version").Borra_Fichero());
}

TEST(Nom_fitx, ProgramAndSettingsFolders)
{
    // The test program runs from the build tree: its program folder is a data/ folder
    // above it, or its own folder when there is none.
    DString program = Retorna_Directorio_Exe();
    EXPECT_FALSE(program.Es_Vacia());
    EXPECT_TRUE(fs::is_directory(program.c_str()));

    TStringNomFitx ini("gps.ini");
    // The bare name gets the program folder in front of it, the same folder that
    // Retorna_Directorio_Exe gave above.
    EXPECT_TRUE(ini.Pon_Dir_Programa());
    EXPECT_EQ(ini, TStringNomFitx(program + "/gps.ini"));

    Carpeta_Temporal t;
    ::setenv("ZARVOGPS_HOME", t.dir.c_str(), 1);
    EXPECT_EQ(Retorna_Directorio_Usuario(), t.dir.c_str());
    ::unsetenv("ZARVOGPS_HOME");

    EXPECT_FALSE(TCurrentDir().Es_Vacia());
    EXPECT_EQ(TCurrentDir(), fs::current_path().c_str());
}

// The folder choice of a start without ZARVOGPS_HOME, in a home of the test's own:
// the XDG variables point into it and the program folder is one of its folders.
class Carpetas_Usuario : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A variable that is not set is not stored, so TearDown can tell it from one set to an
        // empty text. This has to come before the calls that change the variables.
        for (const char* v : Variables)
            if (const char* valor = std::getenv(v)) antes_.emplace_back(v, valor);
        ::unsetenv("ZARVOGPS_HOME");
        ::setenv("XDG_CONFIG_HOME", (t_.dir / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (t_.dir / "share").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (t_.dir / "cache").c_str(), 1);
        // Read before Inicia_Directorio_Programa replaces it. The program folder is shared by the
        // whole process, and TearDown needs the old one.
        programa_anterior_ = Retorna_Directorio_Exe().Std();
        programa_ = t_.dir / "build/data";
        fs::create_directories(programa_);
        Inicia_Directorio_Programa(programa_.c_str());
    }
    void TearDown() override
    {
        // Unsetting all of them first also clears those that had no value before the test. Only
        // the saved ones are then set again.
        for (const char* v : Variables) ::unsetenv(v);
        for (const auto& [v, valor] : antes_) ::setenv(v.c_str(), valor.c_str(), 1);
        // The members are destroyed after TearDown, so the program folder no longer points into t_
        // when t_ goes away.
        Inicia_Directorio_Programa(programa_anterior_.c_str());
    }
    // Returns the exact permission bits, so a comparison with owner_all fails as soon as group or
    // others hold one.
    static fs::perms Modo(const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; }

    // SetUp and TearDown both walk this list. A variable that a test sets but that is missing here
    // would stay changed for the tests that follow.
    static constexpr const char* Variables[] = {"ZARVOGPS_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                                "XDG_CACHE_HOME"};
    Carpeta_Temporal t_;
    fs::path programa_;
    std::string programa_anterior_;
    // Name and value are copied into strings, because the pointer from getenv may not outlive a
    // later setenv or unsetenv.
    std::vector<std::pair<std::string, std::string>> antes_;
};

TEST_F(Carpetas_Usuario, AWritableProgramFolderKeepsNoUserFilesUnlessPortable)
{
    // A build tree's data folder may be written, and still the user's files go to
    // the XDG folders, the settings folder private.
    const fs::path config = t_.dir / "config/zarvogps";
    // This call also creates the folder and gps.ini, neither of which exists yet. The permission
    // checks below depend on it having run.
    EXPECT_EQ(Retorna_Directorio_Usuario().Std(), config.string());
    EXPECT_EQ(Modo(config), fs::perms::owner_all);
    EXPECT_EQ(Modo(config / "gps.ini"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Retorna_Directorio_Datos().Std(), (t_.dir / "share/zarvogps").string());
    EXPECT_EQ(Retorna_Directorio_Cache().Std(), (t_.dir / "cache/zarvogps").string());
    EXPECT_FALSE(fs::exists(programa_ / "gps.ini"));

    // The portable mark brings them into the program folder.
    std::ofstream(programa_ / Marca_Portable);
    // The mark is an empty file: its presence counts, not its content. It takes effect in the same
    // process, after earlier calls have already answered with the XDG folders.
    EXPECT_TRUE(Es_Portable());
    EXPECT_EQ(Retorna_Directorio_Usuario().Std(), programa_.string());
    EXPECT_EQ(Retorna_Directorio_Datos().Std(), programa_.string());
    EXPECT_EQ(Retorna_Directorio_Cache().Std(), programa_.string());
    EXPECT_EQ(Modo(programa_ / "gps.ini"), fs::perms::owner_read | fs::perms::owner_write);

    // ZARVOGPS_HOME goes before both.
    ::setenv("ZARVOGPS_HOME", (t_.dir / "home").c_str(), 1);
    // The portable mark is still in place here, so this shows the variable winning over it.
    EXPECT_EQ(Retorna_Directorio_Usuario().Std(), (t_.dir / "home").string());
    EXPECT_EQ(Retorna_Directorio_Datos().Std(), (t_.dir / "home").string());
}

TEST_F(Carpetas_Usuario, AnOpenSettingsFolderIsNarrowedAndOldSettingsAreTakenOver)
{
    const fs::path config = t_.dir / "config/zarvogps";
    fs::create_directories(config);
    // Open to everyone, the folder must come out with the owner's permissions alone, although it
    // was not created by the call.
    fs::permissions(config, fs::perms::all);
    // An older start wrote its settings into the program folder.
    std::ofstream(programa_ / "gps.ini") << "[General]\r\nnum_idioma=0\r\n";
    // The old file can be read by others. The settings taken over from it must not inherit that,
    // as the last check shows.
    fs::permissions(programa_ / "gps.ini",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // One call narrows the folder and takes over the settings, so the checks below have to follow
    // it.
    EXPECT_EQ(Retorna_Directorio_Usuario().Std(), config.string());
    EXPECT_EQ(Modo(config), fs::perms::owner_all);
    // The content must arrive byte for byte, line ends included.
    EXPECT_EQ(Carpeta_Temporal::Lee((config / "gps.ini").string()), "[General]\r\nnum_idioma=0\r\n");
    EXPECT_EQ(Modo(config / "gps.ini"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Nom_fitx, TheProgramFolderIsTheFirstThatNoOneElseMayWrite)
{
    // Deep enough that the folders looked at above an executable stay in the test's.
    Carpeta_Temporal t;
    const fs::path base = t.dir / "a/b/c";
    // Permissions are set in a step of their own, since those of a newly created folder also
    // depend on the process's umask. The default keeps group and others out.
    const auto carpeta = [&](const char* sub, fs::perms modo = fs::perms::owner_all) {
        fs::create_directories(base / sub);
        fs::permissions(base / sub, modo);
        return (base / sub).string();
    };
    // No executable is ever created: the search works from the path it is given, and the folders
    // around it are what must exist.
    const auto busca = [&](const char* exe) { return Busca_Directorio_Programa((base / exe).string()); };
    const std::string instalada = carpeta("usr/share/zarvogps");
    carpeta("usr/bin");
    // From usr/bin the installed data folder is its neighbour, usr/share/zarvogps.
    EXPECT_EQ(busca("usr/bin/zarvogps"), instalada);
    // A build tree: the nearest data/ above the executable.
    const std::string datos = carpeta("build/data");
    carpeta("build/bin");
    EXPECT_EQ(busca("build/bin/zarvogps"), datos);
    // A data/ that group or others may write is passed over for the next one, and
    // with none left for the executable's own folder.
    carpeta("build/bin/data", fs::perms::owner_all | fs::perms::group_all);
    // The nearer build/bin/data is now writable by the group, so the search goes on up and ends at
    // build/data, as before it existed.
    EXPECT_EQ(busca("build/bin/zarvogps"), datos);
    const std::string sola = carpeta("solo");
    carpeta("solo/data", fs::perms::all);
    // The only data folder is open to all, and so the executable's own folder, private to the
    // owner, is taken.
    EXPECT_EQ(busca("solo/zarvogps"), sola);
    // Nothing to trust: the user's own data folder.
    carpeta("abierta", fs::perms::all);
    ::setenv("XDG_DATA_HOME", t.Ruta("xdg").c_str(), 1);
    // Here the executable's own folder is open as well, which rules out the last choice beside the
    // program.
    EXPECT_EQ(busca("abierta/zarvogps"), t.Ruta("xdg") + "/zarvogps");
    // Without an executable path there is nothing to search from, and the result is the same user
    // folder.
    EXPECT_EQ(Busca_Directorio_Programa(""), t.Ruta("xdg") + "/zarvogps");
    ::unsetenv("XDG_DATA_HOME");
}
