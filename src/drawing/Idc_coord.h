#pragma once
// IDCvar: a drawing context that also converts world units to device pixels and
// draws world-unit shapes. IDCcoord: an IDCvar bound to a projection, converting
// positions and coordinate rectangles to pixels and back. TModoRepintado: the
// flags of a repaint request.

#include "base/Vectores_dg.h"
#include "coords/Proyeccion.h"
#include "drawing/Idc.h"
#include "drawing/Interfaz_grafico.h"

#include <cstdint>

class TPuntoCoord;
class TPuntoProy;
class TRectCoord;
class TRectCoordf;
class TRectDouble;

// Flags of a repaint request; the first asks for a full repaint.
struct TModoRepintado {
    uint8_t total = 0;
    uint8_t modo1 = 0;
    uint8_t modo2 = 0;
};
// The shared request for a full repaint.
extern TModoRepintado Modo_Repintado_Total;

class IDCvar : public IDC, public TInterfaceGraficoCVAR {
public:
    void MoveTo_Mundo(double x, double y);
    void LineTo_Mundo(double x, double y);
    void Poligono_Mundo(const vector2D* puntos, int n);
    void Polilinea_Mundo(const vector2D* puntos, int n, const TColorIG* colores, int ancho);
    // Two homogeneous device points to a drawable segment; false when both lie
    // behind the viewer. A point behind is moved onto the bottom row.
    bool Recorta_Segmento(const vector3D& a, const vector3D& b, TPointIG& pa, TPointIG& pb);
    // Moves the points of the shared buffer not flagged as in front onto the row.
    void Recorta_Puntos_Fila(int n, int fila, bool cerrado);
    void Polilinea_Ancho_Metros(const TPointIG* puntos, int n, double ancho_metros, double ancho_minimo);

    static void Mueve_a_Fila(TPointIG& p, const TPointIG& q, int fila);
};

class IDCcoord : public IDCvar {
public:
    IDCcoord() = default;
    ~IDCcoord() override;
    IDCcoord(const IDCcoord&) = delete;
    IDCcoord& operator=(const IDCcoord&) = delete;

    virtual double Retorna_Rotacion() { return 0.0; }
    virtual void Repinta(TModoRepintado* modo) { (void)modo; }
    // Notification hooks that the main window's drawing interface implements.
    virtual void Notifica_Objeto(void* objeto) { (void)objeto; }
    virtual void Notifica_Valores(int a, int b) { (void)a, (void)b; }
    double Retorna_Escala() override = 0;
    double Pixels_Metro_Fila(int fila) override;

    TProyeccion* Retorna_Proyeccion() const;
    void Set_Proyeccion(const TProyeccion& p);
    void Borra_Proyeccion();
    // Replaced projections, oldest first.
    const VectorP<TProyeccion>& Historial_Proyecciones() const { return historial_; }

    bool Coord_a_Mundo(const TPuntoCoord& c, vector3D& w) const;
    bool Coord_a_Pixel(const TPuntoCoord& c, vector2D& p);
    bool Coord_a_Pixel(const TPuntoCoord& c, TPointIG& p);
    bool Proy_a_Pixel(const TPuntoProy& pp, vector2D& p);
    bool Coord_a_Homogeneo(const TPuntoCoord& c, vector3D& h);
    bool XY_a_Pixel(const vector2D& w, TPointIG& p);
    bool Pixel_a_Coord(const vector2D& p, TPuntoCoord& c);
    bool Pixel_a_Coord(const TPointIG& p, TPuntoCoord& c);
    bool Pixel_a_Proy(const vector2D& p, TPuntoProy& pp);
    bool Rect_Visible(const TRectCoord& r);
    bool Rect_a_Coords(const TRect& r, TRectCoord& rc);
    bool Coords_a_Rect(const TRectCoord& rc, TRect& r);
    bool Coords_a_RectDouble(const TRectCoord& rc, TRectDouble& r);
    // World units per pixel; 0 at scales below 0.00001.
    double Retorna_Metros_Pixel();
    // Extends the float extent by the positions of the surface's four corners,
    // whether or not they convert.
    void Calcula_Extension(TRectCoordf& r);

    uint8_t moviendo = 0;
    // Set while the view is dragged: maps draw only what they hold in memory.
    uint8_t dibujo_rapido = 0;
    // Set by the chart set while it draws charts; 1 draws the first pass only.
    int32_t modo_pinta_charts = 0;
    uint8_t modo_grados = 0;
    int32_t pasada = 0;
    double pixels_metro_arriba = 0;
    double gradiente_pixels_metro = 0;

private:
    TProyeccion* proyeccion_ = nullptr;
    VectorP<TProyeccion> historial_{10, 10, true};
};
