#pragma once
// The contest claim of a flight as its fields show it: the logbook library installs
// the scorer at start (until then a track has no claim); a track keeps its claim
// until its points or its stored claim route change.

#include <array>
#include <functional>

class DString;
class TVolGPS;

// One claim: the route kind and contest rule it was scored under, the scored
// distance in metres and the points (metres times the rule's factor; they read as
// kilometres times the factor).
struct TClaimVuelo {
    int tipo = -1; // -1: no route qualifies
    int regla = 0;
    double distancia = 0;
    double puntos = 0;
};

// Scores a flight's claim; false when it cannot be scored (too few points).
using TPuntuaClaim = std::function<bool(TVolGPS& track, TClaimVuelo& claim)>;

struct TServicioConcurso {
    TPuntuaClaim Puntua;
};

void Instala_Servicio_Concurso(const TServicioConcurso& servicio);
const TServicioConcurso& Servicio_Concurso();

// What a kept claim was scored from: the points and the stored claim route.
using TFirmaClaim = std::array<double, 6>;
TFirmaClaim Firma_Claim(TVolGPS& track);

// The track's claim: the kept one while the track is unchanged, else scored now by
// `puntua` (the installed scorer when none is given) and kept; false without a
// scorer or when the flight cannot be scored.
bool Claim_Track(TVolGPS& track, TClaimVuelo& claim, const TPuntuaClaim& puntua = {});
// Keeps a claim scored elsewhere (the optimisation frame) as the track's.
void Guarda_Claim_Track(TVolGPS& track, const TClaimVuelo& claim);

// Points as the program shows them: two decimals and the unit ("17.52 points").
DString Texto_Puntos_Concurso(double puntos);
