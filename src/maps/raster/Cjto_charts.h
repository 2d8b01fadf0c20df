#pragma once
// TCjtoCharts: the document's set of open charts. It keeps them in load order, whose
// last chart is the current chart that map commands address, and in display order,
// front first, in which they are painted; the most detailed chart enters in front.
// Adding a chart makes room under the open-map limits of the settings first.

#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "maps/raster/Mapa.h"

#include <cstdint>
#include <memory>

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
    // Fields 2101 (charts), 812, 807, 823, 824, 838, 829, 832; 831 is the parent's.
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    // Every visible chart extends the rectangle; true when any did.
    bool Calcula_Extension(TRectCoord& rect) override;
    // The display order, then the elevation models shown as charts.
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    // As many as it lists, so that a chart's place among them can be shown.
    int Num_Hijos() override { return orden.Num() + relieves_mostrados.Num(); }
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Campo_Editable(int id) override { return id == 829 || id == 832; }
    // Moves a chart that many places in the display order; with 0, whether there is
    // more than one to move among. False when there is no place there.
    bool Mueve_Hijo(TElementoGPS* hijo, int desplazamiento) override;
    bool Contiene(TElementoGPS* elemento) override;
    // A data set of the document.
    int Comandas_Extra() override { return 4; }
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int flags) override;
    // 829: the ECW cache in megabytes; 832: the map tile cache in megabytes.
    void Asigna_Val_Campo_Texto(int id, const char* texto, double numero) override;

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
    // Deletes, without a question, the charts whose file or image has the extension;
    // the last one left is cleared instead.
    void Cierra_Charts_Extension(const char* extension);
    void Pon_Relieves(TInterfazRelieves* r) override
    {
        relieves = r;
        Actualiza_Relieves();
    }

    void Pon_Eventos(TInterfazEventosChart* sink) override;

    // --- Orders ---
    void Pon_Delante(TMapa* chart);
    void Pon_Detras(TMapa* chart);
    // The front chart goes to the back.
    void Rota_Orden() override;
    bool Lleva_A_Extremo(TElementoGPS* elemento, bool delante) override;
    // The chart becomes the current chart (the last of the load order).
    void Pon_Ultimo(TInterfazMapa* chart) override;
    // Only that chart keeps its translucent flag (none when it is not shown).
    void Transparencia_Solo(TInterfazMapa* chart) override;
    void Quita_Transparencias() override;
    // Marks the current chart as such and every other as not.
    void Marca_Ultimo();
    // Shows the elevation models behind the charts when the settings ask for it.
    void Actualiza_Relieves() override;

    // --- Queries ---
    int Num() override { return charts.Num(); }
    bool Hay_Charts() override { return charts.Num() > 0; }
    TMapa* Retorna_Ultimo_Chart() override;
    TMapa* Retorna_Chart_Delante() override;
    bool Solo_Chart_Nuevo() override;
    // The chart of that file (letter case ignored), or null.
    TMapa* Busca_Chart(const char* fichero);
    double Retorna_Pixels_Metro_Ultimo() override;
    // The largest defined pixels per metre of the charts; 1.0 when none has one.
    double Retorna_Max_Pixels_Metro();
    TMapa* Chart(int indice) override;
    // Among the visible charts, front first, the first needing special drawing that
    // holds the point, else the first that holds it; null when none does.
    TMapa* Chart_En_Coord(const TPuntoCoord& c, TProyeccion* proyeccion) override;
    // The vector part of the first chart of the display order that holds the point
    // and has a road network, else null.
    TParteVectorial* Mapa_Ruteable_En_Coord(const TPuntoCoord& c);
    bool Hay_Red_Carreteras() override;
    bool Alternativas_Red(const TPuntoCoord& c, double radio2, TInterfazAlternativasRuta& alternativas,
                          TPuntoCoord& ajustada) override;
    bool Calcula_Ruta(const TPuntoCoord& inicio, double rumbo, const TPuntoCoord& fin, TRuta& ruta,
                      TMonitorProc* monitor, DString& error, TCjtoPolilineasCoords* depuracion = nullptr) override;
    // The first chart of the display order whose vector part finds addresses.
    bool Geocode_a_Coords(const TGeoCode& consulta, VectorP<TGeoCode>& resultados, int maximo,
                          DString& mensaje) override;
    // The colour of the chart under the point; white where none is.
    TColorIG Retorna_Color_Coord(const TPuntoCoord& c, TProyeccion* proyeccion);
    int64_t Memoria_Usada() override;
    // Bytes of the tiles of the general tile cache.
    int64_t Memoria_Cache_Teselas() override;
    // The map plug-ins of the program folder (Cjto_charts_plugins.cpp).
    TElementoGPS* Plugins_Mapas() override;
    DString Texto_Plugins_Mapas() override;
    bool Carga_Plugins(DString& error) override;
    // The visible charts of the display order, front first (not owned).
    void Lista_Pintado(VectorP<TMapa>& lista) const;
    int Num_Charts_Visibles() const;
    // Empty, or the display name of the current chart.
    void Nombre_Ultimo_Chart(DString& texto);
    // Some chart of the display order holds an image.
    bool Hay_Bitmap() const;
    // The charts that are editable vector maps, and the first of the load order.
    int Num_Mapas_Editables() const;
    TMapa* Primer_Mapa_Editable() override;

    // --- Loading monitor, turning and palettes (Cjto_charts_estado.cpp) ---
    // The mean loading percentage of the visible charts, their texts and the mean
    // completeness of their zone reads (-1 when none); `recarga` when some chart
    // reloads periodically. Charts whose reload time has passed are reloaded in their
    // thread. True while some chart is still loading.
    bool Estado_Carga(IDC_ZarvoGPS& dc, double& porcentaje, DString& texto, double& porcentaje2,
                      bool& recarga) override;
    // Whether the view should follow a turn to the angle: raster images are turned
    // only for changes above 0.6, vector maps above 0.001. With true, the new
    // rotation is -angle; otherwise busy clears and the progress is -1.
    bool Gira_Charts(double angulo, double& rotacion_nueva, bool& ocupado, double& progreso, IDC_ZarvoGPS& dc);
    // No vector part and only grey palette images.
    bool Todos_Escala_Grises() const;
    // One palette for all chart images: 256 greys, or the union of their colour
    // tables up to 256; false (24 bits, no colours) when an image has no table.
    bool Calcula_Paleta_Comun(int& bits, int& cuenta, uint32_t (&colores)[256]) const;
    // The background map of the globe view, when the 3-D space is enabled.
    void Carga_Mapa_Mundo();

    // --- Painting (Cjto_charts_pinta.cpp) ---
    // Paints every chart and fills with the background colour what none covers.
    void Pinta(IDC_ZarvoGPS& dc, bool fondo, bool carga_en_hilo, TMonitorProc* monitor, bool transparentes,
               bool halftone, bool sincrono, int modo, TParamsSubTDib* params) override;
    // The track and waypoint layers of the multi-layer charts shown as chart layers,
    // over every chart.
    void Pinta_Capas_Datos(IDC_ZarvoGPS& dc);

    // Load order, owning; the last is the current chart.
    VectorP<TMapa> charts{5, 5, true};
    // Display order, front first, not owning.
    VectorP<TMapa> orden{5, 5, false};
    // The document's elevation models (not owned), shown behind the charts of the
    // display order when the settings ask for it.
    TInterfazRelieves* relieves = nullptr;
    // The view's receiver of chart events (not owned), or null.
    TInterfazEventosChart* eventos = nullptr;
    VectorP<TInterfazRelieve> relieves_mostrados{5, 5, false};
    // The background map of the globe view; null until loaded.
    std::unique_ptr<TMapa> mapa_mundo;

private:
    // Closes charts until the count limit and the memory budget admit `bytes` more.
    bool Libera_Espacio(int64_t bytes, int32_t tipo);
    // Removes the chart from both orders, deleting it.
    void Quita_Chart(TMapa* chart);
};
