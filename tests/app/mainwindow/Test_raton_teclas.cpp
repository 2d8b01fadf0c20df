// The map frame's mouse routing (edge bands, context menu, double click, rectangle
// selection popup) and the map's keys (key list, FKeys, menu shortcuts, Space pan,
// arrows), offscreen with the viewer's window binding and a track open.
#include "common/Form_prueba.h"
#include "platform/ui/Aplicacion_prueba.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Frame_alojado.h"
#include "app/mainwindow/Items_comanda.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Teclas_mapa.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "app/view/Datos_ruvarovevov.h"
#include "app/view/Servicio_mapas_raster.h"
#include "base/Nom_fitx.h"
#include "base/Vector_comandas.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/ui/Mensajes_ventana.h"
#include "platform/ui/Teclas_virtuales.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_LEFT = 0x25, VK_NEXT = 0x22, VK_F3 = 0x72, VK_F5 = 0x74, VK_F7 = 0x76;

struct TLlamada {
    int id;
    bool repetir;
};

class RatonTeclas : public ::testing::Test {
protected:
    void SetUp() override
    {
        App_Prueba();
        Crea_Config_Global();
        Instala_Posta_Mensajes(ui::Posta_Ventana);
        ventana = std::make_unique<ui::TReceptorMensajes>([](ui::TMensajeVentana&) {});
        visor = std::make_unique<TDatos_Ruvarovevov>(ventana.get());
        marco = std::make_unique<TFrame_2D>();
        marco->Inicializa(visor.get());
        marco->resize(400, 300);
        marco->show();
        Procesa();
        ASSERT_TRUE(visor->Abre_Archivo(TStringNomFitx(ZARVO_TESTDATA "/flights/tri.igc"), false, nullptr, nullptr,
                                        nullptr));
        Procesa();
        marco->Callbacks.Comanda = [this](int id, intptr_t, bool repetir) { comandas.push_back({id, repetir}); };
        marco->Abre_Menu = [this](QMenu* menu, const QPoint& global) {
            menus.push_back(global);
            marca_abierta = visor->Marca_Popup.Visible;
            QAction* elegida = menu->actions().value(0);
            if (elegida) elegida->trigger();
            return elegida;
        };
        teclas.visor = visor.get();
        teclas.marco = marco.get();
        teclas.ejecuta = [this](int id, const char*) { ejecutadas.push_back(id); };
    }
    void TearDown() override
    {
        Lista_Comandas_Tipo(1)->Vacia();
        marco.reset();
        visor.reset();
        ventana.reset();
        Instala_Posta_Mensajes(nullptr);
        Destruye_Config_Global();
    }
    static void Procesa()
    {
        for (int i = 0; i < 5; i++) QApplication::processEvents();
    }
    QWidget* Caja() const { return marco->PaintBox(); }
    void Raton(QEvent::Type tipo, QPoint p, Qt::MouseButtons botones = Qt::NoButton)
    {
        QMouseEvent e(tipo, QPointF(p), QPointF(Caja()->mapToGlobal(p)), Qt::LeftButton, botones, Qt::NoModifier);
        QApplication::sendEvent(Caja(), &e);
    }
    void Tecla(int tecla, Qt::KeyboardModifiers mods = {})
    {
        Tecla_Pulsada(teclas, tecla, mods);
        Tecla_Soltada(teclas, tecla, mods);
    }
    static void Anyade_Tecla(int codigo, int id)
    {
        TVectorComandas& lista = *Lista_Comandas_Tipo(1);
        lista.Elem(lista.Anyadir_Comanda(id)).Tecla = codigo;
    }

    std::unique_ptr<ui::TReceptorMensajes> ventana;
    std::unique_ptr<TDatos_Ruvarovevov> visor;
    std::unique_ptr<TFrame_2D> marco;
    std::vector<TLlamada> comandas;
    std::vector<QPoint> menus;
    bool marca_abierta = false;
    TContextoTeclas teclas;
    std::vector<int> ejecutadas;
};

// A press in an edge band repeats its scroll command until the release and does not
// reach the viewer; without Use_Cursor_Arrows it is a plain press.
TEST_F(RatonTeclas, APressInAnEdgeBandRepeatsItsScrollCommandUntilTheRelease)
{
    const int w = marco->Ancho_Pintado, h = marco->Alto_Pintado;
    struct Caso {
        QPoint punto;
        bool flechas;
        int comanda; // -1: none, the viewer gets the press
    };
    const Caso casos[] = {
        {{100, 0}, true, 132}, {{100, 3}, true, 132},     {{0, 100}, true, 134},   {{100, h - 5}, true, 133},
        {{w - 5, 100}, true, 135}, {{100, 4}, true, -1}, {{100, 0}, false, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.punto.x() << "," << c.punto.y() << " arrows " << c.flechas);
        ConfigGPS->Use_Cursor_Arrows = c.flechas;
        comandas.clear();
        visor->Punto_Pulsado = TPointIG(-1, -1);
        Raton(QEvent::MouseButtonPress, c.punto, Qt::LeftButton);
        if (c.comanda < 0) {
            EXPECT_TRUE(comandas.empty());
            EXPECT_EQ(visor->Punto_Pulsado.x, c.punto.x());
        } else {
            ASSERT_EQ(comandas.size(), 1u);
            EXPECT_EQ(comandas[0].id, c.comanda);
            EXPECT_TRUE(comandas[0].repetir);
            EXPECT_EQ(visor->Punto_Pulsado.x, -1);
        }
        Raton(QEvent::MouseButtonRelease, c.punto);
        if (c.comanda >= 0) {
            ASSERT_EQ(comandas.size(), 2u);
            EXPECT_EQ(comandas[1].id, -1);
            EXPECT_TRUE(comandas[1].repetir);
        }
        EXPECT_FALSE(marco->Comanda_Borde);
        Raton(QEvent::MouseMove, QPoint(200, 150));
    }
}

TEST_F(RatonTeclas, TheContextMenuOpensFourPixelsOffTheClickAndTheKeyboardMenuAtThePointer)
{
    marco->Callbacks.Menu_Contextual = [this] {
        TVectorComandas lista;
        lista.Anyadir_Comanda(106);
        marco->Menu_Desde_Lista(lista, [this](int id, const char*) { ejecutadas.push_back(id); });
    };
    QContextMenuEvent raton(QContextMenuEvent::Mouse, QPoint(100, 80), Caja()->mapToGlobal(QPoint(100, 80)));
    QApplication::sendEvent(Caja(), &raton);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], Caja()->mapToGlobal(QPoint(104, 84)));
    // The click is marked on the map while the menu is open, and no longer after.
    EXPECT_TRUE(marca_abierta);
    EXPECT_FALSE(visor->Marca_Popup.Visible);
    EXPECT_EQ(visor->Punto_Raton.x, 100);
    EXPECT_EQ(ejecutadas, std::vector<int>{106});

    QCursor::setPos(Caja()->mapToGlobal(QPoint(30, 40)));
    QContextMenuEvent teclado(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
    QApplication::sendEvent(Caja(), &teclado);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(visor->Punto_Raton.x, 30);
    EXPECT_EQ(visor->Punto_Raton.y, 40);
    EXPECT_EQ(menus[1], Caja()->mapToGlobal(QPoint(34, 44)));
}

TEST_F(RatonTeclas, ADoubleClickRunsTheDefaultItemAndTheReleaseAfterItIsIgnored)
{
    marco->Callbacks.Menu_Contextual = [this] {
        TVectorComandas lista;
        lista.Anyadir_Comanda(106);
        lista.Anyadir_Comanda(450, true);
        marco->Menu_Desde_Lista(lista, [this](int id, const char*) { ejecutadas.push_back(id); });
    };
    marco->Izquierdo_Abajo = true;
    Raton(QEvent::MouseButtonDblClick, QPoint(120, 90), Qt::LeftButton);
    EXPECT_EQ(ejecutadas, std::vector<int>{450});
    EXPECT_TRUE(marco->Doble_Click);
    Raton(QEvent::MouseButtonRelease, QPoint(120, 90));
    EXPECT_FALSE(marco->Doble_Click);
    // The ignored release left the gesture's flag as it was.
    EXPECT_TRUE(marco->Izquierdo_Abajo);
    EXPECT_TRUE(menus.empty());
}

TEST_F(RatonTeclas, ASelectionOfFourPixelsShowsNoPopupAndALargerOneShowsTheTrackItems)
{
    marco->Fin_Seleccion_Rectangulo(TRect(0, 0, 4, 300), TPointIG(2, 150));
    Procesa();
    EXPECT_TRUE(menus.empty());

    const int w = marco->Ancho_Pintado, h = marco->Alto_Pintado;
    marco->Abre_Menu = [this](QMenu*, const QPoint& global) {
        menus.push_back(global);
        EXPECT_TRUE(marco->PupupSelectCrearSubtrack->isVisible());
        EXPECT_TRUE(marco->PopupSelectCerrarTracks->isVisible());
        EXPECT_FALSE(marco->PopupSelectEliminarWaypoints->isVisible());
        EXPECT_FALSE(marco->PopupSelectGuardarObjetos->isVisible());
        EXPECT_FALSE(marco->PopupSelectCreaSubDEM->isVisible());
        EXPECT_TRUE(marco->PopupSelectImprimir->isVisible());
        return nullptr;
    };
    marco->Fin_Seleccion_Rectangulo(TRect(0, 0, w, h), TPointIG(50, 60));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], Caja()->mapToGlobal(QPoint(50, 60)));
    EXPECT_EQ(visor->Seleccion.Num(), 1);
    // The closing message empties the selection and returns to the select tool.
    visor->Interfaz().modo = TVisor_ZarvoGPS::Herramienta_Rect;
    Procesa();
    EXPECT_EQ(visor->Seleccion.Num(), 0);
    EXPECT_EQ(visor->Interfaz().modo, TVisor_ZarvoGPS::Herramienta_Selecciona);
}

TEST_F(RatonTeclas, TheSubtrackItemMarksTheSelectedPartOfOneTrackAndNothingWithTwo)
{
    TVolGPS& track = visor->Vuelos.Vuelo(visor->Vuelos.Vuelos.Primero());
    ASSERT_GT(track.Puntos.Num(), 20);
    for (int i = 0; i < track.Puntos.Num(); i++) track.Puntos.Elem(i).Flags_Validez &= ~Validez_Seleccion;
    for (int i : {5, 9, 20}) track.Puntos.Elem(i).Flags_Validez |= Validez_Seleccion;
    visor->Seleccion.Inserta(&track);
    visor->Seleccion.Inserta(&track);
    visor->Seleccion_Track = TSeleccionTrack();
    marco->PupupSelectCrearSubtrackClick();
    EXPECT_TRUE(visor->Seleccion_Track.Es_Vacia());

    visor->Seleccion.Vacia();
    visor->Seleccion.Inserta(&track);
    marco->PupupSelectCrearSubtrackClick();
    EXPECT_FALSE(visor->Seleccion_Track.Por_Distancia);
    EXPECT_EQ(visor->Seleccion_Track.Hora_Inicio, track.Hora_Punto(5));
    EXPECT_EQ(visor->Seleccion_Track.Hora_Final, track.Hora_Punto(20));
}

TEST_F(RatonTeclas, AKeyFindsItsCommandInTheKeyListThenInTheFunctionKeySettings)
{
    ConfigGPS->F5 = -1;
    Anyade_Tecla(ui::Mod_Shift + VK_F7, 780);
    struct Caso {
        int codigo, id;
    };
    const Caso casos[] = {
        {VK_F3, 201}, {ui::Mod_Shift + VK_F3, -1}, {VK_F5, -1}, {VK_F7, 101}, {ui::Mod_Shift + VK_F7, 780},
        {ui::Mod_Ctrl + VK_F3, -1}, {'K', -1},
    };
    for (const Caso& c : casos) {
        int id = 0;
        DString parametro;
        EXPECT_EQ(Comanda_De_Tecla(c.codigo, id, parametro), c.id >= 0) << c.codigo;
        EXPECT_EQ(id, c.id) << c.codigo;
    }
}

// A key that is the shortcut of its main-menu item goes to that menu item; Shift+letter
// makes no menu shortcut, and a function key through FKeys has no menu shortcut.
TEST_F(RatonTeclas, AMenuShortcutGoesToTheMenuAndOtherKeysRunOnce)
{
    Anyade_Tecla(ui::Mod_Ctrl + 'K', 501);
    Anyade_Tecla(ui::Mod_Shift + 'K', 502);
    Anyade_Tecla(ui::Mod_Ctrl + 'J', 503);
    teclas.en_menu = [](int id) { return id == 501 || id == 502 || id == 101; };
    std::vector<int> por_menu;
    teclas.menu = [&](int id) { por_menu.push_back(id); };
    struct Caso {
        int tecla;
        Qt::KeyboardModifiers mods;
        std::vector<int> esperado, esperado_menu;
    };
    const Caso casos[] = {
        {'K', Qt::ControlModifier, {}, {501}},
        {'K', Qt::ShiftModifier, {502}, {}},
        {'J', Qt::ControlModifier, {503}, {}},
        {VK_F7, {}, {101}, {}},
    };
    for (const Caso& c : casos) {
        ejecutadas.clear();
        por_menu.clear();
        Tecla(c.tecla, c.mods);
        EXPECT_EQ(ejecutadas, c.esperado) << c.tecla;
        EXPECT_EQ(por_menu, c.esperado_menu) << c.tecla;
    }
}

// Esc is the replay's stop in the default key list: while its menu entry is
// disabled, Esc cancels (ends track editing) as the map's own key, and runs no
// command of the key list.
TEST_F(RatonTeclas, TheKeyOfADisabledMenuEntryKeepsTheMapsMeaning)
{
    Anyade_Tecla(VK_ESCAPE, 708);
    teclas.en_menu = [](int id) { return id == 708; };
    bool activo = false;
    teclas.menu_activo = [&](int) { return activo; };
    std::vector<int> por_menu;
    teclas.menu = [&](int id) { por_menu.push_back(id); };
    int cancelados = 0;
    teclas.cancela = [&] { cancelados++; };
    Tecla(VK_ESCAPE);
    EXPECT_EQ(cancelados, 1);
    EXPECT_TRUE(por_menu.empty());
    EXPECT_TRUE(ejecutadas.empty());
    activo = true;
    Tecla(VK_ESCAPE);
    EXPECT_EQ(cancelados, 1);
    EXPECT_EQ(por_menu, std::vector<int>{708});
}

// A menu shortcut runs its entry whatever control has the focus, also one of a side
// frame, unless that control uses the key itself; other keys stay with the frame.
TEST_F(RatonTeclas, AMenuShortcutRunsFromAFramesControlUnlessTheControlUsesTheKey)
{
    Anyade_Tecla(ui::Mod_Ctrl + 'K', 501);
    Anyade_Tecla(ui::Mod_Ctrl + 'J', 503);
    teclas.en_menu = [](int id) { return id == 501; };
    std::vector<int> por_menu;
    bool activo = true, usa = false;
    // As the form's: a disabled entry does not run.
    teclas.menu = [&](int id) {
        if (activo) por_menu.push_back(id);
    };
    teclas.para_frame = [](int) { return true; };
    teclas.menu_activo = [&activo](int) { return activo; };
    teclas.control_usa = [&usa](int) { return usa; };
    struct Caso {
        int tecla;
        bool activo, usa;
        bool de_menu;
        std::vector<int> esperado_menu;
    };
    const Caso casos[] = {
        {'K', true, false, true, {501}},
        // A disabled entry leaves the key to the control.
        {'K', false, false, false, {}},
        {'K', true, true, false, {}},
        // No menu shortcut: the frame has it.
        {'J', true, false, false, {}},
    };
    for (const Caso& c : casos) {
        activo = c.activo;
        usa = c.usa;
        por_menu.clear();
        ejecutadas.clear();
        EXPECT_EQ(Tecla_De_Menu(teclas, c.tecla, Qt::ControlModifier), c.de_menu) << char(c.tecla);
        Tecla(c.tecla, Qt::ControlModifier);
        EXPECT_EQ(por_menu, c.esperado_menu) << char(c.tecla) << c.activo << c.usa;
        EXPECT_TRUE(ejecutadas.empty());
    }
}

// Space that is the key of a menu entry: while the entry runs it does not pan; while
// the entry is disabled it pans, and its release returns to the tool before.
TEST_F(RatonTeclas, SpaceOfAMenuEntryPansOnlyWhileTheEntryIsDisabledAndAlwaysComesBack)
{
    Anyade_Tecla(VK_SPACE, 706);
    teclas.en_menu = [](int id) { return id == 706; };
    bool activo = true;
    teclas.menu_activo = [&activo](int) { return activo; };
    teclas.menu = [](int) {};
    IDC_ZarvoGPS& dc = visor->Interfaz();
    for (bool a : {true, false}) {
        activo = a;
        dc.modo = TVisor_ZarvoGPS::Herramienta_Zoom;
        Tecla_Pulsada(teclas, VK_SPACE, {});
        EXPECT_EQ(dc.modo, a ? TVisor_ZarvoGPS::Herramienta_Zoom : TVisor_ZarvoGPS::Herramienta_Mano);
        Tecla_Soltada(teclas, VK_SPACE, {});
        EXPECT_EQ(dc.modo, TVisor_ZarvoGPS::Herramienta_Zoom) << a;
    }
}

TEST_F(RatonTeclas, SpaceHeldDownPansAndItsReleaseReturnsToTheToolBefore)
{
    IDC_ZarvoGPS& dc = visor->Interfaz();
    for (int antes : {TVisor_ZarvoGPS::Herramienta_Zoom, TVisor_ZarvoGPS::Herramienta_Mano,
                      TVisor_ZarvoGPS::Herramienta_Selecciona}) {
        dc.modo = antes;
        Tecla_Pulsada(teclas, VK_SPACE, {});
        EXPECT_EQ(dc.modo, TVisor_ZarvoGPS::Herramienta_Mano);
        // Pressed while the pan tool is on, Space changes nothing.
        if (antes != TVisor_ZarvoGPS::Herramienta_Mano) {
            EXPECT_EQ(marco->Cursor_Actual(), 6);
        }
        Tecla_Soltada(teclas, VK_SPACE, {});
        EXPECT_EQ(dc.modo, antes);
    }
    // A measurement waiting for its first point comes back after the pan.
    dc.modo = TVisor_ZarvoGPS::Herramienta_Selecciona;
    visor->Modo_Raton = TVisor_ZarvoGPS::Modo_Medicion;
    Tecla_Pulsada(teclas, VK_SPACE, {});
    EXPECT_EQ(visor->Modo_Raton, 0);
    Tecla_Soltada(teclas, VK_SPACE, {});
    EXPECT_EQ(visor->Modo_Raton, TVisor_ZarvoGPS::Modo_Medicion);
    EXPECT_EQ(dc.modo, TVisor_ZarvoGPS::Herramienta_Selecciona);
    EXPECT_TRUE(ejecutadas.empty());
}

TEST_F(RatonTeclas, TheArrowsScrollTheMapOnlyWhileNoSideFrameIsOpen)
{
    IDC_ZarvoGPS& dc = visor->Interfaz();
    bool frames = true;
    teclas.frames_abiertos = [&frames] { return frames; };
    const vector2D antes = dc.desplazamiento;
    Tecla(VK_LEFT);
    EXPECT_EQ(dc.desplazamiento.x, antes.x);
    frames = false;
    Tecla(VK_LEFT);
    EXPECT_LT(dc.desplazamiento.x, antes.x);
}

TEST_F(RatonTeclas, PageDownZoomsOutOneStepAboutTheCentre)
{
    const double zoom = visor->Interfaz().zoom;
    Tecla(VK_NEXT);
    EXPECT_NEAR(visor->Interfaz().zoom, zoom / 1.25, zoom * 1e-6);
    EXPECT_TRUE(ejecutadas.empty());
}

// The form's event hook: X11 repeats a held key as press and release pairs; only the
// first press and the last release count.
class TeclasForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        form = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        ASSERT_TRUE(form->Datos.Abre_Archivo(TStringNomFitx(ZARVO_TESTDATA "/flights/tri.igc"), false, nullptr,
                                             nullptr, nullptr));
        // The default key list gives Space and Esc replay commands: the built-in keys here.
        Lista_Comandas_Tipo(1)->Vacia();
    }
    void TearDown() override
    {
        form.reset();
        Instala_Posta_Mensajes(nullptr);
        Destruye_Config_Global();
    }
    void Envia(QEvent::Type tipo, int tecla, bool repetida)
    {
        QKeyEvent e(tipo, tecla, Qt::NoModifier, QString(), repetida);
        QApplication::sendEvent(form->Frame_2D->PaintBox(), &e);
    }
    std::unique_ptr<TAForm_Pentaloc> form;
};

TEST_F(TeclasForm, AHeldKeyRunsOnceAndHeldSpaceKeepsThePanTool)
{
    IDC_ZarvoGPS& dc = form->Datos.Interfaz();
    dc.modo = TVisor_ZarvoGPS::Herramienta_Zoom;
    Envia(QEvent::KeyPress, Qt::Key_Space, false);
    for (int i = 0; i < 3; i++) {
        Envia(QEvent::KeyRelease, Qt::Key_Space, true);
        Envia(QEvent::KeyPress, Qt::Key_Space, true);
        EXPECT_EQ(dc.modo, TVisor_ZarvoGPS::Herramienta_Mano);
    }
    Envia(QEvent::KeyRelease, Qt::Key_Space, false);
    EXPECT_EQ(dc.modo, TVisor_ZarvoGPS::Herramienta_Zoom);

    const double zoom = dc.zoom;
    Envia(QEvent::KeyPress, Qt::Key_PageDown, false);
    for (int i = 0; i < 3; i++) {
        Envia(QEvent::KeyRelease, Qt::Key_PageDown, true);
        Envia(QEvent::KeyPress, Qt::Key_PageDown, true);
    }
    Envia(QEvent::KeyRelease, Qt::Key_PageDown, false);
    EXPECT_NEAR(dc.zoom, zoom / 1.25, zoom * 1e-6);
}

TEST_F(TeclasForm, ThePanButtonTogglesAndTheZoomWindowButtonSwitchesFromPan)
{
    IDC_ZarvoGPS& dc = form->Datos.Interfaz();
    form->ToolButtonPanClick();
    EXPECT_EQ(dc.modo, TVisor_ZarvoGPS::Herramienta_Mano);
    EXPECT_EQ(form->Frame_2D->Cursor_Actual(), 5);
    form->ToolButtonPanClick();
    EXPECT_EQ(dc.modo, TVisor_ZarvoGPS::Herramienta_Selecciona);
    form->ToolButtonPanClick();
    form->ToolButtonZoomFinestraClick();
    EXPECT_EQ(dc.modo, TVisor_ZarvoGPS::Herramienta_Zoom);
    EXPECT_EQ(form->Frame_2D->Cursor_Actual(), 7);
    // Esc ends the tool and the selection.
    form->Datos.Pon_Objeto_Seleccionado(&form->Datos.Vuelos.Vuelo(form->Datos.Vuelos.Vuelos.Primero()));
    form->FormKeyUp(0x1B, {});
    EXPECT_EQ(dc.modo, TVisor_ZarvoGPS::Herramienta_Selecciona);
    EXPECT_EQ(form->Datos.Seleccionado, nullptr);
}

// The end of a measurement shows both ends and the distance in a box titled
// "Distance".
TEST_F(TeclasForm, TheEndOfAMeasurementShowsItsReportInABox)
{
    TLineaMedicionDistancia& linea = form->Datos.Linea_Medicion;
    linea.Inicio = TPuntoCoord(6.0f, 45.1f);
    linea.Fin = TPuntoCoord(6.0f, 45.0f);
    linea.Estado = TLineaMedicionDistancia::Acabada;
    QString titulo, texto;
    Al_Abrirse_Modal([&](QWidget* w) {
        titulo = w->windowTitle();
        texto = qobject_cast<QMessageBox*>(w)->text();
        w->close();
    });
    form->Datos.Fin_Medicion();
    EXPECT_EQ(titulo, QStringLiteral("Distance"));
    EXPECT_TRUE(texto.contains(QStringLiteral(" 1: "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral(" 2: "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("180"))) << texto.toStdString();
}

// The wheel over the map zooms about the pointer (forward in, backward out); over
// another control of the form it is left to that control.
TEST_F(TeclasForm, TheWheelOverTheMapZoomsAndElsewhereIsLeftAlone)
{
    form->show();
    QApplication::processEvents();
    IDC_ZarvoGPS& dc = form->Datos.Interfaz();
    QWidget* caja = form->Frame_2D->PaintBox();
    ASSERT_TRUE(caja->rect().contains(QPoint(20, 20)));
    const auto rueda = [](QWidget* w, QPoint p, int delta) {
        QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        return e.isAccepted();
    };
    // The box about the pointer is whole pixels: the step is 1.25 to within a pixel.
    const double zoom = dc.zoom;
    rueda(caja, QPoint(20, 20), 120);
    EXPECT_NEAR(dc.zoom / zoom, 1.25, 0.01);
    rueda(caja, QPoint(20, 20), -120);
    EXPECT_NEAR(dc.zoom / zoom, 1.0, 0.01);
    rueda(static_cast<QWidget*>(form->Panel_Status(0)), QPoint(2, 2), 120);
    EXPECT_NEAR(dc.zoom / zoom, 1.0, 0.01);
}

// The map's context menu shows the command icons, as the data tree's popup of the same
// commands does, not empty check boxes.
TEST_F(TeclasForm, TheMapContextMenuShowsTheCommandIcons)
{
    // A track opened with the raster charts installed gives the view its blank chart.
    Instala_Mapas_Raster();
    form->Datos.Cjto_Charts.reset(Fabrica_Mapas_Raster().Crea_Cjto_Charts(nullptr));
    ASSERT_TRUE(form->Datos.Abre_Archivo(TStringNomFitx(ZARVO_TESTDATA "/flights/marcourt.igc"), false, nullptr,
                                         nullptr, nullptr));
    ASSERT_FALSE(form->Datos.Sin_Referencia());
    form->Datos.Pon_Objeto_Seleccionado(&form->Datos.Vuelos.Vuelo(form->Datos.Vuelos.Vuelos.Primero()));
    Form_Recursos().Carga_Botones();
    form->Menu_Contextual_Mapa();
    ASSERT_NE(form->Frame_2D->PopupMenuNew, nullptr);
    int vistas = 0;
    for (QAction* a : form->Frame_2D->PopupMenuNew->actions()) {
        auto* z = dynamic_cast<TMenuItemZarvo*>(a);
        if (!z || (z->Comanda != 751 && z->Comanda != 752)) continue;
        vistas++;
        EXPECT_FALSE(z->icon().isNull()) << z->Comanda;
    }
    EXPECT_EQ(vistas, 2);
}

// The keys of the real event path with the default key list and the main menu: a
// side frame of the form holds a tree and a field.
class TeclasFoco : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        form = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        // With the raster charts the view has its reference, which the zoom commands need.
        Instala_Mapas_Raster();
        form->Datos.Cjto_Charts.reset(Fabrica_Mapas_Raster().Crea_Cjto_Charts(nullptr));
        ASSERT_TRUE(form->Datos.Abre_Archivo(TStringNomFitx(ZARVO_TESTDATA "/flights/tri.igc"), false,
                                             nullptr, nullptr, nullptr));
        form->Crea_Menu_Principal();
        auto* frame = new TFrameAlojado;
        auto* capas = new QVBoxLayout(frame);
        arbol = new QTreeWidget(frame);
        auto* padre = new QTreeWidgetItem(arbol, {QStringLiteral("Tracks")});
        new QTreeWidgetItem(padre, {QStringLiteral("tri.igc")});
        new QTreeWidgetItem(arbol, {QStringLiteral("Waypoints")});
        arbol->setCurrentItem(padre);
        campo = new QLineEdit(frame);
        capas->addWidget(arbol);
        capas->addWidget(campo);
        form->Frames_Laterales[TAForm_Pentaloc::Frame_Arbol_Datos] = frame;
        form->Muestra_Frame(frame, 1, "Tree", false);
        form->resize(800, 600);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override
    {
        form.reset();
        Instala_Posta_Mensajes(nullptr);
        Destruye_Config_Global();
    }
    void Atiende() { QCoreApplication::sendPostedEvents(form.get()); }
    std::unique_ptr<TAForm_Pentaloc> form;
    QTreeWidget* arbol = nullptr;
    QLineEdit* campo = nullptr;
};

// Num + zooms from the tree, which does not open its row too; the tree keeps the
// arrows for its rows; a click on the map gives the map the arrows; a field types
// Num + but leaves F9 to the menu.
TEST_F(TeclasFoco, TheMenuKeysRunFromTheTreeAndTheMapAndAFieldKeepsWhatItTypes)
{
    IDC_ZarvoGPS& dc = form->Datos.Interfaz();
    const double zoom = dc.zoom;
    arbol->setFocus();
    QTest::keyClick(arbol, Qt::Key_Plus, Qt::KeypadModifier);
    Atiende();
    EXPECT_GT(dc.zoom, zoom * 1.1);
    EXPECT_FALSE(arbol->topLevelItem(0)->isExpanded());
    const vector2D desplazamiento = dc.desplazamiento;
    QTest::keyClick(arbol, Qt::Key_Down);
    Atiende();
    EXPECT_EQ(arbol->currentItem(), arbol->topLevelItem(1));
    EXPECT_EQ(dc.desplazamiento.x, desplazamiento.x);
    EXPECT_EQ(dc.desplazamiento.y, desplazamiento.y);

    QWidget* mapa = form->Frame_2D->PaintBox();
    QTest::mouseClick(mapa, Qt::LeftButton, {}, QPoint(20, 20));
    // (Only an active window has a focused control.)
    if (form->isActiveWindow()) {
        EXPECT_EQ(QApplication::focusWidget(), mapa);
    }
    QTest::keyClick(mapa, Qt::Key_Left);
    Atiende();
    EXPECT_LT(dc.desplazamiento.x, desplazamiento.x);

    const double zoom_mapa = dc.zoom;
    campo->setFocus();
    QTest::keyClick(campo, '+', Qt::KeypadModifier);
    Atiende();
    EXPECT_EQ(campo->text(), QStringLiteral("+"));
    EXPECT_EQ(dc.zoom, zoom_mapa);
    // The options dialog is asked for, not opened here.
    QTest::keyClick(campo, Qt::Key_F9);
    EXPECT_TRUE(ui::Mensaje_Pendiente(form.get(), pentaloc::Msg_Comanda));
}

} // namespace
