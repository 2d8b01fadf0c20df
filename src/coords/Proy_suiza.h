#pragma once
// TProyeccionSuiza: the Swiss grid, by the polynomial series of the Swiss federal
// survey between CH-1903 geographic coordinates and grid metres.

#include "coords/Proyecciones.h"

class TProyeccionSuiza : public TProyeccionVirtual {
public:
    TProyeccionSuiza();

    bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum) override;
    bool Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum) override;
    TProyeccionVirtual* Clona() const override { return Copia_Base(new TProyeccionSuiza); }
    const char* Nombre_Corto() const override { return "Swiss Grid"; }
    bool Lee_Params_WKT(const TItemXML& projcs, DString& error) override;
    bool Es_Sistema_Display() const override { return true; }
    bool Admite_Uso(bool) const override { return true; }
    void Limita_Rectangulo(TRectCoord& r) const override;
};
