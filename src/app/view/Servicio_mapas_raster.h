#pragma once
// What the document reaches of the raster maps: the set of open charts, a chart and
// the index of map files, as abstract classes that the raster-map library implements
// and makes through the factory it installs at start. Until then the empty forms
// answer: a set without charts, no chart can be made, an empty index.

#include "base/Vectores_dg.h"
#include "data/Elemento_gps.h"

#include <cstdint>
#include <vector>

class TGeoCode;
class TPointIG;
class TCjtoPolilineasCoords;
class TInterfazAlternativasRuta;
class IDC_ZarvoGPS;
class TBalizas;
class TStringNomFitx;
class TDibIG;
class TInterfazRelieves;
class TMonitorProc;
struct TParamsSubTDib;
class TPolilineaCoords;
class TProyeccion;
class TPuntoCoord;
class TRectCoord;
class TRuta;
class vector2D;
class TVisor_ZarvoGPS_Comun;
class TVisor_ZarvoGPS;

// The view's receiver of chart events, called from whichever thread finished the
// work; it only passes them on to the user-interface thread. Codes: 1 a load or turn
// was handed to a chart's loading thread; 2 a load there failed (argument: the error
// text, a const char*); 3 a load or turn there finished; 4 a zone of an image
// finished drawing (argument: a float*, its completeness).
class TInterfazEventosChart {
public:
    virtual ~TInterfazEventosChart() = default;
    virtual void Notifica(int codigo, const void* argumento) = 0;
};

// A chart: a calibrated image or a generated chart without a file.
class TInterfazMapa : public TElementoGPS {
public:
    explicit TInterfazMapa(TElementoGPS* padre) : TElementoGPS(Tipo_Mapa, padre) {}

    // Calibrates the chart over a coordinate rectangle with an image of that many
    // pixels, in the projection given (null: the chart's default).
    virtual bool Calibra_Rectangulo(const TRectCoord& rect, double ancho_pixels, double alto_pixels,
                                    TProyeccion* proyeccion) = 0;
    // Image pixels per ground metre (1.0 when the calibration gives none).
    virtual double Retorna_Pixels_Metro() = 0;
    // Between a coordinate and a position in the chart's image.
    virtual bool Coord_a_Pixel(const TPuntoCoord& c, vector2D& pixel) = 0;
    virtual bool Pixel_a_Coord(const vector2D& pixel, TPuntoCoord& c) = 0;
    // A new chart: it stands for no map file yet (the empty placeholder).
    virtual bool Es_Nuevo() = 0;
    // Whether it covers the coordinate (projection: the view's, or null).
    virtual bool Contiene_Coord(const TPuntoCoord& c, TProyeccion* proyeccion) = 0;
    // Loads its data (mode 1 at once, 2 in its loading thread); falta_imagen tells
    // that the image file was not found.
    using TElementoGPS::Carga;
    virtual bool Carga(int modo, DString& error, bool& falta_imagen, int reservado, TMonitorProc* monitor) = 0;
    // Drops its image and calibration, keeping the object.
    virtual void Borra_Datos() = 0;
    // Bytes its loaded data take.
    virtual int64_t Memoria_Usada() = 0;

    // The waypoint set attached to the chart, or null.
    virtual TBalizas* Retorna_Balizas() { return nullptr; }
    // The sub-chart of a multi-layer chart that is the object, or null.
    virtual TInterfazMapa* Busca_Submapa(TElementoGPS* /*objeto*/) { return nullptr; }
    // The outline polygon of the calibrated area, or null.
    virtual TPolilineaCoords* Retorna_Contorno() { return nullptr; }
    // The four corners of the calibrated area; false when it has none.
    virtual bool Esquinas_Calibradas(TPuntoCoord* /*esquinas4*/) { return false; }
    // Draws its outline on the view (the map index frames).
    virtual void Pinta_Contorno(IDC_ZarvoGPS& /*dc*/) {}
    // Whether it is drawn blended with the charts beneath; making it so at an opacity.
    virtual bool Es_Translucido() { return false; }
    virtual void Pon_Translucido(double /*opacidad*/) {}

    // --- What the viewer asks of a chart ---
    // Its vector part, or null for a raster chart.
    virtual TElementoGPS* Retorna_Mapa_Vectorial() { return nullptr; }
    // Whether its vector part is an editable vector map, saved as the chart.
    virtual bool Vectorial_Editable() { return false; }
    // Moves the chart on the ground by metres east and north: an editable vector
    // part's polylines move, else the calibration does; false when it cannot.
    virtual bool Desplaza_Calibracion(double /*este*/, double /*norte*/) { return false; }
    // Reads the projection text (an IMP projection line) and, when it has a vector
    // part, takes that projection and reprojects the part; false otherwise.
    virtual bool Reproyecta(const char* /*texto*/) { return false; }
    // Its vector part's address search; 0 when it has none.
    virtual int Busca_Geocode(const TGeoCode& /*consulta*/, VectorP<TGeoCode>& /*resultado*/, int /*reservado*/,
                              int /*maximo*/, DString& /*mensaje*/)
    {
        return 0;
    }
    // Its scale as the caption shows it.
    virtual DString Texto_Escala() { return DString(); }
    // The road route over its own road network; false with the error text.
    virtual bool Calcula_Ruta_Propia(const TPuntoCoord& /*inicio*/, double /*rumbo*/, const TPuntoCoord& /*fin*/,
                                     TRuta& /*ruta*/, DString& error)
    {
        error = "No road network";
        return false;
    }
    // The route alternatives of its road network within a squared radius in degrees,
    // with the snapped position; false when there are none.
    virtual bool Calcula_Alternativas(const TPuntoCoord& /*c*/, double /*radio2*/, int /*modo*/,
                                      TInterfazAlternativasRuta& /*alternativas*/, TPuntoCoord& /*ajustada*/)
    {
        return false;
    }
    // Makes its vector part an empty editable vector map over the extent in the
    // projection; false with the error text when it cannot.
    // Routes between random node pairs of its road network into "wpt_test_100.wpt" of
    // the folder; the failures, -1 with the error text.
    virtual int Test_Routing(int /*veces*/, const TStringNomFitx& /*carpeta*/, TMonitorProc* /*monitor*/,
                             DString& error)
    {
        error = "The map has no road network";
        return -1;
    }
    virtual bool Crea_Mapa_Vectorial_Vacio(const TRectCoord& /*extension*/, const TProyeccion& /*proyeccion*/,
                                           DString& error)
    {
        error = "Vector maps are not available";
        return false;
    }

    // --- Opening a chart into the view ---
    // The drawing context of the view that shows it.
    virtual void Pon_Contexto(IDC_ZarvoGPS* /*dc*/) {}
    // Whether it holds its image in memory (made or pasted, not read from a file).
    virtual bool Imagen_En_Memoria() { return false; }
    // The image file its calibration names, and a new one for it.
    virtual DString Fichero_Imagen() { return DString(); }
    virtual void Pon_Fichero_Imagen(const char* /*fichero*/) {}
    // Opens the file as a calibrated map, else as the bare image in the projection
    // with no calibration point in use, to be calibrated; false with the error text.
    virtual bool Abre_Para_Calibrar(const TStringNomFitx& /*fichero*/, const TProyeccion& /*proyeccion*/,
                                    DString& error)
    {
        error = "Raster maps are not available";
        return false;
    }

    // --- Sub-maps and image writing of the document's slow tasks ---
    // Copies the part of its image under the area into the image and calibrates the
    // target chart to it; false with the error text.
    virtual bool Crea_Submapa(TInterfazMapa& destino, TDibIG& imagen, const TRectCoord& area,
                              TMonitorProc* monitor, DString& error);
    // The same cut, the target chart taking the image; false with the error text.
    virtual bool Recorta_Submapa(TInterfazMapa& destino, const TRectCoord& area, TMonitorProc* monitor,
                                 DString& error);
    // Writes its image as ECW with the compression ratio; false with the error text.
    virtual bool Guarda_ECW(const char* fichero, DString& error, TMonitorProc* monitor, int compresion);

public:
    // --- What the view's paint asks of a chart ---
    // Draws each of its calibration points (map calibration mode).
    virtual void Pinta_Puntos_Calibracion(IDC_ZarvoGPS& /*dc*/) {}

    // --- What the viewer's hit test asks of a chart ---
    // The index of the calibration point within the radius in pixels of a view
    // point, or -1.
    virtual int Punto_Calibracion_En(const TPointIG& /*punto*/, IDC_ZarvoGPS& /*dc*/, double /*radio*/) { return -1; }
    // The index of the line of its vector part (kind 17) within the tolerance in
    // metres of the coordinate, or -1.
    virtual int Linea_En_Coord(const TPuntoCoord& /*c*/, double /*tolerancia*/) { return -1; }

    // --- Addresses ---
    // The address at a coordinate from its vector part or its image's viewer, within
    // the tolerance in metres, in the view's projection (or null); false when it has
    // none (a blank chart has none).
    virtual bool Coords_a_Geocode(const TPuntoCoord& /*c*/, double /*tolerancia*/, TProyeccion* /*proyeccion*/,
                                  TGeoCode& /*direccion*/)
    {
        return false;
    }
};

// The set of open charts (element type 25): load order, whose last chart is the
// current one, and display order, front first.
class TInterfazCjtoCharts : public TElementoGPS {
public:
    explicit TInterfazCjtoCharts(TElementoGPS* padre) : TElementoGPS(Tipo_Cjto_Mapas, padre) {}
    using TElementoGPS::Pinta;

    // Loads the chart (mode 1 at once, 2 in its loading thread) and inserts it,
    // closing charts first while the open-map limits are reached; the set owns it
    // on success.
    virtual bool Anyade_Chart(TInterfazMapa* chart, int modo, DString& error, bool& falta_imagen,
                              TMonitorProc* monitor) = 0;
    virtual int Num() = 0;
    virtual bool Hay_Charts() = 0;
    virtual TInterfazMapa* Retorna_Ultimo_Chart() = 0;
    // True when the set is empty or holds one chart that reports itself new.
    virtual bool Solo_Chart_Nuevo() = 0;
    // Pixels per metre of the last chart; 1.0 when the set is empty.
    virtual double Retorna_Pixels_Metro_Ultimo() = 0;
    // Closes every chart, keeping one new empty chart (the caller asked to save).
    virtual void Cierra_Todos() = 0;
    // Closes one chart after its save question; false when cancelled.
    virtual bool Cierra_Chart(TInterfazMapa* chart) = 0;
    // The chart of the load order at an index (0 first).
    virtual TInterfazMapa* Chart(int indice) = 0;
    // The chart that shows the point, or null.
    virtual TInterfazMapa* Chart_En_Coord(const TPuntoCoord& c, TProyeccion* proyeccion) = 0;
    // Paints every chart: background fill, loading in the charts' threads, monitor,
    // pass of special charts, halftone, synchronous, paint mode, sub-image parameters.
    virtual void Pinta(IDC_ZarvoGPS& dc, bool fondo, bool carga_en_hilo, TMonitorProc* monitor, bool transparentes,
                       bool halftone, bool sincrono, int modo, TParamsSubTDib* params) = 0;
    // Sum of the charts' memory, in bytes.
    virtual int64_t Memoria_Usada() = 0;
    // The set keeps the document's elevation models (not owned) to show them as charts.
    virtual void Pon_Relieves(TInterfazRelieves* relieves) = 0;
    // The view's receiver of chart events (not owned), given to every chart the set
    // holds or takes; null takes it away, stopping the charts' loading threads.
    virtual void Pon_Eventos(TInterfazEventosChart* /*eventos*/) {}
    // Refreshes the elevation models shown as charts.
    virtual void Actualiza_Relieves() {}
    virtual bool Hay_Mapa_Vectorial() { return false; }
    // The first chart of the load order whose vector part takes new polylines (an
    // editable vector map), or null.
    virtual TInterfazMapa* Primer_Mapa_Editable() { return nullptr; }
    // Whether a chart's vector part has a road network.
    virtual bool Hay_Red_Carreteras() { return false; }
    // The roads leaving the routable chart's network place nearest the point within
    // the squared radius in degrees, with that place; false when none.
    virtual bool Alternativas_Red(const TPuntoCoord& /*c*/, double /*radio2*/,
                                  TInterfazAlternativasRuta& /*alternativas*/, TPuntoCoord& /*ajustada*/)
    {
        return false;
    }
    // The road route from the routable chart at the start (the first of the display
    // order whose vector part has a road network); false with the error text. With a
    // debug set the search tree is drawn into it.
    virtual bool Calcula_Ruta(const TPuntoCoord& /*inicio*/, double /*rumbo*/, const TPuntoCoord& /*fin*/,
                              TRuta& /*ruta*/, TMonitorProc* /*monitor*/, DString& error,
                              TCjtoPolilineasCoords* /*depuracion*/ = nullptr)
    {
        error = "Map not found in start position";
        return false;
    }

    // --- Opening a chart into the view ---
    // Moves an open chart to the end of the load order: it becomes the last chart.
    virtual void Pon_Ultimo(TInterfazMapa* /*chart*/) {}

    // --- Drawing order and translucency ---
    // The front chart of the display order, or null.
    virtual TInterfazMapa* Retorna_Chart_Delante() { return nullptr; }
    // The front chart goes to the back of the display order.
    virtual void Rota_Orden() {}
    // The chart that is the element or holds it (a layer of a multi-layer chart, such
    // as its elevation model) goes to the front or the back of the display order;
    // false when no chart of the set is or holds it.
    virtual bool Lleva_A_Extremo(TElementoGPS* /*elemento*/, bool /*delante*/) { return false; }
    // Every other chart loses its translucent flag; all do when the chart is none of them.
    virtual void Transparencia_Solo(TInterfazMapa* /*chart*/) {}
    virtual void Quita_Transparencias() {}

    // Element extent (Calcula_Extension), datum change (Cambia_Datum), containment
    // (Contiene) and clearing (Vacia) are the element's own operations.

    // --- What the viewer's pointer fields and data tree ask of the set ---
    // The address of the nearest road of the open maps within the radius in metres,
    // as one line, with the distance to it in metres; false when none lies so near.
    virtual bool Geocodifica(const TPuntoCoord& /*c*/, double /*radio*/, DString& /*direccion*/, double& /*distancia*/)
    {
        return false;
    }
    // Bytes of the raster tile cache.
    virtual int64_t Memoria_Cache_Teselas() { return 0; }
    // The list of map plug-ins as an element of the data tree (null when none) and
    // as a text.
    virtual TElementoGPS* Plugins_Mapas() { return nullptr; }
    virtual DString Texto_Plugins_Mapas() { return DString(); }
    // Loads the list of map plug-ins (at start); false with the error text.
    virtual bool Carga_Plugins(DString& /*error*/) { return true; }

    // --- What the main window's loading monitor asks of the set ---
    // Whether a chart in the view is loading, with the main percentage, a text naming
    // the charts being loaded, the second percentage and whether some chart has a
    // reload time; charts whose reload time has passed are reloaded here.
    virtual bool Estado_Carga(IDC_ZarvoGPS& /*dc*/, double& /*porcentaje*/, DString& /*texto*/,
                              double& /*porcentaje2*/, bool& /*recarga*/)
    {
        return false;
    }

    // --- Addresses ---
    // The addresses that match the query, at most `maximo` appended, from the first
    // chart of the display order whose vector part finds any; false when none does
    // (the message may tell why).
    virtual bool Geocode_a_Coords(const TGeoCode& /*consulta*/, VectorP<TGeoCode>& /*resultados*/, int /*maximo*/,
                                  DString& /*mensaje*/)
    {
        return false;
    }
};

// The index of map and elevation files of the map folders.
// One file the map index knows at a position: its full name, kind (element type code:
// 0 track, 1 route, 3 waypoint file, 21 map, 23 elevation grid, 35 photo group),
// pixels per metre (0 when it has none) and whether the map is served remotely.
struct TItemElemRectRet {
    TStringNomFitx Fichero;
    int Tipo = 0;
    double Resolucion = 0;
    uint8_t Remoto = 0;
};

class TInterfazIndiceMapas : public TElementoGPS {
public:
    TInterfazIndiceMapas() : TElementoGPS(Tipo_Indice_Mapas, nullptr) {}

    virtual int Num_Mapas() = 0;
    // An indexed map (file name and outline); null outside 0..Num_Mapas()-1.
    virtual TInterfazMapa* Mapa(int indice) = 0;
    virtual void Anyade_Fichero(const char* fichero) = 0;
    // 344 bytes per entry plus the indexed charts' estimates.
    virtual int64_t Memoria_Estimada() = 0;

    // --- Opening a chart into the view ---
    // The first entry whose name or image name is the file's name: the name becomes
    // the indexed path. False when none.
    virtual bool Busca_Fichero(TStringNomFitx& /*fichero*/) { return false; }

    // --- What the viewer asks for the elevation of the view ---
    // An indexed elevation file covering the rectangle; false when none.
    virtual bool Busca_Relieve_Rect(const TRectCoord& /*rect*/, DString& /*fichero*/) { return false; }
    // --- Refresh and the map commands of the view ---
    // Reads the index file and scans the map folders when due or forced.
    virtual void Actualiza(TMonitorProc* /*monitor*/, bool /*forzar*/) {}
    // The most detailed map holding both positions; false when none.
    virtual bool Mapa_Dos_Puntos(const TPuntoCoord& /*a*/, const TPuntoCoord& /*b*/, TStringNomFitx& /*fichero*/)
    {
        return false;
    }
    // The map chosen at a position by mode (1 most detailed, 2 nearest, 3 the next
    // finer, 4 the next coarser than the reference pixels per metre) among the kinds
    // of the mask; false when none.
    virtual bool Mapa_Resolucion(const TPuntoCoord& /*c*/, double /*referencia*/, int /*modo*/, int /*mascara*/,
                                 TStringNomFitx& /*fichero*/)
    {
        return false;
    }
    // Forgets a map (one that no longer opens) and rewrites the index file.
    virtual void Quita_Fichero(const char* /*fichero*/) {}
    // Takes an elevation file out of the index (it failed to open).
    virtual void Quita_Relieve(const char* /*fichero*/) {}

    // --- What the proximity search asks ---
    // Appends what the index knows at the position: maps covering it, elevation
    // grids, then the other indexed files, keeping a file when the filter is empty or
    // occurs in its file name (case ignored). The least index knows nothing.
    virtual void Busca_Elementos(const TPuntoCoord& /*posicion*/, const char* /*filtro*/,
                                 std::vector<TItemElemRectRet>& /*resultados*/)
    {
    }
};

// The makers of the raster-map library; a null entry keeps the empty form.
struct TFabricaMapasRaster {
    TInterfazCjtoCharts* (*Crea_Cjto_Charts)(TElementoGPS* padre) = nullptr;
    TInterfazMapa* (*Crea_Mapa)(TElementoGPS* padre) = nullptr;
    TInterfazIndiceMapas* (*Crea_Indice_Mapas)() = nullptr;
    // Opens the layers of a WMS server in the viewer as one chart (failures shown in
    // message boxes); false when no chart was opened. Null while none is installed.
    bool (*Conecta_WMS)(const char* url, TVisor_ZarvoGPS_Comun& visor) = nullptr;
    // Converts chart files one by one into the format ("RMAP" or "ECW", any case)
    // behind the wait window; false with the error text, which the caller shows.
    bool (*Convierte_Mapas)(const std::vector<TStringNomFitx>& ficheros, const char* formato,
                            DString& error) = nullptr;
    // The map merge of what the view shows over the rectangle (null: the charts
    // shown) with the parameter text; problems are shown in message boxes.
    void (*Unifica_Mapas)(TVisor_ZarvoGPS& visor, const char* parametro, const TRectCoord* rect) = nullptr;
};

void Instala_Fabrica_Mapas_Raster(const TFabricaMapasRaster& fabrica);
// The installed makers, with the empty forms where nothing was installed (Crea_Mapa
// then gives null).
const TFabricaMapasRaster& Fabrica_Mapas_Raster();
