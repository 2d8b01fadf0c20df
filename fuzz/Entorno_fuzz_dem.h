#pragma once
// What the elevation-grid fuzz targets share: a folder of the run for the files
// they write, the datum catalogue, and the checks on a grid that opened: its samples lie in its block or
// its paged file, and the reads and the altitude query answer without faults.
#include "coords/Datums.h"
#include "terrain/Dem.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz_dem {

inline void Check(bool ok)
{
    if (!ok) std::abort();
}

// The folder, made once with the datum catalogue of the program folder read (the
// projection files name their datum).
inline const std::filesystem::path& Carpeta()
{
    static const std::filesystem::path c = [] {
        DString error;
        Lista_Datums().Lee(error);
        auto p = std::filesystem::temp_directory_path() / ("zarvo-fuzz-dem-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return c;
}

inline std::string Escribe(const std::string& nombre, const void* datos, size_t n)
{
    const std::string ruta = (Carpeta() / nombre).string();
    std::ofstream(ruta, std::ios::binary | std::ios::trunc).write(static_cast<const char*>(datos), std::streamsize(n));
    return ruta;
}

inline void Vacia_Carpeta()
{
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Carpeta(), ec)) std::filesystem::remove(e.path(), ec);
}

// The checks on a grid that opened with its data.
inline void Comprueba(Tdem& d)
{
    Check(d.filas >= 1 && d.columnas >= 1);
    if (d.Datos()) Check(int64_t(d.filas) * d.bytes_fila == d.tamano_datos && d.tamano_datos <= Tdem::Maximo_Memoria);
    for (int32_t nivel : {1, 2, 5})
        for (const auto& [c, r] : {std::pair{0, 0}, {d.columnas - 1, d.filas - 1}, {d.columnas / 2, d.filas / 3}})
            (void)d.Valor(c, r, nivel);
    const TRectDouble r = d.Rect_Proy();
    for (int modo = 0; modo <= 4; modo++) {
        (void)d.Altura_Proy((r.left + r.right) / 2, (r.top + r.bottom) / 2, modo, -9999, 1);
        (void)d.Altura_Proy(r.right, r.bottom, modo, -9999, 1);
    }
    d.Calcula_Max_Min();
}

// Writes the bytes as the file of that name and opens it as a grid with its data.
inline void Lee(const std::string& nombre, const uint8_t* datos, size_t n)
{
    const std::string ruta = Escribe(nombre, datos, n);
    Tdem d(nullptr, nullptr);
    DString error;
    if (d.Lee2(TStringNomFitx(ruta.c_str()), error, true, false, nullptr)) Comprueba(d);
}

} // namespace fuzz_dem
