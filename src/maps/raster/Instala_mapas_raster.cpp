#include "maps/raster/Instala_mapas_raster.h"

#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_mapas_raster.h"
#include "data/Lector_plugins.h"
#include "maps/raster/Cache_celdas_general.h"
#include "maps/raster/Cache_disco_raster.h"
#include "maps/raster/Cjto_charts.h"
#include "maps/raster/Conversion_mapas.h"
#include "maps/raster/Indice_mapas.h"
#include "maps/raster/Lista_plugins.h"
#include "maps/raster/Unifica_mapas.h"
#include "maps/raster/Mapa.h"
#include "maps/raster/Visor_cache.h"
#include "maps/raster/Visor_ecw.h"
#include "maps/raster/Visor_gdal.h"
#include "maps/raster/Visor_plugin.h"
#include "maps/raster/Visor_rmap.h"
#include "maps/raster/Wms.h"

#include <algorithm>

namespace {

TInterfazCjtoCharts* Crea_Cjto_Charts(TElementoGPS* padre)
{
    return new TCjtoCharts(padre);
}

TInterfazMapa* Crea_Mapa(TElementoGPS* padre)
{
    return new TMapa(padre);
}

bool Es_Grande(const char* nombre)
{
    int32_t ancho = 0, alto = 0;
    return Lee_Tamano_Imagen(nombre, ancho, alto) && std::max(ancho, alto) >= 2000;
}

// A plug-in's raster types are its own. The own tiled files have their viewer. Large TIFF, JPEG and PNG images are read
// by tiles through the cached viewer; small ones are left to the bitmap, which
// loads them whole. JPEG 2000 images always have a viewer: the cached one when
// they are large, their own (which the bitmap loads whole) when small.
std::unique_ptr<TVisorGrandesBitmaps> Crea_Visor(const char* nombre)
{
    if (auto visor = Crea_Visor_PlugIn(nombre)) return visor;
    const TStringNomFitx n(nombre);
    if (n.Es_Extension("RMAP") || n.Es_Extension("VDEM")) return Crea_Visor_RMAP(nombre);
    if (n.Es_Extension("JP2")) {
        if (!Es_Grande(nombre)) return std::make_unique<TVisorECW>();
        return std::make_unique<TVisorZarvoGPSFormat_Cache>(std::make_unique<TVisorECW>(),
                                                            TVisorZarvoGPSFormat_Cache::TOpciones{});
    }
    bool plana = false;
    for (const char* ext : {"TIF", "TIFF", "JPG", "JPEG", "PNG"}) plana = plana || n.Es_Extension(ext);
    if (!plana || !Es_Grande(nombre)) return nullptr;
    return std::make_unique<TVisorZarvoGPSFormat_Cache>(std::make_unique<TVisorGDAL>(),
                                                        TVisorZarvoGPSFormat_Cache::TOpciones{});
}

const TImagenesPlugIn Imagenes_PlugIn = {
    [](const char* nombre, int32_t& ancho, int32_t& alto, int& bits) {
        TVisorPlugInRasters visor;
        DString error;
        if (!ListaMapasPlugIn().Es_Formato_Raster(nombre) || !visor.Abre(nombre, error, 0)) return false;
        ancho = visor.ancho;
        alto = visor.alto;
        bits = visor.Bits_Pixel();
        return true;
    },
    [](const char* nombre) { return ListaMapasPlugIn().Es_Formato_Raster(TStringNomFitx(nombre), true); },
    [](const TDibIG& dib, const char* nombre, DString& error, TMonitorProc* monitor) {
        return ListaMapasPlugIn().Guarda_Imagen(dib, nombre, error, monitor);
    }};

// Charts for raster, calibration and vector types, tracks and waypoint files.
int Tipo_Elemento_PlugIn(const char* fichero)
{
    const TListaMapasPlugIn& l = ListaMapasPlugIn();
    if (l.Es_Formato_Raster(fichero) || l.Es_Formato_Calibracion(fichero) || l.Es_Formato_Vectorial(fichero))
        return 8;
    if (l.Es_Formato_Track(fichero)) return 0;
    if (l.Es_Formato_Waypoints(fichero)) return 3;
    return -1;
}

TInterfazIndiceMapas* Crea_Indice_Mapas()
{
    return new TIndiceMapas();
}

} // namespace

void Instala_Mapas_Raster()
{
    // The plug-in list is made first so that it outlives the tile caches, whose
    // viewers may hold its plug-ins; the caches live to the end of the program.
    ListaMapasPlugIn();
    Cache_General();
    Cache_Disco();
    TDibIGformat::Instala_Fabrica_Visores(Crea_Visor);
    TDibIGformat::Instala_Imagenes_PlugIn(&Imagenes_PlugIn);
    Instala_Lector_PlugIns(&Lector_Ficheros_PlugIn());
    Instala_Tipo_Elemento_PlugIn(Tipo_Elemento_PlugIn);
    TFabricaMapasRaster fabrica;
    fabrica.Crea_Cjto_Charts = Crea_Cjto_Charts;
    fabrica.Crea_Mapa = Crea_Mapa;
    fabrica.Crea_Indice_Mapas = Crea_Indice_Mapas;
    fabrica.Conecta_WMS = Conecta_WMS;
    fabrica.Convierte_Mapas = Convierte_Mapas;
    fabrica.Unifica_Mapas = Unifica_Mapas;
    Instala_Fabrica_Mapas_Raster(fabrica);
}
