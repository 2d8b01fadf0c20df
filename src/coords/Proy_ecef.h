#pragma once
// TProyeccionECEF: earth-centred, earth-fixed X, Y, Z in metres, on the WGS 84
// ellipsoid (type id 23) or on a sphere of its semi-major axis (type id 24).

#include "coords/Proyecciones.h"

class TProyeccionECEF : public TProyeccionVirtual {
public:
    explicit TProyeccionECEF(int tipo = 23) : TProyeccionVirtual(tipo), esfera(tipo == 24) {}

    bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum) override;
    bool Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum) override;
    TProyeccionVirtual* Clona() const override;
    const char* Nombre_Corto() const override { return "ECEF"; }
    DString Nombre() const override { return DString("Earth Centered Proyection, XYZ"); }
    bool Es_Sistema_Display() const override { return true; }
    bool Admite_Uso(bool) const override { return true; }

    bool esfera;

private:
    void Elipsoide(double& a, double& e2) const;
};
