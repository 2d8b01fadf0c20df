#pragma once
// TGraficas_2005: the track graphs of the docked chart frame without its widgets:
// the data model of the graphed flights, the series build and the selected
// section, the pointer handlers, the axes, bands and reference cursors, point
// editing, the zoom and X-kind tools, marks and image export. The frame of the
// forms library adds the tool bar, the popup menu and the window around it.

#include "base/Temps.h"
#include "graphs/Chart_zarvo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IDC;
class TBaliza;
class TDibIGyMask;
class TImagenIG;
class TTablaProximidades;
class TVisor_ZarvoGPS;
class TVolGPS;

// One graphed flight: its line series (one per field), the flight (not owned).
class TVol_Serie {
public:
    std::vector<TSerieChart*> Series_Y; // owned by the chart
    TVolGPS* Vol = nullptr;
    double Val_X = 0, Val_Y = 0, Val_Color = 0;
    uint32_t Color = 0, Color_Serie = 0;
    double X_Punto = 0;
    std::string Texto_Hora;
};
using TVols_Series = std::vector<std::unique_ptr<TVol_Serie>>;

struct TMarkPoint {
    double X = 0, Y = 0;
    int32_t Ancho = 0, Alto = 50, Margen_Superior = 0;
    std::string Nombre;
};
using TMarks = std::vector<TMarkPoint>;

// A reference cursor: two lines crossing at chart values; pen 2 while pointed.
struct TCreueta {
    double X = 0, Y = 0;
    int Ancho_Pluma = 1;
};
using TCursors = std::vector<TCreueta>;

struct TPunts_shift {
    int32_t Indice = -1, X = 0, Y = 0;
};
using TLlista_Punts_shift = std::vector<TPunts_shift>;

// The viewer hooks: message 5598 repaints the map, 5599 replays from a UTC time.
using TInterfazVisor = std::function<void(int mensaje, const TTempsUTC* hora)>;

// Buttons of the tool state, in the order of Estado_Botones.
enum Boton_Grafica {
    Boton_3D,
    Boton_Mou,
    Boton_Lupa,
    Boton_Select,
    Boton_Solapadas,
    Boton_Distancia,
    Boton_Tiempo
};

// Mouse buttons of the pointer handlers.
enum Boton_Raton { Raton_Izquierdo, Raton_Derecho, Raton_Medio };

class TGraficas_2005 {
public:
    static constexpr int Campo_Tiempo = 2, Campo_Altitud = 6, Campo_Suelo = 12, Campo_Distancia = 14;

    TGraficas_2005();
    virtual ~TGraficas_2005();
    TGraficas_2005(const TGraficas_2005&) = delete;
    TGraficas_2005& operator=(const TGraficas_2005&) = delete;

    // --- Activation and rebuild ---
    // Shows the graphs of all flights of the viewer, or of one; campos null: the
    // setting "Campos"/"Graficas". False when the viewer holds no flight.
    bool Activate(TVolGPS* vol, TVisor_ZarvoGPS* visor, TInterfazVisor interfaz,
                  const std::vector<int>* campos);
    void Repintate();
    void Reinicia();
    void Pon_Tiempo_Actual(const TTempsUTC& t);
    void Quita_Marca_Tiempo();
    void Repinta_Mapa();
    int Indice_Vol(const TVolGPS* vol) const;
    void Selecciona_Vol(TVolGPS* vol);

    // --- Series build and selection ---
    bool Init_Series();
    // Draws the section between two screen X positions and stores it in the
    // viewer; both 0: the viewer's current selection.
    void Rellena_Seleccion(int x1, int x2);
    double Valor_Tiempo_X(const TTemps& t) const;
    // The UTC seconds since 1970 of a time-axis value on the active flight.
    double Segundos_UTC(double x) const;
    // The chart X value of a point of a graphed flight.
    double X_Punto(TVolGPS& vol, int indice) const;

    // --- Pointer ---
    void Raton_Pulsa(Boton_Raton boton, bool mayusculas, int x, int y);
    void Raton_Mueve(bool izquierdo, bool derecho, bool mayusculas, int x, int y);
    void Raton_Suelta(Boton_Raton boton, int x, int y);
    // The overlays of every draw, in their order.
    void Despues_De_Pintar(IDC& dc);
    void Elige_Serie_Pulsada(int x, int y);

    // --- Axes, bands, cursors ---
    void Refresca_Eje_X();
    void Ajusta_Eje_X();
    void Pon_Colores_Grafica();
    // The chart's back picture from the settings, read again when its file changes.
    void Carga_Imagen_Fondo();
    void Crea_Ejes_Solapados();
    void Pon_Solapadas(bool solapadas);
    void Inserta_Cursor();
    // The fields of the Y axes chosen: kept in the setting and graphed. Several
    // fields remove every cursor, and with several flights the user is told that
    // each flight graphs only its first field.
    void Pon_Campos_Y(const std::vector<int>& campos);
    void Elimina_Cursores();
    void Margenes_Primer_Zoom();
    // The label of a reference cursor.
    std::string Texto_Cursor(const TCreueta& c) const;

    // --- Tools and zoom ---
    void Estado_Botones_Herramientas(int codigo);
    void Inicia_Botones_Herramientas();
    void Pon_Herramienta(Boton_Grafica boton);
    bool Limite_Zoom(int direccion) const;
    // One zoom step by a percentage (in above 100), unless the limit refuses it.
    bool Paso_Zoom(double porcentaje, int direccion);
    void Deshaz_Zoom();
    void Zoom_Cambiado();
    int Paso_Puntos_Calculado() const;
    void Pon_Eje_X(bool por_distancia);
    void Pon_Un_Vol(bool un_vol);
    void Pon_3D(bool activo);

    // --- Point editing ---
    void Modo_Edicion_Puntos(int tipo);
    void Comprueba_Edicion();
    void Crea_Desplazamientos();
    void Mueve_Desplazamientos(int x, int y, bool sin_repintar);
    // The drag-point tool: the dragged point of Series1 follows the pointer in the
    // direction of Tipo_Edicion. Only the chart's values move; the flight keeps its own.
    void Arrastra_Punto(int x, int y);

    // --- Marks and the pointed point ---
    void Anyade_Marca(const std::string& nombre, double x, double y);
    // The mark "Wpt" + (k + 1) at the first flight's point nearest the waypoint.
    void Anyade_Marca_Waypoint(const TBaliza& baliza, int k);
    // That point's index (-1 when none lies inside the waypoint's radius) and its
    // chart values (0, 0 then).
    int Punto_Cercano_Waypoint(const TBaliza& baliza, double& x, double& y) const;
    void Muestra_Punto_Senyalado(TVolGPS* vol, int indice);
    void Pon_Leyenda(TVolGPS& vol);

    // --- Play here and the commands on the selection ---
    void Play_Aqui(int x);
    // Saves the selected section of the active flight to a file; false with the error.
    bool Guarda_Seccion(const std::string& fichero, std::string& error);
    // Deletes the selected section from the active flight.
    bool Elimina_Seccion();

    // --- Export ---
    // The chart drawn at w x h into the image, titles and time marker left out.
    bool Exporta_Imagen(int w, int h, TImagenIG& imagen);
    double Pos_Marca_Tiempo_Imagen() const;
    void Pinta(IDC& dc);

    // What the frame around does for the core: repaint, tool buttons, cursor.
    virtual void Repinta_Chart() {}
    virtual void Pon_Botones() {}
    virtual void Pon_Cursor_Chart(int cursor) { Cursor_Chart = cursor; }
    virtual void Pon_Etiquetas(const std::string& x, const std::string& y)
    {
        Texto_X = x;
        Texto_Y = y;
    }
    virtual void Mensaje(const char* /*texto*/, const char* /*titulo*/) {}
    // Told the track point under the pointer (the map's pointed point).
    std::function<void(TVolGPS*, int)> Senyala_Punto;

    // --- Members of the data model ---
    TChartZarvo Chart;
    TSerieChart* Series1 = nullptr;
    TInterfazVisor Interfaz_Visor;
    TVisor_ZarvoGPS* Visor = nullptr;
    TPointIG Punto_Menu{0, 0}, Punto_Raton{0, 0}, Punto_Pulsar{0, 0}, Punto_Soltar{0, 0};
    TVols_Series Series_Vols;
    TTempsUTC Tiempo_Actual, Tiempo_Play;
    int32_t Vol_Activo = 0, Campo_Activo = 0, Num_Vols = 0, Paso_Puntos = 1;
    uint32_t Color_Punto = 0;
    double X_Raton = 0;
    bool Hay_Color_Punto = false, Menu_Permitido = false, Hay_Tiempo_Actual = false, Varios_Vols = false;
    bool Con_Suelo = false, Hay_Suelo = false, Un_Vol = false, Primer_Punto = false, Solo_Hora = false;
    bool Solapadas = false, Rellenando_Seleccion = false, Eje_X_Elegido = false, Modo_Edicion = false;
    int32_t Campo_X = 0;
    std::vector<int> Campos;
    TMarks Marcas;
    TCursors Cursores;
    TSerieChart* Serie_Suelo = nullptr;
    TLlista_Punts_shift Desplazamientos;
    TVolGPS* Vol = nullptr;

    // Pointer and tool state.
    int X_Anterior = 0, X_Seleccion = 0, X_Fin_Seleccion = 0;
    double Pos_Marca_Tiempo = 0;
    bool Boton_Izquierdo = false, Series_Construidas = false, Seleccion_Terminada = false;
    bool Seleccionando = false, Rotando_3D = false, Hay_Cursores = false, Sobre_Marca_Tiempo = false;
    bool Arrastrando_Marca_Tiempo = false, Pintar_Marca_Tiempo = true, Edicion_Activa = false;
    bool Modo_Desplaza_Horizontal = false, Modo_Desplaza_Vertical = false, Tecla_Mayusculas = false;
    bool Hay_Triangulo = false;
    TPointIG Triangulo_Marca[3];
    bool Estado_Botones[7] = {};
    bool Primer_Zoom = true;
    int Tipo_Edicion = 1, Indice_Inicio_Edicion = -1, Indice_Fin_Edicion = -1;
    // The editing tools: the Series1 point being dragged and the one nearest the pointer.
    int Punto_Arrastrado = -1, Punto_Cercano = -1;
    int Cursor_Chart = 0; // 0 arrow, 5 open hand, 6 closed hand, 7 zoom
    std::string Texto_X, Texto_Y, Hint;
    bool Hint_Activo = false;
    // Pointed point of the map view, drawn after the chart.
    int Punto_Senyalado = -1;
    TVolGPS* Vol_Senyalado = nullptr;
    // The last rendered image.
    int Ancho_Imagen = 0, Alto_Imagen = 0, Ancho_Grafica_Imagen = 0, Inicio_Eje_X_Imagen = 0,
        Margen_Derecho_Imagen = 0;
    // The waypoints passed near by each graphed flight, made at each build.
    std::unique_ptr<TTablaProximidades> Proximidades;
    std::string Fichero_Imagen_Fondo;
    // The trace step that the error reports show.
    int Paso_Traza = -1;

private:
    std::vector<TVolGPS*> Vuelos() const;
    void Inicia_Vols(int indice);
    // The flight a selection drag switches to past the active flight's end (or,
    // backwards, past its start): the one reaching furthest that way, else the active one.
    int Vol_Mas_Alla(bool atras) const;
    void Construye_Bandas(int num_campos);
    // A band axis of tam percent, the indice-th from the top, titled by the field.
    void Anyade_Banda(int indice, int tam, int campo);
    void Rellena_Puntos_Campo(int c, const std::vector<TVolGPS*>& vuelos,
                              const std::vector<std::vector<double>>& xs, int num_puntos, int mas_largo);
    void Pinta_Marcas(IDC& dc);
    // The points of the active flight's file that carry a device icon, and the
    // waypoints it passes near: each a flag and its icon, or a dot.
    void Pinta_Simbolos_Puntos(IDC& dc);
    // The symbol at a point of the active flight; icono null: a red dot.
    void Pinta_Simbolo(IDC& dc, const char* texto, int indice, TDibIGyMask* icono);
    void Pinta_Cursores(IDC& dc);
    void Pinta_Lineas_Bandas(IDC& dc);
    void Pinta_Marca_Tiempo(IDC& dc);
    void Pinta_Rectangulo_Seleccion(IDC& dc, int x0, int x1);
    void Pinta_Desplazamientos(IDC& dc);
    void Pinta_Punto_Cercano(IDC& dc);
    void Pinta_Punto_Senyalado(IDC& dc);
    void Aviso(int codigo, const char* donde);
    TSerieChart* Serie_Activa() const;
    double Valor_Campo(TVolGPS& vol, int campo, int indice) const;
};

// The map fits the times of the viewer's track selection.
void Zoom_Mapa_A_Seleccion(TVisor_ZarvoGPS& visor);
