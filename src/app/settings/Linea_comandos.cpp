/*
 * Sorts the command line into switches and file names, and tries to pass the names to an instance
 * that already runs. Es_Switch_Linea_Comandos makes the distinction, and Envia_Linea_Comandos
 * joins what is left into one request, all or nothing. Responde_Consulta_Linea_Comandos works
 * apart from them and looks only for its two exact options.
 */
#include "app/settings/Linea_comandos.h"

#include "app/settings/Cliente_zarvo_api.h"
#include "app/settings/Version_zarvogps.h"
#include "app/settings/zarvogpsport.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// The switches that a "/" form names.
constexpr const char* Switches_Conocidos[] = {"reloadmenu"};

} // namespace

bool Es_Switch_Linea_Comandos(const char* argumento)
{
    // The prefix alone decides, without a look at the disk: a file whose name begins with "--" has
    // to be given with a path, such as "./--a.trk".
    if (std::strncmp(argumento, "--", 2) == 0) return true;
    if (argumento[0] != '/') return false;
    struct stat st;
    // The disk is asked before the table, so an existing file "/reloadmenu" wins over the switch
    // of that name. A path such as "/tmp/a.trk" that does not exist matches no switch either and
    // stays a file name.
    if (::stat(argumento, &st) == 0) return false;
    for (const char* s : Switches_Conocidos)
        if (std::strcmp(argumento + 1, s) == 0) return true;
    return false;
}

bool Envia_Linea_Comandos(int argc, const char* const* argv)
{
    std::string nombres;
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        if (!*a || Es_Switch_Linea_Comandos(a)) continue;
        // Names travel as "a.trk;b.wpt;", so a ";" inside one would split it, and the server drops
        // a request's text from the first newline on. One such name cancels the hand-off of all,
        // so the files are never shared out between two processes.
        if (std::strpbrk(a, ";\n")) return false;
        nombres += a;
        nombres += ';';
    }
    // The tests run from left to right: without names the other instance is not contacted, and the
    // request goes out only after it has answered.
    return !nombres.empty() && Instancia_Zarvo_Responde() && ZarvoGPSPort_OpenFile(nombres.c_str()) == 0;
}

// Each option line is "  NAME  TEXT"; the manual page's generator reads this layout.
const char* Uso_Linea_Comandos()
{
    return "Usage: zarvogps [OPTION...] [FILE|URL...]\n"
           "Maps, GPS data and flights in 2-D and 3-D views.\n"
           "\n"
           "Each FILE is opened as its extension tells (IGC, GPX, KML/KMZ, OziExplorer\n"
           "and the program's own tracks, waypoints, routes, maps, elevation models and\n"
           "sessions); a URL is downloaded first. When ZarvoGPS already runs for this\n"
           "user, the files are handed to that window and this process ends.\n"
           "\n"
           "Options:\n"
           "  --help  Show this usage and exit.\n"
           "  --version  Show the version and exit.\n"
           "\n"
           "Environment:\n"
           "  ZARVOGPS_HOME  A folder that takes the settings and all the user's files in place of the XDG folders.\n"
           "  XDG_CONFIG_HOME  The settings (gps.ini) go into its zarvogps folder, private to the user.\n"
           "  XDG_DATA_HOME  The logbook, tracks, waypoints, maps and downloads go into its zarvogps folder.\n"
           "  XDG_CACHE_HOME  Temporary files and the web map cache go into its zarvogps folder.\n"
           "\n"
           "Files:\n"
           "  portable  A file of this name in the program folder keeps the settings and the user's files in the program folder.\n";
}

int Responde_Consulta_Linea_Comandos(int argc, const char* const* argv)
{
    // The first match wins and may stand anywhere: "a.trk --version --help" prints only the
    // version.
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(Uso_Linea_Comandos(), stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zarvogps %s\n", Version_Texto());
            return 0;
        }
    }
    // Differs from the exit status 0 of an answered query, so the caller can tell that it has to
    // go on starting.
    return -1;
}
