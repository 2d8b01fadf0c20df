/*
 * Opens either end of a Unix-domain socket and reads who is at the other end. Escucha_Local and
 * Conecta_Local take the same steps: Direccion fills the address, a socket is made, and a later
 * failure goes through Falla, which closes it. On success the open descriptor passes to the
 * caller, who has to close it. Par_Autorizado judges the credentials that Lee_Credenciales_Par
 * fills in.
 */
#include "platform/ipc/Socket_local.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

std::string Error_Sistema(const std::string& que, int e)
{
    return que + ": " + std::strerror(e);
}

bool Direccion(const std::string& ruta, sockaddr_un& dir, std::string& error)
{
    std::memset(&dir, 0, sizeof dir);
    dir.sun_family = AF_UNIX;
    // The terminating zero must fit too: with the 108 bytes of sun_path on Linux, the longest path
    // taken is 107.
    if (ruta.empty() || ruta.size() >= sizeof dir.sun_path) {
        error = "socket path " + ruta + " is longer than the " + std::to_string(sizeof dir.sun_path - 1) +
                " bytes a socket address holds";
        return false;
    }
    std::memcpy(dir.sun_path, ruta.c_str(), ruta.size() + 1);
    return true;
}

// Closes the descriptor and returns -1 with the error text of what failed.
int Falla(int fd, const std::string& que, std::string& error)
{
    // The text comes before close, which could change errno.
    error = Error_Sistema(que, errno);
    ::close(fd);
    return -1;
}

} // namespace

bool Par_Autorizado(const TCredencialesPar& par, uid_t propio)
{
    return par.uid == propio;
}

bool Lee_Credenciales_Par(int fd, TCredencialesPar& par)
{
    struct ucred cred;
    socklen_t largo = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &largo) != 0 || largo != sizeof cred) return false;
    par.pid = cred.pid;
    par.uid = cred.uid;
    par.gid = cred.gid;
    return true;
}

int Escucha_Local(const std::string& ruta, std::string& error)
{
    sockaddr_un dir;
    if (!Direccion(ruta, dir, error)) return -1;
    struct stat st;
    // bind fails when the name already exists, so an old socket is removed; a file of another kind
    // is left alone and refused.
    if (::lstat(ruta.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            error = ruta + " exists and is not a socket";
            return -1;
        }
        ::unlink(ruta.c_str());
    }
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = Error_Sistema("socket", errno);
        return -1;
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0) return Falla(fd, ruta, error);
    // The mode is narrowed before listen, so no connection can be made while the socket still has
    // the mode bind gave it.
    if (::chmod(ruta.c_str(), 0600) != 0 || ::listen(fd, 16) != 0) {
        // Falla goes before unlink because it reads the errno of the failed call.
        const int fallo = Falla(fd, ruta, error);
        ::unlink(ruta.c_str());
        return fallo;
    }
    return fd;
}

int Conecta_Local(const std::string& ruta, std::string& error)
{
    sockaddr_un dir;
    if (!Direccion(ruta, dir, error)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = Error_Sistema("socket", errno);
        return -1;
    }
    if (::connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0) return Falla(fd, ruta, error);
    return fd;
}

} // namespace platform
