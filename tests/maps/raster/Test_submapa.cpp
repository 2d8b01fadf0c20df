// Sub-maps cut from a chart: the part of the image under a coordinate rectangle,
// clipped to the image, at full resolution, with a chart calibrated onto it; the
// size limit counted in 64 bits; and the refusals.

#include "Pinta_bloques.h"
#include "Prueba_charts.h"

#include "drawing/Visor_grandes_bitmaps.h"

#include <gtest/gtest.h>

namespace {

// A chart over an image of the size, 1 m pixels in UTM 31.
std::unique_ptr<TMapa> Chart_Metrico(int w, int h)
{
    TProyeccion utm;
    utm.Set_Zona_UTM("NUTM31");
    // A degree at latitude 41 spans about 84 km of longitude and 111 km of latitude, so dividing
    // by 84000 and 111000 gives pixels of about one metre: 70000 pixels across make 0.83 degrees.
    return Chart_Rect(2.0, 41.0, 2.0 + w / 84000.0, 41.0 + h / 111000.0, w, h, &utm);
}

// The coordinate rectangle between two image positions of the chart.
TRectCoord Rect_Pixels(const TMapa& m, vector2D a, vector2D b)
{
    // The corners are stored as given, without sorting them, so a test can pass a rectangle whose
    // first corner is on the right.
    TRectCoord r;
    EXPECT_TRUE(m.Pixel_a_Coord(a, r.p1) && m.Pixel_a_Coord(b, r.p2));
    r.valido = 1;
    return r;
}

// A large image of no pixels that notes its zone reads and may fail them.
struct Visor_Vacio : TVisorGrandesBitmaps {
    Visor_Vacio(int32_t w, int32_t h)
    {
        ancho = w;
        // A negative height marks rows stored top first; the pixel comparison below relies on the
        // same sign when it picks its row.
        alto = -h;
    }
    void Cierra() override {}
    bool Abre(const char*, DString&, uint8_t) override { return true; }
    bool Se_Puede_Cargar_Entero() override { return false; }
    // 24 bits make the 3 bytes per pixel on which the size limit cases are computed.
    int32_t Bits_Pixel() override { return 24; }
    bool Lee_Zona(const TRect& o, const TRect& d, TParamsSubTDib& p) override
    {
        // The request is noted before the failure check, so a read that fails still leaves its
        // rectangles behind.
        origen = o;
        destino = d;
        multithread = p.multithread;
        if (fallo) p.error = "tile 3 is damaged";
        return !fallo;
    }
    TRect origen, destino;
    // Stays at -1 until a zone is read, which tells "never asked" apart from a request with 0.
    int multithread = -1;
    bool fallo = false;
};

TEST(Submapa, CutsThePartUnderTheRectangleClippedToTheImageAndCalibratesOntoIt)
{
    struct Caso {
        bool abajo_arriba;
        vector2D a, b; // image positions of the rectangle's corners
        // Left and top are included, right and bottom excluded: 37.25 to 251.25 gives columns 37
        // to 250, a width of 214. The quarter-pixel offsets keep the corners off pixel borders,
        // where a tiny conversion error could change the expected pixel.
        TRect esperado;
    } casos[] = {
        {true, {37.25, 23.25}, {251.25, 180.25}, {37, 23, 251, 180}},
        {false, {251.25, 23.25}, {37.25, 180.25}, {37, 23, 251, 180}}, // corners in any order
        {true, {-60.5, -12.5}, {120.25, 90.25}, {0, 0, 120, 90}},     // partly outside
        {false, {300.25, 200.25}, {480.5, 340.5}, {300, 200, 400, 300}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.abajo_arriba << " " << c.a.x << "," << c.a.y);
        auto mapa = Chart_Metrico(Ancho_Imagen, Alto_Imagen);
        ASSERT_TRUE(mapa);
        Pon_Imagen(*mapa, Imagen(Ancho_Imagen, Alto_Imagen, c.abajo_arriba));
        TMapa sub(nullptr);
        TDibIGformat imagen;
        DString error;
        ASSERT_TRUE(mapa->Crea_Submapa(sub, imagen, Rect_Pixels(*mapa, c.a, c.b), nullptr, error)) << error.c_str();
        const int w = c.esperado.Width(), h = c.esperado.Height();
        ASSERT_EQ(sub.ancho, w);
        ASSERT_EQ(sub.alto, h);
        ASSERT_EQ(imagen.Retorna_Ancho(), w);
        ASSERT_EQ(imagen.Alto_Absoluto(), h);
        // Differences are counted and checked once, so a shifted cut gives one failure and not
        // thousands.
        int distintos = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                // A positive height means rows stored bottom first, so the row is mirrored: with h
                // = 157, the top line y = 0 is read from row 156.
                const int fila = imagen.Retorna_Alto() > 0 ? h - 1 - y : y;
                distintos += imagen.Retorna_Pixel(x, fila).color !=
                             Color_Bloque(c.esperado.left + x, c.esperado.top + y);
            }
        EXPECT_EQ(distintos, 0);
        // Every pixel of the cut lies where the chart puts the pixel it came from.
        for (vector2D p : {vector2D(0, 0), vector2D(w, h), vector2D(w, 0), vector2D(0, h), vector2D(w / 3.0, h / 2.0)}) {
            TPuntoProy en_sub, en_mapa;
            ASSERT_TRUE(sub.Pixel_a_Coord(p, en_sub));
            ASSERT_TRUE(mapa->Pixel_a_Coord(vector2D(p.x + c.esperado.left, p.y + c.esperado.top), en_mapa));
            EXPECT_NEAR(en_sub.x, en_mapa.x, 1e-8);
            EXPECT_NEAR(en_sub.y, en_mapa.y, 1e-8);
        }
        EXPECT_EQ(sub.proyeccion.Nombre(), mapa->proyeccion.Nombre());
    }
}

TEST(Submapa, TheCutChartHoldsItsImageAndCoversOnlyTheRectangle)
{
    auto mapa = Chart_Metrico(Ancho_Imagen, Alto_Imagen);
    ASSERT_TRUE(mapa);
    Pon_Imagen(*mapa, Imagen(Ancho_Imagen, Alto_Imagen, true));
    TMapa sub(nullptr);
    DString error;
    // The target owns its picture here, where Crea_Submapa fills a separate bitmap. Columns 40 to
    // 139 and rows 30 to 89 make it 100 x 60.
    ASSERT_TRUE(mapa->Recorta_Submapa(sub, Rect_Pixels(*mapa, {40.5, 30.5}, {140.5, 90.5}), nullptr, error))
        << error.c_str();
    ASSERT_TRUE(sub.Tiene_Bitmap());
    EXPECT_EQ(sub.imagen->Retorna_Ancho(), 100);
    EXPECT_EQ(sub.imagen->Alto_Absoluto(), 60);
    TPuntoCoord dentro, fuera;
    // Position 90 lies between the cut's edges 40 and 140; 200 lies beyond them but still on the
    // full chart, so only the cut may exclude it.
    ASSERT_TRUE(mapa->Pixel_a_Coord({90, 60}, dentro) && mapa->Pixel_a_Coord({200, 60}, fuera));
    EXPECT_TRUE(sub.Contiene_Coord(dentro, nullptr));
    EXPECT_FALSE(sub.Contiene_Coord(fuera, nullptr));
    EXPECT_TRUE(mapa->Contiene_Coord(fuera, nullptr));
    TMapa sin_imagen(nullptr);
    // The target still holds the earlier cut, so its width of 100 shows whether the refusal
    // touched it.
    EXPECT_FALSE(sin_imagen.Recorta_Submapa(sub, Rect_Pixels(*mapa, {40.5, 30.5}, {140.5, 90.5}), nullptr, error));
    EXPECT_EQ(sub.imagen->Retorna_Ancho(), 100) << "a failed cut leaves the target as it was";
}

TEST(Submapa, RefusesAreasOfMoreThan300MillionBytesCountedIn64Bits)
{
    // The first two cases sit on either side of the limit: 300000000 bytes pass, 300030000 do not.
    // The last two would look small enough if the product were cut to 32 bits.
    struct Caso {
        int32_t w, h;
        bool admitido;
    } casos[] = {
        {10000, 10000, true}, // 300000000 bytes at 3 per pixel
        {10000, 10001, false},
        {65536, 65536, false}, // 3 * 2^32: 0 in 32 bits
        {50000, 30000, false}, // wraps to 205032704 in 32 bits
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        // The largest rectangle ends at 100 + 65536 = 65636 across and 200 + 65536 = 65736 down,
        // inside 70000, so clipping never shrinks a case below its stated size.
        auto mapa = Chart_Metrico(70000, 70000);
        ASSERT_TRUE(mapa);
        auto grande = std::make_unique<TDibIGformat>();
        auto visor = std::make_unique<Visor_Vacio>(70000, 70000);
        // The pointer is taken before ownership moves to the bitmap and then to the chart; it is
        // used only while that chart lives.
        Visor_Vacio* v = visor.get();
        DString error;
        ASSERT_TRUE(grande->Carga_De_Visor(std::move(visor), "grande", error, nullptr));
        Pon_Imagen(*mapa, std::move(grande));
        TMapa sub(nullptr);
        TDibIGformat imagen;
        const bool ok = mapa->Crea_Submapa(
            sub, imagen, Rect_Pixels(*mapa, {100.5, 200.5}, {100.5 + c.w, 200.5 + c.h}), nullptr, error);
        ASSERT_EQ(ok, c.admitido) << error.c_str();
        if (ok) {
            // The zone read at full size, its borders included, before returning.
            EXPECT_EQ(v->origen, TRect(100, 200, 100 + c.w - 1, 200 + c.h - 1));
            EXPECT_EQ(v->destino, TRect(0, 0, c.w, c.h));
            EXPECT_EQ(v->multithread, 0);
        } else {
            EXPECT_STREQ(error.c_str(), ("ZarvoGPS cannot create a map of this size (" + std::to_string(c.w) + "x" +
                                         std::to_string(c.h) + " pixels). Please, select a smaller area.")
                                            .c_str());
            // Rectangles still at their defaults show that the refusal came before any zone was
            // read.
            EXPECT_EQ(v->destino, TRect());
        }
    }
}

TEST(Submapa, RefusesWithoutImageOutsideItAndWhenTheImageCannotBeRead)
{
    auto mapa = Chart_Metrico(Ancho_Imagen, Alto_Imagen);
    ASSERT_TRUE(mapa);
    TMapa sub(nullptr);
    TDibIGformat imagen;
    DString error;
    // Only the calibration is needed to convert positions, so this works before the chart has an
    // image, and the last refusal reuses it.
    const TRectCoord dentro = Rect_Pixels(*mapa, {10.5, 10.5}, {50.5, 50.5});
    EXPECT_FALSE(mapa->Crea_Submapa(sub, imagen, dentro, nullptr, error));
    EXPECT_STREQ(error.c_str(), "Error creating submap, (no dib)");

    Pon_Imagen(*mapa, Imagen(Ancho_Imagen, Alto_Imagen, true));
    // The rows overlap the image but the columns end at -5.5, so clipping leaves no width.
    EXPECT_FALSE(mapa->Crea_Submapa(sub, imagen, Rect_Pixels(*mapa, {-50.5, 10.5}, {-5.5, 50.5}), nullptr, error));
    EXPECT_STREQ(error.c_str(), "Error creating submap, the area lies outside the map");

    // A zone that fails from an image of no pixels: nothing to copy either.
    auto grande = std::make_unique<TDibIGformat>();
    auto visor = std::make_unique<Visor_Vacio>(Ancho_Imagen, Alto_Imagen);
    // Set before the viewer is moved away, as no pointer to it is kept here.
    visor->fallo = true;
    ASSERT_TRUE(grande->Carga_De_Visor(std::move(visor), "grande", error, nullptr));
    Pon_Imagen(*mapa, std::move(grande));
    EXPECT_FALSE(mapa->Crea_Submapa(sub, imagen, dentro, nullptr, error));
    // The viewer's own reason is carried into the message after the fixed prefix.
    EXPECT_STREQ(error.c_str(), "Error creating submap tile 3 is damaged");
}

} // namespace
