#pragma once
// TChartZarvo: the chart of the track graphs, painted through the drawing context.
// Line, area and point series; a bottom axis by time (chart date-times, days since
// 30 December 1899) or by value; a left axis and custom vertical axes confined to
// a band of the plot height given in percent; zoom by percentage or range with
// undo, panning, and a 3-D view as a parallel projection.

#include "drawing/Objetos_idc.h"
#include "drawing/Rect4_ig.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IDC;
class TDibIG;

struct TPuntoSerie {
    double X = 0, Y = 0;
    uint32_t Color = 0; // VCL colour of the segment that starts here
};

enum class TTipoSerie { Linea, Area, Puntos };

struct TSerieChart {
    std::string Nombre;
    TTipoSerie Tipo = TTipoSerie::Linea;
    std::vector<TPuntoSerie> Puntos;
    uint32_t Color = 0x0000FF;
    int Ancho_Pluma = 1;
    bool Pluma_Visible = true;
    bool Marcas_Visibles = false; // point markers
    uint32_t Color_Marcas = 0x00FFFF;
    int Tam_Marcas = 5;
    bool Marcas_Circulo = false; // round markers, else square
    int Eje = -1; // custom vertical axis, -1 the left axis
    bool Activa = true;

    double Min_X() const;
    double Max_X() const;
};

struct TEjeVertical {
    double Inicio = 0, Fin = 100; // percent of the plot height
    uint32_t Color = 0;
    std::string Titulo;
    int Tam_Etiquetas = 25;
    bool Etiquetas = true;
    // Laid out by Calcula: value range, label step and labels, band pixels.
    double Minimo = 0, Maximo = 1, Paso = 1;
    std::vector<double> Marcas;
    int Arriba = 0, Abajo = 0;
};

struct TEjeInferior {
    bool Tiempo = false;
    std::string Formato = "#,##0.###";
    int Angulo = 0;
    std::string Titulo;
    double Incremento = 0;              // desired increment (distance); raised to 32 px apart
    int Margen_Min = 0, Margen_Max = 0; // pixel offsets of the first layout
    // Laid out by Calcula.
    double Minimo = 0, Maximo = 1, Paso = 1;
    std::vector<double> Marcas;
};

class TChartZarvo {
public:
    std::vector<std::unique_ptr<TSerieChart>> Series;
    TEjeVertical Izquierdo;
    std::vector<TEjeVertical> Ejes; // custom vertical axes
    TEjeInferior Inferior;
    std::string Titulo, Pie;
    bool Leyenda = false;
    uint32_t Fondo = 0xFFFFFF, Fondo2 = 0xC0C0C0, Color_Textos = 0;
    bool Degradado = true;
    // The back picture, stretched over the whole chart behind the plot; null: none.
    std::shared_ptr<TDibIG> Imagen_Fondo;
    int Ancho = 500, Alto = 250;
    TRect Plot;
    bool Zoom_Permitido = false, Desplazamiento_Permitido = false;
    bool Vista_3D = false;
    int Elevacion = 345, Rotacion = 345;
    // The overlays drawn after the chart (marks, cursors, markers).
    std::function<void(IDC&)> Despues_De_Pintar;

    TSerieChart& Anyade_Serie(const std::string& nombre, TTipoSerie tipo);
    // Removes the series of that name; true when one was removed.
    bool Quita_Serie(const std::string& nombre);
    TSerieChart* Busca_Serie(const std::string& nombre);
    int Indice_Serie(const TSerieChart* s) const;
    void Mueve_Al_Principio(const TSerieChart* s);
    void Vacia_Puntos();

    // Lays out the plot, the ranges of the visible view and the labels.
    void Calcula();
    int Pixel_X(double x) const;
    double Valor_X(double px) const;
    const TEjeVertical& Eje_De(const TSerieChart& s) const;
    int Pixel_Y(const TSerieChart& s, double y) const;
    double Valor_Y(const TSerieChart& s, double py) const;
    // The 3-D shift of the plot's front (0, 0 in 2-D).
    int Ancho_3D() const;
    int Alto_3D() const;
    bool Dentro_Plot(int x, int y) const;

    // The index of the point whose line passes at the pixel, or -1.
    int Hit_Test(const TSerieChart& s, int x, int y) const;
    // The hit test at d = 0 to 6 around the pixel.
    int Hit_Test_6(const TSerieChart& s, int x, int y) const;
    // The index of the visible point drawn nearest the pixel, at most radio pixels
    // away (any distance when radio is negative), or -1.
    int Punto_Cercano(const TSerieChart& s, int x, int y, int radio) const;

    // Zoom: a percentage above 100 narrows the visible X range around its middle.
    void Zoom_Porcentaje(double porcentaje);
    void Zoom_Rango(double minimo, double maximo);
    void Deshaz_Zoom();
    bool Con_Zoom() const { return zoom_; }
    // Pans the view by pixels.
    void Desplaza(int dx);
    // The X extent of every series with points.
    bool Extension_X(double& minimo, double& maximo) const;

    void Pinta(IDC& dc);

private:
    void Calcula_Eje_Vertical(TEjeVertical& eje, int indice);
    void Calcula_Eje_Inferior();
    void Pinta_Fondo(IDC& dc);
    void Reduce_A_Pixeles(const TSerieChart& s, std::vector<TPointIG>& p,
                          std::vector<uint32_t>& colores) const;
    void Pinta_Serie(IDC& dc, const TSerieChart& s);
    void Pinta_Ejes(IDC& dc);
    std::string Texto_X(double v) const;

    bool zoom_ = false;
    double zoom_min_ = 0, zoom_max_ = 0;
};
