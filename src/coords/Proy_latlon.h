#pragma once
// TProyeccionLatLon: geographic coordinates as a projection, in degrees or stretched
// to metres along the equator; TProyeccionLatLonGrados: the same fixed to degrees.
// TProyeccionMercator: the normal Mercator with origin at the equator and Greenwich,
// on the datum's ellipsoid, or on a sphere of its semi-major axis when so marked.

#include "coords/Proyecciones.h"

class TDatum;

class TProyeccionLatLon : public TProyeccionVirtual {
public:
    TProyeccionLatLon() : TProyeccionVirtual(1) { metrica = false; }

    bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum) override;
    bool Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum) override;
    TProyeccionVirtual* Clona() const override;
    const char* Nombre_Corto() const override { return "Lat/Long"; }
    DString Nombre() const override;
    void Lista_Params(TParamsProy& params, bool editor) override;
    void Set_Metros(bool metros) override { metrica = metros; }
    bool Es_Sistema_Display() const override { return true; }
    bool Admite_Uso(bool) const override { return true; }
    void Factores_Escala(const TPuntoCoord& c, double& fx, double& fy) const override;
};

class TProyeccionLatLonGrados : public TProyeccionLatLon {
public:
    TProyeccionLatLonGrados() { metrica = false; }
    ~TProyeccionLatLonGrados() override = default;
};

class TProyeccionMercator : public TProyeccionVirtual {
public:
    TProyeccionMercator() : TProyeccionVirtual(2) {}

    bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum) override;
    bool Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum) override;
    bool Proyecta_Serie(const TPuntoGrados* g, int n, vector3D* p, int datum) override;
    TProyeccionVirtual* Clona() const override;
    const char* Nombre_Corto() const override { return "Mercator"; }
    DString Nombre() const override;
    void Lista_Params(TParamsProy& params, bool editor) override;
    bool Admite_Uso(bool) const override { return true; }
    void Factores_Escala(const TPuntoCoord& c, double& fx, double& fy) const override;

    // On a sphere of the semi-major axis instead of the ellipsoid.
    bool esferica = false;

private:
    bool Proyecta_En(const TDatum& d, const TPuntoGrados& g, vector3D& p) const;
};
