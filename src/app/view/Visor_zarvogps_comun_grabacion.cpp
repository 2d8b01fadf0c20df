// Recording from the selected mobile into the vector map: a line or a road from its
// positions (265, 267), a point feature at its position or, while a road records,
// the kilometre value of the road's last point (266). The mobile keeps the
// recording track and its reading thread writes it until the track is handed over.

#include "app/view/Visor_zarvogps_comun.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Baliza.h"
#include "data/Polilinea_coords.h"
#include "data/Polilineas_util.h"
#include "data/Thread_block_elem.h"
#include "drawing/Idc_coord.h"
#include "tracks/Conversiones_tracks.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* Sin_Mapa_Vectorial = "No se puede realizar la operación porque No hay mapa vetorial cargado.";
constexpr const char* Error_Polilinea = "Error saving polyline in the vectormap";
constexpr const char* Pregunta_Pk = "Introduzca valor del Pk";
constexpr const char* Simbolo_Punto = "waypoint.bmp";
constexpr int Comanda_Carretera = 267;

// The vector part of the first editable vector map; without one the user is told.
TElementoGPS* Mapa_Vectorial_Editable(TVisor_ZarvoGPS& d)
{
    TInterfazMapa* chart = d.Cjto_Charts ? d.Cjto_Charts->Primer_Mapa_Editable() : nullptr;
    TElementoGPS* mapa = chart ? chart->Retorna_Mapa_Vectorial() : nullptr;
    if (!mapa) d.Mensaje(Sin_Mapa_Vectorial, Titulo_Mensajes(), Estilo_Error, 0);
    return mapa;
}

// The kilometre value of the road's last recorded point, as the user confirms it.
// No hold is kept while the dialog is open: the reading thread goes on recording.
void Pide_Pk(TInterfazFlota& flota, TVolGPS* track)
{
    int ultimo = -1;
    double km = 0;
    {
        TThreadBlockElem hold(track, true);
        ultimo = track->Num() - 1;
        if (ultimo < 0) return;
        track->Recalculate(false);
        km = std::max(0.0, track->Retorna_PK(ultimo));
    }
    DString valor;
    valor.Formatea("%.1f", km);
    if (!Pregunta_Texto(Pregunta_Pk, IdiomaGPS.Texto(1), valor)) return;
    // The recording may have been saved while the dialog was open.
    if (flota.Track_Grabacion_Vectorial() != track) return;
    TThreadBlockElem hold(track, true);
    track->Pon_PK(ultimo, valor.A_Double(true));
}

} // namespace

void TVisor_ZarvoGPS_Comun::Graba_Polilinea_Vectorial(int id)
{
    TElementoGPS* mapa = Mapa_Vectorial_Editable(*Visor);
    if (!mapa) return;
    if (id == Comanda_Carretera) Modo_Carretera = true;
    std::unique_ptr<TVolGPS> track = Visor->Flota->Conmuta_Grabacion_Vectorial();
    Actualiza_Estado_Comandas();
    if (!track) return;
    Modo_Carretera = false;
    auto polilinea = std::make_unique<TPolilineaCoords>(nullptr);
    Convierte_Tramo_Track_a_Polilinea(*track, *polilinea, 0, -1);
    track.reset();
    // A recording of fewer than two positions makes no line.
    DString error;
    if (polilinea->puntos.Num() >= 2 && mapa->Anyade_Elemento(polilinea.get(), 0, error)) {
        TPolilineaCoords* nueva = polilinea.release();
        Repinta(&Modo_Repintado_Total);
        Edita_Propiedades(nueva, true, -1);
        return;
    }
    Visor->Mensaje(error.Es_Vacia() ? Error_Polilinea : error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
}

void TVisor_ZarvoGPS_Comun::Graba_Punto_Vectorial()
{
    TInterfazFlota& flota = *Visor->Flota;
    TInterfazMovil* movil = flota.Movil(flota.Movil_Seguido());
    TPuntoCoord posicion;
    if (!movil || !movil->Retorna_Posicion(posicion)) return;
    TElementoGPS* mapa = Mapa_Vectorial_Editable(*Visor);
    if (!mapa) return;
    if (Modo_Carretera) {
        if (TVolGPS* track = flota.Track_Grabacion_Vectorial()) Pide_Pk(flota, track);
        return;
    }
    TBaliza baliza(nullptr);
    baliza.coord = posicion;
    baliza.simbolo = Simbolo_Punto;
    auto punto = std::make_unique<TPolilineaCoords>(nullptr);
    Convierte_Baliza_a_Polilinea(baliza, *punto, 0);
    DString error;
    if (!mapa->Anyade_Elemento(punto.get(), 0, error)) return;
    TPolilineaCoords* nuevo = punto.release();
    Repinta(&Modo_Repintado_Total);
    Edita_Propiedades(nuevo, true, -1);
}
