#pragma once
// The Lambert conformal conics: TBaseLambert (origin, false origin, cone constants and
// the radius function), the two-parallel TProyeccionLambert_2SP with the fixed French
// zones and the Alps grid built on it, and the one-parallel TProyeccionLambert_1SP
// with a scale factor. They compute on the ellipsoid of the datum they are given.

#include "coords/Cache_datum.h"
#include "coords/Proyecciones.h"

#include <cmath>

// The ellipsoid and cone constants of a Lambert grid on one datum.
struct TConstantesLambert {
    double a = 0, e = 0, lon0_rad = 0, F = 0, n = 0, rho0 = 0;
    bool validas = false;
};

class TBaseLambert {
public:
    virtual ~TBaseLambert() = default;
    // rho = a F t^n.
    virtual double Radio(const TConstantesLambert& c, double t) const { return c.a * c.F * std::pow(t, c.n); }

    // m(phi) and t(phi) of the ellipsoid of eccentricity e; t fails at a pole.
    static double Funcion_M(double fi, double e);
    static bool Funcion_T(double fi, double e, double& t);
    // Latitude (radians) of t' by fixed point; false after too many steps or on NaN.
    static bool Latitud_de_T(double t, double e, double& fi);

    double lon0 = 0, fe = 0, fn = 0;

protected:
    // The constants on the ellipsoid of the datum (-1: working datum), computed once
    // per datum and safe to share between threads; null when there are no datums or
    // the parameters give no usable cone.
    const TConstantesLambert* Constantes(int datum) const;
    // After new parameters: forgets the constants and computes the working datum's.
    bool Recalcula()
    {
        cache_.Vacia();
        return Constantes(-1) != nullptr;
    }
    // Fills the cone constants of c, whose a and e are set; false for no usable cone.
    virtual bool Constantes_Cono(TConstantesLambert& c) const = 0;
    // Plane coordinates of a position on the cone.
    bool Al_Cono(const TConstantesLambert& c, const TPuntoGrados& g, vector3D& p) const;

private:
    TCacheDatum<TConstantesLambert> cache_;
};

class TProyeccionLambert_2SP : public TProyeccionVirtual, public TBaseLambert {
public:
    TProyeccionLambert_2SP();

    void Escribe_Params(DString& texto) const override;
    bool Lee_Params(const Vector<DString>& tokens) override;
    bool Lee_Params_Completos(const Vector<DString>& tokens) override;
    bool Lee_Params_WKT(const TItemXML& projcs, DString& error) override;
    bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum) override;
    bool Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum) override;
    TProyeccionVirtual* Clona() const override;
    const char* Nombre_Corto() const override { return "Lambert 2SP"; }
    DString Nombre() const override { return DString("Lambert Conformal Conic"); }
    void Lista_Params(TParamsProy& params, bool editor) override;
    bool Calcula() override;
    bool Admite_Uso(bool) const override { return true; }
    void Limita_Rectangulo(TRectCoord& r) const override;
    virtual void Ajusta_Norte(double&) const {}

    double lat0 = 15, lat1 = 10, lat2 = 20;

protected:
    TProyeccionVirtual* Copia_Lambert(TProyeccionLambert_2SP* clon) const;
    void Pon_Params(double l1, double l2, double l0, double lon, double e_falso, double n_falso);

private:
    bool Constantes_Cono(TConstantesLambert& c) const override;
};

// A Lambert 2SP grid of fixed parameters on its own datum.
class TProyeccionLambert_Fija : public TParametrosFijos<TProyeccionLambert_2SP> {
public:
    DString Nombre() const override { return DString(Nombre_Corto()); }

protected:
    TProyeccionLambert_Fija(int tipo, double l1, double l2, double l0, double lon, double e_falso,
                            double n_falso);
};

class TProyeccionLambert_I : public TProyeccionLambert_Fija {
public:
    TProyeccionLambert_I();
    TProyeccionVirtual* Clona() const override { return Copia_Lambert(new TProyeccionLambert_I); }
    const char* Nombre_Corto() const override { return "France Lambert I"; }
};

class TProyeccionLambert_II : public TProyeccionLambert_Fija {
public:
    TProyeccionLambert_II();
    TProyeccionVirtual* Clona() const override { return Copia_Lambert(new TProyeccionLambert_II); }
    const char* Nombre_Corto() const override { return "France Lambert II"; }
};

class TProyeccionLambert_III : public TProyeccionLambert_Fija {
public:
    TProyeccionLambert_III();
    TProyeccionVirtual* Clona() const override { return Copia_Lambert(new TProyeccionLambert_III); }
    const char* Nombre_Corto() const override { return "France Lambert III"; }
};

class TProyeccionLambert_IV : public TProyeccionLambert_Fija {
public:
    TProyeccionLambert_IV();
    TProyeccionVirtual* Clona() const override { return Copia_Lambert(new TProyeccionLambert_IV); }
    const char* Nombre_Corto() const override { return "France Lambert IV"; }
};

class TProyeccionLambert_II_etendu : public TProyeccionLambert_II {
public:
    TProyeccionLambert_II_etendu();
    TProyeccionVirtual* Clona() const override { return Copia_Lambert(new TProyeccionLambert_II_etendu); }
    const char* Nombre_Corto() const override { return "France Lambert II \xc3\xa9tendu"; }
};

class TProyeccionLambert_Alps : public TProyeccionLambert_Fija {
public:
    TProyeccionLambert_Alps();
    TProyeccionVirtual* Clona() const override { return Copia_Lambert(new TProyeccionLambert_Alps); }
    const char* Nombre_Corto() const override { return "Lambert ALPS"; }
};

class TProyeccionLambert_1SP : public TProyeccionVirtual, public TBaseLambert {
public:
    TProyeccionLambert_1SP();

    double Radio(const TConstantesLambert& c, double t) const override
    {
        return TBaseLambert::Radio(c, t) * k0;
    }
    void Escribe_Params(DString& texto) const override;
    bool Lee_Params(const Vector<DString>& tokens) override;
    bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum) override;
    bool Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum) override;
    TProyeccionVirtual* Clona() const override;
    const char* Nombre_Corto() const override { return "Lambert 1SP"; }
    void Lista_Params(TParamsProy& params, bool editor) override;
    bool Calcula() override;
    bool Admite_Uso(bool) const override { return false; }

    double lat0 = 18, k0 = 1.0;

private:
    bool Constantes_Cono(TConstantesLambert& c) const override;
};
