#pragma once
// TQuadsCapaTotal: the head of the chain of terrain quad layers and the owner of
// its worker thread. It plans the chain (spacing, nodes per side, number of
// layers) from the elevation models, the charts and the settings, creates it around
// the point the camera looks at, orders the regeneration of at most one layer when
// the view has moved, builds the map textures of all layers and gives the viewer a
// status text and statistics.

#include "view3d/Quads_capa.h"

class IDC_3D_Coords;
class TThreadModelo3D;
struct TEstadisticaTexturas;

struct TParamsCapas3D {
    double dx = 0, dy = 0;
    int32_t ratio = 3;
    int32_t n = 0;
    int32_t capas = 0;
    int32_t capas_extra = 0;
    bool texturas_hechas = false;
};

class TQuadsCapaTotal : public TQuadsCapa {
public:
    explicit TQuadsCapaTotal(const TProyeccion* proyeccion);
    ~TQuadsCapaTotal() override;

    // The layout; extension is the larger side of the 3-D area in metres.
    void Calcula_Parametros(const TPuntoCoord& centro, TDatos_ZarvoGPS& documento, IDCOpenGL* gl,
                            TParamsCapas3D& params, double extension_area);
    // Empties and creates the chain; directo: on the interface thread, making the
    // OpenGL textures at once.
    bool Crea_Capas(const TPuntoCoord& centro, TDatos_ZarvoGPS& documento, IDCOpenGL* gl,
                    const TParamsCapas3D& params, TMonitorProc* monitor, bool directo, DString& error);
    // The driver: true when an order was given.
    bool Regenera(TDatos_ZarvoGPS& documento, IDC_3D_Coords& camara, bool en_thread, DString* error,
                  bool espera_reintento);
    bool Calcula_Geometria(IDC_3D_Coords& camara, TDatos_ZarvoGPS& documento, TGeometriaVista3D& g);
    bool Punto_Suelo(IDC_3D_Coords& camara, TDatos_ZarvoGPS& documento, const vector2D& pixel, TPuntoCoord& c,
                     bool solo_abajo);
    // The space view's ground: where the ray from the near to the far point meets
    // the globe at sea level.
    bool Punto_Globo(const vector3D& cerca, const vector3D& lejos, TPuntoCoord& c) const;
    void Crea_Texturas(TDatos_ZarvoGPS& documento, IDCOpenGL* gl, bool crea_gl, bool en_thread,
                       TMonitorProc* monitor);
    bool Crea_Texturas_GL(IDCOpenGL& gl, DString& error);
    // Over the 2-D map: the view's left-right and centre-eye lines and every valid
    // layer's rectangles.
    void Pinta_2D(IDC_ZarvoGPS& dc) const;
    void Texto_Estado(DString& texto, double& porcentaje) const;
    void Estadisticas(DString& texto, TEstadisticaTexturas& e);
    void Para_Thread();
    void Vaciate() override;
    // The thread is busy with an order (false without a thread).
    bool Thread_Ocupado() const;
    TThreadModelo3D* Thread() const { return hilo_.get(); }
    // Some layer of the chain has a pending copy.
    bool Hay_Copia_Pendiente();
    int Num_Capas();

    TGeometriaVista3D geometria;

private:
    std::unique_ptr<TThreadModelo3D> hilo_;
};

// Processors of the machine, read once.
int Num_Procesadores();
