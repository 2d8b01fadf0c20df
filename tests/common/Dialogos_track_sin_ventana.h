#pragma once
// The dialogs of the commands on one track answered without a window: a test queues
// the radio choices, the offsets and the start times; a dialog without a queued
// answer is cancelled. Installed while the object lives.

#include "app/view/Dialogos_track.h"
#include "base/Temps.h"
#include "tracks/Vol_gps.h"

#include <deque>
#include <utility>

class TDialogosTrackSinVentana : public TDialogosTrack {
public:
    TDialogosTrackSinVentana() { Instala_Dialogos_Track(this); }
    ~TDialogosTrackSinVentana() override { Instala_Dialogos_Track(nullptr); }
    TDialogosTrackSinVentana(const TDialogosTrackSinVentana&) = delete;
    TDialogosTrackSinVentana& operator=(const TDialogosTrackSinVentana&) = delete;

    std::deque<int> Elecciones;
    std::deque<TOffsetTrack> Offsets;
    std::deque<std::pair<TTempsUTC, double>> Tiempos; // start and speed in m/s
    bool Acepta_Union = false;
    int Opciones_Mostradas = 0;

    bool Pregunta_Radios(const Vector<DString>& opciones, int& indice, const char*) override
    {
        Opciones_Mostradas = opciones.Num();
        return Saca(Elecciones, indice) && indice >= 0 && indice < opciones.Num();
    }
    bool Offset_Track(const char*, TOffsetTrack& offset) override { return Saca(Offsets, offset); }
    bool Offset_Relieve(const char*, TOffsetTrack& offset, bool) override { return Saca(Offsets, offset); }
    // Variant 1 puts the other track's points after the target's, or before them
    // when it starts earlier; variant 2 takes its heart rate by time.
    bool Unir_Tracks(TVolGPS& destino, TVolGPS& unido, int variante) override
    {
        if (!Acepta_Union || unido.Num() == 0) return false;
        if (variante == 2) return destino.Une_Datos_Hora(unido, false);
        const bool al_final = destino.Num() == 0 || !(unido.Punto(0).Hora < destino.Punto(0).Hora);
        destino.Inserta_Puntos_Track(unido, 0, unido.Num() - 1, al_final, false);
        return true;
    }
    bool Tiempos_Track(TVolGPS& track) override
    {
        std::pair<TTempsUTC, double> t;
        if (!Saca(Tiempos, t)) return false;
        track.Asigna_Tiempos_Velocidad(t.first, t.second);
        track.Marca_Modificado();
        return true;
    }

private:
    template <class T> static bool Saca(std::deque<T>& cola, T& valor)
    {
        if (cola.empty()) return false;
        valor = cola.front();
        cola.pop_front();
        return true;
    }
};
