#pragma once
// TPolar: a glider's polar: measured speed and sink points, the parabola fitted to
// them and the speed to fly; kept in ".pol" text files in the "polars" folder.

#include "base/Vectores_dg.h"
#include "data/Elemento_gps.h"

#include <memory>

// A function of one variable.
class TFuncionMat {
public:
    virtual ~TFuncionMat() = default;
    virtual double Valor(double x) const = 0;
};

// A sink curve that answers the speed to fly.
class TFuncionMatP : public TFuncionMat {
public:
    // The speed (km/h) where the line through (-w, -p) of the speed/sink plane
    // touches the curve; p in m/s, w in km/h.
    virtual double Velocidad_Tangente(double p, double w) const = 0;
};

// Sink (m/s) = A v^2 + B v + C, v in km/h.
class TFormulaParabolica : public TFuncionMatP {
public:
    TFormulaParabolica(double a, double b, double c) : A(a), B(b), C(c) {}
    double Valor(double v) const override { return A * v * v + B * v + C; }
    double Velocidad_Tangente(double p, double w) const override;
    double A, B, C;
};

struct TPuntPolar {
    double Descenso = 0;  // m/s, positive descending
    double Velocidad = 0; // km/h
    uint8_t Marca = 0;
};

class TPolar : public TElementoGPS {
public:
    TPolar();

    bool Gravate(DString& error, TMonitorProc* monitor) override;
    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    // The first free "polarN.pol" of the polars folder.
    void Pon_Nombre_Nuevo();
    void Ordena_Puntos();
    // Fits the parabola anew; none with fewer than three distinct speeds, for a curve
    // that opens downwards, or when no line from the origin touches it (C/A < 0).
    void Calcula_Formula();
    // Speed to fly in m/s for the vertical speed and wind (m/s) with the course and
    // wind direction in radians; 0 without formula.
    double Velocidad_Optima(double vertical, double rumbo, double viento, double direccion_viento) const;
    const TFormulaParabolica* Formula() const { return formula_.get(); }

    Vector<TPuntPolar> Puntos;

private:
    std::unique_ptr<TFormulaParabolica> formula_;
};

// The program's polar of the setting Tracks/Default_Polar, opened on first demand
// when `crear`; null when it does not open (a later call tries again).
TPolar* Retorna_Polar_Defecto(bool crear);
// Opens the setting's file into the default polar when one exists (the setting
// changed).
void Recarga_Polar_Defecto();
// The polar of a track's own file, else the default polar; null without one.
// Installs it as the tracks' speed to fly.
void Instala_Polares();
