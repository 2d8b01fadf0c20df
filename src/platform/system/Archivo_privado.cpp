/*
 * Reads and creates small files that only their owner may access, using POSIX calls directly to
 * control modes and flags. Reading opens the file first and then judges the open descriptor, so
 * the checks and the data concern the same file. Creation goes through a temporary file that is
 * linked to its final name, and the function for settings files builds on it, narrowing the mode
 * when the file was already there.
 */
#include "platform/system/Archivo_privado.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string Texto_Error(const std::string& path, const char* what)
{
    return "cannot " + std::string(what) + " the file " + path + ": " + std::strerror(errno);
}

// write may take fewer bytes than offered: if 4 of 10 go out, the view shrinks to the other 6 and
// the loop goes on. A signal before any byte is written only causes a retry.
bool Escribe_Todo(int fd, std::string_view contents)
{
    while (!contents.empty()) {
        ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        contents.remove_prefix(size_t(n));
    }
    return true;
}

} // namespace

TLecturaPrivada Lee_Archivo_Privado(const std::string& path, std::string& contents, std::string& error)
{
    contents.clear();
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the type can be checked
    // only afterwards.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return TLecturaPrivada::No_Existe;
        error = Texto_Error(path, "open");
        return TLecturaPrivada::Rechazado;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        error = Texto_Error(path, "examine");
    } else if (!S_ISREG(st.st_mode)) {
        error = "the file " + path + " is not a regular file";
    } else if ((st.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        // Example: 0640 keeps 0040 under the mask, so it is refused and shown as "0640".
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
        error = "the file " + path + " may be read by its group or by others (mode " + mode +
                "); make it private with: chmod 600 " + path;
    } else if (st.st_size > off_t(Max_Archivo_Privado)) {
        // Exactly 65536 bytes are still accepted.
        error = "the file " + path + " is too large for a key";
    } else {
        contents.resize(size_t(st.st_size));
        size_t done = 0;
        while (done < contents.size()) {
            ssize_t n = ::read(fd, contents.data() + done, contents.size() - done);
            if (n < 0 && errno == EINTR) continue;
            // Zero means the file ended before the size fstat gave; the partial contents are
            // cleared below.
            if (n <= 0) break;
            done += size_t(n);
        }
        if (done == contents.size()) {
            ::close(fd);
            return TLecturaPrivada::Leido;
        }
        error = Texto_Error(path, "read");
    }
    ::close(fd);
    contents.clear();
    return TLecturaPrivada::Rechazado;
}

bool Crea_Archivo_Privado(const std::string& path, std::string_view contents, bool& existe, std::string& error)
{
    existe = false;
    // Written under a name of its own and linked into place: a reader never sees a
    // half-written file, and of two processes making the file one wins.
    const std::string tmp = path + ".new" + std::to_string(::getpid());
    // O_EXCL refuses a name that already exists, so nothing is written into a file made by someone
    // else.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Texto_Error(tmp, "create");
        return false;
    }
    // The data is synced before the link, so the final name does not appear ahead of its contents.
    bool ok = Escribe_Todo(fd, contents) && ::fsync(fd) == 0;
    // close stands on the left so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (!ok) error = Texto_Error(tmp, "write");
    // Unlike rename, link fails when the target exists, which leaves the other file untouched.
    // That case sets existe and no error text.
    if (ok && ::link(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        existe = errno == EEXIST;
        if (!existe) error = Texto_Error(path, "create");
    }
    ::unlink(tmp.c_str());
    return ok;
}

void Asegura_Archivo_Privado(const std::string& path)
{
    bool existe = false;
    std::string error;
    // Goes on only when the file was there already; other failures to create it are dropped
    // silently.
    if (Crea_Archivo_Privado(path, {}, existe, error) || !existe) return;
    struct stat st;
    // Example: 0644 has bits under 077 and becomes 0600.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077))
        ::chmod(path.c_str(), st.st_mode & 07700);
}

} // namespace platform
