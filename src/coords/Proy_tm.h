#pragma once
// TProyeccionTransversalMercator: any transverse Mercator given by its five
// parameters, and the fixed national grids built on it (British, Irish, Swedish and
// Dutch), each computed on its own datum; the British and Irish grids also convert
// to and from their lettered grid squares.

#include "coords/Proyecciones.h"
#include "coords/Utm_tm.h"

class TProyeccionTransversalMercator : public TProyeccionVirtual {
public:
    TProyeccionTransversalMercator() : TProyeccionVirtual(3) {}

    bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum) override;
    bool Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum) override;
    TProyeccionVirtual* Clona() const override;
    const char* Nombre_Corto() const override { return "Transversal Mercator"; }
    void Escribe_Params(DString& texto) const override;
    bool Lee_Params(const Vector<DString>& tokens) override;
    bool Lee_Params_Completos(const Vector<DString>& tokens) override;
    bool Lee_Params_WKT(const TItemXML& projcs, DString& error) override;
    void Lista_Params(TParamsProy& params, bool editor) override;
    bool Admite_Uso(bool) const override { return true; }
    void Limita_Rectangulo(TRectCoord& r) const override;
    // False for unusable parameters: not numbers, a scale factor that is not
    // positive, or an origin beyond the poles.
    bool Calcula() override;

    TParamsTM params;

protected:
    TProyeccionVirtual* Copia_TM(TProyeccionTransversalMercator* clon) const;
};

// Base of the fixed grids: parameters neither written, read nor offered.
class TProyeccionTM_Fija : public TParametrosFijos<TProyeccionTransversalMercator> {
protected:
    TProyeccionTM_Fija(int tipo, const TParamsTM& p, const char* datum);
};

class TProyeccion_TM_BNG : public TProyeccionTM_Fija {
public:
    TProyeccion_TM_BNG();
    TProyeccionVirtual* Clona() const override;
    const char* Nombre_Corto() const override { return "BGN (British National Grid)"; }
    bool Usa_Zona() const override { return true; }
    bool A_Punto_Zona(const vector3D& p, TPuntoProyZona& z) override;
    bool De_Punto_Zona(const TPuntoProyZona& z, vector3D& p) override;
};

class TProyeccion_TM_Irish : public TProyeccionTM_Fija {
public:
    TProyeccion_TM_Irish();
    TProyeccionVirtual* Clona() const override;
    const char* Nombre_Corto() const override { return "Irish Grid"; }
    bool Usa_Zona() const override { return true; }
    bool A_Punto_Zona(const vector3D& p, TPuntoProyZona& z) override;
    bool De_Punto_Zona(const TPuntoProyZona& z, vector3D& p) override;
};

class TProyeccionSuecia : public TProyeccionTM_Fija {
public:
    TProyeccionSuecia();
    TProyeccionVirtual* Clona() const override { return new TProyeccionSuecia; }
    const char* Nombre_Corto() const override { return "Swedish Grid"; }
};

// The Dutch grid as a transverse Mercator; its parameters may be edited.
class TProyeccionHolanda : public TProyeccionTM_Fija {
public:
    TProyeccionHolanda();
    TProyeccionVirtual* Clona() const override { return new TProyeccionHolanda; }
    const char* Nombre_Corto() const override { return "Dutch RD grid"; }
    void Lista_Params(TParamsProy& params, bool editor) override
    {
        TProyeccionTransversalMercator::Lista_Params(params, editor);
    }
};
