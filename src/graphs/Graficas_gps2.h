#pragma once
// The self-painted graphs: IDCgraficas, a drawing surface that maps graph units to
// pixels by two scales and an offset; TGraficasGPS2, the fields of one track or
// route (or the profile of a polyline) drawn against time, distance or another
// field, one vertical series (TVisualizacionY) per field, stacked in bands or
// overlaid in one; and the rules of their time and value axes.

#include "base/Temps.h"
#include "drawing/Idc_coord.h"
#include "tracks/Vol_gps.h"

#include <memory>
#include <vector>

class DString;
class TCampos;
class TPolilineaCoords;
class TTrackRutaBase;

// A drawing context whose world coordinates are 2-D doubles.
class IDCvector2D : public IDCvar {
public:
    using TInterfaceGraficoCVAR::Mundo_a_Pixel;
    using TInterfaceGraficoCVAR::Pixel_a_Mundo;
    bool Mundo_a_Pixel(const vector2D& p, TPointIG& r) override = 0;
    bool Mundo_a_Pixel(const vector2D& p, vector2D& r) override = 0;
    bool Pixel_a_Mundo(const TPointIG& p, vector2D& r) override = 0;
};

// Plain scales, no rotation: px = x * Escala_X, py = y * Escala_Y + Desplazamiento_Y.
// World y grows downward like pixel rows.
class IDCgraficas : public IDCvector2D {
public:
    int Ancho = 0, Alto = 0;
    double Escala_Y = 1.0, Escala_X = 1.0;
    double Desplazamiento_Y = 0;
    // The scale of both directions when the graph is not fitted to the drawing.
    double Escala_Fija = 0.25;
    // Height of "W" in the current font, measured at each paint.
    int Alto_Texto = 0;

    void GetSize(int32_t& ancho, int32_t& alto) override;
    bool Mundo_a_Pixel(const vector2D& p, TPointIG& r) override;
    bool Mundo_a_Pixel(const vector2D& p, vector2D& r) override;
    // The vertical offset is not removed (callers use x only).
    bool Pixel_a_Mundo(const TPointIG& p, vector2D& r) override;
    double Retorna_Escala() override { return Escala_X; }
    // Device pixels per screen pixel of texts, ticks and margins (the printer's factor).
    int Factor() const { return escala_fuentes; }
};

// The horizontal axis of a graph.
struct TEjeXGrafica {
    TTempsUTC Inicio, Final;
    // Seconds, metres or base units of the axis field.
    double Rango = 0;
    // The plotted start: 0 in distance mode, the field's lowest value in field mode.
    double Desplazamiento = 0;
};

// One vertical series of a graph.
class TVisualizacionY {
public:
    TVisualizacionY(int campo, TTrackRutaBase* elemento, TEjeXGrafica* eje);

    // World units per unit of value; the fitted stacked layout rescales it.
    double Escala = 1.0;
    int Campo = 0;
    double Rango = 0, Base = 0, Minimo = 0, Maximo = 0;
    uint32_t Color = 0;
    TTrackRutaBase* Elemento;
    TEjeXGrafica* Eje;
    double Pos_Eje = 0;
    double Paso = 100.0;
    // No point has a value of the field (a ground altitude unknown everywhere).
    bool Sin_Datos = false;
    // The values labelled at the last paint.
    std::vector<double> Etiquetas;

    // Minimo and Maximo rounded to Paso around the field's extremes.
    void Calcula_Rango();
};

// Step and major step of a time axis, in seconds; a major step of 0 makes no major tick.
struct TPasoTiempo {
    double Paso = 0, Principal = 0;
};

class TGraficasGPS2 {
public:
    // The graph of a track or route; compact graphs (ground altitude and altitude,
    // overlaid) have no titles and narrow gaps.
    TGraficasGPS2(TTrackRutaBase* elemento, std::pair<TTemps, TTemps>* seleccion, bool compacta);
    // The altitude profile of a polyline's positions; it starts with no series.
    explicit TGraficasGPS2(const TPolilineaCoords& polilinea);
    ~TGraficasGPS2();
    TGraficasGPS2(const TGraficasGPS2&) = delete;
    TGraficasGPS2& operator=(const TGraficasGPS2&) = delete;

    // Paints on the surface (whose context and size the owner has set); size gets
    // the pixel size of the whole drawing. Nothing without series.
    void Pinta(TSizeIG& size);
    void Pon_Campos_Y(const TCampos& campos);
    void Retorna_Campos_Y(TCampos& campos) const;
    // The time under a pixel column; in distance mode the time of the first point
    // at or beyond the distance. In field mode t is left as it was.
    void Pixel_a_Tiempo(int px, TTemps& t);
    int Tiempo_a_Pixel(const TTemps& t);
    double Distancia_a_Pixel(double metros);
    // Pixel row of a value of the first series.
    double Valor_a_Pixel_Y(double v);

    // 0 lines, 1 filled dark green, 3 every series filled brown (lower panel), 100 the
    // selection highlight; -1 from the settings at the first paint.
    int Estilo = -1;
    bool Superpuestas = false;
    // 0 time, 1 distance, 2 the value of Campo_Eje_X.
    int Modo_X = 0;
    int Campo_Eje_X = 35;
    bool Autoajuste = true;
    bool Compacta = false;
    bool Fila_Etiquetas = false;
    IDCgraficas Superficie;
    TTrackRutaBase* Elemento = nullptr;
    std::pair<TTemps, TTemps>* Seleccion = nullptr;
    std::vector<std::unique_ptr<TVisualizacionY>> Series;
    TEjeXGrafica Eje_X;
    TVolGPS Track_Propio;
    double Margen_Izquierdo = 4.0, Margen_Derecho = 6.0;
    double Origen_X = 0;
    // The ticks of the last paint's horizontal axis: UTC seconds since 1970 (time),
    // metres or base units; their step and major step.
    std::vector<double> Marcas_X;
    double Paso_X = 0, Principal_X = 0;

    // The axis rules.
    static TPasoTiempo Paso_Tiempo_Eje(double bruto);
    // Rounds t down to the start of a tick of step d seconds.
    static void Redondea_Tiempo_Eje(TTemps& t, double d);
    // Appends the label of a tick of step d at t; with the letter, "h" or "m" after
    // hours and minutes.
    static void Etiqueta_Tiempo_Eje(const TTemps& t, double d, bool letra, DString& texto);
    static bool Es_Marca_Principal(const TTemps& t, double principal);
    // x rounded up to 1, 2, 5 times a power of ten; 1 below 1.
    static double Paso_Redondo(double x);

private:
    void Inicializa(bool ruta);
    bool Misma_Unidad() const;
    int Ancho_Etiquetas_Y(const TVisualizacionY& s);
    void Calcula_Rango_X();
    double Valor_X_Punto(int i);
    void Pinta_Serie(TVisualizacionY& s, int estilo, int origen);
    void Pinta_Nombres(const std::vector<TPointIG>& puntos, const std::vector<int>& indices);
    void Pinta_Ejes(double gap);
    void Pinta_Eje_Y(TVisualizacionY& s, bool rejilla);
    void Pinta_Eje_X(const vector2D& a, const vector2D& b, double arriba, bool rejilla);
    void Fuente_Graficas(int escapamiento);
    int X_Pixel(double x_mundo) const;
    int Y_Pixel(double y_mundo) const;
    bool nombres_pintados_ = false;
};

// A field's value at point i of an element, in display units or base units.
bool Valor_Campo_Elemento(TTrackRutaBase& e, int campo, int i, bool base, double& v);
