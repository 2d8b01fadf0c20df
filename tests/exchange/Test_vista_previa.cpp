// The preview painter: its worker draws a file off the caller's thread, answers
// final once the picture is done, draws only the last of several files asked for in
// a row, and shows the plain background for a file that names no element.
#include "common/Visor_sin_ventana.h"

#include "coords/Datums.h"
#include "drawing/Idc.h"
#include "exchange/Vista_previa.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int Lado = 64;

class VistaPrevia : public ::testing::Test {
protected:
    VistaPrevia()
    {
        DString error;
        Lista_Datums().Lee(error);
        carpeta = std::filesystem::temp_directory_path() / ("zarvo_vista_previa_" + std::to_string(::getpid()));
        std::filesystem::create_directories(carpeta);
    }
    ~VistaPrevia() override { std::filesystem::remove_all(carpeta); }

    // An IGC flight of n points along a diagonal.
    std::string Vuelo(const char* nombre, int n)
    {
        const std::filesystem::path f = carpeta / nombre;
        std::ofstream s(f);
        s << "AXXX001\r\nHFDTE010720\r\n";
        for (int i = 0; i < n; i++) {
            const int seg = i % 86400, min = i % 60000;
            char linea[64];
            std::snprintf(linea, sizeof linea, "B%02d%02d%02d46%05dN006%05dEA0100001000\r\n", seg / 3600,
                          seg / 60 % 60, seg % 60, min, min);
            s << linea;
        }
        return f.string();
    }

    // Paints until the answer is final (at most s seconds); false when it never was.
    bool Hasta_Final(TFileThumbPaintZarvo& pintor, const std::string& fichero, double s = 60)
    {
        IDCdir dc;
        const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(s);
        while (std::chrono::steady_clock::now() < fin) {
            if (pintor.Pinta(TRect(0, 0, Lado, Lado), dc, fichero.c_str())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::filesystem::path carpeta;
    TVisorSinVentana visor;
};

TEST_F(VistaPrevia, AFileDrawnOnceIsFinalWithoutAnotherJob)
{
    TFileThumbPaintZarvo pintor(&visor);
    const std::string f = Vuelo("a.igc", 50);
    ASSERT_TRUE(Hasta_Final(pintor, f));
    EXPECT_EQ(pintor.Hilo()->Fondo(), TFondoVista::Dibujo);
    EXPECT_EQ(pintor.Hilo()->Trabajos_Acabados(), 1);
    IDCdir dc;
    std::string mayusculas = f;
    mayusculas.replace(mayusculas.size() - 3, 3, "IGC");
    EXPECT_TRUE(pintor.Pinta(TRect(0, 0, Lado, Lado), dc, mayusculas.c_str())) << "names compare ignoring case";
    EXPECT_EQ(pintor.Hilo()->Trabajos_Acabados(), 1);
}

TEST_F(VistaPrevia, FilesAskedInARowDrawOnlyTheLast)
{
    TFileThumbPaintZarvo pintor(&visor);
    const std::string a = Vuelo("a.igc", 200000), b = Vuelo("b.igc", 200000), c = Vuelo("c.igc", 30);
    IDCdir dc;
    EXPECT_FALSE(pintor.Pinta(TRect(0, 0, Lado, Lado), dc, a.c_str()));
    EXPECT_FALSE(pintor.Pinta(TRect(0, 0, Lado, Lado), dc, b.c_str()));
    ASSERT_TRUE(Hasta_Final(pintor, c));
    EXPECT_EQ(pintor.Hilo()->Trabajos_Acabados(), 1) << "only the last file's job ran to its end";
    EXPECT_EQ(pintor.Hilo()->Fondo(), TFondoVista::Dibujo);
    // Back to a cancelled file: it is drawn now, not taken as done.
    ASSERT_TRUE(Hasta_Final(pintor, a));
    EXPECT_EQ(pintor.Hilo()->Trabajos_Acabados(), 2);
}

TEST_F(VistaPrevia, FilesWithoutAnElementShowThePlainBackground)
{
    TFileThumbPaintZarvo pintor(&visor);
    const std::filesystem::path otro = carpeta / "notes.zzz";
    std::ofstream(otro) << "x";
    ASSERT_TRUE(Hasta_Final(pintor, otro.string()));
    EXPECT_EQ(pintor.Hilo()->Fondo(), TFondoVista::Plano);
    const std::filesystem::path roto = carpeta / "broken.igc";
    std::ofstream(roto) << "garbage\r\n";
    ASSERT_TRUE(Hasta_Final(pintor, roto.string()));
    EXPECT_EQ(pintor.Hilo()->Fondo(), TFondoVista::Plano);
}

TEST_F(VistaPrevia, StoppingAnIdleWorkerEndsItAtOnce)
{
    TThreadVistaPrevia hilo;
    IDCdir dc;
    EXPECT_FALSE(hilo.Pide_Vista(&visor, TRect(0, 0, Lado, Lado), (carpeta / "x.zzz").c_str()));
    const auto antes = std::chrono::steady_clock::now();
    EXPECT_TRUE(hilo.Parate());
    EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::seconds(2));
}

} // namespace
