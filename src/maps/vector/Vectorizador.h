#pragma once
// Tracing a drawn line in a scanned map: from the first of two points the walk
// follows the colour under it towards the second, three pixels a step along the
// best of 16 rays, and the points it steps on go between the two.

#include "base/Matrix3.h"
#include "base/Vectores_dg.h"
#include "drawing/Objetos_idc.h"

class TDibIG;
class TMonitorProc;

// The most points one walk adds.
constexpr int Max_Puntos_Vectorizador = 10000;

class TRayosVectorizador {
public:
    static constexpr int Num_Rayos = 16;

    // Scores the rays from `actual`: how well six pixels along each match the
    // reference colour, turning back weighed down unless `cualquier_direccion`.
    void Calcula_Rayos(const TDibIG& imagen, const vector2D& actual, const vector2D& anterior, TColorIG referencia,
                       bool cualquier_direccion);
    // The next point along the best ray; false when the best scores too low.
    bool Elige_Rayo(vector2D& siguiente) const;

    double puntuacion[Num_Rayos] = {};
    vector2D actual{0, 0};
};

// Sum of the differences of the three channels, 0 to 765.
int Distancia_Color(TColorIG a, TColorIG b);

// The two points of the list (pixel x and y of the image, rows top-down) get the
// traced points between them (z 0). False, the list unchanged, without exactly two
// points 10 pixels apart or more. The monitor counts steps and may cancel.
bool Vectoriza_Linea(const TDibIG& imagen, VectorP<vector3D>& puntos, TMonitorProc* monitor = nullptr);
