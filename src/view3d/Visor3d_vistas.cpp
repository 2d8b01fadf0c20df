// The viewpoints of the 3-D view: the centred map view, the switch to perspective,
// the central and simulator viewpoints, and following a waypoint.

#include "view3d/Visor3d.h"

#include "app/view/Datos_zarvogps.h"
#include "data/Baliza.h"
#include "view3d/Simulador.h"

#include <algorithm>
#include <numbers>

namespace {
// A followed waypoint is watched from this height above the terrain (m).
constexpr double Altura_Baliza = 10;
} // namespace

void TVisor3D_ZarvoGPS::Vista_Centro()
{
    TPuntoCoord c;
    // Without a valid area the view is centred on the point the camera already refers to.
    if (!area_.Es_Valido() || !area_.Centro(c)) c = camara_.Coord_Referencia;
    seguido = nullptr;
    camara_.Quita_Perspectiva(true);
    Pon_Centro_Camara(c, camara_.Altitud_Referencia);
    camara_.Vista_Inicial();
    Pide_Repintado();
    Actualiza_Botones();
}

void TVisor3D_ZarvoGPS::Cambia_Perspectiva()
{
    if (!camara_.Perspectiva) {
        TPuntoCoord ojo;
        double altitud = 0;
        // Coming from the map view, the eye becomes the new reference point, so the perspective
        // starts from where the map was seen. If the eye can't be found, the old reference stays.
        if (camara_.Calcula_Coord_Ojo(ojo, altitud, -distancia_inicial_)) {
            camara_.Coord_Referencia = ojo;
            camara_.Altitud_Referencia = altitud;
        }
    }
    const double g = documento_ ? documento_->Altura(camara_.Coord_Referencia, -1) : -1;
    // Keeps the viewpoint clear of the terrain: over ground at 800 m, an altitude of 850 m is
    // below 900 and becomes 1100 m. Without a document the ground counts as -1.
    if (camara_.Altitud_Referencia < g + 100) camara_.Altitud_Referencia = g + 300;
    camara_.Pon_Perspectiva();
    camara_.Cabeceo = -camara_.Cabeceo;
    camara_.Rumbo += std::numbers::pi;
    Pide_Repintado();
    Actualiza_Botones();
}

// Works as a switch: perspective on is turned off and the followed object dropped, perspective off
// is turned on with seguido left as it was.
void TVisor3D_ZarvoGPS::Quita_Seguimiento()
{
    if (camara_.Perspectiva) {
        camara_.Quita_Perspectiva(true);
        seguido = nullptr;
    } else {
        Cambia_Perspectiva();
    }
    Pide_Repintado();
    Actualiza_Botones();
}

void TVisor3D_ZarvoGPS::Punto_Vista_Central()
{
    seguido = nullptr;
    TPuntoCoord c;
    if (area_.Es_Valido() && area_.Centro(c)) Pon_Centro_Camara(c, camara_.Altitud_Referencia);
    camara_.Pon_Perspectiva();
    Pide_Repintado();
    Actualiza_Botones();
}

void TVisor3D_ZarvoGPS::Punto_Vista_Simulador()
{
    if (!simulador) return;
    // seguido is a plain pointer that doesn't own its object, here the simulator held by
    // simulador_.
    seguido = simulador_.get();
    camara_.Inicia_Vuelo(simulador_->posicion, -1);
    camara_.Rumbo_Previo_Valido = true;
    Actualiza_Botones();
    Inicia_Bucle();
}

// Besides returning the raised position, this sets the camera's reference altitude, so the call
// changes the camera even if the result is not used.
TPuntoCoord TVisor3D_ZarvoGPS::Posicion_Baliza(const TBaliza& w)
{
    // The camera's reference point takes the waypoint lifted above the terrain.
    TPuntoCoord p = w.coord;
    double altitud = 0;
    Eleva_Sobre_Terreno(p, altitud, Altura_Baliza, nullptr);
    camara_.Altitud_Referencia = altitud;
    return p;
}

void TVisor3D_ZarvoGPS::Sigue_Movil(TBaliza& w, bool mide)
{
    const TPuntoCoord p = Posicion_Baliza(w);
    // The distance stays -1 unless it is asked for and the camera has practically none of its own;
    // then it is measured from the waypoint to the eye.
    double d = -1;
    if (mide && camara_.Distancia < 0.01) d = p.Distancia(camara_.Coord_Ojo, 1);
    camara_.Inicia_Vuelo(p, d);
    seguido = &w;
    camara_.Rumbo_Previo_Valido = false;
    camara_.Pon_Perspectiva();
    if (camara_.En_Vuelo) Inicia_Bucle();
    Actualiza_Botones();
    Pide_Repintado();
}

bool TVisor3D_ZarvoGPS::Paso_Baliza_Seguida()
{
    // seguido can also hold the simulator, so it is looked up among the document's waypoints on
    // each step. False tells the caller that no waypoint was followed.
    if (!seguido || !documento_) return false;
    TBaliza* w = documento_->Busca_Baliza(static_cast<const TElementoGPS*>(seguido));
    if (!w) return false;
    camara_.Paso_Vuelo(Posicion_Baliza(*w));
    return true;
}

void TVisor3D_ZarvoGPS::Sigue_Baliza_Seleccionada()
{
    TBaliza* w = documento_ ? documento_->Busca_Baliza(Seleccionado()) : nullptr;
    if (w) Sigue_Movil(*w, true);
}
