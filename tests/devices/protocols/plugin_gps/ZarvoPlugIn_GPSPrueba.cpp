// The test GPS plug-in: three GPS protocols on a fake device.
//   FKL  names itself "Fake Logger 2.0", lists three tracks (numbers 1 to 3), hands
//        five points of the track asked for and three waypoints.
//   FKS  does not name itself; its downloads answer success with no data.
//   FKR  refuses to open: "no device answers on FKR".
// Points: track n, point i at 46 + n / 10 N, 7 + i / 1000 E, altitude 1000 + i m,
// 2026-07-01 10:00:00 UTC + 60 n + i seconds.

#include "maps/raster/plugins/ZarvoPlugIn.h"

#include <cstring>
#include <string>

#define EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

constexpr int64_t Inicio = 1782900000; // 2026-07-01 10:00:00 UTC

void Pon(TStringPlugIn* s, const char* t)
{
    if (s) s->Pon_Texto(s, t);
}

bool Es(const TGPSPlugIn* gps, const char* clave)
{
    return gps && gps->reservado && std::strcmp(static_cast<const char*>(gps->reservado), clave) == 0;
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
    return "10|Fake Logger|FKL|10|Fake Silent|FKS|10|Fake Refused|FKR";
}

EXPORTA void ZarvoPlugIn_GPS_GetProtocolData(const char* protocolo, TProtocolDataPlugIn* datos)
{
    datos->version = std::strcmp(protocolo, "FKL") == 0;
    datos->tracks = 1;
    datos->waypoints = 1;
}

EXPORTA uint8_t ZarvoPlugIn_GPS_Open(const char* protocolo, TGPSPlugIn* gps, TStringPlugIn* error)
{
    for (const char* c : {"FKL", "FKS"})
        if (std::strcmp(protocolo, c) == 0) {
            gps->reservado = const_cast<char*>(c);
            return 1;
        }
    Pon(error, (std::string("no device answers on ") + protocolo).c_str());
    return 0;
}

EXPORTA void ZarvoPlugIn_GPS_Close(TGPSPlugIn* gps)
{
    gps->reservado = nullptr;
}

EXPORTA uint8_t ZarvoPlugIn_GPS_GetVersion(TGPSPlugIn* gps, TStringPlugIn* version, TStringPlugIn* error)
{
    if (!Es(gps, "FKL")) {
        Pon(error, "not open");
        return 0;
    }
    Pon(version, "Fake Logger 2.0");
    return 1;
}

EXPORTA uint8_t ZarvoPlugIn_GPS_GetTrackList(TGPSPlugIn* gps, TCallbackTrackPlugIn* lector, TMonitorProcPlugIn*,
                                             TStringPlugIn*)
{
    if (!Es(gps, "FKL")) return 1;
    for (int32_t n = 1; n <= 3; n++) {
        TTrackPlugIn t{sizeof(TTrackPlugIn), 5, "", "", "", n};
        TPuntoTrackPlugIn p{sizeof(TPuntoTrackPlugIn), 7, 46 + n / 10.0, 0, 1000, Inicio + 60 * n};
        lector->Punto(lector, &t, &p);
    }
    // The answer does not count.
    return 0;
}

EXPORTA uint8_t ZarvoPlugIn_GPS_DownloadTrack(TGPSPlugIn* gps, int32_t numero, TCallbackTrackPlugIn* lector,
                                              TMonitorProcPlugIn*, TStringPlugIn* error)
{
    if (!Es(gps, "FKL")) return 1;
    if (numero < 1 || numero > 3) {
        Pon(error, "no such track");
        return 0;
    }
    TTrackPlugIn t{sizeof(TTrackPlugIn), 5, "", "", "", numero};
    for (int i = 0; i < 5; i++) {
        TPuntoTrackPlugIn p{sizeof(TPuntoTrackPlugIn), 7 + i / 1000.0, 46 + numero / 10.0, 0, 1000.0 + i,
                            Inicio + 60 * numero + i};
        lector->Punto(lector, &t, &p);
    }
    return 1;
}

EXPORTA uint8_t ZarvoPlugIn_GPS_DownloadWpts(TGPSPlugIn* gps, TCallbackWptsPlugIn* lector, TMonitorProcPlugIn*,
                                             TStringPlugIn*)
{
    if (!Es(gps, "FKL")) return 1;
    const char* nombres[] = {"ALPHA", "BRAVO", "CHARLIE"};
    for (int i = 0; i < 3; i++) {
        TWptPlugIn w{sizeof(TWptPlugIn), 7.0 + i, 46.0 + i, nombres[i], "fake", nullptr};
        lector->Waypoint(lector, &w);
    }
    return 1;
}
