/*
 * Turns NMEA sentences into waypoints and routes and back, in plain, Magellan, MLR and Galileo
 * forms. Reading takes two steps: Lee splits a sentence into Palabras and judges its checksum,
 * then the method for that kind of sentence counts the words and interprets them. Writing runs the
 * other way: an Escribe method fills Campos, and Compone joins them and adds the checksum.
 * Positions pass through Lee_Posicion and Escribe_Posicion, which also change the datum. Route
 * sentences carry names and no positions, so reading a route needs a set that already has its
 * waypoints.
 */
#include "data/Comanda_nmea.h"

#include "base/Temps.h"
#include "coords/Punt_coords.h"
#include "data/Avisos_lectura.h"
#include "data/Baliza.h"
#include "data/Iconos_garmin.h"
#include "data/Lote_balizas.h"
#include "data/Ruta.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

constexpr double Pies = 0.3048;
constexpr double Altitud_Minima_Magellan = -200;

// The n characters from position i (fewer at the end of the text) read as an integer;
// what is not a number reads as 0.
long Entero_En(const DString& texto, int i, int n)
{
    return Sub_Texto_N(texto, i, n).A_Entero();
}

// The number from position i to the end of the text, 0 when there is none.
double Numero_Desde(const DString& texto, int i)
{
    return texto.Longitud() > i ? std::strtod(texto.c_str() + i, nullptr) : 0;
}

// The waypoints of the set named by the words, copied into the route; false with the
// error on a name the set lacks.
bool Anyade_Nombradas(TRuta& ruta, const TBalizasBase& conjunto, const std::vector<DString>& nombres,
                      const char* falta, DString& error)
{
    TLoteBalizas lote(ruta);
    for (DString nombre : nombres) {
        nombre.Quita_Espacios();
        // Lee_RTE_MLR asks for five words however many the sentence has, so empty ones are passed
        // over and not searched for.
        if (nombre.Es_Vacia()) continue;
        const int i = conjunto.Busca_Baliza_Nombre(nombre.c_str());
        if (i < 0) {
            error = falta;
            return false;
        }
        auto b = std::make_unique<TBaliza>(&ruta);
        // The route gets a waypoint of its own, filled from the one in the set.
        b->Copia(conjunto.Retorna_Baliza(i));
        lote.Anyade(std::move(b));
    }
    lote.Vuelca();
    ruta.Marca_Modificado();
    return true;
}

} // namespace

bool TComandaNMEA_Base::Lee_Hora_Fecha(TTempsUTC& t, const char* hora, const char* fecha)
{
    // Blanks around the word would shift every field (" 222519" would read as 02:22
    // and 519 seconds).
    DString h(hora);
    h.Quita_Espacios();
    if (h.Es_Vacia()) {
        // With no time the current moment is taken whole and the date text is ignored.
        t.Ahora();
        return true;
    }
    // "222519.50" gives 22 hours, 25 minutes and 19.5 seconds. Seconds up to 60 are accepted,
    // which leaves room for a leap second.
    const long hh = Entero_En(h, 0, 2), mm = Entero_En(h, 2, 2);
    const double ss = Numero_Desde(h, 4);
    // Fields outside a day are malformed numbers, which read as 0.
    const bool del_dia = hh >= 0 && hh <= 23 && mm >= 0 && mm <= 59 && ss >= 0 && ss <= 60;
    t.Hora = del_dia ? int(hh) : 0;
    t.Minuto = del_dia ? int(mm) : 0;
    t.Segundos = del_dia ? float(ss) : 0;

    DString f(fecha);
    f.Quita_Espacios();
    // Without a date, the day, month and year in t stay as they were.
    if (f.Es_Vacia()) return del_dia;
    const long dia = Entero_En(f, 0, 2), mes = Entero_En(f, 2, 2);
    const double anyos = Numero_Desde(f, 4);
    // Written as a negation so that a value that is not a number, for which both comparisons are
    // false, is refused too. The upper bound keeps the year within four digits: 7999 gives 9999.
    if (!(anyos >= 0 && anyos < 8000)) return false;
    // Two digits: 50 to 99 are 1950 to 1999, as a logger of the last century wrote them.
    const int anyo = int(anyos) + (anyos >= 50 && anyos < 100 ? 1900 : 2000);
    // The month is tested first, so Dias_Mes is called only with 1 to 12.
    if (mes < 1 || mes > 12 || dia < 1 || dia > TTemps::Dias_Mes(int(mes), anyo)) return false;
    t.Dia = int(dia);
    t.Mes = int(mes);
    t.Anyo = anyo;
    return del_dia;
}

void TComandaNMEA_Base::Texto_Hora(const TTemps& t, DString& texto)
{
    // Seconds are cut, not rounded: 59.9 is written as 59 and never carries into the minute.
    texto.Formatea("%02d%02d%02d", t.Hora, t.Minuto, int(t.Segundos));
}

DString TComandaNMEA_Base::Campo_Texto(const DString& texto)
{
    DString t(texto);
    // These characters separate or end the parts of a sentence, so inside a name they would shift
    // the fields after it. Each becomes one blank, which keeps the length.
    for (char c : {',', '*', '$', '\r', '\n'}) t.Reemplaza_Caracter(c, ' ');
    return t;
}

void TComandaNMEA_Base::Compone(DString& texto) const
{
    DString cuerpo;
    for (int i = 0; i < Campos.Num(); i++) {
        if (i > 0) cuerpo << ',';
        cuerpo << Campos.Elem(i);
    }
    DString suma;
    // The checksum covers what lies between the dollar sign and the asterisk, commas included. The
    // fields "A" and "B" give 41 xor 2C xor 42 = 2F in hexadecimal, and the sentence "$A,B*2F".
    suma.Formatea("*%02X\r\n", Checksum(cuerpo.c_str(), cuerpo.Longitud()));
    texto = "$";
    texto << cuerpo << suma;
}

int TComandaNMEA_Base::Checksum(const char* p, int n)
{
    // A negative length means that the text runs to its terminating zero.
    if (n < 0) n = int(std::strlen(p));
    unsigned suma = 0;
    for (int i = 0; i < n; i++) suma ^= static_cast<unsigned char>(p[i]);
    return int(suma);
}

bool TComandaNMEA::Lee(const char* texto, DString& error)
{
    Palabras.Vacia();
    // Whatever comes before the first dollar sign is ignored.
    const char* dolar = texto ? std::strchr(texto, '$') : nullptr;
    if (!dolar) {
        error = "Wrong NMEA message. ($ symbol not found)";
        return false;
    }
    Texto = dolar + 1;
    Cuerpo = Texto;
    Cuerpo.Corta_En('\r');
    Cuerpo.Corta_En('\n');
    Texto_Checksum = "";
    const int estrella = Cuerpo.Busca_Caracter('*');
    if (estrella > 0) {
        Texto_Checksum = Sub_Texto_N(Cuerpo, estrella + 1, 2);
        Cuerpo.Corta_En('*');
    }
    texto_palabras_ = Cuerpo;
    Palabras.Separa_Palabras(texto_palabras_, ",", 0, true);
    Id = Palabras.Palabra(0);
    // Leaves out the two letters of the talker: "GPWPL" gives "WPL". Ids of three characters or
    // fewer stay whole.
    Nombre = Id.Longitud() > 3 ? Id.c_str() + 2 : Id.c_str();
    Checksum_Ok = false;
    // A sentence without an asterisk is accepted, but Checksum_Ok stays false.
    if (estrella < 0) return true;
    if (estrella > 0 && Texto_Checksum.Longitud() == 2) {
        // Only two hexadecimal digits are a checksum (strtol would take " F" or "-1").
        const bool hex = std::isxdigit(static_cast<unsigned char>(Texto_Checksum[0])) &&
                         std::isxdigit(static_cast<unsigned char>(Texto_Checksum[1]));
        Checksum_Calculado = Checksum(Cuerpo.c_str(), Cuerpo.Longitud());
        // A checksum that does not match still returns true; callers that care must look at
        // Checksum_Ok. Only an asterisk in first place or with fewer than two characters after it
        // is an error.
        Checksum_Ok = hex && std::strtol(Texto_Checksum.c_str(), nullptr, 16) == Checksum_Calculado;
        return true;
    }
    error = "Error in NMEA message in checksum section";
    return false;
}

bool TComandaNMEA::Lee_Coordenada(const char* numero, const char* hemisferio, double& grados)
{
    const char* punto = numero ? std::strchr(numero, '.') : nullptr;
    if (!punto) return false;
    // strtol stops at the point, leaving degrees and whole minutes in one number: "4123.456" gives
    // n = 4123, that is 41 degrees and 23.456 minutes, or 41.3909.
    const long n = std::strtol(numero, nullptr, 10);
    double fraccion = 0, escala = 1;
    for (const char* c = punto + 1; *c >= '0' && *c <= '9'; c++) {
        escala *= 0.1;
        fraccion += (*c - '0') * escala;
    }
    // Minutes of 60 or more are damage ("9999.9999" would read as 100.67 degrees).
    if (n < 0 || n % 100 >= 60) return false;
    grados = double(n / 100) + double(n % 100) / 60 + fraccion / 60;
    // strchr also finds the terminating zero, so an empty hemisphere would pass for south or west
    // without the last condition.
    if (hemisferio && std::strchr("SsWw", hemisferio[0]) && hemisferio[0]) grados = -grados;
    return true;
}

void TComandaNMEA::Escribe_Coordenada(double valor, DString& numero, DString& hemisferio, bool latitud)
{
    // Degrees beyond what the field holds (only positions off the globe) are written
    // as its largest value; a value that is not a number as 0.
    const int grados_max = latitud ? 99 : 999;
    const bool numerico = !std::isnan(valor);
    // Limiting the value first keeps the conversion to int within range even for an infinite one.
    const double a = numerico ? std::min(std::fabs(valor), grados_max + 1.0) : 0;
    int d = int(a);
    const double m = (a - d) * 60;
    int w = int(m);
    int t = int((m - w) * 1000 + 0.5);
    // Rounding may reach the next minute, and that the next degree: 41.99999999 comes out as 41,
    // 59 and 1000, and the two carries make it 42, 0 and 0.
    if (t >= 1000) {
        t = 0;
        w++;
    }
    if (w >= 60) {
        w = 0;
        d++;
    }
    if (d > grados_max) {
        d = grados_max;
        w = 59;
        t = 999;
    }
    numero.Formatea(latitud ? "%02d%02d.%03d" : "%03d%02d.%03d", d, w, t);
    const bool positivo = !numerico || valor >= 0;
    hemisferio = latitud ? (positivo ? "N" : "S") : (positivo ? "E" : "W");
}

bool TComandaNMEA::Lee_Posicion(TPuntoCoord& posicion, const char* latitud, const char* ns,
                                const char* longitud, const char* ew, int datum)
{
    double lat = 0, lon = 0;
    // The position is assigned only when both coordinates read and lie on the globe, so a failure
    // leaves it unchanged.
    if (!Lee_Coordenada(latitud, ns, lat) || !Lee_Coordenada(longitud, ew, lon) || !Grados_En_Globo(lon, lat))
        return false;
    posicion = TPuntoCoord(Float_Acotado(lon), Float_Acotado(lat));
    posicion.Cambia_Datum(datum, -1);
    return true;
}

void TComandaNMEA::Escribe_Posicion(const TPuntoCoord& posicion, DString& latitud, DString& ns,
                                    DString& longitud, DString& ew, int datum)
{
    // Works on a copy, so the waypoint being written keeps its own datum.
    TPuntoCoord p = posicion;
    p.Cambia_Datum(-1, datum);
    Escribe_Coordenada(p.latitud, latitud, ns, true);
    Escribe_Coordenada(p.longitud, longitud, ew, false);
}

bool TComandaNMEA::Lee_WPL_Magellan(TBaliza& b, DString& error) const
{
    // Word 0 is the id, so eight words reach just as far as the name; the symbol is read only when
    // there are more than nine.
    if (Num_Palabras() < 8) {
        error = "NMEA-Mag: Error en el mensaje WPL";
        return false;
    }
    if (!Lee_Posicion(b.coord, Palabra(1), Palabra(2), Palabra(3), Palabra(4), 0)) {
        error = "NMEA-Mag: Position syntax Error";
        return false;
    }
    const double altitud = std::atof(Palabra(5));
    b.altitud = Altitud_Leida((Palabra(6)[0] == 'F' || Palabra(6)[0] == 'f') ? altitud * Pies : altitud);
    b.nombre = Palabra(7);
    b.descripcion = Palabra(8);
    if (Num_Palabras() > 9) b.simbolo = TGarminIcons::Nombre_Por_Codigo_Magellan(Palabra(9));
    return true;
}

void TComandaNMEA::Escribe_WPL_Magellan(const TBaliza& b)
{
    DString lat, ns, lon, ew, altitud;
    Escribe_Posicion(b.coord, lat, ns, lon, ew, 0);
    // Altitudes under -200 are written as 0 and the others lose their decimals: 123.7 gives 123.
    altitud << int(b.altitud < Altitud_Minima_Magellan ? 0 : b.altitud);
    Campos.Vacia();
    for (const DString& palabra :
         {DString("PMGNWPL"), lat, ns, lon, ew, altitud, DString("M"), Campo_Texto(Clave_Nombre(b)),
          Campo_Texto(b.descripcion), TGarminIcons::Codigo_Magellan_Por_Nombre(b.simbolo)})
        Campos.Anyadir(palabra);
}

bool TComandaNMEA::Lee_RTE_Magellan(TRuta& ruta, const TBalizasBase& conjunto, int& total, int& numero,
                                    bool con_nombre, DString& error) const
{
    if (Num_Palabras() < 6) {
        error = "NMEA-Mag: Error en el mensaje NMEA GGA";
        return false;
    }
    total = std::atoi(Palabra(1));
    numero = std::atoi(Palabra(2));
    // For any other kind of sentence only total and numero are filled; the route is left as it was
    // and the answer is still true.
    if (std::strcmp(Palabra(3), "c") != 0) return true;
    ruta.num_ruta = std::atoi(Palabra(4));
    ruta.fichero = Palabra(4);
    int ultima = Num_Palabras() - 1;
    // An empty last word would upset the count that decides below whether there is a route name.
    if (ultima > 4 && Palabra(ultima)[0] == 0) ultima--;
    int k = 5;
    // After word 4 come pairs of waypoint name and symbol, so an odd count means that a route name
    // precedes them. With ultima = 9 there are five words: 5 is the route name, and 6 and 8 are
    // waypoints.
    if (con_nombre && (ultima - 4) % 2 == 1) {
        ruta.fichero = Palabra(5);
        k = 6;
    }
    std::vector<DString> nombres;
    for (; k <= ultima; k += 2) nombres.emplace_back(Palabra(k));
    return Anyade_Nombradas(ruta, conjunto, nombres, "NMEA-Mag: Baliza de ruta no encontrada", error);
}

void TComandaNMEA::Escribe_RTE_Magellan(const TRuta& ruta, int total, int numero)
{
    Campos.Vacia();
    // The route name goes before the pairs and makes their count odd, which is how
    // Lee_RTE_Magellan recognises it.
    for (const DString& palabra : {DString("PMGNRTE"), DString() << total, DString() << numero, DString("c"),
                                   DString() << ruta.num_ruta, Campo_Texto(ruta.Nombre_Ruta())})
        Campos.Anyadir(palabra);
    for (int i = ruta.Primera_Baliza(); i < ruta.Num_Balizas(); i++) {
        if (!ruta.Existe_Baliza(i)) continue;
        const TBaliza& b = ruta.Retorna_Baliza(i);
        Campos.Anyadir(Campo_Texto(Clave_Nombre(b)));
        Campos.Anyadir(TGarminIcons::Codigo_Magellan_Por_Nombre(b.simbolo));
    }
}

namespace {

constexpr int Largo_Nombre_MLR = 6;
constexpr int Largo_Palabra_MLR = 10;
constexpr int Nombres_Por_RTE_MLR = 5;
constexpr int Largo_Nombre_Galileo = 17;
constexpr const char* Codigo_MLR_Defecto = "5";

// The text cut or padded with blanks to exactly n bytes.
DString Ajusta(const DString& texto, int n)
{
    DString t = Sub_Texto_N(texto, 0, n);
    while (t.Longitud() < n) t << ' ';
    return t;
}

// Appends the four position words.
void Anyade_Posicion(Vector<DString>& campos, const TPuntoCoord& posicion, int datum)
{
    DString lat, ns, lon, ew;
    TComandaNMEA::Escribe_Posicion(posicion, lat, ns, lon, ew, datum);
    for (const DString& p : {lat, ns, lon, ew}) campos.Anyadir(p);
}

} // namespace

void TComandaNMEA::Escribe_WPL(const TBaliza& b)
{
    // Adds to Campos without emptying it, as the MLR and Galileo writers also do: the constructors
    // of the sending classes have already put the id in first place. Each sentence therefore needs
    // a new object.
    Anyade_Posicion(Campos, b.coord, -1);
    Campos.Anyadir(Campo_Texto(Clave_Nombre(b)));
}

bool TComandaNMEA::Lee_WPL_MLR(TBaliza& b, DString& error) const
{
    if (Num_Palabras() < 6) {
        error = "NMEA-MLR: Error en el mensaje WPL";
        return false;
    }
    if (!Lee_Posicion(b.coord, Palabra(1), Palabra(2), Palabra(3), Palabra(4), -1)) {
        error = "NMEA-MLR: Position syntax Error";
        return false;
    }
    const DString palabra(Palabra(5));
    // This length also guarantees that the symbol character read below, at position 6, exists.
    if (palabra.Longitud() < Largo_Palabra_MLR) {
        error = "NMEA-MLR: Error en el mensaje WPL: ultima palabra corta";
        return false;
    }
    // "CASA  5Bar--" gives the name "CASA", the symbol of character "5" and the description "Bar",
    // once the padding is cut.
    b.nombre = Sub_Texto_N(palabra, 0, Largo_Nombre_MLR);
    b.nombre.Quita_Espacios();
    b.simbolo = TGarminIcons::Nombre_Por_Codigo_MLR(static_cast<unsigned char>(palabra[Largo_Nombre_MLR]));
    DString descripcion(palabra.c_str() + Largo_Nombre_MLR + 1);
    while (descripcion.Longitud() > 0 && descripcion[descripcion.Longitud() - 1] == '-')
        descripcion = Sub_Texto_N(descripcion, 0, descripcion.Longitud() - 1);
    b.descripcion = descripcion;
    return true;
}

void TComandaNMEA::Escribe_WPL_MLR(const TBaliza& b)
{
    Anyade_Posicion(Campos, b.coord, -1);
    const int codigo = TGarminIcons::Codigo_MLR_Por_Nombre(b.simbolo.c_str());
    // The name must fill exactly six bytes, since the reader finds the symbol and the description
    // by position.
    DString palabra = Ajusta(Campo_Texto(Clave_Nombre(b)), Largo_Nombre_MLR);
    if (codigo > 0) palabra << char(codigo);
    else palabra << Codigo_MLR_Defecto;
    palabra << Campo_Texto(b.descripcion);
    Campos.Anyadir(palabra);
}

void TComandaNMEA::Escribe_Punto_MLR(const TPuntoCoord& posicion, bool flag)
{
    Anyade_Posicion(Campos, posicion, -1);
    Campos.Anyadir(DString(flag ? "EEEEEEFC" : "EEEEEEFA"));
}

bool TComandaNMEA::Lee_RTE_MLR(TRuta& ruta, const TBalizasBase& conjunto, int& total, int& numero,
                               DString& error) const
{
    // The last sentence of a route may carry fewer than five names (the writer
    // sends no empty words), so only the words before the names are required.
    if (Num_Palabras() < 5) {
        error = "NMEA-MLR: Error en el mensaje GPRTE";
        return false;
    }
    total = std::atoi(Palabra(1));
    numero = std::atoi(Palabra(2));
    ruta.num_ruta = std::atoi(Palabra(4));
    // The sentence has a number but no name for the route, so number 3 becomes "RTE3".
    ruta.fichero = DString("RTE") << ruta.num_ruta;
    std::vector<DString> nombres;
    for (int k = 5; k <= 9; k++) nombres.emplace_back(Palabra(k));
    return Anyade_Nombradas(ruta, conjunto, nombres, "NMEA-MLR: Baliza de ruta no encontrada", error);
}

void TComandaNMEA::Escribe_RTE_MLR(const TRuta& ruta, int total, int indice)
{
    DString numero;
    numero.Formatea("%02d", int(ruta.num_ruta));
    for (const DString& palabra : {DString() << total, DString() << (indice + 1), DString("C"), numero})
        Campos.Anyadir(palabra);
    // The route's k-th existing waypoint, whatever empty places the list holds.
    int k = 0;
    for (int i = ruta.Primera_Baliza(); i < ruta.Num_Balizas(); i++) {
        if (!ruta.Existe_Baliza(i)) continue;
        // indice counts from 0, although the sentence shows it from 1: with indice 1, the
        // waypoints of k 5 to 9 are written.
        if (k >= Nombres_Por_RTE_MLR * indice && k < Nombres_Por_RTE_MLR * (indice + 1))
            Campos.Anyadir(Campo_Texto(Clave_Nombre(ruta.Retorna_Baliza(i))));
        k++;
    }
}

bool TComandaNMEA::Lee_WPR_Galileo(TBaliza& b, DString& error) const
{
    if (Num_Palabras() < 6) {
        error = "NMEA-Compeo: Error in message WPR";
        return false;
    }
    if (!Lee_Posicion(b.coord, Palabra(1), Palabra(2), Palabra(3), Palabra(4), 0)) {
        error = "NMEA-Compeo: Position syntax Error";
        return false;
    }
    b.nombre = Palabra(5);
    if (Num_Palabras() > 6) b.descripcion = Palabra(6);
    return true;
}

DString TComandaNMEA::Nombre_Envio(const TBaliza& b, int modo)
{
    // 1 sends the name, 2 the description, and any other value both with a blank between them.
    if (modo == 1) return b.nombre;
    if (modo == 2) return b.descripcion;
    DString t(b.nombre);
    t << " " << b.descripcion;
    return t;
}

void TComandaNMEA::Escribe_Baliza_Galileo(const TBaliza& b, int modo)
{
    Anyade_Posicion(Campos, b.coord, 0);
    Campos.Anyadir(DString());
    DString nombre = Campo_Texto(Nombre_Envio(b, modo));
    // Accents go before the text is fitted, because an accented letter takes two bytes in UTF-8
    // and the width is measured in bytes.
    nombre.Quita_Acentos();
    Campos.Anyadir(Ajusta(nombre, Largo_Nombre_Galileo));
    DString altitud;
    // Zero and negative altitudes are written as 0000 and the highest is 99999; 85.6 gives 0085.
    altitud.Formatea("%04d", b.altitud > 0 ? int(std::min(b.altitud, 99999.0)) : 0);
    Campos.Anyadir(altitud);
}

TComandaNMEA_Tx::TComandaNMEA_Tx(const char* nombre)
{
    Nombre = nombre;
    // The id has to be the first field, so it is added here, before any Escribe method runs: "WPL"
    // gives "GPWPL".
    Campos.Anyadir(DString("GP") + nombre);
}

TComandaNMEA_Tx_Galileo::TComandaNMEA_Tx_Galileo(const char* nombre)
{
    Nombre = nombre;
    Campos.Anyadir(DString("PBR") + nombre);
}
