// The main viewer over a headless binding: pointed and selected elements, removing
// elements, the caption, the replay, the root element, real time on a port and
// removing mobiles, with stand-in animator and fleet where the Parts need one.

#include "Documento_prueba.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Memoria_mapas.h"
#include "base/Vector_comandas.h"
#include "common/Charts_prueba.h"
#include "common/Visor_sin_ventana.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Thread_block_elem.h"
#include "drawing/Vista_prueba.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class VisorPrincipal : public ::testing::Test {
protected:
    void SetUp() override { v = std::make_unique<TVisorSinVentana>(); }

    // The set gets the track and no test deletes it. The reference handed back is no longer good
    // once the track is closed.
    TVolGPS& Nuevo_Track(const char* nombre)
    {
        auto* t = new TVolGPS(&v->Vuelos);
        t->fichero = nombre;
        v->Vuelos.Anyadir(t, -1);
        return *t;
    }
    // Points lie on latitude 45 at longitudes 0, 0.01, 0.02 and so on, so three points span 0.02
    // degrees.
    TRuta& Nueva_Ruta(int puntos)
    {
        auto* r = new TRuta(&v->Rutas);
        for (int i = 0; i < puntos; i++) r->Anyade_Punto(TPuntoCoord(float(i) * 0.01f, 45.0f), nullptr);
        v->Rutas.Anyadir_Ruta(r, -1);
        return *r;
    }
    TBalizas& Nuevo_Fichero(const char* nombre, int balizas)
    {
        auto* b = new TBalizas(&v->Balizas);
        b->fichero = nombre;
        for (int i = 0; i < balizas; i++) {
            auto* w = new TBaliza(b);
            w->coord = TPuntoCoord(1.0f + float(i) * 0.01f, 42.0f);
            b->Anyadir_Baliza(w, -1, false);
        }
        v->Balizas.balizas.Inserta(b);
        return *b;
    }

    std::unique_ptr<TVisorSinVentana> v;
};

TEST_F(VisorPrincipal, SettingTheSameElementAgainDoesNothing)
{
    TVolGPS& t = Nuevo_Track("a.trk");
    v->Pon_Objeto_Senyalado(&t);
    EXPECT_EQ(v->Cuenta("Aviso_Senyalado"), 1);
    v->Pon_Objeto_Seleccionado(&t);
    EXPECT_EQ(v->Seleccionado, &t);
    // Selecting the pointed element takes the pointing away, and without a second Aviso_Senyalado:
    // the count is still 1 at the end.
    EXPECT_EQ(v->Senyalado, nullptr);
    EXPECT_EQ(v->Cuenta("Aviso_Seleccionado"), 1);

    // From here both calls set what is already set, so neither a notice nor a repaint may follow.
    const int repintados = v->Vista.Repintados;
    v->Pon_Objeto_Seleccionado(&t);
    v->Pon_Objeto_Senyalado(nullptr);
    EXPECT_EQ(v->Cuenta("Aviso_Seleccionado"), 1);
    EXPECT_EQ(v->Cuenta("Aviso_Senyalado"), 1);
    EXPECT_EQ(v->Vista.Repintados, repintados);
}

TEST_F(VisorPrincipal, SelectingAnElementEmptiesTheGroupSelection)
{
    TVolGPS& t = Nuevo_Track("a.trk");
    TRuta& r = Nueva_Ruta(2);
    v->Seleccion.Inserta(&t);
    v->Seleccion.Inserta(&r);
    v->Pon_Objeto_Seleccionado(nullptr);
    EXPECT_EQ(v->Seleccion.Num(), 2);
    // r belongs to the group itself, yet the group is emptied in full and not reduced to r.
    v->Pon_Objeto_Seleccionado(&r);
    EXPECT_EQ(v->Seleccion.Num(), 0);
}

TEST_F(VisorPrincipal, StalePointersAreClearedByTheCheck)
{
    TVolGPS& t = Nuevo_Track("a.trk");
    // Written straight to the field, so that the check alone decides what becomes of the pointer.
    v->Senyalado = &t;
    EXPECT_TRUE(v->Objeto_Senyalado());
    EXPECT_EQ(v->Senyalado, &t);

    // Alive but in none of the viewer's sets, which is what a left-over pointer looks like to the
    // check. Asking for the pointed element clears the selected one too.
    TBaliza suelta(nullptr);
    v->Seleccionado = &suelta;
    v->Senyalado = &suelta;
    EXPECT_FALSE(v->Objeto_Senyalado());
    EXPECT_EQ(v->Seleccionado, nullptr);
    EXPECT_EQ(v->Senyalado, nullptr);

    v->Senyalado = nullptr;
    EXPECT_FALSE(v->Objeto_Senyalado());
}

TEST_F(VisorPrincipal, ContainmentTakesTheRootElement)
{
    EXPECT_TRUE(v->Contiene_Elemento(&v->Elemento_Raiz));
    TBaliza suelta(nullptr);
    EXPECT_FALSE(v->Contiene_Elemento(&suelta));
    EXPECT_FALSE(v->Contiene_Elemento(nullptr));
}

// Removing a point of the selected route keeps the selected point where it was when
// the removed one came before it or was it.
TEST_F(VisorPrincipal, RemovingARoutePointMovesTheSelectedIndex)
{
    struct Caso {
        int quitado, seleccionado, esperado;
    };
    // Written as removed, selected, expected. A removed index up to the selected one takes 1 off:
    // 3 with 5 gives 4, 5 with 5 gives 4, 0 with 2 gives 1. Index 4 lies after 2, so 2 stays.
    for (const Caso c : {Caso{3, 5, 4}, Caso{5, 5, 4}, Caso{0, 2, 1}, Caso{4, 2, 2}}) {
        SetUp();
        TRuta& r = Nueva_Ruta(6);
        v->Pon_Objeto_Seleccionado(&r);
        v->Indice_Seleccion[0] = c.seleccionado;
        TBaliza* punto = &r.Retorna_Baliza(c.quitado);
        EXPECT_TRUE(v->Cierra_Elemento(punto));
        EXPECT_EQ(r.Num_Balizas(), 5);
        EXPECT_EQ(v->Indice_Seleccion[0], c.esperado) << c.quitado << " " << c.seleccionado;
        EXPECT_EQ(v->Cuenta("Aviso_Seleccion_Cambiada"), c.esperado != c.seleccionado ? 1 : 0);
        EXPECT_TRUE(r.Esta_Modificado());
    }
}

TEST_F(VisorPrincipal, RemovingElementsOfEachKind)
{
    TVolGPS& t = Nuevo_Track("a.trk");
    Nuevo_Track("b.trk");
    TRuta& r = Nueva_Ruta(3);
    TBalizas& f = Nuevo_Fichero("w.wpt", 3);
    TBaliza* w = &f.Retorna_Baliza(1);

    // Closing the selected track must also drop the selection, which would otherwise point at a
    // removed element.
    v->Pon_Objeto_Seleccionado(&t);
    EXPECT_TRUE(v->Cierra_Elemento(&t));
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
    EXPECT_EQ(v->Seleccionado, nullptr);

    EXPECT_TRUE(v->Cierra_Elemento(w));
    EXPECT_EQ(f.Num_Balizas(), 2);
    // The waypoint list belongs to the file, so the file carries the unsaved mark after the
    // removal; Marca_Guardado below takes it off again to avoid the save question.
    EXPECT_TRUE(f.Esta_Modificado());

    EXPECT_TRUE(v->Cierra_Elemento(&r));
    EXPECT_EQ(v->Rutas.Num(), 0);

    // An unmodified waypoint file closes without a question.
    f.Marca_Guardado();
    EXPECT_TRUE(v->Cierra_Elemento(&f));
    EXPECT_EQ(v->Balizas.Num(), 0);
    EXPECT_TRUE(v->Mensajes.empty());

    TBaliza suelta(nullptr);
    EXPECT_FALSE(v->Cierra_Elemento(&suelta));
    EXPECT_FALSE(v->Cierra_Elemento(nullptr));
}

TEST_F(VisorPrincipal, AnElementUnderAHoldIsNotRemoved)
{
    TVolGPS& t = Nuevo_Track("vivo.trk");
    v->Pon_Objeto_Seleccionado(&t);
    // Both kinds of hold are tried. The hold is kept by this same thread until the end of the
    // turn, so closing has to give up at once: waiting for it would never end.
    for (const bool escritor : {false, true}) {
        TThreadBlockElem hold(&t, escritor);
        EXPECT_FALSE(v->Cierra_Elemento(&t));
        EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
    }
    // The selection was still cleared.
    EXPECT_EQ(v->Seleccionado, nullptr);
    EXPECT_TRUE(v->Cierra_Elemento(&t));
}

TEST_F(VisorPrincipal, CaptionParts)
{
    v->Actualiza_Titulo_Datos();
    EXPECT_TRUE(v->Titulo_Datos.Es_Vacia());
    EXPECT_EQ(v->Cuenta("Actualiza_Titulo"), 1);

    // A waypoint file without waypoints or without a name is not named.
    Nuevo_Fichero("/datos/vacio.wpt", 0);
    v->Actualiza_Titulo_Datos();
    EXPECT_TRUE(v->Titulo_Datos.Es_Vacia());

    v->Balizas.Vacia();
    Nuevo_Fichero("/datos/cumbres.wpt", 2);
    v->Actualiza_Titulo_Datos();
    const std::string titulo = v->Titulo_Datos.c_str();
    // Each part starts with its own blank, so parts can be joined without a separator; the scale
    // is put in front of the file name below.
    EXPECT_EQ(titulo.front(), ' ');
    EXPECT_NE(titulo.find(": /datos/cumbres.wpt"), std::string::npos) << titulo;

    // The main chart's scale, labelled only when the chart gives one.
    struct TChartEscala : TChartPrueba {
        TChartEscala() : TChartPrueba(0, nullptr) {}
        DString Texto_Escala() override { return escala; }
        DString escala;
    };
    // The raw pointer is kept beside the set so that the scale can be changed after the viewer has
    // taken the set over.
    auto* chart = new TChartEscala;
    chart->fichero = "/datos/mapa.mpvf";
    auto* charts = new TCjtoChartsPrueba;
    charts->charts = {chart};
    v->Cjto_Charts.reset(charts);
    v->Actualiza_Titulo_Datos();
    EXPECT_EQ(std::string(v->Titulo_Datos.c_str()), titulo);
    chart->escala = "1:25000";
    v->Actualiza_Titulo_Datos();
    EXPECT_EQ(std::string(v->Titulo_Datos.c_str()), " Scale 1:25000" + titulo);
}

// Without a chart the new route point comes from the waypoint dialog.
TEST_F(VisorPrincipal, InsertingARoutePointWithoutChartsAsksForIt)
{
    TRuta& r = Nueva_Ruta(2);
    // No answer is queued, so the dialog counts as refused: neither a point nor an undo step may
    // remain. The next call has one accepting answer and adds one of each.
    v->Inserta_Baliza_Ruta(&r, TPointIG(10, 10), 0, -1);
    EXPECT_EQ(r.Num_Balizas(), 2);
    EXPECT_EQ(v->Undo_Elementos.Num_Pasos(), 0);
    v->Respuestas_Baliza.push_back(true);
    v->Inserta_Baliza_Ruta(&r, TPointIG(10, 10), 0, -1);
    EXPECT_EQ(r.Num_Balizas(), 3);
    EXPECT_EQ(v->Cuenta("Edita_Baliza"), 2);
    EXPECT_EQ(v->Undo_Elementos.Num_Pasos(), 1);
    // An alternative that does not exist changes nothing.
    v->Inserta_Baliza_Ruta(&r, TPointIG(10, 10), 0, 0);
    EXPECT_EQ(r.Num_Balizas(), 3);
}

TEST_F(VisorPrincipal, RootElement)
{
    TElementoGPS& raiz = v->Elemento_Raiz;
    EXPECT_EQ(raiz.Tipo(), Tipo_Visor);
    EXPECT_EQ(raiz.Retorna_Padre(), nullptr);
    EXPECT_EQ(raiz.Tipo_Hijos(), 4);

    TVectorComandas comandas;
    EXPECT_TRUE(raiz.Anyade_Comandas_Menu(comandas, 0));
    std::vector<int> ids;
    for (int i = comandas.Primero(); i < comandas.Primero() + comandas.Num(); i++) ids.push_back(comandas.Elem(i).Comanda);
    EXPECT_EQ(ids, (std::vector<int>{151, 501, 502, 503}));

    TCampos campos;
    raiz.Retorna_Campos(campos);
    ASSERT_EQ(campos.Num(), 1);
    EXPECT_EQ(campos.Elem(0).id, 2203);

    // The children found are members of the viewer, so this list must only refer to them and not
    // own them.
    VectorP<TElementoGPS> hijos(10, 10, false);
    raiz.Retorna_Hijos(hijos);
    EXPECT_NE(hijos.Indice(&v->Vuelos), -1);
    EXPECT_NE(hijos.Indice(&v->Balizas), -1);
    EXPECT_NE(hijos.Indice(&v->Rutas), -1);
    EXPECT_EQ(hijos.Indice(&v->Balizas_POI), -1);
}

TEST_F(VisorPrincipal, LooseElementsGoToTheSetOfTheirKind)
{
    DString error;
    // Made without a parent, as a loose element is. When Anyade_Elemento answers true the set has
    // it, and the test does not delete it.
    auto* t = new TVolGPS(nullptr);
    EXPECT_TRUE(v->Elemento_Raiz.Anyade_Elemento(t, 0, error));
    EXPECT_EQ(v->Vuelos.Vuelos.Indice(t), 0);
    auto* r = new TRuta(nullptr);
    r->Anyade_Punto(TPuntoCoord(1, 2), nullptr);
    EXPECT_TRUE(v->Elemento_Raiz.Anyade_Elemento(r, 0, error));
    EXPECT_EQ(v->Rutas.Num(), 1);
    // There is no set for a single waypoint, so it is refused and stays with the test; it can live
    // on the stack for that reason.
    TBaliza w(nullptr);
    EXPECT_FALSE(v->Elemento_Raiz.Anyade_Elemento(&w, 0, error));
}

TEST_F(VisorPrincipal, SetNamesFollowTheLanguage)
{
    v->Textos_Idioma();
    for (TElementoGPS* e : std::initializer_list<TElementoGPS*>{&v->Vuelos, &v->Balizas, &v->Rutas}) {
        DString nombre;
        e->Retorna_Nombre(nombre);
        EXPECT_EQ(nombre.Busca_Caracter('&'), -1) << nombre.c_str();
    }
    DString tracks;
    v->Vuelos.Retorna_Nombre(tracks);
    ASSERT_FALSE(tracks.Es_Vacia());
    EXPECT_TRUE(tracks[0] >= 'A' && tracks[0] <= 'Z') << tracks.c_str();
    VectorP<TElementoGPS> hijos(20, 20, false);
    v->Hijos_Raiz(hijos);
    for (int i = 0; i < hijos.Num(); i++) {
        DString nombre;
        hijos[i].Retorna_Nombre(nombre);
        EXPECT_FALSE(nombre.Es_Vacia()) << "root child " << i << " of the data tree has no name";
    }
}

TEST_F(VisorPrincipal, ColouringByAFieldAndItsLegend)
{
    // The legend state of the last notice.
    auto leyenda = [this]() {
        // Searched from the end, as earlier notices stay in Llamadas. rfind with position 0
        // matches only at the start of the text.
        for (auto it = v->Llamadas.rbegin(); it != v->Llamadas.rend(); ++it)
            if (it->rfind("Leyenda_", 0) == 0) return *it;
        return std::string();
    };
    v->Estado_Colorv();
    EXPECT_EQ(leyenda(), "Leyenda_No");
    Nuevo_Track("a.trk");
    v->Pon_Colorv(6);
    EXPECT_EQ(Config_Base().Colorear.Valor(), 6);
    EXPECT_EQ(v->Cuenta("Repinta_Todo"), 1);
    EXPECT_EQ(leyenda(), "Leyenda_Si");
    // -1 ends the colouring. The field is kept in the global settings, so this also keeps it from
    // the tests that follow.
    v->Pon_Colorv(-1);
    EXPECT_EQ(leyenda(), "Leyenda_No");
}

TEST_F(VisorPrincipal, RecomputingTheViewEndsTheToolAndTheGroupSelection)
{
    TVolGPS& t = Nuevo_Track("a.trk");
    v->Seleccion.Inserta(&t);
    v->Recalcula_Vista();
    EXPECT_EQ(v->Seleccion.Num(), 0);
    EXPECT_EQ(v->Cuenta("Cancela_Modo"), 1);
    EXPECT_EQ(v->Cuenta("Actualiza_Estado_Comandas"), 1);
    EXPECT_EQ(v->Vista.repintado_total, 1);
}

TEST_F(VisorPrincipal, DatumChangeRepaintsEverything)
{
    const int completos = v->Vista.Repintados_Completos;
    v->Elemento_Raiz.Cambia_Datum(0, 0);
    EXPECT_EQ(v->Vista.Repintados_Completos, completos + 1);
}

// The file dialog answers with a name of a file that does not exist yet.
class TDialogoNombre : public TServicioIntercambio {
public:
    bool Pregunta_Nombre_Archivo(int tipo, DString& nombre, int modo, const char* titulo, Vector<DString>*,
                                 TPintorMiniatura*, bool*) override
    {
        EXPECT_EQ(tipo, 0);
        EXPECT_EQ(modo, 0);
        EXPECT_STREQ(titulo, "Seleccionar track para MovingMap");
        nombre = "/tmp/zarvo_visor_nuevo_vivo.trk";
        return true;
    }
};

TEST_F(VisorPrincipal, ChoosingTheMovingMapTrack)
{
    bool cancelado = true;
    // When the name is not to be asked, null comes with cancelado false; null alone is therefore
    // no sign of a cancel.
    ConfigGPS->AskMovingMapTrackName = false;
    EXPECT_EQ(v->Elige_Track_Moving_Map(cancelado), nullptr);
    EXPECT_FALSE(cancelado);

    ConfigGPS->AskMovingMapTrackName = true;
    // The least file exchange has no dialog: a cancel.
    EXPECT_EQ(v->Elige_Track_Moving_Map(cancelado), nullptr);
    EXPECT_TRUE(cancelado);

    TDialogoNombre dialogo;
    Instala_Servicio_Intercambio(&dialogo);
    TVolGPS* vol = v->Elige_Track_Moving_Map(cancelado);
    // dialogo is a local object known to the service by pointer, so it is taken out before the
    // checks, one of which can leave the test early.
    Instala_Servicio_Intercambio(nullptr);
    ConfigGPS->AskMovingMapTrackName = false;
    ASSERT_NE(vol, nullptr);
    EXPECT_FALSE(cancelado);
    // The track is already in the set, under the chosen name and without points: no file had to
    // exist.
    EXPECT_EQ(v->Vuelos.Vuelos.Indice(vol), 0);
    EXPECT_STREQ(vol->fichero.c_str(), "/tmp/zarvo_visor_nuevo_vivo.trk");
    EXPECT_EQ(vol->Num_Puntos(), 0);
}

// Commands 211 and 212: a ring that is on goes off without a dialog; one that is off
// asks its dialog and is on only when the dialog is accepted.
TEST_F(VisorPrincipal, RingCommandsAskTheirDialogOnlyToSwitchOn)
{
    struct Caso {
        int comanda;
        TboolConfig& usar;
        const char* dialogo;
    };
    const Caso casos[] = {{211, ConfigGPS->Usar_Anillo_Variable, "Edita_Anillo_Variable"},
                          {212, ConfigGPS->Usar_Anillo_Fijo, "Edita_Anillo_Fijo"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comanda);
        // Kept and put back at the end of the turn, as the setting outlives the test.
        const bool antes = c.usar.Valor();
        c.usar = true;
        // The dialog counts start from 0 here and then add up: 0 after switching off, 1 after the
        // refusal, 2 after the acceptance.
        v->Llamadas.clear();
        EXPECT_TRUE(v->Ejecuta_Comanda(c.comanda, 0, nullptr));
        EXPECT_FALSE(c.usar.Valor());
        EXPECT_EQ(v->Cuenta(c.dialogo), 0);

        v->Acepta_Anillo = false;
        v->Ejecuta_Comanda(c.comanda, 0, nullptr);
        EXPECT_FALSE(c.usar.Valor());
        EXPECT_EQ(v->Cuenta(c.dialogo), 1);

        v->Acepta_Anillo = true;
        v->Ejecuta_Comanda(c.comanda, 0, nullptr);
        EXPECT_TRUE(c.usar.Valor());
        EXPECT_EQ(v->Cuenta(c.dialogo), 2);
        c.usar = antes;
    }
}

TEST_F(VisorPrincipal, ScrollBarsHide)
{
    v->Oculta_Scrolls();
    EXPECT_FALSE(v->Vista.Barra_Vertical_Visible);
    EXPECT_FALSE(v->Vista.Barra_Horizontal_Visible);
}

// Worker threads report through the event sink; the binding only records.
TEST_F(VisorPrincipal, EventsFromAnotherThread)
{
    std::thread hilo([this]() {
        v->Evento_Datos->Envia(5202, 1, 2);
        // Sent because no 5203 is waiting; the 5202 before it is another code and does not hold it
        // back.
        v->Evento_Datos->Envia_Si_No_Pendiente(5203, 0, 0);
    });
    hilo.join();
    EXPECT_EQ(v->Eventos(), (std::vector<int>{5202, 5203}));
}

TEST_F(VisorPrincipal, MemoryBudgetAsksTheViewerWhileItLives)
{
    EXPECT_GT(Presupuesto_Memoria_Mapas(), 0);
    EXPECT_TRUE(Cabe_En_Memoria(1));
    v.reset();
    // No viewer is asked any more; the budget still answers.
    EXPECT_TRUE(Cabe_En_Memoria(1));
}

// --- Replay, with an animator that starts on its first step ---

class TAnimadorPrueba : public TInterfazAnimador {
public:
    bool Activo() override { return activo; }
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool, bool) override
    {
        if (id != 9999) return false;
        valor.texto = "replay";
        return true;
    }
    // Starting counts as a step, so pasos is 1 after the first advance without a call to Paso.
    bool Inicia() override
    {
        activo = true;
        pasos++;
        return true;
    }
    void Paso(IDC_ZarvoGPS&, double) override { pasos++; }
    void Para(IDC_ZarvoGPS&) override
    {
        activo = false;
        paradas++;
    }
    TTempsUTC Tiempo_Actual() override { return TTempsUTC(2024, 6, 1, 12, 0, 0); }
    int Estado() override { return activo ? 1 : 3; }
    void Pon_Tiempo(const TTempsUTC& t, int i) override
    {
        activo = true;
        tiempo = t;
        indice = i;
    }

    // Static, as the viewer makes the animator through the factory and the tests have no pointer
    // to it. The values outlive the object, so VisorReplay::SetUp resets the state, the counts and
    // the index.
    static inline bool activo = false;
    static inline int pasos = 0, paradas = 0, indice = -1;
    static inline TTempsUTC tiempo;
};

// The factory is in place before the base makes the viewer, and the viewer is destroyed before the
// factory is emptied. With that order the viewer has this animator at hand for its whole life.
class VisorReplay : public VisorPrincipal {
protected:
    void SetUp() override
    {
        TAnimadorPrueba::activo = false;
        TAnimadorPrueba::pasos = TAnimadorPrueba::paradas = 0;
        TAnimadorPrueba::indice = -1;
        Instala_Fabrica_Libro_Vuelos({nullptr, []() -> TInterfazAnimador* { return new TAnimadorPrueba(); }});
        VisorPrincipal::SetUp();
    }
    void TearDown() override
    {
        v.reset();
        Instala_Fabrica_Libro_Vuelos({});
    }
};

TEST_F(VisorReplay, AReplayStartedByAStepRepaintsTheWholeViewOnce)
{
    EXPECT_EQ(v->Estado_Animacion(), 3);
    const int completos = v->Vista.Repintados_Completos;
    // The first advance starts the replay and repaints in full; the two after it find it running
    // and leave the count as it is.
    EXPECT_TRUE(v->Avanza_Animacion());
    EXPECT_EQ(v->Vista.Repintados_Completos, completos + 1);
    EXPECT_TRUE(v->Avanza_Animacion());
    EXPECT_TRUE(v->Avanza_Animacion());
    EXPECT_EQ(v->Vista.Repintados_Completos, completos + 1);
    EXPECT_EQ(v->Estado_Animacion(), 1);
    EXPECT_TRUE(v->Status2.empty());

    v->Para_Animacion();
    EXPECT_EQ(TAnimadorPrueba::paradas, 1);
    EXPECT_EQ(v->Cuenta("Animacion_Parada"), 1);
    // Stopping repaints in full once more, so the total is 2 above the start.
    EXPECT_EQ(v->Vista.Repintados_Completos, completos + 2);
}

TEST_F(VisorReplay, PlayTimerStepShowsTheReplayTime)
{
    v->Paso_Reproduccion(1.0);
    EXPECT_EQ(TAnimadorPrueba::pasos, 1);
    EXPECT_EQ(v->Status2.find('&'), std::string::npos);
    EXPECT_NE(v->Status2.find("2024"), std::string::npos) << v->Status2;
    EXPECT_EQ(v->Cuenta("Texto_Status"), 1);
}

TEST_F(VisorReplay, SettingTheReplayTime)
{
    const int completos = v->Vista.Repintados_Completos;
    // The animator itself goes active in Pon_Tiempo, so the viewer has to ask whether the replay
    // runs before it sets the time; asking after would give a full repaint here.
    EXPECT_TRUE(v->Pon_Tiempo_Animacion(TTempsUTC(2024, 6, 1, 12, 0, 0), 0));
    // Not running: the overlays only.
    EXPECT_EQ(v->Vista.Repintados_Completos, completos);
    TAnimadorPrueba::activo = true;
    EXPECT_TRUE(v->Pon_Tiempo_Animacion(TTempsUTC(2024, 6, 1, 12, 0, 5), 0));
    EXPECT_EQ(v->Vista.Repintados_Completos, completos + 1);
    EXPECT_EQ(v->Cuenta("Animacion_Cambia_Tiempo"), 2);
}

TEST_F(VisorReplay, RootFieldsFallBackToARunningReplay)
{
    TValCampo valor;
    v->Elemento_Raiz.Retorna_Val_Campo_Global(9999, valor, false, false);
    EXPECT_TRUE(valor.texto.Es_Vacia());
    TAnimadorPrueba::activo = true;
    EXPECT_TRUE(v->Elemento_Raiz.Retorna_Val_Campo_Global(9999, valor, false, false));
    EXPECT_STREQ(valor.texto.c_str(), "replay");
}

TEST_F(VisorReplay, ReplayFromThePressedTrackPoint)
{
    v->Abre_Archivo(TStringNomFitx(ZARVO_TESTDATA "/flights/tri.igc"), false, nullptr, nullptr, nullptr);
    ASSERT_EQ(v->Vuelos.Vuelos.Num(), 1);
    const TVolGPS& t = v->Vuelos.Vuelo(v->Vuelos.Vuelos.Primero());
    Prepara_Vista_UTM(v->Vista, 31);
    // Centred on point 1500, so that it lies in the view and Coord_a_Pixel can give its place.
    v->Vista.Centra_Coord_Escala(t.Punto(1500).Posicion, 0.05);
    // Pressed on the point: the replay starts at its time, that flight followed.
    TPointIG p;
    ASSERT_TRUE(v->IDC_Vista->Coord_a_Pixel(t.Punto(1500).Posicion, p));
    v->Punto_Raton = p;
    ASSERT_TRUE(v->Comanda_Animacion(761));
    EXPECT_TRUE(TAnimadorPrueba::activo);
    EXPECT_EQ(TAnimadorPrueba::indice, 0);
    int track = -1, indice = -1;
    // Neighbouring points can share the pixel, so the expected time comes from the same
    // nearest-point search and not from 1500.
    ASSERT_GE(v->Busca_Punto_Track_Cercano(p, track, indice), 0);
    EXPECT_EQ(TAnimadorPrueba::tiempo, t.Punto(indice).Hora);
    // Pressed far from every point: nothing starts.
    TAnimadorPrueba::activo = false;
    v->Punto_Raton = TPointIG(-5000, -5000);
    EXPECT_FALSE(v->Comanda_Animacion(761));
    EXPECT_FALSE(TAnimadorPrueba::activo);
}

TEST_F(VisorPrincipal, TracksTakeTheirGroundFromTheModelsAlreadyLoaded)
{
    TVolGPS& t = Nuevo_Track("a.trk");
    for (int i = 0; i < 4; i++) {
        auto* p = new TPuntVol(&t);
        // Longitudes 0.5, 0.8, 1.1 and 1.4: the first two lie west of the model's limit of 1 and
        // take 640, the other two have no model and give -1.
        p->Posicion = TPuntoCoord(0.5f + 0.3f * float(i), 45.0f);
        p->Pon_Altitudes(1500);
        t.Anyadir_Punto(p, -1, false);
    }
    t.Recalculate();
    // A visible model covers the points west of 1 degree at 640 m.
    auto* relieves = new TRelievesPrueba;
    relieves->Anyade(new TRelievePrueba(1, 640, true));
    v->Relieves.reset(relieves);
    v->Asegura_Relieve_Tracks();
    // The first pair is spelled out because the type of the list is deduced from it; the bare
    // braces after it give no type.
    for (auto [i, suelo] : {std::pair{0, 640.0}, {1, 640.0}, {2, -1.0}, {3, -1.0}}) {
        TValCampo valor;
        ASSERT_TRUE(t.Retorna_Val_Campo_Punto(12, i, valor, true, false));
        EXPECT_DOUBLE_EQ(valor.valor, suelo) << i;
    }
    EXPECT_FLOAT_EQ(t.Punto(0).Altitud_GPS, 1500) << "the flight's own altitudes stay";
}

TEST_F(VisorReplay, ClosingEverythingStopsTheReplayFirst)
{
    TAnimadorPrueba::activo = true;
    EXPECT_TRUE(v->Cierra_Todo(false));
    EXPECT_EQ(TAnimadorPrueba::paradas, 1);
}

// --- Real time and mobiles, with a fleet of named mobiles on ports ---

class TMovilPrueba : public TInterfazMovil {
public:
    TMovilPrueba(const char* nombre, TVolGPS* track) : TInterfazMovil(nullptr), track_(track) { fichero = nombre; }
    TVolGPS* Track() override { return track_; }
    TBaliza* Baliza_Posicion() override { return nullptr; }
    // The mobile refers to a track the viewer's set holds; this drops the pointer so that it does
    // not lead to a removed track.
    void Olvida_Track() override { track_ = nullptr; }

private:
    TVolGPS* track_;
};

// A fleet whose state is two lists. puertos holds the ports being read, and real time is active
// while it has one; moviles owns the mobiles, so Quita_Movil destroys the one it takes out. Tests
// fill both lists directly to set up a case.
class TFlotaPrueba : public TInterfazFlota {
public:
    using TInterfazFlota::TInterfazFlota;
    bool Tiempo_Real_Activo() override { return !puertos.empty(); }
    int Num_Moviles() override { return int(moviles.size()); }
    TInterfazMovil* Movil(int i) override { return moviles[size_t(i)].get(); }
    void Pinta(IDC_ZarvoGPS&) override {}
    bool Tiempo_Real_En_Puerto(int puerto) override
    {
        return std::find(puertos.begin(), puertos.end(), puerto) != puertos.end();
    }
    void Para_Tiempo_Real_Puerto(IDC_ZarvoGPS&, int puerto) override { std::erase(puertos, puerto); }
    void Para_Tiempo_Real(IDC_ZarvoGPS*) override { puertos.clear(); }
    bool Arranca_Tiempo_Real_Puerto(int puerto, TEventoDatos* evento) override
    {
        // Without an event sink there is nowhere to report to, so the start is refused and the
        // port is not noted.
        if (!evento) return false;
        puertos.push_back(puerto);
        return true;
    }
    void Quita_Movil(TInterfazMovil* movil) override
    {
        std::erase_if(moviles, [movil](const std::unique_ptr<TMovilPrueba>& m) { return m.get() == movil; });
    }

    std::vector<int> puertos;
    std::vector<std::unique_ptr<TMovilPrueba>> moviles;
};

// Installs the fleet factory in the same order as VisorReplay does with its own: before the
// viewer, and emptied after it. Flota() can cast because no other type comes out of this factory.
class VisorFlota : public VisorPrincipal {
protected:
    void SetUp() override
    {
        Instala_Fabrica_Tiempo_Real({[](TDatos_ZarvoGPS* d) -> TInterfazFlota* { return new TFlotaPrueba(d); }});
        VisorPrincipal::SetUp();
    }
    void TearDown() override
    {
        v.reset();
        Instala_Fabrica_Tiempo_Real({});
    }
    TFlotaPrueba& Flota() { return static_cast<TFlotaPrueba&>(*v->Flota); }
};

TEST_F(VisorFlota, RealTimeOnARunningPortStopsWhateverTheFlag)
{
    EXPECT_TRUE(v->Activa_Tiempo_Real(false, 2));
    EXPECT_TRUE(Flota().puertos.empty());
    EXPECT_TRUE(v->Activa_Tiempo_Real(true, 2));
    EXPECT_EQ(Flota().puertos, std::vector<int>{2});
    for (const bool arranca : {true, false}) {
        EXPECT_TRUE(v->Activa_Tiempo_Real(arranca, 2));
        EXPECT_TRUE(Flota().puertos.empty()) << arranca;
        // The first turn stopped the port, so it is put back by hand for the turn with false.
        if (arranca) Flota().puertos.push_back(2);
    }
    EXPECT_GE(v->Cuenta("Aviso_Comandas_Vista"), 3);
}

// A device whose preparation for real time fails: the port does not start.
class TProtocolosSinPreparar : public TInterfazProtocolos {
public:
    bool Envia_Balizas(TBalizas&, bool, DString&) override { return false; }
    bool Envia_Tracks(TVecVuelos&, DString&) override { return false; }
    bool Identidad(DString&, DString&, DString&, DString&, DString&) override { return false; }
    bool Envia_Ruta(TRuta&, DString&) override { return false; }
    bool Necesita_Numero_Ruta() override { return false; }
    bool Texto_Campo(int, DString&) override { return false; }
    bool Necesita_Preparar_Tiempo_Real(int) override { return true; }
    bool Prepara_Tiempo_Real(int, DString& error) override
    {
        error = "no answer";
        return false;
    }
};

TEST_F(VisorFlota, AFailedDevicePreparationStartsNothing)
{
    // Static because the factory is a lambda without captures, which can name a static object but
    // no automatic one.
    static TProtocolosSinPreparar protocolos;
    Instala_Fabrica_GPS({[]() -> TInterfazProtocolos* { return &protocolos; }, nullptr});
    EXPECT_FALSE(v->Activa_Tiempo_Real(true, 1));
    Instala_Fabrica_GPS({});
    EXPECT_TRUE(Flota().puertos.empty());
    EXPECT_EQ(v->Cuenta("Aviso_Comandas_Vista"), 1);
}

// A device that notes, for each operation without data, the ports reading meanwhile.
class TProtocolosOrden : public TProtocolosSinPreparar {
public:
    bool Orden(int operacion) override
    {
        // The ports are copied at the moment of the call, so an entry shows what was running
        // during the operation and not after it.
        Ordenes.push_back({operacion, flota->puertos});
        return true;
    }
    TFlotaPrueba* flota = nullptr;
    std::vector<std::pair<int, std::vector<int>>> Ordenes;
};

TEST_F(VisorFlota, TheRealTimeTestRunsWithTheMovingMapPausedAndItsPortsReadAgainAfterwards)
{
    static TProtocolosOrden protocolos;
    protocolos.flota = &Flota();
    // The object is static and keeps its entries; they are cleared so that just this test's calls
    // are compared.
    protocolos.Ordenes.clear();
    Instala_Fabrica_GPS({[]() -> TInterfazProtocolos* { return &protocolos; }, nullptr});
    Flota().puertos = {0, 2};
    EXPECT_TRUE(v->Ejecuta_Comanda_Elemento(1012, nullptr, 0, nullptr));
    EXPECT_EQ(Flota().puertos, (std::vector<int>{0, 2}));
    // Without real time the test runs alone and starts nothing.
    Flota().puertos.clear();
    EXPECT_TRUE(v->Ejecuta_Comanda_Elemento(1012, nullptr, 0, nullptr));
    Instala_Fabrica_GPS({});
    EXPECT_TRUE(Flota().puertos.empty());
    using TOrdenes = std::vector<std::pair<int, std::vector<int>>>;
    // Empty port lists in both entries: the first because 0 and 2 were paused during operation 9,
    // the second because none was running.
    EXPECT_EQ(protocolos.Ordenes, (TOrdenes{{9, {}}, {9, {}}}));
    EXPECT_FALSE(v->Comanda_Pendiente(1012, nullptr));
}

TEST_F(VisorFlota, RemovingAMobileByName)
{
    TVolGPS& t = Nuevo_Track("vivo.trk");
    Flota().moviles.push_back(std::make_unique<TMovilPrueba>("Pilot", &t));
    Flota().moviles.push_back(std::make_unique<TMovilPrueba>("Other", nullptr));

    v->Quita_Movil_Nombre("nobody");
    EXPECT_EQ(Flota().moviles.size(), 2u);
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);

    // Matches the mobile named "Pilot": case does not count. Its track leaves the flights with it,
    // so t must not be used from here on.
    v->Quita_Movil_Nombre("PILOT");
    ASSERT_EQ(Flota().moviles.size(), 1u);
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 0);
    DString nombre;
    Flota().moviles[0]->Retorna_Nombre(nombre);
    EXPECT_STREQ(nombre.c_str(), "Other");
}

} // namespace

namespace {

// A track arriving from a device: only new points repaint, so the repaint's call
// back stops; the view forgets the track at the end.
TEST_F(VisorPrincipal, ArrivingTrackRepaintsOnlyForNewPoints)
{
    // In none of the viewer's sets and without a parent: the viewer reaches it through
    // Track_Descarga alone.
    TVolGPS t(nullptr);
    auto punto = [&t](float lat) {
        auto* p = new TPuntVol(&t);
        p->Posicion = TPuntoCoord(2.0f, lat);
        t.Anyadir_Punto(p, -1, false);
    };
    // Passed by reference: the viewer writes here how many points it has drawn and compares it at
    // the next call.
    int dibujados = 0;
    punto(41.0f);
    // One point is not yet drawn, and the count stays 0 until the second arrives.
    v->Pinta_Track_Descarga(t, dibujados);
    EXPECT_EQ(dibujados, 0);
    int repintados = v->Vista.Repintados;
    punto(41.001f);
    v->Pinta_Track_Descarga(t, dibujados);
    EXPECT_EQ(dibujados, 2);
    EXPECT_GT(v->Vista.Repintados, repintados);
    EXPECT_EQ(v->Track_Descarga, &t);
    repintados = v->Vista.Repintados;
    v->Pinta_Track_Descarga(t, dibujados);
    EXPECT_EQ(v->Vista.Repintados, repintados);
    // Needed before t goes out of scope, as the viewer would keep a pointer to a local object.
    v->Fin_Track_Descarga();
    EXPECT_GT(v->Vista.Repintados, repintados);
    EXPECT_EQ(v->Track_Descarga, nullptr);
}

} // namespace
