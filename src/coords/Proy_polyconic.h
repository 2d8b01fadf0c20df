/*
 * Declares a projection whose only parameter of its own is the central meridian: the text readers
 * and the editor list change it in degrees, and both conversions measure longitude from it.
 */
#pragma once
// TProyeccionPolyconic: the American polyconic projection on a sphere of the datum's
// semi-major axis, with an editable central meridian.

#include "coords/Proyecciones.h"

class TProyeccionPolyconic : public TProyeccionVirtual {
public:
    TProyeccionPolyconic() : TProyeccionVirtual(18) {}

    bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum) override;
    bool Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum) override;
    bool Calcula() override;
    TProyeccionVirtual* Clona() const override;
    const char* Nombre_Corto() const override { return "Polyconic"; }
    void Escribe_Params(DString& texto) const override;
    bool Lee_Params(const Vector<DString>& tokens) override;
    bool Lee_Params_Completos(const Vector<DString>& tokens) override;
    void Lista_Params(TParamsProy& params, bool editor) override;
    bool Admite_Uso(bool) const override { return true; }
    void Limita_Rectangulo(TRectCoord& r) const override;

    double meridiano_central = 0.0;
    // Derived from meridiano_central by Calcula, so code that writes the degrees directly must
    // call Calcula to keep the two equal.
    double meridiano_central_rad = 0.0;
};
