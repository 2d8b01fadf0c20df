#include "devices/protocols/Comun_protocolos.h"

#include "base/Idioma_zarvogps.h"
#include "data/Comanda_nmea.h"
#include "devices/Protocolo_nmea.h"
#include "tracks/Vol_gps.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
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
    if (evento) evento->Envia_Mensaje(Msg_GPS_Paso, posicion < 0 ? 2 : 3, posicion);
}

void Estado(TEventoGPS* evento, const char* texto)
{
    if (evento) evento->Envia_Texto(Msg_GPS_Estado_2, texto);
}

void Cuenta_Ajena_Identificacion(int& ajenas, bool paciente, const DString& linea)
{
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
        Lanza_Linea_Cerrada(e.Texto().c_str());
    }
    return r;
}

bool Bytes_De_Ruido(std::string_view texto)
{
    for (unsigned char c : texto)
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFF) return true;
    return false;
}

void Lanza_Danyado(int registro, const std::string& razon, const std::string& detalle)
{
    const std::string t = "Damaged transfer, record " + std::to_string(registro) + ": " + razon;
    Lanza_Error(1, t.c_str(), detalle.c_str());
}

namespace {

constexpr float Altitud_Minima = -1000, Altitud_Maxima = 20000;

bool Altitud_Posible(float a)
{
    return a == Altitud_Nueva || a == Altitud_Fichero_Sin || (a >= Altitud_Minima && a <= Altitud_Maxima);
}

std::string Texto_Hora(const TTemps& t)
{
    char b[40];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", t.Anyo, t.Mes, t.Dia, t.Hora, t.Minuto,
                  int(t.Segundos));
    return b;
}

} // namespace

void Comprueba_Punto(const TVolGPS& track, const TPuntVol& p, int datos, const std::string& detalle)
{
    const int registro = track.Num() + 1;
    const float lat = p.Posicion.latitud, lon = p.Posicion.longitud;
    if ((datos & Punto_Posicion) && !(std::fabs(lat) <= 90 && std::fabs(lon) <= 180))
        Lanza_Danyado(registro, "a position off the globe", detalle);
    if (datos & Punto_Hora) {
        TTempsUTC limite;
        limite.Ahora();
        limite.Suma_Segundos(TDifTemps(86400.0));
        if (!p.Hora.Es_Valido() || p.Hora < TTempsUTC(1990, 1, 1, 0, 0, 0) || limite < p.Hora)
            Lanza_Danyado(registro, "the time " + Texto_Hora(p.Hora) + " is impossible", detalle);
    }
    if (!Altitud_Posible(p.Altitud_GPS) || !Altitud_Posible(p.Altitud_Baro))
        Lanza_Danyado(registro, "an altitude beyond -1000 to 20000 m", detalle);
    if (track.Num() == 0) return;
    const TPuntVol& a = track.Punto(track.Num() - 1);
    if (p.Conectado && p.Hora < a.Hora)
        Lanza_Danyado(registro, "the time goes back from " + Texto_Hora(a.Hora) + " to " + Texto_Hora(p.Hora),
                      detalle);
}

} // namespace protocolos
