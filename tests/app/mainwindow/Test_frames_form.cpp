// The main form's side frames: the warnings frame docked by warnings in prototype
// mode with its menu over the sink's lists, and the docking messages and closers.
#include "common/Form_prueba.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Formularios_graficas.h"
#include "app/mainwindow/Formularios_lista_moviles.h"
#include "app/mainwindow/Formularios_visor_campos.h"
#include "app/mainwindow/Frame_alojado.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_cjto_frames.h"
#include "app/mainwindow/Unit_frame_warnings.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Moving_map_visor.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Modo_prototipo.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "base/Warnings.h"
#include "common/Visor_sin_ventana.h"
#include "platform/ui/Mensajes_ventana.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QHelpEvent>
#include <QListWidget>
#include <QPointer>
#include <QToolTip>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

// Outside any namespace: the class name is the key of its stored placement.
class TFrame_Prueba_Form : public TFrameAlojado {
public:
    // What Puede_Cerrar answers. It can be changed from outside, so a test can refuse the close
    // first and allow it later on the same frame.
    bool cierra = true;
    bool Puede_Cerrar() override { return cierra; }
};

// A frame that answers the main form's hint question as told and counts the asks.
class TFrame_Prueba_Hint : public TFrameAlojado {
public:
    // The text pointer is kept as it comes, without a copy, so the characters must outlive the
    // frame. The string literals passed by the tests do.
    TFrame_Prueba_Hint(bool responde, const char* texto) : responde_(responde), texto_(texto) {}
    bool Texto_Ayuda(DString& texto, QWidget*) override
    {
        // The ask is counted before the answer is known, so a frame that declines counts as asked
        // too. The hint test reads the order of the questions from these counts.
        ++preguntas;
        texto = texto_;
        return responde_;
    }
    int preguntas = 0;

private:
    bool responde_;
    const char* texto_;
};

// A graphs frame that records the flight it was activated for.
class TFrame_Prueba_Graficas : public TFrameGraficasBase {
public:
    bool Activa(TVolGPS* vol, TVisor_ZarvoGPS&) override
    {
        activado = true;
        // The parameter hides the field of the same name, so without "this->" the field would keep
        // its null.
        this->vol = vol;
        return true;
    }
    void Repintate() override {}
    void Reinicia() override {}
    void Pon_Tiempo_Actual(const TTempsUTC&) override {}
    void Quita_Marca_Tiempo() override {}
    void Muestra_Punto_Senyalado(TElementoGPS*, int) override {}
    bool activado = false;
    TVolGPS* vol = nullptr;
};

// Data-field panel with nothing in it: the tests look at whether it is open, on which side and
// under what title, so it ignores the data it is given.
class TFrame_Prueba_Campos : public TFrameVisorCamposBase {
public:
    void Inicializa(TDatos_ZarvoGPS*) override {}
    void Actualiza() override {}
};

namespace {

// Gives each test a newly created main form. A test puts its frame into a slot of
// Frames_Laterales, hands it to the frame manager with Muestra_Frame and then drives it by posted
// messages or by command numbers. The slot and the manager are separate records of the same frame,
// which is why many tests check both after a close.
class FramesForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        form_ = std::make_unique<TAForm_Pentaloc>();
        // A fatal failure here makes gtest skip the test's body, so the tests can use the form
        // without checking it again. TearDown still runs.
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    }
    void TearDown() override
    {
        // The form goes first, while the settings it was created with still exist; the global
        // settings are destroyed last.
        form_.reset();
        // Prototype mode is global and would carry over into the next test. Switching it off here
        // also covers a test that an ASSERT ended early.
        Pon_Modo_Prototipo(false);
        Destruye_Config_Global();
    }
    // Delivers what has been posted to the form and nothing else, without running an event loop.
    // Until this call a posted message has had no effect.
    void Atiende() { QCoreApplication::sendPostedEvents(form_.get()); }
    // Posts one frame message and delivers it at once, so its effect can be checked as soon as the
    // call returns. The frame travels as a plain number in the first parameter, and the second
    // depends on the message, such as the side for a docking.
    void Posta(unsigned numero, QWidget* frame, intptr_t param2)
    {
        ui::Posta_Mensaje(form_.get(), numero, reinterpret_cast<intptr_t>(frame), param2);
        Atiende();
    }
    // The stored placement of a frame class, read from the "FramePos" section under the class
    // name. An empty string means that no entry was found.
    std::string Posicion(const char* clase)
    {
        DString v;
        return ConfigGPS->Lee_Valor(v, "FramePos", clase) ? v.Std() : std::string();
    }

    std::unique_ptr<TAForm_Pentaloc> form_;
};

TEST_F(FramesForm, APrototypeWarningDocksTheWarningsFrameAtTheBottom)
{
    Pon_Modo_Prototipo(true);
    TAForm_Pentaloc::EvAviso(form_.get(), 1001, "first", Aviso_Mensaje);
    TAForm_Pentaloc::EvAviso(form_.get(), 1002, "second", Aviso_Registro);
    // The frame is looked for only after the posted messages have been delivered.
    Atiende();
    TFrame_Warnings* f = form_->Frame_Avisos();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ListBoxWarnings->count(), 2);
    // The newest warning becomes the current line: of the two rows, 0 and 1, it is row 1.
    EXPECT_EQ(f->ListBoxWarnings->currentRow(), 1);
    TGestorFormsPpal& g = form_->Gestor_Frames();
    ASSERT_NE(g.Container(0), nullptr);
    EXPECT_EQ(g.Container_De(f), g.Container(0));
    EXPECT_EQ(g.Container(0)->Titulo(f), DString("Warnings..."));
    // A lower bound and not an exact height, since the panel may be taller than the frame asks
    // for.
    EXPECT_GE(Tamano_Panel(g.Panel(0)).height(), 150) << "the frame asks for 150";

    // Its close goes through 21846 and leaves every side.
    QPointer<TFrame_Warnings> vigila(f);
    // The QPointer turns null when the frame is destroyed, so the check that follows never touches
    // the old object through f.
    Posta(pentaloc::Msg_Cierra_Frame, f, 0);
    EXPECT_TRUE(vigila.isNull());
    EXPECT_EQ(form_->Frame_Avisos(), nullptr);
    EXPECT_EQ(g.Num_Frames(), 0);
    // isVisibleTo answers for the panel relative to the form, so the result does not depend on the
    // form being on the screen.
    EXPECT_FALSE(g.Panel(0)->isVisibleTo(form_.get()));
}

TEST_F(FramesForm, DockMessageStoresTheSideAndVerticalPositionOnlyForDataFields)
{
    struct Caso {
        TAForm_Pentaloc::TFrameLateral ranura;
        int lado;
        // The expected Vertical_Position after docking, starting from false.
        bool vertical;
    };
    // Data fields docked on side 2 set the vertical position, and on side 0 they leave it off. The
    // photo list on side 1 shows that another frame docked elsewhere does not set it.
    const Caso casos[] = {{TAForm_Pentaloc::Frame_Visor_Campos, 2, true},
                          {TAForm_Pentaloc::Frame_Visor_Campos, 0, false},
                          {TAForm_Pentaloc::Frame_Lista_Fotos, 1, false}};
    for (const Caso& c : casos) {
        // Reset for each case; otherwise the true left by the first case would still be there when
        // the second expects false.
        ConfigGPS->Vertical_Position = false;
        auto* f = new TFrame_Prueba_Form;
        form_->Frames_Laterales[c.ranura] = f;
        // The frame starts on side 0 in each case, and the message then moves it to the side under
        // test. For the second case that is the side it is already on.
        form_->Muestra_Frame(f, 0, "Frame", true);
        Posta(pentaloc::Msg_Acopla_Frame, f, c.lado);
        EXPECT_EQ(form_->Gestor_Frames().Container_De(f), form_->Gestor_Frames().Container(c.lado));
        // The side is the first number of the entry: docking on side 2 stores "2,0,0,300,300,0".
        // The three cases share one key because they use the same class, so each docking must
        // replace the entry of the one before.
        EXPECT_EQ(Posicion("TFrame_Prueba_Form"), std::to_string(c.lado) + ",0,0,300,300,0");
        EXPECT_EQ(bool(ConfigGPS->Vertical_Position), c.vertical) << c.lado;
        // Closing by slot must also empty the slot, or the next case and the form's own end would
        // find a pointer to a closed frame.
        form_->Cierra_Frame_Lateral(c.ranura);
        EXPECT_EQ(form_->Frames_Laterales[c.ranura], nullptr);
    }
}

TEST_F(FramesForm, FloatAndDockAgainByMessages)
{
    auto* f = new TFrame_Prueba_Form;
    form_->Frames_Laterales[TAForm_Pentaloc::Frame_Listas] = f;
    form_->Muestra_Frame(f, 0, "Lists", false);
    // Floating needs a position besides the frame and the flag, so the point goes along as a
    // payload created for this one message.
    ui::Posta_Mensaje(form_.get(), pentaloc::Msg_Flota_Frame, reinterpret_cast<intptr_t>(f), 1,
                      ui::Nueva_Carga(QPoint(40, 30)));
    Atiende();
    TGestorFormsPpal& g = form_->Gestor_Frames();
    TFormFlotante* v = g.Flotante_De(f);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Titulo, DString("Lists"));
    // The floating window keeps the side the frame came from. The dock command below gives no
    // side, and the frame still returns to container 0.
    EXPECT_EQ(v->Lado_Acople, 0);
    EXPECT_EQ(g.Container(0)->Num_Frames(), 0);
    // The window's own menu command does the docking through a message to the form, so the result
    // is checked after Atiende.
    v->Comando_Sistema(TFormFlotante::Item_Acoplar);
    Atiende();
    EXPECT_EQ(g.Container_De(f), g.Container(0));
    EXPECT_EQ(g.Num_Flotantes(), 0);
    // A message for a frame that went is dropped.
    form_->Cierra_Listas();
    // After Cierra_Listas the pointer f serves only as a number in the message; the test does not
    // use the object behind it. A frame count of zero shows that neither message brought anything
    // back.
    Posta(pentaloc::Msg_Acopla_Frame, f, 1);
    Posta(pentaloc::Msg_Flota_Frame, f, 0);
    EXPECT_EQ(g.Num_Frames(), 0);
}

TEST_F(FramesForm, CloseFramesKeepsTheKeptOneAndStopsAtARunningTransfer)
{
    using F = TAForm_Pentaloc;
    // Opens a frame in the given slot on side 1 and returns it, so the test can keep it or change
    // its answer to the close question.
    auto abre = [&](F::TFrameLateral r) {
        auto* f = new TFrame_Prueba_Form;
        form_->Frames_Laterales[r] = f;
        form_->Muestra_Frame(f, 1, "F", false);
        return f;
    };
    TFrame_Prueba_Form* lista = abre(F::Frame_Lista_Puntos);
    abre(F::Frame_Graficas);
    // The second argument names the frame to keep. The call still reports success, because a kept
    // frame is not a frame that refused.
    EXPECT_TRUE(form_->Cierra_Frames(nullptr, lista));
    EXPECT_EQ(form_->Frames_Laterales[F::Frame_Graficas], nullptr);
    EXPECT_EQ(form_->Frames_Laterales[F::Frame_Lista_Puntos], lista);

    TFrame_Prueba_Form* progreso = abre(F::Frame_Progreso);
    // The frame in the progress slot now refuses to close, as it would during a transfer.
    progreso->cierra = false;
    abre(F::Frame_Graficas);
    // The frames are closed in slot order and the first refusal ends the pass. The graphs come
    // before the progress slot and are gone; the points list comes after it and stays open
    // although nothing asked to keep it.
    EXPECT_FALSE(form_->Cierra_Frames());
    EXPECT_EQ(form_->Frames_Laterales[F::Frame_Lista_Puntos], lista) << "frames after the transfer stay";
    EXPECT_EQ(form_->Frames_Laterales[F::Frame_Graficas], nullptr) << "frames before it close";
    // Once the refusal is lifted, a second pass closes what the first one left, so a stopped pass
    // can simply be repeated.
    progreso->cierra = true;
    EXPECT_TRUE(form_->Cierra_Frames());
    // The slots and the frame manager must agree: no pointer remains in a slot and no frame in a
    // container.
    for (TFrameAlojado* f : form_->Frames_Laterales) EXPECT_EQ(f, nullptr);
    EXPECT_EQ(form_->Gestor_Frames().Num_Frames(), 0);
}

TEST_F(FramesForm, HintsComeFromTheFirstOpenFrameThatAnswers)
{
    using F = TAForm_Pentaloc;
    QWidget control;
    control.setToolTip("own hint");
    // Asks for a hint as the mouse resting on the control would: a ToolTip event goes through the
    // form's event filter. True means that the form dealt with it; false leaves the event to the
    // control. The call is made through QObject, where eventFilter is public, and still reaches
    // the form's override.
    auto hint = [&] {
        QHelpEvent evento(QEvent::ToolTip, QPoint(1, 1), QPoint(10, 10));
        return static_cast<QObject*>(form_.get())->eventFilter(&control, &evento);
    };
    auto* propiedades = new TFrame_Prueba_Hint(true, "the grid's hint");
    form_->Frames_Laterales[F::Frame_Propiedades] = propiedades;
    EXPECT_TRUE(hint());
    EXPECT_EQ(QToolTip::text().toStdString(), "the grid's hint");
    // A frame that does not answer passes the question on.
    auto* arbol = new TFrame_Prueba_Hint(false, "");
    form_->Frames_Laterales[F::Frame_Arbol_Datos] = arbol;
    EXPECT_TRUE(hint());
    EXPECT_EQ(arbol->preguntas, 1);
    // Two asks are the first hint and this one. The data tree was asked before the properties and
    // declined, so the question went on to them.
    EXPECT_EQ(propiedades->preguntas, 2);
    // The graphs answer with no text: the control keeps its own hint and no frame
    // after them is asked.
    auto* graficas = new TFrame_Prueba_Hint(true, "");
    form_->Frames_Laterales[F::Frame_Graficas] = graficas;
    // An answer with empty text still ends the search, but the event is not taken, so Qt can show
    // the control's own tooltip. The unchanged counts below prove that the later frames were not
    // asked.
    EXPECT_FALSE(hint());
    EXPECT_EQ(graficas->preguntas, 1);
    EXPECT_EQ(arbol->preguntas, 1);
    EXPECT_EQ(propiedades->preguntas, 2);
    // These frames were put into the slots without Muestra_Frame, so the frame manager does not
    // know them. The test deletes them itself and empties the slots, so that the form does not
    // meet dangling pointers when it is destroyed.
    for (F::TFrameLateral cual : {F::Frame_Propiedades, F::Frame_Arbol_Datos, F::Frame_Graficas}) {
        delete form_->Frames_Laterales[cual];
        form_->Frames_Laterales[cual] = nullptr;
    }
}

TEST_F(FramesForm, TheGraphsOfATrackComeToTheFrontAndARoutesOpenInTheGraphsWindow)
{
    using F = TAForm_Pentaloc;
    // The installed maker gives the form the recording frame instead of the real graphs. It stays
    // installed beyond the form, so it is taken out again at the end of the test.
    Instala_Frame_Graficas([](QWidget*) -> TFrameGraficasBase* { return new TFrame_Prueba_Graficas; });
    // Static, so that the lambda below can write to it without a capture.
    static TElementoGPS* en_ventana = nullptr;
    Instala_Ventana_Graficas([](TTrackRutaBase& e, TVisor_ZarvoGPS&, QWidget*) { en_ventana = &e; });
    TVisor_ZarvoGPS& v = *form_->Visor();
    auto* track = new TVolGPS(&v.Vuelos);
    v.Vuelos.Anyadir(track, -1);
    auto* ruta = new TRuta(&v.Rutas);
    ruta->Anyade_Punto(TPuntoCoord(6.0f, 45.0f), nullptr);
    v.Rutas.Anyadir_Ruta(ruta, -1);
    // Another frame holds the bottom panel first.
    auto* listas = new TFrame_Prueba_Form;
    form_->Frames_Laterales[F::Frame_Listas] = listas;
    form_->Muestra_Frame(listas, 0, "Lists", false);
    // The graph commands take no object of their own. They work on the selected one, so the
    // selection has to come first.
    v.Pon_Objeto_Seleccionado(track);
    form_->Ejecuta_Comanda(755, nullptr, 0);
    // The cast also checks that the frame came from the maker installed above and not from
    // elsewhere.
    auto* g = dynamic_cast<TFrame_Prueba_Graficas*>(form_->Frames_Laterales[F::Frame_Graficas]);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->vol, track);
    TGestorFormsPpal& gestor = form_->Gestor_Frames();
    EXPECT_EQ(gestor.Container_De(g), gestor.Container(0));
    // Both frames are docked on panel 0, where one tab hides the other. Opening the graphs must
    // bring their tab to the front, or the command would seem to do nothing.
    EXPECT_TRUE(gestor.Es_Frame_Visible(g)) << "the graphs' tab is in front";
    EXPECT_FALSE(gestor.Es_Frame_Visible(listas));
    // The same command again keeps the frame; the one for all flights closes it.
    form_->Ejecuta_Comanda(755, nullptr, 0);
    // The same pointer means that the frame was kept and not closed and built again.
    EXPECT_EQ(form_->Frames_Laterales[F::Frame_Graficas], g);
    form_->Ejecuta_Comanda(703, nullptr, 0);
    EXPECT_EQ(form_->Frames_Laterales[F::Frame_Graficas], nullptr);
    v.Pon_Objeto_Seleccionado(ruta);
    form_->Ejecuta_Comanda(865, nullptr, 0);
    // For a route the graphs go to the separate window, which is handed the route itself.
    EXPECT_EQ(en_ventana, ruta);
    form_->Cierra_Listas();
    Instala_Frame_Graficas(nullptr);
    Instala_Ventana_Graficas(nullptr);
}

// Tests the warnings frame directly over a sink, without the main form. The codes that get through
// the sink are collected in llegados_, apart from the lines added to the frame by hand, so a test
// can tell what the list shows from what the sink lets pass.
class WarningsFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        App_Prueba();
        Crea_Config_Global();
        // Empties the stored breakpoint codes before the sink is built, because the tests compare
        // the whole list and codes left in the settings would appear in it.
        ConfigGPS->Escribe_Valor("Debug", "BreakpointWarnings", "");
        sink_ = std::make_unique<TCallbackWarningsZarvoGPS>();
        // The callback is a captureless function, so the fixture is passed as the untyped pointer
        // and cast back inside.
        sink_->Pon_Callback(
            [](void* yo, int32_t codigo, const char*, int32_t) { static_cast<WarningsFrame*>(yo)->llegados_.push_back(codigo); },
            this);
        frame_ = std::make_unique<TFrame_Warnings>(nullptr, sink_.get());
    }
    void TearDown() override
    {
        // The frame was given a raw pointer to the sink, so it has to go before the sink does.
        frame_.reset();
        sink_.reset();
        Destruye_Config_Global();
    }
    // The codes of the listed lines from top to bottom. Each line carries its code as item data
    // under Qt::UserRole, so the check does not depend on how the text is written.
    std::vector<int> Codigos() const
    {
        std::vector<int> r;
        for (int i = 0; i < frame_->ListBoxWarnings->count(); ++i)
            r.push_back(frame_->ListBoxWarnings->item(i)->data(Qt::UserRole).toInt());
        return r;
    }

    std::unique_ptr<TCallbackWarningsZarvoGPS> sink_;
    std::unique_ptr<TFrame_Warnings> frame_;
    std::vector<int> llegados_;
};

TEST_F(WarningsFrame, IgnoreRemovesEveryLineOfTheCodeAndLaterWarnings)
{
    frame_->Anyadir_Aviso(1001, "a");
    frame_->Anyadir_Aviso(1002, "b");
    frame_->Anyadir_Aviso(1001, "c");
    frame_->ListBoxWarnings->setCurrentRow(0);
    // The selected line is row 0 with code 1001. Ignoring works on the code and not on the line,
    // so row 2 goes as well and only 1002 remains.
    frame_->MenuIgnorarClick();
    EXPECT_EQ(Codigos(), std::vector<int>{1002});
    // These two go straight into the sink and not through the list. Only 1002 reaches the
    // callback, so the ignored code is held back by the sink itself.
    sink_->Aviso(1001, "later", Aviso_Mensaje);
    sink_->Aviso(1002, "later", Aviso_Mensaje);
    EXPECT_EQ(llegados_, std::vector<int>{1002});
}

TEST_F(WarningsFrame, BreakpointTwiceLeavesTheListWithoutTheCode)
{
    frame_->Anyadir_Aviso(13001, "a");
    frame_->Anyadir_Aviso(14001, "b");
    frame_->ListBoxWarnings->setCurrentRow(0);
    frame_->MenuDebugNextTimeClick();
    frame_->ListBoxWarnings->setCurrentRow(1);
    frame_->MenuDebugNextTimeClick();
    // Opening the menu sets the check mark for the selected line. Row 1 holds 14001, which was
    // just added to the breakpoints.
    frame_->ListBoxWarningsContextPopup();
    EXPECT_TRUE(frame_->MenuDebugNextTime->isChecked());
    DString guardado;
    ASSERT_TRUE(ConfigGPS->Lee_Valor(guardado, "Debug", "BreakpointWarnings"));
    // The codes are stored in the order they were chosen, each followed by a comma, including the
    // last.
    EXPECT_STREQ(guardado.c_str(), "13001,14001,");
    // The same entry takes the code out again: with row 1 still selected, "13001,14001," becomes
    // "13001,".
    frame_->MenuDebugNextTimeClick();
    frame_->ListBoxWarningsContextPopup();
    EXPECT_FALSE(frame_->MenuDebugNextTime->isChecked());
    // A second settings object reads the file again, which shows that the change reached the disk
    // and not just the settings in memory.
    TConfigBase releido(ConfigGPS->Nombre_Fichero());
    ASSERT_TRUE(releido.Lee_Valor(guardado, "Debug", "BreakpointWarnings"));
    EXPECT_STREQ(guardado.c_str(), "13001,");
}

TEST_F(WarningsFrame, WithoutASelectedLineOnlyClearAllActs)
{
    frame_->Anyadir_Aviso(1001, "a");
    frame_->Anyadir_Aviso(1002, "b");
    // In Qt this clears the selection but keeps the current row, so the menu must go by the
    // selected line; going by the current row would act on a line that no longer looks chosen.
    frame_->ListBoxWarnings->clearSelection();
    // Set by hand to the state that the popup would clear if it treated the missing line as one
    // without a breakpoint.
    frame_->MenuDebugNextTime->setChecked(true);
    frame_->ListBoxWarningsContextPopup();
    EXPECT_TRUE(frame_->MenuDebugNextTime->isChecked()) << "the mark stays as it was";
    // A known text on the clipboard shows whether the copy below wrote anything, even an empty
    // string.
    QApplication::clipboard()->setText("before");
    frame_->MenuQuitarClick();
    frame_->MenuIgnorarClick();
    frame_->MenuDebugNextTimeClick();
    frame_->MenuCopyClick();
    EXPECT_EQ(Codigos(), (std::vector<int>{1001, 1002}));
    EXPECT_TRUE(sink_->Lista_Break().empty());
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    frame_->MenuClearAllClick();
    EXPECT_TRUE(Codigos().empty());

    frame_->Anyadir_Aviso(7, "copied line");
    // No row is chosen here first: adding a warning selects its line, so copy and remove work on
    // it directly.
    frame_->MenuCopyClick();
    EXPECT_EQ(QApplication::clipboard()->text(), "copied line");
    frame_->MenuQuitarClick();
    EXPECT_TRUE(Codigos().empty());
}

} // namespace

namespace {

TEST_F(FramesForm, AMaximisedContainerTakesTheWindowAndGivesItBack)
{
    auto* f = new TFrame_Prueba_Form;
    form_->Frames_Laterales[TAForm_Pentaloc::Frame_Listas] = f;
    form_->Muestra_Frame(f, 0, "Lists", false);
    TGestorFormsPpal& g = form_->Gestor_Frames();
    // The same call maximises the container and restores it, so the second call below must bring
    // back the layout from before.
    g.Container(0)->Conmuta_Maximizado();
    Atiende();
    EXPECT_EQ(g.Panel_Maximizado(), g.Panel(0));
    // A maximised side panel takes the place of the map, so the map's panel is hidden while it
    // lasts.
    EXPECT_FALSE(form_->Panel_Map()->isVisibleTo(form_.get()));
    EXPECT_TRUE(g.Panel(0)->isVisibleTo(form_.get()));
    g.Container(0)->Conmuta_Maximizado();
    Atiende();
    EXPECT_EQ(g.Panel_Maximizado(), nullptr);
    EXPECT_TRUE(form_->Panel_Map()->isVisibleTo(form_.get()));
    EXPECT_TRUE(g.Panel(0)->isVisibleTo(form_.get()));
    form_->Cierra_Listas();
}

} // namespace

namespace {

TEST_F(FramesForm, DockedAndFloatingFramesGoWithTheForm)
{
    QPointer<TFrame_Prueba_Form> acoplado = new TFrame_Prueba_Form;
    QPointer<TFrame_Prueba_Form> flotante = new TFrame_Prueba_Form;
    form_->Frames_Laterales[TAForm_Pentaloc::Frame_Listas] = acoplado;
    form_->Frames_Laterales[TAForm_Pentaloc::Frame_Media] = flotante;
    form_->Muestra_Frame(acoplado, 1, "Docked", false);
    form_->Muestra_Frame(flotante, 3, "Floating", false);
    TDatosFrame d;
    d.ancho = d.alto = 100;
    // The second frame is moved into a floating window, so that the form's end is checked both for
    // a frame inside it and for one in a window of its own.
    form_->Gestor_Frames().Flota_Frame(flotante, d);
    // The form is destroyed here and not in TearDown, so the pointers can be looked at afterwards.
    // The second reset in TearDown finds nothing to do.
    form_.reset();
    EXPECT_TRUE(acoplado.isNull());
    EXPECT_TRUE(flotante.isNull());
}

// A fleet that only gives numbers: it reports real time as active and n_ mobiles, but returns null
// for each of them. That is enough for commands that decide by the count or by the followed index.
class FlotaDeMoviles : public TInterfazFlota {
public:
    FlotaDeMoviles(TDatos_ZarvoGPS* d, int n) : TInterfazFlota(d), n_(n) {}
    bool Tiempo_Real_Activo() override { return true; }
    int Num_Moviles() override { return n_; }
    TInterfazMovil* Movil(int) override { return nullptr; }
    int Movil_Seguido() override { return seguido; }
    // Index of the followed mobile; the grid test uses -1 for a fleet that follows none.
    int seguido = 0;
    void Pinta(IDC_ZarvoGPS&) override {}
    void Para_Tiempo_Real(IDC_ZarvoGPS*) override {}

private:
    int n_;
};

// The data-field panel the form makes is the test's.
void Instala_Panel_Prueba()
{
    // The maker stays installed after the call, so a test that uses this must install nullptr
    // before it ends.
    Instala_Frame_Visor_Campos([](QWidget* padre) -> TFrameVisorCamposBase* {
        auto* f = new TFrame_Prueba_Campos;
        f->setParent(padre);
        return f;
    });
}

TEST_F(FramesForm, DataFieldCommandDocksTheMobilesGridOnlyForAFleetAndClosesBoth)
{
    Instala_Panel_Prueba();
    TCallbacksListaMoviles callbacks;
    // The maker keeps the callbacks the form hands to the grid, so the test can later act as the
    // user choosing a line. It refers to a local variable and must be removed before the test
    // returns.
    Crea_Lista_Moviles() = [&callbacks](QWidget* padre, TVisor_ZarvoGPS&, const TCallbacksListaMoviles& c) -> TFrameAlojado* {
        callbacks = c;
        auto* f = new TFrame_Prueba_Form;
        f->setParent(padre);
        return f;
    };
    TVisorSinVentana visor;
    form_->Pon_Visor(&visor);
    // References to the slots and not copies of the pointers, so panel and grid show the current
    // state after each command.
    auto& panel = form_->Frames_Laterales[TAForm_Pentaloc::Frame_Visor_Campos];
    auto& grid = form_->Frames_Laterales[TAForm_Pentaloc::Frame_Lista_Moviles];
    // One mobile opens the data-field panel alone; two open the grid as well. The second 223
    // closes whatever the first one opened.
    for (int moviles : {1, 2}) {
        visor.Flota = std::make_unique<FlotaDeMoviles>(&visor, moviles);
        form_->Ejecuta_Comanda(223, nullptr, 0);
        EXPECT_NE(panel, nullptr) << moviles;
        EXPECT_EQ(grid != nullptr, moviles > 1) << moviles;
        if (grid) {
            TGestorFormsPpal& g = form_->Gestor_Frames();
            EXPECT_EQ(g.Container_De(grid), g.Container(Lado_Inferior));
            EXPECT_EQ(g.Container_De(grid)->Titulo(grid), DString("List of Mobiles"));
        }
        form_->Ejecuta_Comanda(223, nullptr, 0);
        EXPECT_EQ(panel, nullptr);
        EXPECT_EQ(grid, nullptr);
    }
    // A mobile chosen in the grid while the fleet follows one: the panel closed by
    // itself opens again beside the grid, an open 3-D view is told to follow it; the
    // properties go to the mobile.
    int seguimientos_3d = 0;
    Hook_Sigue_Movil_3D() = [&seguimientos_3d] { ++seguimientos_3d; };
    auto flota = std::make_unique<FlotaDeMoviles>(&visor, 2);
    // The viewer takes ownership of the fleet on the next line, so a reference is kept to change
    // the followed mobile later.
    FlotaDeMoviles& moviles = *flota;
    visor.Flota = std::move(flota);
    form_->Ejecuta_Comanda(223, nullptr, 0);
    ASSERT_TRUE(callbacks.elegido && callbacks.propiedades);
    TFrameAlojado* primer_grid = grid;
    form_->Cierra_Frame_Lateral(TAForm_Pentaloc::Frame_Visor_Campos);
    // With no mobile followed, the choice neither reopens the panel nor calls the 3-D hook.
    moviles.seguido = -1;
    callbacks.elegido();
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(seguimientos_3d, 0);
    moviles.seguido = 1;
    callbacks.elegido();
    EXPECT_NE(panel, nullptr);
    EXPECT_EQ(seguimientos_3d, 1);
    Hook_Sigue_Movil_3D() = nullptr;
    // The same pointer as before: only the closed panel was opened again, while the grid stayed.
    EXPECT_EQ(grid, primer_grid);
    TBaliza movil(nullptr);
    callbacks.propiedades(&movil);
    EXPECT_EQ(visor.Seleccionado, &movil);
    // The selected mobile is a local object of this test, so the selection is cleared before it
    // goes out of scope.
    visor.Seleccionado = nullptr;
    form_->Ejecuta_Comanda(223, nullptr, 0);
    EXPECT_EQ(grid, nullptr);
    // The grid alone open: the command closes it and opens nothing.
    grid = new TFrame_Prueba_Form;
    form_->Muestra_Frame(grid, Lado_Inferior, "List of Mobiles", false);
    form_->Ejecuta_Comanda(223, nullptr, 0);
    EXPECT_EQ(grid, nullptr);
    EXPECT_EQ(panel, nullptr);
    // The viewer is local too, so the form lets go of it before it is destroyed.
    form_->Pon_Visor(nullptr);
    Instala_Frame_Visor_Campos(nullptr);
    Crea_Lista_Moviles() = nullptr;
}

// A fleet whose ports run as the commands start and stop them, and whose removed
// mobiles are noted.
class FlotaDePuertos : public FlotaDeMoviles {
public:
    // One mobile, which keeps the grid closed in the port test.
    FlotaDePuertos(TDatos_ZarvoGPS* d) : FlotaDeMoviles(d, 1) {}
    // Real time lasts as long as at least one port runs, so it ends only when the last one stops.
    bool Tiempo_Real_Activo() override { return !vivos.empty(); }
    bool Tiempo_Real_En_Puerto(int p) override { return vivos.count(p) > 0; }
    // The comma expression inserts the port and then returns true, also when the port was already
    // in the set.
    bool Arranca_Tiempo_Real_Puerto(int p, TEventoDatos*) override { return vivos.insert(p), true; }
    void Para_Tiempo_Real_Puerto(IDC_ZarvoGPS&, int p) override { vivos.erase(p); }
    void Quita_Movil(TInterfazMovil* m) override { quitados.push_back(m); }
    std::set<int> vivos;
    std::vector<TInterfazMovil*> quitados;
};

// The first GPS (201, and 237 alike) and the second (242) each start and stop their
// own port and open the live panel without the grid; the panel closes with the last
// reading. The second GPS needs its port settings: without them it says so.
TEST_F(FramesForm, TheFirstAndSecondGPSRunTheirOwnPortsAndTheLastToStopClosesThePanel)
{
    Instala_Panel_Prueba();
    static std::vector<std::string> mensajes;
    // The vector is static for the captureless lambda and so outlives the test; it is emptied in
    // case the test runs more than once.
    mensajes.clear();
    Instala_Mensaje_Estilo(
        [](void*, const char* texto, const char*, int, int) {
            mensajes.emplace_back(texto);
            return 1;
        },
        nullptr);
    TVisorSinVentana visor;
    form_->Pon_Visor(&visor);
    auto flota = std::make_unique<FlotaDePuertos>(&visor);
    FlotaDePuertos& f = *flota;
    visor.Flota = std::move(flota);
    auto& panel = form_->Frames_Laterales[TAForm_Pentaloc::Frame_Visor_Campos];
    auto& grid = form_->Frames_Laterales[TAForm_Pentaloc::Frame_Lista_Moviles];
    TConfigPuertos& puertos = ConfigGPS->Puertos;
    while (puertos.Existe(1)) puertos.Elimina(1);
    // Port settings 1 have been removed, so the command for the second GPS only shows its message:
    // no port starts and no panel opens.
    form_->Ejecuta_Comanda(242, nullptr, 0);
    EXPECT_EQ(mensajes, std::vector<std::string>{"You need to confugurate a second serial conection"});
    EXPECT_TRUE(f.vivos.empty());
    EXPECT_EQ(panel, nullptr);
    puertos.Inserta(new TConfigPuerto(ConfigGPS), 1);
    // Each step toggles one port: 237 starts port 0, 242 adds port 1, 201 stops port 0 and leaves
    // {1}, 201 starts it again, 242 stops port 1, and 237 stops port 0. Only then is the set empty
    // and the panel closed.
    struct Paso {
        int id;
        std::set<int> vivos;
    } pasos[] = {{237, {0}}, {242, {0, 1}}, {201, {1}}, {201, {0, 1}}, {242, {0}}, {237, {}}};
    for (const Paso& p : pasos) {
        form_->Ejecuta_Comanda(p.id, nullptr, 0);
        EXPECT_EQ(f.vivos, p.vivos) << p.id;
        EXPECT_EQ(panel != nullptr, !p.vivos.empty()) << p.id;
        EXPECT_EQ(grid, nullptr) << p.id;
    }
    // Still the one message from before the settings existed; none of the six steps added another.
    EXPECT_EQ(mensajes.size(), 1u);
    puertos.Elimina(1);
    Instala_Mensaje_Estilo(nullptr, nullptr);
    form_->Pon_Visor(nullptr);
    Instala_Frame_Visor_Campos(nullptr);
}

// 281: the selected mobile leaves the fleet and the selection; any other selection
// removes nothing.
TEST_F(FramesForm, RemovingTheSelectedMobile)
{
    // The smallest mobile that can be selected: it has neither a track nor a position mark.
    struct TMovil : TInterfazMovil {
        TMovil() : TInterfazMovil(nullptr) {}
        TVolGPS* Track() override { return nullptr; }
        TBaliza* Baliza_Posicion() override { return nullptr; }
    } movil;
    TVisorSinVentana visor;
    form_->Pon_Visor(&visor);
    auto flota = std::make_unique<FlotaDePuertos>(&visor);
    FlotaDePuertos& f = *flota;
    visor.Flota = std::move(flota);
    TBaliza baliza(nullptr);
    // A selected object that is not a mobile of a fleet, so the command must leave the fleet
    // alone.
    visor.Seleccionado = &baliza;
    form_->Ejecuta_Comanda(281, nullptr, 0);
    EXPECT_TRUE(f.quitados.empty());
    visor.Seleccionado = &movil;
    form_->Ejecuta_Comanda(281, nullptr, 0);
    // The fleet was asked to remove this very object, once. It only notes the pointer and frees
    // nothing, which matters because the mobile is a local variable.
    EXPECT_EQ(f.quitados, std::vector<TInterfazMovil*>{&movil});
    EXPECT_EQ(visor.Seleccionado, nullptr);
    form_->Pon_Visor(nullptr);
}

// 115 turns the open data-field panel between the bottom and the left side and
// stores the way in "Vertical_Position"; with the panel closed nothing changes.
TEST_F(FramesForm, VerticalPositionDocksTheOpenDataFieldPanelAgain)
{
    Instala_Panel_Prueba();
    TVisorSinVentana visor;
    visor.Flota = std::make_unique<FlotaDeMoviles>(&visor, 1);
    form_->Pon_Visor(&visor);
    ConfigGPS->Vertical_Position = false;
    form_->Ejecuta_Comanda(115, nullptr, 0);
    EXPECT_FALSE(ConfigGPS->Vertical_Position) << "no panel";
    form_->Ejecuta_Comanda(223, nullptr, 0);
    auto& panel = form_->Frames_Laterales[TAForm_Pentaloc::Frame_Visor_Campos];
    ASSERT_NE(panel, nullptr);
    TGestorFormsPpal& g = form_->Gestor_Frames();
    // The title is copied before the first move, so a panel docked again under another title would
    // show.
    const DString titulo = g.Container_De(panel)->Titulo(panel);
    // The setting starts as false, so the three commands give true, false and true, which puts the
    // panel on the left, at the bottom and on the left again.
    for (auto [vertical, lado] : {std::pair{true, Lado_Izquierda}, {false, Lado_Inferior}, {true, Lado_Izquierda}}) {
        form_->Ejecuta_Comanda(115, nullptr, 0);
        EXPECT_EQ(bool(ConfigGPS->Vertical_Position), vertical);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(g.Container_De(panel), g.Container(lado)) << vertical;
        EXPECT_EQ(g.Container_De(panel)->Titulo(panel), titulo);
        // The panel is moved and not opened a second time, so the manager still counts one frame.
        EXPECT_EQ(g.Num_Frames(), 1);
    }
    form_->Ejecuta_Comanda(223, nullptr, 0);
    form_->Pon_Visor(nullptr);
    Instala_Frame_Visor_Campos(nullptr);
}

} // namespace
