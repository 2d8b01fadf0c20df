#pragma once
// TListaProtocolos: one object of every device protocol in a fixed order (the index
// the port settings store), the protocol of each configured port, and the
// connection to the device of a port: baud rate, opening, the scan of the listed
// ports and identification with retries.

#include "base/Vectores_dg.h"
#include "devices/Protocolo.h"

#include <string>
#include <vector>

class TListaProtocolos {
public:
    TListaProtocolos() = default;
    TListaProtocolos(const TListaProtocolos&) = delete;
    TListaProtocolos& operator=(const TListaProtocolos&) = delete;

    // Fills the list in its order; nothing when it already holds protocols.
    void Inicializa();
    // The protocols of the GPS plug-ins loaded since, each name once, before the
    // final ones: the plug-ins load after the list is filled.
    void Anyade_Externos();
    // Appends a protocol (taken) after the fixed ones.
    int Anyade(TProtocolo* protocolo) { return lista_.Inserta(protocolo); }
    int Num() const { return lista_.Num(); }
    TProtocolo* Protocolo(int indice) const { return lista_.Existe(indice) ? &lista_.Elem(indice) : nullptr; }

    // The protocol of port settings i: by name when they name one, else by index;
    // the first protocol when that one does not exist; none in an empty list.
    TProtocolo* Protocolo_Puerto(int indice_puerto) const;
    TProtocolo* Protocolo_Actual() const { return Protocolo_Puerto(0); }
    // The first protocol of that long name, ignoring case; -1 when none.
    int Busca_Protocolo(const char* nombre) const;

    // Connects to the device of port settings i. An identification that fails ends
    // with "No GPS answered on PORT (tried ...)"; a scan of the listed ports goes round
    // them until one answers or it is cancelled when the operation waits for a device
    // (Espera_Hasta_Cancelar), else once.
    bool Conecta(TEventoGPS* evento, DString& modelo, TCancela* cancela, int32_t& producto, int codigo,
                 int indice_puerto, TPuertoCom& puerto, bool identifica, DString& texto2, DString& texto3,
                 DString& extra, TErrorPr& error) const;
    static bool Abre_Puerto(int32_t baudios, int32_t num_puerto, TPuertoCom& puerto, int32_t baudios_config,
                            TErrorPr& error, const TConfigPuerto& config);
    // The Garmin USB receivers present, through the USB transport.
    static bool Lista_Dispositivos_USB_Garmin(std::vector<std::string>& rutas);

private:
    VectorP<TProtocolo> lista_{5, 5, true};
    bool con_finales_ = false;
};

TListaProtocolos& Lista_Protocolos();
// Makes the object of a registry protocol whose body a later library holds.
using TFabricaProtocolo = TProtocolo* (*)();
// Installs the maker of the registry entry of that long name; the entry keeps its
// index. Called before the registry fills; an entry without a maker offers nothing.
void Registra_Protocolo(const char* nombre, TFabricaProtocolo fabrica);
// Makes the protocols placed between the fixed ones and the last few (those the
// plug-ins declare); a later library installs it before the registry fills.
using TFabricaExternos = void (*)(std::vector<TProtocolo*>& protocolos);
void Registra_Protocolos_Externos(TFabricaExternos fabrica);
// The settings of a configured port (the defaults when there are none).
TConfigPuerto Config_Puerto(int indice_puerto);
