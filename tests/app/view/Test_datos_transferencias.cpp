// The document's device and handheld transfers over facades that record their calls.
#include "Documento_prueba.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_gps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Baliza.h"
#include "drawing/Dib_ig.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Each send is kept as a short text with its count, or with the file and number of a route.
// Comparing the whole list therefore checks what was sent, how often and in which order.
struct TProtocolosPrueba : TInterfazProtocolos {
    bool Envia_Balizas(TBalizas& b, bool, DString&) override
    {
        enviados.push_back("wpt " + std::to_string(b.Num_Balizas()));
        return true;
    }
    bool Envia_Tracks(TVecVuelos& v, DString&) override
    {
        enviados.push_back("trk " + std::to_string(v.Vuelos.Num()));
        return true;
    }
    bool Identidad(DString& t1, DString& t2, DString& t3, DString& t4, DString&) override
    {
        t1 = "eTrex";
        t2 = "v3.1";
        t3 = "1234";
        t4 = "W";
        return true;
    }
    bool Envia_Ruta(TRuta& r, DString&) override
    {
        enviados.push_back("rte " + r.fichero.Std() + " " + std::to_string(r.num_ruta));
        return true;
    }
    // A test sets this to choose between a protocol that needs a route number, which makes the
    // document ask for one, and one that does not.
    bool Necesita_Numero_Ruta() override { return numero; }
    bool Texto_Campo(int, DString&) override { return false; }

    bool numero = false;
    std::vector<std::string> enviados;
};

struct TCommPDAPrueba : TInterfazCommPDA {
    // The send fails on purpose, so the tests can follow the error text to the document's message.
    // The first file is read without a check, so the list must hold at least one.
    bool Envia_Fichero(const Vector<DString>& ficheros, int t, const DString*, DString& error) override
    {
        tipo = t;
        fichero = ficheros.Elem(0).Std();
        error = "no link";
        return false;
    }
    int tipo = -1;
    std::string fichero;
};

// The factory's lambdas capture nothing and reach the current fixture's doubles through these
// pointers. They are not cleared afterwards, so the factory must be removed before the fixture
// goes.
TProtocolosPrueba* protocolos_prueba = nullptr;
TCommPDAPrueba* pda_prueba = nullptr;
std::vector<std::string> respuestas_texto;
std::vector<std::string> preguntas_texto;

// Answers are used up in order, one for each question, and an empty queue stands for a cancelled
// dialog. The question is recorded in both cases.
bool Responde_Texto(void*, const char* pregunta, const char*, DString& respuesta)
{
    preguntas_texto.push_back(pregunta);
    if (respuestas_texto.empty()) return false;
    respuesta = respuestas_texto.front().c_str();
    respuestas_texto.erase(respuestas_texto.begin());
    return true;
}

// The document is built before SetUp installs the doubles and still uses them, so the facades are
// looked up when a transfer starts. It is declared last and so destroyed first, while the doubles
// still exist.
class DatosTransferencias : public ::testing::Test {
protected:
    void SetUp() override
    {
        protocolos_prueba = &protocolos;
        pda_prueba = &pda;
        Instala_Fabrica_GPS({[]() -> TInterfazProtocolos* { return protocolos_prueba; },
                             []() -> TInterfazCommPDA* { return pda_prueba; }});
        Instala_Pregunta_Texto(Responde_Texto, nullptr);
        respuestas_texto.clear();
        preguntas_texto.clear();
    }
    void TearDown() override
    {
        // Factory and question function are shared by the whole program. Without this,
        // DatosSinDispositivo would meet the doubles of a finished test.
        Instala_Fabrica_GPS({});
        Instala_Pregunta_Texto(nullptr, nullptr);
    }
    TRuta& Nueva_Ruta(const char* nombre)
    {
        auto* r = new TRuta(&d.Rutas);
        r->fichero = nombre;
        d.Rutas.Anyadir_Ruta(r, -1);
        return *r;
    }

    TProtocolosPrueba protocolos;
    TCommPDAPrueba pda;
    TDocumentoPrueba d;
};

} // namespace

TEST_F(DatosTransferencias, BalizasSoloConPuntos)
{
    d.Envia_Balizas_GPS(); // the active file is made, empty
    ASSERT_EQ(d.mostrados.size(), 1u);
    EXPECT_EQ(d.mostrados[0].texto, IdiomaBalizas.Texto(1));
    EXPECT_EQ(d.mostrados[0].estilo, Estilo_Error);
    EXPECT_TRUE(protocolos.enviados.empty());

    // The active file made by the first call is used again, so one waypoint is enough for the
    // second call to send.
    d.Balizas_Activas()->Anyadir_Baliza(new TBaliza(nullptr), -1, true);
    d.Envia_Balizas_GPS();
    EXPECT_EQ(protocolos.enviados, (std::vector<std::string>{"wpt 1"}));
}

TEST_F(DatosTransferencias, VariasRutasPreguntanPrimero)
{
    d.Envia_Rutas_GPS(); // no route: nothing
    EXPECT_TRUE(d.mostrados.empty());
    Nueva_Ruta("a.rte");
    d.Envia_Rutas_GPS(); // one route goes without a question
    EXPECT_EQ(protocolos.enviados, (std::vector<std::string>{"rte a.rte -1"}));
    EXPECT_TRUE(d.mostrados.empty());

    Nueva_Ruta("b.rte");
    protocolos.enviados.clear();
    // Cancel ends the transfer after the question, with no further message.
    d.respuestas = {Respuesta_Cancelar};
    d.Envia_Rutas_GPS();
    ASSERT_EQ(d.mostrados.size(), 1u);
    EXPECT_EQ(d.mostrados[0].texto, IdiomaComm.Texto(14));
    EXPECT_EQ(d.mostrados[0].estilo, Estilo_Si_No_Cancelar | Estilo_Pregunta);
    d.respuestas = {Respuesta_No};
    d.Envia_Rutas_GPS();
    // The messages add up: one question from the cancelled call, then a question and an
    // information text from the call answered No. Index 2 is that last text.
    ASSERT_EQ(d.mostrados.size(), 3u);
    EXPECT_EQ(d.mostrados[2].texto, IdiomaComm.Texto(15));
    EXPECT_EQ(d.mostrados[2].estilo, Estilo_Informacion);
    EXPECT_TRUE(protocolos.enviados.empty());
    d.respuestas = {Respuesta_Si};
    d.Envia_Rutas_GPS();
    // Yes sends the routes one call at a time in list order, still with number -1 because this
    // protocol needs none.
    EXPECT_EQ(protocolos.enviados, (std::vector<std::string>{"rte a.rte -1", "rte b.rte -1"}));
}

// A protocol that numbers routes refuses 0 and 21 with routes line 31.
TEST_F(DatosTransferencias, NumeroDeRutaDe1a20)
{
    protocolos.numero = true;
    TRuta& r = Nueva_Ruta("a.rte");
    // The values lie just below and just above the range, or are no whole number. Each gives one
    // message and leaves the route's number at -1.
    for (const char* malo : {"0", "21", "x", "3.5"}) {
        respuestas_texto = {malo};
        d.mostrados.clear();
        d.Envia_Ruta_GPS(&r);
        ASSERT_EQ(d.mostrados.size(), 1u) << malo;
        EXPECT_EQ(d.mostrados[0].texto, IdiomaRutas.Texto(31));
        EXPECT_EQ(r.num_ruta, -1);
    }
    // The loop has used up its answers, so the question finds an empty queue and counts as
    // cancelled.
    d.Envia_Ruta_GPS(&r); // cancelled: nothing sent
    EXPECT_TRUE(protocolos.enviados.empty());
    EXPECT_EQ(preguntas_texto.back(), IdiomaRutas.Texto(8));

    // The upper end of the range is accepted, and the number is in the route by the time the
    // protocol gets it.
    respuestas_texto = {"20"};
    d.Envia_Ruta_GPS(&r);
    EXPECT_EQ(protocolos.enviados, (std::vector<std::string>{"rte a.rte 20"}));
}

TEST_F(DatosTransferencias, TracksEIdentidad)
{
    d.Envia_Vuelos_GPS(); // no track: nothing
    EXPECT_TRUE(protocolos.enviados.empty());
    d.Vuelos.Anyadir(new TVolGPS(nullptr), -1);
    d.Vuelos.Anyadir(new TVolGPS(nullptr), -1);
    d.respuestas = {Respuesta_No};
    d.Envia_Vuelos_GPS();
    // Answering No gives two messages from one call, the question and then a closing text.
    ASSERT_EQ(d.mostrados.size(), 2u);
    EXPECT_EQ(d.mostrados[0].texto, IdiomaComm.Texto(45));
    EXPECT_EQ(d.mostrados[1].texto, IdiomaComm.Texto(46));
    d.respuestas = {Respuesta_Si};
    d.Envia_Vuelos_GPS();
    // Unlike routes, the tracks travel together in a single call.
    EXPECT_EQ(protocolos.enviados, (std::vector<std::string>{"trk 2"}));

    d.mostrados.clear();
    d.Muestra_Identidad_GPS();
    ASSERT_EQ(d.mostrados.size(), 1u);
    // The serial number, third in the call, moves up to the second line, ahead of the version.
    EXPECT_EQ(d.mostrados[0].texto, "eTrex\r\n SN:1234\r\nv3.1\r\nW");
    EXPECT_EQ(d.mostrados[0].titulo, IdiomaGPS.Texto(4));
}

TEST_F(DatosTransferencias, FicherosAlPDAPorTipo)
{
    struct Caso {
        const char* fichero;
        int tipo;
    };
    // The caller passes type 0 each time and the document works out the real one from the
    // extension, ignoring case: 2 for ECW, 4 for pol and 1 for igc.
    for (const Caso& c : {Caso{"/m/mapa.ECW", 2}, Caso{"/p/ala.pol", 4}, Caso{"/t/vuelo.igc", 1}}) {
        d.mostrados.clear();
        EXPECT_FALSE(d.Envia_Fichero_PDA(c.fichero, 0, nullptr));
        EXPECT_EQ(pda.tipo, c.tipo) << c.fichero;
        EXPECT_EQ(pda.fichero, c.fichero);
        ASSERT_EQ(d.mostrados.size(), 1u);
        EXPECT_EQ(d.mostrados[0].texto, "no link");
    }
    DString texto_tipo("mapas");
    // With a type text the caller's 0 reaches the facade unchanged, although the same extension
    // gave 2 above.
    d.Envia_Fichero_PDA("/m/mapa.ecw", 0, &texto_tipo);
    EXPECT_EQ(pda.tipo, 0);
}

// Until the device issues, the facades fail and say that the link is not there.
TEST(DatosSinDispositivo, LosEnviosDicenQueNoHayEnlace)
{
    // This test stays outside the fixture, so no factory is installed and the built-in facades
    // answer.
    TDocumentoPrueba d;
    d.Vuelos.Anyadir(new TVolGPS(nullptr), -1);
    d.Envia_Vuelos_GPS();
    ASSERT_EQ(d.mostrados.size(), 1u);
    EXPECT_NE(d.mostrados[0].texto.find("not available"), std::string::npos) << d.mostrados[0].texto;
    EXPECT_EQ(d.mostrados[0].estilo, Estilo_Error);
    d.mostrados.clear();
    EXPECT_FALSE(d.Envia_Fichero_PDA("/m/mapa.ecw", 0, nullptr));
    ASSERT_EQ(d.mostrados.size(), 1u);
    EXPECT_NE(d.mostrados[0].texto.find("not available on Linux"), std::string::npos) << d.mostrados[0].texto;
}

TEST_F(DatosTransferencias, RelieveAlPDAPideLaCarpeta)
{
    TRelievePrueba dem(1, 0, true);
    dem.fichero = "/dem/alpes.hdr";
    d.Envia_Relieve_PDA(&dem);
    // A terrain model goes with type 5 and its own file name. The one message is the error from
    // the failing double.
    EXPECT_EQ(pda.tipo, 5);
    EXPECT_EQ(pda.fichero, "/dem/alpes.hdr");
    ASSERT_EQ(d.mostrados.size(), 1u);
    EXPECT_EQ(d.mostrados[0].estilo, Estilo_Error);
}

// The image task writes by extension; without the raster maps neither the ECW writer
// nor sub-maps are there, and each says so.
TEST(DatosTareas, ImagenPorExtensionYSubmapaSinMapas)
{
    // The process id keeps runs at the same time from sharing a folder.
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("zarvo_tarea_imagen_" + std::to_string(getpid()));
    std::filesystem::create_directories(carpeta);
    TDibIG imagen;
    ASSERT_TRUE(imagen.Crea(8, 4, 24, 0, nullptr));
    TDatosTareaMapa tarea;
    // The task only points at the image, so the image has to outlive each call.
    tarea.imagen = &imagen;
    DString error;
    tarea.fichero = (carpeta / "corte.bmp").c_str();
    EXPECT_TRUE(TDatos_ZarvoGPS::Guarda_Imagen_Tarea(&tarea, error, nullptr)) << error.c_str();
    EXPECT_TRUE(std::filesystem::exists(carpeta / "corte.bmp"));
    EXPECT_EQ(imagen.Retorna_Ancho(), 8); // the caller's image is given back

    tarea.fichero = (carpeta / "corte.rmap").c_str();
    EXPECT_FALSE(TDatos_ZarvoGPS::Guarda_Imagen_Tarea(&tarea, error, nullptr));
    EXPECT_NE(error.Std().find("corte.rmap"), std::string::npos) << error.c_str();
    tarea.fichero = (carpeta / "corte.ecw").c_str();
    // Saving as ECW and converting a map both fail here, because each needs the raster maps.
    EXPECT_FALSE(TDatos_ZarvoGPS::Guarda_Imagen_Tarea(&tarea, error, nullptr));
    EXPECT_FALSE(TDatos_ZarvoGPS::Convierte_Mapa_Tarea(&tarea, error, nullptr));
    EXPECT_FALSE(error.Es_Vacia());
    std::filesystem::remove_all(carpeta);
}
