#pragma once
// The 2-D map frame of the main window: the paint box the viewer paints on, the
// scroll bars, the colour legend panel and the view toolbars. The viewer paints
// into a front buffer of the paint box's size, outside paint events too (rubber
// bands, flashing points); the paint event only copies that buffer. Repaint
// requests are coalesced into one posted message 17717.

#include "app/view/Marco_2d.h"
#include "coords/Punto_proy.h"
#include "drawing/Imagen_ig.h"

#include <QCursor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class QStatusBar;
class QTimer;
class QToolBar;
class TDatos_Ruvarovevov;
class TFrame_Lupa;
class TForm_Imprimir_Mapa;
class QPrinter;
class TVectorComandas;
class TInterfaceGraficoGPSwin;

// The widget the map is shown on: paints the frame's front buffer.
class TPaintBoxGPS : public QWidget {
public:
    explicit TPaintBoxGPS(QWidget* padre = nullptr);
    const QImage* Buffer = nullptr;

protected:
    void paintEvent(QPaintEvent* evento) override;
};

class TFrame_2D : public QWidget, public TMarco_2D {
public:
    static constexpr unsigned Msg_Repinta = 17717, Msg_Multiseleccion_Cerrada = 17745;
    static constexpr int Max_Errores_Log = 10;

    explicit TFrame_2D(QWidget* padre = nullptr);
    ~TFrame_2D() override;

    // Binds the frame, the viewer and its drawing context in both directions.
    void Inicializa(TDatos_Ruvarovevov* visor);

    // --- TMarco_2D ---
    void Pide_Repintado(TModoRepintado* modo) override;
    void Cursor_Herramienta(bool mano) override;
    void Modo_Seleccion() override;
    void Fin_Seleccion_Rectangulo(const TRect& rect, const TPointIG& punto) override;
    void Tamano_Pintado(int32_t& ancho, int32_t& alto) const override;
    int Maximo_Barra(bool vertical) const override;
    void Pon_Barra(bool vertical, const TEstadoBarra& estado) override;
    bool Tiene_Status() const override;
    void Texto_Status(int panel, const char* texto) override;
    void Arranca_Timer_Play() override;
    void Desenlaza() override;
    void Muestra_Buffer() override;
    TPointIG Pantalla_a_Cliente(const TPointIG& punto) const override;
    void Pon_Cursor(int cursor) override;

    // Shows or hides both scroll bars (only with View_Scrolls on and no night vision).
    void Muestra_Scrolls(bool visible);
    // Normal or night-vision colours.
    void Colores();
    // The status bar and play timer of the main form.
    void Pon_Status_Timer(QStatusBar* status, QTimer* timer_play);
    void Marca_Leyenda(int track);

    // --- Event handlers ---
    void FrameResize();
    void Panel_MapaResize();
    void PaintBoxGPSPaint();
    void ScrollBarVerticalChange();
    void ScrollBarHorizontalChange();
    void PaintBoxLeyendaPaint();
    // Message 17717: the viewer paints into the front buffer, then the paint box is
    // updated; a paint error is counted, logged and written on the map.
    void Pinta_Mapa();

    // --- Mouse, keyboard menu and drag and drop of the paint box ---
    // Points are in the paint box's pixels; the modifiers are those of the event.
    void PaintBoxGPSMouseDown(Qt::MouseButton boton, Qt::KeyboardModifiers mods, const TPointIG& punto);
    void PaintBoxGPSMouseMove(Qt::MouseButtons botones, Qt::KeyboardModifiers mods, const TPointIG& punto);
    void PaintBoxGPSMouseUp(Qt::MouseButton boton, Qt::KeyboardModifiers mods, const TPointIG& punto);
    void PaintBoxGPSDblClick();
    // From a right click, or from the keyboard with a negative point (the pointer's
    // position is used); always handled.
    bool PaintBoxGPSContextPopup(TPointIG punto);
    // The dragged element of a data tree (a tree view whose current item holds an
    // element pointer in Qt::UserRole), or null.
    TElementoGPS* Elemento_Arrastrado(QObject* fuente) const;
    bool PaintBoxGPSDragOver(QObject* fuente, const TPointIG& punto);
    void PaintBoxGPSDragDrop(QObject* fuente, const TPointIG& punto);
    // The edge band of a point (11 top, 13 left, 12 bottom, 14 right, 0 none).
    int Cursor_Borde(const TPointIG& punto) const;
    // The program cursor number last set on the paint box.
    int Cursor_Actual() const { return cursor_actual_; }

    // The context menu attached to the paint box (null: none). The main form's
    // context-menu callback fills PopupMenuNew and attaches it, or detaches it.
    QMenu* PopupMenuNew = nullptr;
    QMenu* Popup_Paint_Box = nullptr;
    // Opens a menu at a paint-box point; the default opens it (blocking) and
    // returns the chosen action. Tests replace it.
    std::function<QAction*(QMenu*, const QPoint& global)> Abre_Menu;

    // Rebuilds PopupMenuNew from a command list and attaches it (an empty list
    // detaches it); an item runs ejecuta with its id and parameter text.
    void Menu_Desde_Lista(const TVectorComandas& lista, const std::function<void(int, const char*)>& ejecuta);

    // The multi-selection popup and its items.
    QMenu* PopupMenuMultiSelect = nullptr;
    QAction *PupupSelectCrearSubtrack = nullptr, *PupupSelectEliminarPuntos = nullptr,
            *PopupSelectCerrarTracks = nullptr, *PopupSelectEliminarWaypoints = nullptr,
            *PopupSelectGuardarObjetos = nullptr, *PopupSelectGuardarCjtoBalizas = nullptr,
            *PopupSelectEliminarPolig = nullptr, *PopupSelectBuscarMapaRect = nullptr,
            *PupupSelectBuscarMapaRectLista = nullptr, *PopupSelectCrearSubMapa = nullptr,
            *PopupSelectCreaSubMapaPDA = nullptr, *PopupSelectCreaSubDEM = nullptr,
            *PopupSelectCreaSubDEM_PDA = nullptr, *PopupSelectFixDemHoles = nullptr,
            *PopupSelectImprimir = nullptr;
    // Shows the items for the kinds held in the multi-selection.
    void Visibilidad_Multiseleccion();
    // The click handlers of the multi-selection items.
    void PupupSelectCrearSubtrackClick();
    void PupupSelectEliminarPuntosClick();
    void PopupSelectCerrarTracksClick();
    void PopupSelectEliminarWaypointsClick();
    void PopupSelectGuardarObjetosClick();
    void PopupSelectGuardarCjtoBalizasClick();
    void PopupSelectEliminarPoligClick();
    void PopupSelectCrearSubMapaClick();
    void PopupSelectCreaSubDEMClick();
    void PopupSelectFixDemHolesClick();
    void PopupSelectBuscarMapaRectClick();
    void PupupSelectBuscarMapaRectListaClick();

    // What the paint box shows: the front buffer (window size).
    const QImage& Buffer() const;
    int Pintados() const { return pintados_; }
    int Errores_Pintado() const { return errores_pintado_; }
    QScrollBar* Barra(bool vertical) const;
    QWidget* Panel_Leyenda() const;
    // Repaints the colour legend when it is shown.
    void Repinta_Leyenda();
    TPaintBoxGPS* PaintBox() const;

    // Frame state.
    TDatos_Ruvarovevov* Visor = nullptr;
    TInterfaceGraficoGPSwin* Interfaz = nullptr;
    int Ancho_Pintado = 10, Alto_Pintado = 10;
    bool Repintado_Pedido = false;
    bool Doble_Click = false;
    bool Comanda_Borde = false;
    bool Izquierdo_Abajo = false;
    int Cursor_Guardado = 0x7FFFFFF;
    int Cursor_Mano_Guardado = -2;
    bool Cargando_Mapas = false;

protected:
    bool event(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Ajusta_Buffer();

    TImagenIG imagen_; // the front buffer
    TPaintBoxGPS* paint_box_ = nullptr;
    QScrollBar* barra_vertical_ = nullptr;
    QScrollBar* barra_horizontal_ = nullptr;
    QWidget* panel_scroll_horiz_ = nullptr;
    QWidget* panel_colorv_ = nullptr;
    QWidget* paint_box_leyenda_ = nullptr;
    QToolBar* toolbar_vistas_ = nullptr;
    QToolBar* toolbar_edit_polilineas_ = nullptr;
    QStatusBar* status_ = nullptr;
    QTimer* timer_play_ = nullptr;
    void Crea_Multiseleccion();
    void Textos_Multiseleccion();
    void Item_No_Disponible();
    void Pon_Cursor_Borde(const TPointIG& punto);
    void Menu_Desde_Visor();
    bool Evento_Raton(QEvent* evento);
    int cursor_actual_ = -Qt::ArrowCursor;
    int pintados_ = 0;
    int errores_pintado_ = 0;

public:
    // --- The toolbars built from command lists (Unit_form_principal_comandas.cpp) ---
    QToolBar* ToolBarVistas() const { return toolbar_vistas_; }
    QToolBar* ToolBarEditPolilineas2() const { return toolbar_edit_polilineas_; }

    // --- Magnifier and printing (Unit_frame_2d_imprime.cpp) ---
    // The magnifier frame that follows the pointer over the map (null: none yet).
    TFrame_Lupa* Lupa = nullptr;
    // Opens the print setup for the rectangle (clipped to the data on the view's
    // plane) or for what the view shows of the data, with the pages shown on the
    // map; false with a message when nothing can be printed.
    bool Imprime_Rectangulo(const TRectCoord& rect);
    bool Imprime_Extension();
    void PopupSelectImprimirClick();
    // The setup's callbacks: the pages again after a change; printing (Acepta) or not.
    void Previsualiza_Impresion();
    void Fin_Impresion(int resultado);
    // The print setup window, made on first use, and the printer it prints on.
    TForm_Imprimir_Mapa* Form_Imprimir_Mapa = nullptr;
    QPrinter& Impresora();

    // The area of the print request in force.
    TRectCoord Rect_Impresion;

private:
    std::unique_ptr<QPrinter> impresora_;
};

// Appends the items of a command list to a menu (submenus nested, separators kept,
// the default item marked); an item runs ejecuta with its id and parameter text.
void Llena_Menu_Comandas(QMenu& menu, const TVectorComandas& lista,
                         const std::function<void(int, const char*)>& ejecuta);

// The cursor of a program cursor number (5 to 15: hand, closed hand, zoom, edit
// line, select, drag plus, the four edge arrows, brush; Qt's hands for 5 and 6);
// a negative number is Qt's standard shape of that number.
QCursor Cursor_Programa(int numero);
