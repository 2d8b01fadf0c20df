// The lines of one point in the exchange formats: the IGC B record with its
// extension columns, the point's own IGC L records, and the OziExplorer track
// point line.

#include "tracks/Punt_vol.h"

#include "base/Dstring.h"
#include "coords/Punto_grados.h"
#include "coords/Transforma_datum.h"
#include "data/Avisos_lectura.h"
#include "data/Campos.h"
#include "data/Contenedor.h"
#include "data/Datos_extra_campos.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int Longitud_Minima_B = 35;
constexpr int Datum_WGS84 = 0;
constexpr double Segundos_Dia = 86400.0;
// A time this far before the running one is on the next day (a flight over midnight).
constexpr double Salto_Medianoche = 82800.0;
// A point this far after the running date-time gets a date record of its own.
constexpr double Salto_Fecha = 43200.0;
constexpr double Metros_Pie = 0.3048;
constexpr double Pies_Metro = 3.280839895013123;
constexpr float Altitud_Fichero_PLT_Sin = -777.0f;
constexpr double Altitud_Minima_PLT = -200.0;

int Cifras(const char* p, int n)
{
    // As atoi reads the n columns: leading white space, a sign, then digits; read
    // here without the copy for the widths of a fix's columns.
    if (n > 18) return std::atoi(std::string(p, size_t(n)).c_str());
    int i = 0;
    while (i < n && std::isspace(static_cast<unsigned char>(p[i]))) i++;
    const bool menos = i < n && p[i] == '-';
    if (i < n && (p[i] == '-' || p[i] == '+')) i++;
    long long v = 0;
    for (; i < n && p[i] >= '0' && p[i] <= '9'; i++) v = 10 * v + (p[i] - '0');
    return int(menos ? -v : v);
}

// A field's columns in the extension text of a B record as read (which begins at
// column 36); empty when they lie outside it.
std::string_view Columnas_Leidas(const TCampoPuntVol& c, std::string_view leido)
{
    if (c.Columna_Leida <= Longitud_Minima_B || c.Ancho() < 1) return {};
    const size_t desde = size_t(c.Columna_Leida - Longitud_Minima_B - 1);
    return desde + size_t(c.Ancho()) <= leido.size() ? leido.substr(desde, size_t(c.Ancho())) : std::string_view();
}

// The extension of the fix time's decimal seconds.
constexpr const char* Codigo_Decimas_Segundo = "TDS";

// Its digits are the fraction of the second, whatever the width.
double Decimas_Segundo(const TCampoPuntVol& c, const char* linea)
{
    const size_t n = std::strlen(linea);
    if (c.Columna_Inicio < 1 || c.Columna_Fin < c.Columna_Inicio || n < size_t(c.Columna_Fin)) return 0;
    const double v = Cifras(linea + c.Columna_Inicio - 1, c.Ancho()) / std::pow(10.0, c.Ancho());
    return v >= 0 && v < 1 ? v : 0;
}

// An altitude as five columns, to the nearest metre: signed, "-" and four digits
// when negative; an absent one is 00000.
void Anyade_Altitud_IGC(DString& texto, float altitud)
{
    long a = altitud > Altitud_Ausente ? std::lround(altitud) : 0;
    a = std::clamp(a, -9999L, 99999L);
    DString t;
    t.Formatea("%05ld", a);
    texto << t;
}

// Degrees and thousandths of minutes, to the nearest: positions are kept in single
// precision, so that cutting the minutes would move a fix read from a file.
void Anyade_Angulo_IGC(DString& texto, double grados, int cifras, char positivo, char negativo)
{
    const long milesimas = std::lround(std::fabs(grados) * 60000.0);
    DString t;
    t.Formatea("%0*ld%05ld%c", cifras, milesimas / 60000, milesimas % 60000, grados < 0 ? negativo : positivo);
    texto << t;
}

void Anyade_Posicion_IGC(DString& texto, const TPuntoGrados& g)
{
    Anyade_Angulo_IGC(texto, g.y, 2, 'N', 'S');
    Anyade_Angulo_IGC(texto, g.x, 3, 'E', 'W');
}

} // namespace

// --- Extra field values ---

bool TPuntVol::Valor_Campo_IGC(int32_t id, double& v) const
{
    switch (id) {
    case 3: v = Velocidad; return true;
    case 4: v = Velocidad_Aire; return true;
    case 8: v = Velocidad_Viento; return true;
    // Wind directions are whole degrees in the point and in the file.
    case 9: v = Direccion_Viento; return true;
    case 10: v = Vario; return Vario > Vario_Ausente;
    case 11: v = Temperatura(); return true;
    case 13: v = Satelites; return Satelites >= 0;
    case 14: v = Distancia; return Distancia >= 0;
    case 16: v = Rumbo; return Rumbo >= 0;
    case 50: v = Aceleracion().x; return true;
    case 51: v = Aceleracion().y; return true;
    case 52: v = Aceleracion().z; return true;
    case 56: v = Pulso(); return Pulso() > 0;
    case 94: v = RPM(); return RPM() >= 0;
    default: {
        if (!Extra_Campos()) return false;
        TValCampo valor;
        if (!Extra_Campos()->Retorna_Val_Campo_Global(id, valor, true, false)) return false;
        v = valor.valor;
        return true;
    }
    }
}

void TPuntVol::Pon_Valor_Campo_IGC(int32_t id, double v)
{
    switch (id) {
    case 3: Velocidad = Float_Acotado(v); break;
    case 4: Velocidad_Aire = Float_Acotado(v); break;
    case 8: Velocidad_Viento = Float_Acotado(v); break;
    case 9: Direccion_Viento = int32_t(std::lround(std::clamp(v, -1e9, 1e9))); break;
    case 10: Vario = Float_Acotado(v); break;
    case 11: Pon_Temperatura(Float_Acotado(v)); break;
    case 13: Satelites = int8_t(std::clamp(v, -1.0, 127.0)); break;
    case 14: Distancia = Float_Acotado(v); break;
    case 16: Rumbo = Float_Acotado(v); break;
    case 50: Pon_Componente_Aceleracion(0, v); break;
    case 51: Pon_Componente_Aceleracion(1, v); break;
    case 52: Pon_Componente_Aceleracion(2, v); break;
    case 56: Pon_Pulso(int16_t(std::clamp(v, -32768.0, 32767.0))); break;
    case 94: Pon_RPM(Float_Acotado(v)); break;
    default:
        if (id < TCamposRegistrados::Primer_Id) break;
        Crea_Extra_Campos().Asigna_Val_Campo_Texto(id, "", v);
        break;
    }
}

// --- IGC ---

bool TPuntVol::Lee_Registro_B(const char* linea, TTemps& fecha, const TCamposPuntVol& campos)
{
    if (!linea || std::strlen(linea) < size_t(Longitud_Minima_B)) return false;
    const char ns = linea[14], ew = linea[23];
    if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return false;
    // Every column of the position is a digit: anything else is no position at all.
    auto digitos = [&](int desde, int hasta) {
        for (int i = desde; i < hasta; i++)
            if (!std::isdigit(static_cast<unsigned char>(linea[i]))) return false;
        return true;
    };
    if (!digitos(7, 14) || !digitos(15, 23)) return false;
    TPuntoGrados g;
    g.y = Cifras(linea + 7, 2) + Cifras(linea + 9, 5) / 60000.0;
    g.x = Cifras(linea + 15, 3) + Cifras(linea + 18, 5) / 60000.0;
    // Minutes of 60 or more can carry a position past the pole or the antimeridian.
    if (g.y > 90 || g.x > 180) return false;
    if (ns == 'S') g.y = -g.y;
    if (ew == 'W') g.x = -g.x;
    DString error;
    if (!Transforma_Grados_Datum(g, Datum_WGS84, -1, error)) return false;
    Posicion.Set_Grados(g);
    Altitud_Baro = float(Cifras(linea + 25, 5));
    Altitud_GPS = float(Cifras(linea + 30, 5));
    TTemps t = fecha;
    t.Hora = Cifras(linea + 1, 2);
    t.Minuto = Cifras(linea + 3, 2);
    t.Segundos = float(Cifras(linea + 5, 2));
    for (int i = 0; i < campos.Num(); i++) {
        const TCampoPuntVol& c = campos.Elem(i);
        if (c.Id_Campo >= 0) Pon_Valor_Campo_IGC(c.Id_Campo, c.Lee_Valor(linea));
        if (std::strcmp(c.Codigo, Codigo_Decimas_Segundo) == 0) t.Segundos += float(Decimas_Segundo(c, linea));
    }
    if (t.Es_Valido() && TTemps::Diferencia(fecha, t).Segundos > Salto_Medianoche)
        t.Suma_Segundos(TDifTemps(Segundos_Dia));
    Hora = t;
    fecha = t;
    Pon_Letra_Validez(linea[24]);
    Conectado = 1;
    if (campos.Formato && std::strlen(linea) > size_t(Longitud_Minima_B))
        Pon_Extension_IGC(linea + Longitud_Minima_B, campos.Formato);
    return true;
}

bool TPuntVol::Guarda_IGC(DString& texto, const TCamposPuntVol& campos, TTemps& fecha, DString&) const
{
    texto = "";
    if (fecha.Es_Valido() && !Hora.Es_Nulo() &&
        (TTemps::Diferencia(Hora, fecha).Segundos >= Salto_Fecha || Hora.Dia != fecha.Dia)) {
        DString d;
        d.Formatea("HFDTE%02d%02d%02d\r\n", Hora.Dia, Hora.Mes, Hora.Anyo % 100);
        texto << d;
    }
    if (!Hora.Es_Nulo()) fecha = Hora;
    TPuntoCoord w = Posicion;
    w.Cambia_Datum(-1, Datum_WGS84);
    TPuntoGrados g;
    w.Get_Grados(g);
    DString b;
    b.Formatea("B%02d%02d%02d", Hora.Hora, Hora.Minuto, int(Hora.Segundos));
    Anyade_Posicion_IGC(b, g);
    b << Letra_Validez(Retorna_Altitud());
    Anyade_Altitud_IGC(b, Altitud_Baro);
    Anyade_Altitud_IGC(b, Altitud_GPS);
    // A value as read stays as it was written while the point holds it unchanged, and
    // so does a field the program does not read; a field the point has no value of
    // is zero-filled, so later fields keep their columns.
    const std::string_view leido = Extension_IGC(campos.Formato);
    for (int i = 0; i < campos.Num(); i++) {
        const TCampoPuntVol& c = campos.Elem(i);
        const std::string_view antes = Columnas_Leidas(c, leido);
        double v = 0;
        const bool hay = Valor_Campo_IGC(c.Id_Campo, v);
        if (!antes.empty() && (c.Id_Campo < 0 || (hay && c.Texto_Valor(v) == c.Texto_Valor(c.Valor_Texto(antes)))))
            c.Escribe_Texto(antes, b);
        else
            c.Escribe_Valor(hay ? v : 0, b);
    }
    texto << b << "\r\n";
    texto += std::string_view(Registros_L_IGC());
    if (Datos_Tramo) {
        const TDatosTramoTrack& t = *Datos_Tramo;
        Vector<DString> lineas;
        t.Nombre.Separa("\r\n", lineas, -1, false);
        for (int i = 0; i < lineas.Num(); i++) texto << "LXQM     TRC" << lineas.Elem(i) << "\r\n";
        if (t.Color != 0xFFFFFFFFu || t.Ancho_Linea > 0 || t.Ancho_Linea_Metros > 0 || t.Estilo_Linea >= 0 ||
            !Conectado) {
            DString x;
            x.Formatea("LXQM     TRX%d,%u,%d,%d,%.1f\r\n", Conectado ? 1 : 0, unsigned(t.Color), int(t.Ancho_Linea),
                       int(t.Estilo_Linea), double(t.Ancho_Linea_Metros));
            texto << x;
        }
        if (t.Adjuntos && t.Adjuntos->Num() > 0) {
            t.Adjuntos->Escribe_Registros_IGC(texto, true);
            texto << "\r\n";
        }
    } else if (!Conectado) {
        texto << "LXQM     TRX0\r\n";
    }
    if (Adjuntos && Adjuntos->Num() > 0) {
        Adjuntos->Escribe_Registros_IGC(texto, false);
        texto << "\r\n";
    }
    return true;
}

bool TPuntVol::Lee_Extras_IGC(const char* linea)
{
    const DString resto(std::strlen(linea) > 12 ? linea + 12 : "");
    Vector<DString> p(8, 8);
    resto.Separa(",", p, -1, true);
    if (p.Num() < 1) return true;
    Conectado = p.Elem(0).A_Entero() != 0;
    if (p.Num() < 2) return true;
    TDatosTramoTrack& t = Tramo();
    t.Color = uint32_t(std::strtoll(p.Elem(1).c_str(), nullptr, 10));
    if (p.Num() > 2) t.Ancho_Linea = int16_t(p.Elem(2).A_Entero());
    if (p.Num() > 3) t.Estilo_Linea = int16_t(p.Elem(3).A_Entero());
    if (p.Num() > 4) t.Ancho_Linea_Metros = Float_Acotado(DString::Texto_a_Double(p.Elem(4).c_str(), false));
    return true;
}

// --- OziExplorer ---

bool TPuntVol::Lee_Linea_PLT(const char* linea, bool pies, int datum, int version, bool* fuera)
{
    Vector<DString> p(8, 8);
    DString(linea).Separa(",", p, -1, true);
    if (p.Num() < 2) return false;
    for (int i = 0; i < p.Num(); i++) p.Elem(i).Quita_Espacios();
    TPuntoGrados g(DString::Texto_a_Double(p.Elem(1).c_str(), false),
                   DString::Texto_a_Double(p.Elem(0).c_str(), false));
    if (!Grados_En_Globo(g.x, g.y)) {
        if (fuera) *fuera = true;
        return false;
    }
    DString error;
    if (!Transforma_Grados_Datum(g, datum, -1, error)) return false;
    Posicion.Set_Grados(g);
    Flags_Validez |= Validez_Posicion;
    if (version == 10) {
        Altitud_GPS = Altitud_Baro = Altitud_Fichero_Sin;
        return true;
    }
    if (p.Num() > 3) {
        const double a = DString::Texto_a_Double(p.Elem(3).c_str(), false);
        // The file's own marker of a point without altitude.
        if (a == Altitud_Fichero_PLT_Sin)
            Altitud_GPS = Altitud_Baro = Altitud_Fichero_Sin;
        else
            Pon_Altitudes(pies ? a * Metros_Pie : a);
    } else {
        Altitud_GPS = Altitud_Baro = Altitud_Fichero_Sin;
    }
    if (p.Num() > 4) {
        double ole = DString::Texto_a_Double(p.Elem(4).c_str(), false);
        if (std::isfinite(ole) && ole > 1.0 && ole < 2958466.0) {
            // To the millisecond: the six decimals of the file carry no more.
            ole = std::round(ole * Segundos_Dia * 1000.0) / (Segundos_Dia * 1000.0);
            Hora = TTempsUTC(TTemps(TDateTime{ole}));
        }
    }
    Conectado = p.Num() > 2 && p.Elem(2).A_Entero() != 0 ? 0 : 1;
    return true;
}

void TPuntVol::Escribe_Linea_PLT(DString& texto) const
{
    TPuntoGrados g;
    Posicion.Get_Grados(g);
    const double altitud = Retorna_Altitud();
    const long pies =
        !Tiene_Altitudes() || altitud < Altitud_Minima_PLT ? long(Altitud_Fichero_PLT_Sin) : long(altitud * Pies_Metro);
    DString fecha, hora;
    Hora.Texto_Fecha_Mes(fecha);
    Hora.Hora_a_Texto(hora);
    texto.Formatea("%.6f,  %.6f,%d,   %ld,%.6f, %s, %s\r\n", g.y, g.x, Conectado ? 0 : 1, pies, Hora.A_Fecha_Double(),
                   fecha.c_str(), hora.c_str());
}
