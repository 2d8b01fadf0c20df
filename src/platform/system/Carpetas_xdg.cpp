#include "platform/system/Carpetas_xdg.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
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

namespace {

// The folder is this user's or root's; a folder that group or others may write is
// accepted only as a parent with the sticky bit (/tmp), where nobody else may
// rename or remove what this user put there.
bool Dueno_Seguro(const std::string& carpeta, const struct stat& st, bool padre, std::string& motivo)
{
    if (st.st_uid != ::geteuid() && st.st_uid != 0) {
        motivo = carpeta + " belongs to user " + std::to_string(st.st_uid);
        return false;
    }
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !(padre && (st.st_mode & S_ISVTX))) {
        char modo[8];
        std::snprintf(modo, sizeof modo, "%04o", unsigned(st.st_mode & 07777));
        motivo = carpeta + " may be written by others (mode " + modo + ")";
        return false;
    }
    return true;
}

} // namespace

bool Carpeta_De_Confianza(const std::string& carpeta, std::string& motivo)
{
    struct stat st;
    if (::stat(carpeta.c_str(), &st) != 0) {
        motivo = carpeta + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        motivo = carpeta + " is not a folder";
        return false;
    }
    if (!Dueno_Seguro(carpeta, st, false, motivo)) return false;
    // Whoever may rename a folder on the way could put another in its place: every
    // folder above the real path is held to the same rule.
    char* real = ::realpath(carpeta.c_str(), nullptr);
    if (!real) {
        motivo = carpeta + ": " + std::strerror(errno);
        return false;
    }
    std::string ruta = real;
    std::free(real);
    while (ruta.size() > 1) {
        const size_t i = ruta.find_last_of('/');
        ruta.resize(i == 0 ? 1 : i);
        if (::stat(ruta.c_str(), &st) != 0) {
            motivo = ruta + ": " + std::strerror(errno);
            return false;
        }
        if (!Dueno_Seguro(ruta, st, true, motivo)) return false;
    }
    return true;
}

bool Crea_Carpeta_Privada(const std::string& carpeta, std::string& motivo)
{
    for (size_t i = 1; i <= carpeta.size(); i++)
        if (i == carpeta.size() || carpeta[i] == '/') ::mkdir(carpeta.substr(0, i).c_str(), 0700);
    struct stat st;
    if (::stat(carpeta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        motivo = "cannot make the folder " + carpeta;
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        motivo = carpeta + " belongs to user " + std::to_string(st.st_uid);
        return false;
    }
    if ((st.st_mode & 077) != 0) ::chmod(carpeta.c_str(), st.st_mode & 07700);
    return true;
}

} // namespace platform
