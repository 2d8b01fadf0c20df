/*
 * Exercises the 3-D view's value bars on their own and then whole frames built over a document
 * without a view. The command lists are shared by the process: a frame takes its buttons and bars
 * from list 3 in Inicializa and looks its keys up in list 4, so a test fills a list before using
 * the frame and empties it afterwards. Commands enter through Ejecuta_Comanda, a key or a menu
 * item, and their effect is read from the viewer or from Hook_Comanda. Dialogs, popups and
 * warnings are replaced by callbacks that record or answer, and the installed global ones are
 * removed again.
 */
#include "app/mainwindow/Dialogos_opciones.h"
#include "app/mainwindow/Pide_coordenada.h"
#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "common/Documento_sin_vista.h"
#include "base/Vector_comandas.h"
#include "base/Warnings.h"
#include "coords/Punto_proy.h"
#include "platform/ui/Mensajes_ventana.h"
#include "tracks/Vol_gps.h"
#include "view3d/forms/Unit_frame_3d.h"
#include "view3d/forms/Unit_frame_barra_3d.h"

#include <QApplication>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

// Values are normalised before they are stored, and position and label follow the stored value.
// For 1316, 7 rad less one turn is 0.717 rad, or 41.07 degrees: the label drops the decimals and
// 41.07 / 15 gives position 2.
TEST(Barra3D, ValoresPosicionesYEtiquetas)
{
    // The bar is given valor and must read back guardado; etiqueta is only the start of the label,
    // so any text after it is free to change.
    struct Caso {
        int id;
        double valor;
        double guardado;
        int posicion;
        const char* etiqueta;
    } casos[] = {
        {1316, 7.0, 7.0 - 2 * Pi, 2, "41"},
        {1316, -0.1, 2 * Pi - 0.1, 23, "354"},
        {1318, 5000, 5000, 0, "5000m"},
        {1315, 10, 10, 0, "10x"},
        {1315, 1, 1, 9, "1x"},
        {1333, 1, 1, 0, "1x"},
    };
    for (const Caso& k : casos) {
        TFrame_Barra_3D b;
        // The starting value 3.0 differs from each value in the table, so Pon_Valor has a real
        // change to make in each case.
        b.Inicializa(k.id, 3.0, true);
        b.Pon_Valor(k.valor);
        EXPECT_NEAR(b.Valor(), k.guardado, 1e-12) << k.id;
        // The same vertical flag reverses some bars and not others: 1318 and 1315 have their
        // highest value at position 0, while 1316 grows with its angle and 1333 puts 1 at position
        // 0.
        EXPECT_EQ(b.Posicion(), k.posicion) << k.id << " " << k.valor;
        EXPECT_TRUE(b.Texto().startsWith(k.etiqueta)) << b.Texto().toStdString();
    }
}

TEST(Barra3D, RangosYMovimientos)
{
    // The angle bars divide a turn into 24 steps of 15 degrees; 1318 has one position per unit up
    // to 5000; 1315 and 1333 need 9 steps to go from 1 to 10.
    struct Caso {
        int id, maximo;
    } casos[] = {{1316, 24}, {1317, 24}, {1318, 5000}, {1315, 9}, {1333, 9}};
    for (const Caso& k : casos) {
        TFrame_Barra_3D b;
        b.Inicializa(k.id, 0, false);
        EXPECT_EQ(b.Posicion_Maxima(), k.maximo) << k.id;
    }
    // An inverted bar covers its range: 1318 at position 5000 is 0, 1315 at its
    // ends 10 and 1.
    TFrame_Barra_3D altura;
    altura.Inicializa(1318, 100, true);
    std::vector<double> cambios;
    altura.Al_Cambiar = [&](TFrame_Barra_3D& b) { cambios.push_back(b.Valor()); };
    altura.Mueve_A(5000);
    // Comparing the whole vector also proves that one move notifies once, with the new value
    // already stored when the callback runs.
    EXPECT_EQ(cambios, std::vector<double>{0.0});
    TFrame_Barra_3D z;
    z.Inicializa(1315, 5, true);
    z.Mueve_A(0);
    EXPECT_DOUBLE_EQ(z.Valor(), 10);
    z.Mueve_A(9);
    EXPECT_DOUBLE_EQ(z.Valor(), 1);
    EXPECT_TRUE(z.Iluminada());
    // A vertical bar is 30 wide; setting the value it has changes nothing.
    EXPECT_EQ(z.width(), 30);
    const QString antes = z.Texto();
    z.Pon_Valor(1);
    EXPECT_EQ(z.Texto(), antes);
}

using TDocumentoPrueba = TDocumentoSinVista;

// Kept outside the tests because the warning callback is a plain function and can capture nothing;
// clear it before installing Recoge.
std::vector<int> avisos;
void Recoge(void*, int32_t codigo, const char*, int32_t)
{
    avisos.push_back(codigo);
}

// Covers a message that arrives before Inicializa, a frame with an empty command list, and the
// widgets made from a filled one.
TEST(Frame3D, BarrasDesdeLaListaYMensajeSinIniciar)
{
    TVectorComandas& lista = *Lista_Comandas_Tipo(3);
    lista.Vacia();
    TFrame_3D vacio;
    TDocumentoPrueba documento;
    TRectCoord area;
    area.Set_Grados(6.49, 45.49, 6.51, 45.51);
    // 19491 before the frame is bound: warning 3012 and nothing else.
    avisos.clear();
    CallbackWarnings().Pon_Callback(Recoge, nullptr);
    // The message is posted, not sent, so it is handled inside processEvents; the callback has to
    // be in place by then.
    ui::Posta_Mensaje(&vacio, 19491, 1, 0);
    QApplication::processEvents();
    EXPECT_EQ(avisos, std::vector<int>{3012});
    CallbackWarnings().Pon_Callback(nullptr, nullptr);
    // An empty list leaves the tool bar hidden.
    vacio.Inicializa(&documento, area, false, 500);
    EXPECT_TRUE(vacio.Barra_Herramientas()->isHidden());
    // The order matters: each widget's name ends in its command's index in this list, so 1316 is
    // found as _2 and 1329 as _5. Inserting an item in the middle renames those after it.
    for (int id : {1301, 10, 1316, 1318, 1314, 1329}) lista.Inserta(new TItemComanda(id));
    TFrame_3D f;
    f.Inicializa(&documento, area, false, 500);
    EXPECT_FALSE(f.Barra_Herramientas()->isHidden());
    EXPECT_NE(f.findChild<QWidget*>("FrameBar3D1316_2"), nullptr);
    // The two bars are told apart by where they live: the altitude bar 1318 must have been moved
    // to the panel of vertical bars.
    EXPECT_EQ(f.findChild<QWidget*>("FrameBar3D1318_3")->parentWidget(), f.Panel_Barras_Verticales());
    // Following the replay waits for a replay; a camera step is enabled; a command
    // without effect in the view (1329) is not shown.
    EXPECT_FALSE(f.findChild<QWidget*>("BotConf1314_4")->isEnabled());
    EXPECT_TRUE(f.findChild<QWidget*>("BotConf1301_0")->isEnabled());
    EXPECT_TRUE(f.findChild<QWidget*>("BotConf1329_5")->isHidden());
    lista.Vacia();
}

// The second argument of Tecla_Comanda marks the key-up and the third a repeat; the result tells
// whether the key is bound, not whether a command ran.
TEST(Frame3D, TeclasYComandasMuevenLaCamara)
{
    TVectorComandas& teclas = *Lista_Comandas_Tipo(4);
    teclas.Vacia();
    auto* item = new TItemComanda(1336);
    item->Tecla = 33;
    teclas.Inserta(item);
    TFrame_3D f;
    TDocumentoPrueba documento;
    TRectCoord area;
    area.Set_Grados(6.49, 45.49, 6.51, 45.51);
    f.Inicializa(&documento, area, false, 500);
    std::vector<int> pasadas;
    f.Hook_Comanda = [&](int id, bool) { pasadas.push_back(id); };
    // Turns are measured from the heading the frame starts with, so the test does not depend on
    // that heading.
    const double rumbo = f.Visor().Camara().Rumbo;
    EXPECT_TRUE(f.Tecla_Comanda(33, false, false));
    EXPECT_NEAR(f.Visor().Camara().Rumbo - rumbo, 10 * Pi / 180, 1e-12);
    EXPECT_TRUE(f.Tecla_Comanda(33, true, false)); // the key-up: bound, nothing run
    EXPECT_NEAR(f.Visor().Camara().Rumbo - rumbo, 10 * Pi / 180, 1e-12);
    EXPECT_FALSE(f.Tecla_Comanda(34, false, false));
    // The key held: its repeats take the fine step.
    EXPECT_TRUE(f.Tecla_Comanda(33, false, true));
    // The total is 11 degrees: 10 from the first press, nothing from the key-up and 1 from the
    // repeat.
    EXPECT_NEAR(f.Visor().Camara().Rumbo - rumbo, 11 * Pi / 180, 1e-12);
    // A command neither the frame nor the viewer runs goes to the main window.
    f.Ejecuta_Comanda(501, false);
    // The hook saw 501 alone, so the 1336 run by the key was handled inside and not passed on as
    // well.
    EXPECT_EQ(pasadas, std::vector<int>{501});
    teclas.Vacia();
}

// The coordinate dialog answering a fixed position, or cancelled.
class TDialogoFijo : public TDialogoCoordenadas {
public:
    // The position is written on acceptance only; a cancelled dialog leaves the caller's point as
    // it was.
    bool Ejecuta(TPuntoCoord& punto, const TPeticionCoordenada&) override
    {
        if (acepta) punto = TPuntoCoord(6.505f, 45.495f);
        return acepta;
    }
    // Static because the installed factory makes a new dialog for each request and the test never
    // holds the instance.
    static inline bool acepta = false;
};

// Follows choices from the drop-down menus through to the viewer's followed track and camera.
TEST(Frame3D, MenusDelPuntoDeVistaYDeLosTracks)
{
    TVectorComandas& lista = *Lista_Comandas_Tipo(3);
    lista.Vacia();
    for (int id : {1304, 1314}) lista.Inserta(new TItemComanda(id));
    TDocumentoPrueba documento;
    for (const char* nombre : {"/tmp/primero.igc", "/tmp/segundo.igc"}) {
        auto* t = new TVolGPS(nullptr);
        t->fichero = TStringNomFitx(nombre);
        documento.Vuelos.Anyadir(t, -1);
    }
    TRectCoord area;
    area.Set_Grados(6.49, 45.49, 6.51, 45.51);
    TFrame_3D f;
    int inicios = 0;
    // Stands in for the start of the replay: it counts the calls and reports success, as the
    // incremented count is above 0.
    f.Visor().enlace_reproduccion.inicia = [&] { return ++inicios > 0; };
    f.Inicializa(&documento, area, false, 500);
    // Each button carries its drop-down menu.
    auto* vista = f.findChild<QToolButton*>("BotConf1304_0");
    auto* vuelos = f.findChild<QToolButton*>("BotConf1314_1");
    ASSERT_TRUE(vista && vuelos);
    ASSERT_EQ(vista->menu(), f.Menu_Boton(1304));
    ASSERT_EQ(vuelos->menu(), f.Menu_Boton(1314));
    // One item per track of the document, named as the track; the rest hidden.
    f.Actualiza_Menu_Vuelos();
    const QList<QAction*> items = vuelos->menu()->actions();
    // The menu holds ten items whatever the document has; filling it sets names and visibility, so
    // two tracks leave eight items hidden.
    ASSERT_EQ(items.size(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(items[i]->isVisible(), i < 2) << i;
    DString nombre;
    documento.Vuelos.Vuelo(1).Retorna_Nombre(nombre);
    EXPECT_EQ(items[1]->text().toStdString(), nombre.c_str());
    items[1]->trigger();
    EXPECT_EQ(f.Visor().seguido, &documento.Vuelos.Vuelo(1));
    EXPECT_EQ(inicios, 1);
    // Without real time the moving-map viewpoint is disabled and its from-behind
    // form hidden; the simulator's shows only while it runs.
    f.Actualiza_Menu_Punto_Vista();
    // Items are looked up by object name, which does not change with the displayed text. A missing
    // one gives null, hence the ASSERT before they are used.
    auto item = [&](const char* nombre) {
        for (QAction* a : vista->menu()->actions())
            if (a->objectName() == nombre) return a;
        return static_cast<QAction*>(nullptr);
    };
    ASSERT_TRUE(item("MenuPuntoVistaMovingMap") && item("MenuPuntoVistaMovingMapDesplazado") &&
                item("MenuPuntoVistaSimulador") && item("MenuPuntoVistaCentral"));
    EXPECT_FALSE(item("MenuPuntoVistaMovingMap")->isEnabled());
    EXPECT_FALSE(item("MenuPuntoVistaMovingMapDesplazado")->isVisible());
    EXPECT_FALSE(item("MenuPuntoVistaSimulador")->isVisible());
    item("MenuPuntoVistaCentral")->trigger();
    EXPECT_EQ(f.Visor().seguido, nullptr);
    EXPECT_TRUE(f.Visor().Camara().Perspectiva);
    // The position dialog: cancelled nothing changes; on OK the camera looks at the
    // position entered, following nothing.
    Instala_Dialogo_Coordenadas([]() -> TDialogoCoordenadas* { return new TDialogoFijo; });
    ASSERT_TRUE(item("MenuPuntoVistaDialogo"));
    TDialogoFijo::acepta = false;
    const TPuntoCoord antes = f.Visor().Camara().Coord_Referencia;
    item("MenuPuntoVistaDialogo")->trigger();
    EXPECT_EQ(f.Visor().Camara().Coord_Referencia.longitud, antes.longitud);
    TDialogoFijo::acepta = true;
    // The central viewpoint has just cleared the followed track; it is set again so that the null
    // check below shows the dialog's own effect.
    f.Visor().seguido = &documento.Vuelos.Vuelo(0);
    item("MenuPuntoVistaDialogo")->trigger();
    EXPECT_FLOAT_EQ(f.Visor().Camara().Coord_Referencia.longitud, 6.505f);
    EXPECT_FLOAT_EQ(f.Visor().Camara().Coord_Referencia.latitud, 45.495f);
    EXPECT_EQ(f.Visor().seguido, nullptr);
    Instala_Dialogo_Coordenadas(nullptr);
    lista.Vacia();
}

// Written by the installed handler, which captures nothing, and read by the test once the command
// returns.
int dialogos_3d = 0;
TFrameAlojado* frame_dado = nullptr;

// The frame must handle 1308 itself, passing its viewer and its own address to the installed
// dialog; the hook stays unused.
TEST(Frame3D, LaComanda1308AbreLasOpciones3D)
{
    Instala_Opciones_3D([](QWidget*, TDatos_ZarvoGPS* visor, const TFramesOpciones& frames) {
        ++dialogos_3d;
        frame_dado = frames.frame_3d;
        return visor != nullptr;
    });
    TDocumentoPrueba documento;
    TRectCoord area;
    area.Set_Grados(6.49, 45.49, 6.51, 45.51);
    TFrame_3D f;
    f.Inicializa(&documento, area, false, 500);
    std::vector<int> pasadas;
    f.Hook_Comanda = [&](int id, bool) { pasadas.push_back(id); };
    f.Ejecuta_Comanda(1308, false);
    EXPECT_EQ(dialogos_3d, 1);
    EXPECT_EQ(frame_dado, &f) << "the 3-D pages act on this frame";
    EXPECT_TRUE(pasadas.empty());
    EXPECT_TRUE(f.Contexto_Opciones().info.Es_Vacia());
    Instala_Opciones_3D(nullptr);
}

TEST(Frame3D, MenuDeLaVistaYMedicionDeTiempos)
{
    TDocumentoPrueba documento;
    TRectCoord area;
    area.Set_Grados(6.49, 45.49, 6.51, 45.51);
    TFrame_3D f;
    f.Inicializa(&documento, area, false, 500);
    int abiertos = 0;
    // Takes the place of the popup, which would wait for the user; the null result means that
    // nothing was chosen.
    f.Abre_Menu = [&](QMenu*, const QPoint&) {
        ++abiertos;
        return static_cast<QAction*>(nullptr);
    };
    // The view's own menu: replay here, track properties, frame timing, new waypoint.
    QStringList nombres;
    for (QAction* a : f.Menu_3D()->actions()) nombres << a->objectName();
    EXPECT_EQ(nombres, (QStringList{"PopupPlayAqui3D", "MenuTrackProperties", "MenuMedicionTiempos", "MenuNuevoWaypoint"}));
    // A right button released away from its press, or over nothing, opens no menu.
    f.Visor().Raton_Pulsado({100, 100}, TBotonesRaton{.derecho = true});
    f.Visor().Raton_Movido({110, 100}, TBotonesRaton{.derecho = true});
    f.Menu_Contextual({110, 100});
    f.Visor().Raton_Pulsado({100, 100}, TBotonesRaton{.derecho = true});
    f.Menu_Contextual({100, 100});
    EXPECT_EQ(abiertos, 0);
    // 50 frames within one tick count as 1 ms.
    EXPECT_STREQ(Texto_Medicion_Tiempos(0).c_str(), "Tiempo por frame: 0.02ms\r\nFrames/s = 50000.00");
    // The argument is the time of 50 frames: 100 ms / 50 is 2 ms a frame, and 1000 / 2 is 500
    // frames a second.
    EXPECT_STREQ(Texto_Medicion_Tiempos(100).c_str(), "Tiempo por frame: 2.00ms\r\nFrames/s = 500.00");
}

} // namespace
