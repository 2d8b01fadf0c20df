#include "devices/protocols/Protocolos_nmea_simples.h"

#include "data/Comanda_nmea.h"
#include "devices/protocols/Comun_protocolos.h"

using namespace protocolos;

namespace {

constexpr int Max_Lineas_Silva = 20;
const char* const Sin_Transferencia = "This operation is not available on Silva devices";

void Pide_Datos_Silva(TPuertoCom& puerto)
{
    TComandaNMEA s;
    s.Campos.Anyadir(DString("PSILNPP"));
    s.Campos.Anyadir(DString());
    Envia(puerto, s);
}

} // namespace

TProtocolo_Kenwood_Nmea::TProtocolo_Kenwood_Nmea() : TProtocoloNMEA("Kenwood nmea", "NMEA")
{
    Interprete.WPL_Permitido = true;
}

void TProtocolo_Kenwood_Nmea::Extras_Puerto(bool& datum, bool& altura_elipsoidal)
{
    datum = true;
    altura_elipsoidal = false;
}

bool TProtocoloSilva::ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela,
                               int32_t& producto, int codigo, DString& texto2, DString& texto3, DString& extra,
                               bool persistente, TErrorPr& error)
{
    const bool ok = TProtocolo::ConectaP(evento, puerto, modelo, cancela, producto, codigo, texto2, texto3, extra,
                                         persistente, error);
    puerto.Funcion_Escape(TRscombase::Set_DTR);
    return ok;
}

void TProtocoloSilva::Identifica(TEventoGPS*, DString& modelo, TPuertoCom& puerto, int32_t&, TCancela* cancela,
                                 bool, DString&, DString&, DString&, int)
{
    TComandaNMEA pregunta;
    pregunta.Campos.Anyadir(DString("PSILSID"));
    Envia(puerto, pregunta);
    for (int lineas = 0;; lineas++) {
        if (Cancelado(cancela)) return;
        if (lineas >= Max_Lineas_Silva) Lanza_Error(0, "Silva: Not reveived PSILDID packet", "");
        DString linea;
        Lee_Linea(puerto, linea, true, true, 7);
        TComandaNMEA s;
        Lee_Comanda(s, linea);
        if (s.Id == "PSILDID" && s.Num_Palabras() - 1 >= 2) {
            modelo = linea.c_str() + linea.Busca_Caracter('$');
            return;
        }
    }
}

void TProtocoloSilva::Recibe_Tracks(TEventoGPS*, VectorP<TVolGPS>&, TPuertoCom& puerto, TCancela*, uint8_t, int32_t)
{
    Pide_Datos_Silva(puerto);
    Lanza_Error(0, Sin_Transferencia, "PSILNPP");
}

void TProtocoloSilva::Recibe_Waypoints(TEventoGPS*, TBalizas&, TPuertoCom& puerto, TCancela*)
{
    Pide_Datos_Silva(puerto);
    Lanza_Error(0, Sin_Transferencia, "PSILNPP");
}

void TProtocoloSilva::Envia_Waypoints(TEventoGPS*, TBalizas&, TPuertoCom&, TCancela*)
{
    Lanza_Error(0, Sin_Transferencia, "Silva");
}

void TProtocoloSilva::Envia_Tracks(TEventoGPS*, VectorP<TVolGPS>&, TPuertoCom&, TCancela*)
{
    Lanza_Error(0, Sin_Transferencia, "Silva");
}

void TProtocoloSilva::Envia_Ruta(TEventoGPS*, TRuta&, TPuertoCom&, TCancela*)
{
    Lanza_Error(0, Sin_Transferencia, "Silva");
}

void TProtocoloSilva::Recibe_Rutas(TEventoGPS*, TVecRutas&, TPuertoCom&, TCancela*)
{
    Lanza_Error(0, Sin_Transferencia, "Silva");
}

void TProtocoloSilva::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario)
{
    baudios.Vacia();
    for (int32_t b : {4800, 9600, 19200}) baudios.Anyadir(b);
    defecto = 4800;
    comentario = "";
}
