/*
 * Checks the document without a window: its lists, searches, extents, fields and messages, and the
 * free functions around it for asking, saving and opening. The fixture creates the settings once,
 * resets before each test the ones that tests change, and holds a document whose message box
 * answers from a variable. Small builders place waypoints and routes on UTM positions, so expected
 * distances can be worked out in metres and turned into pixels. Factories, the message function
 * and the memory budget are shared by the whole program, so a test that installs one must also
 * remove it.
 */
#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Idioma_zarvogps.h"
#include "base/Memoria_mapas.h"
#include "base/Vector_comandas.h"
#include "coords/Punto_proy.h"
#include "coords/Punto_utm.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "drawing/Vista_prueba.h"
#include "tracks/Punt_vol.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A document without a view whose message box records what it was asked and answers
// as told.
class TDocumentoVista : public TDatos_ZarvoGPS {
public:
    // The callback keeps the address of this object, so a document must stay where it was built
    // and must not be copied.
    TDocumentoVista() : TDatos_ZarvoGPS(nullptr)
    {
        Callback_Mensaje = Responde;
        Datos_Callback_Mensaje = this;
    }
    void Actualiza_Vista(int, void*) override {}
    void Repinta_Todo(TModoRepintado*) override {}
    void Repinta(TModoRepintado*) override {}

    struct TMensaje {
        std::string texto, titulo;
        int estilo;
    };
    std::vector<TMensaje> mensajes;
    // The same answer is given to each question until a test changes it.
    int respuesta = 1;

private:
    // The callback is a plain function, so the document comes back through the data pointer.
    static int Responde(void* datos, const char* texto, const char* titulo, int estilo, int)
    {
        auto* d = static_cast<TDocumentoVista*>(datos);
        d->mensajes.push_back({texto, titulo, estilo});
        return d->respuesta;
    }
};

// The settings are created once for the suite, before the first fixture object. The document
// member is therefore built with them already in place, ahead of SetUp.
class Documento : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Crea_Config_Global();
    }
    void SetUp() override
    {
        // Tests switch these on and off in the shared settings. Resetting them here keeps one
        // test's choice from reaching the next.
        Config_Base().Multiples_WaypointFiles = false;
        ConfigGPS->Centrar_Tracks = true;
        ConfigGPS->Centrar_Waypoints = true;
    }
    TDocumentoVista doc;
};

// A position on UTM zone 31 north.
TPuntoCoord En_UTM(double x, double y)
{
    TPuntoCoord c;
    // Band T covers 40 to 48 degrees north, where a northing of 4600000 falls.
    c.Set_UTM(TPuntoUTM(x, y, 31, 'T'));
    return c;
}

// Waypoints stand 100 m apart towards the east, so two of them lie at eastings 500000 and 500100.
// The caller owns the result until a document accepts it.
TBalizas* Fichero(const char* nombre, int num_balizas)
{
    auto* b = new TBalizas(nullptr);
    b->fichero = nombre;
    for (int i = 0; i < num_balizas; i++) {
        auto* w = new TBaliza(nullptr);
        w->coord = En_UTM(500000 + 100 * i, 4600000);
        b->Anyadir_Baliza(w, -1, false);
    }
    return b;
}

// The points share one name, so tests have to tell them apart by index or address. The route
// belongs to the caller until it is added to a list.
TRuta* Ruta(std::initializer_list<std::pair<double, double>> puntos)
{
    auto* r = new TRuta(nullptr);
    for (const auto& [x, y] : puntos) r->Anyade_Punto(En_UTM(x, y), "p");
    return r;
}

TEST_F(Documento, FactoryMakesTheClassOfEachCodeAndNullForTheRest)
{
    for (int tipo : {0, 1, 2, 3, 7, 33}) {
        // The caller owns what the factory returns. The parent is stored as given, even where a
        // list of tracks is no natural parent for the type.
        std::unique_ptr<TElementoGPS> e(doc.Crea_Elemento(tipo, &doc.Vuelos));
        ASSERT_NE(e, nullptr) << tipo;
        EXPECT_EQ(e->Tipo(), tipo);
        EXPECT_EQ(e->Retorna_Padre(), &doc.Vuelos);
    }
    // Codes of libraries not installed (terrain, charts, layers, photos) and codes
    // that name no creatable class.
    for (int tipo : {4, 5, 6, 8, 18, 24, 31, 35, 36, 255}) EXPECT_EQ(doc.Crea_Elemento(tipo, nullptr), nullptr) << tipo;
}

TEST_F(Documento, ActiveWaypointFile)
{
    // None open: one empty file is made.
    TBalizas* activa = doc.Balizas_Activas();
    ASSERT_NE(activa, nullptr);
    EXPECT_EQ(doc.Balizas.Num(), 1);
    EXPECT_EQ(activa->Num_Balizas(), 0);
    // The first visible one, else the first.
    Config_Base().Multiples_WaypointFiles = true;
    ASSERT_TRUE(doc.Anyadir_Balizas(Fichero("a.wpt", 1)));
    ASSERT_TRUE(doc.Anyadir_Balizas(Fichero("b.wpt", 1)));
    ASSERT_EQ(doc.Balizas.Num(), 2); // the empty first file went when a.wpt came
    // Hiding a makes b the first visible file. Hiding b as well leaves none visible, and the
    // choice falls back to index 0.
    doc.Balizas.Balizas(0).Pon_Flag(Flag_Visible, false);
    EXPECT_EQ(doc.Balizas_Activas(), &doc.Balizas.Balizas(1));
    doc.Balizas.Balizas(1).Pon_Flag(Flag_Visible, false);
    EXPECT_EQ(doc.Balizas_Activas(), &doc.Balizas.Balizas(0));
}

TEST_F(Documento, AddingWaypointFiles)
{
    ASSERT_TRUE(doc.Anyadir_Balizas(Fichero("a.wpt", 2)));
    ASSERT_TRUE(doc.Anyadir_Balizas(Fichero("b.wpt", 2)));
    // One file at a time: b replaced a.
    ASSERT_EQ(doc.Balizas.Num(), 1);
    EXPECT_STREQ(doc.Balizas.Balizas(0).fichero.c_str(), "b.wpt");

    Config_Base().Multiples_WaypointFiles = true;
    ASSERT_TRUE(doc.Anyadir_Balizas(Fichero("c.wpt", 1)));
    EXPECT_EQ(doc.Balizas.Num(), 2);
    // Names are compared ignoring case, so C.WPT counts as the c.wpt already open. A refused file
    // is not taken over, which is why a smart pointer holds it here.
    std::unique_ptr<TBalizas> otra(Fichero("C.WPT", 1));
    EXPECT_FALSE(doc.Anyadir_Balizas(otra.get()));
    EXPECT_EQ(doc.Balizas.Num(), 2);
}

TEST_F(Documento, FindersAndContainment)
{
    Config_Base().Multiples_WaypointFiles = true;
    doc.Anyadir_Balizas(Fichero("a.wpt", 2));
    doc.Balizas_POI.balizas.Inserta(Fichero("poi.wpt", 1));
    TRuta* ruta = Ruta({{500000, 4600000}, {501000, 4600000}});
    doc.Rutas.Anyadir_Ruta(ruta, -1);
    TBaliza* w = &doc.Balizas.Balizas(0).Retorna_Baliza(1);
    TBaliza* punto_ruta = &ruta->Retorna_Baliza(1);
    TBaliza* poi = &doc.Balizas_POI.Balizas(0).Retorna_Baliza(0);

    EXPECT_EQ(doc.Busca_Baliza(w), w);
    EXPECT_EQ(doc.Busca_Baliza(punto_ruta), punto_ruta);
    // Points of interest are kept apart from the waypoint files, and the waypoint finder does not
    // look there. Route points, on the other hand, are found.
    EXPECT_EQ(doc.Busca_Baliza(poi), nullptr);
    EXPECT_EQ(doc.Busca_Ruta(ruta), ruta);
    EXPECT_EQ(doc.Busca_Balizas(&doc.Balizas.Balizas(0)), &doc.Balizas.Balizas(0));
    EXPECT_EQ(doc.Busca_Vuelo(ruta), nullptr);

    EXPECT_TRUE(doc.Contiene_Elemento(punto_ruta));
    EXPECT_TRUE(doc.Contiene_Elemento(&doc.Rutas));
    EXPECT_TRUE(doc.Contiene_Elemento(&doc.Vuelos));
    TBaliza editada(nullptr);
    EXPECT_FALSE(doc.Contiene_Elemento(&editada));
    // A waypoint being edited is in no list, yet it counts as contained while the document points
    // at it. The pointer is cleared again because the local object dies before the document.
    doc.Baliza_En_Edicion = &editada;
    EXPECT_TRUE(doc.Contiene_Elemento(&editada));
    doc.Baliza_En_Edicion = nullptr;

    // Once deleted, the former address is no longer found (and never read).
    const TElementoGPS* antes = punto_ruta;
    // The route destroys the point, so from here the old pointer serves only as an address to
    // compare.
    ruta->Borra_Baliza(1);
    EXPECT_FALSE(doc.Contiene_Elemento(antes));
    EXPECT_EQ(doc.Busca_Baliza(antes), nullptr);
    EXPECT_FALSE(doc.Contiene_Elemento(nullptr));
}

// A fleet of one mobile with its live track, installed in place of the empty form.
class TMovilPrueba : public TInterfazMovil {
public:
    // Track and position are members, so their addresses stay the same and can be compared with
    // what the finders return.
    TMovilPrueba() : TInterfazMovil(nullptr), track(nullptr), posicion(nullptr) {}
    TVolGPS* Track() override { return &track; }
    TBaliza* Baliza_Posicion() override { return &posicion; }
    TVolGPS track;
    TBaliza posicion;
};

class TFlotaPrueba : public TInterfazFlota {
public:
    using TInterfazFlota::TInterfazFlota;
    bool Tiempo_Real_Activo() override { return true; }
    int Num_Moviles() override { return 1; }
    TInterfazMovil* Movil(int i) override { return i == 0 ? &movil : nullptr; }
    void Pinta(IDC_ZarvoGPS&) override {}
    TMovilPrueba movil;
};

TEST(DocumentoFlota, InstalledFleetAnswersTheFindersAndContainment)
{
    // The document asks the factory for its fleet while it is being built, so the factory has to
    // be installed first.
    Instala_Fabrica_Tiempo_Real({[](TDatos_ZarvoGPS* d) -> TInterfazFlota* { return new TFlotaPrueba(d); }});
    {
        TDocumentoVista doc;
        // The cast is valid only because the factory above made this fleet.
        auto& flota = static_cast<TFlotaPrueba&>(*doc.Flota);
        EXPECT_TRUE(doc.Flota->Tiempo_Real_Activo());
        // The two finders mirror each other: the mobile's address leads to its live track, and the
        // track's address back to the mobile.
        EXPECT_EQ(doc.Busca_Vuelo(&flota.movil), &flota.movil.track);
        EXPECT_EQ(doc.Busca_Movil(&flota.movil.track), &flota.movil);
        EXPECT_TRUE(doc.Contiene_Elemento(&flota.movil.posicion));
    }
    Instala_Fabrica_Tiempo_Real({});
    // With an empty factory a new document still has a fleet object, inactive and without mobiles,
    // so callers need no null check.
    TDocumentoVista doc;
    EXPECT_FALSE(doc.Flota->Tiempo_Real_Activo());
    EXPECT_EQ(doc.Flota->Num_Moviles(), 0);
}

TEST_F(Documento, ExtentOfTheData)
{
    // A single point: 5 km more on every side, on the ground both ways.
    doc.Anyadir_Balizas(Fichero("a.wpt", 1));
    TRectCoord r;
    doc.Calcula_Extension_Datos(&r, true);
    ASSERT_TRUE(r.Es_Valido());
    // 5 km above and 5 km below the point make a height of 10000 m. The width has to match it on
    // the ground, although a degree of longitude is shorter here than one of latitude.
    EXPECT_NEAR(r.Alto_Metros(), 10000, 150);
    EXPECT_GE(r.Ancho_Metros(), 10000);
    EXPECT_NEAR(r.Ancho_Metros(), r.Alto_Metros(), 100);

    // A track with the track centring off is still fitted: the second pass ignores
    // the settings.
    TDocumentoVista solo;
    auto* track = new TVolGPS(nullptr);
    for (int i = 0; i < 3; i++) {
        auto* p = new TPuntVol();
        p->Posicion = En_UTM(500000 + 1000 * i, 4600000 + 500 * i);
        track->Anyadir_Punto(p, -1, true);
    }
    // The points are in place before the track's extent is worked out, and the document's extent
    // is checked against them below.
    track->Recalcula_Extension();
    solo.Vuelos.Anyadir(track, -1);
    ConfigGPS->Centrar_Tracks = false;
    TRectCoord t;
    solo.Calcula_Extension_Datos(&t, true);
    ASSERT_TRUE(t.Es_Valido());
    // The eastings run from 500000 to 502000, hence 2000 m. The margin for a single point is not
    // added to a track that has a size of its own.
    EXPECT_NEAR(t.Ancho_Metros(), 2000, 20);
    // A hidden track counts for nothing.
    track->Pon_Flag(Flag_Visible, false);
    // The second pass overrides the centring settings but not visibility, so nothing is left to
    // fit and the rectangle stays invalid.
    TRectCoord vacio;
    solo.Calcula_Extension_Datos(&vacio, true);
    EXPECT_FALSE(vacio.Es_Valido());
}

TEST_F(Documento, GlobalFields)
{
    TValCampo v;
    EXPECT_TRUE(doc.Retorna_Val_Campo_Global(80, &v, 0, 0));
    EXPECT_GT(v.valor, 0);
    EXPECT_NE(std::string(v.texto.c_str()).find(" Kb"), std::string::npos) << v.texto.c_str();
    TValCampo p;
    EXPECT_TRUE(doc.Retorna_Val_Campo_Global(1502, &p, 0, 0));
    EXPECT_STREQ(p.texto.c_str(), "100%");
    // The position fields stay empty while the document has no position of its own.
    TValCampo posicion;
    // True with an empty text means that the field is known but has no value at present.
    EXPECT_TRUE(doc.Retorna_Val_Campo_Global(0, &posicion, 0, 0));
    EXPECT_TRUE(posicion.texto.Es_Vacia());
    // Without the device link its fields say so.
    TValCampo gps;
    EXPECT_TRUE(doc.Retorna_Val_Campo_Global(603, &gps, 0, 0));
    EXPECT_STREQ(gps.texto.c_str(), "--");
}

// Two routes in a 400 x 400 view at 2 m a pixel centred on 500000 E 4600000 N.
struct VistaRutas : Documento {
    IDC_ZarvoGPS v;
    void SetUp() override
    {
        // The base class resets the shared settings, so it has to run before the view and routes
        // are set up.
        Documento::SetUp();
        // A scale of 0.5 pixels per metre makes the view 800 m wide, from easting 499600 to
        // 500400. The first route's ends lie outside it, so the tests also cover points beyond the
        // edge: easting 499000 falls at 200 - 500 = -300 pixels.
        Prepara_Vista_UTM_Centrada(v, 0.5);
        doc.Rutas.Anyadir_Ruta(Ruta({{499000, 4600000}, {501000, 4600000}}), -1);
        doc.Rutas.Anyadir_Ruta(Ruta({{500000, 4600300}, {500000, 4601000}}), -1);
    }
    TPointIG Pixel(double x, double y)
    {
        TPointIG p;
        v.Coord_a_Pixel(En_UTM(x, y), p);
        return p;
    }
};

TEST_F(VistaRutas, RouteHitsReportPixelsForPointsAndLegsAlike)
{
    // A hit names either a point or a leg, and the other index is -1. In the last case the second
    // route's leg starts at 4600300, north of the place, so it does not compete. Its nearest point
    // is (200 + 100) / 2 = 150 pixels away by the Manhattan measure, so the first leg wins with
    // 100.
    struct Caso {
        double x, y;
        int ruta, punto, tramo;
        double pixels;
    } casos[] = {
        {499008, 4600008, 0, 0, -1, 8},  // near the first point: 4 + 4 px Manhattan
        {500200, 4600016, 0, -1, 0, 8},  // 16 m beside the first leg: 8 px
        {500006, 4600700, 1, -1, 0, 3},  // 6 m beside the second route's leg
        {500200, 4600200, 0, -1, 0, 100}, // nearest leg 200 m away: reported, the caller refuses it
    };
    for (const Caso& c : casos) {
        // No distance can be negative, so a value that the search failed to set would be noticed.
        double d = -1;
        int ruta, punto, tramo;
        ASSERT_TRUE(doc.Busca_Ruta_En_Punto(En_UTM(c.x, c.y), &d, &ruta, &punto, Pixel(c.x, c.y), &tramo, &v));
        EXPECT_EQ(ruta, c.ruta) << c.x << " " << c.y;
        EXPECT_EQ(punto, c.punto) << c.x << " " << c.y;
        EXPECT_EQ(tramo, c.tramo) << c.x << " " << c.y;
        EXPECT_NEAR(d, c.pixels, 2.0) << c.x << " " << c.y;
    }
    // Hidden routes are not hit; beyond both ends of every leg nothing is.
    double d;
    int ruta, punto, tramo;
    // Northing 4600800 lies alongside the second route's leg, which runs from 4600300 to 4601000,
    // so that route has to be hidden for a miss. Easting 502000 is past the first leg's end at
    // 501000.
    doc.Rutas.Ruta(1).Pon_Flag(Flag_Visible, false);
    EXPECT_FALSE(doc.Busca_Ruta_En_Punto(En_UTM(502000, 4600800), &d, &ruta, &punto, Pixel(502000, 4600800), &tramo,
                                         &v));
    EXPECT_EQ(ruta, -1);
}

TEST_F(VistaRutas, WaypointHitWithinThePickRadius)
{
    double d = -1;
    // No waypoint file is open, so the hit shows that route points are searched as well. The
    // distance is in pixels: 8 m at 2 m a pixel gives 4.
    TBaliza* w = doc.Busca_Baliza_En_Punto(Pixel(501008, 4600000), En_UTM(501008, 4600000), &d, &v);
    EXPECT_EQ(w, &doc.Rutas.Ruta(0).Retorna_Baliza(1));
    EXPECT_NEAR(d, 4, 1);
    // 30 m away is 15 px: past the pick radius of 10 px the nearest is still given
    // with its distance, for the caller to judge.
    w = doc.Busca_Baliza_En_Punto(Pixel(501030, 4600000), En_UTM(501030, 4600000), &d, &v);
    EXPECT_EQ(w, &doc.Rutas.Ruta(0).Retorna_Baliza(1));
    EXPECT_NEAR(d, 15, 1);
}

TEST_F(Documento, SingleChartCheckExplainsItself)
{
    // With no chart open the check itself tells the user why it fails, so a caller need not add a
    // message.
    EXPECT_FALSE(doc.Un_Solo_Chart());
    ASSERT_EQ(doc.mensajes.size(), 1u);
    EXPECT_EQ(doc.mensajes[0].texto, IdiomaGPS.Texto(66));
    EXPECT_EQ(doc.mensajes[0].titulo, IdiomaGPS.Texto(1));
    EXPECT_EQ(doc.mensajes[0].estilo, 0);
}

TEST(MensajeSinVentana, QuestionsAnswerTheirSafestButton)
{
    // No message function is installed here, so the answer depends on the style alone: Cancel for
    // 35 and for 1 | 32, which is 33, No for 4 and OK for 16.
    EXPECT_EQ(Mensaje_Estilo("q", "t", 35), Respuesta_Cancelar);
    EXPECT_EQ(Mensaje_Estilo("q", "t", 4), Respuesta_No);
    EXPECT_EQ(Mensaje_Estilo("q", "t", 16), Respuesta_OK);
    EXPECT_EQ(Mensaje_Estilo("q", "t", 1 | 32), Respuesta_Cancelar);
}

std::vector<int> Ids(const TVectorComandas& c)
{
    std::vector<int> ids;
    for (int i = 0; i < c.Num(); i++) ids.push_back(c.Elem(i).Comanda);
    return ids;
}

TEST_F(Documento, EditingCommandLists)
{
    TVectorComandas sin_edicion, edicion;
    doc.Comandas_Edicion_Track(sin_edicion, false);
    // The comparison covers the order of the commands as well as their codes, so a new command has
    // to be added at its right place here too.
    EXPECT_EQ(Ids(sin_edicion), (std::vector<int>{1602, 1603, 1604, 1605, 1606, 1637, 1638, 1639, 10, 1601}));
    doc.Comandas_Edicion_Relieve(edicion, true);
    EXPECT_EQ(Ids(edicion), (std::vector<int>{1610, 1607, 1609, 1611, 1612, 1631, 1641, 10, 1601}));
}

TEST(TipoElementoExtension, ExtensionsIgnoringCase)
{
    const std::pair<const char*, int> casos[] = {
        {"a.ecw", 8},  {"b.MPVF", 8}, {"c.wpt", 3}, {"d.Loc", 3},  {"e.rte", 1},  {"f.gpx", 19}, {"g.kmz", 19},
        {"h.igc", 0},  {"i.APRS", 0}, {"j.zna", 10}, {"k.3dr", 6}, {"l.jpg", 36}, {"m.vob", 37}, {"n.fgrp", 35},
        {"o.pol", 13}, {"p.txt", -1}, {"q", -1},    {"dir.igc/r", -1},
    };
    // Unknown and missing extensions give -1. In dir.igc/r the dot belongs to the folder, so it
    // must not make the file a track.
    for (const auto& [fichero, tipo] : casos) EXPECT_EQ(Tipo_Elemento_Extension(fichero), tipo) << fichero;
}

TEST(DispositivosNoDisponibles, EveryOperationFailsWithAText)
{
    DString error, t1, t2, t3, t4;
    EXPECT_FALSE(Protocolos_GPS().Identidad(t1, t2, t3, t4, error));
    EXPECT_NE(std::string(error.c_str()).find("not available"), std::string::npos);
    Vector<DString> ficheros;
    // The text is cleared so that the second check cannot be met by what the first call left
    // behind.
    error = "";
    // The list is empty on purpose: without a device the call has to fail without reading a file
    // from it.
    EXPECT_FALSE(Comm_PDA().Envia_Fichero(ficheros, 1, nullptr, error));
    EXPECT_NE(std::string(error.c_str()).find("not available on Linux"), std::string::npos);
}

TEST_F(Documento, SaveQuestionOfAModifiedElement)
{
    // ZARVOGPS_HOME must be set before the test runs, because a path cannot be built from a null
    // pointer.
    const std::filesystem::path fichero = std::filesystem::path(std::getenv("ZARVOGPS_HOME")) / "guardada.wpt";
    // A file left by an earlier run would spoil the check that answering No writes nothing.
    std::filesystem::remove(fichero);
    std::unique_ptr<TBalizas> b(Fichero(fichero.c_str(), 2));
    // The free functions ask through this shared hook and not through the document's own callback.
    // The lambda reads the answer at each question, so changing doc.respuesta is enough to steer
    // the next one.
    Instala_Mensaje_Estilo(
        [](void* datos, const char*, const char*, int, int) { return static_cast<TDocumentoVista*>(datos)->respuesta; },
        &doc);
    // Not modified: nothing asked, true.
    b->Marca_Guardado();
    // Cancel would give false if a question were asked, so a true result shows that an unmodified
    // element passes without one.
    doc.respuesta = Respuesta_Cancelar;
    EXPECT_TRUE(Pregunta_Guardar_Elemento(*b, true));
    b->Marca_Modificado();
    EXPECT_FALSE(Pregunta_Guardar_Elemento(*b, true));
    doc.respuesta = Respuesta_No;
    // No lets the caller go on but writes nothing, and the element stays modified for the next
    // question. Only Yes writes the file and clears the mark.
    EXPECT_TRUE(Pregunta_Guardar_Elemento(*b, true));
    EXPECT_FALSE(std::filesystem::exists(fichero));
    doc.respuesta = Respuesta_Si;
    EXPECT_TRUE(Pregunta_Guardar_Elemento(*b, true));
    EXPECT_TRUE(std::filesystem::exists(fichero));
    EXPECT_FALSE(b->Esta_Modificado());
    // And it opens again into a new element.
    TBalizas leida(nullptr);
    DString error;
    EXPECT_TRUE(Abre_Elemento(leida, fichero.c_str(), error)) << error.c_str();
    EXPECT_EQ(leida.Num_Balizas(), 2);

    // A size the memory budget refuses is asked about first; No opens nothing and
    // leaves the error text empty.
    Inicia_Memoria_Mapas([](void*) -> int64_t { return 0; }, nullptr, 200 << 20, 400 << 20);
    TBalizas grande(nullptr);
    doc.respuesta = Respuesta_No;
    // A text put in beforehand shows that the call itself empties it, which tells a refusal by the
    // user from a real error.
    error = "x";
    // The size passed is 1 << 40 bytes, or 1 TiB, against limits of 200 and 400 MiB. The cast is
    // needed because the shift does not fit in an int.
    EXPECT_FALSE(Abre_Elemento(grande, fichero.c_str(), error, int64_t(1) << 40));
    EXPECT_TRUE(error.Es_Vacia());
    EXPECT_EQ(grande.Num_Balizas(), 0);
    doc.respuesta = Respuesta_Si;
    // The size only decides whether to ask. After Yes the small file opens into the element that
    // the refusal left empty.
    EXPECT_TRUE(Abre_Elemento(grande, fichero.c_str(), error, int64_t(1) << 40)) << error.c_str();
    // Budget and message function outlive the test, while the hook points at a document that does
    // not. Removing the hook also lets Mensaje_Estilo answer by style again.
    Inicia_Memoria_Mapas([](void*) -> int64_t { return 0; }, nullptr, 0, 0);
    Instala_Mensaje_Estilo(nullptr, nullptr);
}

} // namespace
