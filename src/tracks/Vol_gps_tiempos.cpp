// Times of a track: start, end, duration, local times, the point at a time or a
// distance, selections as point ranges, the interpolated state at a time, a new
// start date and the two-point summary track.
#include "tracks/Vol_gps.h"

#include "data/Campos.h"
#include "data/Thread_block_elem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Dos_Pi = 2 * std::numbers::pi;
// Vectors this short (metres, both components) give no direction.
constexpr double Vector_Minimo = 0.1;
constexpr double Gravedad = 9.8;

// Signed seconds, taken the same way round as in Retorna_Duracion: the later time goes first to
// get a positive result.
double Segundos(const TTemps& a, const TTemps& b)
{
    return TTemps::Diferencia(a, b).Segundos;
}

// f is not limited here: 0 gives a, 1 gives b, and a value outside 0 to 1 would extrapolate, so
// callers clamp it first.
double Interpola(double a, double b, double f)
{
    return a + (b - a) * f;
}

bool Con_Direccion(const vector2D& v)
{
    return std::fabs(v.x) > Vector_Minimo || std::fabs(v.y) > Vector_Minimo;
}

} // namespace

// --- Start, end and zone ---

TTempsUTC TVolGPS::Retorna_Hora_Inicio() const
{
    if (Puntos.Num() == 0) return TTempsUTC();
    // A valid Hora_Primer_Punto wins over the time of the first point, so the start can differ
    // from what Puntos holds.
    return Hora_Primer_Punto.Es_Valido() ? Hora_Primer_Punto : Puntos.Elem(0).Hora;
}

TTempsUTC TVolGPS::Retorna_Hora_Final() const
{
    return Puntos.Num() > 0 ? Puntos.Elem(Puntos.Num() - 1).Hora : TTempsUTC();
}

// Measured from Retorna_Hora_Inicio, so a valid Hora_Primer_Punto counts in the duration too; an
// empty track lasts 0.
TDifTemps TVolGPS::Retorna_Duracion() const
{
    if (Puntos.Num() == 0) return TDifTemps(0);
    return TTemps::Diferencia(Retorna_Hora_Final(), Retorna_Hora_Inicio());
}

// A zone set on the track holds for every time. Without one, a null time takes the PC's zone and
// any other time the zone worked out for that moment, so two points of one track may get different
// offsets.
TDifTemps TVolGPS::Zona_Horaria_En(const TTemps& utc)
{
    if (Hay_Zona_Horaria) return Zona_Horaria;
    return utc.Es_Nulo() ? Zona_Horaria_PC : Zona_Horaria_En_UTC(utc);
}

TTempsLocal TVolGPS::A_Hora_Local(const TTemps& utc)
{
    return TTempsLocal(utc, Zona_Horaria_En(utc));
}

TTempsLocal TVolGPS::Retorna_Hora_Inicio_Local()
{
    return A_Hora_Local(Retorna_Hora_Inicio());
}

TTempsLocal TVolGPS::Retorna_Hora_Final_Local()
{
    return A_Hora_Local(Retorna_Hora_Final());
}

void TVolGPS::Pon_Zona_Horaria(const TDifTemps& zona)
{
    // From here on Zona_Horaria_En answers with this zone whatever time it is given, null
    // included.
    Zona_Horaria = zona;
    Hay_Zona_Horaria = 1;
    Marca_Modificado();
}

TTempsLocal TVolGPS::Hora_Local_Punto(int indice)
{
    return A_Hora_Local(Hora_Punto(indice));
}

// --- Points by time and by distance ---

int TVolGPS::Busca_Punto_Distancia(double distancia)
{
    // Gives the first point at or beyond the distance, and the last point when none reaches it:
    // with points at 0, 40 and 90, both 50 and 200 give index 2. An empty track gives -1.
    const int n = Puntos.Num();
    for (int i = 0; i < n; i++)
        if (Puntos.Elem(i).Distancia >= distancia) return i;
    return n - 1;
}

bool TVolGPS::Indices_Seleccion(const TSeleccionTrack& s, int& primero, int& ultimo)
{
    // Both ends of the range are inclusive. They stay at -1 when there are no points or the
    // selection is empty.
    const int n = Puntos.Num();
    primero = ultimo = -1;
    if (n == 0 || s.Es_Vacia()) return false;
    // On a track with points the distance search always finds an index, so the cases after the
    // first return serve time selections only.
    if (s.Por_Distancia) {
        primero = Busca_Punto_Distancia(s.Distancia_Inicio);
        ultimo = Busca_Punto_Distancia(s.Distancia_Final);
    } else {
        primero = Busca_Punto_Hora(s.Hora_Inicio, false);
        ultimo = Busca_Punto_Hora(s.Hora_Final, false);
    }
    if (primero >= 0 && ultimo >= 0) return true;
    // Only the end was found, so the range opens at the first point.
    if (ultimo >= 0) {
        primero = 0;
        return true;
    }
    // Only the start was found, so the range runs to the last point.
    if (primero >= 0) {
        ultimo = n - 1;
        return true;
    }
    // Neither end was found: the whole track counts if the first point lies strictly between the
    // two times, otherwise nothing is selected.
    if (s.Hora_Inicio < Puntos.Elem(0).Hora && Puntos.Elem(0).Hora < s.Hora_Final) {
        primero = 0;
        ultimo = n - 1;
    }
    return false;
}

// The rectangle is not reset here, so a caller can gather several tracks or selections in the same
// one.
void TVolGPS::Extension_Seleccion(TRectCoord& rect, const TSeleccionTrack& s)
{
    if (!Tiene_Extension) return;
    for (int i = 0; i < Puntos.Num(); i++)
        if (Punto_En_Seleccion(i, s)) rect.Anyadir_Punto(Puntos.Elem(i).Posicion, 0, true);
}

// Both limits belong to the selection, by distance as well as by time. The index must exist, as it
// is not checked.
bool TVolGPS::Punto_En_Seleccion(int i, const TSeleccionTrack& s) const
{
    const TPuntVol& p = Puntos.Elem(i);
    return s.Por_Distancia ? p.Distancia >= s.Distancia_Inicio && p.Distancia <= s.Distancia_Final
                           : p.Hora >= s.Hora_Inicio && p.Hora <= s.Hora_Final;
}

int TVolGPS::Busca_Punto_Cercano(int desde, const TPuntoCoord& posicion, double maximo) const
{
    double d;
    const int i = Busca_Punto_Cercano(posicion, desde, d);
    // The limit is strict: a point exactly at maximo is refused. The distance is looked at only
    // once a point has been found.
    return i >= 0 && d < maximo ? i : -1;
}

// --- State at a time ---

bool TVolGPS::Interpola_Punto_Tiempo(const TTempsUTC& hora, TDatosPosTrack& r)
{
    // The airspeeds may come from the wind estimate.
    if (r.Mascara & TDatosPosTrack::Pide_Velocidad_Aire) Completa_Analisis();
    TThreadBlockElem hold(this, false);
    // Cleared before the test for an empty track, so these fields hold no values from an earlier
    // call. Other fields that the mask does not ask for keep what the caller left in them, once
    // past the first point.
    r.Rumbo = r.Inclinacion = r.Pulso = r.Valor_Campo = 0;
    r.Adjuntos = nullptr;
    const int n = Puntos.Num();
    if (n == 0) return false;
    const int i = Busca_Punto_Hora(hora, true);
    r.Despues_Final = 0;
    // There is no earlier point to interpolate from, so the first point's own values are given
    // whatever the mask asks, with both speeds at 0 and Interpolado at 0 to tell the caller.
    if (i < 1) {
        const TPuntVol& p = Puntos.Elem(0);
        r.Interpolado = 0;
        r.Posicion = p.Posicion;
        r.Altitud_GPS = p.Altitud_GPS;
        r.Altitud_Baro = p.Altitud_Baro;
        r.Altitud_Suelo = p.Altitud_Suelo;
        r.Vario = Retorna_Vario(0);
        r.Velocidad_Aire = r.Velocidad = 0;
        return true;
    }
    r.Interpolado = 1;
    const TPuntVol& a = Puntos.Elem(i - 1);
    const TPuntVol& b = Puntos.Elem(i);
    const double t0 = a.Hora.A_Segundos_1970(), t1 = b.Hora.A_Segundos_1970();
    double t = hora.A_Segundos_1970();
    // Past the last point the state stays that of the last point.
    if (t > t1) {
        // The flag has one second of tolerance: with the last point at 100, a time of 100.5 is
        // held at 100 without it, while 102 is held and flagged.
        r.Despues_Final = t1 + 1 < t;
        t = t1;
    }
    // Within the leg; times that go back (the point before lies after the time) give
    // the earlier point rather than a state beyond the leg.
    const double f = t1 > t0 ? std::clamp((t - t0) / (t1 - t0), 0.0, 1.0) : 0;
    const int m = r.Mascara;
    if (m & TDatosPosTrack::Pide_Inclinacion) {
        // Bank angle from the sideways acceleration against gravity: a lateral value of 9.8 gives
        // atan(1), about 0.785 radians. It is worked out at both points and the angles are
        // interpolated.
        auto inclinacion = [&](int k) {
            double radio, lateral, tangencial;
            vector3D acel;
            Retorna_Aceleraciones(k, radio, lateral, tangencial, false, acel);
            return std::atan(lateral / Gravedad);
        };
        r.Inclinacion = Interpola(inclinacion(i - 1), inclinacion(i), f);
    }
    if (m & TDatosPosTrack::Pide_Posicion)
        r.Posicion = TPuntoCoord(float(Interpola(a.Posicion.longitud, b.Posicion.longitud, f)),
                                 float(Interpola(a.Posicion.latitud, b.Posicion.latitud, f)));
    if (m & TDatosPosTrack::Pide_Altitud_Suelo) r.Altitud_Suelo = Interpola(a.Altitud_Suelo, b.Altitud_Suelo, f);
    if (m & TDatosPosTrack::Pide_Altitud_GPS) r.Altitud_GPS = Interpola(a.Altitud_GPS, b.Altitud_GPS, f);
    if (m & TDatosPosTrack::Pide_Altitud_Baro) r.Altitud_Baro = Interpola(a.Altitud_Baro, b.Altitud_Baro, f);
    if (m & TDatosPosTrack::Pide_Velocidad_Aire)
        r.Velocidad_Aire = Interpola(a.Velocidad_Aire, b.Velocidad_Aire, f);
    if (m & TDatosPosTrack::Pide_Pulso) r.Pulso = Interpola(a.Pulso(), b.Pulso(), f);
    if (m & TDatosPosTrack::Pide_Velocidad)
        r.Velocidad = Interpola(Retorna_Velocidad(i - 1), Retorna_Velocidad(i), f);
    if (m & TDatosPosTrack::Pide_Vario) r.Vario = Interpola(Retorna_Vario(i - 1), Retorna_Vario(i), f);
    if (m & TDatosPosTrack::Pide_Campo) {
        TValCampo va, vb;
        Retorna_Val_Campo_Punto(int(r.Id_Campo), i - 1, va, true, false);
        Retorna_Val_Campo_Punto(int(r.Id_Campo), i, vb, true, false);
        r.Valor_Campo = Interpola(va.valor, vb.valor, f);
    }
    // Attachments of the leg's first point come first, with Tiempo_Tramo at 0. Failing those, the
    // section's starting point supplies them, and the time is counted from that point to the
    // requested hour, not the held t, so it goes on growing after the track's end.
    if (m & TDatosPosTrack::Pide_Adjuntos) {
        r.Tiempo_Tramo = 0;
        r.Adjuntos = a.Adjuntos;
        if (!r.Adjuntos) {
            const int k = Busca_Inicio_Tramo(i - 1);
            if (Puntos.Existe(k)) {
                const TPuntVol& inicio = Puntos.Elem(k);
                if (inicio.Datos_Tramo) r.Adjuntos = inicio.Datos_Tramo->Adjuntos;
                r.Tiempo_Tramo = Segundos(hora, inicio.Hora);
            }
        }
    }
    // Heading: the leg's direction, blended towards the neighbouring leg's beyond
    // the middle of the leg.
    vector2D d(0, 0);
    a.Posicion.Vector_Metros(b.Posicion, d);
    if (!(std::fabs(d.x) > Vector_Minimo || (std::fabs(d.y) > Vector_Minimo && (m & TDatosPosTrack::Pide_Rumbo))))
        return true;
    // Radians from the x axis toward the y axis, between -pi and pi; the result is brought to 0 to
    // 2 pi only at the end.
    const double angulo = std::atan2(d.y, d.x);
    const double medio = (t0 + t1) / 2;
    // The blend runs from the middle of one leg to the middle of the next. With points at 0, 10,
    // 20 and 30, a time of 14 on the second leg blends between 5 and 15, so g is 0.9 toward this
    // leg's own heading. At the middle itself both sides give that heading, so there is no jump.
    int desde = -1;
    double inicio_mezcla = 0, fin_mezcla = 0;
    if (t < medio && i >= 2) {
        desde = i - 2;
        inicio_mezcla = (Puntos.Elem(i - 2).Hora.A_Segundos_1970() + t0) / 2;
        fin_mezcla = medio;
    } else if (t >= medio && i + 1 < n) {
        desde = i;
        inicio_mezcla = medio;
        fin_mezcla = (t1 + Puntos.Elem(i + 1).Hora.A_Segundos_1970()) / 2;
    }
    r.Rumbo = angulo;
    if (desde >= 0) {
        vector2D e(0, 0);
        Puntos.Elem(desde).Posicion.Vector_Metros(Puntos.Elem(desde + 1).Posicion, e);
        if (Con_Direccion(e)) {
            const double otro = std::atan2(e.y, e.x);
            const double de = t < medio ? otro : angulo;
            double a_ = t < medio ? angulo : otro;
            const double span = fin_mezcla - inicio_mezcla;
            const double g = span > 0 ? std::clamp((t - inicio_mezcla) / span, 0.0, 1.0) : 0;
            // Turns the short way round. From 3.0 to -3.0 the target becomes 3.283 and delta
            // 0.283; from -3.0 to 3.0 the delta of 6 becomes -0.283. Without this the heading
            // would swing through almost a full turn.
            if (a_ < de) a_ += Dos_Pi;
            double delta = a_ - de;
            if (delta > std::numbers::pi) delta = -(Dos_Pi - delta);
            r.Rumbo = de + delta * g;
        }
    }
    if (r.Rumbo < 0) r.Rumbo += Dos_Pi;
    // Exactly 2 pi, which rounding can produce, and a NaN both end as 0, so the result stays below
    // a full turn.
    if (!(r.Rumbo >= 0 && r.Rumbo < Dos_Pi)) r.Rumbo = 0;
    return true;
}

// --- New date and summary track ---

void TVolGPS::Pon_Fecha_Inicio(const TTemps& fecha)
{
    // Times of day: a point earlier in the day than the one before has passed a
    // midnight, whatever dates the points carried.
    auto del_dia = [](const TTemps& t) { return t.Hora * 3600.0 + t.Minuto * 60.0 + t.Segundos; };
    TTemps dia = fecha;
    double anterior = 0;
    for (int i = 0; i < Puntos.Num(); i++) {
        TPuntVol& p = Puntos.Elem(i);
        const double antes = del_dia(p.Hora);
        // With 5 June as the start date, points at 23:50 and 00:10 get 5 and 6 June. Equal times
        // do not change the day.
        if (i > 0 && antes < anterior) {
            TDifTemps un_dia;
            un_dia.Set_Dias(1);
            dia.Suma_Segundos(un_dia);
        }
        anterior = antes;
        // Only the date is replaced; the time of day, which the midnight test relies on, stays.
        p.Hora.Dia = dia.Dia;
        p.Hora.Mes = dia.Mes;
        p.Hora.Anyo = dia.Anyo;
    }
    Sin_Hora = 0;
    Datos_Originales = 0;
    Marca_Modificado();
    // Comes last, so that the recalculation works with the new dates and the flags set above.
    Recalculate();
}

void TVolGPS::Crea_Resumen(const TTempsUTC& inicio, const TDifTemps& duracion)
{
    // Two points are the least that carry a duration: the first at the start, the second that much
    // later, both with made-up positions. They are appended, so the track is expected to have no
    // points yet.
    for (int k = 0; k < 2; k++) {
        auto* p = new TPuntVol(this);
        p->Hora = inicio;
        if (k == 1) p->Hora.Suma_Segundos(duracion);
        p->Pon_Posicion_Ficticia();
        Anyadir_Punto(p, -1, false);
    }
    Solo_Resumen = 1;
    Marca_Modificado();
    Recalculate();
    // Set after Recalculate, so that this value is the one that stays.
    Altitud_Minima = 0;
}

// --- Selections ---

void TSeleccionTrack::Normaliza()
{
    // Only distances are put in order; the times of a time selection stay as given.
    if (Por_Distancia && Distancia_Inicio > Distancia_Final) std::swap(Distancia_Inicio, Distancia_Final);
}

// A time selection is empty when its start is null, whatever its end. By distance it needs a start
// of 0 or more and below the end, so equal limits are empty, and so are reversed ones until
// Normaliza has run. The negated test also makes a NaN count as empty.
bool TSeleccionTrack::Es_Vacia() const
{
    if (!Por_Distancia) return Hora_Inicio.Es_Nulo();
    return !(Distancia_Inicio >= 0 && Distancia_Inicio < Distancia_Final);
}
