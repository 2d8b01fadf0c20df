// The rectangle selection of the view, the zoom rectangle over the base image, the
// zoom to a graph's selection and the elevation model that the view needs.

#include "app/view/Visor_zarvogps.h"

#include "app/settings/Config.h"
#include "app/view/Seleccion_vertices_rect.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "base/Config_base.h"
#include "base/Nom_fitx.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "drawing/Colores_idc.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Vol_gps.h"

namespace {

// The margin in metres of a zoom to a graph selection (only for selections under
// 50 m on both sides).
constexpr double Margen_Seleccion_Grafica = 1000;

// Points on the edges count as inside: with left 10 and right 20, x = 20 is accepted. The test
// needs left <= right and top <= bottom; a rectangle given the other way round contains no point.
bool Dentro(const TRect& r, const TPointIG& p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

} // namespace

// The stored picture goes down first because it wipes the rectangle drawn before; the new one is
// then drawn over it. Without a picture just the rectangle is drawn. Night vision takes white, the
// normal view black.
void TVisor_ZarvoGPS::Repinta_Con_Rectangulo()
{
    IDC_ZarvoGPS& dc = *IDC_Vista;
    if (Imagen_Base) dc.Pinta_Imagen(*Imagen_Base);
    dc.Pinta_Rect_Zoom(Config_Base().Vision_Nocturna ? ColorIG_White() : ColorIG_Black());
}

// Replaces the selection with what the rectangle touches, and each kind has its own rule: a
// waypoint by its pixel, a track by its own point test, a chart by holding at least one corner, a
// visible or hidden elevation grid by holding all four. While polygons are edited, their vertices
// are handled instead of all these.
void TVisor_ZarvoGPS::Selecciona_En_Rect(const TRect& r)
{
    IDC_ZarvoGPS& dc = *IDC_Vista;
    if (Imagen_Base) dc.Pinta_Imagen(*Imagen_Base);
    dc.SetPen(ColorIG_Black(), 1, Linea_Rayas);
    dc.SetBrush(ColorIG_White());
    dc.Marco_Rect(r);
    // The dashed pen is for the frame alone; the waypoints painted further down use the same
    // device context.
    dc.SetPen(ColorIG_Black(), 1, Linea_Solida);

    // The old elements are told that they are deselected while the list still points to them;
    // emptying the list first would lose track of which ones to tell.
    for (int i = Seleccion.Primero(); Seleccion.Existe(i); i++) Seleccion.Elem(i).Deselecciona();
    Rect_Seleccion.Vacia();
    TPuntoCoord a, b;
    // Both corners must have a coordinate, otherwise the selected rectangle stays empty.
    if (dc.Pixel_a_Coord(TPointIG(r.left, r.top), a) && dc.Pixel_a_Coord(TPointIG(r.right, r.bottom), b))
        Rect_Seleccion = TRectCoord(a, b);
    Seleccion.Vacia();
    if (Poligonos_Editados) {
        Selecciona_Vertices_Rect(*this, r);
        return;
    }

    for (int f = Balizas.Primero(); Balizas.Existe(f); f++) {
        TBalizas& fichero = Balizas.Balizas(f);
        for (int j = fichero.Primera_Baliza(); fichero.Existe_Baliza(j); j++) {
            TBaliza& baliza = fichero.Retorna_Baliza(j);
            TPointIG p;
            if (!dc.Coord_a_Pixel(baliza.coord, p) || !Dentro(r, p)) continue;
            Seleccion.Inserta(&baliza);
            // The picked waypoint is drawn at once over the restored picture, as this method asks
            // for no repaint.
            baliza.Pinta(dc, 1, -1, -1, nullptr);
        }
    }
    for (int t = Vuelos.Vuelos.Primero(); Vuelos.Vuelos.Existe(t); t++)
        if (Vuelos.Vuelo(t).Selecciona_Puntos_Rect(r, dc)) Seleccion.Inserta(&Vuelos.Vuelo(t));

    TPuntoCoord esquinas[4];
    bool esquinas_validas = true;
    const TPointIG pixeles[4] = {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.top}, {r.right, r.bottom}};
    // The conversion stands before the && so that it runs for all four corners, even after one has
    // failed.
    for (int k = 0; k < 4; k++) esquinas_validas = dc.Pixel_a_Coord(pixeles[k], esquinas[k]) && esquinas_validas;
    // Waypoints and tracks already picked stay selected when a corner has no coordinate; charts
    // and grids are then not tested.
    if (!esquinas_validas) return;
    for (int i = 0; i < Cjto_Charts->Num(); i++) {
        TInterfazMapa* chart = Cjto_Charts->Chart(i);
        if (!chart) continue;
        for (const TPuntoCoord& e : esquinas)
            if (chart->Contiene_Coord(e, dc.Retorna_Proyeccion())) {
                Seleccion.Inserta(chart);
                // One corner is enough, and leaving the loop here keeps a chart that holds several
                // corners from being inserted twice.
                break;
            }
    }
    for (int i = 0; i < Relieves->Num(); i++) {
        TInterfazRelieve* relieve = Relieves->Relieve(i);
        TRectCoord rejilla;
        if (!relieve || !relieve->Es_Rejilla() || !relieve->Calcula_Extension(rejilla)) continue;
        rejilla.Normaliza();
        bool dentro = true;
        // A grid must hold the whole rectangle: if it spans 0 to 10 and the rectangle 9 to 11, two
        // corners fall outside and it is not selected, though a chart of that extent could be.
        for (const TPuntoCoord& e : esquinas) dentro = dentro && rejilla.Contiene(e);
        if (dentro) Seleccion.Inserta(relieve);
    }
}

void TVisor_ZarvoGPS::Zoom_A_Seleccion_Grafica()
{
    const TSeleccionGrafica& s = Seleccion_Grafica;
    TRectCoord rect;
    for (int t = Vuelos.Vuelos.Primero(); Vuelos.Vuelos.Existe(t); t++) {
        TVolGPS& vol = Vuelos.Vuelo(t);
        TRectCoord extension;
        // Skipped is a track without an extent or one that measures at most 1 m both ways: 0.5 by
        // 0.8 m is left out, 0.5 by 30 m is kept.
        if (!vol.Calcula_Extension(extension) || (extension.Ancho_Metros() <= 1 && extension.Alto_Metros() <= 1))
            continue;
        for (int i = 0; i < vol.Num_Puntos(); i++) {
            bool dentro;
            if (s.Por_Valor) {
                const double x = vol.Distancia_Punto(i);
                dentro = x >= s.Minimo && x <= s.Maximo;
            } else {
                const TTempsUTC hora = vol.Hora_Punto(i);
                // Both ends of the range count, as in the comparison by distance; it is written
                // with < alone, so a time equal to Inicio or Fin passes.
                dentro = !(hora < s.Inicio) && !(s.Fin < hora);
            }
            if (dentro) rect.Anyadir_Punto(vol.Punto(i).Posicion, 0, false);
        }
    }
    // No point in the range leaves the rectangle invalid, and the view stays where it is.
    if (!rect.Es_Valido()) return;
    Zoom_A_Rect(rect, Margen_Seleccion_Grafica);
}

bool TVisor_ZarvoGPS::Asegura_Relieve_Vista(bool& sin_relieve)
{
    sin_relieve = false;
    TRectCoord vista;
    if (!Extension_Vista(vista, 1)) return false;
    return Asegura_Relieve_Rect(vista, sin_relieve);
}

// Returns false if a loaded model is already visible, and true if models are loaded but all
// hidden, or if one was found in the map index and opened. sin_relieve becomes true only when the
// index has no file for the area, which tells that case from a file that failed to open.
bool TVisor_ZarvoGPS::Asegura_Relieve_Rect(const TRectCoord& vista, bool& sin_relieve)
{
    sin_relieve = false;
    bool activo = false;
    for (int i = 0; i < Relieves->Num() && !activo; i++)
        activo = Relieves->Relieve(i) && Relieves->Relieve(i)->Tiene_Flag(Flag_Visible);
    if (activo) return false;
    if (Relieves->Num() > 0) return true;
    DString fichero;
    if (!Indice_Mapas->Busca_Relieve_Rect(vista, fichero)) {
        sin_relieve = true;
        return false;
    }
    const TStringNomFitx nombre(fichero.c_str());
    if (!Anyadir_Relieve(nombre, true, nullptr)) return false;
    // The folder is stored only after the model has opened, so a failed file leaves the setting as
    // it was.
    ConfigGPS->Relieves = nombre.Directorio().c_str();
    return true;
}
