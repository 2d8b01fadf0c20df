/*
 * Connects the device layer to the settings and the document through two adapters. One presents
 * the protocol list as names and positions; the other forwards document commands to the
 * Protocolos() facade and answers from the protocol in use which commands to offer. Installation
 * fills the list first, then hands over the registry and a function that yields the document's
 * adapter. The almanac maker is a separate hook that may stay unset, and callers here cope with
 * its absence.
 */
#include "devices/Instala_dispositivos.h"

#include "app/settings/Config_puertos.h"
#include "app/view/Servicio_gps.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "devices/Lista_protocolos.h"
#include "devices/Protocolos.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"

#include <memory>

namespace {

// Null until Instala_Fabrica_Almanaque is called; Crea_Almanaque then returns null instead of an
// element.
TFabricaAlmanaque fabrica_almanaque = nullptr;

// The registry as the port settings see it.
class TRegistro : public TRegistroProtocolos {
public:
    DString Nombre(int posicion) const override
    {
        TProtocolo* p = Lista_Protocolos().Protocolo(posicion);
        return p ? p->Nombre() : DString();
    }
    int Posicion(const char* nombre) const override
    {
        // An unknown name becomes position 0, the Auto-Detect entry that Inicializa inserts first,
        // so the settings receive a usable position instead of -1.
        const int i = Lista_Protocolos().Busca_Protocolo(nombre);
        return i < 0 ? 0 : i;
    }
};

// The facade as the document sees it; failures were shown by the wait dialog.
class TInterfaz : public TInterfazProtocolos {
public:
    bool Envia_Balizas(TBalizas& balizas, bool, DString&) override { return Protocolos().Envia_Waypoints(balizas, 0); }
    bool Envia_Tracks(TVecVuelos& tracks, DString&) override
    {
        // The list is filled with the addresses of the document's own flights, so tracks must stay
        // alive and unchanged in size until the send returns.
        VectorP<TVolGPS> lista(tracks.Vuelos.Num() + 1, 10, false);
        for (int i = 0; i < tracks.Vuelos.Num(); i++) lista.Inserta(&tracks.Vuelos.Elem(i));
        return Protocolos().Envia_Tracks(lista);
    }
    bool Identidad(DString& t1, DString& t2, DString& t3, DString& t4, DString&) override
    {
        return Protocolos().Identifica_GPS(t1, t2, t3, t4);
    }
    bool Envia_Ruta(TRuta& ruta, DString&) override { return Protocolos().Envia_Ruta(ruta); }
    bool Necesita_Numero_Ruta() override
    {
        TProtocolo* p = Lista_Protocolos().Protocolo_Actual();
        return p && p->Pide_Numero_Ruta();
    }
    bool Recibe_Balizas(TBalizas& balizas) override { return Protocolos().Recibe_Waypoints(balizas); }
    bool Recibe_Rutas(TVecRutas& rutas) override { return Protocolos().Recibe_Rutas(rutas); }
    bool Recibe_Tracks(VectorP<TVolGPS>& tracks, uint8_t flag) override { return Protocolos().Recibe_Tracks(tracks, flag); }
    bool Orden(int operacion) override
    {
        if (operacion == Op_Recibe_Almanak) {
            // The almanac goes into a temporary element, dropped afterwards.
            std::unique_ptr<TElementoGPS> almanaque(Crea_Almanaque());
            // With no maker installed the pointer is null and the download still runs, with
            // nothing to fill.
            return Protocolos().Recibe_Almanak(almanaque.get());
        }
        // The clock is read here, just before the send, because this operation carries no date of
        // its own.
        if (operacion == Op_Envia_Fecha) {
            TTempsUTC ahora;
            ahora.Ahora();
            return Protocolos().Envia_Fecha(ahora);
        }
        return Protocolos().Ejecuta(operacion, nullptr, 0);
    }
    TElementoGPS* Crea_Almanaque() override { return fabrica_almanaque ? fabrica_almanaque() : nullptr; }
    bool Envia_Almanaque(TElementoGPS& almanaque) override { return Protocolos().Envia_Almanak(&almanaque); }
    bool Pon_Nombre(const DString& nombre) override { return Protocolos().Pon_Nombre_GPS(nombre); }
    void Panel_Control() override { Protocolos().Panel_Control(); }
    bool Ofrece_Comanda(int comanda) override
    {
        TProtocolo* p = Lista_Protocolos().Protocolo_Actual();
        // With no current protocol every command is offered, as are commands the switch does not
        // list; only a protocol that answers no withdraws one.
        if (!p) return true;
        switch (comanda) {
        case 1001: return p->Puede_Recibir_Tracks();
        case 1002: return p->Puede_Recibir_Waypoints(nullptr);
        case 1003: return p->Puede_Recibir_Rutas();
        // Two command numbers share one answer here, as in the route and track pairs below; for
        // example 454 and 1005 both depend on Puede_Enviar_Waypoints.
        case 454:
        case 1005: return p->Puede_Enviar_Waypoints();
        case 855:
        case 1006: return p->Puede_Enviar_Rutas();
        case 1010: return p->Puede_Identificar();
        case 1011: return p->Puede_Apagar(nullptr);
        case 1012: return p->Puede_Test_Tiempo_Real();
        case 756:
        case 1014: return p->Puede_Enviar_Tracks();
        case 1015: return p->Puede_Borrar_Track();
        case 1016: return p->Puede_Borrar_Waypoints();
        case 1017: return p->Puede_Borrar_Rutas();
        case 1018: return p->Puede_Poner_Nombre();
        case 1020: return p->Tiene_Panel_Control();
        default: return true;
        }
    }
    bool Tiempo_Real_Puerto(int puerto) override
    {
        TProtocolo* p = Lista_Protocolos().Protocolo_Puerto(puerto);
        // A port without a protocol counts as capable, the same leaning as in Ofrece_Comanda.
        return !p || p->Puede_Tiempo_Real();
    }
    void PlugIns_Cargados() override { Lista_Protocolos().Anyade_Externos(); }
    bool Texto_Campo(int id, DString& texto) override
    {
        // Only field 603 gets the untreated messages; any other id gets the latest messages, and
        // the result is true in both cases.
        if (id == 603) Protocolos().Mensajes_No_Tratados(texto);
        else Protocolos().Ultimos_Mensajes(texto);
        return true;
    }
};

TInterfazProtocolos* Interfaz()
{
    static TInterfaz interfaz;
    return &interfaz;
}

} // namespace

void Instala_Fabrica_Almanaque(TFabricaAlmanaque fabrica)
{
    fabrica_almanaque = fabrica;
}

void Instala_Dispositivos()
{
    // Static because its address is handed over below and must stay valid after this function
    // returns.
    static TRegistro registro;
    Lista_Protocolos().Inicializa();
    Instala_Registro_Protocolos(&registro);
    TFabricaGPS fabrica;
    // The function itself is stored, not its result, so the adapter is built at the first call to
    // Interfaz.
    fabrica.Protocolos = Interfaz;
    Instala_Fabrica_GPS(fabrica);
}
