#include "devices/protocols/Protocolo_brauniger.h"

#include "base/Idioma_zarvogps.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"
#include "devices/protocols/Comun_protocolos.h"
#include "tracks/Vol_gps.h"

#include <memory>

using namespace protocolos;

namespace {

constexpr int32_t Espera_Lectura_ms = 400;
constexpr int Bytes_Lectura = 100;
constexpr int Holgura = 200;
constexpr int Altitud_Desplazada = 20000;
constexpr double Kmh = 1 / 3.6;

int16_t Int16_BE(const std::string& b, size_t i)
{
    return int16_t(uint16_t(static_cast<unsigned char>(b[i]) << 8 | static_cast<unsigned char>(b[i + 1])));
}

TPuntoCoord Posicion_Ficticia()
{
    TPuntoCoord p;
    p.Set_Sistema(Sistema_UTM, "31T", 500000, 4500000);
    return p;
}

// The connection's failures carry the retry flag.
bool Falla(TErrorPr& error, const char* texto, const std::string& detalle = {})
{
    error = TErrorPr(1, texto, detalle.c_str());
    return false;
}

} // namespace

TProtocoloBrauniger::TProtocoloBrauniger() : TProtocolo_Terminal("Brauniger Competition/IQ Vario", 0, 600, "BRA") {}

bool TProtocoloBrauniger::Lee_Cabecera(const std::string& c, int& numero, int& longitud, DString& serie,
                                       DString& piloto, TErrorPr& error)
{
    if (c.size() != size_t(Largo_Cabecera)) return Falla(error, "longitud cabecera incorrecta", c);
    if (c.compare(0, 6, "012345") != 0) return Falla(error, "cabecera incorrecta", c);
    numero = static_cast<unsigned char>(c[6]);
    longitud = Int16_BE(c, 7);
    serie = DString() << int(Int16_BE(c, 9));
    const size_t fin = c.find('\0', 11);
    piloto = c.substr(11, (fin == std::string::npos ? c.size() : fin) - 11).c_str();
    if (numero == 0) return Falla(error, "Comunication error: Please, select one flight in the vario and press Send");
    if (Bytes_De_Ruido(std::string_view(c).substr(11, (fin == std::string::npos ? c.size() : fin) - 11)))
        return Falla(error, "cabecera incorrecta: damaged pilot name", c);
    // A negative length would size the receive buffer below nothing.
    if (longitud < 0) return Falla(error, "cabecera incorrecta: negative flight length", c);
    return true;
}

bool TProtocoloBrauniger::ConectaP(TEventoGPS*, TPuertoCom& puerto, DString&, TCancela* cancela, int32_t&, int,
                                   DString& texto2, DString& texto3, DString&, bool, TErrorPr& error)
{
    cabecera_.clear();
    try {
        puerto.Purga(true);
        puerto.Funcion_Escape(TRscombase::Set_DTR);
        std::string leido;
        while (leido.empty() && !Cancelado(cancela)) leido = Lee_Bytes(puerto, Espera_Lectura_ms, Largo_Cabecera);
        // The header may come in more than one piece.
        while (!leido.empty() && leido.size() < size_t(Largo_Cabecera)) {
            const std::string mas = Lee_Bytes(puerto, Espera_Lectura_ms, Largo_Cabecera - int(leido.size()));
            if (mas.empty()) break;
            leido += mas;
        }
        if (Cancelado(cancela)) {
            error = TErrorPr(0, IdiomaComm.Texto(8), "ConectaP");
            return false;
        }
        int numero = 0, longitud = 0;
        if (!Lee_Cabecera(leido, numero, longitud, texto2, texto3, error)) {
            error.Respondio = !leido.empty();
            return false;
        }
        cabecera_ = leido;
        return true;
    } catch (const TErrorPr& e) {
        error = e;
    } catch (const TXErrorRScom& e) {
        error = Error_Linea_Cerrada(e.Texto().c_str());
    }
    return false;
}

void TProtocoloBrauniger::Identifica(TEventoGPS*, DString&, TPuertoCom&, int32_t&, TCancela*, bool, DString&,
                                     DString&, DString&, int)
{
    Lanza_Error(0, "NOP", "Brauniger");
}

bool TProtocoloBrauniger::Decodifica_Vuelo(const std::string& b, int numero, const char* sensor, TVolGPS& track,
                                           DString& error)
{
    if (b.size() < size_t(Largo_Datos_Vuelo)) {
        error = "Mensaje más corto de lo previsto";
        return false;
    }
    const int dia_mes = Int16_BE(b, 0), anyo = Int16_BE(b, 2), hora_min = Int16_BE(b, 13);
    const int duracion = Int16_BE(b, 10);
    const int intervalo = static_cast<signed char>(b[12]);
    // The block has no checksum: fields no flight has tell a damaged one.
    const int dia = dia_mes / 100, mes = dia_mes % 100;
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12 || anyo < 0 || (anyo >= 100 && anyo < 1990) ||
        hora_min < 0 || hora_min / 100 > 23 || hora_min % 100 > 59 || duracion < 0 || duracion % 100 > 59 ||
        intervalo <= 0) {
        error = (DString("Damaged transfer, flight header: take-off ") << dia << "." << mes << "." << anyo << " "
                                                                        << hora_min << ", every " << intervalo << " s")
                    .c_str();
        return false;
    }
    const TTemps local(anyo < 100 ? anyo + 2000 : anyo, dia_mes % 100, dia_mes / 100, hora_min / 100, hora_min % 100,
                       0);
    TTempsUTC despegue(local);
    despegue.Suma_Segundos(Zona_Horaria_En_Local(local));
    track.Puntos.Vacia();
    track.Numero_Vuelo_Aparato = numero;
    track.Vario_Maximo_Fijo = float(Int16_BE(b, 8) * 0.1);
    track.Altitud_Maxima_Fija = Int16_BE(b, 4);
    track.Valor_Reservado_3 = Int16_BE(b, 6);
    const TPuntoCoord posicion = Posicion_Ficticia();
    // A record's point is checked; the two of a header alone come from checked fields.
    auto anyade = [&](const TTempsUTC& hora, float altitud, float velocidad, bool registro) {
        auto p = std::make_unique<TPuntVol>(&track);
        p->Posicion = posicion;
        p->Hora = hora;
        p->Altitud_Baro = altitud;
        p->Velocidad_Aire = velocidad;
        if (registro) Comprueba_Punto(track, *p, Punto_Hora);
        track.Anyadir_Punto_Bloqueado(p.release(), false, false);
    };
    const size_t n = (b.size() - size_t(Largo_Datos_Vuelo)) / 3;
    try {
        for (size_t i = 0; i < n; i++) {
            const size_t k = size_t(Largo_Datos_Vuelo) + 3 * i;
            int altitud = Int16_BE(b, k);
            if (altitud > Altitud_Desplazada) altitud -= Altitud_Desplazada;
            const int velocidad = static_cast<signed char>(b[k + 2]);
            if (velocidad < 0) Lanza_Danyado(track.Num() + 1, "an airspeed below zero");
            TTempsUTC hora = despegue;
            hora.Suma_Segundos(TDifTemps(double(i) * intervalo));
            anyade(hora, float(altitud), float(velocidad * Kmh), true);
        }
        if (n == 0) {
            anyade(despegue, Altitud_Nueva, 0, false);
            TTempsUTC fin = despegue;
            fin.Suma_Segundos(TDifTemps(double((duracion / 100) * 3600 + (duracion % 100) * 60)));
            anyade(fin, Altitud_Nueva, 0, false);
            track.Solo_Resumen = 1;
        }
    } catch (const TErrorPr& e) {
        error = e.Mensaje;
        return false;
    }
    track.Registro_I = "I013638TAS";
    track.Campos_Punto.Lee_Registro_I(track.Registro_I.c_str(), nullptr);
    track.Sensor_Presion = sensor;
    track.Recalcular = 1;
    track.Recalculate();
    return true;
}

void TProtocoloBrauniger::Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                        TCancela* cancela, uint8_t, int32_t)
{
    int numero = 0, longitud = 0;
    DString serie, piloto;
    TErrorPr error;
    if (!Lee_Cabecera(cabecera_, numero, longitud, serie, piloto, error)) throw error;
    Fase(evento, longitud / 100 + 1);
    std::string bloque;
    for (;;) {
        // A cancel is a cancellation: nothing of the partial block is decoded.
        if (Cancelado(cancela)) Lanza_Cancelado(0);
        const std::string leido = Lee_Bytes(puerto, Espera_Lectura_ms, Bytes_Lectura);
        if (bloque.size() + leido.size() > size_t(longitud + Holgura))
            Lanza_Error(1, "Mensaje más largo de lo previsto", leido.c_str());
        bloque += leido;
        Paso(evento);
        if (leido.empty()) break;
    }
    // A block that stops short of its announced length lost its end; one longer than
    // it took bytes of noise.
    if (bloque.size() < size_t(longitud)) Lanza_Error(1, "Mensaje más corto de lo previsto", "");
    if (bloque.size() > size_t(longitud))
        Lanza_Error(1, (DString("Mensaje más largo de lo previsto: ") << int(bloque.size()) << " bytes of "
                                                                       << longitud << " announced")
                           .c_str(),
                    "");
    if (tracks.Num() == 0) tracks.Inserta(new TVolGPS(nullptr));
    DString texto;
    if (!Decodifica_Vuelo(bloque, numero, Nombre().c_str(), tracks.Elem(0), texto)) Lanza_Error(1, texto.c_str(), "");
}

bool TProtocoloBrauniger::Texto_Ayuda(TPuertoCom*, int codigo, DString& texto)
{
    texto = "";
    if (codigo == 2 || codigo == 20) texto << IdiomaComm.Texto(16);
    return true;
}
