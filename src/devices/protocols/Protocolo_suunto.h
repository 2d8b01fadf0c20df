#pragma once
// TProtocolo_Suunto: the Suunto X9 watch through its vendor library, loaded at the
// first connection from the absolute path of the key X9_Library of the settings'
// "Com" section (none: not available), its search given the access value of the key
// X9_Access. The library talks to the watch; its records become tracks, routes and
// waypoints.

#include "devices/Protocolo.h"
#include "devices/protocols/Registros_x9.h"
#include "platform/plugins/Biblioteca_dinamica.h"

class TBalizasBase;

class TProtocolo_Suunto : public TProtocolo {
public:
    TProtocolo_Suunto() : TProtocolo("Suunto X9") {}

    bool ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela, int32_t& producto,
                  int codigo, DString& texto2, DString& texto3, DString& extra, bool persistente,
                  TErrorPr& error) override;
    void Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto, TCancela* cancela,
                    bool persistente, DString& texto2, DString& texto3, DString& extra, int codigo) override;
    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                       uint8_t flag, int32_t track) override;
    void Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela) override;
    void Borra_Track(TPuertoCom&) override {}
    void Borra_Rutas(TPuertoCom& puerto) override;
    void Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return -1; }
    bool Usa_Puerto_Serie() override { return false; }
    bool Puede_Recibir_Tracks() override { return true; }
    bool Puede_Recibir_Waypoints(TPuertoCom*) override { return true; }
    bool Puede_Borrar_Rutas() override { return true; }
    bool Puede_Enviar_Rutas() override { return true; }
    bool Puede_Recibir_Rutas() override { return true; }
    bool Recibe_Waypoints_con_Track() override { return true; }
    bool Pide_Numero_Ruta() override { return false; }
    // The vendor library loads.
    bool Disponible(DString& motivo) override;

private:
    struct TFunciones {
        TX9_GetLibVersion GetLibVersion = nullptr;
        TX9_SearchOnPorts SearchOnPorts = nullptr;
        TX9_SearchOnPort SearchOnPort = nullptr;
        TX9_GetCount GetTrackCount = nullptr;
        TX9_GetTrackHeader GetTrackHeader = nullptr;
        TX9_GetTrackPoints GetTrackPoints = nullptr;
        TX9_GetSettings GetSettings = nullptr;
        TX9_GetCount GetRouteCount = nullptr;
        TX9_GetRouteHeader GetRouteHeader = nullptr;
        TX9_GetRoutePoints GetRoutePoints = nullptr;
        TX9_PutRoute PutRoute = nullptr;
        TX9_DeleteRoute DeleteRoute = nullptr;
    };
    // Loads the library and finds its twelve functions; false with the error.
    bool Carga(TErrorPr& error);
    int32_t Num_Rutas(const char* sin_rutas);
    // The route's points into the element as waypoints.
    void Lee_Puntos_Ruta(int32_t ruta, int32_t puntos, TBalizasBase& destino);

    plugins::Biblioteca biblioteca_;
    TFunciones f_;
};
