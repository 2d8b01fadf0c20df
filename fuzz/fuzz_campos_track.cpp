// Tracks of any points through recalculation, every whole-track field, the per-point
// fields at a few points, the state at times around each point and edited values.
// Input: an edited text on the first line, then one point a line: longitude,
// latitude, altitude, seconds from the start, joined (0/1), stored heading, speed
// and vertical speed (missing words keep the point's defaults).
#include "data/Campos.h"
#include "tracks/Campos_track.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Entorno_fuzz_balizas.h"

namespace {

// Input lines past this many accepted points are ignored, which bounds the work of one run.
constexpr int Max_Puntos = 3000;

// Runs on the freshly recalculated track and again after the edits, so no edited value may break
// the distances or the interpolation either. The track may be empty.
void Comprueba(TVolGPS& t)
{
    if (!std::isfinite(t.Distancia_Total) || t.Distancia_Total < 0) std::abort();
    for (int i = 1; i < t.Num(); i++)
        if (t.Punto(i).Distancia < t.Punto(i - 1).Distancia) std::abort();
    TValCampo v;
    for (int32_t id : Ids_Campos_Track()) t.Retorna_Val_Campo_Global(id, v, false, true);
    // Samples at most seven points whatever the length: 3000 points give a step of 429 and indexes
    // 0 to 2574, while 5 points give a step of 1 and all are visited.
    const int paso = t.Num() / 7 + 1;
    for (int i = 0; i < t.Num(); i += paso) {
        for (int id : {1, 2, 3, 8, 9, 10, 15, 16, 26, 27, 28, 31, 33, 35, 40, 60, 217, 1301})
            t.Retorna_Val_Campo_Punto(id, i, v, false, true);
        TDatosPosTrack d;
        d.Mascara = -1;
        d.Id_Campo = 3;
        // Times before, at and after the point; around the first and last points they can fall
        // outside the track, and the interpolation must still succeed.
        for (double s : {-1.5, 0.0, 0.5, 1.5}) {
            TTempsUTC h = t.Punto(i).Hora;
            h.Suma_Segundos(TDifTemps(s));
            if (!t.Interpola_Punto_Tiempo(h, d)) std::abort();
            // Negating the range makes a NaN heading abort too, since its comparisons are false.
            if (!(d.Rumbo >= 0 && d.Rumbo < 7)) std::abort();
        }
    }
    int a, b;
    bool fino;
    // With no points the range passed is 0 to -1.
    t.Cuenta_Giros(0, t.Num() - 1, a, b, fino);
    double minimo, maximo;
    t.Rango_Campo(3, minimo, maximo, true, -1, -1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    const std::string texto(reinterpret_cast<const char*>(data), size);
    // Without a newline the whole input is the edited text and the track stays empty.
    size_t inicio = texto.find('\n');
    const std::string editado = texto.substr(0, inicio);
    TVolGPS t(nullptr);
    const TTempsUTC base(2024, 7, 3, 9, 0, 0);
    while (inicio != std::string::npos && t.Num() < Max_Puntos) {
        const size_t fin = texto.find('\n', inicio + 1);
        const std::string linea = texto.substr(inicio + 1, fin == std::string::npos ? std::string::npos : fin - inicio - 1);
        // Advances before any `continue`, or a rejected line would be read forever.
        inicio = fin;
        double lon, lat, alt = -9000, s = 0, rumbo = -1, velocidad = 0, vario = -1000;
        int conectado = 1;
        if (std::sscanf(linea.c_str(), "%lf %lf %lf %lf %d %lf %lf %lf", &lon, &lat, &alt, &s, &conectado, &rumbo,
                        &velocidad, &vario) < 2)
            continue;
        // sscanf accepts "nan" and "inf", so positions are filtered here, before narrowing to
        // float.
        if (!std::isfinite(lon) || !std::isfinite(lat) || std::fabs(lon) > 180 || std::fabs(lat) > 90) continue;
        // An unusable time falls back to the base time and keeps the point; times may repeat or
        // run backwards.
        if (!std::isfinite(s) || std::fabs(s) > 1e9) s = 0;
        auto* p = new TPuntVol(&t);
        p->Posicion = TPuntoCoord(float(lon), float(lat));
        p->Hora = base;
        p->Hora.Suma_Segundos(TDifTemps(s));
        if (std::isfinite(alt)) p->Pon_Altitudes(alt);
        p->Conectado = conectado != 0;
        p->Rumbo = Float_Acotado(rumbo);
        p->Velocidad = Float_Acotado(velocidad);
        p->Vario = Float_Acotado(vario);
        t.Anyadir_Punto(p, -1, false);
    }
    t.Campos_Punto.Anyadir_Campo_IGC(16, 3);
    t.Campos_Punto.Anyadir_Campo_IGC(94, 3);
    t.Recalculate();
    Comprueba(t);
    for (int id : {103, 108, 110, 160, 178})
        t.Asigna_Val_Campo_Texto(id, editado.c_str(), std::atof(editado.c_str()));
    t.Crea_Resumen(base, TDifTemps(60));
    t.Asigna_Val_Campo_Texto(110, editado.c_str(), 0);
    Comprueba(t);
    return 0;
}
