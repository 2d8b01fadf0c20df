#pragma once
// TZoomScrolls: navigation of a map view (pan, rotate and tilt drags, zoom box and
// selection rectangle, zooming about a point, keyboard steps, scrollbars and the
// overview thumbnail). It keeps the scroll offset, the world centre, the viewport
// and the data extent in pixels; every view change goes through its hooks.

#include "drawing/Interfaz_grafico.h"
#include "drawing/Objetos_idc.h"

#include <cstdint>

class IDC_ZarvoGPS;
struct TModoRepintado;

// The two linear maps that take rectangle a onto rectangle b.
struct TTransformacionRects {
    double ax = 0, bx = 0, ay = 0, by = 0;
    TTransformacionRects(const TRect& a, const TRect& b);
    TPointIG Punto(const TPointIG& p) const;
    TRect Rect(const TRect& r) const;
};

class TZoomScrolls {
public:
    // Drag modes.
    static constexpr int Modo_Zoom_Caja = 0, Modo_Desplaza = 1, Modo_Seleccion = 3, Modo_Rota = 5,
                         Modo_Inclina = 6;

    virtual ~TZoomScrolls() = default;

    // Hooks.
    virtual void Antes_de_Zoom() {}
    virtual void Caja_Zoom_Cambiada(const TRect& caja, bool grande) { (void)caja, (void)grande; }
    virtual void Caja_Zoom_Acabada(bool zoom) { (void)zoom; }
    virtual void Vista_Desplazada() {}
    virtual void Rota(const vector2D& d) { (void)d; }
    virtual void Inclina(const vector2D& d) { (void)d; }
    virtual void Fin_Desplazamiento(bool repinta) { (void)repinta; }
    virtual void Actualiza_Rect() {}
    virtual void Calcula_Rect_Pantalla() {}
    virtual void Seleccion_Cambiada() {}
    virtual void Seleccion_Acabada(const TRect& r, const TPointIG& p) { (void)r, (void)p; }
    virtual void Zoom(double factor, TModoRepintado* modo) { (void)factor, (void)modo; }
    virtual void Barra_Vertical_Pon(double posicion, double pagina) { (void)posicion, (void)pagina; }
    virtual void Barra_Horizontal_Pon(double posicion, double pagina) { (void)posicion, (void)pagina; }
    virtual void Dispositivo_a_Mundo(const TPointIG& p, vector2D& w) = 0;
    virtual void Mundo_a_Dispositivo(const vector2D& w, TPointIG& p) = 0;
    virtual void Mundo_a_Dispositivo(const vector2D& w, vector2D& p) = 0;
    virtual void Caja_Zoom_Elegida(const TRect& caja) { (void)caja; }
    // Ends the owner's recorded XOR drawing of the box or selection.
    virtual void Acaba_Dibujo_XOR() {}

    void MouseDown(const TPointIG& p);
    bool MouseMove(const TPointIG& p, bool abajo);
    bool MouseUp(const TPointIG& p);

    void Acerca(const TPointIG& p) { Zoom(0.8, &p, true); }
    void Aleja(const TPointIG& p) { Zoom(1.25, &p, true); }
    bool Zoom(double f, const TPointIG* q, bool guarda);
    bool Zoom_Rect(TRect caja, bool comprueba, bool notifica, TModoRepintado* modo, bool guarda);
    void Recentra();

    void Desplaza(const TPointIG& d);
    void Desplaza_Abajo(double fraccion) { Desplaza_Vertical(fraccion, 1); }
    void Desplaza_Arriba(double fraccion) { Desplaza_Vertical(fraccion, -1); }
    void Desplaza_Derecha(double fraccion) { Desplaza_Horizontal(fraccion, 1); }
    void Desplaza_Izquierda(double fraccion) { Desplaza_Horizontal(fraccion, -1); }
    void Centra_Pixel(const TPointIG& p);
    void Barra_Horizontal(double f);
    void Barra_Vertical(double f);

    void Actualiza_Barras();
    void Oculta_Barras(int bits);

    void Rect_Miniatura(const TRect& miniatura, TRect& dispuesto, TRect& marco);
    void Mueve_Desde_Miniatura(const TRect& dispuesto, const TRect& marco);
    bool Punto_Desde_Miniatura(const TRect& dispuesto, const TPointIG& p, TPointIG& d);

    // Draws the zoom box on the owner while it is being stretched: shaded blue and
    // outlined 2 px wide when both sides reach 40 px, else a 1 px outline.
    void Pinta_Rect_Zoom(TColorIG color);

    TRect rect_datos;
    vector2D desplazamiento{0, 0};
    vector2D centro_mundo{0, 0};
    TRect viewport;
    TRect rect_seleccion;
    TRect caja_zoom;
    uint8_t boton_abajo = 0;
    IDC_ZarvoGPS* propietario = nullptr;
    int32_t modo = 2;
    vector2D inicio_arrastre{-10000, -10000};
    vector2D ultimo_arrastre{-10000, -10000};
    TPointIG punto_pulsado;
    uint8_t actualizando = 0;

private:
    void Acaba_Paso();
    void Desplaza_Vertical(double fraccion, int signo);
    void Desplaza_Horizontal(double fraccion, int signo);
};
