#include "platform/system/Ini_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

std::mutex& Mutex_Escritura()
{
    static std::mutex m;
    return m;
}

std::string_view Recorta(std::string_view s)
{
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

bool Iguales_Sin_Mayusculas(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
        if (x != y) return false;
    }
    return true;
}

// Largest settings file read: anything bigger is no settings file, and reading it
// whole (as every read of a key does) would take the memory of the program.
constexpr off_t Maximo_Fichero = off_t(64) << 20;

std::string Texto_Errno(const char* what, const std::string& path)
{
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// The whole file. False when it cannot be read: error says why, or stays empty when
// the file does not exist.
bool Lee_Fichero(const std::string& path, std::string& content, std::string& error)
{
    // Without blocking: a named pipe in its place must not stop the program.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) error = Texto_Errno("cannot read", path);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0)
        error = Texto_Errno("cannot read", path);
    else if (S_ISDIR(st.st_mode))
        error = "cannot read " + path + ": it is a folder";
    else if (!S_ISREG(st.st_mode))
        error = "cannot read " + path + ": it is no plain file";
    else if (st.st_size > Maximo_Fichero)
        error = "cannot read " + path + ": it holds " + std::to_string(st.st_size) +
                " bytes, more than a settings file may (" + std::to_string(Maximo_Fichero >> 20) + " MB)";
    content.clear();
    char buf[65536];
    while (error.empty()) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        if (n < 0)
            error = Texto_Errno("cannot read", path);
        else if (content.size() + size_t(n) > size_t(Maximo_Fichero))
            error = "cannot read " + path + ": it grows while read";
        else
            content.append(buf, size_t(n));
    }
    ::close(fd);
    return error.empty();
}

// One line of the file: its text without the line end.
struct Linea {
    std::string_view texto;
    bool Es_Seccion() const { return Recorta(texto).starts_with('['); }
    std::string_view Nombre_Seccion() const
    {
        std::string_view t = Recorta(texto).substr(1);
        return Recorta(t.substr(0, t.find(']')));
    }
    bool Es_Clave(std::string_view key) const
    {
        std::string_view t = Recorta(texto);
        size_t eq = t.find('=');
        return !t.starts_with(';') && eq != std::string_view::npos &&
               Iguales_Sin_Mayusculas(Recorta(t.substr(0, eq)), key);
    }
    std::string_view Valor() const { return Recorta(texto.substr(texto.find('=') + 1)); }
};

std::vector<Linea> Parte_Lineas(std::string_view content)
{
    std::vector<Linea> lines;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t nl = content.find('\n', pos);
        size_t end = nl == std::string_view::npos ? content.size() : nl;
        std::string_view t = content.substr(pos, end - pos);
        if (t.ends_with('\r')) t.remove_suffix(1);
        lines.push_back({t});
        pos = end == content.size() ? end : end + 1;
    }
    return lines;
}

// Index of the header of section, or -1.
int Busca_Seccion(const std::vector<Linea>& lines, std::string_view section)
{
    for (size_t i = 0; i < lines.size(); i++)
        if (lines[i].Es_Seccion() && Iguales_Sin_Mayusculas(lines[i].Nombre_Seccion(), section))
            return int(i);
    return -1;
}

// Index of key within the section whose header is at index s (the first occurrence), or -1;
// end receives the index after the section's last line that is not blank.
int Busca_Clave(const std::vector<Linea>& lines, int s, std::string_view key, size_t& end)
{
    end = size_t(s) + 1;
    int found = -1;
    for (size_t i = size_t(s) + 1; i < lines.size() && !lines[i].Es_Seccion(); i++) {
        if (!Recorta(lines[i].texto).empty()) end = i + 1;
        if (found < 0 && lines[i].Es_Clave(key)) found = int(i);
    }
    return found;
}

bool Valida(std::string_view section, std::string_view key, std::string_view value, std::string& error)
{
    auto has = [](std::string_view s, const char* set) {
        return s.find_first_of(set) != std::string_view::npos;
    };
    if (Recorta(section).empty() || has(section, "\r\n]"))
        error = "invalid section name";
    else if (Recorta(key).empty() || has(key, "\r\n=") || Recorta(key).starts_with('[') ||
             Recorta(key).starts_with(';'))
        error = "invalid key name";
    else if (has(value, "\r\n"))
        error = "value holds a line break";
    else
        return true;
    return false;
}

// The temporary through which process pid replaces path.
std::string Nombre_Temporal(const std::string& path, pid_t pid)
{
    return path + ".tmp" + std::to_string(pid);
}

// Deletes the temporaries beside path that writers killed in the middle of a write
// left behind: those of processes that no longer exist.
void Borra_Temporales_Huerfanos(const std::string& path)
{
    size_t cut = path.rfind('/') + 1; // 0 without a folder
    std::string folder = path.substr(0, cut);
    std::string prefix = path.substr(cut) + ".tmp";
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() - prefix.size() > 9 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string_view::npos)
            continue;
        pid_t pid = pid_t(std::atol(e->d_name + prefix.size()));
        if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH)
            ::unlink((folder + e->d_name).c_str());
    }
    ::closedir(dir);
}

// Writes content next to path and renames it over path, keeping path's permissions.
bool Reemplaza_Fichero(const std::string& path, const std::string& content, std::string& error)
{
    // A new file gets what the user's umask leaves of 0666; a replaced one keeps its mode.
    struct stat st;
    const bool replaces = ::stat(path.c_str(), &st) == 0;
    std::string tmp = Nombre_Temporal(path, ::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, replaces ? 0600 : 0666);
    if (fd < 0) {
        error = Texto_Errno("cannot create", tmp);
        return false;
    }
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    bool ok = done == content.size() && (!replaces || ::fchmod(fd, st.st_mode & 07777) == 0) &&
              ::fsync(fd) == 0;
    if (!ok) error = Texto_Errno("cannot write", tmp);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Texto_Errno("cannot write", tmp);
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = Texto_Errno("cannot replace", path);
    }
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

// Exclusive lock of a file beside the INI file, released when destroyed.
class Bloqueo_Fichero {
public:
    explicit Bloqueo_Fichero(const std::string& path)
    {
        fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~Bloqueo_Fichero()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Ok() const { return fd_ >= 0; }

private:
    int fd_;
};

// The file that a write replaces: the target of a symbolic link, so the link stays.
std::string Fichero_Real(const std::string& path)
{
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) ? std::string(buf) : path;
}

} // namespace

bool Ini_Lee(const std::string& path, std::string_view section, std::string_view key, std::string& value,
             std::string* error)
{
    section = Recorta(section);
    key = Recorta(key);
    std::string content, read_error;
    if (!Lee_Fichero(path, content, read_error)) {
        if (error) *error = read_error;
        return false;
    }
    std::vector<Linea> lines = Parte_Lineas(content);
    int s = Busca_Seccion(lines, section);
    if (s < 0) return false;
    size_t end;
    int k = Busca_Clave(lines, s, key, end);
    if (k < 0) return false;
    value = lines[size_t(k)].Valor();
    return true;
}

void Ini_Borra_Temporales(const std::string& path)
{
    // A dead process writes nothing more: its temporaries go without the lock.
    Borra_Temporales_Huerfanos(Fichero_Real(path));
}

bool Ini_Escribe(const std::string& path, std::string_view section, std::string_view key,
                 std::string_view value, std::string& error)
{
    if (!Valida(section, key, value, error)) return false;
    section = Recorta(section);
    key = Recorta(key);
    std::string target = Fichero_Real(path);
    std::lock_guard<std::mutex> guard(Mutex_Escritura());
    Bloqueo_Fichero lock(target);
    if (!lock.Ok()) {
        error = Texto_Errno("cannot lock", target);
        return false;
    }
    Borra_Temporales_Huerfanos(target);
    std::string content;
    if (!Lee_Fichero(target, content, error) && !error.empty()) return false;
    const char* eol = content.empty() || content.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::vector<Linea> lines = Parte_Lineas(content);
    std::string entry = std::string(key) + "=" + std::string(value);

    std::vector<std::string_view> out;
    out.reserve(lines.size() + 3);
    for (const Linea& l : lines) out.push_back(l.texto);
    std::string header;
    int s = Busca_Seccion(lines, section);
    if (s < 0) {
        header = "[" + std::string(section) + "]";
        if (!out.empty() && !Recorta(out.back()).empty()) out.push_back({});
        out.push_back(header);
        out.push_back(entry);
    } else {
        size_t end;
        int k = Busca_Clave(lines, s, key, end);
        if (k >= 0) {
            // The key keeps the spelling it has in the file.
            std::string_view line = Recorta(out[size_t(k)]);
            entry = std::string(Recorta(line.substr(0, line.find('=')))) + "=" + std::string(value);
            out[size_t(k)] = entry;
        } else
            out.insert(out.begin() + long(end), entry);
    }
    std::string result;
    result.reserve(content.size() + entry.size() + header.size() + 8);
    for (std::string_view l : out) {
        result += l;
        result += eol;
    }
    return Reemplaza_Fichero(target, result, error);
}

} // namespace platform
