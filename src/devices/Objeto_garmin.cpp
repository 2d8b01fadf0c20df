/*
 * Translates between the program's objects and the byte layout of one Garmin record, with the kind
 * in tipo_ choosing the offsets. The writers replace what Datos held and place each field at its
 * offset; the readers are const, take the fields from the same offsets and fill the object passed
 * in. A kind that a conversion does not handle ends in a thrown error. Values with no counterpart
 * on the other side travel as markers such as 1.0e25 or all one bits, and the readers turn those
 * they recognise back into the program's own "absent" values.
 */
#include "devices/Objeto_garmin.h"

#include "base/Temps.h"
#include "coords/Punto_grados.h"
#include "coords/Transforma_datum.h"
#include "data/Baliza.h"
#include "data/Iconos_garmin.h"
#include "data/Ruta.h"
#include "devices/Error_pr.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <cmath>

namespace {

constexpr int Datum_WGS84 = 0;
constexpr int Tam_D1012 = 24;

// Callers use this as a guard and go on as if the kind were valid, so it must not return.
[[noreturn]] void Falla_Tipo(const char* mensaje, int tipo, bool con_tipo)
{
    DString m(mensaje);
    if (con_tipo) m << tipo;
    Lanza_Error(1, m.c_str());
}

// The file name without folder and extension, cut to n characters.
DString Nombre_Corto(const TElementoGPS& e, int n)
{
    DString t = e.fichero.Nombre_Sin_Ext();
    // The cut lets the callers keep a closing zero or a fixed field in place behind the name.
    if (t.Longitud() > n) t.Asigna_N(t.c_str(), n);
    return t;
}

// The subclass field of D108 to D110 and D210: six zero bytes, then twelve 0xFF.
void Pon_Subclase(TDatosLen& d, int pos)
{
    // Fills 18 bytes: positions 6 to 23 in a waypoint, right up to the coordinates at 24, and 2 to
    // 19 in a D210 link.
    for (int i = 0; i < 18; i++) d.Pon_U8(pos + i, i < 6 ? 0 : 0xFF);
}

// These kinds share their first 58 bytes: name at 0, coordinates at 6, description at 18. Only
// what follows differs, which is why one path with a switch at its end serves them all.
bool Es_Waypoint_Comun(int tipo)
{
    return tipo == 100 || tipo == 103 || tipo == 104 || tipo == 107 || tipo == 151 || tipo == 152 || tipo == 154 ||
           tipo == 155;
}

int Inicio_Textos(int tipo)
{
    // The texts follow the fixed fields: D109 adds 4 bytes to D108 (48 to 52) and D110 another 10
    // (62). Callers pass only these three kinds, as any other would also get 62.
    return tipo == 108 ? 48 : tipo == 109 ? 52 : 62;
}

float Altitud_Baliza(const TBaliza& b)
{
    return b.Tiene_Altitud() ? float(b.altitud) : TObjetoGarmin::Altitud_Desconocida;
}

double Altitud_Leida_Garmin(float alt)
{
    // The limit lies well under the 1.0e25 marker, so no exact float comparison is needed. A NaN
    // fails the test too and reads as no altitude.
    return std::fabs(alt) < 1.0e24f ? double(alt) : Sin_Altitud;
}

} // namespace

void TObjetoGarmin::Reserva()
{
    int fijo = 0, variable = 0;
    Tamanyo_Estructura_Garmin(tipo_, fijo, variable);
    // Takes the variable part as well, so the text fields have room; a writer with shorter texts
    // trims the record afterwards.
    Datos.Reserva(fijo + variable);
}

void TObjetoGarmin::Comprueba_Longitud(int fijo, const char* mensaje) const
{
    // Only a short record is refused. Extra bytes at the end are accepted and ignored.
    if (Datos.Len() >= fijo) return;
    DString d("record of ");
    d << Datos.Len() << " bytes, D" << tipo_ << " holds " << fijo;
    Lanza_Error(1, mensaje, d.c_str());
}

void TObjetoGarmin::Desde_Baliza(const TBaliza& b)
{
    const int simbolo = TGarminIcons::Id_Por_Nombre(b.simbolo.c_str());
    if (tipo_ == 108 || tipo_ == 109 || tipo_ == 110) {
        Reserva();
        // v is 0, 1 or 2 for D108, D109 and D110 and selects the leading bytes: D108 starts 0,
        // 255, 0, 0x60, D109 starts 1, 0, 0x1F, 0x70 and D110 starts 1, 0, 0x1F, 0x80.
        const int v = tipo_ - 108;
        Datos.Pon_U8(0, v ? 1 : 0);
        Datos.Pon_U8(1, v ? 0 : 255);
        Datos.Pon_U8(2, v ? 0x1F : 0);
        Datos.Pon_U8(3, uint8_t(0x60 + 0x10 * v));
        Datos.Pon_U16(4, uint16_t(simbolo));
        Pon_Subclase(Datos, 6);
        Coord_a_Garmin(b.coord, Datos, 24);
        Datos.Pon_F32(32, Altitud_Baliza(b));
        Datos.Pon_F32(36, Altitud_Desconocida);
        Datos.Pon_F32(40, 0);
        Datos.Pon_Bytes(44, "    ", 4);
        if (tipo_ >= 109) Datos.Pon_U32(48, 0xFFFFFFFFu);
        if (tipo_ == 110) {
            Datos.Pon_F32(52, Altitud_Desconocida);
            // All ones stands for "no date"; A_Baliza tests for it before converting, so an
            // undated waypoint does not gain a date on the way back.
            Datos.Pon_U32(56, b.fecha.Es_Nulo() ? 0xFFFFFFFFu : Temps_a_Garmin(b.fecha));
            Datos.Pon_U16(60, 0);
        }
        const int inicio = Inicio_Textos(tipo_);
        const int n = Str_a_GarminVarios(Datos, inicio, 165, b.nombre.c_str(), b.descripcion.c_str());
        // n is the length the two texts took, so the record ends with them instead of carrying the
        // unused reserve.
        Datos.datos.resize(size_t(inicio + n));
        return;
    }
    // D150 has its own layout, with the coordinates at 9 instead of 6 and the description at 75,
    // so it cannot share the common path below.
    if (tipo_ == 150) {
        Reserva();
        Str_a_GarminFijo(Datos, 0, 6, b.nombre.c_str());
        Coord_a_Garmin(b.coord, Datos, 9);
        // This whole-number field gets no marker for a missing altitude, which therefore goes out
        // as 0.
        Datos.Pon_U16(17, uint16_t(int16_t(b.Tiene_Altitud() ? std::lround(b.altitud) : 0)));
        Str_a_GarminFijo(Datos, 75, 40, b.descripcion.c_str());
        return;
    }
    // Tested before Reserva, so an unknown kind throws with Datos still as it was.
    if (!Es_Waypoint_Comun(tipo_)) Falla_Tipo("Formato de Balizas desconocido", tipo_, false);
    Reserva();
    Str_a_GarminFijo(Datos, 0, 6, b.nombre.c_str());
    Coord_a_Garmin(b.coord, Datos, 6);
    Str_a_GarminFijo(Datos, 18, 40, b.descripcion.c_str());
    switch (tipo_) {
    // D103 uses its own small set of symbol codes, hence the separate lookup instead of simbolo.
    case 103: Datos.Pon_U8(58, uint8_t(TGarminIcons::Codigo_D103_Por_Nombre(b.simbolo.c_str()))); break;
    case 104: Datos.Pon_U16(62, uint16_t(simbolo)); break;
    case 107: Datos.Pon_U8(58, uint8_t(simbolo)); break;
    case 151:
    case 152:
    case 154:
    case 155:
        Datos.Pon_U16(118, uint16_t(int16_t(b.Tiene_Altitud() ? std::lround(b.altitud) : 0)));
        // D151 and D152 have the altitude but no symbol here; only D154 and D155 carry one.
        if (tipo_ >= 154) Datos.Pon_U16(124, uint16_t(simbolo));
        break;
    default: break;
    }
}

// Sets only what the record kind offers; the other fields of b keep the values they had, so the
// caller should pass a fresh waypoint if old values matter.
void TObjetoGarmin::A_Baliza(TBaliza& b) const
{
    const char* mensaje = "Formato de Balizas desconocido: D";
    int fijo = 0, variable = 0;
    if (tipo_ == 108 || tipo_ == 109 || tipo_ == 110) {
        Tamanyo_Estructura_Garmin(tipo_, fijo, variable);
        // The length is checked before the first field is read, so a short record throws with b
        // untouched.
        Comprueba_Longitud(fijo, mensaje);
        GarminVarios_a_Str(Datos, Inicio_Textos(tipo_), b.nombre, b.descripcion);
        Garmin_a_Coord(Datos, 24, b.coord);
        b.simbolo = TGarminIcons::Nombre_Por_Id(Datos.U16(4));
        b.altitud = Altitud_Leida_Garmin(Datos.F32(32));
        if (tipo_ == 110 && Datos.U32(56) != 0xFFFFFFFFu) Garmin_a_Temps(Datos.U32(56), b.fecha);
        return;
    }
    if (tipo_ == 150) {
        Comprueba_Longitud(115, mensaje);
        b.nombre = GarminFijo_a_Str(Datos, 0, 6);
        Garmin_a_Coord(Datos, 9, b.coord);
        b.descripcion = GarminFijo_a_Str(Datos, 75, 40);
        return;
    }
    if (!Es_Waypoint_Comun(tipo_)) Falla_Tipo(mensaje, tipo_, true);
    Tamanyo_Estructura_Garmin(tipo_, fijo, variable);
    Comprueba_Longitud(fijo, mensaje);
    b.nombre = GarminFijo_a_Str(Datos, 0, 6);
    Garmin_a_Coord(Datos, 6, b.coord);
    b.descripcion = GarminFijo_a_Str(Datos, 18, 40);
    switch (tipo_) {
    case 103: b.simbolo = TGarminIcons::Nombre_Por_Codigo_D103(Datos.U8(58)); break;
    case 104: b.simbolo = TGarminIcons::Nombre_Por_Id(Datos.I16(62)); break;
    case 107: b.simbolo = TGarminIcons::Nombre_Por_Id(Datos.U8(58)); break;
    case 154:
    case 155: b.simbolo = TGarminIcons::Nombre_Por_Id(Datos.I16(124)); break;
    // D100, D151 and D152 end here and leave the symbol alone.
    default: break;
    }
}

void TObjetoGarmin::Desde_Ruta(const TRuta& r, int numero)
{
    if (tipo_ == 201) {
        Reserva();
        Datos.Pon_U8(0, uint8_t(numero));
        Str_a_GarminFijo(Datos, 1, 20, Nombre_Corto(r, 20).c_str());
    } else if (tipo_ == 202) {
        // 29 characters and the closing zero make at most 30 bytes.
        const DString n = Nombre_Corto(r, 29);
        // Starts from an empty record that grows with each write, so its length follows the name:
        // 5 characters give 6 bytes.
        Datos.Reserva(0);
        Datos.Pon_Bytes(0, n.c_str(), n.Longitud());
        Datos.Pon_U8(n.Longitud(), 0);
    } else {
        Falla_Tipo("Error: estructura D2XX desconocida", tipo_, false);
    }
}

void TObjetoGarmin::A_Ruta(TRuta& r) const
{
    if (tipo_ == 201) {
        Comprueba_Longitud(21, "Error: estructura D20X desconocida");
        // The name goes into fichero, the same field Nombre_Corto takes it from when a route is
        // written.
        r.fichero = GarminFijo_a_Str(Datos, 1, 20);
    } else if (tipo_ == 202) {
        r.fichero = Datos.Texto(0);
    } else {
        Falla_Tipo("Error: estructura D20X desconocida", tipo_, false);
    }
}

void TObjetoGarmin::Desde_Enlace_Ruta()
{
    if (tipo_ != 210) Falla_Tipo("Error: estructura D2XX desconocida", tipo_, false);
    Reserva();
    Datos.Pon_U16(0, 3);
    // Covers bytes 2 to 19; byte 20 keeps the zero from Reserva.
    Pon_Subclase(Datos, 2);
    Datos.Pon_U8(21, 0xFF);
    Datos.Pon_U8(22, 0xFF);
}

void TObjetoGarmin::Desde_Punto_Track(const TPuntVol& p)
{
    if (tipo_ < 300 || tipo_ > 304) Falla_Tipo("Error: estructura D3XX desconocida", tipo_, false);
    Reserva();
    Coord_a_Garmin(p.Posicion, Datos, 0);
    // A point without a time is sent as 0.
    Datos.Pon_U32(8, p.Hora.Es_Nulo() ? 0 : Temps_a_Garmin(p.Hora));
    if (tipo_ == 300) return;
    const double alt = p.Retorna_Altitud();
    Datos.Pon_F32(12, alt > Altitud_Ausente ? float(alt) : Altitud_Desconocida);
    // The record flags the start of a new segment, the opposite of Conectado, so the value is
    // inverted here and again on reading.
    const uint8_t nuevo = p.Conectado ? 0 : 1;
    switch (tipo_) {
    case 301:
        Datos.Pon_F32(16, Altitud_Desconocida);
        Datos.Pon_U8(20, nuevo);
        break;
    case 302:
        Datos.Pon_F32(16, Altitud_Desconocida);
        // The program holds kelvin and the record Celsius: 293.15 is written as 20. Zero or less
        // counts as not measured.
        Datos.Pon_F32(20, p.Temperatura() > 0 ? float(p.Temperatura() - 273.15) : Altitud_Desconocida);
        Datos.Pon_U8(24, nuevo);
        break;
    case 303:
        Datos.Pon_U8(16, uint8_t(p.Pulso()));
        Datos.Pon_U8(17, nuevo);
        break;
    // Only D304 gets here, since the range was checked at the top and D300 has already returned.
    default:
        Datos.Pon_F32(16, p.Distancia >= 0 ? p.Distancia : Altitud_Desconocida);
        Datos.Pon_U8(20, uint8_t(p.Pulso()));
        // 255 marks a missing cadence, and A_Punto_Track turns it back into -1.
        Datos.Pon_U8(21, p.RPM() < 0 ? 255 : uint8_t(p.RPM()));
        Datos.Pon_U8(22, nuevo);
        break;
    }
}

void TObjetoGarmin::A_Punto_Track(TPuntVol& p) const
{
    if (tipo_ < 300 || tipo_ > 304) Falla_Tipo("Error: estructura D3XX desconocida D", tipo_, true);
    int fijo = 0, variable = 0;
    Tamanyo_Estructura_Garmin(tipo_, fijo, variable);
    Comprueba_Longitud(fijo, "Error: estructura D3XX desconocida D");
    // A bad position does not reject the point: it is flagged as invalid with the letter V and the
    // remaining fields are still read.
    if (!Garmin_a_Coord(Datos, 0, p.Posicion)) {
        p.Flags_Validez &= uint8_t(~Validez_Posicion);
        p.Pon_Letra_Validez('V');
    }
    Garmin_a_Temps(Datos.U32(8), p.Hora);
    if (tipo_ == 300) {
        p.Altitud_GPS = -9999.0f;
        p.Conectado = Datos.U8(12) ? 0 : 1;
        return;
    }
    const float alt = Datos.F32(12);
    // Any size above 1e10, such as the 1.0e25 marker, becomes -9999, the program's value for no
    // altitude.
    p.Altitud_GPS = std::fabs(alt) > 1e10f ? -9999.0f : alt;
    if (tipo_ == 301 || tipo_ == 302) {
        const float dpth = Datos.F32(16);
        // A plausible depth replaces the altitude as a negative height: 12.5 gives -12.5. The
        // 1.0e25 marker fails the upper limit, so the altitude read above stays.
        if (dpth > 0 && dpth < 20000) p.Altitud_GPS = -dpth;
        if (tipo_ == 302) {
            const float temp = Datos.F32(20);
            if (std::fabs(temp) < 1e10f) p.Pon_Temperatura(float(temp + 273.15));
        }
        // In D302 the four temperature bytes push the new-segment flag from 20 to 24.
        p.Conectado = Datos.U8(tipo_ == 301 ? 20 : 24) ? 0 : 1;
        return;
    }
    p.Pon_Pulso(tipo_ == 303 ? Datos.U8(16) : Datos.U8(20));
    if (tipo_ == 303) {
        p.Conectado = Datos.U8(17) ? 0 : 1;
        return;
    }
    const float dist = Datos.F32(16);
    // A distance that is negative, too large or NaN becomes -1, which Desde_Punto_Track writes as
    // unknown again.
    p.Distancia = dist >= 0 && dist <= 1e10f ? dist : -1.0f;
    const uint8_t cadencia = Datos.U8(21);
    p.Pon_RPM(cadencia == 255 ? -1.0f : float(cadencia));
    p.Conectado = Datos.U8(22) ? 0 : 1;
}

void TObjetoGarmin::Desde_Cabecera_Track(const TVolGPS& t, int indice)
{
    switch (tipo_) {
    case 310:
    case 312: {
        const DString n = Nombre_Corto(t, 50);
        // The record grows from empty to two leading bytes, the name and a closing zero, so 5
        // characters give 8 bytes. indice has no place in these two kinds.
        Datos.Reserva(0);
        Datos.Pon_U8(0, 1);
        Datos.Pon_U8(1, uint8_t(Color_a_Garmin(t.Color)));
        Datos.Pon_Bytes(2, n.c_str(), n.Longitud());
        Datos.Pon_U8(2 + n.Longitud(), 0);
        return;
    }
    case 311:
        Reserva();
        Datos.Pon_U16(0, uint16_t(indice));
        return;
    case 1006: {
        Reserva();
        // From offset 4, 15 characters end at byte 18, so byte 19 stays zero before the index at
        // 20.
        const DString n = Nombre_Corto(t, 15);
        Datos.Pon_U16(0, uint16_t(indice));
        Datos.Pon_Bytes(4, n.c_str(), n.Longitud());
        Datos.Pon_U16(20, uint16_t(indice));
        return;
    }
    case 1007: Reserva(); return;
    case 906: {
        Reserva();
        Datos.Pon_U32(0, uint32_t(indice));
        Datos.Pon_U32(4, uint32_t(t.Retorna_Duracion().Segundos * 100));
        Datos.Pon_F32(8, float(t.Distancia_Total));
        // The start and end positions need two points. With fewer, the four 32-bit halves at 12,
        // 16, 20 and 24 get 0x7FFFFFFF, so no false place is sent.
        if (t.Puntos.Num() >= 2) {
            Coord_a_Garmin(t.Puntos.Elem(0).Posicion, Datos, 12);
            Coord_a_Garmin(t.Puntos.Elem(t.Puntos.Num() - 1).Posicion, Datos, 20);
        } else {
            for (int i = 12; i < 28; i += 4) Datos.Pon_U32(i, 0x7FFFFFFF);
        }
        return;
    }
    default: Falla_Tipo("Error, Unknown D31X structure ", tipo_, true);
    }
}

void TObjetoGarmin::A_Cabecera_Track(TVolGPS& t) const
{
    // D311 holds just an index, so the device name is cleared and fichero is left alone.
    if (tipo_ == 311) {
        t.Nombre_Dispositivo = "";
        return;
    }
    if (tipo_ != 310 && tipo_ != 312) Falla_Tipo("Error, Unknown D31X structure ", tipo_, true);
    Comprueba_Longitud(2, "Error, Unknown D31X structure ");
    t.Nombre_Dispositivo = Datos.Texto(2);
    t.fichero = t.Nombre_Dispositivo;
    const uint8_t color = Datos.U8(1);
    // 255 means the device states no colour of its own, so the track takes the next one of the
    // program.
    if (color == 255) t.Asigna_Color_Siguiente();
    else t.Color = Garmin_a_Color(color);
}

// Ignores tipo_ and always builds the 24-byte course point. The name is cut to 10 characters,
// which leaves bytes 10 and 11 zero before the index at 12.
void TObjetoGarmin::Desde_Punto_Curso(int indice, const TTemps& hora, uint32_t tipo_punto, const char* nombre)
{
    DString n(nombre);
    if (n.Longitud() > 10) n.Asigna_N(n.c_str(), 10);
    Datos.Reserva(Tam_D1012);
    Datos.Pon_Bytes(0, n.c_str(), n.Longitud());
    Datos.Pon_U16(12, uint16_t(indice));
    Datos.Pon_U32(16, Temps_a_Garmin(hora));
    Datos.Pon_U32(20, tipo_punto);
}

void TObjetoGarmin::Desde_Fecha(const TTemps& t)
{
    if (tipo_ != 600) Falla_Tipo("Error: estructura D6XX desconocida", tipo_, false);
    Reserva();
    Datos.Pon_U8(0, uint8_t(t.Mes));
    Datos.Pon_U8(1, uint8_t(t.Dia));
    Datos.Pon_U16(2, uint16_t(t.Anyo));
    Datos.Pon_U16(4, uint16_t(t.Hora));
    Datos.Pon_U8(6, uint8_t(t.Minuto));
    // The record holds whole seconds, so the fraction is dropped: 59.9 is sent as 59.
    Datos.Pon_U8(7, uint8_t(t.Segundos));
}

void TObjetoGarmin::A_Fecha(TTemps& t) const
{
    // Reading accepts D601 as well, with the same offsets, while Desde_Fecha writes only D600.
    if (tipo_ != 600 && tipo_ != 601) Falla_Tipo("Error: estructura D6XX desconocida", tipo_, false);
    Comprueba_Longitud(8, "Error: estructura D6XX desconocida");
    t.Mes = Datos.U8(0);
    t.Dia = Datos.U8(1);
    t.Anyo = Datos.U16(2);
    t.Hora = Datos.I16(4);
    t.Minuto = Datos.U8(6);
    t.Segundos = Datos.U8(7);
}

// Only checks the kind and throws for a wrong one; the almanac data stay in Datos.
void TObjetoGarmin::A_Almanaque() const
{
    if (tipo_ != 500 && tipo_ != 501) Falla_Tipo("Error: estructura D5XX desconocida", tipo_, false);
}

// Handles two unrelated records: the satellite list, which becomes a text sentence and a count,
// and D800, which gives position, time, speed and course. Each sets only its own fields of d, so
// one object can gather both.
void TObjetoGarmin::A_Datos_GPS_Actual(TDatosGPSActual& d) const
{
    if (tipo_ == Tipo_Satelites) {
        // Twelve satellites of 7 bytes each make 84.
        Comprueba_Longitud(84, "Error: Unknown D8XX structure.");
        DString t("$ULXSIRFGSV,0,12,");
        int con_fijo = 0;
        for (int i = 0; i < 12; i++) {
            const int b = i * 7;
            const int svid = Datos.U8(b);
            const uint16_t snr = Datos.U16(b + 1);
            const bool usado = Datos.U8(b + 6) & 4;
            // Scales the 16-bit strength to thousandths of full range: 0x8000 gives 500. Zero and
            // values from 0xFF00 up count as no signal.
            const double senyal = snr > 0 && snr < 0xFF00 ? snr * 1000.0 / 65536.0 : 0.0;
            // Number 255 marks an empty slot and is written as 0, so the sentence keeps twelve
            // groups.
            t << (svid == 255 ? 0 : svid) << "," << double(Datos.U8(b + 3)) << "," << double(Datos.U16(b + 4)) << ","
              << senyal << "," << (usado ? 1 : 0) << ",";
            if (usado) con_fijo++;
        }
        d.Textos[TDatosGPSActual::Texto_Activos] = "";
        d.Textos[TDatosGPSActual::Texto_Satelites] = t;
        // With no satellite in use the count becomes -1, not 0.
        d.Num_Satelites = con_fijo ? con_fijo : -1;
        return;
    }
    if (tipo_ != 800) Falla_Tipo("Error: Unknown D8XX structure.", tipo_, false);
    Comprueba_Longitud(64, "Error: Unknown D8XX structure.");
    // The record has radians with the latitude first (26) and the longitude after it (34), while
    // the point takes the longitude first. For example, 0.7 radians is about 40.107 degrees.
    TPuntoGrados g(Datos.F64(34) * 180.0 / M_PI, Datos.F64(26) * 180.0 / M_PI);
    DString error;
    // A failed datum change throws before any field of d has been set.
    if (!Transforma_Grados_Datum(g, Datum_WGS84, -1, error)) Lanza_Error(1, error.c_str());
    d.Coord.Set_Grados(g);
    // Days to the start of the GPS week plus seconds of the week, less the leap seconds, give UTC.
    // With 7300 days, 100.5 s and 18 leap seconds the result is 630720082.5.
    const double t = double(Datos.U32(60)) * 86400.0 + Datos.F64(18) - Datos.I16(58);
    const double entero = std::trunc(t);
    Garmin_a_Temps(uint32_t(int64_t(entero)), d.Hora);
    // Garmin_a_Temps takes whole seconds, so the fraction (0.5 in that example) is added after it
    // has set the time.
    d.Hora.Segundos += float(t - entero);
    const uint16_t fijo = Datos.U16(16);
    // Values 0 and 1 mean no usable fix; 2D and 3D fixes start at 2.
    d.Posicion_Valida = fijo > 1;
    const double este = Datos.F32(42), norte = Datos.F32(46);
    d.Velocidad = std::hypot(este, norte);
    // Turns the angle from east, counterclockwise, into a course from north, clockwise, in
    // radians. Due east gives pi/2; due west gives -pi/2, which the next line brings to 3*pi/2,
    // keeping the result from 0 to below 2*pi.
    double rumbo = M_PI / 2 - std::atan2(norte, este);
    if (rumbo < 0) rumbo += 2 * M_PI;
    d.Rumbo = rumbo;
    // The record gives the height above the ellipsoid and the ellipsoid's height above sea level,
    // so their sum is the altitude over the sea: 150 and -50 give 100.
    d.Altitud_GPS = double(Datos.F32(0)) + double(Datos.F32(54));
    d.Hay_Altitud_GPS = true;
    d.Participa_Id = true;
    d.HDOP = Datos.F32(4);
}
