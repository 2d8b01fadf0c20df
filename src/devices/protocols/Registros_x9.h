#pragma once
// The records and entry points of the X9 watch library, as this program calls it
// on this platform: packed records, 32-bit little-endian integers, C calls.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct TCabeceraTrackX9 {
    int32_t fecha[6]; // year, month, day, hour, minute, second
    int32_t puntos;
    int32_t reservado1[4];
    int32_t duracion; // seconds
    int32_t altitud_maxima;
    int32_t valor_52;
    uint8_t reservado2[10];
    int32_t valor_66;
    uint8_t reservado3[58];
};
struct TPuntoTrackX9 {
    int32_t fecha[6]; // the watch's local time
    int32_t latitud;  // degrees x 1e7, WGS 84
    int32_t longitud;
    int32_t altitud;   // metres
    int32_t velocidad; // m/s x 100
    uint16_t rumbo;    // tenths of a degree
};
struct TAjustesX9 {
    int32_t reservado;
    int32_t zona; // quarter hours east of UTC
    uint8_t resto[56];
};
struct TCabeceraRutaX9 {
    char nombre[20];
    int32_t puntos;
    int32_t cero;
};
struct TPuntoRutaX9 {
    char nombre[20];
    int32_t latitud; // degrees x 1e7, WGS 84
    int32_t longitud;
    int32_t altitud;
};
#pragma pack(pop)

static_assert(sizeof(TPuntoTrackX9) == 42 && offsetof(TCabeceraTrackX9, puntos) == 24 &&
              offsetof(TCabeceraTrackX9, duracion) == 44 && offsetof(TCabeceraTrackX9, valor_52) == 52 &&
              offsetof(TCabeceraTrackX9, valor_66) == 66 && offsetof(TAjustesX9, zona) == 4 &&
              sizeof(TCabeceraRutaX9) == 28 && sizeof(TPuntoRutaX9) == 32);

extern "C" {
using TX9_GetLibVersion = int32_t (*)(const char* biblioteca, int32_t* mayor, int32_t* menor, int32_t* build);
using TX9_SearchOnPorts = int32_t (*)(int64_t acceso);
using TX9_SearchOnPort = int32_t (*)(int64_t acceso, int32_t com);
using TX9_GetCount = int32_t (*)();
using TX9_GetTrackHeader = int32_t (*)(int32_t track, TCabeceraTrackX9* cabecera);
using TX9_GetTrackPoints = int32_t (*)(int32_t track, TPuntoTrackX9* puntos);
using TX9_GetSettings = int32_t (*)(TAjustesX9* ajustes);
using TX9_GetRouteHeader = int32_t (*)(int32_t ruta, TCabeceraRutaX9* cabecera);
using TX9_GetRoutePoints = int32_t (*)(int32_t ruta, TPuntoRutaX9* puntos);
using TX9_PutRoute = int32_t (*)(TCabeceraRutaX9 cabecera, const TPuntoRutaX9* puntos);
using TX9_DeleteRoute = int32_t (*)(int32_t ruta);
}
