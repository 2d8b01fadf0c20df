// zarvo-map index: the map index of the run's data folder. "scan" brings it up to
// date over the folders given; "add" adds one file as the program does after a
// download or an import (the next refresh then scans); "at", "best" and "zone" ask
// it about positions.

#include "Entorno_ajustes.h"
#include "Entorno_map.h"
#include "coords/Punto_grados.h"
#include "maps/raster/Indice_mapas.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// One text serves both the help of the command and the usage error of each verb, so a new verb or
// option has to be added here too.
const char* const Uso =
    "index scan [--force] DIR... | index add FILE | index at LON LAT [--filter TEXT] [--remote] | "
    "index best LON LAT [--mode 1..4] [--ref R] [--mask K] [--skip-excluded] | index zone LON1,LAT1,LON2,LAT2";

// Takes a flag without value out of the arguments.
bool Saca_Marca(runner::Args& args, const char* nombre)
{
    // Only the first match is removed. A flag given twice leaves one copy behind, which the
    // callers then count as an ordinary argument.
    auto it = std::find(args.begin(), args.end(), nombre);
    if (it == args.end()) return false;
    args.erase(it);
    return true;
}

// Both texts must be numbers before c is touched, so a failure leaves it unchanged. Longitude
// comes first, and no range is checked here.
bool Punto(const std::string& lon, const std::string& lat, TPuntoCoord& c)
{
    double x = 0, y = 0;
    if (!runner::Lee_Numero(lon, x) || !runner::Lee_Numero(lat, y)) return false;
    c.Set_Grados(TPuntoGrados(x, y));
    return true;
}

int Escanea(TIndiceMapas& indice, runner::Args& args)
{
    const bool forzar = Saca_Marca(args, "--force");
    // The data folders and the scan marks come from the settings (--set); the map
    // folders are the DIRs, the only place elevation files are looked for.
    TAjustesIndice ajustes;
    Ajustes_Config(ajustes);
    // The clearing has to follow Ajustes_Config, which fills the settings; done earlier,
    // configured map folders could come back and be scanned along with the DIRs.
    ajustes.carpetas_mapas.clear();
    ajustes.carpeta_relieves = "";
    // args[0] is still the verb, so the folders start at 1. With none given, the scan runs with an
    // empty list of map folders.
    for (size_t i = 1; i < args.size(); i++) ajustes.carpetas_mapas.push_back(args[i].c_str());
    const auto inicio = std::chrono::steady_clock::now();
    indice.Actualiza(ajustes, nullptr, forzar);
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    std::printf("maps %zu\ndems %zu\nfiles %zu\nreopened %d\nms %.1f\n", indice.mapas.size(), indice.dems.size(),
                indice.datos.size(), indice.Reabiertos(), ms);
    return 0;
}

int En_Punto(TIndiceMapas& indice, runner::Args& args)
{
    // The option and the flag are taken out before the count is checked, so that just the verb,
    // LON and LAT remain and the position is found at args[1] and args[2].
    std::string filtro, error;
    if (!runner::Saca_Opcion(args, "--filter", filtro, error)) return runner::Fail(error);
    const bool remotos = Saca_Marca(args, "--remote");
    TPuntoCoord c;
    if (args.size() != 3 || !Punto(args[1], args[2], c)) return runner::Fail(std::string("usage: ") + Uso);
    // One list serves the three queries in turn. Its numbers index mapas, then dems, then datos,
    // so each result has to be printed before the next query reuses the list.
    std::vector<int> lista;
    indice.Mapas_En_Punto(c, lista, remotos, filtro.c_str(), false);
    for (int i : lista)
        std::printf("map %.9g %s\n", indice.mapas[size_t(i)]->Resolucion(), indice.mapas[size_t(i)]->fichero.c_str());
    indice.Dems_En_Punto(c, lista, filtro.c_str());
    for (int i : lista)
        std::printf("dem %.9g %s\n", indice.dems[size_t(i)]->Tam_Celda(), indice.dems[size_t(i)]->fichero.c_str());
    indice.Ficheros_En_Punto(c, filtro.c_str(), lista);
    for (int i : lista)
        std::printf("file %d %s\n", int(indice.datos[size_t(i)]->tipo), indice.datos[size_t(i)]->fichero.c_str());
    return 0;
}

int Mejor(TIndiceMapas& indice, runner::Args& args)
{
    // The defaults are texts because the options are read as texts. An option given with an empty
    // value is accepted too and falls back to the same numbers: mode 1, reference 0, mask -1.
    std::string modo = "1", referencia = "0", mascara = "-1", error;
    if (!runner::Saca_Opcion(args, "--mode", modo, error) || !runner::Saca_Opcion(args, "--ref", referencia, error) ||
        !runner::Saca_Opcion(args, "--mask", mascara, error))
        return runner::Fail(error);
    const bool sin_excluidos = Saca_Marca(args, "--skip-excluded");
    double m = 1, r = 0, k = -1;
    TPuntoCoord c;
    if (args.size() != 3 || !Punto(args[1], args[2], c) || (!modo.empty() && !runner::Lee_Numero(modo, m)) ||
        (!referencia.empty() && !runner::Lee_Numero(referencia, r)) || (!mascara.empty() && !runner::Lee_Numero(mascara, k)))
        return runner::Fail(std::string("usage: ") + Uso);
    // Mode and mask are cut to whole numbers, so 2.7 becomes mode 2. The 1..4 of the usage text is
    // not checked here; the value goes on as given.
    const int i = indice.Mejor_Mapa_En_Punto(c, sin_excluidos, r, modo.empty() ? 1 : int(m), mascara.empty() ? -1 : int(k));
    // A negative index means that no map was chosen. This is printed as none and still counts as
    // success.
    std::printf("best %s\n", i < 0 ? "none" : indice.mapas[size_t(i)]->fichero.c_str());
    return 0;
}

int Zona(TIndiceMapas& indice, runner::Args& args)
{
    double v[4];
    // A wrong argument count becomes an empty text, on which sscanf cannot read four numbers, so
    // both mistakes end in the one usage error below. The reference keeps the temporary string
    // alive until the function returns.
    const std::string& t = args.size() == 2 ? args[1] : std::string();
    if (std::sscanf(t.c_str(), "%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]) != 4)
        return runner::Fail(std::string("usage: ") + Uso);
    TPuntoCoord a, b;
    a.Set_Grados(TPuntoGrados(v[0], v[1]));
    b.Set_Grados(TPuntoGrados(v[2], v[3]));
    std::vector<int> lista;
    indice.Mapas_En_Dos_Puntos(a, b, lista);
    for (int i : lista)
        std::printf("map %.9g %s\n", indice.mapas[size_t(i)]->Resolucion(), indice.mapas[size_t(i)]->fichero.c_str());
    return 0;
}

int Cmd_Index(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (args.empty()) return runner::Fail(std::string("usage: ") + Uso);
    map_runner::Instala();
    TIndiceMapas indice;
    const std::string verbo = args[0];
    // scan is handled before Lee and hands the new index straight to Actualiza; the verbs below
    // work on the index that Lee has read.
    if (verbo == "scan") return Escanea(indice, args);
    indice.Lee();
    if (verbo == "add" && args.size() == 2) {
        indice.Anyade(TStringNomFitx(args[1].c_str()));
        // The addition is made in this run's own index object, so it has to be saved here to last
        // beyond the command.
        indice.Graba();
        std::printf("maps %zu\n", indice.mapas.size());
        return 0;
    }
    if (verbo == "at") return En_Punto(indice, args);
    if (verbo == "best") return Mejor(indice, args);
    if (verbo == "zone") return Zona(indice, args);
    return runner::Fail(std::string("usage: ") + Uso);
}

runner::Runner_Command c1("index", Uso, Cmd_Index);

} // namespace
