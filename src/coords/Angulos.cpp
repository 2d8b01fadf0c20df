/*
 * Turns headings into mathematical angles, and brings angles and their differences into range by
 * whole turns.
 */
#include "coords/Angulos.h"

#include <numbers>

namespace {
constexpr double Pi = std::numbers::pi;
constexpr double Dos_Pi = 2.0 * std::numbers::pi;
} // namespace

double Rumbo_a_AnguloMat(double angulo)
{
    return Pi / 2.0 - angulo;
}

double Dif_Angulos(double a, double b)
{
    // For 3 - (-3) = 6 one turn is taken off, giving about -0.283.
    double d = a - b;
    while (d > Pi) d -= Dos_Pi;
    while (d < -Pi) d += Dos_Pi;
    return d;
}

double Normaliza_Angulo_2PI(double angulo)
{
    while (angulo > Dos_Pi) angulo -= Dos_Pi;
    while (angulo < 0.0) angulo += Dos_Pi;
    return angulo;
}
