/*
 * Turns the viewer's calls into calls on the plug-in list, all reads going through one handle.
 * Abre fills that handle and the plug-in's parameters, which later decide whether zone reads are
 * serialised, which layer scales are reported and how a cache is set up. Writing is a separate
 * path with its own state: Crea_Fichero starts it, Anyade_Lineas feeds it and Cierra_Fichero ends
 * it.
 */
#include "maps/raster/Visor_plugin.h"

#include "app/view/Servicio_mapas_vectoriales.h"
#include "base/Matrix3.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"

#include <algorithm>

TVisorPlugInRasters::~TVisorPlugInRasters()
{
    Cierra();
}

void TVisorPlugInRasters::Cierra()
{
    // The handle holds a plain pointer to the internet_ object, so the raster is closed while that
    // object still exists.
    ListaMapasPlugIn().Cierra_Raster(handle_);
    internet_.reset();
    handle_.datos.internet = nullptr;
    abierto_ = false;
}

bool TVisorPlugInRasters::Abre(const char* nombre, DString& error, uint8_t)
{
    // A second open succeeds without looking at the name, which Crea_Visor_PlugIn relies on;
    // another file needs Cierra first.
    if (abierto_) return true;
    handle_.datos.bits_pixel = 0;
    internet_ = std::make_unique<TInternetPlugInPriv>();
    handle_.datos.internet = internet_.get();
    if (!ListaMapasPlugIn().Abre_Raster(nombre, handle_, parametros_, error)) return false;
    ancho = handle_.datos.ancho;
    alto = handle_.datos.alto;
    abierto_ = true;
    return true;
}

bool TVisorPlugInRasters::Lee_Zona(const TRect& origen, const TRect& destino, TParamsSubTDib& params)
{
    if (!params.destino) {
        params.error = "params.dib==NULL !";
        return false;
    }
    int32_t w = destino.right - destino.left, h = destino.bottom - destino.top;
    std::unique_lock<std::mutex> bloqueo(zona_, std::defer_lock);
    // A concurrency of 0 lets one zone be read at a time, the lock being held until the return;
    // with other values reads may overlap.
    if (parametros_.concurrencia == 0) bloqueo.lock();
    bool guardado = false;
    const DString* ruta = params.ruta_disco;
    const bool ok = ListaMapasPlugIn().Abre_Zona(handle_, origen, w, h, params.destino, params.monitor,
                                                 params.error, params.nivel_origen, ruta, guardado);
    params.guarda_disco = guardado;
    if (ok) params.resultado = 1;
    return ok;
}

bool TVisorPlugInRasters::Coords_a_Geocode(const TPuntoCoord& posicion, int32_t, int32_t, TGeoCode& direccion,
                                           int32_t)
{
    return ListaMapasPlugIn().Coords_a_Geocode(handle_, posicion.longitud, posicion.latitud,
                                               direccion.street);
}

bool TVisorPlugInRasters::Calcula_Ruta(const vector2D& inicio, const vector2D& fin, DString& resultado)
{
    return ListaMapasPlugIn().Calcula_Ruta(handle_, inicio.x, inicio.y, fin.x, fin.y, resultado);
}

bool TVisorPlugInRasters::Escalas_Capas(std::vector<double>& escalas)
{
    if (parametros_.escalas_capas.empty()) return false;
    // The scales are added after whatever the caller's list already holds.
    escalas.insert(escalas.end(), parametros_.escalas_capas.begin(), parametros_.escalas_capas.end());
    return true;
}

bool TVisorPlugInRasters::Crea_Fichero(const char* nombre, int32_t w, int32_t h, int& bits, int cuenta,
                                       const uint32_t* tabla, TParamsEscritura& extra, DString& error)
{
    escritura_ = std::make_unique<TEscrituraRasterPlugIn>();
    TDatosSaveDibPlugIn& d = escritura_->datos;
    d.ancho = w;
    d.alto = h;
    // The wanted depth starts as the caller's; the plug-in may change it, and the result goes back
    // through bits.
    d.bits = d.bits_deseados = bits;
    d.colores = cuenta;
    d.paleta = tabla;
    d.opcion1 = extra.opcion1;
    d.opcion2 = extra.opcion2;
    d.opcion_numero = float(extra.opcion_numero);
    d.calibracion = extra.opcion_texto.Es_Vacia() ? nullptr : extra.opcion_texto.c_str();
    const bool ok = ListaMapasPlugIn().Guarda_Raster_Crea(nombre, *escritura_, error);
    // Both pointers refer to the caller's data, which need not outlive this call, while escritura_
    // stays for the lines to come.
    d.paleta = nullptr;
    d.calibracion = nullptr;
    if (!ok) {
        escritura_.reset();
        return false;
    }
    bits = d.bits_deseados;
    extra.salidas[0] = d.opcion1;
    extra.salidas[1] = d.opcion2;
    extra.salidas[2] = d.orden_filas;
    // opcion1 serves both ways: it carried an option in and now returns the plug-in's flag, while
    // the plug-in's own opcion1 went to salidas[0].
    extra.opcion1 = d.flag;
    return true;
}

bool TVisorPlugInRasters::Anyade_Lineas(TDibIG& lineas, DString& error, TMonitorProc* monitor)
{
    return escritura_ && ListaMapasPlugIn().Guarda_Raster_Lineas(*escritura_, lineas, error, monitor);
}

bool TVisorPlugInRasters::Cierra_Fichero(bool para, DString& error, TMonitorProc* monitor)
{
    if (!escritura_) return false;
    const bool ok = ListaMapasPlugIn().Guarda_Raster_Cierra(*escritura_, para, error, monitor);
    // The writing is over even when closing failed; further lines are refused until Crea_Fichero
    // starts another.
    escritura_.reset();
    return ok;
}

bool TVisorPlugInRasters::Parametros_Cache(TVisorZarvoGPSFormat_Cache::TOpciones& o)
{
    const TAdvancedDatosDibPlugIn& p = parametros_;
    if (!p.cache) return false;
    // A size of 0 or less keeps the one already in the options.
    if (p.ancho_celda > 0) o.ancho_celda = p.ancho_celda;
    if (p.alto_celda > 0) o.alto_celda = p.alto_celda;
    // Threaded reads: the tiles come from reader threads, the view shows them as they arrive.
    o.remoto = p.threads;
    // At least one reader when the plug-in asks for threads, even with a concurrency of 0; without
    // threads the count is 0.
    o.threads = p.threads ? std::max(p.concurrencia, 1) : 0;
    o.barras = p.barritas;
    o.bordes_recortados = p.bordes_recortados;
    o.disco = p.cache_disco;
    // The cached viewer copies this field in its own Abre, whose call to this viewer's Abre
    // returns early and leaves the value as set here.
    colores_paleta = p.formato_pixel;
    return true;
}

std::unique_ptr<TVisorGrandesBitmaps> Crea_Visor_PlugIn(const char* nombre)
{
    if (!ListaMapasPlugIn().Es_Formato_Raster(nombre)) return nullptr;
    auto visor = std::make_unique<TVisorPlugInRasters>();
    // Opened here when the file is there to learn whether the plug-in wants the
    // cache; the bitmap's own open then finds it open.
    DString error;
    TVisorZarvoGPSFormat_Cache::TOpciones opciones;
    // The order matters: Parametros_Cache reads what Abre has filled in. A missing file, a failed
    // open or a plug-in that wants no cache gives the plain viewer, not null, and the error text
    // is dropped.
    if (!TStringNomFitx(nombre).Existe() || !visor->Abre(nombre, error, 0) ||
        !visor->Parametros_Cache(opciones))
        return visor;
    return std::make_unique<TVisorZarvoGPSFormat_Cache>(std::move(visor), opciones);
}
