// zarvo-dem grid-from-lines and zero-polygon: a grid made from the points of a line
// file, and a grid's nodes inside a polygon set to 0.

#include "Entorno_dem.h"

#include "coords/Proyeccion.h"
#include "data/Polilinea_coords.h"
#include "terrain/Relieve.h"
#include "terrain/Tin.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// Saves the layer for both subcommands and turns the library's DString error into the std::string
// that they report.
bool Guarda(TRelieve& capa, const std::string& fichero, std::string& error)
{
    DString e;
    if (capa.Guarda_Como(TStringNomFitx(fichero.c_str()), e, nullptr)) return true;
    error = e.Std();
    return false;
}

// The lines are read into the landscape of a new layer, and the grid is then made from that same
// layer, so Lee_Lineas has to come before Crea_Dem_de_Lineas. The size is printed only once the
// file is saved.
int Cmd_Grid_From_Lines(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, celda_texto, nombre;
    if (!dem_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--cell", celda_texto, error) ||
        !runner::Saca_Opcion(args, "--proj", nombre, error))
        return runner::Fail(error);
    // A flag without a value, so it is removed by hand; left in place it would be counted as a
    // third file argument.
    const auto k = std::find(args.begin(), args.end(), "--keep-zero");
    const bool cero = k != args.end();
    if (cero) args.erase(k);
    double celda = 0;
    if (args.size() != 2 || nombre.empty() || !runner::Lee_Numero(celda_texto, celda))
        return runner::Fail("usage: grid-from-lines LINES.txt --cell C --proj TEXT [--keep-zero] OUT.hdr");
    TProyeccion p;
    if (!p.Set_Nombre(nombre.c_str()) || !p.Calcula()) return runner::Fail("unknown projection " + nombre);
    TRelieve capa(nullptr);
    if (!dem_runner::Lee_Lineas(args[0], capa.Paisaje(), error)) return runner::Fail(error);
    DString e;
    if (!capa.Crea_Dem_de_Lineas(celda, p, nullptr, e, cero)) return runner::Fail(e.Std());
    if (!Guarda(capa, args[1], error)) return runner::Fail(error);
    std::printf("size %d %d\n", capa.Dem()->columnas, capa.Dem()->filas);
    return 0;
}

// "LON,LAT;LON,LAT;..." as a polygon of at least three points, its ring closed as the
// program's polygons are (the first point repeated at the end).
bool Lee_Poligono(const std::string& texto, TPolilineaCoords& poligono)
{
    // Reads pair by pair up to each ';'. A single ';' at the end adds no empty pair, and an empty
    // text gives no points and is refused by the count below.
    std::stringstream s(texto);
    std::string par;
    while (std::getline(s, par, ';')) {
        double v[2];
        if (!dem_runner::Lee_Lista(par, v, 2)) return false;
        poligono.puntos.Anyadir(new TPuntoCoord(float(v[0]), float(v[1])));
    }
    // Counted before the ring is closed, so the repeated point added below cannot make up for a
    // missing one: "0,0;1,0" is refused.
    if (poligono.puntos.Num() < 3) return false;
    // Three different points become four here, while a ring given already closed keeps its points
    // as they are.
    if (!poligono.puntos.Elem(0).Igual(poligono.puntos.Elem(poligono.puntos.Num() - 1)))
        poligono.puntos.Anyadir(new TPuntoCoord(poligono.puntos.Elem(0)));
    poligono.tipo = Polilinea_Poligono;
    // The extremes depend on the points, so they are calculated after the last one is added.
    poligono.Calcula_Extremos();
    return true;
}

// Opens the grid as a layer, sets the nodes in memory and saves the result under the second name;
// the input file changes only if both names are the same.
int Cmd_Zero_Polygon(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, texto;
    if (!dem_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--polygon", texto, error))
        return runner::Fail(error);
    TPolilineaCoords poligono;
    if (args.size() != 2 || !Lee_Poligono(texto, poligono))
        return runner::Fail("usage: zero-polygon IN OUT --polygon LON,LAT;LON,LAT;LON,LAT[;...]");
    TRelieve capa(nullptr);
    DString e;
    if (!capa.Abre_Ex(TStringNomFitx(args[0].c_str()), e, nullptr, 0, "/nofilter")) return runner::Fail(e.Std());
    // Opening a layer can succeed without giving it a grid, so this is checked before the nodes
    // are touched.
    if (!capa.Dem()) return runner::Fail(args[0] + " holds no grid");
    capa.Pon_Cero_en_Poligono(poligono, nullptr);
    if (!Guarda(capa, args[1], error)) return runner::Fail(error);
    return 0;
}

runner::Runner_Command c1("grid-from-lines", "LINES.txt --cell C --proj TEXT [--keep-zero] OUT.hdr  (LINES.txt: "
                                             "blocks \"line KIND\" followed by \"LON LAT ALT\" lines)",
                          Cmd_Grid_From_Lines);
runner::Runner_Command c2("zero-polygon", "IN OUT --polygon LON,LAT;LON,LAT;...", Cmd_Zero_Polygon);

} // namespace
