// JPEG 2000 charts: the georeference written into a file and read back, the
// bands of grey and colour images, the calibration files beside them, charts
// written as JPEG 2000 and picture files, and the formats this build refuses.

#include "Capas_prueba.h"
#include "base/Carpeta_fichero_ulx.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "drawing/Dibig_format.h"
#include "drawing/Visor_grandes_bitmaps.h"
#include "maps/raster/Calibracion_ecw.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/raster/Mapa.h"
#include "maps/raster/Visor_ecw.h"
#include "platform/gdal/Gdal_raster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int W = 8, H = 6;

// A W x H file of one band (or three) with the georeference given, or none.
std::string Escribe(const Carpeta_Temporal& dir, const std::string& nombre, const gdal::Georreferencia* g,
                    int bytes = 1)
{
    std::vector<uint8_t> pixeles(size_t(W) * H * bytes);
    for (size_t i = 0; i < pixeles.size(); i++) pixeles[i] = uint8_t(i * 7);
    const std::string ruta = dir.Ruta(nombre);
    std::string error;
    EXPECT_TRUE(gdal::Escribe_JP2(ruta.c_str(), W, H, bytes, pixeles.data(), W * bytes, g, error)) << error;
    return ruta;
}

// NUTM31 from (430000, 4580000), 2.5 m by 2 m pixels.
gdal::Georreferencia Utm31()
{
    gdal::Georreferencia g;
    g.proyeccion = "NUTM31";
    g.origen_x = 430000;
    g.origen_y = 4580000;
    g.incremento_x = 2.5;
    g.incremento_y = -2;
    return g;
}

// The colour of image row y (counted from the top), whatever the row order stored.
TColorIG Pixel_Imagen(const TDibIGformat& d, int x, int y)
{
    return d.Retorna_Pixel(x, d.Retorna_Alto() > 0 ? d.Alto_Absoluto() - 1 - y : y) & 0xFFFFFF;
}

// The easting of the chart's pixel (0, 0).
double Este_Origen(TMapa& m)
{
    TPuntoProy c;
    vector2D plano;
    if (!m.Calcula_Matriz_Calibracion() || !m.Pixel_a_Coord(vector2D(0, 0), c) || !m.Coord_a_Proy(c, plano))
        return -1;
    return plano.x;
}

struct Caso {
    const char* proyeccion;
    double x, y, paso_x, paso_y;
    const char* datum;
};

} // namespace

// Each ECW projection name goes into the file and comes back as the chart's
// projection, datum and corner points.
TEST(MapaJp2, GeoreferenceOfEachEcwProjectionReadsBack)
{
    Carpeta_Temporal dir;
    for (const Caso& c : {Caso{"NUTM31", 430000, 4580000, 2.5, -2, "WGS 84"},
                          Caso{"SUTM19", 300000, 6000000, 10, -10, "WGS 84"},
                          Caso{"TMOSGB", 400000, 300000, 5, -5, "Ord Srvy Grt Britn"},
                          Caso{"GEOGRAPHIC", 2, 42, 0.001, -0.002, "WGS 84"}}) {
        SCOPED_TRACE(c.proyeccion);
        gdal::Georreferencia g;
        g.proyeccion = c.proyeccion;
        g.origen_x = c.x;
        g.origen_y = c.y;
        g.incremento_x = c.paso_x;
        g.incremento_y = c.paso_y;
        const std::string ruta = Escribe(dir, std::string(c.proyeccion) + ".jp2", &g);
        TMapa m(nullptr);
        DString error;
        bool calibrado = false;
        ASSERT_TRUE(m.Lee_Georreferencia_ECW(TStringNomFitx(ruta.c_str()), error, calibrado)) << error.c_str();
        EXPECT_TRUE(calibrado) << error.c_str();
        EXPECT_EQ(m.ancho, W);
        EXPECT_EQ(m.alto, H);
        DString nombre, datum;
        ASSERT_TRUE(m.proyeccion.Nombre_ECW(nombre));
        EXPECT_STREQ(nombre.c_str(), c.proyeccion);
        Lista_Datums().Nombre(m.datum, datum);
        EXPECT_STREQ(datum.c_str(), c.datum);
        EXPECT_STREQ(m.nombre_imagen.c_str(), ruta.c_str());
        ASSERT_TRUE(m.Calcula_Matriz_Calibracion());
        // The origin is the corner of the first pixel; the far corner is W, H steps away.
        for (const vector2D& px : {vector2D(0, 0), vector2D(W, H)}) {
            TPuntoProy coord;
            ASSERT_TRUE(m.Pixel_a_Coord(px, coord));
            vector2D plano;
            if (std::string(c.proyeccion) == "GEOGRAPHIC") {
                TPuntoGrados grados;
                ASSERT_TRUE(coord.A_Grados(grados, -1));
                plano = grados;
            } else {
                ASSERT_TRUE(m.Coord_a_Proy(coord, plano));
            }
            EXPECT_NEAR(plano.x, c.x + px.x * c.paso_x, 1e-6 * std::abs(c.x));
            EXPECT_NEAR(plano.y, c.y + px.y * c.paso_y, 1e-6 * std::abs(c.y));
        }
    }
}

// A file without a georeference is no chart; an unreadable one gives its reason.
TEST(MapaJp2, FileWithoutGeoreferenceIsRefused)
{
    Carpeta_Temporal dir;
    TMapa m(nullptr);
    DString error;
    bool calibrado = true;
    EXPECT_FALSE(m.Lee_Georreferencia_ECW(TStringNomFitx(Escribe(dir, "raw.jp2", nullptr).c_str()), error,
                                          calibrado));
    EXPECT_FALSE(calibrado);
    EXPECT_STREQ(error.c_str(), "This ECW map has no calibration information on it");
    const std::string basura = dir.Crea("basura.jp2", "not a JPEG 2000 file");
    EXPECT_FALSE(m.Lee_Georreferencia_ECW(TStringNomFitx(basura.c_str()), error, calibrado));
    EXPECT_NE(std::string(error.c_str()).find(basura), std::string::npos) << error.c_str();
}

// An 8-bit file is shown grey; grey images are written as one band and colour
// ones as three, with their pixels.
TEST(MapaJp2, GreyAndColourImagesKeepTheirBands)
{
    Carpeta_Temporal dir;
    TVisorECW visor;
    DString error;
    ASSERT_TRUE(visor.Abre(Escribe(dir, "gris.jp2", nullptr).c_str(), error, 0)) << error.c_str();
    EXPECT_EQ(visor.Bits_Pixel(), 8);
    int cuenta = 0;
    const TTablaColores tabla = visor.Retorna_Paleta(cuenta);
    ASSERT_EQ(cuenta, 256);
    EXPECT_EQ(tabla[200] & 0xFFFFFF, 200 * 0x010101u);

    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        TDibIGformat imagen;
        ASSERT_TRUE(imagen.Crea(W, -H, bits, bits == 8 ? 256 : 0, nullptr));
        if (bits == 8) imagen.Paleta_Grises();
        imagen.Rellena(Color_RGB(10, 20, 30));
        imagen.Pon_Pixel(3, 2, Color_RGB(200, 100, 50));
        const std::string ruta = dir.Ruta("salida" + std::to_string(bits) + ".jp2");
        ASSERT_TRUE(imagen.Guarda(ruta.c_str(), error)) << error.c_str();
        std::string e;
        const auto leida = gdal::Raster_Ventanas::Abre(ruta.c_str(), e, gdal::Tipo_Raster::JP2);
        ASSERT_TRUE(leida) << e;
        EXPECT_EQ(leida->Info().bandas, bits / 8);
        TDibIGformat vuelta;
        ASSERT_TRUE(TVisorECW().Abre(ruta.c_str(), error, 0));
        TVisorECW v;
        ASSERT_TRUE(v.Abre(ruta.c_str(), error, 0));
        ASSERT_TRUE(v.Leer_Entero(vuelta, error));
        for (auto [x, y] : {std::pair{3, 2}, std::pair{0, 0}, std::pair{W - 1, H - 1}})
            EXPECT_EQ(vuelta.Retorna_Pixel(x, y), imagen.Retorna_Pixel(x, y)) << x << "," << y;
    }
    // A writer by strips is refused with its reason, not with silence.
    TParamsEscritura extra;
    int bits = 24;
    const std::string ruta = dir.Ruta("tiras.jp2");
    EXPECT_FALSE(TVisorECW().Crea_Fichero(ruta.c_str(), W, -H, bits, 0, nullptr, extra, error));
    EXPECT_EQ(std::string(error.c_str()), "JPEG 2000 files are written whole, not by strips: " + ruta);
}

// The formats whose libraries this build has not say so, and open nothing.
TEST(MapaJp2, UnavailableFormatsSaySoAndOpenNothing)
{
    Carpeta_Temporal dir;
    const std::string ecw = dir.Crea("a.ecw", "x"), sid = dir.Crea("a.sid", "x"), top = dir.Crea("a.top50", "x");
    struct Nombre {
        std::string nombre, texto;
    };
    for (const Nombre& n : {Nombre{ecw, "ECW images are not available: " + ecw},
                            Nombre{"ecwp://example.invalid/a.ecw",
                                   "ECW images are not available: ecwp://example.invalid/a.ecw"},
                            Nombre{"ecwp://example.invalid/imagen", "ECW images are not available: "
                                                                    "ecwp://example.invalid/imagen"},
                            Nombre{sid, "MrSID images are not available without their plug-in: " + sid},
                            Nombre{top, "TOP50 maps are not available"}}) {
        SCOPED_TRACE(n.nombre);
        TMapa m(nullptr);
        DString error;
        EXPECT_FALSE(m.Abre(TStringNomFitx(n.nombre.c_str()), error, nullptr));
        EXPECT_EQ(std::string(error.c_str()), n.texto);
        EXPECT_TRUE(m.nombre_imagen.Es_Vacia());
        TDibIGformat imagen;
        error = "";
        EXPECT_FALSE(imagen.Abre(n.nombre.c_str(), error));
        EXPECT_EQ(std::string(error.c_str()), n.texto);
        EXPECT_FALSE(imagen.Tiene_Visor());
        error = "";
        EXPECT_FALSE(TVisorECW().Abre(n.nombre.c_str(), error, 0));
    }
}

// The IMP file beside a JPEG 2000 file calibrates it when it names that very image;
// else the file's own georeference does, and then a MAP file beside it.
TEST(MapaJp2, CalibrationFilesBesideTheImageComeFirstWhenTheyNameIt)
{
    Carpeta_Temporal dir;
    const gdal::Georreferencia g = Utm31();
    const std::string jp2 = Escribe(dir, "c.jp2", &g), raw = Escribe(dir, "raw.jp2", nullptr);
    struct Caso {
        const char* imagen_imp;
        double este;
        bool nuevo;
        std::string fichero;
    } casos[] = {
        {"c.jp2", 500000, false, dir.Ruta("c.imp")},
        {"otra.jp2", 430000, true, jp2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.imagen_imp);
        dir.Crea("c.imp", Capa_UTM(c.imagen_imp, 500000));
        TMapa m(nullptr);
        DString error;
        ASSERT_TRUE(m.Abre(TStringNomFitx(jp2.c_str()), error, nullptr)) << error.c_str();
        EXPECT_EQ(std::string(m.fichero.c_str()), c.fichero);
        EXPECT_EQ(m.Tiene_Flag(Flag_Nuevo), c.nuevo);
        EXPECT_NEAR(Este_Origen(m), c.este, 1e-6);
    }

    // Without a georeference of its own: the MAP file beside it, else refused.
    DString error;
    TMapa sin(nullptr);
    EXPECT_FALSE(sin.Abre(TStringNomFitx(raw.c_str()), error, nullptr));
    EXPECT_STREQ(error.c_str(), "This ECW map has no calibration information on it");
    {
        TMapa imp(nullptr);
        ASSERT_TRUE(imp.Abre(TStringNomFitx(dir.Crea("raw.imp", Capa_UTM("raw.jp2", 440000)).c_str()), error,
                             nullptr))
            << error.c_str();
        ASSERT_TRUE(imp.Graba_MAP(TStringNomFitx(dir.Ruta("raw.map").c_str()), error)) << error.c_str();
        std::filesystem::remove(dir.Ruta("raw.imp"));
    }
    TMapa m(nullptr);
    ASSERT_TRUE(m.Abre(TStringNomFitx(raw.c_str()), error, nullptr)) << error.c_str();
    EXPECT_EQ(std::string(m.fichero.c_str()), dir.Ruta("raw.map"));
    EXPECT_NEAR(Este_Origen(m), 440000, 0.01);
}

// A chart written as a JPEG 2000 file then shows that file; its own image is not
// written over. As a picture file its image is written whole and left as it was.
TEST(MapaJp2, WritingAChartKeepsTheImageItShows)
{
    Instala_Mapas_Raster();
    Carpeta_Temporal dir;
    const gdal::Georreferencia g = Utm31();
    const std::string jp2 = Escribe(dir, "c.jp2", &g);
    const std::string antes = Carpeta_Temporal::Lee(jp2);
    TMapa m(nullptr);
    DString error;
    ASSERT_TRUE(m.Abre(TStringNomFitx(jp2.c_str()), error, nullptr)) << error.c_str();

    // Written from the file before the chart is loaded, and from its image after.
    for (bool cargado : {false, true}) {
        SCOPED_TRACE(cargado);
        if (cargado) {
            ASSERT_TRUE(m.Carga(nullptr));
        }
        for (const char* ext : {"png", "bmp"}) {
            const std::string salida = dir.Ruta(std::string("e.") + ext);
            ASSERT_TRUE(m.Guarda_Como(TStringNomFitx(salida.c_str()), error, nullptr)) << error.c_str();
            TDibIGformat leida, original;
            ASSERT_TRUE(leida.Abre(salida.c_str(), error)) << error.c_str();
            ASSERT_TRUE(original.Abre(jp2.c_str(), error)) << error.c_str();
            for (int y = 0; y < H; y++) {
                for (int x = 0; x < W; x++)
                    ASSERT_EQ(Pixel_Imagen(leida, x, y), Pixel_Imagen(original, x, y))
                        << ext << " " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(m.imagen->Retorna_Bits_Pixel(), 8);
    EXPECT_EQ(std::string(m.fichero.c_str()), jp2);

    EXPECT_FALSE(m.Guarda_Como(TStringNomFitx(jp2.c_str()), error, nullptr));
    EXPECT_EQ(std::string(error.c_str()), "The chart's own image cannot be written over: " + jp2);
    EXPECT_EQ(Carpeta_Temporal::Lee(jp2), antes);

    const std::string otra = dir.Ruta("d.jp2");
    ASSERT_TRUE(m.Guarda_Como(TStringNomFitx(otra.c_str()), error, nullptr)) << error.c_str();
    EXPECT_EQ(std::string(m.nombre_imagen.c_str()), otra);
    EXPECT_EQ(std::string(m.fichero.c_str()), otra);
    TMapa vuelta(nullptr);
    ASSERT_TRUE(vuelta.Abre(TStringNomFitx(otra.c_str()), error, nullptr)) << error.c_str();
    EXPECT_NEAR(Este_Origen(vuelta), 430000, 1e-6);

    // A colour-table image, which the JPEG 2000 writer takes as 24 bits, stays as it
    // is drawn. The chart is turned, so no georeference goes into the file: its
    // calibration is to be saved beside it.
    TDibIGformat paleta;
    const uint32_t colores[2] = {0x0000FF, 0x00FF00};
    ASSERT_TRUE(paleta.Crea(W, H, 8, 2, colores));
    ASSERT_TRUE(paleta.Guarda(dir.Ruta("p.bmp").c_str(), error)) << error.c_str();
    std::string girada = Capa_UTM("p.bmp", 430000);
    girada.replace(girada.find("P2=40,0,31T,434000,4583000"), 26, "P2=40,0,31T,434000,4583400");
    TMapa de_paleta(nullptr);
    ASSERT_TRUE(de_paleta.Abre(TStringNomFitx(dir.Crea("p.imp", girada).c_str()), error, nullptr))
        << error.c_str();
    ASSERT_TRUE(de_paleta.Carga(nullptr));
    const std::string p_jp2 = dir.Ruta("p.jp2");
    ASSERT_TRUE(de_paleta.Guarda_Como(TStringNomFitx(p_jp2.c_str()), error, nullptr)) << error.c_str();
    EXPECT_EQ(de_paleta.imagen->Retorna_Bits_Pixel(), 8);
    EXPECT_EQ(std::string(de_paleta.nombre_imagen.c_str()), p_jp2);
    EXPECT_EQ(std::string(de_paleta.fichero.c_str()), dir.Ruta("p.imp"));
    EXPECT_TRUE(de_paleta.Esta_Modificado());
    EXPECT_TRUE(de_paleta.Tiene_Flag(Flag_Nuevo));
}
