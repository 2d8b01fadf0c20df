// zarvo-dem info and dump: a grid's header and state, and its samples row by row.

#include "Entorno_dem.h"

#include <algorithm>
#include <cstdio>

namespace {

// Takes a flag out of the arguments; true when it was there.
bool Saca_Flag(runner::Args& args, const char* flag)
{
    const auto i = std::find(args.begin(), args.end(), flag);
    if (i == args.end()) return false;
    args.erase(i);
    return true;
}

int Cmd_Info(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!dem_runner::Prepara(args, error)) return runner::Fail(error);
    const bool cabecera = Saca_Flag(args, "--header-only");
    if (args.size() != 1) return runner::Fail("usage: info FILE [--header-only]");
    Tdem dem(nullptr, nullptr);
    if (!dem_runner::Abre(args[0], !cabecera, dem, error)) return runner::Fail(error);
    dem.Calcula_Max_Min();
    DString proyeccion;
    dem.proyeccion.Escribe_Texto(proyeccion);
    std::printf("size %d %d\nbytes %d\norder %s\n", dem.columnas, dem.filas, dem.bytes_muestra,
                dem.orden_bytes ? "I" : "M");
    std::printf("nodes %.17g %.17g %.17g %.17g\n", dem.nodo_sup_izq.x, dem.nodo_sup_izq.y, dem.nodo_inf_der.x,
                dem.nodo_inf_der.y);
    std::printf("spacing %.17g %.17g\nnodata %d\noffsets %d %d\n", dem.dx, dem.dy, dem.sin_datos, dem.offset_columna,
                dem.offset_fila);
    std::printf("state %s\n", dem.Es_Paginado() ? "paged" : dem.Datos() ? "memory" : "header");
    std::printf("minmax %d %d\ncell %.9g\nproj %s\n", dem.minimo, dem.maximo, dem.tamano_celda, proyeccion.c_str());
    return 0;
}

int Cmd_Dump(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, nivel;
    if (!dem_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--level", nivel, error))
        return runner::Fail(error);
    double l = 1;
    if (args.size() != 1 || (!nivel.empty() && (!runner::Lee_Numero(nivel, l) || l < 1)))
        return runner::Fail("usage: dump FILE [--level L]");
    Tdem dem(nullptr, nullptr);
    if (!dem_runner::Abre(args[0], true, dem, error)) return runner::Fail(error);
    for (int32_t r = 0; r < dem.filas; r++)
        for (int32_t c = 0; c < dem.columnas; c++)
            std::printf(c + 1 < dem.columnas ? "%g " : "%g\n", dem.Valor(c, r, int32_t(l)));
    return 0;
}

runner::Runner_Command c1("info", "FILE [--header-only]", Cmd_Info);
runner::Runner_Command c2("dump", "FILE [--level L]  (one line per row, row 0 first)", Cmd_Dump);

} // namespace
