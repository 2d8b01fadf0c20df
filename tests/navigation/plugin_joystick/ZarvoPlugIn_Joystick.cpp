// A map plug-in that serves a joystick of 4 buttons and 6 axes through the joystick
// record, read and written at its byte offsets (as a plug-in of another compiler
// would): it answers only a record of 320 bytes with a zero at byte 188. Each read
// gives the same axes and the next button mask of 1, 3, 0, 1, ...
#include "maps/raster/plugins/ZarvoPlugIn.h"

#include <cstdint>
#include <cstring>

#define EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

constexpr double Ejes[6] = {0.5, -0.25, 0.125, 0.0, 0.75, -1.0};
constexpr uint32_t Mascaras[3] = {1, 3, 0};
int lecturas = 0;

int32_t Lee32(const uint8_t* r, int pos)
{
    int32_t v;
    std::memcpy(&v, r + pos, sizeof v);
    return v;
}

template <class T> void Escribe(uint8_t* r, int pos, T v)
{
    std::memcpy(r + pos, &v, sizeof v);
}

} // namespace

EXPORTA int32_t ZarvoPlugIn_Version()
{
    return ZARVO_PLUGIN_VERSION;
}

EXPORTA uint8_t ZarvoPlugIn_Init(int32_t* valor)
{
    *valor = 1;
    return 1;
}

EXPORTA const char* ZarvoPlugIn_GetTipoArchivos()
{
    return "";
}

EXPORTA uint8_t ZarvoPlugIn_GetJoystickState(TJoystickPlugIn* joystick, TStringPlugIn* error)
{
    auto* r = reinterpret_cast<uint8_t*>(joystick);
    if (Lee32(r, 0) != 320 || Lee32(r, 188) != 0) {
        if (error) error->Pon_Texto(error, "not a joystick record of 320 bytes");
        return 0;
    }
    switch (Lee32(r, 4)) {
    case 1:
        Escribe<int32_t>(r, 48, 4);
        Escribe<int32_t>(r, 52, 6);
        return 1;
    case 2:
        Escribe<uint32_t>(r, 56, Mascaras[lecturas++ % 3]);
        for (int i = 0; i < 6; i++) Escribe<double>(r, 60 + 8 * i, Ejes[i]);
        return 1;
    default:
        return 0;
    }
}
