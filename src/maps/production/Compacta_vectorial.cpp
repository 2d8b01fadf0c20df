/*
 * Turns the vector map held by an open chart into a fast map file. The extent, point count and
 * smallest layer scale shape the level table, after which the networks and address index are lent
 * to a local writer that Escribe_Cjtos_Fast fills and writes. The lent members go back whatever
 * the outcome, so nothing between the two sets of moves may return early.
 */
#include "maps/production/Compacta_vectorial.h"

#include "base/Monitor_proc.h"
#include "maps/production/Conversion_mapa_fast.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/production/Params_create_vect.h"
#include "maps/raster/Mapa.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Redes_mapa_mpv.h"

#include <utility>
#include <vector>

namespace {

constexpr int Proyeccion_UTM = 0;

// The map's projection; a UTM projection without zone gives way to the chart's.
void Proyeccion_Compactado(TMapa& chart, TMapaVectorial& mapa, TProyeccion& p)
{
    p.Copia(&mapa.Proyeccion());
    char zona[32] = {};
    // An undefined projection is not asked for its zone: the buffer stays empty and the chart's
    // projection is taken.
    if (!p.No_Definida()) p.Get_Zona(zona);
    if (p.No_Definida() || (p.Retorna_Tipo() == Proyeccion_UTM && !zona[0])) chart.Retorna_Proyeccion(p);
}

} // namespace

bool Compacta_Vectorial(TMapa& chart, const TStringNomFitx& destino, DString& error, TMonitorProc* monitor)
{
    if (dynamic_cast<TMapaVectorialFast*>(chart.vectorial.get())) {
        error = "Map is allready compacted!";
        return false;
    }
    auto* mapa = dynamic_cast<TMapaVectorial*>(chart.vectorial.get());
    if (!mapa || !chart.Es_Vectorial_Editable()) {
        error = "The map has no editable vector map to compact";
        return false;
    }
    TCjtoPolilineasCoords& polilineas = mapa->polilineas;
    polilineas.Asigna_Capas();
    TRectCoord extension;
    if (!polilineas.Calcula_Extension(extension)) {
        error = DString("No polylines to write into ") + destino;
        return false;
    }
    int64_t puntos = 0;
    for (int i = 0; i < polilineas.Num_Polilineas(); i++)
        if (polilineas.Existe(i)) puntos += polilineas.Polilinea(i).puntos.Num();
    const std::vector<TCjtoPolilineasCoords*> cjtos{&polilineas};
    TParamsCreateVect niveles;
    // Layers with maximum scales 0, 5 and 2 pass 2 here; with none above 0.001 the scale passed is
    // -1.
    niveles.Niveles_Defecto(extension, puntos, Escala_Minima_Capas(cjtos), &polilineas.categorias);

    // The networks and the address index move into the file, and back when it fails.
    TMapaVectorialFastCreator fast(nullptr);
    fast.datum = mapa->datum;
    // A map may have no networks object; the writer's list then stays as constructed, and the
    // return move below repeats the test.
    if (mapa->redes_mapa) fast.redes = std::move(mapa->redes_mapa->redes);
    fast.indice_geocodes = std::move(mapa->indice_geocodes);
    TProyeccion proyeccion;
    Proyeccion_Compactado(chart, *mapa, proyeccion);
    if (monitor) monitor->Texto = "mapa_vectorial_fast->Crea";
    // One band selects the single Escribe_Cjtos call instead of the loop over bands of rows.
    const bool ok = Escribe_Cjtos_Fast(fast, cjtos, destino.c_str(), extension, proyeccion, niveles, 1, error, monitor);
    if (mapa->redes_mapa) mapa->redes_mapa->redes = std::move(fast.redes);
    mapa->indice_geocodes = std::move(fast.indice_geocodes);
    // A message left by the writer is kept; this one fills in for a silent failure.
    if (!ok && error.Es_Vacia()) error = DString("Cannot write ") + destino;
    return ok;
}
