// The proximity table of waypoints along tracks: the radius each waypoint uses, the
// track's extent as a limit, the nearest point, the order of rows and hits, and the
// waypoints that the document no longer holds.
#include "Documento_prueba.h"

#include "app/view/Tabla_proximidad_wpts_tracks.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Points every 100 m east along the equator up to 1000 m, then one 1000 m north of
// the last: the extent spans 0 to 1000 m both ways.
TVolGPS& Nuevo_Track(TDocumentoPrueba& d, const char* nombre)
{
    auto* t = new TVolGPS(&d.Vuelos);
    t->fichero = nombre;
    for (int i = 0; i <= 11; i++) {
        auto* p = new TPuntVol(t);
        p->Posicion = i <= 10 ? TPuntoCoord(Grados(100.0 * i), 0) : TPuntoCoord(Grados(1000), Grados(1000));
        t->Anyadir_Punto(p, -1, false);
    }
    d.Vuelos.Anyadir(t, -1);
    return *t;
}

TBalizas& Nuevo_Fichero(TDocumentoPrueba& d, const char* nombre)
{
    auto* b = new TBalizas(&d.Balizas);
    b->fichero = nombre;
    d.Balizas.balizas.Inserta(b);
    return *b;
}

TBaliza& Nueva_Baliza(TBalizas& f, const char* nombre, double este, double norte, float radio)
{
    auto* b = new TBaliza(&f);
    b->nombre = nombre;
    b->coord = TPuntoCoord(Grados(este), Grados(norte));
    b->radio = radio;
    f.Anyadir_Baliza(b, -1, false);
    return *b;
}

std::vector<std::string> Aciertos(const TTablaProximidades& t)
{
    std::vector<std::string> r;
    for (const auto& fila : t.Filas())
        for (size_t i = 0; i < fila.Balizas.size(); i++)
            r.push_back(std::string(fila.Track->fichero.c_str()) + " " + fila.Balizas[i]->nombre.c_str() + " " +
                        std::to_string(fila.Indices[i]));
    return r;
}

} // namespace

TEST(TablaProximidades, RadioPropioSoloPorEncimaDeUnMetroYExtensionDelTrack)
{
    struct Caso {
        const char* nombre;
        double este, norte;
        float radio;
        bool listada;
    };
    // North of point 3 (300 m east); a radius of 1 m or less means 400 m.
    const Caso casos[] = {
        {"r05_390", 300, 390, 0.5f, true}, {"r05_410", 300, 410, 0.5f, false}, {"r1_390", 300, 390, 1.0f, true},
        {"r50_45", 300, 45, 50, true},     {"r50_55", 300, 55, 50, false},
        // West of the track's extent: never listed, however large its radius.
        {"fuera", -50, 100, 10000, false},
    };
    for (const Caso& c : casos) {
        TDocumentoPrueba d;
        Nuevo_Track(d, "t.igc");
        Nueva_Baliza(Nuevo_Fichero(d, "w.wpt"), c.nombre, c.este, c.norte, c.radio);
        TTablaProximidades tabla(d);
        tabla.Calcula();
        const std::vector<std::string> esperado =
            c.listada ? std::vector<std::string>{std::string("t.igc ") + c.nombre + " 3"} : std::vector<std::string>{};
        EXPECT_EQ(Aciertos(tabla), esperado) << c.nombre;
    }
}

TEST(TablaProximidades, FilasEnOrdenDeTracksYBalizasEnOrdenDeFicheros)
{
    TDocumentoPrueba d;
    TVolGPS& sin_puntos = *new TVolGPS(&d.Vuelos);
    d.Vuelos.Anyadir(&sin_puntos, -1);
    Nuevo_Track(d, "a.igc");
    Nuevo_Track(d, "b.igc");
    TBalizas& uno = Nuevo_Fichero(d, "1.wpt");
    Nueva_Baliza(uno, "p7", 700, 20, 0);
    Nueva_Baliza(uno, "p2", 200, 20, 0);
    Nueva_Baliza(Nuevo_Fichero(d, "2.wpt"), "p11", 990, 990, 0);
    TTablaProximidades tabla(d);
    tabla.Calcula();
    EXPECT_EQ(Aciertos(tabla), (std::vector<std::string>{"a.igc p7 7", "a.igc p2 2", "a.igc p11 11", "b.igc p7 7",
                                                         "b.igc p2 2", "b.igc p11 11"}));
}

TEST(TablaProximidades, BalizasQueElDocumentoYaNoTieneSeSaltan)
{
    TDocumentoPrueba d;
    TVolGPS& t = Nuevo_Track(d, "t.igc");
    TBalizas& uno = Nuevo_Fichero(d, "1.wpt");
    TBaliza& borrada = Nueva_Baliza(uno, "borrada", 100, 10, 0);
    Nueva_Baliza(uno, "queda", 400, 10, 0);
    TBalizas& cerrado = Nuevo_Fichero(d, "2.wpt");
    Nueva_Baliza(cerrado, "del_cerrado", 500, 10, 0);
    TTablaProximidades tabla(d);
    tabla.Calcula();
    ASSERT_EQ(Aciertos(tabla).size(), 3u);

    uno.Quita_Hijo(&borrada);
    delete &borrada;
    d.Balizas.Quita_Hijo(&cerrado);
    delete &cerrado;
    std::vector<TBaliza*> balizas;
    std::vector<int32_t> indices;
    tabla.Retorna_Wpts_Track(&t, balizas, indices);
    ASSERT_EQ(balizas.size(), 1u);
    EXPECT_STREQ(balizas[0]->nombre.c_str(), "queda");
    EXPECT_EQ(indices, std::vector<int32_t>{4});
    // Another track (by identity) gets nothing.
    TVolGPS otro(nullptr);
    balizas.clear();
    tabla.Retorna_Wpts_Track(&otro, balizas, indices);
    EXPECT_TRUE(balizas.empty());
}
