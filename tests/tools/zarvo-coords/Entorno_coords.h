#pragma once
// What the zarvo-coords subcommands share: the datum list, the language texts and
// the projection registry loaded once, and the reader of number lines on stdin.

#include "Entrada_lineas.h"

#include <string>

namespace coords_runner {

// Loads what is not loaded yet; false with the error when the datum list cannot be read.
bool Prepara(std::string& error);

// A longitude and latitude of the Earth (-180..180, -90..90); the exit code of
// the refusal otherwise.
bool Posicion_Valida(double lon, double lat);
int Falla_Posicion(double lon, double lat);

// A whole decimal number within [minimo, maximo].
bool Lee_Entero(const std::string& texto, int minimo, int maximo, int& v);

// Calls f(v, n) with the numbers of every stdin line that holds at least n of them
// (up to four); stops at the first non-zero result and returns it.
template <class F> int Por_Linea(int n, F f)
{
    runner::Entrada_Lineas entrada;
    std::string_view linea;
    while (entrada.Siguiente(linea)) {
        double v[4] = {0, 0, 0, 0};
        int leidos = runner::Numeros_Linea(linea, v, 4);
        if (leidos < n) continue;
        if (int r = f(v, leidos)) return r;
    }
    return 0;
}

} // namespace coords_runner
