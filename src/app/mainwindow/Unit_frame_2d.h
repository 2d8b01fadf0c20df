#pragma once
// The 2-D map frame of the main window: the paint box the viewer paints on, the
// scroll bars, the colour legend panel and the view toolbars. The viewer paints
// into a front buffer of the paint box's size, outside paint events too (rubber
// bands, flashing points); the paint event only copies that buffer. Repaint
// requests are coalesced into one posted message 17717.

#include "app/view/Marco_2d.h"
#include "drawing/Imagen_ig.h"

#include <QCursor>
#include <QImage>
#include <QWidget>

#include <memory>

class QLabel;
class QScrollBar;
class QStatusBar;
class QTimer;
class QToolBar;
class TDatos_Ruvarovevov;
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

    // What the paint box shows: the front buffer (window size).
    const QImage& Buffer() const;
    int Pintados() const { return pintados_; }
    int Errores_Pintado() const { return errores_pintado_; }
    QScrollBar* Barra(bool vertical) const;
    QWidget* Panel_Leyenda() const;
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
    int pintados_ = 0;
    int errores_pintado_ = 0;

public:
    // --- The toolbars built from command lists (Unit_form_principal_comandas.cpp) ---
    QToolBar* ToolBarVistas() const { return toolbar_vistas_; }
    QToolBar* ToolBarEditPolilineas2() const { return toolbar_edit_polilineas_; }
};

// The cursor of a program cursor number (5 to 15: hand, closed hand, zoom, edit
// line, select, drag plus, the four edge arrows, brush; Qt's hands for 5 and 6);
// a negative number is Qt's standard shape of that number.
QCursor Cursor_Programa(int numero);
