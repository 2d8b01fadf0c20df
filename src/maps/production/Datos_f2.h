#pragma once
// TDatosF2: the writer's working copy of a polyline, or of a piece of it clipped to
// a row strip or a cell, in the map projection. TDatosExtraPolilinea: the extra
// attributes a factory hands over with a polyline.

#include "base/Dstring.h"
#include "base/Gpc_polygon.h"
#include "base/Rect_double.h"
#include "drawing/Interfaz_grafico.h"

#include <cstdint>
#include <memory>
#include <vector>

class TPolilineaCoords;
class TProyeccion;

struct TDatosExtraPolilinea {
    // A: speed in km/h (its tens reach the record), B: a count of up to 7.
    int32_t a = 0, b = 0;
    uint8_t c = 0;
    // Optional 16-bit values; their count replaces B.
    const std::vector<uint16_t>* lista = nullptr;
    int32_t d = 0, e = 0;
};

// The rectangle grown by the rounding of float coordinates of its size, so that a
// float vertex on its border is still inside.
TRectDouble Rect_Holgado(const TRectDouble& r);
// The vertex lies in the rectangle, borders included (as TRectDouble::Contiene);
// inline, as the clipper asks it of every vertex.
inline bool Dentro_Rect(const TRectDouble& r, const TPuntoFloat& v)
{
    return r.left <= v.x && v.x <= r.right && r.bottom <= v.y && v.y <= r.top;
}

// A line's pieces as runs of one buffer, which keeps its room from one clip to the
// next: piece k is the points from inicios[k] to the next start (or the end).
struct TPiezasLinea {
    std::vector<TPuntoFloat> puntos;
    std::vector<size_t> inicios;

    int Num() const { return int(inicios.size()); }
    const TPuntoFloat* Puntos(int k) const { return puntos.data() + inicios[size_t(k)]; }
    int Num_Puntos(int k) const
    {
        return int((size_t(k) + 1 < inicios.size() ? inicios[size_t(k) + 1] : puntos.size()) - inicios[size_t(k)]);
    }
};

class TDatosF2 {
public:
    // Points kept at levels above 0: about one per `paso` metres of the line.
    void Carga_Polilinea(const TPolilineaCoords& p, int32_t indice, int paso, const TProyeccion& proyeccion,
                         bool adelgaza, const TDatosExtraPolilinea* extra, int32_t id_capa);
    // The step between the points kept when thinned: 1 keeps them all.
    static int Salto_Adelgazado(const TPolilineaCoords& p, int paso);
    // The pieces of the feature inside the rectangle (borders included). Polygons go
    // through the clipper: `entera` keeps the result as one piece, else it is cut
    // into hole-free pieces. False when the clipper fails.
    bool Recorta(const TRectDouble& rect, const Tgpc_polygon& recorte, std::vector<std::unique_ptr<TDatosF2>>& salida,
                 bool entera) const;
    // The pieces of a line inside the rectangle (borders included), replacing those
    // held.
    void Recorta_Linea(const TRectDouble& rect, TPiezasLinea& piezas) const;
    // The bounding box of the vertices, or of the polygon when it has one.
    void Calcula_Extremos();
    // Kind, flags, layer, source index, name and extra attributes.
    void Copia_Atributos(const TDatosF2& otra);
    bool Es_Poligono() const { return tipo == 3; }

    std::vector<TPuntoFloat> vertices;
    std::unique_ptr<Tgpc_polygon> poligono;
    TRectDouble caja;
    uint8_t tipo = 0;
    bool alto = false;
    uint8_t sentido_unico = 0;
    int32_t id_capa = 0;
    int32_t indice = 0;
    DString nombre;
    TDatosExtraPolilinea extra;

private:
    bool Recorta_Poligono(const Tgpc_polygon& recorte, std::vector<std::unique_ptr<TDatosF2>>& salida,
                          bool entera) const;
    void Recorta_Linea(const TRectDouble& rect, std::vector<std::unique_ptr<TDatosF2>>& salida) const;
};
