#include "platform/system/Carpetas_xdg.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {

std::string Carpeta_Personal()
{
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    struct passwd pw;
    struct passwd* resultado = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &pw, buffer, sizeof buffer, &resultado) == 0 && resultado && pw.pw_dir &&
        *pw.pw_dir == '/')
        return pw.pw_dir;
    return ".";
}

std::string Carpeta_Base_XDG(const char* variable, const char* fallback)
{
    const char* xdg = std::getenv(variable);
    if (xdg && *xdg == '/') return xdg;
    return Carpeta_Personal() + fallback;
}

} // namespace platform
