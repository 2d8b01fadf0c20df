/*
 * Walks across an image from one point towards another, adding a point at each step.
 * Vectoriza_Linea runs the loop: Calcula_Rayos scores the rays around the current point,
 * Elige_Rayo turns the best one into the next point, and that point becomes the origin of the next
 * turn. The scores and the origin stay in the TRayosVectorizador between the two calls, so
 * Calcula_Rayos has to come before each Elige_Rayo. The reference colour is read once, under the
 * first point, and so does not drift along the walk.
 */
#include "maps/vector/Vectorizador.h"

#include "base/Monitor_proc.h"
#include "drawing/Dib_ig.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr int Muestras_Rayo = 6;
constexpr double Paso_Pixels = 3;
constexpr double Umbral_Puntuacion = 0.8;
constexpr double Distancia_Minima = 10;
constexpr double Retroceso_Inicial = 5;
constexpr double Llegada_X = 3, Llegada_Y = 4;
constexpr double Escala_Color = 1.0 / 16777215.0;

// The colour at a pixel of the image as a user sees it, rows top-down; images of
// a positive height hold their rows bottom-up.
TColorIG Pixel(const TDibIG& imagen, int x, int y)
{
    // With a height of 100, y = 0 reads row 99; with a negative height y is used as it is.
    const int alto = imagen.Retorna_Alto();
    return imagen.Retorna_Pixel(x, alto > 0 ? alto - 1 - y : y);
}

vector2D Direccion_Rayo(int i)
{
    // Rays are 22.5 degrees apart: i = 4 gives (0, 1), which is down the image because y grows
    // downwards.
    const double a = i * 2 * std::numbers::pi * 0.0625;
    return vector2D(std::cos(a), std::sin(a));
}

} // namespace

int Distancia_Color(TColorIG a, TColorIG b)
{
    return std::abs(int(a.Rojo()) - int(b.Rojo())) + std::abs(int(a.Verde()) - int(b.Verde())) +
           std::abs(int(a.Azul()) - int(b.Azul()));
}

void TRayosVectorizador::Calcula_Rayos(const TDibIG& imagen, const vector2D& actual_, const vector2D& anterior,
                                       TColorIG referencia, bool cualquier_direccion)
{
    actual = actual_;
    vector2D d = actual - anterior;
    if (d.Modulo() >= 1e-9) d.Normaliza();
    for (int i = 0; i < Num_Rayos; i++) {
        const vector2D u = Direccion_Rayo(i);
        double s = 0;
        for (int k = 1; k <= Muestras_Rayo; k++) {
            const vector2D m = actual + u * double(k);
            s += 1 - Distancia_Color(referencia, Pixel(imagen, int(m.x), int(m.y))) * Escala_Color;
        }
        // The odd power keeps the sign: straight ahead (cosine 1) the factor is 1, at a right
        // angle about 0.996, straight back -1, so a reversal scores below zero.
        const double factor = cualquier_direccion ? 1 : 1 + 2 * std::pow((d.x * u.x + d.y * u.y - 1) * 0.5, 9);
        puntuacion[i] = s * factor;
    }
}

bool TRayosVectorizador::Elige_Rayo(vector2D& siguiente) const
{
    int mejor = 0;
    double maxima = 0.0;
    for (int i = 0; i < Num_Rayos; i++) {
        // The strict comparison leaves a tie to the lowest ray number, and a negative score can
        // never win.
        if (puntuacion[i] > maxima) {
            maxima = puntuacion[i];
            mejor = i;
        }
    }
    if (maxima / Muestras_Rayo < Umbral_Puntuacion) return false;
    siguiente = actual + Direccion_Rayo(mejor) * Paso_Pixels;
    return true;
}

bool Vectoriza_Linea(const TDibIG& imagen, VectorP<vector3D>& puntos, TMonitorProc* monitor)
{
    if (puntos.Num() != 2 || !puntos.Existe(0) || !puntos.Existe(1)) return false;
    const vector2D p0(puntos.Elem(0).x, puntos.Elem(0).y);
    const vector2D p1(puntos.Elem(1).x, puntos.Elem(1).y);
    vector2D dir = p1 - p0;
    if (dir.Modulo() < Distancia_Minima) return false;
    dir.Normaliza();
    vector2D anterior = p0 - dir * Retroceso_Inicial;
    const TColorIG referencia = Pixel(imagen, int(p0.x), int(p0.y));
    if (monitor) monitor->Pon_Total(Max_Puntos_Vectorizador);
    TRayosVectorizador rayos;
    for (int n = 0;;) {
        const vector2D actual(puntos.Elem(n).x, puntos.Elem(n).y);
        // The first step has no earlier direction to respect, so all rays weigh the same.
        rayos.Calcula_Rayos(imagen, actual, anterior, referencia, n == 0);
        vector2D siguiente;
        if (!rayos.Elige_Rayo(siguiente)) return true;
        // Inserting at n + 1 keeps the end point last in the list.
        puntos.Inserta(new vector3D(siguiente.x, siguiente.y, 0), n + 1);
        anterior = actual;
        n++;
        if (std::fabs(p1.x - siguiente.x) < Llegada_X && std::fabs(p1.y - siguiente.y) < Llegada_Y) return true;
        if (n > Max_Puntos_Vectorizador) return true;
        if (monitor) {
            monitor->Avanza();
            // Cancelling still returns true and leaves the points traced so far in the list.
            if (monitor->Cancelado()) return true;
        }
    }
}
