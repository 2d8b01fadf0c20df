#pragma once
// The logbook's year and month nodes of the data tree: a year node holds its months,
// a month node points to the logbook's flights that took off in it. Both give the
// logbook's statistics over their period as their field values.

#include "base/Temps.h"
#include "data/Elemento_gps.h"

#include <memory>
#include <string>
#include <vector>

class TCabeceraVol;
class TLibro_de_Vuelos;

class TMesesLibroVol : public TElementoGPS {
public:
    TMesesLibroVol(TLibro_de_Vuelos* libro, const TTempsLocal& inicio);

    // The first instant of the month and of the month after it.
    const TTempsLocal& Inicio() const { return inicio_; }
    TTempsLocal Fin() const;
    bool Mismo_Mes(int anyo, int mes) const { return inicio_.Anyo == anyo && inicio_.Mes == mes; }

    void Retorna_Nombre(DString& texto) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    // Its flights ordered by take-off, equal times in logbook order.
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override { return int(Vuelos.size()); }
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;

    // In the logbook's order; not owned.
    std::vector<TCabeceraVol*> Vuelos;

private:
    TLibro_de_Vuelos* libro_;
    TTempsLocal inicio_;
};

class TAnysLibroVol : public TElementoGPS {
public:
    TAnysLibroVol(TLibro_de_Vuelos* libro, int anyo);

    int Anyo() const { return anyo_; }
    // The node of that month, made at its sorted place when missing.
    TMesesLibroVol& Mes(int mes);

    void Retorna_Nombre(DString& texto) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    // Its months that hold flights.
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;

    // Ascending, every month from the first take-off on, those without flights too.
    std::vector<std::unique_ptr<TMesesLibroVol>> Meses;

private:
    TLibro_de_Vuelos* libro_;
    int anyo_;
};

// The month's full name in the system's language, the separator and the year.
std::string Nombre_Mes_Anyo(const TTemps& t, const char* separador);
// The flights of each day of the month (day 1 first), each day in take-off order;
// the tree is rebuilt first.
std::vector<std::vector<TCabeceraVol*>> Vuelos_Dias_Mes(TLibro_de_Vuelos& libro, int anyo, int mes);
// A calendar label: the flight's text of the field, of field 112 when empty.
DString Texto_Calendario(TCabeceraVol& vuelo, int campo);
// Rows of a month's calendar with weeks starting on Monday: 4, 5 or 6.
int Filas_Calendario(int anyo, int mes);
