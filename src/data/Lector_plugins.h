#pragma once
// The door through which tracks and waypoint files read the file types that map
// plug-ins declare. The raster-map library installs its reader at start; until
// then no file is taken for a plug-in's.

#include "base/Nom_fitx.h"

#include <cstdint>
#include <functional>

class TFicheroULX;
struct TRegistroPlugInBaliza;

// One track point as a plug-in delivers it.
struct TPuntoTrackPlugInLeido {
    double longitud = 0, latitud = 0; // degrees on WGS 84
    double altitud_baro = 0, altitud_gps = 0;
    int64_t tiempo = 0; // seconds since 1970-01-01 UTC
};

class TLectorFicherosPlugIn {
public:
    // Where the points of a track go; the header comes with the first point.
    class TDestinoTrack {
    public:
        virtual ~TDestinoTrack() = default;
        virtual void Cabecera(int32_t num_puntos, const char* texto1, const char* texto2,
                              const char* texto3) = 0;
        virtual void Punto(const TPuntoTrackPlugInLeido& punto) = 0;
    };
    class TDestinoWaypoints {
    public:
        virtual ~TDestinoWaypoints() = default;
        virtual void Waypoint(const TRegistroPlugInBaliza& waypoint) = 0;
    };

    virtual ~TLectorFicherosPlugIn() = default;
    virtual bool Es_Track(const TStringNomFitx& nombre) = 0;
    virtual bool Es_Waypoints(const TStringNomFitx& nombre) = 0;
    // Either the points arrive in destino, or texto receives the file as the own
    // text format (TRK for tracks, WPT for waypoints). False with the plug-in's text.
    virtual bool Lee_Track(const char* nombre, DString& texto, DString& error, TDestinoTrack& destino) = 0;
    virtual bool Lee_Waypoints(const char* nombre, DString& texto, DString& error,
                               TDestinoWaypoints& destino) = 0;
};

// Installed once at start (null removes it).
void Instala_Lector_PlugIns(TLectorFicherosPlugIn* lector);
TLectorFicherosPlugIn* Lector_PlugIns();

// Hands a text a plug-in returned to a file reader, through a temporary file of
// that extension (removed afterwards); false with the reader's or the file's error.
bool Lee_Texto_Como_Fichero(const DString& texto, const char* extension, DString& error,
                            const std::function<bool(TFicheroULX&)>& lector);
