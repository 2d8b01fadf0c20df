// zarvo-vmap dump and convert: the polylines of a set, one a line, and a set written
// in another format.

#include "Entorno_vmap.h"

#include <algorithm>
#include <cstdio>

namespace {

// A name on one line of the dump: tabs and line ends become blanks.
std::string Nombre_Linea(const DString& nombre)
{
    // Works on a copy, replacing one character by one blank, so "a\tb" becomes "a b". A tab left
    // in a name would shift the WKT column after it, and a line end would split the row in two.
    std::string s(nombre.Vista());
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

// The pieces of every cell of one level: ID (the element id, else the index in the
// cell), CELL X,Y, LAYER, KIND, NAME, WKT.
int Dump_Fast(const std::string& fichero, int numero, bool con_capa, int filtro)
{
    std::string error;
    TMapaVectorialFast mapa(nullptr);
    if (!vmap_runner::Abre_Fast(fichero, mapa, error)) return runner::Fail(error);
    // The level number comes from the command line and must be checked before it is used as an
    // index.
    if (numero < 0 || numero >= mapa.niveles.Num()) return runner::Fail("no level " + std::to_string(numero));
    TCapaVectorialFast& nivel = mapa.niveles.Elem(numero);
    for (int r = 0; r < nivel.filas; r++)
        for (int c = 0; c < nivel.columnas; c++) {
            // Declared inside the inner loop so that its hold on a cell lasts for one iteration.
            // The references g and p below point into that cell and must not be used beyond the
            // loop body.
            TBlockerCelda pin;
            TCeldaMapaVectFast* celda = Cache_Celdas_MPVF().Busca_o_Lee(mapa.fichero_datos, &nivel, r, c, pin);
            // One unreadable cell ends the dump with an error; the lines of earlier cells have
            // already been printed.
            if (!celda) return runner::Fail("cell " + std::to_string(c) + "," + std::to_string(r) + " cannot be read");
            const TDibVect& g = celda->geometria;
            for (int i = 0; i < g.Num_Polilineas(); i++) {
                const TPolilineaFast& p = g.Polilinea(i);
                // con_capa tells whether a filter was given, so no layer id has to be set aside to
                // mean "all layers".
                if (con_capa && p.id_capa != filtro) continue;
                // The single point is tested first, so a piece with one point is a point whatever
                // Es_Area says. Wkt_Celda decides the kind by the same rule, and the two must stay
                // in step for KIND and WKT to agree.
                const int tipo = p.num_puntos == 1 ? Polilinea_Punto : p.Es_Area() ? Polilinea_Poligono : Polilinea_Linea;
                const char* nombre = g.Nombre(i);
                // The fallback index starts again at 0 in each cell, so such an ID identifies a
                // piece only together with its CELL column.
                const int id = p.id_elemento == Id_Elemento_Ninguno ? i : int(p.id_elemento);
                // Nombre can give a null pointer for a piece, which is printed as an empty name.
                std::printf("%d\t%d,%d\t%d\t%d\t%s\t%s\n", id, c, r, int(p.id_capa), tipo,
                            Nombre_Linea(DString(nombre ? nombre : "")).c_str(),
                            vmap_runner::Wkt_Celda(mapa, g, i).c_str());
            }
        }
    return 0;
}

int Cmd_Dump(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string capa, nivel, error;
    if (!runner::Saca_Opcion(args, "--layer", capa, error) || !runner::Saca_Opcion(args, "--level", nivel, error))
        return runner::Fail(error);
    const auto campos = std::find(args.begin(), args.end(), "--fields");
    // Must be worked out before the erase, which invalidates the iterator.
    const bool con_campos = campos != args.end();
    if (con_campos) args.erase(campos);
    double filtro = -1, numero = 0;
    if (args.size() != 1 || (!capa.empty() && !runner::Lee_Numero(capa, filtro)) ||
        (!nivel.empty() && !runner::Lee_Numero(nivel, numero)))
        return runner::Fail("usage: dump FILE [--layer ID] [--level N]");
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    // The kind of file decides the route: fast map, editable map, and a polyline set for anything
    // else. The level reaches only the first route and --fields only the second; the layer filter
    // applies to the first and the last.
    if (vmap_runner::Es_Mapa_Fast(args[0])) return Dump_Fast(args[0], int(numero), !capa.empty(), int(filtro));
    if (vmap_runner::Es_Mapa_Editable(args[0])) return vmap_runner::Dump_Editable(args[0], con_campos);
    TCjtoPolilineasCoords cjto;
    if (!vmap_runner::Lee_Cjto(args[0], cjto, error)) return runner::Fail(error);
    for (int i = 0; i < cjto.Num_Polilineas(); i++) {
        // Removed polylines leave gaps in the numbering, and the printed ID remains the index in
        // the set: with number 1 missing out of four, the lines show 0, 2 and 3.
        if (!cjto.Existe(i)) continue;
        const TPolilineaCoords& p = cjto.Polilinea(i);
        if (!capa.empty() && p.id_capa != static_cast<int32_t>(filtro)) continue;
        std::printf("%d\t%d\t%d\t%s\t%s\n", i, p.id_capa, int(p.tipo), Nombre_Linea(p.nombre).c_str(),
                    vmap_runner::Wkt(p).c_str());
    }
    return 0;
}

int Cmd_Convert(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string datum, error;
    if (!runner::Saca_Opcion(args, "--datum", datum, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: convert IN OUT [--datum NAME]");
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    // One editable file on either side is enough to send the whole conversion through the editable
    // map, the only route that is given the datum.
    if (vmap_runner::Es_Mapa_Editable(args[0]) || vmap_runner::Es_Mapa_Editable(args[1]))
        return vmap_runner::Convert_Editable(args[0], args[1], datum);
    TCjtoPolilineasCoords cjto;
    // The output is written only if the input was read.
    if (!vmap_runner::Lee_Cjto(args[0], cjto, error) || !vmap_runner::Graba_Cjto(args[1], cjto, error))
        return runner::Fail(error);
    return 0;
}

const runner::Runner_Command dump("dump",
                                  "dump FILE [--layer ID] [--level N] [--fields]: ID LAYER KIND NAME WKT per polyline "
                                  "(with --fields NAME=VALUE of its record follow; fast maps: ID CELL LAYER KIND "
                                  "NAME WKT per piece of a cell of the level)",
                                  Cmd_Dump);
const runner::Runner_Command
    convert("convert",
            "convert IN OUT [--datum NAME]: a polyline set in another format (.pls, .csv), or a vector map "
            "through the editable map (.zna, .mpv, .dbx, .gml, OpenAir .txt, .shp, .dxf; exports on the datum)",
            Cmd_Convert);

} // namespace
