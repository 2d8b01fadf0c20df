#pragma once
// TPuntoUnion: one calibration point of a chart, pairing a pixel of its image with a
// coordinate and the point's position on the chart's plane. TPuntosUnion: a chart's
// owning list of them, which always holds points 0 and 1.

#include "base/Dstring.h"
#include "base/Matrix3.h"
#include "base/Vectores_dg.h"
#include "coords/Punto_proy.h"

#include <cstdint>

class TFicheroULX;
class TProyeccion;

class TPuntoUnion {
public:
    // A "Point" line of an OziExplorer MAP file, its pixels divided by the scale
    // factor; false when the line gives no usable point. Positions are read on the
    // datum of that index.
    bool Lee_MAP(const DString& linea, const TProyeccion& proyeccion, int datum, double escala);

    // Enabled, with both pixel values at least -0.5: the point takes part in the fit.
    bool Valido() const { return habilitado && pixel.x >= -0.5 && pixel.y >= -0.5; }
    // Not enabled and both pixel values at most -0.5.
    bool Sin_Definir() const { return !habilitado && pixel.x <= -0.5 && pixel.y <= -0.5; }
    // The record of the map index: pixel x and y, then the coordinate as longitude and
    // latitude (`grados`) or as UTM x, y and zone, converted on the chart's datum.
    // A southern UTM point is stored with a negative northing.
    void Escribe_Binario(TFicheroULX& f, bool grados, int datum) const;
    void Lee_Binario(TFicheroULX& f, bool grados);

    // The value of a point line of an IMP file: pixel x, pixel y, zone, X, Y. Code 0
    // gives UTM (zone text, easting, northing), -1 plane coordinates of the chart's
    // projection, any other degrees. False with fewer than five fields.
    bool Lee_IMP(const char* valor, int codigo);
    // The same value for the chart's datum (-1: the working one); code 0 writes UTM,
    // any other degrees.
    void Escribe_IMP(DString& texto, int codigo, int datum) const;

    // x to the right, y downwards.
    vector2D pixel{-1, -1};
    // The pixel with y negated, as the fit uses it.
    vector2D ajuste{0, 0};
    // As read from the calibration, on the chart's datum.
    TPuntoProy coordenada;
    // The same position on the working datum.
    TPuntoProy coordenada_trabajo;
    // On the chart's plane, from the working coordinate.
    vector2D proyectado{0, 0};
    // Plane coordinates given directly by a calibration file; x below 0: none.
    vector2D proyectado_dado{-1, -1};
    uint8_t habilitado = 1;
};

class TPuntosUnion : public VectorP<TPuntoUnion> {
public:
    // Two blank points.
    TPuntosUnion();
};
