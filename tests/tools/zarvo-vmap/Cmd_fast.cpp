// zarvo-vmap on fast vector maps: info, pick, near, cell-export and cache-stats; the
// dump and render of fast maps are in Cmd_dump.cpp and Cmd_render.cpp.

#include "Entorno_vmap.h"

#include "coords/Datums.h"
#include "drawing/Idc_coord.h"

#include <cstdio>
#include <memory>

namespace vmap_runner {

bool Es_Mapa_Fast(const std::string& fichero)
{
    // Goes by the extension alone; the file is not opened, so a true result does not promise a
    // readable map.
    return TStringNomFitx(fichero.c_str()).Es_Extension("MPVF") ||
           TStringNomFitx(fichero.c_str()).Es_Extension("VMAP");
}

bool Abre_Fast(const std::string& fichero, TMapaVectorialFast& mapa, std::string& error)
{
    DString e;
    if (!mapa.Abre_Cabecera(fichero.c_str(), e, nullptr, nullptr, false)) {
        // The map's own message is preferred; a general one with the file name steps in when it
        // left none, so a failure never reaches the user without text.
        error = e.Es_Vacia() ? "cannot read " + fichero : e.Std();
        return false;
    }
    return true;
}

// Rebuilds piece i of a cell as a polyline in map coordinates and leaves the text to Wkt. The cell
// must stay loaded during the call, since g and p refer to its data.
std::string Wkt_Celda(TMapaVectorialFast& mapa, const TDibVect& g, int i)
{
    const TPolilineaFast& p = g.Polilinea(i);
    TPolilineaCoords linea;
    linea.tipo = p.num_puntos == 1 ? Polilinea_Punto : p.Es_Area() ? Polilinea_Poligono : Polilinea_Linea;
    // A piece is a run within the cell's points: with primer_punto 40 and num_puntos 3 it takes
    // points 40, 41 and 42. Each is stored in the map's projection and has to be turned back into
    // a coordinate on the map's datum.
    for (int k = 0; k < p.num_puntos; k++) {
        TPuntoCoord c;
        mapa.proyeccion.XY_a_Coord(g.Punto(p.primer_punto + k), c, mapa.datum);
        linea.puntos.Nuevo() = c;
    }
    return Wkt(linea);
}

} // namespace vmap_runner

namespace {

// Opens the map named by the first argument, with the runner's data installed.
std::unique_ptr<TMapaVectorialFast> Abre(const runner::Args& args, std::string& error)
{
    // The empty test comes first because args[0] does not exist without it. The extension is then
    // checked before the data is installed.
    if (args.empty() || !vmap_runner::Es_Mapa_Fast(args[0])) {
        error = "not a fast vector map (.mpvf, .vmap)";
        return nullptr;
    }
    if (!vmap_runner::Instala(error)) return nullptr;
    auto mapa = std::make_unique<TMapaVectorialFast>(nullptr);
    if (!vmap_runner::Abre_Fast(args[0], *mapa, error)) return nullptr;
    return mapa;
}

// Reads "LON,LAT" and leaves c untouched when the text is not a pair. Values are narrowed to
// float: between 64 and 128 degrees a float moves in steps of 2^-17, about 0.0000076 degrees, so a
// position can shift slightly.
bool Lee_Posicion(const std::string& texto, TPuntoCoord& c)
{
    double lon = 0, lat = 0;
    if (!runner::Lee_Par(texto, ',', lon, lat)) return false;
    c = TPuntoCoord(float(lon), float(lat));
    return true;
}

int Cmd_Info(const runner::Args& args)
{
    std::string error;
    if (args.size() != 1) return runner::Fail("usage: info FILE");
    // Editable maps have to be sorted out first, because Abre refuses any file that is not a fast
    // map.
    if (vmap_runner::Es_Mapa_Editable(args[0])) {
        if (!vmap_runner::Instala(error)) return runner::Fail(error);
        return vmap_runner::Info_Editable(args[0]);
    }
    auto mapa = Abre(args, error);
    if (!mapa) return runner::Fail(error);
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    mapa->extension.Limites_Grados(lon1, lat1, lon2, lat2);
    std::printf("version %d\nextent %.7f %.7f %.7f %.7f\nlayers %d\nresolution %.9g\n", int(mapa->version), lon1, lat1,
                lon2, lat2, mapa->capas.Num(), mapa->escala);
    for (int i = 0; i < mapa->niveles.Num(); i++) {
        const TCapaVectorialFast& n = mapa->niveles.Elem(i);
        std::printf("level %d cells %d %d threshold %.9g\n", int(n.numero), int(n.columnas), int(n.filas), n.umbral);
    }
    return 0;
}

int Cmd_Pick(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string mpp, error;
    double metros_pixel = 0;
    TPuntoCoord c;
    // A scale above zero is required because its inverse is taken below: --mpp 5 becomes 0.2
    // pixels per metre.
    if (!runner::Saca_Opcion(args, "--mpp", mpp, error) || args.size() != 2 || !Lee_Posicion(args[1], c) ||
        !runner::Lee_Numero(mpp, metros_pixel) || metros_pixel <= 0)
        return runner::Fail("usage: pick FILE LON,LAT --mpp M");
    auto mapa = Abre(args, error);
    if (!mapa) return runner::Fail(error);
    // The view would have drawn, and so cached, the cell under the point first.
    TCapaVectorialFast* nivel = mapa->Nivel_Escala(1 / metros_pixel);
    int columna = 0, fila = 0;
    // Lives to the end of the function, so the cell loaded here is still held when its layer is
    // looked up after the search.
    TBlockerCelda pin;
    // There may be no level for this scale, or the point may lie outside its cells. Nothing is
    // loaded then, and the search still runs.
    if (nivel && nivel->Celda_De_Coord(c, columna, fila))
        Cache_Celdas_MPVF().Busca_o_Lee(mapa->fichero_datos, nivel, fila, columna, pin);
    TSeleccionVectorial s;
    // Uses the same scale as Nivel_Escala above, so that search and loaded cell belong to the same
    // view.
    mapa->Polilinea_Cercana(c, s, 0, 1 / metros_pixel);
    // A negative key means that nothing was hit, which is a normal answer with exit code 0.
    if (s.clave_elemento < 0) {
        std::printf("hit none\n");
        return 0;
    }
    DString nombre;
    mapa->Texto_Info(nombre, s.clave_elemento, s.clave_celda, 0);
    auto* celda = static_cast<TCeldaMapaVectFast*>(pin.Celda());
    // The polyline index is the element key divided by 256 with the remainder dropped: key 1290
    // gives polyline 5. Without a held cell the layer is printed as -1.
    const int capa = celda ? celda->geometria.Polilinea(s.clave_elemento / 256).id_capa : -1;
    std::printf("hit %d %s %d\n", capa, nombre.c_str(), int(s.vertice));
    return 0;
}

int Cmd_Near(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string capa, error;
    double id = 0;
    TPuntoCoord c;
    if (!runner::Saca_Opcion(args, "--layer", capa, error) || args.size() != 2 || !Lee_Posicion(args[1], c) ||
        (!capa.empty() && !runner::Lee_Numero(capa, id)))
        return runner::Fail("usage: near FILE LON,LAT [--layer ID]");
    auto mapa = Abre(args, error);
    if (!mapa) return runner::Fail(error);
    // Without a layer: every top-level layer of the map.
    VectorP<TGeoCode> puntos{50, 50, true};
    // With no --layer, the searches of all listed layers share the one result vector, and the
    // points are printed together once they are done. Finding none prints nothing and still exits
    // with 0.
    if (!capa.empty())
        mapa->Puntos_Cercanos(c, int(id), puntos);
    else
        for (int i = 0; i < mapa->capas.Num(); i++) mapa->Puntos_Cercanos(c, mapa->capas.Capa(i).id, puntos);
    for (int i = 0; i < puntos.Num(); i++) {
        const TGeoCode& g = puntos.Elem(i);
        std::printf("point %.7f %.7f %s\n", double(g.position.longitud), double(g.position.latitud), g.place.c_str());
    }
    return 0;
}

int Cmd_Cell_Export(const runner::Args& args)
{
    std::string error;
    TPuntoCoord c;
    if (args.size() != 3 || !Lee_Posicion(args[1], c)) return runner::Fail("usage: cell-export FILE LON,LAT DIR");
    auto mapa = Abre(args, error);
    if (!mapa) return runner::Fail(error);
    bool releida = false;
    DString e;
    // Two outcomes are kept apart: a failed export stops here with its message, while releida
    // tells whether the exported cell survived the codec round trip. A failed round trip still
    // prints the file names but exits with 1.
    if (!mapa->Exporta_Celda_MP(c, args[2].c_str(), releida, e)) return runner::Fail(e.Std());
    std::printf("%s/intcords.mp\n%s/floatcoords.mp\nroundtrip %s\n", args[2].c_str(), args[2].c_str(),
                releida ? "ok" : "failed");
    return releida ? 0 : 1;
}

int Cmd_Cache_Stats(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string paseo, error;
    double n = 0;
    if (!runner::Saca_Opcion(args, "--walk", paseo, error) || args.size() != 1 || !runner::Lee_Numero(paseo, n) ||
        n < 0)
        return runner::Fail("usage: cache-stats FILE --walk N");
    auto mapa = Abre(args, error);
    if (!mapa) return runner::Fail(error);
    // Walks the cells of the most detailed level row by row, N of them, holding none.
    int leidas = 0;
    // A map without levels skips the walk and reports 0 loaded.
    if (mapa->niveles.Num() > 0) {
        TCapaVectorialFast& nivel = mapa->niveles.Elem(mapa->niveles.Num() - 1);
        const int total = nivel.columnas * nivel.filas;
        for (int k = 0; k < int(n); k++) {
            // The walk wraps round at the end of the level, so N may exceed the number of cells.
            // With 4 columns and 3 rows, step 6 is row 1, column 2, and step 13 comes back to row
            // 0, column 1.
            const int i = k % total;
            // Made anew for each step so that no cell stays held and the cache is free to drop it;
            // a pin outside the loop would change the figures being measured.
            TBlockerCelda pin;
            if (Cache_Celdas_MPVF().Busca_o_Lee(mapa->fichero_datos, &nivel, i / nivel.columnas, i % nivel.columnas,
                                                pin))
                leidas++;
        }
    }
    std::printf("cells %d loaded %d dropped %lld\n", Cache_Celdas_MPVF().Num(), leidas,
                static_cast<long long>(Cache_Celdas_MPVF().Descartadas()));
    return 0;
}

const runner::Runner_Command info("info", "info FILE: version, extent, layers, resolution and levels of a fast vector map; kind, version, datum, extent, layers, polylines, labels and fields of a zone or a loader's file",
                                  Cmd_Info);
const runner::Runner_Command pick("pick", "pick FILE LON,LAT --mpp M: hit LAYER NAME VERTEX or hit none", Cmd_Pick);
const runner::Runner_Command near("near", "near FILE LON,LAT [--layer ID]: up to 50 named points, nearest first",
                                  Cmd_Near);
const runner::Runner_Command cell_export("cell-export",
                                         "cell-export FILE LON,LAT DIR: the cell as .mp texts and its codec roundtrip",
                                         Cmd_Cell_Export);
const runner::Runner_Command cache_stats("cache-stats", "cache-stats FILE --walk N: cells C loaded L dropped D",
                                         Cmd_Cache_Stats);

} // namespace
