#include "devices/protocols/Protocolo_aprs.h"

#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "devices/protocols/Comun_protocolos.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Decodifica_aprs.h"

using namespace protocolos;

namespace {

constexpr int Intervalo_ms = 300;
constexpr int Lecturas_Vacias = 7;
constexpr int Min_Linea = 7;
constexpr int Linea_Cancelado = 8;

} // namespace

bool TProtocolo_APRS::ConectaP(TEventoGPS*, TPuertoCom& puerto, DString&, TCancela*, int32_t&, int, DString&,
                               DString&, DString&, bool, TErrorPr&)
{
    puerto.Pendiente.clear();
    puerto.Pon_Intervalo_Lectura(Intervalo_ms);
    puerto.Funcion_Escape(TRscombase::Set_DTR);
    puerto.Funcion_Escape(TRscombase::Set_RTS);
    return true;
}

void TProtocolo_APRS::Recibe_Tracks(TEventoGPS*, VectorP<TVolGPS>&, TPuertoCom&, TCancela*, uint8_t, int32_t) { Lanza_Nop(); }
void TProtocolo_APRS::Envia_Waypoints(TEventoGPS*, TBalizas&, TPuertoCom&, TCancela*) { Lanza_Nop(); }
void TProtocolo_APRS::Recibe_Waypoints(TEventoGPS*, TBalizas&, TPuertoCom&, TCancela*) { Lanza_Nop(); }
void TProtocolo_APRS::Envia_Ruta(TEventoGPS*, TRuta&, TPuertoCom&, TCancela*) { Lanza_Nop(); }
void TProtocolo_APRS::Recibe_Rutas(TEventoGPS*, TVecRutas&, TPuertoCom&, TCancela*) { Lanza_Nop(); }
void TProtocolo_APRS::Apaga(TPuertoCom&) { Lanza_Nop(); }

bool TProtocolo_APRS::Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor,
                                            bool persistente, TErrorPr& error, TEventoGPS*)
{
    TDatosGPSActual& r = datos.Ultimo();
    while (!(monitor && monitor->Cancelado())) {
        DString linea;
        try {
            if (Lee_Linea(puerto, linea, false, !persistente, Lecturas_Vacias) < 0) continue;
            // The LF of the previous line end stands in front.
            linea.Quita_Saltos();
            if (linea.Longitud() < Min_Linea) continue;
        } catch (const TErrorPr& e) {
            error = e;
            return false;
        } catch (const TXErrorRScom& e) {
            error = Error_Linea_Cerrada(e.Texto().c_str());
            return false;
        }
        ultimos_mensajes_ = linea;
        DString e;
        if (TDecodificaAPRS::Decodifica_Linea(linea.c_str(), r, puerto.Config.Datum_GPS, e)) return true;
        if (!e.Es_Vacia()) {
            error = TErrorPr(1, e.c_str(), linea.c_str());
            return false;
        }
        mensajes_no_tratados_ = linea;
    }
    error = TErrorPr(1, IdiomaComm.Texto(Linea_Cancelado), "APRS");
    return false;
}

void TProtocolo_APRS::Extras_Puerto(bool& datum, bool& altura_elipsoidal)
{
    datum = true;
    altura_elipsoidal = false;
}

void TProtocolo_APRS::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario)
{
    Pon_Baudios(baudios, defecto, comentario, {1200, 2400, 4800, 9600}, 4800);
}
