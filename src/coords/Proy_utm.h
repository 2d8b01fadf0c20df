#pragma once
// TProyeccionUTM: one zone of the UTM grid as a projection, with its zone and
// hemisphere. TProyeccionDefault: "Automatic", a UTM projection offered where the
// projection may be left to the program, stored without its zone.

#include "coords/Proyecciones.h"

class TProyeccionUTM : public TProyeccionVirtual {
public:
    TProyeccionUTM(int zona = 0, bool norte = true);

    void Escribe_Params(DString& texto) const override;
    bool Lee_Params(const Vector<DString>& tokens) override;
    bool Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum) override;
    bool Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum) override;
    TProyeccionVirtual* Clona() const override;
    const char* Nombre_Corto() const override { return "UTM"; }
    DString Nombre() const override;
    DString Nombre_Display() const override;
    void Lista_Params(TParamsProy& params, bool editor) override;
    bool Grados_a_Proyeccion_Zona(const TPuntoProy& punto, vector3D& p, int datum) override;
    bool Proyeccion_Zona_a_Grados(const vector3D& p, TPuntoProy& punto, int datum) override;
    bool Calcula() override;
    void Set_Zona(const char* zona) override;
    void Get_Zona(char* zona) const override;
    bool Es_Sistema_Display() const override { return true; }
    bool Admite_Uso(bool) const override { return true; }
    bool A_Punto_Zona(const vector3D& p, TPuntoProyZona& z) override;
    bool De_Punto_Zona(const TPuntoProyZona& z, vector3D& p) override;
    bool Usa_Zona() const override { return true; }
    bool Usa_Hemisferio() const override { return true; }
    void Limita_Rectangulo(TRectCoord& r) const override;
    void Zona_de_Punto(const TPuntoCoord& c) override;

    // A zone name such as "31N", "zone 31 S" or "31_north"; false for zone 0 or a
    // zone number beyond 60.
    bool Lee_Nombre_Zona(const char* texto);

    // The zone code (number, band) the conversions use.
    void Codigo_Zona(char* codigo) const
    {
        codigo[0] = char(zona);
        codigo[1] = banda;
    }
    bool Banda_Sur() const;

    uint8_t zona;
    char banda;
    bool norte;
};

class TProyeccionDefault : public TProyeccionUTM {
public:
    TProyeccionDefault(int zona = 0);

    bool Lee_Params(const Vector<DString>&) override { return true; }
    TProyeccionVirtual* Clona() const override;
    const char* Nombre_Corto() const override { return "Automatic"; }
    DString Nombre() const override;
    void Lista_Params(TParamsProy& params, bool editor) override;
    bool Es_Sistema_Display() const override { return false; }
    bool Admite_Uso(bool explicito) const override { return !explicito; }
};
