// The chart's projected points and outline: the calibration points on the working
// datum and the chart's plane, the outline in pixels and in coordinates, and the
// whole-globe flag.

#include "maps/raster/Mapa.h"

#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"
#include "coords/Proyecciones.h"

#include <exception>

namespace {

// Carries calibration points from their given values to the chart's plane, and derives the outline
// and the world flag from the finished calibration. Calcula_Coordenadas_Puntos first fills
// coordinates for points given in the projection, then Calcula_Puntos_Proyectados settles the
// zone, moves the points to the working datum and projects them. The outline goes the other way,
// from pixels to coordinates, so it needs a calibration that already converts.
DString Texto_Punto(const TPuntoProy& p)
{
    DString texto;
    texto.Formatea("%.7f %.7f", p.x, p.y);
    return texto;
}

} // namespace

// Each pass starts again from the point's own coordinate, so repeated calls do not pile up datum
// shifts. A negative datum leaves the copy unshifted.
void TMapa::Actualiza_Datum_Puntos()
{
    const int trabajo = Datum_Trabajo();
    for (int i = puntos.Primero(); i < puntos.Num(); i++) {
        TPuntoUnion& p = puntos[i];
        p.coordenada_trabajo.Copia(p.coordenada);
        if (datum >= 0 && datum != trabajo) p.coordenada_trabajo.Cambia_Datum(datum, trabajo);
    }
}

bool TMapa::Calcula_Coordenadas_Puntos(DString& error)
{
    if (puntos_en_proyeccion) {
        for (int i = puntos.Primero(); i < puntos.Num(); i++) {
            TPuntoUnion& p = puntos[i];
            const vector3D plano(p.proyectado_dado.x, p.proyectado_dado.y, 0);
            // Without a projection the given plane values serve directly as the coordinate.
            if (sin_proyeccion) {
                p.coordenada.x = plano.x;
                p.coordenada.y = plano.y;
            } else if (!proyeccion.Proy_a_PuntoProy(plano, p.coordenada, datum)) {
                error.Formatea("Error calculating coordinate point: %d", i);
                return false;
            }
        }
    }
    return Calcula_Puntos_Proyectados(error);
}

bool TMapa::Calcula_Puntos_Proyectados(DString& error)
{
    // Fewer than two points fail without any error text.
    if (puntos.Num() - puntos.Primero() < 2) return false;
    try {
        const int tipo = proyeccion.Retorna_Tipo();
        char zona[2] = {0, 0};
        proyeccion.Get_Zona(zona);
        // A UTM or automatic projection with no zone yet takes it from the mean of the valid
        // points: longitudes -3.2 and -3.6 give -3.4. At least two must convert to degrees,
        // otherwise the zone stays unset.
        if ((tipo == Proy_UTM || tipo == Proy_Automatica) && zona[0] == 0) {
            double lon = 0, lat = 0;
            int n = 0;
            for (int i = puntos.Primero(); i < puntos.Num(); i++) {
                TPuntoGrados g;
                if (!puntos[i].Valido() || !puntos[i].coordenada.A_Grados(g, datum)) continue;
                lon += g.x;
                lat += g.y;
                n++;
            }
            if (n > 1) proyeccion.proyeccion->Zona_de_Punto(TPuntoCoord(float(lon / n), float(lat / n)));
        }
        if (tipo == Proy_LatLon && puntos.Num() - puntos.Primero() == 2) escalas_dos_puntos = 1;
        // Must come before the loop below, which projects coordenada_trabajo.
        Actualiza_Datum_Puntos();
        int proyectados = 0;
        for (int i = puntos.Primero(); i < puntos.Num(); i++) {
            TPuntoUnion& p = puntos[i];
            // Invalid points are passed over, whereas a valid one that fails to project ends the
            // whole calculation.
            if (!p.Valido()) continue;
            if (!Coord_a_Proy(p.coordenada_trabajo, p.proyectado)) {
                error.Formatea("Error calculating projection point: %d", i);
                error += DString("  Projection: ") + proyeccion.Nombre() + "  Point: " +
                         Texto_Punto(p.coordenada_trabajo);
                return false;
            }
            proyectados++;
        }
        // Two projected points are the minimum, however many the list holds.
        if (proyectados > 1) return true;
        error = "Map with wrong calibration points";
    } catch (const std::exception& e) {
        error = DString("Error calculating projection points: ") + e.what();
    } catch (const char* texto) {
        error = DString("Error calculating projection points: ") + texto;
    } catch (...) {
        error = "Undef Error calculating projection points.";
    }
    return false;
}

void TMapa::Construye_Poligono()
{
    // Only a missing pixel outline is made up, from the full image: 1000 by 800 gives (0,0),
    // (1000,0), (1000,800), (0,800). An existing one is kept.
    if (poligono_pixels.Num() == 0) {
        const double w = ancho, h = alto;
        for (const vector2D& v : {vector2D(0, 0), vector2D(w, 0), vector2D(w, h), vector2D(0, h)})
            poligono_pixels.Inserta(new vector2D(v));
    }
    Poligono_Desde_Pixels();
}

void TMapa::Poligono_Desde_Pixels()
{
    // A vector chart's outline comes from its part's extent and must not be overwritten here.
    if (!nombre_vectorial.Es_Vacia() || poligono_pixels.Num() == 0) return;
    poligono.puntos.Vacia();
    for (int i = poligono_pixels.Primero(); i < poligono_pixels.Num(); i++) {
        TPuntoProy c;
        TPuntoCoord punto;
        if (!Pixel_a_Coord(poligono_pixels[i], c) || !c.A_Coord(punto, -1)) {
            // One vertex that does not convert empties the whole outline, so no partial shape
            // remains; Pinta_Marco then falls back to the image corners.
            poligono.Vacia();
            return;
        }
        poligono.puntos.Nuevo() = punto;
    }
    poligono.Borra_Proyectados();
    poligono.Calcula_Extremos();
    poligono.tipo = Polilinea_Cerrada;
}

// The flag is cleared first, so every early return leaves the chart as not worldwide.
// Region_Recorte relies on it to clip with one large rectangle.
void TMapa::Calcula_Mundial()
{
    mundo = 0;
    const int tipo = proyeccion.Retorna_Tipo();
    if (tipo != Proy_LatLon && tipo != Proy_Mercator) return;
    TPuntoProy c[4];
    if (!Esquinas(c[0], c[1], c[2], c[3])) return;
    bool oeste = false, este = false, sur = false, norte = false;
    for (const TPuntoProy& e : c) {
        TPuntoGrados g;
        if (!e.A_Grados(g, -1)) return;
        // The four limits may be met by different corners, but all are needed: corners at ±180 and
        // ±85 set the flag, ±180 and ±60 do not. The comparisons are strict, so exactly 175 or 70
        // does not count.
        oeste |= g.x < -175;
        este |= g.x > 175;
        sur |= g.y < -70;
        norte |= g.y > 70;
    }
    mundo = oeste && este && sur && norte;
}
