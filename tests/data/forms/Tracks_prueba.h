#pragma once
// Tracks made for the track forms' tests: points northwards from 6.5 E 45 N, one
// every `paso` seconds and about 11 m apart, climbing from 1000 m.

#include "base/Temps.h"
#include "data/Contenedor.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <memory>

inline std::unique_ptr<TVolGPS> Track_Prueba(int puntos, double paso = 1.0, bool altitudes = true,
                                             const TTempsUTC& inicio = TTempsUTC(2024, 7, 1, 10, 0, 0))
{
    auto track = std::make_unique<TVolGPS>(nullptr);
    for (int i = 0; i < puntos; i++) {
        auto* p = new TPuntVol(track.get());
        p->Posicion = TPuntoCoord(6.5f, float(45.0 + i * 0.0001));
        p->Hora = inicio;
        p->Hora.Suma_Segundos(TDifTemps(i * paso));
        if (altitudes) p->Pon_Altitudes(1000.0 + i);
        track->Anyadir_Punto(p, -1, false);
    }
    track->Recalculate(false);
    return track;
}

// A file attached to the point, named and described by the text.
inline void Adjunta_Nota(TVolGPS& track, int punto, const char* texto)
{
    TPuntVol& p = track.Punto(punto);
    if (!p.Adjuntos) p.Adjuntos = new TContenedor(&p);
    p.Adjuntos->Anyadir_Fitx(texto, 0, texto);
}
