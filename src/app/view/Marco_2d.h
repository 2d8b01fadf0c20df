#pragma once
// What the viewer's window binding reaches of the 2-D map frame, free of widgets:
// the callback table that the main form fills at start, the frame's own operations
// (repaint request, cursor, tool, rectangle-selection end), the paint size, the
// scroll bars, the status bar and the play timer. The frame of the main window
// (TFrame_2D) implements it.

#include "drawing/Rect4_ig.h"

#include <cstdint>
#include <functional>

class TElementoGPS;
class TVideoActual;
struct TModoRepintado;

// The map calibration frame as the 2-D frame reaches it while it is open: every
// mouse-up over the view goes to it, and it tells whether the cross cursor shows.
class TInterfazCalibracion {
public:
    virtual ~TInterfazCalibracion() = default;
    virtual void Click_Mapa(const TPointIG& punto) = 0;
    virtual bool Pagina_Punto_Activa() const = 0;
};

// Entries filled by the main form; an empty entry is skipped and the caller's
// default used.
struct TCallbacks_Frame_2D {
    std::function<void()> Titulo;
    std::function<void(uint8_t mapas, uint8_t opcion)> Repintado;
    std::function<void()> Estado_Comandas;
    std::function<void(int)> Paneles;
    std::function<void()> Menu_Contextual;
    std::function<void()> Fin_Modo_Especial;
    std::function<void(int32_t bajo, int32_t alto)> Escala_Cambiada;
    std::function<void(bool)> Leyenda_Visible;
    std::function<void(TElementoGPS*)> Datos_Cambiados;
    std::function<void()> Resultado_Medicion;
    std::function<void()> Listas;
    // Chart-loading events, from any thread; the value of an error (2) is its text.
    std::function<void(int tipo, intptr_t valor)> Carga_Charts;
    std::function<void()> Track_Cambiado;
    std::function<void()> Scroll_Cambiado;
    std::function<bool()> Permiso;
    std::function<void()> Seleccion_Cambiada;
    std::function<void()> Senyalado_Cambiado;
    std::function<void()> Tras_Pintado;
    std::function<void(TElementoGPS*, const char* fichero, int indice, double tiempo)> Asociados;
    std::function<bool(TElementoGPS*, bool flag, int indice)> Edita_Elemento;
    std::function<int(const char* texto, const char* titulo, int estilo)> Caja_Mensaje;
    std::function<TVideoActual*()> Video;
    // Command id -1 with repetir stops a repeat.
    std::function<void(int id, intptr_t datos, bool repetir)> Comanda;
    // The open calibration frame, or null.
    std::function<TInterfazCalibracion*()> Marco_Calibracion;
};

// One scroll bar's settings as the binding computes them from the view.
struct TEstadoBarra {
    bool visible = false;
    int pagina = 0;
    int cambio_grande = 0;
    int cambio_pequeno = 0;
    int posicion = 0;
};

// Page fraction p and position fraction q on a bar of that Max: hidden for p
// outside 0..1; else page round(p*Max) (at least 1), large change the page, small
// change a tenth of it (at least 1), position round(q*(Max - page)).
TEstadoBarra Calcula_Barra(double posicion, double pagina, int maximo);

class TMarco_2D {
public:
    virtual ~TMarco_2D() = default;

    TCallbacks_Frame_2D Callbacks;

    // The coalesced repaint request (null: overlays only).
    virtual void Pide_Repintado(TModoRepintado* modo) = 0;
    // The pointer shape of the current tool (the hand for the pan tool with mano).
    virtual void Cursor_Herramienta(bool mano) = 0;
    // Back to the select tool.
    virtual void Modo_Seleccion() = 0;
    virtual void Fin_Seleccion_Rectangulo(const TRect& rect, const TPointIG& punto) = 0;

    // The paint box's size recorded at the last resize (10 x 10 before the first).
    virtual void Tamano_Pintado(int32_t& ancho, int32_t& alto) const = 0;
    virtual int Maximo_Barra(bool vertical) const = 0;
    virtual void Pon_Barra(bool vertical, const TEstadoBarra& estado) = 0;

    virtual bool Tiene_Status() const = 0;
    // Panel 0 repaints at once.
    virtual void Texto_Status(int panel, const char* texto) = 0;
    virtual void Arranca_Timer_Play() = 0;

    // The viewer is going: the frame forgets it and its drawing context.
    virtual void Desenlaza() = 0;
    // Shows the front buffer now (drawing done outside a paint, such as an animation).
    virtual void Muestra_Buffer() = 0;
    // A screen point in the paint box's client coordinates.
    virtual TPointIG Pantalla_a_Cliente(const TPointIG& punto) const = 0;
    // The paint box's cursor: a program cursor number, or a standard one.
    virtual void Pon_Cursor(int cursor) = 0;
};
