// Chart files converted into the own tiled raster files: files that do not open are
// skipped, the image and calibration come back from the target, the format is taken
// in any case, ECW targets are refused, and a failed target leaves no file behind.

#include "Pinta_bloques.h"
#include "Prueba_charts.h"

#include "base/Monitor_proc.h"
#include "maps/raster/Conversion_mapas.h"
#include "maps/raster/Instala_mapas_raster.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Fixture giving each test an empty working folder. The process id in the name keeps simultaneous
// runs apart, and the folder is removed before use as well as after, because a leftover from an
// aborted run would show up in the listings compared by Ficheros.
struct ConversionMapas : testing::Test {
    ConversionMapas() : dir(fs::temp_directory_path() / ("zarvo_conversion_" + std::to_string(getpid())))
    {
        Instala_Mapas_Raster();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ConversionMapas() override { fs::remove_all(dir); }

    // NAME.imp over NAME.bmp, the blocks image on 1 m pixels in UTM 31.
    TStringNomFitx Chart(const std::string& nombre)
    {
        // The image is saved first and then described by hand: the calibration, the size and the
        // image name are set on a chart that never loads the picture. Failures use EXPECT because
        // ASSERT cannot return from a function with a value.
        const std::string bmp = (dir / (nombre + ".bmp")).string(), imp = (dir / (nombre + ".imp")).string();
        DString error;
        EXPECT_TRUE(Imagen(Ancho_Imagen, Alto_Imagen, true)->Guarda(bmp.c_str(), error)) << error.c_str();
        TProyeccion utm;
        utm.Set_Zona_UTM("NUTM31");
        TMapa m(nullptr);
        EXPECT_TRUE(m.Calibra_Rectangulo(Rect_Grados(2.0, 41.0, 2.004, 41.003), Ancho_Imagen, Alto_Imagen, &utm));
        m.ancho = Ancho_Imagen;
        m.alto = Alto_Imagen;
        m.nombre_imagen = bmp.c_str();
        EXPECT_TRUE(m.Guarda_IMP(TStringNomFitx(imp.c_str()), error)) << error.c_str();
        return TStringNomFitx(imp.c_str());
    }
    std::set<std::string> Ficheros() const
    {
        // Bare names in a set make the comparison independent of the order in which the folder is
        // read, and an unexpected extra file breaks it as much as a missing one. Subfolders are
        // listed too.
        std::set<std::string> f;
        for (const auto& e : fs::directory_iterator(dir)) f.insert(e.path().filename().string());
        return f;
    }
    fs::path dir;
};

TEST_F(ConversionMapas, ConvertsEveryFileThatOpensAndTheTargetHoldsImageAndCalibration)
{
    // b.imp is never written, so the entry that does not open stands in the middle: c.rmap in the
    // listing proves that the loop goes on after it, and the call still returns true.
    const std::vector<TStringNomFitx> lista = {Chart("a"), TStringNomFitx((dir / "b.imp").string().c_str()),
                                               Chart("c")};
    DString error;
    ASSERT_TRUE(Convierte_Mapas(lista, "rmap", error)) << error.c_str();
    EXPECT_EQ(Ficheros(), (std::set<std::string>{"a.bmp", "a.imp", "a.rmap", "c.bmp", "c.imp", "c.rmap"}));

    TMapa fuente(nullptr), convertido(nullptr);
    bool falta = false;
    ASSERT_TRUE(fuente.Abre(lista[0], error, nullptr) && fuente.Carga(1, error, falta, 0, nullptr)) << error.c_str();
    ASSERT_TRUE(convertido.Abre(TStringNomFitx((dir / "a.rmap").string().c_str()), error, nullptr) &&
                convertido.Carga(1, error, falta, 0, nullptr))
        << error.c_str();
    EXPECT_TRUE(convertido.nombre_imagen.Es_Extension("RMAP"));
    // Both ends of the image, the second one past the last pixel, and a point inside. An offset, a
    // wrong scale or a flipped axis in the stored calibration would move at least one of them.
    for (vector2D p : {vector2D(0, 0), vector2D(Ancho_Imagen, Alto_Imagen), vector2D(123, 45)}) {
        TPuntoProy a, b;
        ASSERT_TRUE(fuente.Pixel_a_Coord(p, a) && convertido.Pixel_a_Coord(p, b));
        EXPECT_NEAR(a.x, b.x, 1e-9);
        EXPECT_NEAR(a.y, b.y, 1e-9);
    }
    TDibIG& img = *convertido.imagen;
    ASSERT_EQ(img.Retorna_Ancho(), Ancho_Imagen);
    ASSERT_EQ(img.Alto_Absoluto(), Alto_Imagen);
}

TEST_F(ConversionMapas, EcwTargetsAndUnwritableTargetsFailAndLeaveNoFile)
{
    const TStringNomFitx a = Chart("a");
    TStringNomFitx salida;
    DString error;
    // The output name is filled in even though the conversion fails, and the expected error text
    // is built from it.
    EXPECT_EQ(Convierte_Mapa(a, "ecw", salida, error, nullptr), TResultadoConversion::Fallido);
    EXPECT_TRUE(salida.Es_Extension("ECW"));
    EXPECT_STREQ(error.c_str(), (DString("ECW images are not available: ") + salida).c_str());
    EXPECT_FALSE(Convierte_Mapas({a}, "Ecw", error));

    // A folder in the target's place: the written file is removed again.
    fs::create_directory(dir / "a.rmap");
    EXPECT_EQ(Convierte_Mapa(a, "RMAP", salida, error, nullptr), TResultadoConversion::Fallido);
    EXPECT_FALSE(error.Es_Vacia());
    // Here a.rmap is the folder itself, so a working file left behind under another name would
    // appear as an extra entry.
    EXPECT_EQ(Ficheros(), (std::set<std::string>{"a.bmp", "a.imp", "a.rmap"}));
    EXPECT_TRUE(fs::is_directory(dir / "a.rmap"));

    // A source that does not open is reported as skipped, not as failed, which lets the list
    // conversion above pass over b.imp and still succeed.
    EXPECT_EQ(Convierte_Mapa(TStringNomFitx((dir / "b.imp").string().c_str()), "RMAP", salida, error, nullptr),
              TResultadoConversion::Saltado);

    // Cancelled while the target is written (after the load's text was cleared).
    fs::remove(dir / "a.rmap");
    // Cancels on a change of text: an advance with some text sets cargando, and the first later
    // advance with an empty text cancels. The folder was removed beforehand, otherwise the
    // conversion would fail because of it and the cancel would prove nothing.
    struct Cancela_Al_Escribir : TMonitorProc {
        void Avanza(int n) override
        {
            TMonitorProc::Avanza(n);
            cargando = cargando || !Texto.Valor().Es_Vacia();
            if (cargando && Texto.Valor().Es_Vacia()) Cancela();
        }
        bool cargando = false;
    } monitor;
    EXPECT_EQ(Convierte_Mapa(a, "RMAP", salida, error, &monitor), TResultadoConversion::Fallido);
    EXPECT_EQ(Ficheros(), (std::set<std::string>{"a.bmp", "a.imp"}));
}

} // namespace
