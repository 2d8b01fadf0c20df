/*
 * Draws the fields of a track or route as curves against time, distance or another field, either
 * in stacked bands or overlaid on one another. Pinta drives it all: it computes the range of each
 * series, lays out margins and bands in world units, derives the pixel scales, and then draws
 * curves, axes and the selected stretch in that order. The layout stays in Series, Eje_X, Origen_X
 * and the scales of Superficie. The conversions between pixels and times, distances or values read
 * that state, so they answer for the last paint and need one to have run. The time axis rules at
 * the end choose steps, round the first mark and write the labels.
 */
#include "graphs/Graficas_gps2.h"

#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Log_font.h"
#include "coords/Unidades.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Polilinea_coords.h"
#include "data/Track_ruta_base.h"
#include "drawing/Color_variable.h"
#include "drawing/Colores_idc.h"
#include "tracks/Punt_vol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Pluma_Solida = 0, Pluma_Rayas = 1, Pluma_Puntos = 2;
constexpr int Tipo_Unidad_Distancia = 1, Tipo_Unidad_Tiempo = 10;
constexpr int Campo_Suelo = 12, Campo_Altitud = 6;
// The ground altitude of a point with no elevation model under it.
constexpr double Suelo_Desconocido = -1;
// The red part sits in the lowest byte: 0x8C is 140, 0x62 is 98 and 0x39 is 57.
const TColorIG Color_Tierra(0x0039628C); // RGB(140, 98, 57)

// Start values of a series' weight and step by field.
void Escala_Paso_Campo(int campo, double& escala, double& paso)
{
    struct Fila {
        int campo;
        double escala, paso;
    };
    // The weight is the height in world units of one unit of the field, so fields with small
    // numbers still get a visible curve. Field 3 with a range of 10 takes 10 * 20 = 200, as much
    // as a range of 200 in a field that isn't listed.
    static const Fila filas[] = {{3, 20, 1},  {4, 20, 1},  {8, 20, 1},  {9, 15, 15},  {10, 40, 1},
                                 {31, 40, 1}, {60, 40, 1}, {11, 70, 10}, {29, 70, 1}, {30, 30, 10},
                                 {78, 30, 10}};
    escala = 1.0;
    paso = 100.0;
    for (const Fila& f : filas)
        if (f.campo == campo) escala = f.escala, paso = f.paso;
}

double Segundos(const TTemps& a, const TTemps& b)
{
    // A null time on either side counts as no difference, which turns an axis without times into
    // one of range 0.
    return a.Es_Nulo() || b.Es_Nulo() ? 0 : TTemps::Diferencia(a, b).Segundos;
}

TTempsUTC Desde_1970(double s)
{
    TTempsUTC t;
    t.Desde_Segundos_1970(s);
    return t;
}

std::string Titulo_Campo(int campo)
{
    DString nombre, unidad;
    Retorna_Nombre_Campo(campo, nombre);
    Retorna_Nombre_Unidad_Campo(campo, unidad);
    return nombre.Std() + " [" + unidad.Std() + "]";
}

// Building a std::string from a null pointer is undefined, so texts that may be null pass through
// here first.
std::string Sin_Nulo(const char* t) { return t ? t : ""; }

} // namespace

// Reads one value by its index over the whole element, which is split into a part and a point
// inside it. On failure v keeps what the caller put there; the callers here start it at 0, so a
// point without a value is drawn at 0. The flag base must match the one used for the range: the X
// axis uses true for both, the curves false for both.
bool Valor_Campo_Elemento(TTrackRutaBase& e, int campo, int i, bool base, double& v)
{
    int elemento = 0, sub = 0;
    if (!e.Descompone_Indice(i, elemento, sub)) return false;
    TValCampo valor;
    if (!e.Retorna_Val_Campo_Punto(campo, elemento, sub, valor, base, false)) return false;
    v = valor.Valor();
    return true;
}

// --- IDCgraficas ---

void IDCgraficas::GetSize(int32_t& ancho, int32_t& alto)
{
    ancho = Ancho;
    alto = Alto;
}

bool IDCgraficas::Mundo_a_Pixel(const vector2D& p, TPointIG& r)
{
    r = TPointIG(int(p.x * Escala_X), int(p.y * Escala_Y + Desplazamiento_Y));
    return true;
}

bool IDCgraficas::Mundo_a_Pixel(const vector2D& p, vector2D& r)
{
    r = vector2D(p.x * Escala_X, p.y * Escala_Y + Desplazamiento_Y);
    return true;
}

bool IDCgraficas::Pixel_a_Mundo(const TPointIG& p, vector2D& r)
{
    r = vector2D(p.x / Escala_X, p.y / Escala_Y);
    return true;
}

// --- TVisualizacionY ---

TVisualizacionY::TVisualizacionY(int campo, TTrackRutaBase* elemento, TEjeXGrafica* eje)
    : Campo(campo), Elemento(elemento), Eje(eje)
{
    Escala_Paso_Campo(campo, Escala, Paso);
}

void TVisualizacionY::Calcula_Rango()
{
    double minimo = 0, maximo = 0;
    const int n = Elemento ? Elemento->Num_Puntos() : 0;
    // The test for n comes first and also covers a null Elemento, which gives n = 0. A ground
    // profile made up only of the unknown mark counts as no data.
    Sin_Datos = n < 1 || !Elemento->Rango_Campo(Campo, minimo, maximo, false, 0, n - 1) ||
                (Campo == Campo_Suelo && minimo == Suelo_Desconocido && maximo == Suelo_Desconocido);
    if (Sin_Datos) minimo = maximo = 0;
    // A maximum on a multiple still gains a step; a negative minimum loses one.
    Maximo = (std::trunc(maximo / Paso) + 1) * Paso;
    // With a step of 100, values from -30 to 250 give Maximo = (2 + 1) * 100 = 300, then -130
    // truncated to -100 as Minimo, so Rango is 400. Truncation goes towards zero, which is why a
    // negative minimum needs the extra step. Rango can't be 0: without data it is one step.
    if (minimo < 0) minimo -= Paso;
    Minimo = std::trunc(minimo / Paso) * Paso;
    Rango = Maximo - Minimo;
}

// --- TGraficasGPS2: construction and series ---

TGraficasGPS2::TGraficasGPS2(TTrackRutaBase* elemento, std::pair<TTemps, TTemps>* seleccion, bool compacta)
    : Compacta(compacta), Elemento(elemento), Seleccion(seleccion), Track_Propio(nullptr)
{
    Autoajuste = compacta || ConfigGPS->Autosize.Valor();
    Inicializa(elemento && elemento->Tipo() == Tipo_Ruta);
    // Ground goes in before altitude because series are painted in list order, which puts the
    // altitude curve on top.
    if (Compacta) {
        Superpuestas = true;
        TCampos c;
        c.Anyadir_Campo(Campo_Suelo);
        c.Anyadir_Campo(Campo_Altitud);
        Pon_Campos_Y(c);
    } else {
        TCampos c;
        c.Lee_Texto(ConfigGPS->Graficas.Valor().c_str());
        Pon_Campos_Y(c);
    }
}

TGraficasGPS2::TGraficasGPS2(const TPolilineaCoords& polilinea) : Track_Propio(nullptr)
{
    Autoajuste = ConfigGPS->Autosize.Valor();
    const bool con_altitudes = int(polilinea.altitudes.size()) == polilinea.puntos.Num();
    for (int i = 0; i < polilinea.puntos.Num(); i++) {
        const TPuntoCoord& c = polilinea.puntos.Elem(i);
        // Altitudes are looked up by i, the index in the polyline, so leaving out an invalid point
        // doesn't shift those of the points after it.
        if (!c.Es_Valido()) continue;
        auto* p = new TPuntVol(&Track_Propio);
        p->Posicion = c;
        // The profile's own altitudes, when it holds one per point, give its curve.
        if (con_altitudes) p->Altitud_GPS = polilinea.altitudes[size_t(i)];
        Track_Propio.Anyadir_Punto(p, -1, false);
    }
    Track_Propio.Recalculate();
    Elemento = &Track_Propio;
    Inicializa(false);
    // Without altitudes no series is set here, and Pinta returns at once until Pon_Campos_Y
    // supplies one.
    if (con_altitudes) {
        TCampos c;
        c.Anyadir_Campo(Campo_Altitud);
        Pon_Campos_Y(c);
    }
}

TGraficasGPS2::~TGraficasGPS2() = default;

// Modo_X is 0 for time and 1 for distance; other values plot against Campo_Eje_X, which is set
// here but not selected. A route takes distance whatever the setting says.
void TGraficasGPS2::Inicializa(bool ruta)
{
    Campo_Eje_X = 35;
    if (ruta) {
        Modo_X = 1;
        return;
    }
    // A negative setting is replaced in the settings themselves, not just for this graph.
    if (ConfigGPS->ParamX_Graficas.Valor() < 0) ConfigGPS->ParamX_Graficas = 1;
    Modo_X = ConfigGPS->ParamX_Graficas.Valor() == 0 ? 0 : 1;
}

// Replaces all series, dropping ids of 0 or less. Each series keeps the address of this object's
// Eje_X, so that member has to stay in place as long as the series live; Calcula_Rango_X therefore
// assigns into it and never swaps it for another.
void TGraficasGPS2::Pon_Campos_Y(const TCampos& campos)
{
    Series.clear();
    for (int i = 0; i < campos.Num(); i++) {
        const int id = campos.Elem(i).id;
        if (id <= 0) continue;
        auto s = std::make_unique<TVisualizacionY>(id, Elemento, &Eje_X);
        s->Color = Color_Basico_Siguiente_No_Blanco();
        Series.push_back(std::move(s));
    }
}

void TGraficasGPS2::Retorna_Campos_Y(TCampos& campos) const
{
    campos.Vacia();
    for (const auto& s : Series) campos.Anyadir_Campo(s->Campo);
}

bool TGraficasGPS2::Misma_Unidad() const
{
    // A lone series has nothing to share a range with, so it counts as not common and keeps its
    // own.
    if (Series.size() < 2) return false;
    const int tipo = Retorna_Tipo_Unidad_Campo(Series[0]->Campo);
    for (const auto& s : Series)
        if (Retorna_Tipo_Unidad_Campo(s->Campo) != tipo) return false;
    return true;
}

// --- Horizontal axis and conversions ---

void TGraficasGPS2::Calcula_Rango_X()
{
    const int n = Elemento ? Elemento->Num_Puntos() : 0;
    // Starting from a fresh axis keeps the offset of a field axis from leaking into time or
    // distance after a change of Modo_X.
    Eje_X = TEjeXGrafica();
    if (Modo_X == 0) {
        if (n > 0 && !Elemento->Horas_No_Validas()) {
            Eje_X.Inicio = Elemento->Hora_Punto(0);
            Eje_X.Final = Elemento->Hora_Punto(n - 1);
        }
        Eje_X.Rango = Segundos(Eje_X.Final, Eje_X.Inicio);
    } else if (Modo_X == 1) {
        Eje_X.Rango = n > 0 ? Elemento->Retorna_Distancia_Total() : 0;
    } else {
        double minimo = 0, maximo = 0;
        if (n > 0 && Elemento->Rango_Campo(Campo_Eje_X, minimo, maximo, true, 0, n - 1)) {
            Eje_X.Rango = maximo - minimo;
            // Field values are plotted from their minimum: on an axis from 200 to 500, the value
            // 350 lies 150 from the origin.
            Eje_X.Desplazamiento = minimo;
        }
    }
}

// The distance of a point from the start of the axis, in seconds, base distance units or base
// units of the field. It relies on Calcula_Rango_X having run for the current Modo_X.
double TGraficasGPS2::Valor_X_Punto(int i)
{
    if (Modo_X == 0) return Segundos(Elemento->Hora_Punto(i), Eje_X.Inicio);
    if (Modo_X == 1) return Elemento->Distancia_Punto(i) - Eje_X.Desplazamiento;
    double v = 0;
    Valor_Campo_Elemento(*Elemento, Campo_Eje_X, i, true, v);
    return v - Eje_X.Desplazamiento;
}

// Undoes the scale and then the left margin: with Escala_X 0.5 and a margin of 40 pixels, Origen_X
// is 80, so pixel 140 means 280 - 80 = 200 seconds after the start. When no time can be found, as
// on a field axis, t is left untouched.
void TGraficasGPS2::Pixel_a_Tiempo(int px, TTemps& t)
{
    const double d = px / Superficie.Escala_X - Origen_X;
    if (Modo_X == 0) {
        if (Eje_X.Inicio.Es_Nulo()) return;
        t = Eje_X.Inicio;
        t.Suma_Segundos(TDifTemps(d));
    } else if (Modo_X == 1 && Elemento) {
        // Distances are searched from the first point for the one that reaches d. A pixel left of
        // the axis ends at point 0, one past the end at the last point.
        const int n = Elemento->Num_Puntos();
        int i = 0;
        while (i < n - 1 && Elemento->Distancia_Punto(i) < d + Eje_X.Desplazamiento) i++;
        if (Elemento->Existe_Punto(i)) t = Elemento->Hora_Punto(i);
    }
}

int TGraficasGPS2::Tiempo_a_Pixel(const TTemps& t)
{
    // Outside the time axis there is no offset to compute, so the result is the pixel of the
    // origin.
    const double s = Modo_X == 0 ? Segundos(t, Eje_X.Inicio) : 0;
    return int((Origen_X + s) * Superficie.Escala_X);
}

double TGraficasGPS2::Distancia_a_Pixel(double metros)
{
    return (Origen_X + metros - Eje_X.Desplazamiento) * Superficie.Escala_X;
}

// Uses the range and weight of the first series alone, so with several bands or unlike units the
// row is only valid for that one. Rows grow downwards, hence the subtraction from Base.
double TGraficasGPS2::Valor_a_Pixel_Y(double v)
{
    if (Series.empty()) return 0;
    const TVisualizacionY& s = *Series[0];
    return (s.Base - (v - s.Minimo) * s.Escala) * Superficie.Escala_Y + Superficie.Desplazamiento_Y;
}

// Truncates just as the integer Mundo_a_Pixel does, so axes and curve points with the same world
// position share a pixel.
int TGraficasGPS2::X_Pixel(double x) const { return int(x * Superficie.Escala_X); }
int TGraficasGPS2::Y_Pixel(double y) const { return int(y * Superficie.Escala_Y + Superficie.Desplazamiento_Y); }

// --- Painting ---

void TGraficasGPS2::Fuente_Graficas(int escapamiento)
{
    TLogFont lf = ConfigGPS->Graficas_Fuente.LogFont();
    lf.lfHeight *= std::max(1, Superficie.Factor());
    // Both angles are in tenths of a degree, so 900 is a quarter turn. The font is built anew from
    // the settings on each call, so the size factor never accumulates.
    lf.lfEscapement = lf.lfOrientation = escapamiento;
    Superficie.SetFontIndirect(lf);
}

// Room for the widest number of the axis plus, outside the compact form, the turned title. A text
// 30 wide and 16 high at factor 1 gives int(33 + 8) = 41, plus int(19.2) = 19, so 60. Minimo and
// Rango must be final before this is called.
int TGraficasGPS2::Ancho_Etiquetas_Y(const TVisualizacionY& s)
{
    const double m = std::max(std::fabs(s.Minimo + s.Rango), std::fabs(s.Minimo));
    char t[32];
    std::snprintf(t, sizeof t, "%d", int(m));
    const TSizeIG e = Superficie.GetTextExtent(t);
    int ancho = int(e.cx * 1.1 + 8 * std::max(1, Superficie.Factor()));
    if (!Compacta) ancho += int(e.cy * 1.2);
    return ancho;
}

void TGraficasGPS2::Pinta(TSizeIG& size)
{
    if (Series.empty()) return;
    IDCgraficas& dc = Superficie;
    if (!Compacta) Fuente_Graficas(0);
    // The setting is read just once, while Estilo is still -1; a later change of it doesn't reach
    // this object by itself.
    if (Estilo == -1) Estilo = Compacta ? 0 : ConfigGPS->Estilo.Valor();
    dc.Escala_Y = 1;
    dc.Desplazamiento_Y = 0;
    dc.Escala_X = 1;
    const int h = dc.GetTextExtent("W").cy;
    dc.Alto_Texto = h;

    for (auto& s : Series) s->Calcula_Rango();
    const bool comun = Superpuestas && Misma_Unidad();
    if (comun) {
        // A series without data takes the others' range and widens none.
        double minimo = 1e300, maximo = -1e300;
        for (auto& s : Series)
            if (!s->Sin_Datos) minimo = std::min(minimo, s->Minimo), maximo = std::max(maximo, s->Maximo);
        // If no series had data the limits are still crossed, and the first series lends its
        // one-step range.
        if (minimo > maximo) minimo = Series[0]->Minimo, maximo = Series[0]->Maximo;
        for (auto& s : Series) s->Minimo = minimo, s->Maximo = maximo, s->Rango = maximo - minimo;
    }
    // Labels are centred on their row, so half a text line must stay free above the top one. A
    // text height of 16 gives 10, or 28 with the label row.
    const int T = h / 2 + 2 + (Fila_Etiquetas ? h + 2 : 0);
    Margen_Izquierdo = 4.0;
    double C = 0;
    if (Superpuestas) {
        // Overlaid series stand on one base line, C below the top, where C is the height of the
        // tallest. Axes sit side by side, each pushing the margin further right; with a common
        // unit one label width serves them all.
        for (auto& s : Series) C = std::max(C, std::trunc(s->Escala * s->Rango));
        if (comun) Margen_Izquierdo += Ancho_Etiquetas_Y(*Series[0]);
        for (auto& s : Series) {
            if (!comun) Margen_Izquierdo += Ancho_Etiquetas_Y(*s);
            s->Pos_Eje = Margen_Izquierdo;
            s->Base = C;
        }
    } else {
        int ancho = 4;
        double suma = 0;
        for (auto& s : Series) ancho = std::max(ancho, Ancho_Etiquetas_Y(*s)), suma += s->Escala * s->Rango;
        Margen_Izquierdo = ancho;
        // The mean height is given to each band, which leaves the total as it was. Bands of 200
        // and 400 both become 300, with weights multiplied by 1.5 and 0.75. Escala is changed in
        // place, so a repaint with the same ranges finds them already equal.
        const double A = suma / double(Series.size());
        for (auto& s : Series) {
            // Every band gets the same height.
            if (Autoajuste && s->Escala * s->Rango > 0) s->Escala *= A / (s->Escala * s->Rango);
            C += s->Escala * s->Rango;
            s->Pos_Eje = Margen_Izquierdo;
            s->Base = C;
        }
    }
    // Pixels under a band for its X axis: about one line of text in the compact form, twice that
    // when a title goes below the labels. These gaps are in pixels and therefore stay out of C.
    const double G = (h * 1.4 + 8) * (Compacta ? 1 : 2);
    const int huecos = int(G) * (Superpuestas ? 1 : int(Series.size()));
    Calcula_Rango_X();
    if (Autoajuste) {
        const double alto = std::max(10, dc.Alto - (huecos + T));
        // Guards the division below.
        if (std::fabs(C) < 0.00001) C = 0.001;
        dc.Escala_Y = alto / C;
        const double ancho = std::max(10.0, dc.Ancho - Margen_Izquierdo - Margen_Derecho);
        // The added 1 keeps the division valid for a range of 0. With 720 pixels free and a range
        // of 3599 seconds, a second takes 0.2 pixels.
        dc.Escala_X = ancho / (Eje_X.Rango + 1);
    } else {
        dc.Escala_X = dc.Escala_Y = dc.Escala_Fija;
    }
    // Stored in world units, so that multiplying by Escala_X gives the margin back in pixels.
    Origen_X = Margen_Izquierdo / dc.Escala_X;
    dc.Desplazamiento_Y = T;
    // Moves each band down by the gaps above it. This has to wait for Escala_Y, which turns the
    // gap from pixels into world units: a gap of 60.8 at scale 0.5 is 121.6, so the bands move by
    // 0, 121 and 243.
    if (!Superpuestas)
        for (size_t i = 0; i < Series.size(); i++) Series[i]->Base += std::trunc(G / dc.Escala_Y * double(i));

    const bool suelo = ConfigGPS->Draw_LandAltitude_Graph.Valor();
    nombres_pintados_ = false;
    // A series refused here still gets its axis; only the curve is left out.
    auto dibujada = [&](const TVisualizacionY& s) { return !s.Sin_Datos && (s.Campo != Campo_Suelo || suelo); };
    for (auto& s : Series)
        if (dibujada(*s)) Pinta_Serie(*s, Estilo, int(Origen_X));
    Pinta_Ejes(G);
    // The selection goes last, over curves and axes, as a second pass with style 100.
    if (Seleccion && !Seleccion->first.Es_Nulo())
        for (auto& s : Series)
            if (dibujada(*s)) Pinta_Serie(*s, 100, int(Origen_X));
    // The extent really used. With Autoajuste off the scale is fixed, so this can be larger than
    // the surface.
    size.cx = int(Margen_Izquierdo + Eje_X.Rango * dc.Escala_X);
    size.cy = int(T + C * dc.Escala_Y + huecos);
}

// Style 1 fills under the curve, 3 does so in the earth colour, and 100 draws only the selected
// stretch in blue with a thicker pen. The style tests come after the compact colours so that they
// win over them.
void TGraficasGPS2::Pinta_Serie(TVisualizacionY& s, int estilo, int origen)
{
    IDCgraficas& dc = Superficie;
    const int n = Elemento ? Elemento->Num_Puntos() : 0;
    if (n < 1) return;
    // Null for an element that isn't a TVolGPS; such an element gets no colour ramp.
    TVolGPS* vol = dynamic_cast<TVolGPS*>(Elemento);
    TColorIG pluma = Superpuestas ? TColorIG(s.Color) : ColorIG_Black(), relleno = ColorIG_DarkGreen();
    int ancho = 1;
    bool rellena = estilo == 1;
    if (Compacta) {
        TValCampo c;
        pluma = Elemento->Retorna_Val_Campo_Global(169, c, true, false)
                    ? TColorIG(uint32_t(c.Valor()))
                    : TColorIG(vol ? vol->Color : Elemento->Color_Ruta);
        if (s.Campo == Campo_Suelo) pluma = ColorIG_Brown(), relleno = Color_Tierra;
    }
    if (estilo == 100) pluma = ColorIG_Black(), ancho = 2, relleno = ColorIG_Blue(), rellena = true;
    if (estilo == 3) pluma = ColorIG_Black(), relleno = Color_Tierra, rellena = true;

    // Segment colours from the track's colour ramp, each from the previous point's value.
    const int colorear = ConfigGPS->Colorear.Valor();
    const bool rampa = vol && vol->Colores_Valor && colorear >= 0 && estilo != 100;

    int primero = 0, ultimo = n - 1;
    if (estilo == 100) {
        // When the search gives no point, a time after the last point selects the last one and
        // other times the first, which clips a selection reaching past the track.
        auto indice = [&](const TTemps& t) {
            const int i = Elemento->Busca_Punto_Hora(TTempsUTC(t), true);
            return i >= 0 ? i : (t > Elemento->Hora_Punto(n - 1) ? n - 1 : 0);
        };
        primero = indice(Seleccion->first);
        ultimo = indice(Seleccion->second);
    }
    std::vector<TPointIG> puntos;
    std::vector<TColorIG> colores;
    std::vector<int> indices;
    puntos.reserve(size_t(ultimo - primero + 3));
    double anterior = 0;
    for (int i = primero; i <= ultimo; i++) {
        double v = 0;
        Valor_Campo_Elemento(*Elemento, s.Campo, i, false, v);
        TPointIG p;
        dc.Mundo_a_Pixel(vector2D(origen + Valor_X_Punto(i), s.Base - s.Escala * (v - s.Minimo)), p);
        puntos.push_back(p);
        indices.push_back(i);
        if (rampa) {
            double c = 0;
            Valor_Campo_Elemento(*Elemento, colorear, i, false, c);
            // The first point has no predecessor and uses its own value, which keeps one colour
            // per point.
            colores.push_back(TColorIG(vol->Colores_Valor->Retorna_Color(i == primero ? c : anterior).color));
            anterior = c;
        }
    }
    if (rellena && !puntos.empty()) {
        // The two corners on the base line go into a copy, because the curve and the name labels
        // still need the bare points.
        std::vector<TPointIG> poligono = puntos;
        poligono.push_back(TPointIG(puntos.back().x, Y_Pixel(s.Base)));
        poligono.push_back(TPointIG(puntos.front().x, Y_Pixel(s.Base)));
        dc.SetPen(pluma, ancho, Pluma_Solida);
        dc.SetBrush(relleno);
        dc.Polygon(poligono.data(), int(poligono.size()));
    }
    dc.SetPen(pluma, ancho, Pluma_Solida);
    if (rampa)
        dc.Pinta_Polilinea(puntos.data(), int(puntos.size()), colores.data(), ancho);
    else
        dc.Polyline(puntos.data(), int(puntos.size()));
    // One label row: the names go with the first series drawn.
    if (estilo != 100 && !nombres_pintados_) {
        Pinta_Nombres(puntos, indices);
        nombres_pintados_ = true;
    }
}

// Labels at the points where a named stretch starts, skipping those that would
// overlap the previous label.
void TGraficasGPS2::Pinta_Nombres(const std::vector<TPointIG>& puntos, const std::vector<int>& indices)
{
    if (!Elemento->Hay_Tramos_Con_Nombre()) return;
    IDCgraficas& dc = Superficie;
    const int fila = dc.Alto_Texto / 2;
    int fin = 0;
    std::string previo;
    for (size_t k = 0; k < puntos.size(); k++) {
        const std::string nombre = Sin_Nulo(Elemento->Nombre_Tramo_Punto(indices[k]));
        const bool nuevo = nombre != previo;
        // Updated before the label can be skipped, so a name that found no room isn't tried again
        // at the next point. An unnamed stretch clears it, and the same name after such a gap
        // counts as new.
        previo = nombre;
        if (!nuevo || nombre.empty() || puntos[k].x <= fin) continue;
        const TPointIG& p = puntos[k];
        dc.SetPen(ColorIG_Black(), 1, Pluma_Solida);
        // A leader from 5 pixels above the curve up to the label row, with a short arm to the
        // text.
        dc.Linea(p.x, p.y - 5, p.x, fila);
        dc.Linea(p.x, fila, p.x + 10, fila);
        dc.SetBkMode(Fondo_Opaco);
        dc.SetBkColor(ColorIG_White());
        dc.TextOut(p.x + 11, 1, nombre.c_str());
        dc.SetBkMode(Fondo_Transparente);
        fin = p.x + 11 + dc.GetTextExtent(nombre.c_str()).cx;
    }
}

void TGraficasGPS2::Pinta_Ejes(double gap)
{
    IDCgraficas& dc = Superficie;
    dc.SetBkMode(Fondo_Transparente);
    // Overlaid axes may each have their own scale, so grid lines would fit only one of them; they
    // are drawn only when a band has a single series.
    const bool rejilla = Series.size() == 1 || !Superpuestas;
    for (size_t i = 0; i < Series.size(); i++) {
        TVisualizacionY& s = *Series[i];
        Pinta_Eje_Y(s, rejilla);
        // Overlaid series share the X axis, which is drawn once with the last of them.
        if (Superpuestas && i + 1 < Series.size()) continue;
        // The grid of a lower band stops one gap below the base of the band above, clear of that
        // band's labels and title.
        const double arriba = Superpuestas || i == 0 ? 0 : Series[i - 1]->Base + gap / dc.Escala_Y;
        Pinta_Eje_X(vector2D(Origen_X, s.Base), vector2D(Origen_X + Eje_X.Rango, s.Base), arriba, rejilla);
    }
}

void TGraficasGPS2::Pinta_Eje_Y(TVisualizacionY& s, bool rejilla)
{
    IDCgraficas& dc = Superficie;
    const int f = std::max(1, dc.Factor());
    const double X = s.Pos_Eje / dc.Escala_X;
    dc.SetPen(ColorIG_Black(), 1, Pluma_Solida);
    const int x = X_Pixel(X);
    const int abajo = Y_Pixel(s.Base), arriba = Y_Pixel(s.Base - s.Rango * s.Escala);
    dc.Linea(x, abajo, x, arriba);
    if (!Compacta) {
        // The title turned a quarter, centred on the band, left of the labels.
        const std::string titulo = Titulo_Campo(s.Campo);
        // Measured before the font is turned, and the level font is put back afterwards, because
        // the labels below are measured and drawn with it.
        const int etiquetas = Ancho_Etiquetas_Y(s);
        Fuente_Graficas(900);
        const int w = dc.GetTextExtent(titulo.c_str()).cx;
        // Turned text runs upwards from its start. For a band between rows 300 and 100 and a title
        // 80 long, it starts at row 240 and ends at 160.
        dc.TextOut(x - etiquetas, (abajo + arriba) / 2 + w / 2, titulo.c_str());
        Fuente_Graficas(0);
    }
    double paso = s.Paso;
    double v = s.Minimo;
    const bool tiempo = Retorna_Tipo_Unidad_Campo(s.Campo) == Tipo_Unidad_Tiempo;
    if (tiempo) {
        // As many labels as fit by text height. A band of 180 pixels with text 16 high holds 10,
        // so a range of 7200 seconds asks for 720 and gets a step of 1800.
        const int n = std::max(1, (abajo - arriba) / (dc.Alto_Texto + 2));
        paso = Paso_Tiempo_Eje(s.Rango / n).Paso;
        // Labels start at the rounded time; rows stay those of the curve's minimum.
        TTempsUTC t = Desde_1970(s.Minimo);
        Redondea_Tiempo_Eje(t, paso);
        v = t.A_Segundos_1970();
    }
    const int derecha = X_Pixel(Origen_X + Eje_X.Rango);
    int previa = 0;
    bool primera = true;
    s.Etiquetas.clear();
    // The limit on k and the test of paso keep a bad step from looping without end.
    for (int k = 0; k < 100000 && paso > 0; k++) {
        const double e = std::trunc(v);
        if (s.Minimo + s.Rango < e) break;
        v = e + paso;
        // A start time rounded down may fall below the curve's minimum; v has already moved on, so
        // skipping is enough.
        if (e < s.Minimo) continue;
        const int fila = Y_Pixel(std::trunc(s.Base - (e - s.Minimo) * s.Escala));
        dc.SetPen(ColorIG_Black(), 1, Pluma_Solida);
        dc.Linea(x, fila, x - 4 * f, fila);
        char texto[32];
        if (tiempo) {
            const TTempsUTC t = Desde_1970(e);
            std::snprintf(texto, sizeof texto, "%02d:%02d:%02d", int(t.Hora), int(t.Minuto), int(t.Segundos));
        } else {
            std::snprintf(texto, sizeof texto, "%d", int(e));
        }
        const int top = fila - dc.Alto_Texto / 2;
        // Ticks are drawn for each step, but a number is left out when it would touch the previous
        // one. Time labels skip this test, since their step was chosen to fit.
        if (primera || std::abs(top - previa) > dc.Alto_Texto || tiempo) {
            dc.TextOut(x - 8 * f - dc.GetTextExtent(texto).cx, top, texto);
            s.Etiquetas.push_back(e);
            previa = top;
            primera = false;
        }
        // Grid lines fall on multiples of 500 that are also steps: with a step of 100 on every
        // fifth, with a step of 15 only on multiples of 1500.
        if (rejilla && std::fmod(e, 500.0) == 0) {
            dc.SetPen(ColorIG_Black(), 1, Pluma_Puntos);
            dc.Linea(x, fila, derecha, fila);
        }
    }
    dc.SetPen(ColorIG_Black(), 1, Pluma_Solida);
}

void TGraficasGPS2::Pinta_Eje_X(const vector2D& a, const vector2D& b, double arriba, bool rejilla)
{
    IDCgraficas& dc = Superficie;
    const int f = std::max(1, dc.Factor());
    // Cleared on each call, so with stacked bands it holds the marks of the last band.
    Marcas_X.clear();
    TPointIG pa, pb;
    dc.Mundo_a_Pixel(a, pa);
    dc.Mundo_a_Pixel(b, pb);
    dc.SetPen(ColorIG_Black(), 1, Pluma_Solida);
    dc.Linea(pa, pb);
    const double L = std::abs(pb.x - pa.x);
    const int pie = pa.y + 5 * f, fila = pa.y + 10 * f, tope = Y_Pixel(arriba);
    auto marca = [&](double x_mundo, const char* texto, int estilo_rejilla) {
        const int x = X_Pixel(x_mundo);
        dc.SetPen(ColorIG_Black(), 1, Pluma_Solida);
        dc.Linea(x, pa.y, x, pie);
        dc.TextOut(x, fila, texto);
        if (estilo_rejilla >= 0) {
            dc.SetPen(ColorIG_Black(), 1, estilo_rejilla);
            dc.Linea(x, pa.y, x, tope);
        }
    };
    if (Modo_X == 0) {
        if (!Eje_X.Inicio.Es_Nulo()) {
            // One mark for each 32 pixels. An axis of 640 pixels has room for 20, so 7200 seconds
            // ask for 360 and get steps of 600 with main marks at 3600.
            const int n = std::max(1, int(L * 0.03125));
            const TPasoTiempo p = Paso_Tiempo_Eje(Eje_X.Rango / n);
            Paso_X = p.Paso;
            Principal_X = p.Principal;
            TTempsUTC t = Eje_X.Inicio;
            Redondea_Tiempo_Eje(t, p.Paso);
            for (int k = 0; k < 100000 && t < Eje_X.Final; k++, t.Suma_Segundos(TDifTemps(p.Paso))) {
                // Rounding may have put the first mark before the track starts.
                if (t < Eje_X.Inicio) continue;
                Marcas_X.push_back(t.A_Segundos_1970());
                const bool mayor = p.Principal > 0 && Es_Marca_Principal(t, p.Principal);
                TTempsLocal local;
                // Only the label is in the PC's time zone; position, main mark test and Marcas_X
                // stay in UTC.
                TTemps::Resta_Zona_Horaria(t, local, Zona_Horaria_PC);
                DString texto;
                // A main mark is labelled by its larger unit: with steps of 600, ten o'clock reads
                // "10h" and twenty past reads "20".
                Etiqueta_Tiempo_Eje(local, mayor ? p.Principal : p.Paso, mayor, texto);
                marca(a.x + Segundos(t, Eje_X.Inicio), texto.c_str(), rejilla ? (mayor ? Pluma_Rayas : Pluma_Puntos) : -1);
            }
        }
    } else {
        const int tipo = Modo_X == 1 ? Tipo_Unidad_Distancia : Retorna_Tipo_Unidad_Campo(Campo_Eje_X);
        // u is user units per base unit and s0 the base length of one user unit, the smallest step
        // allowed since labels are whole numbers. With u = 0.001 and s0 = 1000, a range of 42000
        // with room for 40 labels gives o = 1050, which rounds up to steps of 2000.
        const double u = TUnidades::Convierte_a_Usuario(1.0, tipo), s0 = 1 / u;
        char texto[32];
        std::snprintf(texto, sizeof texto, "%d", int(Eje_X.Rango * u));
        const int w = dc.GetTextExtent(texto).cx;
        const int n = std::max(1, int(L / (w + 1)));
        const double o = Eje_X.Rango / n;
        const double paso = s0 >= o ? s0 : Paso_Redondo(o);
        Paso_X = paso;
        Principal_X = 0;
        for (int k = 0; k < 100000; k++) {
            // Marks are multiples of the step counted from zero, not from the axis start. An axis
            // from 250 to 550 with step 100 gets 300, 400 and 500.
            const double v = k * paso;
            if (v >= Eje_X.Rango + Eje_X.Desplazamiento) break;
            if (v < Eje_X.Desplazamiento) continue;
            Marcas_X.push_back(v);
            std::snprintf(texto, sizeof texto, "%d", int(v * u));
            marca(a.x + v - Eje_X.Desplazamiento, texto, -1);
        }
    }
    if (!Compacta) {
        std::string titulo;
        if (Modo_X == 0)
            titulo = Sin_Nulo(IdiomaVuelos.Texto(113));
        else if (Modo_X == 1)
            titulo = Sin_Nulo(IdiomaGPS.Texto(7)) + " [" + TUnidades::Retorna_Nombre_Usuario(Tipo_Unidad_Distancia) + "]";
        else {
            DString nombre;
            Retorna_Nombre_Campo(Campo_Eje_X, nombre);
            titulo = nombre.Std() + " [" +
                     TUnidades::Retorna_Nombre_Usuario(Retorna_Tipo_Unidad_Campo(Campo_Eje_X)) + "]";
        }
        const TSizeIG e = dc.GetTextExtent(titulo.c_str());
        dc.TextOut((pa.x + pb.x) / 2 - e.cx / 2, fila + e.cy, titulo.c_str());
    }
    dc.SetPen(ColorIG_Black(), 1, Pluma_Solida);
}

// --- Axis rules ---

TPasoTiempo TGraficasGPS2::Paso_Tiempo_Eje(double bruto)
{
    struct Fila {
        double debajo, paso, principal;
    };
    // The first row whose limit is above the raw step wins, so the step is never finer than asked:
    // 90 gives 300, and exactly 5 gives 60. A main interval of 0 means there are no main marks.
    static const Fila filas[] = {{1, 1, 60},          {5, 5, 60},          {60, 60, 3600},
                                 {300, 300, 3600},    {600, 600, 3600},    {1800, 1800, 86400},
                                 {3600, 3600, 86400}, {86400, 86400, 0},   {2592000, 2592000, 0}};
    for (const Fila& f : filas)
        if (bruto < f.debajo) return {f.paso, f.principal};
    return {31536000, 0};
}

void TGraficasGPS2::Redondea_Tiempo_Eje(TTemps& t, double d)
{
    // Year steps start on the first of January and need none of the finer rounding below.
    if (d > 5184000) {
        t.Dia = t.Mes = 1;
        t.Hora = t.Minuto = 0;
        t.Segundos = 0;
        return;
    }
    // The tests aren't exclusive: a coarse step passes through the finer ones too, which then find
    // zeros. 10:37:42 becomes 10:00:00 for a step of 3600, 10:35:00 for 300 and 10:37:40 for 5.
    if (d > 172800) t.Dia = 1, t.Hora = t.Minuto = 0, t.Segundos = 0;
    if (d > 7200) t.Hora = t.Minuto = 0, t.Segundos = 0;
    if (d > 600) t.Minuto = 0, t.Segundos = 0;
    if (d > 120) t.Minuto = t.Minuto / 5 * 5, t.Segundos = 0;
    if (d > 30) t.Segundos = 0;
    if (d > 2) t.Segundos = std::trunc(t.Segundos / 5) * 5;
    t.Segundos = std::trunc(t.Segundos);
}

// Picks the unit by the same limits as Redondea_Tiempo_Eje, apart from the finest, so a label
// shows the part of the time that changes from mark to mark. The text is appended, so the caller
// passes an empty one.
void TGraficasGPS2::Etiqueta_Tiempo_Eje(const TTemps& t, double d, bool letra, DString& texto)
{
    char b[32];
    if (d > 5184000)
        std::snprintf(b, sizeof b, "%d", int(t.Anyo));
    else if (d > 172800)
        std::snprintf(b, sizeof b, "%d-%d", int(t.Mes), int(t.Anyo));
    else if (d > 7200)
        std::snprintf(b, sizeof b, "%02d-%02d-%02d", int(t.Dia), int(t.Mes), int(t.Anyo) % 100);
    else if (d > 600)
        std::snprintf(b, sizeof b, "%d%s", int(t.Hora), letra ? "h" : "");
    else if (d > 30)
        std::snprintf(b, sizeof b, "%d%s", int(t.Minuto), letra ? "m" : "");
    else
        std::snprintf(b, sizeof b, "%d", int(t.Segundos));
    texto += b;
}

// True when the time of day is a whole multiple of principal: 11:00:00 over 3600 is 11, while
// 11:10:00 is 11.17 and fails. Midnight and intervals of a day or more don't count as main marks.
bool TGraficasGPS2::Es_Marca_Principal(const TTemps& t, double principal)
{
    if (principal >= 86400) return false;
    const double s = t.Hora * 3600.0 + t.Minuto * 60.0 + t.Segundos;
    if (s < 1) return false;
    const double q = s / principal;
    return q - std::floor(q) < 0.0001;
}

// Rounds up to 1, 2 or 5 times a power of ten, and never below 1: 37 gives 50, 70 gives 100 and
// 0.4 gives 1. The small margins keep an exact 20 from jumping to 50 through rounding error.
double TGraficasGPS2::Paso_Redondo(double x)
{
    if (x < 1) return 1;
    const double b = std::pow(10.0, std::trunc(std::log10(x)));
    const double r = x / b;
    return r < 1.001 ? b : r < 2.001 ? 2 * b : r < 5.001 ? 5 * b : 10 * b;
}
