#include "app/view/Sesion_gpx_kml.h"

#include "base/Dstring.h"
#include "coords/Punto_grados.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* Sesion = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test">
 <wpt lat="45.1" lon="6.1"><name>A</name></wpt>
 <trk><name>first</name><trkseg>
  <trkpt lat="45.0" lon="6.0"><time>2024-05-01T10:00:00Z</time></trkpt>
  <trkpt lat="45.01" lon="6.01"><time>2024-05-01T10:00:10Z</time></trkpt>
 </trkseg></trk>
 <rte><name>way</name>
  <rtept lat="45.2" lon="6.2"><name>R1</name></rtept>
  <rtept lat="45.3" lon="6.3"><name>R2</name></rtept>
  <rtept lat="45.4" lon="6.4"><name>R3</name></rtept>
 </rte>
 <wpt lat="45.5" lon="6.5"><name>B</name></wpt>
 <trk><name>second</name><trkseg>
  <trkpt lat="46.0" lon="7.0"/><trkpt lat="46.1" lon="7.1"/><trkpt lat="46.2" lon="7.2"/>
 </trkseg></trk>
</gpx>
)";

class SesionGpx : public ::testing::Test {
protected:
    void SetUp() override
    {
        carpeta_ = fs::temp_directory_path() / ("zarvo_sesion_gpx_" + std::to_string(::getpid()));
        fs::create_directories(carpeta_);
    }
    void TearDown() override { fs::remove_all(carpeta_); }

    TStringNomFitx Escribe(const char* nombre, const char* texto)
    {
        const fs::path p = carpeta_ / nombre;
        std::ofstream(p) << texto;
        return TStringNomFitx(p.c_str());
    }
    TStringNomFitx Ruta(const char* nombre) { return TStringNomFitx((carpeta_ / nombre).c_str()); }

    // "W2 R3 T2 T3": the kind and the number of points of each element.
    static std::string Resumen(const VectorP<TElementoGPS>& elementos)
    {
        std::string r;
        for (int i = 0; i < elementos.Num(); i++) {
            TElementoGPS& e = elementos[i];
            if (!r.empty()) r += ' ';
            if (auto* v = dynamic_cast<TVolGPS*>(&e))
                r += "T" + std::to_string(v->Num());
            else if (auto* ruta = dynamic_cast<TRuta*>(&e))
                r += "R" + std::to_string(ruta->Num_Balizas());
            else if (auto* b = dynamic_cast<TBalizas*>(&e))
                r += "W" + std::to_string(b->Num_Balizas());
            else
                r += "?";
        }
        return r;
    }

    fs::path carpeta_;
};

TEST_F(SesionGpx, ReadsWaypointsThenRoutesAndTracksInFileOrder)
{
    VectorP<TElementoGPS> elementos(10, 10, true);
    DString error;
    ASSERT_TRUE(Lee_GPX_KML(Escribe("s.gpx", Sesion), elementos, error, nullptr)) << error.c_str();
    EXPECT_EQ(Resumen(elementos), "W2 T2 R3 T3");
    for (int i = 0; i < elementos.Num(); i++) EXPECT_EQ(elementos[i].Retorna_Padre(), nullptr);
    EXPECT_STREQ(elementos[1].fichero.c_str(), "first");
    EXPECT_FALSE(elementos[2].Esta_Modificado());
}

TEST_F(SesionGpx, WrittenSessionReadsBackTheSame)
{
    VectorP<TElementoGPS> elementos(10, 10, true);
    DString error;
    ASSERT_TRUE(Lee_GPX_KML(Escribe("s.gpx", Sesion), elementos, error, nullptr)) << error.c_str();
    ASSERT_TRUE(Graba_GPX_KML(Ruta("out.gpx"), elementos, error)) << error.c_str();
    VectorP<TElementoGPS> otra(10, 10, true);
    ASSERT_TRUE(Lee_GPX_KML(Ruta("out.gpx"), otra, error, nullptr)) << error.c_str();
    // The writer puts the routes before the tracks.
    EXPECT_EQ(Resumen(otra), "W2 R3 T2 T3");
    auto& t = dynamic_cast<TVolGPS&>(otra[3]);
    ASSERT_EQ(t.Num(), 3);
    TPuntoGrados g;
    ASSERT_TRUE(t.Punto(2).Posicion.Get_Grados(g));
    EXPECT_NEAR(g.x, 7.2, 1e-6);
    EXPECT_NEAR(g.y, 46.2, 1e-6);
}

TEST_F(SesionGpx, FailuresLeaveTheListAsItWas)
{
    VectorP<TElementoGPS> elementos(10, 10, true);
    elementos.Inserta(new TBalizas(nullptr));
    DString error;
    struct Caso {
        TStringNomFitx fichero;
        const char* error;
    } casos[] = {
        {Escribe("broken.gpx", "<gpx><wpt lat=\"1\" lon=\"2\"></gpx>"), "Err4"},
        {Ruta("missing.gpx"), ""},
        {Escribe("s.kml", "<kml/>"), "KML and KMZ sessions are not available"},
        {Escribe("s.kmz", ""), "KML and KMZ sessions are not available"},
    };
    for (const Caso& c : casos) {
        error.Vacia();
        EXPECT_FALSE(Lee_GPX_KML(c.fichero, elementos, error, nullptr)) << c.fichero.c_str();
        EXPECT_EQ(elementos.Num(), 1);
        EXPECT_FALSE(error.Es_Vacia());
        EXPECT_NE(std::string(error.c_str()).find(c.error), std::string::npos) << error.c_str();
    }
    EXPECT_FALSE(Graba_GPX_KML(Ruta("out.kml"), elementos, error));
    EXPECT_FALSE(fs::exists(carpeta_ / "out.kml"));
}

} // namespace
