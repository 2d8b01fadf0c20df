#pragma once
// Colour ramps by value: a list of colour stops kept in ascending order of value,
// fixed at their own value or spread evenly over a range (free stops); a value
// between two stops gets the blend of their colours, one outside them the colour
// of the nearer end. A ramp draws its legend and is kept in a small binary file.
// TColorVariableHipsometrico is the ramp of elevation tints; the program has one,
// ColoresHipsometricos(), shared by the elevation drawing, the elevation filter
// and the relief options.

#include "base/Nom_fitx.h"
#include "base/Thread_ulx.h"
#include "base/Vectores_dg.h"
#include "drawing/Objetos_idc.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class IDC;
class TFicheroULX;
struct TRect;
struct TParadaFija;

// One stop: its colour, its own (fixed) value, the value worked out for a free
// stop, and whether it is fixed. Stops compare by the value in effect.
struct TColorDeg {
    TColorIG color;
    double valor_fijo = 0;
    double valor = 0;
    bool fijo = false;

    TColorDeg() = default;
    TColorDeg(TColorIG c, double v, bool fixed) : color(c), valor_fijo(v), valor(v), fijo(fixed) {}

    double Valor() const { return fijo ? valor_fijo : valor; }
    bool operator<(const TColorDeg& o) const { return Valor() < o.Valor(); }
    bool operator>(const TColorDeg& o) const { return Valor() > o.Valor(); }
    bool operator==(const TColorDeg& o) const { return !(*this < o) && !(*this > o); }
};

class TColorVariableParams {
public:
    // The stops, in ascending order of value; the relief options' editor changes
    // them in place.
    VectorPO<TColorDeg> colores{10, 10, true};
    double max = 0;
    double min = 0;
    // Held by every operation that changes or reads the stops, except the fast
    // lookup and its tables, and by the elevation filter for a whole tile.
    TCriticalSectionULX seccion;

    TColorVariableParams();
    virtual ~TColorVariableParams();
    TColorVariableParams(const TColorVariableParams&) = delete;
    TColorVariableParams& operator=(const TColorVariableParams&) = delete;

    // The class's own default ramp, and storing the ramp as that default.
    virtual void Pon_Defecto() {}
    virtual bool Graba_Defecto(DString& error);

    // Sets the range (in either order) and spreads the free stops over it.
    void Pon_Rango(double a, double b);
    TColorIG Retorna_Color(double v);

    // Integer lookup: the tables are built once (no lock is taken) and any change of
    // the stops through this class drops them.
    void Prepara_Tablas();
    TColorIG Retorna_Color_Rapido(int v) const;
    void Libera_Tablas();
    bool Tablas_Preparadas() const { return tablas_ != nullptr; }

    // The built-in ramps; none touches the range, so callers follow with Pon_Rango.
    void Inicia_Defecto();
    void Inicia_Hipsometrico(bool alturas);
    void Inicia_Termicas();
    // Ten free stops and eleven fixed ones (9 ... 19) of random colours; a seed of 0
    // takes one from the system.
    void Inicia_Paleta(uint32_t semilla = 0);
    void Inicia_Rojo_Verde();
    // The stops of the other ramp (not its range).
    void Copia_Colores(const TColorVariableParams& otra);
    // The land stops (above 1 m) moved in proportion so that they span the heights
    // from minimo to maximo, the sea stops kept: the whole ramp shows on any relief.
    // Nothing for a range under 1 m or a ramp of fewer than two land stops.
    void Estira_Tierra(double minimo, double maximo);

    // The ramp file: version 1, range, stops.
    bool Graba(const TStringNomFitx& fichero, DString& error);
    bool Lee(const TStringNomFitx& fichero, DString& error);
    // Reads an open file; nombre names it in the error text.
    bool Lee(TFicheroULX& f, const char* nombre, DString& error);

    // The legend of a data field; only the height of r is used, x positions are
    // fixed from the context's origin.
    void Dibuja_Leyenda(IDC& dc, const TRect& r, int campo);
    // The row at which the legend puts v.
    int Retorna_Y_Leyenda(const TRect& r, double v) const;

private:
    struct TTablas;
    void Borra_Colores();
    void Anyade(TColorIG c, double v, bool fixed);
    template <size_t N> void Pon_Paradas(const TParadaFija (&paradas)[N]);

    std::unique_ptr<TTablas> tablas_;
};

// The ramp of elevation tints; its default is the hypsometric ramp from 0 to 4000
// and it is kept in "ipsometric_colors.dat" of the settings folder.
class TColorVariableHipsometrico : public TColorVariableParams {
public:
    static constexpr const char* Nombre_Fichero = "ipsometric_colors.dat";

    // Reads the file of the settings folder, else the one of the program folder,
    // else takes the default.
    TColorVariableHipsometrico();
    void Pon_Defecto() override;
    bool Graba_Defecto(DString& error) override;
};

// The program's hypsometric ramp, made on first use.
TColorVariableHipsometrico& ColoresHipsometricos();
