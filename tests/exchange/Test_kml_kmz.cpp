// KML and KMZ data-set files: what the reader makes of containers, placemarks and
// coordinates written by this program and by others, what the writer writes and
// reads back, the KMZ entry and its failures, and the refused document types.
#include "base/Archivos_temporales.h"
#include "base/Config_base.h"
#include "base/Nom_fitx.h"
#include "base/Ziper.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Gpx_documento.h"
#include "data/Ruta.h"
#include "exchange/Archivos_datos.h"
#include "exchange/Kml_kmz.h"
#include "tracks/Vol_gps.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives every test a folder of its own, named after the process and the test, and points the
// program's temporary folder at a subfolder of it. Keeping the two apart lets Temporal_Vacio tell
// files the reader left behind from files the test wrote itself. The name of a parameterized test
// contains a slash, so the path can be nested, and create_directories makes the missing parents.
class Kml : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("zarvo_kml_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "temp");
        // The setting is global to the program, so the old value has to be read before it is
        // replaced. TearDown puts it back before it deletes the folder, so the setting never names
        // a folder that is gone.
        temporal_anterior_ = Config_Base().Temporal.Valor();
        Config_Base().Temporal = (dir_ / "temp").c_str();
    }
    void TearDown() override
    {
        Config_Base().Temporal = temporal_anterior_.c_str();
        fs::remove_all(dir_);
    }
    TStringNomFitx Escribe(const std::string& nombre, const std::string& texto)
    {
        // The stream is a temporary that is destroyed at the end of this statement, so the file is
        // flushed and closed before its path is returned and read. Binary mode writes the text
        // byte for byte.
        std::ofstream(dir_ / nombre, std::ios::binary) << texto;
        return Ruta(nombre);
    }
    TStringNomFitx Ruta(const std::string& nombre) const { return TStringNomFitx((dir_ / nombre).c_str()); }
    bool Temporal_Vacio() const { return fs::is_empty(dir_ / "temp"); }

    fs::path dir_;
    DString temporal_anterior_;
};

// "track NAME N" / "wpts NAME N" per element, in list order.
std::string Resumen(VectorP<TElementoGPS>& elementos)
{
    std::string r;
    for (int i = 0; i < elementos.Num(); i++) {
        TElementoGPS& e = elementos[i];
        if (!r.empty()) r += "; ";
        if (auto* v = dynamic_cast<TVolGPS*>(&e))
            r += "track " + v->fichero.Std() + " " + std::to_string(v->Puntos.Num());
        else if (auto* b = dynamic_cast<TBalizas*>(&e))
            r += "wpts " + b->fichero.Nombre().Std() + " " + std::to_string(b->Num_Balizas());
        // The mark is added only when the flag is missing, so every expected summary without it
        // also demands that the element was flagged as new. An empty list gives an empty string.
        if (!e.Tiene_Flag(Flag_Nuevo)) r += " (not new)";
    }
    return r;
}

// The meaning of resumen depends on ok. When the read should succeed it is the whole summary and
// must match exactly, and an empty one then means no elements. When it should fail it is only the
// start of the error, so an empty one accepts whatever text the XML reader gives.
struct CasoLectura {
    const char* nombre;
    const char* kml;
    const char* resumen; // or the error's start
    bool ok;
};

class LecturaKml : public Kml, public ::testing::WithParamInterface<CasoLectura> {};

TEST_P(LecturaKml, ContainersPlacemarksAndCoordinates)
{
    const CasoLectura& c = GetParam();
    VectorP<TElementoGPS> elementos(10, 10, true);
    DString error;
    // The file goes through the general reader, so the test also covers the choice of the KML
    // format by extension. The result is asserted before the comparison because it decides whether
    // resumen is a summary or an error.
    const bool ok = Lee_Archivo_Datos(Escribe("x.kml", c.kml), elementos, error, nullptr);
    ASSERT_EQ(ok, c.ok) << error.c_str();
    if (ok) EXPECT_EQ(Resumen(elementos), c.resumen);
    else EXPECT_EQ(std::string(error.c_str()).rfind(c.resumen, 0), 0u) << error.c_str();
}

// A placemark with a line becomes a track with the placemark's name, and a point beside that line
// adds no waypoint. Placemarks with only a point are gathered in a set named after their folder,
// or after the file where there is no folder, as in "wpts x.kml 1". Tracks are listed before sets
// even if they come later in the document. Each nombre becomes part of a test name, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kml, LecturaKml,
    ::testing::Values(
        CasoLectura{
            "PlacemarksRightUnderTheRoot",
            "<kml><Placemark><name>a</name><Point><coordinates>1,2</coordinates></Point></Placemark></kml>",
            "wpts x.kml 1", true},
        CasoLectura{
            "PointAndLineGiveOneTrack",
            "<kml><Document><Placemark><name>t</name><Point><coordinates>1,2</coordinates></Point>"
            "<LineString><coordinates>1,2 3,4</coordinates></LineString></Placemark></Document></kml>",
            "track t 2", true},
        CasoLectura{"TwoLinesJoinAndTuplesOnIndentedLines",
                    "<kml><Document><Placemark><name>t</name><LineString><coordinates>\n    1,2,5\n\t3,4\n"
                    "</coordinates></LineString><LineString><coordinates>5,6</coordinates></LineString>"
                    "</Placemark></Document></kml>",
                    "track t 3", true},
        CasoLectura{"FoldersGiveOneSetEachAfterTheDocumentsTracks",
                    "<kml><Document><name>doc</name><Folder><name>F1</name><Placemark><name>a</name><Point>"
                    "<coordinates>1,2</coordinates></Point></Placemark><Folder><name>F2</name><Placemark>"
                    "<Point><coordinates>3,4</coordinates></Point></Placemark></Folder></Folder><Placemark>"
                    "<name>t</name><LineString><coordinates>1,2 3,4</coordinates></LineString></Placemark>"
                    "</Document></kml>",
                    "track t 2; wpts F1 1; wpts F2 1", true},
        // Other writers qualify names and gather a path's lines in a multi-geometry.
        CasoLectura{"PrefixedNamesAndMultiGeometry",
                    "<kml:kml xmlns:kml=\"http://www.opengis.net/kml/2.2\"><kml:Document><kml:Placemark>"
                    "<kml:name>p</kml:name><kml:MultiGeometry><kml:LineString><kml:coordinates>1,2 3,4"
                    "</kml:coordinates></kml:LineString></kml:MultiGeometry></kml:Placemark></kml:Document>"
                    "</kml:kml>",
                    "track p 2", true},
        // Google Earth's timed tracks, and a point whose altitude mode comes first.
        CasoLectura{
            "TimedTracksAndPointsWithTheirAltitudeMode",
            "<kml><Document><Placemark><name>g</name><gx:Track><altitudeMode>absolute</altitudeMode>"
            "<when>2019-06-15T11:57:27Z</when><when>2019-06-15T11:57:28Z</when><gx:coord>1 2 900</gx:coord>"
            "<gx:coord>1.5 2 901</gx:coord></gx:Track></Placemark><Placemark><name>p</name><Point>"
            "<altitudeMode>absolute</altitudeMode><coordinates>1,2,3</coordinates></Point></Placemark>"
            "</Document></kml>",
            "track g 2; wpts x.kml 1", true},
        CasoLectura{
            "ATimedTrackCoordinateOfOneNumberFails",
            "<kml><Document><Placemark><gx:Track><when>2019-06-15T11:57:27Z</when><gx:coord>7</gx:coord>"
            "</gx:Track></Placemark></Document></kml>",
            "Error in <coordinates> tag", false},
        CasoLectura{"APlacemarkWithoutGeometryGivesNothing",
                    "<kml><Document><Placemark><name>n</name><description>d</description></Placemark>"
                    "</Document></kml>",
                    "", true},
        CasoLectura{"ALoneNumberFailsTheRead",
                    "<kml><Document><Placemark><LineString><coordinates>1,2 7 3,4</coordinates></LineString>"
                    "</Placemark></Document></kml>",
                    "Error in <coordinates> tag", false},
        CasoLectura{"BrokenXmlGivesTheReadersError", "<kml><Document></kml>", "", false},
        // A billion laughs: declarations are refused before anything is parsed.
        CasoLectura{
            "DocumentTypesAreRefused",
            "<?xml version=\"1.0\"?>\n<!DOCTYPE kml [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
            "<kml><Document><name>&b;</name></Document></kml>",
            "Document type and entity declarations are not accepted", false}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Kml, ColoursAreReadWhateverTheirAlphaAndWrittenOpaque)
{
    uint32_t color = 0;
    // KML writes a colour as alpha, blue, green, red. The alpha is dropped on reading, and the
    // other three bytes keep their order in the number, so red is the lowest byte: "7f00ff00"
    // gives 0x00FF00 just as an opaque green would. Writing puts ff in front of the six digits,
    // zeros included.
    ASSERT_TRUE(Lee_Color_KML("ff0000ff", color));
    EXPECT_EQ(color, 0x0000FFu); // red
    ASSERT_TRUE(Lee_Color_KML("7f00ff00", color));
    EXPECT_EQ(color, 0x00FF00u);
    EXPECT_FALSE(Lee_Color_KML("zz", color));
    EXPECT_EQ(Texto_Color_KML(0x123456), "ff123456");
    EXPECT_EQ(Texto_Color_KML(0), "ff000000");
}

// What a written file gives back: positions, altitudes, times, pieces, names,
// descriptions and colours, for a timed track, a track without times or altitudes,
// a waypoint set and a route.
TEST_F(Kml, TracksSetsAndRoutesReadBackWithTheirPositionsAltitudesTimesAndNames)
{
    VectorP<TElementoGPS> elementos(10, 10, true);
    auto* vol = new TVolGPS(nullptr);
    vol->fichero = TStringNomFitx("/v/vuelo.igc");
    vol->Comentario = "morning flight";
    vol->Color = 0x3366CC;
    TTempsUTC hora;
    // The moment is read from text once and used again below: each track point adds its index in
    // seconds to it, and the waypoint takes it unchanged as its date.
    ASSERT_TRUE(Lee_Tiempo_GPX("2019-06-15T11:57:27Z", hora));
    for (int i = 0; i < 3; i++) {
        auto* p = new TPuntVol(vol);
        p->Posicion = TPuntoCoord{float(2.5 + i * 0.001), float(41.25 - i * 0.002)};
        p->Altitud_GPS = float(923 - i * 1.5);
        p->Hora = hora;
        p->Hora.Suma_Segundos(TDifTemps(i));
        // The third point starts a second piece.
        if (i == 2) p->Tramo();
        vol->Anyadir_Punto(p, -1, false);
    }
    elementos.Inserta(vol);
    // This track has positions only. It checks that missing times and altitudes come back as
    // missing and not as zero values, which would look like real data.
    auto* plano = new TVolGPS(nullptr);
    plano->fichero = TStringNomFitx("/v/plano.plt");
    for (int i = 0; i < 2; i++) {
        auto* p = new TPuntVol(plano);
        p->Posicion = TPuntoCoord{float(3 + i * 0.01), 41.0f};
        plano->Anyadir_Punto(p, -1, false);
    }
    elementos.Inserta(plano);
    auto* set = new TBalizas(nullptr);
    set->fichero = TStringNomFitx("/v/puntos.wpt");
    auto* b = new TBaliza(set);
    // The name holds characters that XML reserves, so it survives only if the writer escapes them
    // and the reader turns them back.
    b->nombre = "A<B & C";
    b->descripcion = "take-off";
    b->coord = TPuntoCoord{-3.5f, 40.125f};
    b->altitud = 1234.5;
    b->fecha = hora;
    set->balizas.Inserta(b);
    elementos.Inserta(set);
    auto* ruta = new TRuta(nullptr);
    ruta->fichero = TStringNomFitx("/v/ruta.rte");
    for (int i = 0; i < 2; i++) {
        auto* w = new TBaliza(ruta);
        w->coord = TPuntoCoord{float(1 + i), float(42 + i)};
        ruta->balizas.Inserta(w);
    }
    elementos.Inserta(ruta);

    DString error;
    // The same elements are written in both formats and must give the same result. Four elements
    // go out and five come back, because the route returns as two, so the indexes into leidos
    // below follow the list that was read and not the one that was written.
    for (const char* nombre : {"s.kml", "s.kmz"}) {
        SCOPED_TRACE(nombre);
        ASSERT_TRUE(Graba_Archivo_Datos(Ruta(nombre), elementos, error)) << error.c_str();
        VectorP<TElementoGPS> leidos(10, 10, true);
        ASSERT_TRUE(Lee_Archivo_Datos(Ruta(nombre), leidos, error, nullptr)) << error.c_str();
        // The route comes back as its line, a track, then its waypoints as a set named
        // after its folder.
        EXPECT_EQ(Resumen(leidos),
                  "track vuelo 3; track plano 2; wpts puntos.wpt 1; track ruta 2; wpts ruta.rte 2");
        auto& v = dynamic_cast<TVolGPS&>(leidos[0]);
        EXPECT_EQ(v.Color, 0x3366CCu);
        EXPECT_STREQ(v.Comentario.c_str(), "morning flight");
        for (int i = 0; i < 3; i++) {
            // Here l is the point read back and o the original. EXPECT_FLOAT_EQ allows four units
            // in the last place, so the decimals in the file must carry nearly the full precision
            // of a float. With fewer digits the steps of 0.001 degrees would come back visibly
            // shifted.
            const TPuntVol &l = v.Puntos.Elem(i), &o = vol->Puntos.Elem(i);
            EXPECT_FLOAT_EQ(l.Posicion.longitud, o.Posicion.longitud);
            EXPECT_FLOAT_EQ(l.Posicion.latitud, o.Posicion.latitud);
            EXPECT_FLOAT_EQ(float(l.Retorna_Altitud()), o.Altitud_GPS);
            EXPECT_EQ(l.Hora, o.Hora) << i;
        }
        // The first piece ends at index 1 because the third point opened a second one. This shows
        // that the break survives the file, while the summary still counts all three points as one
        // track.
        EXPECT_EQ(v.Busca_Fin_Tramo(0), 1);
        auto& p = dynamic_cast<TVolGPS&>(leidos[1]);
        for (int i = 0; i < 2; i++) {
            EXPECT_TRUE(p.Puntos.Elem(i).Hora.Es_Nulo());
            EXPECT_FALSE(p.Puntos.Elem(i).Tiene_Altitudes());
        }
        const TBaliza& w = dynamic_cast<TBalizas&>(leidos[2]).Retorna_Baliza(0);
        EXPECT_STREQ(w.nombre.c_str(), "A<B & C");
        EXPECT_STREQ(w.descripcion.c_str(), "take-off");
        EXPECT_FLOAT_EQ(w.coord.latitud, 40.125f);
        EXPECT_DOUBLE_EQ(w.altitud, 1234.5);
        EXPECT_EQ(w.fecha, hora);
        // Element 4 is the waypoint set that came from the route. Its points were never given an
        // altitude, and the trip through the file must not give them one.
        EXPECT_FALSE(dynamic_cast<TBalizas&>(leidos[4]).Retorna_Baliza(0).Tiene_Altitud());
        // This matters for the KMZ round, where the document inside the archive has to be
        // unpacked: nothing may stay in the temporary folder once the read is done.
        EXPECT_TRUE(Temporal_Vacio());
    }
}

TEST_F(Kml, AnEmptyListWritesADocumentWithItsNameAlone)
{
    VectorP<TElementoGPS> nada(10, 10, true);
    DString error;
    ASSERT_TRUE(Graba_Archivo_Datos(Ruta("vacio.kml"), nada, error)) << error.c_str();
    std::ifstream f(dir_ / "vacio.kml");
    std::stringstream s;
    s << f.rdbuf();
    // The text is compared down to its CR LF line ends and two-space indents, and the document is
    // named after the file with its extension. Since find is used, what comes before the root
    // element is left open.
    EXPECT_NE(s.str().find("<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
                           "xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\r\n  <Document>\r\n    "
                           "<name>vacio.kml</name>\r\n  </Document>\r\n</kml>"),
              std::string::npos)
        << s.str();
    VectorP<TElementoGPS> leidos(10, 10, true);
    // A document with nothing in it reads with success and gives an empty list. That differs from
    // a file whose points were all refused, which fails in a later test.
    EXPECT_TRUE(Lee_Archivo_Datos(Ruta("vacio.kml"), leidos, error, nullptr));
    EXPECT_EQ(leidos.Num(), 0);
    // Extensions that no data-set format writes fail without a text.
    EXPECT_FALSE(Graba_Archivo_Datos(Ruta("x.txt"), nada, error));
    EXPECT_TRUE(error.Es_Vacia());
}

TEST_F(Kml, AKmzWithoutItsDocumentFailsAndLeavesNothing)
{
    const TStringNomFitx kml = Escribe("a.kml", "<kml><Document/></kml>");
    // Neither archive has an entry called doc.kml: one holds another name and the other a name
    // that climbs out of its folder. Unpacked from the temporary folder, "../x" would land as x in
    // the test's own folder, and that is where the check at the end of the loop looks for it.
    struct Caso {
        const char* zip;
        const char* entrada;
    } casos[] = {{"otro.kmz", "other.kml"}, {"ruta.kmz", "../x"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.zip);
        ASSERT_TRUE(Comprime_Archivo_Zip(Ruta(c.zip).c_str(), c.entrada, kml.c_str()));
        VectorP<TElementoGPS> leidos(10, 10, true);
        DString error;
        EXPECT_FALSE(Lee_Archivo_Datos(Ruta(c.zip), leidos, error, nullptr));
        EXPECT_STREQ(error.c_str(), "Error unziping file doc.kml");
        EXPECT_TRUE(Temporal_Vacio());
        EXPECT_FALSE(fs::exists(dir_ / "x"));
    }
    VectorP<TElementoGPS> leidos(10, 10, true);
    DString error;
    // A file that is no archive at all gives the same message as an archive without the document,
    // so callers cannot tell the two apart by the text.
    EXPECT_FALSE(Lee_Archivo_Datos(Escribe("roto.kmz", "PK not a zip"), leidos, error, nullptr));
    EXPECT_STREQ(error.c_str(), "Error unziping file doc.kml");
}

// A document as gpsbabel writes waypoints and a track, with the coordinates given.
std::string Kml_Gpsbabel(const std::string& a, const std::string& b, const std::string& linea)
{
    // Builds one waypoint placemark around the given coordinate text. The text goes in as it is,
    // so the cases can put values there that are no valid position.
    auto marca = [](const char* nombre, const std::string& c) {
        return std::string("      <Placemark>\n        <name>") + nombre +
               "</name>\n        <styleUrl>#waypoint</styleUrl>\n        <Point>\n          <coordinates>" + c +
               "</coordinates>\n        </Point>\n      </Placemark>\n";
    };
    // The document always has three placemarks in this order: CHAM with a, ARA with b, and the
    // line. The warnings count placemarks from 1, so "Placemark 3" in the expected texts is the
    // line. The sets and tracks take the names Waypoints and Path from here, which keeps the
    // summary the same for either kind of file. The caller's linea has to bring its own line ends.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
           "xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n  <Document>\n    <name>GPS device</name>\n"
           "    <Folder>\n      <name>Waypoints</name>\n" +
           marca("CHAM", a) + marca("ARA", b) +
           "    </Folder>\n    <Folder>\n      <name>Tracks</name>\n      <Folder>\n        <name>T1</name>\n"
           "        <Placemark>\n          <name>Path</name>\n          <LineString>\n"
           "            <tessellate>1</tessellate>\n            <coordinates>\n" +
           linea + "</coordinates>\n          </LineString>\n        </Placemark>\n      </Folder>\n"
           "    </Folder>\n  </Document>\n</kml>\n";
}

TEST_F(Kml, PositionsOffTheGlobeAreRefusedNamingTheirPlacemark)
{
    const std::string bien = "6.500000,45.500000,1000.00\n6.510000,45.510000,1010.00\n";
    // In the first case only CHAM is lost, so the set keeps one waypoint. In the second both
    // points are lost and the set does not appear at all. The third drops two of the four line
    // positions and keeps the other two as one track. In the last, -181 and 91 lie just past the
    // limits of longitude and latitude, and no point is left.
    struct Caso {
        std::string kml;
        const char* resumen; // empty: the read fails
        const char* aviso;
    } casos[] = {
        {Kml_Gpsbabel("nan,45.500000,1200.00", "6.600000,45.600000", bien), "wpts Waypoints 1; track Path 2",
         "Placemark 1 refused: the position is no number or off the globe"},
        {Kml_Gpsbabel("6.5,inf", "999.5,45.6", bien), "track Path 2",
         "Placemark 1 refused: the position is no number or off the globe; Placemark 2 refused"},
        {Kml_Gpsbabel("6.5,45.5", "6.6,45.6", "6.5,45.5,1000\n-nan,45.51,1010\n6.52,1e308\n6.53,45.53\n"),
         "wpts Waypoints 2; track Path 2",
         "coordinates of Placemark 3 refused: the position is no number or off the globe; coordinates of "
         "Placemark 3 refused"},
        // Nothing left: the file fails, whatever its kind.
        {Kml_Gpsbabel("nan,nan", "-181,0", "6.5,91\n"), "", "No point of this file could be read; Placemark 1"},
    };
    for (const Caso& c : casos) {
        for (const char* nombre : {"g.kml", "g.kmz"}) {
            SCOPED_TRACE(std::string(nombre) + ": " + c.aviso);
            // The text is always written as doc.kml, since that is the entry the KMZ reader asks
            // for. In the second round that file is packed and the path is switched to the
            // archive.
            TStringNomFitx fichero = Escribe("doc.kml", c.kml);
            if (std::string(nombre) == "g.kmz") {
                ASSERT_TRUE(Comprime_Archivo_Zip(Ruta(nombre).c_str(), "doc.kml", fichero.c_str()));
                fichero = Ruta(nombre);
            }
            VectorP<TElementoGPS> leidos(10, 10, true);
            DString error;
            const bool ok = Lee_Archivo_Datos(fichero, leidos, error, nullptr);
            EXPECT_EQ(ok, *c.resumen != 0) << error.c_str();
            if (ok) {
                EXPECT_EQ(Resumen(leidos), c.resumen);
            }
            // The error text is checked whether or not the read succeeds: a read that keeps some
            // points returns true and still reports the refused ones there. A filled error is
            // therefore no sign of failure, and callers must go by the returned value.
            EXPECT_NE(std::string(error.c_str()).find(c.aviso), std::string::npos) << error.c_str();
        }
    }
}

// A timed track keeps each time with its own coordinate when one between them is
// refused, and an altitude no ground has is dropped while its position stays.
TEST_F(Kml, RefusedTimedCoordinatesKeepTheOthersTimesAndWildAltitudesAreDropped)
{
    // The times come first and the coordinates after them, and they belong together by position:
    // the third time goes with the third coordinate. The second coordinate is refused, so two
    // points remain. The third has a usable position with an impossible altitude, and so has the
    // waypoint of the second placemark, where the altitude is infinite.
    const std::string kml =
        "<kml xmlns:gx=\"http://www.google.com/kml/ext/2.2\"><Document><Placemark><name>g</name><gx:Track>"
        "<when>2019-06-15T11:57:27Z</when><when>2019-06-15T11:57:28Z</when><when>2019-06-15T11:57:29Z</when>"
        "<gx:coord>6.5 45.5 900</gx:coord><gx:coord>nan 45.5 901</gx:coord><gx:coord>6.6 45.6 1e308</gx:coord>"
        "</gx:Track></Placemark><Placemark><name>p</name><Point><coordinates>6.5,45.5,inf</coordinates></Point>"
        "</Placemark></Document></kml>";
    VectorP<TElementoGPS> leidos(10, 10, true);
    DString error;
    ASSERT_TRUE(Lee_Archivo_Datos(Escribe("t.kml", kml), leidos, error, nullptr)) << error.c_str();
    ASSERT_EQ(Resumen(leidos), "track g 2; wpts t.kml 1");
    const std::string avisos = error.c_str();
    EXPECT_NE(avisos.find("coordinates of Placemark 1 refused: the position is no number or off the globe"),
              std::string::npos) << avisos;
    EXPECT_NE(avisos.find("altitude of Placemark 1 refused"), std::string::npos) << avisos;
    EXPECT_NE(avisos.find("altitude of Placemark 2 refused"), std::string::npos) << avisos;
    auto& vol = dynamic_cast<TVolGPS&>(leidos[0]);
    TTempsUTC tercera;
    ASSERT_TRUE(Lee_Tiempo_GPX("2019-06-15T11:57:29Z", tercera));
    // After the refusal the second point left is the third of the file, so its time must be
    // 11:57:29. If the reader dropped the coordinate without its time, the point would get
    // 11:57:28 instead.
    EXPECT_TRUE(vol.Puntos.Elem(1).Hora == tercera);
    EXPECT_FLOAT_EQ(vol.Puntos.Elem(0).Altitud_GPS, 900.0f);
    // The expected altitude is taken from a newly made point, so the test follows whatever value
    // stands for no altitude there. Waypoints have a named constant for it, Sin_Altitud, which is
    // used below.
    EXPECT_EQ(vol.Puntos.Elem(1).Altitud_GPS, TPuntVol(nullptr).Altitud_GPS);
    auto& set = dynamic_cast<TBalizas&>(leidos[1]);
    EXPECT_EQ(set.Retorna_Baliza(0).altitud, Sin_Altitud);
    EXPECT_NEAR(set.Retorna_Baliza(0).coord.latitud, 45.5, 1e-4);
}

} // namespace
