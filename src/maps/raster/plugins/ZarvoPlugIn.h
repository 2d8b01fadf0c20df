/* ZarvoPlugIn.h: the interface between ZarvoGPS and a map plug-in, version 4.
 *
 * A map plug-in is a shared library named "ZarvoPlugIn_<name>.so" placed in the
 * program folder or in its "plugins" subfolder (or a folder below that). It adds
 * file formats (raster maps, map calibrations, elevation models, vector maps,
 * tracks, waypoint files), GPS device protocols, map downloads and a joystick.
 *
 * Conventions:
 * - Entry points are plain C functions exported under the names given with the
 *   typedefs below ("_ZarvoPlugIn_Version", ...). The host also finds them
 *   without the leading underscore ("ZarvoPlugIn_Version").
 * - Integers are int32_t, success results are uint8_t (0 failure, anything else
 *   success). Texts are NUL-terminated UTF-8; a text a plug-in returns as a
 *   result is copied by the host at once and must stay valid until then.
 * - Every record the host passes begins with its size in bytes (sizeof on this
 *   ABI, set by whoever creates it); fields a later version appends are read only
 *   when the size covers them. The host objects (TStringPlugIn,
 *   TMonitorProcPlugIn) and TDemPlugIn carry no size.
 * - Pointers take 8 bytes; TDatosDibPlugIn is byte-packed, the other records have
 *   the natural layout of this ABI.
 * - The host catches C++ exceptions escaping some calls, but a crash inside a
 *   plug-in (a signal) ends the program: it cannot be caught.
 */
#ifndef ZARVO_PLUGIN_H
#define ZARVO_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The interface version that _ZarvoPlugIn_Version must return. */
#define ZARVO_PLUGIN_VERSION 4

/* Type codes of the file-type table: kind + 1000 for a writable type. */
enum {
    ZPI_TIPO_RASTER = 1,
    ZPI_TIPO_CALIBRACION = 2,
    ZPI_TIPO_DEM = 3,
    ZPI_TIPO_VECTORIAL = 6,
    ZPI_TIPO_TRACK = 8,
    ZPI_TIPO_WAYPOINTS = 9,
    ZPI_TIPO_GPS = 10,
    ZPI_ESCRIBIBLE = 1000
};

/* ---- Host objects ---- */

/* A text the plug-in hands back: call Pon_Texto(self, text) any number of times;
 * the last text counts, a null text empties it. */
typedef struct TStringPlugIn {
    void (*Pon_Texto)(struct TStringPlugIn* self, const char* texto);
    void* contexto; /* the host's; do not touch */
} TStringPlugIn;

struct TMonitorProcPlugIn;

/* Progress and cancellation of a long call. */
typedef struct TTablaMonitorPlugIn {
    /* Begins a phase of n steps. */
    void (*Inicia)(struct TMonitorProcPlugIn* self, int32_t n);
    /* Advances by n steps. */
    void (*Avanza)(struct TMonitorProcPlugIn* self, int32_t n);
    /* Does nothing. */
    void (*Reservado)(struct TMonitorProcPlugIn* self);
    /* Non-zero when the user asked to cancel. */
    uint8_t (*Cancelado)(struct TMonitorProcPlugIn* self);
} TTablaMonitorPlugIn;

typedef struct TMonitorProcPlugIn {
    const TTablaMonitorPlugIn* tabla;
} TMonitorProcPlugIn;

/* A web fetch through the host's HTTP client, filled by the plug-in. */
typedef struct TPeticionInternetPlugIn {
    int32_t size;
    /* Non-zero: download into the file `fichero`; 0: into the buffer `texto`. */
    int32_t modo_fichero;
    const char* url;
    /* A monitor the host passed in the current call, or null. */
    TMonitorProcPlugIn* monitor;
    const char* fichero;
    char* texto;
    /* Characters copied at most into `texto`, which holds one byte more. */
    int32_t max_texto;
    /* File mode, on success: the server's "filename=" value and Content-Type. */
    char nombre_servidor[100];
    char tipo_contenido[100];
    /* On failure: the error text. */
    char error[91];
} TPeticionInternetPlugIn;

/* One per open raster map; valid from the open to the close. */
typedef struct TInternetPlugIn {
    int32_t size;
    uint8_t (*Descarga)(struct TInternetPlugIn* self, TPeticionInternetPlugIn* peticion);
    void* contexto; /* the host's */
} TInternetPlugIn;

/* ---- Raster maps ---- */

#pragma pack(push, 1)
/* The handle of one open raster map (byte-packed). */
typedef struct TDatosDibPlugIn {
    int32_t size;
    void* reservado;       /* the plug-in's own pointer (0 at the open) */
    int32_t ancho;         /* set by the plug-in: width in pixels */
    int32_t alto;          /* set by the plug-in: height in pixels */
    uint8_t cargar_entero; /* set by the plug-in: the whole image may be read as one zone */
    int32_t indice;        /* the plug-in's index in the host's list; -1 when closed */
    int32_t bits_pixel;    /* set by the plug-in (0 before the open) */
    /* During _ZarvoPlugIn_Abre_Raster only: receives the display parameters as
     * "key=value" lines (cache_it, cache_dx, cache_dy, cache_quality,
     * cache_multithread, concurrent, bomba, reload, barritas, cutsburder,
     * cache_disk, pixelformat, layer_scales). */
    TStringPlugIn* parametros;
    /* During _ZarvoPlugIn_GetLocalizacion only: an int holding 10. */
    int32_t* localizacion;
    TInternetPlugIn* internet;
} TDatosDibPlugIn;
#pragma pack(pop)

/* One zone request. The plug-in either fills the bitmap (set ancho, alto, bits,
 * colores, paleta, call Crea_Bitmap, then write `pixeles`: bottom-up rows of
 * bytes_fila bytes when alto > 0, top-down when alto < 0) or writes an image
 * file and puts its path in `fichero`. */
typedef struct TDatosZonaPlugIn {
    int32_t size;
    void* destino; /* the host's bitmap; opaque */
    void (*Crea_Bitmap)(struct TDatosZonaPlugIn* self);
    int32_t ancho;
    int32_t alto;
    int32_t bits;
    int32_t colores;
    const uint32_t* paleta;
    uint8_t* pixeles;   /* set by Crea_Bitmap; null when the bitmap cannot be made */
    float nivel_origen; /* -1.0 on entry; handed back to the caller */
    int32_t bytes_fila; /* set by Crea_Bitmap */
    char fichero[512];  /* empty on entry */
} TDatosZonaPlugIn;

/* Answers of _ZarvoPlugIn_Abre_Zona. */
enum { ZPI_ZONA_FALLO = 0, ZPI_ZONA_HECHA = 1, ZPI_ZONA_VACIA = 2 };

/* An elevation-model request: the plug-in sets the two texts (a raster-grid
 * header with BYTEORDER, LAYOUT, NROWS, NCOLS, NBANDS, NBITS, BANDROWBYTES,
 * TOTALROWBYTES, ULXMAP, ULYMAP, XDIM, YDIM, NODATA, and a projection) and,
 * when asked for data, puts in `muestras` a block got from Reserva, which the
 * host frees. */
typedef struct TDemPlugIn {
    TStringPlugIn* cabecera;
    TStringPlugIn* proyeccion;
    void* muestras;
    void* (*Reserva)(uint64_t bytes); /* null when memory is short */
} TDemPlugIn;

/* One raster image being written. */
typedef struct TDatosSaveDibPlugIn {
    int32_t size;
    int32_t indice;
    int32_t ancho;
    int32_t alto; /* signed: > 0 bottom-up rows */
    int32_t bits;
    int32_t colores;
    const uint32_t* paleta; /* during Save_Raster_Create only */
    int32_t opcion1;        /* passed in and handed back */
    int32_t opcion2;
    int32_t bits_deseados; /* the plug-in may change it */
    int32_t orden_filas;   /* set by the plug-in: > 0 for bottom-up rows */
    int32_t flag;          /* set by the plug-in, handed back */
    float opcion_numero;
    const char* calibracion; /* the image's IMP calibration text, or null */
    int32_t reservado;
} TDatosSaveDibPlugIn;

/* Rows handed to _ZarvoPlugIn_Save_Raster_AddLines: rows of
 * ((ancho * bits + 31) / 32) * 4 bytes, in the row order the plug-in asked. */
typedef struct TLineasSaveDibPlugIn {
    int32_t size;
    int32_t ancho;
    int32_t filas;
    int32_t bits;
    int32_t primera;
    int32_t reservado;
    const uint8_t* pixeles;
} TLineasSaveDibPlugIn;

/* A map-download request. */
typedef struct TDatosDownloadMap {
    int32_t size;
    double lon1, lat1; /* one corner */
    double lon2, lat2; /* the opposite corner */
    double lon_centro, lat_centro;
    double escala;
    int32_t contador;
} TDatosDownloadMap;

/* ---- Vector maps ---- */

typedef struct TVectorMapPlugIn {
    int32_t size;
    const char* carpeta_programa;
    int32_t lectura;   /* 1 when opened for reading */
    int32_t escritura; /* 1 when opened for writing */
    int32_t escritura2;
    int32_t editable; /* set by the plug-in: stays open for editing after the read */
    int32_t indice;
    void* reservado; /* the plug-in's own pointer (0 at the open) */
} TVectorMapPlugIn;

/* A polyline's or a layer's attributes. */
typedef struct TPolilineaPlugIn {
    int32_t size;
    const char* simbolo;
    int32_t identificador;
    int32_t color_linea; /* 0x00BBGGRR, -1 default */
    int32_t color_relleno;
    int32_t tipo; /* low 7 bits: 0 line, 1 area, 2 and 7 further lines, 3 point */
    int32_t capa;
    const char* nombre;
    float ancho;
    const void* fuente; /* label font: float +8, float +12, int +16 of the Windows record */
    int32_t num_puntos;
    float escala1;
    float escala2;
    float atributo_real1;
    int32_t atributo16;
    int32_t atributo8;
    int32_t byte_extra; /* layer: parent layer number plus one */
    float atributo_real2;
    int32_t flags_capa;
    int32_t flag1;
    int32_t flag2;
    float rango_min; /* -9999 = none */
    float rango_max;
} TPolilineaPlugIn;

typedef struct TPuntoPlugIn {
    int32_t size;
    double x, y, z;
    double m; /* -1.0 when the host writes the point */
} TPuntoPlugIn;

typedef struct TReadVectorMapPlugIn {
    int32_t size;
    TStringPlugIn* texto;
    void* contexto;
    int32_t (*Capa)(struct TReadVectorMapPlugIn* self, const TPolilineaPlugIn* capa);
    /* The host's number for the polyline, -1 when refused. */
    int32_t (*Polilinea)(struct TReadVectorMapPlugIn* self, const TPolilineaPlugIn* polilinea);
    int32_t (*Punto)(struct TReadVectorMapPlugIn* self, int32_t polilinea, const TPuntoPlugIn* punto,
                     uint8_t ultimo);
    void* reservado;
    /* Null when the host has none. */
    int32_t (*Fin_Polilinea)(struct TReadVectorMapPlugIn* self, int32_t polilinea);
} TReadVectorMapPlugIn;

/* ---- Tracks and waypoints ---- */

typedef struct TTrackPlugIn {
    int32_t size;
    int32_t num_puntos; /* capacity hint, read with the first point */
    const char* texto1; /* the track's descriptive texts, read with the first point */
    const char* texto2;
    const char* texto3;
    int32_t numero; /* the track's number in a device's list */
} TTrackPlugIn;

typedef struct TPuntoTrackPlugIn {
    int32_t size;
    double lon, lat; /* degrees on WGS 84 */
    double altitud_baro;
    double altitud_gps;
    int64_t tiempo; /* seconds since 1970-01-01 UTC */
} TPuntoTrackPlugIn;

typedef struct TWptPlugIn {
    int32_t size;
    double lon, lat; /* degrees on WGS 84 */
    const char* nombre;
    const char* descripcion;
    const char* texto3;
} TWptPlugIn;

/* Called once per point (tracks) or per waypoint. */
typedef struct TCallbackTrackPlugIn {
    int32_t size;
    void* contexto;
    void (*Punto)(struct TCallbackTrackPlugIn* self, const TTrackPlugIn* track,
                  const TPuntoTrackPlugIn* punto);
} TCallbackTrackPlugIn;

typedef struct TCallbackWptsPlugIn {
    int32_t size;
    void* contexto;
    void (*Waypoint)(struct TCallbackWptsPlugIn* self, const TWptPlugIn* waypoint);
} TCallbackWptsPlugIn;

/* ---- GPS devices and joystick ---- */

typedef struct TGPSPlugIn {
    int32_t size;
    void* reservado; /* the plug-in's */
    int32_t puerto;
    int32_t baudios;
} TGPSPlugIn;

typedef struct TProtocolDataPlugIn {
    int32_t size;
    uint8_t puerto_serie; /* the host opens the serial port before each operation */
    uint8_t version;      /* _ZarvoPlugIn_GPS_GetVersion answers */
    uint8_t tracks;
    uint8_t reservado;
    uint8_t waypoints;
} TProtocolDataPlugIn;

/* The joystick record, 320 bytes: the program fills the size, the request and the
   zero at byte 188; the plug-in the counts (request 1) or the state (request 2).
   The axes start at byte 60, on a 4-byte boundary: the record is packed to 4. The
   reserved bytes are the plug-in's. */
#pragma pack(push, 4)
typedef struct TJoystickPlugIn {
    int32_t size;     /* +0: 320 */
    int32_t peticion; /* +4: 1 describe, 2 read */
    uint8_t reservado1[40];
    int32_t botones;         /* +48, after 1 */
    int32_t ejes;            /* +52, after 1 */
    uint32_t bits_botones;   /* +56, after 2: bit i is button i + 1 */
    double posicion_ejes[6]; /* +60 ... +100, after 2 */
    uint8_t reservado2[80];
    int32_t cero; /* +188: 0 */
    uint8_t reservado3[128];
} TJoystickPlugIn;
#pragma pack(pop)

/* ---- Entry points (exported as "_ZarvoPlugIn_<name>") ---- */

typedef int32_t (*ZPI_Version)(void); /* required; must return 4 */
typedef const char* (*ZPI_VersionStr)(void);
typedef int32_t (*ZPI_VersionPriv)(void);
typedef void (*ZPI_SetTempFolder)(const char* carpeta);
typedef uint8_t (*ZPI_Init)(int32_t* valor); /* required */
typedef void (*ZPI_Close)(void);
/* Required: "code|description|extension|..." (no empty field). */
typedef const char* (*ZPI_GetTipoArchivos)(void);

/* Required when raster types are declared: Abre_Raster, Abre_Zona, Cierra_Raster. */
typedef uint8_t (*ZPI_Abre_Raster)(const char* fichero, TDatosDibPlugIn* dib, TStringPlugIn* error);
/* The source rectangle is in image pixels, its four edges included (x from
 * izquierda to derecha, y downwards from arriba to abajo); *ancho x *alto is the
 * size wanted, which the plug-in may change. */
typedef int32_t (*ZPI_Abre_Zona)(TDatosDibPlugIn* dib, int32_t izquierda, int32_t derecha, int32_t arriba,
                                 int32_t abajo, int32_t* ancho, int32_t* alto, TDatosZonaPlugIn* zona,
                                 TStringPlugIn* error, TMonitorProcPlugIn* monitor);
typedef void (*ZPI_Cierra_Raster)(TDatosDibPlugIn* dib);
typedef uint8_t (*ZPI_GetLocalizacion)(TDatosDibPlugIn* dib, double lon, double lat, int32_t a, int32_t b,
                                       char* buffer, int32_t tamano, TStringPlugIn* error);
typedef uint8_t (*ZPI_CalculaRuta)(TDatosDibPlugIn* dib, double lon1, double lat1, double lon2, double lat2,
                                   TStringPlugIn* resultado, TStringPlugIn* error);
/* The calibration text is an IMP calibration text. */
typedef uint8_t (*ZPI_Lee_Calibracion)(const char* fichero, TStringPlugIn* calibracion, TStringPlugIn* error);
typedef uint8_t (*ZPI_Lee_DEM)(const char* fichero, TDemPlugIn* dem, TStringPlugIn* error,
                               TMonitorProcPlugIn* monitor, uint8_t leer_datos);
typedef uint8_t (*ZPI_Save_Raster_Create)(const char* fichero, TDatosSaveDibPlugIn* datos,
                                          TStringPlugIn* error);
typedef uint8_t (*ZPI_Save_Raster_AddLines)(TDatosSaveDibPlugIn* datos, TLineasSaveDibPlugIn* lineas,
                                            TMonitorProcPlugIn* monitor, TStringPlugIn* error);
typedef uint8_t (*ZPI_Save_Raster_Close)(TDatosSaveDibPlugIn* datos, uint8_t fallo,
                                         TMonitorProcPlugIn* monitor, TStringPlugIn* error);
typedef uint8_t (*ZPI_Download_Map)(const char* texto_a, TDatosDownloadMap* peticion, const char* texto_b,
                                    TStringPlugIn* resultado1, TStringPlugIn* error,
                                    TMonitorProcPlugIn* monitor, TStringPlugIn* resultado2);

/* Track text / waypoint text: the program's own TRK / WPT text formats. */
typedef uint8_t (*ZPI_Read_Track)(const char* fichero, TStringPlugIn* texto, TStringPlugIn* error);
typedef uint8_t (*ZPI_Read_Track2)(const char* fichero, TCallbackTrackPlugIn* lector, TStringPlugIn* error);
typedef uint8_t (*ZPI_Read_Wpts)(const char* fichero, TStringPlugIn* texto, TStringPlugIn* error);
typedef uint8_t (*ZPI_Read_Wpts2)(const char* fichero, TCallbackWptsPlugIn* lector, TStringPlugIn* error);

typedef uint8_t (*ZPI_Open_Vector_Map)(const char* fichero, TVectorMapPlugIn* mapa, TStringPlugIn* error);
typedef uint8_t (*ZPI_Read_Vector_Map3)(TVectorMapPlugIn* mapa, TReadVectorMapPlugIn* lector,
                                        TStringPlugIn* error, TMonitorProcPlugIn* monitor);
typedef uint8_t (*ZPI_Close_Vector_Map)(TVectorMapPlugIn* mapa, TStringPlugIn* error);
typedef uint8_t (*ZPI_Add_Layer)(TVectorMapPlugIn* mapa, TPolilineaPlugIn* capa, TStringPlugIn* error);
typedef uint8_t (*ZPI_Add_Poliline_Vector_Map)(TVectorMapPlugIn* mapa, TPolilineaPlugIn* polilinea, int32_t n,
                                               TPuntoPlugIn* puntos, TStringPlugIn* error);
typedef uint8_t (*ZPI_Delete_Poliline_Vector_Map)(TVectorMapPlugIn* mapa, int32_t identificador,
                                                  TStringPlugIn* error);

typedef void (*ZPI_GPS_GetProtocolData)(const char* protocolo, TProtocolDataPlugIn* datos);
typedef uint8_t (*ZPI_GPS_Open)(const char* protocolo, TGPSPlugIn* gps, TStringPlugIn* error);
typedef void (*ZPI_GPS_Close)(TGPSPlugIn* gps);
typedef uint8_t (*ZPI_GPS_GetVersion)(TGPSPlugIn* gps, TStringPlugIn* version, TStringPlugIn* error);
typedef uint8_t (*ZPI_GPS_GetTrackList)(TGPSPlugIn* gps, TCallbackTrackPlugIn* lector,
                                        TMonitorProcPlugIn* monitor, TStringPlugIn* error);
typedef uint8_t (*ZPI_GPS_DownloadTrack)(TGPSPlugIn* gps, int32_t numero, TCallbackTrackPlugIn* lector,
                                         TMonitorProcPlugIn* monitor, TStringPlugIn* error);
typedef uint8_t (*ZPI_GPS_DownloadWpts)(TGPSPlugIn* gps, TCallbackWptsPlugIn* lector,
                                        TMonitorProcPlugIn* monitor, TStringPlugIn* error);
typedef uint8_t (*ZPI_GetJoystickState)(TJoystickPlugIn* joystick, TStringPlugIn* error);

#ifdef __cplusplus
}
#endif

#endif /* ZARVO_PLUGIN_H */
