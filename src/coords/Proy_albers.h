#pragma once
// TProyeccionAlbers: the Albers equal-area conic with two standard parallels on the
// ellipsoid of the datum it is given (Snyder's ellipsoidal formulas).

#include "coords/Proyecciones.h"

class TProyeccionAlbers : public TProyeccionVirtual {
public:
    TProyeccionAlbers() : TProyeccionVirtual(25) {}

    void Escribe_Params(DString& texto) const override;
    bool Lee_Params(const Vector<DString>& tokens) override;
    bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum) override;
    bool Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum) override;
    TProyeccionVirtual* Clona() const override;
    const char* Nombre_Corto() const override { return "Albers"; }
    void Lista_Params(TParamsProy& params, bool editor) override;
    bool Calcula() override;
    bool Admite_Uso(bool) const override { return true; }
    void Limita_Rectangulo(TRectCoord& r) const override;

    double lon0 = 0, lat0 = 30, fe = 0, fn = 0, lat1 = 30, lat2 = 45;
    // Datum index the constants were computed for (-2: none yet).
    int32_t datum_constantes = -2;

private:
    bool Constantes(int datum);
    double Q(double s) const;
    bool Latitud_de_Q(double q, double& fi) const;
    double lon0_rad = 0, a = 0, b = 0, C = 0, e2 = 0, e = 0, rho0 = 0, n = 0;
};
