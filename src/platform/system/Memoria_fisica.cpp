/*
 * Looks up "key: number unit" lines in the text of /proc/meminfo, and advises the kernel about the
 * part of a block that huge pages can cover. Lee_Estado_Memoria loads the file whole and hands its
 * text to Analiza_Meminfo, which works on any text of that form. The result is built in a local
 * and copied out on success, so a failure leaves the caller's struct as it was.
 */
#include "platform/system/Memoria_fisica.h"

#include <sys/mman.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {

namespace {

// The value in bytes of the line "key: <n> kB"; false when there is no such line.
bool Valor_Meminfo(std::string_view texto, std::string_view clave, uint64_t& bytes)
{
    size_t inicio = 0;
    while (inicio < texto.size()) {
        size_t fin = texto.find('\n', inicio);
        if (fin == std::string_view::npos) fin = texto.size();
        std::string_view linea = texto.substr(inicio, fin - inicio);
        inicio = fin + 1;
        // The colon must follow the key at once, so a longer name that begins with the key does
        // not match.
        if (linea.size() <= clave.size() || linea.substr(0, clave.size()) != clave ||
            linea[clave.size()] != ':')
            continue;
        std::istringstream campos{std::string(linea.substr(clave.size() + 1))};
        uint64_t n = 0;
        std::string unidad;
        if (!(campos >> n)) return false;
        campos >> unidad;
        bytes = unidad == "kB" ? n * 1024 : n;
        return true;
    }
    return false;
}

} // namespace

bool Analiza_Meminfo(std::string_view texto, Estado_Memoria& estado)
{
    Estado_Memoria e;
    if (!Valor_Meminfo(texto, "MemTotal", e.total)) return false;
    if (!Valor_Meminfo(texto, "MemAvailable", e.disponible)) Valor_Meminfo(texto, "MemFree", e.disponible);
    estado = e;
    return true;
}

bool Lee_Estado_Memoria(Estado_Memoria& estado)
{
    std::ifstream f("/proc/meminfo");
    if (!f) return false;
    std::stringstream texto;
    texto << f.rdbuf();
    return Analiza_Meminfo(texto.str(), estado);
}

void Pide_Paginas_Grandes(void* p, size_t n)
{
    constexpr uintptr_t Pagina_Grande = uintptr_t(2) << 20;
    // The start rounds up and the end down to 2 MiB: 6 MiB at address 3 MiB give 4 to 8 MiB, two
    // pages. A block without a whole page gives fin <= inicio and no call.
    const uintptr_t inicio = (reinterpret_cast<uintptr_t>(p) + Pagina_Grande - 1) & ~(Pagina_Grande - 1);
    const uintptr_t fin = (reinterpret_cast<uintptr_t>(p) + n) & ~(Pagina_Grande - 1);
    if (fin > inicio) madvise(reinterpret_cast<void*>(inicio), fin - inicio, MADV_HUGEPAGE);
}

} // namespace platform
