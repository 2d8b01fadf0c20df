#pragma once
// TProyeccionAlbers: the Albers equal-area conic with two standard parallels on the
// ellipsoid of the datum it is given (Snyder's ellipsoidal formulas).

#include "coords/Cache_datum.h"
#include "coords/Proyecciones.h"

// The ellipsoid and cone constants of an Albers grid on one datum.
struct TConstantesAlbers {
    double a = 0, e2 = 0, e = 0, lon0_rad = 0, C = 0, rho0 = 0, n = 0;
    bool validas = false;
};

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

    // The datum index of the constants used last (-2: none yet).
    int Datum_Constantes() const { return cache_.Ultimo_Datum(); }

    double lon0 = 0, lat0 = 30, fe = 0, fn = 0, lat1 = 30, lat2 = 45;

private:
    // The constants on the datum (-1: working datum), computed once per datum and
    // safe to share between threads; null when unusable or there are no datums.
    const TConstantesAlbers* Constantes(int datum) const;
    TConstantesAlbers Calcula_Constantes(int datum) const;
    static double Q(const TConstantesAlbers& c, double s);
    static bool Latitud_de_Q(const TConstantesAlbers& c, double q, double& fi);

    TCacheDatum<TConstantesAlbers> cache_;
};
