/*
 * Converts measures between base units and the unit configured for each kind of magnitude, driven
 * by two tables: one gives the name, factor and decimals of a unit, the other ties a kind to its
 * setting and the units it offers. A conversion resolves the kind to a unit code through the
 * settings, then multiplies or divides by that unit's factor. Temperatures also need an offset, so
 * they branch off before a factor is read. Choice lists and typed text go the other way, from a
 * name back to a code.
 */
#include "coords/Unidades.h"

#include "base/Dstring.h"
#include "coords/Ajustes_coord.h"
#include "coords/Punto_grados.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

// International mile and nautical mile, the foot, and standard gravity.
constexpr double Milla = 1609.344;
constexpr double Milla_Nautica = 1852.0;
constexpr double Pie = 0.3048;
constexpr double Gravedad = 9.80665;

// Marks units that no constant in the table can convert. Retorna_Factor throws on meeting it, so
// such units must be handled before that lookup.
constexpr double Sin_Factor = -1.0;

struct TUnidad {
    TEnumUnidades codigo;
    const char* nombre;
    double factor;
    int decimales;
};

// Signs outside ASCII are spelled as UTF-8 bytes. The split literals keep the hex escape from
// swallowing the C or F that follows, since both are hex digits.
const TUnidad Tabla_Unidades[] = {
    {0, "", 1, 1},
    {10, "m", 1, 1},
    {11, "Km", 1000, 3},
    {12, "Mi", Milla, 3},
    {13, "nm", Milla_Nautica, 3},
    {14, "ft", Pie, 0},
    {15, "fathoms", 1.8288, 1},
    {20, "m/s", 1, 1},
    {21, "Km/h", 1 / 3.6, 1},
    {22, "MPH", Milla / 3600, 1},
    {23, "kt", Milla_Nautica / 3600, 1},
    {24, "ft/min", Pie / 60, 0},
    {25, "m/min", 1.0 / 60, 0},
    {26, "m/h", 1.0 / 3600, 0},
    {30,
     "\xC2\xBA"
     "C",
     Sin_Factor, 1},
    {31,
     "\xC2\xBA"
     "F",
     Sin_Factor, 1},
    {32, "K", Sin_Factor, 1},
    {40, "\xC2\xBA", std::numbers::pi / 180, 0},
    {41, "rad", 1, 1},
    {50, "m/s\xC2\xB2", 1, 2},
    {51, "g", Gravedad, 3},
    {52, "Km/h/s", 1 / 3.6, 2},
    {53, "cent_m/s\xC2\xB2", 0.01, 1},
    {60, "W", 1, 1},
    {70, "", 1, 2},
    {71, "%", 0.01, 2},
    {80, "m/pixel", 1, 0},
    {81, "", Sin_Factor, 0},
    {82, "pixel/m", 1, 1},
    {90, "", 1, 1},
    {100, "s", 1, 1},
    {101, "min", 60, 1},
    {102, "h", 3600, 1},
    {110, "m\xC2\xB2", 1, 1},
    {111, "hect", 10000, 3},
    {112, "Km\xC2\xB2", 1000000, 3},
    {120, "", 1, 0},
    {121, "", 1, 1},
    {122, "", 1, 1},
    {130, "J", 1, 1},
    {131, "KJ", 1000, 1},
    {132, "cal", 4.186, 1},
    {133, "Kcal", 4186, 1},
    {134, "MJ", 1000000, 1},
    {135, "KWh", 3600000, 1},
    {140, "Kg", 1, 1},
    {150, "Mb", 1, 1},
};

// Represents unit 81 in choice lists, where its empty table name could not be told from no unit at
// all.
constexpr const char* Nombre_Escala_Lista = "1:XXX.XXX";
constexpr TEnumUnidades Unidad_Escala = 81;
// Has no table row, so Retorna_Factor must answer for it before the lookup.
constexpr TEnumUnidades Unidad_Sin_Nombre = 91;

// One kind of magnitude. The setting holds an offset from primera, not a code, so renumbering the
// units would change what saved settings select.
struct TTipo {
    TTipoUnidad tipo;
    const char* clave;         // null: the unit is fixed
    TEnumUnidades primera;     // first code of the magnitude (the stored offset's origin)
    TEnumUnidades por_defecto; // the unit when the setting is -1 (or the fixed unit)
    std::vector<TEnumUnidades> ofrecidas;
    TEnumUnidades metrica, metrica_usual;
};

const std::vector<TTipo>& Tabla_Tipos()
{
    static const std::vector<TTipo> tabla = {
        {0, nullptr, 0, 0, {}, 0, 0},
        {1, "Unidad_Distancia", 10, 11, {11, 12, 13, 10, 14}, 10, 11},
        {2, "Unidad_Alturas", 10, 10, {10, 14, 15}, 10, 10},
        {3, "Unidad_Velocidad", 20, 21, {21, 22, 23}, 20, 21},
        {4, "Unidad_Vario", 20, 20, {20, 24, 25, 26}, 20, 20},
        {5, "Unidad_Temperatura", 30, 30, {30, 31, 32}, 32, 32},
        {6, nullptr, 40, 40, {40, 41}, 41, 40},
        {7, "Unidad_Aceleracion", 50, 50, {50, 51, 52}, 50, 53},
        {8, "Unidad_Anillo", 10, 10, {11, 12, 13, 10, 14}, 10, 11},
        {9, nullptr, 60, 60, {}, 60, 60},
        {10, nullptr, 100, 100, {}, 0, 0},
        {11, nullptr, 70, 70, {}, 0, 0},
        {12, nullptr, 71, 71, {}, 70, 70},
        {13, "Unidad_Escala_Mapa", 80, 80, {80, 81, 82}, 0, 0},
        {14, nullptr, 90, 90, {}, 0, 0},
        {15, nullptr, 102, 102, {}, 100, 100},
        {17, "Unidad_Area", 110, 110, {110, 111, 112}, 110, 110},
        {18, nullptr, 0, 0, {}, 0, 0},
        {19, nullptr, 0, 0, {}, 0, 0},
        {20, nullptr, 120, 120, {}, 0, 0},
        {21, nullptr, 121, 121, {}, 0, 0},
        {22, nullptr, 122, 122, {}, 0, 0},
        {23, "Unidad_Energia", 130, 130, {130, 131, 132, 133, 134, 135}, 0, 0},
        {24, nullptr, 140, 140, {140}, 140, 140},
        {25, nullptr, 0, 0, {}, 0, 0},
        {31, nullptr, 150, 150, {}, 0, 0},
    };
    return tabla;
}

// Throws a string literal, so a handler has to catch const char*.
[[noreturn]] void Error()
{
    throw "Error";
}

const TUnidad& Unidad(TEnumUnidades u)
{
    for (const TUnidad& d : Tabla_Unidades)
        if (d.codigo == u) return d;
    Error();
}

const TTipo& Tipo(TTipoUnidad t)
{
    for (const TTipo& d : Tabla_Tipos())
        if (d.tipo == t) return d;
    Error();
}

// Codes other than 31 and 32 are taken as Celsius. The constant is 5/9: 68 in unit 31 gives (68 -
// 32) * 5/9 = 20.
double Celsius_Desde(double valor, TEnumUnidades u)
{
    if (u == 32) return valor - 273.15;
    if (u == 31) return (valor - 32) * 0.5555555555555556;
    return valor;
}

double Celsius_A(double c, TEnumUnidades u)
{
    if (u == 31) return c * 1.8 + 32;
    if (u == 32) return c + 273.15;
    return c;
}

} // namespace

// The stored number is added to the first code of the kind: for kind 3 a setting of 2 means 20 + 2
// = 22, MPH, while -1 means the default, 21. Kinds without a key never read the settings.
TEnumUnidades TUnidades::Retorna_Unidad_Usuario(TTipoUnidad tipo)
{
    const TTipo& t = Tipo(tipo);
    if (!t.clave) return t.por_defecto;
    int v = Ajustes_Coord().Unidad(t.clave);
    return v == -1 ? t.por_defecto : t.primera + v;
}

const char* TUnidades::Retorna_Nombre_Unidad(TEnumUnidades unidad, bool lista)
{
    if (unidad == Unidad_Escala && lista) return Nombre_Escala_Lista;
    return Unidad(unidad).nombre;
}

const char* TUnidades::Retorna_Nombre_Usuario(TTipoUnidad tipo)
{
    return Retorna_Nombre_Unidad(Retorna_Unidad_Usuario(tipo), false);
}

double TUnidades::Retorna_Factor(TEnumUnidades unidad)
{
    if (unidad == Unidad_Sin_Nombre) return 1;
    // The factor depends on the screen setting: at 0.25 it is 0.00025, so 25 m/pixel converts to
    // 25 / 0.00025 = 100000, a scale of 1:100.000.
    if (unidad == Unidad_Escala) return Ajustes_Coord().Resolucion_Pant_mmPIX() * 0.001;
    double f = Unidad(unidad).factor;
    if (f == Sin_Factor) Error();
    return f;
}

double TUnidades::Convierte_a_Usuario(double valor, TTipoUnidad tipo)
{
    TEnumUnidades u = Retorna_Unidad_Usuario(tipo);
    // Has to return before Retorna_Factor, which throws for the temperature units.
    if (tipo == 5) return Temperatura_a_Usuario(valor);
    // Angles are brought between 0 and a full turn: -pi/2 becomes 3 pi/2 and shows as 270. Exactly
    // 2 pi is kept, so it shows as 360.
    if (tipo == 6) {
        const double dos_pi = 2 * std::numbers::pi;
        while (valor > dos_pi) valor -= dos_pi;
        while (valor < 0) valor += dos_pi;
    }
    return valor / Retorna_Factor(u);
}

double TUnidades::Convierte_de_Usuario(double valor, TTipoUnidad tipo, TEnumUnidades unidad)
{
    if (unidad == -1) unidad = Retorna_Unidad_Usuario(tipo);
    if (tipo == 5) return Temperatura_de_Usuario(valor, unidad);
    return valor * Retorna_Factor(unidad);
}

// Goes through the base unit, or through Celsius for temperatures: 1200 ft in metres is 1200 *
// 0.3048 / 1 = 365.76. Equal codes return first, which keeps the value free of rounding.
double TUnidades::Convierte(double valor, TTipoUnidad tipo, TEnumUnidades de, TEnumUnidades a)
{
    if (de == a) return valor;
    if (tipo == 5) return Celsius_A(Celsius_Desde(valor, de), a);
    return valor * Retorna_Factor(de) / Retorna_Factor(a);
}

double TUnidades::Temperatura_a_Usuario(double kelvin)
{
    TEnumUnidades u = Retorna_Unidad_Usuario(5);
    if (u == 32) return kelvin;
    double c = kelvin - 273.15;
    return u == 30 ? c : c * 1.8 + 32;
}

double TUnidades::Temperatura_de_Usuario(double valor, TEnumUnidades unidad)
{
    if (unidad == -1) unidad = Retorna_Unidad_Usuario(5);
    if (unidad == 32) return valor;
    if (unidad == 31) valor = (valor - 32) * 0.5555555555555556;
    return valor + 273.15;
}

TEnumUnidades TUnidades::Unidad_Metrica(TTipoUnidad tipo)
{
    return Tipo(tipo).metrica;
}
TEnumUnidades TUnidades::Unidad_Metrica_Usual(TTipoUnidad tipo)
{
    return Tipo(tipo).metrica_usual;
}

// Heights in metres show whole numbers, although the table gives metres one decimal.
int TUnidades::Decimales(TEnumUnidades unidad, TTipoUnidad tipo)
{
    if (unidad == 10 && tipo == 2) return 0;
    return Unidad(unidad).decimales;
}

int TUnidades::Decimales_Usuario(TTipoUnidad tipo)
{
    return Decimales(Retorna_Unidad_Usuario(tipo), tipo);
}
int TUnidades::Digitos_Enteros(TEnumUnidades unidad)
{
    return unidad == 40 ? 3 : 0;
}
int TUnidades::Digitos_Enteros_Usuario(TTipoUnidad tipo)
{
    return Digitos_Enteros(Retorna_Unidad_Usuario(tipo));
}
bool TUnidades::Sin_Unidad(TTipoUnidad tipo)
{
    return tipo == 0 || tipo == 28 || tipo == 29;
}

// Walks the table instead of calling Tipo, so an unknown kind appends nothing rather than
// throwing.
void TUnidades::Lista_Unidades(TTipoUnidad tipo, Vector<TEnumUnidades>& lista)
{
    for (const TTipo& t : Tabla_Tipos())
        if (t.tipo == tipo)
            for (TEnumUnidades u : t.ofrecidas) lista.Anyadir(u);
}

void TUnidades::Lista_Nombres_Unidades(TTipoUnidad tipo, Vector<DString>& lista)
{
    Vector<TEnumUnidades> unidades;
    Lista_Unidades(tipo, unidades);
    // The list flag matters here: it gives unit 81 a visible name that Unidad_De_Nombre can turn
    // back into its code.
    for (int i = 0; i < unidades.Num(); i++) lista.Anyadir(DString(Retorna_Nombre_Unidad(unidades[i], true)));
}

// Gives 0 for an empty or unrecognised name. Just the codes listed here are searched, so "W" or
// "min" is not recognised even though the table has it.
TEnumUnidades TUnidades::Unidad_De_Nombre(std::string_view nombre)
{
    static const TEnumUnidades reconocidas[] = {10,  11,  12,  13,  14,  15,  20,  21,  22,  23, 24, 25,
                                                26,  30,  31,  32,  40,  41,  50,  51,  52,  71, 80, 82,
                                                110, 111, 112, 130, 131, 132, 133, 134, 135, 140};
    if (nombre.empty()) return 0;
    if (nombre == Nombre_Escala_Lista) return Unidad_Escala;
    // Texts stored in the Windows code page carry the Latin-1 bytes of "º" and "²".
    std::string buscado = A_Latin1(nombre);
    for (TEnumUnidades u : reconocidas)
        if (buscado == A_Latin1(Unidad(u).nombre)) return u;
    return 0;
}

void TUnidades::Llena_ComboBox(Vector<DString>& entradas, int& seleccion, TTipoUnidad tipo,
                               TEnumUnidades unidad)
{
    // The list functions append, so leftover entries would shift the index found below.
    entradas.Vacia();
    seleccion = -1;
    Lista_Nombres_Unidades(tipo, entradas);
    if (unidad == -1) unidad = Retorna_Unidad_Usuario(tipo);
    const char* nombre = Retorna_Nombre_Unidad(unidad, true);
    for (int i = 0; i < entradas.Num() && seleccion < 0; i++)
        if (entradas[i] == nombre) seleccion = i;
}

// A null choice counts as an empty name and gives 0. With guarda set, the unit read is returned
// even when it was not stored.
TEnumUnidades TUnidades::Lee_ComboBox(const char* elegido, TTipoUnidad tipo, bool guarda)
{
    TEnumUnidades u = Unidad_De_Nombre(elegido ? elegido : "");
    if (!guarda) return u;
    // Only a unit of the kind's own list is stored: any other code would leave an
    // offset that names a unit of another magnitude.
    const TTipo& t = Tipo(tipo);
    // Stores the offset that Retorna_Unidad_Usuario adds back: Km/h for kind 3 is kept as 21 - 20
    // = 1.
    if (t.clave && std::find(t.ofrecidas.begin(), t.ofrecidas.end(), u) != t.ofrecidas.end())
        Ajustes_Coord().Pon_Unidad(t.clave, u - t.primera);
    return u;
}

// Splits the text at the first character that is not a digit, point or minus sign. For kind 2
// configured in metres, "1200 ft" splits into 1200 and ft and returns 365.76.
double TUnidades::Lee_Valor_Con_Unidad(TTipoUnidad tipo, std::string_view texto)
{
    size_t n = 0;
    while (n < texto.size() && (std::isdigit((unsigned char)texto[n]) || texto[n] == '.' || texto[n] == '-'))
        n++;
    double valor = std::atof(std::string(texto.substr(0, n)).c_str());
    std::string resto;
    for (char c : texto.substr(n))
        if (c != ' ' && c != '\t') resto.push_back(c);
    TEnumUnidades u = Unidad_De_Nombre(resto);
    // Without a recognised unit the number is taken to be in the configured unit already.
    if (u == 0) return valor;
    return Convierte(valor, tipo, u, Retorna_Unidad_Usuario(tipo));
}

// Splits the value into a power of ten and a leading part, then snaps that part to a step: 340 is
// 100 * 3.4 and becomes 300, 700 becomes 750. Other modes leave both valor and cifras as the
// caller set them.
void TUnidades::Redondea_Escalon(double& valor, int modo, int& cifras)
{
    if (modo != 1) return;
    cifras = 0;
    if (std::fabs(valor) < 1e-11) return;
    // For an exact power such as 1000 the quotient of logarithms can fall just short of 3; d is
    // then about 10 and the last step still yields 1000.
    double p = std::pow(10.0, std::trunc(std::log(valor) / std::log(10.0)));
    double d = valor / p, s;
    if (d < 1.25)
        s = 1;
    else if (d < 1.75)
        s = 1.5;
    else if (d < 2.5)
        s = 2;
    else if (d < 4)
        s = 3;
    else if (d < 6.25)
        s = 5;
    else if (d < 8.75)
        s = 7.5;
    else
        s = 10;
    // These two steps need a second significant digit; the others leave cifras at 0.
    if (s == 1.5 || s == 7.5) cifras = 2;
    valor = p * s;
}

void Texto_Distancia(double& valor, TEnumUnidades& unidad, DString& texto, bool unidades_cortas, int redondeo,
                     bool con_unidad)
{
    double metros = valor;
    double x = TUnidades::Convierte_a_Usuario(metros, 1);
    unidad = TUnidades::Retorna_Unidad_Usuario(1);
    // The limit applies to the number in the configured unit, not to metres: with Km configured,
    // 1500 m is 1.5, so the label changes to the unit of kind 8, metres by default, and shows
    // 1500.
    if (x <= 2.1 && unidades_cortas) {
        x = TUnidades::Convierte_a_Usuario(metros, 8);
        unidad = TUnidades::Retorna_Unidad_Usuario(8);
    }
    int cifras = 4;
    TUnidades::Redondea_Escalon(x, redondeo, cifras);
    valor = x;
    texto.Pon_Double_Digitos(x, cifras);
    if (con_unidad) {
        texto += " ";
        texto += TUnidades::Retorna_Nombre_Unidad(unidad, false);
    }
}
