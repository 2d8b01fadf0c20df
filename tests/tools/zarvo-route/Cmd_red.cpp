// zarvo-route: road networks of fast vector maps. build makes one from polyline sets
// and writes it with their map; build-multinet makes one from MultiNet tables;
// info sums up a map's networks; export-graph lists the open links of one; copy
// reads a map's networks whole and writes them again.

#include "Entorno_vmap.h"
#include "Red_runner.h"

#include "base/Fichero_ulx.h"
#include "base/Monitor_proc.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "coords/Punto_proy.h"
#include "maps/production/Conversion_mapa_fast.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/production/Params_create_vect.h"
#include "routing/Red_mapa.h"
#include "maps/vector/Indice_geocodes_mpvf.h"
#include "routing/builders/Red_creator.h"
#include "routing/builders/Red_creator_teleatlas.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using red_runner::Abre;
using red_runner::Redes;
using vmap_runner::TMonitorPasos;

// The polyline sets of the inputs, their extent and their points.
struct TEntradas {
    // Opens one input and adds its polylines, extent and points to the totals. On false, error
    // says why and the input is not in cjtos; the commands give up at that point.
    bool Anyade(const std::string& fichero, std::string& error)
    {
        TCjtoPolilineasCoords* c = nullptr;
        if (vmap_runner::Es_Mapa_Editable(fichero)) {
            // The map goes into the list before it is opened, so that the list owns it while c
            // points at the polyline set inside it.
            mapas.push_back(std::make_unique<TMapaVectorial>(nullptr));
            if (!vmap_runner::Abre_Editable(fichero, *mapas.back(), error)) return false;
            c = mapas.back()->Polilineas();
            // A shapefile's layers (their speeds and routing flags) from a layer file beside it.
            if (!vmap_runner::Lee_Capas_Vecinas(fichero, *c, error)) return false;
        } else {
            // A set read without a map has no other owner, so it is kept here.
            propios.push_back(std::make_unique<TCjtoPolilineasCoords>());
            c = propios.back().get();
            if (!vmap_runner::Lee_Cjto(fichero, *c, error)) return false;
        }
        // The set's own extent has to be worked out before it is joined to the total on the next
        // line.
        c->Calcula_Extremos();
        extension.Anyadir_Rectf(c->extremos);
        // Indices can refer to polylines that no longer exist, which are skipped. Two live
        // polylines of 5 and 7 points add 12 to puntos.
        for (int k = 0; k < c->Num_Polilineas(); k++)
            if (c->Existe(k)) puntos += c->Polilinea(k).puntos.Num();
        cjtos.push_back(c);
        return true;
    }

    // These two lists own the data. They hold unique_ptr, so an element stays at its address when
    // the vector grows and the plain pointers in cjtos stay good.
    std::vector<std::unique_ptr<TCjtoPolilineasCoords>> propios;
    std::vector<std::unique_ptr<TMapaVectorial>> mapas;
    // In the order of the command line, without owning. The first set also gives the categories
    // used to choose the map's levels.
    std::vector<TCjtoPolilineasCoords*> cjtos;
    TRectCoord extension;
    int64_t puntos = 0;
};

// Prints the network's counts and writes it (with the address index when given)
// into a fast map of the inputs' polylines.
int Escribe_Con_Red(TEntradas& entradas, std::unique_ptr<TRedesMapa> redes,
                    std::unique_ptr<TIndiceGeoCodesMPVF> indice, const std::string& salida)
{
    TParamsCreateVect params;
    auto& cjtos = entradas.cjtos;
    // The levels are chosen from the extent, the number of points and the smallest layer scale.
    // cjtos.front() needs at least one set, which both callers make sure of by adding an input
    // first.
    params.Niveles_Defecto(entradas.extension, entradas.puntos, Escala_Minima_Capas(cjtos), &cjtos.front()->categorias);
    TProyeccion proyeccion;
    DString e;
    if (!proyeccion.Lee_IMP("Mercator", e)) return runner::Fail(e.Std());
    TMapaVectorialFastCreator mapa(nullptr);
    // The map takes over the network and the index, so redes and indice are empty from here on.
    // This has to happen before the write, which gets them only through the map.
    mapa.redes = std::move(redes);
    mapa.indice_geocodes = std::move(indice);
    if (!Escribe_Cjtos_Fast(mapa, cjtos, salida.c_str(), entradas.extension, proyeccion, params, 1, e, nullptr))
        return runner::Fail(e.Std());
    // The counts of the network as written (a builder may have moved it to a temporary file).
    std::string error;
    // escrito has to stay alive while leidas is used, since leidas is a plain pointer obtained
    // from it.
    auto escrito = Abre(salida, error);
    TRedesMapa* leidas = escrito ? Redes(*escrito) : nullptr;
    // An empty error means the file opened but holds no network, so the message is made here;
    // otherwise the one from opening is passed on.
    if (!leidas || !leidas->primera) return runner::Fail(error.empty() ? "the map was written without its network" : error);
    try {
        TRedMapa& red = *leidas->primera;
        std::printf("nodes %d links %lld cells %d\n", int(red.numnodes), static_cast<long long>(red.Num_Enlaces()),
                    red.Num_Celdas());
    } catch (const TXErrorRouting&) {
        return runner::Fail("Error reading routing info");
    }
    return 0;
}

// Creates only the first network, the one the builders fill through *redes->primera.
std::unique_ptr<TRedesMapa> Redes_Nuevas()
{
    auto redes = std::make_unique<TRedesMapa>();
    redes->primera = std::make_unique<TRedMapa>(true);
    return redes;
}

int Cmd_Build(const runner::Args& dados)
{
    // A copy, because Saca_Opcion takes the options out and what is left must be just the file
    // names.
    runner::Args args = dados;
    std::string tolerancia, nodos, error;
    const char* uso = "usage: build IN... OUT.mpvf [--tolerance M] [--cell-nodes N]";
    double metros = 1.0, limite = 0;
    // The count is tested after the options are out: at least one input and the output must
    // remain. An option that was not given leaves its text empty and its default in place, 1 metre
    // for the tolerance and 0 for the cell nodes.
    if (!runner::Saca_Opcion(args, "--tolerance", tolerancia, error) ||
        !runner::Saca_Opcion(args, "--cell-nodes", nodos, error) || args.size() < 2 ||
        (!tolerancia.empty() && (!runner::Lee_Numero(tolerancia, metros) || metros < 0)) ||
        (!nodos.empty() && (!runner::Lee_Numero(nodos, limite) || limite < 1)))
        return runner::Fail(uso);
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    TEntradas entradas;
    // The last argument is the output. With a.pls b.pls out.mpvf the loop opens indices 0 and 1
    // and leaves 2 alone.
    for (size_t i = 0; i + 1 < args.size(); i++)
        if (!entradas.Anyade(args[i], error)) return runner::Fail(error);
    if (!entradas.extension.Es_Valido()) return runner::Fail("the input holds no polylines");
    auto redes = Redes_Nuevas();
    TRedCreator creador;
    // The value 0 can only mean that the option was absent, since a given one must be at least 1.
    // A fraction is cut off: 2500.7 becomes 2500.
    creador.limite_celda = int(limite);
    TMonitorPasos monitor;
    DString e;
    // The builder fills the network in place, so redes still owns it and can be handed on to the
    // writer.
    if (!creador.Crea(entradas.cjtos, *redes->primera, &monitor, e, -1, metros, true, Lista_Datums().Indice_Actual()))
        return runner::Fail(e.Std());
    return Escribe_Con_Red(entradas, std::move(redes), nullptr, args.back());
}

int Cmd_Build_Multinet(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: build-multinet DIR OUT.mpvf");
    std::string error;
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    const std::filesystem::path carpeta(args[0]), salida(args[1]);
    auto redes = Redes_Nuevas();
    std::unique_ptr<TIndiceGeoCodesMPVF> indice;
    std::string calles;
    // The address index is made only when the folder has a street table with this ending.
    // Otherwise indice stays null and the map is written without one.
    if (Busca_Fichero_Sufijo(carpeta.string(), "GC.dbf", calles))
        indice = std::make_unique<TIndiceGeoCodesMPVF>(nullptr, 0);
    TRedCreator_Teleatlas creador;
    creador.carpeta = carpeta.string();
    // Made absolute first because a bare "out.mpvf" has an empty parent path; as an absolute path
    // its parent is the current folder.
    creador.carpeta_salida = std::filesystem::absolute(salida).parent_path().string();
    creador.carpetas_fuente = {carpeta.string()};
    // The builder only borrows the index. indice keeps it until Crea has ended and then passes it
    // to the writer.
    creador.indice = indice.get();
    TMonitorPasos monitor;
    DString e;
    if (!creador.Crea(*redes->primera, &monitor, e)) return runner::Fail(e.Std());
    // The elements' map is opened once the builder has closed their table.
    TEntradas entradas;
    if (!entradas.Anyade((carpeta / "r-nw.shp").string(), error)) return runner::Fail(error);
    if (!entradas.extension.Es_Valido()) return runner::Fail("the network elements hold no lines");
    // args[1] is the same path as salida, which served only to find the output folder.
    return Escribe_Con_Red(entradas, std::move(redes), std::move(indice), args[1]);
}

int Cmd_Info(const runner::Args& args)
{
    std::string error;
    if (args.size() != 1) return runner::Fail("usage: info FILE");
    auto mapa = Abre(args[0], error);
    if (!mapa) return runner::Fail(error);
    TRedesMapa* redes = Redes(*mapa);
    if (!redes) return runner::Fail("the map has no road network");
    try {
        int i = 0;
        // The number printed counts the networks that are there, not their place: if only the
        // second existed it would be listed as network 0.
        for (TRedMapa* red : {redes->primera.get(), redes->segunda.get()}) {
            if (!red) continue;
            DString datum;
            Lista_Datums().Nombre(red->datum_guardado, datum);
            std::printf("network %d nodes %d links %lld cells %d datum %s format %c\n", i++, int(red->numnodes),
                        static_cast<long long>(red->Num_Enlaces()), red->Num_Celdas(), datum.c_str(), red->version);
        }
    } catch (const TXErrorRouting&) {
        return runner::Fail("Error reading routing info");
    }
    DString texto;
    redes->Estadisticas(texto);
    // Written by length and not through printf, so a percent sign in the text stays as it is.
    std::fwrite(texto.c_str(), 1, size_t(texto.Longitud()), stdout);
    return 0;
}

int Cmd_Export_Graph(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string numero, error;
    double n = 0;
    // Only exactly 0 or 1 passes. Without the option n stays 0, which means the first network.
    if (!runner::Saca_Opcion(args, "--network", numero, error) || args.size() != 2 ||
        (!numero.empty() && (!runner::Lee_Numero(numero, n) || (n != 0 && n != 1))))
        return runner::Fail("usage: export-graph FILE EDGES.csv [--network 0|1]");
    auto mapa = Abre(args[0], error);
    if (!mapa) return runner::Fail(error);
    TRedesMapa* redes = Redes(*mapa);
    // Null when the map has no networks at all or lacks the one asked for; the next line answers
    // both cases.
    TRedMapa* red = !redes ? nullptr : n == 0 ? redes->primera.get() : redes->segunda.get();
    if (!red) return runner::Fail("the map has no such road network");
    std::ofstream out(args[1], std::ios::binary);
    if (!out) return runner::Fail("cannot write " + args[1]);
    try {
        TVistaNodo v;
        char linea[256];
        for (int32_t u = 0; u < red->numnodes; u++) {
            red->Vista_Nodo(u, v);
            const TPuntoCoord a = red->Posicion_Nodo(u);
            for (int k = 0; k < v.Num_Enlaces(); k++) {
                // A link with no positive speed is closed from this node and gives no line.
                if (v.Velocidad_Enlace(k) <= 0) continue;
                const int32_t d = v.Destino_Enlace(k);
                const TPuntoCoord b = red->Posicion_Nodo(d);
                // The speed is the stored class, not km/h. Both ends are written with longitude
                // first.
                std::snprintf(linea, sizeof linea, "%d,%d,%.3f,%d,%.7f,%.7f,%.7f,%.7f\n", int(u), int(d),
                              double(v.Longitud_Enlace(k)), v.Velocidad_Enlace(k), double(a.longitud),
                              double(a.latitud), double(b.longitud), double(b.latitud));
                out << linea;
                // The view of u is taken again because Posicion_Nodo(d) has asked the network for
                // another node in between. The loop test and the next k both need v to show u, and
                // this way they do not depend on v outliving that call.
                red->Vista_Nodo(u, v);
            }
        }
    } catch (const TXErrorRouting&) {
        return runner::Fail("Error reading routing info");
    }
    return out ? 0 : runner::Fail("cannot write " + args[1]);
}

// Copies the bytes from desde up to but not including hasta. Only the source is moved to its
// place; the destination goes on from where it stands, so calls must follow the order of the
// output. An empty range succeeds without reading.
bool Copia_Bytes(TFicheroULX& de, TFicheroULX& a, int64_t desde, int64_t hasta)
{
    std::vector<char> trozo(1 << 20);
    de.Seek(desde);
    for (int64_t p = desde; p < hasta;) {
        // Pieces of at most 1 MiB: 2,500,000 bytes go as 1,048,576, again 1,048,576 and then
        // 402,848.
        const int64_t n = std::min<int64_t>(hasta - p, int64_t(trozo.size()));
        if (!de.Lee(trozo.data(), n) || !a.Escribe(trozo.data(), n)) return false;
        p += n;
    }
    return true;
}

int Cmd_Copy(const runner::Args& args)
{
    std::string error;
    if (args.size() != 2) return runner::Fail("usage: copy IN OUT");
    auto mapa = Abre(args[0], error);
    if (!mapa) return runner::Fail(error);
    TRedesMapa* redes = Redes(*mapa);
    // The position is tested as well as the network, since the copy below is laid out around it.
    if (!redes || !redes->primera || mapa->inicio_redes < 0) return runner::Fail("the map has no road network");
    TFicheroULX in, out;
    // The input is opened a second time as a plain file, because the bytes around the networks are
    // copied without being interpreted.
    if (!in.Abre(args[0].c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) return runner::Fail("cannot read " + args[0]);
    if (!out.Abre(args[1].c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_SEGURO))
        return runner::Fail("cannot write " + args[1]);
    // The bytes before and after the section as they are; the section written again.
    const int64_t inicio = mapa->inicio_redes + 8;
    try {
        // With inicio_redes at 1000, bytes 0 to 1007 are copied and the networks are written from
        // 1008 on. They are written with the compression the first one has, so that their length
        // can come out the same as in the input.
        if (!Copia_Bytes(in, out, 0, inicio) || !redes->Escribe(out, redes->primera->compresion))
            return runner::Fail("cannot write " + args[1]);
    } catch (const TXErrorRouting&) {
        return runner::Fail("Error reading routing info");
    }
    // Nothing but the head and the networks has been written yet, so this is the position where
    // the new section ends.
    const int64_t fin = out.Retorna_Posicion();
    // The tail is copied unchanged, so it has to begin at the same offset as in the input. A
    // longer or shorter section would shift everything behind it.
    if (fin != mapa->fin_redes) return runner::Fail("the networks were written with another length");
    // Closing is part of the test: a file that fails to close counts as not written.
    if (!Copia_Bytes(in, out, mapa->fin_redes, in.Longitud64()) || !out.Cierra())
        return runner::Fail("cannot write " + args[1]);
    return 0;
}

const runner::Runner_Command build("build", "build IN... OUT.mpvf [--tolerance M] [--cell-nodes N]: a road network "
                                            "from polyline sets (.pls, .csv) or vector maps as convert reads them, written with them into a fast map",
                                   Cmd_Build);
const runner::Runner_Command build_multinet("build-multinet",
                                            "build-multinet DIR OUT.mpvf: a road network from the MultiNet "
                                            "tables of the folder, written with its elements (r-nw.shp) and the "
                                            "address index of its street tables into a fast map",
                                            Cmd_Build_Multinet);
const runner::Runner_Command info("info", "info FILE: per network its nodes, links, cells, datum and format, then the "
                                          "statistics text",
                                  Cmd_Info);
const runner::Runner_Command export_graph("export-graph",
                                          "export-graph FILE EDGES.csv [--network I]: "
                                          "u,v,length_m,speed_class,lon_u,lat_u,lon_v,lat_v per open link",
                                          Cmd_Export_Graph);
const runner::Runner_Command copy("copy", "copy IN OUT: a fast map with its networks read and written again",
                                  Cmd_Copy);

} // namespace
