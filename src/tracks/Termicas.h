#pragma once
// Thermals: circling climbs found by the flight analysis. A thermal fits one circle
// per full turn (centre, radius, climb) and derives from them and from its points
// the turns, climb, mean radius, drift and tilt.

#include "tracks/Tramos_track.h"

// One fitted circle: the mean position of a turn's points.
class TPuntTermica {
public:
    TPuntoCoord Centro;
    TTempsUTC Hora;    // of the point that closed the turn
    double Ascenso = 0; // m/s
    double Radio = 0;   // m
};

// Replaces the radii that stray from the others (squared deviation at or above
// the mean squared deviation) by the mean of the rest; nothing under three values.
void Suaviza_Radios(const VectorP<double>& radios);

class TTermica : public TTramoTrack {
public:
    explicit TTermica(TVolGPS* vol);

    // Fills the thermal from a copy track of its points whose first point is point
    // `inicio` of the flight.
    void Ajusta_Termica(TVolGPS& copia, int inicio);
    // Closes the turn from point k to point e of the copy: a new circle; k becomes e.
    void Anyade_Vuelta(int& k, int e, TVolGPS& copia);

    void Pinta_Marca(IDCcoord& dc) override;
    void Retorna_Nombre(DString& texto) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    void Retorna_Campos(TCampos& campos) override;
    int Modos_Arrastre(int modo) override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;

    VectorP<TPuntTermica> Puntos_Termica{100, 100, true};
    int32_t Num_Vueltas = 0;
    int32_t Vueltas_Positivas = 0;
    int32_t Vueltas_Negativas = 0;
    double Velocidad_Deriva = 0;
    double Radio_Medio = 0;
    double Rumbo_Deriva = 0;
    double Inclinacion = 0;
};
