// The sections of a track: the flight analysis into transitions and thermals, and
// the split into segment sections at the points that carry segment data.
#include "base/Config_base.h"
#include "coords/Angulos.h"
#include "tracks/Termicas.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double Quiebro_Rumbo = 1.0; // radians
constexpr int Recta_Puntos = 5;
constexpr double Recta_Segundos = 60.0;
constexpr double Caida_Fin_Termica = 100.0; // metres below the thermal's top
constexpr int Puntos_Minimos_Termica = 4;

} // namespace

// Both analyses write to the same list, tramos_, and clear out its earlier sections first, so a
// track holds the result of one kind at a time.
void TVolGPS::Analiza_Tramos()
{
    if (Analisis_Vuelo)
        Analiza_Vuelo(-1, -1);
    else
        Analiza_Segmentos();
}

// Each point with segment data, other than the first, ends one section just before itself and
// starts the next. With 10 points and data on 4 and 7, the sections are 0-3, 4-6 and 7-9, numbered
// 1 to 3.
void TVolGPS::Analiza_Segmentos()
{
    const int n = Puntos.Num();
    if (n == 0) return;
    // The old sections wait here, so that a range starting at the same point keeps
    // its section object.
    TListaTtramosVol viejos(100, 100);
    for (int i = tramos_->Primero(); i < tramos_->Num(); i++)
        if (tramos_->Existe(i)) viejos.Inserta(&tramos_->Elem(i));
    // Quita has to detach without destroying, as viejos now holds the same objects. Going
    // backwards keeps the indices still to be visited valid.
    for (int i = tramos_->Num() - 1; i >= tramos_->Primero(); i--) tramos_->Quita(i);
    bool con_datos = false;
    for (int i = 0; i < n && !con_datos; i++) con_datos = Puntos.Elem(i).Datos_Tramo != nullptr;
    // A track without segment data is left with no sections at all.
    if (!con_datos) return;
    auto seccion = [&](int inicio, int final, int numero) {
        int encontrado = -1;
        for (int i = viejos.Primero(); i < viejos.Num(); i++)
            if (viejos.Existe(i) && viejos.Elem(i).Indice_Inicio == inicio) encontrado = i;
        TTramoTrackVirn* s = nullptr;
        // A section of another type, such as one left by the flight analysis, fails the cast and
        // is not reused; a new one is made instead.
        if (encontrado >= 0) s = dynamic_cast<TTramoTrackVirn*>(&viejos.Elem(encontrado));
        if (s)
            viejos.Quita(encontrado);
        else
            s = new TTramoTrackVirn(this);
        s->Asigna_Rango(inicio, final, numero);
        tramos_->Inserta(s);
    };
    int numero = 1, s = 0;
    for (int k = 1; k < n; k++) {
        if (!Puntos.Elem(k).Datos_Tramo) continue;
        // A stretch of a single point makes no section and uses up no number: with data on 4 and
        // 5, section 1 is 0-3 and section 2 starts at 5.
        if (s < k - 1) seccion(s, k - 1, numero++);
        s = k;
    }
    if (s < n - 1) seccion(s, n - 1, numero);
}

// One pass follows two things at once: the heading, which opens and closes straight stretches, and
// the altitude, which starts and ends thermals outside them. A negative limit stands for that end
// of the track, but the whole list is emptied even for a partial range.
void TVolGPS::Analiza_Vuelo(int primero, int ultimo)
{
    const int n = Puntos.Num();
    if (n == 0) return;
    tramos_->Vacia();
    if (primero < 0) primero = 0;
    if (ultimo < 0 || ultimo >= n) ultimo = n - 1;

    bool recta_abierta = false;
    int recta_inicio = -1;
    double rumbo_medio = 0, suma_rumbos = 0;
    bool en_termica = false;
    double bajo = Puntos.Elem(0).Retorna_Altitud(), alto = bajo;
    int indice_bajo = 0, desde_alto = 0;
    const double umbral = Config_Base().Minimum_Altitude_Thermal.Valor();
    TTermica* termica = nullptr;
    // The copy of the open thermal's points, dropped as soon as the thermal is fitted.
    std::unique_ptr<TVolGPS> copia;

    // Drops a thermal with too few points, otherwise recalculates its copy and fits the thermal to
    // it. With no thermal pending it does nothing, so it can be called freely.
    auto cierra_termica = [&] {
        if (!termica) return;
        if (copia->Num() < Puntos_Minimos_Termica) {
            tramos_->Borra_Puntero(termica);
        } else {
            copia->Recalcular = 1;
            copia->Recalculate(false);
            termica->Ajusta_Termica(*copia, termica->Indice_Inicio);
        }
        copia.reset();
        termica = nullptr;
    };
    auto copia_punto = [&](int i) { copia->Anyadir_Punto(new TPuntVol(copia.get(), Puntos.Elem(i)), -1, false); };

    for (int i = primero; i <= ultimo; i++) {
        const double h = Retorna_Rumbo_Punto(i);
        const double d = Dif_Angulos(h, rumbo_medio);
        // The heading is compared with the mean of the current run, not with the previous point: a
        // mean of 0.5 and a heading of 1.7 differ by 1.2 and break it. The breaking point ends the
        // transition and also begins the next run.
        if (std::fabs(d) > Quiebro_Rumbo) {
            if (recta_abierta) tramos_->Inserta(new TTransicion(this, recta_inicio, i));
            recta_abierta = false;
            recta_inicio = i;
            rumbo_medio = suma_rumbos = h;
        } else {
            // Both conditions are needed: a run begun at point 10 can open at point 16 at the
            // earliest, and only if more than 60 seconds have passed.
            if (!recta_abierta && recta_inicio >= 0 && recta_inicio + Recta_Puntos < i &&
                TTemps::Diferencia(Puntos.Elem(i).Hora, Puntos.Elem(recta_inicio).Hora).Segundos > Recta_Segundos)
                recta_abierta = true;
            suma_rumbos += h;
            rumbo_medio = suma_rumbos / (i - recta_inicio + 1);
        }
        if (recta_abierta) continue;
        const double a = Puntos.Elem(i).Retorna_Altitud();
        if (en_termica) {
            // The low follows the current point while climbing, so that once the thermal ends the
            // search for the next rise starts from there and not from the old low.
            bajo = a;
            indice_bajo = i;
            if (a > alto) {
                alto = a;
                desde_alto = 0;
            } else {
                desde_alto++;
            }
            if (alto - a > Caida_Fin_Termica) {
                // The points since the top (point i among them, never copied) go.
                for (int k = 0; k < desde_alto && copia->Num() > 0; k++) copia->Puntos.Borra_Ultimo();
                // The thermal stays pending: cierra_termica fits it when the next one starts or
                // after the loop.
                en_termica = false;
            } else {
                copia_punto(i);
            }
        } else if (a <= bajo) {
            // Outside a thermal the low only goes down. With a low of 800 and a threshold of 50,
            // an altitude of 851 starts a thermal.
            bajo = a;
            indice_bajo = i;
        } else if (a - bajo > umbral) {
            // Must come before copia and termica are replaced, as it works on the previous thermal
            // through both.
            cierra_termica();
            en_termica = true;
            alto = a;
            desde_alto = 0;
            // A working track: it takes no colour from the cycle of the user's tracks.
            copia = std::make_unique<TVolGPS>(nullptr, TVolGPS::TSinColor{});
            termica = new TTermica(this);
            tramos_->Inserta(termica);
            termica->Indice_Inicio = indice_bajo;
            // The copy goes back to the low, so the climb made before the threshold was passed
            // belongs to the thermal as well.
            for (int k = indice_bajo; k <= i; k++) copia_punto(k);
        }
    }
    cierra_termica();
}
