#pragma once
// Physical memory status of the machine, read from /proc/meminfo, and the hint for
// large blocks.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

struct Estado_Memoria {
    uint64_t disponible = 0; // bytes that can be given to programs without swapping
    uint64_t total = 0;      // bytes of physical memory
};

// Reads the status of the machine now; false when /proc/meminfo cannot be read.
bool Lee_Estado_Memoria(Estado_Memoria& estado);
// The status from the text of /proc/meminfo: MemTotal, and MemAvailable (older
// kernels without it: MemFree). False when MemTotal is missing.
bool Analiza_Meminfo(std::string_view texto, Estado_Memoria& estado);

// Asks that the whole huge pages within n bytes at p be backed by huge pages: a large
// block filled at once then takes a page fault per huge page, not per small one. A
// hint only; nothing changes when the system declines.
void Pide_Paginas_Grandes(void* p, size_t n);

} // namespace platform
