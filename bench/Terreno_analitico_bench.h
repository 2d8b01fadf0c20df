#pragma once
// The 3-D benchmarks' terrain: a 4000 x 4000 grid of 30 m in UTM 32 N (an analytic
// ridge and peak, in memory), and the peak memory of the process.

#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "terrain/Dem.h"
#include "terrain/Relieve.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

constexpr int Lado = 4000;
constexpr double Celda = 30;
constexpr double X0 = 240000, Y0 = 4940000; // UTM 32 N, about 5.6 E 44.6 N

inline double Memoria_Pico_MB()
{
    std::ifstream f("/proc/self/status");
    std::string clave;
    double kb = 0;
    while (f >> clave)
        if (clave == "VmHWM:") {
            f >> kb;
            break;
        }
    return kb / 1024;
}

inline TRelieve* Relieve_Analitico()
{
    auto* r = new TRelieve(nullptr);
    auto dem = std::make_unique<Tdem>(nullptr, nullptr);
    TProyeccion p;
    p.Set_Nombre("NUTM32");
    dem->datum = Lista_Datums().Busca_Datum("WGS 84");
    dem->Crea_Grid(p, X0, Y0, X0 + Lado * Celda, Y0 + Lado * Celda, Celda, Celda);
    for (int f = 0; f < Lado; ++f)
        for (int c = 0; c < Lado; ++c) {
            const double x = (c - Lado / 2) * Celda, y = (f - Lado / 2) * Celda;
            const double h = 400 + 1500 * std::exp(-(x * x + y * y) / (2 * 9000.0 * 9000.0)) +
                             700 * std::exp(-std::pow(0.8 * x - 0.6 * y, 2) / (2 * 5000.0 * 5000.0)) +
                             60 * std::sin(x / 700) * std::cos(y / 900);
            dem->Pon_Altura_Nodo(c, f, h);
        }
    dem->Calcula_Max_Min();
    r->Pon_Dem(std::move(dem));
    return r;
}

