#pragma once
// TChartBase and TMapa: a chart, one open map shown under the data in the 2-D view.
// Opening reads its calibration (file names, projection, datum, calibration points,
// outline); loading then reads its image and vector data. Its two matrices carry
// positions on its plane to image pixels and back. A chart may also be calibrated
// over a coordinate rectangle without any file: the blank chart of a new document.

#include "base/Dstring.h"
#include "base/Matrix3.h"
#include "base/Nom_fitx.h"
#include "base/Temps.h"
#include "base/Vector_comandas.h"
#include "base/Vectores_dg.h"
#include "app/view/Servicio_mapas_raster.h"
#include "coords/Proyeccion.h"
#include "data/Polilinea_coords.h"
#include "drawing/Objetos_idc.h"
#include "drawing/Rect4_ig.h"
#include "drawing/Visor_grandes_bitmaps.h"
#include "maps/raster/Parte_vectorial.h"
#include "maps/raster/Puntos_union.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

class IDC;
class IDCcoord;
class TAvisosLectura;
class TBalizas;
class TDibIG;
class TDibIGformat;
class TVisorZarvoGPSFormat;
class TGestorSubcharts;
class TThreadGirarChart;
class TVecSubMapas;
class TFicheroULX;
class TMonitorProc;
class TRegionIG;
struct TParamsSubTDib;
class TPointIG;
class TRectDouble;
class TVolGPS;
struct TRect;
struct TDatosCalibracionECW;
class TPointIG;
class TPuntoCoord;
class TPuntoProy;
class TRectCoord;

// The name that a generated chart and the empty chart of a closed set carry.
const char* Nombre_Mapa_Nuevo();

// Bits of the kind mask.
enum : int32_t {
    Tipo_Chart_Red = 1,        // from the calibration's "Type" or the vector part
    Tipo_Chart_Sin_Red = 2,    // bit 0 clear
    Tipo_Chart_Vectorial = 4,  // vector name or vector part
    Tipo_Chart_Imagen = 8,     // image name or image
    Tipo_Chart_Remoto = 64,    // remote flag
};

class TChartBase : public TInterfazMapa {
public:
    explicit TChartBase(TElementoGPS* padre);

    // Recomputes the derived bits of the kind mask.
    virtual void Actualiza_Tipo() {}

    // File name, URL or source name of the image; relative names against the element file.
    TStringNomFitx nombre_imagen;
    TStringNomFitx nombre_vectorial;
    TPuntosUnion puntos;
    // -1 until the size is known.
    int32_t ancho = -1;
    int32_t alto = -1;
    // Index in the datum list of the calibration's datum; -1: the working datum.
    int32_t datum = 0;
    TProyeccion proyeccion;
    // The projection a view takes this chart in when it differs from its own; may be null.
    std::unique_ptr<TProyeccion> proyeccion_vista;
    // Outline of the valid area on the working datum, and in image pixels.
    TPolilineaCoords poligono;
    VectorP<vector2D> poligono_pixels{4, 10, true};
    int32_t bits_pixel = 0;
    // 1: two points fit separate x and y scales; 0: a rotation with one scale.
    int32_t escalas_dos_puntos = 0;
    uint8_t referencia = 0;
    // No projection: pixels are world coordinates and the resolution is 1.
    char sin_proyeccion = 0;
    // Added to the plane coordinates of every point before the fit.
    vector2D desplazamiento{0, 0};
    int32_t tipo_mapa = 0;
    TTempsUTC fecha_indice;
    uint8_t marca_indice = 0;
    // 0 or more: the memory the image is taken to use; -1: estimated.
    int32_t memoria_forzada = -1;
    char remoto = 0;
    // Plane to pixels (on (x, -y)) and its inverse.
    TMatriz3 matriz;
    TMatriz3 matriz_inversa;
    double error_calibracion = 0;
    // The chart covers the whole globe.
    char mundo = 0;
};

class TMapa : public TChartBase {
public:
    explicit TMapa(TElementoGPS* padre);
    ~TMapa() override;

    // --- Element operations ---
    void Retorna_Nombre(DString& texto) override { Nombre_Mostrado(texto); }
    // Empties the chart back to an unopened state, keeping its calibration.
    void Vacia() override;
    bool Es_Vacio() override { return Es_Mapa_Vacio(); }
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    bool Calcula_Extension(TRectCoord& rect) override { return Anyade_Extension(rect); }
    bool Carga(TMonitorProc* monitor) override;
    bool Retorna_Proyeccion(TProyeccion& destino) override;
    void Actualiza_Tipo() override;

    // --- Chart operations ---
    // Mode 1 loads at once, 2 in the chart's own thread; the bit of value 4 marks
    // the chart as loaded. `falta_fichero` reports a missing image file.
    bool Carga(int modo, DString& error, bool& falta_fichero, int ventana_espera, TMonitorProc* monitor) override;
    void Borra_Datos() override { Vacia(); }
    // Bytes of the chart object, its points, outlines and images.
    int64_t Memoria_Usada() override { return Retorna_Memoria(false); }

    // --- The vector part (Mapa_parte_vectorial.cpp) ---
    TElementoGPS* Retorna_Mapa_Vectorial() override { return vectorial.get(); }
    bool Vectorial_Editable() override { return Es_Vectorial_Editable(); }
    bool Desplaza_Calibracion(double este, double norte) override;
    bool Crea_Mapa_Vectorial_Vacio(const TRectCoord& extension, const TProyeccion& proyeccion,
                                   DString& error) override;
    int Linea_En_Coord(const TPuntoCoord& c, double tolerancia) override;
    bool Calcula_Ruta_Propia(const TPuntoCoord& inicio, double rumbo, const TPuntoCoord& fin, TRuta& ruta,
                             DString& error) override;
    // The place of the vector part's road network nearest the point; the list of
    // roads from it is left to the alternatives.
    bool Calcula_Alternativas(const TPuntoCoord& c, double radio2, int modo, TInterfazAlternativasRuta& alternativas,
                              TPuntoCoord& ajustada) override;
    int Test_Routing(int veces, const TStringNomFitx& carpeta, TMonitorProc* monitor, DString& error) override;
    // Its vector part when loaded and holding a road network, else null.
    TParteVectorial* Parte_Ruteable();
    bool Coords_a_Geocode(const TPuntoCoord& c, double tolerancia, TProyeccion* proyeccion,
                          TGeoCode& direccion) override;
    // The vector part's address search; 0 without a loaded vector part.
    int Busca_Geocode(const TGeoCode& consulta, VectorP<TGeoCode>& resultado, int reservado, int maximo,
                      DString& mensaje) override;
    bool Reproyecta(const char* texto) override;
    // Made by the vector-map library's maker from the file's name; null for a chart
    // of an image.
    std::unique_ptr<TParteVectorial> vectorial;
    // The part read whole (not only its header).
    bool vectorial_cargado = false;

    void Nombre_Mostrado(DString& texto);
    // Stands for no map file: generated, or without element file and image names.
    bool Es_Mapa_Vacio();
    // Not yet saved, or standing for no existing file.
    bool Es_Nuevo() override;
    bool Anyade_Extension(TRectCoord& rect);
    // Bytes the chart's data will take; 0 for a new chart.
    int64_t Memoria_Necesaria();
    int32_t Retorna_Tipo_Mapa() const { return tipo_mapa; }

    // --- Calibration (Mapa_calibracion.cpp) ---
    bool Calcula_Matriz_Calibracion();
    void Reinicia_Matrices();
    bool Coord_a_Proy(const TPuntoProy& c, vector2D& p) const;
    bool Proy_a_Pixel(const vector2D& p, vector2D& pixel) const;
    bool Coord_a_Pixel(const TPuntoCoord& c, vector2D& pixel) override;
    bool Coord_a_Pixel(const TPuntoProy& c, vector2D& pixel) const;
    bool Pixel_a_Proy(const vector2D& pixel, vector3D& p) const;
    bool Proy_a_Coord(const vector2D& p, TPuntoProy& c) const;
    bool Pixel_a_Coord(const vector2D& pixel, TPuntoProy& c) const;
    bool Pixel_a_Coord(const vector2D& pixel, TPuntoCoord& c) override;
    // Coordinates of the image corners (0, 0), (width, 0), (width, height), (0, height).
    bool Esquinas(TPuntoProy& c0, TPuntoProy& c1, TPuntoProy& c2, TPuntoProy& c3) const;
    // Coordinates of the edge midpoints, top, right, bottom, left.
    bool Puntos_Medios(TPuntoProy& c0, TPuntoProy& c1, TPuntoProy& c2, TPuntoProy& c3) const;
    // The projection may be null (the chart's own).
    bool Contiene_Coord(const TPuntoCoord& c, TProyeccion* proyeccion) override;
    // Image pixels per ground metre; 1.0 when undefined.
    double Retorna_Pixels_Metro() override;
    // Pixels per metre by which charts are ordered.
    double Resolucion();
    double Metros_Pixel();
    // A chart over the rectangle that fits a virtual image of at most the given size;
    // the projection may be null (Mercator, or Lat/Long near the poles).
    bool Calibra_Rectangulo(const TRectCoord& rect, double ancho_pixels, double alto_pixels,
                            TProyeccion* proyeccion_dada) override;
    // The matrix from the chart's plane straight to pixels, and the angle (radians)
    // of the plane's x axis in the image; 0 when it is undefined.
    void Angulo_Imagen(TMatriz3& m, double& angulo) const;
    // A chart of no image file through three coordinate and pixel pairs; the reason
    // of a failure in `error` when given.
    bool Calibra_Tres_Puntos(const TPuntoCoord (&coordenadas)[3], const TPointIG (&pixels)[3],
                             const TProyeccion& proyeccion_dada, DString* error = nullptr);

    // --- Projected points and outline (Mapa_proyeccion.cpp) ---
    // Coordinates from the given projected positions when the points carry them, then
    // the projected positions.
    bool Calcula_Coordenadas_Puntos(DString& error);
    bool Calcula_Puntos_Proyectados(DString& error);
    void Actualiza_Datum_Puntos();
    void Construye_Poligono();
    void Poligono_Desde_Pixels();
    // Sets the world flag from the image corners.
    void Calcula_Mundial();

    char translucido = 0;
    int32_t color_transparente = -1;
    uint8_t tolerancia_transparente = 0;
    double opacidad = 1.0;
    // Seconds between automatic reloads; 0: never.
    double periodo_recarga = 0;
    TTempsUTC ultimo_uso;
    char excluido_moving_map = 0;
    int32_t punto_seleccionado = -1;
    // The calibration points were given as plane coordinates.
    int32_t puntos_en_proyeccion = 0;
    double escala_zona[2] = {1.0, -1.0};
    // Made over a georeference without an image file.
    char generado = 0;
    float zoom_maximo = -1;
    float zoom_minimo = -1;
    DString nombre_mostrado;
    DString texto_evento;
    char cargado = 0;
    // The loaded image, null until loaded; and what drawing uses: the image itself
    // or a turned copy the chart owns.
    std::unique_ptr<TDibIGformat> imagen;
    TDibIG* imagen_dibujada = nullptr;

public:
    // --- Loading the chart's data (Mapa_carga.cpp) ---
    // Reads the image behind the wait window when asked, or with the monitor's
    // progress; false with the error text, `falta_fichero` set when the image source
    // is absent.
    bool Carga_Bitmap(int modo, DString& error, int ventana_espera, bool& falta_fichero,
                      TMonitorProc* monitor);
    // The image name resolved against the chart file; addresses and TOP50 names as
    // they are. False when the chart names no image.
    bool Nombre_Bitmap_Completo(TStringNomFitx& nombre) const;
    // Releases the drawn copy and the image, after stopping a job of the loading
    // thread or a zone job that works on it.
    void Cierra_Bitmap();
    // The same, giving up (false) when the monitor is cancelled while it waits for
    // the image.
    bool Cierra_Bitmap(TMonitorProc* monitor);
    // Reads the waypoints (NAME.MMK) and track (NAME.PLE) kept beside the chart file.
    void Carga_Asociados();
    // Saves the attached waypoints to their own file when they changed.
    void Guarda_Balizas();
    // Bytes of the chart object, its points, images and vector part; with the flag
    // plus the estimate of an image not loaded yet.
    int64_t Retorna_Memoria(bool con_estimacion);
    // Bytes the image takes or will take.
    int64_t Memoria_Bitmap();
    // Depth of the image, or as known from its name or header.
    void Calcula_Bits_Pixel();
    // Size and depth from the image just loaded.
    void Actualiza_Tras_Bitmap();
    bool Es_Bitmap_Grande() const;
    bool Tiene_Bitmap() const { return imagen != nullptr; }
    // A vector part that takes new polylines: no image, a file name, and a part
    // without image of its own (a zone or an editable vector map).
    bool Es_Vectorial_Editable() const
    {
        return vectorial && nombre_imagen.Es_Vacia() && !fichero.Es_Vacia() && vectorial->Sin_Imagen();
    }
    // The image's colour at the position; white without image or outside it.
    TColorIG Color_en_Coord(const TPuntoCoord& c);

    // --- Drawing the chart (Mapa_pinta.cpp) ---
    // Flags of the element paint.
    enum : int { Marco_Rojo = 1, Marco_Azul = 2, Pinta_Datos = 4 };
    // A frame when the flags are not 0, and the image with the flag Pinta_Datos; the
    // options may be a TParamsSubTDib.
    void Pinta(IDC& dc, int flags, int64_t sub1, int64_t sub2, void* opciones) override;
    // Draws the image of a visible chart within its scale window; false when
    // nothing was drawn. Type 0 draws the image itself, 1 and 2 may use a resampled one.
    bool Pinta_Mapa(IDC_ZarvoGPS& dc, DString& error, bool hilo, bool suave, TMonitorProc* monitor,
                    TParamsSubTDib* params, int tipo);
    bool Pinta_Bitmap(IDC_ZarvoGPS& dc, DString& error, bool hilo, bool suave, TMonitorProc* monitor, int tipo,
                      TParamsSubTDib* params);
    // Radians of the image's top edge on the view; 0 when north-up on it.
    double Angulo_en_Vista(IDCcoord& dc) const;
    // The whole image pixels under the view and their box on the view.
    bool Calcula_Rects_Visibles(IDC_ZarvoGPS& dc, TRect& origen, TRect& destino) const;
    // The region the chart covers on the view (the image corners moved out by the
    // margin), which hides the charts beneath.
    bool Region_Recorte(IDC_ZarvoGPS& dc, bool vectorial, TRegionIG& region, double margen);
    // The outline polygon on the view; false without one.
    bool Region_Contorno(IDC_ZarvoGPS& dc, TRegionIG& region);
    void Pinta_Marco(IDC_ZarvoGPS& dc, int flags);
    // A calibration point's marker and number, at its pixel or at its coordinate.
    void Pinta_Punto_Calibracion(IDC_ZarvoGPS& dc, int indice, bool en_coordenada);
    void Pinta_Puntos_Calibracion(IDC_ZarvoGPS& dc) override;

    // --- Turned images (Mapa_giro.cpp) ---
    // Makes the drawn image fit a view turned by the angle (radians) against the
    // chart: the image itself when hardly turned, else a turned copy, kept while the
    // angle moves by at most a thousandth. The outside of the turned image is the
    // colour when given (the transparent colour), else black. False while there is
    // no copy to draw (a large image when not allowed, or a turn already running).
    bool Prepara_Giro(double angulo, bool hilo, bool permite_grande, const TColorIG* color);
    // Takes the copy turned elsewhere (giro_preparado) as the drawn image.
    void Adopta_Giro(double angulo);
    void Calcula_Constantes_Giro();
    // Image pixels to drawn pixels and back.
    vector2D Imagen_a_Dibujada(const vector2D& p) const;
    vector2D Dibujada_a_Imagen(const vector2D& p) const;
    // The angle of the drawn image, its cosine and sine, and the drawn image's
    // top-left corner in turned image coordinates.
    double angulo_giro = 0;
    double cos_giro = 1, sin_giro = 0, giro_m_x = 0, giro_m_y = 0;
    std::unique_ptr<TDibIG> giro_preparado;
    // White where the turned copy lies outside the image, so that its corners are
    // not drawn.
    std::unique_ptr<TDibIG> mascara_giro;

public:
    // --- The loading thread (Mapa_hilo.cpp) ---
    // Makes the loading thread when there is none.
    void Crea_Thread();
    // Stops the loading thread, waits for it and deletes it.
    void Destruye_Thread();
    // Destroys the loading thread when it is turning the image.
    void Cancela_Giro();
    // Called by the loading thread after a load or a turn.
    void Notifica_Fin_Thread(bool exito, const DString& error);
    // Hands an event to the event sink; nothing without one.
    void Notifica_Evento(int codigo, const void* argumento);
    // A new event sink; a running thread is stopped first, so that the old sink
    // hears nothing more.
    void Pon_Eventos(TInterfazEventosChart* sink);
    // Turns the image into a new drawn image in the loading thread; false when the
    // turn was refused (a large image, or one that does not fit the memory budget)
    // or cancelled.
    bool Gira_Bitmap_Thread(double angulo, TMonitorProc* monitor);
    std::unique_ptr<TThreadGirarChart> hilo;
    // Receives the chart's events; not owned. Sub-maps and sub-charts take their parent's.
    TInterfazEventosChart* eventos = nullptr;
    // The cancel flag of a zone job running on the image, set by the job for as long
    // as it runs; closing the image raises it and waits for the job to clear it.
    std::atomic<std::atomic<bool>*> cancela_trabajo{nullptr};
    // Guards the image, the drawn image, its mask and turn constants: drawing holds
    // it, and the loading thread takes it only to put in what it made aside.
    std::recursive_mutex cerrojo_imagen;
    // Images the loading thread took out, freed by the next closing or drawing on
    // another thread: a pointer read there just before the swap stays valid.
    std::vector<std::unique_ptr<TDibIG>> imagenes_retiradas;

private:
    // The image, drawn copy and mask released (set aside when on the loading thread),
    // the turn back to none; the lock is held.
    void Suelta_Imagenes();
    // Frees the bitmap, or on the loading thread sets it aside.
    void Retira_Imagen(std::unique_ptr<TDibIG> dib);
    // Called from the loading thread's body.
    bool En_Hilo() const;
    // Hands the turn to the loading thread, unless it turns to that angle already
    // or refused it; the lock is held.
    void Pide_Giro_Hilo(double angulo);
    // The angle of the last turn the thread refused; NaN when none.
    double angulo_rechazado = std::numeric_limits<double>::quiet_NaN();

public:
    // --- Sub-maps and sub-charts (Mapa_subchart.cpp, Mapa_capas.cpp) ---
    // The layers of a multi-layer chart; null until the first is added.
    std::unique_ptr<TVecSubMapas> submapas;
    // One resampled piece of a large image per drawing thread.
    std::unique_ptr<TGestorSubcharts> gestor_subcharts;

    // The sub-map list, made when missing.
    TVecSubMapas& Submapas();
    // Whether the chart shows layers in place of its own data; whether any is a chart.
    bool Es_Multicapa() const;
    bool Tiene_Capas_Chart() const;
    // The chart layer at that address; null when the chart has none.
    TMapa* Busca_Submapa(const TElementoGPS* elemento) const;
    // Loads every chart layer (all are tried) and calibrates over their extent.
    bool Carga_Capas(int modo, DString& error, bool& falta_fichero, int ventana_espera, TMonitorProc* monitor);
    // Opens a layer as its file's extension says and appends it to the sub-map list;
    // null with the error. The reference names the calibration that lists it.
    TElementoGPS* Abre_Capa(const TStringNomFitx& nombre, const TStringNomFitx& referencia, DString& error);
    bool Mueve_Hijo(TElementoGPS* hijo, int desplazamiento) override;
    bool Quita_Hijo(TElementoGPS* hijo) override;
    // Draws the layers that are no charts, last first: a track as the view draws its
    // own tracks, any other by its element paint.
    void Pinta_Capas_Datos(IDC_ZarvoGPS& dc);

    // Whether a paint of the type draws a large image through a sub-chart: type 1 when
    // no turned copy is ready; type 2 also with a turned copy, and for the unturned
    // image of a viewer of stream mode 1.
    bool Usa_Subchart(int tipo, bool listo);
    // Draws a large image through the calling thread's sub-chart, a copy of the part
    // under the view resampled at the view's resolution; the copy is kept while it
    // covers the view and is fine enough.
    bool Pinta_Subchart(IDC_ZarvoGPS& dc, DString& error, bool suave, TMonitorProc* monitor,
                        TParamsSubTDib* params);
    // Whether the view lies within the part of the image the sub-chart was made from
    // (unbounded where that part reaches the image's border).
    bool Subchart_Valido(IDC_ZarvoGPS& dc, const TMapa& subchart) const;
    // A part of the picture (right and bottom excluded) as the source rectangle of a
    // viewer's zone read, which takes its borders included.
    static TRect Zona_Visor(const TRect& parte)
    {
        return TRect(parte.left, parte.top, parte.right - 1, parte.bottom - 1);
    }
    // The tile notice of the image's zone reads, from whichever thread read the tile.
    static void EvEndChart(void* mapa, double completitud);
    // Of the last zone drawn: the share of it read from the real image (1.0 all),
    // and the viewer's source level.
    std::atomic<double> completitud{1.0};
    std::atomic<double> nivel_origen{-1.0};
    // A zone finished after the sub-charts were read: they are read again.
    std::atomic<bool> descarta_subchart{false};
    // In a sub-chart: the image part (whole pixels) of the chart it was made from.
    TRect rect_origen_subchart;
    const TAvisoTesela aviso_tesela{&TMapa::EvEndChart, this};

private:
    // The completeness handed to the event sink with event 4.
    std::mutex cerrojo_evento_;
    float completitud_evento_ = 1.0f;

public:
    // --- Binary chart record of the map index (Registro_chart.cpp) ---
    // The calibration as one record: sizes, datum and projection names, outline,
    // image and vector names, flags, sub-map records and points; false with the error.
    bool Escribe_IMP_Binario(TFicheroULX& f, DString& error);
    // Refuses counts outside the record's limits and sub-maps nested deeper than 8.
    bool Lee_IMP_Binario(TFicheroULX& f, DString& error, int nivel = 0);

public:
    // --- Transparency (Mapa_transparencia.cpp) ---
    // Whether the chart needs special drawing (semi-transparent, alpha or vector), with
    // its opacity; the context may be null (a 32-bit screen).
    void Modo_Transparencia(IDC* dc, bool& especial, bool& vectorial, bool& alfa, double& opacidad_salida);
    // Applies the transparent colour and tolerance to the image; false with the error.
    bool Aplica_Color_Transparente(DString& error);
    bool Es_Translucido() override { return translucido != 0; }
    void Pon_Translucido(double opacidad_nueva) override;
    // Set by the set of charts on its current chart.
    char es_ultimo = 0;

public:
    // --- Opening and saving by file type (Mapa_abre.cpp) ---
    // Reads the calibration chosen by the file's extension; the data are loaded later.
    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    // The vector part by the target's extension: its own formats, or a calibration
    // with the vector map it names; fast vector maps, text and database zones are
    // refused with the reason.
    bool Guarda_Vectorial(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    // The image and calibration of a chart without vector part, by the target's extension.
    bool Exporta(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    // The chart's image as a JPEG, PNG or BMP file, read whole from its viewer when it
    // has one; the chart itself is left as it was.
    bool Exporta_Imagen(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    // TOP50 maps are drawn by a Windows library that this system has not: refused
    // with the installation check's text.
    bool Abre_TOP50(const TStringNomFitx& nombre, DString& error);

    // --- Multi-layer archives (Mapa_hmap.cpp) ---
    // Packs a multi-layer chart, its files and its calibration, into one archive;
    // the target is replaced only by a whole archive.
    bool Graba_HMAP(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    // Opens a packed chart through its calibration inside the archive.
    bool Abre_HMAP(const TStringNomFitx& nombre, DString& error);
    // The bare names of the files a packed chart holds besides its calibration, in
    // order; false with the reason when the chart cannot be packed.
    bool Lista_Ficheros_HMAP(Vector<DString>& miembros, DString& error);

    // --- IMP calibration text (Mapa_imp.cpp, Mapa_imp_antiguo.cpp) ---
    bool Abre_IMP(const TStringNomFitx& nombre, DString& error);
    // A vector map file as a chart: its header read, its extent as the outline.
    bool Abre_Vectorial(const TStringNomFitx& nombre, DString& error);
    // The chart takes the vector part's file name, projection and extent as outline.
    void Adopta_Parte_Vectorial();
    // The vector part's projection and extent as outline.
    void Toma_Extension_Parte();
    // The vector map a calibration text names (beside the reference when relative)
    // made as the chart's part when it has none; false with the error when the name
    // is not of a vector map the program reads.
    bool Crea_Parte_Calibrada(const TStringNomFitx& referencia, DString& error);
    // That part read in the calibration's projection and datum, its extent the outline.
    bool Abre_Parte_Calibrada(DString& error);
    bool Carga_Vectorial(DString& error);
    // IMP text of either form from the open file, named by nombre.
    bool Lee_IMP_Texto(const TStringNomFitx& nombre, TFicheroULX& f, DString& error, bool en_disco);
    // Reads IMP text from the open file; relative names resolve against the reference.
    // `usable` clears when the projection or the datum cannot be used. Only a file on
    // disk (`en_disco`) brings a context menu: texts held in other files bring none.
    bool Lee_IMP(const TStringNomFitx& referencia, TFicheroULX& f, DString& error, bool& usable,
                 bool en_disco = false);
    bool Escribe_IMP(TFicheroULX& f, DString& error);
    // The chart's IMP text, with the element file as its image.
    bool Texto_IMP(DString& texto);
    bool Guarda_IMP(const TStringNomFitx& nombre, DString& error);
    // The line-based form that came before the keyed one; `primera` is its first line.
    bool Lee_IMP_Antiguo(const TStringNomFitx& nombre, TFicheroULX& f, const DString& primera, DString& error);

    // Extra commands of the chart's context menu; null when the calibration has none.
    std::unique_ptr<TVectorComandas> comandas_contexto;

    // --- Cutting sub-maps (Mapa_conversion.cpp) ---
    // Reads the image under the coordinate rectangle at full resolution into the
    // bitmap and calibrates the target chart (a TMapa) to it; false with the error.
    bool Recorta_Submapa(TInterfazMapa& destino, const TRectCoord& area, TMonitorProc* monitor,
                         DString& error) override;
    bool Crea_Submapa(TInterfazMapa& destino, TDibIG& imagen_destino, const TRectCoord& area,
                      TMonitorProc* monitor, DString& error) override;
    // The largest cut, in bytes at 3 per pixel.
    static constexpr int64_t Maximo_Submapa = 300000000;

    // --- Own tiled raster files (Mapa_rmap.cpp) ---
    // Reads the calibration the file holds as its extra data.
    bool Abre_RMAP(const TStringNomFitx& nombre, DString& error);
    // The image as a tiled raster file (a copy when it is one already) with the
    // calibration as its extra data.
    bool Exporta_RMAP(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    // Writes the calibration into the open file's extra data.
    bool Guarda_Calibracion_RMAP(TVisorZarvoGPSFormat& visor, DString& error);
    // The same into the file named, opened for it.
    bool Graba_IMP_En_RMAP(const TStringNomFitx& nombre, DString& error);

    // --- OziExplorer MAP files (Mapa_ozi.cpp) ---
    bool Abre_MAP(const TStringNomFitx& nombre, DString& error);
    bool Lee_Proyeccion_MAP(TFicheroULX& f, DString& error);
    bool Lee_Puntos_MAP(TFicheroULX& f, DString& error, int datum_mapa, double escala, TAvisosLectura& avisos);
    bool Lee_Poligono_MAP(TFicheroULX& f, DString& error, int datum_mapa, double escala);
    // Writes the calibration as an OziExplorer 2.2 MAP file, UTM and Lat/Long charts only.
    bool Graba_MAP(const TStringNomFitx& nombre, DString& error);
    // Mean residual of the points from the third on, over the larger image side in metres.
    bool Calcula_Error_Calibracion(DString& error);
    // A pixel value truncated toward zero within the int32 range; NaN gives 0.
    static int32_t Pixel_Truncado(double v);
    // The 30 point lines, and the outline lines when there are pixel vertices.
    bool Escribe_Puntos_MAP(DString& texto, DString& error);
    bool Escribe_Contorno_MAP(DString& texto, DString& error);

    // --- Georeferences, world files and INF (Mapa_georreferencia.cpp) ---
    // An image's calibration from its companion files, tried in a fixed order. The
    // chart keeps the projection and datum its caller set and gets its matrices; with
    // a projection its points also get their coordinates.
    bool Lee_Georreferencia(const TStringNomFitx& imagen, DString& error, bool& calibrado);
    // The size and georeference a JPEG 2000 file carries; a projection or datum that
    // is not known leaves the chart uncalibrated (true, `calibrado` clear, the reason
    // in `error`). With `tiff` the georeference is a GeoTIFF's tags.
    bool Lee_Georreferencia_ECW(const TStringNomFitx& nombre, DString& error, bool& calibrado, bool tiff = false);
    // A JPEG 2000 chart: calibrated by the IMP file beside it when that calibrates this
    // very image, else by the georeference the file carries, else by the MAP file
    // beside it.
    bool Abre_JP2(const TStringNomFitx& nombre, DString& error);
    // The calibration file of that extension beside the image, read; true when it
    // calibrates this very image.
    bool Calibra_Con_Companero(const TStringNomFitx& imagen, const char* extension);
    // The chart's image, resolved against the chart file, is that file.
    bool Imagen_Es(const TStringNomFitx& nombre) const;
    // A chart of a plug-in calibration or raster type: the plug-in's calibration text.
    bool Abre_PlugIn(const TStringNomFitx& nombre, DString& error);
    // The chart's image as a lossless JPEG 2000 file carrying the chart's calibration
    // when it has an ECW georeference; the chart then shows that file, with an IMP
    // file beside it still to be saved when the file could not carry the calibration.
    // The chart's own image is not written over.
    bool Exporta_JP2(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    // Six numbers: the ground x and y change per column, the same per row, and the
    // ground position of the centre of the first pixel. A size below 0
    // (not known yet) calibrates on 100 by 100 pixels, which the affine fit allows.
    bool Lee_World_File(const TStringNomFitx& nombre, DString& error, int ancho_imagen, int alto_imagen);
    // Two corner positions beside a GIF image of the same name.
    bool Lee_INF(const TStringNomFitx& nombre, DString& error);
    // Nothing is written when the file cannot be written whole.
    bool Guarda_World_File(const TStringNomFitx& nombre, DString& error);
    // The calibration as the cell size and origin of an ECW header; `georreferenciado`
    // clears when the chart is turned or its projection has no ECW name.
    bool Calcula_Calibracion_ECW(DString& error, bool& georreferenciado, TDatosCalibracionECW& datos);

    // --- Element operations and fields (Mapa_campos.cpp, Mapa_elemento.cpp) ---
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    // The map index keeps its charts ordered by their file names.
    bool Menor_Nombre(const TMapa& otro) const;
    bool Igual_Nombre(const TMapa& otro) const;
    void Retorna_Campos(TCampos& campos) override;
    bool Campo_Editable(int id) override;
    bool Asigna_Val_Campo(int id, const TValCampo& valor, DString& error) override;

    // The attached waypoints when not empty, then the attached track when not empty.
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override;
    // After a Save As the chart keeps the new name, except in formats it only exports to.
    bool Admite_Guardar() override;
    bool Admite_Visible() override { return true; }
    bool Contiene(TElementoGPS* elemento) override;
    void Retorna_Ficheros(Vector<DString>& ficheros) override;
    // Waypoints and waypoint files as children, tracks too; nothing on a new chart.
    bool Admite_Soltar(TElementoGPS* elemento, bool como_hijo) override;
    // A dropped waypoint or waypoint file goes into the attached waypoints, a track is
    // copied into the attached track; both are saved beside the chart.
    bool Anyade_Elemento(TElementoGPS* elemento, int parametro, DString& error) override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int flags) override;
    // Symbols come with a vector part only.
    DString Retorna_Fichero_Simbolos() override { return DString(); }
    TBalizas* Retorna_Balizas() override { return balizas.get(); }

    // The attached waypoints (NAME.MMK) and track (NAME.PLE), made empty when missing.
    void Crea_Balizas();
    void Crea_Track();
    // A member file's path: relative against the chart file's folder; an absolute
    // path of no existing file becomes its name in that folder.
    TStringNomFitx Ruta_Absoluta(const TStringNomFitx& ruta) const;
    // Inside the display-scale window given by the zoom levels (below -0.1: unset).
    bool Visible_Escala(double escala);
    // Takes a projection text for a chart drawn from a vector part; false otherwise.
    bool Pon_Proyeccion_Texto(const char* texto);
    // 3: an image from an http address; 2: remote; 0: local.
    int Tipo_Origen();

    // --- The chart on a view (Mapa_pantalla.cpp) ---
    // False when the view has no projection.
    bool Pixel_a_Pantalla(IDCcoord& dc, const vector2D& pixel, vector2D& pantalla) const;
    bool Pantalla_a_Pixel(IDCcoord& dc, const vector2D& pantalla, vector2D& pixel) const;
    // Four points; false at the first that does not convert.
    bool Pantalla_a_Pixel(IDCcoord& dc, const vector2D (&pantalla)[4], vector2D (&pixels)[4]) const;
    // The image corners moved out by the margin, clockwise from the top left.
    bool Esquinas_en_Pantalla(IDCcoord& dc, vector2D (&pantalla)[4], double margen) const;
    // The bounding box of the image corners on the view; false for a blank chart.
    bool Rectangulo_Vista(TRect& rect, IDCcoord& dc);
    // Radians from the image's top edge to the grid's east; 0 when north-up.
    double Angulo_Norte() const;
    // The box of pixels (0, 0) and (width, height) on the chart's plane; a chart
    // without projection or datum is first fitted on the points' own values.
    void Extension_Proyectada(TRectDouble& rect);
    // The outline in pixels from the outline in coordinates.
    void Pixels_Desde_Poligono();
    // The first calibration point less than the tolerance (|dx| + |dy|, view pixels)
    // from the view point; -1 when none.
    int Busca_Punto_Calibracion(IDCcoord& dc, int tolerancia, const TPointIG& punto) const;
    int Punto_Calibracion_En(const TPointIG& punto, IDC_ZarvoGPS& dc, double radio) override;

    std::unique_ptr<TBalizas> balizas;
    std::unique_ptr<TVolGPS> track;

    // --- Opening a chart into the view ---
    DString Fichero_Imagen() override { return nombre_imagen; }
    void Pon_Fichero_Imagen(const char* fichero) override { nombre_imagen = TStringNomFitx(fichero); }
    // A bare image keeps no chart file name, so that a calibration left unsaved
    // closes it.
    bool Abre_Para_Calibrar(const TStringNomFitx& fichero, const TProyeccion& proyeccion_dada,
                            DString& error) override;

private:
    // Type ids of the projections the calibration treats apart.
    static constexpr int Proy_UTM = 0, Proy_LatLon = 1, Proy_Mercator = 2, Proy_Automatica = 19;

    // The working datum of the settings.
    static int Datum_Trabajo();

    // The image corners on the chart's plane as the containment test takes them
    // (each taken to a position and back), and what they were worked out from: the
    // matrices, the size, the projection and the working datum. A hover test asks
    // every chart at every pointer move, so they are kept until one of these differs.
    struct TEsquinasPlano {
        TMatriz3 matriz_inversa;
        int32_t ancho = -1, alto = -1;
        char sin_proyeccion = 0;
        const void* proyeccion = nullptr;
        int tipo = -1, datum = -1;
        bool hechas = false, validas = false;
        vector2D e[4];
    };
    // The corners kept, worked out again when what they came from changed; false
    // when a corner does not convert.
    bool Esquinas_Plano(vector2D (&e)[4]);
    std::mutex cerrojo_esquinas_;
    TEsquinasPlano esquinas_plano_;
};

// Holds a chart's image lock for a scope. With a monitor the wait gives up once the
// monitor is cancelled, so that a worker never holds up whoever is stopping it.
class TBloqueoImagen {
public:
    explicit TBloqueoImagen(TMapa& mapa, TMonitorProc* monitor = nullptr);
    ~TBloqueoImagen();
    TBloqueoImagen(const TBloqueoImagen&) = delete;
    TBloqueoImagen& operator=(const TBloqueoImagen&) = delete;
    bool Tomado() const { return tomado_; }

private:
    std::recursive_mutex& cerrojo_;
    bool tomado_ = false;
};
