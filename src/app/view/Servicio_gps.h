#pragma once
// What the document reaches of the GPS device link: the device facade that sends
// waypoints, tracks and routes and reads the device's identity, and the handheld-PC
// link. The device library installs its makers at start; until then (and on Linux
// for the handheld-PC link, which has no form here) every operation fails with a
// "not available" text.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <vector>

class TBalizas;
class TDatosGPSActual;
class TElementoGPS;
class TRuta;
class TVecRutas;
class TVecVuelos;
class TVolGPS;

// The device facade on the current protocol: each operation shows the device's wait
// dialog and answers its success.
class TInterfazProtocolos {
public:
    virtual ~TInterfazProtocolos() = default;
    // Operation 1: sends a waypoint set.
    virtual bool Envia_Balizas(TBalizas& balizas, bool flag, DString& error) = 0;
    // Operation 3: sends the tracks of the set.
    virtual bool Envia_Tracks(TVecVuelos& tracks, DString& error) = 0;
    // Operation 4: the device's identity in four texts.
    virtual bool Identidad(DString& t1, DString& t2, DString& t3, DString& t4, DString& error) = 0;
    // Operation 6: sends one route.
    virtual bool Envia_Ruta(TRuta& ruta, DString& error) = 0;
    // Whether the current protocol needs a route number before sending a route.
    virtual bool Necesita_Numero_Ruta() = 0;
    // The texts of fields 603 and 604.
    virtual bool Texto_Campo(int id, DString& texto) = 0;

    // --- Downloads and device commands (failures were shown by the wait dialog) ---
    // Operation 5 into the set.
    virtual bool Recibe_Balizas(TBalizas& /*balizas*/) { return false; }
    // Operation 7 into the list.
    virtual bool Recibe_Rutas(TVecRutas& /*rutas*/) { return false; }
    // Operation 2 into the list (a first empty track when it has none).
    virtual bool Recibe_Tracks(VectorP<TVolGPS>& /*tracks*/, uint8_t /*flag*/) { return false; }
    // An operation without data: 9 the real-time test, 11 delete the track log, 12
    // switch off, 19 send the date (now), 21 delete the waypoints, 22 delete the routes.
    virtual bool Orden(int /*operacion*/) { return false; }
    // Operation 10.
    virtual bool Pon_Nombre(const DString& /*nombre*/) { return false; }
    // The device's control panel: read, edited in its dialog, written back when the
    // user accepts it.
    virtual void Panel_Control() {}
    // A new almanac element of the device library (null without one), to open from
    // a file and hand to Envia_Almanaque.
    virtual TElementoGPS* Crea_Almanaque() { return nullptr; }
    // Operation 17 with the almanac.
    virtual bool Envia_Almanaque(TElementoGPS& /*almanaque*/) { return false; }
    // Whether the current protocol offers the operation of a device command (true
    // while no protocol is known).
    virtual bool Ofrece_Comanda(int /*comanda*/) { return true; }
    // Whether the protocol of configured port i reads live positions (true without one).
    virtual bool Tiempo_Real_Puerto(int /*puerto*/) { return true; }
    // The map plug-ins were loaded: the GPS protocols they declare join the list.
    virtual void PlugIns_Cargados() {}

    // Hands the replayed positions to the device link's sending thread (the flag
    // goes with each); false with the previous sending's error, or while one is
    // under way (no text).
    virtual bool Envia_Posiciones(const std::vector<TDatosGPSActual>& datos, bool flag, DString& error);

    // --- Real time on a port ---
    // Whether the port's device must be prepared (device operation 14) first.
    virtual bool Necesita_Preparar_Tiempo_Real(int /*puerto*/) { return false; }
    virtual bool Prepara_Tiempo_Real(int /*puerto*/, DString& error)
    {
        error = "not available";
        return false;
    }
};

// The handheld-PC link: sends files with a transfer kind (0 with a kind text, 1
// default, 2 map, 4 polar, 5 asking the device folder first).
class TInterfazCommPDA {
public:
    virtual ~TInterfazCommPDA() = default;
    virtual bool Envia_Fichero(const Vector<DString>& ficheros, int tipo, const DString* texto_tipo, DString& error) = 0;
    // Copies the files of the kind (3: the handheld program's own folder) from the
    // device into the program folder; a link without it says it is not available.
    virtual bool Recibe_Fichero(const Vector<DString>& ficheros, int tipo, DString& error);
    // Passes NMEA text (the replayed positions) to the handheld's program; a link
    // without it says it is not available.
    virtual bool Envia_NMEA(const DString& texto, DString& error);
};

struct TFabricaGPS {
    TInterfazProtocolos* (*Protocolos)() = nullptr;
    TInterfazCommPDA* (*Comm_PDA)() = nullptr;
};

void Instala_Fabrica_GPS(const TFabricaGPS& fabrica);
// The program's device facade and handheld link: the installed ones, else the forms
// that answer "not available".
TInterfazProtocolos& Protocolos_GPS();
TInterfazCommPDA& Comm_PDA();

// The element type code that a file's extension names (ignoring case): 8 maps, 3
// waypoints, 1 routes, 19 sessions, 0 tracks, 10 zones, 6 elevation models, 36
// photos, 37 videos, 35 photo groups, 13 polars; -1 for anything else.
int Tipo_Elemento_Extension(const char* fichero);
// The element type of the file types that map plug-ins declare (-1 for others);
// installed by the raster maps at start.
void Instala_Tipo_Elemento_PlugIn(int (*tipo)(const char* fichero));
