/*
 * Talks to Digifly flight instruments over a serial port and turns what they hold into tracks and
 * panel settings. Identifica comes first, since the model kind it stores picks the download in
 * Recibe_Tracks, the entries of Lista_Tracks and the fields of the panel. A memory dump goes from
 * Volcado_Memoria to Lee_Imagen, which checks it and cuts it into flights for Lee_Vuelo; a live
 * dump goes from the port straight to Lee_Vuelo. There Lee_Registro decodes record after record on
 * one TEstadoVueloDigifly, because fields may be stored as changes. The flight table, the name and
 * the panel use single-byte memory commands instead.
 */
#include "devices/protocols/Protocolo_graviter.h"

#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Punto_grados.h"
#include "coords/Transforma_datum.h"
#include "devices/protocols/Comun_protocolos.h"
#include "devices/protocols/Panel_graviter.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

using namespace protocolos;

namespace {

constexpr int32_t Eco_ms = 500;
constexpr int32_t Volcado_ms = 1000;
constexpr int32_t Identifica_ms = 1000;
constexpr int Intentos_Identificacion = 3;
// The silence that ends a read: at 38400 baud a byte takes a quarter millisecond,
// and every memory byte is a command and an answer of its own.
constexpr int32_t Intervalo_ms = 10;
constexpr int Bloque_Imagen = 500;
constexpr int Largo_Trailer = 4;
constexpr int Largo_Ranura = 18;
constexpr int Inicio_Tabla = 410;
constexpr int Direccion_Nombre = 208;
constexpr int Largo_Nombre = 8;
constexpr int Linea_Volcado_Vivo = 22;
constexpr int Linea_Volcado_Memoria = 23;
constexpr double Radianes_A_Grados = 57.295779;
// Multiplies a speed in km/h into m/s: 36 becomes 10.
constexpr double Kmh = 1 / 3.6;

[[noreturn]] void Falla(const char* mensaje, const std::string& detalle = "")
{
    Lanza_Error(1, mensaje, detalle.c_str());
}

// Bytes as decimal numbers separated by blanks, for error details.
std::string Decimales(const std::string& b)
{
    std::string r;
    for (unsigned char c : b) r += (r.empty() ? "" : " ") + std::to_string(c);
    return r;
}

// Each char is made unsigned before the shift, or a byte above 127 could be sign-extended into the
// higher ones. Bytes 0, 9 and 196 give 9 * 256 + 196 = 2500. The caller must have three bytes from
// i on.
uint32_t Direccion_BE(const std::string& b, size_t i)
{
    return uint32_t(uint8_t(b[i])) << 16 | uint32_t(uint8_t(b[i + 1])) << 8 | uint8_t(b[i + 2]);
}

int Palabra_BE(const uint8_t* b) { return b[0] << 8 | b[1]; }

// A signed 14-bit magnitude whose sign is bit 0x40 of the high byte.
int Altitud_Ranura(const uint8_t* b)
{
    // The mask drops both top bits: 0x40 is the sign and Lee_Ranura takes 0x80 as the sign of a
    // vario. Bytes 0x40 0x64 give -100.
    const int v = Palabra_BE(b) & 0x3FFF;
    return (b[0] & 0x40) ? -v : v;
}

// The point's date and time from seconds of day t: a wrap past midnight moves to
// the next day.
TTempsUTC Hora_Punto(const TTempsUTC& corriente, uint32_t t)
{
    TTempsUTC h = corriente;
    int hora = int(t / 3600);
    while (hora >= 24) hora -= 24;
    h.Hora = hora;
    h.Minuto = int((t % 3600) / 60);
    h.Segundos = float(t % 60);
    // The seconds carry no date, so a day change shows only as a time that falls back from hour 23
    // to hour 0 or 1. With the last point at 23:59:58, t = 5 gives 00:00:05 of the next day. A
    // smaller step back within a day keeps the date.
    if (h < corriente && h.Hora < 2 && corriente.Hora > 22) h.Suma_Segundos(TDifTemps(86400.0));
    return h;
}

// One point of a record at the time and position, appended under the track's hold.
void Anyade_Punto(TEstadoVueloDigifly& e, TVolGPS& track, uint32_t t, double lat, double lon)
{
    auto p = std::make_unique<TPuntVol>(&track);
    // A record without a fix still gets the position held in the decoder's state, but its point
    // lacks the position flag.
    uint8_t flags = uint8_t(0x1C | (e.Con_Posicion ? Validez_Posicion : 0));
    TPuntoGrados g(lon * Radianes_A_Grados, lat * Radianes_A_Grados);
    DString error;
    if (Transforma_Grados_Datum(g, 0, -1, error)) {
        p->Posicion.Set_Grados(g);
    } else {
        flags &= uint8_t(~Validez_Posicion);
        p->Posicion.Set_Sistema(0, "", 0.0, 0.0);
    }
    p->Flags_Validez = flags;
    // The new time is kept in the state, so the next point is compared with this one and a day
    // once advanced stays advanced.
    e.Hora = Hora_Punto(e.Hora, t);
    p->Hora = e.Hora;
    p->Altitud_Baro = e.Altitud;
    p->Velocidad = float(e.Velocidad_Suelo * Kmh);
    p->Velocidad_Aire = float(e.Velocidad_Aire * Kmh);
    p->Rumbo = e.Rumbo;
    p->Vario = float(e.Vario * 0.1);
    track.Anyadir_Punto_Bloqueado(p.release(), false, false);
}

// The image's ring unrolled from the end address on, every read bounded to it.
class TAnilloImagen {
public:
    TAnilloImagen(const std::string& imagen, uint32_t fin) : fin_(fin), largo_(uint32_t(imagen.size()))
    {
        // The bytes below the end address are repeated after the image, so a flight that runs over
        // the end of memory can be read in one piece. The end address must lie within the image,
        // which Lee_Imagen checks before it builds the ring.
        datos_ = imagen + imagen.substr(0, fin - TProtocoloGraviter::Inicio_Memoria);
    }
    // A device address as an offset of the unrolled image (addresses before the end
    // address come after it).
    int64_t Posicion(uint32_t direccion) const
    {
        if (direccion < uint32_t(TProtocoloGraviter::Inicio_Memoria))
            Falla("Error Graviter 16: a flight address lies before the flight memory", std::to_string(direccion));
        // With 1000 image bytes (addresses 1700 to 2699) and end address 2500, address 2500 is
        // offset 800, while 1800 lies before the end and becomes 1800 + 1000 - 1700 = 1100, its
        // place in the repeated part.
        return int64_t(direccion < fin_ ? direccion + largo_ : direccion) - TProtocoloGraviter::Inicio_Memoria;
    }
    // The n bytes at the offset; throws when they leave the image.
    std::string Bytes(int64_t i, int64_t n) const
    {
        if (n < 0 || i < 0 || i + n > int64_t(datos_.size()))
            Falla("Error Graviter 16: the flight chain leaves the memory image", std::to_string(i));
        return datos_.substr(size_t(i), size_t(n));
    }

private:
    uint32_t fin_;
    uint32_t largo_;
    std::string datos_;
};

// The track for flight k, created when the list does not reach it yet. Without `separados` each k
// gives the first track, so flights are appended to one another there.
TVolGPS& Track_Vuelo(VectorP<TVolGPS>& tracks, int k, bool separados)
{
    if (tracks.Num() == 0) tracks.Inserta(new TVolGPS(nullptr));
    if (!separados) return tracks.Elem(0);
    while (tracks.Num() <= k) {
        auto* t = new TVolGPS(nullptr);
        t->Asigna_Color_Siguiente();
        tracks.Inserta(t);
    }
    return tracks.Elem(k);
}

} // namespace

TProtocoloGraviter::TProtocoloGraviter() : TProtocolo_Terminal("Digifly", 0, 500, "DGR") {}

bool TProtocoloGraviter::ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela,
                                  int32_t& producto, int codigo, DString& texto2, DString& texto3, DString& extra,
                                  bool persistente, TErrorPr& error)
{
    // Set before the base class connects, so that the identification is already read with this
    // interval.
    puerto.Pon_Intervalo_Lectura(Intervalo_ms);
    return TProtocolo::ConectaP(evento, puerto, modelo, cancela, producto, codigo, texto2, texto3, extra, persistente,
                                error);
}

// --- Serial primitives ---

void TProtocoloGraviter::Envia_Texto(TPuertoCom& puerto, const std::string& texto)
{
    // Characters go one by one, each with a read of one echoed byte before the next is sent. A
    // port error leaves here as the closed-line error.
    for (char c : texto) {
        const char uno[2] = {c, 0};
        std::string eco;
        try {
            puerto.Escribe_y_Lee(uno, eco, Eco_ms, 1, 1);
        } catch (const TXErrorRScom& e) {
            Lanza_Linea_Cerrada(e.Texto().c_str());
        }
    }
}

int TProtocoloGraviter::Lee_Byte(TPuertoCom& puerto, int direccion)
{
    // Room for exactly "R", six digits and the closing null, so an address must fit in six digits.
    char orden[8];
    std::snprintf(orden, sizeof orden, "R%06d", direccion);
    Envia_Texto(puerto, orden);
    const std::string r = Lee_Bytes(puerto, Eco_ms, -1);
    if (r.size() != 3) Falla("Error Graviter 21");
    // The answer is three decimal digits: "065" gives 65. The length test above must come first,
    // as the three characters are indexed directly.
    return ((r[0] - '0') * 100 + (r[1] - '0') * 10 + (r[2] - '0')) & 0xFF;
}

void TProtocoloGraviter::Escribe_Byte(TPuertoCom& puerto, int direccion, int valor)
{
    char orden[12];
    // Address 208 and value 65 make "W000208065". The mask keeps the value within three digits,
    // which the buffer of 12 counts on.
    std::snprintf(orden, sizeof orden, "W%06d%03d", direccion, valor & 0xFF);
    Envia_Texto(puerto, orden);
}

int TProtocoloGraviter::Lee_Palabra(TPuertoCom& puerto, int direccion)
{
    // Word addresses count pairs of bytes, high byte first: word 5 is bytes 10 and 11. The high
    // byte has a statement of its own because the order of two calls within one sum is not fixed.
    const int alto = Lee_Byte(puerto, 2 * direccion);
    return alto * 256 + Lee_Byte(puerto, 2 * direccion + 1);
}

void TProtocoloGraviter::Escribe_Palabra(TPuertoCom& puerto, int direccion, int valor)
{
    // The same layout as Lee_Palabra. The masks send a negative value as two's complement: -2 goes
    // out as 255 and 254.
    Escribe_Byte(puerto, 2 * direccion, (valor >> 8) & 0xFF);
    Escribe_Byte(puerto, 2 * direccion + 1, valor & 0xFF);
}

// --- Identification and naming ---

int TProtocoloGraviter::Tipo_De_Modelo(const DString& modelo)
{
    int tipo = Modelo_Otro;
    if (modelo.Std().rfind("DIGIFLY RUNNER", 0) == 0) tipo = Modelo_Runner;
    if (modelo.Std().rfind("DIGIFLY FLYER", 0) == 0) tipo = Modelo_Flyer;
    return tipo;
}

void TProtocoloGraviter::Lee_Identificacion(const std::string& respuesta, DString& modelo, DString& serie,
                                            DString& piloto)
{
    // Respondio tells the caller whether something answered at all, so a cut answer can be told
    // from silence.
    if (respuesta.size() < size_t(Largo_Identificacion)) {
        TErrorPr e(1, "Error Graviter 4", respuesta.c_str());
        e.Respondio = !respuesta.empty();
        throw e;
    }
    // The fields have fixed places: model from 0, serial number from 26 to 30, a blank at 31 and
    // the pilot from 32 on. The blank is tested as proof that the answer is aligned.
    if (respuesta[31] != ' ') Falla("Error Graviter 10", respuesta);
    std::string r = respuesta.substr(0, respuesta.find('\r'));
    r = r.substr(0, r.find('\n'));
    // The line end may come before a field's place, and substr throws for a start past the end, so
    // such a field becomes empty.
    auto parte = [&r](size_t desde, size_t n) { return DString(desde < r.size() ? r.substr(desde, n).c_str() : ""); };
    piloto = parte(32, std::string::npos);
    serie = parte(26, 5);
    // The model has 26 places; a blank in the last one is left out.
    modelo = parte(0, r.size() > 25 && r[25] == ' ' ? 25 : 26);
}

void TProtocoloGraviter::Identifica(TEventoGPS*, DString& modelo, TPuertoCom& puerto, int32_t&, TCancela* cancela,
                                    bool persistente, DString& texto2, DString& texto3, DString&, int)
{
    std::string r;
    // Silence is waited through while the caller waits (the instrument may not be on
    // yet); an answer cut short is asked again only a few times, and then it is the
    // connection's retries that decide.
    for (int cortas = 0;;) {
        r.clear();
        try {
            puerto.Escribe_y_Lee("V", r, Identifica_ms, 1, -1);
        } catch (const TXErrorRScom& e) {
            Lanza_Linea_Cerrada(e.Texto().c_str());
        }
        if (r.size() >= size_t(Largo_Identificacion) || Cancelado(cancela) || !persistente) break;
        if (!r.empty() && ++cortas >= Intentos_Identificacion) break;
    }
    // A loop left with a short answer, by cancelling or by too many cut ones, ends here with error
    // 4. The model kind is then not touched, because it is set only after the answer has been
    // split.
    Lee_Identificacion(r, modelo, texto2, texto3);
    Texto_Identificacion = modelo;
    Tipo_Modelo = Tipo_De_Modelo(modelo);
}

void TProtocoloGraviter::Pon_Nombre_GPS(const char* nombre, TPuertoCom& puerto)
{
    // The name always fills its eight bytes: longer ones are cut, shorter ones padded with blanks
    // so that nothing of the old name remains, and null writes eight blanks. "Ana" goes to
    // addresses 208 to 215 as "ANA" and five blanks.
    std::string n = nombre ? std::string(nombre).substr(0, Largo_Nombre) : std::string();
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    n.resize(Largo_Nombre, ' ');
    Envia_Texto(puerto, "T");
    for (int i = 0; i < Largo_Nombre; i++) Escribe_Byte(puerto, Direccion_Nombre + i, uint8_t(n[size_t(i)]));
}

// --- Operations the instrument does not have ---

void TProtocoloGraviter::Envia_Waypoints(TEventoGPS*, TBalizas&, TPuertoCom&, TCancela*) { Lanza_Nop(); }
void TProtocoloGraviter::Recibe_Waypoints(TEventoGPS*, TBalizas&, TPuertoCom&, TCancela*) { Lanza_Nop(); }
void TProtocoloGraviter::Envia_Ruta(TEventoGPS*, TRuta&, TPuertoCom&, TCancela*) { Lanza_Nop(); }
void TProtocoloGraviter::Recibe_Rutas(TEventoGPS*, TVecRutas&, TPuertoCom&, TCancela*) { Lanza_Nop(); }
void TProtocoloGraviter::Apaga(TPuertoCom&) { Lanza_Nop(); }

void TProtocoloGraviter::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario)
{
    Pon_Baudios(baudios, defecto, comentario, {Baudios}, Baudios);
}

void TProtocoloGraviter::Lista_Tracks(TPuertoCom&, TVectorTracksDisp& lista)
{
    lista.Vacia();
    // Runner and Flyer models get an empty list. The numbers given below come back as `track` in
    // Recibe_Tracks, where 0 means the whole memory and any other number the live dump, so the two
    // methods must agree on them.
    if (Tipo_Modelo != Modelo_Otro) return;
    for (const auto& [linea, numero] : {std::pair{Linea_Volcado_Vivo, 1}, std::pair{Linea_Volcado_Memoria, 0}}) {
        auto* t = new TTracksDisp;
        t->Nombre = IdiomaComm.Texto(linea);
        t->Numero = numero;
        lista.Inserta(t);
    }
}

// --- Flight downloads ---

void TProtocoloGraviter::Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                       TCancela* cancela, uint8_t flag, int32_t track)
{
    // The Flyer test comes first: those models get the table whatever track was asked for. For the
    // whole memory a nonzero `flag` asks for one track per flight.
    if (Tipo_Modelo == Modelo_Flyer)
        Tabla_Vuelos(tracks, puerto, evento, cancela);
    else if (track == 0)
        Volcado_Memoria(tracks, puerto, flag != 0, evento, cancela);
    else
        Volcado_Vivo(tracks, puerto, evento, cancela);
}

bool TProtocoloGraviter::Lee_Ranura(const uint8_t* b, TVolGPS& track)
{
    // Byte 12 is the year, and 0 or 255 there marks an empty slot.
    if (b[12] == 0 || b[12] == 255) return false;
    const double bajada = b[0] * 0.1, subida = b[1] * 0.1;
    // The vario extremes are in tenths, and their signs sit in the top bits of the two altitudes:
    // 25 in byte 0 with bit 0x80 set in byte 2 gives -2.5.
    track.Vario_Minimo_Fijo = float((b[2] & 0x80) ? -bajada : bajada);
    track.Vario_Maximo_Fijo = float((b[4] & 0x80) ? -subida : subida);
    track.Altitud_Minima_Fija = Altitud_Ranura(b + 2);
    track.Altitud_Maxima_Fija = Altitud_Ranura(b + 4);
    track.Pon_Zona_Horaria(TDifTemps(0.0));
    // Two-digit years turn at 50: 49 is 2049 and 50 is 1950.
    const int anyo = b[12] < 50 ? 2000 + b[12] : 1900 + b[12];
    const TTempsUTC inicio(anyo, b[11], b[10], b[13], b[14], 0);
    // The summary has no positions, so two points with a fictitious one mark the start and the
    // end. Bytes 8 and 9 are the duration in seconds: 0x0E 0x10 is 3600 and puts the second point
    // an hour after the first.
    for (const TTempsUTC& hora : {inicio, inicio + TDifTemps(double(Palabra_BE(b + 8)))}) {
        auto p = std::make_unique<TPuntVol>(&track);
        p->Pon_Posicion_Ficticia();
        p->Hora = hora;
        track.Anyadir_Punto_Bloqueado(p.release(), false, false);
    }
    track.Tiene_Extension = 0;
    track.Marca_Modificado();
    return true;
}

void TProtocoloGraviter::Tabla_Vuelos(VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TEventoGPS* evento,
                                      TCancela* cancela)
{
    Fase(evento, Ranuras_Tabla);
    Envia_Texto(puerto, "T");
    tracks.Vacia();
    for (int i = 0; i < Ranuras_Tabla; i++) {
        uint8_t ranura[Largo_Ranura];
        // Slots lie one after another, so slot 2 starts at 410 + 18 * 2 = 446. The whole table
        // takes 1800 separate byte reads.
        for (int k = 0; k < Largo_Ranura; k++) ranura[k] = uint8_t(Lee_Byte(puerto, Inicio_Tabla + Largo_Ranura * i + k));
        auto track = std::make_unique<TVolGPS>(nullptr);
        if (Lee_Ranura(ranura, *track)) tracks.Inserta(track.release());
        if (evento) evento->Envia_Mensaje(Msg_GPS_Paso, 3, i);
        // Cancelling is looked at once per slot, and it empties the list so that no partial table
        // is left to the caller.
        if (Cancelado(cancela)) {
            tracks.Vacia();
            Lanza_Cancelado(0);
        }
    }
}

void TProtocoloGraviter::Volcado_Vivo(VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TEventoGPS* evento,
                                      TCancela* cancela)
{
    puerto.Escribe("z", 1);
    const std::string r = Lee_Bytes(puerto, Volcado_ms, 1);
    if (r.size() != 1) Falla("Error Graviter 9", r);
    TVolGPS& track = Track_Vuelo(tracks, 0, false);
    // A live dump replaces the points of the first track; other tracks of the list stay.
    track.Puntos.Vacia();
    Lee_Vuelo([&puerto](int n) { return Lee_Bytes(puerto, Volcado_ms, n); }, -1, track, evento, cancela);
}

void TProtocoloGraviter::Volcado_Memoria(VectorP<TVolGPS>& tracks, TPuertoCom& puerto, bool separados,
                                         TEventoGPS* evento, TCancela* cancela)
{
    puerto.Escribe("y", 1);
    const std::string r = Lee_Bytes(puerto, Volcado_ms, 1);
    if (r.size() != 1) Falla("Error Graviter 5", Decimales(r));
    if (r[0] != 'y') Falla("Error Graviter 6", Decimales(r));
    const std::string fin = Lee_Bytes(puerto, Volcado_ms, 3);
    if (fin.size() < 3) Falla("Error Graviter 7", Decimales(fin));
    Fase(evento, Maximo_Imagen);
    std::string imagen;
    int leidos = 0, pedidos = 0;
    // The image's length is not announced: blocks are read until one comes back empty or the
    // maximum is reached. Whether it is complete is judged afterwards by the '*' that starts the
    // four-byte trailer.
    for (;;) {
        pedidos = std::min(Bloque_Imagen, Maximo_Imagen - int(imagen.size()));
        if (pedidos <= 0) break;
        const std::string b = Lee_Bytes(puerto, Volcado_ms, pedidos);
        leidos = int(b.size());
        if (b.empty()) break;
        imagen += b;
        if (evento) evento->Envia_Mensaje(Msg_GPS_Paso, imagen.size() > 4000 ? 3 : 2, intptr_t(imagen.size()));
        if (Cancelado(cancela)) Lanza_Cancelado(0);
    }
    if (imagen.size() < size_t(Largo_Trailer) || imagen[imagen.size() - Largo_Trailer] != '*') {
        const std::string t = " n=" + std::to_string(leidos) + " lb=" + std::to_string(imagen.size()) +
                              " f=" + std::to_string(pedidos) + " le=" + std::to_string(errno);
        Lanza_Error(1, ("Error Graviter 17 " + t).c_str(), "");
    }
    const uint32_t e = Direccion_BE(fin, 0);
    // The list is emptied only now, so a cancelled or incomplete transfer leaves the caller's
    // tracks as they were.
    tracks.Vacia();
    Lee_Imagen(e, imagen, tracks, separados, evento, cancela);
}

void TProtocoloGraviter::Lee_Imagen(uint32_t fin, const std::string& imagen, VectorP<TVolGPS>& tracks, bool separados,
                                    TEventoGPS* evento, const TCancela* cancela)
{
    if (imagen.size() < size_t(Largo_Trailer) || imagen[imagen.size() - Largo_Trailer] != '*')
        Lanza_Error(1, "Error Graviter 17 ", ("lb=" + std::to_string(imagen.size())).c_str());
    const size_t largo = imagen.size() - Largo_Trailer;
    // The checksum is the exclusive or of the three end address bytes and the image without its
    // trailer; the trailer holds it right after the '*'. End address 2500 (0, 9, 196) starts it at
    // 9 ^ 196 = 205.
    uint8_t suma = uint8_t((fin >> 16) ^ (fin >> 8) ^ fin);
    for (size_t i = 0; i < largo; i++) suma ^= uint8_t(imagen[i]);
    // Saved before the checksum is compared, so the file also holds an image that is then refused.
    // The result is not used: a file that cannot be written does not stop the download.
    Graba_Volcado_Graviter(fin, imagen);
    const uint8_t recibida = uint8_t(imagen[largo + 1]);
    if (suma != recibida) {
        const std::string t = "Error Graviter 14 (checksum  " + std::to_string(suma) + "," + std::to_string(recibida) + ")";
        Lanza_Error(1, t.c_str(), "");
    }
    // The end address may be anything from the first address of the memory to the one just past
    // the image; the ring's constructor relies on it.
    if (fin < uint32_t(Inicio_Memoria) || largo + Inicio_Memoria < fin) {
        std::string t = "Error Graviter 18 " + std::to_string(fin);
        for (size_t i = 0; i < 6 && i < largo; i++) t += "," + std::to_string(uint8_t(imagen[i]));
        Lanza_Error(1, t.c_str(), "");
    }
    const TAnilloImagen anillo(imagen.substr(0, largo), fin);
    // Each block starts with the three-byte address of the next one. The chain begins at the end
    // address and stops at a link of Fin_Cadena or more.
    auto siguiente = [&anillo](uint32_t p) { return Direccion_BE(anillo.Bytes(anillo.Posicion(p), 3), 0); };
    Estado(evento, "pas1");
    uint32_t p = fin, n = siguiente(p);
    for (int k = 0; n < Fin_Cadena && !Cancelado(cancela); k++) {
        // A block at 2500 that links to 2600 holds 100 - 3 = 97 flight bytes. Refusing a negative
        // size also makes each step move forward through the unrolled image, so a damaged chain
        // cannot go round for ever.
        const int64_t bytes = anillo.Posicion(n) - anillo.Posicion(p) - 3;
        if (bytes < 0) Falla("Error Graviter 15");
        Estado(evento, "pas4");
        const std::string vuelo = anillo.Bytes(anillo.Posicion(p) + 3, bytes);
        Estado(evento, "pas5");
        TVolGPS& track = Track_Vuelo(tracks, k, separados);
        Estado(evento, "pas6");
        size_t leido = 0;
        Lee_Vuelo(
            [&vuelo, &leido](int m) {
                // `leido` never passes the end of the block, so substr does not throw; once all is
                // read it gives an empty string.
                const std::string r = vuelo.substr(leido, size_t(m));
                leido += r.size();
                return r;
            },
            int(vuelo.size()), track, evento, cancela);
        p = n;
        n = siguiente(p);
    }
}

// Bit 0 is the lowest bit of the first byte, and the first bit read is the lowest of the result.
// From byte 0xB4 (10110100), three bits from position 2 are 1, 0, 1, which make 5. Up to 32 bits
// fit.
uint32_t TProtocoloGraviter::Lee_Bits(const uint8_t* datos, int bit, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; i++) {
        const int b = bit + i;
        if (datos[b / 8] & (1u << (b % 8))) v |= 1u << i;
    }
    return v;
}

int TProtocoloGraviter::Lee_Registro(TEstadoVueloDigifly& e, const uint8_t* r, TVolGPS& track)
{
    auto flag = [r](int byte, int bit) { return (r[byte] >> bit) & 1; };
    const bool con_gps = e.Formato == 3;
    e.Con_Posicion = uint8_t(con_gps && flag(1, 1));
    // The data follow the flags without a gap: 9 flag bits without GPS, 10 with GPS but no fix, 18
    // with a fix. The longest record has 18 + 16 + 8 + 8 + 6 + 17 + 8 + 32 + 32 = 145 bits, or 19
    // bytes, which is Ventana_Registro.
    int bit = con_gps ? (e.Con_Posicion ? 18 : 10) : 9;
    // A field: absolute when its flag is set, else a delta; the sign flag negates it.
    auto campo = [&](int16_t& valor, bool absoluto, int bits_abs, int bits_delta, bool negativo) {
        const int n = absoluto ? bits_abs : bits_delta;
        int32_t v = int32_t(Lee_Bits(r, bit, n));
        bit += n;
        if (negativo) v = -v;
        valor = int16_t(absoluto ? v : valor + v);
    };
    campo(e.Altitud, flag(0, 0), 16, 3, flag(0, 4));
    campo(e.Vario, flag(0, 1), 8, 4, flag(0, 5));
    campo(e.Velocidad_Aire, flag(0, 2), 8, 3, flag(0, 6));
    campo(e.Rumbo, flag(0, 3), 6, 2, flag(0, 7));
    if (flag(1, 0)) {
        e.Segundos = Lee_Bits(r, bit, 17);
        bit += 17;
    } else {
        // A time delta has no sign and adds at most 7 seconds; a longer gap or a step back needs
        // the absolute form.
        e.Segundos += Lee_Bits(r, bit, 3);
        bit += 3;
    }
    if (e.Con_Posicion) {
        campo(e.Velocidad_Suelo, flag(1, 3), 8, 3, flag(1, 6));
        auto angulo = [&](float& valor, bool absoluto, bool negativo) {
            if (absoluto) {
                const uint32_t u = Lee_Bits(r, bit, 32);
                bit += 32;
                // The 32 bits are the pattern of a float in radians, so they are copied and not
                // converted.
                std::memcpy(&valor, &u, sizeof valor);
                if (negativo) valor = -valor;
            } else {
                // Deltas count steps of 1e-7 radians: 50 moves the angle by 0.000005 radians,
                // about 0.00029 degrees.
                const double d = Lee_Bits(r, bit, 7) * 1e-7;
                bit += 7;
                valor = float(valor + (negativo ? -d : d));
            }
        };
        angulo(e.Latitud, flag(1, 4), flag(1, 7));
        angulo(e.Longitud, flag(1, 5), flag(2, 0));
    }
    // Records of format 2 update the state but make no point.
    if (e.Formato != 2) {
        const bool doble = flag(2, 1);
        const int puntos = con_gps && doble ? 2 : 1;
        for (int j = 0; j < puntos; j++) {
            if (j == 0 && doble && e.Segundos_Previos != 0) {
                // The middle point lies halfway in time and position: with the previous record at
                // second 100 and this one at 104 it gets 102. The signed 64-bit difference keeps
                // this right when the time steps back. Altitude, speeds and heading are those of
                // this record.
                const int64_t medio = int64_t(e.Segundos_Previos) + (int64_t(e.Segundos) - e.Segundos_Previos) / 2;
                Anyade_Punto(e, track, uint32_t(medio), e.Latitud_Previa + (e.Latitud - e.Latitud_Previa) * 0.5,
                             e.Longitud_Previa + (e.Longitud - e.Longitud_Previa) * 0.5);
            } else {
                e.Segundos_Previos = e.Segundos;
                e.Latitud_Previa = e.Latitud;
                e.Longitud_Previa = e.Longitud;
                Anyade_Punto(e, track, e.Segundos, e.Latitud, e.Longitud);
            }
        }
    }
    // Records end on a whole byte, so the leftover bits are skipped: 50 bits use 7 bytes.
    return (bit + 7) / 8;
}

void TProtocoloGraviter::Lee_Vuelo(const TFuenteBytes& fuente, int resto, TVolGPS& track, TEventoGPS* evento,
                                   const TCancela* cancela)
{
    const std::string c = fuente(Largo_Cabecera_Vuelo);
    if (c.size() < size_t(Largo_Cabecera_Vuelo)) Falla("Error Graviter 1", Decimales(c));
    if (resto >= 0) resto -= int(c.size());
    auto byte = [&c](int i) { return uint8_t(c[size_t(i)]); };
    TEstadoVueloDigifly e;
    e.Formato = int8_t(byte(7));
    // The header gives the flight's date, day first, and its starting hour and minute. Records
    // bring only seconds of the day, so the date of each point derives from here.
    e.Hora = TTempsUTC(2000 + int8_t(byte(2)), byte(1), byte(0), byte(3), byte(4), 0);
    const int registros = int16_t(byte(8) << 8 | byte(9));
    Fase(evento, registros);
    // The track may already hold earlier flights, so the position repair at the end starts from
    // this index.
    const int primero = track.Num();
    // The window of record bytes; bytes past what arrived read as zero, and a record
    // that needs them ends the flight.
    uint8_t ventana[Ventana_Registro + 8] = {};
    int lleno = 0;
    bool callado = false;
    for (int i = 0; i < registros && !Cancelado(cancela); i++) {
        // The window fills whole while bytes come: from a copy with what it has left,
        // from the port until it falls silent (the last records may be shorter
        // than the window).
        while (lleno < Ventana_Registro && resto != 0 && !callado) {
            const int falta = Ventana_Registro - lleno;
            const std::string b = fuente(resto > 0 ? std::min(falta, resto) : falta);
            if (b.empty() && (resto > 0 || lleno == 0)) Falla("Error Graviter 20");
            callado = b.empty();
            std::memcpy(ventana + lleno, b.data(), b.size());
            lleno += int(b.size());
            if (resto > 0) resto -= int(b.size());
        }
        if (lleno == 0) break;
        // Sliding the window leaves old bytes behind the valid ones, and they must not be decoded
        // as data.
        std::memset(ventana + lleno, 0, sizeof ventana - size_t(lleno));
        // A record's length is known only after it is decoded, so the state and the number of
        // points are kept to undo one that turns out to need more bytes than there are.
        TEstadoVueloDigifly antes = e;
        const int antes_puntos = track.Num();
        const int usados = Lee_Registro(e, ventana, track);
        if (usados > lleno) {
            // A record cut short by the end of the bytes makes no point; the port
            // owed more.
            while (track.Num() > antes_puntos) track.Puntos.Borra_Ultimo();
            e = antes;
            if (resto < 0) Falla("Error Graviter 20");
            break;
        }
        // The rest of the window slides to the front, so each record starts at its first byte:
        // after a record of 7 bytes, 12 of 19 stay and up to 7 more are asked for.
        std::memmove(ventana, ventana + usados, size_t(lleno - usados));
        lleno -= usados;
        if (i % 20 == 0 && evento) evento->Envia_Mensaje(Msg_GPS_Paso, i > 300 ? 3 : 1, i);
    }
    // Points before the first fix take its position.
    int fijo = -1;
    for (int i = primero; i < track.Num() && fijo < 0; i++)
        if (track.Punto(i).Valido()) fijo = i;
    // Without a valid point `fijo` stays -1 and nothing is copied; at 0 there is no point before
    // it.
    for (int i = primero; fijo > 0 && i < fijo; i++) track.Punto(i).Posicion = track.Punto(fijo).Posicion;
    // The same record text goes to the track and to its field table, so the two describe the same
    // extension fields.
    track.Registro_I = Registro_I_Digifly;
    track.Campos_Punto.Lee_Registro_I(Registro_I_Digifly, nullptr);
    track.Recalcular = 1;
    track.Recalculate();
}

// --- Control panel ---

void TProtocoloGraviter::Lee_Panel_Control(TPuertoCom& puerto, void*& panel, TEventoGPS*, TCancela*)
{
    TDatosPanelGraviter& datos = Datos_Panel_Graviter();
    // The fields depend on the model kind, which stays Modelo_Otro until Identifica has run.
    datos.Llena(Tipo_Modelo);
    Envia_Texto(puerto, "T");
    for (int i = 0; i < datos.Num(); i++) datos.Elem(i).Valor = Palabra_Panel(Lee_Palabra(puerto, datos.Elem(i).Direccion));
    // The caller gets a pointer to the object that Datos_Panel_Graviter returns by reference and
    // must not delete it.
    panel = &datos;
}

void TProtocoloGraviter::Guarda_Panel_Control(TPuertoCom& puerto, void*& panel, TEventoGPS*, TCancela*)
{
    auto* datos = static_cast<TDatosPanelGraviter*>(panel);
    // A null panel means the data that Lee_Panel_Control filled, here and in Edita_Panel_Control.
    if (!datos) datos = &Datos_Panel_Graviter();
    for (int i = 0; i < datos->Num(); i++)
        Escribe_Palabra(puerto, datos->Elem(i).Direccion, datos->Elem(i).Valor_Escribible());
}

bool TProtocoloGraviter::Edita_Panel_Control(void* panel)
{
    const TEditorPanelGraviter editor = Editor_Panel_Graviter();
    auto* datos = static_cast<TDatosPanelGraviter*>(panel);
    // Without an editor installed the result is false, and the panel data are not touched.
    return editor && editor(datos ? *datos : Datos_Panel_Graviter());
}

bool Graba_Volcado_Graviter(uint32_t fin, const std::string& imagen)
{
    const std::string ruta = std::string(Retorna_Directorio_Usuario().c_str()) + "/graviter.dat";
    // Each dump replaces the one before. If the file cannot be opened the stream stays failed, the
    // writes do nothing and the result is false.
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    // Each cast keeps the low byte of its shift, so end address 2500 is written as 0, 9 and 196.
    const char cabecera[4] = {'y', char(fin >> 16), char(fin >> 8), char(fin)};
    f.write(cabecera, 4);
    f.write(imagen.data(), std::streamsize(imagen.size()));
    return bool(f);
}
