#include "app/settings/Linea_comandos.h"

#include "app/settings/Cliente_zarvo_api.h"
#include "app/settings/zarvogpsport.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// The switches that a "/" form names.
constexpr const char* Switches_Conocidos[] = {"reloadmenu"};

} // namespace

bool Es_Switch_Linea_Comandos(const char* argumento)
{
    if (std::strncmp(argumento, "--", 2) == 0) return true;
    if (argumento[0] != '/') return false;
    struct stat st;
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
        if (std::strpbrk(a, ";\n")) return false;
        nombres += a;
        nombres += ';';
    }
    return !nombres.empty() && Instancia_Zarvo_Responde() && ZarvoGPSPort_OpenFile(nombres.c_str()) == 0;
}
