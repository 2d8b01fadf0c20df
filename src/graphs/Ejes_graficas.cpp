/*
 * Turns a visible axis range into label patterns, label steps and tick values, and formats numbers
 * and dates for the labels. The functions keep no state, so they may be called in any order. Their
 * results can be chained: an increment picked for the range is raised until labels fit the pixels,
 * the multiples of that step become the ticks, and each tick is formatted with the pattern. The
 * stride and zoom rules work on ranges the caller passes in.
 */
#include "graphs/Ejes_graficas.h"

#include <cmath>
#include <cstdio>

TFormatoTiempo Formato_Eje_X_Tiempo(double r)
{
    // The bounds are days: 0.012 is about 17 minutes and 0.8 about 19 hours. Labels with seconds
    // are turned 90 degrees.
    if (r < 0.012) return {"hh:mm:ss", 90, " [hh:mm:ss]"};
    if (r < 0.8) return {"hh:mm", 0, " [hh:mm]"};
    if (r < 30) return {"hh:mm/dd", 0, " [hh:mm/dd]"};
    return {"mm/YYYY", 0, " [mm/YYYY]"};
}

bool Ajusta_Incremento_Eje_X(double r, double& incremento, std::string& formato)
{
    struct Fila {
        double desde, incremento;
        const char* formato;
    };
    // Rows run from the largest bound down and the first one reached wins, so the order matters: a
    // range of 30 stops at the row of 20 and gives increment 2. The row of 0 takes what is left,
    // and a negative range matches none.
    static const Fila filas[] = {{1000, 10, "#,###"},   {100, 8, "#,###"},     {80, 6, "#,###"},
                                 {50, 4, "#,###"},      {20, 2, "#,###"},      {10, 1, "#,##0.#"},
                                 {5, 0.5, "#,##0.#"},   {1.5, 0.2, "#,##0.#"}, {0.5, 0.05, "#,##0.#0"},
                                 {0, 0.05, "#,##0.##0"}};
    for (const Fila& f : filas)
        if (r >= f.desde) {
            incremento = f.incremento;
            formato = f.formato;
            return true;
        }
    return false;
}

double Redondea_Paso_Tiempo(double s)
{
    static const double pasos[] = {1, 5, 60, 300, 600, 1800, 3600, 86400, 2592000};
    // The comparison is strict: 45 gives 60, but exactly 60 moves on to 300.
    for (double p : pasos)
        if (s < p) return p;
    return 31536000;
}

double Ajusta_Incremento_Tiempo(double duracion, int pixeles)
{
    const int n = int(pixeles * 0.03125);
    // 640 pixels hold 20 labels, so 3600 s gives 180 s per label, raised to 300. Under 32 pixels
    // the whole duration counts as one label.
    return Redondea_Paso_Tiempo(n > 0 ? duracion / n : duracion);
}

double Paso_Eje_Valores(double rango, int pixeles)
{
    const int n = pixeles / 32;
    const double bruto = rango / (n > 0 ? n : 1);
    if (!(bruto > 0)) return 1;
    double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    for (;;) {
        // Range 437 over 320 pixels gives 43.7: 10, 20 and 25 fall short and 50 is returned. The
        // factor just under 1 absorbs rounding in the division.
        for (double m : {1.0, 2.0, 2.5, 5.0})
            if (m * potencia >= bruto * (1 - 1e-12)) return m * potencia;
        potencia *= 10;
    }
}

double Paso_Eje_Distancia(double incremento, double pixeles_por_unidad)
{
    if (!(incremento > 0) || !(pixeles_por_unidad > 0)) return incremento > 0 ? incremento : 1;
    double potencia = std::pow(10.0, std::floor(std::log10(incremento) + 1e-9));
    double paso = incremento;
    // Increment 2 at 5 pixels per unit: 10 pixels are too few, step 5 gives 25, and step 10 gives
    // 50, which is enough.
    while (paso * pixeles_por_unidad < 32) {
        const double m = paso / potencia;
        if (m < 2 - 1e-9)
            paso = 2 * potencia;
        else if (m < 5 - 1e-9)
            paso = 5 * potencia;
        else {
            potencia *= 10;
            paso = potencia;
        }
    }
    return paso;
}

std::vector<double> Marcas_Eje(double minimo, double maximo, double paso)
{
    std::vector<double> marcas;
    if (!(paso > 0) || !(maximo >= minimo)) return marcas;
    const double tolerancia = paso * 1e-9;
    for (double k = std::ceil((minimo - tolerancia) / paso);; k++) {
        // Multiplying k afresh keeps rounding errors from adding up along the axis.
        const double v = k * paso;
        if (v > maximo + tolerancia || marcas.size() > 10000) break;
        marcas.push_back(std::fabs(v) < tolerancia ? 0 : v);
    }
    return marcas;
}

namespace {

int Cifras(long long v)
{
    return int(std::to_string(v).size());
}

} // namespace

int Paso_Puntos_Calculado(int n, double minimo, double maximo, bool por_tiempo)
{
    if (n <= 10000) return 1;
    const double c = maximo, v = maximo - minimo;
    const long long k = (long long)(n - v);
    const int l1 = Cifras(k), l2 = Cifras((long long)c);
    int s = 1;
    if (k == -1) {
        s = 100 - 10 * l2;
    } else if (!por_tiempo) {
        // 20000 points over 0 to 100 give l1 = 5, l2 = 3, d = 200 and s = 20, which the
        // subtraction below turns into a stride of 60.
        const double d = (l1 - l2) * v;
        if (d != 0 && l1 != 0) s = int(n / d / l1);
    } else {
        const double cp = (c - std::trunc(c)) * 100, mp = (minimo - std::trunc(minimo)) * 100;
        const double vp = std::fabs(cp - mp);
        if (vp != 0 && l1 != 0) s = int(n / vp / (2 * l1));
    }
    // A narrower range tends to raise s, so subtracting it from 80 gives a smaller stride and more
    // points.
    if (s > 1) s = 80 - s;
    return s < 1 ? 1 : s > 80 ? 80 : s;
}

bool Limite_Zoom(double v, double g, int direccion)
{
    if (v > 100 * g) return direccion <= 0;
    if (v < g / 300) return direccion >= 0;
    return false;
}

std::vector<uint32_t> Llena_Colores()
{
    return {0x0000FF, 0xFF0000, 0x000000, 0x008000, 0x00FFFF, 0xFFFFFF};
}

std::string Formatea_Numero(double valor, const std::string& formato)
{
    // Decimals: the places after the point; those written "0" are always shown.
    const size_t punto = formato.find('.');
    int maximo = 0, minimo = 0;
    if (punto != std::string::npos)
        for (size_t i = punto + 1; i < formato.size(); i++) {
            maximo++;
            if (formato[i] == '0') minimo = maximo;
        }
    const bool miles = formato.find(',') != std::string::npos;
    const bool cero = formato.find("0.") != std::string::npos || formato.find('0') == formato.size() - 1;
    // Halves round away from zero, as the patterns do.
    const double escala = std::pow(10.0, maximo);
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.*f", maximo, std::round(std::fabs(valor) * escala) / escala);
    std::string s = texto, entera = s, decimales;
    if (const size_t p = s.find('.'); p != std::string::npos) {
        entera = s.substr(0, p);
        decimales = s.substr(p + 1);
        while (int(decimales.size()) > minimo && decimales.back() == '0') decimales.pop_back();
    }
    if (entera == "0" && !cero && !decimales.empty()) entera.clear();
    if (entera == "0" && !cero && decimales.empty()) entera = "0";
    if (miles)
        for (int i = int(entera.size()) - 3; i > 0; i -= 3) entera.insert(size_t(i), ",");
    std::string r = entera + (decimales.empty() ? "" : "." + decimales);
    // Keeps a value that rounds to zero, such as -0.0004 with three decimals, from showing a minus
    // sign.
    const bool nulo = r.find_first_not_of("0.,") == std::string::npos;
    return (valor < 0 && !nulo ? "-" : "") + r;
}

std::string Formatea_Fecha(double valor, const std::string& formato)
{
    // Days since 30 December 1899 to a civil date (days since 1970 by the days'
    // algorithm of the proleptic Gregorian calendar).
    const double segundos_dia = std::floor((valor - std::floor(valor)) * 86400 + 0.5);
    long long dias = (long long)std::floor(valor) - 25569;
    long long s = (long long)segundos_dia;
    // Rounding to whole seconds can reach 86400, midnight of the next day: 0.999999 needs this
    // carry.
    if (s >= 86400) {
        s -= 86400;
        dias++;
    }
    const long long z = dias + 719468, era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097, yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    // Years are counted from March here, so the leap day falls last; January and February then
    // move into the next calendar year.
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    const int dia = int(doy - (153 * mp + 2) / 5 + 1), mes = int(mp < 10 ? mp + 3 : mp - 9);
    const int anyo = int(yoe + era * 400 + (mes <= 2));
    const int h = int(s / 3600), m = int(s / 60 % 60), sg = int(s % 60);
    char texto[32];
    if (formato == "hh:mm:ss")
        std::snprintf(texto, sizeof texto, "%02d:%02d:%02d", h, m, sg);
    else if (formato == "hh:mm/dd")
        std::snprintf(texto, sizeof texto, "%02d:%02d/%02d", h, m, dia);
    else if (formato == "mm/YYYY")
        std::snprintf(texto, sizeof texto, "%02d/%04d", mes, anyo);
    else
        std::snprintf(texto, sizeof texto, "%02d:%02d", h, m);
    return texto;
}
