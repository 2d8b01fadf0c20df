#pragma once
// TPolilineaCoords: an ordered list of positions on the working datum with a kind,
// an optional style of its own and the caches that make repeated drawing and
// measuring cheap (projected points, cumulative distances, extent, length); the
// geometry of a route leg along the roads, of vector-map lines and areas and of
// contour lines. Its drawing is in Polilinea_coords_dibujo.cpp.
// TDatosBuscaPolilinea: a search near a position and its answer.
// TPolyCounts: the part sizes of a multi-part polyline.
// Geometry in Polilinea_coords_geometria.cpp, the stream record in
// Polilinea_coords_stream.cpp, the searches and the 3-D form in
// Polilinea_coords_busqueda.cpp, editing in Polilinea_coords_edicion.cpp, texts,
// copies into other elements and the memory estimate in Polilinea_coords_elemento.cpp.

#include "base/Matrix3.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"
#include "coords/Rect_coordf.h"
#include "data/Atributos_lineas.h"
#include "data/Elemento_gps.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class IDC;
class IDC3D;
class IDCcoord;
class TCapaPolilineas;
class TPointIG;
class TRegionIG;
class TFicheroULX;
class Tgpc_polygon;
class TPolilinea3Drel;
class TRuta;
class TProyeccion;
class TRegistroAtributos;

// The altitude of a polyline point that has none.
constexpr double Sin_Altitud_Polilinea = -9999.0;

// Kinds of polyline.
enum Tipo_Polilinea : int8_t {
    Polilinea_Nivel = 0,
    Polilinea_Arista = 1,
    Polilinea_Rio = 2,
    Polilinea_Poligono = 3,
    Polilinea_Linea = 4,
    Polilinea_Cuadrilateros = 5,
    Polilinea_Cerrada = 6,
    // A construction vector: its two points pair a source and a target position.
    Polilinea_Control = 8,
    Polilinea_Punto = 9,
};

// The sizes of the parts of a polyline, in point order. `explicita` 1: given by the
// creator and stored with the polyline; 0: derived from repeated ring starts.
struct TPolyCounts {
    std::vector<int32_t> tamanos;
    int32_t explicita = 0;

    int Num() const { return static_cast<int>(tamanos.size()); }
    // Throws container error 1 for an index outside the parts.
    int Tamano(int i) const;
    int64_t Suma() const;
    // Grows by n parts, keeping the sizes.
    void Amplia(int n) { tamanos.resize(tamanos.size() + std::max(n, 0), 0); }
    // n parts, the old sizes dropped.
    void Redimensiona(int n) { tamanos.assign(std::max(n, 0), 0); }
};

// Options of a search near a position.
enum : uint8_t {
    Busca_Vertices = 1,
    Busca_Segmentos = 2,
    Busca_Punto_Hallado = 4,
    Busca_Distancia_Recorrida = 8,
    Busca_Segmentos_Sin_Vertice = 16,
};

struct TDatosBuscaPolilinea {
    // The plane of the search; none: nothing is searched.
    TProyeccion* proyeccion = nullptr;
    uint8_t opciones = 0;
    // Below 0: 10. In metres for metric planes, turned into degrees for the others.
    double radio = -1;
    double radio2 = 0;
    // The vertex found, vertex 0 reported as -1; -1 none.
    int32_t vertice = -1;
    // The vertex found as it is; -1 none.
    int32_t vertice_real = -1;
    // First vertex of the segment found; -1 none.
    int32_t tramo = -1;
    // The vertex or the foot on the segment found.
    TPuntoCoord punto;
    // Metres along the polyline from its first point to `punto`.
    double distancia_recorrida = 0;

    void Prepara();
};

class TPolilineaCoords : public TElementoGPS {
public:
    explicit TPolilineaCoords(TElementoGPS* padre = nullptr);
    ~TPolilineaCoords() override;

    // --- Element operations ---
    // Mode 1 when bit 0 of the mode is set, else 2 when bit 1 is; sub1 the vertex.
    void Pinta(IDC& dc, int modo, int64_t sub1, int64_t sub2, void* opciones) override;
    void Retorna_Nombre(DString& texto) override;
    void Vacia() override;
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    // Adds the stored extent, computed first when it is not valid; false when it
    // stays invalid (no vertices).
    bool Calcula_Extension(TRectCoord& rect) override;
    // The name, then the level in the user's altitude unit when it is above -0.5.
    void Texto_Info(DString& texto, int sub1, int sub2, int reservado) override;
    // Only into a polyline (type 7), which becomes a copy of this one.
    bool Copia_En(int tipo, TElementoGPS* destino) override;
    // The vertex under the screen point (Busca_Pixel's raw vertex, -1 on a segment).
    bool Busca_Punto_Pantalla(const TPointIG& punto, IDCcoord* vista, int& indice) override;
    // Refused for a vertex that does not exist or begins or ends a part.
    bool Borra_Punto(int indice) override;
    // The extent as Calcula_Extension, and the projected box of the points in the
    // extension's plane (when it has one and a box to fill).
    bool Calcula_Extension_Proyectada(TExtensionProyectada& extension) override;

    // --- Data fields and the shape record's style (in Polilinea_coords_campos.cpp) ---
    void Retorna_Campos(TCampos& campos) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    void Asigna_Val_Campo_Texto(int id, const char* texto, double numero) override;
    bool Campo_Editable(int id) override;
    bool Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores) override;
    // The style fields, which need the polyline's own style record.
    static bool Campo_Usa_Atributos(int id);
    // Colours, symbol, name, layer, one-way direction and visibility from the shape
    // record; nothing without one.
    void Aplica_Datos_DBF();
    // The polygon style as the default of new zones; nothing without a style.
    void Guarda_Estilo_Defecto();
    // Point i's auxiliary value (the kilometre post, type 2) as a label and a text
    // for the point dialog; false for any other type.
    bool Texto_Dato_Aux(int i, DString& etiqueta, DString& valor) const;
    // Stores a typed kilometre post (decimal comma accepted) as point i's value.
    void Pon_Dato_Aux(int i, const DString& valor);
    // The absolute area in square metres, on a transverse Mercator at the polyline's
    // centre (the projected cache is left empty).
    double Area_Metros();

    // --- Copies ---
    void Crea_Atributos();
    void Copia(const TPolilineaCoords& otra);
    // The points from..to of the other (from below 0: 0; to below 0: its last) and
    // everything but the points.
    void Copia_Tramo(const TPolilineaCoords& otra, int desde, int hasta);
    // Kind, style, extent, length, layer, name and visibility.
    void Copia_Atributos(const TPolilineaCoords& otra);
    // The other polyline takes kind, style and name and the vertices from i on
    // (vertex i stays in both).
    void Divide(int i, TPolilineaCoords& otra);

    // --- Points ---
    // Appends copies of the other's points; extent and length recomputed.
    void Anyade_Puntos(const TPolilineaCoords& otra);
    // Inserts copies of the other's points in order at the start; extent recomputed.
    void Anyade_Puntos_Inicio(const TPolilineaCoords& otra);
    void Invierte();
    // The ground or profile altitude of point i in metres, held while there is one
    // per point (a change of the points alone leaves none); Sin_Altitud_Polilinea
    // without one.
    double Altitud(int i) const;
    void Pon_Altitud(int i, double metros);
    // The line's altitude: that of the first point for level lines and polygons
    // with points, else the level of its own style; 0 when it has none.
    double Altura() const;
    // An altitude above -1 goes to every point and to the style's level; the style
    // (when there is one) takes `altura` as the height of its area.
    void Pon_Altura(double altitud, double altura);

    // --- Levels and memory (in Polilinea_coords_elemento.cpp) ---
    // Level and polygon lines: the altitude of the first point; others: the style's
    // level, 0 without a style.
    double Retorna_Nivel() const;
    // Level lines only: appends the level in the user's altitude unit and the unit.
    bool Texto_Nivel(DString& texto) const;
    // Estimate of the bytes the polyline holds.
    int Memoria_Usada() const;
    // A level above -1 becomes every point's altitude and the style's level; the
    // style's height is set either way (when there is a style).
    void Pon_Nivel(double nivel, double altura);

    // --- Parts ---
    // Explicit counts are completed; a polygon's rings are found from repeated
    // start points; other kinds keep what they have.
    void Calcula_Partes();
    // Explicit counts (made when absent) get the points they fall short of as one
    // more part.
    void Ajusta_Partes();
    int Num_Partes() const { return partes ? partes->Num() : 0; }
    bool Es_Fin_Parte(int i) const;
    // First or last point of a part; the partner of a first point is its part's last.
    bool Es_Extremo_Parte(int i, int& pareja) const;
    // After a change of the points: caches dropped, extent and parts recomputed,
    // the change offered to the parent.
    void Marca_Modificado() override;

    // --- Geometry (in Polilinea_coords_geometria.cpp) ---
    // Douglas-Peucker on the projected points; true asks the caller to drop the
    // polyline (a first part left under 4 points, or a clockwise polygon under the
    // minimum area when that is above 0.1).
    bool Simplifica(TProyeccion* proyeccion, double tolerancia, double area_minima);
    // Signed area of the projected ring; clockwise with y up is positive.
    double Area();
    bool Punto_Dentro(const TPuntoCoord& punto, TProyeccion* proyeccion);
    // Segments crossed strictly inside by the segment from `dentro` to `fuera`.
    int Cuenta_Cruces(const vector2D& fuera, const vector2D& dentro) const;
    // Points inserted so that no segment is longer than `metros` (great circle).
    void Densifica(double metros);

    // --- Searches and the 3-D form (in Polilinea_coords_busqueda.cpp) ---
    // The vertex within 10 pixels of the screen point (vertex 0 reported as -1 in
    // `vertice`, as it is in `vertice_real`), else the segment within 4 pixels
    // (`tramo`, the vertices -1).
    bool Busca_Pixel(const TPointIG& punto, int& vertice, int& vertice_real, IDCcoord& dc, int& tramo);
    // The nearest point on the line: `indice` as TPolilinea3D::Punto_Mas_Cercano
    // gives it, the point into `pie` (may be null).
    bool Punto_Mas_Cercano(const TPuntoCoord& punto, int& indice, TProyeccion* proyeccion, TPuntoCoord* pie);
    // Distance in the plane from a projected point to the line, segments leaving a
    // part's last point skipped; -1 when nothing answers.
    double Distancia_Punto(const vector2D& punto, TProyeccion* proyeccion, int& indice, vector2D* pie);
    // First and last index of the vertices shown inside the screen rectangle,
    // borders included; both -1 when none.
    void Indices_en_Rect(const TRect& rect, int& primero, int& ultimo, IDCcoord& dc);
    // The point km kilometres along the line from its first point (great circle);
    // false past the end or for a negative distance.
    bool Punto_en_Km(double km, TPuntoCoord& punto) const;
    // Kilometre post of a line's vertex: the post at or before it (0 when none) and
    // the metres from that post along the cumulative distances. Other kinds leave
    // both alone. Always true.
    bool Datos_Km(int vertice, int32_t& pk, double& pk_metros) const;
    // Azimuth in radians of the first (or last) stretch of about `metros` (below 0:
    // 20); 0 for a stretch under half a metre.
    double Rumbo_Extremo(bool final, double metros) const;
    // The projected points with their altitudes, a point closer than the spacing to
    // the previous one dropped; rings (kinds 3 and 6) closed with their first point.
    void Convierte_a_3D(TPolilinea3Drel& destino, TProyeccion* proyeccion, double espaciado_minimo);

    // --- Editing (in Polilinea_coords_edicion.cpp) ---
    // The points become the positions of the route's waypoints.
    void Asigna_Ruta(TRuta& ruta);
    // The points become the inverse projections of the 3-D points, z their altitudes.
    void Asigna_Puntos_3D(const VectorP<vector3D>& puntos3d, const TProyeccion& proyeccion);
    // Every point moved by the offset in metres east, north and up.
    void Desplaza_Metros(const vector3D& desplazamiento);
    // Inserts the point after `posicion` (-1: first; -2: after the nearest index)
    // and moves `posicion` to it; a polygon's second point closes the ring. True
    // when the point went between others (false: the editor adds at the end).
    bool Anyade_Punto_Edicion(const TPuntoCoord& punto, int64_t& posicion, TProyeccion* proyeccion);
    // A sketch stroke in screen pixels (z the altitude) from vertex `inicio` to the
    // screen point `fin`: a line's stretch between the two vertices is replaced (the
    // line grows at its start from vertex 0); a polygon's area is added (modo 0),
    // cut (1) or clipped (2).
    void Aplica_Trazo(const std::vector<vector3D>& trazo, IDCcoord& dc, int inicio, const TPointIG& fin,
                      int modo);
    // Points of an arc of `radio` metres on the ellipsoid around the centre between
    // two true azimuths in degrees, every 9 degrees and at both ends.
    void Anyade_Arco(const TPuntoCoord& centro, bool horario, double radio, double rumbo1, double rumbo2);
    // The arc from the start point's azimuth to the end point's at the start's radius.
    void Anyade_Arco_Puntos(const TPuntoCoord& centro, bool horario, const TPuntoCoord& inicio,
                            const TPuntoCoord& fin);
    // The starting ring of a new zone: p, 1000 m north, 1000 m east, p.
    void Crea_Triangulo(const TPuntoCoord& p);
    // The stretch between vertices `desde` and `hasta` becomes a helix of `vueltas`
    // turns of `radio` plane units, `puntos_vuelta` points a turn.
    void Crea_Tornillo(int vueltas, double radio, int puntos_vuelta, int desde, int hasta);

    // --- Stream record (in Polilinea_coords_stream.cpp) ---
    // The record of format version v; points in degrees or in their UTM form.
    void Graba(TFicheroULX& f, bool grados, int v) const;
    // False when the stream ends early or holds impossible counts.
    bool Lee(TFicheroULX& f, bool grados, int v);
    void Graba_Puntos(TFicheroULX& f, bool grados) const;
    bool Lee_Puntos(TFicheroULX& f, bool grados);
    bool GravaStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc* monitor,
                     int reservado) override;
    bool LeeStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc* monitor) override;
    // The kind names of the stream's and the field list's texts.
    static const char* Nombre_Tipo(int tipo);

    // --- Clipper polygons (in Polilinea_coords_gpc.cpp) ---
    // One contour per part, every point through the plane; answers the contours.
    int Convierte_a_Gpc(Tgpc_polygon& poligono, const TProyeccion& proyeccion) const;
    // The points become the polygon's contours, each ring closed, one part each;
    // nothing changes for a polygon without contours.
    void Asigna_Gpc(const Tgpc_polygon& poligono, const TProyeccion& proyeccion);

    // --- Extents, length and caches ---
    void Calcula_Extremos();
    // Great-circle metres from vertex to vertex.
    void Calcula_Longitud();
    // The projected point of every vertex for the plane (raw: longitude and latitude
    // as they are); false when there is nothing valid to draw. A plane that failed
    // is not tried again until another plane is asked for.
    bool Calcula_Proyectados(TProyeccion* proyeccion, bool crudo);
    // The cumulative distance of every vertex, made once (through the plane when
    // one is given).
    void Calcula_Distancias(TProyeccion* proyeccion);
    // Metres along the line from vertex i to vertex j; 0 without the distances or
    // for an index outside them.
    double Distancia_Entre(int i, int j) const;

    // --- Searches ---
    // The vertex or segment near the position within the record's radius.
    bool Busca_Cercano(const TPuntoCoord& posicion, TDatosBuscaPolilinea& datos);
    bool Busca_Cercano_XY(const vector2D& punto, TDatosBuscaPolilinea& datos);

    // --- Drawing ---
    // Modes 0 normal, 1 selected (vertices a..b marked), 2 highlighted, 23 zone mask
    // (the view outside hatched, vertices a..b marked); the passed style (none: the
    // layer's) fills what the own one leaves unset; `comprueba` applies the scale
    // limit and refreshes the projected points from the context.
    void Pinta_Ex(IDCcoord& dc, int modo, int a, int b, const TAttrLines* atributos, bool comprueba);
    // In the 3-D view: a line at its points' altitudes, or an area with a height as
    // a solid from its level up to it (top face in the line colour, lit walls in the
    // fill colour). Without attributes only the colour is set (black).
    void Pinta_3D(IDC3D& dc);
    bool Es_Visible_Escala(IDCcoord& dc) const;

    // Tells this polyline from one made later at the same address; never copied.
    uint64_t serie;
    VectorQ<TPuntoCoord> puntos{1000, 1000, 1};
    // Parts of a multi-part polyline; null or no parts: one part.
    std::unique_ptr<TPolyCounts> partes;
    // Altitudes of the points, used only while it has one per point.
    std::vector<float> altitudes;
    int8_t tipo = Polilinea_Linea;
    int32_t id_capa = 0;
    // The layer of that id (not owned), linked by the owning set.
    TCapaPolilineas* capa = nullptr;
    uint8_t categoria = 255;
    bool sentido_unico = false;
    std::unique_ptr<TAttrLines> atributos;
    // Label font of a point polyline.
    std::unique_ptr<TAttrFont> fuente;
    // 2: the points carry kilometre posts.
    uint8_t tipo_dato_aux = 0;
    int32_t id_externo = -1;
    DString nombre;
    // The shape's attribute record (owned), for polylines of a shapes table.
    std::unique_ptr<TRegistroAtributos> datos_dbf;
    TRectCoordf extremos;
    // The plane `proyectados` belongs to (not owned); null: no cache.
    TProyeccion* proyeccion_cache = nullptr;
    bool error_proyeccion = false;
    VectorQ<vector2D> proyectados{1000, 1000, 1};
    std::unique_ptr<VectorQ<float>> distancias;
    float longitud = 0;

    // Drops every cache that follows the points, after a change of them.
    void Borra_Proyectados();

    // The rubber band of the dragged vertex `sub` (Pinta_Edicion).
    void Pinta_Arrastre(IDC& dc, const TPointIG& cursor, int sub) override;

    // --- Drawing of the editing states ---
    // The editing mark of vertex i: marker 1 plain, 2 selected (0 none); with
    // `altitud` its altitude beside it. Marks closer than 8 pixels to the previous
    // one are skipped; `anterior` becomes this vertex's position.
    void Pinta_Vertice(IDCcoord& dc, int i, int marcador, bool altitud, TPointIG& anterior);
    // The region becomes the polygon of the points on the screen.
    void Region_Pantalla(IDCcoord& dc, TRegionIG& region);
    // Lines from the neighbours of vertex i (from vertex i itself for one point) to
    // the cursor, black and 1 pixel wide.
    void Pinta_Edicion(IDCcoord& dc, const TPointIG& cursor, int i);
    // Inserts at index i, keeping the held altitudes and explicit part sizes in step.
    void Inserta_Vertice(int i, const TPuntoCoord& p, double altitud);

private:
    // The held altitude of point i, else the point's own.
    double Altitud_Punto(int i) const;
    // Point changes that keep the held altitudes and explicit part sizes in step.
    void Borra_Vertice(int i);
    void Pinta_Poligono(IDCcoord& dc, const TAttrLines* atributos, int modo);
    void Pinta_Punto(IDCcoord& dc, int modo, const TAttrLines* pasados, int64_t color);
    // The segment a..a+1 over the line and the vertex marks of the selected form.
    void Pinta_Seleccion(IDCcoord& dc, int a, int b, const TPointIG* p, int m, int ancho, int estilo,
                         uint32_t color);
};

// The line attributes of a layer (the layer class belongs to the vector maps, which
// install this at start); a polyline drawn without a style falls back to them.
using Atributos_Capa_Fn = const TAttrLines* (*)(const TCapaPolilineas* capa);
void Instala_Atributos_Capa(Atributos_Capa_Fn atributos_capa);

// One screen polygon (its parts, when given, as separate rings) filled with the
// current brush, opaque at opacity -0.01 or below or 0.999 or above, else blended at
// that opacity and outlined with the pen given.
void Pinta_Poligono_Transparente(IDC& dc, TPointIG* puntos, int n, double opacidad, const TPolyCounts* partes,
                                 uint32_t color_linea, int ancho, int estilo);
