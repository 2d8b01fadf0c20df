/*
 * Settles where the runtime folder is, verifies it, and moves small text files in and out of it.
 * The file functions build their paths from the folder name without looking at the folder again,
 * so Comprueba_Carpeta_Ejecucion has to come first. Failures come back as false with a text for
 * the user.
 */
#include "platform/ipc/Carpeta_ejecucion.h"

#include "platform/system/Carpetas_xdg.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string Error_Sistema(const std::string& que, int e)
{
    return que + ": " + std::strerror(e);
}

} // namespace

std::string Ruta_Carpeta_Ejecucion()
{
    // A relative XDG_RUNTIME_DIR is passed over, as the XDG base directory rules ask for absolute
    // paths.
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/') return std::string(run) + "/zarvogps";
    if (const char* home = std::getenv("ZARVOGPS_HOME"); home && *home) return std::string(home) + "/run";
    return Carpeta_Base_XDG("XDG_CONFIG_HOME", "/.config") + "/zarvogps/run";
}

bool Comprueba_Carpeta_Ejecucion(const std::string& carpeta, bool crea, std::string& error)
{
    struct stat st;
    std::string no_creada;
    // Creation is tried only for ENOENT. Its own error text is dropped, because the second lstat
    // reports whatever is still wrong.
    if (::lstat(carpeta.c_str(), &st) != 0 && crea && errno == ENOENT)
        Crea_Carpeta_Privada(carpeta, no_creada);
    if (::lstat(carpeta.c_str(), &st) != 0) {
        error = Error_Sistema("runtime folder " + carpeta, errno);
        return false;
    }
    // lstat does not follow links, so a link to a folder fails this test.
    if (!S_ISDIR(st.st_mode)) {
        error = "runtime folder " + carpeta + " is not a folder";
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        error = "runtime folder " + carpeta + " belongs to user " + std::to_string(st.st_uid);
        return false;
    }
    // The mask takes in the setuid, setgid and sticky bits too: mode 02700 is refused just as 0755
    // is.
    if ((st.st_mode & 07777) != 0700) {
        char modo[8];
        std::snprintf(modo, sizeof modo, "%04o", unsigned(st.st_mode & 07777));
        error = "runtime folder " + carpeta + " has mode " + modo + ", not 0700";
        return false;
    }
    return true;
}

bool Escribe_Fichero_Ejecucion(const std::string& carpeta, const char* nombre, const std::string& texto,
                               std::string& error)
{
    const std::string ruta = carpeta + "/" + nombre;
    // Written beside its target because rename replaces a file atomically only within one file
    // system; a reader opening the name finds the old text or the new one.
    const std::string temporal = ruta + ".tmp";
    ::unlink(temporal.c_str());
    // O_EXCL fails when the name exists, which is why a leftover of an interrupted write is
    // unlinked first.
    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Error_Sistema(temporal, errno);
        return false;
    }
    const bool escrito = ::write(fd, texto.data(), texto.size()) == ssize_t(texto.size());
    // Keeps the errno of write, since close may change it before the message is built.
    const int e = errno;
    if (::close(fd) != 0 || !escrito || ::rename(temporal.c_str(), ruta.c_str()) != 0) {
        error = Error_Sistema(ruta, escrito ? errno : e);
        ::unlink(temporal.c_str());
        return false;
    }
    return true;
}

bool Lee_Fichero_Ejecucion(const std::string& carpeta, const char* nombre, std::string& texto,
                           std::string& error)
{
    const std::string ruta = carpeta + "/" + nombre;
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    // The open descriptor is examined, not the path, so the file tested is the very one that is
    // read.
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        error = Error_Sistema(ruta, errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 022) != 0) {
        error = ruta + " is not a file of ours that only we can write";
        ::close(fd);
        return false;
    }
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n < 0) {
        error = Error_Sistema(ruta, errno);
        return false;
    }
    texto.assign(buffer, size_t(n));
    return true;
}

bool Es_Ejecutable_Seguro(const std::string& ruta)
{
    struct stat st;
    return ::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 022) == 0 &&
           (st.st_uid == ::geteuid() || st.st_uid == 0) && ::access(ruta.c_str(), X_OK) == 0;
}

} // namespace platform
