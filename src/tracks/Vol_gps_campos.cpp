// Field values of a track: the values of the whole track and at a point, each a row
// of a table keyed by field id; which fields the user may edit and how an edited
// value is stored; the range of a field over points; the tooltip text of a point.
#include "tracks/Vol_gps.h"

#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Minimo_maximo.h"
#include "coords/Unidades.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Datos_extra_campos.h"
#include "data/Thread_block_elem.h"
#include "tracks/Campos_track.h"
#include "tracks/Servicio_concurso.h"
#include "tracks/Tramos_track.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <strings.h>

namespace {

// Lines of the flights section.
constexpr int Texto_Pocos_Puntos = 20;
constexpr int Texto_Zona_Sistema = 29;
constexpr int Texto_Sin_Hora = 102;
constexpr int Texto_Muestreo_Grueso = 119;
constexpr int Texto_Acelera = 268;
constexpr int Texto_Frena = 269;
constexpr int Texto_Barometrica = 705;
constexpr int Texto_GPS = 706;
// A field id, not a text line like the constants above: it shares the value 119 with
// Texto_Muestreo_Grueso by coincidence.
constexpr int Campo_Altitud_Maxima = 119;

// How a row's answer is finished: the catalogue formats the number (or keeps a
// text of a kind without numbers); or the text stands as written. `Texto` rows carry
// no number. `Consejo` rows are formatted, then the advice line whose number the
// row left in `auxiliar` is appended. `Altitud` rows answer a track without
// altitudes (nor fixed ones) with no text and number 0, else as `Numero`;
// `Altitud_Fuente` rows then say which altitude of the points they give.
enum TForma : uint8_t { Numero, Texto, Final_Numero, Final_Texto, Consejo, Altitud, Altitud_Fuente };

// The values the whole-track rows share.
struct TContexto {
    // The track is borrowed for one call. Row functions may read and query it, and they leave
    // their answer in the TValCampo they are given.
    TVolGPS& t;
    int n;
    // In seconds. It can be negative when the points are out of time order, so the rows that
    // divide by it test it first.
    double duracion;
    // The straight line from the first point to the last, 0 for a track without points.
    double Recta() const
    {
        return n > 0 ? t.Punto(0).Posicion.Distancia(t.Punto(n - 1).Posicion, 1) : 0;
    }
    // A distance fixed on the track, as summary tracks store it, takes precedence over the
    // measured one once it exceeds half a metre.
    double Distancia_Vuelo() const { return t.Distancia_Fija > 0.5 ? t.Distancia_Fija : Recta(); }
    // Truncated to whole metres, as doubles so that differences cannot overflow.
    double Altitud_Entera(int i) const { return A_Entero(t.Punto(i).Retorna_Altitud()); }
};

using TFuncGlobal = void (*)(TContexto&, TValCampo&);

// One field of the whole track. Retorna_Val_Campo_Global finds the row by id, applies the checks
// that dos_puntos and forma call for, runs valor and then finishes the text as forma says.
struct TFilaGlobal {
    int32_t id;
    bool dos_puntos; // fewer than 2 points: the text of line 20 and no number
    TForma forma;
    // Called with the number at 0 and the text empty, so a row that has nothing to say can simply
    // return.
    TFuncGlobal valor;
};

void Hms(double segundos, DString& texto)
{
    TDifTemps(segundos).Texto_HMS(texto);
}

// A zone (universal minus local time) as pilots and IGC files name it, local minus
// universal time: "UTC+02:00:00".
void Texto_Zona(const TDifTemps& zona, DString& texto)
{
    // The magnitude is formatted alone and the sign is written by hand, because the stored zone
    // has the opposite sign to the shown one: -7200 s gives "UTC+02:00:00".
    DString hms;
    TDifTemps(std::fabs(zona.Segundos)).Texto_HMS(hms);
    texto << "UTC" << (zona.Segundos > 0 ? "-" : "+") << hms;
}

// The zone of such a text, "UTC" optional.
TDifTemps Zona_De_Texto(const char* texto)
{
    while (*texto == ' ') texto++;
    // The sign that follows must stay in the text, since it belongs to the offset read next.
    if (strncasecmp(texto, "UTC", 3) == 0) texto += 3;
    TDifTemps local;
    local.Lee_Texto(texto);
    // Negated to get back to universal minus local: "UTC+02:00:00" is stored as -7200 s, the
    // reverse of Texto_Zona.
    return TDifTemps(-local.Segundos);
}

void Si_No(bool si, TValCampo& v)
{
    // The number is 1 or 0. The words come from the interface texts, where an ampersand can mark a
    // shortcut key, so it is stripped for display.
    v.valor = si;
    v.texto = si ? IdiomaWindows.Si->texto : IdiomaWindows.No->texto;
    v.texto.Sin_Ampersand();
}

double Fijo_O(float fijo, double calculado)
{
    // The fixed value counts when its whole part lies between 1 and 9999 in magnitude; the sign is
    // ignored for the test but kept in the answer. A fixed -3.5 is used, while 0.2 gives way to
    // the calculated value.
    const int a = A_Entero(std::fabs(fijo));
    return a >= 1 && a <= 9999 ? fijo : calculado;
}

// Start or end time: the time of day when both fall on one day, else date and time.
void Hora_Extremo(TContexto& c, TValCampo& v, bool inicio)
{
    // Both ends are needed whichever one is asked for, since the choice of format depends on
    // whether they share a day.
    const TTempsLocal a = c.t.Retorna_Hora_Inicio_Local(), b = c.t.Retorna_Hora_Final_Local();
    const TTempsLocal& h = inicio ? a : b;
    if (TTemps::Mismo_Dia(a, b))
        h.Hora_a_Texto(v.texto);
    else
        h.Fecha_Hora_A_Texto(v.texto);
}

// The thermals of the section list: none until the flight analysis fills it.
struct TResumenTermicas {
    int num = 0;
    double tiempo = 0, radio = 0, giro_negativo = 0, giro_positivo = 0;
};

// Condenses the section list into plain values. A list without thermals gives zeros, which the
// callers check before dividing.
TResumenTermicas Termicas(TVolGPS& t)
{
    const TListaTtramosVol& l = t.Retorna_Tramos();
    // The values are matched to the struct by position, so their order must follow its fields:
    // negative turning time comes before positive, and a swap would compile and exchange fields
    // 167 and 168.
    return {l.Num_Termicas(), l.Tiempo_Termicas(), l.Radio_Medio_Termicas(), l.Tiempo_Giro_Negativo(),
            l.Tiempo_Giro_Positivo()};
}

void Porcentaje_Termica(TContexto& c, TValCampo& v, bool positivo)
{
    const TResumenTermicas r = Termicas(c.t);
    // Under one second of thermals there is no meaningful share and the answer is 0%. Otherwise 90
    // s of 300 s give 30%.
    if (r.tiempo >= 1) {
        v.valor = (positivo ? r.giro_positivo : r.giro_negativo) * 100 / r.tiempo;
        v.texto.Formatea("%d%%", A_Entero(v.valor));
    } else {
        v.texto = "0%";
    }
}

// cual selects the count: 0 for both directions together, 1 for left turns, 2 for right turns.
void Giros(TContexto& c, TValCampo& v, int cual)
{
    int izquierda = 0, derecha = 0;
    bool fino = true;
    c.t.Cuenta_Giros(0, c.n - 1, izquierda, derecha, fino);
    v.valor = cual == 0 ? izquierda + derecha : cual == 1 ? izquierda : derecha;
    v.texto.Formatea("%d", A_Entero(v.valor));
    // Cuenta_Giros clears fino when a gap between points is longer than 6 s. Turns can be lost in
    // such gaps, so the count is shown with a warning.
    if (!fino) v.texto << "  " << IdiomaVuelos.Texto(Texto_Muestreo_Grueso);
}

void Planeo_Total(TContexto& c, TValCampo& v, double distancia)
{
    // Height lost from start to end, in whole metres. 12000 m flown from 1500 m down to 300 m give
    // 12000 / 1200 = 10; a track that ends higher gives a negative ratio. A difference of up to 1
    // m yields 0 instead of a huge number.
    const double h = c.Altitud_Entera(0) - c.Altitud_Entera(c.n - 1);
    v.valor = std::fabs(h) > 1 ? distancia / h : 0;
}

// A span that ends before it starts (points out of time order) is no duration:
// its text stays empty.
void Texto_Tiempo(double segundos, TValCampo& v)
{
    // Written as a negated comparison so that a value that is not a number is refused too.
    if (!(segundos >= 0)) return;
    v.valor = segundos;
    Hms(segundos, v.texto);
}

// Table 1, ascending ids.
const TFilaGlobal Tabla_Global[] = {
    {100, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.fichero; }},
    {101, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Piloto; }},
    {102, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Despegue; }},
    {103, false, Texto,
     [](TContexto& c, TValCampo& v) {
         // A zone set on the track is shown bare. Otherwise the text first says that the zone is
         // the system's, so the user can tell an assumed zone from a stored one.
         if (c.t.Hay_Zona_Horaria) {
             Texto_Zona(c.t.Zona_Horaria, v.texto);
             return;
         }
         v.texto << " " << IdiomaVuelos.Texto(Texto_Zona_Sistema);
         Texto_Zona(c.t.Retorna_Zona_Horaria(), v.texto);
         v.texto << " ";
     }},
    {104, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = Fijo_O(c.t.Vario_Maximo_Fijo, c.t.Vario_Maximo); }},
    {105, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = Fijo_O(c.t.Vario_Minimo_Fijo, c.t.Vario_Minimo); }},
    {106, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Copiloto; }},
    {107, true, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.Distancia_Vuelo(); }},
    {108, false, Numero, [](TContexto& c, TValCampo& v) { Texto_Tiempo(c.duracion, v); }},
    {109, false, Numero,
     [](TContexto& c, TValCampo& v) {
         // Without times there is no date to show, and the number stays 0.
         if (c.t.Sin_Hora) {
             v.texto = IdiomaVuelos.Texto(Texto_Sin_Hora);
             return;
         }
         const TTempsLocal h = c.t.Retorna_Hora_Inicio_Local();
         h.Fecha_A_Texto(v.texto);
         // The number is the local start in seconds since 1970, the same form in which the editing
         // row for this field takes a date.
         v.valor = h.A_Segundos_1970();
     }},
    {110, false, Texto, [](TContexto& c, TValCampo& v) { Hora_Extremo(c, v, true); }},
    {111, false, Texto, [](TContexto& c, TValCampo& v) { Hora_Extremo(c, v, false); }},
    {112, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.Distancia_Total; }},
    {113, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Comentario; }},
    {114, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Serie_Logger; }},
    {115, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Texto_A; }},
    {116, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.n; }},
    {117, false, Numero,
     [](TContexto& c, TValCampo& v) {
         v.valor = c.t.Intervalo_Medio;
         // Long intervals need no decimals, short ones do: 1.2 is shown as "1.2", while from 2.5 s
         // on a whole number is written.
         if (v.valor >= 2.5)
             v.texto.Formatea("%d", A_Entero(v.valor));
         else
             v.texto.Formatea("%.1f", v.valor);
     }},
    {118, false, Numero, [](TContexto& c, TValCampo& v) { Si_No(c.t.Hay_Altitud_Extension(), v); }},
    {119, false, Altitud_Fuente,
     [](TContexto& c, TValCampo& v) {
         int maxima, minima;
         c.t.Retorna_Altitudes_Extremas(maxima, minima);
         v.valor = maxima;
     }},
    {121, false, Altitud_Fuente,
     [](TContexto& c, TValCampo& v) {
         int maxima, minima;
         c.t.Retorna_Altitudes_Extremas(maxima, minima);
         v.valor = minima;
     }},
    {122, true, Altitud, [](TContexto& c, TValCampo& v) { v.valor = c.Altitud_Entera(c.n - 1) - c.Altitud_Entera(0); }},
    {123, false, Altitud,
     [](TContexto& c, TValCampo& v) {
         int maxima, minima;
         c.t.Retorna_Altitudes_Extremas(maxima, minima);
         v.valor = maxima - minima;
     }},
    {124, false, Altitud, [](TContexto& c, TValCampo& v) { v.valor = A_Entero(c.t.Desnivel_Acumulado(-1, -1, true)); }},
    {125, true, Altitud,
     [](TContexto& c, TValCampo& v) {
         int maxima, minima;
         c.t.Retorna_Altitudes_Extremas(maxima, minima);
         // The highest altitude above the first point, which is not the accumulated climb of field
         // 124: lower stretches and later climbs do not add to it.
         v.valor = A_Entero(maxima - c.t.Punto(0).Retorna_Altitud());
     }},
    {126, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.Retorna_Velocidad_Maxima(); }},
    {127, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.Velocidad_Media(true); }},
    {128, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Tipo_Ala; }},
    {129, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Id_Ala; }},
    {132, false, Texto, [](TContexto& c, TValCampo& v) { v.texto.Formatea("%d", c.t.Numero_Vuelo_Aparato); }},
    {133, false, Texto, [](TContexto& c, TValCampo& v) { c.t.Retorna_Nombre(v.texto); }},
    {135, false, Numero, [](TContexto& c, TValCampo& v) { Si_No(c.t.Hay_Altitudes(), v); }},
    {136, false, Numero, [](TContexto& c, TValCampo& v) { Si_No(c.t.Tiene_Extension, v); }},
    {137, true, Altitud, [](TContexto& c, TValCampo& v) { v.valor = c.Altitud_Entera(0); }},
    {138, true, Altitud, [](TContexto& c, TValCampo& v) { v.valor = c.Altitud_Entera(c.n - 1); }},
    {139, false, Numero,
     [](TContexto& c, TValCampo& v) {
         // The answer tells whether a signature is present, not whether it has been checked. A
         // signature marked as the program's own gets its name appended.
         Si_No(c.t.Tiene_Firma_IGC(), v);
         if (c.t.Tiene_Firma_IGC() && c.t.Firma_Propia_IGC) v.texto << "     (ZarvoGPS)";
     }},
    {140, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Nombre_Polar; }},
    {141, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Id_Competicion; }},
    {142, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Clase_Competicion; }},
    {143, true, Numero,
     [](TContexto& c, TValCampo& v) {
         TClaimVuelo claim;
         // When no claim can be made the distance remains 0.
         if (Claim_Track(c.t, claim)) v.valor = claim.distancia;
     }},
    {145, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.Distancia_Media; }},
    {147, false, Texto, [](TContexto& c, TValCampo& v) { c.t.Retorna_Hora_Final_Local().Fecha_A_Texto(v.texto); }},
    {148, true, Numero,
     [](TContexto& c, TValCampo& v) {
         TClaimVuelo claim;
         // Without a claim both number and text stay empty. With one, the text comes from the
         // contest service, which words the score in its own way.
         if (!Claim_Track(c.t, claim)) return;
         v.valor = claim.puntos;
         v.texto = Texto_Puntos_Concurso(claim.puntos);
     }},
    {149, false, Final_Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Icono; }},
    {153, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.Distancia_3D; }},
    {154, false, Numero,
     [](TContexto& c, TValCampo& v) {
         v.valor = Termicas(c.t).num;
         v.texto.Formatea("%d", A_Entero(v.valor));
     }},
    {155, false, Texto, [](TContexto& c, TValCampo& v) { Hms(Termicas(c.t).tiempo, v.texto); }},
    {156, false, Numero,
     [](TContexto& c, TValCampo& v) {
         // The share of the flight spent in thermals. Flights of up to one second get no text from
         // this row, which avoids dividing by almost nothing.
         if (c.duracion > 1) v.texto.Formatea("%d%%", A_Entero(Termicas(c.t).tiempo * 100 / c.duracion));
     }},
    {157, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Sensor_Presion; }},
    {158, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.Retorna_Pendiente_Maxima(); }},
    {159, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.Retorna_Pendiente_Minima(); }},
    {160, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.Ancho_Linea; }},
    {161, false, Numero, [](TContexto& c, TValCampo& v) { Texto_Tiempo(c.t.Retorna_Tiempo_Parado(), v); }},
    {162, false, Numero, [](TContexto& c, TValCampo& v) { Texto_Tiempo(c.duracion - c.t.Retorna_Tiempo_Parado(), v); }},
    {163, false, Numero, [](TContexto& c, TValCampo& v) { Texto_Tiempo(c.t.Retorna_Tiempo_Subiendo(), v); }},
    {164, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = std::fabs(c.t.Area_Encerrada()); }},
    {165, true, Numero,
     [](TContexto& c, TValCampo& v) { v.valor = c.duracion > 0.1 ? c.Distancia_Vuelo() / c.duracion : 0; }},
    {166, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = Termicas(c.t).radio; }},
    {167, false, Numero, [](TContexto& c, TValCampo& v) { Porcentaje_Termica(c, v, false); }},
    {168, false, Numero, [](TContexto& c, TValCampo& v) { Porcentaje_Termica(c, v, true); }},
    {169, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = int32_t(c.t.Color); }},
    {170, false, Final_Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Icono_3D; }},
    {172, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.Ancho_Linea_Metros; }},
    {173, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Aterrizaje; }},
    {174, false, Numero,
     [](TContexto& c, TValCampo& v) { v.valor = c.t.Energia_Fija > 0 ? c.t.Energia_Fija : c.t.Retorna_Energia(); }},
    {175, false, Final_Numero,
     [](TContexto& c, TValCampo& v) {
         v.valor = c.t.Estilo_Linea;
         // The bare style number is the fallback. It is replaced by the style's name when the list
         // of allowed values can be obtained and has an entry at that index.
         v.texto.Formatea("%d", c.t.Estilo_Linea);
         VectorP<TValCampo> estilos(10, 10, true);
         if (c.t.Retorna_Valores_Campo(nullptr, 175, estilos) && estilos.Existe(c.t.Estilo_Linea))
             v.texto = estilos.Elem(c.t.Estilo_Linea).texto;
     }},
    {176, false, Numero,
     [](TContexto& c, TValCampo& v) {
         // An energy fixed on the track comes before the calculated one, as in field 174, so that
         // the mean power agrees with the energy shown.
         const double e = c.t.Energia_Fija > 0 ? c.t.Energia_Fija : c.t.Retorna_Energia();
         v.valor = c.duracion > 1 ? e / c.duracion : 0;
     }},
    {177, false, Numero,
     [](TContexto& c, TValCampo& v) {
         // Climbing energy over climbing time, so level and descending stretches do not dilute
         // this power as they do in field 176.
         const double t = c.t.Retorna_Tiempo_Subiendo();
         v.valor = t > 1 ? c.t.Retorna_Energia_Subiendo() / t : 0;
     }},
    {178, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.Masa; }},
    {179, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.Coef_Resistencia; }},
    {180, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.RPM_Media; }},
    {181, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.RPM_Maxima; }},
    {182, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.Pulso_Medio; }},
    {183, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.Pulso_Maximo; }},
    {184, false, Texto, [](TContexto& c, TValCampo& v) { v.texto = c.t.Nombre_Corto; }},
    {186, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = A_Entero(c.t.Desnivel_Acumulado(-1, -1, false)); }},
    {200, true, Numero,
     [](TContexto& c, TValCampo& v) {
         // Mean climb rate from end to end: 1200 m gained in 600 s give 2. What happens in between
         // has no influence.
         const double h = c.Altitud_Entera(c.n - 1) - c.Altitud_Entera(0);
         v.valor = c.duracion > 1 ? h / c.duracion : 0;
     }},
    {201, false, Numero, [](TContexto& c, TValCampo& v) { Giros(c, v, 0); }},
    {202, false, Numero, [](TContexto& c, TValCampo& v) { Giros(c, v, 1); }},
    {203, false, Numero, [](TContexto& c, TValCampo& v) { Giros(c, v, 2); }},
    {208, true, Numero, [](TContexto& c, TValCampo& v) { Planeo_Total(c, v, c.t.Distancia_Total); }},
    {209, true, Numero, [](TContexto& c, TValCampo& v) { Planeo_Total(c, v, c.Recta()); }},
    {213, false, Numero, [](TContexto& c, TValCampo& v) { v.valor = c.t.Potencia_Ascenso(0, c.n - 1); }},
    {214, true, Numero,
     [](TContexto& c, TValCampo& v) {
         const double h = c.Altitud_Entera(0) - c.Altitud_Entera(c.n - 1);
         // h is the height lost, so the sign is turned to make a rise positive: from 500 m to 700
         // m over 10000 m gives 0.02.
         v.valor = std::fabs(c.t.Distancia_Total) > 1 ? -h / c.t.Distancia_Total : 0;
     }},
};

// The whole-track fields the first passes of the recalculation and the points'
// own values answer, and the third pass's totals, whose accessors complete that
// pass alone; ascending: an open that left the analysis pending answers them
// without running it.
constexpr int32_t Campos_Sin_Analisis[] = {104, 105, 106, 107, 108, 112, 116, 117, 119, 121, 122, 123, 124,
                                           125, 126, 127, 136, 137, 138, 143, 145, 148, 153, 158, 159, 161,
                                           162, 163, 174, 176, 177, 184, 186, 200, 208, 214};

// After the text of the highest or lowest altitude, which of the points'
// altitudes it is (the barometric or the GPS one, setting "Altitude_Mode_Baro_GPS");
// the highest also gives the highest of the other. Stored summary values have none.
void Anyade_Fuente_Altitud(TVolGPS& t, int id, TValCampo& v, bool unidades_base)
{
    const bool gps = t.Hay_Altitud_GPS, baro = t.Hay_Altitud_Baro;
    // A fixed altitude was not taken from the points, so naming a source would be misleading; nor
    // is there one to name when the points have neither kind.
    if ((id == Campo_Altitud_Maxima ? t.Altitud_Maxima_Fija : t.Altitud_Minima_Fija) > 0 || (!gps && !baro)) return;
    // The barometric altitude is named when it is the only one, or when both exist and the setting
    // is 0.
    const bool es_baro = baro && (!gps || Config_Base().Altitude_Mode_Baro_GPS == 0);
    v.texto << " (" << IdiomaVuelos.Texto(es_baro ? Texto_Barometrica : Texto_GPS) << ")";
    if (id != Campo_Altitud_Maxima || !gps || !baro) return;
    TValCampo otra;
    // The maximum of the source that was not named, so the user can compare the two. It goes
    // through the same formatting, unit included.
    otra.valor = A_Entero(es_baro ? t.Altitud_Maxima_GPS : t.Altitud_Maxima_Baro);
    Formatea_Val_Campo(id, otra, unidades_base, true);
    v.texto << ", " << IdiomaVuelos.Texto(es_baro ? Texto_GPS : Texto_Barometrica) << " " << otra.texto;
}

// A binary search, so each table passed here must be in ascending order of id. A row inserted out
// of place raises no error: it, or its neighbours, may just stop being found.
template <class Fila, size_t N> const Fila* Busca_Fila(const Fila (&tabla)[N], int id)
{
    const Fila* f = std::lower_bound(tabla, tabla + N, id, [](const Fila& a, int b) { return a.id < b; });
    // lower_bound gives the first id that is not smaller, which for an absent id is the next row
    // or the end, hence both tests.
    return f != tabla + N && f->id == id ? f : nullptr;
}

// --- Table 2 ---

struct TContextoPunto {
    // As in TContexto, the track is borrowed for one call. The index has already been limited to
    // existing points by Retorna_Val_Campo_Punto, so the rows use it unchecked.
    TVolGPS& t;
    int i;
};

using TFuncPunto = void (*)(TContextoPunto&, TValCampo&);

// One field of a point, with no two-point condition: fields that compare points deal with the ends
// themselves or leave that to the track's methods.
struct TFilaPunto {
    int32_t id;
    TForma forma;
    TFuncPunto valor;
};

// Fields 1 and 34 share this, differing in universal or local time. The number carries the full
// moment, not midnight of the day, so two points of one day still compare by time.
void Fecha_Punto(TContextoPunto& c, TValCampo& v, bool local)
{
    if (c.t.Sin_Hora) {
        v.texto = IdiomaVuelos.Texto(Texto_Sin_Hora);
        return;
    }
    const TTemps h = local ? TTemps(c.t.Hora_Local_Punto(c.i)) : TTemps(c.t.Hora_Punto(c.i));
    h.Fecha_A_Texto(v.texto);
    v.valor = h.A_Segundos_1970();
}

void Hora_Punto(TContextoPunto& c, TValCampo& v, bool local)
{
    const TTemps h = local ? TTemps(c.t.Hora_Local_Punto(c.i)) : TTemps(c.t.Hora_Punto(c.i));
    h.Hora_a_Texto(v.texto);
    // The number is again seconds since 1970, not the time of day, so it keeps rising across
    // midnight.
    v.valor = h.A_Segundos_1970();
}

// Picks one result of Retorna_Aceleraciones, with the narrower window: 0 is the radius, 1 the
// lateral part, anything else the tangential part. The three are calculated together on each call,
// so showing all three fields repeats the work.
double Aceleracion(TContextoPunto& c, int cual)
{
    double radio, lateral, tangencial;
    vector3D a;
    c.t.Retorna_Aceleraciones(c.i, radio, lateral, tangencial, false, a);
    return cual == 0 ? radio : cual == 1 ? lateral : tangencial;
}

// Rows in ascending id order for Busca_Fila. No id here appears in Ids_Del_Punto, so the order in
// which the two are consulted does not matter; adding one to both would make it matter.
const TFilaPunto Tabla_Punto[] = {
    {1, Numero, [](TContextoPunto& c, TValCampo& v) { Fecha_Punto(c, v, false); }},
    {2, Numero, [](TContextoPunto& c, TValCampo& v) { Hora_Punto(c, v, false); }},
    {3, Numero, [](TContextoPunto& c, TValCampo& v) { v.valor = c.t.Retorna_Velocidad(c.i); }},
    {8, Numero, [](TContextoPunto& c, TValCampo& v) { v.valor = c.t.Retorna_Viento_Velocidad(c.i); }},
    {9, Numero,
     [](TContextoPunto& c, TValCampo& v) { v.valor = c.t.Retorna_Viento_Direccion(c.i) * std::numbers::pi / 180; }},
    {10, Numero, [](TContextoPunto& c, TValCampo& v) { v.valor = c.t.Retorna_Vario(c.i); }},
    {15, Numero,
     [](TContextoPunto& c, TValCampo& v) {
         v.valor = c.i;
         v.texto.Formatea("%d", c.i);
     }},
    {16, Numero, [](TContextoPunto& c, TValCampo& v) { v.valor = c.t.Retorna_Rumbo(c.i); }},
    {26, Numero, [](TContextoPunto& c, TValCampo& v) { v.valor = Aceleracion(c, 0); }},
    {27, Numero, [](TContextoPunto& c, TValCampo& v) { v.valor = c.t.Retorna_Potencia(c.i); }},
    {28, Numero, [](TContextoPunto& c, TValCampo& v) { v.valor = Aceleracion(c, 2); }},
    {31, Numero, [](TContextoPunto& c, TValCampo& v) { v.valor = c.t.Retorna_Planeo(c.i); }},
    {32, Numero, [](TContextoPunto& c, TValCampo& v) { v.valor = c.t.Velocidad_Polar(c.i); }},
    {33, Consejo,
     [](TContextoPunto& c, TValCampo& v) {
         // Without a polar there is no speed to fly and no advice.
         const double polar = c.t.Velocidad_Polar(c.i);
         if (polar <= 0) return;
         const TPuntVol& p = c.t.Punto(c.i);
         // How much faster than now the polar asks to fly. Measured airspeed is preferred because
         // a polar is about speed through the air; ground speed stands in when there is none.
         v.valor = polar - (p.Velocidad_Aire > 0 ? p.Velocidad_Aire : c.t.Retorna_Velocidad(c.i));
         v.auxiliar = v.valor > 1 ? Texto_Acelera : v.valor < 1 ? Texto_Frena : 0;
     }},
    {34, Numero, [](TContextoPunto& c, TValCampo& v) { Fecha_Punto(c, v, true); }},
    {35, Numero, [](TContextoPunto& c, TValCampo& v) { Hora_Punto(c, v, true); }},
    {40, Numero, [](TContextoPunto& c, TValCampo& v) { v.valor = Aceleracion(c, 1); }},
    {60, Numero, [](TContextoPunto& c, TValCampo& v) { v.valor = c.t.Retorna_Pendiente(c.i); }},
    {217, Texto,
     [](TContextoPunto& c, TValCampo& v) {
         // Segment data hangs from the point that begins the segment, so the name is read there
         // and not at c.i, which usually carries none.
         const TPuntVol& p = c.t.Punto(c.t.Busca_Inicio_Tramo(c.i));
         if (p.Datos_Tramo) v.texto = p.Datos_Tramo->Nombre;
     }},
    {1301, Numero,
     [](TContextoPunto& c, TValCampo& v) {
         // Distance since the nearest earlier point with attachments. The search stops at point 0,
         // so without any it is the distance since the start. With attachments at a point 300 m
         // back the answer is 300, even if the point itself has some too.
         if (c.i == 0) return;
         int k = c.i - 1;
         while (k > 0 && !c.t.Punto(k).Adjuntos) k--;
         v.valor = double(c.t.Punto(c.i).Distancia) - c.t.Punto(k).Distancia;
     }},
};

// The ids a point answers of its own.
constexpr int32_t Ids_Del_Punto[] = {4, 5, 6, 11, 12, 13, 14, 24, 29, 30, 36, 38, 43, 44, 50, 51, 52, 56, 94, 97, 331, 332};

// Needs Ids_Del_Punto in ascending order, since the search is binary.
bool Es_Del_Punto(int id)
{
    return std::binary_search(std::begin(Ids_Del_Punto), std::end(Ids_Del_Punto), id);
}

// This field has a registered name rather than a fixed id, so its id is looked up on each call.
int32_t Id_Velocidad_Cadencia()
{
    return CamposRegistrados().Busca_Campo_Nombre("TrkPnt:velcad");
}

// --- Editing ---

constexpr int32_t Editables[] = {101, 102, 103, 106, 109, 110, 113, 128, 129, 140, 141,
                                 142, 149, 160, 169, 170, 172, 173, 175, 178, 179, 184};
// Values that normally follow from the points. They can be edited on a summary track, which has
// too few points to derive them from.
constexpr int32_t Editables_Resumen[] = {104, 105, 107, 108, 119, 121, 137, 138};

using TAsigna = void (*)(TVolGPS&, const char*, double);
// How one edited field is stored. The function receives both the text and the number and uses
// whichever suits the field; in the summary table the number has already been converted to base
// units.
struct TFilaAsigna {
    int32_t id;
    TAsigna asigna;
};

// Looked up with Busca_Fila, so the rows must stay in ascending order of id. An id listed as
// editable but without a row in either table stores nothing.
const TFilaAsigna Tabla_Asigna[] = {
    {101, [](TVolGPS& t, const char* s, double) { t.Piloto = s; }},
    {102, [](TVolGPS& t, const char* s, double) { t.Despegue = s; }},
    {103,
     [](TVolGPS& t, const char* s, double) {
         t.Zona_Horaria = Zona_De_Texto(s);
         // Without this flag field 103 would go on showing the system's zone.
         t.Hay_Zona_Horaria = 1;
     }},
    {106, [](TVolGPS& t, const char* s, double) { t.Copiloto = s; }},
    {109,
     [](TVolGPS& t, const char* s, double x) {
         // The date is taken from the number alone: a call that brings text, or a negative number,
         // changes nothing.
         if (*s || x < 0) return;
         TTempsLocal fecha;
         fecha.Desde_Segundos_1970(x);
         t.Pon_Fecha_Inicio(fecha);
         // Moving the date changes the recorded times, so an IGC signature made over the old ones
         // no longer holds.
         t.Anula_Firma_IGC();
     }},
    {113, [](TVolGPS& t, const char* s, double) { t.Comentario = s; }},
    {128, [](TVolGPS& t, const char* s, double) { t.Tipo_Ala = s; }},
    {129, [](TVolGPS& t, const char* s, double) { t.Id_Ala = s; }},
    {140, [](TVolGPS& t, const char* s, double) { t.Nombre_Polar = s; }},
    {141, [](TVolGPS& t, const char* s, double) { t.Id_Competicion = s; }},
    {142, [](TVolGPS& t, const char* s, double) { t.Clase_Competicion = s; }},
    {149, [](TVolGPS& t, const char* s, double) { t.Icono = TStringNomFitx(s); }},
    {160, [](TVolGPS& t, const char*, double x) { t.Ancho_Linea = A_Entero(x); }},
    {169, [](TVolGPS& t, const char*, double x) { t.Color = uint32_t(A_Entero(x)); }},
    {170, [](TVolGPS& t, const char* s, double) { t.Icono_3D = TStringNomFitx(s); }},
    {172, [](TVolGPS& t, const char*, double x) { t.Ancho_Linea_Metros = x; }},
    {173, [](TVolGPS& t, const char* s, double) { t.Aterrizaje = s; }},
    {175, [](TVolGPS& t, const char*, double x) { t.Estilo_Linea = A_Entero(x); }},
    {178, [](TVolGPS& t, const char*, double x) { t.Masa = x; }},
    {179, [](TVolGPS& t, const char*, double x) { t.Coef_Resistencia = x; }},
    {184, [](TVolGPS& t, const char* s, double) { t.Nombre_Corto = s; }},
};

// Summary values of a two-point summary track, the number in base units.
const TFilaAsigna Tabla_Asigna_Resumen[] = {
    {104, [](TVolGPS& t, const char*, double v) { t.Vario_Maximo_Fijo = float(v); }},
    {105, [](TVolGPS& t, const char*, double v) { t.Vario_Minimo_Fijo = float(v); }},
    {107, [](TVolGPS& t, const char*, double v) { t.Distancia_Fija = v; }},
    {108,
     [](TVolGPS& t, const char* s, double) {
         TDifTemps d;
         // An unreadable duration leaves the track as it was. A good one moves the end and keeps
         // the start: 1:30:00 on a start at 10:00 puts the end at 11:30.
         if (!d.Lee_Texto(s)) return;
         TTempsUTC h = t.Punto(0).Hora;
         h.Suma_Segundos(d);
         t.Punto(1).Hora = h;
     }},
    {110,
     [](TVolGPS& t, const char* s, double) {
         // Start and duration are taken before anything is written, because the end is rebuilt
         // from them. Moving the start thus shifts the whole flight and keeps its length.
         const TTempsUTC antes = t.Punto(0).Hora;
         const TDifTemps duracion = TTemps::Diferencia(t.Punto(1).Hora, antes);
         TTempsLocal local = t.Hora_Local_Punto(0);
         if (!local.Lee_Hora(s)) return;
         TTempsUTC utc;
         // The typed hour is local and the points hold universal time, so it is converted with the
         // zone in force at the old start. With local time two hours ahead, 13:30 becomes 11:30.
         TTemps::Suma_Desfase(local, utc, t.Zona_Horaria_En(antes));
         TTempsUTC nueva = antes;
         // Just the clock fields are copied, so that the date of the start stays the one the track
         // had.
         nueva.Hora = utc.Hora;
         nueva.Minuto = utc.Minuto;
         nueva.Segundos = utc.Segundos;
         t.Punto(0).Hora = nueva;
         nueva.Suma_Segundos(duracion);
         t.Punto(1).Hora = nueva;
     }},
    {119, [](TVolGPS& t, const char*, double v) { t.Altitud_Maxima_Fija = A_Entero(v); }},
    {121, [](TVolGPS& t, const char*, double v) { t.Altitud_Minima_Fija = A_Entero(v); }},
    {137, [](TVolGPS& t, const char*, double v) { t.Punto(0).Pon_Altitudes(v); }},
    {138, [](TVolGPS& t, const char*, double v) { t.Punto(1).Pon_Altitudes(v); }},
};

} // namespace

// The ids come out in ascending order, as in the table.
std::vector<int32_t> Ids_Campos_Track()
{
    std::vector<int32_t> ids;
    for (const TFilaGlobal& f : Tabla_Global) ids.push_back(f.id);
    return ids;
}

// Tells from the tables alone, without calculating the field, whether its answer carries a number.
// With punto set it looks through the point's fields first and then falls back to the whole-track
// ones, as Retorna_Val_Campo_Punto does.
bool Campo_Track_Con_Numero(const TVolGPS& t, int32_t id, bool punto)
{
    if (punto) {
        if (const TFilaPunto* f = Busca_Fila(Tabla_Punto, id)) return f->forma != Texto && f->forma != Final_Texto;
        // Of the fields a point answers itself, these four are the ones without a number.
        if (Es_Del_Punto(id)) return id != 24 && id != 97 && id != 331 && id != 332;
        if (id == Id_Velocidad_Cadencia()) return true;
    }
    const TFilaGlobal* f = Busca_Fila(Tabla_Global, id);
    // A row that needs two points gives a message in place of a number on a shorter track, so it
    // does not count as numeric there.
    return f && f->forma != Texto && f->forma != Final_Texto && !(f->dos_puntos && t.Num() < 2);
}

// Returns false for an unknown id or after an exception. True does not promise a value: a track
// with too few points gives an explanatory text, and one without altitudes an empty one.
bool TVolGPS::Retorna_Val_Campo_Global(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    try {
        // Cleared before the lookup, so a TValCampo reused by the caller shows nothing of the
        // previous field even when the id is unknown.
        v.texto = "";
        v.valor = 0;
        v.unidad = 0;
        const TFilaGlobal* f = Busca_Fila(Tabla_Global, id);
        if (!f) return false;
        // The full analysis is costly, so it is run just for fields outside the list. A row that
        // starts to use analysed data must have its id taken off that list, or it may answer from
        // unfinished results.
        if (!std::binary_search(std::begin(Campos_Sin_Analisis), std::end(Campos_Sin_Analisis), id))
            Completa_Analisis();
        // Built after the analysis, so that the shared values are read from the completed track.
        TContexto c{*this, Puntos.Num(), Retorna_Duracion().Segundos};
        if (f->dos_puntos && c.n < 2) {
            v.texto = IdiomaVuelos.Texto(Texto_Pocos_Puntos);
            return true;
        }
        const bool altitud = f->forma == Altitud || f->forma == Altitud_Fuente;
        // An altitude fixed on the track is enough to go on, which lets a summary track answer
        // without altitudes in its points.
        if (altitud && !Hay_Altitudes() && Altitud_Maxima_Fija <= 0 && Altitud_Minima_Fija <= 0) return true;
        f->valor(c, v);
        if (f->forma == Numero || altitud) Formatea_Val_Campo(id, v, unidades_base, con_unidad);
        // The source is a remark for display, so it is left out when the caller asks for the value
        // without its unit. It has to follow the formatting, as it is appended to the finished
        // text.
        if (f->forma == Altitud_Fuente && con_unidad) Anyade_Fuente_Altitud(*this, id, v, unidades_base);
        return true;
    } catch (...) {
        v.texto = "Undef. error in TVolGPS::Retorna_Val_Campo_Global";
        return false;
    }
}

bool TVolGPS::Retorna_Val_Campo_Punto(int id, int i, TValCampo& v, bool unidades_base, bool con_unidad)
{
    const int n = Puntos.Num();
    if (n == 0) return false;
    // An index out of range is moved to the nearest end instead of being refused: -1 answers for
    // point 0.
    i = std::clamp(i, 0, n - 1);
    Completa_Analisis();
    v.texto = "";
    v.valor = 0;
    v.unidad = 0;
    // If the point cannot answer one of its own fields, the search goes on below and can end in
    // the whole-track table.
    if (Es_Del_Punto(id) && Puntos.Elem(i).Retorna_Val_Campo_Global(id, v, unidades_base, con_unidad)) return true;
    if (const TFilaPunto* f = Busca_Fila(Tabla_Punto, id)) {
        TContextoPunto c{*this, i};
        // The advice row sets this when it has something to say. Cleared first, or a leftover from
        // the caller would be printed as advice.
        v.auxiliar = 0;
        f->valor(c, v);
        if (f->forma == Numero || f->forma == Consejo) Formatea_Val_Campo(id, v, unidades_base, con_unidad);
        if (f->forma == Consejo && v.auxiliar) v.texto << " " << IdiomaVuelos.Texto(v.auxiliar);
        return true;
    }
    // The plain comparison comes first and spares the lookup by name for ids below the registered
    // range.
    if (id >= TCamposRegistrados::Primer_Id && id == Id_Velocidad_Cadencia()) {
        const double kmh = Retorna_Velocidad(i) * 3.6;
        const double c = Puntos.Elem(i).RPM();
        // Road speed in km/h per revolution per minute: 27 km/h at 90 rpm give 0.30. Standing
        // still or not pedalling gives 0, which also avoids dividing by zero.
        v.valor = kmh > 1 && c > 1 ? kmh / c : 0;
        v.texto.Formatea("%.2f", v.valor);
        return true;
    }
    // Any other id is tried as a field of the whole track, so a list for a point can mix both
    // kinds.
    return Retorna_Val_Campo_Global(id, v, unidades_base, con_unidad);
}

// --- Editing ---

bool TVolGPS::Campo_Editable(int id)
{
    if (std::find(std::begin(Editables), std::end(Editables), id) != std::end(Editables)) return true;
    // The second list applies to summary tracks, whose totals are entered by hand.
    return Solo_Resumen &&
           std::find(std::begin(Editables_Resumen), std::end(Editables_Resumen), id) != std::end(Editables_Resumen);
}

void TVolGPS::Asigna_Val_Campo_Texto(int id, const char* texto, double numero)
{
    if (!texto) texto = "";
    if (const TFilaAsigna* f = Busca_Fila(Tabla_Asigna, id)) f->asigna(*this, texto, numero);
    // The summary rows write to points 0 and 1, so exactly two points are required. The two tables
    // share no id, and at most one of the two lookups stores a value.
    if (Solo_Resumen && Puntos.Num() == 2) {
        if (const TFilaAsigna* f = Busca_Fila(Tabla_Asigna_Resumen, id)) {
            double v = numero;
            // When the number is practically zero and there is text, the text is read instead:
            // "850" with 0 gives 850. A typed "0" still ends as 0.
            if (*texto && std::fabs(numero) < 0.0001) v = std::atof(texto);
            // The user typed in the units chosen for display, while the track keeps base units.
            // The rows of the first table get the number unconverted.
            v = TUnidades::Convierte_de_Usuario(v, TTipoUnidad(Retorna_Tipo_Unidad_Campo(id)));
            f->asigna(*this, texto, v);
        }
    }
    // Reached for unknown or refused values as well: the track is marked as modified and
    // recalculated whether or not something was stored.
    Marca_Modificado();
    Recalculate();
}

// --- Range, tooltip ---

bool TVolGPS::Rango_Campo(int id, double& minimo, double& maximo, bool unidades_base, int primero, int ultimo)
{
    // For altitude over the whole track the extremes are already known, so no walk over the points
    // is needed. Either bound being given leads to the loop below.
    if (id == 6 && primero < 0 && ultimo < 0) {
        TValCampo a, b;
        a.valor = Altitud_Minima;
        b.valor = Altitud_Maxima;
        if (!unidades_base) {
            // Called for its effect on the number, which is read afterwards; the text it writes is
            // discarded.
            Formatea_Val_Campo(id, a, false, false);
            Formatea_Val_Campo(id, b, false, false);
        }
        minimo = a.valor;
        maximo = b.valor;
        return true;
    }
    // Lives until the function returns, so it spans the whole loop over the points.
    TThreadBlockElem hold(this, false);
    if (ultimo < 0) ultimo = Puntos.Num() - 1;
    bool alguno = false;
    for (int i = std::max(primero, 0); i <= ultimo && i < Puntos.Num(); i++) {
        TValCampo v;
        if (!Retorna_Val_Campo_Punto(id, i, v, unidades_base, false)) continue;
        // The first point that answers sets both ends, so the caller's initial values do not
        // influence the range.
        if (!alguno) {
            minimo = maximo = v.valor;
            alguno = true;
        }
        minimo = std::min(minimo, v.valor);
        maximo = std::max(maximo, v.valor);
    }
    // When false, minimo and maximo have not been touched and must not be used.
    return alguno;
}

void TVolGPS::Retorna_Texto_Punto(DString& texto, int indice)
{
    if (!Puntos.Existe(indice)) return;
    // The text is appended to, so a caller can gather several points; a line break separates this
    // one from what is already there.
    if (!texto.Es_Vacia()) texto << "\r\n";
    TCampos campos;
    campos.Lee_Texto(Config_Base().Campos_Hint_Track.Valor().c_str());
    Texto_Campos_Punto(campos, indice, texto);
}

void TVolGPS::Texto_Campos_Punto(const TCampos& campos, int indice, DString& texto)
{
    for (int k = 0; k < campos.Num(); k++) {
        const int id = campos.Elem(k).id;
        DString nombre;
        Retorna_Nombre_Campo(id, nombre);
        // Some field names already end in a colon, and a second one is avoided.
        if (nombre.Ultimo_Caracter() != ':') nombre << ":";
        TValCampo v;
        // The result is not checked: a field that cannot be answered still gets its line, with the
        // name and an empty value. User units with their symbol are asked for, as this text is for
        // reading.
        Retorna_Val_Campo_Punto(id, indice, v, false, true);
        // The break goes before each line but the first, so the text has none at its end.
        if (k > 0) texto << "\r\n";
        texto << nombre << " " << v.texto;
    }
}
