#pragma once
// TDatos_ZarvoGPS: the document, owner of every data set the user has open (charts,
// tracks, waypoint files, point-of-interest files, routes, elevation models, the
// fleet of moving objects, the index of map files and the photo groups). It knows no
// window: questions go through Mensaje and repaints through the abstract operations
// that the viewer implements. It also offers the finders that tell whether a pointer
// still names a live object, the element factory by type code, the ground altitude of
// the whole program, conversions between routes and tracks, the save prompts over all
// sets and the GPS transfers.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Vec_balizas.h"
#include "data/Vec_rutas.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h" // the sets hold and destroy their elements inline

#include <cstdint>
#include <memory>

class IDC_ZarvoGPS;
class TBaliza;
class TBalizas;
class TDibIG;
class TEventoDatos;
class TGeoCode;
class TInterfazCjtoCharts;
class TInterfazCjtoFotos;
class TInterfazCjtoPolilineas;
class TInterfazFlota;
class TInterfazIndiceMapas;
class TInterfazMapa;
class TInterfazMovil;
class TInterfazRelieve;
class TInterfazRelieves;
class TMonitorProc;
class TPointIG;
class TProyeccion;
class TRectCoord;
class TRuta;
class TValCampo;
class TVectorComandas;
class TVolGPS;
struct TModoRepintado;

// The message-box target of the document: (user data, text, caption, style, flags)
// → the button id.
using TCallbackMensaje = int (*)(void* datos, const char* texto, const char* titulo, int estilo, int flags);

// The record of the sub-map and handheld map conversion tasks.
struct TDatosTareaMapa {
    TInterfazMapa* origen = nullptr;
    TInterfazMapa* destino = nullptr;
    TDibIG* imagen = nullptr;
    TRectCoord* area = nullptr;
    DString fichero; // target of Guarda_Imagen_Tarea; its extension picks the writer
    int compresion = 0;
};

// The flag of Actualiza_Vista after data were opened: the view takes them in when
// no reference map keeps it (0 keeps the view, other values fit all data).
constexpr int Vista_Tras_Apertura = 2;

class TDatos_ZarvoGPS {
public:
    explicit TDatos_ZarvoGPS(TElementoGPS* padre_charts);
    TDatos_ZarvoGPS(const TDatos_ZarvoGPS&) = delete;
    TDatos_ZarvoGPS& operator=(const TDatos_ZarvoGPS&) = delete;

    // --- Virtual operations, in their order ---
    virtual ~TDatos_ZarvoGPS();
    // Callback_Mensaje when set, else the program's message box.
    virtual int Mensaje(const char* texto, const char* titulo, int estilo, int flags);
    virtual void Actualiza_Vista(int flag, void* puntero) = 0;
    virtual void Repinta_Todo(TModoRepintado* modo) = 0;
    virtual void Repinta(TModoRepintado* modo) = 0;
    virtual double Indicador_Porcentaje();
    virtual double Indicador_Valor();
    virtual bool Contiene_Elemento(const TElementoGPS* elemento);
    virtual void Comandas_Edicion_Mapa_Vectorial(TVectorComandas& comandas, bool edicion,
                                                 TInterfazCjtoPolilineas* polilineas);
    virtual void Comandas_Edicion_Relieve(TVectorComandas& comandas, bool edicion);
    virtual void Comandas_Edicion_Track(TVectorComandas& comandas, bool edicion);

    // --- Factory ---
    // A new element of the class the code names (owned by the caller), or null.
    TElementoGPS* Crea_Elemento(int tipo, TElementoGPS* padre);

    // --- Finders: the object typed, or null; the pointer given is never dereferenced ---
    TVolGPS* Busca_Vuelo(const TElementoGPS* objeto);
    TInterfazMovil* Busca_Movil(const TElementoGPS* objeto);
    TBaliza* Busca_Baliza(const TElementoGPS* objeto);
    TBalizas* Busca_Balizas(const TElementoGPS* objeto);
    TRuta* Busca_Ruta(const TElementoGPS* objeto);
    TInterfazRelieve* Busca_Relieve(const TElementoGPS* objeto);
    TInterfazMapa* Busca_Mapa(const TElementoGPS* objeto);

    // --- Set operations ---
    // The waypoint file that new waypoints go to (made when there is none).
    TBalizas* Balizas_Activas();
    // Adds an opened waypoint file; false (nothing added) when one of that name is open
    // or, while a single file is kept, the user cancels saving the one it replaces.
    bool Anyadir_Balizas(TBalizas* balizas);
    TVolGPS* Busca_o_Abre_Vuelo(const char* fichero);
    TRuta* Abre_Ruta(const char* fichero);
    TInterfazRelieve* Abre_Relieve(const char* fichero, DString& error, bool muestra_errores, const char* opcion);
    void Ruta_de_Track(TVolGPS* track, int num_puntos, double distancia);
    void Anyadir_Indice_Mapas(const char* fichero);
    // True when exactly one chart is open; otherwise a message says why and false.
    bool Un_Solo_Chart();

    // --- Queries ---
    double Altura(const TPuntoCoord& c, double defecto);
    void Indice_Relieve_En(const TPuntoCoord& c, int* indice, bool flag);
    // Always true; see the field table of the document.
    bool Retorna_Val_Campo_Global(int id, TValCampo* valor, int unidades_base, int con_unidad);
    void Calcula_Extension_Datos(TRectCoord* rect, bool con_ajustes);
    // Bytes held by the open charts and elevation models (the maps' memory budget).
    int64_t Memoria_Mapas();

    // --- Hit tests on the view's screen points ---
    TBaliza* Busca_Baliza_En_Punto(const TPointIG& punto, const TPuntoCoord& c, double* distancia, IDC_ZarvoGPS* dc);
    // Distance in pixels for a point and a leg alike; true when a route was found.
    bool Busca_Ruta_En_Punto(const TPuntoCoord& c, double* distancia, int* ruta, int* punto_ruta,
                             const TPointIG& punto, int* tramo, IDC_ZarvoGPS* dc);
    void Mapa_Indice_En_Punto(const TPointIG& punto, double* distancia, int* indice, IDC_ZarvoGPS* dc);

    // --- Conversions and terrain ---
    void Ruta_a_Track(TRuta* ruta, TVolGPS* track);
    bool Subtrack_Ruta(TVolGPS* origen, TRuta* ruta, TVolGPS* destino);
    void Copia_Balizas_Ruta(TRuta* ruta, TElementoGPS* destino);
    bool Calcula_Altitud_Suelo_Track(TVolGPS* track, DString* mensaje, bool marca_modificado, bool sobreescribe);
    void Recalcula_Altitudes_Tracks();
    bool Calcula_Altimetria_Ruta(TRuta* ruta);
    void Cambia_Datum(int datum_anterior, int datum_nuevo);

    // --- Saving: false when the user cancels or a save fails ---
    bool Pregunta_Guardar_Todo(bool con_cancelar);
    bool Pregunta_Guardar_Vuelos(bool con_cancelar);
    bool Pregunta_Guardar_Rutas(bool con_cancelar);
    bool Pregunta_Guardar_Charts(bool con_cancelar);
    bool Pregunta_Guardar_Relieves(bool con_cancelar);
    void Elementos_Modificados(VectorP<TElementoGPS>* lista);
    bool Guarda_Elementos(VectorP<TElementoGPS>* lista);
    // Whether a track may be edited, asking when it is signed.
    bool Confirma_Modificar_Firmado(TVolGPS* track, bool flag);

    // --- Transfers ---
    void Envia_Balizas_GPS();
    void Envia_Rutas_GPS();
    void Envia_Ruta_GPS(TRuta* ruta);
    void Envia_Vuelos_GPS();
    void Muestra_Identidad_GPS();
    bool Envia_Fichero_PDA(const char* fichero, int n, DString* texto_tipo);
    void Envia_Relieve_PDA(TInterfazRelieve* relieve);
    // Slow-task bodies over a TDatosTareaMapa.
    static bool Convierte_Mapa_Tarea(void* datos, DString& error, TMonitorProc* monitor);
    static bool Guarda_Imagen_Tarea(void* datos, DString& error, TMonitorProc* monitor);

    // --- Painting helpers of the view's base layers ---
    void Pinta_Charts(IDC_ZarvoGPS& dc, TMonitorProc* monitor, bool vista_general);
    void Pinta_Relieves_Fondo(IDC_ZarvoGPS& dc);
    void Pinta_Relieves(IDC_ZarvoGPS& dc);
    void Pinta_Marcos_Indice(IDC_ZarvoGPS& dc);
    // Whether an indexed map has a frame: any, or those inside the folder of the
    // setting Directorios/Dir_Mapas_Marcos when it is set.
    static bool Tiene_Marco_Indice(const TElementoGPS& mapa);

    // --- Members, in their order ---
    std::unique_ptr<TInterfazCjtoCharts> Cjto_Charts;
    TVecVuelos Vuelos;
    TVecBalizas Balizas;
    TVecBalizas Balizas_POI;
    TVecRutas Rutas;
    TEventoDatos* Evento_Datos = nullptr;
    std::unique_ptr<TInterfazRelieves> Relieves;
    std::unique_ptr<TInterfazFlota> Flota;
    std::unique_ptr<TInterfazCjtoFotos> Cjto_Fotos;
    std::unique_ptr<TInterfazIndiceMapas> Indice_Mapas;
    // A position of the document's own, none at start (fields 0, 19, 23, 41).
    TPuntoCoord Coord_Datos;
    TBaliza* Baliza_En_Edicion = nullptr;
    int32_t Tolerancia_Seleccion = 10;
    TCallbackMensaje Callback_Mensaje = nullptr;
    void* Datos_Callback_Mensaje = nullptr;

    // --- Adopting read elements ---
    // Takes a loose element into the set of its kind: a track, a route (with its
    // sub-routes) or a waypoint set (the empty default file is dropped first, an
    // unnamed set gets its default name) appended beside the open files. False for
    // any other kind, and for a waypoint set whose name is already open.
    bool Adopta_Elemento(TElementoGPS* elemento);

    // --- Conversions: where a route's part of a track lies ---
    // The indices of the track points matched to the route's first and last points,
    // each route point to the nearest point at or after the previous match; false
    // when one lies 300 m or more from every point it may match.
    static bool Extremos_Ruta_En_Track(const TVolGPS& track, const TRuta& ruta, int& primero, int& ultimo);

    // --- Stop analysis of a track ---
    // Marks with attached symbols the start, every stop over 151 s with the point
    // where the track moves on, and the end; every earlier point attachment and
    // analysed section of the track is dropped first.
    void Crea_Paradas_Marchas(TVolGPS* track);
    // Marks the stop from point a to point b (the last stop with `ultima`).
    void Marca_Parada(TVolGPS* track, int a, int b, bool ultima);
    // The first index from a whose speed is under 0.277 m/s; -1 when none.
    int Busca_Inicio_Parada(TVolGPS* track, int a);
    // The first index after a that lies more than 50 m from point a; -1 when none.
    int Busca_Fin_Parada(TVolGPS* track, int a);

    // --- Small document services ---
    // Loads every file of the folders "POI" and "SpeedCameras" of the program folder
    // into Balizas_POI; the camera sets get their symbol, radius and alert files.
    void Carga_Radares();
    // Loads every file of a folder into Balizas_POI, as speed-camera sets or not.
    void Carga_Carpeta_POI(const char* carpeta, bool camaras);
    // Automation requests on the active waypoint file: 12 adds a waypoint, 13
    // deletes one by name, 16 moves one; positions in degrees on WGS 84. A position
    // that is no number or lies off the globe is logged and changes nothing.
    void Peticion_Balizas(int codigo, const char* texto);
    // The altitudes of the set's waypoints from the elevation models; always true.
    bool Altitudes_Balizas_Dem(TBalizas* balizas);
    // Opens the user's mail program with the file attached; false, after showing the
    // error, when it cannot.
    bool Envia_Email(const char* fichero);
    // The address at a coordinate from the first chart that shows it, within the
    // tolerance in metres; false when no chart shows it or none answers (an error
    // inside is logged as warning 12001).
    bool Coords_a_Geocode(const TPuntoCoord& c, double tolerancia, TProyeccion* proyeccion, TGeoCode& direccion);
    // The addresses matching the query from the charts with vector parts, at most
    // `maximo` appended; false when none matches.
    bool Geocode_a_Coords(const TGeoCode& consulta, VectorP<TGeoCode>& resultados, int maximo, DString& mensaje);
};

// A position of an automation request, longitude and latitude in degrees on WGS 84
// as texts, on the working datum; false, and c untouched, for a number that is not
// finite or a position off the globe.
bool Lee_Posicion_Peticion(const char* lon, const char* lat, TPuntoCoord& c);
