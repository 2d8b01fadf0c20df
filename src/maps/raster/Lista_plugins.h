#pragma once
// The map plug-ins: TFormatMapaPlugIn is one loaded library with the file types it
// declares and its entry points; TListaMapasPlugIn, the program's one list, finds
// the plug-in of a file by its extension and carries each request across the
// interface of plugins/ZarvoPlugIn.h.
//
// The list is locked. Its entries are shared: an open raster map, vector map or
// image being written holds its plug-in, so that a removal or a replacement only
// unloads the library when the last such handle lets it go.

#include "base/Nom_fitx.h"
#include "data/Elemento_gps.h"
#include "maps/raster/Objetos_plugin.h"
#include "maps/raster/plugins/ZarvoPlugIn.h"
#include "platform/plugins/Biblioteca_dinamica.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

class TDibIG;
class TDibujoVectorial;
class TMonitorProc;
class TPuntoCoord;
class TVecDatosSubtipo;
template <class T> class Vector;

// One file type a plug-in declares.
struct TTipotFitxPlugIn {
    int32_t tipo = 0; // code modulo 1000
    DString descripcion;
    DString extension;
    bool escribible = false; // code / 1000 == 1
};

// The types of a file-type table ("code|description|extension|..."): empty fields
// are dropped, fields are read by threes, a code that is not a number is 0.
std::vector<TTipotFitxPlugIn> Lee_Tipos_Archivos(const char* tabla);

// The entry points, in the order of their names in Nombre_Entrada.
enum class TEntradaPlugIn {
    Version,
    VersionStr,
    VersionPriv,
    SetTempFolder,
    Init,
    Close,
    GetTipoArchivos,
    Abre_Raster,
    Abre_Zona,
    Cierra_Raster,
    GetLocalizacion,
    CalculaRuta,
    Lee_Calibracion,
    Lee_DEM,
    Read_Track,
    Read_Track2,
    Read_Wpts,
    Read_Wpts2,
    Read_Vector_Map3,
    Open_Vector_Map,
    Add_Layer,
    Add_Poliline_Vector_Map,
    Delete_Poliline_Vector_Map,
    Close_Vector_Map,
    Download_Map,
    Save_Raster_Create,
    Save_Raster_AddLines,
    Save_Raster_Close,
    GetJoystickState,
    GPS_GetProtocolData,
    GPS_Open,
    GPS_Close,
    GPS_GetVersion,
    GPS_GetTrackList,
    GPS_DownloadTrack,
    GPS_DownloadWpts,
    Num
};
// "_ZarvoPlugIn_" followed by the entry's name.
const char* Nombre_Entrada(TEntradaPlugIn e);

class TFormatMapaPlugIn : public TElementoGPS {
public:
    // The kinds in the order of the type lists.
    static constexpr std::array<int32_t, 8> Tipos = {2, 1, 3, 6, 7, 8, 9, 10};

    TFormatMapaPlugIn();
    // Closes a plug-in that loaded completely and frees the library.
    ~TFormatMapaPlugIn() override;

    // Loads the library at ruta and checks its interface; false with the text of
    // the step that failed (the library is then freed without _ZarvoPlugIn_Close).
    bool Carga(const char* ruta, DString& error);
    // _ZarvoPlugIn_Close when present, then frees the library.
    void Descarga();
    // The entry point of that name (or without its leading "_"), or null.
    void* Busca_Funcion(const char* nombre) const;

    template <class F> F Funcion(TEntradaPlugIn e) const
    {
        return reinterpret_cast<F>(funciones_[size_t(e)]);
    }
    bool Tiene(TEntradaPlugIn e) const { return funciones_[size_t(e)] != nullptr; }
    // The types of one kind (1 raster, 2 calibration, ...); empty for other kinds.
    const std::vector<TTipotFitxPlugIn>& Tipos_De(int32_t tipo) const;
    // The first type of that kind whose extension is the file's; with escribible
    // only writable ones.
    const TTipotFitxPlugIn* Declara(int32_t tipo, const TStringNomFitx& fichero,
                                    bool escribible = false) const;

    void Retorna_Nombre(DString& texto) override { texto = nombre; }

    DString nombre; // file name without folder
    DString ruta;
    DString version;
    int32_t version_priv = 0;
    int32_t valor_init = 0;

private:
    std::array<std::vector<TTipotFitxPlugIn>, Tipos.size()> tipos_;
    std::array<void*, size_t(TEntradaPlugIn::Num)> funciones_{};
    plugins::Biblioteca biblioteca_;
    bool iniciado_ = false;
};

using TPlugInMapa = std::shared_ptr<TFormatMapaPlugIn>;

// The handle of one raster map open in a plug-in: the record the plug-in sees and
// the plug-in it belongs to.
struct TManejadorRasterPlugIn {
    TManejadorRasterPlugIn();
    TDatosDibPlugIn datos;
    TPlugInMapa plugin;
};

// One raster image being written through a plug-in.
struct TEscrituraRasterPlugIn {
    TEscrituraRasterPlugIn();
    TDatosSaveDibPlugIn datos;
    TPlugInMapa plugin;
};

// One vector map open in a plug-in.
struct TManejadorVectorialPlugIn {
    TManejadorVectorialPlugIn();
    TVectorMapPlugIn datos;
    TPlugInMapa plugin;
};

class TListaMapasPlugIn : public TElementoGPS {
public:
    static constexpr const char* Sin_PlugIn = "There is No plugIn for this extension";

    TListaMapasPlugIn();
    ~TListaMapasPlugIn() override;

    // --- The list (Lista_plugins.cpp) ---
    // Empties the list, then loads every "ZarvoPlugIn_*.so" of the folder, of its
    // "plugins" subfolder and of the subfolders of that (names beginning with "."
    // skipped); then those of the folder of the program's own plug-ins and of its
    // subfolders, but for names already loaded. One line per failure in errores.
    void Carga_PlugIns(DString& errores, const DString& carpeta, const DString& propios = DString());
    // Appends the library at ruta; its index, or -1 with the error.
    int Carga_PlugIn(const char* ruta, DString& error);
    void Descarga_Todos();
    // Takes the plug-in out of the list; it unloads when no handle holds it.
    void Quita(const TPlugInMapa& plugin);
    int Busca_PlugIn(const char* nombre) const;
    TPlugInMapa PlugIn(int indice) const;
    std::vector<TPlugInMapa> PlugIns() const;
    bool Hay_PlugIns() const;
    // The first plug-in in list order declaring the file's extension with that kind.
    int Indice_Tipo(int32_t tipo, const TStringNomFitx& fichero, bool escribible = false) const;
    TPlugInMapa PlugIn_Tipo(int32_t tipo, const TStringNomFitx& fichero, bool escribible = false) const;
    int Indice_Calibracion(const TStringNomFitx& f) const { return Indice_Tipo(ZPI_TIPO_CALIBRACION, f); }
    int Indice_Raster(const TStringNomFitx& f, bool escribible) const
    {
        return Indice_Tipo(ZPI_TIPO_RASTER, f, escribible);
    }
    int Indice_DEM(const TStringNomFitx& f) const { return Indice_Tipo(ZPI_TIPO_DEM, f); }
    int Indice_Track(const TStringNomFitx& f) const { return Indice_Tipo(ZPI_TIPO_TRACK, f); }
    int Indice_Waypoints(const TStringNomFitx& f) const { return Indice_Tipo(ZPI_TIPO_WAYPOINTS, f); }
    int Indice_Vectorial(const TStringNomFitx& f) const { return Indice_Tipo(ZPI_TIPO_VECTORIAL, f); }
    bool Es_Formato_Calibracion(const TStringNomFitx& f) const { return Indice_Calibracion(f) >= 0; }
    bool Es_Formato_Raster(const TStringNomFitx& f, bool escribible = false) const
    {
        return Indice_Raster(f, escribible) >= 0;
    }
    bool Es_Formato_DEM(const TStringNomFitx& f) const { return Indice_DEM(f) >= 0; }
    bool Es_Formato_Track(const TStringNomFitx& f) const { return Indice_Track(f) >= 0; }
    bool Es_Formato_Waypoints(const TStringNomFitx& f) const { return Indice_Waypoints(f) >= 0; }
    bool Es_Formato_Vectorial(const TStringNomFitx& f) const { return Indice_Vectorial(f) >= 0; }
    // One file-dialog filter and subtype per type of that kind (only writable
    // raster types when asked; vector types whose extension the subtypes already
    // have are left out).
    void Anyade_Filtros(int32_t tipo, TVecDatosSubtipo& subtipos, DString& filtro,
                        bool solo_escribibles = false) const;
    // "description|key" of every GPS protocol type.
    void Lista_Protocolos_GPS(std::vector<DString>& protocolos) const;
    // The first plug-in with a GPS protocol of that key (case counts).
    TPlugInMapa Busca_PlugIn_GPS(const char* clave) const;
    // Every file name followed by ",\r\n".
    DString Lista_Nombres() const;

    // --- Raster maps, calibrations, elevation models (Lista_plugins_raster.cpp) ---
    bool Abre_Raster(const char* nombre, TManejadorRasterPlugIn& h, TAdvancedDatosDibPlugIn& parametros,
                     DString& error);
    // Answer 2 of the plug-in gives a light grey 10 x 10 image. A zone answered
    // with a file is loaded; the file is moved to ruta_guardar or deleted only
    // when it lies in the temporary folder.
    bool Abre_Zona(TManejadorRasterPlugIn& h, const TRect& origen, int32_t& ancho, int32_t& alto, TDibIG* dib,
                   TMonitorProc* monitor, DString& error, double& nivel_origen, const DString* ruta_guardar,
                   bool& guardado);
    void Cierra_Raster(TManejadorRasterPlugIn& h);
    bool Coords_a_Geocode(TManejadorRasterPlugIn& h, double lon, double lat, DString& resultado);
    bool Calcula_Ruta(TManejadorRasterPlugIn& h, double lon1, double lat1, double lon2, double lat2,
                      DString& resultado);
    bool Lee_Calibracion(const char* nombre, DString& calibracion, DString& error);
    // The header and projection texts; with leer_datos the samples (bytes long),
    // freed with std::free.
    bool Lee_DEM(const char* nombre, DString& cabecera, DString& proyeccion, void*& muestras, uint64_t& bytes,
                 DString& error, bool leer_datos, TMonitorProc* monitor);
    bool Guarda_Raster_Crea(const char* nombre, TEscrituraRasterPlugIn& e, DString& error);
    bool Guarda_Raster_Lineas(TEscrituraRasterPlugIn& e, const TDibIG& lineas, DString& error,
                              TMonitorProc* monitor);
    bool Guarda_Raster_Cierra(TEscrituraRasterPlugIn& e, bool fallo, DString& error, TMonitorProc* monitor);
    bool Guarda_Imagen(const TDibIG& dib, const char* nombre, DString& error, TMonitorProc* monitor);
    bool Descarga_Mapa(const char* plugin, const char* texto_a, TDatosDownloadMap& peticion,
                       const char* texto_b, DString& resultado1, TMonitorProc* monitor, DString& error,
                       DString& resultado2);

    // --- Plug-in updates (Lista_plugins_actualiza.cpp) ---
    // Asks the user (once per run, through the installed question) whether a
    // plug-in that asked to be downloaded again may be; only then updates it.
    using TPregunta = bool (*)(const char* plugin);
    void Pon_Pregunta_Actualizacion(TPregunta pregunta);
    void Pide_Actualizacion(const DString& plugin);
    // Replaces the plug-in by the signed archive of the download folder unless its
    // release already fits (comprobar: must equal the required one).
    bool Actualiza_PlugIn(const char* plugin, int32_t requerida, TMonitorProc* monitor, DString& error,
                          bool comprobar);
    // The maker's plug-in folder on the web (ending in "/download/plugins/") and the
    // PEM public key its archives are signed with; without them nothing is fetched.
    void Pon_Servicio_Descarga(const DString& carpeta_url, const DString& fichero_clave);

    // --- Tracks, waypoints, vector maps, GPS, joystick (Lista_plugins_ficheros.cpp) ---
    bool Lee_Track(const char* nombre, DString& texto, DString& error, TCallbackTrackPlugIn* lector);
    bool Lee_Waypoints(const char* nombre, DString& texto, DString& error, TCallbackWptsPlugIn* lector);
    bool Abre_Vectorial(const char* nombre, TManejadorVectorialPlugIn& h, DString& error);
    bool Lee_Vectorial(TManejadorVectorialPlugIn& h, TReadVectorMapPlugIn* lector, DString& error,
                       TMonitorProc* monitor);
    bool Cierra_Vectorial(TManejadorVectorialPlugIn& h, DString& error);
    bool Anyade_Capa(TManejadorVectorialPlugIn& h, TPolilineaPlugIn& capa, DString& error);
    bool Anyade_Polilinea(TManejadorVectorialPlugIn& h, TPolilineaPlugIn& polilinea, int32_t n,
                          TPuntoPlugIn* puntos, DString& error);
    bool Borra_Polilinea(TManejadorVectorialPlugIn& h, int32_t identificador, DString& error);
    // The extent of a vector map's points in its own projection.
    bool Extremos_Vectorial(const char* nombre, double& min_x, double& min_y, double& max_x, double& max_y,
                            DString& error, TMonitorProc* monitor);
    // The drawing's layers and polylines into a new file of a plug-in vector type.
    bool Guarda_Dibujo_Vectorial(const char* nombre, const TDibujoVectorial& dibujo, DString& error,
                                 TMonitorProc* monitor);
    bool GPS_Abre(const TPlugInMapa& p, const char* clave, TGPSPlugIn* gps, DString& error);
    void GPS_Cierra(const TPlugInMapa& p, TGPSPlugIn* gps);
    bool GPS_Version(const TPlugInMapa& p, TGPSPlugIn* gps, DString& version, DString& error);
    bool GPS_Lista_Tracks(const TPlugInMapa& p, TGPSPlugIn* gps, TCallbackTrackPlugIn* lector,
                          TMonitorProc* monitor, DString& error);
    bool GPS_Descarga_Track(const TPlugInMapa& p, TGPSPlugIn* gps, int32_t numero,
                            TCallbackTrackPlugIn* lector, TMonitorProc* monitor, DString& error);
    bool GPS_Descarga_Waypoints(const TPlugInMapa& p, TGPSPlugIn* gps, TCallbackWptsPlugIn* lector,
                                TMonitorProc* monitor, DString& error);
    bool Estado_Joystick(TJoystickPlugIn& joystick, DString& error);

    // --- Data tree ---
    void Retorna_Nombre(DString& texto) override { texto = "PlugIns"; }
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override;

private:
    int Anyade(TPlugInMapa p);

    mutable std::recursive_mutex bloqueo_;
    std::vector<TPlugInMapa> lista_;
    TPlugInMapa joystick_;
    TPregunta pregunta_ = nullptr;
    DString carpeta_url_, fichero_clave_;
    // 0 not asked yet, 1 allowed, -1 refused.
    int respuesta_actualizacion_ = 0;
};

// The program's list of map plug-ins.
TListaMapasPlugIn& ListaMapasPlugIn();
// A polyline and layer record with the defaults a plug-in expects for unset fields.
TPolilineaPlugIn Registro_Polilinea_PlugIn();

class TLectorFicherosPlugIn;
// The list's track and waypoint readers, for the tracks and waypoint sets.
TLectorFicherosPlugIn& Lector_Ficheros_PlugIn();
