// The set of charts: adding in load and display order, the empty new chart giving
// way, the open-map limit, closing all, queries, extent and painting the background.

#include "Prueba_charts.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Idioma_zarvogps.h"
#include "drawing/Dibig_format.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Cjto_charts.h"
#include "platform/gdi/Gdi_contexto.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the chart set through adding, closing, querying and painting, with the limits read from the
// shared ConfigGPS. A chart that is added goes into two lists, one in load order and one in
// display order, and closing must take it out of both. Adding may first close other charts, which
// can raise a save question that a test service answers. When an add is refused, the chart stays
// with the caller. The painting tests draw into a picture in memory and read its pixels back.
class CjtoCharts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // At most two open charts by default; tests that need more set this to 0, which lifts the
        // limit. The memory limit is likewise off at 0.
        ConfigGPS->Num_Max_Mapas = 2;
        ConfigGPS->Maximum_MegaRAM_for_Maps = 0;
    }
    void TearDown() override
    {
        // ConfigGPS outlives the test, so a limit changed in one test would otherwise carry over
        // into the next.
        ConfigGPS->Num_Max_Mapas = 2;
        ConfigGPS->Maximum_MegaRAM_for_Maps = 0;
    }

    // Makes a chart that the set treats as real, not as the blank one that gives way. The raw
    // pointer is handed to the set by a successful add.
    TMapa* Chart_Fichero(double lon1, double lat1, double lon2, double lat2, int ancho, int alto)
    {
        return con_fichero_.Crea(lon1, lat1, lon2, lat2, ancho, alto);
    }

    // Drops the error text and the missing flag; a test that looks at the error calls Anyade_Chart
    // itself.
    bool Anyade(TCjtoCharts& set, TMapa* m)
    {
        DString error;
        bool falta = false;
        return set.Anyade_Chart(m, 1, error, falta, nullptr);
    }

    // As a fixture member it outlives the sets, which are local to the test bodies.
    Charts_De_Fichero con_fichero_;
};

TEST_F(CjtoCharts, EmptySet)
{
    TCjtoCharts set(nullptr);
    EXPECT_EQ(set.Tipo(), Tipo_Cjto_Mapas);
    EXPECT_STREQ(set.fichero.c_str(), "Charts");
    EXPECT_EQ(set.Num(), 0);
    EXPECT_FALSE(set.Hay_Charts());
    EXPECT_EQ(set.Retorna_Ultimo_Chart(), nullptr);
    // An empty set also answers true here, so true does not mean that there is a chart to fetch.
    EXPECT_TRUE(set.Solo_Chart_Nuevo());
    TRectCoord r;
    EXPECT_FALSE(set.Calcula_Extension(r));
}

TEST_F(CjtoCharts, BlankChartGivesWayToARealOne)
{
    TCjtoCharts set(nullptr);
    // release() gives up the test's ownership, because the set keeps the chart once it is added.
    TMapa* blank = Chart_Rect(1, 41, 3, 42, 800, 600).release();
    ASSERT_TRUE(Anyade(set, blank));
    EXPECT_EQ(set.Num(), 1);
    EXPECT_EQ(set.Retorna_Ultimo_Chart(), blank);
    EXPECT_TRUE(set.Solo_Chart_Nuevo());
    EXPECT_TRUE(set.Contiene(blank));
    // Adding it again only loads it.
    ASSERT_TRUE(Anyade(set, blank));
    EXPECT_EQ(set.Num(), 1);

    TMapa* real = Chart_Fichero(1, 41, 3, 42, 800, 600);
    ASSERT_TRUE(Anyade(set, real));
    // The count stays at 1 because the blank chart left as the real one came in; its pointer is
    // not used again.
    EXPECT_EQ(set.Num(), 1);
    EXPECT_EQ(set.Retorna_Ultimo_Chart(), real);
    EXPECT_FALSE(set.Solo_Chart_Nuevo());
    TMapa otro(nullptr);
    EXPECT_FALSE(set.Contiene(&otro));
}

TEST_F(CjtoCharts, DisplayOrderPutsTheMostDetailedInFront)
{
    // Three charts would exceed the default limit of two, and one would be closed.
    ConfigGPS->Num_Max_Mapas = 0;
    TCjtoCharts set(nullptr);
    TMapa* grueso = Chart_Fichero(0, 40, 10, 45, 500, 500);
    // 0.1 degrees over 500 pixels is 0.0002 degrees a pixel, against 10 / 500 = 0.02 for the other
    // two, so this one is the finest.
    TMapa* fino = Chart_Fichero(1, 41, 1.1, 41.1, 500, 500);
    TMapa* igual = Chart_Fichero(0, 40, 10, 45, 500, 500);
    ASSERT_TRUE(Anyade(set, grueso));
    ASSERT_TRUE(Anyade(set, fino));
    ASSERT_TRUE(Anyade(set, igual));
    EXPECT_EQ(set.Num(), 3);
    // Load order as added; the last is current.
    EXPECT_EQ(&set.charts[0], grueso);
    EXPECT_EQ(set.Retorna_Ultimo_Chart(), igual);
    // Display order: the finer in front; of two equal the older stays in front.
    ASSERT_EQ(set.orden.Num(), 3);
    EXPECT_EQ(&set.orden[0], fino);
    EXPECT_EQ(&set.orden[1], grueso);
    EXPECT_EQ(&set.orden[2], igual);
}

TEST_F(CjtoCharts, OpenMapLimitClosesTheFirstOfTheSameKind)
{
    TCjtoCharts set(nullptr);
    TMapa* a = Chart_Fichero(0, 40, 1, 41, 100, 100);
    TMapa* b = Chart_Fichero(2, 40, 3, 41, 100, 100);
    TMapa* c = Chart_Fichero(4, 40, 5, 41, 100, 100);
    a->tipo_mapa = Tipo_Chart_Red;
    b->tipo_mapa = Tipo_Chart_Sin_Red;
    c->tipo_mapa = Tipo_Chart_Sin_Red;
    ASSERT_TRUE(Anyade(set, a));
    ASSERT_TRUE(Anyade(set, b));
    // The set is full with a and b when c arrives, so one has to go.
    ASSERT_TRUE(Anyade(set, c));
    // b shared a kind bit with c; a stays.
    ASSERT_EQ(set.Num(), 2);
    EXPECT_EQ(&set.charts[0], a);
    EXPECT_EQ(&set.charts[1], c);
    EXPECT_EQ(set.orden.Num(), 2);

    // None shares a bit: the first goes.
    TMapa* d = Chart_Fichero(6, 40, 7, 41, 100, 100);
    d->tipo_mapa = 64;
    ASSERT_TRUE(Anyade(set, d));
    ASSERT_EQ(set.Num(), 2);
    // The set held a and c; a was the older, so it went and c moved to the first place.
    EXPECT_EQ(&set.charts[0], c);
    EXPECT_EQ(&set.charts[1], d);
}

// The save question answers as told and counts the charts it was asked about.
class TPreguntaPrueba : public TServicioIntercambio {
public:
    // Installs itself as the service for the whole program, and the destructor leaves none
    // installed. Each object therefore lives in a small block around the calls it must answer, and
    // two should not overlap.
    explicit TPreguntaPrueba(bool respuesta) : respuesta_(respuesta) { Instala_Servicio_Intercambio(this); }
    ~TPreguntaPrueba() override { Instala_Servicio_Intercambio(nullptr); }
    // Returning false stands for cancel and stops the close; true lets it go on.
    bool Pregunta_Guardar_Elemento(TElementoGPS& elemento, bool con_cancelar) override
    {
        EXPECT_TRUE(con_cancelar);
        preguntados.push_back(&elemento);
        return respuesta_;
    }
    // Addresses only, not owned; a chart may be closed after the question, so compare them and do
    // not read through them.
    std::vector<TElementoGPS*> preguntados;

private:
    bool respuesta_;
};

TEST_F(CjtoCharts, CancelledSaveQuestionKeepsBothAndRefusesTheNew)
{
    TCjtoCharts set(nullptr);
    TMapa* a = Chart_Fichero(0, 40, 1, 41, 100, 100);
    TMapa* b = Chart_Fichero(2, 40, 3, 41, 100, 100);
    ASSERT_TRUE(Anyade(set, a));
    ASSERT_TRUE(Anyade(set, b));
    // The unique_ptr stays the owner because this add is expected to fail; a successful one would
    // need release().
    std::unique_ptr<TMapa> c(Chart_Fichero(4, 40, 5, 41, 100, 100));
    {
        TPreguntaPrueba cancela(false);
        EXPECT_FALSE(Anyade(set, c.get()));
        // One question only: the refusal ends the attempt without asking about b.
        ASSERT_EQ(cancela.preguntados.size(), 1u);
        EXPECT_EQ(cancela.preguntados[0], a);
    }
    EXPECT_EQ(set.Num(), 2);
    EXPECT_EQ(set.orden.Num(), 2);
    {
        TPreguntaPrueba acepta(true);
        // Closing by hand asks the same question, and accepting it removes the chart from both
        // lists.
        EXPECT_TRUE(set.Cierra_Chart(b));
    }
    EXPECT_EQ(set.Num(), 1);
    EXPECT_EQ(set.orden.Num(), 1);
    EXPECT_EQ(set.Retorna_Ultimo_Chart(), a);
}

TEST_F(CjtoCharts, MemoryLimitClosesChartsFirst)
{
    ConfigGPS->Num_Max_Mapas = 0;
    ConfigGPS->Maximum_MegaRAM_for_Maps = 1;
    TCjtoCharts set(nullptr);
    TMapa* a = Chart_Fichero(0, 40, 1, 41, 100, 100);
    ASSERT_TRUE(Anyade(set, a));
    // 1000 x 1000 x 24 bits do not fit in 1 MiB: every open chart is closed first.
    TMapa* grande = Chart_Fichero(2, 40, 3, 41, 100, 100);
    // Only the recorded size changes. At 3 bytes a pixel it needs 3,000,000 bytes, more than the
    // 1,048,576 allowed.
    grande->ancho = grande->alto = 1000;
    ASSERT_TRUE(Anyade(set, grande));
    // The large chart is still accepted although it exceeds the limit on its own; the limit only
    // clears the others out.
    ASSERT_EQ(set.Num(), 1);
    EXPECT_EQ(set.Retorna_Ultimo_Chart(), grande);
}

TEST_F(CjtoCharts, CloseAllKeepsOneNewChart)
{
    ConfigGPS->Num_Max_Mapas = 0;
    TCjtoCharts set(nullptr);
    ASSERT_TRUE(Anyade(set, Chart_Fichero(0, 40, 1, 41, 100, 100)));
    TMapa* ultimo = Chart_Fichero(2, 40, 3, 41, 100, 100);
    ASSERT_TRUE(Anyade(set, ultimo));
    // The last chart is not destroyed but turned into the new, blank one: the same object stays
    // under another name, so the pointer remains valid.
    set.Cierra_Todos();
    ASSERT_EQ(set.Num(), 1);
    EXPECT_EQ(set.Retorna_Ultimo_Chart(), ultimo);
    EXPECT_STREQ(ultimo->fichero.c_str(), IdiomaMapas.Texto(143));
    EXPECT_TRUE(set.Solo_Chart_Nuevo());
    ASSERT_EQ(set.orden.Num(), 1);
    EXPECT_EQ(&set.orden[0], ultimo);

    // The next real chart replaces it.
    TMapa* real = Chart_Fichero(4, 40, 5, 41, 100, 100);
    ASSERT_TRUE(Anyade(set, real));
    EXPECT_EQ(set.Num(), 1);
    EXPECT_EQ(set.Retorna_Ultimo_Chart(), real);

    TCjtoCharts vacio(nullptr);
    // With nothing open there is no chart to convert, and none is created.
    vacio.Cierra_Todos();
    EXPECT_EQ(vacio.Num(), 0);
}

TEST_F(CjtoCharts, HitTestPrefersChartsThatLetOthersShow)
{
    ConfigGPS->Num_Max_Mapas = 0;
    TCjtoCharts set(nullptr);
    // With no chart the scale falls back to 1.0, not 0.
    EXPECT_EQ(set.Retorna_Pixels_Metro_Ultimo(), 1.0);
    TMapa* fino = Chart_Fichero(1, 41, 2, 42, 500, 500);
    TMapa* grueso = Chart_Fichero(0, 40, 4, 44, 500, 500);
    ASSERT_TRUE(Anyade(set, fino));
    ASSERT_TRUE(Anyade(set, grueso));
    EXPECT_EQ(set.Retorna_Pixels_Metro_Ultimo(), grueso->Retorna_Pixels_Metro());
    EXPECT_EQ(set.Chart(0), fino);
    // An index past the end gives null instead of failing.
    EXPECT_EQ(set.Chart(2), nullptr);
    EXPECT_EQ(set.Memoria_Usada(), fino->Memoria_Usada() + grueso->Memoria_Usada());

    // The first point lies in both charts, the second only in the coarse one, the third in
    // neither.
    const TPuntoCoord dentro(1.5, 41.5), solo_grueso(3, 43), fuera(10, 10);
    EXPECT_EQ(set.Chart_En_Coord(dentro, nullptr), fino);
    EXPECT_EQ(set.Chart_En_Coord(solo_grueso, nullptr), grueso);
    EXPECT_EQ(set.Chart_En_Coord(fuera, nullptr), nullptr);
    // Being translucent outranks being finer, so the coarse chart now wins where both cover the
    // point.
    grueso->translucido = 1;
    EXPECT_EQ(set.Chart_En_Coord(dentro, nullptr), grueso);
    // A hidden chart is skipped, even where no other covers the point.
    grueso->Pon_Flag(Flag_Visible, false);
    EXPECT_EQ(set.Chart_En_Coord(dentro, nullptr), fino);
    EXPECT_EQ(set.Chart_En_Coord(solo_grueso, nullptr), nullptr);
}

TEST_F(CjtoCharts, FailedLoadLeavesTheChartToTheCaller)
{
    TCjtoCharts set(nullptr);
    // This chart lives on the stack, so the set must neither keep nor delete it when loading
    // fails.
    TMapa imagen(nullptr);
    imagen.nombre_imagen = "/nonexistent/a.bmp";
    DString error;
    bool falta = false;
    EXPECT_FALSE(set.Anyade_Chart(&imagen, 1, error, falta, nullptr));
    EXPECT_FALSE(error.Es_Vacia());
    EXPECT_EQ(set.Num(), 0);
}

TEST_F(CjtoCharts, ExtentOfVisibleChartsAndDatumChange)
{
    ConfigGPS->Num_Max_Mapas = 0;
    TCjtoCharts set(nullptr);
    TMapa* a = Chart_Fichero(1, 41, 3, 42, 200, 200);
    TMapa* b = Chart_Fichero(5, 43, 6, 44, 200, 200);
    ASSERT_TRUE(Anyade(set, a));
    ASSERT_TRUE(Anyade(set, b));
    // Hiding b leaves only a in the extent: longitudes 1 to 3, not 1 to 6.
    b->Pon_Flag(Flag_Visible, false);
    TRectCoord r;
    ASSERT_TRUE(set.Calcula_Extension(r));
    double lon1, lat1, lon2, lat2;
    r.Limites_Grados(lon1, lat1, lon2, lat2);
    EXPECT_NEAR(lon1, 1, 1e-5);
    EXPECT_NEAR(lon2, 3, 1e-5);

    set.Cambia_Datum(0, 0);
    // The outlines must still have four corners after the change, neither emptied nor doubled, and
    // that includes the hidden chart's.
    EXPECT_EQ(a->poligono.puntos.Num(), 4);
    EXPECT_EQ(b->poligono.puntos.Num(), 4);
}

// The view of the painting tests over a picture of its own.
struct Vista : Vista_Prueba {
    // Green is the mark of untouched pixels: where it survives, nothing was painted.
    Vista(int w, int h) : Vista_Prueba(w, h, 2, 41.5f, 200) { dc.Borra(0x00FF00); }
    // Turns Qt's colour, with red in the high byte, into the Windows order with red in the low
    // one. Red C0, green 80, blue 30 becomes 0x3080C0, which compares directly with the configured
    // colours.
    uint32_t Pixel(int x, int y)
    {
        const QRgb p = imagen.bitmap.Imagen()->Qimage().pixel(x, y);
        return uint32_t(qRed(p)) | uint32_t(qGreen(p)) << 8 | uint32_t(qBlue(p)) << 16;
    }
    // Every pixel of that colour.
    bool Todo(uint32_t color)
    {
        for (int y = 0; y < imagen.Alto(); y++)
            for (int x = 0; x < imagen.Ancho(); x++)
                if (Pixel(x, y) != color) return false;
        return true;
    }
    void Guarda(const char* nombre)
    {
        const std::filesystem::path carpeta = std::filesystem::path(ZARVO_BIN_DIR) / ".." / "Testing" / "maps_raster";
        std::filesystem::create_directories(carpeta);
        imagen.bitmap.Imagen()->Qimage().save(QString::fromStdString((carpeta / nombre).string()), "PNG");
    }
};

TEST_F(CjtoCharts, PaintFillsTheBackgroundBlackAtNight)
{
    gdi::Pon_Familia_Fija("DejaVu Sans");
    TCjtoCharts set(nullptr);
    ASSERT_TRUE(Anyade(set, Chart_Rect(1, 41, 3, 42, 800, 600).release()));
    struct Caso {
        bool noche;
        int color_fondo;
        bool fondo;
        bool con_chart;
        uint32_t esperado;
        // Null means that no picture is written for the case.
        const char* png;
    } casos[] = {
        {false, 0xFFFFFF, true, true, 0xFFFFFF, "blank_day.png"},
        {true, 0xFFFFFF, true, true, 0x000000, "blank_night.png"},
        // Windows colour 0x00BBGGRR.
        {false, 0x3080C0, true, true, 0x3080C0, nullptr},
        {false, 0x3080C0, true, false, 0x3080C0, nullptr},
        {true, 0x3080C0, true, false, 0x000000, nullptr},
        // Without the background flag nothing is painted.
        {false, 0xFFFFFF, false, true, 0x00FF00, nullptr},
        {false, 0xFFFFFF, false, false, 0x00FF00, nullptr},
    };
    // Shows that the background does not depend on having a chart.
    TCjtoCharts vacio(nullptr);
    for (const Caso& c : casos) {
        ConfigGPS->Vision_Nocturna = c.noche;
        ConfigGPS->Color_Fondo_Mapa = c.color_fondo;
        // A new view for each case starts green again, so no case sees what the previous one
        // painted.
        Vista v(320, 200);
        (c.con_chart ? set : vacio).Pinta(v.dc, c.fondo, true, nullptr, true, false, false, 2, nullptr);
        // The context is detached from the picture before its pixels are read.
        v.dc.SetHDC(nullptr);
        EXPECT_TRUE(v.Todo(c.esperado)) << std::hex << c.esperado << " got " << v.Pixel(0, 0);
        if (c.png) v.Guarda(c.png);
    }
    // TearDown resets only the two limits, so these two settings are put back here.
    ConfigGPS->Vision_Nocturna = false;
    ConfigGPS->Color_Fondo_Mapa = 0xFFFFFF;
}

// A chart with a see-through colour (an elevation model with voids) behind an opaque
// one is drawn in its place in the order: under the chart in front of it, over the
// background where it has pixels, the background showing through its see-through ones.
TEST_F(CjtoCharts, AChartWithASeeThroughColourStaysBehindTheOpaqueOnesInFront)
{
    ConfigGPS->Num_Max_Mapas = 0;
    // Windows order again: blue is the high byte and red the low one.
    constexpr uint32_t Azul = 0xFF0000, Rojo = 0x0000FF, Clave = 0xFF00FF, Blanco = 0xFFFFFF;
    // A picture of the chart's calibrated size, coloured by the fraction of its width.
    auto Imagen = [](TMapa& m, const std::function<uint32_t(double)>& color) {
        auto d = std::make_unique<TDibIGformat>();
        // The negative height makes the picture top-down, matching the loop's y.
        d->Crea(m.ancho, -m.alto, 24, 0, nullptr);
        for (int y = 0; y < m.alto; y++)
            for (int x = 0; x < m.ancho; x++) d->Pon_Pixel(x, y, TColorIG(color(double(x) / m.ancho)));
        m.imagen = std::move(d);
        // A plain pointer to the picture that imagen owns, so it can only be taken after the move.
        m.imagen_dibujada = m.imagen.get();
    };
    TCjtoCharts set(nullptr);
    TMapa* detras = Chart_Fichero(1.5, 41.2, 2.5, 41.8, 200, 200);
    // Half the width over the same 200 pixels makes it twice as fine across, 0.0025 against 0.005
    // degrees a pixel, which puts it in front.
    TMapa* delante = Chart_Fichero(1.5, 41.2, 2.0, 41.8, 200, 200);
    // Columns 0 to 149 of 200 are red and the rest have the key colour; the change falls at 1.5 +
    // 0.75 = 2.25 degrees.
    Imagen(*detras, [](double f) { return f < 0.75 ? Rojo : Clave; });
    detras->color_transparente = int32_t(Clave);
    Imagen(*delante, [](double) { return Azul; });
    ASSERT_TRUE(Anyade(set, detras));
    ASSERT_TRUE(Anyade(set, delante));
    ConfigGPS->Color_Fondo_Mapa = Blanco;
    // 320 x 200 pixels over 1.615 ... 2.385 degrees east: 2.0 at x = 160, 2.25 at x = 264.
    Vista v(320, 200);
    set.Pinta(v.dc, true, false, nullptr, true, false, false, 2, nullptr);
    v.dc.SetHDC(nullptr);
    // The three columns lie near 1.81, 2.12 and 2.34 degrees: inside the front chart, past its
    // edge at 2.0, and past the colour change at 2.25.
    EXPECT_EQ(v.Pixel(80, 100), Azul) << "the chart in front";
    EXPECT_EQ(v.Pixel(210, 100), Rojo) << "the chart behind, where nothing is in front";
    EXPECT_EQ(v.Pixel(300, 100), Blanco) << "the background through the see-through colour";
}

} // namespace
