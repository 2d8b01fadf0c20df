#pragma once
// TCalcVientoDir: the wind from a stream of ground velocities while circling. The
// ground velocities of a full turn lie on a circle whose centre is the wind vector;
// the estimator keeps the newest sample of each of 16 course sectors and, once 13
// sectors are covered, fits the centre by least squares over the perpendicular
// bisectors of the chords between consecutive samples.

#include "base/Matrix3.h"
#include "base/MatrixNM.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One sample: its ground velocity and the bisector of the chord from the velocity
// before, as the line of points p with Normal . p = Constante.
class TDatoPuntVel {
public:
    vector2D Velocidad{0, 0};
    vector2D Normal{0, 0};
    double Constante = 0;
    // The products of the fit's sums, made once for every estimate the sample is in.
    double Nx_Nx = 0, Nx_Ny = 0, Ny_Ny = 0, Nx_C = 0, Ny_C = 0;
    int32_t Sector = 0;
    double Segundos = 0; // since 1970, NaN when unset
};

class TCalcVientoDir {
public:
    TCalcVientoDir() { datos_.reserve(Sectores + 1); }
    TCalcVientoDir(const TCalcVientoDir&) = delete;
    TCalcVientoDir& operator=(const TCalcVientoDir&) = delete;

    // Speed in m/s and course in radians (an azimuth). The wind speed (m/s) and the
    // direction it blows from (radians, in (0, 2 pi]) are written only when a new
    // estimate is made; otherwise the caller's variables keep what they held. The
    // time is in seconds since 1970 (Segundos_1970, NaN when unset).
    void Anyade_Dato(double velocidad, double rumbo, double& viento_velocidad, double& viento_direccion,
                     double segundos);

    static constexpr int Sectores = 16;

    // The samples kept, oldest first: at most one a sector.
    int Num_Datos() const { return int(datos_.size()); }
    const TDatoPuntVel& Dato(int i) const { return datos_[std::size_t(i)]; }

    uint8_t Iniciado = 0;
    vector2D Velocidad_Anterior{0, 0};

private:
    std::vector<TDatoPuntVel> datos_;
    // The normal equations' matrix and its inverse, made once for every estimate.
    TMatrizNM ata_{2, 2}, inversa_{2, 2};
};
