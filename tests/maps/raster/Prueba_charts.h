#pragma once
// Helpers of the chart tests: a coordinate rectangle in double-precision degrees on
// the working datum, a chart calibrated over one, and a Mercator view over a picture.

#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Mapa.h"

#include <memory>

inline TPuntoProy Grados(double lon, double lat)
{
    TPuntoProy p;
    p.sistema = Sistema_Grados;
    p.x = lon;
    p.y = lat;
    return p;
}

inline TRectCoord Rect_Grados(double lon1, double lat1, double lon2, double lat2)
{
    TRectCoord r;
    r.p1 = Grados(lon1, lat1);
    r.p2 = Grados(lon2, lat2);
    r.valido = 1;
    return r;
}

// Null on a calibration failure.
inline std::unique_ptr<TMapa> Chart_Rect(double lon1, double lat1, double lon2, double lat2, int ancho, int alto,
                                         TProyeccion* proyeccion = nullptr)
{
    auto mapa = std::make_unique<TMapa>(nullptr);
    if (!mapa->Calibra_Rectangulo(Rect_Grados(lon1, lat1, lon2, lat2), ancho, alto, proyeccion)) return nullptr;
    return mapa;
}

// A Mercator view of w x h pixels centred on the position at the metres per pixel.
struct Vista_Prueba {
    TImagenIG imagen;
    IDC_ZarvoGPS dc;
    TProyeccion proyeccion;

    Vista_Prueba(int w, int h, float lon, float lat, double metros_pixel)
    {
        imagen.Crea(w, h, -1);
        dc.SetHDC(imagen.Retorna_HDC());
        dc.viewport_explicito = 1;
        dc.rect_viewport = TRect(0, 0, w, h);
        proyeccion.Set_Tipo(2);
        dc.Set_Proyeccion(proyeccion);
        dc.Calcula_Matrices();
        dc.Centra_Coord_Escala(TPuntoCoord(lon, lat), 1 / metros_pixel);
    }
    ~Vista_Prueba() { dc.SetHDC(nullptr); }
};
