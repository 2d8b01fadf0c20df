// Opening data files into the document: any file by the element type of its
// extension, tracks, waypoint files, elevation models, GPX sessions and workspace
// profiles.

#include "app/view/Visor_zarvogps_comun.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Perfil.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Sesion_gpx_kml.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Procesos_lentos.h"
#include "coords/Punto_proy.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "data/Ruta.h"
#include "platform/gdal/Gdal_raster.h"
#include "tracks/Vol_gps.h"

#include <exception>
#include <fstream>
#include <string>
#include <strings.h>
#include <memory>

namespace {

// Lines of the general language section: the wait text of reading a file, the
// caption of the messages.
constexpr int Linea_Leyendo = 82;
constexpr int Linea_Titulo = 1;
// The title of the elevation-model file dialog (menu section).
constexpr int Linea_Abrir_Relieve = 62;
// Data kind of the elevation-model file dialog.
constexpr int Tipo_Dialogo_Relieves = 14;
constexpr int Tipo_Sesion = 19;
constexpr int Tipo_Grupo_Fotos = 35;
// No element type opens files of the extension.
constexpr int Tipo_Desconocido = -1;
constexpr double Margen_Zoom_Metros = 100;
// How many lines of a text are looked at to tell an OpenAir file.
constexpr int Lineas_Sondeo_OpenAir = 50;


// The reading of a session as a slow task.
struct TTareaSesion {
    TDatosLeeXML* datos;
};

// A ".txt" file is a map when it holds OpenAir airspaces: among its first lines,
// past blanks and "*" comments, an airspace class record ("AC") followed by its name
// or its first point ("AN", "DP"). Other texts have no kind of their own.
bool Es_Texto_OpenAir(const TStringNomFitx& fichero)
{
    if (!fichero.Es_Extension("TXT")) return false;
    std::ifstream f(fichero.Ruta_Sistema().c_str());
    bool clase = false;
    std::string linea;
    for (int n = 0; n < Lineas_Sondeo_OpenAir && std::getline(f, linea); n++) {
        const size_t i = linea.find_first_not_of(" \t\r");
        if (i == std::string::npos || linea[i] == '*') continue;
        const std::string clave = linea.substr(i, 3);
        auto es = [&clave](const char* c) { return strncasecmp(clave.c_str(), c, 3) == 0; };
        if (es("AC ")) clase = true;
        else if (clase && (es("AN ") || es("DP "))) return true;
        else if (!clase) return false;
    }
    return false;
}

// A TIFF of one band of 16 bits or more a sample, without a colour table, holds
// heights, not colours: such a GeoTIFF (an SRTM or Copernicus tile, what
// gdal_translate writes) opens as an elevation model; a chart takes 8-bit samples only.
bool Es_Tiff_Elevacion(const TStringNomFitx& fichero)
{
    if (!fichero.Es_Extension("TIF") && !fichero.Es_Extension("TIFF")) return false;
    gdal::Info_Raster info;
    std::string error;
    return gdal::Lee_Info_Tiff(fichero.Ruta_Sistema().c_str(), info, error) && info.bandas == 1 && !info.paleta &&
           info.bits >= 16;
}

bool Lee_Sesion(void* p, DString& error, TMonitorProc* monitor)
{
    TDatosLeeXML& d = *static_cast<TTareaSesion*>(p)->datos;
    // Each track read leaves its flight analysis to its first reader.
    const TVolGPS::TDiferirAnalisis diferir;
    return Lee_Sesion_Datos(d.Fichero, d.Elementos, error, monitor);
}

} // namespace

const char* Titulo_Mensajes()
{
    return IdiomaGPS.Texto(Linea_Titulo);
}

TElementoGPS* TVisor_ZarvoGPS_Comun::Abre_Archivo(const TStringNomFitx& fichero, bool hilo_carga, void*,
                                                  TMonitorProc* monitor, const char* opcion)
{
    Para_Render_Lupa();
    Guarda_Carpeta_Reciente(fichero.c_str());
    switch (Es_Tiff_Elevacion(fichero) ? Tipo_Relieve : Tipo_Elemento_Extension(fichero.c_str())) {
    // A zone file opens as a chart whose vector part is the zone.
    case Tipo_Zona_Mapa:
    case Tipo_Mapa: {
        TStringNomFitx nombre(fichero);
        return Abre_Mapa(nombre, hilo_carga ? 2 : 1, monitor == nullptr, monitor);
    }
    case Tipo_Balizas:
        return Abre_Balizas(fichero);
    case Tipo_Ruta:
        return Visor->Abre_Ruta(fichero.c_str());
    case Tipo_Sesion:
        Abre_Sesion(fichero, true);
        return nullptr;
    case Tipo_Track:
        return Anyadir_Vuelo_GPS(fichero, monitor);
    case Tipo_Relieve: {
        TInterfazRelieve* relieve = Anyadir_Relieve(fichero, true, opcion);
        Reencuadra(false, relieve);
        return relieve;
    }
    // A photo opens as a group of its own.
    case Tipo_Foto:
    case Tipo_Grupo_Fotos: {
        DString error;
        TElementoGPS* grupo = Visor->Abre_Fotos(fichero.c_str(), error);
        if (grupo) Reencuadra(false, grupo);
        return grupo;
    }
    case Tipo_Desconocido: {
        if (Es_Texto_OpenAir(fichero)) {
            TStringNomFitx nombre(fichero);
            return Abre_Mapa(nombre, hilo_carga ? 2 : 1, monitor == nullptr, monitor);
        }
        DString error("Unknown file format: ");
        error << fichero;
        Visor->Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
        return nullptr;
    }
    default:
        return nullptr;
    }
}

TVolGPS* TVisor_ZarvoGPS_Comun::Anyadir_Vuelo_GPS(const TStringNomFitx& fichero, TMonitorProc* monitor)
{
    try {
        auto vol = std::make_unique<TVolGPS>(&Visor->Vuelos);
        DString error;
        bool leido;
        if (monitor) {
            leido = vol->Abre_Ex(fichero, error, monitor, 2, nullptr);
        } else {
            leido = Abre_Elemento(*vol, fichero.c_str(), error);
            if (!error.Es_Vacia()) Visor->Mensaje(error.c_str(), Titulo_Mensajes(), leido ? Estilo_Aviso : Estilo_Error, 0);
        }
        if (!leido || !Anyadir_Track(vol.get())) return nullptr;
        return vol.release();
    } catch (...) {
        Visor->Mensaje("Undef.Error in TVisor_ZarvoGPS_Comun::Anyadir_Vuelo_GPS", Titulo_Mensajes(), Estilo_Error, 0);
        return nullptr;
    }
}

bool TVisor_ZarvoGPS_Comun::Anyadir_Track(TVolGPS* vol)
{
    Acaba_Edicion_Track();
    if (Visor->Vuelos.Busca(vol->fichero.c_str()) >= 0) return false;
    Visor->Vuelos.Anyadir(vol, -1);
    Reencuadra_Abierto(vol);
    return true;
}

TBalizas* TVisor_ZarvoGPS_Comun::Abre_Balizas(const TStringNomFitx& fichero)
{
    Para_Render_Lupa();
    TVecBalizas& ficheros = Visor->Balizas;
    const bool multiples = Config_Base().Multiples_WaypointFiles;
    if (multiples && ficheros.Busca_Nombre(fichero.c_str()) >= 0) return nullptr;
    auto nuevas = std::make_unique<TBalizas>(&ficheros);
    DString error;
    const bool leido = Abre_Elemento(*nuevas, fichero.c_str(), error);
    // A read that refused lines says which, as a warning.
    if (!error.Es_Vacia()) Visor->Mensaje(error.c_str(), Titulo_Mensajes(), leido ? Estilo_Aviso : Estilo_Error, 0);
    TBalizas* resultado = nullptr;
    if (multiples) {
        if (!leido || !Visor->Anyadir_Balizas(nuevas.get())) return nullptr;
        resultado = nuevas.release();
    } else {
        // The active file is replaced only by a file that could be read, so that a
        // failed read leaves its waypoints as they were.
        if (!leido && nuevas->Num_Balizas() == 0) return nullptr;
        TBalizas* activas = Visor->Balizas_Activas();
        if (!Pregunta_Guardar_Elemento(*activas, true)) return nullptr;
        activas->Vacia();
        activas->Intercambia_Listas(*nuevas);
        activas->fichero = nuevas->fichero;
        activas->extension = nuevas->extension;
        activas->fichero_simple = nuevas->fichero_simple;
        activas->origen_ozi = nuevas->origen_ozi;
        activas->contenedor = std::move(nuevas->contenedor);
        activas->Marca_Guardado();
        resultado = activas;
    }
    Reencuadra_Abierto(resultado);
    return resultado;
}

TInterfazRelieve* TVisor_ZarvoGPS_Comun::Anyadir_Relieve(const TStringNomFitx& fichero, bool muestra_errores,
                                                         const char* opcion)
{
    DString error;
    TInterfazRelieve* relieve = Visor->Abre_Relieve(fichero.c_str(), error, muestra_errores, opcion);
    if (!relieve) {
        if (muestra_errores && !error.Es_Vacia()) Visor->Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
        return nullptr;
    }
    if (auto* chart = dynamic_cast<TInterfazMapa*>(relieve->Chart())) chart->Pon_Contexto(IDC_Vista);
    return relieve;
}

bool TVisor_ZarvoGPS_Comun::Anyadir_Relieves_Dialogo(TPintorMiniatura* pintor)
{
    DString nombre;
    Vector<DString> ficheros(10, 10);
    bool zoom = false;
    if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Relieves, nombre, 1, IdiomaMenu.Texto(Linea_Abrir_Relieve), &ficheros,
                                 pintor, &zoom))
        return false;
    TRectCoord extension;
    for (int i = ficheros.Primero(); i < ficheros.Num(); i++) {
        if (!ficheros.Existe(i)) continue;
        TInterfazRelieve* relieve = Anyadir_Relieve(TStringNomFitx(ficheros[i]), true, nullptr);
        if (!relieve) return false;
        TRectCoord r;
        if (relieve->Calcula_Extension(r)) extension.Incluye_Rect(r);
    }
    if (zoom && extension.Es_Valido()) Zoom_A_Rect(extension, Margen_Zoom_Metros);
    return true;
}

bool TVisor_ZarvoGPS_Comun::Abre_Sesion(const TStringNomFitx& fichero, bool muestra_errores)
{
    Para_Render_Lupa();
    DString error;
    if (!fichero.Es_Extension("GPX") && !fichero.Es_Extension("KMZ") && !fichero.Es_Extension("KML")) {
        // The profile is read before anything is closed, so that one that cannot be
        // read leaves the open data as they are.
        TPerfil perfil;
        if (!perfil.Lee(fichero, error)) {
            if (muestra_errores && !error.Es_Vacia()) Visor->Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
            return false;
        }
        if (!Cierra_Todo(false)) return false;
        return Abre_Contenido_Perfil(perfil);
    }
    TDatosLeeXML datos;
    datos.Fichero = fichero;
    TTareaSesion tarea{&datos};
    const DString espera = Formatea_Seguro(IdiomaGPS.Texto(Linea_Leyendo), {fichero.c_str()});
    if (!Ejecuta_Proceso_Lento(Lee_Sesion, &tarea, error, espera.c_str(), Titulo_Mensajes(), true, true, false)) {
        if (muestra_errores && !error.Es_Vacia()) Visor->Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
        return false;
    }
    // A read that refused placemarks or points says which, as a warning.
    if (muestra_errores && !error.Es_Vacia()) Visor->Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Aviso, 0);
    VectorP<TElementoGPS>& elementos = datos.Elementos;
    const bool uno = elementos.Num() == 1;
    bool adoptado = false;
    while (elementos.Num() > 0) {
        TElementoGPS* e = &elementos[elementos.Primero()];
        elementos.Quita(elementos.Primero());
        // The only element of the file is that file; one of several is saved
        // under a name of its own, so that saving it loses nothing of the others.
        if (uno) {
            e->fichero = fichero;
            e->Pon_Flag(Flag_Nuevo, false);
        } else {
            e->Pon_Flag(Flag_Nuevo, true);
        }
        if (Visor->Adopta_Elemento(e))
            adoptado = true;
        else
            delete e;
    }
    if (adoptado) Reencuadra_Abierto(nullptr);
    return true;
}
