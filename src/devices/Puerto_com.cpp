/*
 * Opens the serial port of a connection together with its auxiliary ports, closes them as one and
 * reopens the main port at another rate. Abre stores the port number that Reabre needs later, so
 * it has to come first. For the USB code both return true without touching a serial line.
 */
#include "devices/Puerto_com.h"

#include "app/settings/Config.h"

#include <chrono>
#include <thread>

namespace {

int32_t Intervalo_Lectura()
{
    return ConfigGPS ? int32_t(ConfigGPS->Comm_Timeout_Chars2.Valor()) : 100;
}

// An auxiliary port opened at the main port's rate, or none.
std::unique_ptr<TRscombase> Abre_Auxiliar(int32_t puerto, int32_t baudios)
{
    auto p = std::make_unique<TRscombase>();
    try {
        if (p->Abre(puerto, baudios, false)) return p;
    } catch (const TXErrorRScom&) {
    }
    // A failed opening becomes null, and the caller decides: a missing input port is an error, a
    // missing output port is tolerated.
    return nullptr;
}

} // namespace

bool TPuertoCom::Abre(int32_t baudios, int32_t puerto, int32_t baudios_config, TErrorPr&, const TConfigPuerto& config)
{
    Num_Puerto = puerto;
    if (puerto == Puerto_USB) return true;
    Baudios_Config = baudios_config;
    if (Abierto()) return true;
    Tam_Buffer = 25500;
    Pon_Ruta(puerto == config.Puerto ? config.Ruta_Dispositivo.Std() : std::string());
    try {
        if (!TRscombase::Abre(puerto, baudios, false)) return false;
    } catch (const TXErrorRScom& e) {
        throw TErrorPr(1, e.Texto().c_str(), "TPuertoCom::Abre");
    }
    Pon_Intervalo_Lectura(Intervalo_Lectura());
    Config = config;
    if (config.Puerto_Aux_Entrada >= 0) {
        Aux_Entrada = Abre_Auxiliar(config.Puerto_Aux_Entrada, baudios);
        if (!Aux_Entrada) {
            // The main port is already open here; left so, the next Abre would take the early exit
            // for open ports and report success without the auxiliary input.
            TRscombase::Cierra();
            throw TErrorPr(1, "Error opening auxiliar IN COM port", "TPuertoCom::Abre");
        }
    }
    if (config.Puerto_Aux_Salida >= 0) Aux_Salida = Abre_Auxiliar(config.Puerto_Aux_Salida, baudios);
    return true;
}

void TPuertoCom::Cierra()
{
    TRscombase::Cierra();
    Aux_Entrada.reset();
    Aux_Salida.reset();
    Usb.reset();
}

bool TPuertoCom::Reabre(int32_t baudios, bool lanza)
{
    if (Num_Puerto == Puerto_USB) return true;
    try {
        Purga(lanza);
        TRscombase::Cierra();
        // Only the change to 4800 baud pauses, between closing and opening.
        if (baudios == 4800) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (!TRscombase::Abre(Num_Puerto, baudios, lanza)) return false;
        Pon_Intervalo_Lectura(Intervalo_Lectura());
        return true;
    } catch (const TXErrorRScom&) {
        if (lanza) throw;
        return false;
    }
}
