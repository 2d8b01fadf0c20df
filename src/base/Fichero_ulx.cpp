/*
 * Reads and writes files in text or binary form through its own buffers over a POSIX descriptor,
 * and offers the same interface over a block of memory. A disk file keeps one position, pos_, and
 * uses pread and pwrite with it; reading first flushes pending writes, and writing discards the
 * read-ahead. A file may also be a window into an archive, whose descriptor it may borrow. The
 * text readers add a layer of handed-back characters that is consumed before the file. Failures
 * stick in fallo_ until the next open, so a caller can do many operations and check once, at the
 * latest with the result of Cierra.
 */
#include "base/Fichero_ulx.h"

#include "base/Monitor_proc.h"
#include "base/Multiplefiles.h"
#include "base/Registra.h"
#include "base/Temps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Size of the read-ahead block and the amount of pending output that triggers a flush; reads of
// this size or more bypass the block.
constexpr size_t Tam_Buffer = 64 * 1024;
constexpr int Chunk_Monitor = 32000;
constexpr uint32_t Max_Cadena_Binaria = 65535;
// Longest line Lee_Linea keeps when the caller sets no maximum.
constexpr size_t Max_Linea = 19999;

DString Texto_Errno(const char* what, const char* path)
{
    DString t(what);
    t += " ";
    t += path;
    t += ": ";
    t += std::strerror(errno);
    return t;
}

// The test of c matters: strchr would find the NUL that ends the set and report a match.
bool Es_De(char c, const char* set)
{
    return c && set && std::strchr(set, c);
}

// Moves count bytes in chunks through step, reporting progress to the monitor;
// false when a chunk fails or the monitor asks to cancel.
template <class Step> bool Por_Trozos(int64_t count, TMonitorProc* monitor, int chunk, Step step)
{
    if (chunk < 1) chunk = Chunk_Monitor;
    // The monitor counts in int32: large transfers are counted in KiB.
    int64_t unit = count > INT32_MAX ? 1024 : 1;
    // A transfer of 3 GiB is announced as 3145728 KiB, which fits int32.
    monitor->Pon_Total(static_cast<int32_t>(count / unit));
    int32_t reported = 0;
    for (int64_t done = 0; done < count;) {
        int64_t n = std::min<int64_t>(chunk, count - done);
        if (!step(done, n)) return false;
        done += n;
        // Progress is the difference of two rounded totals, so rounding does not add up: chunks of
        // 32000 bytes counted in KiB advance by 31, 31, 31 and then 32.
        int32_t now = static_cast<int32_t>(done / unit);
        monitor->Avanza(now - reported);
        reported = now;
        // Asked after the last chunk too, so a late cancel gives false although the bytes have
        // been moved.
        if (monitor->Cancelado()) return false;
    }
    return true;
}

} // namespace

// --- Opening and closing ---

TFicheroULX::TFicheroULX() : separadores_token_(" \t\n") {}

TFicheroULX::TFicheroULX(const char* name, uint32_t mode) : TFicheroULX()
{
    // The delegated constructor has finished by now, so the destructor still runs when this
    // throws.
    if (!Abre(name, mode)) throw "Error al abrir archivo";
}

TFicheroULX::~TFicheroULX()
{
    // The result is lost here; a writer that must know whether its data arrived calls Cierra
    // itself.
    Cierra();
}

bool TFicheroULX::Abre(const char* name, uint32_t mode)
{
    // A second open is refused and the file already open stays usable.
    if (fd_ >= 0) {
        error_ = "The file is already open";
        return false;
    }
    // Clears the failure, end and line-cut marks of an earlier file, so the object can be reused
    // after Cierra.
    prestado_ = false;
    modo_ = mode | FITX_ULX_HANDLE;
    ultimo_ = 0;
    fallo_ = false;
    motivo_.Vacia();
    agotado_ = false;
    corte_registrado_ = false;
    error_.Vacia();
    ruta_ = name;
    return Abre_Fichero(name, mode);
}

// Opens a plain file or, when the folder part of the name is itself an archive, the entry in it
// named by the last part. The entry then behaves as a file of its own through a window.
bool TFicheroULX::Abre_Fichero(const char* name, uint32_t mode)
{
    TStringNomFitx path(name);
    DString inner;
    TVirtualFatMultipleFiles* redirector = Redirector_Archivos();
    // Entries of an archive are found for plain reading alone; writing and appending go to the
    // path as given.
    bool reads = (mode & FITX_ULX_LECTURA) && !(mode & (FITX_ULX_ESCRITURA | FITX_ULX_ANYADIR));
    if (redirector && reads) {
        TStringNomFitx folder(path.Directorio());
        if (!folder.Es_Vacia() && redirector->Es_Archivo_Multiple(folder)) {
            inner = path.Nombre();
            bool error = false;
            // True means the redirector has set this object up. Otherwise, without an error, the
            // archive is opened below as an ordinary file and the entry looked up in it.
            if (redirector->Abre_Fichero_Compartido(folder, inner, *this, error)) return true;
            if (error) {
                error_ = DString("Cannot read ") + path;
                return false;
            }
            path = folder;
        }
    }

    es_ventana_ = false;
    ventana_inicio_ = 0;
    ventana_longitud_ = 0;
    pos_ = 0;
    if (!Abre_Descriptor(path, mode)) return false;

    if (!inner.Es_Vacia()) {
        // The archive is searched through this same object, which must be in binary reading mode
        // meanwhile whatever mode the caller asked for.
        uint32_t saved = modo_;
        modo_ = FITX_ULX_LECTURA | FITX_ULX_BINARIO | FITX_ULX_HANDLE;
        int64_t start = 0, length = 0;
        bool found = redirector->Localiza_Fichero(*this, path, inner, start, length);
        modo_ = saved;
        if (!found) {
            // Closed before the message is set, because Cierra may write an error text of its own.
            Cierra();
            error_ = DString("Not found in the archive: ") + inner;
            return false;
        }
        Pon_Ventana(start, length);
    }
    // The version is the first item of the file and is read in the file's own text or binary form.
    if ((mode & FITX_ULX_LECTURA) && (mode & FITX_ULX_LEE_VERSION)) *this >> version_;
    // O_APPEND is not used: writes go to pos_, so it has to start at the end.
    if (mode & FITX_ULX_ANYADIR) pos_ = ventana_longitud_;
    linea_ = 0;
    return true;
}

bool TFicheroULX::Abre_Descriptor(const TStringNomFitx& path, uint32_t mode)
{
    uint32_t rwa = mode & (FITX_ULX_LECTURA | FITX_ULX_ESCRITURA | FITX_ULX_ANYADIR);
    // Exactly one of read, write and append must be given; a combination or none is a programming
    // error and throws.
    if (rwa != FITX_ULX_LECTURA && rwa != FITX_ULX_ESCRITURA && rwa != FITX_ULX_ANYADIR)
        throw "Error en TFicheroULX::Abre";
    bool update = mode & FITX_ULX_ACTUALIZA;
    int flags = O_CLOEXEC;
    if (rwa == FITX_ULX_LECTURA)
        flags |= update ? O_RDWR : O_RDONLY;
    else if (rwa == FITX_ULX_ESCRITURA)
        flags |= (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    else
        flags |= O_RDWR | O_CREAT;

    TStringNomFitx target(path.Ruta_Sistema());
    // Differs from target just in a safe write, where the data goes to a temporary first.
    DString open_name = target;
    // A new file gets what the user's umask leaves of 0666; the temporary of a safe
    // write that replaces a file gets the old file's mode instead.
    bool keeps_mode = false;
    mode_t old_mode = 0;
    // A safe write goes through a link to the file it names, so the link stays; a
    // device, pipe or socket must not be replaced by a file and is written in place.
    struct stat st;
    bool exists = false;
    if (rwa == FITX_ULX_ESCRITURA && (mode & FITX_ULX_SEGURO)) {
        // Resolves links to the real file. For a name that does not exist yet realpath gives null,
        // and the name is used as it stands.
        if (char* real = ::realpath(target.c_str(), nullptr)) {
            target = real;
            open_name = target;
            ::free(real);
        }
        exists = ::stat(target.c_str(), &st) == 0;
        if (exists && S_ISDIR(st.st_mode)) {
            // A folder is no file to replace: no temporary is made beside it.
            errno = EISDIR;
            Pon_Error_Sistema("Cannot write", target);
            return false;
        }
        // Clearing the flag in this local copy sends the file down the direct path below.
        if (exists && !S_ISREG(st.st_mode)) mode &= ~FITX_ULX_SEGURO;
    }
    if (rwa == FITX_ULX_ESCRITURA && (mode & FITX_ULX_SEGURO)) {
        if (exists && target.Es_Solo_Lectura()) {
            error_ = DString("The file is read-only: ") + target;
            return false;
        }
        keeps_mode = exists;
        if (exists) old_mode = st.st_mode & 07777;
        // From here on a failure must reset seguro_, or Cierra would try to put a temporary in
        // place that belongs to no finished write. "a.txt" is written as "a.txt.$$$".
        seguro_ = true;
        nombre_ = target;
        open_name += ".$$$";
        // A temporary left by an interrupted write is replaced; O_EXCL keeps the
        // new one from following a link planted under its name.
        ::unlink(open_name.c_str());
        flags |= O_EXCL;
    } else if (rwa == FITX_ULX_ESCRITURA && (mode & (FITX_ULX_BAK_EXTENSION | FITX_ULX_BAK)) &&
               ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // The copy has to be made before the open below, whose O_TRUNC empties the file. For
        // "map.txt" the two flags give "map.BAK" and "map.txt.BAK".
        TStringNomFitx bak(target);
        if (mode & FITX_ULX_BAK_EXTENSION)
            bak.Cambia_Extension("BAK");
        else
            bak += ".BAK";
        if (!Copia_Respaldo(target, bak)) return false;
    }

    // Created private when it will take the old mode, so it is never wider meanwhile.
    fd_ = ::open(open_name.c_str(), flags, keeps_mode ? 0600 : 0666);
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        // A folder opens for reading but is no file: refuse it here, not at the first read.
        ::close(fd_);
        fd_ = -1;
        // Set after close, which may change errno; the message below is built from it.
        errno = EISDIR;
    }
    if (fd_ < 0) {
        Pon_Error_Sistema("Cannot open", open_name);
        seguro_ = false;
        return false;
    }
    // Others may read while this file only reads; any other access is exclusive.
    // File systems without locks are used unlocked.
    bool only_reads = rwa == FITX_ULX_LECTURA && !update;
    // LOCK_NB makes a conflict fail at once instead of waiting. The lock belongs to the open
    // descriptor and ends when that is closed.
    if (::flock(fd_, (only_reads ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // Built before close and unlink, which could replace the errno it reports.
        Pon_Error_Sistema("File in use:", open_name);
        ::close(fd_);
        fd_ = -1;
        if (seguro_) ::unlink(open_name.c_str());
        seguro_ = false;
        return false;
    }
    if (keeps_mode) ::fchmod(fd_, old_mode);
    // The size found at opening is the end for reading and the starting point for appending;
    // writes move it on.
    ventana_longitud_ = ::fstat(fd_, &st) == 0 ? st.st_size : 0;
    return true;
}

// Copies a file for use as its backup. False makes the callers stop before they truncate or
// replace the original.
bool TFicheroULX::Copia_Respaldo(const TStringNomFitx& from, const TStringNomFitx& to)
{
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        Pon_Error_Sistema("Cannot read", from);
        return false;
    }
    // The copy gets the mode of the file it copies: a backup is never more open than its file.
    struct stat st;
    mode_t mode = ::fstat(in, &st) == 0 ? st.st_mode & 0777 : 0600;
    // Created for the owner alone, then given the final mode, so the contents are not readable by
    // others before the mode is right.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = out >= 0 && ::fchmod(out, mode) == 0;
    std::vector<char> buf(Tam_Buffer);
    while (ok) {
        ssize_t n = ::read(in, buf.data(), buf.size());
        if (n == 0) break;
        ok = n > 0;
        // write may take fewer bytes than asked, so the rest is offered again until the block is
        // done.
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = ::write(out, buf.data() + done, n - done);
            ok = w > 0;
            done += w;
        }
    }
    if (!ok) Pon_Error_Sistema("Cannot copy the backup", to);
    // Some write errors appear first at close, so its result counts; an earlier error keeps its
    // own message.
    if (out >= 0 && ::close(out) != 0 && ok) {
        Pon_Error_Sistema("Cannot copy the backup", to);
        ok = false;
    }
    ::close(in);
    return ok;
}

bool TFicheroULX::Cierra()
{
    // A borrowed descriptor belongs to the archive and must not be closed here; the redirector is
    // told that this user has finished with it.
    if (prestado_) {
        prestado_ = false;
        fd_ = -1;
        if (TVirtualFatMultipleFiles* r = Redirector_Archivos()) r->Libera_Fichero_Compartido(nombre_);
        return true;
    }
    bool ok = true;
    if (fd_ >= 0) {
        ok = Vuelca();
        // The temporary has to reach the disk before it takes the target's name; otherwise a crash
        // could leave the name on incomplete data.
        if (seguro_ && ok && ::fsync(fd_) != 0) {
            Marca_Fallo_Sistema("Cannot write the file to disk");
            ok = false;
        }
        if (::close(fd_) != 0 && ok) {
            Marca_Fallo_Sistema("Cannot close the file");
            ok = false;
        }
        fd_ = -1;
    }
    // The block is known by file offset alone: kept, it would serve this file's bytes to the next
    // one opened with the same object.
    lectura_len_ = 0;
    if (seguro_) {
        seguro_ = false;
        // Called even after a failure, so that the temporary is removed; hence the call stands
        // before "&& ok".
        ok = Completa_Escritura_Segura() && ok;
    }
    // Includes failures of earlier reads and writes, even when closing itself went well.
    return ok && !fallo_;
}

// Replaces the target by the finished temporary, keeping the old version as
// name + ".BAK". Each step is checked: when one fails the target stays as it was.
bool TFicheroULX::Completa_Escritura_Segura()
{
    DString temp = nombre_ + ".$$$";
    if (fallo_) {
        ::unlink(temp.c_str());
        error_ += "; the file was left unchanged";
        return false;
    }
    if (::access(temp.c_str(), F_OK) != 0) return true;
    if (nombre_.Existe()) {
        TStringNomFitx bak(nombre_ + ".BAK");
        // The old backup has to go first, since link does not replace an existing name.
        if (::unlink(bak.c_str()) != 0 && errno != ENOENT) {
            Pon_Error_Sistema("Cannot replace the backup", bak);
            return false;
        }
        // A hard link keeps the old contents under the backup name without copying, and the target
        // name exists throughout. Where links are not possible, a copy is made.
        if (::link(nombre_.c_str(), bak.c_str()) != 0 && !Copia_Respaldo(nombre_, bak)) return false;
    }
    // rename swaps the name in one step: another program sees the old file or the new one, not a
    // half-written one.
    if (::rename(temp.c_str(), nombre_.c_str()) != 0) {
        Pon_Error_Sistema("Cannot replace", nombre_);
        ::unlink(temp.c_str());
        return false;
    }
    DString dir = nombre_.Directorio();
    // Syncing the folder makes the rename itself last through a crash. It is an extra, so a
    // failure here is not reported.
    int d = ::open(dir.Es_Vacia() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}

// Shares the descriptor of an open archive. Both objects keep a position and buffers of their own
// and pass the offset with each read, so they do not disturb each other, but the archive must stay
// open while it is borrowed. Pon_Ventana then sets the part to be seen.
bool TFicheroULX::Abre_Ventana(TFicheroULX& other, const char* archive_path)
{
    if (fd_ >= 0 || other.fd_ < 0) return false;
    fd_ = other.fd_;
    prestado_ = true;
    nombre_ = archive_path;
    return true;
}

// start counts from the beginning of the archive and so does pos_, while callers see positions
// from the window's start. With start 5000 and length 200, seeking to 10 sets pos_ to 5010 and the
// end lies at 5200.
void TFicheroULX::Pon_Ventana(int64_t start, int64_t length)
{
    es_ventana_ = true;
    ventana_inicio_ = start;
    ventana_longitud_ = length;
    pos_ = start;
    lectura_len_ = 0;
    agotado_ = false;
}

void TFicheroULX::Marca_Fallo(const char* why)
{
    // The first reason is kept, as later failures are often just its consequences.
    if (!fallo_) error_ = why;
    fallo_ = true;
}

void TFicheroULX::Marca_Fallo_Sistema(const char* why)
{
    if (!fallo_) {
        motivo_ = std::strerror(errno);
        error_ = DString(why) + ": " + motivo_;
    }
    fallo_ = true;
}

// Must follow the failed call directly, because it reads errno. It does not set fallo_; the
// callers return false themselves.
void TFicheroULX::Pon_Error_Sistema(const char* what, const char* path)
{
    motivo_ = std::strerror(errno);
    error_ = Texto_Errno(what, path);
}

// --- Positions and blocks ---

int64_t TFicheroULX::Seek_Absoluto(int64_t pos)
{
    // Moves the position without touching the disk; the next read or write finds out whether its
    // buffer still fits. The result includes the window's start, so callers test it for being
    // negative.
    if (fd_ < 0 || pos < 0) return -1;
    pos_ = ventana_inicio_ + pos;
    agotado_ = false;
    // Characters handed back by the line readers belong to the old position.
    pendiente_.clear();
    pendiente_pos_ = 0;
    return pos_;
}

int64_t TFicheroULX::Retorna_Posicion()
{
    return pos_ - ventana_inicio_;
}

int64_t TFicheroULX::Longitud64()
{
    if (es_ventana_ || fd_ < 0) return ventana_longitud_;
    // Pending output is flushed first, or the size reported by the system would leave it out.
    Vuelca();
    struct stat st;
    return ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

bool TFicheroULX::Fin_Fichero()
{
    // agotado_ covers a file that turns out shorter than expected: a read came back empty before
    // the known length was reached.
    return agotado_ || pos_ - ventana_inicio_ >= ventana_longitud_;
}

int32_t TFicheroULX::Longitud()
{
    return static_cast<int32_t>(std::min<int64_t>(Longitud64(), INT32_MAX));
}

char TFicheroULX::Lee_Caracter()
{
    // The common case takes the byte from the block without a call. Pending writes force the other
    // path, which flushes them so that a read sees what was just written.
    if (pos_ >= lectura_inicio_ && pos_ < lectura_inicio_ + static_cast<int64_t>(lectura_len_) &&
        escritura_.empty())
        return lectura_[pos_++ - lectura_inicio_];
    char c = 0;
    // Gives 0 for a NUL byte as well as for a failed read; Lee_Car tells the two apart.
    return Lee_Directo(&c, 1) ? c : 0;
}

// Shows the buffered bytes from the position on, without copying or consuming them. The caller
// reports what it used through Avanza_Lectura, and the view ends with the next read that refills
// the block.
std::string_view TFicheroULX::Vista_Lectura()
{
    if (fd_ < 0 || Fin_Fichero() || !escritura_.empty()) return {};
    const int64_t fin = lectura_inicio_ + static_cast<int64_t>(lectura_len_);
    if (pos_ < lectura_inicio_ || pos_ >= fin) {
        // One byte read through the buffer fills it from the position.
        char c = 0;
        if (!Lee_Directo(&c, 1)) return {};
        // Takes back the byte used to fill the block. The position now lies inside it, so the
        // repeated call goes straight to the result.
        pos_--;
        return Vista_Lectura();
    }
    // The block may hold archive bytes that lie past the window, so the view is cut at the
    // window's end.
    const int64_t n = std::min(fin, ventana_inicio_ + ventana_longitud_) - pos_;
    return {lectura_.data() + (pos_ - lectura_inicio_), static_cast<size_t>(n)};
}

void TFicheroULX::Avanza_Lectura(size_t n)
{
    // Does not check n, which must not exceed the length of the last view.
    pos_ += static_cast<int64_t>(n);
}

bool TFicheroULX::Lee(void* buffer, int64_t count, TMonitorProc* monitor, int chunk)
{
    if (!monitor) return Lee_Directo(buffer, count);
    char* p = static_cast<char*>(buffer);
    // The inner call passes no monitor and so reads directly. After a cancel the chunks already
    // read stay in the caller's buffer.
    return Por_Trozos(count, monitor, chunk, [&](int64_t done, int64_t n) { return Lee(p + done, n); });
}

bool TFicheroULX::Escribe(const void* buffer, int64_t count, TMonitorProc* monitor, int chunk)
{
    if (!monitor) return Escribe_Directo(buffer, count);
    const char* p = static_cast<const char*>(buffer);
    // Chunks accepted before a cancel remain part of the file.
    return Por_Trozos(count, monitor, chunk, [&](int64_t done, int64_t n) { return Escribe(p + done, n); });
}

// Reads through the read-ahead buffer; a window ends the file at its end. Bytes
// that could not be read are zeroed.
bool TFicheroULX::Lee_Directo(void* buffer, int64_t count)
{
    char* out = static_cast<char*>(buffer);
    // Zero bytes count as success, a negative count as failure.
    if (count <= 0) return count == 0;
    int64_t wanted = count;
    if (fd_ < 0 || !Vuelca()) {
        std::memset(out, 0, count);
        return false;
    }
    // A read may not leave the window. With start 5000, length 200 and pos_ 5150, a request for
    // 100 bytes reads 50, zeroes the other 50 and returns false.
    if (es_ventana_) count = std::clamp<int64_t>(ventana_inicio_ + ventana_longitud_ - pos_, 0, count);
    int64_t done = 0;
    while (done < count) {
        int64_t in_buffer = lectura_inicio_ + static_cast<int64_t>(lectura_len_) - pos_;
        if (pos_ >= lectura_inicio_ && in_buffer > 0) {
            int64_t n = std::min(in_buffer, count - done);
            std::memcpy(out + done, lectura_.data() + (pos_ - lectura_inicio_), n);
            done += n;
            pos_ += n;
            continue;
        }
        ssize_t n;
        // A large remainder goes straight into the caller's memory, which saves a copy; a small
        // one fills the block so that following reads need no system call.
        if (count - done >= static_cast<int64_t>(Tam_Buffer)) {
            n = ::pread(fd_, out + done, count - done, pos_);
            if (n > 0) {
                done += n;
                pos_ += n;
            }
        } else {
            lectura_.resize(Tam_Buffer);
            lectura_inicio_ = pos_;
            n = ::pread(fd_, lectura_.data(), Tam_Buffer, pos_);
            lectura_len_ = n > 0 ? n : 0;
        }
        // A read interrupted by a signal is repeated, as nothing was transferred.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) Marca_Fallo(std::strerror(errno));
            // Reaching the end is not marked as a failure here: the caller gets false, and readers
            // that needed the bytes mark it themselves.
            agotado_ = true;
            break;
        }
    }
    if (done < wanted) std::memset(out + done, 0, wanted - done);
    return done == wanted;
}

bool TFicheroULX::Escribe_Directo(const void* buffer, int64_t count)
{
    if (count <= 0) return count == 0;
    if (fd_ < 0) {
        Marca_Fallo("The file is not open");
        return false;
    }
    int64_t wanted = count;
    // A stored file cannot grow: the part that fits is written, the rest is marked as a failure
    // below.
    if (es_ventana_) count = std::clamp<int64_t>(ventana_inicio_ + ventana_longitud_ - pos_, 0, count);
    // The read-ahead may cover bytes about to change, so it is dropped.
    lectura_len_ = 0;
    const char* p = static_cast<const char*>(buffer);
    // The buffer holds one unbroken run. With 20 bytes pending from offset 100, a write at 120
    // joins them; one at any other place flushes them first.
    if (!escritura_.empty() && escritura_inicio_ + static_cast<int64_t>(escritura_.size()) != pos_ &&
        !Vuelca())
        return false;
    if (escritura_.empty()) escritura_inicio_ = pos_;
    escritura_.insert(escritura_.end(), p, p + count);
    pos_ += count;
    if (!es_ventana_) ventana_longitud_ = std::max(ventana_longitud_, pos_);
    // Small writes stay in memory, so a disk error may show up in a later call or in Cierra.
    bool ok = escritura_.size() < Tam_Buffer || Vuelca();
    if (count < wanted) Marca_Fallo("Write beyond the end of a stored file");
    return ok && count == wanted;
}

bool TFicheroULX::Vuelca()
{
    size_t done = 0;
    // pwrite may accept part of the data, so the loop goes on from the byte it reached.
    while (done < escritura_.size()) {
        ssize_t n =
            ::pwrite(fd_, escritura_.data() + done, escritura_.size() - done, escritura_inicio_ + done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0)
                Marca_Fallo_Sistema("Cannot write");
            else
                Marca_Fallo("Short write");
            // The unwritten bytes are dropped so that later calls do not try them again; fallo_
            // keeps the loss on record.
            escritura_.clear();
            return false;
        }
        done += n;
    }
    escritura_.clear();
    return true;
}

bool TFicheroULX::Escribe_En(int64_t pos, const void* buffer, int64_t count)
{
    // The position is left after the written bytes, not put back.
    return Seek_Absoluto(pos) >= 0 && Escribe(buffer, count);
}

bool TFicheroULX::Trunca()
{
    // Cuts at the current position, after a flush, since pending bytes could otherwise be written
    // behind the cut. A window is refused, as the cut would hit the whole archive.
    if (fd_ < 0 || es_ventana_ || !Vuelca() || ::ftruncate(fd_, pos_) != 0) {
        Marca_Fallo("Cannot cut the file");
        return false;
    }
    lectura_len_ = 0;
    ventana_longitud_ = pos_;
    return true;
}

bool TFicheroULX::Lee_Todo(DString& text)
{
    // Takes the text from the current position to the end, not from the start of the file.
    int64_t n = std::max<int64_t>(Longitud64() - Retorna_Posicion(), 0);
    // A text is measured in int, so anything near that limit is refused before memory is asked
    // for.
    if (n >= INT32_MAX - 16) {
        Marca_Fallo("The file is too large to read into a text");
        text.Vacia();
        return false;
    }
    char* p = text.Buffer(static_cast<int>(n));
    if (!Lee(p, n)) {
        text.Vacia();
        return false;
    }
    p[n] = 0;
    return true;
}

// --- Stream operators ---

int TFicheroULX::Printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // The arguments are walked twice, once to measure and once to format, and a va_list may be
    // used for just one of them.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string s(n > 0 ? n : 0, '\0');
    if (n > 0) std::vsnprintf(s.data(), s.size() + 1, format, args);
    va_end(args);
    *this << s.c_str();
    return n;
}

// Writes the version as an ordinary item at the current position. Opening with
// FITX_ULX_LEE_VERSION expects it first, so it must come before any other data.
void TFicheroULX::Pon_Version(int32_t v)
{
    *this << v;
    version_ = v;
}

bool TFicheroULX::Escribe_Item(const char* text, size_t n)
{
    bool ok = Escribe(text, static_cast<int64_t>(n));
    // The separator is written even after the text has failed; "&& ok" keeps that failure in the
    // result. A zero separador_ means none.
    if (separador_) ok = Escribe(&separador_, 1) && ok;
    return ok;
}

// Numbers are stored with the low byte first on any machine: an int32 of 1 becomes the bytes 1, 0,
// 0, 0.
template <class T> TFicheroULX& TFicheroULX::Escribe_Valor(T v)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    Escribe(bytes, sizeof(T));
    return *this;
}

template <class T> bool TFicheroULX::Lee_Valor(T& v)
{
    unsigned char bytes[sizeof(T)];
    bool ok = Lee(bytes, sizeof(T));
    // A short read delivers 0 and marks the failure, so a caller can read a run of values and
    // check Hay_Fallo once at the end.
    if (!ok) {
        std::memset(bytes, 0, sizeof(T));
        Marca_Fallo("Short read");
    }
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(&v, bytes, sizeof(T));
    return ok;
}

// A binary string is a 16-bit length, the text and a NUL: "Hola" takes 2 + 4 + 1 = 7 bytes. In
// text mode it is the text plus the separator. Null is written as an empty string.
TFicheroULX& TFicheroULX::operator<<(const char* t)
{
    if (!t) t = "";
    size_t n = std::strlen(t);
    if (Es_Texto()) {
        Escribe_Item(t, n);
    } else if (Es_Binario()) {
        // The length field holds 16 bits: a longer text is refused, never wrapped.
        if (n > Max_Cadena_Binaria) {
            Marca_Fallo("Text too long for a binary string");
            return *this;
        }
        Escribe_Valor(static_cast<uint16_t>(n));
        Escribe(t, static_cast<int64_t>(n) + 1);
    }
    return *this;
}

TFicheroULX& TFicheroULX::operator<<(char v)
{
    if (Es_Texto())
        Escribe_Item(&v, 1);
    else if (Es_Binario())
        Escribe(&v, 1);
    return *this;
}

TFicheroULX& TFicheroULX::operator<<(bool v)
{
    if (Es_Texto())
        Escribe_Item(v ? "1" : "0", 1);
    else if (Es_Binario())
        Escribe_Valor(static_cast<uint8_t>(v ? 1 : 0));
    return *this;
}

namespace {

template <class T> DString Texto_Numero(T v)
{
    DString t;
    t << v;
    return t;
}

} // namespace

// T fixes the stored width in binary, TT is the type that formats the number as text. The width
// follows the type of the caller's variable, so changing that type changes the file format, and
// the reader must use the same one.
#define ZARVO_ESCRIBE_NUMERO(T, TT)                                                                          \
    TFicheroULX& TFicheroULX::operator<<(T v)                                                                \
    {                                                                                                        \
        if (Es_Texto()) {                                                                                    \
            DString t = Texto_Numero(static_cast<TT>(v));                                                    \
            Escribe_Item(t.c_str(), t.Longitud());                                                           \
        } else if (Es_Binario()) {                                                                           \
            Escribe_Valor(v);                                                                                \
        }                                                                                                    \
        return *this;                                                                                        \
    }

ZARVO_ESCRIBE_NUMERO(int16_t, int)
ZARVO_ESCRIBE_NUMERO(uint16_t, unsigned)
ZARVO_ESCRIBE_NUMERO(int32_t, int)
ZARVO_ESCRIBE_NUMERO(uint32_t, unsigned)
ZARVO_ESCRIBE_NUMERO(int64_t, long long)
ZARVO_ESCRIBE_NUMERO(uint64_t, unsigned long long)
ZARVO_ESCRIBE_NUMERO(double, double)
ZARVO_ESCRIBE_NUMERO(float, float)
#undef ZARVO_ESCRIBE_NUMERO

TFicheroULX& TFicheroULX::operator<<(const TTemps& v)
{
    if (Es_Texto()) {
        DString t;
        v.Texto_Fecha_Mes_Hora(t);
        Escribe_Item(t.c_str(), t.Longitud());
    } else if (Es_Binario()) {
        // A moment takes 28 bytes: an unused int32, five int32 fields and a float. The operator
        // that reads it follows the same order.
        Escribe_Valor(int32_t(0));
        Escribe_Valor(int32_t(v.Dia));
        Escribe_Valor(int32_t(v.Mes));
        Escribe_Valor(int32_t(v.Anyo));
        Escribe_Valor(int32_t(v.Hora));
        Escribe_Valor(int32_t(v.Minuto));
        Escribe_Valor(float(v.Segundos));
    }
    return *this;
}

// Text that does not start with a number gives 0 and no failure.
long long TFicheroULX::Token_Entero()
{
    DString token;
    get_dato_texto(token);
    return std::strtoll(token.c_str(), nullptr, 10);
}

TFicheroULX& TFicheroULX::operator>>(DString& t)
{
    if (Es_Texto()) {
        get_dato_texto(t);
    } else if (Es_Binario()) {
        uint32_t n = 0;
        // The width of the length field can be set to 1 or 4 bytes for reading; other values mean
        // 2, which is what the writing operator uses.
        if (ancho_longitud_ == 1) {
            uint8_t v;
            Lee_Valor(v);
            n = v;
        } else if (ancho_longitud_ == 4) {
            Lee_Valor(n);
        } else {
            uint16_t v;
            Lee_Valor(v);
            n = v;
        }
        // The length comes from the file: it is bounded by what is left of it (bytes
        // already in the read-ahead buffer are there without asking the file).
        const int64_t fin = pos_ + static_cast<int64_t>(n) + 1;
        // When text and NUL already lie in the block, the length check can skip Longitud64 and its
        // system call, which counts when reading many short strings.
        const bool en_bloque = !es_ventana_ && escritura_.empty() && pos_ >= lectura_inicio_ &&
                               fin <= lectura_inicio_ + static_cast<int64_t>(lectura_len_);
        // A length of 10 needs 11 bytes with its NUL. After an earlier failure the string is left
        // empty without another read, so a damaged file does not produce random texts.
        if (fallo_ || (!en_bloque && static_cast<int64_t>(n) + 1 > Longitud64() - Retorna_Posicion())) {
            Marca_Fallo("Binary string longer than the file");
            t.Vacia();
            return *this;
        }
        char* p = t.Buffer(static_cast<int>(n) + 1);
        if (!Lee(p, static_cast<int64_t>(n) + 1)) Marca_Fallo("Short read");
        // Ends the text even if the file holds some other byte in place of the NUL.
        p[n] = 0;
    }
    return *this;
}

TFicheroULX& TFicheroULX::operator>>(char& v)
{
    if (Es_Texto())
        v = Lee_Caracter_Texto();
    else if (Es_Binario())
        Lee_Valor(v);
    return *this;
}

TFicheroULX& TFicheroULX::operator>>(bool& v)
{
    if (Es_Texto()) {
        v = Token_Entero() != 0;
    } else if (Es_Binario()) {
        uint8_t b;
        Lee_Valor(b);
        v = b != 0;
    }
    return *this;
}

// In text the number is parsed as a long long and then narrowed; in binary sizeof(T) bytes are
// read, so T must be the type that was written.
#define ZARVO_LEE_ENTERO(T)                                                                                  \
    TFicheroULX& TFicheroULX::operator>>(T& v)                                                               \
    {                                                                                                        \
        if (Es_Texto())                                                                                      \
            v = static_cast<T>(Token_Entero());                                                              \
        else if (Es_Binario())                                                                               \
            Lee_Valor(v);                                                                                    \
        return *this;                                                                                        \
    }

ZARVO_LEE_ENTERO(int16_t)
ZARVO_LEE_ENTERO(uint16_t)
ZARVO_LEE_ENTERO(int32_t)
ZARVO_LEE_ENTERO(uint32_t)
ZARVO_LEE_ENTERO(int64_t)
#undef ZARVO_LEE_ENTERO

TFicheroULX& TFicheroULX::operator>>(uint64_t& v)
{
    // Has its own parser because strtoll stops at the largest signed value, half the range of this
    // type.
    if (Es_Texto()) {
        DString token;
        get_dato_texto(token);
        v = std::strtoull(token.c_str(), nullptr, 10);
    } else if (Es_Binario()) {
        Lee_Valor(v);
    }
    return *this;
}

TFicheroULX& TFicheroULX::operator>>(double& v)
{
    if (Es_Texto()) {
        DString token;
        get_dato_texto(token);
        v = DString::Texto_a_Double(token.c_str(), false);
    } else if (Es_Binario()) {
        Lee_Valor(v);
    }
    return *this;
}

TFicheroULX& TFicheroULX::operator>>(float& v)
{
    if (Es_Texto()) {
        double d = 0;
        *this >> d;
        v = static_cast<float>(d);
    } else if (Es_Binario()) {
        Lee_Valor(v);
    }
    return *this;
}

TFicheroULX& TFicheroULX::operator>>(TTemps& v)
{
    if (Es_Texto()) {
        // Date and time are separated by a blank, so they arrive as two tokens and are joined
        // again with a single blank.
        DString date, time;
        get_dato_texto(date);
        get_dato_texto(time);
        date.Quita_Espacios_Tabs();
        date += " ";
        date += time;
        v.Lee_Texto_Config(date);
    } else if (Es_Binario()) {
        int32_t spare, f[5];
        float seconds;
        // The first field has no use but must be read to reach the next.
        Lee_Valor(spare);
        for (int32_t& x : f) Lee_Valor(x);
        Lee_Valor(seconds);
        v.Dia = f[0];
        v.Mes = f[1];
        v.Anyo = f[2];
        v.Hora = f[3];
        v.Minuto = f[4];
        v.Segundos = seconds;
    }
    return *this;
}

// --- Line and token readers ---

bool TFicheroULX::Lee_Car(char& c)
{
    // Handed-back characters come first, before the end of the file is considered: text may be
    // waiting even when the file is used up.
    if (pendiente_pos_ < pendiente_.size()) {
        c = pendiente_[pendiente_pos_++];
        return true;
    }
    if (Fin_Fichero()) return false;
    // A 0 may be a NUL byte or a failed read; it counts as the end when Fin_Fichero holds
    // afterwards.
    c = Lee_Caracter();
    // A memory file sees its end only after a read has failed.
    return c != 0 || !Fin_Fichero();
}

char TFicheroULX::Lee_Caracter_Texto()
{
    if (pendiente_pos_ < pendiente_.size()) return pendiente_[pendiente_pos_++];
    return Lee_Caracter();
}

void TFicheroULX::Devuelve_Caracter(char c)
{
    if (!c) return;
    // Reuses the slot of a character already consumed, so the usual read and hand back does not
    // shift the string. The character handed back last is read first; a NUL cannot be handed back.
    if (pendiente_pos_ > 0)
        pendiente_[--pendiente_pos_] = c;
    else
        pendiente_.insert(pendiente_.begin(), c);
}

void TFicheroULX::Devuelve_Texto(const char* t)
{
    if (!t || !*t) return;
    // Goes in front of what is still waiting: "ab" handed back over a remaining "cd" is read as
    // "abcd".
    pendiente_ = std::string(t) + pendiente_.substr(pendiente_pos_);
    pendiente_pos_ = 0;
}

namespace {

// The characters that end a line's text: 1 a line end, a NUL or 0xFF; 2 the ";" of a
// comment. One look-up per character in the long runs of text.
constexpr std::array<uint8_t, 256> Fin_Texto = [] {
    std::array<uint8_t, 256> t{};
    t['\r'] = t['\n'] = t[0] = t[0xFF] = 1;
    t[';'] = 2;
    return t;
}();

// A character of a line's text: not its end, nor a comment's start, nor a NUL.
inline bool Es_Texto_Linea(char c, bool comentarios)
{
    // Mask 3 stops at line ends and at ";", mask 1 leaves ";" as part of the text.
    return (Fin_Texto[static_cast<unsigned char>(c)] & (comentarios ? 3 : 1)) == 0;
}

} // namespace

// Returns the next line that has text, without leading and trailing blanks or comment, and as
// result the count of line ends before it, so the first line is 0. At the end of the file line is
// empty, as it is for VOID; Fin_Fichero tells them apart.
int TFicheroULX::Lee_Linea(DString& line, int maximum, bool comentarios)
{
    // The rest of a line left by get_dato_texto is delivered whole; it was already trimmed when
    // first read.
    if (pendiente_pos_ < pendiente_.size()) {
        line = std::string_view(pendiente_).substr(pendiente_pos_);
        pendiente_.clear();
        pendiente_pos_ = 0;
        return ++linea_;
    }
    // Like a C buffer size, maximum includes room for a NUL: 80 keeps 79 bytes. Zero or less
    // selects the format's own limit.
    size_t limit = maximum < 1 ? Max_Linea : static_cast<size_t>(maximum - 1);
    bool cut = false;
    // The last character survives between calls: a CR that ended the previous line keeps the LF
    // after it from being counted as a second line end.
    char prev = ultimo_;
    // Bytes taken straight from the read-ahead block; a NUL, and any byte once the
    // block is used up, go through Lee_Car, which tells a NUL from the end.
    const char* inicio = nullptr;
    const char* p = nullptr;
    const char* fin = nullptr;
    auto lee = [&](char& c) {
        if (p != fin && *p != 0) {
            c = *p++;
            return true;
        }
        if (p == fin) {
            // p runs ahead of the file's position, which must catch up before a new block is
            // requested.
            Avanza_Lectura(p - inicio);
            const std::string_view v = Vista_Lectura();
            inicio = p = v.data();
            fin = p + v.size();
            if (p != fin && *p != 0) {
                c = *p++;
                return true;
            }
        }
        Avanza_Lectura(p - inicio);
        // Lee_Car moves the position by itself, so the old pointers no longer match and the next
        // call asks for a fresh view.
        inicio = p = fin = nullptr;
        return Lee_Car(c);
    };
    // Reads one character, counting line ends: CR, or LF not right after a CR.
    auto next = [&](char& c) {
        if (!lee(c)) return false;
        if (c == '\r' || (c == '\n' && prev != '\r')) linea_++;
        prev = c;
        return true;
    };
    std::string& s = linea_leida_;
    s.clear();
    int number = linea_;
    for (;;) {
        char c = 0;
        bool more;
        while ((more = next(c)) && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
        }
        // Taken after blank lines are skipped, so the number belongs to the line that holds the
        // text.
        number = linea_;
        if (!more) break;
        while (Es_Texto_Linea(c, comentarios)) {
            if (s.size() < limit)
                s += c;
            else
                cut = true;
            // The text that follows in the block, taken whole: it holds no line end.
            const char* q = p;
            while (q != fin && Es_Texto_Linea(*q, comentarios)) ++q;
            if (q != p) {
                // Appends no more than the room left: with limit 79, 70 bytes held and a run of
                // 20, 9 are added and cut is set. The run is still consumed whole.
                const size_t n = std::min(static_cast<size_t>(q - p), limit - std::min(limit, s.size()));
                s.append(p, n);
                cut = cut || n < static_cast<size_t>(q - p);
                prev = q[-1];
                p = q;
            }
            if (!(more = next(c))) break;
        }
        if (more && c == ';')
            while ((more = next(c)) && c != '\r' && c != '\n') {
            }
        // A line with nothing but a comment gives no text, so the search goes on until there is
        // some or the file ends.
        if (!s.empty() || !more) break;
    }
    // Brings the file's position up to the last byte used, so that other readers continue right
    // after this line.
    Avanza_Lectura(p - inicio);
    ultimo_ = prev;
    // A caller that set a maximum expects the cut; the log is for the format's limit, once per
    // opened file.
    if (cut && maximum < 1 && !corte_registrado_) {
        // The format's limit: the line is cut as it always was, but not unseen.
        corte_registrado_ = true;
        DString text;
        text.Formatea("Line %d of %s is longer than %d characters: the rest of it was dropped", number + 1,
                      ruta_.Es_Vacia() ? "a file in memory" : ruta_.c_str(), static_cast<int>(Max_Linea));
        RegistroGPS().Escribe(text, true);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    // Blank lines are skipped, so VOID is how a file states an empty text.
    if (s == "VOID") s.clear();
    line = s;
    return number;
}

// Reads a line as it stands, with its blanks and any ";", dropping NULs. It does not touch the
// line count.
void TFicheroULX::Lee_Linea_Simple(DString& line)
{
    std::string s;
    char c = 0;
    bool more;
    while ((more = Lee_Car(c))) {
        if (c) s += c;
        if (c == '\r' || c == '\n') break;
    }
    // One more character is read so that the LF of a CR LF pair goes with its line; a character
    // that is no line end is handed back.
    if (more && Lee_Car(c) && c != '\r' && c != '\n') Devuelve_Caracter(c);
    std::erase_if(s, [](char x) { return x == '\r' || x == '\n'; });
    line = s;
}

// Takes a line, cuts its first token and leaves the rest waiting in pendiente_ for the next call,
// which gets it through Lee_Linea. Separators inside quotes do not split. It throws unless the
// file is open for reading in text mode.
void TFicheroULX::get_dato_texto(DString& token)
{
    if (!(modo_ & FITX_ULX_LECTURA) || !Es_Texto()) throw "Error en get_dato_texto";
    DString line;
    Lee_Linea(line, 0);
    std::string_view s = line.Vista();
    const char* seps = separadores_token_.c_str();
    bool quoted = false;
    size_t i = 0;
    for (; i < s.size(); i++) {
        if (s[i] == '"')
            quoted = !quoted;
        else if (!quoted && Es_De(s[i], seps))
            break;
    }
    size_t j = i;
    while (j < s.size() && Es_De(s[j], seps)) j++;
    if (i < s.size() && j < s.size()) {
        // The token keeps the separators behind it: "12 34" gives "12 " and leaves "34". Number
        // parsing ignores them; the date reader removes them.
        token = s.substr(0, j);
        pendiente_ = std::string(s.substr(j));
        pendiente_pos_ = 0;
        // Lee_Linea adds one when it delivers the rest, so this keeps the count on the same line.
        linea_--;
        return;
    }
    token = line;
}

bool TFicheroULX::Lee_Hasta(DString& text, const char* stops, char& found)
{
    std::string s;
    char c;
    // In binary the bytes come from the file directly; in text, handed-back characters are read
    // first.
    while (Es_Binario() ? (!Fin_Fichero() && Lee(&c, 1)) : Lee_Car(c)) {
        if (Es_De(c, stops)) {
            found = c;
            // The text is added to what the caller already had. The stop character is consumed and
            // returned in found, not stored; without one, the result is false and the text runs to
            // the end.
            text += s;
            return true;
        }
        s += c;
    }
    text += s;
    return false;
}

bool TFicheroULX::Lee_Hasta_Caracter(DString& text, char c)
{
    char stops[2] = {c, 0};
    char found = 0;
    return Lee_Hasta(text, stops, found);
}

void TFicheroULX::Salta_Caracteres(const char* set)
{
    char c;
    while (Lee_Car(c)) {
        if (!Es_De(c, set)) {
            // The first character outside the set belongs to the next reader.
            Devuelve_Caracter(c);
            return;
        }
    }
}

// --- Memory file ---

TFicheroULXdatos::TFicheroULXdatos(uint32_t mode, int32_t extra_growth)
    : capacidad_(1000), datos_(new char[1000]), propios_(true), extra_(extra_growth)
{
    // Starts with a block of 1000 bytes of its own, which ActuLenMax replaces by larger ones as
    // data is written.
    Pon_Modo(mode);
}

TFicheroULXdatos::TFicheroULXdatos(uint32_t mode, const void* data, int32_t size)
    : tamanyo_(size), datos_(static_cast<char*>(const_cast<void*>(data)))
{
    // Works on the caller's block without copying it, so the block must stay alive while this
    // object uses it.
    Pon_Modo(mode);
}

TFicheroULXdatos::~TFicheroULXdatos()
{
    if (propios_) delete[] datos_;
}

char* TFicheroULXdatos::Extrae_Datos(int32_t& size)
{
    char* p = datos_;
    size = tamanyo_;
    // The block passes to the caller, who frees it with delete[] if this object had allocated it.
    // The object is left empty and takes a new block at the next write.
    datos_ = nullptr;
    capacidad_ = tamanyo_ = posicion_ = 0;
    propios_ = true;
    return p;
}

char TFicheroULXdatos::Lee_Caracter()
{
    if (posicion_ < tamanyo_) return datos_[posicion_++];
    // One step past the end records that a read has failed there, which is how this kind of file
    // shows its end.
    if (posicion_ == tamanyo_) posicion_++;
    return 0;
}

std::string_view TFicheroULXdatos::Vista_Lectura()
{
    // The rest of the data is given in a single view; the test also covers the position one past
    // the end.
    if (posicion_ < 0 || posicion_ >= tamanyo_) return {};
    return {datos_ + posicion_, static_cast<size_t>(tamanyo_ - posicion_)};
}

int64_t TFicheroULXdatos::Seek_Absoluto(int64_t pos)
{
    // A position outside the data is ignored; the end itself is allowed, so that writing can
    // continue there.
    if (pos >= 0 && pos <= tamanyo_) posicion_ = static_cast<int32_t>(pos);
    return pos;
}

bool TFicheroULXdatos::Escribe(const void* buffer, int64_t count, TMonitorProc*, int)
{
    if (count <= 0) return true;
    int64_t end = static_cast<int64_t>(posicion_) + count;
    // Throws if the block cannot hold the data, so the copy and the narrowing to int32 below stay
    // within range.
    ActuLenMax(end);
    std::memcpy(datos_ + posicion_, buffer, count);
    posicion_ = static_cast<int32_t>(end);
    // Writing over existing data does not shorten it: the size grows just when the end is passed.
    tamanyo_ = std::max(tamanyo_, posicion_);
    return true;
}

bool TFicheroULXdatos::Lee(void* buffer, int64_t count, TMonitorProc*, int)
{
    if (count <= 0) return count == 0;
    // All or nothing, unlike a disk file: when the request does not fit, the buffer is zeroed and
    // the position stays.
    if (posicion_ >= 0 && static_cast<int64_t>(posicion_) + count <= tamanyo_) {
        std::memcpy(buffer, datos_ + posicion_, count);
        posicion_ += static_cast<int32_t>(count);
        return true;
    }
    std::memset(buffer, 0, count);
    return false;
}

void TFicheroULXdatos::ActuLenMax(int64_t need)
{
    if (capacidad_ >= need) return;
    // A block that belongs to the caller cannot be replaced, so growing it is an error.
    if (!propios_) throw "Error, en TFicheroULXdatos::ActuLenMax";
    // Growth by half at least, so that many small writes copy the data a few times.
    const int64_t minimo = extra_ + need + 1000;
    // With 1000 bytes and a need of 1200 the minimum wins: 1200 + 1000 = 2200, when extra_ is 0.
    // With 100000 and a need of 100001 the growth by half wins: 150000 against 101001.
    int64_t capacity = std::max(minimo, int64_t(capacidad_) * 3 / 2);
    // Near the int32 limit the growth by half is given up before the request itself is refused.
    if (capacity > INT32_MAX) capacity = minimo;
    // Rounds down to a multiple of 4; the 1000 spare bytes in minimo more than cover the loss.
    capacity &= ~int64_t(3);
    char* block = capacity <= INT32_MAX ? new (std::nothrow) char[capacity] : nullptr;
    // No block, or a size beyond int32, ends in an exception before the old block is touched, so
    // the data written so far stays intact.
    if (!block) {
        DString e("Error in TFicheroULXdatos::ActuLenMax tr=1 siz= ");
        e << static_cast<long long>(capacity) << " nuevo= 0 tamany= " << tamanyo_;
        throw e;
    }
    if (tamanyo_ > 0) std::memcpy(block, datos_, tamanyo_);
    delete[] datos_;
    datos_ = block;
    capacidad_ = static_cast<int32_t>(capacity);
}
