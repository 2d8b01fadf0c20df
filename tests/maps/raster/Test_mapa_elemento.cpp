// The chart as an element: waypoints and tracks dropped onto it, its children and
// files, its context menu, the display-scale window, member paths and source kind.

#include "Prueba_charts.h"

#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "maps/raster/Mapa.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder of its own with an existing chart file "alps.imp" in it.
class ChartElement : public ::testing::Test {
protected:
    // The chart is not opened: it only gets the name of an existing file, which is enough to place
    // its companions beside it.
    void SetUp() override
    {
        carpeta = fs::temp_directory_path() / ("chart_elemento_" + std::to_string(getpid()));
        fs::create_directories(carpeta);
        std::ofstream(carpeta / "alps.imp") << "[Calibration]\n";
        mapa.fichero = (carpeta / "alps.imp").string().c_str();
    }
    void TearDown() override { fs::remove_all(carpeta); }

    // The waypoint belongs to nobody yet: the test has to hand it over to a chart or a set.
    static TBaliza* Baliza(const char* nombre)
    {
        auto* b = new TBaliza(nullptr);
        b->nombre = nombre;
        b->coord = TPuntoCoord(6.0f, 45.0f);
        return b;
    }
    // A track of n points, one minute and 0.001 degrees of latitude apart. The index is used as
    // the minute, so n should not exceed 60. Its file name lies elsewhere, so a test can see that
    // the chart's track does not take it over.
    static TVolGPS* Track(int n)
    {
        auto* t = new TVolGPS(nullptr);
        t->fichero = "/elsewhere/flight.igc";
        for (int i = 0; i < n; i++) {
            auto* p = new TPuntVol;
            p->Posicion = TPuntoCoord(6.0f, 45.0f + 0.001f * float(i));
            p->Hora = TTempsUTC(2024, 7, 3, 10, i, 0);
            t->Anyadir_Punto(p, -1, false);
        }
        return t;
    }

    fs::path carpeta;
    // Destroyed only after TearDown has removed the folder. A test of what closing saves therefore
    // needs a chart of its own in an inner block.
    TMapa mapa{nullptr};
};

// A track whose file beside the chart cannot be written stays the caller's.
TEST_F(ChartElement, ADroppedTrackThatCannotBeSavedStaysWhereItWas)
{
    // The folder "missing" is never created, so the track's file cannot be written there.
    mapa.fichero = (carpeta / "missing" / "alps.imp").string().c_str();
    // The test keeps ownership, as the chart must refuse the track; had the chart kept it, it
    // would be released twice.
    std::unique_ptr<TVolGPS> dado(Track(3));
    DString error;
    EXPECT_FALSE(mapa.Anyade_Elemento(dado.get(), 0, error));
    EXPECT_FALSE(error.Es_Vacia());
    // All three points are still in the given track after the failed save.
    EXPECT_EQ(dado->Puntos.Num(), 3);
    // The chart's own track has been created for the attempt and stays, but empty, so it holds no
    // copy of the points.
    ASSERT_TRUE(mapa.track);
    EXPECT_EQ(mapa.track->Puntos.Num(), 0);
}

TEST_F(ChartElement, DroppedWaypointsAndTrackAreSavedBesideTheChart)
{
    EXPECT_EQ(mapa.Num_Hijos(), 0);
    EXPECT_EQ(mapa.Retorna_Balizas(), nullptr);

    DString error;
    TBaliza* baliza = Baliza("SUMMIT");
    ASSERT_TRUE(mapa.Anyade_Elemento(baliza, 0, error)) << error.c_str();
    ASSERT_TRUE(mapa.Retorna_Balizas());
    // The drop itself writes the file, without waiting for the chart to close.
    EXPECT_TRUE(fs::exists(carpeta / "alps.MMK"));
    EXPECT_EQ(mapa.Retorna_Balizas()->Num_Balizas(), 1);
    // The waypoint lies inside the chart's set, so Contiene looks below the direct children.
    EXPECT_TRUE(mapa.Contiene(baliza));
    EXPECT_TRUE(mapa.Contiene(mapa.Retorna_Balizas()));

    // Only the chart's own track is looked at after this; once the drop succeeds, the given
    // pointer is no longer the caller's.
    TVolGPS* dado = Track(3);
    ASSERT_TRUE(mapa.Anyade_Elemento(dado, 0, error)) << error.c_str();
    ASSERT_TRUE(mapa.track);
    // The chart's track keeps its own name; the dropped track is gone into it.
    EXPECT_EQ(mapa.track->fichero.Nombre().Std(), "alps.PLE");
    EXPECT_EQ(mapa.track->Puntos.Num(), 3);
    EXPECT_TRUE(fs::exists(carpeta / "alps.PLE"));
    EXPECT_TRUE(mapa.Contiene(mapa.track.get()));

    EXPECT_EQ(mapa.Num_Hijos(), 2);
    VectorP<TElementoGPS> hijos(4, 4, false);
    mapa.Retorna_Hijos(hijos);
    ASSERT_EQ(hijos.Num(), 2);
    // The waypoints come before the track, and the list points to the chart's own objects, not to
    // copies.
    EXPECT_EQ(&hijos.Elem(0), mapa.Retorna_Balizas());
    EXPECT_EQ(&hijos.Elem(1), mapa.track.get());

    // A route is not taken: the caller keeps it.
    TRuta ruta(nullptr);
    EXPECT_FALSE(mapa.Anyade_Elemento(&ruta, 0, error));
    // An element of the waypoint type that the chart does not hold: the type alone does not make
    // it contained.
    TElementoGPS ajeno(Tipo_Baliza, nullptr);
    EXPECT_FALSE(mapa.Contiene(&ajeno));

    // Emptying drops both.
    mapa.Vacia();
    EXPECT_EQ(mapa.Retorna_Balizas(), nullptr);
    EXPECT_EQ(mapa.Num_Hijos(), 0);
}

TEST_F(ChartElement, ModifiedWaypointsAreSavedWhenTheChartCloses)
{
    {
        TMapa otro(nullptr);
        otro.fichero = mapa.fichero;
        // Needed first, as a chart without waypoints returns null for its set.
        otro.Crea_Balizas();
        otro.Retorna_Balizas()->Anyadir_Baliza(Baliza("PASS"), -1, true);
        // Adding to the set directly writes nothing, unlike a drop on the chart. The file appears
        // only when the chart is destroyed at the end of this block.
        EXPECT_FALSE(fs::exists(carpeta / "alps.MMK"));
    }
    EXPECT_TRUE(fs::exists(carpeta / "alps.MMK"));
}

TEST_F(ChartElement, EmptyAttachmentsAreNoChildren)
{
    mapa.Crea_Balizas();
    mapa.Crea_Track();
    // Both attachments exist here, but an empty one is not counted, and Retorna_Hijos below leaves
    // it out as well, so the count and the list agree.
    EXPECT_EQ(mapa.Num_Hijos(), 0);
    VectorP<TElementoGPS> hijos(4, 4, false);
    mapa.Retorna_Hijos(hijos);
    EXPECT_EQ(hijos.Num(), 0);
}

TEST_F(ChartElement, WhatMayBeDropped)
{
    TBaliza baliza(nullptr);
    TBalizas balizas(nullptr);
    TVolGPS track(nullptr);
    TRuta ruta(nullptr);
    TElementoGPS fotos(Tipo_Fotos, nullptr);
    // The same element is taken or refused by the second argument alone. The list's type is
    // spelled out because the three addresses are of different classes.
    for (TElementoGPS* e : std::initializer_list<TElementoGPS*>{&baliza, &balizas, &track}) {
        EXPECT_TRUE(mapa.Admite_Soltar(e, true)) << int(e->Tipo());
        EXPECT_FALSE(mapa.Admite_Soltar(e, false)) << int(e->Tipo());
    }
    EXPECT_FALSE(mapa.Admite_Soltar(&ruta, true));
    EXPECT_FALSE(mapa.Admite_Soltar(&fotos, false));
    // A new chart takes nothing.
    TMapa nuevo(nullptr);
    // This chart has no file name, so there is no place beside it for the companions.
    EXPECT_FALSE(nuevo.Admite_Soltar(&baliza, true));
}

TEST(ChartElementFiles, SaveAsKeepsTheNewNameOutsideExportFormats)
{
    TMapa m(nullptr);
    // The mixed letter case shows that extensions are compared without regard to it. None of these
    // files exists: the name alone decides.
    for (const char* f : {"a.dgn", "a.DXF", "a.dwg", "a.shp", "a.mp", "a.jpg", "a.png", "a.BMP"}) {
        m.fichero = f;
        EXPECT_FALSE(m.Admite_Guardar()) << f;
    }
    for (const char* f : {"a.imp", "a.map", "a.tfw", "a.mpv"}) {
        m.fichero = f;
        EXPECT_TRUE(m.Admite_Guardar()) << f;
    }

    Vector<DString> ficheros(4, 4);
    m.fichero = "/maps/a.imp";
    m.Retorna_Ficheros(ficheros);
    m.nombre_imagen = "/maps/a.png";
    // The call adds to the list without clearing it: the first gave the chart file alone, the
    // second gives chart and image, three in all with the image last.
    m.Retorna_Ficheros(ficheros);
    ASSERT_EQ(ficheros.Num(), 3);
    EXPECT_EQ(ficheros.Elem(0).Std(), "/maps/a.imp");
    EXPECT_EQ(ficheros.Elem(2).Std(), "/maps/a.png");
}

TEST_F(ChartElement, MemberPaths)
{
    // Only image.png exists, which separates the cases below that depend on a file being there.
    std::ofstream(carpeta / "image.png") << "x";
    const std::string dir = carpeta.string();
    struct Caso {
        std::string dada, esperada;
    };
    // A relative name is joined to the chart's folder even if no such file exists, as with
    // sub/b.png. An absolute path that exists is kept; one that does not is replaced by the file
    // of the same name beside the chart.
    for (const Caso& c : {Caso{"image.png", dir + "/image.png"}, Caso{"sub/b.png", dir + "/sub/b.png"},
                          Caso{dir + "/image.png", dir + "/image.png"},
                          Caso{"/gone/away/image.png", dir + "/image.png"}}) {
        EXPECT_EQ(mapa.Ruta_Absoluta(c.dada.c_str()).Std(), c.esperada) << c.dada;
    }
}

TEST(ChartElementScale, DisplayScaleWindow)
{
    struct Caso {
        float minimo, maximo;
        double escala;
        bool visible;
    };
    // The lower limit itself is still visible: 100 passes with a minimum of 100, while 50 does
    // not.
    const Caso casos[] = {
        {-1, -1, 1e9, true},     // no limits
        {-1, 5000, 6000, false}, // above the upper limit
        {-1, 5000, 4000, true},
        {100, -1, 50, false},    // below the lower limit
        {100, -1, 100, true},
        {0, 5000, 1, true},      // a lower limit of 0 is none
    };
    for (const Caso& c : casos) {
        TMapa m(nullptr);
        m.zoom_minimo = c.minimo;
        m.zoom_maximo = c.maximo;
        EXPECT_EQ(m.Visible_Escala(c.escala), c.visible) << c.minimo << " " << c.maximo << " " << c.escala;
    }
    TMapa oculto(nullptr);
    // The flag hides the chart at a scale that its limits, left as created, play no part in.
    oculto.Pon_Flag(Flag_Visible, false);
    EXPECT_FALSE(oculto.Visible_Escala(1));
}

TEST(ChartElementScale, SourceKind)
{
    TMapa m(nullptr);
    EXPECT_EQ(m.Tipo_Origen(), 0);
    m.remoto = 1;
    EXPECT_EQ(m.Tipo_Origen(), 2);
    // The remote mark is still set, so an http image name takes precedence over it.
    m.nombre_imagen = "http://tiles.example/a.png";
    EXPECT_EQ(m.Tipo_Origen(), 3);
}

// The ids of a command list, a submenu as its caption in brackets.
std::string Ids(const TVectorComandas& c)
{
    // Ids are joined in menu order, each followed by a space. A submenu is written by the same
    // function, so its closing bracket follows a space too, as in "[360 ] ".
    std::string t;
    for (int i = c.Primero(); i < c.Num(); i++) {
        const TItemComanda& item = c.Elem(i);
        if (item.Submenu) {
            t += "[" + Ids(*item.Submenu) + "] ";
        } else {
            t += std::to_string(item.Comanda) + " ";
        }
    }
    return t;
}

TEST_F(ChartElement, ContextMenu)
{
    TVectorComandas c;
    ASSERT_TRUE(mapa.Anyade_Comandas_Menu(c, 0));
    EXPECT_EQ(Ids(c), "354 353 363 10 329 339 356 10 [359 373 365 ] [360 ] [355 358 357 10 303 ] ");
    // The close command names the chart.
    const TItemComanda& cerrar = c.Elem(c.Primero() + 1);
    EXPECT_EQ(cerrar.Nombre.Std(), std::string(IdiomaMenu.Texto(52)) + "  (alps.imp)");
    // The last three entries are submenus, reached by counting from the end; an entry added after
    // them would shift these checks.
    EXPECT_STREQ(c.Elem(c.Num() - 3).Nombre.c_str(), IdiomaWindows.Texto(23));
    EXPECT_STREQ(c.Elem(c.Num() - 2).Nombre.c_str(), IdiomaGPS.Texto(96));
    EXPECT_STREQ(c.Elem(c.Num() - 1).Nombre.c_str(), IdiomaMapas.Texto(91));
    EXPECT_STREQ(IdiomaMapas.Texto(91), "Map order");

    TVectorComandas reducida;
    // The chart is changed and given a web image before the menu is built, and both this state and
    // the flags shape the list. Compared with the one above, 374, 368 and 123 are new, while 303,
    // for one, is gone.
    mapa.Marca_Modificado();
    mapa.nombre_imagen = "http://tiles.example/a.png";
    mapa.Anyade_Comandas_Menu(reducida, 1 | 2);
    EXPECT_EQ(Ids(reducida), "354 353 374 363 368 10 123 10 [358 357 10 ] ");

    // A chart without a name of its own offers no close or save.
    TMapa nuevo(nullptr);
    // The language table's text for an unnamed chart stands as its file name, and the menu then
    // lacks 353, the close command seen above.
    nuevo.fichero = IdiomaMapas.Texto(143);
    TVectorComandas del_nuevo;
    nuevo.Anyade_Comandas_Menu(del_nuevo, 1);
    EXPECT_EQ(Ids(del_nuevo), "354 10 10 [358 357 10 303 ] ");
}

TEST(ChartElementDatum, AttachedWaypointsFollowTheWorkingDatum)
{
    auto m = Chart_Rect(1, 41, 3, 42, 100, 100);
    ASSERT_TRUE(m);
    m->Crea_Balizas();
    // The set takes the waypoint, but the pointer stays good while the chart lives, so its
    // position can be read after the change.
    auto* b = new TBaliza(nullptr);
    b->coord = TPuntoCoord(2.0f, 41.5f);
    m->Retorna_Balizas()->Anyadir_Baliza(b, -1, false);
    const int ed50 = Lista_Datums().Busca_Datum("European 1950");
    // Stops the test if the datum is not found, before a wrong index can reach the shared
    // settings.
    ASSERT_GT(ed50, 0);
    const int antes = Ajustes_Coord().Datum();
    // The working datum is a setting of the whole process. It is changed before the chart is told
    // and put back before the check, so other tests find it as it was.
    Ajustes_Coord().Pon_Datum(ed50);
    m->Cambia_Datum(antes, ed50);
    Ajustes_Coord().Pon_Datum(antes);
    // Only asks that the longitude moved. Neighbouring float values near 2 are about 2e-7 apart,
    // so 1e-5 is well above rounding.
    EXPECT_GT(std::fabs(b->coord.longitud - 2.0f), 1e-5);
}

} // namespace
