#pragma once
// TAlarmaCampo: optional upper and lower thresholds of a data field; the colouring
// of tracks by a field clamps its value range to the active ones.

struct TAlarmaCampo {
    bool Superior_Activa = false;
    double Superior = 0;
    bool Inferior_Activa = false;
    double Inferior = 0;

    // Limits a range to the active thresholds.
    void Limita(double& minimo, double& maximo) const
    {
        if (Superior_Activa && maximo > Superior) maximo = Superior;
        if (Inferior_Activa && minimo < Inferior) minimo = Inferior;
    }
};
