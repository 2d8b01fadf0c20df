#pragma once
// Helpers of the chart tests: a coordinate rectangle in double-precision degrees on
// the working datum, a chart calibrated over one, and a Mercator view over a picture.

#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Mapa.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// Makes charts that stand for existing files (neither blank nor new): each names an
// empty file of its own in the temporary folder, removed with the maker.
class Charts_De_Fichero {
public:
    Charts_De_Fichero() = default;
    Charts_De_Fichero(const Charts_De_Fichero&) = delete;
    Charts_De_Fichero& operator=(const Charts_De_Fichero&) = delete;
    ~Charts_De_Fichero()
    {
        for (const std::string& f : ficheros_) std::filesystem::remove(f);
    }

    // Owned by the caller.
    TMapa* Crea(double lon1, double lat1, double lon2, double lat2, int ancho, int alto,
                const char* extension = "imp")
    {
        TMapa* m = Chart_Rect(lon1, lat1, lon2, lat2, ancho, alto).release();
        const std::string f = (std::filesystem::temp_directory_path() /
                               ("zarvo_chart_" + std::to_string(getpid()) + "_" +
                                std::to_string(ficheros_.size()) + "." + extension))
                                  .string();
        std::ofstream(f) << "x";
        ficheros_.push_back(f);
        m->generado = 0;
        m->fichero = f.c_str();
        return m;
    }

private:
    std::vector<std::string> ficheros_;
};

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
