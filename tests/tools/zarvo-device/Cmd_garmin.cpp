// zarvo-device's Garmin subcommands: the capabilities of a protocol array or of a
// "protocol.dat" product, and the fields of one data record, read or written.

#include "Entorno_ajustes.h"
#include "Entorno_dispositivo.h"
#include "Runner.h"

#include "data/Baliza.h"
#include "data/Ruta.h"
#include "devices/Error_pr.h"
#include "devices/Header_garmin.h"
#include "devices/Lista_protocolos.h"
#include "devices/Objeto_garmin.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Drops the blanks and then reads two digits a byte: "0a 1F" gives 10 and 31. An odd number of
// digits is refused before d is touched, while a bad pair further on leaves the earlier bytes in
// it. An empty text gives no bytes and counts as read.
bool Lee_Hex(const std::string& hex, TDatosLen& d)
{
    std::string t;
    for (char c : hex)
        if (!std::isspace(static_cast<unsigned char>(c))) t += c;
    if (t.size() % 2) return false;
    d.Reserva(0);
    for (size_t i = 0; i < t.size(); i += 2) {
        char* fin = nullptr;
        const std::string par = t.substr(i, 2);
        const long v = std::strtol(par.c_str(), &fin, 16);
        // fin points at the first character that strtol could not use, so a pair such as "1g" is
        // refused.
        if (*fin) return false;
        d.Pon_U8(int(i / 2), uint8_t(v));
    }
    return true;
}

std::string Hex(const TDatosLen& d)
{
    std::string t;
    char b[3];
    for (int i = 0; i < d.Len(); i++) {
        // The leading zero keeps each byte at two digits, 10 as "0a", so that Lee_Hex can read the
        // text back. The buffer holds these two and the terminator.
        std::snprintf(b, sizeof b, "%02x", d.U8(i));
        t += b;
    }
    return t;
}

int Caps(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string array, producto, error;
    if (!runner::Saca_Opcion(args, "--array", array, error) || !runner::Saca_Opcion(args, "--product", producto, error))
        return runner::Fail(error);
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    // The comparison is true when both options are given or neither is, so exactly one source gets
    // through.
    if (!args.empty() || array.empty() == producto.empty()) return runner::Fail("usage: garmin-caps --array HEX | --product N");
    TProtocoloGarmin g;
    try {
        if (!array.empty()) {
            // The packet is built by hand in the form the protocol object takes as received, so
            // the array is decoded without a device.
            TPaqueteRx p;
            p.Id = Pid_Protocol_Array;
            if (!Lee_Hex(array, p.Datos)) return runner::Fail("bad hex: " + array);
            std::printf("array %s\n", g.Lee_Array_Protocolos(p).c_str());
        } else {
            Lista_Prots_Garmin().Busca(std::atoi(producto.c_str()), g.Caps);
        }
    } catch (const TErrorPr& e) {
        return runner::Fail(e.Mensaje.Std() + " " + e.Detalle.Std());
    }
    // Whichever source was used, the printed capabilities come from g.Caps.
    std::printf("%s\n", g.Caps.Texto().c_str());
    return 0;
}

void Linea(const char* nombre, const DString& valor)
{
    std::printf("%s %s\n", nombre, valor.c_str());
}

// Whole numbers, such as the 0 or 1 of "fix", are converted to double and print without decimals.
// Nine significant digits are enough to recover a float exactly.
void Linea(const char* nombre, double valor)
{
    std::printf("%s %.9g\n", nombre, valor);
}

DString Texto_Hora(const TTemps& t)
{
    DString r;
    // The width of 6 counts the point and the three decimals, so 5.25 seconds print as "05.250".
    r.Formatea("%04d-%02d-%02dT%02d:%02d:%06.3fZ", t.Anyo, t.Mes, t.Dia, t.Hora, t.Minuto, double(t.Segundos));
    return r;
}

bool Es_Baliza(int tipo)
{
    return (tipo >= 100 && tipo < 200);
}

bool Es_Punto(int tipo)
{
    return tipo >= 300 && tipo <= 304;
}

// Decodes the record into the program's own class for its kind and prints the fields of that
// object, so the output shows what the program would make of the record. The kind alone picks the
// branch, and one without a branch ends in Lanza_Error.
void Imprime(const TObjetoGarmin& r)
{
    const int tipo = r.Tipo();
    if (Es_Baliza(tipo)) {
        TBaliza b(nullptr);
        r.A_Baliza(b);
        Linea("name", b.nombre);
        Linea("comment", b.descripcion);
        Linea("lat", b.coord.latitud);
        Linea("lon", b.coord.longitud);
        // The altitude and time rows are left out when the waypoint has none, instead of printing
        // a filler value.
        if (b.Tiene_Altitud()) Linea("alt", b.altitud);
        Linea("symbol", b.simbolo);
        if (!b.fecha.Es_Nulo()) Linea("time", Texto_Hora(b.fecha));
    } else if (tipo == 201 || tipo == 202) {
        TRuta ruta(nullptr);
        r.A_Ruta(ruta);
        Linea("name", ruta.fichero);
    } else if (Es_Punto(tipo)) {
        TPuntVol p;
        r.A_Punto_Track(p);
        Linea("lat", p.Posicion.latitud);
        Linea("lon", p.Posicion.longitud);
        Linea("time", Texto_Hora(p.Hora));
        Linea("alt", p.Altitud_GPS);
        Linea("heart_rate", p.Pulso());
        Linea("cadence", p.RPM());
        Linea("distance", p.Distancia);
        // The printed flag is the opposite of Conectado: a point not joined to the one before
        // prints 1. Codifica turns it round in the same way.
        Linea("new_trk", p.Conectado ? 0 : 1);
    } else if (tipo == 310 || tipo == 312) {
        TVolGPS t(nullptr);
        r.A_Cabecera_Track(t);
        Linea("name", t.Nombre_Dispositivo);
        DString c;
        // Six hexadecimal digits with leading zeros, so 255 prints as "0000ff". Codifica reads the
        // colour in the same base.
        c.Formatea("%06x", unsigned(t.Color));
        Linea("color", c);
    } else if (tipo == 600 || tipo == 601) {
        TTemps t;
        r.A_Fecha(t);
        Linea("time", Texto_Hora(t));
    } else if (tipo == 800 || tipo == TObjetoGarmin::Tipo_Satelites) {
        TDatosGPSActual d;
        r.A_Datos_GPS_Actual(d);
        // Both kinds share the decoder, but this one prints its two rows and leaves before the
        // position fields.
        if (tipo == TObjetoGarmin::Tipo_Satelites) {
            Linea("satellites", d.Num_Satelites);
            Linea("text", d.Textos[TDatosGPSActual::Texto_Satelites]);
            return;
        }
        Linea("lat", d.Coord.latitud);
        Linea("lon", d.Coord.longitud);
        Linea("time", Texto_Hora(d.Hora));
        Linea("fix", d.Posicion_Valida ? 1 : 0);
        Linea("speed", d.Velocidad);
        Linea("course", d.Rumbo);
        Linea("alt", d.Altitud_GPS);
    } else {
        Lanza_Error(1, "Record kind not read by this command");
    }
}

bool Lee_Hora_Texto(const std::string& t, TTemps& hora)
{
    int a, m, d, h, mi;
    double s;
    // All six numbers must be there. What follows the seconds is not looked at, so the closing "Z"
    // written by Texto_Hora is accepted.
    if (std::sscanf(t.c_str(), "%d-%d-%dT%d:%d:%lf", &a, &m, &d, &h, &mi, &s) != 6) return false;
    hora = TTemps(a, m, d, h, mi, 0);
    // Set apart from the constructor, which is given 0, so that the fraction of the seconds is
    // kept.
    hora.Segundos = float(s);
    return true;
}

// The reverse of Imprime: fills the program's object from the fields by name and has the record
// encode it. A missing field takes the default given at its use, and a name that is not looked up
// has no effect.
void Codifica(TObjetoGarmin& r, const std::map<std::string, std::string>& c)
{
    auto num = [&](const char* k, double defecto) {
        auto i = c.find(k);
        return i == c.end() ? defecto : std::atof(i->second.c_str());
    };
    auto txt = [&](const char* k) {
        auto i = c.find(k);
        return i == c.end() ? std::string() : i->second;
    };
    TTemps hora;
    // A missing time leaves hora as constructed, while one that is given but cannot be read is an
    // error.
    if (!txt("time").empty() && !Lee_Hora_Texto(txt("time"), hora)) Lanza_Error(1, "bad time");
    const TPuntoCoord pos(float(num("lon", 0)), float(num("lat", 0)));
    const int tipo = r.Tipo();
    if (Es_Baliza(tipo)) {
        TBaliza b(nullptr);
        b.nombre = txt("name").c_str();
        b.descripcion = txt("comment").c_str();
        b.coord = pos;
        // A missing altitude goes in as Sin_Altitud, because 0 would be a real height.
        b.altitud = num("alt", Sin_Altitud);
        b.simbolo = txt("symbol").c_str();
        b.fecha = hora;
        r.Desde_Baliza(b);
    } else if (tipo == 201 || tipo == 202) {
        TRuta ruta(nullptr);
        ruta.fichero = txt("name").c_str();
        r.Desde_Ruta(ruta, int(num("number", 0)));
    } else if (Es_Punto(tipo)) {
        TPuntVol p;
        p.Posicion = pos;
        p.Hora = hora;
        p.Altitud_GPS = float(num("alt", Altitud_Nueva));
        p.Pon_Pulso(int16_t(num("heart_rate", 0)));
        // A missing cadence, like the distance below, goes in as -1, since 0 could be a real
        // reading.
        p.Pon_RPM(float(num("cadence", -1)));
        p.Distancia = float(num("distance", -1));
        p.Conectado = num("new_trk", 0) ? 0 : 1;
        r.Desde_Punto_Track(p);
    } else if (tipo == 600) {
        r.Desde_Fecha(hora);
    } else {
        TVolGPS t(nullptr);
        t.fichero = txt("name").c_str();
        t.Color = uint32_t(std::strtoul(txt("color").c_str(), nullptr, 16));
        r.Desde_Cabecera_Track(t, int(num("index", 0)));
    }
}

int Record(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (args.size() < 2) return runner::Fail("usage: garmin-record TYPE HEX | TYPE --encode FIELD=VALUE...");
    const int tipo = std::atoi(args[0].c_str());
    TObjetoGarmin r(tipo);
    try {
        if (args[1] == "--encode") {
            std::map<std::string, std::string> campos;
            for (size_t i = 2; i < args.size(); i++) {
                const size_t igual = args[i].find('=');
                if (igual == std::string::npos) return runner::Fail("bad field: " + args[i]);
                // The split is at the first "=", so a value may contain more of them: "name=a=b"
                // stores "a=b" under "name". A field given twice keeps its last value.
                campos[args[i].substr(0, igual)] = args[i].substr(igual + 1);
            }
            Codifica(r, campos);
            std::printf("%s\n", Hex(r.Datos).c_str());
            return 0;
        }
        // Without --encode the hex must be a single argument. Blanks inside it are fine when it is
        // quoted, because Lee_Hex drops them.
        if (args.size() != 2 || !Lee_Hex(args[1], r.Datos)) return runner::Fail("bad hex: " + args[1]);
        Imprime(r);
    } catch (const TErrorPr& e) {
        // The separating blank is added only when there is a detail to follow it.
        return runner::Fail(e.Mensaje.Std() + (e.Detalle.Es_Vacia() ? "" : " " + e.Detalle.Std()));
    }
    return 0;
}

runner::Runner_Command c1("garmin-caps", "[--array HEX | --product N]  (caps D1XX=.. from an array or protocol.dat)",
                          Caps);
runner::Runner_Command c2("garmin-record", "TYPE HEX | TYPE --encode FIELD=VALUE...  (NAME VALUE per field)",
                          Record);

} // namespace

namespace {

// Connects port 0 as the live reading does and prints each of N reads.
int Realtime(const runner::Args& dados)
{
    runner::Args args = dados;
    device_runner::TOpciones o;
    std::string error;
    if (!device_runner::Prepara(args, o, error)) return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: realtime N");
    const int n = std::atoi(args[0].c_str());
    constexpr int Codigo_Tiempo_Real = 14;
    TPuertoCom puerto;
    TCancela cancela{0};
    DString modelo, t2, t3, extra;
    int32_t producto = 0;
    TErrorPr e;
    // Fetched outside the try block so that the handler can still reach it to disconnect.
    TProtocolo* p = Lista_Protocolos().Protocolo_Puerto(0);
    try {
        if (!Lista_Protocolos().Conecta(nullptr, modelo, &cancela, producto, Codigo_Tiempo_Real, 0, puerto, true, t2,
                                        t3, extra, e))
            return runner::Fail(e.Mensaje.Std());
        for (int i = 0; i < n; i++) {
            // A new vector each turn, so Ultimo belongs to this read and not to an earlier one.
            TVecDatosGPSActual datos;
            p->Pregunta_Datos_Actual(datos, puerto, nullptr, true, e, nullptr);
            const TDatosGPSActual& d = datos.Ultimo();
            if (!d.Posicion_Valida) {
                // A read without a valid position still counts as one of the N, so each completed
                // turn prints one line.
                std::printf("nofix\n");
                continue;
            }
            std::printf("fix %.7f %.7f %s %.4f %.4f %.2f\n", double(d.Coord.latitud), double(d.Coord.longitud),
                        Texto_Hora(d.Hora).c_str(), d.Velocidad, d.Rumbo, d.Altitud_GPS);
        }
    } catch (const TErrorPr& x) {
        // The port is disconnected before the failure is reported, just as it is after the last
        // read.
        p->Desconecta(puerto);
        return runner::Fail(x.Mensaje.Std());
    }
    p->Desconecta(puerto);
    return 0;
}

// This block reopens the same unnamed namespace, which is why Texto_Hora is visible in it and why
// the object cannot be called c1 or c2 again.
runner::Runner_Command c3("realtime", "[--port PATH|CODE] [--protocol NAME] N  (fix LAT LON TIME SPEED COURSE ALT)",
                          Realtime);

} // namespace
