// The replay, colouring by a field, the pointer position with its status texts, and
// the route and polyline editing helpers of the viewer.

#include "app/view/Visor_zarvogps.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_edicion_vectorial.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_rutas_carretera.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Temps.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Vol_gps.h"

#include "app/settings/Config.h"

#include <cmath>
#include <memory>

namespace {

// A replay time as the second status text shows it: the menu line without its
// accelerator mark, a blank, the local date and time.
DString Texto_Tiempo_Replay(const char* linea, const TTempsUTC& tiempo)
{
    DString texto(linea);
    texto.Sin_Ampersand();
    DString fecha;
    // The zone offset is taken for the replayed instant itself, not for the present moment, so an
    // old recording shows the local time of its own date.
    TTempsLocal(tiempo, Zona_Horaria_En_UTC(tiempo)).Fecha_Hora_A_Texto(fecha);
    texto << " " << fecha;
    return texto;
}

} // namespace

// --- Replay ---

void TVisor_ZarvoGPS::Enlaza_Animador()
{
    // The animator keeps callbacks that capture this viewer, so they must not be invoked once the
    // viewer is gone. Reaching the end of the replay takes the same path as the stop command,
    // Para_Animacion.
    Animador->Asigna_Vuelos(&Vuelos);
    Animador->Evento_Fin = [this] { Para_Animacion(); };
    Animador->Pide_Repintado = [this](bool total) {
        TModoRepintado modo;
        modo.total = total;
        Repinta(&modo);
    };
    Animador->Error_Envio = [this](const DString& error) {
        Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
        Actualiza_Estado_Comandas();
    };
}

bool TVisor_ZarvoGPS::Avanza_Animacion()
{
    Texto_Status2("");
    // The running state has to be read before Inicia, which may change it; the full repaint is
    // then done only on the passage from stopped to running.
    const bool corria = Animador->Activo();
    const bool r = Animador->Inicia();
    if (r && !corria) Repinta(&Modo_Repintado_Total);
    return r;
}

// The result is not a general success flag: pause and stop do their work and still return false,
// while the step commands return what the animator answers.
bool TVisor_ZarvoGPS::Comanda_Animacion(int comanda)
{
    const bool corria = Animador->Activo();
    bool r = false;
    switch (comanda) {
    case 706: return Avanza_Animacion();
    case 707:
        Animador->Pausa();
        Texto_Status2(Texto_Tiempo_Replay(IdiomaMenu.Texto(9), Animador->Tiempo_Actual()));
        return false;
    case 708: Para_Animacion(); return false;
    case 714: r = Animador->Retrocede(); break;
    case 715: r = Animador->Avance_Rapido(); break;
    case 716: r = Animador->Tramo_Anterior(); break;
    case 717: r = Animador->Tramo_Siguiente(); break;
    case 761:
        return Anima_Desde_Punto();
    default: return false;
    }
    // Reached only by 714 to 717, since the other cases return earlier. If no replay was running
    // before the step, the whole view is repainted, even when the step itself returned false.
    if (!corria) Repinta(&Modo_Repintado_Total);
    return r;
}

bool TVisor_ZarvoGPS::Anima_Desde_Punto()
{
    int track = -1, indice = -1;
    // The order of the tests matters: a negative distance means no track point was found, and the
    // track must exist before its point can be checked.
    if (Busca_Punto_Track_Cercano(Punto_Raton, track, indice) < 0 || !Vuelos.Vuelos.Existe(track) ||
        !Vuelos.Vuelo(track).Existe_Punto(indice))
        return false;
    return Pon_Tiempo_Animacion(Vuelos.Vuelo(track).Punto(indice).Hora, track);
}

bool TVisor_ZarvoGPS::Pon_Tiempo_Animacion(const TTempsUTC& tiempo, int indice)
{
    TModoRepintado modo;
    // Read before Pon_Tiempo, so the kind of repaint depends on whether a replay was running
    // before the jump.
    modo.total = Animador->Activo();
    Animador->Pon_Tiempo(tiempo, indice);
    Repinta(&modo);
    Animacion_Cambia_Tiempo();
    Texto_Status2("");
    return true;
}

void TVisor_ZarvoGPS::Para_Animacion()
{
    Animador->Para(*IDC_Vista);
    Repinta(&Modo_Repintado_Total);
    Texto_Status2("");
    Animacion_Parada();
}

void TVisor_ZarvoGPS::Actualiza_Animacion()
{
    // Passes zero elapsed milliseconds, unlike Paso_Reproduccion, which hands on the time it is
    // given.
    Animador->Paso(*IDC_Vista, 0);
    Animacion_Avanza();
    Texto_Status2(Texto_Tiempo_Replay(IdiomaMenu.Texto(9), Animador->Tiempo_Actual()));
}

int TVisor_ZarvoGPS::Estado_Animacion()
{
    return Animador->Estado();
}

void TVisor_ZarvoGPS::Paso_Reproduccion(double milisegundos)
{
    Animador->Paso(*IDC_Vista, milisegundos);
    Texto_Status2(Texto_Tiempo_Replay(IdiomaMenu.Texto(8), Animador->Tiempo_Actual()));
    Actualiza_Status();
}

// --- Colouring by a field ---

void TVisor_ZarvoGPS::Pon_Colorv(int campo)
{
    Config_Base().Colorear = campo;
    // Fields 12 and 36 have the track altitudes recalculated before the view is refreshed,
    // provided there are tracks and at least one relief is loaded.
    if ((campo == 12 || campo == 36) && Vuelos.Hay_Vuelos() && Relieves->Num() > 0) Recalcula_Altitudes_Tracks();
    Actualiza_Vista(0, nullptr);
    Repinta_Todo(nullptr);
}

// --- Pointer position and status texts ---

void TVisor_ZarvoGPS::Cursor_En(const TPointIG& punto)
{
    Cursor_Pixel[0] = punto.x;
    Cursor_Pixel[1] = punto.y;
    int track = -1, indice = -1;
    const double distancia = Busca_Punto_Track_Cercano(punto, track, indice);
    TPuntoCoord c;
    // If the pixel has no coordinate, the earlier coordinate, track and point are kept together;
    // only the stored pixel has changed by then.
    if (!IDC_Vista->Pixel_a_Coord(punto, c)) return;
    Cursor_Coord = c;
    // The track and point indices are stored below even when nothing was found, so this flag must
    // be tested before they are used.
    Cursor_En_Track = distancia >= 0 && Vuelos.Vuelos.Existe(track) && Vuelos.Vuelo(track).Existe_Punto(indice);
    Cursor_Track = track;
    Cursor_Punto = indice;
}

void TVisor_ZarvoGPS::Cursor_En_Tiempo(int track, const TTempsUTC& tiempo)
{
    // If the track or a point for that time is missing, only the flag is cleared: the last
    // coordinate stays and the status is still refreshed.
    Cursor_En_Track = false;
    if (Vuelos.Vuelos.Existe(track)) {
        TVolGPS& vol = Vuelos.Vuelo(track);
        const int i = vol.Busca_Punto_Hora(tiempo, false);
        if (vol.Existe_Punto(i)) {
            Cursor_En_Track = true;
            Cursor_Track = track;
            Cursor_Punto = i;
            Cursor_Coord = vol.Punto(i).Posicion;
        }
    }
    Actualiza_Status();
}

void TVisor_ZarvoGPS::Actualiza_Status()
{
    TCampos campos;
    campos.Lee_Texto(ConfigGPS->BarraStatus.Valor());
    DString texto;
    Texto_Campos_Cursor(texto, campos, Cursor_Coord, Cursor_Track, Cursor_Punto, Cursor_En_Track, 0, "  ");
    // The track is looked up again because the stored index may no longer exist; without a track
    // the text gets colour 0.
    const bool en_track = Cursor_En_Track && Vuelos.Vuelos.Existe(Cursor_Track);
    Texto_Status(TColorIG(en_track ? Vuelos.Vuelo(Cursor_Track).Color : 0), texto);
    Actualiza_Paneles();
}

// --- Route editing ---

void TVisor_ZarvoGPS::Inserta_Baliza_Ruta(TRuta* ruta, const TPointIG& punto, int indice, int alternativa)
{
    if (!ruta) return;
    try {
        TBaliza nueva(nullptr);
        TBaliza* origen = nullptr;
        std::unique_ptr<TPolilineaCoords> carretera;
        TPuntoCoord c;
        if (alternativa >= 0) {
            DString nombre;
            TPolilineaCoords* camino = nullptr;
            if (!Alternativas_Ruta->Alternativa(alternativa, c, nombre, camino)) return;
            nueva.coord = c;
            nueva.fichero = nombre;
            if (camino) {
                carretera = std::make_unique<TPolilineaCoords>(nullptr);
                // A copy is needed because Calcula_Alternativas, called further down, refills or
                // empties the list camino comes from before the road is attached.
                carretera->Copia(*camino);
            }
            IDC_Vista->Centra_Coord_Escala(c, IDC_Vista->Retorna_Escala());
        } else if (Cjto_Charts->Hay_Charts()) {
            if (!IDC_Vista->Pixel_a_Coord(punto, c)) return;
            double distancia = 0;
            origen = Busca_Baliza_En_Punto(punto, c, &distancia, IDC_Vista);
            // An existing waypoint is reused only when strictly nearer than the tolerance;
            // otherwise a new one is made at the click, and a negative ground height leaves its
            // altitude unset.
            if (distancia >= Tolerancia_Seleccion) origen = nullptr;
            if (!origen) {
                nueva.coord = c;
                const double suelo = Altura(c, -1);
                if (suelo >= 0) nueva.altitud = suelo;
            }
        } else if (!Edita_Baliza(&nueva, 0)) {
            return;
        }
        // The undo entry must record the route before the insertion changes it.
        Undo_Elementos.Registra(ruta, TUnUndoEditElementoGPS::Cambiado);
        Actualiza_Vista(0, ruta);
        DString error;
        const TPuntoCoord& posicion = origen ? origen->coord : nueva.coord;
        const int antes = ruta->Num_Balizas();
        const bool despues = ruta->Inserta_Punto(posicion, indice, indice + 1, origen ? origen : &nueva, error, 0);
        // The roads that leave the new point are offered for the next leg.
        if (ruta->Num_Balizas() > antes && ruta == Ruta_Editada && Modo_Raton == Modo_Edita_Ruta) {
            // Calcula_Alternativas takes a reference it may modify, so it gets a copy; with ajusta
            // false the position is not moved anyway.
            TPuntoCoord desde = posicion;
            Calcula_Alternativas(desde, false);
        }
        if (!despues) return;
        // Altitudes are filled in while the road is still held here, as the next step gives it to
        // the route for leg indice.
        if (carretera && Relieves->Num() > 0 && Relieves->Relieve(0))
            Relieves->Relieve(0)->Altitudes_Polilinea(*carretera);
        if (carretera) ruta->Asigna_Polilinea_Tramo(carretera.release(), indice);
    } catch (...) {
        return;
    }
    Cancela_Modo();
    Aviso_Track_Modificado();
    Actualiza_Vista(0, nullptr);
}

bool TVisor_ZarvoGPS::Calcula_Alternativas(TPuntoCoord& c, bool ajusta)
{
    const double metros = 20 * IDC_Vista->Retorna_Metros_Pixel();
    // Turns a reach of 20 pixels into degrees of arc on a sphere of 6,400 km radius. At 10 metres
    // per pixel that is 200 m, about 0.0018 degrees; the search receives the square, about
    // 0.0000032.
    const double grados = metros / 6400000.0 * 180.0 / M_PI;
    TPuntoCoord ajustada;
    const bool hay = Cjto_Charts->Alternativas_Red(c, grados * grados, *Alternativas_Ruta, ajustada);
    if (hay && ajusta) c = ajustada;
    // Without a match the old alternatives are dropped, so the display call below does not show
    // roads from an earlier point.
    if (!hay) Alternativas_Ruta->Vacia();
    Muestra_Alternativas_Ruta(true);
    return hay && !Alternativas_Ruta->Es_Vacia();
}

void TVisor_ZarvoGPS::Actualiza_Alternativas()
{
    Servicio_Edicion_Vectorial().Actualiza_Alternativas(*this);
}

void TVisor_ZarvoGPS::Adopta_Alternativa(int indice)
{
    Servicio_Edicion_Vectorial().Adopta_Alternativa(*this, indice);
}
