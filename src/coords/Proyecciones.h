#pragma once
// TProyeccionVirtual: the abstract map projection, identified by a type id, through
// which positions become plane coordinates and back. TParamProy / TParamsProy: the
// descriptors of a projection's editable parameters, bound to its fields.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cmath>
#include <cstdint>
#include <limits>

class TPuntoGrados;
class TPuntoCoord;
class TPuntoProy;
class TPuntoProyZona;
class TRectCoord;
class TItemXML;
class vector3D;

// One editable parameter: its kind and a pointer to the field it edits.
class TParamProy {
public:
    enum { Ninguno = 0, Angulo = 1, Real = 2, Entero = 3, SiNo = 4, Entero_Corto = 5 };

    static bool Igual(const TParamProy& a, const TParamProy& b);

    int32_t tipo = Ninguno;
    double* valor_real = nullptr;
    int32_t* valor_entero = nullptr;
    int32_t minimo = -9999;
    int32_t maximo = -9999;
    bool es_latitud = false;
    DString etiqueta;
    void* editor = nullptr;
    void* control_etiqueta = nullptr;
    bool* valor_sino = nullptr;
    uint8_t* valor_corto = nullptr;
};

// The owning list of descriptors that a projection fills.
class TParamsProy : public VectorP<TParamProy> {
public:
    TParamsProy() : VectorP<TParamProy>(5, 5) {}
    int Anyade_Angulo(double* v, const char* etiqueta, bool es_latitud);
    int Anyade_Real(double* v, const char* etiqueta);
    int Anyade_Entero(uint8_t* v, const char* etiqueta, int minimo, int maximo);
    int Anyade_SiNo(bool* v, const char* etiqueta);

private:
    TParamProy& Nuevo(int tipo, const char* etiqueta);
};

class TProyeccionVirtual {
public:
    explicit TProyeccionVirtual(int tipo) : tipo(tipo) {}
    virtual ~TProyeccionVirtual() = default;
    TProyeccionVirtual(const TProyeccionVirtual&) = delete;
    TProyeccionVirtual& operator=(const TProyeccionVirtual&) = delete;

    virtual void Escribe_Params(DString& texto) const;
    virtual bool Lee_Params(const Vector<DString>& tokens);
    virtual bool Lee_Params_Completos(const Vector<DString>& tokens);
    // The parameters of the PROJCS element of a WKT text.
    virtual bool Lee_Params_WKT(const TItemXML& projcs, DString& error);
    virtual bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum) = 0;
    virtual bool Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum) = 0;
    virtual TProyeccionVirtual* Clona() const = 0;
    virtual const char* Nombre_Corto() const = 0;
    // The long name; the short one unless the class has another.
    virtual DString Nombre() const { return DString(Nombre_Corto()); }
    virtual DString Nombre_Display() const;
    virtual void Lista_Params(TParamsProy& params, bool editor);
    virtual bool Grados_a_Proyeccion_Zona(const TPuntoProy& punto, vector3D& p, int datum);
    virtual bool Proyeccion_Zona_a_Grados(const vector3D& p, TPuntoProy& punto, int datum);
    virtual bool Calcula() { return true; }
    virtual void Set_Zona(const char*) {}
    virtual void Get_Zona(char* zona) const { zona[0] = 0; }
    virtual void Set_Metros(bool) {}
    virtual bool Es_Sistema_Display() const { return false; }
    virtual bool Admite_Uso(bool) const { return false; }
    virtual bool A_Punto_Zona(const vector3D& p, TPuntoProyZona& z);
    virtual bool De_Punto_Zona(const TPuntoProyZona& z, vector3D& p);
    virtual bool Usa_Zona() const { return false; }
    virtual bool Usa_Hemisferio() const { return false; }
    virtual void Factores_Escala(const TPuntoCoord& c, double& fx, double& fy) const;
    virtual void Limita_Rectangulo(TRectCoord&) const {}
    virtual void Zona_de_Punto(const TPuntoCoord&) {}
    virtual double Valor_Extra() const { return -1.0; }
    virtual bool Puntos_Test(VectorP<TPuntoGrados>&, VectorP<vector3D>&, int&) const { return false; }

    // Both directions of every test point succeed ("!!!!"); else the failure text.
    bool Test(DString& texto);

    // Position on `datum` to plane coordinates and back. A national grid is defined
    // on its own datum: the position is moved there first (and back afterwards), so
    // its coordinates do not depend on the working datum.
    bool Proyecta(const TPuntoGrados& g, vector3D& p, int datum);
    bool Desproyecta(const vector3D& p, TPuntoGrados& g, int datum);
    // Proyecta over a run: p[i] from g[i], each as the single call gives it (where
    // it fails p[i] keeps what it held); false when any fails.
    virtual bool Proyecta_Serie(const TPuntoGrados* g, int n, vector3D* p, int datum);
    // The datum the projection computes on: its preferred datum for a national grid,
    // else the given one.
    int Datum_Calculo(int datum) const
    {
        return datum_fijo && datum_preferido >= 0 ? datum_preferido : datum;
    }

    int32_t tipo;
    bool metrica = true;
    DString otros_nombres;
    int32_t datum_preferido = -1;
    // The grid is defined on its preferred datum.
    bool datum_fijo = false;
    // On the planes cut at a meridian (Lat/Long, Mercator): the longitude their plane
    // is centred on, so that what lies across 180° from it stays whole; NaN keeps the
    // plane cut at 180°.
    double meridiano_plano = std::numeric_limits<double>::quiet_NaN();
    // A longitude on that plane: within half a turn of its centre.
    double Longitud_Plano(double longitud) const
    {
        if (std::isnan(meridiano_plano)) return longitud;
        return meridiano_plano + std::remainder(longitud - meridiano_plano, 360.0);
    }

protected:
    // Copies the fields every clone shares.
    TProyeccionVirtual* Copia_Base(TProyeccionVirtual* clon) const;
    // The preferred datum found by name in the datum list (-1 when absent).
    void Pon_Datum_Preferido(const char* nombre, bool fijo);
};

// A projection of fixed parameters: they are neither written, read nor offered,
// and it is shown as a coordinate system of its own.
template <class Base> class TParametrosFijos : public Base {
public:
    void Escribe_Params(DString&) const override {}
    bool Lee_Params(const Vector<DString>&) override { return true; }
    bool Lee_Params_Completos(const Vector<DString>&) override { return true; }
    void Lista_Params(TParamsProy&, bool) override {}
    bool Es_Sistema_Display() const override { return true; }
};

// Angle constants of the projection formulas.
constexpr double Pi_Proy = 3.141592653589793;
constexpr double Grados_a_Rad = Pi_Proy / 180.0;
constexpr double Rad_a_Grados = 57.29577951308232;
