// The tracks of the 3-D view: building and extending their lines, the time window
// of a replay or a real-time tail, and drawing them.

#include "view3d/Visor3d.h"
#include "app/settings/Config.h"
#include "base/Config_base.h"
#include "app/view/Datos_zarvogps.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"
#include "view3d/Tracks_3d.h"

#include <cmath>
#include <limits>

// Mode 0 draws a single line: the altitude line when the track has altitudes, otherwise the ground
// line. Mode 1 keeps the ground line and adds the altitude line where there are altitudes. A value
// outside 0 to 2 asks for both lines, even for a track without altitudes.
void Lineas_Track_3D(int modo, bool altitudes, bool& altitud, bool& suelo)
{
    switch (modo) {
    case 0: altitud = altitudes; suelo = !altitudes; break;
    case 1: altitud = altitudes; suelo = true; break;
    case 2: altitud = false; suelo = true; break;
    default: altitud = suelo = true; break;
    }
}

// Extends the track's stored lines from the point count reached last time (hechos), so a growing
// track costs only its new points. With reconstruye the stored lines are erased and built again
// from point 0. The entry keeps a plain pointer to the track, which drawing follows, so the track
// must outlive it.
void TVisor3D_ZarvoGPS::Crea_Track_3D(TVolGPS& track, bool reconstruye)
{
    TPolilinea3DExVol* r = nullptr;
    // Counting down lets an erase at k leave the entries still to be visited in place.
    for (size_t k = tracks_3d_.size(); k-- > 0;) {
        if (tracks_3d_[k]->track != &track) continue;
        if (reconstruye) tracks_3d_.erase(tracks_3d_.begin() + long(k));
        else r = tracks_3d_[k].get();
    }
    std::unique_ptr<TPolilinea3DExVol> nuevo;
    if (!r) {
        nuevo = std::make_unique<TPolilinea3DExVol>();
        nuevo->track = &track;
        r = nuevo.get();
    }
    bool altitud = false, suelo = false;
    Lineas_Track_3D(int(ConfigGPS->Modo_Pintar_Track_Suelo_3D.Valor()), track.Hay_Altitudes(), altitud, suelo);
    const bool ignora_errores = Config_Base().Ignore_Error_Points2.Valor();
    const int campo = int(Config_Base().Colorear.Valor());
    const TColorIG color_sombra(uint32_t(ConfigGPS->Color_Track_Suelo.Valor()));
    TColorIG color(track.Color);
    const int n = track.Num();
    for (int i = r->hechos; i < n; ++i) {
        const TPuntVol& p = track.Punto(i);
        // A skipped point is still counted in hechos below, so an index into the lines is not an
        // index into the track. The two lines stay the same length.
        if (!p.Valido() && !ignora_errores) continue;
        // A segment's own colour is taken only at a point not joined to the one before it, and it
        // carries on to the points that follow. The value 0xFFFFFFFF marks a segment without a
        // colour.
        if (!p.Conectado && i > 0 && p.Datos_Tramo && p.Datos_Tramo->Color != 0xFFFFFFFFu)
            color = TColorIG(p.Datos_Tramo->Color);
        vector3Dex a, g;
        a.color = campo == -1 ? color : track.Color_Por_Valor(campo, i);
        a.tiempo = p.Hora.Es_Nulo() ? 0.0 : p.Hora.A_Segundos_1970();
        const float alt = float(p.Retorna_Altitud());
        const float sup = float(p.Altitud_Suelo + Margen_Suelo_Track);
        camara_.Coord_a_Mundo(p.Posicion, alt, a.p);
        // The ground point starts as a copy, which gives it the same time and colour, and one time
        // window cuts both lines alike.
        g = a;
        camara_.Coord_a_Mundo(p.Posicion, sup, g.p);
        // A point at or below the raised ground is lifted onto it. The shadow colour is for points
        // where the altitude line runs above a ground line that is also drawn.
        if (alt <= sup) a.p.z = g.p.z;
        else if (altitud && suelo) g.color = color_sombra;
        r->altitud.push_back(a);
        r->suelo.push_back(g);
    }
    r->hechos = n;
    r->pinta_altitud = altitud;
    r->pinta_suelo = suelo;
    if (nuevo) tracks_3d_.push_back(std::move(nuevo));
}

void TVisor3D_ZarvoGPS::Recarga_Tracks_3D()
{
    // Emptying the list first also drops the lines of tracks that are now hidden or gone. A track
    // under a hidden parent is left out, unless that parent is the flight list itself.
    tracks_3d_.clear();
    Carga_Graficas();
    if (!documento_) return;
    TVecVuelos& vuelos = documento_->Vuelos;
    for (int i = 0; i < vuelos.Vuelos.Num(); ++i) {
        TVolGPS& t = vuelos.Vuelo(i);
        const TElementoGPS* padre = t.Retorna_Padre();
        if (!t.Tiene_Flag(Flag_Visible) || (padre && padre != &vuelos && !padre->Tiene_Flag(Flag_Visible))) continue;
        Crea_Track_3D(t, true);
    }
}

// Starts from an unlimited window, which shows the whole track, then narrows it. The real-time
// part comes last, so its end replaces one set by the replay.
void TVisor3D_ZarvoGPS::Intervalo_Track_3D(const TVolGPS& track, double& desde, double& hasta) const
{
    desde = -std::numeric_limits<double>::infinity();
    hasta = std::numeric_limits<double>::infinity();
    if (reproduccion.activa) {
        double t = reproduccion.tiempo;
        TTempsUTC hora;
        // The replay's own time of the track, else a common start: the track's own
        // start plus the elapsed replay time.
        if (enlace_reproduccion.tiempo_track && enlace_reproduccion.tiempo_track(track, hora))
            t = hora.A_Segundos_1970();
        else if (ConfigGPS->Animation_Time_Mode.Valor() != 0 && track.Num() > 0)
            t = track.Punto(0).Hora.A_Segundos_1970() + reproduccion.transcurrido;
        const int modo = int(ConfigGPS->Modo_Animacion.Valor());
        // Mode 2 uncovers the track up to the replay time and mode 3 shows what is still to come.
        // Other modes keep both ends open.
        if (modo == 2) hasta = t;
        else if (modo == 3) desde = t;
    }
    if (tiempo_real.activo) {
        // With the clock at 1000 s, a delay of 5 and a tail of 60, the window runs from 935 to
        // 995.
        hasta = tiempo_real.hora - Config_Base().Animacion_Retardada.Valor_Dif().Segundos;
        const int modo = int(Config_Base().Modo_Pintar_Track_MovingMap.Valor());
        if (modo == 1 || modo == 2) desde = hasta - Config_Base().Tiempo_Cola_Track_Movingmap.Valor();
    }
}

void TVisor3D_ZarvoGPS::Pinta_Tracks_3D(IDC_3D_Coords& dc)
{
    dc.SetLineWidth(double(ConfigGPS->Espesor_Track_3D.Valor()));
    const bool solo_actual = tiempo_real.activo && ConfigGPS->Select_Pintar_Track_MovingMap.Valor() == 1 &&
                             tiempo_real.track_actual;
    for (const auto& r : tracks_3d_) {
        if (solo_actual && r->track != tiempo_real.track_actual) continue;
        double desde = 0, hasta = 0;
        Intervalo_Track_3D(*r->track, desde, hasta);
        if (r->pinta_altitud) dc.Pinta_Track_Tiempo(r->altitud.data(), int(r->altitud.size()), desde, hasta);
        if (r->pinta_suelo) dc.Pinta_Track_Tiempo(r->suelo.data(), int(r->suelo.size()), desde, hasta);
    }
    dc.SetLineWidth(1);
}

void TVisor3D_ZarvoGPS::Pinta_Extras_Tracks(IDC_3D_Coords& dc)
{
    // Replay mode 1 draws no tracks, whatever the track setting says.
    if (reproduccion.activa && ConfigGPS->Modo_Animacion.Valor() == 1) return;
    if (ConfigGPS->See_3d_Tracks.Valor()) Pinta_Tracks_3D(dc);
}
