/*
 * Checks how GPX sessions are read into a list of elements by Lee_GPX_Datos and written by
 * Graba_GPX. Each test writes a document to a scratch folder, reads it and compares the list
 * through Resumen, a short text with the kind and size of each element. Waypoints are gathered
 * into one element at the front, while routes and tracks follow as separate elements. The reader
 * has two ways through a document, and they must agree point by point. A failed read must leave
 * the caller's list untouched.
 */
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

// The two waypoints stand apart, with a track and the route between them, and the route lies
// between the tracks. This tells file order from grouping by kind. The points of the second track
// have no time and must be kept all the same.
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

// Gives each test an empty folder of its own process and removes it afterwards, with the written
// sessions in it.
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
    // Only builds the name and creates nothing, so it serves both for output files and for a file
    // that must be missing.
    TStringNomFitx Ruta(const char* nombre) { return TStringNomFitx((carpeta_ / nombre).c_str()); }

    // "W2 R3 T2 T3": the kind and the number of points of each element.
    static std::string Resumen(const VectorP<TElementoGPS>& elementos)
    {
        std::string r;
        for (int i = 0; i < elementos.Num(); i++) {
            TElementoGPS& e = elementos[i];
            if (!r.empty()) r += ' ';
            // The order of these casts matters: an object that is both a TRuta and a TBalizas must
            // count as a route, so TRuta is tried first.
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

// Both waypoints end up in one set at the front, although the second one comes after the route in
// the file: W2, then T2, R3 and T3 as they appear.
TEST_F(SesionGpx, ReadsWaypointsThenRoutesAndTracksInFileOrder)
{
    VectorP<TElementoGPS> elementos(10, 10, true);
    DString error;
    ASSERT_TRUE(Lee_GPX_Datos(Escribe("s.gpx", Sesion), elementos, error, nullptr)) << error.c_str();
    EXPECT_EQ(Resumen(elementos), "W2 T2 R3 T3");
    // The elements come without a parent, and an element just read does not count as modified.
    for (int i = 0; i < elementos.Num(); i++) EXPECT_EQ(elementos[i].Retorna_Padre(), nullptr);
    // A track has no file of its own here, so its GPX name is kept in fichero.
    EXPECT_STREQ(elementos[1].fichero.c_str(), "first");
    EXPECT_FALSE(elementos[2].Esta_Modificado());
}

TEST_F(SesionGpx, WrittenSessionReadsBackTheSame)
{
    VectorP<TElementoGPS> elementos(10, 10, true);
    DString error;
    ASSERT_TRUE(Lee_GPX_Datos(Escribe("s.gpx", Sesion), elementos, error, nullptr)) << error.c_str();
    ASSERT_TRUE(Graba_GPX(Ruta("out.gpx"), elementos, error)) << error.c_str();
    VectorP<TElementoGPS> otra(10, 10, true);
    ASSERT_TRUE(Lee_GPX_Datos(Ruta("out.gpx"), otra, error, nullptr)) << error.c_str();
    // The writer puts the routes before the tracks.
    EXPECT_EQ(Resumen(otra), "W2 R3 T2 T3");
    // Index 3 is the second track now that the route has moved ahead of both. The cast to a
    // reference throws if the element is of another type, which fails the test.
    auto& t = dynamic_cast<TVolGPS&>(otra[3]);
    ASSERT_EQ(t.Num(), 3);
    TPuntoGrados g;
    ASSERT_TRUE(t.Punto(2).Posicion.Get_Grados(g));
    EXPECT_NEAR(g.x, 7.2, 1e-6);
    EXPECT_NEAR(g.y, 46.2, 1e-6);
}

// A file of tracks alone is read in one pass without the tree; a declaration sends
// the same document through the tree: both give the same tracks, point by point.
TEST_F(SesionGpx, TracksAloneReadAsTheTreeReadsThem)
{
    // The first track has two points in one segment and two in the next, but latitude 95 is out of
    // range, so 3 remain. The empty trk gives no element, while a track with only a name is kept
    // with 0 points. The last has 1, hence "T3 T0 T1".
    const std::string pistas = R"(<gpx version="1.1" creator="test">
 <metadata><name>m</name></metadata>
 <trk><name>uno &amp; dos</name><desc>d</desc><trkseg>
  <trkpt lat="45.0" lon="6.0"><ele>812.5</ele><time>2024-05-01T10:00:00Z</time></trkpt>
  <trkpt lat="45.01" lon="6.01"><time>2024-05-01T10:00:10Z</time></trkpt>
 </trkseg><trkseg>
  <trkpt lat="45.02" lon="6.02"><time>2024-05-01T10:05:00Z</time></trkpt>
  <trkpt lat="95.0" lon="6.0"/>
 </trkseg></trk>
 <trk/>
 <trk><name>sin puntos</name></trk>
 <trk><trkseg><trkpt lat="46.0" lon="7.0"/></trkseg></trk>
</gpx>
)";
    auto lee = [&](const char* nombre, const std::string& texto, VectorP<TElementoGPS>& elementos) {
        DString error;
        EXPECT_TRUE(Lee_GPX_Datos(Escribe(nombre, texto.c_str()), elementos, error, nullptr)) << error.c_str();
    };
    VectorP<TElementoGPS> flujo(10, 10, true), arbol(10, 10, true);
    lee("flujo.gpx", pistas, flujo);
    // The DOCTYPE line changes nothing in the data; it only forces the other way of reading.
    lee("arbol.gpx", "<!DOCTYPE gpx>\n" + pistas, arbol);
    EXPECT_EQ(Resumen(flujo), "T3 T0 T1");
    // Must stop the test when it fails: the loops below use the sizes of the first list to index
    // the second.
    ASSERT_EQ(Resumen(arbol), Resumen(flujo));
    for (int i = 0; i < flujo.Num(); i++) {
        auto& a = dynamic_cast<TVolGPS&>(flujo[i]);
        auto& b = dynamic_cast<TVolGPS&>(arbol[i]);
        EXPECT_EQ(a.fichero, b.fichero);
        EXPECT_EQ(a.Comentario, b.Comentario);
        EXPECT_EQ(a.Retorna_Distancia_Total(), b.Retorna_Distancia_Total());
        for (int k = 0; k < a.Num(); k++) {
            const TPuntVol& p = a.Punto(k);
            const TPuntVol& q = b.Punto(k);
            // Datos_Tramo is a pointer to separate data in each list, so only its presence can be
            // compared, not its address.
            EXPECT_TRUE(p.Posicion.Igual(q.Posicion) && p.Hora == q.Hora && p.Altitud_GPS == q.Altitud_GPS &&
                        p.Conectado == q.Conectado && (p.Datos_Tramo != nullptr) == (q.Datos_Tramo != nullptr))
                << "track " << i << " point " << k;
        }
    }
    // A waypoint after the tracks sends the file through the tree as well.
    VectorP<TElementoGPS> mixto(10, 10, true);
    std::string con_baliza = pistas;
    // Inserted just before the closing tag, so the reader has gone past every track before it
    // meets the waypoint. The waypoint set must still come first in the result.
    con_baliza.insert(con_baliza.rfind("</gpx>"), " <wpt lat=\"45.1\" lon=\"6.1\"/>\n");
    lee("mixto.gpx", con_baliza, mixto);
    EXPECT_EQ(Resumen(mixto), "W1 " + Resumen(flujo));
    EXPECT_EQ(flujo[0].fichero, "uno & dos");
    EXPECT_EQ(dynamic_cast<TVolGPS&>(flujo[0]).Comentario, "d");
    // Point 2 is the first of the second segment. Conectado 0 marks the gap, so the two segments
    // are not joined into one line.
    EXPECT_EQ(dynamic_cast<TVolGPS&>(flujo[0]).Punto(2).Conectado, 0);
}

TEST_F(SesionGpx, FailuresLeaveTheListAsItWas)
{
    VectorP<TElementoGPS> elementos(10, 10, true);
    // One element is there beforehand, so a read that empties the list or leaves part of its
    // result in it changes the count.
    elementos.Inserta(new TBalizas(nullptr));
    DString error;
    struct Caso {
        TStringNomFitx fichero;
        const char* error;
    } casos[] = {
        {Escribe("broken.gpx", "<gpx><wpt lat=\"1\" lon=\"2\"></gpx>"), "Err4"},
        {Ruta("missing.gpx"), ""},
        {Escribe("empty.gpx", "<gpx><trk/><rte/></gpx>"), "could not read any usefull data from"},
    };
    for (const Caso& c : casos) {
        // Cleared for each case, so a message left by the one before cannot pass for this one's.
        error.Vacia();
        EXPECT_FALSE(Lee_GPX_Datos(c.fichero, elementos, error, nullptr)) << c.fichero.c_str();
        EXPECT_EQ(elementos.Num(), 1);
        EXPECT_FALSE(error.Es_Vacia());
        EXPECT_NE(std::string(error.c_str()).find(c.error), std::string::npos) << error.c_str();
    }
}

} // namespace
