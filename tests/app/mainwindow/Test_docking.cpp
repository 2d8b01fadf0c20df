// The docking of side frames: stored placements, the docking manager over three
// panels, the frame container's modes and header, the floating window and the modal
// frame window.
#include "platform/ui/Aplicacion_prueba.h"

#include "app/mainwindow/Frame_alojado.h"
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Unit_form_flotante.h"
#include "app/mainwindow/Unit_form_modal_frame.h"
#include "app/mainwindow/Unit_frame_cjto_frames.h"
#include "base/Configuracion.h"
#include "platform/ui/Mensajes_ventana.h"
#include "platform/ui/Monitores.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// A frame with chosen answers, recording what it was told.
class TFrameDePrueba : public TFrameAlojado {
public:
    // No test here sets these, so the frame asks for 0 by 0 and any size that gets stored comes
    // from the docking code, such as the 300 in the left dock test.
    int ancho = 0, alto = 0;
    bool rueda = false;
    // Counts the wheel events that reached this frame, so a test can tell which of two frames took
    // one.
    int ruedas = 0;
    bool Tiene_Rueda() const override { return rueda; }
    bool Rueda_Raton(Qt::KeyboardModifiers, int, const QPoint&) override
    {
        // Claims the event as handled, which is what the wheel test reads back through its output
        // flag.
        ++ruedas;
        return true;
    }
    bool redimensionable = false;
    // Answer to the OK button: 0 lets the modal window close, and 1 keeps it open.
    int respuesta_ok = 0;
    // Codes in order of arrival. Releases are claimed as well but not recorded, so the list holds
    // presses only.
    std::vector<int> teclas;
    // One entry for each recolouring, in order: true for plain colours, false for the normal ones.
    std::vector<bool> colores;
    int Ancho_Preferido() override { return ancho; }
    int Alto_Preferido() override { return alto; }
    bool Quiere_Ventana_Redimensionable() override { return redimensionable; }
    int Acepta_OK() override { return respuesta_ok; }
    void Recolorea(bool planos) override { colores.push_back(planos); }
    bool Tecla_Flotante(bool pulsada, int codigo) override
    {
        if (pulsada) teclas.push_back(codigo);
        return true;
    }
};
// Outside any namespace: the class names are the keys of the stored placements.
class TFrame_Otro final : public TFrameDePrueba {};
// A second class gives a second key. Two TFrame_Otro objects share one stored placement, so a test
// that needs separate entries takes one frame of each class.
class TFrame_Otro_B final : public TFrameDePrueba {};

namespace {

// A settings file of the test's own.
class TConfigPrueba {
public:
    TConfigPrueba()
        : ruta_(std::filesystem::temp_directory_path() / ("zarvo_docking_" + std::to_string(::getpid()) + ".ini")),
          config_(DString(ruta_.c_str()))
    {
    }
    ~TConfigPrueba() { std::filesystem::remove(ruta_); }
    TConfiguracion& Config() { return config_; }
    // Gives the raw text stored for a class name. A missing key and an empty value both come back
    // as an empty string.
    std::string Lee(const char* clave)
    {
        DString v;
        return config_.Lee_Valor(v, "FramePos", clave) ? v.Std() : std::string();
    }
    void Escribe(const char* clave, const char* valor) { config_.Escribe_Valor("FramePos", clave, valor); }

private:
    std::filesystem::path ruta_;
    TConfiguracion config_;
};

// The main form's arrangement: the map between a left and a right panel, over a
// bottom panel.
class Docking : public ::testing::Test {
protected:
    void SetUp() override
    {
        App_Prueba();
        ventana_.resize(1000, 700);
        auto* l = new QVBoxLayout(&ventana_);
        vertical_ = new QSplitter(Qt::Vertical);
        horizontal_ = new QSplitter(Qt::Horizontal);
        izquierda_ = new QWidget;
        mapa_ = new QWidget;
        derecha_ = new QWidget;
        inferior_ = new QWidget;
        // The splitter places widgets in the order they are added, so this list is the order from
        // left to right. It also becomes their parent, and the raw pointers below need no delete.
        for (QWidget* w : {izquierda_, mapa_, derecha_}) horizontal_->addWidget(w);
        vertical_->addWidget(horizontal_);
        vertical_->addWidget(inferior_);
        l->addWidget(vertical_);
        // The side panels start hidden, as in the main form.
        for (QWidget* w : {izquierda_, derecha_, inferior_}) w->hide();
        ventana_.show();
        // The panels go in as bottom, left, right, which matches sides 0, 1 and 2. The manager
        // works on the same settings object that the tests read and write through config_.
        gestor_ = std::make_unique<TGestorFormsPpal>(&ventana_, inferior_, izquierda_, derecha_, &ventana_,
                                                     &config_.Config());
    }
    // Destroys the manager while the panels, the window and the settings it was given still exist.
    void TearDown() override { gestor_.reset(); }

    TConfigPrueba config_;
    QWidget ventana_;
    QSplitter* vertical_ = nullptr;
    QSplitter* horizontal_ = nullptr;
    QWidget *izquierda_ = nullptr, *mapa_ = nullptr, *derecha_ = nullptr, *inferior_ = nullptr;
    std::unique_ptr<TGestorFormsPpal> gestor_;
};

// The fields are side, left, top, width, height and the translucent flag. With five fields the
// flag is false. Writing puts out six, so "2,10,20,400,250" comes back as "2,10,20,400,250,0".
TEST(FramePlacement, AValueNeedsFiveFieldsAndASixthSetsTranslucent)
{
    struct Caso {
        const char* texto;
        bool valida;
        int lado, ancho, alto;
        bool translucido;
        const char* escrito;
    };
    const Caso casos[] = {
        {"2,10,20,400,250", true, 2, 400, 250, false, "2,10,20,400,250,0"},
        {"3,1,2,30,40,1", true, 3, 30, 40, true, "3,1,2,30,40,1"},
        {"3,1,2,30,40,0", true, 3, 30, 40, false, "3,1,2,30,40,0"},
        {"2,10,20,400", false, 0, 0, 0, false, ""},
        {"", false, 0, 0, 0, false, ""},
        {"a,b,c,d,e", false, 0, 0, 0, false, ""},
    };
    for (const Caso& c : casos) {
        TDatosFrame d;
        EXPECT_EQ(Lee_Texto_Posicion(c.texto, d), c.valida) << c.texto;
        // After a refused text only the answer counts; the contents of d are not checked.
        if (!c.valida) continue;
        EXPECT_EQ(d.lado, c.lado) << c.texto;
        EXPECT_EQ(d.ancho, c.ancho) << c.texto;
        EXPECT_EQ(d.alto, c.alto) << c.texto;
        EXPECT_EQ(d.translucido, c.translucido) << c.texto;
        EXPECT_STREQ(Texto_Posicion(d).c_str(), c.escrito) << c.texto;
    }
}

TEST_F(Docking, WithoutAPlacementThe3DFrameFloatsAt100x100Sized500x460)
{
    TDatosFrame d;
    // Nothing has been stored yet, so these bounds are a built-in placement for this one class
    // name. Other names without an entry answer false, as the two checks further down show, and so
    // does an empty name.
    ASSERT_TRUE(gestor_->Lee_Posicion(d, std::string("TFrame_3D")));
    EXPECT_EQ(d.lado, 3);
    EXPECT_EQ(d.left, 100);
    EXPECT_EQ(d.top, 100);
    EXPECT_EQ(d.ancho, 500);
    EXPECT_EQ(d.alto, 460);
    TFrame_Otro otro;
    EXPECT_FALSE(gestor_->Lee_Posicion(d, &otro));
    EXPECT_FALSE(gestor_->Lee_Posicion(d, std::string()));

    // A stored floating placement floats the frame there, to dock back at the side
    // asked for.
    config_.Escribe("TFrame_Otro", "3,100,100,500,460,0");
    // The last argument is true where a stored placement is to be used. Side 0 then doesn't decide
    // where the frame appears; it is only kept in Lado_Acople as the side to dock back to.
    gestor_->Anyade_Frame(&otro, "Otro", 0, true);
    TFormFlotante* v = gestor_->Flotante_De(&otro);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Lado_Acople, 0);
    EXPECT_EQ(v->size(), QSize(500, 460));
    // A null second argument means the caller doesn't want the placement back. Removing the last
    // floating frame also brings the count of floating windows to 0.
    EXPECT_TRUE(gestor_->Quita_Frame(&otro, nullptr));
    EXPECT_EQ(gestor_->Num_Flotantes(), 0);
}

TEST_F(Docking, DockingLeftStores300AndRestoringWidensANarrowerPanel)
{
    TFrame_Otro f;
    gestor_->Anyade_Frame(&f, "Otro", 1, false);
    // Docking alone writes the entry: side 1, position 0,0, size 300 by 300, not translucent.
    EXPECT_EQ(config_.Lee("TFrame_Otro"), "1,0,0,300,300,0");
    ASSERT_TRUE(gestor_->Quita_Frame(&f, nullptr));
    // Narrow the hidden panel, then dock it again from the stored placement at the
    // bottom asked by the caller: the stored side and width win.
    izquierda_->hide();
    // Only the width matters for a side panel; -1 stands in for the height, which is not being
    // set.
    Pon_Tamano_Panel(izquierda_, 120, -1);
    // Written again so that the restore starts from a known entry, whatever the removal and the
    // narrowing may have stored.
    config_.Escribe("TFrame_Otro", "1,0,0,300,300,0");
    gestor_->Anyade_Frame(&f, "Otro", 0, true);
    EXPECT_EQ(gestor_->Container_De(&f), gestor_->Container(1));
    // The panel was narrowed to 120, so 300 can only come from the stored width being applied on
    // docking.
    EXPECT_EQ(Tamano_Panel(izquierda_).width(), 300);
}

TEST_F(Docking, AFiveFieldPlacementDocksRightAndAFourFieldOneIsIgnored)
{
    TFrame_Otro f;
    config_.Escribe("TFrame_Otro", "2,10,20,400,250");
    gestor_->Anyade_Frame(&f, "Otro", 0, true);
    EXPECT_EQ(gestor_->Container_De(&f), gestor_->Container(2));
    // Of the stored 400 by 250 the right panel is checked for its width, the dimension its
    // splitter controls.
    EXPECT_EQ(Tamano_Panel(derecha_).width(), 400);
    gestor_->Quita_Frame(&f, nullptr);

    config_.Escribe("TFrame_Otro", "2,10,20,400");
    gestor_->Anyade_Frame(&f, "Otro", 0, true);
    // The four-field text still begins with side 2, but the whole value is refused and the
    // caller's side 0 applies.
    EXPECT_EQ(gestor_->Container_De(&f), gestor_->Container(0));
}

// The stored flag is 1 in both rounds. A frame of fixed size gets a translucent window, while one
// that wants a resizable window gets a maximisable one and the flag is not applied.
TEST_F(Docking, AStoredTranslucentFloatIsTranslucentOnlyForAFixedWindow)
{
    for (bool redimensionable : {false, true}) {
        TFrame_Otro f;
        f.redimensionable = redimensionable;
        config_.Escribe("TFrame_Otro", "3,10,20,200,150,1");
        gestor_->Anyade_Frame(&f, "Otro", 2, true);
        TFormFlotante* v = gestor_->Flotante_De(&f);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Translucido, !redimensionable);
        EXPECT_EQ(v->Maximizable, redimensionable);
        EXPECT_EQ(v->Lado_Acople, 2);
        gestor_->Quita_Frame(&f, nullptr);
    }
}

TEST_F(Docking, ABackgroundTabIsHiddenAFloatingFrameVisibleAndEachCounts)
{
    TFrame_Otro a, b, c;
    TFrame_Otro_B flotante;
    gestor_->Anyade_Frame(&a, "A", 0, false);
    gestor_->Anyade_Frame(&b, "B", 0, false);
    gestor_->Anyade_Frame(&c, "C", 0, false);
    TDatosFrame posicion;
    posicion.titulo = "3D";
    posicion.ancho = posicion.alto = 200;
    // Floats the frame straight from a placement built by the test, without docking it first.
    gestor_->Flota_Frame(&flotante, posicion);
    // Three tabs and one floating window: background tabs count even though they are hidden.
    EXPECT_EQ(gestor_->Num_Frames(), 4);
    gestor_->Activa_Frame(&b);
    EXPECT_TRUE(gestor_->Es_Frame_Visible(&b));
    EXPECT_FALSE(gestor_->Es_Frame_Visible(&a));
    EXPECT_TRUE(gestor_->Es_Frame_Visible(&flotante));
    // Each flag starts as the opposite of the expected answer, so the test fails if the call
    // leaves one unwritten.
    bool izq = true, der = true, inf = false;
    gestor_->Lados_Ocupados(izq, der, inf);
    EXPECT_FALSE(izq);
    EXPECT_FALSE(der);
    EXPECT_TRUE(inf);
    TDatosFrame d;
    ASSERT_TRUE(gestor_->Quita_Frame(&flotante, &d));
    EXPECT_STREQ(d.titulo.c_str(), "3D");
    // The placement handed back names the side to dock to, not 3 for floating, so it can be used
    // to dock the frame again.
    EXPECT_EQ(d.lado, 0);
    // The frame is no longer held, so a second removal answers false.
    EXPECT_FALSE(gestor_->Quita_Frame(&flotante, &d));
}

TEST_F(Docking, TheWheelGoesToTheFloatingFrameUnderThePointThenToTheContainers)
{
    TFrame_Otro docked, floating;
    docked.rueda = floating.rueda = true;
    gestor_->Anyade_Frame(&docked, "D", 0, false);
    // The container must be on screen with some height, or the point tested later would not fall
    // on it.
    Muestra_Panel(inferior_);
    Pon_Tamano_Panel(inferior_, -1, 150);
    TDatosFrame d;
    d.left = 50;
    d.top = 60;
    d.ancho = d.alto = 100;
    TFormFlotante* v = gestor_->Flota_Frame(&floating, d);
    QApplication::processEvents();
    bool handled = false;
    // The point is in global coordinates. It lies 10 pixels inside the floating window, which is
    // asked before the containers.
    gestor_->Rueda_Raton({}, 120, v->mapToGlobal(QPoint(10, 10)), handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(floating.ruedas, 1);
    EXPECT_EQ(docked.ruedas, 0);
    // Away from the floating window, the bottom container's frame takes it.
    v->move(-5000, -5000);
    // Cleared so that the second call has to set it again by itself.
    handled = false;
    floating.ruedas = docked.ruedas = 0;
    gestor_->Rueda_Raton({}, 120, gestor_->Container(0)->mapToGlobal(QPoint(5, 5)), handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(docked.ruedas, 1);
    EXPECT_EQ(floating.ruedas, 0);
    gestor_->Quita_Frame(&floating, nullptr);
}

TEST_F(Docking, FullScreenFloatsADockedFrameAndWindowedModeRestoresItsBounds)
{
    TFrame_Otro f;
    gestor_->Anyade_Frame(&f, "Three D", 2, false);
    // The frame is docked on the right and has no window yet. The call floats it, remembers side 2
    // for docking back, and sizes the window to 640 by 480 at the screen origin.
    gestor_->Pantalla_Completa(&f, 640, 480, false);
    TFormFlotante* v = gestor_->Flotante_De(&f);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->En_Pantalla_Completa());
    EXPECT_EQ(v->geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(v->Lado_Acople, 2);
    // The text is added after the frame's own title with a space between them; it doesn't replace
    // the title.
    gestor_->Pon_Titulo_Flotante(&f, "12 fps");
    EXPECT_EQ(v->windowTitle(), "Three D 12 fps");
    // True as the last argument asks for windowed mode. The sizes are passed as 0, so the bounds
    // have to come from the window itself.
    gestor_->Pantalla_Completa(&f, 0, 0, true);
    EXPECT_FALSE(v->En_Pantalla_Completa());
    EXPECT_NE(v->geometry(), QRect(0, 0, 640, 480));
    gestor_->Quita_Frame(&f, nullptr);
}

TEST_F(Docking, AFloatingWindowStoresSide3WithItsBoundsWhenMovedOrMadeTranslucent)
{
    TFrame_Otro f;
    TDatosFrame d;
    d.ancho = 200;
    d.alto = 150;
    TFormFlotante* v = gestor_->Flota_Frame(&f, d);
    v->move(70, 80);
    // Lets the move event arrive before the placement is read.
    QApplication::processEvents();
    // The stored position is that of the outer frame, with any window decoration, while the stored
    // size is the inner 200 by 150. The expected text takes x and y from here for that reason.
    const QRect g = v->frameGeometry();
    const std::string lugar = std::to_string(g.x()) + "," + std::to_string(g.y()) + ",200,150,";
    EXPECT_EQ(config_.Lee("TFrame_Otro"), "3," + lugar + "0");
    // The menu command stores the placement at once; no events are processed before the next
    // check. Only the last field changes.
    v->Comando_Sistema(TFormFlotante::Item_Translucido);
    EXPECT_EQ(config_.Lee("TFrame_Otro"), "3," + lugar + "1");
    gestor_->Quita_Frame(&f, nullptr);
}

TEST(ContainerHeader, SideAndMinimisedStateFollowTheSize)
{
    struct Caso {
        int w, h;
        bool vertical, minimizado;
    };
    // A size above the minimised range is vertical when the width is at least the height: 800 by
    // 150 and 300 by 300 are, 200 by 600 is not. For a minimised one the comparison turns round,
    // so 15 by 600 is vertical, while 600 by 15 and 10 by 10 are not.
    const Caso casos[] = {{800, 150, true, false}, {200, 600, false, false}, {15, 600, true, true},
                          {600, 15, false, true},  {10, 10, false, true},    {300, 300, true, false}};
    for (const Caso& c : casos) {
        const TOrientacionCabecera o = Orientacion_Cabecera(c.w, c.h);
        EXPECT_EQ(o.vertical, c.vertical) << c.w << "x" << c.h;
        EXPECT_EQ(o.minimizado, c.minimizado) << c.w << "x" << c.h;
    }
}

TEST(ContainerSplit, ThreeFramesIn315PixelsAre100HighAtTops16_123And230)
{
    // Taking 15 from 315 leaves 300, which gives each of three frames 100. The tops are 107 apart,
    // so 7 pixels separate one frame from the next: the first runs from 16 to 116 and the second
    // begins at 123.
    const std::vector<TPosicionSplit> r = Reparto_Split(315, 15, 3);
    // Stops here on a wrong count, because the loop indexes three elements.
    ASSERT_EQ(r.size(), 3u);
    const int tops[] = {16, 123, 230};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r[i].top, tops[i]);
        EXPECT_EQ(r[i].alto, 100);
    }
}

TEST_F(Docking, TabTitlesShowAmpersandsAndOneTabLeftReturnsToSingleMode)
{
    TFrame_Otro a, b;
    gestor_->Anyade_Frame(&a, "Maps & Tracks", 0, false);
    TFrame_Cjto_Frames* c = gestor_->Container(0);
    EXPECT_EQ(c->Frame_Actual(), &a);
    // The bottom panel may still be hidden, which would make isVisible false in any case.
    // isVisibleTo asks whether the tabs would show if the container did.
    EXPECT_FALSE(c->Pagina()->isVisibleTo(c));
    gestor_->Anyade_Frame(&b, "B", 0, false);
    ASSERT_EQ(c->Pagina()->count(), 2);
    // A single ampersand in a tab label marks a shortcut key in Qt, so it has to be doubled to
    // appear as text.
    EXPECT_EQ(c->Pagina()->tabText(0), "Maps && Tracks");
    EXPECT_EQ(c->Indice_Frame(&b), 1);
    TDatosFrame d;
    ASSERT_TRUE(gestor_->Quita_Frame(&a, &d));
    // The title comes back in its doubled form, as the tab held it.
    EXPECT_STREQ(d.titulo.c_str(), "Maps && Tracks");
    EXPECT_EQ(d.lado, 0);
    EXPECT_EQ(d.ancho, c->width());
    // With one frame left the tabs are emptied and b is held directly, as a was before the second
    // frame arrived.
    EXPECT_EQ(c->Pagina()->count(), 0);
    EXPECT_EQ(c->Frame_Actual(), &b);
    EXPECT_EQ(c->Num_Frames(), 1);
}

// Every frame docked as a new tab comes to the front, and only the current page is
// drawn, also after the user picks another tab and after split mode goes back to tabs.
TEST_F(Docking, ANewTabComesToTheFrontAndOnlyTheCurrentPageIsShown)
{
    TFrame_Otro a, b, c;
    Muestra_Panel(inferior_);
    TFrame_Cjto_Frames* cont = nullptr;
    // Checks that the given frame is the current one and the only one drawn. Frames not docked yet
    // are skipped, so it can be used from the first one on. It reads cont by reference and must
    // not be called before cont is set.
    auto solo_visible = [&](const TFrameAlojado* actual) {
        QApplication::processEvents();
        EXPECT_EQ(cont->Frame_Actual(), actual);
        for (const TFrame_Otro* f : {&a, &b, &c})
            if (cont->Contiene(f)) EXPECT_EQ(f->isVisible(), f == actual) << cont->Titulo(f).c_str();
    };
    gestor_->Anyade_Frame(&a, "A", 0, false);
    cont = gestor_->Container(0);
    solo_visible(&a);
    gestor_->Anyade_Frame(&b, "B", 0, false);
    solo_visible(&b);
    gestor_->Anyade_Frame(&c, "C", 0, false);
    solo_visible(&c);
    gestor_->Activa_Frame(&a);
    solo_visible(&a);
    // Split mode has no current frame, so this round trip checks that a is in front again once the
    // tabs return.
    cont->Divide();
    cont->Pestanyas();
    solo_visible(&a);
}

TEST_F(Docking, SplitFramesAreCountedFoundAndReleasedLikeTabs)
{
    TFrame_Otro a, b, c;
    for (TFrame_Otro* f : {&a, &b, &c}) gestor_->Anyade_Frame(f, "F", 0, false);
    TFrame_Cjto_Frames* cont = gestor_->Container(0);
    cont->Divide();
    ASSERT_TRUE(cont->Modo_Split());
    EXPECT_EQ(cont->Num_Frames(), 3);
    EXPECT_EQ(cont->Indice_Frame(&c), 2);
    // All frames are on view at once in split mode, so none of them is the current one.
    EXPECT_EQ(cont->Frame_Actual(), nullptr);
    EXPECT_EQ(gestor_->Num_Frames(), 3);
    EXPECT_TRUE(gestor_->Contiene_Frame(&b));
    bool izq, der, inf = false;
    gestor_->Lados_Ocupados(izq, der, inf);
    EXPECT_TRUE(inf);
    // The list follows the order of docking, which is also what the index of c above relies on.
    EXPECT_EQ(cont->Lista_Frames(), (std::vector<TFrameAlojado*>{&a, &b, &c}));

    TFrame_Otro d;
    // A frame docked while the container is split joins the split and doesn't end it.
    gestor_->Anyade_Frame(&d, "D", 0, false);
    EXPECT_EQ(cont->Num_Frames(), 4);
    EXPECT_TRUE(gestor_->Quita_Frame(&d, nullptr));
    EXPECT_TRUE(gestor_->Quita_Frame(&a, nullptr));
    EXPECT_TRUE(gestor_->Quita_Frame(&b, nullptr));
    // Removing d, a and b leaves c alone, and one frame is not worth a split: the container
    // returns to single mode with c as its current frame.
    EXPECT_FALSE(cont->Modo_Split());
    EXPECT_EQ(cont->Frame_Actual(), &c);

    // Back to tabs after a split: the titles stay.
    gestor_->Anyade_Frame(&a, "A", 0, false);
    gestor_->Anyade_Frame(&b, "B", 0, false);
    cont->Divide();
    cont->Pestanyas();
    EXPECT_EQ(cont->Num_Frames(), 3);
    EXPECT_FALSE(cont->Modo_Split());
    EXPECT_EQ(cont->Titulo(&b), DString("B"));
}

TEST_F(Docking, RestoringAMinimisedPanelOf30GivesIt50)
{
    TFrame_Otro f;
    gestor_->Anyade_Frame(&f, "F", 1, false);
    Muestra_Panel(izquierda_);
    Pon_Tamano_Panel(izquierda_, 30, -1);
    QApplication::processEvents();
    // Makes sure the panel really got down to 30; otherwise the 50 expected below would prove
    // nothing.
    ASSERT_EQ(izquierda_->width(), 30);
    TFrame_Cjto_Frames* c = gestor_->Container(1);
    // The first toggle shrinks the panel to a strip of 15. The second doesn't return to 30 but to
    // 50, so a panel that was nearly closed becomes usable again.
    c->Conmuta_Minimizado();
    QApplication::processEvents();
    EXPECT_EQ(izquierda_->width(), 15);
    EXPECT_TRUE(c->Minimizado());
    c->Conmuta_Minimizado();
    QApplication::processEvents();
    EXPECT_EQ(izquierda_->width(), 50);
    EXPECT_FALSE(c->Minimizado());
}

TEST_F(Docking, AResizedContainerStoresItsSizeForEveryFrameItHolds)
{
    TFrame_Otro a;
    TFrame_Otro_B b;
    gestor_->Anyade_Frame(&a, "A", 0, false);
    gestor_->Anyade_Frame(&b, "B", 0, false);
    Muestra_Panel(inferior_);
    Pon_Tamano_Panel(inferior_, -1, 180);
    QApplication::processEvents();
    TFrame_Cjto_Frames* c = gestor_->Container(0);
    // Built from the container's real size, since the width depends on the window's layout. Side 0
    // and position 0,0 come first.
    const std::string esperado = "0,0,0," + std::to_string(c->width()) + "," + std::to_string(c->height()) + ",0";
    EXPECT_EQ(config_.Lee("TFrame_Otro"), esperado);
    // One resize writes an entry for both tabs, the hidden one included, each under its own class
    // name.
    EXPECT_EQ(config_.Lee("TFrame_Otro_B"), esperado);
    EXPECT_TRUE(c->Cabecera_Vertical());
}

TEST(FloatingWindow, AMaximisableFrameGetsOnlyTheDockItem)
{
    App_Prueba();
    for (bool maximizable : {false, true}) {
        TFormFlotante v;
        // Set before the menu is built, because it decides which items are created. Item answers
        // null for one that was not.
        v.Maximizable = maximizable;
        v.Crea_Menu_Sistema();
        EXPECT_NE(v.Item(TFormFlotante::Item_Acoplar), nullptr);
        EXPECT_EQ(v.Item(TFormFlotante::Item_Translucido) != nullptr, !maximizable);
        EXPECT_EQ(v.Item(TFormFlotante::Item_Layered) != nullptr, !maximizable);
    }
}

TEST(FloatingWindow, TranslucentIsAlpha178AndLayeredFailsWithoutACompositor)
{
    App_Prueba();
    TFormFlotante v;
    TFrameDePrueba f;
    v.Pon_Frame(&f);
    v.show();
    v.Crea_Menu_Sistema();
    v.Comando_Sistema(TFormFlotante::Item_Translucido);
    EXPECT_TRUE(v.Translucido);
    // 178 / 255 is about 0.698. One step of alpha is about 0.0039, so the tolerance of 0.002
    // allows for rounding to the nearest step and no more.
    EXPECT_NEAR(v.windowOpacity(), 178 / 255.0, 0.002);
    EXPECT_TRUE(v.Item(TFormFlotante::Item_Translucido)->isChecked());
    // Without a compositing manager the layered look fails: the frame gets its plain
    // colours and then the normal ones back, and the item stays unchecked.
    v.Comando_Sistema(TFormFlotante::Item_Layered);
    EXPECT_FALSE(v.Layered_Activo());
    EXPECT_EQ(f.colores, (std::vector<bool>{true, false}));
    EXPECT_FALSE(v.Item(TFormFlotante::Item_Layered)->isChecked());
    // The frame is declared after the window and is destroyed first, so the window lets go of it
    // here.
    v.Suelta_Frame();
}

TEST(FloatingWindow, CtrlShiftF5ReachesTheFrameAsF5Plus0x6000)
{
    App_Prueba();
    TFormFlotante v;
    TFrameDePrueba f;
    v.Pon_Frame(&f);
    v.show();
    // Shift adds 0x2000, Ctrl 0x4000 and Alt 0x8000. The simulated Shift press comes before Ctrl,
    // so it carries 0x2000 alone; Ctrl then arrives with both bits, 0x6000, and so does F5 as 0x74
    // + 0x6000. The later Alt press shows 0x8000 only.
    QTest::keyPress(&v, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyPress(&v, Qt::Key_A, Qt::AltModifier);
    // The modifier keys themselves come first, each with its own bit.
    EXPECT_EQ(f.teclas, (std::vector<int>{0x10 + 0x2000, 0x11 + 0x6000, 0x74 + 0x6000, 0x12 + 0x8000, 0x41 + 0x8000}));
    v.Suelta_Frame();
}

TEST(LayeredShadow, ATransparentPixelTakesTheMeanAlphaOfItsNeighbours)
{
    QImage im(6, 6, QImage::Format_ARGB32_Premultiplied);
    im.fill(qRgb(99, 98, 97));
    im.setPixel(2, 2, qRgb(10, 20, 30));
    // This pixel has the button face colour. It lies outside the square from (1, 1) to (5, 5)
    // around (3, 3), so it takes no part in the mean checked there.
    im.setPixel(0, 0, qRgb(200, 200, 200));
    Sombra_Layered(im, qRgb(200, 200, 200));
    // The key colour is transparent near the edges; the button face half-transparent grey.
    EXPECT_EQ(im.pixel(5, 5), 0u);
    EXPECT_EQ(qAlpha(im.pixel(0, 0)), 119);
    EXPECT_EQ(im.pixel(2, 2), qRgb(10, 20, 30));
    // (3, 3) sees the opaque pixel at (2, 2) among its 24 neighbours: 255 / 24.
    EXPECT_EQ(qAlpha(im.pixel(3, 3)), 10);
    EXPECT_EQ(qRed(im.pixel(3, 3)), 10);
}

TEST(Monitors, BottomRightOfTheMonitorThatShowsTheWindow)
{
    const std::vector<QRect> monitores = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    // The window meets the second monitor, so the result is x = 2900 and y = 774, which leaves 50
    // pixels free below it.
    EXPECT_EQ(ui::Abajo_Derecha(QRect(2000, 100, 300, 200), monitores), QPoint(1920 + 1280 - 300, 1024 - 200 - 50));
    // A window that meets no monitor is placed on the first one, at (1620, 830).
    EXPECT_EQ(ui::Abajo_Derecha(QRect(-5000, -5000, 300, 200), monitores), QPoint(1920 - 300, 1080 - 200 - 50));
    // Touching counts as meeting.
    EXPECT_EQ(ui::Monitor_De_Rect(QRect(3200, 1024, 10, 10), monitores), 1);
    // The second monitor ends at x = 3200 and y = 1024. A rectangle starting exactly there still
    // meets it; one pixel further gives -1.
    EXPECT_EQ(ui::Monitor_De_Rect(QRect(3201, 1025, 10, 10), monitores), -1);
}

TEST(ModalFrameWindow, OkStaysOpenWhileTheFrameRefuses)
{
    App_Prueba();
    TFrameDePrueba f;
    f.respuesta_ok = 1;
    TFormModalFrame modal;
    bool abierta_tras_ok = false;
    // Set before Muestra, which doesn't return until the window closes. The first click finds the
    // frame refusing, and the second one, after the answer becomes 0, ends the dialog.
    Al_Abrirse_Modal([&](QWidget* w) {
        auto* m = static_cast<TFormModalFrame*>(w);
        m->Boton_OK()->click();
        abierta_tras_ok = m->isVisible();
        f.respuesta_ok = 0;
        m->Boton_OK()->click();
    });
    EXPECT_TRUE(modal.Muestra(&f, true, "Props"));
    EXPECT_TRUE(abierta_tras_ok);
    // The frame has no parent afterwards, so the window will not delete it and the same object can
    // be shown again below.
    EXPECT_EQ(f.parentWidget(), nullptr);

    TFormModalFrame cancelada;
    Al_Abrirse_Modal([](QWidget* w) { static_cast<TFormModalFrame*>(w)->Boton_Cancelar()->click(); });
    EXPECT_FALSE(cancelada.Muestra(&f, true, "Props"));
}

} // namespace

namespace {

TEST(ContainerHeader, ADragOfMoreThan10PixelsFloatsTheCurrentFrame)
{
    App_Prueba();
    // Messages outlive their delivery here: the handler moves the payload out of each one, so that
    // it can be read after the queue has been emptied.
    std::vector<ui::TMensajeVentana> recibidos;
    ui::TReceptorMensajes destino([&](ui::TMensajeVentana& m) {
        ui::TMensajeVentana copia;
        copia.numero = m.numero;
        copia.param1 = m.param1;
        copia.param2 = m.param2;
        copia.carga = std::move(m.carga);
        recibidos.push_back(std::move(copia));
    });
    QWidget panel;
    panel.resize(600, 200);
    TFrame_Cjto_Frames c(&panel, 0, &destino, nullptr);
    c.resize(600, 200);
    TFrameDePrueba f;
    int w = 0, h = 0;
    c.Anyade_Frame(&f, "F", w, h);
    panel.show();
    QWidget* caja = c.Cabecera()->findChild<QWidget*>("PaintBoxCabecera");
    ASSERT_NE(caja, nullptr);
    // A click with a small slip floats nothing.
    QTest::mousePress(caja, Qt::LeftButton, {}, QPoint(5, 5));
    // A slip of 3 pixels each way stays within the limit, so the press counts as a click.
    QTest::mouseMove(caja, QPoint(8, 8));
    QTest::mouseRelease(caja, Qt::LeftButton, {}, QPoint(8, 8));
    QCoreApplication::sendPostedEvents(&destino);
    EXPECT_TRUE(recibidos.empty());

    QTest::mousePress(caja, Qt::LeftButton, {}, QPoint(5, 5));
    // The pointer travels 35 pixels across and 4 down, past the limit of 10.
    QTest::mouseMove(caja, QPoint(40, 9));
    QTest::mouseRelease(caja, Qt::LeftButton, {}, QPoint(40, 9));
    // The header posts its message and doesn't call the receiver directly, so the queue has to be
    // flushed before the check.
    QCoreApplication::sendPostedEvents(&destino);
    ASSERT_EQ(recibidos.size(), 1u);
    EXPECT_EQ(recibidos[0].numero, 21859u);
    EXPECT_EQ(recibidos[0].param1, reinterpret_cast<intptr_t>(&f));
    const QPoint* punto = recibidos[0].Carga<QPoint>();
    ASSERT_NE(punto, nullptr);
    // The payload is the release point less the offset of the press, in global coordinates. The
    // window's corner thus stays under the pointer as it was when the drag began.
    EXPECT_EQ(*punto, caja->mapToGlobal(QPoint(40, 9)) - QPoint(5, 5));
    c.Quita_Frame(&f, nullptr);
}

} // namespace
