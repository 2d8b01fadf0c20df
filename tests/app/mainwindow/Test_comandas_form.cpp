// The main form's command executor, the menus and bars it builds from the command
// lists, the states it shows, and the shared image lists; offscreen.
#include "platform/ui/Aplicacion_prueba.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Items_comanda.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/mainwindow/Unit_frame_combo_escala.h"
#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/mainwindow/Formularios_libro.h"
#include "app/view/Servicio_internet.h"
#include "app/view/Servicio_edicion_vectorial.h"
#include "app/view/Servicio_intercambio.h"
#include "exchange/forms/Intercambio_forms.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "tracks/Vol_gps.h"
#include "tracks/Punt_vol.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_tiempo_real.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "base/Config_base.h"
#include "base/Vector_comandas.h"
#include "common/Visor_sin_ventana.h"
#include "app/mainwindow/Estado_barras.h"
#include "base/Nom_fitx.h"
#include "coords/Punt_coords.h"
#include "drawing/Rect4_ig.h"
#include "platform/ui/Mensajes_ventana.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Indices for Lista_Comandas. SetUp empties these lists, so a test's bars and menus hold only what
// it adds.
enum : int { L_Botones = 0, L_Botones_2D = 1, L_Teclas = 2, L_Moving_Map = 3, L_Menu = 6, L_Izquierda = 7,
             L_EditPol = 14 };

// The viewer's chain as a spy: records every command that reaches it and answers
// as told; on command 116 it switches colouring on, a change the states show.
class TVisorEspia : public TVisorSinVentana {
public:
    // The element is kept as a plain pointer for comparison only, while the parameter is copied,
    // since the caller's text may be gone when the test looks at it.
    struct TLlamada {
        int id;
        TElementoGPS* elemento;
        int paso;
        std::string parametro;
    };
    std::vector<TLlamada> Llamadas_Comanda;
    bool Respuesta = true;
    int Baliza_Elegida = -1; // the waypoint picker's answer: -1 cancel

    bool Elige_Baliza(TBalizasBase&, int& indice) override
    {
        // The index is handed over even on a cancel; the false result is what tells the caller
        // that there was no choice.
        indice = Baliza_Elegida;
        return indice >= 0;
    }

    // A null parameter is recorded as "(null)", so that it can be told apart from an empty text.
    // Command 116 changes the colouring setting whatever the answer is, which lets a test separate
    // the change itself from the refresh of the buttons.
    bool Ejecuta_Comanda_Elemento(int id, TElementoGPS* elemento, uint8_t paso, const char* parametro) override
    {
        Llamadas_Comanda.push_back({id, elemento, paso, parametro ? parametro : "(null)"});
        if (id == 116) Config_Base().Colorear = 6;
        return Respuesta;
    }
};

class ComandasForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        App_Prueba();
        Crea_Config_Global();
        Instala_Interfaz_Ventanas();
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        // From here the form sends its commands to the spy instead of to its own viewer, so what
        // reaches the viewer can be counted.
        form_->Pon_Visor(&visor_);
        // No colouring at the start, so the button of command 711 begins unchecked.
        Config_Base().Colorear = -1;
        for (int l : {L_Botones, L_Botones_2D, L_Teclas, L_Moving_Map, L_Menu, L_Izquierda, L_EditPol})
            Lista_Comandas(l).Vacia();
        // The button images are loaded before a test builds bars that show them.
        Form_Recursos().Carga_Botones();
    }
    void TearDown() override
    {
        // The slots may hold the false pointer set by Marca_Frame, which the form must not treat
        // as a frame while it is destroyed.
        for (auto*& f : form_->Frames_Laterales) f = nullptr;
        form_.reset();
        Destruye_Config_Global();
    }
    static void Lista(int l, std::initializer_list<int> ids)
    {
        for (int id : ids) Lista_Comandas(l).Anyadir_Comanda(id);
    }
    // The commands posted to the form as 17730, read before the form handles them
    // (some reach the form's own rows, not the viewer): (id, context flag,
    // parameter text).
    std::vector<std::tuple<int, int, std::string>> Comandas_Postadas()
    {
        // Looks at the messages on their way to the form. Events that are not window messages give
        // a null message and are ignored, and returning false lets everything go on to the form.
        struct TEspia : QObject {
            std::vector<std::tuple<int, int, std::string>> r;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (ui::TMensajeVentana* m = ui::Mensaje_De_Evento(e); m && m->numero == pentaloc::Msg_Comanda) {
                    const DString* texto = m->Carga<DString>();
                    // The low 16 bits of param1 hold the command id and the high 16 bits the
                    // origin: the context mark gives 1, any other value 0.
                    r.emplace_back(static_cast<int>(m->param1 & 0xFFFF),
                                   ((m->param1 >> 16) & 0xFFFF) == pentaloc::Marca_Menu_Contexto ? 1 : 0,
                                   texto ? texto->c_str() : "");
                }
                return false;
            }
        } espia;
        // Delivery happens inside sendPostedEvents, so the record is complete when it returns. The
        // commands have then also run, and a second call would find only newer ones.
        form_->installEventFilter(&espia);
        QCoreApplication::sendPostedEvents(form_.get());
        form_->removeEventFilter(&espia);
        return espia.r;
    }
    QToolButton* Boton(QWidget* contenedor, int id) const
    {
        // Finds a button by the id in its object name, as in "BotConf101_0". With the same command
        // twice in a container the first match wins; null means that there is no such button.
        for (auto* b : contenedor->findChildren<QToolButton*>())
            if (Id_Boton_Comanda(b->objectName()) == id) return b;
        return nullptr;
    }
    // Searches depth first: an entry is tested before its own submenu is entered, and null means
    // that no level has the id.
    TMenuItemZarvo* Entrada(QWidget* menu, int id) const
    {
        for (QAction* a : menu->actions()) {
            if (auto* z = dynamic_cast<TMenuItemZarvo*>(a); z && z->Comanda == id) return z;
            if (a->menu())
                if (TMenuItemZarvo* dentro = Entrada(a->menu(), id)) return dentro;
        }
        return nullptr;
    }
    void Marca_Frame(TAForm_Pentaloc::TFrameLateral cual)
    {
        // Plants the address of an int as if it were a frame. It serves for rules that only ask
        // whether the slot is taken and must not be followed; the test or TearDown sets the slot
        // back to null.
        form_->Frames_Laterales[cual] = reinterpret_cast<TFrameAlojado*>(&marca_);
    }

    TVisorEspia visor_;
    std::unique_ptr<TAForm_Pentaloc> form_;
    int marca_ = 0;
};

// --- The executor ---

TEST_F(ComandasForm, IdsThatStopAtTheFormNeverReachTheViewer)
{
    // The record is not cleared between rounds, so one stray call shows from that id onwards. The
    // parameter is given each time to show that a text does not send them on either.
    for (int id : {-1, 409, 508, 871, 1113, 1117, 1122, 1639, 1201, 1202, 1204, 1207, 1210}) {
        form_->Ejecuta_Comanda(id, "texto", 0);
        EXPECT_TRUE(visor_.Llamadas_Comanda.empty()) << id;
    }
}

TEST_F(ComandasForm, OtherIdsGoToTheViewerWithTheSelectionAndRefreshOnlyWhenItAnswersTrue)
{
    Lista(L_Botones, {711});
    form_->Recrea_Barras();
    QToolButton* color = Boton(form_->ToolBarConfigurable, 711);
    ASSERT_TRUE(color);
    TElementoGPS seleccion(0, nullptr);
    visor_.Seleccionado = &seleccion;

    // The spy switches the colouring on during this call already, but the button must stay
    // unchecked, because a false answer means nothing was done that needs a refresh.
    visor_.Respuesta = false;
    form_->Ejecuta_Comanda(116, "a.igc", 0);
    EXPECT_FALSE(color->isChecked()) << "no refresh after a false answer";
    visor_.Respuesta = true;
    form_->Ejecuta_Comanda(116, nullptr, 0);
    EXPECT_TRUE(color->isChecked()) << "refreshed at once after a true answer";
    // The selected element is a local, so the viewer must let go of it before the test ends.
    visor_.Seleccionado = nullptr;

    ASSERT_EQ(visor_.Llamadas_Comanda.size(), 2u);
    EXPECT_EQ(visor_.Llamadas_Comanda[0].elemento, &seleccion);
    EXPECT_EQ(visor_.Llamadas_Comanda[0].parametro, "a.igc");
    // A missing parameter reaches the viewer as null, not as an empty text.
    EXPECT_EQ(visor_.Llamadas_Comanda[1].parametro, "(null)");
}

TEST_F(ComandasForm, Message17730CarriesItsOwnTextAndTheContextFlagOfAPopupItem)
{
    struct Caso {
        unsigned alto;
        int paso;
    };
    // 0x0100 is not zero but is not the mark either: it must give step 0, so the high word is
    // compared for equality and not just tested for any bit.
    for (const Caso& c : {Caso{0, 0}, Caso{pentaloc::Marca_Menu_Contexto, 1}, Caso{0x0100, 0}}) {
        visor_.Llamadas_Comanda.clear();
        std::optional<DString> texto(DString("param"));
        // Id and origin travel packed in one number, the origin shifted left by 16. The text is
        // passed as a bare pointer, so posting has to copy it before the next line destroys it.
        pentaloc::Posta_Mensaje(form_.get(), pentaloc::Msg_Comanda, intptr_t((c.alto << 16) | 116u),
                                reinterpret_cast<intptr_t>(texto->c_str()));
        texto.reset(); // the sender's text is gone before the message runs
        QCoreApplication::sendPostedEvents(form_.get());
        ASSERT_EQ(visor_.Llamadas_Comanda.size(), 1u);
        EXPECT_EQ(visor_.Llamadas_Comanda[0].paso, c.paso) << c.alto;
        EXPECT_EQ(visor_.Llamadas_Comanda[0].parametro, "param");
    }
}

// Without a web host the broadcast says so and starts nothing.
TEST_F(ComandasForm, TheBroadcastWithoutAWebHostSaysSoAndStartsNoPort)
{
    // The hook's lambda cannot capture, so the list is static; it is cleared because statics
    // outlive one run of the test.
    static std::vector<std::string> mensajes;
    mensajes.clear();
    Instala_Mensaje_Estilo([](void*, const char* texto, const char*, int, int) {
        mensajes.emplace_back(texto);
        return 1;
    }, nullptr);
    ConfigGPS->GPRS_Web_Host = "";
    form_->Ejecuta_Comanda(258, "7,", 0);
    // Taken out before the checks, so that the hook is gone even when one of them ends the test.
    Instala_Mensaje_Estilo(nullptr, nullptr);
    ASSERT_EQ(mensajes.size(), 1u);
    // The message must name the missing setting, so that the user knows what to fill in.
    EXPECT_NE(mensajes[0].find("GPRS_Web_Host"), std::string::npos) << mensajes[0];
    // Ports count from 0, so 2 is the third port.
    EXPECT_FALSE(visor_.Flota->Tiempo_Real_En_Puerto(2));
}

// The live broadcast of the own positions (252): without a text it only shows the
// broadcast page of the web host, wide; with "user,page" it shows the page narrow
// (none: the web frame closes), asks the server under the user ("Admin" is none),
// shows live positions 120 s behind without map changes or heading line, and sends
// on the third port as the friends service over the Internet pseudo-port. Running,
// the same command stops it.
TEST_F(ComandasForm, TheOwnBroadcastShowsItsPageOrStartsUnderTheUserOnTheThirdPort)
{
    struct TServicio : TServicioInternet {
        std::vector<std::string> llamadas;
        bool Muestra_Pagina(const char* p) override
        {
            // The log tells a null page, written "-", from an address, and the wide page from the
            // narrow one.
            return llamadas.push_back(std::string("wide ") + (p ? p : "-")), true;
        }
        bool Muestra_Pagina_Estrecha(const char* p) override
        {
            return llamadas.push_back(std::string("narrow ") + p), true;
        }
        void Pon_Usuario_Difusion(const char* n) override { llamadas.push_back(std::string("user ") + n); }
    };
    // Holds no mobiles, only the set of ports that are running, which is all the command asks
    // about and changes.
    struct TFlota : TInterfazFlota {
        using TInterfazFlota::TInterfazFlota;
        bool Tiempo_Real_Activo() override { return !vivos.empty(); }
        int Num_Moviles() override { return 0; }
        TInterfazMovil* Movil(int) override { return nullptr; }
        void Pinta(IDC_ZarvoGPS&) override {}
        bool Tiempo_Real_En_Puerto(int p) override { return vivos.count(p) > 0; }
        bool Arranca_Tiempo_Real_Puerto(int p, TEventoDatos*) override { return vivos.insert(p), true; }
        void Para_Tiempo_Real_Puerto(IDC_ZarvoGPS&, int p) override { vivos.erase(p); }
        std::set<int> vivos;
    };
    // The references are taken before the pointers are moved. The objects stay where they are, so
    // s and f hold until the service or the fleet is replaced.
    auto servicio = std::make_unique<TServicio>();
    TServicio& s = *servicio;
    Instala_Servicio_Internet(std::move(servicio));
    auto flota = std::make_unique<TFlota>(&visor_);
    TFlota& f = *flota;
    visor_.Flota = std::move(flota);
    ConfigGPS->GPRS_Web_Host = "127.0.0.1:8123";
    // "Admin" gives an empty user, and a text without a comma is a user without a page, which
    // shows as a wide call with null. Only the case without any text starts nothing.
    struct Caso {
        const char* texto;
        std::vector<std::string> llamadas;
        bool arranca;
    } casos[] = {
        {nullptr, {"wide http://127.0.0.1:8123/broadcast?lang=0&zarvo=1"}, false},
        {"pilot,http://127.0.0.1:8123/live", {"narrow http://127.0.0.1:8123/live", "user pilot"}, true},
        {"Admin,http://127.0.0.1:8123/all", {"narrow http://127.0.0.1:8123/all", "user "}, true},
        {"pilot", {"wide -", "user pilot"}, true},
    };
    for (const Caso& c : casos) {
        s.llamadas.clear();
        // Every case changes these three, so they go back first; otherwise a later case would pass
        // on the values left by an earlier one.
        Config_Base().Animacion_Retardada.Pon(TDifTemps(0.0));
        ConfigGPS->CambioMapa_MovingMap = 1;
        ConfigGPS->Usar_Linea_Proa = true;
        form_->Ejecuta_Comanda(252, c.texto, 0);
        EXPECT_EQ(s.llamadas, c.llamadas) << (c.texto ? c.texto : "no text");
        EXPECT_EQ(f.Tiempo_Real_En_Puerto(2), c.arranca);
        // The delay of 120 seconds holds in the case without a text too, whereas the map change
        // and the heading line below change only when the broadcast starts.
        EXPECT_DOUBLE_EQ(Config_Base().Animacion_Retardada.Valor_Dif().Segundos, 120);
        EXPECT_EQ(ConfigGPS->CambioMapa_MovingMap.Valor(), c.arranca ? 0 : 1);
        EXPECT_EQ(ConfigGPS->Usar_Linea_Proa.Valor(), !c.arranca);
        // Nothing runs in the first case, so repeating the command would show the page again
        // instead of stopping anything.
        if (!c.arranca) continue;
        const TConfigPuerto& puerto = ConfigGPS->Puertos.Puerto(2);
        EXPECT_EQ(puerto.Nombre_Protocolo, DString("Zarvo-Friends"));
        EXPECT_EQ(puerto.Puerto, Puerto_Internet);
        // Running, the command stops it and shows nothing.
        s.llamadas.clear();
        // The same text comes again, and still no page and no user is logged: the check for a
        // running broadcast comes before the text is used.
        form_->Ejecuta_Comanda(252, c.texto, 0);
        EXPECT_TRUE(s.llamadas.empty());
        EXPECT_FALSE(f.Tiempo_Real_En_Puerto(2));
    }
    Instala_Servicio_Internet(nullptr);
}

TEST_F(ComandasForm, TheDownloadedLogbookOpensThroughTheLogbooksOwnOpenWithTheImportOffer)
{
    struct TServicio : TServicioInternet {
        DString Descarga_Libro_Publicado() override { return DString("/tmp/descargado/CLUB.mdb"); }
    };
    static std::vector<std::string> llamadas;
    static std::deque<int> respuestas;
    llamadas.clear();
    // The logbook operations are global, so the current ones are kept and put back at the end.
    const TOperacionesLibro antes = Operaciones_Libro();
    TOperacionesLibro o;
    // Plays an opener that cannot read an ".mdb": it reports the kind through es_mdb and fails,
    // which is what leads the form to offer the import. Any other extension opens.
    o.Abre = [](const char* f, DString& texto, bool& es_mdb) {
        llamadas.push_back(std::string("abre ") + f);
        es_mdb = TStringNomFitx(f).Es_Extension("mdb");
        texto = es_mdb ? "Old logbook" : "Opened";
        return !es_mdb;
    };
    o.Importa = [](const char* mdb, const char* nuevo, DString&) {
        llamadas.push_back(std::string("importa ") + mdb + " " + nuevo);
        return true;
    };
    Instala_Operaciones_Libro(o);
    Instala_Servicio_Internet(std::make_unique<TServicio>());
    // Each question takes the next queued answer, and 1 once the queue is empty. In this test 7
    // refuses the import and 6 accepts it; the 1 after it answers one further message.
    Instala_Mensaje_Estilo([](void*, const char*, const char*, int, int) {
        const int r = respuestas.empty() ? 1 : respuestas.front();
        if (!respuestas.empty()) respuestas.pop_front();
        return r;
    }, nullptr);
    // Refusing the import keeps the logbook of the settings.
    ConfigGPS->Logbook_Name = "mine.db";
    respuestas = {7};
    form_->Ejecuta_Comanda(705, nullptr, 0);
    // The setting is written only after a logbook has opened, so a refused import leaves it alone.
    EXPECT_STREQ(ConfigGPS->Logbook_Name.Valor().c_str(), "mine.db");
    // Accepting it imports into a ".db" beside it, which opens and is kept.
    respuestas = {6, 1};
    form_->Ejecuta_Comanda(705, nullptr, 0);
    Instala_Mensaje_Estilo(nullptr, nullptr);
    Instala_Servicio_Internet(nullptr);
    Instala_Operaciones_Libro(antes);
    // The first run tries the download once and stops. The second tries it again, imports it into
    // the same path with the extension changed, and opens the result: four calls in this order.
    EXPECT_EQ(llamadas, (std::vector<std::string>{"abre /tmp/descargado/CLUB.mdb", "abre /tmp/descargado/CLUB.mdb",
                                                  "importa /tmp/descargado/CLUB.mdb /tmp/descargado/CLUB.db",
                                                  "abre /tmp/descargado/CLUB.db"}));
    EXPECT_STREQ(ConfigGPS->Logbook_Name.Valor().c_str(), "/tmp/descargado/CLUB.db");
}

TEST_F(ComandasForm, GoingToAPickedWaypointAlongRoadsExtendsTheRoadLineToIt)
{
    struct TEdicion : TServicioEdicionVectorial {
        std::vector<TPuntoCoord> destinos;
        bool Anyade_Tramo_Carretera(TVisor_ZarvoGPS&, const TPuntoCoord& destino) override
        {
            destinos.push_back(destino);
            return true;
        }
    } edicion;
    // The service is installed by address and lives on this stack, so the former one must be back
    // before the test returns.
    TServicioEdicionVectorial* antes = &Servicio_Edicion_Vectorial();
    Instala_Servicio_Edicion_Vectorial(&edicion);
    auto* b = new TBaliza(visor_.Balizas_Activas());
    b->coord = TPuntoCoord(2.5f, 41.5f);
    visor_.Balizas_Activas()->Anyadir_Baliza(b, -1, false);
    // The picker's answer is still -1 here, so the size of 1 checked below also proves that a
    // cancel adds no stretch.
    form_->Ejecuta_Comanda(1648, nullptr, 0); // cancelled
    // 0 picks the only waypoint, the one just added.
    visor_.Baliza_Elegida = 0;
    form_->Ejecuta_Comanda(1648, nullptr, 0);
    Instala_Servicio_Edicion_Vectorial(antes);
    ASSERT_EQ(edicion.destinos.size(), 1u);
    EXPECT_FLOAT_EQ(edicion.destinos[0].longitud, 2.5f);
    EXPECT_FLOAT_EQ(edicion.destinos[0].latitud, 41.5f);
}

TEST_F(ComandasForm, EditingTheSelectedTrackStartsTrackEditingAtItsSelectedPoint)
{
    struct TEdicion : TServicioEdicionVectorial {
        std::vector<std::pair<TVolGPS*, int>> empezados;
        void Empieza_Edicion_Track(TVisor_ZarvoGPS&, TVolGPS& track, int vertice) override
        {
            empezados.emplace_back(&track, vertice);
        }
    } edicion;
    TServicioEdicionVectorial* antes = &Servicio_Edicion_Vectorial();
    Instala_Servicio_Edicion_Vectorial(&edicion);
    ConfigGPS->Mostrar_Aviso_Tracks_Cntr = false;
    auto* track = new TVolGPS(&visor_.Vuelos);
    visor_.Vuelos.Anyadir(track, -1);
    // Without a selected track the command must not reach the service. The single recorded start
    // below covers this call as well.
    form_->Ejecuta_Comanda(762, nullptr, 0); // nothing selected
    visor_.Pon_Objeto_Seleccionado(track);
    // The first selection index names the chosen point of the track and is handed on as the vertex
    // where editing starts.
    visor_.Indice_Seleccion[0] = 2;
    form_->Ejecuta_Comanda(762, nullptr, 0);
    visor_.Pon_Objeto_Seleccionado(nullptr);
    Instala_Servicio_Edicion_Vectorial(antes);
    ASSERT_EQ(edicion.empezados.size(), 1u);
    EXPECT_EQ(edicion.empezados[0].first, track);
    EXPECT_EQ(edicion.empezados[0].second, 2);
}

TEST_F(ComandasForm, ANewTrackStartsAtTheSelectedWaypointAndNeedsAViewWithout)
{
    struct TEdicion : TServicioEdicionVectorial {
        std::vector<TVolGPS*> empezados;
        void Empieza_Edicion_Track(TVisor_ZarvoGPS&, TVolGPS& track, int) override { empezados.push_back(&track); }
    } edicion;
    TServicioEdicionVectorial* antes = &Servicio_Edicion_Vectorial();
    Instala_Servicio_Edicion_Vectorial(&edicion);
    // Counts the messages through static storage, as the lambda cannot capture; it is set to zero
    // because a repeated run keeps the old value.
    static int mensajes;
    mensajes = 0;
    Instala_Mensaje_Estilo([](void*, const char*, const char*, int, int) { return ++mensajes; }, nullptr);
    ConfigGPS->Mostrar_Aviso_Tracks_Cntr = false;
    // The view has no extent: 720 says so and makes nothing.
    form_->Ejecuta_Comanda(720, nullptr, 0);
    EXPECT_EQ(mensajes, 1);
    // The refusal must come before the track is added, or an empty track would stay in the set.
    EXPECT_FALSE(visor_.Vuelos.Hay_Vuelos());
    // 2214 on a waypoint: the track's first point is the waypoint, with its altitude,
    // and the clicks that follow add points (1635).
    auto* b = new TBaliza(visor_.Balizas_Activas());
    b->coord = TPuntoCoord(2.5f, 41.5f);
    b->altitud = 300;
    visor_.Balizas_Activas()->Anyadir_Baliza(b, -1, false);
    visor_.Pon_Objeto_Seleccionado(b);
    // Drops what the earlier steps recorded, so that the last call checked below belongs to 2214.
    visor_.Llamadas_Comanda.clear();
    form_->Ejecuta_Comanda(2214, nullptr, 0);
    visor_.Pon_Objeto_Seleccionado(nullptr);
    Instala_Mensaje_Estilo(nullptr, nullptr);
    Instala_Servicio_Edicion_Vectorial(antes);
    // Exactly one track: 720 made none and 2214 made this one.
    ASSERT_EQ(visor_.Vuelos.Vuelos.Num(), 1);
    TVolGPS& track = visor_.Vuelos.Vuelo(0);
    // A single point, the waypoint's: the following points come from the user's clicks.
    ASSERT_EQ(track.Num(), 1);
    EXPECT_FLOAT_EQ(track.Punto(0).Posicion.longitud, 2.5f);
    EXPECT_NEAR(track.Punto(0).Retorna_Altitud(), 300, 1e-3);
    EXPECT_STREQ(track.fichero.Nombre().c_str(), "NewTrackEditing1.trk");
    EXPECT_TRUE(track.Tiene_Flag(Flag_Nuevo));
    EXPECT_EQ(edicion.empezados, std::vector<TVolGPS*>{&track});
    ASSERT_FALSE(visor_.Llamadas_Comanda.empty());
    // Only the last command is checked; others may have gone to the viewer before it.
    EXPECT_EQ(visor_.Llamadas_Comanda.back().id, 1635);
}

TEST_F(ComandasForm, TrackPageExpandsTheShippedTemplateForTheSelectedTrackOnly)
{
    struct TServicio : TServicioInternet {
        std::vector<std::string> paginas;
        bool Muestra_Pagina(const char* pagina) override
        {
            paginas.push_back(pagina);
            return true;
        }
    };
    auto propio = std::make_unique<TServicio>();
    TServicio& servicio = *propio;
    Instala_Servicio_Internet(std::move(propio));
    auto* w = new TBaliza(visor_.Balizas_Activas());
    visor_.Balizas_Activas()->Anyadir_Baliza(w, -1, false);
    visor_.Seleccionado = w;
    // The selection is a waypoint, so no page may be made. The count of one page further down
    // includes this call.
    form_->Ejecuta_Comanda(794, nullptr, 0); // a waypoint: nothing
    // The file's texts reach the page as text, not markup.
    auto* t = new TVolGPS(&visor_.Vuelos);
    // The name holds the characters that mean something in HTML, so a page that inserts it raw
    // would turn part of it into tags.
    t->fichero = "/tracks/Cross <b>&<i>.igc";
    // Three points a minute apart climbing through 800, 900 and 1000, so the page must give 3
    // points and 1000 as the highest altitude.
    for (int i = 0; i < 3; i++) {
        auto* p = new TPuntVol(t);
        p->Posicion = TPuntoCoord(2.0f + 0.01f * float(i), 41.0f);
        p->Hora = TTempsUTC(2024, 5, 1, 10, 0, 0) + TDifTemps(60.0 * i);
        p->Pon_Altitudes(800.0f + 100.0f * float(i));
        t->Anyadir_Punto(p, -1, false);
    }
    // The totals are worked out once all the points are in, before the page reads them.
    t->Recalculate();
    visor_.Vuelos.Anyadir(t, -1);
    visor_.Seleccionado = t;
    form_->Ejecuta_Comanda(794, nullptr, 0);
    visor_.Seleccionado = nullptr;
    ASSERT_EQ(servicio.paginas.size(), 1u);
    // The service receives the path of a file written by the command, so the finished page can be
    // read back from disk.
    QFile pagina(QString::fromStdString(servicio.paginas[0]));
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly)) << servicio.paginas[0];
    const std::string html = pagina.readAll().toStdString();
    EXPECT_NE(servicio.paginas[0].find("track.htm"), std::string::npos);
    // Destroys the service and the list inside it, so the path is checked before this line; html
    // is a copy of its own.
    Instala_Servicio_Internet(nullptr);
    EXPECT_NE(html.find("<h1>Cross &lt;b&gt;&amp;&lt;i&gt;.igc</h1>"), std::string::npos) << html;
    EXPECT_NE(html.find("<th>Points</th><td>3"), std::string::npos) << html;
    EXPECT_NE(html.find("<th>Highest altitude</th><td>1000"), std::string::npos) << html;
    // No opening of a template field may be left, or the user would see an unexpanded marker.
    EXPECT_EQ(html.find("<@@@["), std::string::npos);
}

TEST_F(ComandasForm, PendingFormIdsAreHandledAtTheFormAndLogged)
{
    form_->Ejecuta_Comanda(360, nullptr, 0); // the handheld link
    form_->Ejecuta_Comanda(243, nullptr, 0); // no action
    // Both ids end at the form even though there is nothing for it to carry out, so the viewer
    // must not be asked.
    EXPECT_TRUE(visor_.Llamadas_Comanda.empty());
}

// --- Bars and menus ---

TEST_F(ComandasForm, ToolbarsKeepTheListOrderAndAToolbarOfSeparatorsStaysVisible)
{
    // Id 10 is the separator. This list holds two and no button, and the bar must stay visible
    // with both.
    Lista(L_Botones, {10, 10});
    Lista(L_Botones_2D, {101, 10, 104, 105});
    form_->Recrea_Barras();
    EXPECT_FALSE(form_->ToolBarConfigurable->isHidden());
    EXPECT_EQ(form_->ToolBarConfigurable->actions().size(), 2);
    QStringList nombres;
    for (QAction* a : form_->Frame_2D->ToolBarVistas()->actions()) {
        QWidget* w = form_->Frame_2D->ToolBarVistas()->widgetForAction(a);
        nombres << (a->isSeparator() ? QStringLiteral("-") : w ? w->objectName() : QString());
    }
    // The number after the underscore is the place in the list, and separators count: the one at
    // place 1 leaves 104 with 2 and 105 with 3.
    EXPECT_EQ(nombres, QStringList({"BotConf101_0", "-", "BotConf104_2", "BotConf105_3"}));
}

TEST_F(ComandasForm, SpecialControlsAreMadeOnceInBuildOrderAndTheScaleSelectorNeverOnThePanel)
{
    // 131 stands in two lists and 250 in two others. The bar built first gets the control, so the
    // zoom bar goes to the view's toolbar and the delay bar to the moving map's, and the later
    // entries make no second one.
    Lista(L_Botones_2D, {131});
    Lista(L_Moving_Map, {131, 250});
    Lista(L_Izquierda, {111, 250, 101});
    form_->Recrea_Barras();
    ASSERT_TRUE(form_->TrackBarZoom);
    EXPECT_TRUE(form_->Frame_2D->ToolBarVistas()->isAncestorOf(form_->TrackBarZoom));
    ASSERT_TRUE(form_->TrackBarAnim);
    EXPECT_TRUE(form_->ToolBarMovingMap3->isAncestorOf(form_->TrackBarAnim));
    // 111 is listed for the panel alone, so no scale selector exists at all, while the ordinary
    // button 101 beside it is made.
    EXPECT_EQ(form_->Combo_Escala, nullptr);
    EXPECT_TRUE(Boton(form_->Panel_Botones_Plotter(), 101));
    // A rebuild makes them again, once.
    form_->Recrea_Barras();
    EXPECT_TRUE(form_->Frame_2D->ToolBarVistas()->isAncestorOf(form_->TrackBarZoom));
}

TEST_F(ComandasForm, MenuShortcutsAreShownByTheFilterAndNeverTrigger)
{
    Lista_Comandas(L_Teclas).Anyadir_Comanda(101);
    // The low byte is the key, 0x41 for A; 0x2000 adds Shift and 0x4000 adds Ctrl.
    Lista_Comandas(L_Teclas).Elem(0).Tecla = 0x2041; // Shift+A
    Lista_Comandas(L_Teclas).Anyadir_Comanda(102);
    Lista_Comandas(L_Teclas).Elem(1).Tecla = 0x4041; // Ctrl+A
    auto* sub = new TVectorComandas;
    sub->Anyadir_Comanda(101);
    sub->Anyadir_Comanda(102);
    Lista_Comandas(L_Menu).Anyadir_Submenu("&View", sub);
    form_->Recrea_Barras();
    ASSERT_TRUE(form_->Menu_Principal);
    // The main menu leaves out the hint for a key with Shift alone and shows the one with Ctrl,
    // while the popup built below with its last two flags true shows both.
    EXPECT_FALSE(Entrada(form_->Menu_Principal, 101)->text().contains('\t'));
    EXPECT_TRUE(Entrada(form_->Menu_Principal, 102)->text().endsWith("\tCtrl+A"));
    // The key stands only in the text after the tab. A real Qt shortcut would make the menu fire
    // the command by itself, beside the form's own key handling.
    EXPECT_TRUE(Entrada(form_->Menu_Principal, 102)->shortcut().isEmpty());

    QMenu popup;
    Crea_Menu_Comandas(*sub, &visor_, nullptr, nullptr, &popup, &popup, true, true);
    EXPECT_TRUE(Entrada(&popup, 101)->text().endsWith("\tShift+A"));
    EXPECT_TRUE(Entrada(&popup, 102)->text().endsWith("\tCtrl+A"));
}

TEST_F(ComandasForm, ClicksPostTheirCommandExceptHeldRepeatButtons)
{
    Lista(L_Botones, {132, 107});
    auto* vacio = new TVectorComandas;
    Lista_Comandas(L_Menu).Anyadir_Comanda(117);
    // With nothing in the submenu the entry must behave as a plain command and post its id when
    // chosen.
    Lista_Comandas(L_Menu).Elem(0).Submenu = vacio; // an empty submenu
    Lista_Comandas(L_Menu).Anyadir_Comanda(585);    // the recent tracks
    form_->Recrea_Barras();

    // 132 repeats while held and does its work from the press, so its click must post nothing;
    // otherwise each press would move the view one extra time.
    Boton(form_->ToolBarConfigurable, 132)->click();
    Boton(form_->ToolBarConfigurable, 107)->click();
    Entrada(form_->Menu_Principal, 117)->trigger();
    TMenuItemZarvo* reciente = nullptr;
    // Entry 585 does not appear as itself: it is replaced by the recent tracks, whose items carry
    // the command 513.
    for (QAction* a : form_->Menu_Principal->actions())
        if (auto* z = dynamic_cast<TMenuItemZarvo*>(a); z && z->Comanda == 513) reciente = z;
    ASSERT_TRUE(reciente);
    reciente->trigger();
    using P = std::tuple<int, int, std::string>;
    // The posts come in click order with 132 missing. The recent track is the one with the context
    // flag and with its own text as parameter.
    EXPECT_EQ(Comandas_Postadas(), (std::vector<P>{P{107, 0, ""}, P{117, 0, ""}, P{513, 1, "T3"}}));
}

TEST_F(ComandasForm, HoldingTheMapToolbarsZoomInButtonZoomsAsTheCommandDoes)
{
    Instala_Mapas_Raster();
    // The spy viewer gets its chart set here by hand, and only after the factory is installed, so
    // that opening the flight can make the chart that gives the view its projection.
    visor_.Cjto_Charts.reset(Fabrica_Mapas_Raster().Crea_Cjto_Charts(nullptr));
    visor_.Abre_Archivo(TStringNomFitx(ZARVO_TESTDATA "/flights/tri.igc"), false, nullptr, nullptr, nullptr);
    // Without a projection the zoom button would be disabled and the conversions between pixels
    // and coordinates would fail.
    ASSERT_FALSE(visor_.Sin_Referencia());
    Lista(L_Botones_2D, {101});
    form_->Recrea_Barras();
    form_->show();
    QToolButton* zoom = Boton(form_->Frame_2D->ToolBarVistas(), 101);
    ASSERT_TRUE(zoom);
    ASSERT_TRUE(zoom->isEnabled());
    IDC_ZarvoGPS& vista = *visor_.IDC_Vista;
    TPuntoCoord centro0, centro;
    const TPointIG medio = Rect_Centro(vista.GetRect());
    ASSERT_TRUE(vista.Pixel_a_Coord(medio, centro0));
    const double escala0 = vista.Retorna_Escala();

    // What the command itself does to the view.
    visor_.TVisorSinVentana::Ejecuta_Comanda_Elemento(101, nullptr, 0, nullptr);
    const double escala_comanda = vista.Retorna_Escala();
    ASSERT_NE(escala_comanda, escala0);
    // Back to the starting scale, so that the button's effect is measured from the same point.
    vista.Set_Escala(escala0);

    // The button repeats the command while the mouse holds it down.
    form_->Inicia_Barras();
    // The tick polls this function, and a simulated press does not show in the real button state.
    // Without it the first tick would count as a release.
    form_->Estado_Barras().Botones_Raton = [] { return Qt::MouseButtons(Qt::LeftButton); };
    QTest::mousePress(zoom, Qt::LeftButton);
    // Waits at most 100 times 10 ms, one second, and leaves as soon as the first step is seen.
    for (int i = 0; i < 100 && vista.Retorna_Escala() == escala0; i++) QTest::qWait(10);
    QTest::mouseRelease(zoom, Qt::LeftButton);
    const double escala_boton = vista.Retorna_Escala();
    // Only the direction has to agree: a held tick and a single click take steps of different
    // size.
    EXPECT_EQ(escala_boton < escala0, escala_comanda < escala0) << escala0 << " " << escala_boton;
    EXPECT_NE(escala_boton, escala0);
    ASSERT_TRUE(vista.Pixel_a_Coord(medio, centro));
    EXPECT_LT(centro.Distancia(centro0, 0), 1.0) << "about the view's centre";
    EXPECT_TRUE(Comandas_Postadas().empty()) << "the click itself posts nothing";
}

TEST_F(ComandasForm, TheScaleSelectorOnAToolbarZoomsTheViewToTheScaleItChooses)
{
    Instala_Mapas_Raster();
    visor_.Cjto_Charts.reset(Fabrica_Mapas_Raster().Crea_Cjto_Charts(nullptr));
    visor_.Abre_Archivo(TStringNomFitx(ZARVO_TESTDATA "/flights/tri.igc"), false, nullptr, nullptr, nullptr);
    ASSERT_FALSE(visor_.Sin_Referencia());
    Lista(L_Botones, {111});
    form_->Recrea_Barras();
    form_->Inicia_Barras();
    auto* selector = dynamic_cast<TFrame_Combo_Escala*>(form_->Combo_Escala.data());
    ASSERT_TRUE(selector);
    EXPECT_TRUE(form_->ToolBarConfigurable->isAncestorOf(selector));
    IDC_ZarvoGPS& vista = *visor_.IDC_Vista;
    // The last chart's own resolution is what the selector calls 100%, so 200% must give twice its
    // pixels per metre.
    const double referencia = visor_.Cjto_Charts->Retorna_Ultimo_Chart()->Retorna_Pixels_Metro();
    ASSERT_GT(referencia, 0);
    // The leading blank is part of the item's text.
    selector->Elige_Item(" 200%");
    EXPECT_NEAR(vista.Retorna_Escala(), 2 * referencia, 1e-9 * referencia);
    // A zoom the view reports shows in the selector.
    form_->Frame_2D->Callbacks.Escala_Cambiada(0, 0);
    EXPECT_EQ(selector->Texto_Label().trimmed(), "200%");
}

// --- States ---

TEST_F(ComandasForm, StatesFollowTheFormsFramesAndRules)
{
    struct Caso {
        int id;
        bool visible, habilitado;
    };
    // Everything starts as visible and enabled, so a false in the result comes from the form's
    // rules.
    auto estado = [&](int id) {
        int tipo = 0;
        bool marcado = false, visible = true, habilitado = true;
        QMenu* m = nullptr;
        form_->Estado_Comanda_Ppal(id, tipo, marcado, m, visible, habilitado, nullptr);
        return Caso{id, visible, habilitado};
    };
    for (int id : {1101, 1110, 1127}) EXPECT_FALSE(estado(id).visible) << id;

    Marca_Frame(TAForm_Pentaloc::Frame_Esperar_GPS);
    // While the form waits for the GPS, 1001 and 1099 are blocked, but 107 stays available.
    EXPECT_FALSE(estado(1001).habilitado);
    EXPECT_FALSE(estado(1099).habilitado);
    EXPECT_TRUE(estado(107).habilitado);
    // Each rule is tried alone, so the first frame's mark goes before the next one is set.
    form_->Frames_Laterales[TAForm_Pentaloc::Frame_Esperar_GPS] = nullptr;

    Marca_Frame(TAForm_Pentaloc::Frame_Calibrar_Inferior);
    // During calibration 503 and 701 vanish, 112 stays in sight but greyed, and the zoom 101 and
    // command 105 keep working.
    for (const Caso& c : {Caso{503, false, false}, Caso{701, false, false}, Caso{112, true, false},
                          Caso{101, true, true}, Caso{105, true, true}}) {
        const Caso e = estado(c.id);
        EXPECT_EQ(e.visible, c.visible) << c.id << " visible";
        EXPECT_EQ(e.habilitado, c.habilitado) << c.id << " enabled";
    }
}

TEST_F(ComandasForm, ASubmenuOfHiddenCommandsHidesAndASeparatorDoesNotKeepItShown)
{
    auto* oculto = new TVectorComandas;
    // Id 10 is a separator between two hidden commands. It is always visible itself, so counting
    // it would keep an empty submenu on the menu.
    for (int id : {1101, 10, 1102}) oculto->Anyadir_Comanda(id);
    auto* visible = new TVectorComandas;
    for (int id : {1101, 503}) visible->Anyadir_Comanda(id);
    Lista_Comandas(L_Menu).Anyadir_Submenu("A", oculto);
    Lista_Comandas(L_Menu).Anyadir_Submenu("B", visible);
    form_->Recrea_Barras();
    // Visibility is worked out in the refresh of the states, from the commands inside each
    // submenu; 503 alone is enough to keep the second one.
    form_->Actu_Checks_Global();
    const QList<QAction*> arriba = form_->Menu_Principal->actions();
    ASSERT_EQ(arriba.size(), 2);
    EXPECT_FALSE(arriba[0]->isVisible());
    EXPECT_TRUE(arriba[1]->isVisible());
}

TEST_F(ComandasForm, ColourMenusCheckTheColouringFieldOrNoneAndTheToggleRestoresTheLastField)
{
    Lista_Comandas(L_Menu).Anyadir_Comanda(711);
    form_->Recrea_Barras();
    QMenu* menu = form_->Item_Color_Variable_Menu->menu();
    ASSERT_TRUE(menu);
    // Returns the place of the first checked entry counted from desde, or -1 when none is checked.
    // The legend's popup has two entries ahead of the fields, so it is read from 2 and its places
    // can be compared with the menu's.
    auto marcada = [](QMenu* m, int desde) {
        const QList<QAction*> a = m->actions();
        for (int i = desde; i < a.size(); i++)
            if (a[i]->isChecked()) return i - desde;
        return -1;
    };
    form_->Set_Color_Variable(3);
    const int indice_3 = marcada(menu, 0);
    // Place 0 is the entry for no colouring, so a real field must lie beyond it.
    EXPECT_GT(indice_3, 0);
    EXPECT_EQ(marcada(form_->PopupMenuLeyendaColores, 2), indice_3);
    form_->Set_Color_Variable(9999); // not a colour field
    // An unknown field checks the entry for none, so that the menus do not go on showing the
    // previous field.
    EXPECT_EQ(marcada(menu, 0), 0);
    EXPECT_EQ(marcada(form_->PopupMenuLeyendaColores, 2), 0);

    {
        // A context menu's colour item goes with its menu.
        QMenu popup;
        TVectorComandas lista;
        lista.Anyadir_Comanda(711);
        form_->Anyadir_Items_Menu(lista, &popup, false, true);
        ASSERT_TRUE(form_->Item_Color_Variable_Popup);
    }
    form_->Set_Color_Variable(3);
    // The item died with its popup at the end of the block. The form's pointer must have become
    // null by itself, or the line above would have set the check of a destroyed item.
    EXPECT_FALSE(form_->Item_Color_Variable_Popup);
    // The first click stores -1 but remembers field 3, and the second click brings it back
    // together with its check.
    form_->Click_Command_Vuelos_ColorVariable();
    EXPECT_EQ(Config_Base().Colorear.Valor(), -1);
    EXPECT_EQ(marcada(menu, 0), 0);
    form_->Click_Command_Vuelos_ColorVariable();
    EXPECT_EQ(Config_Base().Colorear.Valor(), 3);
    EXPECT_EQ(marcada(menu, 0), indice_3);
}

// --- The shared image lists ---

class RecursosIconos : public ::testing::Test {
protected:
    void SetUp() override
    {
        App_Prueba();
        Form_Recursos().Carga_Botones();
    }
    QString Fichero(const QString& carpeta, const char* nombre, int ancho, int alto)
    {
        QDir().mkpath(dir_.filePath(carpeta));
        const QString f = dir_.filePath(carpeta + '/' + nombre);
        QImage i(ancho, alto, QImage::Format_RGB32);
        // Solid blue makes padding easy to tell from picture, and turns to equal red and blue in a
        // grey copy.
        i.fill(Qt::blue);
        i.save(f, "BMP");
        return f;
    }
    QTemporaryDir dir_;
};

TEST_F(RecursosIconos, TheStripFillsBothListsAndCommandIconsAreFittedTo20Pixels)
{
    TForm_Recursos& r = Form_Recursos();
    ASSERT_GT(r.ImageListGPS2020.Num(), 200) << "buttons20.bmp of the program folder";
    // Both lists must grow together, because one index serves for an icon and for its disabled
    // twin.
    EXPECT_EQ(r.ImageListGPS2020disabled.Num(), r.ImageListGPS2020.Num());

    struct Caso {
        const char* nombre;
        int ancho, alto;
        QPoint transparente, azul;
    };
    // A 16-pixel picture is centred in 20, with a margin of (20 - 16) / 2 = 2: pixel (1, 1) is
    // transparent and (2, 2) is blue. The larger ones are fitted without a margin, so (-1, -1)
    // says there is no transparent pixel to test.
    for (const Caso& c : {Caso{"a16.bmp", 16, 16, {1, 1}, {2, 2}}, Caso{"a32.bmp", 32, 32, {-1, -1}, {0, 0}},
                          Caso{"a40.bmp", 40, 20, {-1, -1}, {19, 19}}}) {
        const int i = r.Indice_Icono_Comanda(Fichero("x", c.nombre, c.ancho, c.alto).toUtf8().constData(), nullptr);
        ASSERT_GE(i, 0) << c.nombre;
        const QImage img = r.ImageListGPS2020.Imagen(i).toImage();
        EXPECT_EQ(img.size(), QSize(20, 20)) << c.nombre;
        if (c.transparente.x() >= 0) {
            EXPECT_EQ(qAlpha(img.pixel(c.transparente)), 0) << c.nombre;
        }
        EXPECT_EQ(img.pixel(c.azul) & 0xFFFFFF, 0x0000FFu) << c.nombre;
        const QRgb gris = r.ImageListGPS2020disabled.Imagen(i).toImage().pixel(c.azul);
        EXPECT_EQ(qRed(gris), qBlue(gris)) << "the disabled twin is grey";
    }
    // The cache keys on the file-name part: a namesake elsewhere shares the icon.
    const int primero = r.Indice_Icono_Comanda(Fichero("x", "mismo.bmp", 20, 20).toUtf8().constData(), nullptr);
    // The second file differs in folder and size and still gets the first one's index, so pictures
    // meant to differ need different file names.
    EXPECT_EQ(r.Indice_Icono_Comanda(Fichero("y", "mismo.bmp", 16, 16).toUtf8().constData(), nullptr), primero);
    // A file that does not exist gives -1 instead of an empty icon.
    EXPECT_EQ(r.Indice_Icono_Comanda(dir_.filePath("nada.bmp").toUtf8().constData(), nullptr), -1);
    // A bare name is found beside the command file that lists it.
    Fichero("z", "junto.bmp", 20, 20);
    // The command file itself is never written: only its folder is used to look for the picture.
    EXPECT_GE(r.Indice_Icono_Comanda("junto.bmp", dir_.filePath("z/lista.zvo").toUtf8().constData()), 0);
}

TEST_F(RecursosIconos, ElementIconsAreStretchedTo16OnlyWhenLargerAndCachedByFullName)
{
    TForm_Recursos& r = Form_Recursos();
    const QString f16 = Fichero("e", "e16.bmp", 16, 16), f24 = Fichero("e", "e24.bmp", 24, 24);
    const int i16 = r.Indice_Icono_Elemento(f16.toUtf8().constData());
    const int i24 = r.Indice_Icono_Elemento(f24.toUtf8().constData());
    ASSERT_GE(i16, 0);
    ASSERT_GE(i24, 0);
    // The 24-pixel picture is brought down to 16; the 16-pixel one needs no change.
    EXPECT_EQ(r.ImageListElementos.Imagen(i24).size(), QSize(16, 16));
    // With the file gone, the index can come only from the cache. The whole path is asked for in
    // capitals to show that case does not matter.
    QFile::remove(f24);
    EXPECT_EQ(r.Indice_Icono_Elemento(f24.toUpper().toUtf8().constData()), i24) << "cached, any case";
}

} // namespace

// 721 asks for the track to replay with the dialog for tracks: its first filter is
// the tracks' own, not a calibration file's.
TEST_F(ComandasForm, TheReplayAsksForATrackWithTheTracksDialog)
{
    QStringList filtros;
    // Set before the command, because the dialog blocks until it is closed. The hook notes the
    // filters and rejects the dialog, so no file is chosen and no replay starts; modal windows of
    // other kinds are left alone.
    Al_Abrirse_Modal([&filtros](QWidget* w) {
        if (auto* d = qobject_cast<QFileDialog*>(w)) {
            filtros = d->nameFilters();
            d->reject();
        }
    });
    // Installs the exchange service that puts up the track dialog. It is global and is taken out
    // again after the command.
    Instala_Exchange_Forms();
    form_->Ejecuta_Comanda(721, nullptr, 0);
    Instala_Servicio_Intercambio(nullptr);
    // An empty list would mean that no file dialog appeared, and first() below needs at least one
    // entry.
    ASSERT_FALSE(filtros.isEmpty());
    EXPECT_TRUE(filtros.first().contains("*.igc", Qt::CaseInsensitive)) << filtros.first().toStdString();
    EXPECT_FALSE(filtros.first().contains("*.imp", Qt::CaseInsensitive)) << filtros.first().toStdString();
}
