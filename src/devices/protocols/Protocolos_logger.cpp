#include "devices/protocols/Protocolos_logger.h"

#include "base/Idioma_zarvogps.h"
#include "data/Comanda_nmea.h"
#include "devices/protocols/Comun_protocolos.h"

#include <cstring>
#include <initializer_list>

using namespace protocolos;

namespace {

constexpr int Largo_Nombre = 9;
constexpr int Lineas_Cuenta = 3;

void Pon_Baudios(Vector<int32_t>& baudios, std::initializer_list<int32_t> lista)
{
    baudios.Vacia();
    for (int32_t b : lista) baudios.Anyadir(b);
}

} // namespace

bool Lee_Inicio_Track(const char* texto, TTempsUTC& inicio)
{
    if (std::strlen(texto) < 12) return false;
    int v[6];
    for (int i = 0; i < 6; i++) {
        if (texto[2 * i] < '0' || texto[2 * i] > '9' || texto[2 * i + 1] < '0' || texto[2 * i + 1] > '9') return false;
        v[i] = (texto[2 * i] - '0') * 10 + texto[2 * i + 1] - '0';
    }
    inicio = TTempsUTC(v[0] < 50 ? 2000 + v[0] : 1900 + v[0], v[1], v[2], v[3], v[4], v[5]);
    return inicio.Es_Valido();
}

void TProtocolo_Log_It::Recibe_Waypoints(TEventoGPS*, TBalizas&, TPuertoCom&, TCancela*)
{
    Lanza_Error(0, "NOP", Nombre().c_str());
}

void TProtocolo_Log_It::Pon_Nombre_GPS(const char* nombre, TPuertoCom& puerto)
{
    Vuelve_A_NMEA(puerto);
    DString texto = TComandaNMEA_Base::Campo_Texto(DString(nombre ? nombre : ""));
    texto = Sub_Texto_N(texto, 0, Largo_Nombre);
    while (texto.Longitud() < Largo_Nombre) texto << ' ';
    DString sentencia("$PMLR,IDGPS,01,");
    sentencia << texto << ",-------" << ",*00\r\n";
    Escribe_Sentencia(puerto, sentencia);
    Pausa(50);
}

void TProtocolo_Log_It::Borra_Track(TPuertoCom& puerto)
{
    Vuelve_A_NMEA(puerto);
    Pausa(200);
    Escribe_Sentencia(puerto, "$PMLR,99,00,02B5\r\n");
    Pausa(50);
}

void TProtocolo_Log_It::Extras_Puerto(bool& datum, bool& altura_elipsoidal)
{
    datum = altura_elipsoidal = false;
}

void TProtocolo_Log_It::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario)
{
    Pon_Baudios(baudios, {4800, 19200, 38400, 57600});
    defecto = 57600;
    comentario = "";
}

int32_t TProtocolo_Log_It::Num_Puntos_Track(TPuertoCom* puerto, int32_t track)
{
    if (!Consulta_Cuenta) return 32000;
    return TProtocolo_MLR_Nmea::Num_Puntos_Track(puerto, track);
}

int32_t TProtocolo_Log_It::Baudios_Binario(int32_t b)
{
    return b == 4800 || b == 19200 || b == 38400 || b == 57600 ? b : 57600;
}

TProtocolo_MuzzyLogger::TProtocolo_MuzzyLogger() : TProtocolo_Log_It("Muzzy Logger")
{
    Consulta_Cuenta = 1;
}

void TProtocolo_MuzzyLogger::Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista)
{
    lista.Vacia();
    lista.Todos_Permitido = true;
    Escribe_Sentencia(puerto, Suma_Control_MLR("$PMLR,58,01,0000,"));
    int n = -1;
    for (int i = 0; i < Lineas_Cuenta && n < 0; i++) {
        TComandaNMEA s;
        DString linea;
        Lee(puerto, s, linea, 1);
        if (s.Id == "PMLR" && s.Num_Palabras() > 2 && DString(s.Palabra(1)) == "NUMTRACKS")
            n = int(DString(s.Palabra(2)).A_Entero());
    }
    if (n <= 1) return;
    for (int k = 1; k <= n; k++) {
        DString pregunta;
        pregunta.Formatea("$PMLR,58,02,%04d,", k);
        Escribe_Sentencia(puerto, Suma_Control_MLR(pregunta.c_str()));
        DString linea;
        Lee_Linea(puerto, linea, true, false, 0);
        auto* entrada = new TTracksDisp;
        entrada->Nombre = "?????";
        entrada->Numero = k;
        TComandaNMEA s;
        DString error;
        TTempsUTC inicio;
        if (s.Lee(linea.c_str(), error) && s.Id == "PMLR" && s.Num_Palabras() > 4 &&
            DString(s.Palabra(1)) == "TRACKINFO" && Lee_Inicio_Track(s.Palabra(4), inicio))
            inicio.Fecha_Hora_A_Texto(entrada->Nombre);
        lista.Inserta(entrada);
    }
}

TProtocolo_Tracklogger::TProtocolo_Tracklogger() : TProtocolo_Log_It("GPS Tracklogger")
{
    Consulta_Cuenta = 1;
}

void TProtocolo_Tracklogger::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario)
{
    Pon_Baudios(baudios, {4800, 19200, 38400, 57600, 115200});
    defecto = 57600;
    comentario = "";
}

int32_t TProtocolo_Tracklogger::Baudios_Binario(int32_t b)
{
    return b == 115200 ? b : TProtocolo_Log_It::Baudios_Binario(b);
}

TProtocolo_Renschler::TProtocolo_Renschler() : TProtocoloMLR("Renschler SOL")
{
    Segunda_Altitud = 1;
}

void TProtocolo_Renschler::Recibe_Waypoints(TEventoGPS*, TBalizas&, TPuertoCom&, TCancela*)
{
    Lanza_Error(0, "NOP", Nombre().c_str());
}

void TProtocolo_Renschler::Extras_Puerto(bool& datum, bool& altura_elipsoidal)
{
    datum = altura_elipsoidal = false;
}

bool TProtocolo_Renschler::Texto_Ayuda(TPuertoCom*, int codigo, DString& texto)
{
    texto = "";
    if (codigo != 2 && codigo != 8 && codigo != 20) return false;
    texto = IdiomaComm.Texto(18);
    return !texto.Es_Vacia();
}
