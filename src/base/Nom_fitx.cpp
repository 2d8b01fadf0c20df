/*
 * Takes paths apart, joins them and resolves them as plain text, asks the file system about them,
 * and picks the folders the program works in. The text operations build on a few helpers that
 * return views into the path, and those that change the path end in Pon_Dir_Nombre or edit the
 * string directly. File system questions go through Ruta_Sistema, which turns '\' into '/'. The
 * program and settings folders are worked out on first use and kept in one shared Carpetas object
 * behind a mutex that cannot be taken twice by one thread, so the order of calls around its lock
 * matters.
 */
#include "base/Nom_fitx.h"

#include "base/Carpetas_programa.h"
#include "base/Temps.h"
#include "platform/system/Archivo_privado.h"
#include "platform/system/Carpetas_xdg.h"
#include "platform/system/Procesos.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using std::string_view;
constexpr size_t npos = string_view::npos;

size_t Ultimo_Separador(string_view s)
{
    return s.find_last_of("/\\");
}

// The view points into the caller's text and is valid only while that text is unchanged. "maps/"
// gives an empty name; a path without a separator is all name.
string_view Nombre_De(string_view s)
{
    size_t i = Ultimo_Separador(s);
    return i == npos ? s : s.substr(i + 1);
}

// The folder part; a separator in first place is the root and stays.
string_view Directorio_De(string_view s)
{
    size_t i = Ultimo_Separador(s);
    if (i == npos) return {};
    return s.substr(0, i == 0 ? 1 : i);
}

// Expects a bare name, so callers run Nombre_De first: a dot in a folder name would otherwise be
// taken for the start of the extension. "f" and "f." both give an empty text.
string_view Extension_De(string_view name)
{
    size_t i = name.rfind('.');
    return i == npos ? string_view() : name.substr(i + 1);
}

// A Windows drive path such as "D:\maps": no such drives exist here.
bool Es_Ruta_Unidad(string_view s)
{
    return s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

// The common gate for the questions below. Drive paths are refused before stat, which would look
// up "D:/maps" as a folder named "D:" under the working folder. stat follows links, so the answer
// is about the target.
bool Estado(const TStringNomFitx& path, struct stat& st)
{
    if (path.Es_Vacia() || Es_Ruta_Unidad(path.Vista())) return false;
    return ::stat(path.Ruta_Sistema().c_str(), &st) == 0;
}

} // namespace

// --- Parts of a path ---

DString TStringNomFitx::Nombre() const
{
    return DString(Nombre_De(Vista()));
}

// Only the last dot cuts: "a.tar.gz" gives "a.tar". A dot in first place belongs to the name, so
// ".profile" stays whole.
DString TStringNomFitx::Nombre_Sin_Ext() const
{
    string_view name = Nombre_De(Vista());
    size_t i = name.rfind('.');
    return DString(i == npos || i == 0 ? name : name.substr(0, i));
}

DString TStringNomFitx::Directorio() const
{
    return DString(Directorio_De(Vista()));
}

void TStringNomFitx::Separa_Dir_Nombre(DString& dir, DString& name) const
{
    dir = Directorio_De(Vista());
    name = Nombre_De(Vista());
}

DString TStringNomFitx::Retorna_Extension() const
{
    return DString(Extension_De(Nombre_De(Vista())));
}

// Looks for the dot before the '?', since a query may hold dots too. For "a/map.png?v=1.5", q is 9
// and dot is 5, so three characters from position 6 are taken: "png".
DString TStringNomFitx::Retorna_Extension_URL() const
{
    string_view s = Vista();
    size_t q = s.find('?');
    if (q == npos) return Retorna_Extension();
    size_t dot = s.substr(0, q).rfind('.');
    return dot == npos ? DString() : DString(s.substr(dot + 1, q - dot - 1));
}

// ext is given without its dot. Null counts as empty and so matches a path that has no extension.
bool TStringNomFitx::Es_Extension(const char* ext) const
{
    return ::Compara_Sin_Mayusculas(Retorna_Extension().c_str(), ext ? ext : "") == 0;
}

bool TStringNomFitx::Es_Ruta_Completa() const
{
    string_view s = Vista();
    if (s.empty()) return false;
    return Es_Separador(s[0]) || (s.size() >= 2 && s[1] == ':') || s.find(':') != npos;
}

DString TStringNomFitx::Ruta_Sistema() const
{
    std::string s(Vista());
    for (char& c : s)
        if (c == '\\') c = '/';
    return DString(s);
}

// --- Changing a path ---

void TStringNomFitx::Pon_Dir_Nombre(const char* dir, const char* name)
{
    // The result is built in r and assigned last, so dir and name may point into this path's own
    // text.
    DString r(dir ? dir : "");
    // No separator is put after an empty folder: "f.dat" would turn into "/f.dat", a file in the
    // root.
    if (!r.Es_Vacia() && !Es_Separador(r.Ultimo_Caracter())) r += "/";
    r += name;
    DString::operator=(r);
}

// Directorio drops the separator and Pon_Dir_Nombre puts '/' back, so "maps\a.map" renamed to
// "b.map" becomes "maps/b.map".
void TStringNomFitx::Cambia_Nombre(const char* name)
{
    DString dir = Directorio();
    Pon_Dir_Nombre(dir, name);
}

void TStringNomFitx::Cambia_Nombre_Sin_Ext(const char* name)
{
    DString n(name ? name : "");
    n += ".";
    n += Retorna_Extension();
    Cambia_Nombre(n);
}

// "maps/a.map" with "_2" becomes "maps/a_2.map". Both parts are taken out before Cambia_Nombre
// overwrites the path.
void TStringNomFitx::Anyade_Al_Nombre(const char* text)
{
    DString n = Nombre_Sin_Ext();
    n += text;
    DString ext = Retorna_Extension();
    if (!ext.Es_Vacia()) {
        n += ".";
        n += ext;
    }
    Cambia_Nombre(n);
}

void TStringNomFitx::Cambia_Directorio(const char* dir)
{
    DString name = Nombre();
    Pon_Dir_Nombre(dir, name);
}

// Any separator counts as a folder part, so a relative "sub/a.map" is left alone too.
void TStringNomFitx::Pon_Dir_Si_Falta(const char* dir)
{
    if (Ultimo_Separador(Vista()) != npos) return;
    DString name(*this);
    Pon_Dir_Nombre(dir, name);
}

bool TStringNomFitx::Pon_Dir_Programa()
{
    Cambia_Directorio(Retorna_Directorio_Exe());
    return true;
}

void TStringNomFitx::Quita_Extension()
{
    string_view s = Vista();
    size_t dot = s.rfind('.');
    size_t sep = Ultimo_Separador(s);
    // The dot must lie after the last separator: in "v1.2/map" it belongs to the folder and
    // nothing is cut.
    if (dot != npos && (sep == npos || dot > sep)) Asigna_N(c_str(), static_cast<int>(dot));
}

// ext may come with or without its dot: "a.bmp" becomes "a.map" from "map" and from ".map". Null
// or empty just removes the old extension.
void TStringNomFitx::Cambia_Extension(const char* ext)
{
    Quita_Extension();
    if (!ext || !*ext) return;
    if (*ext != '.') *this += ".";
    *this += ext;
}

// An extension already there is kept, so "a.bmp" does not change. ext is given without a dot.
void TStringNomFitx::Anyade_Extension(const char* ext)
{
    string_view s = Vista();
    size_t dot = s.rfind('.');
    size_t sep = Ultimo_Separador(s);
    bool in_name = dot != npos && (sep == npos || dot > sep);
    if (in_name) {
        // A name that ends in its dot lacks only the letters: in "a." dot is 1 and the size 2, so
        // "map" gives "a.map".
        if (dot + 1 == s.size()) *this += ext;
        return;
    }
    *this += ".";
    *this += ext;
}

// Moves the folder part and keeps the name. A folder with separators is split and each piece is
// applied by a call to itself: "../img" on "maps/es/f.dat" gives "maps/f.dat", then
// "maps/img/f.dat".
void TStringNomFitx::Cambia_Dir_Relativo(const char* rel_text)
{
    TStringNomFitx rel(rel_text);
    DString name = Nombre();
    if (rel.Es_Ruta_Completa()) {
        Pon_Dir_Nombre(rel, name);
        return;
    }
    // r looks into rel, a local copy, so it stays valid while the calls in the loop change this
    // path.
    string_view r = rel.Vista();
    if (Ultimo_Separador(r) != npos) {
        size_t start = 0;
        while (start <= r.size()) {
            size_t end = r.find_first_of("/\\", start);
            if (end == npos) end = r.size();
            // Doubled or final separators leave empty pieces, which are skipped. A piece holds no
            // separator, so the recursion goes one level deep.
            if (end > start) Cambia_Dir_Relativo(DString(r.substr(start, end - start)));
            start = end + 1;
        }
        return;
    }
    if (r == ".") return;
    std::string dir(Directorio_De(Vista()));
    if (r == "..") {
        if (dir.empty()) return;
        size_t i = dir.find_last_of("/\\");
        // The root keeps its separator; a single folder name goes away.
        dir = i == npos ? std::string() : dir.substr(0, i == 0 ? 1 : i);
    } else {
        // An empty folder stays relative: "sub" on "f.dat" gives "sub/f.dat".
        if (!dir.empty() && !Es_Separador(dir.back())) dir += '/';
        dir += r;
    }
    Pon_Dir_Nombre(dir.c_str(), name);
}

// reference is the path of a file, and only its folder counts. "../img/a.png" against
// "/maps/es/p.map" first becomes "/maps/es/a.png", then "../img" moves it to "/maps/img/a.png". A
// relative reference gives a relative result.
void TStringNomFitx::Hace_Absoluto(const char* reference)
{
    if (Es_Ruta_Completa()) return;
    DString rel = Directorio();
    DString name = Nombre();
    TStringNomFitx ref(reference);
    Pon_Dir_Nombre(ref.Directorio(), name);
    if (!rel.Es_Vacia()) Cambia_Dir_Relativo(rel);
}

bool TStringNomFitx::Hace_Relativo(const char* dir)
{
    int n = 0;
    if (!Esta_En_Directorio(dir, c_str(), n)) return false;
    // n leaves out the final separator of dir, so n + 1 skips the one in the path: with "/maps/"
    // and "/maps/es/a.map", n is 5 and "es/a.map" remains. The copy is needed because the view
    // looks into the text being replaced.
    DString rest(Vista().substr(n + 1));
    DString::operator=(rest);
    return true;
}

// The name alone remains only when both paths are complete and share the same folder; a file in a
// subfolder keeps its whole path.
void TStringNomFitx::Quita_Dir_Igual(const char* reference)
{
    TStringNomFitx ref(reference);
    if (Es_Ruta_Completa() && ref.Es_Ruta_Completa() && Directorio() == ref.Directorio()) {
        DString name = Nombre();
        DString::operator=(name);
    }
}

bool TStringNomFitx::Esta_En_Directorio(const char* dir, const char* path, int& length)
{
    string_view d(dir ? dir : "");
    // The root "/" shrinks to an empty text of length 0, and then every path that starts with a
    // separator lies inside.
    if (!d.empty() && Es_Separador(d.back())) d.remove_suffix(1);
    length = static_cast<int>(d.size());
    string_view p(path ? path : "");
    // The length test comes first because it makes p[d.size()] a valid index. The separator test
    // keeps "/maps2/a" out of "/maps", where the character at 5 is '2'.
    if (p.size() <= d.size() || !Es_Separador(p[d.size()])) return false;
    for (size_t i = 0; i < d.size(); i++)
        if (d[i] != p[i] && !(Es_Separador(d[i]) && Es_Separador(p[i]))) return false;
    return true;
}

// --- File system ---

bool TStringNomFitx::Existe() const
{
    struct stat st;
    // Anything that is not a folder counts as existing, devices and pipes included.
    return Estado(*this, st) && !S_ISDIR(st.st_mode);
}

bool TStringNomFitx::Existe_Directorio(bool folder_part) const
{
    struct stat st;
    // For a bare file name the folder part is empty, and Estado answers false rather than asking
    // about the working folder.
    TStringNomFitx path = folder_part ? TStringNomFitx(Directorio()) : *this;
    return Estado(path, st) && S_ISDIR(st.st_mode);
}

bool TStringNomFitx::Es_CDROM() const
{
    if (!Es_Ruta_Completa() || Es_Ruta_Unidad(Vista())) return false;
    char real[PATH_MAX];
    // Links must be resolved first, as mount points are compared with the real path. A path that
    // does not exist ends here with false.
    if (!::realpath(Ruta_Sistema().c_str(), real)) return false;
    // The mount point that holds the path decides: the longest one that prefixes it.
    FILE* mounts = std::fopen("/proc/self/mounts", "r");
    if (!mounts) return false;
    std::string best_type;
    size_t best_len = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, mounts)) {
        char dev[1024], point[2048], type[128];
        if (std::sscanf(line, "%1023s %2047s %127s", dev, point, type) != 3) continue;
        size_t n = std::strlen(point);
        // The prefix must end at a whole folder name: "/media/cd" does not hold "/media/cd2/x".
        // The root has length 1 and holds everything, though real[1] is usually a letter.
        bool prefix = std::strncmp(real, point, n) == 0 && (real[n] == '/' || real[n] == 0 || n == 1);
        // With >= the later of two lines for the same point wins, since a mount made on top of
        // another is listed after it and hides it.
        if (prefix && n >= best_len) {
            best_len = n;
            best_type = type;
        }
    }
    std::fclose(mounts);
    return best_type == "iso9660" || best_type == "udf";
}

// A file without any write permission bit counts as read-only even for a user
// (root) whom the system would let write it.
bool TStringNomFitx::Es_Solo_Lectura() const
{
    struct stat st;
    // A missing file counts as read-only, so ask Existe first to tell the two apart.
    if (!Estado(*this, st)) return true;
    return (st.st_mode & 0222) == 0 || ::access(Ruta_Sistema().c_str(), W_OK) != 0;
}

// Adds the owner's write bit only and leaves the others as they were. A failed chmod is not
// reported; Es_Solo_Lectura shows the outcome.
void TStringNomFitx::Quita_Solo_Lectura() const
{
    struct stat st;
    if (Estado(*this, st) && !(st.st_mode & S_IWUSR)) ::chmod(Ruta_Sistema().c_str(), st.st_mode | S_IWUSR);
}

// A missing file, a folder and an empty file all give 0.
int64_t TStringNomFitx::Tamanyo() const
{
    struct stat st;
    return Estado(*this, st) && !S_ISDIR(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
}

bool TStringNomFitx::Fecha_Modificacion(TTempsUTC& time) const
{
    struct stat st;
    if (!Estado(*this, st)) return false;
    struct tm t;
    if (!::gmtime_r(&st.st_mtime, &t)) return false;
    // tm counts years from 1900 and months from 0: 124 and 2 stand for March 2024. On failure time
    // keeps its old value.
    time = TTempsUTC(TTemps(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec));
    return true;
}

bool TStringNomFitx::Borra_Fichero() const
{
    // An unlink error needs no handling, as Existe gives the outcome. A file that was never there
    // counts as deleted.
    if (!Es_Vacia() && !Es_Ruta_Unidad(Vista())) ::unlink(Ruta_Sistema().c_str());
    return Existe();
}

bool operator==(const TStringNomFitx& a, const char* b)
{
    // Both sides are brought to '/' first, so "maps\a" equals "maps/a". Ruta_Sistema returns a
    // DString, so this compares texts and does not call itself again.
    return a.Ruta_Sistema() == TStringNomFitx(b).Ruta_Sistema();
}

bool operator==(const TStringNomFitx& a, const DString& b) { return a == b.Datos(); }
bool operator==(const TStringNomFitx& a, const TStringNomFitx& b) { return a == b.Datos(); }

// --- Program and settings folders ---

namespace {

// lock guards the other three members. They are read and written only while it is held.
struct Carpetas {
    std::mutex lock;
    DString programa;
    // The settings folder of a start without $ZARVOGPS_HOME, chosen once.
    DString usuario;
    // The answer of Es_Portable for which usuario was chosen; when it changes, the choice is made
    // again.
    bool portable = false;
};

Carpetas& Carpetas_Globales()
{
    static Carpetas c;
    return c;
}

bool Es_Carpeta(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Splits at '/' alone, as its paths come from the system. A bare name gives ".", the working
// folder.
std::string Carpeta_De(const std::string& path)
{
    size_t i = path.find_last_of('/');
    return i == std::string::npos ? std::string(".") : path.substr(0, i == 0 ? 1 : i);
}

// The program's folder under an XDG base folder ($variable, else home + fallback).
std::string Directorio_XDG(const char* variable, const char* fallback)
{
    return platform::Carpeta_Base_XDG(variable, fallback) + "/zarvogps";
}

// Refusals and changes of the folder choice: said on the error output, since the
// trace log itself lives in the folder being chosen.
void Avisa(const std::string& texto)
{
    std::fprintf(stderr, "ZarvoGPS: %s\n", texto.c_str());
}

// The settings folder of a start without $ZARVOGPS_HOME: the program folder of a
// portable program that may write it, else the XDG config folder, made private. A
// first start there takes over the settings an older start wrote into the program
// folder.
DString Elige_Directorio_Usuario(const DString& programa, bool portable)
{
    // Runs while Retorna_Directorio_Usuario holds the lock. Calling Retorna_Directorio_Exe or
    // Es_Portable here would lock the same mutex again and hang, which is why both answers come in
    // as arguments.
    if (portable) {
        if (::access(programa.c_str(), W_OK) == 0) {
            platform::Asegura_Archivo_Privado(programa.Std() + "/gps.ini");
            return programa;
        }
        Avisa("the portable program folder " + programa.Std() +
              " cannot be written: settings go to the XDG folder");
    }
    const std::string dir = Directorio_XDG("XDG_CONFIG_HOME", "/.config");
    std::string motivo;
    if (!platform::Crea_Carpeta_Privada(dir, motivo)) Avisa(motivo);
    const std::string ini = dir + "/gps.ini", antiguo = programa.Std() + "/gps.ini";
    // Only a missing "gps.ini" is filled from the old one, so settings already kept in the XDG
    // folder are not replaced.
    if (::access(ini.c_str(), F_OK) != 0 && ::access(antiguo.c_str(), R_OK) == 0) {
        std::error_code e;
        if (std::filesystem::copy_file(antiguo, ini, e))
            Avisa("settings taken over from " + antiguo + " into " + ini);
    }
    // Must follow the copy, which gives the new file the permissions of the old one.
    platform::Asegura_Archivo_Privado(ini);
    return DString(dir.c_str());
}

// The settings folder is a folder of the program's own: $ZARVOGPS_HOME or the
// folder of a portable program.
bool Carpeta_Usuario_Propia()
{
    if (const char* home = std::getenv("ZARVOGPS_HOME"); home && *home) return true;
    // The folders are compared because a portable program whose folder cannot be written keeps its
    // settings in the XDG folder; its data and cache then go to the XDG folders as well.
    return Es_Portable() && Retorna_Directorio_Usuario() == Retorna_Directorio_Exe();
}

} // namespace

std::string Busca_Directorio_Programa(const std::string& ejecutable)
{
    if (ejecutable.empty()) return Directorio_XDG("XDG_DATA_HOME", "/.local/share");
    const std::string dir = Carpeta_De(ejecutable);
    std::vector<std::string> candidatas;
    // An installed program: "/usr/bin/x" has the folder "/usr/bin", which gives
    // "/usr/share/zarvogps".
    if (dir.size() >= 4 && dir.compare(dir.size() - 4, 4, "/bin") == 0)
        candidatas.push_back(Carpeta_De(dir) + "/share/zarvogps");
    // A build tree: the executable lies a few folders below the build's data/.
    std::string up = dir;
    // For "/b/src/app/x" the candidates are "/b/src/app/data", "/b/src/data" and "/b/data"; the
    // climb stops at the root or after four levels.
    for (int level = 0; level < 4 && up != "/"; level++, up = Carpeta_De(up))
        candidatas.push_back(up + "/data");
    candidatas.push_back(dir);
    // The first folder that exists and passes the check wins, so the order above is the order of
    // preference. A refused one is reported and the search goes on.
    for (const std::string& c : candidatas) {
        if (!Es_Carpeta(c)) continue;
        std::string motivo;
        if (platform::Carpeta_De_Confianza(c, motivo)) return c;
        Avisa("program folder refused: " + motivo);
    }
    return Directorio_XDG("XDG_DATA_HOME", "/.local/share");
}

void Inicia_Directorio_Programa(const char* dir)
{
    Carpetas& c = Carpetas_Globales();
    std::lock_guard<std::mutex> g(c.lock);
    c.programa = dir;
    // The settings folder depends on the program folder, so the old choice is dropped. An empty
    // dir makes the next Retorna_Directorio_Exe search again.
    c.usuario.Libera();
}

DString Retorna_Directorio_Exe()
{
    Carpetas& c = Carpetas_Globales();
    std::lock_guard<std::mutex> g(c.lock);
    // The search runs with the lock held, so Busca_Directorio_Programa must not ask for the shared
    // folders.
    if (c.programa.Es_Vacia())
        c.programa = Busca_Directorio_Programa(platform::Ruta_Ejecutable_Actual()).c_str();
    return c.programa;
}

bool Es_Portable()
{
    // Asks the file system on each call, so a marker file added or removed while the program runs
    // is noticed.
    return ::access((Retorna_Directorio_Exe() + "/" + Marca_Portable).c_str(), F_OK) == 0;
}

DString Retorna_Directorio_Usuario()
{
    if (const char* home = std::getenv("ZARVOGPS_HOME"); home && *home) return DString(home);
    // Both calls take the lock themselves, so they must come before it is taken here.
    const DString program = Retorna_Directorio_Exe();
    const bool portable = Es_Portable();
    Carpetas& c = Carpetas_Globales();
    std::lock_guard<std::mutex> g(c.lock);
    if (c.usuario.Es_Vacia() || c.portable != portable) {
        c.usuario = Elige_Directorio_Usuario(program, portable);
        c.portable = portable;
    }
    return c.usuario;
}

DString Retorna_Directorio_Datos()
{
    if (Carpeta_Usuario_Propia()) return Retorna_Directorio_Usuario();
    return DString(Directorio_XDG("XDG_DATA_HOME", "/.local/share").c_str());
}

DString Retorna_Directorio_Cache()
{
    if (Carpeta_Usuario_Propia()) return Retorna_Directorio_Usuario();
    return DString(Directorio_XDG("XDG_CACHE_HOME", "/.cache").c_str());
}

// The folder is read once, at construction; a later change of folder is not followed. If it cannot
// be read, the text stays empty.
TCurrentDir::TCurrentDir()
{
    char buf[PATH_MAX];
    if (::getcwd(buf, sizeof buf)) DString::operator=(buf);
}
