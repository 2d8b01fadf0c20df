// zarvo-route: road networks of fast vector maps. build makes one from polyline sets
// and writes it with their map; info sums up a map's networks; export-graph lists
// the open links of one; copy reads a map's networks whole and writes them again.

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
#include "routing/builders/Red_creator.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using red_runner::Abre;
using red_runner::Redes;

// Prints each step's main text as the builder announces it.
class TMonitorPasos : public TMonitorProc {
public:
    void Pon_Total(int n) override
    {
        TMonitorProc::Pon_Total(n);
        const DString t = Texto.Valor();
        if (!(t == ultimo)) std::printf("%s\n", t.c_str());
        ultimo = t;
    }

private:
    DString ultimo;
};

int Cmd_Build(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string tolerancia, nodos, error;
    const char* uso = "usage: build IN... OUT.mpvf [--tolerance M] [--cell-nodes N]";
    double metros = 1.0, limite = 0;
    if (!runner::Saca_Opcion(args, "--tolerance", tolerancia, error) ||
        !runner::Saca_Opcion(args, "--cell-nodes", nodos, error) || args.size() < 2 ||
        (!tolerancia.empty() && (!runner::Lee_Numero(tolerancia, metros) || metros < 0)) ||
        (!nodos.empty() && (!runner::Lee_Numero(nodos, limite) || limite < 1)))
        return runner::Fail(uso);
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    std::vector<std::unique_ptr<TCjtoPolilineasCoords>> propios;
    std::vector<std::unique_ptr<TMapaVectorial>> mapas;
    std::vector<TCjtoPolilineasCoords*> cjtos;
    TRectCoord extension;
    int64_t puntos = 0;
    for (size_t i = 0; i + 1 < args.size(); i++) {
        TCjtoPolilineasCoords* c = nullptr;
        if (vmap_runner::Es_Mapa_Editable(args[i])) {
            mapas.push_back(std::make_unique<TMapaVectorial>(nullptr));
            if (!vmap_runner::Abre_Editable(args[i], *mapas.back(), error)) return runner::Fail(error);
            c = mapas.back()->Polilineas();
        } else {
            propios.push_back(std::make_unique<TCjtoPolilineasCoords>());
            c = propios.back().get();
            if (!vmap_runner::Lee_Cjto(args[i], *c, error)) return runner::Fail(error);
        }
        c->Calcula_Extremos();
        extension.Anyadir_Rectf(c->extremos);
        for (int k = 0; k < c->Num_Polilineas(); k++)
            if (c->Existe(k)) puntos += c->Polilinea(k).puntos.Num();
        cjtos.push_back(c);
    }
    if (!extension.Es_Valido()) return runner::Fail("the input holds no polylines");
    auto redes = std::make_unique<TRedesMapa>();
    redes->primera = std::make_unique<TRedMapa>(true);
    TRedCreator creador;
    creador.limite_celda = int(limite);
    TMonitorPasos monitor;
    DString e;
    if (!creador.Crea(cjtos, *redes->primera, &monitor, e, -1, metros, true, Lista_Datums().Indice_Actual()))
        return runner::Fail(e.Std());
    TRedMapa& red = *redes->primera;
    std::printf("nodes %d links %lld cells %d\n", int(red.numnodes), static_cast<long long>(red.Num_Enlaces()),
                red.Num_Celdas());
    TParamsCreateVect params;
    params.Niveles_Defecto(extension, puntos, Escala_Minima_Capas(cjtos), &cjtos.front()->categorias);
    TProyeccion proyeccion;
    if (!proyeccion.Lee_IMP("Mercator", e)) return runner::Fail(e.Std());
    TMapaVectorialFastCreator mapa(nullptr);
    mapa.redes = std::move(redes);
    if (!Escribe_Cjtos_Fast(mapa, cjtos, args.back().c_str(), extension, proyeccion, params, 1, e, nullptr))
        return runner::Fail(e.Std());
    return 0;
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
        for (TRedMapa* red : {redes->primera.get(), redes->segunda.get()}) {
            if (!red) continue;
            DString datum;
            Lista_Datums().Nombre(red->datum_guardado, datum);
            std::printf("network %d nodes %d links %lld cells %d datum %s\n", i++, int(red->numnodes),
                        static_cast<long long>(red->Num_Enlaces()), red->Num_Celdas(), datum.c_str());
        }
    } catch (const TXErrorRouting&) {
        return runner::Fail("Error reading routing info");
    }
    DString texto;
    redes->Estadisticas(texto);
    std::fwrite(texto.c_str(), 1, size_t(texto.Longitud()), stdout);
    return 0;
}

int Cmd_Export_Graph(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string numero, error;
    double n = 0;
    if (!runner::Saca_Opcion(args, "--network", numero, error) || args.size() != 2 ||
        (!numero.empty() && (!runner::Lee_Numero(numero, n) || (n != 0 && n != 1))))
        return runner::Fail("usage: export-graph FILE EDGES.csv [--network 0|1]");
    auto mapa = Abre(args[0], error);
    if (!mapa) return runner::Fail(error);
    TRedesMapa* redes = Redes(*mapa);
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
                if (v.Velocidad_Enlace(k) <= 0) continue;
                const int32_t d = v.Destino_Enlace(k);
                const TPuntoCoord b = red->Posicion_Nodo(d);
                std::snprintf(linea, sizeof linea, "%d,%d,%.3f,%d,%.7f,%.7f,%.7f,%.7f\n", int(u), int(d),
                              double(v.Longitud_Enlace(k)), v.Velocidad_Enlace(k), double(a.longitud),
                              double(a.latitud), double(b.longitud), double(b.latitud));
                out << linea;
                red->Vista_Nodo(u, v);
            }
        }
    } catch (const TXErrorRouting&) {
        return runner::Fail("Error reading routing info");
    }
    return out ? 0 : runner::Fail("cannot write " + args[1]);
}

bool Copia_Bytes(TFicheroULX& de, TFicheroULX& a, int64_t desde, int64_t hasta)
{
    std::vector<char> trozo(1 << 20);
    de.Seek(desde);
    for (int64_t p = desde; p < hasta;) {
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
    if (!redes || !redes->primera || mapa->inicio_redes < 0) return runner::Fail("the map has no road network");
    TFicheroULX in, out;
    if (!in.Abre(args[0].c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) return runner::Fail("cannot read " + args[0]);
    if (!out.Abre(args[1].c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_SEGURO))
        return runner::Fail("cannot write " + args[1]);
    // The bytes before and after the section as they are; the section written again.
    const int64_t inicio = mapa->inicio_redes + 8;
    try {
        if (!Copia_Bytes(in, out, 0, inicio) || !redes->Escribe(out, redes->primera->compresion))
            return runner::Fail("cannot write " + args[1]);
    } catch (const TXErrorRouting&) {
        return runner::Fail("Error reading routing info");
    }
    const int64_t fin = out.Retorna_Posicion();
    if (fin != mapa->fin_redes) return runner::Fail("the networks were written with another length");
    if (!Copia_Bytes(in, out, mapa->fin_redes, in.Longitud64()) || !out.Cierra())
        return runner::Fail("cannot write " + args[1]);
    return 0;
}

const runner::Runner_Command build("build", "build IN... OUT.mpvf [--tolerance M] [--cell-nodes N]: a road network "
                                            "from polyline sets (.pls, .csv) or vector maps as convert reads them, written with them into a fast map",
                                   Cmd_Build);
const runner::Runner_Command info("info", "info FILE: per network its nodes, links, cells and datum, then the "
                                          "statistics text",
                                  Cmd_Info);
const runner::Runner_Command export_graph("export-graph",
                                          "export-graph FILE EDGES.csv [--network I]: "
                                          "u,v,length_m,speed_class,lon_u,lat_u,lon_v,lat_v per open link",
                                          Cmd_Export_Graph);
const runner::Runner_Command copy("copy", "copy IN OUT: a fast map with its networks read and written again",
                                  Cmd_Copy);

} // namespace
