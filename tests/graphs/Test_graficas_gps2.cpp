// The self-painted graphs over an element of given values: axis ranges, overlaid
// and stacked layouts, the time and distance axes, the pixel conversions, the
// selection, the bar charts and the redraw rule of the lower-panel profile.
#include "app/settings/Config.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Track_ruta_base.h"
#include "drawing/Colores_idc.h"
#include "drawing/Imagen_ig.h"
#include "graphs/Graficas_barras.h"
#include "graphs/Graficas_inferior.h"
#include "graphs/Graficas_gps2.h"
#include "platform/gdi/Gdi_contexto.h"

#include <gtest/gtest.h>

#include <QImage>

#include <map>

namespace {

// A line of points a second and ten metres apart, or at the given times, whose
// fields take the values given per field id (display and base units alike).
class TElementoPrueba : public TTrackRutaBase {
public:
    // Point times run from 1.5e9 s after 1970, one second apart. A test that replaces horas must
    // give it n entries, because Hora_Punto indexes it without a check.
    explicit TElementoPrueba(int n, uint8_t tipo = Tipo_Track) : TTrackRutaBase(tipo, nullptr), n_(n)
    {
        for (int i = 0; i < n; i++) horas.push_back(1.5e9 + i);
    }
    // A field missing here counts as one the element does not have. A short list repeats along the
    // points, so {1000, 1400} alternates over 50 points. A list must not be empty: the reads take
    // the index modulo its size and the range dereferences its minimum.
    std::map<int, std::vector<double>> valores;
    std::vector<double> horas;
    double metros = 10;

    // One more point, as a live track grows.
    void Crece()
    {
        // The new time comes from the last one, so there must be at least one point. horas and n_
        // grow together, or Hora_Punto would read past the end.
        horas.push_back(horas.back() + 1);
        n_++;
    }

    int Num_Puntos() override { return n_; }
    bool Existe_Punto(int i) override { return i >= 0 && i < n_; }
    bool Horas_No_Validas() override { return false; }
    TTempsUTC Hora_Punto(int i) override
    {
        TTempsUTC t;
        t.Desde_Segundos_1970(horas[size_t(i)]);
        return t;
    }
    // Gives the first point at or after the time. Past the last point it gives that last point
    // when cualquiera is set, else -1.
    int Busca_Punto_Hora(const TTempsUTC& t, bool cualquiera) override
    {
        for (int i = 0; i < n_; i++)
            if (horas[size_t(i)] >= t.A_Segundos_1970()) return i;
        return cualquiera ? n_ - 1 : -1;
    }
    // Counts the gaps, not the points: 5 points 100 m apart give 400 m.
    double Retorna_Distancia_Total() override { return (n_ - 1) * metros; }
    double Distancia_Punto(int i) override { return i * metros; }
    // The whole line is one segment, number 0. The comma operator fills both outputs even when the
    // index is out of range; only the result tells whether the point exists.
    bool Descompone_Indice(int i, int& e, int& s) override { return e = 0, s = i, Existe_Punto(i); }
    bool Retorna_Val_Campo_Punto(int id, int, int i, TValCampo& v, bool, bool) override
    {
        auto it = valores.find(id);
        if (it == valores.end() || !Existe_Punto(i)) return false;
        v.valor = it->second[size_t(i) % it->second.size()];
        return true;
    }
    // Takes the extremes of the whole value list and ignores the point limits passed in, so a
    // value beyond the last point would still count.
    bool Rango_Campo(int id, double& minimo, double& maximo, bool, int, int) override
    {
        auto it = valores.find(id);
        if (it == valores.end()) return false;
        minimo = *std::min_element(it->second.begin(), it->second.end());
        maximo = *std::max_element(it->second.begin(), it->second.end());
        return true;
    }
    bool Punto_Mas_Cercano(int, const TPuntoCoord&, TDatosBuscaPolilinea&) override { return false; }

private:
    int n_;
};

// The order of the ids is the order of g.Series, which the tests rely on when they index it.
void Pon_Campos(TGraficasGPS2& g, std::initializer_list<int> ids)
{
    TCampos c;
    for (int id : ids) c.Anyadir_Campo(id);
    g.Pon_Campos_Y(c);
}

// Paints the graph into a white image of the size.
QImage Pinta(TGraficasGPS2& g, int ancho = 900, int alto = 300)
{
    TImagenIG im;
    EXPECT_TRUE(im.Crea(ancho, alto, -1));
    g.Superficie.SetHDC(im.Retorna_HDC());
    // The size is given by hand to match the image, and the white fill lets tests count what the
    // graph itself painted.
    g.Superficie.Ancho = ancho;
    g.Superficie.Alto = alto;
    g.Superficie.Borra(ColorIG_White());
    TSizeIG size;
    g.Pinta(size);
    // The image dies with this function while the graph lives on, so the graph must let go of its
    // device context first. The returned picture is a copy for the same reason.
    g.Superficie.SetHDC(nullptr);
    return im.bitmap.Imagen()->Qimage().copy();
}

TTempsUTC Hora(int a, int m, int d, int h, int mi, int s) { return TTempsUTC(a, m, d, h, mi, s); }

class GraficasGPS2 : public ::testing::Test {
protected:
    // The configuration and the field catalogue are global and made once for the suite. SetUp then
    // puts back the settings the graphs depend on before each test, so the tests do not depend on
    // their order.
    static void SetUpTestSuite()
    {
        Crea_Config_Global();
        Instala_Catalogo_Campos();
    }
    void SetUp() override
    {
        ConfigGPS->ParamX_Graficas = 0;
        ConfigGPS->Graficas = "6,";
        ConfigGPS->Autosize = true;
        ConfigGPS->Estilo = 0;
    }
};

} // namespace

TEST_F(GraficasGPS2, Rango_Redondeado_Al_Paso)
{
    // Expected limits go outward to a step: 250 to 990 becomes 200 to 1000, and -3.5 to 0 becomes
    // -4 to 1, as 0 is itself a multiple. A minimum of 0 stays at 0, and a flat {0, 0} still gets
    // a span of 100, so the scale has no zero range to divide by.
    struct Caso {
        int campo;
        std::vector<double> valores;
        double minimo, maximo;
    } casos[] = {
        {6, {0, 500, 1000}, 0, 1100}, // a maximum on a multiple gains a step
        {6, {0, 0}, 0, 100},
        {3, {-4, 2}, -5, 3}, // a negative minimum loses a step
        {3, {-3.5, 0}, -4, 1},
        {6, {250, 990}, 200, 1000},
        {9, {10, 40}, 0, 45},
    };
    for (const Caso& c : casos) {
        TElementoPrueba e(3);
        e.valores[c.campo] = c.valores;
        TEjeXGrafica eje;
        TVisualizacionY s(c.campo, &e, &eje);
        s.Calcula_Rango();
        EXPECT_EQ(s.Minimo, c.minimo) << c.campo << " " << c.valores[0];
        EXPECT_EQ(s.Maximo, c.maximo) << c.campo << " " << c.valores[0];
        // Rango must follow the rounded limits, not the raw values.
        EXPECT_EQ(s.Rango, c.maximo - c.minimo);
    }
}

TEST_F(GraficasGPS2, Superpuestas_Comparten_Rango_Solo_Con_La_Misma_Unidad)
{
    TElementoPrueba e(50);
    e.valores[6] = {1000, 1400};
    e.valores[12] = {300, 800};
    e.valores[3] = {2, 9};
    TGraficasGPS2 g(&e, nullptr, false);
    g.Superpuestas = true;
    Pon_Campos(g, {6, 12});
    Pinta(g);
    // Both series take the union of their ranges: 300 comes from field 12, and 1400 from field 6
    // is a multiple of 100 and so rises to 1500. One range needs one axis, hence the equal
    // positions.
    EXPECT_EQ(g.Series[0]->Minimo, 300);
    EXPECT_EQ(g.Series[1]->Maximo, 1500);
    EXPECT_EQ(g.Series[0]->Pos_Eje, g.Series[1]->Pos_Eje);

    // A ground altitude unknown everywhere widens nothing.
    e.valores[12] = {-1};
    Pinta(g);
    EXPECT_EQ(g.Series[0]->Minimo, 1000);
    EXPECT_EQ(g.Series[1]->Minimo, 1000);

    // Fields 6 and 3 have different units, so each keeps its own range (9 rises to 10) and the
    // second axis stands more than 10 pixels to the right of the first.
    Pon_Campos(g, {6, 3});
    Pinta(g);
    EXPECT_EQ(g.Series[0]->Minimo, 1000);
    EXPECT_EQ(g.Series[1]->Maximo, 10);
    EXPECT_GT(g.Series[1]->Pos_Eje, g.Series[0]->Pos_Eje + 10);
}

TEST_F(GraficasGPS2, Bandas_Apiladas_De_Igual_Altura)
{
    TElementoPrueba e(50);
    e.valores[6] = {1000, 2600};
    e.valores[10] = {-3, 4};
    e.valores[3] = {0, 15};
    TGraficasGPS2 g(&e, nullptr, false);
    Pon_Campos(g, {6, 10, 3});
    // Painting twice checks that the layout comes out the same when it is computed over an earlier
    // one, with nothing accumulated in Base or Escala.
    for (int vez = 0; vez < 2; vez++) {
        Pinta(g);
        // Escala is pixels per unit, so Escala times Rango is the band's height in pixels. It must
        // agree between fields whose ranges differ widely.
        const double alto = g.Series[0]->Escala * g.Series[0]->Rango;
        for (auto& s : g.Series) EXPECT_NEAR(s->Escala * s->Rango, alto, 1e-6);
        // Bands one below the other, each with its own gap.
        EXPECT_LT(g.Series[0]->Base, g.Series[1]->Base - alto);
        EXPECT_LT(g.Series[1]->Base, g.Series[2]->Base - alto);
    }
}

TEST_F(GraficasGPS2, Pasos_De_Tiempo)
{
    // bruto is the raw step in seconds; the result is the next step of the series at or above it.
    // So 120 gives 300, and 194400 (2.25 days) goes straight to 30 days. principal is the spacing
    // of the major marks, and 0 means the step has none.
    struct Caso {
        double bruto, paso, principal;
    } casos[] = {{0.5, 1, 60},           {4, 5, 60},        {59, 60, 3600},        {120, 300, 3600},
                 {599, 600, 3600},       {1000, 1800, 86400}, {3000, 3600, 86400}, {7200, 86400, 0},
                 {194400, 2592000, 0},   {5e6, 31536000, 0}};
    for (const Caso& c : casos) {
        const TPasoTiempo p = TGraficasGPS2::Paso_Tiempo_Eje(c.bruto);
        EXPECT_EQ(p.Paso, c.paso) << c.bruto;
        EXPECT_EQ(p.Principal, c.principal) << c.bruto;
    }
}

TEST_F(GraficasGPS2, Redondeo_Y_Etiquetas_De_Tiempo)
{
    // Rounding goes down, 14:07:31 with a 300 s step giving 14:05:00. Half-hour steps round to the
    // whole hour, so 14:37 gives 14:00. Steps of 30 days go back to the first of the month and
    // yearly steps to 1 January. letra adds the unit letter to the label.
    struct Caso {
        TTempsUTC t;
        double paso;
        bool letra;
        TTempsUTC redondeada;
        const char* etiqueta;
    } casos[] = {
        {Hora(2007, 1, 17, 14, 0, 0), 3600, true, Hora(2007, 1, 17, 14, 0, 0), "14h"}, // major of 5-minute ticks
        {Hora(2007, 1, 17, 14, 7, 31), 300, false, Hora(2007, 1, 17, 14, 5, 0), "5"},
        {Hora(2007, 1, 17, 14, 37, 0), 1800, false, Hora(2007, 1, 17, 14, 0, 0), "14"},
        {Hora(2007, 1, 17, 14, 0, 47), 5, false, Hora(2007, 1, 17, 14, 0, 45), "45"},
        {Hora(2007, 1, 17, 14, 3, 20), 60, true, Hora(2007, 1, 17, 14, 3, 0), "3m"},
        {Hora(2007, 1, 17, 14, 0, 0), 86400, false, Hora(2007, 1, 17, 0, 0, 0), "17-01-07"},
        {Hora(2007, 1, 17, 10, 0, 0), 2592000, false, Hora(2007, 1, 1, 0, 0, 0), "1-2007"},
        {Hora(2007, 8, 17, 10, 0, 0), 31536000, false, Hora(2007, 1, 1, 0, 0, 0), "2007"},
    };
    for (const Caso& c : casos) {
        // Rounding works in place, so it needs a copy of the constant case. The label is made from
        // the rounded time: 14:07:31 must read "5", not "7".
        TTempsUTC t = c.t;
        TGraficasGPS2::Redondea_Tiempo_Eje(t, c.paso);
        EXPECT_EQ(t.A_Segundos_1970(), c.redondeada.A_Segundos_1970()) << c.etiqueta;
        DString texto;
        TGraficasGPS2::Etiqueta_Tiempo_Eje(t, c.paso, c.letra, texto);
        EXPECT_STREQ(texto.c_str(), c.etiqueta);
    }
    // Midnight is a minor tick; a full hour is major for an hourly major step.
    EXPECT_FALSE(TGraficasGPS2::Es_Marca_Principal(Hora(2007, 1, 17, 0, 0, 0), 3600));
    EXPECT_TRUE(TGraficasGPS2::Es_Marca_Principal(Hora(2007, 1, 17, 14, 0, 0), 3600));
    EXPECT_FALSE(TGraficasGPS2::Es_Marca_Principal(Hora(2007, 1, 17, 14, 5, 0), 3600));
    // With a daily major step, noon is no major mark.
    EXPECT_FALSE(TGraficasGPS2::Es_Marca_Principal(Hora(2007, 1, 17, 12, 0, 0), 86400));
}

TEST_F(GraficasGPS2, Paso_Redondo_1_2_5)
{
    // The result is the smallest 1, 2 or 5 times a power of ten that is not below x, and at least
    // 1: 1234 gives 2000, 5001 gives 10000, and an exact 100 stays.
    const std::pair<double, double> casos[] = {{0.3, 1}, {1, 1},   {1.5, 2},     {2, 2},      {3, 5},
                                               {5, 5},   {7, 10},  {1234, 2000}, {100, 100}, {5001, 10000}};
    for (auto [x, r] : casos) EXPECT_EQ(TGraficasGPS2::Paso_Redondo(x), r) << x;
}

TEST_F(GraficasGPS2, Marcas_Del_Eje_De_Tiempo)
{
    // The first mark is the rounded start moved on by whole steps until it lies inside the axis.
    // 13:52:10 rounds to 13:50, before the start, so 13:55 comes first; likewise midnight of 1
    // February precedes a start at noon.
    struct Caso {
        TTempsUTC inicio;
        double segundos;
        double paso;
        std::vector<TTempsUTC> primeras;
    } casos[] = {
        // 40 minutes on about 640 pixels: 5-minute ticks.
        {Hora(2007, 1, 17, 13, 52, 10), 2400, 300, {Hora(2007, 1, 17, 13, 55, 0), Hora(2007, 1, 17, 14, 0, 0)}},
        // 45 days: 30-day ticks from the first of the month, 30 days apart whatever
        // the months; 2100 is no leap year, so the second tick falls on 3 March.
        {Hora(2100, 2, 1, 12, 0, 0), 45 * 86400.0, 2592000, {Hora(2100, 3, 3, 0, 0, 0)}},
        {Hora(2000, 2, 1, 12, 0, 0), 45 * 86400.0, 2592000, {Hora(2000, 3, 2, 0, 0, 0)}},
        // 3 years: yearly ticks from the first of January.
        {Hora(2007, 5, 1, 0, 0, 0), 3 * 365 * 86400.0, 31536000, {Hora(2008, 1, 1, 0, 0, 0)}},
    };
    for (const Caso& c : casos) {
        TElementoPrueba e(2);
        // Two points suffice, since only the start and the end set the time axis. Both entries are
        // replaced, which keeps horas as long as the point count.
        e.horas = {c.inicio.A_Segundos_1970(), c.inicio.A_Segundos_1970() + c.segundos};
        e.valores[6] = {1000, 1200};
        TGraficasGPS2 g(&e, nullptr, true);
        g.Modo_X = 0;
        Pinta(g, 640 + 60, 200);
        EXPECT_EQ(g.Paso_X, c.paso);
        // Stops the case here if there are too few marks, as the loop below indexes Marcas_X by
        // the expected ones.
        ASSERT_GE(g.Marcas_X.size(), c.primeras.size());
        for (size_t i = 0; i < c.primeras.size(); i++)
            EXPECT_EQ(g.Marcas_X[i], c.primeras[i].A_Segundos_1970()) << i;
        // Marks are a fixed number of seconds apart, not calendar steps. On the three-year axis,
        // 365 days after 1 January 2008 is 31 December 2008, as 2008 is a leap year.
        for (size_t i = 1; i < g.Marcas_X.size(); i++) EXPECT_EQ(g.Marcas_X[i] - g.Marcas_X[i - 1], c.paso);
    }
}

TEST_F(GraficasGPS2, Distancia_Corta_Una_Sola_Marca)
{
    TElementoPrueba e(5, Tipo_Ruta);
    e.metros = 100; // 400 m: less than one kilometre
    e.valores[6] = {500, 900};
    TGraficasGPS2 g(&e, nullptr, true);
    EXPECT_EQ(g.Modo_X, 1); // routes go by distance
    Pinta(g);
    EXPECT_EQ(g.Marcas_X, std::vector<double>{0});
    // Now 4 gaps of 5000 m make 20 km. The same graph is painted again, so the marks must be
    // worked out from the element at each paint; the second mark is then at least a kilometre
    // along.
    e.metros = 5000;
    Pinta(g);
    ASSERT_GE(g.Marcas_X.size(), 2u);
    EXPECT_GE(g.Marcas_X[1], 1000);
}

TEST_F(GraficasGPS2, Conversiones_De_Pixel)
{
    TElementoPrueba e(101);
    e.valores[6] = {1000, 1100, 1200};
    TGraficasGPS2 g(&e, nullptr, true);
    g.Modo_X = 0;
    // Painting sets the plot and its scales, which the conversions below depend on.
    Pinta(g);
    const TTempsUTC t = e.Hora_Punto(40);
    const int px = g.Tiempo_a_Pixel(t);
    TTemps vuelta;
    g.Pixel_a_Tiempo(px, vuelta);
    // The way back goes through a whole pixel, so the time is only near the original; 1.5 s leaves
    // room for that rounding.
    EXPECT_NEAR(vuelta.A_Segundos_1970(), t.A_Segundos_1970(), 1.5);
    // Rows grow downward: a higher value stands higher.
    EXPECT_LT(g.Valor_a_Pixel_Y(1200), g.Valor_a_Pixel_Y(1000));
    // By distance, the time of the first point at or beyond the distance.
    g.Modo_X = 1;
    // The horizontal scale belongs to the mode, so the change takes a new paint before converting.
    Pinta(g);
    TTemps d;
    // 405 m lies between point 40 at 400 m and point 41 at 410 m, so point 41 is expected. Cutting
    // to int may land just short of 405 m; the extra pixel makes up for it and still stays before
    // 410 m.
    g.Pixel_a_Tiempo(int(g.Distancia_a_Pixel(405)) + 1, d);
    EXPECT_EQ(d.A_Segundos_1970(), e.Hora_Punto(41).A_Segundos_1970());
}

TEST_F(GraficasGPS2, Seleccion_Resaltada_Hasta_El_Ultimo_Punto)
{
    TElementoPrueba e(100);
    e.valores[6] = {1000, 1200};
    // The graph gets a pointer to this pair, so the limits set further down reach the next paint
    // without rebuilding the graph. The pair must outlive the graph, and is declared first.
    std::pair<TTemps, TTemps> sel;
    TGraficasGPS2 g(&e, &sel, false);
    // Counts the pure blue pixels, the highlight's colour, in columns x0 up to but not including
    // x1.
    auto azules = [](const QImage& q, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < q.height(); y++)
            for (int x = x0; x < x1; x++) n += q.pixel(x, y) == qRgb(0, 0, 255);
        return n;
    };
    // An unset start draws no selection.
    EXPECT_EQ(azules(Pinta(g), 0, 900), 0);
    sel.first = e.Hora_Punto(50);
    // The end lies an hour after the last point, and the selection must still be drawn. Point 75,
    // inside it, shows blue; point 40, before its start at point 50, shows none.
    sel.second = e.Hora_Punto(99) + TDifTemps(3600);
    const QImage q = Pinta(g);
    const int medio = g.Tiempo_a_Pixel(e.Hora_Punto(75)), antes = g.Tiempo_a_Pixel(e.Hora_Punto(40));
    EXPECT_GT(azules(q, medio - 2, medio + 2), 10);
    EXPECT_EQ(azules(q, antes - 2, antes + 2), 0);
}

TEST_F(GraficasGPS2, Sin_Series_No_Pinta)
{
    TElementoPrueba e(10);
    TGraficasGPS2 g(&e, nullptr, false);
    // An empty list must stay empty and not fall back on the configured "6,". The paint then
    // leaves the white fill untouched.
    g.Pon_Campos_Y(TCampos());
    const QImage q = Pinta(g);
    int no_blancos = 0;
    for (int y = 0; y < q.height(); y++)
        for (int x = 0; x < q.width(); x++) no_blancos += q.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(no_blancos, 0);
    TCampos c;
    g.Retorna_Campos_Y(c);
    EXPECT_EQ(c.Num(), 0);
}

TEST_F(GraficasGPS2, Barras)
{
    // Values are given in metres and the scale is in kilometres, so the expected limits are a
    // thousandth of the values.
    struct Caso {
        std::vector<double> valores;
        bool textos;
        double minimo, maximo;
    } casos[] = {
        {{1000, 5000, 3000}, false, 0, 5}, // kilometres; all positive start at 0
        {{-2000, -500}, true, -2, 0},      // all negative end at 0
        {{-1000, 2500}, false, -1, 2.5},
    };
    for (const Caso& c : casos) {
        TGraficasBarras b;
        b.Inicializa_Barras(14, int(c.valores.size()));
        b.Valores = c.valores;
        if (c.textos) b.Textos_Valor = {"a"};
        TImagenIG im;
        ASSERT_TRUE(im.Crea(600, 300, -1));
        b.Superficie.SetHDC(im.Retorna_HDC());
        b.Superficie.Ancho = 600;
        b.Superficie.Alto = 300;
        b.Pinta();
        EXPECT_NEAR(b.Escala.minimo_usuario, c.minimo, 1e-9);
        EXPECT_NEAR(b.Escala.maximo_usuario, c.maximo, 1e-9);
        // Texts over the bars need room, so the plot starts 10 rows lower when there are any.
        EXPECT_EQ(b.Plot.top, c.textos ? 30 : 20);
        ASSERT_EQ(b.Barras.size(), c.valores.size());
        for (size_t i = 0; i < c.valores.size(); i++) {
            const auto& r = b.Barras[i];
            const double v = c.valores[i] / 1000;
            // The row goes linearly up from the bottom of the plot: in the first case 3000 m is 3
            // of 5 km, so its bar ends three fifths of the way up.
            EXPECT_NEAR(r.Fila_Valor, b.Plot.bottom - (v - c.minimo) * (b.Plot.bottom - b.Plot.top) / (c.maximo - c.minimo), 1e-6);
        }
        // im was declared after b and is destroyed before it, so b must drop the context first.
        b.Superficie.SetHDC(nullptr);
    }
    // One bar: four fifths of the plot, centred.
    TGraficasBarras b;
    b.Inicializa_Barras(14, 1);
    b.Valores = {7};
    b.Superficie.Ancho = 585;
    b.Superficie.Alto = 200;
    TImagenIG im;
    ASSERT_TRUE(im.Crea(585, 200, -1));
    b.Superficie.SetHDC(im.Retorna_HDC());
    b.Pinta();
    ASSERT_EQ(b.Barras.size(), 1u);
    // A bar 400 wide is four fifths of a plot 500 wide; centred on 330, that plot runs from column
    // 80 to 580.
    EXPECT_EQ(b.Barras[0].Centro, 330);
    EXPECT_EQ(b.Barras[0].X1 - b.Barras[0].X0, 400);
    // Never initialised, or all equal: no bars.
    TGraficasBarras vacia;
    // This chart has no surface either, so the paint must return before it draws.
    vacia.Pinta();
    EXPECT_TRUE(vacia.Barras.empty());
    b.Valores = {7};
    b.Inicializa_Barras(14, 2);
    b.Pinta();
    // The earlier paint left one bar in the list, so a paint without bars must also clear the old
    // ones.
    EXPECT_TRUE(b.Barras.empty());
    b.Superficie.SetHDC(nullptr);
}

TEST_F(GraficasGPS2, Perfil_Inferior_Redibuja_Con_Su_Coste)
{
    TElementoPrueba e(20);
    e.valores[6] = {1000, 1300};
    e.valores[12] = {800, 900};
    // A clock held by the test makes the redraw rule exact, whatever the speed of the machine.
    unsigned reloj = 1000;
    TFrameGraficasInferior_Ruta f;
    // Every reading of this clock advances it by 10 ms: a redraw takes 10 ms.
    f.Reloj = [&] {
        const unsigned r = reloj;
        reloj += 10;
        return r;
    };
    // The mobile stands at the last point, so it moves on when the line grows.
    f.Lee_Movil = [&](TMovilPerfil& m) {
        m.Track = &e;
        m.Distancia_Track = e.Distancia_Punto(e.Num_Puntos() - 1);
        m.Altitud = 1000;
        return true;
    };
    TImagenIG im;
    ASSERT_TRUE(im.Crea(400, 100, -1));
    IDCdir dc;
    dc.ancho = 400;
    dc.alto = 100;
    dc.SetHDC(im.Retorna_HDC());
    // Tells whether the paint redrew the profile or reused the last one, by the change in
    // Ultimo_Pintado. This works because the clock advances, so no two redraws carry the same
    // time.
    auto pinta = [&](int alto) {
        const unsigned antes = f.Ultimo_Pintado;
        f.Pinta(dc, TRect(0, 0, 400, alto));
        return f.Ultimo_Pintado != antes;
    };
    f.Actualiza();
    EXPECT_TRUE(pinta(100));
    EXPECT_EQ(f.Duracion_Pintado, 10u);
    // Growth that comes too early is kept pending: the rows with crece redraw nothing, and the row
    // after each does so without new data, once 50 ms or more have gone by. A new height does not
    // wait, even after 5 ms.
    struct Paso {
        unsigned ms_despues; // after the last redraw
        bool crece, alto_cambia, redibuja;
    } pasos[] = {
        {10, false, false, false}, // nothing changed
        {30, true, false, false},  // grown, but less than 5 x 10 ms since
        {60, false, false, true},  // the waiting redraw happens on a later paint
        {5, false, true, true},    // a new height redraws at once
        {10, true, false, false},
        {50, false, false, true},
    };
    int alto = 100;
    for (const Paso& p : pasos) {
        // Sets the clock relative to the last redraw, so the readings taken in earlier rows do not
        // add up.
        reloj = f.Ultimo_Pintado + p.ms_despues;
        if (p.crece) {
            e.Crece();
            f.Actualiza();
        }
        if (p.alto_cambia) alto = alto == 100 ? 90 : 100;
        EXPECT_EQ(pinta(alto), p.redibuja) << p.ms_despues;
    }
    // The redraw time is written at (50, 5) of the profile.
    const QImage& q = im.bitmap.Imagen()->Qimage();
    // Counts dark pixels where the text begins, with a low threshold so that the check does not
    // depend on the exact shape of the digits.
    int negros = 0;
    for (int y = 5; y < 20; y++)
        for (int x = 50; x < 70; x++) negros += qGray(q.pixel(x, y)) < 60;
    EXPECT_GT(negros, 5);
    // No mobile and no route: the plain white cell.
    f.Lee_Movil = [](TMovilPerfil&) { return false; };
    // The source is read again here, so the profile learns that there is nothing to show. The
    // paint goes onto the same image and must cover the old profile; the sampled grid would find
    // what is left of it.
    f.Actualiza();
    f.Pinta(dc, TRect(0, 0, 400, 100));
    const QImage& blanca = im.bitmap.Imagen()->Qimage();
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 400; x += 13) ASSERT_EQ(blanca.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    dc.SetHDC(nullptr);
}
