/*
 * Finds the user's base folders from the environment and checks or creates folders by owner and
 * mode. The XDG lookup falls back on the home folder, which itself falls back on the account
 * database. The two folder functions give a reason on failure: one only inspects, the other also
 * creates and narrows.
 */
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
    // A missing account also returns 0 but leaves resultado null, so both are tested. pw_dir
    // points into buffer; the returned string is a copy.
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

bool Carpeta_De_Confianza(const std::string& carpeta, std::string& motivo)
{
    struct stat st;
    // stat follows links, so the folder behind a link is the one judged.
    if (::stat(carpeta.c_str(), &st) != 0) {
        motivo = carpeta + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        motivo = carpeta + " is not a folder";
        return false;
    }
    if (st.st_uid != ::geteuid() && st.st_uid != 0) {
        motivo = carpeta + " belongs to user " + std::to_string(st.st_uid);
        return false;
    }
    // Example: 0755 passes, 0775 keeps 0020 and is refused.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        char modo[8];
        std::snprintf(modo, sizeof modo, "%04o", unsigned(st.st_mode & 07777));
        motivo = carpeta + " may be written by others (mode " + modo + ")";
        return false;
    }
    return true;
}

bool Crea_Carpeta_Privada(const std::string& carpeta, std::string& motivo)
{
    // For "/a/b" this makes "/a" at i = 2 and "/a/b" at i = 4. Results are ignored because
    // existing parents fail too; the stat below decides.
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
    // Only the last folder is narrowed, 0755 to 0700 for instance; existing parents keep their
    // modes.
    if ((st.st_mode & 077) != 0) ::chmod(carpeta.c_str(), st.st_mode & 07700);
    return true;
}

} // namespace platform
