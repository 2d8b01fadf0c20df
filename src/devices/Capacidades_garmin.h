#pragma once
// TProtCaps: what a Garmin receiver speaks, condensed from its protocol array or
// taken from "protocol.dat": the record kinds of waypoints, routes, tracks, almanac,
// date and live data, the link and transfer protocols, laps and courses.
// TListaProtsGarmin: the entries of "protocol.dat", read on the first lookup.

#include "base/Objeto_ulx.h"

#include <cstdint>

class TProtCaps : public TObjetoULX {
public:
    TProtCaps() { Inicializa(); }
    void Propiedades(TVecProps& props, int flags) override;
    const char* Nombre_Clase() const override { return "TProtCaps"; }

    // The defaults: a basic device (D100, A200 with D201, D300, D600, link 1).
    void Inicializa();
    // One protocol array entry: tag 'A', 'D' or 'L' and its number.
    void Actualiza(char tag, int numero);
    bool Tiene_Cursos() const { return Cursos != 0; }
    bool Tiene_Vueltas() const { return Vueltas != 0; }
    bool No_Es_A302() const { return A3XX != 302; }
    // "caps D1XX=.. D20X=.. A2XX=.. D30X=.. D31X=.. A3XX=.. A8XX=.. D80X=..".
    DString Texto() const;

    int32_t Producto = -1;
    int32_t D1XX = 100, D20X = 201, D21X = -1, D30X = 300, D31X = -1, D50X = -1, D60X = 600, D70X = -1,
            D80X = -1;
    int32_t L0XX = 1, A0XX = -1, A1XX = -1, A2XX = 200, A3XX = -1, A5XX = -1, A6XX = -1, A7XX = -1, A8XX = -1,
            A9XX = -1;
    uint8_t Vueltas = 0;
    uint8_t Cursos = 0;
};

class TListaProtsGarmin : public TObjetoULX {
public:
    TListaProtsGarmin() : Prots(50, 50, true) {}
    void Propiedades(TVecProps& props, int flags) override;

    // Reads the file (the program folder's "protocol.dat" when none is given);
    // throws TErrorPr when it cannot be read.
    void Carga(const char* ruta = nullptr);
    // The defaults with the product id, then every entry of that product in file
    // order (the last wins). Loads the file while the list is empty.
    void Busca(int32_t producto, TProtCaps& caps);

    VectorP<TProtCaps> Prots;
};

TListaProtsGarmin& Lista_Prots_Garmin();
