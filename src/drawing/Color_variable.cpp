/*
 * Turns a number into a colour by interpolating between the stops on either side of it, and draws
 * the legend for that scale. Stops come from a built-in table, another ramp or a file, and
 * Pon_Rango then spreads the free ones over a range. Retorna_Color works on the stops directly,
 * while Retorna_Color_Rapido uses integer tables that Prepara_Tablas must have built; changing the
 * stops drops those tables. Methods that lock call others that lock too, so the section has to be
 * re-entrant. The hypsometric ramp loads itself from a file, with built-in stops as the last
 * resort.
 */
#include "drawing/Color_variable.h"

#include "base/Config_base.h"
#include "base/Configuracion.h"
#include "base/Fichero_ulx.h"
#include "base/Temps.h"
#include "drawing/Idc.h"
#include "drawing/Info_campos.h"
#include "drawing/Interfaz_grafico.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr int32_t Version_Fichero = 1;
// Version 4 bytes, range 8 + 8, number of stops 4.
constexpr int64_t Cabecera_Fichero = 24;
// Colour 4 bytes, fixed flag 1, two values of 8. A file with two stops thus takes 24 + 2 x 21 = 66
// bytes.
constexpr int64_t Bytes_Parada = 21;
// Stops above this height (metres) tint the land; those at or below it the sea.
constexpr double Nivel_Mar = 1;

// A double as an int, truncated toward zero and kept inside the int range (NaN 0):
// stops read from a file may hold any number.
int32_t Trunca_Int(double v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

TColorIG Mezcla(TColorIG a, TColorIG b, int f)
{
    // f is the weight of b in 256ths: from 0 to 255 with f = 128 gives 127.
    auto canal = [f](int ca, int cb) { return uint8_t((ca * (256 - f) + cb * f) >> 8); };
    return Color_RGB(canal(a.Rojo(), b.Rojo()), canal(a.Verde(), b.Verde()), canal(a.Azul(), b.Azul()));
}

} // namespace

// The integer lookup: per stop its components and truncated value, per segment a
// 16.16 factor.
struct TColorVariableParams::TTablas {
    std::vector<int32_t> rojo, verde, azul, factor, valor;
    double primero = 0; // value in effect of the first stop
    int32_t desplazamiento = 16;
};

TColorVariableParams::TColorVariableParams()
{
    Inicia_Defecto();
}

// Defined here because the pointer to TTablas needs the complete type to delete it.
TColorVariableParams::~TColorVariableParams() = default;

bool TColorVariableParams::Graba_Defecto(DString&)
{
    // A plain ramp has no default file to be saved in.
    return false;
}

void TColorVariableParams::Borra_Colores()
{
    colores.Vacia();
    Libera_Tablas();
}

void TColorVariableParams::Anyade(TColorIG c, double v, bool fixed)
{
    // The tables are not dropped here; callers in this code go through Borra_Colores first.
    colores.Inserta(new TColorDeg(c, v, fixed));
}

void TColorVariableParams::Pon_Rango(double a, double b)
{
    TCriticalSectionULXEntra guarda(&seccion);
    min = std::min(a, b);
    max = std::max(a, b);
    const int n = colores.Num();
    if (n < 2) return;
    // A fixed end keeps its own value, so the stops may cover more or less than the range.
    if (!colores[0].fijo) colores[0].valor = min;
    if (!colores[n - 1].fijo) colores[n - 1].valor = max;
    int ancla = 0;
    double numero = 0;
    for (int i = 1; i < n - 1; i++) {
        if (colores[i].fijo) continue;
        // The next anchor, a fixed stop or the last one, is looked for only once the previous
        // anchor has been passed; the free stops before it share it.
        if (ancla <= i) {
            ancla = i + 1;
            while (ancla < n - 1 && !colores[ancla].fijo) ancla++;
            numero = ancla == n - 1 && !colores[ancla].fijo ? max : colores[ancla].valor;
        }
        const double previo = colores[i - 1].valor;
        // Each step divides what is left, which spaces the stops evenly: six free stops over 0 to
        // 100 have their anchor at index 5, so the second gets 0 + 100 / 5 = 20, the third 20 + 80
        // / 4 = 40, and so on.
        colores[i].valor = previo + (numero - previo) / (ancla - i + 1);
    }
    // Fixed stops may lie outside the range: Termicas over 5 to 10 has its ends at 5 and 10 but
    // its middle stops still at 0, and the lookups need rising values.
    colores.Ordena();
    Libera_Tablas();
}

TColorIG TColorVariableParams::Retorna_Color(double v)
{
    TCriticalSectionULXEntra guarda(&seccion);
    const int n = colores.Num();
    for (int i = 0; i + 1 < n; i++) {
        const double a = colores[i].Valor(), b = colores[i + 1].Valor();
        // Half-open, so two stops of equal value make an empty segment and the colour jumps there:
        // Termicas reaches cyan just below 0 and is yellow at 0.
        if (a <= v && v < b) {
            if (std::fabs(b - a) < 0.00001) return colores[i].color;
            return Mezcla(colores[i].color, colores[i + 1].color, int((v - a) * 256 / (b - a)));
        }
    }
    if (n < 2) return TColorIG();
    // Values beyond the ends take the end colour. NaN fails every comparison and gets the last
    // one.
    return v < colores[0].Valor() ? colores[0].color : colores[n - 1].color;
}

void TColorVariableParams::Prepara_Tablas()
{
    // Existing tables are kept as they are, so whatever alters the stops has to call
    // Libera_Tablas. No lock is taken here.
    if (tablas_) return;
    auto t = std::make_unique<TTablas>();
    const int n = colores.Num();
    if (n > 0) t->primero = colores[0].Valor();
    for (int i = 0; i < n; i++) {
        const TColorDeg& c = colores[i];
        t->rojo.push_back(c.color.Rojo());
        t->verde.push_back(c.color.Verde());
        t->azul.push_back(c.color.Azul());
        t->valor.push_back(Trunca_Int(c.Valor()));
        if (i + 1 < n) {
            const double d = colores[i + 1].Valor() - c.Valor();
            // The share of the segment per unit of value, times 65536: a segment of 100 gives 655.
            // Very short segments get 0, which also avoids dividing by zero.
            t->factor.push_back(d >= 0.01 ? Trunca_Int(65536 / d) : 0);
        }
    }
    tablas_ = std::move(t);
}

TColorIG TColorVariableParams::Retorna_Color_Rapido(int v) const
{
    // Being const, this does not build the tables; without them the answer is a default colour.
    if (!tablas_) return TColorIG();
    const TTablas& t = *tablas_;
    const int n = int(t.valor.size());
    for (int i = 0; i + 1 < n; i++) {
        const int32_t a = t.valor[i], b = t.valor[i + 1];
        if (a <= v && v < b) {
            // Unsigned 32 bits: the weighted sum may pass 2^31; its low byte after
            // the shift is what counts.
            const uint32_t f = uint32_t(t.factor[i]) * 256u;
            // Between red 0 at 0 and red 255 at 100, v = 50 has f = 655 x 256 = 167680 and both
            // weights 8384000; 255 x 8384000 shifted right by 24 gives 127.
            const uint32_t w0 = uint32_t(int64_t(b) - v) * f, w1 = uint32_t(int64_t(v) - a) * f;
            // 16 bits for the factor and 8 for the 256 multiplied into f.
            const int s = t.desplazamiento + 8;
            auto canal = [&](const std::vector<int32_t>& c) {
                return uint8_t((uint32_t(c[i]) * w0 + uint32_t(c[i + 1]) * w1) >> s);
            };
            return Color_RGB(canal(t.rojo), canal(t.verde), canal(t.azul));
        }
    }
    if (n < 2) return TColorIG();
    // No segment matched, so v lies below the first stop or at or past the last.
    const int k = v < t.primero ? 0 : n - 1;
    return Color_RGB(uint8_t(t.rojo[k]), uint8_t(t.verde[k]), uint8_t(t.azul[k]));
}

void TColorVariableParams::Libera_Tablas()
{
    tablas_.reset();
}

// A built-in stop: red, green, blue, value, fixed.
struct TParadaFija {
    uint8_t r, g, b;
    double valor;
    bool fijo;
};

namespace {

constexpr TParadaFija Defecto[] = {{0, 0, 255, 1, false},   {0, 255, 255, 2, false}, {0, 255, 0, 3, false},
                                   {255, 255, 0, 4, false}, {255, 150, 0, 5, false}, {255, 0, 0, 6, false}};
// Blue at 1 and green at 1.001 make a sharp coast. All these stops are fixed, so Pon_Rango leaves
// them in place and changes only the range that the legend shows.
constexpr TParadaFija Hipsometrico[] = {
    {0, 0, 0, -10000, true},  {0, 0, 119, -5000, true},    {0, 0, 255, -10, true},
    {0, 0, 255, 1, true},     {0, 255, 0, 1.001, true},    {255, 255, 0, 1000, true},
    {128, 64, 0, 2000, true}, {255, 255, 255, 3000, true}, {0, 255, 255, 4000, true}};
constexpr TParadaFija Termicas[] = {
    {0, 0, 255, -1, false}, {0, 255, 255, 0, true}, {255, 255, 0, 0, true}, {255, 0, 0, 2, false}};
// The fixed pair keeps yellow at 0 while the red and green ends follow the range.
constexpr TParadaFija Rojo_Verde[] = {
    {255, 0, 0, -1, false}, {255, 255, 0, 0, true}, {255, 255, 0, 0, true}, {0, 255, 0, 1, false}};
constexpr TParadaFija Paleta[] = {{255, 0, 0, -1, false},  {255, 255, 0, 0, false}, {0, 255, 0, 1, false},
                                  {0, 255, 255, 2, false}, {0, 0, 255, 3, false},   {128, 64, 0, 4, false},
                                  {0, 119, 0, 5, false},   {0, 0, 119, 6, false},   {119, 0, 0, 7, false},
                                  {255, 0, 255, 8, false}};

} // namespace

template <size_t N> void TColorVariableParams::Pon_Paradas(const TParadaFija (&paradas)[N])
{
    // Clearing first also drops the tables. The caller holds the lock.
    Borra_Colores();
    for (const TParadaFija& p : paradas) Anyade(Color_RGB(p.r, p.g, p.b), p.valor, p.fijo);
}

void TColorVariableParams::Inicia_Defecto()
{
    TCriticalSectionULXEntra guarda(&seccion);
    Pon_Paradas(Defecto);
}

void TColorVariableParams::Inicia_Hipsometrico(bool alturas)
{
    TCriticalSectionULXEntra guarda(&seccion);
    if (!alturas) return Inicia_Defecto();
    Pon_Paradas(Hipsometrico);
}

void TColorVariableParams::Inicia_Termicas()
{
    TCriticalSectionULXEntra guarda(&seccion);
    Pon_Paradas(Termicas);
}

void TColorVariableParams::Inicia_Paleta(uint32_t semilla)
{
    TCriticalSectionULXEntra guarda(&seccion);
    Pon_Paradas(Paleta);
    // A seed other than 0 gives the same colours again; 0 takes a random one.
    std::mt19937 azar(semilla ? semilla : std::random_device{}());
    auto componente = [&azar] { return uint8_t(azar() % 255); };
    for (int v = 9; v <= 19; v++) {
        // Three separate initialisers run in order. As arguments of one call their order would be
        // unspecified, and one seed could give different colours.
        const uint8_t r = componente(), g = componente(), b = componente();
        // Fixed, unlike the stops from -1 to 8, so Pon_Rango does not move these.
        Anyade(Color_RGB(r, g, b), v, true);
    }
}

void TColorVariableParams::Inicia_Rojo_Verde()
{
    TCriticalSectionULXEntra guarda(&seccion);
    Pon_Paradas(Rojo_Verde);
}

void TColorVariableParams::Copia_Colores(const TColorVariableParams& otra)
{
    TCriticalSectionULXEntra guarda(&seccion);
    // Copying onto itself would clear the stops before they were read.
    if (&otra == this) return;
    Borra_Colores();
    // Only the stops are copied; min and max stay as they were.
    for (int i = 0; i < otra.colores.Num(); i++) colores.Inserta(new TColorDeg(otra.colores[i]));
}

void TColorVariableParams::Estira_Tierra(double minimo, double maximo)
{
    TCriticalSectionULXEntra guarda(&seccion);
    double a = 0, b = 0;
    int n = 0;
    for (int i = 0; i < colores.Num(); i++) {
        const double v = colores[i].Valor();
        // Sea stops take no part in the measure and are not moved below.
        if (v <= Nivel_Mar) continue;
        a = n ? std::min(a, v) : v;
        b = n ? std::max(b, v) : v;
        n++;
    }
    // A range that reaches the sea keeps the coast where the ramp has it.
    const double desde = std::max(minimo, a);
    // Too few land stops, no span to scale, or less than a metre to fill: the ramp stays as it is.
    if (n < 2 || b - a < 1e-6 || maximo - desde < 1) return;
    const double k = (maximo - desde) / (b - a);
    for (int i = 0; i < colores.Num(); i++) {
        TColorDeg& c = colores[i];
        if (c.Valor() <= Nivel_Mar) continue;
        // The span a to b goes linearly onto desde to maximo. The hypsometric ramp over 500 to
        // 2500 has a = 1.001, b = 4000 and k near 0.5, so its stop at 2000 goes to about 1500.
        const double v = desde + (c.Valor() - a) * k;
        // A fixed stop keeps its value in both fields, so both must move.
        if (c.fijo) c.valor_fijo = v;
        c.valor = v;
    }
    colores.Ordena();
    Libera_Tablas();
}

bool TColorVariableParams::Graba(const TStringNomFitx& fichero, DString& error)
{
    TCriticalSectionULXEntra guarda(&seccion);
    TFicheroULX f;
    bool escrito = f.Abre(fichero.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    if (escrito) {
        f << Version_Fichero << min << max << int32_t(colores.Num());
        for (int i = 0; i < colores.Num(); i++) {
            const TColorDeg& c = colores[i];
            // Lee reads the fields in this order, and Bytes_Parada counts their sizes.
            f << int32_t(c.color.color) << c.fijo << c.valor_fijo << c.valor;
        }
        escrito = !f.Hay_Fallo();
        // Cierra stands first in the condition so that the file is closed even after a failed
        // write.
        escrito = f.Cierra() && escrito;
    }
    if (!escrito) {
        error = "Error writing ";
        error += fichero;
    }
    return escrito;
}

bool TColorVariableParams::Lee(const TStringNomFitx& fichero, DString& error)
{
    TFicheroULX f;
    if (!f.Abre(fichero.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        error = "Error opening ";
        error += fichero;
        return false;
    }
    return Lee(f, fichero.c_str(), error);
}

bool TColorVariableParams::Lee(TFicheroULX& f, const char* nombre, DString& error)
{
    TCriticalSectionULXEntra guarda(&seccion);
    // The old stops go before the file is checked, so a failure here leaves an empty ramp that the
    // caller has to fill.
    Borra_Colores();
    const int64_t longitud = f.Longitud64();
    // Zero is not a valid version, so an empty file ends as a version error.
    int32_t version = 0, n = 0;
    double lo = 0, hi = 0;
    f >> version;
    if (version == Version_Fichero) f >> lo >> hi >> n;
    // The stops that the header announces must all be in the file.
    if (version != Version_Fichero || f.Hay_Fallo() || n < 0 ||
        n > (longitud - Cabecera_Fichero) / Bytes_Parada) {
        error += "Version error in ";
        error += nombre ? nombre : "";
        return false;
    }
    min = lo;
    max = hi;
    for (int32_t i = 0; i < n; i++) {
        int32_t color = 0;
        auto c = std::make_unique<TColorDeg>();
        f >> color >> c->fijo >> c->valor_fijo >> c->valor;
        c->color = TColorIG(uint32_t(color));
        colores.Inserta(c.release());
    }
    Libera_Tablas();
    return true;
}

namespace {

// The tick step of a legend of range R over n ticks; time fields (seconds since
// 1970) step by whole minutes, hours or days.
double Paso_Leyenda(double R, int n, bool tiempo)
{
    double s = R / n;
    double e = std::log10(s);
    // Makes trunc round up below 1 as it does above: a raw step of 25 gives 100, and 0.03 gives
    // 0.1 where it would otherwise give 1.
    if (e < 0) e -= 1;
    double paso = std::pow(10.0, std::trunc(e + 1));
    if (!tiempo) return paso;
    if (s < 60) {
        // Raw steps from 10 to 60 seconds arrive here as 100 and become a minute.
        if (paso > 11) paso = 60;
        if (paso < 1) paso = 1;
    }
    if (s > 60 && s < 3600) {
        paso = 60 * std::pow(10.0, std::trunc(std::log10(s / 60) + 0.9));
        // A step over an hour is handed to the hour rule: s = 3000 gives 6000 seconds, s becomes
        // 3601, and the next line makes it 3600.
        if (paso > 3600) s = 3601;
    }
    if (s >= 3600 && s < 86400) paso = 3600 * std::pow(10.0, std::trunc(std::log10(s / 3600) + 0.9));
    // Ten hours, 36000 seconds, is no handy step either and becomes a day, like the powers of ten
    // below 20 days.
    if (paso >= 4000 && paso < 1728000) paso = 86400;
    return paso;
}

} // namespace

void TColorVariableParams::Dibuja_Leyenda(IDC& dc, const TRect& r, int campo)
{
    TColorIG texto;
    if (Config_Base().Vision_Nocturna) {
        texto = Color_RGB(255, 255, 255);
        dc.SetTextColor(texto);
    }
    dc.Set_Fuente_Estandar(1);
    dc.SetBkMode(Fondo_Transparente);
    const double H = r.bottom - r.top;
    // U is the length of the colour bar, with a margin of 33 pixels at each end. Only the height
    // of r counts: drawing starts from the origin of dc.
    const double R = max - min, U = H - 66;
    const bool tiempo = campo == 2 || campo == 35;
    // With almost no range or no room only the field name and unit are drawn.
    if (R >= 0.01 && U >= 10) {
        // Room for a tick each 15 pixels, and for two at least.
        const int n = std::max(2, int(U - 1) / 15);
        const double paso = Paso_Leyenda(R, n, tiempo);
        for (int k = 0; k < U; k++) {
            dc.SetPen(Retorna_Color(k * R / U + min), 1, 0);
            const int y = Trunca_Dispositivo(H - (k + 33));
            dc.Linea(10, y, 30, y);
        }
        dc.SetPen(texto, 1, 0);
        // The first multiple of the step past a positive min: 120 with a step of 100 starts at
        // 200.
        const double t0 = std::trunc(min / paso + 1) * paso;
        // Counted ticks: a step below the precision of the values still ends.
        for (int k = 0; k < 2 * n + 10; k++) {
            const double t = t0 + k * paso;
            if (!(t < max)) break;
            // Retorna_Y_Leyenda has the same formula; the two must change together.
            const int y = Trunca_Dispositivo(H - ((t - min) * U / R + 33));
            dc.Linea(10, y, 40, y);
            DString etiqueta;
            if (tiempo) {
                TTemps momento;
                momento.Desde_Segundos_1970(t);
                if (paso >= 86400)
                    momento.Texto_Fecha_Corta(etiqueta, "-");
                else
                    momento.Hora_a_Texto(etiqueta);
            } else {
                etiqueta.Formatea("%.1f", t);
            }
            dc.TextOut(45, y - 5, etiqueta.c_str());
        }
    }
    const TInfoCamposDibujo& info = Info_Campos_Dibujo();
    DString nombre, unidad;
    info.Nombre_Campo(campo, nombre);
    info.Nombre_Unidad_Campo(campo, unidad);
    DString u = "[";
    u += unidad;
    u += "]";
    // Both rows stay inside the box, whatever the height of the font.
    const int alto_texto = dc.GetTextExtent(u.c_str()).cy;
    // With H = 300 and text 16 high the unit goes to min(285, 284) = 284 and the name to min(270,
    // 268) = 268.
    const int y_unidad = std::min(Trunca_Dispositivo(H - 33 + 18), Trunca_Dispositivo(H) - alto_texto);
    dc.TextOut(10, std::min(Trunca_Dispositivo(H - 33 + 3), y_unidad - alto_texto), nombre.c_str());
    dc.TextOut(10, y_unidad, u.c_str());
}

int TColorVariableParams::Retorna_Y_Leyenda(const TRect& r, double v) const
{
    const double H = r.bottom - r.top;
    if (std::fabs(max - min) < 1e-7) return 0;
    // For a height of 266 and a range of 0 to 100, 50 gives 266 - (100 + 33) = 133. Values outside
    // the range are not clamped and fall off the bar.
    return Trunca_Dispositivo(H - ((v - min) * (H - 66) / (max - min) + 33));
}

// --- The hypsometric ramp ---

TColorVariableHipsometrico::TColorVariableHipsometrico()
{
    DString error;
    TStringNomFitx programa(Nombre_Fichero);
    programa.Pon_Dir_Programa();
    // The configuration folder comes before the program folder. If both reads fail the stops are
    // empty, so the built-in ones are needed.
    if (!Lee(TStringNomFitx(Nombre_En_Carpeta_Config(Nombre_Fichero)), error) && !Lee(programa, error))
        Pon_Defecto();
}

void TColorVariableHipsometrico::Pon_Defecto()
{
    Inicia_Hipsometrico(true);
    // Sets the legend's range; the stops, all fixed, do not move.
    Pon_Rango(0, 4000);
}

bool TColorVariableHipsometrico::Graba_Defecto(DString& error)
{
    Libera_Tablas();
    return Graba(TStringNomFitx(Nombre_En_Carpeta_Config(Nombre_Fichero)), error);
}

TColorVariableHipsometrico& ColoresHipsometricos()
{
    static TColorVariableHipsometrico rampa;
    return rampa;
}
