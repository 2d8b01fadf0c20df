// The highlights of the view's paint: the element under the pointer, the elements
// of the multi-selection and the selected element.

#include "app/view/Visor_zarvogps.h"

#include "app/view/Servicio_tiempo_real.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Vol_gps.h"

namespace {

// Paints highlights with the elements' own Pinta, in mode 1 for the selected elements and mode 2
// for the pointed one. The selection pass also tidies up: selected elements that the view no
// longer contains are dropped before they could be painted.
constexpr int Modo_Seleccionado = 1, Modo_Senyalado = 2;

} // namespace

void TVisor_ZarvoGPS::Resalta_Senyalado()
{
    if (!Objeto_Senyalado()) return;
    const int tipo = Senyalado->Tipo();
    if (tipo == Tipo_Polilinea || (tipo == Tipo_Mapa && Ruta_Editada) || Senyalado == Track_Editado()) return;
    Senyalado->Pinta(*IDC_Vista, Modo_Senyalado, Indice_Punto_Ruta, Indice_Tramo_Ruta, nullptr);
}

void TVisor_ZarvoGPS::Pinta_Seleccion(IDC_ZarvoGPS& dc)
{
    // Going down keeps the indices still to be visited unaffected by Quita(i).
    for (int i = Seleccion.Num() - 1; i >= 0; i--) {
        if (!Seleccion.Existe(i)) continue;
        TElementoGPS* e = &Seleccion.Elem(i);
        if (Contiene_Elemento(e))
            e->Pinta(dc, Modo_Seleccionado, -1, -1, nullptr);
        else
            Seleccion.Quita(i);
    }
    if (!Seleccionado) return;
    if (!Contiene_Elemento(Seleccionado)) {
        // The stale pointer is cleared, not just skipped, before Tipo() below would use it.
        Seleccionado = nullptr;
        return;
    }
    const int tipo = Seleccionado->Tipo();
    if (tipo == Tipo_Capa || (tipo == Tipo_Polilinea && Poligonos_Editados)) return;
    if (auto* track = dynamic_cast<TVolGPS*>(Seleccionado);
        track && (track->Track_Vivo_Flota || track == Track_Editado()))
        return;
    Seleccionado->Pinta(dc, Modo_Seleccionado, Indice_Seleccion[0], Indice_Seleccion[1], nullptr);
}
