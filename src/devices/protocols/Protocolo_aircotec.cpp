/*
 * Downloads tracks from the instruments and exchanges waypoints and routes with them over a serial
 * port. Track lines are text cut at fixed columns, while waypoints and routes are binary messages
 * marked @@WP and @@RT, protected by an XOR checksum and acknowledged with @@OK. A TDescargaTOP
 * carries the target track, the datum and the running clock from packet to packet, so the header
 * has to be read before the points. Bytes received beyond a message wait in puerto.Pendiente for
 * the next read. The fast variants bring their own track download and build on the base class for
 * the rest.
 */
#include "devices/protocols/Protocolo_aircotec.h"

#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "coords/Transforma_datum.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "devices/protocols/Comun_protocolos.h"

#include <cmath>
#include <memory>

using namespace protocolos;

namespace {

constexpr int32_t Espera_ms = 600;
constexpr int Vacias_Track = 8;
// Empty reads tolerated before giving up. With 4, Lee_Baliza stops at the fifth one, about 3
// seconds at 600 ms each.
constexpr int Vacias_Baliza = 4;
constexpr int Intentos_Sin_Respuesta = 5;
constexpr int Respuesta_ms = 1000;
// From km/h to m/s: 36 becomes 10.
constexpr double Kmh = 1 / 3.6;
// The Linea_ constants are positions in the IdiomaComm text table and must follow its order.
constexpr int Linea_Error = 1;
constexpr int Linea_Vacia = 24;
constexpr int Linea_Sin_Envio_Tracks = 30;
constexpr int Linea_Ayuda_Tracks = 34;
constexpr int Linea_Ayuda_Lenta = 35;
constexpr int Linea_Ayuda_Balizas = 37;
constexpr int Linea_Ayuda_Envio = 38;
constexpr int Linea_Sin_Respuesta = 39;
constexpr int Linea_Ayuda_Rapida = 40;
constexpr int Linea_Largo = 59;
const char* const Ok = "@@OK";

// These operation codes get the track help text and no fixed baud rate.
bool Es_Descarga_Track(int codigo)
{
    return codigo == 2 || codigo == 8 || codigo == 20;
}

int Decimal(const std::string& t, size_t i, size_t n)
{
    int v = 0;
    // A field that runs past the end of the text is read from the digits present, so "7" asked for
    // as two digits gives 7.
    for (size_t k = i; k < i + n && k < t.size(); k++) v = v * 10 + (t[k] - '0');
    return v;
}

[[noreturn]] void Falla(int linea, const std::string& detalle)
{
    Lanza_Error(1, IdiomaComm.Texto(linea), detalle.c_str());
}

std::string Acuse()
{
    // The checksum covers the two letters without the @@ mark: 'O' XOR 'K' is 4, so seven bytes go
    // out.
    return std::string(Ok) + char(TProtocoloTOP::Checksum_XOR("OK", 2)) + "\r\n";
}

// Hundredths of a minute, 24 bits, least significant byte first.
void Pon_Coordenada(std::string& m, size_t i, double grados)
{
    // Rounded: the stored single-precision degrees may fall a hair below the unit.
    const auto v = uint32_t(int32_t(std::lround(grados * 6000.0)));
    // 45.5 degrees is 273000, hex 042A68, stored as 68 2A 04. A negative value keeps the low 24
    // bits of its two's complement: -1 degree is -6000, stored as 90 E8 FF.
    for (int k = 0; k < 3; k++) m[i + k] = char((v >> (8 * k)) & 0xFF);
}

double Lee_Coordenada(const std::string& m, size_t i)
{
    int32_t v = 0;
    for (int k = 0; k < 3; k++) v |= int32_t(static_cast<unsigned char>(m[i + k])) << (8 * k);
    // Bit 23 is the sign of the 24-bit number and has to be extended by hand: FFE890 becomes
    // -6000, which is -1 degree.
    if (v & 0x800000) v -= 0x1000000;
    return v / 6000.0;
}

// The position from the instrument's datum into the working one.
TPuntoCoord Posicion(double lon, double lat, int datum)
{
    TPuntoGrados g(lon, lat);
    DString error;
    // A position that cannot be converted ends the download instead of entering the track in the
    // wrong datum.
    if (!Transforma_Grados_Datum(g, datum, -1, error)) Lanza_Error(1, error.c_str(), "");
    TPuntoCoord p;
    p.Set_Grados(g);
    return p;
}

void Anyade_Punto(TVolGPS& track, std::unique_ptr<TPuntVol> p)
{
    // release() hands the point over to the track; the unique_ptr covers it until then, so a check
    // that throws earlier leaks nothing.
    track.Anyadir_Punto_Bloqueado(p.release(), false, false);
}

[[noreturn]] void Sin_Paquetes()
{
    Lanza_Error(1, IdiomaComm.Texto(Linea_Error), " Se han dejado de recibir paquetes");
}

// The first track of the list, made when it has none, emptied for the download.
TDescargaTOP Prepara_Descarga(VectorP<TVolGPS>& tracks)
{
    if (tracks.Num() == 0) tracks.Inserta(new TVolGPS(nullptr));
    TDescargaTOP d;
    // Borrowed from the list, which keeps the track: the element must stay in place while the
    // download runs.
    d.Track = &tracks.Elem(0);
    d.Track->Puntos.Vacia();
    return d;
}

// The received waypoint appended to the set (or route), shown as data arrived.
void Guarda_Baliza(TBalizasBase& destino, const TBalizaTOP& r, TEventoGPS* evento)
{
    auto b = std::make_unique<TBaliza>(&destino);
    b->nombre = r.Nombre;
    // Taken as received, without the datum conversion that Posicion applies to track points;
    // Mensaje_Baliza sends coordinates unconverted likewise.
    b->coord = TPuntoCoord(float(r.Longitud), float(r.Latitud));
    destino.Anyadir_Baliza(b.release(), -1, false);
    if (evento) {
        evento->Envia_Mensaje(Msg_GPS_Paso, 2, destino.Num_Balizas());
        evento->Envia_Mensaje(Msg_GPS_Boton_OK, 0, 0);
    }
}

// The track's time offset: zero, and known.
void Sin_Desfase(TVolGPS& track)
{
    track.Zona_Horaria = TDifTemps(0.0);
    track.Hay_Zona_Horaria = 1;
}

} // namespace

TProtocoloTOP::TProtocoloTOP(const char* nombre) : TProtocolo_Terminal(nombre, 0, Espera_ms, "ATN") {}

int32_t TProtocoloTOP::Valor_Hex(const std::string& t, size_t inicio, size_t largo, bool sin_signo)
{
    // Two leading zeros keep the first digit below 8, which turns the sign rule off: "FF" gives
    // 255 with them and -1 without.
    std::string d = sin_signo ? "00" : "";
    // Missing characters count as 0 on the right, so a lone "1" read as two digits is hex 10, or
    // 16.
    for (size_t k = inicio; k < inicio + largo; k++) d += k < t.size() ? t[k] : '0';
    auto digito = [](char c) { return c >= 'A' && c <= 'F' ? c - 'A' + 10 : c - '0'; };
    int64_t v = 0;
    for (char c : d) v = v * 16 + digito(c);
    // Two's complement of the field's width.
    if (digito(d[0]) > 7) v -= int64_t(1) << (4 * d.size());
    return int32_t(v);
}

int TProtocoloTOP::Anyo_Dos_Cifras(int valor)
{
    // Two-digit years turn at 80: 80 to 99 mean 1980 to 1999, and 0 to 79 mean 2000 to 2079.
    return valor >= 80 ? 1900 + valor : 2000 + valor;
}

uint8_t TProtocoloTOP::Checksum_XOR(const char* bytes, int n)
{
    uint8_t x = 0;
    for (int i = 0; i < n; i++) x ^= uint8_t(bytes[i]);
    return x;
}

int TProtocoloTOP::Datum_Aparato(int numero)
{
    // Device number 0 is datum 0 without a search. The header readers take a negative result as an
    // unknown datum and stop.
    return numero == 0 ? 0 : Lista_Datums().Busca_Num_Dispositivo(numero);
}

int TProtocoloTOP::Lee_Linea_TOP(TPuertoCom& puerto, std::string& linea, bool lanza, int vacias)
{
    DString texto;
    int n = -1;
    try {
        // With lanza false a negative count tells the caller that no line came, which the fast
        // download uses to judge a missing end. A port exception becomes the closed-line error in
        // either case.
        n = Lee_Respuesta(puerto, texto, lanza, vacias, 1000);
    } catch (const TXErrorRScom& e) {
        Lanza_Linea_Cerrada(e.Texto().c_str());
    }
    linea = texto.c_str();
    return n;
}

void TProtocoloTOP::Pon_Aparato(TVolGPS& track, const std::string& version, int serie) const
{
    track.Serie_Logger = Nombre();
    track.Serie_Logger << "  Ver:" << version.c_str();
    track.Texto_A = DString() << serie;
    track.Fabricante_Logger = "ATN";
}

// Reads the header by column, counted without a leading line feed. The caller has already checked
// the length, which the substr calls rely on since they throw when they start past the end. The
// date and the datum are checked here because every later point depends on them.
void TProtocoloTOP::Lee_Cabecera_Track(const std::string& l, TDescargaTOP& d) const
{
    TVolGPS& t = *d.Track;
    const int serie = Valor_Hex(l, 5, 4);
    const std::string version = l.substr(9, 2);
    const int anyo = Anyo_Dos_Cifras(Decimal(l, 15, 2)), mes = Decimal(l, 17, 2), dia = Decimal(l, 19, 2);
    d.Inicio = TTempsUTC(anyo, mes, dia, Decimal(l, 21, 2), Decimal(l, 23, 2), 0);
    // The header gives the end as hours and minutes, so it borrows the date of the start. It
    // serves to size the progress display.
    d.Fin = TTempsUTC(anyo, mes, dia, Decimal(l, 25, 2), Decimal(l, 27, 2), 0);
    if (!d.Inicio.Es_Valido()) Falla(Linea_Error, "Fecha no valida: " + l);
    const int numero_datum = Valor_Hex(l, 29, 2);
    d.Datum = Datum_Aparato(numero_datum);
    if (d.Datum < 0) Lanza_Error(1, "Datum No reconocido por Zarvo-GPS", std::to_string(numero_datum).c_str());
    std::string sitio = l.substr(31, 12);
    // "MONACO.0" followed by other characters is cut to "MONACO", but a name that begins with ".0"
    // is kept. A field of blanks ends up empty, as npos + 1 is 0.
    const size_t corte = sitio.find(".0");
    if (corte != std::string::npos && corte > 0) sitio.resize(corte);
    // The field is padded with blanks.
    sitio.erase(sitio.find_last_not_of(' ') + 1);
    Sin_Desfase(t);
    t.Despegue = sitio.c_str();
    // The mask undoes the sign of Valor_Hex: "C8" is read as -56 and becomes 200.
    t.Numero_Vuelo_Aparato = Valor_Hex(l, 13, 2) & 0xFF;
    t.Altitud_Maxima_Fija = Valor_Hex(l, 54, 4);
    t.Vario_Maximo_Fijo = float(Valor_Hex(l, 66, 2, true) * 0.1);
    // The sink rate is a minimum vario: below zero.
    t.Vario_Minimo_Fijo = float(-Valor_Hex(l, 68, 2, true) * 0.1);
    Pon_Aparato(t, version, serie);
    // Points that arrive before the first time packet are stamped from the start of the flight.
    d.Hora = d.Inicio;
}

void TProtocoloTOP::Lee_Paquete_Hora_Viento(const std::string& l, TDescargaTOP& d)
{
    TVolGPS& t = *d.Track;
    // Only the time of day is replaced; the date stays the one of the header.
    d.Hora.Hora = Decimal(l, 0, 2);
    d.Hora.Minuto = Decimal(l, 2, 2);
    d.Hora.Segundos = float(Decimal(l, 4, 2));
    if (!d.Hora.Es_Valido()) Falla(Linea_Error, "Hora no valida: " + l);
    const int n = t.Num();
    // The wind belongs to the point stored last, so a packet that comes before any point sets the
    // clock alone. Speed is in half km/h and direction in steps of two degrees: "14" is 20, or 10
    // km/h, and "2D" is 45, or 90 degrees.
    if (n > 0) {
        TPuntVol& ultimo = t.Punto(n - 1);
        ultimo.Velocidad_Viento = float(Valor_Hex(l, 6, 2, true) * 0.5 * Kmh);
        ultimo.Direccion_Viento = Valor_Hex(l, 8, 2, true) * 2;
    }
    // Points stamped after this time were stamped ahead by the running clock.
    for (int i = std::max(0, n - 6); i < n; i++)
        if (t.Punto(i).Hora > d.Hora) t.Punto(i).Hora = d.Hora;
}

void TProtocoloTOP::Lee_Paquete_Posicion(const std::string& l, TDescargaTOP& d)
{
    TVolGPS& t = *d.Track;
    auto p = std::make_unique<TPuntVol>(&t);
    // The packet has latitude first and longitude second, while Posicion takes longitude first.
    // The unit is a hundredth of a minute, so "042A68" is 45.5 degrees.
    p->Posicion = Posicion(Valor_Hex(l, 6, 6) / 6000.0, Valor_Hex(l, 0, 6) / 6000.0, d.Datum);
    p->Hora = d.Hora;
    // Position packets carry no time: each takes the running clock and moves it on by one second,
    // until a time packet sets it again.
    d.Hora.Suma_Segundos(TDifTemps(1.0));
    p->Altitud_Baro = float(Valor_Hex(l, 12, 4));
    const double vario = Valor_Hex(l, 16, 2, true) * 0.1;
    // The vario field has no sign; bit 2 of the last character gives it. '2' (hex 32) means
    // climbing, '0' (hex 30) sinking.
    const bool sube = l.size() > 29 && (l[29] & 2);
    p->Vario = float(sube ? vario : -vario);
    p->Velocidad_Aire = float(Valor_Hex(l, 18, 2, true) * 0.5 * Kmh);
    const int v = Valor_Hex(l, 20, 2, true);
    // Two scales share one byte: below 128 the unit is half a km/h, above it whole ones with an
    // offset. So 127 gives 63.5 km/h and 128 gives 65.
    p->Velocidad = float((v < 128 ? v * 0.5 : v - 63) * Kmh);
    p->Rumbo = float(Valor_Hex(l, 24, 3, true) * 2);
    // Runs while the point is still outside the track, so one that is refused with an exception
    // leaves no trace there.
    Comprueba_Punto(t, *p, Punto_Posicion | Punto_Hora, l);
    Anyade_Punto(t, std::move(p));
}

void TProtocoloTOP::Identifica(TEventoGPS*, DString&, TPuertoCom&, int32_t&, TCancela*, bool, DString&, DString&,
                               DString&, int)
{
    Lanza_Nop();
}

void TProtocoloTOP::Apaga(TPuertoCom&)
{
    Lanza_Nop();
}

void TProtocoloTOP::Envia_Tracks(TEventoGPS*, VectorP<TVolGPS>&, TPuertoCom&, TCancela*)
{
    Lanza_Error(0, IdiomaComm.Texto(Linea_Sin_Envio_Tracks), "");
}

// Reads lines until a four-character one ends the dump, telling the packets apart by length alone.
// The first line must not be a time or position packet, and a header is refused after any other
// line. An empty line or an unknown length throws with the retry flag.
void TProtocoloTOP::Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                  TCancela* cancela, uint8_t, int32_t)
{
    TDescargaTOP d = Prepara_Descarga(tracks);
    bool primero = true, fin = false;
    while (!fin) {
        if (Cancelado(cancela)) Lanza_Cancelado(0);
        std::string l;
        const int n = Lee_Linea_TOP(puerto, l, true, Vacias_Track);
        if (!l.empty() && l[0] == '\n') l.erase(0, 1);
        // Packets are told by their length without the LF of the line before, so
        // that the first line, which has none, is told like the others.
        const int m = int(l.size());
        if (n == 78 || n == 79) {
            if (!primero) Falla(Linea_Error, " Header recibido no en primer lugar" + l);
            Lee_Cabecera_Track(l, d);
            // One position per second is expected, plus a tenth for margin: a flight of one hour
            // gives 3960 steps.
            Fase(evento, int(TTemps::Diferencia(d.Fin, d.Inicio).Segundos * 1.1));
        } else if (m == 14) {
            if (primero) Falla(Linea_Error, "Paquete de hora & viento recibido el primero" + l);
            Lee_Paquete_Hora_Viento(l, d);
        } else if (m == 30) {
            if (primero) Falla(Linea_Error, "Paquete de posición recibido el primero" + l);
            Lee_Paquete_Posicion(l, d);
            const int c = d.Track->Num();
            if (c % 20 == 0 && evento) evento->Envia_Mensaje(Msg_GPS_Paso, c > 180 ? 3 : 0, c);
        } else if (m == 4) {
            fin = true;
        } else if (m == 0) {
            Falla(Linea_Vacia, l);
        } else {
            Lanza_Error(1, (std::string(IdiomaComm.Texto(Linea_Largo)) + "\r\n Data: " + std::to_string(n)).c_str(),
                        l.c_str());
        }
        primero = false;
    }
    TVolGPS& t = *d.Track;
    t.Registro_I = Registro_I_TOP;
    t.Campos_Punto.Lee_Registro_I(Registro_I_TOP, nullptr);
    // Done after the loop, because a time packet may still correct the hours of the last six
    // points.
    t.Recalcular = 1;
    t.Recalculate();
}

// Builds the message in place at fixed positions: mark, name from 7, latitude from 22, longitude
// from 25, checksum at 28 and the line end. Lee_Mensaje_Baliza reads the same layout, so a change
// in one needs the other.
std::string TProtocoloTOP::Mensaje_Baliza(const TBaliza& b)
{
    std::string m(Largo_Baliza, '\0');
    m.replace(0, 4, "@@WP");
    m[4] = char(0xC1);
    DString nombre = b.nombre;
    // Works on a copy, so the waypoint keeps its accents. The name is then cut or padded with
    // blanks to 11 characters.
    nombre.Quita_Acentos();
    std::string n = nombre.c_str();
    n.resize(11, ' ');
    m.replace(7, 11, n);
    // The length is given because the text holds a zero byte. Without it the string would end
    // after three characters and replace would shift all that follows.
    m.replace(18, 4, std::string("DE\x04\x00", 4));
    Pon_Coordenada(m, 22, b.coord.latitud);
    Pon_Coordenada(m, 25, b.coord.longitud);
    // Comes after every field is written, as it covers the bytes from "WP" to the end of the
    // longitude.
    m[28] = char(Checksum_XOR(m.data() + 2, 26));
    m[29] = '\r';
    m[30] = '\n';
    return m;
}

TBalizaTOP TProtocoloTOP::Lee_Mensaje_Baliza(const std::string& m)
{
    // 29 bytes reach up to the checksum; the line end is not needed to read the message.
    if (m.size() < 29 || m.compare(0, 4, "@@WP") != 0)
        Falla(Linea_Error, "Mensaje de balizas erroneo, no empieza por @@WP" + m);
    // The cast matters where char is signed: a checksum from hex 80 up would otherwise compare as
    // negative and not match.
    if (uint8_t(m[28]) != Checksum_XOR(m.data() + 2, 26)) Falla(Linea_Error, "Mensaje de balizas: checksum " + m);
    TBalizaTOP b;
    std::string nombre = m.substr(7, 11);
    // The name ends at a zero byte or after 11 characters; blanks at its end are not trimmed here.
    const size_t cero = nombre.find('\0');
    if (cero != std::string::npos) nombre.resize(cero);
    b.Nombre = nombre.c_str();
    b.Latitud = Lee_Coordenada(m, 22);
    b.Longitud = Lee_Coordenada(m, 25);
    if (std::fabs(b.Latitud) > 90 || std::fabs(b.Longitud) > 180)
        Falla(Linea_Error, "Wrong coordinates received. y>90º ! " + m);
    return b;
}

// True means a waypoint was read and acknowledged. False means cancelled or a quiet end of the
// transfer, so the caller has to ask Cancelado to tell them apart. Broken data throws.
bool TProtocoloTOP::Lee_Baliza(TPuertoCom& puerto, TBalizaTOP& baliza, TCancela* cancela, int vacias)
{
    // Read by length: the message is binary and its bytes may hold CR or zero.
    std::string b = puerto.Pendiente;
    puerto.Pendiente.clear();
    bool basura = false;
    for (int silencios = 0;;) {
        const size_t i = b.find("@@WP");
        // Complete once the checksum has arrived. The CR LF behind it goes to Pendiente and is
        // passed over by the next call, which accepts line ends before a mark.
        if (i != std::string::npos && b.size() - i >= size_t(Largo_Baliza) - 2) {
            // Throws on a bad checksum before the acknowledgement below is sent, so a faulty
            // message is not confirmed.
            baliza = Lee_Mensaje_Baliza(b.substr(i, Largo_Baliza - 2));
            // What follows the message stays for the next one: a device that does
            // not wait for the acknowledgement loses nothing.
            puerto.Pendiente = b.substr(i + Largo_Baliza - 2);
            puerto.Escribe(Acuse().data(), int(Acuse().size()));
            return true;
        }
        // Only a possible start of the mark is kept from bytes of no message; any
        // such byte but the line ends makes the transfer a faulty one.
        const size_t sobra = i != std::string::npos ? i : b.size() > 3 ? b.size() - 3 : 0;
        // With "\r\nAB@@WP" the first other byte is at 2, before the mark at 4, so the transfer is
        // faulty. When the bytes dropped are all line ends the test stays false. Three bytes are
        // kept because a read may split the four-byte mark.
        basura = basura || b.find_first_not_of("\r\n", 0) < sobra;
        b.erase(0, sobra);
        if (Cancelado(cancela)) return false;
        const std::string leido = Lee_Bytes(puerto, Espera_ms, 64);
        // Counts the empty reads of the whole call; data arriving in between does not reset it.
        if (leido.empty() && ++silencios > vacias) {
            if (i != std::string::npos) Falla(Linea_Error, "Mensaje de balizas corto" + b);
            if (basura || b.find_first_not_of("\r\n") != std::string::npos)
                Falla(Linea_Error, "Mensaje de balizas erroneo, no empieza por @@WP" + b);
            return false;
        }
        b += leido;
    }
}

void TProtocoloTOP::Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela)
{
    Fase(evento, -1);
    for (;;) {
        TBalizaTOP r;
        if (!Lee_Baliza(puerto, r, cancela, Vacias_Baliza)) break;
        // A cheap search first, then an exact one: "Home" and "HOME" are both kept, while a name
        // already present letter for letter is acknowledged but not stored again.
        if (balizas.Busca_Baliza_Nombre(r.Nombre.c_str()) >= 0) {
            // The name comparison of the set ignores case; the device's is exact.
            bool igual = false;
            for (int i = balizas.Primera_Baliza(); i < balizas.Num_Balizas() && !igual; i++)
                igual = balizas.Existe_Baliza(i) && balizas.Retorna_Baliza(i).nombre == r.Nombre;
            if (igual) continue;
        }
        Guarda_Baliza(balizas, r, evento);
    }
    // Also reached after a cancel, so the waypoints received until then are kept without an error.
    // Only an empty set turns a cancel or silence into one.
    if (balizas.Num_Balizas() > 0) return;
    if (Cancelado(cancela)) Lanza_Cancelado(0);
    Sin_Paquetes();
}

void TProtocoloTOP::Envia_Baliza(TEventoGPS* evento, TPuertoCom& puerto, const std::string& m, TCancela* cancela,
                                 const char* detalle)
{
    std::string respuesta;
    // Only silence repeats the message, up to five times with one second of waiting each. An
    // answer other than @@OK fails at once.
    for (int intento = 1;; intento++) {
        if (Cancelado(cancela)) Lanza_Cancelado(0);
        // Bytes left over from an earlier reception do not belong to this exchange.
        puerto.Pendiente.clear();
        try {
            puerto.Escribe_y_Lee(m.data(), respuesta, Respuesta_ms, int(m.size()), 64);
        } catch (const TXErrorRScom& e) {
            Lanza_Linea_Cerrada(e.Texto().c_str());
        }
        if (!respuesta.empty()) break;
        if (intento == Intentos_Sin_Respuesta) {
            Estado(evento, IdiomaComm.Texto(Linea_Sin_Respuesta));
            Lanza_Error(1, IdiomaComm.Texto(Linea_Sin_Respuesta), detalle);
        }
    }
    if (respuesta.compare(0, 4, Ok) != 0) Falla(Linea_Error, detalle + respuesta);
}

void TProtocoloTOP::Envia_Balizas(TEventoGPS* evento, const TBalizasBase& balizas, TPuertoCom& puerto,
                                  TCancela* cancela)
{
    Fase(evento, balizas.Num_Balizas());
    for (int i = balizas.Primera_Baliza(); i < balizas.Num_Balizas(); i++) {
        // Empty places are skipped without a step, though the phase length above counts them.
        if (!balizas.Existe_Baliza(i)) continue;
        if (Cancelado(cancela)) Lanza_Cancelado(0);
        Envia_Baliza(evento, puerto, Mensaje_Baliza(balizas.Retorna_Baliza(i)), cancela,
                     "Error en la recepción 0x1B al enviar balizas.");
        Paso(evento);
    }
}

void TProtocoloTOP::Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela)
{
    Envia_Balizas(evento, balizas, puerto, cancela);
}

void TProtocoloTOP::Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela)
{
    int n = 0;
    // Empty places are left out as in Envia_Balizas, so the count in the header matches the
    // messages that follow.
    for (int i = ruta.Primera_Baliza(); i < ruta.Num_Balizas(); i++) n += ruta.Existe_Baliza(i);
    // The header counts the waypoints in one byte.
    if (n > 255) Lanza_Error(0, "A route of the instrument holds at most 255 waypoints", std::to_string(n).c_str());
    std::string m = "@@RT";
    m += char(n);
    // Covers "RT" and the count: for 10 waypoints hex 52, 54 and 0A give 0C.
    m += char(Checksum_XOR(m.data() + 2, 3));
    m += "\r\n";
    Envia_Baliza(evento, puerto, m, cancela, "Error en la recepción de OK al enviar ruta.");
    Envia_Balizas(evento, ruta, puerto, cancela);
}

void TProtocoloTOP::Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela)
{
    std::string b = puerto.Pendiente;
    puerto.Pendiente.clear();
    size_t i;
    // Waits for six bytes from the mark on, which is as far as the count and the checksum reach.
    for (int silencios = 0; (i = b.find("@@RT")) == std::string::npos || b.size() - i < 6;) {
        if (Cancelado(cancela)) Lanza_Cancelado(0);
        const std::string leido = Lee_Bytes(puerto, Espera_ms, 64);
        if (leido.empty() && ++silencios > Vacias_Track) {
            if (b.empty()) Sin_Paquetes();
            Falla(Linea_Error, (i == std::string::npos ? "Wrong route message, not starting with @@RT" : "Short route message") + b);
        }
        b += leido;
    }
    if (uint8_t(b[i + 5]) != Checksum_XOR(b.data() + i + 2, 3)) Falla(Linea_Error, "Route message: checksum " + b);
    const int n = static_cast<unsigned char>(b[i + 4]);
    // Skips the whole header with its line end. If the line end has not arrived yet, the limit
    // keeps substr from throwing, and Lee_Baliza passes over the late CR LF.
    puerto.Pendiente = b.substr(std::min(b.size(), i + 8));
    Pausa(50);
    puerto.Escribe(Acuse().data(), int(Acuse().size()));
    Fase(evento, n);
    for (int k = 0; k < n; k++) {
        TBalizaTOP r;
        // All the announced waypoints must come: silence before the last one is an error, yet
        // those already stored stay in the route.
        if (!Lee_Baliza(puerto, r, cancela, Vacias_Track)) {
            if (Cancelado(cancela)) Lanza_Cancelado(0);
            Sin_Paquetes();
        }
        // Made with the first waypoint, so a header that announces none creates no route.
        if (rutas.Num() == 0) rutas.Anyadir_Ruta(new TRuta(nullptr), -1);
        Guarda_Baliza(rutas.Ruta(0), r, evento);
    }
}

int32_t TProtocoloTOP::Baudios_Operacion(TPuertoCom*, int codigo)
{
    // Track downloads return -1, which names no rate of their own.
    return Es_Descarga_Track(codigo) ? -1 : 9600;
}

void TProtocoloTOP::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario)
{
    Pon_Baudios(baudios, defecto, comentario, {9600, 57600}, 9600);
}

bool TProtocoloTOP::Texto_Ayuda(TPuertoCom*, int codigo, DString& texto)
{
    if (Es_Descarga_Track(codigo)) texto = DString(IdiomaComm.Texto(Linea_Ayuda_Tracks)) << IdiomaComm.Texto(Linea_Ayuda_Lenta);
    else if (codigo == 5) texto = IdiomaComm.Texto(Linea_Ayuda_Balizas);
    else if (codigo == 1) texto = IdiomaComm.Texto(Linea_Ayuda_Envio);
    else return false;
    return true;
}

TProtocoloTOP_Rapido::TProtocoloTOP_Rapido() : TProtocoloTOP_Rapido("Aircotec Top Navigator PWC", false) {}

// XC widens the version field of the header from three to four characters.
TProtocoloTOP_Rapido::TProtocoloTOP_Rapido(const char* nombre, bool xc) : TProtocoloTOP(nombre), XC(xc) {}

void TProtocoloTOP_Rapido::Lee_Cabecera_Rapida(const std::string& l, TDescargaTOP& d) const
{
    const size_t n = l.size();
    if (n != 33 && n != 38 && n != 39)
        Lanza_Error(1,
                    (std::string(IdiomaComm.Texto(Linea_Largo)) + "\r\n Len: " + std::to_string(n) +
                     "\r\n Data: " + l)
                        .c_str(),
                    l.c_str());
    // Longer headers have one more character before the serial number, which shifts the later
    // columns by one.
    const size_t s = n >= 38 ? 1 : 0;
    if (l.compare(0, 3, "@tn") != 0 && l.compare(0, 3, "@xc") != 0)
        Lanza_Error(1, "Error en el inicio del header", l.c_str());
    const std::string version = l.substr(3, XC ? 4 : 3);
    const int serie = Valor_Hex(l, 6 + s, 4);
    d.Inicio = TTempsUTC(Anyo_Dos_Cifras(Decimal(l, 12 + s, 2)), Decimal(l, 14 + s, 2), Decimal(l, 16 + s, 2),
                         Decimal(l, 18 + s, 2), Decimal(l, 20 + s, 2), Decimal(l, 22 + s, 2));
    if (!d.Inicio.Es_Valido()) Falla(Linea_Error, "Fecha no valida: " + l);
    const int numero_datum = Valor_Hex(l, 24 + s, 2);
    d.Datum = Datum_Aparato(numero_datum);
    if (d.Datum < 0) {
        const std::string t = std::string(IdiomaGPS.Texto(56)) + std::to_string(numero_datum);
        Lanza_Error(1, t.c_str(), t.c_str());
    }
    // The count is never negative: a "negative" one would be read as no packets.
    d.Paquetes = Valor_Hex(l, 26 + s, 4, true);
    d.Hora = d.Inicio;
    Sin_Desfase(*d.Track);
    Pon_Aparato(*d.Track, version, serie);
}

// Handles two layouts. The short one holds number, latitude, longitude and altitude in 20 digits;
// the long one, from 26 characters, has six more after the number, the first four being the time.
// Characters beyond these fields are not tested as hex.
void TProtocoloTOP_Rapido::Lee_Paquete_Rapido(const std::string& l, TDescargaTOP& d)
{
    if (l.size() < 23) Lanza_Error(1, "Error en la longitud del paquete", l.c_str());
    const bool largo = l.size() >= 26;
    const size_t k = largo ? 6 : 0;
    const int registro = d.Track->Num() + 1;
    if (l.find_first_not_of("0123456789ABCDEF") < 20 + k) Lanza_Danyado(registro, "a field that is no hex number", l);
    const int numero = Valor_Hex(l, 0, 4, true);
    // Numbers must rise but may skip: 5 after 3 is accepted, a second 3 is not.
    if (numero <= d.Ultimo_Paquete)
        Lanza_Danyado(registro, "packet " + std::to_string(numero) + " after " + std::to_string(d.Ultimo_Paquete), l);
    // The instrument writes every packet of a dump alike: a longer one took in noise.
    if (d.Largo_Paquete >= 0 && int(l.size()) != d.Largo_Paquete)
        Lanza_Danyado(registro, "a packet of " + std::to_string(l.size()) + " characters among ones of " +
                                    std::to_string(d.Largo_Paquete),
                      l);
    d.Ultimo_Paquete = numero;
    d.Largo_Paquete = int(l.size());
    // The long layout has four times the resolution: 45.5 degrees is 273000 in the short one and
    // 1092000 in the long one.
    const double unidad = largo ? 0.0025 / 60 : 0.01 / 60;
    auto p = std::make_unique<TPuntVol>(d.Track);
    p->Posicion = Posicion(Valor_Hex(l, 10 + k, 6) * unidad, Valor_Hex(l, 4 + k, 6) * unidad, d.Datum);
    if (largo) {
        p->Hora = d.Inicio;
        // Seconds from the start of the flight: "0E10" is 3600, one hour later. Short packets have
        // no time, so the clock counts ten seconds for each.
        p->Hora.Suma_Segundos(TDifTemps(double(Valor_Hex(l, 4, 4))));
    } else {
        p->Hora = d.Hora;
        d.Hora.Suma_Segundos(TDifTemps(10.0));
    }
    p->Altitud_Baro = float(Valor_Hex(l, 16 + k, 4));
    Comprueba_Punto(*d.Track, *p, Punto_Posicion | Punto_Hora, l);
    Anyade_Punto(*d.Track, std::move(p));
}

void TProtocoloTOP_Rapido::Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                         TCancela* cancela, uint8_t, int32_t)
{
    TDescargaTOP d = Prepara_Descarga(tracks);
    std::string l;
    Lee_Linea_TOP(puerto, l, true, Vacias_Track);
    Lee_Cabecera_Rapida(l, d);
    Fase(evento, d.Paquetes);
    for (int i = 0; i < d.Paquetes; i++) {
        if (Cancelado(cancela)) Lanza_Cancelado(0);
        // Here a missing line is no exception, as the loop decides itself: of 100 packets, silence
        // at index 89 fails and at index 90 ends the track normally.
        if (Lee_Linea_TOP(puerto, l, false, Vacias_Track) < 0) {
            // The last ten packets may be missing.
            if (i < d.Paquetes - 10) Sin_Paquetes();
            break;
        }
        if (!l.empty() && l[0] == '\n') l.erase(0, 1);
        Lee_Paquete_Rapido(l, d);
        if (i % 5 == 0 && evento) evento->Envia_Mensaje(Msg_GPS_Paso, 2, i);
    }
    d.Track->Recalcular = 1;
    d.Track->Recalculate();
}

void TProtocoloTOP_Rapido::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario)
{
    Pon_Baudios(baudios, defecto, comentario, {19200, 57600, 115200}, 19200);
}

bool TProtocoloTOP_Rapido::Texto_Ayuda(TPuertoCom* puerto, int codigo, DString& texto)
{
    if (!Es_Descarga_Track(codigo)) return TProtocoloTOP::Texto_Ayuda(puerto, codigo, texto);
    texto = DString(IdiomaComm.Texto(Linea_Ayuda_Tracks)) << IdiomaComm.Texto(Linea_Ayuda_Rapida);
    return true;
}

TProtocoloAircotec_XC_MXP::TProtocoloAircotec_XC_MXP() : TProtocoloTOP_Rapido("Aircotec XC Trainer MXP", true) {}

void TProtocoloAircotec_XC_MXP::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario)
{
    Pon_Baudios(baudios, defecto, comentario, {19200, 57600}, 19200);
}

bool TProtocoloAircotec_XC_MXP::Texto_Ayuda(TPuertoCom* puerto, int codigo, DString& texto)
{
    // Goes past the direct parent to the base help for the other operations. A track download
    // answers true with an empty text, so the help of the fast variant is not used.
    if (!Es_Descarga_Track(codigo)) return TProtocoloTOP::Texto_Ayuda(puerto, codigo, texto);
    texto = "";
    return true;
}
