// Sub-charts: the per-thread records of the sub-chart manager, and large images drawn
// through a sub-chart that lands where the chart's calibration puts the image, is
// turned with the view, kept while it still serves and read again when it does not.

#include "Pinta_bloques.h"

#include "drawing/Visor_grandes_bitmaps.h"
#include "maps/raster/Submapas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Counts its deletion.
struct Subchart_Contado : TMapa {
    explicit Subchart_Contado(int& borrados) : TMapa(nullptr), b(borrados) {}
    ~Subchart_Contado() override { b++; }
    int& b;
};

TEST(GestorSubcharts, KeepsOneRecordPerThreadAndDeletesWhatItReplaces)
{
    int borrados = 0;
    TMapa propietario(nullptr);
    TGestorSubcharts& g = *propietario.gestor_subcharts;
    EXPECT_EQ(g.Retorna(), nullptr) << "a thread that never drew has none";

    auto* a = new Subchart_Contado(borrados);
    g.Pon(a);
    g.Pon(a);
    EXPECT_EQ(borrados, 0) << "the same sub-chart again deletes nothing";
    EXPECT_EQ(g.Retorna(), a);

    auto* b = new Subchart_Contado(borrados);
    g.Pon(b);
    EXPECT_EQ(borrados, 1) << "a new sub-chart deletes the old one";
    EXPECT_EQ(g.Retorna(), b);

    // Misuse: another sub-chart than the thread's, or a thread without a record.
    Subchart_Contado ajeno(borrados);
    EXPECT_THROW(
        {
            try {
                g.Libera(&ajeno);
            } catch (const char* e) {
                EXPECT_STREQ(e, "GRAVE ERROR");
                throw;
            }
        },
        const char*);
    bool lanzado = false;
    std::thread([&] {
        try {
            g.Libera(b);
        } catch (const char* e) {
            lanzado = std::string(e) == "GRAVE ERROR";
        }
    }).join();
    EXPECT_TRUE(lanzado);

    // One record held b: released once, the thread has none left.
    g.Libera(b);
    EXPECT_EQ(borrados, 2);
    EXPECT_EQ(g.Retorna(), nullptr);
    EXPECT_THROW(g.Libera(b), const char*);

    // What is left at the end is deleted with the manager.
    g.Pon(new Subchart_Contado(borrados));
    propietario.gestor_subcharts.reset();
    EXPECT_EQ(borrados, 3);
}

TEST(GestorSubcharts, ThreadsKeepSeparateRecordsWhileTheyChangeThemTogether)
{
    constexpr int Hilos = 4, Vueltas = 300;
    std::vector<int> borrados(Hilos, 0);
    {
        TMapa propietario(nullptr);
        TGestorSubcharts& g = *propietario.gestor_subcharts;
        std::atomic<int> errores{0};
        std::vector<std::thread> hilos;
        for (int h = 0; h < Hilos; h++)
            hilos.emplace_back([&, h] {
                if (g.Retorna()) errores++;
                for (int i = 0; i < Vueltas; i++) {
                    auto* s = new Subchart_Contado(borrados[size_t(h)]);
                    g.Pon(s);
                    if (g.Retorna() != s) errores++;
                    if (i % 3 == 0) g.Libera(s);
                }
                // Only this thread's own sub-charts went: all but its last.
                if (borrados[size_t(h)] != Vueltas - 1) errores++;
            });
        for (std::thread& t : hilos) t.join();
        EXPECT_EQ(errores, 0);
    }
    EXPECT_EQ(borrados, std::vector<int>(Hilos, Vueltas));
}

// The zone reads asked to take the tiles in memory alone.
int Lecturas_Solo_Cache = 0;

// A large image behind a viewer: the blocks picture, read zone by zone (counted),
// with a completeness of one half.
struct Visor_Bloques : TVisorGrandesBitmaps {
    Visor_Bloques(bool abajo_arriba, int& n) : fuente(Imagen(Ancho_Imagen, Alto_Imagen, abajo_arriba)), lecturas(n)
    {
        ancho = fuente->Retorna_Ancho();
        alto = fuente->Retorna_Alto();
    }
    void Cierra() override {}
    bool Abre(const char*, DString&, uint8_t) override { return true; }
    bool Se_Puede_Cargar_Entero() override { return false; }
    // The source rectangle is in the picture's lines, its borders included; the zone
    // is made in the picture's row order.
    bool Lee_Zona(const TRect& o, const TRect& d, TParamsSubTDib& p) override
    {
        lecturas++;
        Lecturas_Solo_Cache += p.solo_cache;
        p.completitud = 0.5;
        p.nivel_origen = 2;
        const int32_t h = fuente->Alto_Absoluto();
        const TRect filas = alto > 0 ? TRect(o.left, h - 1 - o.bottom, o.right + 1, h - o.top)
                                     : TRect(o.left, o.top, o.right + 1, o.bottom + 1);
        return p.destino->Crea(d.Width(), alto > 0 ? d.Height() : -d.Height(), 24, 0, nullptr) &&
               p.destino->Copia_Escalado(d, filas, *fuente);
    }
    int32_t Bits_Pixel() override { return 24; }
    std::unique_ptr<TDibIGformat> fuente;
    int& lecturas;
};

// Keeps the events of the chart.
struct Eventos : TInterfazEventosChart {
    void Notifica(int codigo, const void* argumento) override
    {
        codigos.push_back(codigo);
        if (codigo == 4) valores.push_back(*static_cast<const float*>(argumento));
    }
    std::vector<int> codigos;
    std::vector<float> valores;
};

struct Subcharts : PintaBloques {
    // The chart's image in place of the one it held (a reload).
    void Pon_Imagen_Visor(bool abajo_arriba)
    {
        auto imagen = std::make_unique<TDibIGformat>();
        DString error;
        ASSERT_TRUE(imagen->Carga_De_Visor(std::make_unique<Visor_Bloques>(abajo_arriba, lecturas), "bloques",
                                           error, nullptr));
        Pon_Imagen(mapa, std::move(imagen));
    }
    void Pon_Visor(bool abajo_arriba)
    {
        Pon_Imagen_Visor(abajo_arriba);
        // No sub-chart of the image before.
        if (TMapa* sub = mapa.gestor_subcharts->Retorna()) mapa.gestor_subcharts->Libera(sub);
        lecturas = 0;
    }
    // The view centred dx view pixels east and dy south of the image's centre.
    TPuntoCoord Centro(double metros_pixel, double dx, double dy = 0)
    {
        const double k = metros_pixel / mapa.Metros_Pixel();
        TPuntoCoord c;
        EXPECT_TRUE(mapa.Pixel_a_Coord(vector2D(Ancho_Imagen / 2.0 + dx * k, Alto_Imagen / 2.0 + dy * k), c));
        return c;
    }
    int lecturas = 0;
};

TEST_F(Subcharts, LargeImagesLandWhereTheCalibrationPutsThemThroughASubChartWhenTurned)
{
    struct Caso {
        bool abajo_arriba;
        int tipo;
        double grados;
        double metros_pixel;
        bool subchart;
    } casos[] = {
        {true, 2, 0, 6, false}, // not turned: the view's zone read straight from the viewer
        {false, 2, 0, 6, false},
        {true, 1, 0, 6, false},
        {true, 2, 30, 6, true}, // turned: a sub-chart, itself turned
        {false, 2, -75, 6, true},
        {true, 1, 30, 6, true},
        {true, 2, 20, 2.5, true}, // enlarged four times, the view within the image, off its centre
        {false, 2, 20, 2.5, true},
        {true, 2, 0, 2.5, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.abajo_arriba << " type " << c.tipo << " " << c.grados << " deg "
                                        << c.metros_pixel << " m");
        Pon_Visor(c.abajo_arriba);
        Vista v(proyeccion, Centro(c.metros_pixel, 0, c.metros_pixel < 5 ? -100 : 0), c.metros_pixel, 32,
                c.grados);
        DString error;
        TParamsSubTDib params;
        ASSERT_TRUE(mapa.Pinta_Mapa(v.dc, error, false, false, nullptr, &params, c.tipo)) << error.c_str();
        EXPECT_GT(Comprueba_Bloques(v, c.metros_pixel), 500);
        EXPECT_EQ(lecturas, 1);
        // The zone's completeness is the chart's and the caller's.
        EXPECT_DOUBLE_EQ(mapa.completitud, 0.5);
        EXPECT_DOUBLE_EQ(params.completitud, 0.5);
        EXPECT_DOUBLE_EQ(params.nivel_origen, 2);
        TMapa* sub = mapa.gestor_subcharts->Retorna();
        ASSERT_EQ(sub != nullptr, c.subchart);
        if (sub) {
            EXPECT_NE(sub->imagen_dibujada, sub->imagen.get()) << "the sub-chart is drawn from its turned copy";
            EXPECT_NEAR(sub->angulo_giro * 180 / M_PI, c.grados, 0.5);
        }
    }
}

TEST_F(Subcharts, ASubChartIsKeptWhileItCoversTheViewFinelyEnough)
{
    // Steps of one view turned by 30 degrees: metres per pixel, pan east in view
    // pixels, and the zone reads so far.
    struct Paso {
        double metros_pixel, dx;
        int lecturas;
    };
    const std::vector<std::vector<Paso>> secuencias = {
        // Inside the image (the sub-chart reaches no border): pans within the 30-pixel
        // margin keep it, a longer pan reads again, and so does zooming out past it.
        {{2, 0, 1}, {2, 15, 1}, {2, 100, 2}, {8, 100, 3}},
        // The whole image in view: zooming out and panning keep it, zooming in by 5 %
        // keeps it, by more than 10 % reads again.
        {{20, 0, 1}, {20, 40, 1}, {40, 0, 1}, {19, 0, 1}, {17, 0, 2}, {16, 0, 2}},
    };
    for (const std::vector<Paso>& secuencia : secuencias) {
        Pon_Visor(true);
        for (const Paso& p : secuencia) {
            SCOPED_TRACE(testing::Message() << p.metros_pixel << " m, pan " << p.dx);
            Vista v(proyeccion, Centro(p.metros_pixel, p.dx), p.metros_pixel, 32, 30);
            DString error;
            ASSERT_TRUE(mapa.Pinta_Mapa(v.dc, error, false, false, nullptr, nullptr, 2)) << error.c_str();
            EXPECT_EQ(lecturas, p.lecturas);
            EXPECT_GT(Comprueba_Bloques(v, p.metros_pixel), 100);
        }
    }
}

// While the view is dragged a sub-chart is made of the tiles in memory alone and not
// kept: the next full paint reads it again, and keeps that one.
TEST_F(Subcharts, QuickDrawingReadsFromMemoryAloneAndTheNextPaintReadsAgain)
{
    Pon_Visor(true);
    auto pinta = [&](bool rapido) {
        Vista v(proyeccion, centro, 6, 32, 30);
        v.dc.dibujo_rapido = rapido;
        DString error;
        EXPECT_TRUE(mapa.Pinta_Mapa(v.dc, error, false, false, nullptr, nullptr, 2));
    };
    pinta(false);
    ASSERT_EQ(lecturas, 1);
    Lecturas_Solo_Cache = 0;
    pinta(true);
    EXPECT_EQ(lecturas, 2) << "the same view in quick drawing reads anew";
    EXPECT_EQ(Lecturas_Solo_Cache, 1);
    pinta(false);
    EXPECT_EQ(lecturas, 3) << "the quick sub-chart is read again";
    pinta(false);
    EXPECT_EQ(lecturas, 3) << "and the full one kept";
    EXPECT_EQ(Lecturas_Solo_Cache, 1);
}

TEST_F(Subcharts, AFinishedZoneIsReportedAndHasTheSubChartReadAgain)
{
    Pon_Visor(true);
    auto pinta = [&] {
        Vista v(proyeccion, centro, 6, 32, 30);
        DString error;
        EXPECT_TRUE(mapa.Pinta_Mapa(v.dc, error, false, false, nullptr, nullptr, 2));
    };
    pinta();
    ASSERT_EQ(lecturas, 1);
    const TAvisoTesela& aviso = mapa.aviso_tesela;

    // Without a sink nothing is noted.
    aviso.funcion(aviso.datos, 0.25);
    pinta();
    EXPECT_EQ(lecturas, 1);
    EXPECT_DOUBLE_EQ(mapa.completitud, 0.5);

    Eventos eventos;
    mapa.eventos = &eventos;
    aviso.funcion(aviso.datos, 0.25);
    EXPECT_DOUBLE_EQ(mapa.completitud, 0.25);
    pinta();
    EXPECT_EQ(lecturas, 2);
    // A tile still on its way (-1) is reported but not taken as the completeness.
    aviso.funcion(aviso.datos, -1);
    EXPECT_DOUBLE_EQ(mapa.completitud, 0.5);
    EXPECT_EQ(eventos.codigos, (std::vector<int>{4, 4}));
    EXPECT_EQ(eventos.valores, (std::vector<float>{0.25f, -1.0f}));
    mapa.eventos = nullptr;
    pinta();
    EXPECT_EQ(lecturas, 3);

    // A reloaded image is read again, not shown from the old one's sub-chart.
    Pon_Imagen_Visor(true);
    pinta();
    EXPECT_EQ(lecturas, 4);
}

} // namespace
