// A fake X9 watch library: the twelve entry points over a watch in memory with two
// track logs, three routes (the second named "MyPoints": the watch's waypoints) and
// the time zone +2 h (zone value 8). Built once more without GetSettings.
//   Track 1: 3 points from 2026-07-01 14:00:00 local, 46.5 N 7.5 E + i / 1000,
//            altitude 1000 + i m, speed field 250, heading field 900.
//   Track 2: no points.
// X9Prueba_Puerto() answers the COM number of the last search (0: all ports).

#include "devices/protocols/Registros_x9.h"

#include <cstring>
#include <string>
#include <vector>

#define EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

struct TRuta {
    std::string nombre;
    std::vector<TPuntoRutaX9> puntos;
};

TPuntoRutaX9 Punto(const char* nombre, double lat, double lon)
{
    TPuntoRutaX9 p{};
    std::strncpy(p.nombre, nombre, sizeof p.nombre);
    p.latitud = int32_t(lat * 1e7);
    p.longitud = int32_t(lon * 1e7);
    return p;
}

std::vector<TRuta>& Rutas()
{
    static std::vector<TRuta> r = {
        {"Lakes", {Punto("START", 46.0, 7.0), Punto("END", 46.1, 7.2)}},
        {"MyPoints", {Punto("HOME", 46.2, 7.3), Punto("PEAK", 46.3, 7.4), Punto("LZ", 46.4, 7.5)}},
        {"Ridge", {Punto("R1", 45.0, 6.0)}},
    };
    return r;
}

int32_t puerto = -1;

} // namespace

EXPORTA int32_t X9Prueba_Puerto()
{
    return puerto;
}

EXPORTA int32_t GetLibVersion(const char*, int32_t* mayor, int32_t* menor, int32_t* build)
{
    *mayor = 1, *menor = 4, *build = 2;
    return 0;
}

EXPORTA int32_t SearchOnPorts(int64_t)
{
    puerto = 0;
    return 0;
}

EXPORTA int32_t SearchOnPort(int64_t, int32_t com)
{
    puerto = com;
    return com == 9 ? -1 : 0;
}

EXPORTA int32_t GetTrackCount()
{
    return 2;
}

EXPORTA int32_t GetTrackHeader(int32_t track, TCabeceraTrackX9* c)
{
    if (track < 1 || track > 2) return 1;
    *c = TCabeceraTrackX9{};
    const int32_t fecha[6] = {2026, 7, track, 14, 0, 0};
    std::memcpy(c->fecha, fecha, sizeof fecha);
    c->puntos = track == 1 ? 3 : 0;
    c->duracion = 2;
    c->altitud_maxima = 1002;
    return 0;
}

EXPORTA int32_t GetTrackPoints(int32_t track, TPuntoTrackX9* p)
{
    if (track != 1) return 1;
    for (int i = 0; i < 3; i++) {
        p[i] = TPuntoTrackX9{{2026, 7, 1, 14, 0, i}, int32_t((46.5 + i / 1000.0) * 1e7), int32_t((7.5 + i / 1000.0) * 1e7),
                             1000 + i, 250, 900};
    }
    return 0;
}

#ifndef X9_SIN_AJUSTES
EXPORTA int32_t GetSettings(TAjustesX9* a)
{
    *a = TAjustesX9{};
    a->zona = 8;
    return 0;
}
#endif

EXPORTA int32_t GetRouteCount()
{
    return int32_t(Rutas().size());
}

EXPORTA int32_t GetRouteHeader(int32_t ruta, TCabeceraRutaX9* c)
{
    if (ruta < 1 || ruta > int32_t(Rutas().size())) return 1;
    *c = TCabeceraRutaX9{};
    const TRuta& r = Rutas()[size_t(ruta - 1)];
    std::strncpy(c->nombre, r.nombre.c_str(), sizeof c->nombre);
    c->puntos = int32_t(r.puntos.size());
    return 0;
}

EXPORTA int32_t GetRoutePoints(int32_t ruta, TPuntoRutaX9* p)
{
    if (ruta < 1 || ruta > int32_t(Rutas().size())) return 1;
    const TRuta& r = Rutas()[size_t(ruta - 1)];
    std::memcpy(p, r.puntos.data(), r.puntos.size() * sizeof(TPuntoRutaX9));
    return 0;
}

EXPORTA int32_t PutRoute(TCabeceraRutaX9 c, const TPuntoRutaX9* p)
{
    Rutas().push_back({std::string(c.nombre, strnlen(c.nombre, sizeof c.nombre)),
                       std::vector<TPuntoRutaX9>(p, p + c.puntos)});
    return 0;
}

EXPORTA int32_t DeleteRoute(int32_t ruta)
{
    if (ruta >= 1 && ruta <= int32_t(Rutas().size())) Rutas().erase(Rutas().begin() + (ruta - 1));
    return 0;
}
