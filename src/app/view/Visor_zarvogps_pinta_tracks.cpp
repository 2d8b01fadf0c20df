// The data stages of the view's paint: the tracks (with the replay's rules and the
// colouring by a data field with its range and legend), the selected part of a
// track, the routes and the route alternatives.

#include "app/view/Visor_zarvogps.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_rutas_carretera.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Config_base.h"
#include "coords/Unidades.h"
#include "data/Catalogo_campos.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Vol_gps.h"

#include <utility>

namespace {

// Paints the tracks, the selected part of a track, the routes and their alternatives. Pinta_Tracks
// first refreshes the colour range when a data field colours the tracks, then lets Track_Visible
// and the replay decide, track by track, whether it is painted and between which points.
// Params_Colorv is shared state: tracks hold a pointer to it and the legend draws from it, so both
// show the same range.
constexpr int Muchos_Tracks = 3;
constexpr uint32_t Negro = 0x000000;
constexpr int Modo_Resalte = 4;

int Campo_Colorear()
{
    return Config_Base().Colorear.Valor();
}

// The point range of a track that the replay leaves to the view; false when the
// view draws none of it. Mode 1 leaves the tracks to the animator, 2 takes the part
// up to the replay time, 3 the part from it on.
bool Rango_Animacion(TInterfazAnimador& animador, TVolGPS& track, int modo, int& primero, int& ultimo)
{
    // The pair -1, -1 stands for no limit set by the replay and goes on to Pinta_Rango as it is.
    primero = ultimo = -1;
    if (modo == 1) return false;
    if (modo != 2 && modo != 3) return true;
    TTempsUTC tiempo;
    // A track without points, or one for which the animator has no time, is painted without a
    // limit.
    if (track.Num_Puntos() == 0 || !animador.Tiempo_Track(&track, tiempo)) return true;
    const int i = track.Busca_Punto_Hora(tiempo, true);
    if (i < 0) {
        // Before the first point nothing is flown yet, after the last all of it.
        const bool antes = tiempo < track.Hora_Punto(0);
        // For a track from 10:00 to 11:00, a replay at 9:30 gives nothing in mode 2 and the whole
        // track in mode 3; at 11:30 it is the other way round.
        if (modo == 2 && antes) return false;
        if (modo == 3 && !antes) return false;
        return true;
    }
    if (modo == 2) {
        primero = 0;
        // Point i belongs to both modes, so the two parts meet without a gap: with 200 points and
        // i = 50, mode 2 gives 0 to 50 and mode 3 gives 50 to 199.
        ultimo = i;
    } else {
        primero = i;
        ultimo = track.Num_Puntos() - 1;
    }
    return true;
}

} // namespace

void TVisor_ZarvoGPS::Pinta_Tracks(IDC_ZarvoGPS& dc, bool con_tracks)
{
    if (&dc == IDC_Vista) Tracks_Pintados();
    const int campo = Campo_Colorear();
    if (campo != -1) Calcula_Rangos_Colorv(Params_Colorv);
    if (!Vuelos.Tiene_Flag(Flag_Visible)) return;
    // Num() counts slots, empty ones included, so a fourth slot is enough to turn this on.
    const bool muchos = Vuelos.Vuelos.Num() > Muchos_Tracks;
    const bool animando = Animador && Animador->Activo();
    const int modo_animacion = ConfigGPS->Modo_Animacion;
    for (int i = 0; i < Vuelos.Vuelos.Num(); i++) {
        if (!Vuelos.Vuelos.Existe(i)) continue;
        TVolGPS& track = Vuelos.Vuelo(i);
        if (!Track_Visible(i)) {
            // Hit tests skip the points of a track that is not drawn.
            track.Olvida_Pantalla();
            continue;
        }
        if (campo >= 0) track.Colores_Valor = &Params_Colorv;
        int primero = -1, ultimo = -1;
        if (animando && !Rango_Animacion(*Animador, track, modo_animacion, primero, ultimo)) {
            // Mode 1 turns down every track, so the first refusal ends the whole paint,
            // Track_Descarga included.
            if (modo_animacion == 1) return;
            track.Olvida_Pantalla();
            continue;
        }
        track.Pinta_Rango(0, dc, primero, ultimo, nullptr, con_tracks, 0, muchos);
    }
    if (Track_Descarga) Track_Descarga->Pinta_Rango(0, dc, -1, -1, nullptr, con_tracks, 0, false);
}

bool TVisor_ZarvoGPS::Track_Visible(int slot)
{
    if (!Vuelos.Vuelos.Existe(slot)) return false;
    TVolGPS& track = Vuelos.Vuelo(slot);
    if (!track.Tiene_Flag(Flag_Visible)) return false;
    // Tracks that are not live fleet tracks need only their visible flag; the setting 1 adds a
    // further condition for the live ones.
    if (!track.Track_Vivo_Flota || ConfigGPS->Select_Pintar_Track_MovingMap != 1) return true;
    // Only the live track of the followed mobile.
    auto* seguido = dynamic_cast<TInterfazMovil*>(Seleccionado);
    // With nothing selected, or something that is not a mobile, the cast gives null and no live
    // fleet track counts as visible.
    return seguido && seguido->Track() == &track;
}

void TVisor_ZarvoGPS::Calcula_Rangos_Colorv(TColorVariableParams& params)
{
    const int campo = Campo_Colorear();
    // Without track slots params keeps the palette and range it had.
    if (Vuelos.Vuelos.Num() == 0) return;
    double minimo = 0, maximo = 0;
    bool hay = false;
    for (int i = 0; i < Vuelos.Vuelos.Num(); i++) {
        if (!Vuelos.Vuelos.Existe(i)) continue;
        double a = 0, b = 0;
        if (!Vuelos.Vuelo(i).Rango_Campo(campo, a, b, true, -1, -1)) continue;
        // The flag makes the first range replace the initial zeros. Without it, values from 300 to
        // 900 would give a minimum of 0.
        if (!hay || a < minimo) minimo = a;
        if (!hay || b > maximo) maximo = b;
        hay = true;
    }
    // Limita works on the values as the tracks give them, before the conversion to the user's
    // units below.
    Alarma_Colorv.Limita(minimo, maximo);
    const int tipo = Retorna_Tipo_Unidad_Campo(campo);
    minimo = TUnidades::Convierte_a_Usuario(minimo, tipo);
    maximo = TUnidades::Convierte_a_Usuario(maximo, tipo);
    switch (campo) {
    case 10:
    case 31:
    case 60:
        params.Inicia_Termicas();
        break;
    case 29:
        params.Inicia_Paleta();
        break;
    case 33:
        params.Inicia_Rojo_Verde();
        break;
    default:
        params.Inicia_Defecto();
        break;
    }
    // The range goes in after the palette is chosen, and in user units, unlike the values that
    // Rango_Campo gave.
    params.Pon_Rango(minimo, maximo);
}

void TVisor_ZarvoGPS::Pinta_Leyenda_Colorv(IDC_ZarvoGPS& dc, const TRect& rect)
{
    const int campo = Campo_Colorear();
    if (campo < 0) return;
    // Computed again here, so the legend does not depend on Pinta_Tracks having run before it.
    Calcula_Rangos_Colorv(Params_Colorv);
    Params_Colorv.Dibuja_Leyenda(dc, rect, campo);
}

bool TVisor_ZarvoGPS::Pinta_Seleccion_Track(IDC_ZarvoGPS& dc)
{
    if (Seleccion_Track.Es_Vacia()) return false;
    const uint32_t negro = Negro;
    for (int i = 0; i < Vuelos.Vuelos.Num(); i++) {
        if (!Vuelos.Vuelos.Existe(i)) continue;
        TVolGPS& track = Vuelos.Vuelo(i);
        int primero, ultimo;
        if (!track.Indices_Seleccion(Seleccion_Track, primero, ultimo) && primero < 0) continue;
        // The colouring by value is off during the black pass and comes back before the normal
        // pass is painted over the same points.
        track.Colores_Valor = nullptr;
        track.Pinta_Rango(2, dc, primero, ultimo, &negro, false, Modo_Resalte, false);
        track.Pinta_Extremos_Seleccion(dc, Seleccion_Track);
        track.Colores_Valor = Campo_Colorear() >= 0 ? &Params_Colorv : nullptr;
        track.Pinta_Rango(0, dc, primero, ultimo, nullptr, false, 1, false);
    }
    // True means that a part is selected, even if no track had points in it.
    return true;
}

// XOR painting undoes itself: painting the same selection a second time restores the pixels
// beneath, so a changing selection needs no full repaint. That holds only if the second call gets
// exactly the same selection.
void TVisor_ZarvoGPS::Pinta_Seleccion_Track_XOR(const TSeleccionTrack& seleccion)
{
    IDC_ZarvoGPS& dc = *IDC_Vista;
    dc.Acaba_Metafile();
    dc.Inicia_Pintar_XOR();
    for (int i = 0; i < Vuelos.Vuelos.Num(); i++)
        if (Vuelos.Vuelos.Existe(i)) Vuelos.Vuelo(i).Pinta_Seleccion(0, dc, seleccion, nullptr);
    dc.Acaba_Pintar_XOR();
}

void TVisor_ZarvoGPS::Acaba_Seleccion_Track_XOR()
{
    IDC_Vista->Acaba_Metafile();
}

void TVisor_ZarvoGPS::Pinta_Rutas(IDC_ZarvoGPS& dc)
{
    for (int i = Rutas.Primero(); i < Rutas.Num(); i++) {
        if (!Rutas.Existe(i)) continue;
        TRuta& ruta = Rutas.Ruta(i);
        const bool seleccionada = Seleccionado == &ruta;
        // A pointed route is painted like the selected one, but only the selected one passes its
        // point index and gets the extra passes below.
        const bool resaltada = seleccionada || Senyalado == &ruta;
        ruta.Pinta(dc, resaltada ? 1 : 0, seleccionada ? Indice_Seleccion[0] : -1, -1, nullptr);
        if (!seleccionada) continue;
        ruta.Pinta_Seleccion(dc, Indice_Seleccion[0], nullptr);
        if (Alternativas_Ruta) Alternativas_Ruta->Pinta(dc);
    }
}

void TVisor_ZarvoGPS::Pinta_Alternativas(IDC_ZarvoGPS& dc)
{
    if (!Alternativas_Ruta) return;
    // In mouse mode 15 the alternatives need an edited route; in the other mouse modes they show
    // only while the edit mode is 4.
    if ((Modo_Raton == 15 && Ruta_Editada) || (Modo_Raton != 15 && Modo_Edicion == 4)) Alternativas_Ruta->Pinta(dc);
}
