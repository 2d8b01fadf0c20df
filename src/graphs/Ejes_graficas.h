#pragma once
// The rules of the graph axes: the time-axis label pattern by visible range, the
// distance increments, the time step rounding, the value-axis steps, the point
// stride of long flights, the zoom limit and the axis colours.

#include <cstdint>
#include <string>
#include <vector>

// Label pattern of a time axis for a visible range in days.
struct TFormatoTiempo {
    const char* Formato;
    int Angulo;
    const char* Sufijo;
};
TFormatoTiempo Formato_Eje_X_Tiempo(double rango_dias);

// Desired increment and number format of a distance axis for its visible range;
// false for a negative range (both left unchanged).
bool Ajusta_Incremento_Eje_X(double rango, double& incremento, std::string& formato);

// The time step rounded up to the steps the axis uses, in seconds.
double Redondea_Paso_Tiempo(double segundos);
// The label step in seconds for a duration over an axis of that many pixels (one
// label per 32 pixels).
double Ajusta_Incremento_Tiempo(double duracion, int pixeles);

// The smallest of 1, 2, 2.5, 5 x 10^k not below rango / trunc(pixeles / 32).
double Paso_Eje_Valores(double rango, int pixeles);
// The distance increment raised 1-2-5 until labels are 32 pixels apart.
double Paso_Eje_Distancia(double incremento, double pixeles_por_unidad);
// The multiples of the step inside [minimo, maximo] (with a small tolerance).
std::vector<double> Marcas_Eje(double minimo, double maximo, double paso);

// The stride 1 to 80 of a flight of n points for the bottom axis [minimo, maximo].
int Paso_Puntos_Calculado(int n, double minimo, double maximo, bool por_tiempo);

// True when a zoom step in that direction (negative out, positive in) must be
// refused: the visible range v against the data range g, both in axis units
// converted to seconds on a time axis.
bool Limite_Zoom(double v, double g, int direccion);

// The six axis colours (VCL order: red, blue, black, green, yellow, white).
std::vector<uint32_t> Llena_Colores();

// A number in a VCL pattern such as "#,##0.###", "#,###", "#,##0.#0".
std::string Formatea_Numero(double valor, const std::string& formato);
// A chart date-time (days since 30 December 1899) in a pattern such as "hh:mm",
// "hh:mm:ss", "hh:mm/dd", "mm/YYYY".
std::string Formatea_Fecha(double valor, const std::string& formato);
