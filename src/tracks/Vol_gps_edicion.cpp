// Edits of a whole track: inserting another track's points, pauses and splitting,
// segments started, deleted and removed, erroneous points, deleting points (a
// selection among them), subtracks, merging another track's data by time,
// synchronising two tracks, trimming the stationary ends, moving every point,
// datum changes and the logger texts of a device.

#include "tracks/Vol_gps.h"

#include "drawing/Colores_idc.h"
#include "tracks/Quita_marcados.h"

#include <algorithm>
#include <cmath>

namespace {

// Edits a track in place, or builds new tracks out of ranges of its points. Bulk deletions first
// mark one char per point and then remove the marked points in one pass, so indexes stay valid
// while the marks are made. An edit ends by flagging the track as modified, dealing with its IGC
// signature where the edit calls for it, and recalculating the derived values. Later steps read
// those values, such as the cumulative distance behind the search for erroneous points. Segments
// hang on two fields of a point: Conectado, zero where the line breaks, and Datos_Tramo, non-null
// where a segment starts.
constexpr double Pausa_Segundos = 600.0;
constexpr int Tamanyo_Pieza_Minimo = 250;
constexpr double Tramo_Corto_Metros = 100.0;
constexpr int Maximo_Sorteos_Color = 100;
// Points earlier than this are listed as erroneous in a track whose times span
// more than 1780 days.
constexpr double Lapso_Maximo_Segundos = 153792000.0;
constexpr double Velocidad_Salida_Imposible = 55.5556; // 200 km/h
constexpr double Velocidad_Imposible = 400.0;
constexpr double Salto_Maximo = 500000.0;
constexpr double Altitud_Imposible = 10000.0;
// Synchronised tracks last at least 5 minutes once trimmed, within a minute of each other.
constexpr double Duracion_Sincronizable = 300.0;
constexpr double Diferencia_Sincronizable = 60.0;
// A point is stationary within a 150 m box, below 5 km/h and 2 m/s of climb or sink.
constexpr double Caja_Parado_Metros = 150.0;
constexpr double Velocidad_Parado = 25.0 / 18.0;
constexpr double Vario_Parado = 2.0;

// Positive when b is later than a. Callers that must also catch times running backwards take the
// absolute value.
double Segundos_Entre(const TPuntVol& a, const TPuntVol& b)
{
    return TTemps::Diferencia(b.Hora, a.Hora).Segundos;
}

} // namespace

// Expects one mark per point, in the order of Puntos. It neither flags the change nor
// recalculates: each caller does that afterwards.
void TVolGPS::Quita_Puntos(const std::vector<char>& borrar)
{
    Quita_Marcados(Puntos, borrar);
}

void TVolGPS::Quita_Desde(int a)
{
    // Not the vector's truncation, which leaves a block of points as it is.
    std::vector<char> borrar(Puntos.Num(), 0);
    // The clamp makes a negative index remove the whole track and an index past the end remove
    // nothing. With 10 points and a = 7, points 7, 8 and 9 are marked.
    std::fill(borrar.begin() + std::clamp(a, 0, Puntos.Num()), borrar.end(), 1);
    Quita_Puntos(borrar);
}

// --- Points of another track ---

void TVolGPS::Inserta_Puntos_Track(const TVolGPS& origen, int primero, int ultimo, bool al_final, bool invertido)
{
    const int m = origen.Num();
    // Has to come before the clamps below, whose upper bound would be -1 for an empty source.
    if (m == 0) return;
    origen.Completa_Origen();
    primero = std::clamp(primero, 0, m - 1);
    ultimo = std::clamp(ultimo, 0, m - 1);
    Crea_Datos_Tramo_Inicial();
    TVolGPS copia(nullptr);
    origen.Copia_Tramo(copia, 0, -1);
    // Inverting happens on the copy because the source is const. The range first to last is
    // applied afterwards, so with invertido it counts points in the copy's order, not the
    // source's.
    if (invertido) copia.Invierte();
    copia.Crea_Datos_Tramo_Inicial();
    if (al_final) {
        const int desde = Puntos.Num();
        for (int i = primero; i <= ultimo; i++) Anyadir_Punto(new TPuntVol(this, copia.Punto(i)), -1, false);
        // Breaks the line between the old last point and the first one appended, which would
        // otherwise be joined across the gap.
        if (Puntos.Existe(desde)) Puntos.Elem(desde).Conectado = 0;
    } else {
        // When inserting in front, the break belongs on the old first point, so it is set before
        // that point's index moves. The counter k then places the new points at 0, 1, 2 and so on,
        // keeping their order.
        if (Puntos.Num() > 0) Puntos.Elem(0).Conectado = 0;
        for (int i = primero, k = 0; i <= ultimo; i++, k++)
            Anyadir_Punto(new TPuntVol(this, copia.Punto(i)), k, false);
    }
    Anula_Firma_IGC();
    Absorbe_Datos_Tramo_Inicial();
    Marca_Modificado();
    Recalculate();
}

// --- Pauses and splitting ---

bool TVolGPS::Tiene_Pausas() const
{
    // Uses the same bounds and test as mode 0 of Divide, so true here means that Divide would cut
    // at least once. A pause needs both a break in the line and a gap above 600 s in either
    // direction; exactly 600 s is not one.
    for (int i = 1; i < Puntos.Num() - 2; i++) {
        const TPuntVol& p = Puntos.Elem(i);
        if (!p.Conectado && std::fabs(Segundos_Entre(Puntos.Elem(i - 1), p)) > Pausa_Segundos) return true;
    }
    return false;
}

// Leaves this track untouched and adds the pieces to lista, which is not emptied first. Mode 0
// cuts at pauses, mode 1 by number of points and mode 2 by segments; another mode adds nothing.
void TVolGPS::Divide(int modo, VectorP<TVolGPS>& lista, int tamanyo) const
{
    const int n = Puntos.Num();
    auto pieza = [&](int a, int b, bool color_nuevo) {
        auto* t = new TVolGPS(nullptr);
        Copia_Tramo(*t, a, b);
        if (color_nuevo) t->Asigna_Color_Siguiente();
        t->Recalculate();
        lista.Inserta(t);
    };
    if (modo == 0) {
        int c = 0;
        for (int i = 1; i < n - 2; i++) {
            const TPuntVol& p = Puntos.Elem(i);
            if (p.Conectado || std::fabs(Segundos_Entre(Puntos.Elem(i - 1), p)) <= Pausa_Segundos) continue;
            pieza(c, i - 1, true);
            c = i;
        }
        // The last piece keeps the copied colour, so a track without pauses yields one copy with
        // its colour unchanged.
        if (n > 0) pieza(c, n - 1, false);
    } else if (modo == 1) {
        // The minimum size also keeps paso, the divisor below, well above zero. A size out of
        // range leaves the list as it was.
        if (tamanyo < Tamanyo_Pieza_Minimo || tamanyo > n) return;
        // One less than the size because neighbouring pieces share their border point, which
        // leaves no gap in the line. With 1000 points and a size of 251 the step is 250, giving
        // 0-250, 250-500, 500-750 and 750-999.
        const int paso = tamanyo - 1;
        const int cuantas = (n - 1) / paso;
        for (int j = 0; j <= cuantas; j++) {
            const int a = paso * j;
            if (a > n - 1) break;
            pieza(a, std::min(n - 1, paso * (j + 1)), true);
        }
    } else if (modo == 2) {
        for (int a = 0; a < n;) {
            const int b = std::min(Busca_Fin_Tramo(a), n - 1);
            pieza(a, b, true);
            a = b + 1;
        }
    }
}

// --- Segments ---

void TVolGPS::Parte_Tramo(int a)
{
    // A point that is not connected already begins a stretch of its own, so there is nothing to
    // split there.
    if (a <= 1 || !Puntos.Existe(a) || !Puntos.Elem(a).Conectado) return;
    // The point is duplicated: the original ends the old segment and the copy, at the same place,
    // starts the new one.
    auto* copia = new TPuntVol(this, Puntos.Elem(a));
    copia->Conectado = 0;
    TDatosTramoTrack& datos = copia->Tramo();
    Anyadir_Punto(copia, a + 1, false);
    Vector<uint32_t> usados;
    // Collects the colours of the segment before and the segment after the new one. The new point
    // itself is skipped, since its colour is still to be chosen.
    for (int k : {Busca_Inicio_Tramo(a), Busca_Fin_Tramo(a + 1) + 1})
        if (k != a + 1 && Puntos.Existe(k) && Puntos.Elem(k).Datos_Tramo)
            usados.Anyadir(Puntos.Elem(k).Datos_Tramo->Color);
    uint32_t color = Color_Basico_Siguiente_No_Blanco().color;
    // Redraws while the colour matches a neighbour, up to 99 times. The limit ends the search even
    // if the palette keeps giving repeated colours; the last draw is then kept.
    for (int sorteo = 1; sorteo < Maximo_Sorteos_Color; sorteo++) {
        bool repetido = false;
        for (int j = 0; j < usados.Num(); j++) repetido |= usados.Elem(j) == color;
        if (!repetido) break;
        color = Color_Basico_Siguiente_No_Blanco().color;
    }
    datos.Color = color;
    Crea_Datos_Tramo_Inicial();
    Recalculate();
    Marca_Modificado();
}

void TVolGPS::Borra_Tramo(int i)
{
    const int n = Puntos.Num();
    if (n == 0) return;
    const int s = Busca_Inicio_Tramo(i);
    // Looks for the next segment start after i. With starts at 0, 4 and 7 in 10 points, i = 5
    // stops at 7 and steps back, so points 4 to 6 go.
    int e = std::max(i, 0) + 1;
    while (e < n - 1 && !Puntos.Elem(e).Datos_Tramo) e++;
    // The search halts at the last point without testing it. That point is spared when it starts a
    // segment of its own and removed when it belongs to this one.
    if (e < n - 1)
        e--;
    else if (e == n - 1 && Puntos.Elem(e).Datos_Tramo)
        e--;
    // Needed when i is the last point, where the search begins one past the end.
    e = std::min(e, n - 1);
    std::vector<char> borrar(n, 0);
    for (int k = s; k <= e; k++) borrar[k] = 1;
    Quita_Puntos(borrar);
    Recalculate();
    Absorbe_Datos_Tramo_Inicial();
    Marca_Modificado();
}

void TVolGPS::Quita_Inicios_Tramo(bool solo_cortos)
{
    for (int i = 1; i < Puntos.Num(); i++) {
        TPuntVol& p = Puntos.Elem(i);
        p.Conectado = 1;
        if (!p.Datos_Tramo) continue;
        if (solo_cortos) {
            const double d = Puntos.Elem(i - 1).Posicion.Distancia(p.Posicion, 1);
            // Written as a negated range so that a negative or NaN distance also keeps the segment
            // start.
            if (!(d >= 0 && d < Tramo_Corto_Metros)) continue;
        }
        delete p.Datos_Tramo;
        // Must be cleared after the delete, since a non-null pointer is what marks a segment start
        // elsewhere.
        p.Datos_Tramo = nullptr;
    }
    Marca_Modificado();
    Absorbe_Datos_Tramo_Inicial();
    Recalculate();
}

// --- Erroneous points ---

void TVolGPS::Busca_Puntos_Erroneos(Vector<int32_t>& lista)
{
    lista.Vacia();
    const int n = Puntos.Num();
    if (n == 0) return;
    std::vector<char> erroneo(n, 0);
    // The extremes are searched for, not read from the ends, because a wrong time can sit anywhere
    // in the track.
    TTempsUTC primera = Puntos.Elem(0).Hora, ultima = primera;
    for (int i = 1; i < n; i++) {
        const TTempsUTC& h = Puntos.Elem(i).Hora;
        if (h < primera) primera = h;
        if (h > ultima) ultima = h;
    }
    if (TTemps::Diferencia(ultima, primera).Segundos > Lapso_Maximo_Segundos) {
        const TTempsUTC limite(1985, 1, 1, 1, 1, 1);
        // Old dates are marked only when the span is implausible. A track recorded entirely before
        // 1985 keeps its points, while one stray 1980 date among points of 2010 is caught.
        for (int i = 0; i < n; i++) erroneo[i] |= Puntos.Elem(i).Hora < limite;
    }
    for (int q = 0; q < n; q++) {
        const TPuntVol& p = Puntos.Elem(q);
        double tramo_atras = 0, tramo_delante = 0, v_atras = 0, v_delante = 0;
        if (q > 0) {
            tramo_atras = p.Distancia - Puntos.Elem(q - 1).Distancia;
            // The floor on the time avoids dividing by zero and turns backward times into a short
            // positive interval. It is 1 s behind and 0.1 s ahead: 30 m in 0 s counts as 30 m/s
            // behind but 300 m/s ahead.
            v_atras = tramo_atras / std::max(1.0, Segundos_Entre(Puntos.Elem(q - 1), p));
        }
        if (q < n - 1) {
            tramo_delante = Puntos.Elem(q + 1).Distancia - p.Distancia;
            v_delante = tramo_delante / std::max(0.1, Segundos_Entre(p, Puntos.Elem(q + 1)));
        }
        // The first point has a single neighbour, so one fast or long leg is enough, with a
        // stricter speed. Leaving at 600 m in 10 s, 60 m/s, marks it.
        if (q == 0 && (v_delante > Velocidad_Salida_Imposible || tramo_delante > Salto_Maximo)) erroneo[q] = 1;
        // Both legs must be impossible, which singles out the stray point and spares the good ones
        // on either side of it, each having just one bad leg.
        if (v_atras > Velocidad_Imposible && v_delante > Velocidad_Imposible) erroneo[q] = 1;
        if (tramo_atras > Salto_Maximo && tramo_delante > Salto_Maximo) erroneo[q] = 1;
    }
    for (int i = 0; i < n; i++)
        if (erroneo[i]) lista.Anyadir(i);
}

void TVolGPS::Quita_Puntos_Erroneos()
{
    Vector<int32_t> lista;
    Busca_Puntos_Erroneos(lista);
    std::vector<char> borrar(Puntos.Num(), 0);
    for (int i = 0; i < lista.Num(); i++) borrar[lista.Elem(i)] = 1;
    Quita_Puntos(borrar);
    for (int i = 0; i < Puntos.Num(); i++) {
        TPuntVol& p = Puntos.Elem(i);
        // An impossible altitude is replaced by -1 and the point stays, as its position and time
        // may still be good.
        if (p.Altitud_GPS > Altitud_Imposible) p.Altitud_GPS = -1;
        if (p.Altitud_Baro > Altitud_Imposible) p.Altitud_Baro = -1;
    }
    Marca_Modificado();
    Actualiza_Firma_Tras_Edicion();
    Recalculate();
}

// --- Deleting points ---

void TVolGPS::Borra_Punto(int i, bool recalcula)
{
    if (!Puntos.Existe(i)) return;
    Puntos.Borra(i);
    Marca_Modificado();
    Actualiza_Firma_Tras_Edicion();
    // A caller deleting several points can pass false and recalculate once at the end. Indexes
    // above i have moved down by one on return.
    if (recalcula) Recalculate();
}

void TVolGPS::Borra_Primeros(int cuantos)
{
    std::vector<char> borrar(Puntos.Num(), 0);
    // A negative count removes nothing and one above the number of points removes them all.
    std::fill(borrar.begin(), borrar.begin() + std::clamp(cuantos, 0, Puntos.Num()), 1);
    Quita_Puntos(borrar);
    Marca_Modificado();
    Actualiza_Firma_Tras_Edicion();
    Recalculate();
}

void TVolGPS::Borra_Desde(int a)
{
    Quita_Desde(a);
    Marca_Modificado();
    Actualiza_Firma_Tras_Edicion();
    Recalculate();
}

void TVolGPS::Borra_Seleccion(const TSeleccionTrack& seleccion)
{
    std::vector<char> borrar(Puntos.Num(), 0);
    // The selection is evaluated for the whole track before anything is removed, so no test sees
    // shifted indexes.
    for (int i = 0; i < Puntos.Num(); i++) borrar[i] = Punto_En_Seleccion(i, seleccion);
    Quita_Puntos(borrar);
    Marca_Modificado();
    Actualiza_Firma_Tras_Edicion();
    Recalculate();
}

// --- Parts of a track, merging and synchronising two tracks ---

bool TVolGPS::Crea_Subtrack(TVolGPS& destino, const TSeleccionTrack& s)
{
    auto indice = [&](double distancia, const TTempsUTC& hora) {
        return s.Por_Distancia ? Busca_Punto_Distancia(distancia) : Busca_Punto_Hora(hora, true);
    };
    const int primero = indice(s.Distancia_Inicio, s.Hora_Inicio);
    const int ultimo = indice(s.Distancia_Final, s.Hora_Final);
    Copia_Tramo(destino, primero, ultimo);
    destino.Recalculate();
    // The name is taken from destino after the copy, so vuelo.IGC becomes vuelo_subtrack.TRK.
    DString nombre = destino.fichero.Nombre_Sin_Ext();
    nombre << "_subtrack.TRK";
    destino.fichero.Cambia_Nombre(nombre.c_str());
    return true;
}

bool TVolGPS::Une_Datos_Hora(TVolGPS& origen, bool altitudes)
{
    int pulso_maximo = 0;
    TDatosPosTrack estado;
    estado.Mascara = TDatosPosTrack::Pide_Velocidad_Aire | TDatosPosTrack::Pide_Altitud_GPS |
                     TDatosPosTrack::Pide_Altitud_Baro | TDatosPosTrack::Pide_Pulso;
    for (int i = 0; i < Puntos.Num(); i++) {
        TPuntVol& p = Puntos.Elem(i);
        // Points at times that origen cannot interpolate keep their own values.
        if (!origen.Interpola_Punto_Tiempo(p.Hora, estado)) continue;
        if (altitudes) {
            p.Altitud_GPS = float(estado.Altitud_GPS);
            p.Altitud_Baro = float(estado.Altitud_Baro);
        }
        p.Velocidad_Aire = float(estado.Velocidad_Aire);
        // A pulse already recorded is kept. The clamp protects the 16-bit field: 40000 would be
        // stored as 32767.
        if (p.Pulso() < 1) p.Pon_Pulso(int16_t(std::clamp(estado.Pulso, 0.0, 32767.0)));
        pulso_maximo = std::max<int>(pulso_maximo, p.Pulso());
    }
    Marca_Modificado();
    Actualiza_Firma_Tras_Edicion();
    // Declares the pulse field once real values exist; Retorna_Campos offers fields 182 and 183
    // when it finds field 56.
    if (pulso_maximo > 1) Campos_Punto.Anyadir_Campo_IGC(56, 3);
    Recalculate();
    return true;
}

// Compares trimmed copies, so waiting time at either end does not count. Track a is never changed,
// and b only when aplica is set.
bool TVolGPS::Sincroniza(const TVolGPS& a, TVolGPS& b, bool aplica)
{
    TVolGPS ra(nullptr), rb(nullptr);
    a.Copia_Tramo(ra, 0, -1);
    b.Copia_Tramo(rb, 0, -1);
    ra.Recorta_Parado(false);
    rb.Recorta_Parado(false);
    if (ra.Num() == 0 || rb.Num() == 0) return false;
    const double da = ra.Retorna_Duracion().Segundos, db = rb.Retorna_Duracion().Segundos;
    if (da < Duracion_Sincronizable || db < Duracion_Sincronizable || std::fabs(da - db) > Diferencia_Sincronizable)
        return false;
    if (!aplica) return true;
    // Moves b so that both trimmed starts coincide: if a starts moving at 10:00:30 and b at
    // 10:00:00, 30 s are added to each point of b, its stationary ends included.
    const TDifTemps desfase = Segundos_Entre(rb.Punto(0), ra.Punto(0));
    for (int i = 0; i < b.Num(); i++) b.Punto(i).Hora.Suma_Segundos(desfase);
    b.Marca_Modificado();
    b.Recalculate();
    return true;
}

// The result has a meaning only with solo_comprueba, where true says there is something to trim. A
// real trim returns false in every case.
bool TVolGPS::Recorta_Parado(bool solo_comprueba)
{
    if ((!Hay_Altitudes() && !Tiene_Extension) || Puntos.Num() <= 3) return false;
    Recalculate();
    auto moviendose = [&](int k) {
        return Puntos.Existe(k) &&
               (Calcula_Velocidad(k, 1) > Velocidad_Parado || std::fabs(Retorna_Vario(k)) > Vario_Parado);
    };
    // The first point, going from `desde` by `paso`, that takes the box of the points
    // passed beyond 150 m; `fin` when none does.
    auto sale_de_caja = [&](int desde, int paso, int fin) {
        TRectCoord caja;
        int k = desde;
        for (; k != fin; k += paso) {
            caja.Anyadir_Punto(Puntos.Elem(k).Posicion, 0, true);
            if (std::max(caja.Ancho_Metros(), caja.Alto_Metros()) > Caja_Parado_Metros) break;
        }
        return k;
    };
    int n = Puntos.Num();
    // A track that never leaves the box is all stationary: nothing is trimmed, as a
    // trim would delete all of it.
    int k = sale_de_caja(3, 1, n);
    // After this, k steps back while the points are moving, since the box is left some way into
    // the movement. If it is left at 12 and points 12 to 10 move, k ends at 9 and points 0 to 8
    // are trimmed.
    if (k == n) k = 0;
    while (k > 0 && moviendose(k)) k--;
    if (solo_comprueba && k > 0) return true;
    if (!solo_comprueba && k > 0) Borra_Primeros(k);
    // Trimming the start has shifted the indexes, so the count is read again before working from
    // the end.
    n = Puntos.Num();
    if (n == 0) return false;
    int r = sale_de_caja(n - 1, -1, 0);
    if (r == 0) r = n;
    while (r < n && moviendose(r)) r++;
    // A check reports a tail only when at least three points would go.
    if (solo_comprueba) return r < n - 2;
    if (r < n) Borra_Desde(r);
    return false;
}

// --- Other operations ---

void TVolGPS::Transforma(const vector3D& desplazamiento, double d_gps, double d_baro, double d_segundos)
{
    for (int i = 0; i < Puntos.Num(); i++)
        Puntos.Elem(i).Desplaza(desplazamiento, d_gps, Hay_Altitud_Baro ? d_baro : 0, d_segundos);
    Datos_Originales = 0;
    // The old projection was made for the positions before the move, so it is dropped ahead of the
    // recalculation.
    Proyeccion.Vacia();
    Marca_Modificado();
    Anula_Firma_IGC();
    Recalculate();
}

void TVolGPS::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    for (int i = 0; i < Puntos.Num(); i++) Puntos.Elem(i).Posicion.Cambia_Datum(datum_anterior, datum_nuevo);
    Marca_Modificado();
    Recalculate();
}

void TVolGPS::Pon_Datos_Logger(const char* serie, const char* sufijo, const char* texto, const char* piloto,
                               const char* fabricante)
{
    Fabricante_Logger = fabricante;
    Serie_Logger = serie;
    Serie_Logger << "  " << sufijo;
    Texto_A = texto;
    // A null or empty pilot keeps the name the track already has.
    if (piloto && *piloto) Piloto = piloto;
}

bool TVolGPS::Lee_FugawiKK(const TStringNomFitx&, DString&)
{
    return false;
}
