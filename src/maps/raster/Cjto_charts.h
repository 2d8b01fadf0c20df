#pragma once
// TCjtoCharts: the document's set of open charts. It keeps them in load order, whose
// last chart is the current chart that map commands address, and in display order,
// front first, in which they are painted; the most detailed chart enters in front.
// Adding a chart makes room under the open-map limits of the settings first.

#include "app/view/Servicio_mapas_raster.h"
#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "maps/raster/Mapa.h"

#include <cstdint>

class IDC_ZarvoGPS;
class TMonitorProc;
class TPuntoCoord;
class TProyeccion;
struct TParamsSubTDib;

class TCjtoCharts : public TInterfazCjtoCharts {
public:
    explicit TCjtoCharts(TElementoGPS* padre);
    ~TCjtoCharts() override;

    // --- Element operations ---
    // Empties both orders, deleting the charts.
    void Vacia() override;
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    // Every visible chart extends the rectangle; true when any did.
    bool Calcula_Extension(TRectCoord& rect) override;
    bool Contiene(TElementoGPS* elemento) override;
    // Swaps a chart with the one that many places away in the load order, and the
    // two in the display order. False when there is no chart there.
    bool Mueve_Hijo(TElementoGPS* hijo, int desplazamiento) override;

    // --- Adding and closing ---
    // Load mode 1 loads at once, 2 in the chart's own thread. False, the chart not
    // taken, when the user cancels a save question while room is made or the load
    // fails; `falta_fichero` tells a missing image file.
    bool Anyade_Chart(TInterfazMapa* chart, int modo, DString& error, bool& falta_fichero,
                      TMonitorProc* monitor) override;
    // Asks to save the chart when modified; false, the chart kept, on cancel.
    bool Cierra_Chart(TInterfazMapa* chart) override;
    // Keeps one empty new chart in place of all (the caller has asked to save them).
    void Cierra_Todos() override;
    void Pon_Relieves(TInterfazRelieves* r) override { relieves = r; }
    void Pon_Eventos(TInterfazEventosChart* sink) override;

    // --- Queries ---
    int Num() override { return charts.Num(); }
    bool Hay_Charts() override { return charts.Num() > 0; }
    TMapa* Retorna_Ultimo_Chart() override;
    bool Solo_Chart_Nuevo() override;
    double Retorna_Pixels_Metro_Ultimo() override;
    TMapa* Chart(int indice) override;
    // Among the visible charts, front first, the first needing special drawing that
    // holds the point, else the first that holds it; null when none does.
    TMapa* Chart_En_Coord(const TPuntoCoord& c, TProyeccion* proyeccion) override;
    int64_t Memoria_Usada() override;
    // The visible charts of the display order, front first (not owned).
    void Lista_Pintado(VectorP<TMapa>& lista) const;

    // --- Painting (Cjto_charts_pinta.cpp) ---
    // Paints every chart and fills with the background colour what none covers.
    void Pinta(IDC_ZarvoGPS& dc, bool fondo, bool carga_en_hilo, TMonitorProc* monitor, bool transparentes,
               bool halftone, bool sincrono, int modo, TParamsSubTDib* params) override;

    // Load order, owning; the last is the current chart.
    VectorP<TMapa> charts{5, 5, true};
    // Display order, front first, not owning.
    VectorP<TMapa> orden{5, 5, false};
    // The document's elevation models (not owned), which the terrain models show
    // among the charts.
    TInterfazRelieves* relieves = nullptr;
    // The view's receiver of chart events (not owned), or null.
    TInterfazEventosChart* eventos = nullptr;

private:
    // Closes charts until the count limit and the memory budget admit `bytes` more.
    bool Libera_Espacio(int64_t bytes, int32_t tipo);
public:
    // --- Opening a chart into the view ---
    void Mueve_Al_Final(TInterfazMapa* chart) override;
};
