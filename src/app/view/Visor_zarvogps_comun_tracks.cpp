// The shared part's tools on tracks and routes: route to track and back, point
// reduction, cutting the ground parts of a flight, removing erroneous points and
// reversing a track. The two tools that ask for a number hand the question to the
// host when it answers texts itself; the host then finishes them with the answer.

#include "app/view/Visor_zarvogps_comun.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Reloj_tierra.h"
#include "data/Ruta.h"
#include "drawing/Idc_coord.h"
#include "tracks/Reductor_puntos.h"
#include "tracks/Vol_gps.h"

#include <cstdlib>

namespace {

constexpr int Linea_Puntos_Ruta = 36;      // section Rutas
constexpr int Linea_Puntos_Track = 232;    // section Vuelos
constexpr int Linea_Suelo_Cortado = 120;   // section Vuelos
constexpr int Puntos_Ruta_Defecto = 10;
constexpr int Puntos_Ruta_Minimo = 3;

} // namespace

void TVisor_ZarvoGPS_Comun::Convierte_Ruta_En_Track(TElementoGPS* elemento)
{
    TRuta* ruta = Visor->Busca_Ruta(elemento);
    if (!ruta) return;
    auto* track = new TVolGPS(nullptr);
    DString nombre("Track from ");
    nombre += ruta->fichero.Nombre_Sin_Ext();
    nombre += ".trk";
    track->fichero = nombre.c_str();
    Visor->Ruta_a_Track(ruta, track);
    if (!Anyadir_Track(track)) {
        delete track;
        return;
    }
    track->Marca_Modificado();
    track->Pon_Flag(Flag_Nuevo, true);
}

void TVisor_ZarvoGPS_Comun::Convierte_Track_En_Ruta(TElementoGPS* elemento)
{
    if (!Visor->Busca_Vuelo(elemento)) return;
    DString valor;
    valor.Formatea("%d", Puntos_Ruta_Defecto);
    bool diferido = false;
    if (!Pide_Texto(IdiomaRutas.Texto(Linea_Puntos_Ruta), IdiomaGPS.Texto(1), valor, diferido)) return;
    if (diferido) {
        Operacion_Pendiente = 11;
        Elemento_Pendiente = dynamic_cast<TBalizasBase*>(elemento);
        return;
    }
    Convierte_Track_En_Ruta_Valor(elemento, valor.c_str());
}

void TVisor_ZarvoGPS_Comun::Convierte_Track_En_Ruta_Valor(TElementoGPS* elemento, const char* respuesta)
{
    TVolGPS* track = Visor->Busca_Vuelo(elemento);
    if (!track || !respuesta) return;
    int n = std::atoi(respuesta);
    if (n < Puntos_Ruta_Minimo) n = Puntos_Ruta_Minimo;
    {
        TRelojTierra espera;
        Visor->Ruta_de_Track(track, n, 0.0);
    }
    Reencuadra(false, nullptr);
    Repinta(&Modo_Repintado_Total);
}

void TVisor_ZarvoGPS_Comun::Reduce_Puntos(TElementoGPS* elemento)
{
    TVolGPS* track = Visor->Busca_Vuelo(elemento);
    if (!track || !Visor->Confirma_Modificar_Firmado(track, true)) return;
    DString valor;
    valor.Formatea("%d", track->Num());
    bool diferido = false;
    if (!Pide_Texto(IdiomaVuelos.Texto(Linea_Puntos_Track), IdiomaGPS.Texto(1), valor, diferido)) return;
    if (diferido) {
        Operacion_Pendiente = 10;
        Elemento_Pendiente = dynamic_cast<TBalizasBase*>(elemento);
        return;
    }
    Reduce_Puntos_Valor(elemento, valor.c_str());
}

void TVisor_ZarvoGPS_Comun::Reduce_Puntos_Valor(TElementoGPS* elemento, const char* respuesta)
{
    TVolGPS* track = Visor->Busca_Vuelo(elemento);
    if (!track || !respuesta) return;
    const int n = std::atoi(respuesta);
    if (n >= track->Num()) return;
    {
        TRelojTierra espera;
        Fuente_Reduccion fuente;
        fuente.Track = track;
        TReductorPuntosTrack reductor(fuente);
        reductor.Reduce(n);
    }
    Reencuadra(false, nullptr);
}

void TVisor_ZarvoGPS_Comun::Corta_Suelo(TElementoGPS* elemento)
{
    TVolGPS* track = Visor->Busca_Vuelo(elemento);
    if (!track || !Visor->Confirma_Modificar_Firmado(track, true)) return;
    {
        TRelojTierra espera;
        track->Recorta_Parado(false);
    }
    Reencuadra(false, nullptr);
    Visor->Mensaje(IdiomaVuelos.Texto(Linea_Suelo_Cortado), Titulo_Mensajes(), Estilo_Informacion, 0);
}

// Removing points changes a signed flight like any other edit: the user confirms
// and the security data go.
void TVisor_ZarvoGPS_Comun::Limpia_Puntos_Erroneos(TElementoGPS* elemento)
{
    TVolGPS* track = Visor->Busca_Vuelo(elemento);
    if (!track || !Visor->Confirma_Modificar_Firmado(track, true)) return;
    {
        TRelojTierra espera;
        track->Quita_Puntos_Erroneos();
        track->Anula_Firma_IGC();
    }
    Reencuadra(false, nullptr);
}

void TVisor_ZarvoGPS_Comun::Invierte_Track(TElementoGPS* elemento)
{
    TVolGPS* track = Visor->Busca_Vuelo(elemento);
    if (!track) return;
    track->Invierte();
    Reencuadra(false, nullptr);
}
