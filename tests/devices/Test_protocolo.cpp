/*
 * Checks how a protocol object, the global protocol list and the Protocolos() facade behave when
 * no device is on the line. A scripted protocol plays the device: each test loads its answers or
 * callbacks, runs an operation and then looks at the result, the error text and the call counters.
 * The first tests call the protocol directly; the fixture tests reach it through the list, by way
 * of the name stored in port entry 0 of ConfigGPS. That list and those settings outlive a test, so
 * the fixture prepares the port entry, script and counters anew. The plug-in test works on a list
 * of its own.
 */
#include "common/Entorno_config.h"
#include "common/Entorno_prueba.h"
#include "base/Config_base.h"
#include "data/Cjto_balizas.h"
#include "devices/Lista_protocolos.h"
#include "devices/Protocolos.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

ZARVO_ENTORNO_PRUEBA("devices")
ZARVO_ENTORNO_CONFIG()

namespace {

// A protocol that opens no serial line and answers each identification with the
// next scripted outcome: a model text, or an error (retriable or not).
struct TRespuesta {
    const char* modelo;
    int error; // 0 none, 1 retriable, 2 final
};

class TProtocoloGuion : public TProtocolo {
public:
    explicit TProtocoloGuion(const char* nombre = "Guion") : TProtocolo(nombre, "GUI") {}
    std::vector<TRespuesta> guion;
    bool sin_identifica = false;
    int llamadas = 0;
    TCancela* cancela_tras = nullptr;
    int cancela_en = -1;
    // Recibe_Waypoints calls balizas and Pregunta_Datos_Actual calls lectura without a check. An
    // empty std::function throws std::bad_function_call, so a test that reaches either of them has
    // to set it first.
    std::function<void(TBalizas&)> balizas;
    std::function<bool(TVecDatosGPSActual&)> lectura;
    bool apaga_falla = false;
    bool espera = true;
    int lecturas = 0;

    void Identifica(TEventoGPS* e, DString& modelo, TPuertoCom& p, int32_t& producto, TCancela* c, bool per,
                    DString& t2, DString& t3, DString& x, int codigo) override
    {
        if (sin_identifica) return TProtocolo::Identifica(e, modelo, p, producto, c, per, t2, t3, x, codigo);
        // The last entry repeats once the script runs out, so a single retriable entry stands for
        // a device that fails forever. The script needs at least one entry: with none the index
        // would be -1 turned into a huge size_t.
        const TRespuesta r = guion[size_t(llamadas < int(guion.size()) ? llamadas : int(guion.size()) - 1)];
        // The count goes up before the comparison, so cancela_en is 1-based, and its default of -1
        // matches no call. The scripted answer is still delivered in the call that sets the flag.
        if (++llamadas == cancela_en && c) *c = 1;
        // Script code 1 becomes a retriable error and any other nonzero code a final one. The
        // throw leaves modelo untouched, so the model text of an error entry is never used.
        if (r.error) Lanza_Error(r.error == 1 ? 1 : 0, "no answer", "guion");
        modelo = r.modelo;
    }
    void Recibe_Waypoints(TEventoGPS*, TBalizas& b, TPuertoCom&, TCancela*) override { balizas(b); }
    std::function<void(VectorP<TVolGPS>&)> vuelos;
    void Recibe_Tracks(TEventoGPS* e, VectorP<TVolGPS>& t, TPuertoCom& p, TCancela* c, uint8_t f, int32_t n) override
    {
        // Without a script the call goes on to the base class, which is how a test gets the
        // behaviour of a protocol that has no track download.
        if (!vuelos) return TProtocolo::Recibe_Tracks(e, t, p, c, f, n);
        vuelos(t);
    }
    bool Pregunta_Datos_Actual(TVecDatosGPSActual& d, TPuertoCom&, TMonitorProc*, bool, TErrorPr&, TEventoGPS*) override
    {
        lecturas++;
        return lectura(d);
    }
    void Apaga(TPuertoCom&) override
    {
        if (apaga_falla) Lanza_Error(0, "off failed", "guion");
    }
    bool Espera_Posicion() override { return espera; }
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return -1; }
    bool Recibe_Waypoints_con_Track() override { return false; }
    // Returning false lets the list connect without opening the port, so these tests need no
    // serial hardware.
    bool Usa_Puerto_Serie() override { return false; }
};

struct TConecta {
    bool ok;
    DString modelo;
    TErrorPr error;
};

// Runs one ConectaP on a fresh, unopened port with no event sink, and returns the result, model
// and error together so that a test can check all three.
TConecta Conecta(TProtocoloGuion& p, bool persistente, TCancela* cancela = nullptr)
{
    TPuertoCom puerto;
    TConecta r;
    DString t2, t3, x;
    int32_t producto = 0;
    r.ok = p.ConectaP(nullptr, puerto, r.modelo, cancela, producto, 4, t2, t3, x, persistente, r.error);
    return r;
}

} // namespace

TEST(ConectaP, IdentificationRetries)
{
    struct Case {
        std::vector<TRespuesta> guion;
        bool persistente;
        bool ok;
        int llamadas;
        const char* modelo;
    } cases[] = {
        // A device that keeps failing with retriable errors is tried exactly 5 times.
        {{{"", 1}}, true, false, 5, ""},
        // A final error ends it at once.
        {{{"", 2}}, true, false, 1, ""},
        {{{"", 1}, {"", 1}, {"GPS 12", 0}}, true, true, 3, "GPS 12"},
        // Without the persistent flag one attempt, even a failed one, ends the loop.
        {{{"", 1}}, false, true, 1, ""},
        // An empty model repeats while the flag is set.
        {{{"", 0}, {"", 0}, {"eTrex", 0}}, true, true, 3, "eTrex"},
        // A success resets the count of failures.
        {{{"", 1}, {"", 1}, {"", 1}, {"", 1}, {"", 0}, {"", 1}, {"", 1}, {"", 1}, {"", 1}, {"X", 0}}, true, true, 10, "X"},
    };
    // The last row shows the reset: calls 1 to 4 fail, call 5 answers with an empty model, calls 6
    // to 9 fail and call 10 gives "X". If the count were not reset, call 6 would be the fifth
    // failure and end the connection there.
    for (const Case& c : cases) {
        TProtocoloGuion p;
        p.guion = c.guion;
        const TConecta r = Conecta(p, c.persistente);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(p.llamadas, c.llamadas);
        EXPECT_EQ(r.modelo.Std(), c.modelo);
        // The non-persistent row returns true even though its only attempt failed, so the error
        // text is compared just for the rows that report failure.
        if (!c.ok) {
            EXPECT_EQ(r.error.Mensaje.Std(), "no answer");
        }
    }
}

TEST(ConectaP, DefaultIdentificationAndCancel)
{
    TProtocoloGuion p;
    p.sin_identifica = true;
    // With sin_identifica set the base Identifica runs, and its placeholder model is not empty, so
    // the persistent loop ends on it.
    EXPECT_EQ(Conecta(p, true).modelo.Std(), "!!!!");
    TProtocoloGuion vacio;
    vacio.guion = {{"", 0}};
    TCancela cancela{0};
    // An empty model under the persistent flag would repeat without end. The flag raised inside
    // the third call is what stops the loop, and no fourth call may follow.
    vacio.cancela_en = 3;
    const TConecta r = Conecta(vacio, true, &cancela);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(vacio.llamadas, 3);
    EXPECT_STREQ(r.error.Mensaje.c_str(), IdiomaComm.Texto(8));
}

TEST(Protocolo, WaypointCheckAfterAnUpload)
{
    const double grado_m = 111195.0; // metres of a degree of latitude
    // The sent waypoint is "A" at 0,0 and the device returns one waypoint, shifted by metros or
    // under another name. The rows at 9.9 and 10.3 metres enclose the tolerance from both sides.
    // The last row has the right position but the name "B", so the match has to go by name.
    struct Case {
        double metros;
        const char* nombre;
        const char* falla; // start of the failure, none when it passes
    } cases[] = {{0, "A", nullptr}, {9.9, "A", nullptr}, {10.3, "A", "err="}, {0, "B", "missing"}};
    for (const Case& c : cases) {
        TProtocoloGuion p;
        p.balizas = [&](TBalizas& b) {
            auto* w = new TBaliza(&b);
            w->nombre = c.nombre;
            // Longitude comes first, so the shift is along the latitude, where a degree has the
            // same length everywhere on a sphere. For 9.9 metres it is 9.9 / 111195, about
            // 0.000089 degrees; close to zero a float still resolves this finely.
            w->coord = TPuntoCoord(0.0f, float(c.metros / grado_m));
            b.Anyadir_Baliza(w, -1, false);
        };
        TBalizas enviadas(nullptr);
        auto* w = new TBaliza(&enviadas);
        w->nombre = "A";
        w->coord = TPuntoCoord(0.0f, 0.0f);
        enviadas.Anyadir_Baliza(w, -1, false);
        TPuertoCom puerto;
        if (!c.falla) {
            EXPECT_NO_THROW(p.Comprueba_Waypoints(nullptr, enviadas, puerto, nullptr)) << c.metros;
            continue;
        }
        try {
            p.Comprueba_Waypoints(nullptr, enviadas, puerto, nullptr);
            ADD_FAILURE() << c.metros;
        } catch (const TErrorPr& e) {
            const std::string m = e.Mensaje.Std();
            // The position failure goes on with a measured value, so only its start is searched
            // for. The other row compares the complete text 43; its "missing" merely selects this
            // branch.
            if (std::string(c.falla) == "err=") {
                EXPECT_NE(m.find("(A:err="), std::string::npos) << m;
            } else {
                EXPECT_EQ(m, Texto_Comm(43, "A").Std());
            }
            // A failed check is a final error: trying again would not change what the device has
            // stored.
            EXPECT_EQ(e.Reintentar, 0);
        }
    }
}

TEST(Protocolo, QuestionNotTakenIsWithdrawnAndNeverRuns)
{
    // Stands in for the user-interface side. With responde set it answers from another thread, as
    // a window would; otherwise it keeps the message so that the test can answer it after the
    // caller has given up.
    struct TSumidero : TEventoGPS {
        std::unique_ptr<ui::TCargaMensaje> guardada;
        bool responde = false;
        void Envia_Mensaje(unsigned, intptr_t, intptr_t, std::unique_ptr<ui::TCargaMensaje> c) override
        {
            if (!responde) {
                guardada = std::move(c);
                return;
            }
            auto* p = dynamic_cast<ui::TCarga<TPreguntaCompartida>*>(c.get());
            // The thread takes its own copy of the question, because the message that carries it
            // is destroyed when this method returns and the detached thread may run later.
            TPreguntaCompartida q = p->valor;
            std::thread([q] { q->Responde(); }).detach();
        }
        bool Envia_Mensaje_Unico(unsigned, intptr_t, intptr_t) override { return true; }
    } sumidero;
    int veces = 0;
    auto rutina = [](void* d) { ++*static_cast<int*>(d); };
    sumidero.responde = true;
    EXPECT_TRUE(TProtocolo::Pregunta_Usuario(&sumidero, rutina, &veces));
    EXPECT_EQ(veces, 1);
    sumidero.responde = false;
    const auto inicio = std::chrono::steady_clock::now();
    // Nobody answers here, so the call has to return false by itself after its waiting time. The
    // bound of 4900 ms shows that it really waited, and steady_clock keeps changes of the system
    // time out of the measurement.
    EXPECT_FALSE(TProtocolo::Pregunta_Usuario(&sumidero, rutina, &veces));
    EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(4900));
    // The user-interface side reaches the question late: it is skipped.
    dynamic_cast<ui::TCarga<TPreguntaCompartida>*>(sumidero.guardada.get())->valor->Responde();
    // Still 1, from the first question: the routine and its pointer belong to a caller that has
    // already gone on, so a late answer must not run them.
    EXPECT_EQ(veces, 1);
}

class Registro : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lista_Protocolos().Inicializa();
        // The list is global and may still hold the object added by an earlier test, so it is
        // added only when its name is not found. The next line can cast safely in type because
        // only this class uses the name "Guion".
        if (Lista_Protocolos().Busca_Protocolo("Guion") < 0) Lista_Protocolos().Anyade(new TProtocoloGuion);
        guion_ = static_cast<TProtocoloGuion*>(Lista_Protocolos().Protocolo(Lista_Protocolos().Busca_Protocolo("Guion")));
        guion_->llamadas = 0;
        guion_->lecturas = 0;
        guion_->guion = {{"GPS X", 0}};
        Pon(0, "Guion");
    }
    // Always writes the first port entry. The puerto argument is the port number stored in it, not
    // the position of an entry.
    void Pon(int32_t puerto, const char* protocolo, int32_t indice = 0)
    {
        TConfigPuerto& c = ConfigGPS->Puertos.Puerto(0);
        c.Puerto = puerto;
        c.Nombre_Protocolo = protocolo;
        c.Protocolo = indice;
    }
    TProtocoloGuion* guion_ = nullptr;
};

TEST_F(Registro, ProtocolOfAPort)
{
    struct Case {
        const char* nombre;
        int32_t indice;
        const char* largo;
    } cases[] = {
        {"garmin", 0, "Garmin"},      {"GUION", 0, "Guion"}, {"Removed plug-in", 0, "Auto-Detect"},
        {"", 5, "NMEA"},              {"", 999, "Auto-Detect"},
    };
    // A name decides before the index and matches in any letter case. An empty name leaves the
    // choice to the index, 5 being NMEA, and an unknown name or an index outside the list, such as
    // 999, ends in Auto-Detect.
    for (const Case& c : cases) {
        Pon(0, c.nombre, c.indice);
        EXPECT_EQ(Lista_Protocolos().Protocolo_Puerto(0)->Nombre().Std(), c.largo) << c.nombre;
    }
    // Settings without a name refer to a protocol by its position, so an insertion ahead of
    // existing entries would change what they select. This pins one position near the end of the
    // list.
    EXPECT_EQ(Lista_Protocolos().Busca_Protocolo("Zarvo-Broadcast"), 23);
    EXPECT_EQ(Lista_Protocolos().Busca_Protocolo("nothing"), -1);
}

TEST_F(Registro, ConnectionWithoutSerialLineAndUsbRefusal)
{
    Pon(7, "Guion");
    TPuertoCom puerto;
    DString modelo, t2, t3, x;
    int32_t producto = 0;
    TErrorPr error;
    TCancela cancela{0};
    // The port takes the configured number and the identified model even though it is never
    // opened.
    ASSERT_TRUE(Lista_Protocolos().Conecta(nullptr, modelo, &cancela, producto, 4, 0, puerto, true, t2, t3, x, error));
    EXPECT_EQ(puerto.Num_Puerto, 7);
    EXPECT_FALSE(puerto.Abierto());
    EXPECT_EQ(puerto.Identificacion.Std(), "GPS X");
    Pon(Puerto_USB, "Guion");
    // Only the port number differs from the call above, so the refusal comes from the USB setting
    // and not from the script.
    EXPECT_FALSE(Lista_Protocolos().Conecta(nullptr, modelo, &cancela, producto, 4, 0, puerto, true, t2, t3, x, error));
    EXPECT_EQ(error.Mensaje.Std(), "This protocol does not admit USB connections. Try a serial COM port connection.");
}

TEST_F(Registro, FacadeOutcomes)
{
    Pon(0, "Guion");
    // A failed power-off at the end changes nothing.
    ConfigGPS->Shutdown_GPS_at_end = true;
    guion_->apaga_falla = true;
    EXPECT_TRUE(Protocolos().Borra_Track());
    ConfigGPS->Shutdown_GPS_at_end = false;
    // The real-time test: text 48 with a fix, 49 without one and when the read throws.
    struct Case {
        std::function<bool(TVecDatosGPSActual&)> lectura;
        bool ok;
        int linea;
    } cases[] = {
        {[](TVecDatosGPSActual& d) { return d.Ultimo().Posicion_Valida = true; }, true, 48},
        {[](TVecDatosGPSActual&) { return true; }, false, 49},
        {[](TVecDatosGPSActual& d) -> bool {
             d.Ultimo().Posicion_Valida = true;
             Lanza_Error(1, "garbled", "");
         },
         false, 49},
    };
    for (const Case& c : cases) {
        // The third callback marks the fix as valid and then throws, so the outcome has to follow
        // the error and not a flag left in the data.
        guion_->lectura = c.lectura;
        EXPECT_EQ(Protocolos().Test_Tiempo_Real(), c.ok);
        EXPECT_STREQ(Protocolos().Ultimo_Texto().c_str(), IdiomaComm.Texto(c.linea));
    }
    // An operation the protocol does not supply.
    EXPECT_FALSE(Protocolos().Recibe_Almanak(nullptr));
    EXPECT_EQ(Protocolos().Ultimo_Texto().Std(), "TThreadComm::Run () (2),=NOP");
    // No wait for a fix when the protocol does not ask for it.
    guion_->espera = false;
    EXPECT_TRUE(Protocolos().Espera_Satelites(0));
    // The three reads come from the three real-time tests above, one each. Espera_Satelites must
    // succeed without adding a fourth.
    EXPECT_EQ(guion_->lecturas, 3);
    guion_->espera = true;
}

TEST_F(Registro, TrackDownloadIntoAnEmptyListGetsTheDeviceDescription)
{
    Pon(0, "Guion");
    // The list starts empty, and no flight callback is set, so the base download is the one that
    // runs.
    VectorP<TVolGPS> tracks(2, 2, true);
    // The base download throws "NOP": the list still got its first track and its
    // description before the protocol ran.
    EXPECT_FALSE(Protocolos().Recibe_Tracks(tracks, 0));
    ASSERT_EQ(tracks.Num(), 1);
    EXPECT_EQ(tracks.Elem(0).Serie_Logger.Std(), "Guion  GPS X");
}

// Every downloaded flight carries the pilot's defaults, also the flights the
// protocol adds to the list, except where the instrument gave its own text.
TEST_F(Registro, EveryDownloadedFlightTakesThePilotDefaults)
{
    Pon(0, "Guion");
    TConfigBase& c = Config_Base();
    c.Defecto_Nombre_Piloto = "Ana Lopez";
    c.Defecto_Glider_Type = "Paragliding";
    c.Default_competition_id = "X12";
    // The list already holds its first track when the protocol runs. The two insertions take
    // positions 1 and 2, so Elem(2) is the last flight, the only one with a pilot text of its own.
    guion_->vuelos = [](VectorP<TVolGPS>& t) {
        for (int i = 0; i < 2; i++) t.Inserta(new TVolGPS(nullptr));
        t.Elem(2).Piloto = "Instrument Pilot";
    };
    VectorP<TVolGPS> tracks(2, 2, true);
    EXPECT_TRUE(Protocolos().Recibe_Tracks(tracks, 0));
    ASSERT_EQ(tracks.Num(), 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_STREQ(tracks.Elem(i).Tipo_Ala.c_str(), "Paragliding") << i;
        EXPECT_STREQ(tracks.Elem(i).Id_Competicion.c_str(), "X12") << i;
    }
    EXPECT_STREQ(tracks.Elem(1).Piloto.c_str(), "Ana Lopez");
    EXPECT_STREQ(tracks.Elem(2).Piloto.c_str(), "Instrument Pilot");
    // The protocol object and the settings are shared with the other tests, so the callback and
    // the defaults are put back here.
    guion_->vuelos = nullptr;
    c.Defecto_Nombre_Piloto = "";
    c.Defecto_Glider_Type = "";
    c.Default_competition_id = "";
}

// The plug-ins load after the list is filled: their protocols join before the
// final ones when they come, each name once.
TEST(Registro_Externos, PlugInProtocolsJoinBeforeTheFinalOnesOnce)
{
    struct TExterno : TProtocolo {
        explicit TExterno(const char* n) : TProtocolo(n) {}
        int32_t Baudios_Operacion(TPuertoCom*, int) override { return -1; }
        bool Recibe_Waypoints_con_Track() override { return false; }
    };
    // Static, because the registered lambda captures nothing and can reach only variables with
    // static storage. It is empty while Inicializa runs, so silva and total describe the list
    // without plug-ins.
    static std::vector<const char*> declarados;
    Registra_Protocolos_Externos([](std::vector<TProtocolo*>& v) {
        for (const char* n : declarados) v.push_back(new TExterno(n));
    });
    TListaProtocolos lista;
    lista.Inicializa();
    const int silva = lista.Busca_Protocolo("Silva"), total = lista.Num();
    declarados = {"Fake Logger", "Fake Silent"};
    lista.Anyade_Externos();
    // The callback creates new objects on each call, so the repeated load can only be recognised
    // by name. The count must stay at total + 2, with Silva moved from silva to silva + 2.
    lista.Anyade_Externos();
    EXPECT_EQ(lista.Num(), total + 2);
    EXPECT_EQ(lista.Busca_Protocolo("Fake Logger"), silva);
    EXPECT_EQ(lista.Busca_Protocolo("Fake Silent"), silva + 1);
    EXPECT_EQ(lista.Busca_Protocolo("Silva"), silva + 2);
    // Removes the callback so that lists filled by later tests do not get the fake protocols.
    Registra_Protocolos_Externos(nullptr);
}
