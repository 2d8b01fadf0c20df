/*
 * Hosts the 3-D viewer in a frame with a tool bar, an OpenGL widget, slider bars, the simulator's
 * controls and a status line. Input on the OpenGL widget comes through eventFilter to the viewer,
 * and the viewer calls back through TVisor3D_ZarvoGPS_Frame for what needs the frame. Commands are
 * offered to the viewer, then to the frame, then to the main window. Starting needs Inicializa, a
 * request by Inicia_3D and a valid OpenGL context; whichever comes last, Contexto_Creado does the
 * start. Work that should not run inside its caller is posted as a message and done in event().
 */
#include "view3d/forms/Unit_frame_3d.h"

#include "app/mainwindow/Editor_comandas.h"
#include "app/mainwindow/Items_comanda.h"
#include "app/mainwindow/Pide_coordenada.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/settings/Catalogo_comandas.h"
#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "base/Warnings.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Rect4_ig.h"
#include "navigation/Joystick.h"
#include "navigation/Thread_pitidos.h"
#include "platform/gl/Widget_gl.h"
#include "platform/ui/Mensajes_ventana.h"
#include "platform/ui/Teclas_virtuales.h"
#include "view3d/forms/Unit_frame_barra_3d.h"
#include "view3d/forms/Unit_frame_control_simulador.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

// These numbers are the frame's own messages, told apart in event(), so they must differ from one
// another.
constexpr unsigned Msg_Capa_Regenerada = 19491;
constexpr unsigned Msg_Opciones = 19492;
constexpr unsigned Msg_Bucle = 19748;
constexpr unsigned Msg_Comanda = 17730;
constexpr int Lista_Barra_3D = 3;
constexpr int Comanda_Modo_Render = 1310;
constexpr int Comanda_Punto_Vista = 1304, Comanda_Sigue_Track = 1314;
// The menu of flights is made once with this many entries; flights after the tenth have no entry.
constexpr int Items_Vuelos = 10;
// The element-properties command, run on a new waypoint.
constexpr int Comanda_Propiedades = 151;
constexpr int Joystick_Vista_3D = 2;
constexpr int Linea_Vista_Central = 137, Linea_Vista_Baliza = 90, Linea_Vista_Moving_Map = 91,
              Linea_Vista_Detras = 138, Linea_Vista_Dialogo = 89, Linea_Titulo_Vista = 6; // "Relieves"
constexpr int Linea_Vista_Simulador = 41;   // "3D"
constexpr int Linea_Customize = 142; // "Menu": the tool-bar editor
// The position in this table is the value stored in Modo_Render_3D: choosing the text 103 stores
// 4.
constexpr int Linea_Modos_Render[] = {76, 77, 78, 79, 103, 104}; // "Relieves"
// The frame's own tick of the render loop (a paint at most every 16 ms).
constexpr int Intervalo_Bucle = 16;
// Set at the end of Inicializa and cleared by the constructor, Cierra and the destructor. While it
// is down, Contexto_Creado starts nothing and a regeneration message is not passed to the viewer.
bool frame_inicializado = false;

// These commands carry a value and get a slider in place of a button. Of them, 1316 and 1333 lie
// in the tool bar and the others stand at the side.
bool Es_Barra(int id)
{
    return id == 1315 || id == 1316 || id == 1317 || id == 1318 || id == 1333;
}

TBotonesRaton Botones(Qt::MouseButtons b, Qt::KeyboardModifiers m)
{
    TBotonesRaton r;
    r.alt = m & Qt::AltModifier;
    r.shift = m & Qt::ShiftModifier;
    r.ctrl = m & Qt::ControlModifier;
    r.medio = b & Qt::MiddleButton;
    r.derecho = b & Qt::RightButton;
    r.izquierdo = b & Qt::LeftButton;
    return r;
}

TPuntoRaton Punto(const QPointF& p)
{
    return {int(p.x()), int(p.y())};
}

} // namespace

// Commands that go on while their button or key is held: the button gets auto-repeat, and the
// repeats are run with the repeated flag set.
bool Es_Comanda_Continua(int id)
{
    return id == 101 || id == 102 || (id >= 132 && id <= 135) || (id >= 1324 && id <= 1327) || id == 1336 ||
           id == 1337 || (id >= 1344 && id <= 1347) || id == 1357 || id == 1358;
}

// --- The viewer's host operations ---

void TVisor3D_ZarvoGPS_Frame::Inicia_Bucle()
{
    frame_.Pide_Bucle();
}

void TVisor3D_ZarvoGPS_Frame::Actualiza_Botones()
{
    frame_.Actualiza_Botones();
}

void TVisor3D_ZarvoGPS_Frame::Pide_Repintado()
{
    frame_.Pide_Repintado();
}

void TVisor3D_ZarvoGPS_Frame::Reinicia_3D(int modo, bool pon_vista)
{
    frame_.Inicia_3D(modo, pon_vista);
}

void TVisor3D_ZarvoGPS_Frame::Recoloca()
{
    frame_.Pide_Recoloca();
}

void TVisor3D_ZarvoGPS_Frame::Graba_Fotograma()
{
    frame_.Graba_Fotograma();
}

void TVisor3D_ZarvoGPS_Frame::Caption_Cambiado()
{
    // The hooks belong to whoever hosts the frame and may be empty, so they are tested before the
    // call.
    if (frame_.Hook_Caption) frame_.Hook_Caption(Titulo().c_str());
}

void TVisor3D_ZarvoGPS_Frame::Estado_Cambiado()
{
    if (frame_.Hook_Estado) frame_.Hook_Estado();
    frame_.Pon_Textos_Estado();
}

void TVisor3D_ZarvoGPS_Frame::Pon_Texto_Estado(const char* texto)
{
    frame_.Widget_GL()->setToolTip(QString::fromUtf8(texto));
}

void TVisor3D_ZarvoGPS_Frame::Termina_Video()
{
    frame_.Para_Video();
}

void TVisor3D_ZarvoGPS_Frame::Comanda_Documento(int id)
{
    if (frame_.Hook_Comanda) frame_.Hook_Comanda(id, false);
}

// The document of a 3-D frame is the 2-D view, which keeps the selection and the tool.
TElementoGPS* TVisor3D_ZarvoGPS_Frame::Seleccionado()
{
    // The cast gives null when there is no document or it is not a 2-D view, and the frame then
    // reports no selection.
    auto* vista = dynamic_cast<TVisor_ZarvoGPS*>(Documento());
    return vista ? vista->Seleccionado : nullptr;
}

int TVisor3D_ZarvoGPS_Frame::Indice_Seleccionado()
{
    auto* vista = dynamic_cast<TVisor_ZarvoGPS*>(Documento());
    return vista && vista->Seleccionado ? vista->Indice_Seleccion[0] : -1;
}

void TVisor3D_ZarvoGPS_Frame::Selecciona(TElementoGPS* elemento, int indice)
{
    auto* vista = dynamic_cast<TVisor_ZarvoGPS*>(Documento());
    if (!vista) return;
    // The index goes in before the element, so that code run by the change of selection already
    // finds the new point.
    vista->Indice_Seleccion[0] = indice;
    // Another point of the same element is a change of the selection too.
    const bool misma = elemento && elemento == vista->Seleccionado;
    vista->Pon_Objeto_Seleccionado(elemento);
    if (misma) vista->Aviso_Seleccion_Cambiada();
}

void TVisor3D_ZarvoGPS_Frame::Datos_Cambiados(TElementoGPS* elemento)
{
    // The panels that show the element (the route editor, its properties) refresh.
    if (auto* vista = dynamic_cast<TVisor_ZarvoGPS*>(Documento())) vista->Cambio_Seleccion(elemento);
}

int TVisor3D_ZarvoGPS_Frame::Herramienta_Documento() const
{
    auto* vista = dynamic_cast<TVisor_ZarvoGPS*>(Documento());
    return vista ? vista->Modo_Raton : 0;
}

void TVisor3D_ZarvoGPS_Frame::Notifica_Capa_Regenerada(int codigo, int extra)
{
    // Posted, so the viewer handles the regenerated layer from the event loop and not inside the
    // code that reports it.
    ui::Posta_Mensaje(&frame_, Msg_Capa_Regenerada, codigo, extra);
}

bool TVisor3D_ZarvoGPS_Frame::Pregunta(const char* texto, bool defecto)
{
    const auto boton = QMessageBox::question(&frame_, QString::fromUtf8(IdiomaGPS.Texto(1)), QString::fromUtf8(texto),
                                             QMessageBox::Yes | QMessageBox::No,
                                             defecto ? QMessageBox::Yes : QMessageBox::No);
    // Closing the question without an answer counts as No, whatever the default button is.
    return boton == QMessageBox::Yes;
}

// --- The frame ---

TFrame_3D::TFrame_3D(QWidget* padre) : TFrameAlojado(padre), visor_(*this)
{
    setObjectName("Frame_3D");
    frame_inicializado = false;
    // Runs when an options page asks for its changes; it just posts a message, so the dialog can
    // finish closing first.
    contexto_opciones_.aplica = [this] { Pide_Aplicar_Opciones(); };
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    barra_ = new QToolBar(this);
    barra_->setObjectName("ToolBarConfig");
    barra_->setIconSize(QSize(20, 20));
    barra_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(barra_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu;
        QAction* a = menu.addAction(QString::fromUtf8(IdiomaMenu.Texto(Linea_Customize)));
        a->setObjectName("MenuBotonesCustomize");
        // exec returns null when the menu is dismissed. The bar is built again only if the editor
        // returns true.
        if (menu.exec(barra_->mapToGlobal(p)) == a && Edita_Comandas(Lista_Barra_3D)) Crea_Botones();
    });
    principal->addWidget(barra_);
    auto* centro = new QHBoxLayout;
    centro->setContentsMargins(0, 0, 0, 0);
    centro->setSpacing(0);
    gl_ = new gl::TWidgetGL(this);
    gl_->setObjectName("PanelIzquierda");
    gl_->setFocusPolicy(Qt::StrongFocus);
    // Moves without a button count: Ctrl picks the insertion point in route editing
    // and a waypoint moved by key follows the mouse.
    gl_->setMouseTracking(true);
    // The widget opens no menu by itself. The right button's events reach the filter, which opens
    // the menu on release.
    gl_->setContextMenuPolicy(Qt::PreventContextMenu);
    gl_->installEventFilter(this);
    centro->addWidget(gl_, 1);
    verticales_ = new QWidget(this);
    verticales_->setObjectName("PanelTracksBarsVerticales");
    verticales_->setLayout(new QVBoxLayout);
    verticales_->layout()->setContentsMargins(0, 1, 0, 0);
    centro->addWidget(verticales_);
    principal->addLayout(centro, 1);
    control_simulador_ = new TFrame_Control_Simulador(this);
    control_simulador_->hide();
    principal->addWidget(control_simulador_);
    estado_ = new QStatusBar(this);
    estado_->setObjectName("StatusBar3D");
    estado_->setSizeGripEnabled(false);
    campos_ = new QLabel(estado_);
    // The fields change with every frame of a replay: a longer text is cut, never
    // widens the frame's window.
    campos_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The filter catches the double click on the status text, which opens the choice of its
    // fields.
    campos_->installEventFilter(this);
    estado_->addWidget(campos_, 1);
    principal->addWidget(estado_);
    bucle_ = new QTimer(this);
    bucle_->setInterval(Intervalo_Bucle);
    QObject::connect(bucle_, &QTimer::timeout, this, [this] { Paso_Bucle(); });

    gl_->Al_Crear_Contexto = [this] { Contexto_Creado(); };
    gl_->Al_Perder_Contexto = [this] {
        // The context goes (the widget moves to another window): its textures,
        // lists and fonts go with it and are made again in the new one.
        if (iniciado_gl_) visor_.Finaliza_3D(false);
        // Finaliza_3D has just run, so the view is marked as stopped and a new start is left
        // pending. Mode 2 with no view request is stored, and the next Contexto_Creado uses both.
        iniciado_gl_ = false;
        pendiente_inicio_ = true;
        modo_inicio_ = 2;
        vista_inicio_ = false;
    };
    gl_->Al_Redimensionar = [this](int w, int h) { visor_.Redimensiona(TRect(0, 0, w, h)); };
    gl_->Al_Pintar = [this] {
        // A start asked for before there was a context, or before Inicializa, is made here, where
        // the widget's context is current. It comes before the paint, which needs a started view.
        if (pendiente_inicio_) Contexto_Creado();
        visor_.Repintate(false, false);
    };
    visor_.vista_cambiada = [this] { Actualiza_Barras(); };
    Crea_Menus();
    Crea_Menu_3D();
    Abre_Menu = [](QMenu* menu, const QPoint& global) { return menu->exec(global); };
}

void TFrame_3D::Crea_Menus()
{
    menu_punto_vista_ = new QMenu(this);
    menu_punto_vista_->setObjectName("PopupMenuPuntoVista");
    // Adds an entry and gives it an object name. The names matter: Actualiza_Menu_Punto_Vista
    // finds the entries by them and not by position.
    auto item = [this](QMenu* menu, const char* nombre, const char* texto, std::function<void()> accion) {
        QAction* a = menu->addAction(QString::fromUtf8(texto));
        a->setObjectName(nombre);
        QObject::connect(a, &QAction::triggered, this, std::move(accion));
        return a;
    };
    item(menu_punto_vista_, "MenuPuntoVistaCentral", IdiomaRelieves.Texto(Linea_Vista_Central),
         [this] { visor_.Punto_Vista_Central(); });
    item(menu_punto_vista_, "MenuPuntoVistaDialogo", IdiomaRelieves.Texto(Linea_Vista_Dialogo),
         [this] { Punto_Vista_Dialogo(); });
    item(menu_punto_vista_, "MenuPuntoVistaSeleccionarBaliza", IdiomaRelieves.Texto(Linea_Vista_Baliza),
         [this] { Sigue_Baliza_Elegida(); });
    item(menu_punto_vista_, "MenuPuntoVistaMovingMap", IdiomaRelieves.Texto(Linea_Vista_Moving_Map),
         [this] { visor_.Punto_Vista_MovingMap(); });
    item(menu_punto_vista_, "MenuPuntoVistaMovingMapDesplazado", IdiomaRelieves.Texto(Linea_Vista_Detras),
         [this] { visor_.Punto_Vista_MovingMap_Desplazado(); });
    item(menu_punto_vista_, "MenuPuntoVistaSimulador", Idioma3D.Texto(Linea_Vista_Simulador),
         [this] { visor_.Punto_Vista_Simulador(); });
    QObject::connect(menu_punto_vista_, &QMenu::aboutToShow, this, [this] { Actualiza_Menu_Punto_Vista(); });
    menu_vuelos_ = new QMenu(this);
    menu_vuelos_->setObjectName("PopupMenuVols");
    // The entries start without text and are named and shown just before the menu opens. Each one
    // captures its own index by value, which is the index of the flight it follows.
    for (int i = 0; i < Items_Vuelos; ++i)
        item(menu_vuelos_, QString("Anim%1").arg(i + 1).toUtf8().constData(), "", [this, i] {
            visor_.Sigue_Track(i);
        });
    QObject::connect(menu_vuelos_, &QMenu::aboutToShow, this, [this] { Actualiza_Menu_Vuelos(); });
}

// Null means a plain button. The menus belong to the frame and outlive the buttons, which are
// deleted and made again by Crea_Botones.
QMenu* TFrame_3D::Menu_Boton(int id) const
{
    return id == Comanda_Punto_Vista ? menu_punto_vista_ : id == Comanda_Sigue_Track ? menu_vuelos_ : nullptr;
}

void TFrame_3D::Actualiza_Menu_Punto_Vista()
{
    const QList<QAction*> items = menu_punto_vista_->actions();
    // Without a document or a fleet, real time counts as stopped.
    TInterfazFlota* flota = documento_ ? documento_->Flota.get() : nullptr;
    const bool tiempo_real = flota && flota->Tiempo_Real_Activo();
    for (QAction* a : items) {
        if (a->objectName() == "MenuPuntoVistaMovingMap") a->setEnabled(tiempo_real);
        // Following from behind only means something while a mobile moves.
        if (a->objectName() == "MenuPuntoVistaMovingMapDesplazado") a->setVisible(tiempo_real);
        if (a->objectName() == "MenuPuntoVistaSimulador") a->setVisible(visor_.simulador);
    }
}

void TFrame_3D::Actualiza_Menu_Vuelos()
{
    const QList<QAction*> items = menu_vuelos_->actions();
    const int n = documento_ ? documento_->Vuelos.Vuelos.Num() : 0;
    for (int i = 0; i < items.size(); ++i) {
        items[i]->setVisible(i < n);
        // Must come before the flight is read: with 3 flights, entries 3 to 9 are just hidden.
        if (i >= n) continue;
        DString nombre;
        documento_->Vuelos.Vuelo(i).Retorna_Nombre(nombre);
        items[i]->setText(QString::fromUtf8(nombre.c_str()));
    }
}

void TFrame_3D::Punto_Vista_Dialogo()
{
    IDC_3D_Coords& camara = visor_.Camara();
    // A copy is edited, so cancelling the dialog leaves the camera where it was.
    TPuntoCoord c = camara.Coord_Referencia;
    if (!Pide_Coordenada(c, IdiomaRelieves.Texto(Linea_Titulo_Vista), false, false, 0, -1, nullptr, nullptr,
                         dynamic_cast<TVisor_ZarvoGPS*>(documento_)))
        return;
    // The chosen point takes the place of the object followed until now.
    visor_.seguido = nullptr;
    visor_.Pon_Centro_Camara(c, camara.Altitud_Referencia);
    camara.Pon_Perspectiva();
    Actualiza_Botones();
    Pide_Repintado();
}

void TFrame_3D::Sigue_Baliza_Elegida()
{
    auto* vista = dynamic_cast<TVisor_ZarvoGPS*>(documento_);
    TBalizas* balizas = vista ? vista->Balizas_Activas() : nullptr;
    int indice = -1;
    // A cancelled choice leaves the view as it is, and the index is checked again before the
    // waypoint is fetched.
    if (!balizas || !vista->Elige_Baliza(*balizas, indice)) return;
    if (balizas->Existe_Baliza(indice)) visor_.Sigue_Movil(balizas->Retorna_Baliza(indice), false);
}

void TFrame_3D::Nueva_Baliza(const TPuntoCoord& c)
{
    auto* vista = dynamic_cast<TVisor_ZarvoGPS*>(documento_);
    TBalizas* balizas = vista ? vista->Balizas_Activas() : nullptr;
    if (!balizas) return;
    auto* w = new TBaliza(balizas);
    w->coord = c;
    balizas->Nombre_Baliza_Defecto(*w, nullptr);
    balizas->Anyadir_Baliza(w, -1, true);
    // Selected before the command is sent, because the properties command gets no element with it
    // and so depends on the selection.
    vista->Pon_Objeto_Seleccionado(w);
    if (Hook_Comanda) Hook_Comanda(Comanda_Propiedades, false);
    Pide_Repintado();
}

void TVisor3D_ZarvoGPS_Frame::Impacto(const TPuntoCoord& c)
{
    frame_.Nueva_Baliza(c);
}

void TVisor3D_ZarvoGPS_Frame::Toca_Sonido(const char* nombre)
{
    // This first name serves to find the program's directory; the path that is played is put
    // together below from that directory and the sound's name.
    TStringNomFitx programa(nombre);
    programa.Pon_Dir_Programa();
    TStringNomFitx f;
    f.Pon_Dir_Nombre((programa.Directorio() + "/symbols/sounds").c_str(), nombre);
    // A name that does not lead to a sound file is passed over without a message.
    if (TThreadPitidos::Es_Fichero_Sonido(f)) Sonidos().Reproduce_Sonido(f, false);
}

TFrame_3D::~TFrame_3D()
{
    // The OpenGL widget is a child and is destroyed after the frame's own members. Its callbacks
    // use the viewer, which is gone by then, so they are removed here.
    frame_inicializado = false;
    gl_->Al_Crear_Contexto = nullptr;
    gl_->Al_Perder_Contexto = nullptr;
    gl_->Al_Pintar = nullptr;
    gl_->Al_Redimensionar = nullptr;
}

void TFrame_3D::Al_Cerrar()
{
    Cierra();
}

void TFrame_3D::Inicializa(TDatos_ZarvoGPS* documento, const TRectCoord& area, bool embebido, double distancia_inicial)
{
    documento_ = documento;
    area_ = area;
    embebido_ = embebido;
    distancia_inicial_ = distancia_inicial;
    visor_.Inicializa(documento, area, embebido, distancia_inicial);
    Crea_Botones();
    // Raised last: from here on Contexto_Creado may start the view, which now has its document and
    // its buttons.
    frame_inicializado = true;
}

void TFrame_3D::Refresca(int codigo)
{
    ui::Posta_Mensaje(this, Msg_Capa_Regenerada, codigo, 0);
}

void TFrame_3D::Pide_Aplicar_Opciones()
{
    ui::Posta_Mensaje(this, Msg_Opciones, 0, 0);
}

void TFrame_3D::Aplica_Opciones()
{
    // The request is copied and cleared before it is carried out. Accepting the dialog can post
    // two messages; the second finds nothing left and returns.
    const TContexto_Opciones_3D c = contexto_opciones_;
    contexto_opciones_.nivel = contexto_opciones_.refresco = TContexto_Opciones_3D::Nada;
    if (!iniciado_gl_ || (c.nivel == TContexto_Opciones_3D::Nada && c.refresco == TContexto_Opciones_3D::Nada))
        return;
    // A new layer layout plans the terrain anew; new textures or a new globe restart
    // the view on its layers; new colours only reload the scene's resources.
    int modo = 0;
    // Level 4 gives mode 4. Level 2, or a request of the world page below level 4, gives mode 2.
    // Level 3 alone keeps mode 0.
    if (c.nivel >= TContexto_Opciones_3D::Capas) modo = 4;
    else if (c.nivel == TContexto_Opciones_3D::Texturas || c.refresco != TContexto_Opciones_3D::Nada) modo = 2;
    // This runs from a message, outside the widget's paint, so the context has to be made current
    // by hand.
    gl_->makeCurrent();
    visor_.Aplica_Opciones(modo);
    gl_->doneCurrent();
}

// Records what to start and starts at once if the context is there. Otherwise the request waits
// for the context's creation or the next paint. A second call before the start replaces the first.
void TFrame_3D::Inicia_3D(int modo, bool pon_vista)
{
    modo_inicio_ = modo;
    vista_inicio_ = pon_vista;
    pendiente_inicio_ = true;
    if (gl_->context() && gl_->context()->isValid()) Contexto_Creado();
}

void TFrame_3D::Contexto_Creado()
{
    if (!pendiente_inicio_ || !frame_inicializado) return;
    // Cleared before the viewer starts, so that a paint or another call during the start does not
    // begin it twice.
    pendiente_inicio_ = false;
    // A widget not yet laid out may have no size; the viewer then gets at least one pixel each
    // way.
    const int w = std::max(gl_->Ancho(), 1), h = std::max(gl_->Alto(), 1);
    // If the start fails the flag stays down, and Contexto_Actual and Cierra then leave the
    // context alone.
    iniciado_gl_ = visor_.Inicia_3D(modo_inicio_, vista_inicio_, TRect(0, 0, w, h), gl_);
    Actualiza_Barras();
}

// May be called more than once: after the first time the view is no longer started and it returns
// true. The result is otherwise the viewer's.
bool TFrame_3D::Cierra()
{
    frame_inicializado = false;
    bucle_->stop();
    // A running video is finished with the frames recorded so far.
    grabador_.Cierra();
    visor_.grabando = false;
    if (!iniciado_gl_) return true;
    iniciado_gl_ = false;
    // The viewer gives up its OpenGL resources in Finaliza_3D, which needs their context to be
    // current.
    gl_->makeCurrent();
    const bool r = visor_.Finaliza_3D(false);
    gl_->doneCurrent();
    return r;
}

void TFrame_3D::Recoloca()
{
    // After a move to another window the widget's new context starts the view again.
    if (iniciado_gl_ && visor_.Camara().Ventana_GL() == gl_ && !gl_->context()) pendiente_inicio_ = true;
    gl_->update();
}

// --- Tool bar ---

void TFrame_3D::Crea_Botones()
{
    barra_->hide();
    barra_->clear();
    for (QObject* o : verticales_->children())
        if (auto* w = qobject_cast<QWidget*>(o)) delete w;
    // Running sizes of the two bars. Both start at 1, so a value still at 1 at the end means that
    // the bar got nothing and stays hidden. A separator and one button make w = 1 + 8 + 24 = 33.
    int w = 1, v = 1;
    const TVectorComandas* lista = Lista_Comandas_Tipo(Lista_Barra_3D);
    if (lista)
        for (int i = lista->Primero(); lista->Existe(i); ++i) {
            const int id = lista->Elem(i).Comanda;
            if (id == TItemComanda::Separador) {
                barra_->addSeparator();
                w += 8;
            } else if (id == Comanda_Modo_Render) {
                auto* combo = new QComboBox(barra_);
                // The name joins the command and its place in the list, so a command listed twice
                // still gives two different names.
                combo->setObjectName(QString("ComboTextura3D%1_%2").arg(id).arg(i));
                combo->setFixedWidth(125);
                // The combo box does not take the keyboard, which stays with the view and its
                // command keys.
                combo->setFocusPolicy(Qt::NoFocus);
                for (int linea : Linea_Modos_Render) combo->addItem(QString::fromUtf8(IdiomaRelieves.Texto(linea)));
                // Set before the signal is connected, so that building the bar neither stores the
                // mode nor repaints.
                combo->setCurrentIndex(int(ConfigGPS->Modo_Render_3D.Valor()));
                QObject::connect(combo, &QComboBox::currentIndexChanged, this, [this](int indice) {
                    ConfigGPS->Modo_Render_3D = indice;
                    gl_->setFocus();
                    visor_.Repintate(true, false);
                });
                barra_->addWidget(combo);
                w += 125;
            } else if (Es_Barra(id)) {
                Anyade_Barra(id, i, v);
                // The side bars are counted in v by Anyade_Barra, so only the two horizontal ones
                // add to the width.
                if (id == 1316 || id == 1333) w += 200;
            } else if (id > 0) {
                Anyade_Boton(id, i);
                w += 24;
            }
        }
    barra_->setVisible(w > 1);
    verticales_->setVisible(v > 1);
    Actualiza_Botones();
}

void TFrame_3D::Anyade_Barra(int id, int indice, int& v)
{
    const bool vertical = id != 1316 && id != 1333;
    auto* b = new TFrame_Barra_3D(vertical ? verticales_ : static_cast<QWidget*>(barra_));
    b->setObjectName(QString("FrameBar3D%1_%2").arg(id).arg(indice));
    b->Inicializa(id, visor_.Retorna_Valor_Barra(id), vertical);
    // Connected after Inicializa has set the first value. Moving the bar gives the keyboard back
    // to the view before the value is passed on.
    b->Al_Cambiar = [this](TFrame_Barra_3D& barra) {
        gl_->setFocus();
        visor_.Pon_Valor_Barra(barra.Comanda(), barra.Valor());
    };
    if (vertical) {
        verticales_->layout()->addWidget(b);
        v += b->sizeHint().height();
    } else {
        barra_->addWidget(b);
    }
}

void TFrame_3D::Anyade_Boton(int id, int indice)
{
    auto* boton = new TToolButtonZarvo(barra_);
    boton->Comanda = id;
    boton->setObjectName(Nombre_Boton_Comanda(id, indice));
    DString nombre;
    Nombre_Comanda(id, nombre);
    boton->setToolTip(QString::fromUtf8(nombre.c_str()));
    boton->setIcon(Form_Recursos().Icono(Icono_Comanda(id, false), false));
    boton->setAutoRepeat(Es_Comanda_Continua(id));
    boton->setAutoRepeatInterval(35);
    if (QMenu* menu = Menu_Boton(id)) {
        boton->setMenu(menu);
        // The button itself still runs its command; the arrow beside it opens the menu.
        boton->setPopupMode(QToolButton::MenuButtonPopup);
    }
    QObject::connect(boton, &QToolButton::clicked, this, [this, id, boton] {
        // A held button repeats its command (the repeats are the fine steps); any
        // other runs from the message loop.
        if (Es_Comanda_Continua(id)) Ejecuta_Comanda(id, boton->isDown());
        else ui::Posta_Mensaje(this, Msg_Comanda, id, 0);
    });
    barra_->addWidget(boton);
}

void TFrame_3D::Actualiza_Botones()
{
    for (QToolButton* b : barra_->findChildren<QToolButton*>()) {
        auto* boton = dynamic_cast<TToolButtonZarvo*>(b);
        // The tool bar may hold buttons of its own, such as the one that shows hidden items. They
        // carry no command and are left alone.
        if (!boton) continue;
        const int id = boton->Comanda;
        // A stored list may hold an id that has no effect in the view: its button is
        // not shown.
        const bool hecho = Comanda_Visor_Construida(id) || Comanda_Frame_Construida(id);
        TEstadoComanda3D e;
        const bool con_estado = visor_.Estado_Comanda(id, e);
        // A command for which the viewer reports no state is enabled, and is shown whenever it is
        // one that the viewer or the frame carries out.
        boton->setEnabled(!con_estado || e.habilitado);
        boton->setVisible(hecho && (!con_estado || e.visible));
        // The order matters: setChecked has no effect on a button that is not checkable yet.
        boton->setCheckable(con_estado && e.estilo == 1);
        if (con_estado && e.estilo == 1) boton->setChecked(e.marcado);
    }
    Muestra_Controles_Simulador();
    Actualiza_Barras();
}

// Acts just when the simulator's state and the panel's disagree. The test compares with isHidden,
// so unequal values mean agreement: simulator on (true) and panel not hidden (false) returns at
// once.
void TFrame_3D::Muestra_Controles_Simulador()
{
    // The viewer asks for the buttons' state after switching the simulator.
    if (visor_.simulador != control_simulador_->isHidden()) return;
    if (visor_.simulador) control_simulador_->Asigna(&visor_.Simulador(), documento_);
    control_simulador_->setVisible(visor_.simulador);
}

void TFrame_3D::Actualiza_Barras()
{
    // Searches the whole frame, because the slider bars are spread over the tool bar and the side
    // panel.
    for (QFrame* f : findChildren<QFrame*>())
        if (auto* b = dynamic_cast<TFrame_Barra_3D*>(f)) b->Pon_Valor(visor_.Retorna_Valor_Barra(b->Comanda()));
}

// --- Commands and keys ---

bool TFrame_3D::Tecla_Comanda(int codigo, bool soltada, bool repetida)
{
    // Escape leaves the full screen.
    if (codigo == 27 && pantalla_completa_) {
        // Both the press and the release of Escape are consumed, but only the press leaves the
        // full screen.
        if (!soltada) Sal_Pantalla_Completa();
        return true;
    }
    // A negative id means that the key has no command. Returning false lets the key go on to other
    // handlers.
    const int id = Comanda_Tecla_3D(codigo);
    if (id < 0 || !(Comanda_Visor_Construida(id) || Comanda_Frame_Construida(id))) return false;
    // The key-up only says whether the key is bound to an enabled command.
    // A held key repeats its command with the fine step.
    if (!soltada) Ejecuta_Comanda(id, repetida && Es_Comanda_Continua(id));
    return true;
}

void TFrame_3D::Contexto_Actual()
{
    if (iniciado_gl_) gl_->makeCurrent();
}

void TFrame_3D::Ejecuta_Comanda(int id, bool repetida)
{
    Contexto_Actual();
    // The viewer has the first say, then the frame. The main window gets what neither of them
    // took. The context is current before this, since viewer commands may need it.
    if (visor_.Ejecuta_Comanda(id, repetida)) {
        Actualiza_Barras();
        return;
    }
    if (Ejecuta_Comanda_Frame(id)) return;
    if (!Hook_Comanda) return;
    // The main window's commands act at the 2-D view's click: the ground under the
    // last press becomes it.
    auto* vista = dynamic_cast<TVisor_ZarvoGPS*>(documento_);
    TPuntoCoord c;
    TPointIG pixel;
    // Goes from the pressed pixel to the ground and on to a pixel of the 2-D view. If a step
    // fails, for example with no ground under the press, the 2-D view keeps its earlier point and
    // the command still runs.
    if (vista && vista->IDC_Vista && visor_.Punto_Terreno(visor_.Pulsado(), c) && vista->IDC_Vista->Coord_a_Pixel(c, pixel))
        vista->Punto_Raton = vista->Punto_Raton_Popup = pixel;
    Hook_Comanda(id, repetida);
}

bool TFrame_3D::Tecla_Flotante(bool pulsada, int codigo)
{
    // Tecla_Comanda takes the opposite sense, released and not pressed, hence the negation.
    return Tecla_Comanda(codigo, !pulsada, false);
}

// --- Render loop ---

bool TFrame_3D::Bucle_Activo() const
{
    return bucle_->isActive();
}

void TFrame_3D::Pide_Bucle()
{
    // Does nothing before the viewer is ready or while the timer runs, so it may be asked for as
    // often as wanted.
    if (!visor_.Inicializado() || bucle_->isActive()) return;
    visor_.bucle = true;
    bucle_->start();
}

void TFrame_3D::Paso_Bucle()
{
    // One tick of the play timer; the loop stops once nothing moves (a replay whose
    // clock runs moves), and the paint happens in the widget's own paint.
    if (visor_.ocupado) return;
    // A recorded track deleted from the document is never stepped into.
    control_simulador_->Comprueba_Track();
    // The track is checked before this step, which may advance the replay or the simulator.
    visor_.Timer_Play();
    if (visor_.simulador) control_simulador_->Actualiza();
    // With a display delay the followed mobile moves on the delayed track; a
    // joystick moves the camera at any time.
    TInterfazFlota* flota = documento_ ? documento_->Flota.get() : nullptr;
    // Needs a fleet in real time, a followed mobile and a delay above 0.5 seconds; a delay of
    // exactly 0.5 does not keep the loop alive.
    const bool retardado = flota && flota->Tiempo_Real_Activo() && visor_.Movil_Seguido() &&
                           Config_Base().Animacion_Retardada.Valor_Dif().Segundos > 0.5;
    const bool joystick = Joystick().Disponible && Config_Joystick(Joystick_Vista_3D).Activado();
    // One of these is enough to go on. A new kind of motion must be added here, or the loop stops
    // after its first tick.
    const bool sigue = visor_.rotacion || visor_.simulador || visor_.Camara().En_Vuelo || retardado ||
                       joystick || visor_.Reproduccion_Avanza();
    if (!sigue) {
        // The timer and the viewer's flag go down together, as Pide_Bucle raises them together. A
        // later motion has to ask for the loop again.
        bucle_->stop();
        visor_.bucle = false;
    }
}

void TFrame_3D::Pide_Repintado()
{
    // While the view is frozen, requests are dropped and not kept for later.
    if (visor_.Esta_Congelado()) return;
    // The paint runs in the widget's paint event, never inside another paint.
    gl_->update();
}

void TFrame_3D::Pon_Textos_Estado()
{
    // A repaint error stands in the status line until the next good frame.
    const DString& error = visor_.Error_Repintado();
    // An error takes the place of the usual fields, while the text about the terrain is still
    // added after either of them.
    DString texto = error.Es_Vacia() ? visor_.Texto_Estado() : error;
    if (!visor_.Texto_Terreno().Es_Vacia()) {
        texto += "  ";
        texto += visor_.Texto_Terreno();
    }
    campos_->setText(QString::fromUtf8(texto.c_str()));
}

// --- Events ---

bool TFrame_3D::event(QEvent* evento)
{
    if (ui::TMensajeVentana* m = ui::Mensaje_De_Evento(evento)) {
        switch (m->numero) {
        case Msg_Capa_Regenerada:
            // The next regeneration reads the view's matrices from its context.
            Contexto_Actual();
            // A message posted before Cierra can arrive after it. The viewer is then left alone
            // and the event is just logged.
            if (frame_inicializado) visor_.Capa_Regenerada(int(m->param1));
            else CallbackWarnings().Aviso(3012, "Error, TFrame_3D::MsgRepintar sin FRAME3D", Aviso_Registro);
            return true;
        case Msg_Opciones: Aplica_Opciones(); return true;
        case Msg_Bucle: Pide_Bucle(); return true;
        case Msg_Comanda: Ejecuta_Comanda(int(m->param1), false); return true;
        default: break;
        }
    }
    return TFrameAlojado::event(evento);
}

void TFrame_3D::Rueda(int delta, const TBotonesRaton& b)
{
    // The sign is turned and the result held at -130 before Shift multiplies it. A delta of 120
    // with Shift gives -360; a delta of 240 gives -240, held at -130, and -390 with Shift.
    int d = -delta;
    if (d < -130) d = -130;
    if (b.shift) d *= 3;
    visor_.Rueda_Raton(d, b);
    Actualiza_Barras();
}

bool TFrame_3D::Rueda_Raton(Qt::KeyboardModifiers teclas, int delta, const QPoint&)
{
    // No mouse buttons are known on this path, so just the modifier keys are passed.
    Rueda(delta, Botones(Qt::NoButton, teclas));
    return true;
}

bool TFrame_3D::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == campos_ && evento->type() == QEvent::MouseButtonDblClick) {
        if (TForm_Seleccion_Campos::Campos_Status_3D()) Pon_Textos_Estado();
        return true;
    }
    if (objeto != gl_) return TFrameAlojado::eventFilter(objeto, evento);
    // Picking and dragging read the matrices of the view's last frame, which its own
    // context keeps; after a paint the window's context is the current one.
    if (dynamic_cast<QInputEvent*>(evento)) Contexto_Actual();
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(evento);
        // A click gives the view the keyboard, so that the command keys reach this filter.
        gl_->setFocus();
        Notifica_Uso();
        visor_.Raton_Pulsado(Punto(e->position()), Botones(e->buttons(), e->modifiers()));
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(evento);
        visor_.Raton_Movido(Punto(e->position()), Botones(e->buttons(), e->modifiers()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(evento);
        visor_.Raton_Soltado(Punto(e->position()));
        // A drag may have changed the values that the slider bars show.
        Actualiza_Barras();
        // The context menu comes with the release, so that a drag shows none.
        if (e->button() == Qt::RightButton) Menu_Contextual(Punto(e->position()));
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(evento);
        // Qt sends a double click in place of the second press, so the viewer is told of a press
        // first and sees press and release in pairs.
        visor_.Raton_Pulsado(Punto(e->position()), Botones(e->buttons(), e->modifiers()));
        if (e->button() == Qt::LeftButton) Doble_Click();
        return true;
    }
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(evento);
        Rueda(e->angleDelta().y(), Botones(e->buttons(), e->modifiers()));
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(evento);
        const bool soltada = evento->type() == QEvent::KeyRelease;
        // A held key makes Qt send repeated pairs of release and press. The releases in between
        // are swallowed, so the key does not seem to be let go.
        if (e->isAutoRepeat() && soltada) return true;
        // False for a key without a command, so the widget gets the event as usual.
        return Tecla_Comanda(ui::Codigo_Tecla(e->key(), e->modifiers()), soltada, e->isAutoRepeat());
    }
    default: return TFrameAlojado::eventFilter(objeto, evento);
    }
}
