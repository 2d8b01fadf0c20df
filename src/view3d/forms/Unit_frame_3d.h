#pragma once
// TFrame_3D: the frame in which the 3-D view lives: the OpenGL widget that carries
// the context, a tool bar built from the 3-D tool-bar list (buttons, the render-mode
// list and slider bars), a panel of vertical slider bars and a status bar. It owns
// the frame-bound viewer, turns mouse, wheel, key and command input into viewer
// calls and runs the render loop on a short timer while something moves.

#include "app/mainwindow/Frame_alojado.h"
#include "media/Grabador_avi.h"
#include "view3d/Visor3d.h"
#include "view3d/forms/Frames_opciones_3d_terreno.h"

#include <functional>

class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QWidget;
class TFrame_3D;
class TFrame_Barra_3D;
class TFrame_Control_Simulador;
namespace gl {
class TWidgetGL;
}

// The viewer bound to its frame: the host operations act on the frame.
class TVisor3D_ZarvoGPS_Frame : public TVisor3D_ZarvoGPS {
public:
    explicit TVisor3D_ZarvoGPS_Frame(TFrame_3D& frame) : frame_(frame) {}
    ~TVisor3D_ZarvoGPS_Frame() override { Para_Thread_Terreno(); }
    void Inicia_Bucle() override;
    void Actualiza_Botones() override;
    void Pide_Repintado() override;
    void Reinicia_3D(int modo, bool pon_vista) override;
    void Recoloca() override;
    void Caption_Cambiado() override;
    void Estado_Cambiado() override;
    void Pon_Texto_Estado(const char* texto) override;
    void Notifica_Capa_Regenerada(int codigo, int extra) override;
    bool Pregunta(const char* texto, bool defecto) override;
    void Comanda_Documento(int id) override;
    TElementoGPS* Seleccionado() override;
    int Indice_Seleccionado() override;
    void Selecciona(TElementoGPS* elemento, int indice) override;
    int Herramienta_Documento() const override;
    void Datos_Cambiados(TElementoGPS* elemento) override;
    void Graba_Fotograma() override;
    void Termina_Video() override;
    // A new waypoint where the simulator's shot hit.
    void Impacto(const TPuntoCoord& c) override;
    void Toca_Sonido(const char* nombre) override;

private:
    TFrame_3D& frame_;
};

class TFrame_3D : public TFrameAlojado {
public:
    explicit TFrame_3D(QWidget* padre = nullptr);
    ~TFrame_3D() override;

    // Binds the viewer to the document over the area.
    void Inicializa(TDatos_ZarvoGPS* documento, const TRectCoord& area, bool embebido, double distancia_inicial);
    // Starts OpenGL (at once when the widget has its context, else when it gets one).
    void Inicia_3D(int modo, bool pon_vista);
    bool Cierra();
    void Crea_Botones();
    // The drop-down menus of the viewpoint button (1304) and of the follow-track
    // button (1314); null for another command.
    QMenu* Menu_Boton(int id) const;
    // Item i of the follow-track menu shows track i of the document; the others hide.
    void Actualiza_Menu_Vuelos();
    void Actualiza_Menu_Punto_Vista();
    // The viewpoint menu's position dialog: the camera looks at the entered position.
    void Punto_Vista_Dialogo();
    // A new waypoint at the position in the active waypoint set, selected, with its
    // properties shown.
    void Nueva_Baliza(const TPuntoCoord& c);
    void Actualiza_Botones();
    void Actualiza_Barras();
    bool Tecla_Comanda(int codigo, bool soltada, bool repetida);
    void Ejecuta_Comanda(int id, bool repetida);
    void Pide_Bucle();
    void Pide_Repintado();
    void Pon_Textos_Estado();
    // The frame's own tools (Unit_frame_3d_herramientas.cpp): commands 1322, 1323
    // and 1338; false for another id.
    bool Ejecuta_Comanda_Frame(int id);
    // Command 1308: the options dialog's 3-D pages with the view's texture statistics.
    void Configura_Texturas();
    // The menus of the view (Unit_frame_3d_menus.cpp). The context menu at a window
    // point: after a click without a drag, the commands of what it picked, else the
    // view's own menu.
    void Menu_Contextual(TPuntoRaton p);
    // A double click runs the default command of what it picked.
    void Doble_Click();
    // 50 repaints timed: the time per frame and the frames per second shown.
    void Medicion_Tiempos();
    // Command 751: the track nearest to the last press selected, its properties shown.
    void Propiedades_Track();
    // Command 450: a new waypoint on the ground under the last press.
    void Nueva_Baliza_Pulsada();
    QMenu* Menu_3D() const { return menu_3d_; }
    QMenu* Menu_Nuevo() const { return menu_nuevo_; }
    // Shows a menu at a screen point (a test answers it).
    std::function<QAction*(QMenu*, const QPoint&)> Abre_Menu;
    // Saves a fresh frame of the view in the format of the name's extension.
    bool Guarda_Imagen(const char* nombre, DString& error);
    void Pantalla_Completa();
    void Sal_Pantalla_Completa();
    // Video of the view (command 1323): asks for the file, the size and the codec
    // and starts, or stops the running recording.
    void Graba_Video();
    // Starts recording the view's frames, the view brought to the size first.
    bool Empieza_Video(const char* fichero, int ancho, int alto, int fps, const TEligeCompresorAVI& elige,
                       DString& error);
    void Para_Video();
    // Appends the frame just painted; a failure stops the recording.
    void Graba_Fotograma();
    bool En_Pantalla_Completa() const { return pantalla_completa_; }
    // The refresh request of the options pages (window message 19491: 0 repaint, 1
    // rebuild the tracks, 2 reload the textures).
    void Refresca(int codigo);
    // What the options dialog changed; after the dialog's pages wrote their
    // settings, the view makes again what the change needs.
    TContexto_Opciones_3D& Contexto_Opciones() { return contexto_opciones_; }
    void Pide_Aplicar_Opciones();

    TVisor3D_ZarvoGPS_Frame& Visor() { return visor_; }
    gl::TWidgetGL* Widget_GL() const { return gl_; }
    QToolBar* Barra_Herramientas() const { return barra_; }
    QWidget* Panel_Barras_Verticales() const { return verticales_; }
    // The flight simulator's control bar, shown while the simulator runs.
    TFrame_Control_Simulador* Control_Simulador() const { return control_simulador_; }
    bool Bucle_Activo() const;
    // Runs a command the frame and the viewer do not: the main window's.
    std::function<void(int id, bool repetida)> Hook_Comanda;
    std::function<void()> Hook_Estado;
    std::function<void(const char*)> Hook_Caption;

    // The docking manager's frame: 450 x 450 docked.
    int Ancho_Preferido() override { return 450; }
    int Alto_Preferido() override { return 450; }
    bool Quiere_Ventana_Redimensionable() override { return true; }
    void Recoloca() override;
    bool Tecla_Flotante(bool pulsada, int codigo) override;
    bool Tiene_Rueda() const override { return true; }
    bool Rueda_Raton(Qt::KeyboardModifiers teclas, int delta, const QPoint& pantalla) override;
    void Al_Cerrar() override;

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Contexto_Creado();
    // The view's context made current, for what reads the last frame's matrices.
    void Contexto_Actual();
    void Paso_Bucle();
    void Rueda(int delta, const TBotonesRaton& b);
    void Anyade_Boton(int id, int indice);
    void Anyade_Barra(int id, int indice, int& v);

    TVisor3D_ZarvoGPS_Frame visor_;
    gl::TWidgetGL* gl_ = nullptr;
    QToolBar* barra_ = nullptr;
    QWidget* verticales_ = nullptr;
    QStatusBar* estado_ = nullptr;
    TFrame_Control_Simulador* control_simulador_ = nullptr;
    // Shows the simulator's bar, bound to it, while the simulator runs.
    void Muestra_Controles_Simulador();
    QLabel* campos_ = nullptr;
    QTimer* bucle_ = nullptr;
    QMenu* menu_punto_vista_ = nullptr;
    QMenu* menu_vuelos_ = nullptr;
    QMenu* menu_3d_ = nullptr;
    QMenu* menu_nuevo_ = nullptr;
    void Crea_Menus();
    void Crea_Menu_3D();
    // The document's commands for its selection into the picked object's menu;
    // false when it offers none.
    bool Crea_Menu_Nuevo();
    void Sigue_Baliza_Elegida();
    TDatos_ZarvoGPS* documento_ = nullptr;
    TRectCoord area_;
    bool embebido_ = false;
    double distancia_inicial_ = 500;
    bool pendiente_inicio_ = false;
    int modo_inicio_ = 4;
    bool vista_inicio_ = true;
    bool iniciado_gl_ = false;
    bool pantalla_completa_ = false;
    QWidget* padre_normal_ = nullptr;
    int indice_normal_ = -1;
    void Pregunta_Guarda_Imagen();
    void Ajusta_Tamanyo_Vista(int ancho, int alto);
    void Suelta_Tamanyo_Vista();
    TGrabadorAVI grabador_;
    TContexto_Opciones_3D contexto_opciones_;
    void Aplica_Opciones();
};

// The sizes a video of the view is offered in: width, height and frames per second;
// choice 4 is the view's current size.
struct TTamanyoVideo {
    int ancho, alto, fps;
};
TTamanyoVideo Tamanyo_Video(int opcion, int ancho_vista, int alto_vista);

// Whether the frame itself runs the command (its tools).
inline bool Comanda_Frame_Construida(int id)
{
    return id == 450 || id == 751 || id == 1308 || id == 1322 || id == 1323 || id == 1338;
}

// The frame-timing text for 50 frames drawn in that many milliseconds.
DString Texto_Medicion_Tiempos(uint32_t total_ms);

// Commands that repeat while their key or button is held.
bool Es_Comanda_Continua(int id);
