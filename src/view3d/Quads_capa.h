#pragma once
// The terrain of the 3-D view as a chain of nested square grids of nodes: the first
// layer is the coarsest and widest; each daughter has a finer spacing and covers a
// smaller area around where the camera looks, and its parent leaves a hole there.
// TQuadsCapaBase is the grid with its nodes and vertex cache; TQuadsCapa a layer of
// the chain with its pending regenerated copy and its map texture. A copy is built
// in the terrain thread and adopted on the interface thread by the next paint.

#include "base/Dstring.h"
#include "base/Matrix3.h"
#include "base/Rect_double.h"
#include "view3d/Modelo_visor3d_base.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class IDC_ZarvoGPS;
class IDCOpenGL;
class TDatos_ZarvoGPS;
class TMonitorProc;
class TProyeccion;
class TPuntoCoord;
class TTexturaCoords;
class TVolGPS;

// One node of a layer.
struct TQuadCap {
    float altura = 0;
    vector3D normal{0, 0, 1};
    float color[3] = {1, 1, 1};
    vector2D st{0, 0};
    // The position on the globe (space view only).
    vector3D globo{0, 0, 0};
};

// The vertices of one strip; it only grows.
class TCacheDatosQuadLineStrip {
public:
    void Reserva(int k);
    int Capacidad() const { return capacidad_; }
    std::vector<vector3D> p;
    std::vector<vector2D> st;
    std::unique_ptr<float[][3]> colores;

private:
    int capacidad_ = 0;
};

class TQuadsCapaBase : public TModeloVisor3D_Base {
public:
    int Num_Elementos() override { return int(nodos.size()); }
    vector2D XY_a_Celda(double x, double y) const;
    vector2D Celda_a_XY(double columna, double fila) const;
    const TQuadCap* Nodo(int columna, int fila) const;
    // Bytes: vertex cache and nodes.
    double Memoria() const;

    bool valido = false;
    TRectDouble extension;
    TRectDouble interior;
    int32_t columnas = 0, filas = 0;
    double dx = 0, dy = 0;
    int32_t n = -1;
    // World z per metre of altitude.
    double factor_vertical = 1.0;
    std::unique_ptr<TTexturaCoords> textura;
    std::vector<TQuadCap> nodos;
    TCacheDatosQuadLineStrip cache;
    // The globe projection of the space view (not owned); null in the flat view.
    const TProyeccion* globo = nullptr;

protected:
    // One strip of columns a ... b between rows r and r + 1.
    void Pinta_Strip(IDCOpenGL& gl, int r, int a, int b, int modo, const TTexturaCoords* t);
};

// The hooks of a chain (the viewer's): a layer is ready, a report, a notice that
// posts window message 19491 with its code.
struct TCallbacksCapa {
    std::function<void()> lista;
    std::function<void(const DString&)> reporte;
    std::function<void(int)> notifica;
};

// Ground altitudes computed by the worker for the points of a track, written on
// the interface thread to the tracks still in the document.
struct TAlturasTrack {
    const TVolGPS* track;
    std::vector<float> alturas;
};

class TQuadsCapa : public TQuadsCapaBase {
public:
    TQuadsCapa(TQuadsCapa* padre, const TProyeccion* proyeccion);
    ~TQuadsCapa() override;

    int Num_Elementos() override { return Num_Nodos(); }
    int Num_Nodos() const;
    virtual void Vaciate();

    void Fija_Rejilla(const vector2D& centro, double sx, double sy, int n_nodos);
    bool Crea_Quads(TDatos_ZarvoGPS& documento, IDCOpenGL* gl, bool con_textura, bool crea_gl, DString* depura,
                    TMonitorProc* monitor, DString& error);
    void Centra_Rejilla(const vector2D& centro, const TQuadsCapa* referencia);
    // The centre snapped to a node of the reference (the parent when none is given).
    vector2D Centro_Ajustado(const vector2D& centro, const TQuadsCapa* referencia) const;
    void Ajusta_Bordes(const TQuadsCapa& padre_);
    void Calcula_rectSigCapa2();
    // 0 bilinear, 3 the higher of the two diagonal planes.
    double Interpola(double x, double y, vector3D& normal, double defecto, int modo) const;
    double Altura(const TPuntoCoord& c, double defecto) const;
    void Calcula_Colores(IDCOpenGL* gl, bool recursivo);
    // The globe positions again from the nodes (after a change of the globe's
    // vertical factor), then the daughter's.
    void Recalcula_Globo();
    void Regenera_Textura(TDatos_ZarvoGPS& documento, IDCOpenGL* gl, bool crea_gl, TMonitorProc* monitor,
                          DString* depura);
    void Pinta(IDCOpenGL& gl);
    void Pinta2(IDCOpenGL& gl);
    bool Crea_Hija(const vector2D& centro, TDatos_ZarvoGPS& documento, IDCOpenGL* gl, DString& error, double sx,
                   double sy, int n_nodos, bool con_textura, bool crea_gl, TMonitorProc* monitor);
    void Reporta_Error(const DString& texto);
    bool Dentro_Rect_Interior(const vector2D& p, double margen) const;
    // The extent (blue) and the inner rectangle (cyan) over the 2-D map.
    void Pinta_Rects_2D(IDC_ZarvoGPS& dc) const;
    TQuadsCapa* Ultima_Capa();
    TQuadsCapa* Cabeza();
    // The view has moved out of the inner rectangle: the centre to rebuild around.
    bool Necesita_Regenerar(const struct TGeometriaVista3D& g, vector2D& centro, bool& bloqueado);

    // --- Regeneration ---
    // Builds the pending copy around the new centre (terrain thread, or the
    // interface thread with notifica false).
    void Orden_Regeneracion_Thread(const vector2D& centro, TDatos_ZarvoGPS& documento, TMonitorProc* monitor,
                                   DString* depura, bool notifica);
    // Adopts the first complete copy from this layer down (interface thread).
    void Valida_CapaRegen(IDCOpenGL& gl);
    void Adopta_Copia(TQuadsCapa& copia);
    void Copia_Params(const TQuadsCapa& origen);
    // The ground altitudes of the document's tracks from the chain (worker side).
    void Calcula_Alturas_Tracks(TDatos_ZarvoGPS& documento);
    // Writes the altitudes computed last to the tracks still in the document (of
    // the same number of points); false when none was written.
    bool Escribe_Alturas_Tracks(TDatos_ZarvoGPS& documento);

    int32_t rect_sig[4] = {0, 0, 0, 0}; // left column, low row, right column, high row of the parent
    std::unique_ptr<TQuadsCapa> hija_propia;
    TQuadsCapa* hija = nullptr;
    TQuadsCapa* padre = nullptr;
    std::unique_ptr<TQuadsCapa> capa_regen;
    std::unique_ptr<TTexturaCoords> textura_repuesto;
    const TProyeccion* proyeccion = nullptr;
    std::shared_ptr<TCallbacksCapa> callbacks;
    std::atomic<bool> regenerada{false};
    std::atomic<bool> construyendo{false};
    DString nombre;
    DString error_texto;
    bool activa = true;

private:
    void Pon_Nombre();
    void Pon_Globo(TQuadCap& q, const TPuntoCoord& c) const;
    void Pon_Globo(TQuadCap& q, int columna, int fila) const;
    // The parent's cells under the extent's corners, and their check.
    void Numeros_rectSig();
    void Comprueba_rectSig();
    std::mutex bloqueo_alturas_;
    std::vector<TAlturasTrack> alturas_tracks_;
};

// The view's ground at the bottom edge of the window, in world metres.
struct TGeometriaVista3D {
    bool izquierda_ok = false, derecha_ok = false, valida = false;
    vector2D izquierda{0, 0}, derecha{0, 0}, centro{0, 0}, ojo{0, 0};
    vector2D adelante{0, 0};
    double distancia = 0;
    double dist_izquierda = 0, dist_derecha = 0, media_anchura = 0;
};

// A regeneration is running (one at a time in the process).
bool Regeneracion_En_Curso();
