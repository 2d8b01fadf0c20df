#pragma once
// TCjtoPolilineasCoords: the polylines of a vector map, a zone or a drawing in their
// drawing order, with the main layer tree their layer ids refer to and the tree of
// category layers. TLabelCoord: a text label at a position, kept in a set as a
// point polyline named by its text.

#include "app/view/Servicio_mapas_vectoriales.h"
#include "base/Vectores_dg.h"
#include "coords/Proyeccion.h"
#include "coords/Rect_coordf.h"
#include "data/Polilinea_coords.h"
#include "drawing/Objetos_idc.h"
#include "maps/vector/Capas.h"

#include <functional>
#include <memory>
#include <vector>

class IDCcoord;
class TDibujoVectorial;
class TShapesDBFParser;
class TVolGPS;

// Search option of Busca_Polilinea_Punto: when no line is near, the polygon that
// holds the position.
constexpr uint8_t Busca_Poligonos = 32;

class TLabelCoord {
public:
    // Reads the position in the given form, then the text.
    bool Lee(TFicheroULX& f, bool grados);

    TPuntoCoord posicion;
    vector3D posicion_proyectada{0, 0, 0};
    DString texto;
    int32_t id_capa = 0;
};

class TCjtoPolilineasCoords : public TElementoGPS, public TInterfazCjtoPolilineas {
public:
    // With a parent the set gets the font of its edit texts.
    explicit TCjtoPolilineasCoords(TElementoGPS* padre = nullptr);
    ~TCjtoPolilineasCoords() override;

    // Appends the polyline (owned) and becomes its parent; returns its index. With a
    // shapes table the polyline is bound to the record of its index.
    int Anyade_Polilinea(TPolilineaCoords* polilinea);
    // One polyline of that layer for each segment of the track (Capas_elemento.cpp).
    void Anyade_Track(const TVolGPS& track, int id_capa);
    // A point polyline at the label's position, named by its text.
    int Anyade_Etiqueta(const TLabelCoord& etiqueta);
    // Offered to the parent first; the records of a shapes table follow the
    // polylines down.
    void Borra_Polilinea(int indice);
    void Borra_Polilinea_Elem(TPolilineaCoords* polilinea);
    int Indice_Polilinea(const TPolilineaCoords* polilinea) const { return polilineas.Indice(polilinea); }
    int Num_Polilineas() const { return polilineas.Num(); }
    int Primero() const { return 0; }
    bool Existe(int i) const { return polilineas.Existe(i); }
    TPolilineaCoords& Polilinea(int i) const { return polilineas.Elem(i); }

    // The edited polyline (`linea_sel`) to the start or the end of the drawing
    // order, or its points reversed.
    void Envia_Atras();
    void Envia_Delante();
    void Invierte_Seleccionada();
    // The other set's layers that this one lacks and copies of its polylines.
    void Anyade_Copia(const TCjtoPolilineasCoords& otro);

    // Links every polyline to its layer, making the layers that are missing, and
    // recounts the layers' polylines and the set's extent; the monitor's cancel
    // flag when it stopped, else 0.
    int Asigna_Capas(TMonitorProc* monitor = nullptr);
    void Calcula_Extremos();
    // Points a metre, from the mean segment length (Polilineas_busqueda.cpp).
    double Densidad() const;
    bool Calcula_Proyectados(TProyeccion* proyeccion);
    // Polygons of more than one square unit first, the largest first.
    void Ordena_Poligonos_Area();
    // A shapes layer holds one kind of geometry: that of its first polyline.
    bool Admite_Poligonos() const { return Admite_Tipo(Polilinea_Poligono); }
    bool Admite_Lineas() const { return Admite_Tipo(Polilinea_Linea); }
    bool Admite_Puntos() const { return Admite_Tipo(Polilinea_Punto); }

    // The index of the polyline near the position that its layer shows at that
    // scale, the edited one first; -1 when none. A negative radius is ten pixels.
    int Busca_Polilinea_Punto(const TPuntoCoord& coord, TDatosBuscaPolilinea& busqueda, double radio,
                              double metros_pixel);
    // The topmost polygon that holds the position.
    bool Busca_Poligono_Punto(const TPuntoCoord& coord, int& indice, TProyeccion* proyeccion);

    // The polyline being edited (`linea_sel`), or null.
    TPolilineaCoords* Polilinea_Actual() override
    {
        return Existe(linea_sel) ? &Polilinea(linea_sel) : nullptr;
    }
    // A copy of the points `punto_sel`..`punto_fin` of the edited polyline.
    TPolilineaCoords* Copia_Rango_Seleccionado() override;

    // --- Element operations ---
    void Vacia() override;
    bool Polilinea_Modificada(TElementoGPS* polilinea) override;
    void Marca_Modificado() override;
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    bool Calcula_Extension(TRectCoord& rect) override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override { return Num_Polilineas(); }
    int Indice_Hijo(TElementoGPS* hijo) override;
    // The layers of field 2313 and the categories of field 2404.
    bool Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores) override;
    // A dropped polyline or the polylines of a dropped set, their layer links
    // cleared until Asigna_Capas.
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    bool Quita_Hijo(TElementoGPS* hijo) override;

    // Draws the polylines in list order with their layers' styles, hiding what their
    // layers or their own scale limit hide; with `ordenado_por_capa` a double-line
    // layer's inner lines are drawn over all its outer lines (Polilineas_pinta.cpp).
    void Pinta_Polilineas(IDCcoord& dc);

    // The set's stream: version, layer block, polyline count and records (degrees,
    // version 22); `parametros` "layer=ID" writes that layer's polylines only.
    bool GravaStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc* monitor,
                     int reservado) override;
    bool Graba_Stream_Capa(TFicheroULX& f, int filtro_capa, DString& error, TMonitorProc* monitor);
    // Reads what GravaStream writes; false with the error on a damaged stream.
    bool Lee_Stream_Cjto(TFicheroULX& f, DString& error);

    // --- Vector drawings (Dibujo_vectorial_polilineas.cpp) ---
    // The set becomes the drawing, its points in `datum` through the projection; a
    // layer of 0 or more puts every polyline in it. False with the error (empty when
    // the progress was cancelled).
    bool Lee_Dibujo_Vectorial(const TDibujoVectorial& dibujo, const TProyeccion& proyeccion, int datum,
                              TMonitorProc* progreso, int capa, DString& error);
    // The top layers and the polylines appended to the drawing.
    void Escribe_Dibujo_Vectorial(TDibujoVectorial& dibujo, const TProyeccion& proyeccion, int datum,
                                  TMonitorProc* monitor) const;
    static DString Nombre_Capa_Dibujo(const TDibujoVectorial& dibujo, int id);

    // --- Editing in the view (Polilineas_edicion.cpp) ---
    // The edit state below selects the edited polyline (`linea_sel`), its selected
    // point or range (`punto_sel`..`punto_fin`), the anchor a range grows from and
    // the point a drag grabbed; -1 none. The view repaints its overlay after each
    // step, so the edited polyline and the rubber band are drawn, never erased.
    // A new polyline of that kind in the set, edited from its first point; a level
    // line (kind 0) gets attributes holding the level.
    void Nueva_Polilinea(const TPuntoCoord& punto, bool con_punto, IDCcoord& dc, double nivel, int tipo);
    void Fin_Edicion(IDCcoord& dc);
    void Deselecciona_Puntos(IDCcoord& dc);
    void Selecciona(int linea, int punto, IDCcoord& dc);
    // From the anchor to the point on the edited polyline; another polyline is selected.
    void Selecciona_Rango(int linea, int punto, IDCcoord& dc);
    void Selecciona_Rect(const TRect& rect, IDCcoord& dc);
    // The first polyline with a point inside the screen rectangle and that point.
    void Busca_Punto_Rect(const TRect& rect, int& linea, int& punto, IDCcoord& dc);
    void Pinta_Edicion(IDCcoord& dc, int modo);
    // The rubber band from the selection to the mouse (or of the moved points), with
    // the snap mark around the target point.
    using TElementoGPS::Pinta_Arrastre;
    void Pinta_Arrastre(IDCcoord& dc, const TPointIG& raton, bool con_linea, int linea_destino, int punto_destino,
                        bool mover);
    // A point after `punto_sel`; a target point of another polyline is copied, one
    // of the edited polyline closes it at an end or, with `unir_propia`, is copied.
    bool Anyade_Punto(const TPuntoCoord& coord, int linea_destino, int punto_destino, IDCcoord& dc,
                      bool unir_propia);
    // The point inserted in the segment of the polyline nearest to it.
    bool Inserta_Punto_Cercano(const TPuntoCoord& coord, int linea, IDCcoord& dc, bool unir_propia);
    // The selected points moved by the mouse's offset from the grabbed point; a
    // single point snaps onto the target.
    bool Mueve_Puntos(const TPointIG& raton, int linea_destino, int punto_destino, IDCcoord& dc, bool unir_propia);
    // A new polyline from point `punto` to the end; its index, -1 when refused.
    int Divide_Polilinea(int linea, int punto);
    // The nearest end of another polyline within 5 m of that end point joined on;
    // the polyline's new index (with `solo_buscar` the other's), -1 when none.
    int Une_Polilinea_Extremo(int linea, int punto, bool solo_buscar);
    bool Mismo_Nivel(int linea1, int linea2) const;
    void Aplica_Trazo_Seleccionada(const std::vector<vector3D>& trazo, IDCcoord& dc, const TPointIG& raton,
                                   int modo);
    // Merging lines is not defined: nothing changes.
    void Fusiona_Lineas(int) {}

    // --- Whole-set tools (Polilineas_herramientas.cpp) ---
    // Polylines grouped in the order of the top-level layers.
    void Ordena_Por_Capa();
    // Per-line styles and fonts dropped; a level line keeps its level.
    void Quita_Estilos_Lineas();
    void Elimina_Capas_Vacias();
    // A polyline lying whole within `radio` metres of earlier ones goes to layer 9999.
    void Simplifica_Duplicadas(double radio, TProyeccion* proyeccion);
    // Names of label points given to the first unnamed line through them (within
    // `radio` metres); used labels are deleted. A layer below 0 is any.
    void Etiqueta_Lineas(int capa_lineas, int capa_etiquetas, bool excluir_k, double radio);
    void Fusiona_Subcapas(TCapaPolilineas& capa);
    // The layer out of its tree; with `con_polilineas` its polylines (and their
    // table records) too.
    void Borra_Capa(TCapaPolilineas& capa, bool con_polilineas);
    // The polyline cut into the pieces that lie on this set's vertices (within 1 m)
    // and those that do not.
    void Separa_Polilinea_Coincidente(const TPolilineaCoords& polilinea, TCjtoPolilineasCoords& fuera,
                                      TCjtoPolilineasCoords& dentro, TProyeccion* proyeccion);
    // Every polyline moved by the transform the control vectors (kind 8) define.
    void Desplaza_Vectores_Control();
    // Rows (a, b, c), (d, e, f) of X = a x + b y + c, Y = d x + e y + f in the plane.
    void Transforma_Matriz(const Vector<vector3D>& filas, TProyeccion& plano);

    int32_t linea_marcada = -1, punto_marcado = -1, linea_sel = -1, punto_sel = -1, punto_fin = -1,
            punto_ancla = -1, punto_agarre = -1;
    VectorP<TPolilineaCoords> polilineas{1000, 1000, true};
    TRectCoordf extremos;
    TCapasPolilineasMain capas;
    TCapasPolilineas categorias;
    TProyeccion proyeccion;
    // The attribute table of a shapes layer; record i belongs to polyline i.
    std::unique_ptr<TShapesDBFParser> dbf;
    // Called by the file loaders with each polyline they read, complete and in file
    // order: the built-in loader before the polyline joins the set, a plug-in's after
    // its last point.
    std::function<void(TCjtoPolilineasCoords&, TPolilineaCoords&)> gancho_lectura;
    bool ordenado_por_capa = false;
    TFontIG fuente;

private:
    bool Admite_Tipo(int tipo) const;
    void Amplia_Extremos(const TRectCoordf& e);
    // The polyline's shapes record, made and bound to record i; none when the
    // table refuses it.
    void Vincula_Registro(TPolilineaCoords& p, int i);
};
