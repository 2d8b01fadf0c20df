/*
 * Small helpers on which the device protocols build their transfers. Failures leave through
 * Lanza_Error, whose first argument is the retry flag. The progress helpers accept a null event
 * sink and the cancel test a null flag, so a transfer can run without a window.
 */
#include "devices/protocols/Comun_protocolos.h"

#include "base/Idioma_zarvogps.h"
#include "data/Comanda_nmea.h"
#include "devices/Protocolo_nmea.h"

#include <chrono>
#include <thread>

namespace protocolos {

void Pausa(int32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool Cancelado(const TCancela* cancela)
{
    return cancela && *cancela != 0;
}

void Lanza_Cancelado(uint8_t reintentar)
{
    Lanza_Error(reintentar, IdiomaComm.Texto(8), "");
}

void Fase(TEventoGPS* evento, int pasos)
{
    if (evento) evento->Envia_Mensaje(Msg_GPS_Fase, pasos, 0);
}

void Paso(TEventoGPS* evento, int posicion)
{
    // Paso(evento) sends step kind 2 with position -1, while Paso(evento, 40) sends kind 3 with
    // 40.
    if (evento) evento->Envia_Mensaje(Msg_GPS_Paso, posicion < 0 ? 2 : 3, posicion);
}

void Estado(TEventoGPS* evento, const char* texto)
{
    if (evento) evento->Envia_Texto(Msg_GPS_Estado_2, texto);
}

void Cuenta_Ajena_Identificacion(int& ajenas, bool paciente, const DString& linea)
{
    // The count rises before the comparison, so with a limit of 20 the 21st foreign sentence
    // throws. A patient caller still counts but does not throw here.
    if (++ajenas > Max_Ajenas_Identificacion && !paciente)
        Lanza_Error(0, IdiomaComm.Texto(1), "no answer to the identification among the sentences",
                    linea.c_str());
}

void Lee_Comanda(TComandaNMEA& s, const DString& linea)
{
    DString error;
    if (!s.Lee(linea.c_str(), error)) Lanza_Error(1, error.c_str(), linea.c_str());
}

void Envia(TPuertoCom& puerto, const TComandaNMEA& s)
{
    DString texto;
    s.Compone(texto);
    Escribe_Sentencia(puerto, texto);
}

const char* const Texto_Puerto_Cerrado = "The GPS port stopped answering (the device closed it)";

void Lanza_Nop()
{
    Lanza_Error(0, "NOP");
}

void Pon_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario, std::initializer_list<int32_t> lista,
                 int32_t por_defecto)
{
    baudios.Vacia();
    for (int32_t b : lista) baudios.Anyadir(b);
    defecto = por_defecto;
    comentario = "";
}

std::string Lee_Bytes(TPuertoCom& puerto, int32_t ms, int n)
{
    std::string r;
    try {
        puerto.Lee(ms, r, n, true);
    } catch (const TXErrorRScom& e) {
        Lanza_Error(0, Texto_Puerto_Cerrado, e.Texto().c_str());
    }
    return r;
}

} // namespace protocolos
