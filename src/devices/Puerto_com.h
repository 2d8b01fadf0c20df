#pragma once
// TPuertoCom: the port of one device connection, with the settings it was opened
// with, its auxiliary ports and the connection's own state (identification,
// detection candidate, capabilities found, the port a scan found).

#include "app/settings/Config_puertos.h"
#include "base/Dstring.h"
#include "devices/Error_pr.h"
#include "platform/serial/Rscombase.h"
#include "platform/serial/Transporte_usb.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TPuertoCom : public TRscombase {
public:
    TPuertoCom() = default;
    ~TPuertoCom() override { Cierra(); }

    // Opens the port (the settings' device path wins over the code) and its auxiliary
    // ports; false when the main port cannot be opened. Port -102 opens nothing.
    bool Abre(int32_t baudios, int32_t puerto, int32_t baudios_config, TErrorPr& error, const TConfigPuerto& config);
    void Cierra();
    bool Reabre(int32_t baudios, bool lanza);

    int32_t Baudios_Config = -1;
    int32_t Candidato_Deteccion = 0;
    DString Identificacion;
    int32_t Num_Puerto = 0;
    TConfigPuerto Config;
    std::unique_ptr<TRscombase> Aux_Entrada;
    std::unique_ptr<TRscombase> Aux_Salida;
    std::atomic<int32_t>* Estado_Tiempo_Real = nullptr;
    // The Garmin USB receiver of port -102 once connected (none: serial), and a
    // bulk packet may still be waiting behind the last one read.
    std::unique_ptr<TTransporteUSB> Usb;
    uint8_t Usb_Pendiente = 0;
    // Protocol state of this connection: capability bits and flags a protocol keeps
    // between its calls on this port.
    uint32_t Capacidades = 0;
    uint32_t Flags = 0;
    // The port a scan connected on, -1 when none: the caller remembers it.
    int32_t Puerto_Encontrado = -1;
    // The long names of the protocols the last identification tried.
    std::vector<std::string> Probados;
};
