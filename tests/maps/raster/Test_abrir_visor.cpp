// Opening files, maps and sessions into a viewer bound to no window, and the refit
// of the view: the chart made around data without a chart, maps kept or fitted, the
// map index and the map import, the missing image, GPX sessions and the waypoint file
// that replaces the active one.

#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_produccion_mapas.h"
#include "base/Idioma_zarvogps.h"
#include "common/Indice_mapas_prueba.h"
#include "common/Visor_sin_ventana.h"
#include "app/view/Servicio_relieves.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "maps/raster/Cjto_charts.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/raster/Mapa.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A map file of the tests: "LON1 LAT1 LON2 LAT2 [IMAGE]", a chart over that
// rectangle 1000 pixels wide; "nocal" reads as a picture without calibration. Every
// read is counted, and an image file that does not exist is reported missing.
class TMapaPrueba : public TMapa {
public:
    using TMapa::TMapa;
    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc*) override
    {
        ++Lecturas;
        std::ifstream f(nombre.c_str());
        std::string primera;
        if (!(f >> primera)) {
            error = "cannot read ";
            error << nombre;
            return false;
        }
        if (primera == "nocal") {
            error = IdiomaMapas.Texto(76);
            return false;
        }
        double lon1 = std::stod(primera), lat1, lon2, lat2;
        f >> lat1 >> lon2 >> lat2;
        std::string imagen;
        f >> imagen;
        const TRectCoord r{TPuntoCoord(float(lon1), float(lat1)), TPuntoCoord(float(lon2), float(lat2))};
        if (!Calibra_Rectangulo(r, 1000, 1000, nullptr)) return false;
        generado = 0;
        fichero = nombre;
        nombre_imagen = TStringNomFitx(imagen.c_str());
        return true;
    }
    bool Carga(int, DString&, bool& falta_fichero, int, TMonitorProc*) override
    {
        falta_fichero = !nombre_imagen.Es_Vacia() && !nombre_imagen.Existe();
        return !falta_fichero;
    }
    static int Lecturas;
};
int TMapaPrueba::Lecturas = 0;

TInterfazMapa* Crea_Mapa_Prueba(TElementoGPS* padre)
{
    return new TMapaPrueba(padre);
}

// The map index of the tests: one entry under a bare name.
class TIndicePrueba : public TIndiceMapasPrueba {
public:
    bool Busca_Fichero(TStringNomFitx& f) override
    {
        if (f.Nombre_Sin_Ext() != DString(nombre.c_str())) return false;
        f = TStringNomFitx(ruta.c_str());
        return true;
    }
    std::string nombre, ruta;
};

// The map import of the tests: turns the picture into the map file it was given.
class TImportaPrueba : public TServicioProduccionMapas {
public:
    bool Importa_Mapas(TVisor_ZarvoGPS&, Vector<DString>& ficheros) override
    {
        ++Llamadas;
        if (producido.empty()) return false;
        ficheros[0] = DString(producido.c_str());
        return true;
    }
    int Llamadas = 0;
    std::string producido;
};

// The elevation models of the tests: one model in a projection of the test's choice
// over a fixed rectangle.
class TRelievePrueba : public TInterfazRelieve {
public:
    TRelievePrueba(const char* proyeccion, bool metrico) : TInterfazRelieve(nullptr), metrico_(metrico)
    {
        // A UTM zone by its name, else latitude/longitude.
        if (!proyeccion_.Set_Nombre(proyeccion)) proyeccion_.Set_Tipo(1);
        proyeccion_.Calcula();
    }
    bool Retorna_Proyeccion(TProyeccion& p) override
    {
        p.Copia(&proyeccion_);
        return true;
    }
    bool Es_Metrico() override { return metrico_; }
    bool Contiene_Coord(const TPuntoCoord&) override { return false; }
    bool Es_Rejilla() override { return true; }
    void Pon_Carga_En_Hilo(bool) override {}
    void Perfil_Linea(const TPuntoCoord&, double, const TPuntoCoord&, double, TPolilineaCoords&, bool) override {}
    void Altitudes_Polilinea(TPolilineaCoords&) override {}

private:
    TProyeccion proyeccion_;
    bool metrico_;
};

class TRelievesPrueba : public TInterfazRelieves {
public:
    int Num() override { return relieve ? 1 : 0; }
    TInterfazRelieve* Relieve(int i) override { return i == 0 ? relieve.get() : nullptr; }
    double Altura(const TPuntoCoord&, double defecto) override { return defecto; }
    int Indice_En(const TPuntoCoord&) override { return -1; }
    bool Todos_Rejilla() override { return true; }
    TInterfazRelieve* Busca_Fichero(const char*) override { return nullptr; }
    void Anyade(TInterfazRelieve*) override {}
    bool Quita(TInterfazRelieve*) override { return false; }
    int64_t Memoria_Usada() override { return 0; }
    bool Une_Dems(const TStringNomFitx&, DString&, TMonitorProc*) override { return false; }
    std::unique_ptr<TRelievePrueba> relieve;
};

class AbrirVisor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Instala_Mapas_Raster();
        TFabricaMapasRaster f = Fabrica_Mapas_Raster();
        f.Crea_Mapa = Crea_Mapa_Prueba;
        Instala_Fabrica_Mapas_Raster(f);
    }
    void SetUp() override
    {
        carpeta_ = fs::temp_directory_path() / ("zarvo_abrir_visor_" + std::to_string(::getpid()));
        fs::create_directories(carpeta_);
        ConfigGPS->Multiples_WaypointFiles.Pon(false);
        v = std::make_unique<TVisorSinVentana>(800, 600);
        // The questions of file exchange reach the viewer's answers too.
        Instala_Mensaje_Estilo(
            [](void* d, const char* texto, const char* titulo, int estilo, int flags) {
                return static_cast<TVisorSinVentana*>(d)->Mensaje(texto, titulo, estilo, flags);
            },
            v.get());
        TMapaPrueba::Lecturas = 0;
    }
    void TearDown() override
    {
        Instala_Mensaje_Estilo(nullptr, nullptr);
        v.reset();
        Instala_Servicio_Produccion_Mapas(nullptr);
        fs::remove_all(carpeta_);
    }

    TStringNomFitx Fichero(const char* nombre, const std::string& texto)
    {
        const fs::path p = carpeta_ / nombre;
        std::ofstream(p) << texto;
        return TStringNomFitx(p.c_str());
    }
    // An IGC flight of ten fixes, 0.002 degrees east and 0.001 north apart.
    TStringNomFitx Track(const char* nombre, double lon, double lat)
    {
        std::string igc = "AXXX\r\nHFDTE150619\r\n";
        for (int i = 0; i < 10; i++) {
            const double la = lat + i * 0.001, lo = lon + i * 0.002;
            char b[64];
            std::snprintf(b, sizeof b, "B1200%02d%02d%05dN%03d%05dEA0100001000\r\n", i, int(la),
                          int(std::lround((la - int(la)) * 60000)), int(lo), int(std::lround((lo - int(lo)) * 60000)));
            igc += b;
        }
        return Fichero(nombre, igc);
    }
    TElementoGPS* Abre(const TStringNomFitx& f) { return v->Abre_Archivo(f, false, nullptr, nullptr, nullptr); }

    // The view's centre and scale, to compare views.
    std::pair<TPuntoCoord, double> Vista()
    {
        TPuntoCoord c;
        EXPECT_TRUE(v->Vista.Pixel_a_Coord(vector2D(400, 300), c));
        return {c, v->Vista.Retorna_Escala()};
    }
    // The pixel of a position in the view.
    vector2D Pixel(double lon, double lat)
    {
        vector2D p(-1e9, -1e9);
        EXPECT_TRUE(v->Vista.Coord_a_Pixel(TPuntoCoord(float(lon), float(lat)), p));
        return p;
    }
    TMapa* Ultimo() { return static_cast<TMapa*>(v->Cjto_Charts->Retorna_Ultimo_Chart()); }
    // The document's elevation models become one model in that projection.
    void Pon_Relieve(const char* proyeccion, bool metrico)
    {
        auto relieves = std::make_unique<TRelievesPrueba>();
        relieves->relieve = std::make_unique<TRelievePrueba>(proyeccion, metrico);
        v->Cjto_Charts->Pon_Relieves(relieves.get());
        v->Relieves = std::move(relieves);
    }
    int Tipo_Proyeccion_Vista()
    {
        const TProyeccion* p = v->Vista.Retorna_Proyeccion();
        return p ? p->Retorna_Tipo() : -1;
    }

    fs::path carpeta_;
    std::unique_ptr<TVisorSinVentana> v;
};

// A video opens nothing; a damaged photo and a file of no known kind open nothing
// and say why.
TEST_F(AbrirVisor, FilesOfNoDataKindOpenNothing)
{
    for (const auto& [nombre, mensajes] : {std::pair{"b.avi", 0u}, {"a.jpg", 1u}, {"d.xyz", 1u}}) {
        v->Mensajes.clear();
        EXPECT_EQ(Abre(Fichero(nombre, "x")), nullptr) << nombre;
        EXPECT_EQ(v->Cjto_Charts->Num(), 0) << nombre;
        EXPECT_EQ(v->Vuelos.Num_Hijos(), 0) << nombre;
        ASSERT_EQ(v->Mensajes.size(), mensajes) << nombre;
        if (mensajes) {
            EXPECT_EQ(v->Mensajes[0].estilo, 16) << nombre;
        }
    }
    EXPECT_TRUE(v->Sin_Referencia());
}

// An NMEA sentence with its checksum, as a receiver logs it.
std::string Sentencia(const std::string& cuerpo)
{
    unsigned suma = 0;
    for (char c : cuerpo) suma ^= unsigned(static_cast<unsigned char>(c));
    char b[8];
    std::snprintf(b, sizeof b, "*%02X\r\n", suma);
    return "$" + cuerpo + b;
}

// A track that opens with records refused shows what its reader said as a warning,
// not as an error; a track read whole shows nothing.
TEST_F(AbrirVisor, ATrackOpenedWithRefusedRecordsShowsTheirWarning)
{
    auto rmc = [](const char* hora, const char* lat) {
        return Sentencia(std::string("GPRMC,") + hora + ",A," + lat + ",N,00615.000,E,010.0,090.0,150619,,");
    };
    struct Caso {
        const char* nombre;
        std::string texto;
        const char* aviso; // null: no message
    } casos[] = {
        {"log.nmea", rmc("120000", "4530.000") + rmc("120001", "9999.9999") + rmc("120002", "4530.010"),
         "line 2 refused: the position is no number or off the globe"},
        {"entero.nmea", rmc("130000", "4531.000") + rmc("130002", "4531.010"), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        v->Mensajes.clear();
        Abre(Fichero(c.nombre, c.texto));
        if (!c.aviso) {
            EXPECT_TRUE(v->Mensajes.empty()) << v->Mensajes[0].texto;
            continue;
        }
        ASSERT_EQ(v->Mensajes.size(), 1u);
        EXPECT_EQ(v->Mensajes[0].estilo, Estilo_Aviso);
        EXPECT_NE(v->Mensajes[0].texto.find(c.aviso), std::string::npos) << v->Mensajes[0].texto;
    }
    EXPECT_EQ(v->Vuelos.Num_Hijos(), 2);
}

TEST_F(AbrirVisor, AFirstTrackGetsAChartAroundItAndASecondCopyIsRefused)
{
    const TStringNomFitx f = Track("t.igc", 6.0, 45.0);
    auto* vol = dynamic_cast<TVolGPS*>(Abre(f));
    ASSERT_NE(vol, nullptr);
    EXPECT_FALSE(v->Sin_Referencia());
    ASSERT_EQ(v->Cjto_Charts->Num(), 1);
    EXPECT_TRUE(Ultimo()->Es_Nuevo());
    // Fitted: the track's extent is inside the view and fills 90 % of its width.
    const vector2D a = Pixel(6.0, 45.0), b = Pixel(6.018, 45.009);
    EXPECT_NEAR(b.x - a.x, 720, 1.5);
    EXPECT_GT(a.y, 0);
    EXPECT_LT(b.y, 600);

    EXPECT_EQ(Abre(f), nullptr);
    EXPECT_EQ(v->Vuelos.Num_Hijos(), 1);
    EXPECT_TRUE(v->Mensajes.empty()) << "a track already open is refused silently";
}

TEST_F(AbrirVisor, ATrackThatCannotBeReadIsShownAndNotAdded)
{
    EXPECT_EQ(Abre(TStringNomFitx((carpeta_ / "missing.igc").c_str())), nullptr);
    EXPECT_EQ(v->Vuelos.Num_Hijos(), 0);
    ASSERT_EQ(v->Mensajes.size(), 1u);
    EXPECT_EQ(v->Mensajes[0].estilo, 16);
}

TEST_F(AbrirVisor, AMapIntoAnEmptyDocumentIsFittedASecondKeepsTheView)
{
    ASSERT_NE(Abre(Fichero("a.map", "6.0 45.0 6.2 45.1")), nullptr);
    EXPECT_FALSE(Ultimo()->Es_Nuevo());
    EXPECT_EQ(v->Zooms_Previos.Num(), 1) << "fitted with the zoom to all";
    const vector2D a = Pixel(6.0, 45.0), b = Pixel(6.2, 45.1);
    EXPECT_NEAR(b.x - a.x, 720, 1.5);
    v->Ejecuta_Comanda(102, 0, nullptr);
    const auto antes = Vista();

    ASSERT_NE(Abre(Fichero("b.map", "7.0 46.0 7.1 46.1")), nullptr);
    EXPECT_EQ(v->Cjto_Charts->Num(), 2);
    const auto despues = Vista();
    EXPECT_NEAR(despues.first.longitud, antes.first.longitud, 1e-4);
    EXPECT_NEAR(despues.first.latitud, antes.first.latitud, 1e-4);
    EXPECT_NEAR(despues.second / antes.second, 1, 1e-9);
}

TEST_F(AbrirVisor, AMapAlreadyOpenBecomesTheLastAndIsNotReadAgain)
{
    const TStringNomFitx a = Fichero("a.map", "6.0 45.0 6.2 45.1");
    TElementoGPS* primero = Abre(a);
    ASSERT_NE(Abre(Fichero("b.map", "6.1 45.0 6.3 45.1")), nullptr);
    ASSERT_NE(Ultimo(), primero);
    EXPECT_EQ(TMapaPrueba::Lecturas, 2);
    EXPECT_EQ(Abre(a), primero);
    EXPECT_EQ(TMapaPrueba::Lecturas, 2);
    EXPECT_EQ(v->Cjto_Charts->Num(), 2);
    EXPECT_EQ(Ultimo(), primero);
}

TEST_F(AbrirVisor, AFirstTop50MapShowsItsExtentAtItsOwnResolution)
{
    TStringNomFitx f = Fichero("sheet.top50", "6.0 45.0 6.2 45.1");
    TInterfazMapa* mapa = v->Abre_Mapa(f, 1, true, nullptr);
    ASSERT_NE(mapa, nullptr);
    EXPECT_NEAR(v->Vista.Retorna_Escala() / mapa->Retorna_Pixels_Metro(), 1, 1e-9);
    EXPECT_NEAR(v->Zoom_Relativo_Mapa(), 1, 1e-9);
    EXPECT_EQ(v->Zooms_Previos.Num(), 0) << "kept, not zoomed to all";
}

TEST_F(AbrirVisor, AMapMissingIsLookedUpInTheIndexThenOfferedToTheImport)
{
    auto indice = std::make_unique<TIndicePrueba>();
    indice->nombre = "indexed";
    indice->ruta = Fichero("real.map", "6.0 45.0 6.2 45.1").c_str();
    v->Indice_Mapas = std::move(indice);
    TStringNomFitx f((carpeta_ / "indexed.map").c_str());
    ASSERT_NE(v->Abre_Mapa(f, 1, true, nullptr), nullptr);
    EXPECT_STREQ(f.c_str(), (carpeta_ / "real.map").c_str());
    EXPECT_TRUE(v->Mensajes.empty());

    TImportaPrueba import;
    Instala_Servicio_Produccion_Mapas(&import);
    TStringNomFitx picture = Fichero("picture.map", "nocal");
    // Only interactive use offers the import.
    EXPECT_EQ(v->Abre_Mapa(picture, 1, false, nullptr), nullptr);
    EXPECT_EQ(import.Llamadas, 0);
    // Nothing produced: the calibration error is not shown.
    EXPECT_EQ(v->Abre_Mapa(picture, 1, true, nullptr), nullptr);
    EXPECT_EQ(import.Llamadas, 1);
    EXPECT_TRUE(v->Mensajes.empty());
    import.producido = Fichero("produced.map", "7.0 46.0 7.1 46.1").c_str();
    ASSERT_NE(v->Abre_Mapa(picture, 1, true, nullptr), nullptr);
    EXPECT_EQ(import.Llamadas, 2);
    EXPECT_STREQ(picture.c_str(), import.producido.c_str());

    // Any other error is shown in interactive use only.
    TStringNomFitx missing((carpeta_ / "missing.map").c_str());
    EXPECT_EQ(v->Abre_Mapa(missing, 1, false, nullptr), nullptr);
    EXPECT_TRUE(v->Mensajes.empty());
    EXPECT_EQ(v->Abre_Mapa(missing, 1, true, nullptr), nullptr);
    ASSERT_EQ(v->Mensajes.size(), 1u);
    EXPECT_EQ(v->Mensajes[0].estilo, 16);
    EXPECT_EQ(import.Llamadas, 2);
}

TEST_F(AbrirVisor, AMissingImageIsAskedForAndTheChartRefusedOnNo)
{
    TStringNomFitx f = Fichero("a.map", "6.0 45.0 6.2 45.1 " + (carpeta_ / "gone.png").string());
    v->Respuestas = {7};
    EXPECT_EQ(v->Abre_Mapa(f, 1, true, nullptr), nullptr);
    ASSERT_EQ(v->Mensajes.size(), 1u);
    EXPECT_NE(v->Mensajes[0].texto.find("gone.png"), std::string::npos) << v->Mensajes[0].texto;
    EXPECT_EQ(v->Mensajes[0].estilo, 4 | 16);
    EXPECT_EQ(v->Cjto_Charts->Num(), 0);
}

TEST_F(AbrirVisor, AGpxSessionOfOneTrackNamesItAfterTheFile)
{
    const TStringNomFitx uno = Fichero("one.gpx", R"(<gpx><trk><name>inside</name><trkseg>
        <trkpt lat="45.0" lon="6.0"/><trkpt lat="45.1" lon="6.1"/></trkseg></trk></gpx>)");
    ASSERT_TRUE(v->Abre_Sesion(uno, true));
    ASSERT_EQ(v->Vuelos.Num_Hijos(), 1);
    EXPECT_STREQ(v->Vuelos.Vuelo(0).fichero.c_str(), uno.c_str());
    EXPECT_FALSE(v->Vuelos.Vuelo(0).Tiene_Flag(Flag_Nuevo));
    EXPECT_FALSE(v->Sin_Referencia());
}

TEST_F(AbrirVisor, AGpxSessionOfSeveralMarksThemAsHavingNoFileOfTheirOwn)
{
    const TStringNomFitx f = Fichero("s.gpx", R"(<gpx>
        <rte><name>r</name><rtept lat="45.0" lon="6.0"/><rtept lat="45.1" lon="6.1"/></rte>
        <trk><name>t</name><trkseg><trkpt lat="45.0" lon="6.0"/><trkpt lat="45.1" lon="6.1"/></trkseg></trk>
        </gpx>)");
    EXPECT_EQ(Abre(f), nullptr) << "sessions give no element";
    ASSERT_EQ(v->Vuelos.Num_Hijos(), 1);
    ASSERT_EQ(v->Rutas.Num(), 1);
    EXPECT_TRUE(v->Vuelos.Vuelo(0).Tiene_Flag(Flag_Nuevo));
    EXPECT_TRUE(v->Rutas.Ruta(0).Tiene_Flag(Flag_Nuevo));
    EXPECT_EQ(v->Vuelos.Vuelo(0).Retorna_Padre(), &v->Vuelos);
}

TEST_F(AbrirVisor, AFailedSessionLeavesTheDocumentAsItWas)
{
    ASSERT_NE(Abre(Track("t.igc", 6.0, 45.0)), nullptr);
    for (const char* nombre : {"broken.gpx", "s.kml"}) {
        v->Mensajes.clear();
        EXPECT_FALSE(v->Abre_Sesion(Fichero(nombre, "<gpx><trk>"), true)) << nombre;
        EXPECT_EQ(v->Vuelos.Num_Hijos(), 1);
        ASSERT_EQ(v->Mensajes.size(), 1u) << nombre;
        EXPECT_EQ(v->Mensajes[0].estilo, 16);
        EXPECT_FALSE(v->Abre_Sesion(Fichero(nombre, "<gpx><trk>"), false));
        EXPECT_EQ(v->Mensajes.size(), 1u) << "errors shown only when asked";
    }
}

TEST_F(AbrirVisor, ASecondWaypointFileReplacesTheActiveOneAfterTheSaveQuestion)
{
    const TStringNomFitx a = Fichero("a.gpx", R"(<gpx><wpt lat="45" lon="6"><name>A1</name></wpt>
        <wpt lat="45.1" lon="6.1"><name>A2</name></wpt></gpx>)");
    const TStringNomFitx b = Fichero("b.gpx", R"(<gpx><wpt lat="46" lon="7"><name>B1</name></wpt></gpx>)");
    // GPX waypoint files open as waypoints through the element, not as sessions.
    TBalizas* activas = v->Abre_Balizas(a);
    ASSERT_NE(activas, nullptr);
    EXPECT_EQ(activas->Num_Balizas(), 2);
    activas->Marca_Modificado();

    // A file that cannot be read leaves the active waypoints alone, asking nothing.
    EXPECT_EQ(v->Abre_Balizas(TStringNomFitx((carpeta_ / "missing.gpx").c_str())), nullptr);
    EXPECT_EQ(activas->Num_Balizas(), 2);
    EXPECT_STREQ(activas->fichero.c_str(), a.c_str());
    ASSERT_EQ(v->Mensajes.size(), 1u);
    EXPECT_EQ(v->Mensajes[0].estilo, 16);

    // Cancel at the save question keeps them too.
    v->Mensajes.clear();
    v->Respuestas = {2};
    EXPECT_EQ(v->Abre_Balizas(b), nullptr);
    EXPECT_EQ(activas->Num_Balizas(), 2);

    // No: replaced by the file's contents, in the same waypoint file.
    v->Respuestas = {7};
    EXPECT_EQ(v->Abre_Balizas(b), activas);
    EXPECT_EQ(v->Balizas.Num(), 1);
    ASSERT_EQ(activas->Num_Balizas(), 1);
    EXPECT_STREQ(activas->Retorna_Baliza(0).nombre.c_str(), "B1");
    EXPECT_STREQ(activas->fichero.c_str(), b.c_str());
    EXPECT_FALSE(activas->Esta_Modificado());
    EXPECT_EQ(v->Mensajes.size(), 2u) << "one save question each time";
}

TEST_F(AbrirVisor, WithSeveralWaypointFilesEachOpensBesideTheOthersOnce)
{
    ConfigGPS->Multiples_WaypointFiles.Pon(true);
    const TStringNomFitx a = Fichero("a.gpx", R"(<gpx><wpt lat="45" lon="6"><name>A1</name></wpt></gpx>)");
    const TStringNomFitx b = Fichero("b.gpx", R"(<gpx><wpt lat="46" lon="7"><name>B1</name></wpt></gpx>)");
    ASSERT_NE(v->Abre_Balizas(a), nullptr);
    ASSERT_NE(v->Abre_Balizas(b), nullptr);
    EXPECT_EQ(v->Abre_Balizas(a), nullptr);
    EXPECT_EQ(v->Balizas.Num(), 2);
    EXPECT_TRUE(v->Mensajes.empty());
}

// The chart made around the data takes an elevation model's projection: a UTM model
// its UTM, latitude/longitude in metres as it is, in degrees Mercator.
TEST_F(AbrirVisor, TheChartAroundTheDataTakesTheElevationModelsProjection)
{
    struct Caso {
        const char* proyeccion;
        bool metrico;
        int tipo;
    } casos[] = {{"UTM31N", false, 0}, {"UTM31N", true, 0}, {"LatLon", true, 1}, {"LatLon", false, 2}};
    for (const Caso& c : casos) {
        SetUp();
        Pon_Relieve(c.proyeccion, c.metrico);
        ASSERT_NE(Abre(Track("t.igc", 2.0, 41.5)), nullptr) << c.proyeccion;
        EXPECT_EQ(Tipo_Proyeccion_Vista(), c.tipo) << c.proyeccion << " " << c.metrico;
        EXPECT_TRUE(Ultimo()->Es_Nuevo());
        const vector2D a = Pixel(2.0, 41.5), b = Pixel(2.018, 41.509);
        EXPECT_NEAR(std::max(std::fabs(b.x - a.x) / 800, std::fabs(b.y - a.y) / 600), 0.9, 0.003) << c.proyeccion;
        TearDown();
    }
}

// A model loaded after the chart was made around the data replaces that chart at the
// next refit; a chart of a map file stays.
TEST_F(AbrirVisor, AnElevationModelReplacesOnlyTheChartMadeAroundTheData)
{
    ASSERT_NE(Abre(Track("t.igc", 2.0, 41.5)), nullptr);
    EXPECT_EQ(Tipo_Proyeccion_Vista(), 2);
    Pon_Relieve("UTM31N", false);
    v->Reencuadra(false, nullptr);
    EXPECT_EQ(Tipo_Proyeccion_Vista(), 0);
    EXPECT_EQ(v->Cjto_Charts->Num(), 1);

    ASSERT_NE(Abre(Fichero("a.map", "2.0 41.5 2.2 41.6")), nullptr);
    ASSERT_FALSE(Ultimo()->Es_Nuevo());
    const int tipo = Tipo_Proyeccion_Vista();
    v->Reencuadra(false, nullptr);
    EXPECT_EQ(Tipo_Proyeccion_Vista(), tipo);
    EXPECT_FALSE(Ultimo()->Es_Nuevo());
}

// With no map but the chart made around the data, a track, a waypoint file or a
// route opened far from what the view shows is taken into the view with all the
// data; a map keeps the view where it is.
TEST_F(AbrirVisor, DataOpenedWithoutAMapIsTakenIntoTheViewAMapKeepsTheView)
{
    ConfigGPS->Multiples_WaypointFiles.Pon(true);
    const std::pair<const char*, std::string> casos[] = {
        {"b.igc", ""},
        {"b.wpt", "OziExplorer Waypoint File Version 1.1\r\nWGS 84\r\nReserved 2\r\nReserved 3\r\n"
                  "1,B1,47.000000,8.000000,,0,1,3,0,65535,,0,0,0,0,6,0,17\r\n"
                  "2,B2,47.010000,8.010000,,0,1,3,0,65535,,0,0,0,0,6,0,17\r\n"},
        {"b.rte", "OziExplorer Route File Version 1.0\r\nWGS 84\r\nReserved 1\r\nReserved 2\r\n"
                  "R,0,R1,,255\r\nW,0,1,1,B1,47.000000,8.000000,0,0,0,3,0,65535,,0,0\r\n"
                  "W,0,2,2,B2,47.010000,8.010000,0,0,0,3,0,65535,,0,0\r\n"}};
    auto en_vista = [this](double lon, double lat) {
        const vector2D p = Pixel(lon, lat);
        return p.x >= 0 && p.x <= 800 && p.y >= 0 && p.y <= 600;
    };
    for (const auto& [nombre, texto] : casos) {
        SetUp();
        ASSERT_NE(Abre(Track("a.igc", 6.0, 45.0)), nullptr);
        ASSERT_NE(Abre(texto.empty() ? Track(nombre, 8.0, 47.0) : Fichero(nombre, texto)), nullptr) << nombre;
        EXPECT_TRUE(Ultimo()->Es_Nuevo()) << nombre;
        EXPECT_TRUE(en_vista(6.0, 45.0) && en_vista(6.018, 45.009)) << nombre << ": the track open before";
        EXPECT_TRUE(en_vista(8.0, 47.0) && en_vista(8.01, 47.009)) << nombre << ": what was opened";
        TearDown();
    }
    SetUp();
    ASSERT_NE(Abre(Fichero("a.map", "6.0 45.0 6.2 45.1")), nullptr);
    const auto antes = Vista();
    ASSERT_NE(Abre(Track("b.igc", 8.0, 47.0)), nullptr);
    const auto despues = Vista();
    EXPECT_NEAR(despues.first.longitud, antes.first.longitud, 1e-4);
    EXPECT_NEAR(despues.first.latitud, antes.first.latitud, 1e-4);
    EXPECT_NEAR(despues.second / antes.second, 1, 1e-9);
}

TEST_F(AbrirVisor, ViewAndDataExtents)
{
    TRectCoord r;
    EXPECT_FALSE(v->Extension_Vista(r, 1)) << "no chart";
    EXPECT_FALSE(v->Extension_Datos(r, true));
    EXPECT_EQ(v->Zoom_Relativo_Mapa(), 0);
    ASSERT_NE(Abre(Track("t.igc", 6.0, 45.0)), nullptr);
    ASSERT_TRUE(v->Extension_Datos(r, true));
    EXPECT_TRUE(v->Vista.extension.Es_Valido());
    TRectCoord entera, mitad;
    ASSERT_TRUE(v->Extension_Vista(entera, 1));
    ASSERT_TRUE(v->Extension_Vista(mitad, 0.9));
    EXPECT_NEAR(mitad.Ancho_Metros() / entera.Ancho_Metros(), 0.8, 0.01)
        << "each side moves in by a tenth of the width";
}

} // namespace
