/*
 * Keeps a track's contest claim and scores it again only when six numbers taken from the track
 * differ from those stored beside the claim. Claim_Track compares them before it calls a scorer,
 * while Guarda_Claim_Track stores a claim made elsewhere under the current numbers. The default
 * scorer sits in one static object, replaced whole on installing.
 */
#include "tracks/Servicio_concurso.h"

#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

namespace {

// Line of the contest section: the unit of the points.
constexpr int Linea_Unidad_Puntos = 49;

TServicioConcurso& Instalado()
{
    static TServicioConcurso servicio;
    return servicio;
}

} // namespace

void Instala_Servicio_Concurso(const TServicioConcurso& servicio)
{
    Instalado() = servicio;
}

const TServicioConcurso& Servicio_Concurso()
{
    return Instalado();
}

TFirmaClaim Firma_Claim(TVolGPS& track)
{
    const int n = track.Num();
    // The -1 marks a track without a stored route, so that it differs from a route with 0 points.
    TFirmaClaim f{double(n), 0, 0, track.Distancia_Total, -1, 0};
    if (n > 0) {
        f[1] = track.Punto(0).Hora.A_Segundos_1970();
        f[2] = track.Punto(n - 1).Hora.A_Segundos_1970();
    }
    if (track.Ruta) {
        f[4] = track.Ruta->Num_Balizas();
        f[5] = track.Ruta->Retorna_Distancia_Total();
    }
    return f;
}

bool Claim_Track(TVolGPS& track, TClaimVuelo& claim, const TPuntuaClaim& puntua)
{
    const TFirmaClaim firma = Firma_Claim(track);
    if (track.Hay_Claim && track.Origen_Claim == firma) {
        claim = track.Claim;
        return true;
    }
    const TPuntuaClaim& p = puntua ? puntua : Servicio_Concurso().Puntua;
    // Scored into a local: a scorer that fails leaves the caller's claim and the kept one
    // untouched.
    TClaimVuelo nuevo;
    if (!p || !p(track, nuevo)) return false;
    track.Claim = claim = nuevo;
    track.Origen_Claim = firma;
    track.Hay_Claim = true;
    return true;
}

void Guarda_Claim_Track(TVolGPS& track, const TClaimVuelo& claim)
{
    track.Claim = claim;
    track.Origen_Claim = Firma_Claim(track);
    track.Hay_Claim = true;
}

DString Texto_Puntos_Concurso(double puntos)
{
    DString t;
    t.Formatea("%.2f %s", puntos * 0.001, IdiomaOLC.Texto(Linea_Unidad_Puntos));
    return t;
}
