/*
 * Holds an exclusive flock through an open descriptor: Toma keeps the descriptor in fd_ only once
 * flock has succeeded, and Suelta gives the lock up by closing it.
 */
#include "platform/ipc/Bloqueo_instancia.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

bool TBloqueoInstancia::Toma(const std::string& ruta, std::string& error)
{
    // Drops a lock already held here, since flock on a second open of the same file would conflict
    // with our own.
    Suelta();
    const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = ruta + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // The text is built before close, which could change errno.
        error = errno == EWOULDBLOCK ? "another instance holds " + ruta : ruta + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void TBloqueoInstancia::Suelta()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

} // namespace platform
