// The viewer's tools on one track and the conversion table, over a viewer bound to
// no window: wind and lateral acceleration through their commands (with the
// signed-track question), attachments opened and removed, subtrack bounds at the
// pointer, and the conversions between tracks, routes, waypoints and sections.

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Visor_zarvogps.h"
#include "common/Visor_sin_ventana.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "data/Datos_extra_campos.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Punt_vol.h"
#include "tracks/Termicas.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The text dialog answered from a queue: an empty queue is a cancel.
std::deque<std::string> respuestas_texto;
// Each question consumes one answer, so a test queues as many as it expects to be asked. On a
// cancel the reply string is left untouched.
bool Responde_Texto(void*, const char*, const char*, DString& respuesta)
{
    if (respuestas_texto.empty()) return false;
    respuesta = respuestas_texto.front().c_str();
    respuestas_texto.pop_front();
    return true;
}

// Records the requests to show an associated file as "path,mode", for example "/tmp/foto.jpg,5",
// so that tests can compare them as text. A null path becomes an empty one.
class TVisorHerramientas : public TVisorSinVentana {
public:
    void Muestra_Asociado(TElementoGPS*, const char* fichero, int modo) override
    {
        Asociados.push_back(std::string(fichero ? fichero : "") + "," + std::to_string(modo));
    }
    std::vector<std::string> Asociados;
};

// Fixture with a fresh viewer and folder for each test. The message and text dialogs are
// process-wide hooks, so they are pointed at this test's viewer and queue in SetUp and taken away
// in TearDown.
class HerramientasVisor : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Instala_Mapas_Raster(); }
    void SetUp() override
    {
        carpeta_ = fs::temp_directory_path() / ("zarvo_herramientas_" + std::to_string(::getpid()));
        fs::remove_all(carpeta_);
        fs::create_directories(carpeta_);
        v = std::make_unique<TVisorHerramientas>();
        Instala_Mensaje_Estilo(
            [](void* d, const char* texto, const char* titulo, int estilo, int flags) {
                return static_cast<TVisorSinVentana*>(d)->Mensaje(texto, titulo, estilo, flags);
            },
            v.get());
        Instala_Pregunta_Texto(Responde_Texto, nullptr);
        // The queue is a global: an answer left by an earlier test would turn a cancel expected
        // here into a reply.
        respuestas_texto.clear();
    }
    void TearDown() override
    {
        // The hooks go before the viewer, since the message hook holds a raw pointer to it.
        Instala_Pregunta_Texto(nullptr, nullptr);
        Instala_Mensaje_Estilo(nullptr, nullptr);
        v.reset();
        fs::remove_all(carpeta_);
    }

    // tri.igc, a flight with a foreign security record.
    TVolGPS& Abre_Firmado()
    {
        // The reference is to the track held in the viewer's set, so it is good only while v lives
        // and the track stays there.
        v->Abre_Archivo(TStringNomFitx(ZARVO_TESTDATA "/flights/tri.igc"), false, nullptr, nullptr, nullptr);
        EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
        return v->Vuelos.Vuelo(v->Vuelos.Vuelos.Primero());
    }

    // A circle of radius r metres flown at v m/s, one point a second, added to the
    // document.
    TVolGPS& Circulo(int n, double radio, double velocidad)
    {
        auto* t = new TVolGPS(&v->Vuelos);
        t->fichero = (carpeta_ / "circulo.igc").c_str();
        const TTempsUTC inicio(2024, 6, 1, 12, 0, 0);
        // Turn per second in radians. With radius 200 and speed 10 it is 0.05, so 60 points sweep
        // 59 * 0.05 = 2.95 radians, just under half a circle; with radius 60 the 120 points go
        // round about three times.
        const double w = velocidad / radio;
        for (int i = 0; i < n; i++) {
            auto* p = new TPuntVol(t);
            const double a = w * i;
            TPuntoCoord(6.0f, 45.0f).Punto_a_Distancia(p->Posicion, a, radio);
            p->Hora = inicio + TDifTemps(double(i));
            p->Pon_Altitudes(1000);
            t->Anyadir_Punto(p, -1, false);
        }
        // Recalculated once the points are in, which also derives an airspeed; a test that needs
        // stored values only must overwrite it afterwards.
        t->Recalculate();
        v->Vuelos.Anyadir(t, -1);
        return *t;
    }

    std::string Fichero(const char* nombre, bool ejecutable)
    {
        const fs::path p = carpeta_ / nombre;
        std::ofstream(p) << "x\n";
        // The execute bit is added to the permissions the file already has, so the file stays
        // readable and writable for its owner.
        if (ejecutable) fs::permissions(p, fs::perms::owner_exec, fs::perm_options::add);
        return p.string();
    }

    fs::path carpeta_;
    std::unique_ptr<TVisorHerramientas> v;
};

// --- Wind ---

TEST_F(HerramientasVisor, WindOnASignedTrackAsksFirstAndDropsTheSignature)
{
    TVolGPS& t = Abre_Firmado();
    ASSERT_TRUE(t.Tiene_Firma_IGC());
    v->Respuestas = {Respuesta_No};
    EXPECT_FALSE(v->Ejecuta_Comanda_Elemento(2210, &t, 0, nullptr));
    EXPECT_TRUE(t.Tiene_Firma_IGC()) << "declined: nothing changes";
    // A negative index means that the track does not have the field.
    EXPECT_LT(t.Campos_Punto.Busca_Campo(8), 0);
    ASSERT_EQ(v->Mensajes.size(), 1u);

    v->Respuestas = {Respuesta_Si};
    v->Ejecuta_Comanda_Elemento(2210, &t, 0, nullptr);
    EXPECT_FALSE(t.Tiene_Firma_IGC());
    for (int id : {8, 9}) {
        const int i = t.Campos_Punto.Busca_Campo(id);
        ASSERT_GE(i, 0) << id;
        // The end column is inclusive, hence the + 1: each of the two fields is three characters
        // wide.
        EXPECT_EQ(t.Campos_Punto.Elem(i).Columna_Fin - t.Campos_Punto.Elem(i).Columna_Inicio + 1, 3) << id;
    }
    EXPECT_GE(t.Campos_Punto.Busca_Campo(4), 0) << "no airspeed in the file: the derived one is written";
    EXPECT_TRUE(t.Esta_Modificado());
}

TEST_F(HerramientasVisor, WindKeepsAStoredAirspeed)
{
    TVolGPS& t = Circulo(120, 60, 10);
    // Recalculation derived an airspeed; the track now carries one stored value only.
    for (int i = 0; i < t.Num_Puntos(); i++) t.Puntos.Elem(i).Velocidad_Aire = i == 50 ? 9.0f : 0.0f;
    v->Ejecuta_Comanda_Elemento(2210, &t, 0, nullptr);
    EXPECT_TRUE(v->Mensajes.empty()) << "an unsigned track is not asked about";
    // Compared exactly, zeros included: one stored value at point 50 is enough for the command to
    // leave the airspeed of the whole track alone, without filling the gaps.
    for (int i = 0; i < t.Num_Puntos(); i++) ASSERT_EQ(t.Puntos.Elem(i).Velocidad_Aire, i == 50 ? 9.0f : 0.0f) << i;
    EXPECT_LT(t.Campos_Punto.Busca_Campo(4), 0);
    EXPECT_GE(t.Campos_Punto.Busca_Campo(9), 0);
}

// --- Lateral acceleration ---

TEST_F(HerramientasVisor, LateralAccelerationIsStoredInTheRegisteredField)
{
    TVolGPS& t = Circulo(60, 200, 10);
    v->Ejecuta_Comanda_Elemento(2211, &t, 0, nullptr);
    // The field's number is looked up by name after the command has run, so the test does not
    // depend on which number the registry gives it.
    const int32_t campo = CamposRegistrados().Busca_Campo_Nombre("TrkPnt::normal");
    ASSERT_GT(campo, 0);
    DString etiqueta;
    ASSERT_TRUE(CamposRegistrados().Etiqueta_Campo(campo, etiqueta));
    EXPECT_EQ(etiqueta.Std(), "Acc. Tangencial");
    const int i = t.Campos_Punto.Busca_Campo(campo);
    ASSERT_GE(i, 0);
    EXPECT_EQ(t.Campos_Punto.Elem(i).Columna_Fin - t.Campos_Punto.Elem(i).Columna_Inicio + 1, 8);
    auto valor = [&](int k) {
        TValCampo val;
        EXPECT_TRUE(t.Puntos.Elem(k).Extra_Campos());
        t.Puntos.Elem(k).Extra_Campos()->Retorna_Val_Campo_Global(campo, val, true, false);
        return val.valor;
    };
    // The first two points hold an exact zero, so the circle's value is checked well inside the
    // track, at point 30.
    EXPECT_EQ(valor(0), 0.0);
    EXPECT_EQ(valor(1), 0.0);
    // v^2 / r = 0.5 m/s^2 on the circle, all of it across the course.
    EXPECT_NEAR(valor(30), 0.5, 0.01);
    // The modulus of the whole acceleration vector equals the stored value, which shows that no
    // part of it lies along the course at constant speed.
    EXPECT_NEAR(t.Puntos.Elem(30).Aceleracion().Modulo(), 0.5, 0.01);
    EXPECT_TRUE(t.Esta_Modificado());
}

// --- Attachments ---

TEST_F(HerramientasVisor, RemovingTheLastAttachmentOfAPointDropsItsContainer)
{
    TVolGPS& t = Circulo(10, 50, 10);
    TPuntVol& p = t.Puntos.Elem(3);
    p.Adjuntos = new TContenedor(&p);
    TFitxCont& a = p.Adjuntos->Anyadir_Fitx("/tmp/a.jpg", 0, "a");
    TFitxCont& b = p.Adjuntos->Anyadir_Fitx("/tmp/b.jpg", 0, "b");
    // Cleared after the attachments are in place, so that the modified flag checked at the end can
    // only come from the removals.
    t.Pon_Flag(Flag_Modificado, false);
    v->Ejecuta_Comanda_Elemento(2001, &a, 0, nullptr);
    ASSERT_NE(p.Adjuntos, nullptr);
    EXPECT_EQ(p.Adjuntos->Num(), 1);
    // Compared by address: the second attachment is the same object as before, not a copy. The
    // reference to the removed one must not be used from here on.
    EXPECT_EQ(&p.Adjuntos->Elem(0), &b);
    v->Ejecuta_Comanda_Elemento(2001, &b, 0, nullptr);
    EXPECT_EQ(p.Adjuntos, nullptr);
    EXPECT_TRUE(t.Esta_Modificado());
}

TEST_F(HerramientasVisor, OpeningAnAttachmentRefusesProgramsAndAsksForTheRest)
{
    TVolGPS& t = Circulo(10, 50, 10);
    TPuntVol& p = t.Puntos.Elem(3);
    p.Adjuntos = new TContenedor(&p);
    // Three refusals for different reasons: a launcher extension without the execute bit, the
    // execute bit without an extension, and an upper-case program extension without the bit. Only
    // the picture leads to a question.
    struct {
        std::string ruta;
        bool pregunta;
    } casos[] = {{Fichero("lanza.desktop", false), false},
                 {Fichero("programa", true), false},
                 {Fichero("SETUP.EXE", false), false},
                 {Fichero("foto.jpg", false), true}};
    for (const auto& c : casos) {
        TFitxCont& f = p.Adjuntos->Anyadir_Fitx(c.ruta.c_str(), 0, "");
        v->Mensajes.clear();
        // With No as the answer the call returns false in the four cases, so only the style of the
        // message tells a refusal from a declined question.
        v->Respuestas = {Respuesta_No};
        EXPECT_FALSE(v->Abre_Fichero_Adjunto(&f)) << c.ruta;
        ASSERT_EQ(v->Mensajes.size(), 1u) << c.ruta;
        EXPECT_NE(v->Mensajes[0].texto.find(c.ruta), std::string::npos) << "the file is named";
        EXPECT_EQ(v->Mensajes[0].estilo == Estilo_Si_No, c.pregunta) << c.ruta;
    }
    // Asociados is not cleared inside the loop, so this counts over the four attachments, the
    // refused ones included.
    EXPECT_EQ(v->Asociados.size(), 4u);
    EXPECT_EQ(v->Asociados.back(), casos[3].ruta + ",5");
}

// --- Subtrack at the pointer ---

TEST_F(HerramientasVisor, SubtrackBoundsFollowThePointerAndStayInOrder)
{
    TVolGPS& t = Abre_Firmado();
    // Puts the pointer on the pixel where the given track point is drawn. The ASSERT leaves only
    // the lambda, not the test.
    auto en_punto = [&](int i) {
        TPointIG p;
        ASSERT_TRUE(v->Vista.Coord_a_Pixel(t.Punto(i).Posicion, p));
        v->Punto_Raton = p;
    };
    // Asks the viewer's own search which point lies under the pointer, so the expected time comes
    // from the point found and not from the index aimed at.
    auto cercano = [&] {
        int track, indice;
        v->Busca_Punto_Track_Cercano(v->Punto_Raton, track, indice);
        return t.Punto(indice).Hora;
    };
    // The flight crosses itself: the point found is the nearest on screen, whatever
    // its index.
    en_punto(400);
    const TTempsUTC a = cercano();
    ASSERT_TRUE(v->Final_Subtrack_Aqui());
    en_punto(100);
    const TTempsUTC b = cercano();
    ASSERT_TRUE(v->Inicio_Subtrack_Aqui());
    // With equal times the checks on order below would pass whatever the commands did.
    ASSERT_NE(a, b);
    EXPECT_FALSE(v->Seleccion_Track.Por_Distancia);
    // Written with min and max because either time may be the earlier one: near a crossing, the
    // point found can belong to another pass of the flight.
    EXPECT_EQ(v->Seleccion_Track.Hora_Inicio, std::min(a, b));
    EXPECT_EQ(v->Seleccion_Track.Hora_Final, std::max(a, b));
    // The later bound set as the start: the two are put in order.
    if (b < a) {
        en_punto(400);
        v->Inicio_Subtrack_Aqui();
    }
    EXPECT_LE(v->Seleccion_Track.Hora_Inicio, v->Seleccion_Track.Hora_Final);
    // Holds whether or not the branch above ran: asking for the start at the later point does not
    // lose the earlier bound.
    EXPECT_EQ(v->Seleccion_Track.Hora_Inicio, std::min(a, b));
    v->Punto_Raton = TPointIG(-500, -500);
    EXPECT_FALSE(v->Final_Subtrack_Aqui()) << "no track point near";
}

// --- Conversions ---

TEST_F(HerramientasVisor, TrackToRouteAsksTheNumberOfPointsAtLeastThree)
{
    TVolGPS& t = Abre_Firmado();
    TElementoGPS* nuevo = nullptr;
    EXPECT_FALSE(v->Convierte_Elemento(&t, nullptr, Tipo_Ruta, nuevo)) << "cancelled";
    EXPECT_EQ(nuevo, nullptr);
    EXPECT_FALSE(v->Convierte_Elemento(&t, nullptr, Tipo_Track, nuevo)) << "same kind";
    // An answer of 1 is raised to the minimum of 3, while 25 is used as it stands.
    for (auto [texto, puntos] : {std::pair{"1", 3}, {"25", 25}}) {
        respuestas_texto = {texto};
        ASSERT_TRUE(v->Convierte_Elemento(&t, nullptr, Tipo_Ruta, nuevo));
        // A converted element belongs to the caller, so each pass frees its own route. The cast
        // also checks that the result really is a route.
        std::unique_ptr<TRuta> ruta(dynamic_cast<TRuta*>(nuevo));
        ASSERT_TRUE(ruta);
        EXPECT_EQ(ruta->Num_Balizas(), puntos) << texto;
    }
    DString error;
    respuestas_texto = {"10"};
    ASSERT_TRUE(v->Convierte_Elemento(&t, nullptr, Tipo_Ruta, nuevo));
    // No owning pointer this time: once the viewer accepts the route its set holds it, and freeing
    // it here as well would delete it twice.
    EXPECT_TRUE(v->Anyade_Elemento_Raiz(nuevo, nullptr, error));
    EXPECT_EQ(v->Rutas.Num(), 1);
}

TEST_F(HerramientasVisor, RouteToTrackAndToWaypoints)
{
    auto ruta = std::make_unique<TRuta>(nullptr);
    ruta->fichero = "/tmp/r.rte";
    for (int i = 0; i < 4; i++) {
        auto* b = new TBaliza(ruta.get());
        b->nombre.Formatea("W%d", i);
        b->coord = TPuntoCoord(6 + 0.01 * i, 45);
        ruta->Anyadir_Baliza(b, -1, false);
    }
    TElementoGPS* nuevo = nullptr;
    ASSERT_TRUE(v->Convierte_Elemento(ruta.get(), nullptr, Tipo_Balizas, nuevo));
    // Taken over at once, because the next conversion writes its result into the same variable.
    std::unique_ptr<TElementoGPS> balizas(nuevo);
    ASSERT_EQ(nuevo->Tipo(), Tipo_Balizas);
    EXPECT_EQ(static_cast<TBalizas*>(nuevo)->Num_Balizas(), 4);
    ASSERT_TRUE(v->Convierte_Elemento(ruta.get(), nullptr, Tipo_Track, nuevo));
    std::unique_ptr<TElementoGPS> track(nuevo);
    ASSERT_EQ(nuevo->Tipo(), Tipo_Track);
    // At least four, since the track may hold points besides those of the route's waypoints.
    EXPECT_GE(static_cast<TVolGPS*>(nuevo)->Num_Puntos(), 4);
    EXPECT_FALSE(v->Convierte_Elemento(ruta.get(), nullptr, Tipo_Polilinea, nuevo));
}

TEST_F(HerramientasVisor, SectionsBecomePolylinesAndThermalsWaypoints)
{
    TVolGPS& t = Abre_Firmado();
    TTermica termica(&t);
    // Both ends count: points 10 to 19 give the 10 vertices checked below.
    termica.Indice_Inicio = 10;
    termica.Indice_Final = 19;
    // Set by hand because the thermal is not computed here, and this is the position its waypoint
    // must take.
    termica.Pos_Inicio = t.Punto(10).Posicion;
    TElementoGPS* nuevo = nullptr;
    ASSERT_TRUE(v->Convierte_Elemento(&termica, nullptr, Tipo_Polilinea, nuevo));
    std::unique_ptr<TElementoGPS> polilinea(nuevo);
    EXPECT_EQ(static_cast<TPolilineaCoords*>(nuevo)->puntos.Num(), 10);

    // The second argument is the destination: the same thermal is refused over a track and
    // accepted over a set of waypoints.
    EXPECT_FALSE(v->Convierte_Elemento(&termica, &t, Tipo_Baliza, nuevo)) << "not onto a waypoint file";
    TBalizas balizas(nullptr);
    ASSERT_TRUE(v->Convierte_Elemento(&termica, &balizas, Tipo_Baliza, nuevo));
    std::unique_ptr<TElementoGPS> baliza(nuevo);
    auto* b = static_cast<TBaliza*>(nuevo);
    EXPECT_EQ(b->nombre.Std(), "Thermal");
    EXPECT_TRUE(b->coord.Igual(termica.Pos_Inicio));

    // Same destination as the accepted conversion, so the refusal can only come from the kind of
    // section.
    TTramoTrack recto(&t, Tramo_Recto);
    EXPECT_FALSE(v->Convierte_Elemento(&recto, &balizas, Tipo_Baliza, nuevo)) << "only a thermal";
}

} // namespace

namespace {

// Loose elements go to the set of their kind; a kind no set takes is refused and
// stays the caller's.
TEST_F(HerramientasVisor, LooseElementsJoinTheSetOfTheirKind)
{
    DString error;
    // Raw pointers for the elements that will be accepted, as the viewer's sets take them over;
    // the parent checked afterwards shows which set did.
    auto* track = new TVolGPS(nullptr);
    track->fichero = "/tmp/suelto.igc";
    ASSERT_TRUE(v->Anyade_Elemento_Raiz(track, nullptr, error));
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
    EXPECT_EQ(track->Retorna_Padre(), &v->Vuelos);
    auto* balizas = new TBalizas(nullptr);
    balizas->Anyadir_Baliza(new TBaliza(balizas), -1, false);
    ASSERT_TRUE(v->Anyade_Elemento_Raiz(balizas, nullptr, error));
    EXPECT_EQ(balizas->Retorna_Padre(), &v->Balizas);
    // Kept in an owning pointer because the refusal leaves it with the caller. Its parent must
    // still be null, or it would point to a set that does not hold it.
    auto baliza = std::make_unique<TBaliza>(nullptr);
    EXPECT_FALSE(v->Anyade_Elemento_Raiz(baliza.get(), nullptr, error));
    EXPECT_EQ(baliza->Retorna_Padre(), nullptr);
}

} // namespace
