// Raster maps, calibrations, elevation models, image writing and map downloads
// through map plug-ins.

#include "maps/raster/Lista_plugins.h"

#include "base/Config_base.h"
#include "base/Registra.h"
#include "drawing/Dibig_format.h"
#include "drawing/Rect4_ig.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The zone record's bitmap allocation: (re)creates the target from the fields
// the plug-in set.
void Crea_Bitmap_Zona(TDatosZonaPlugIn* z)
{
    // destino comes back as an untyped pointer; Abre_Zona stored a TDibIG there, and the cast
    // depends on that.
    auto* dib = static_cast<TDibIG*>(z->destino);
    // Cleared before anything can fail, so a null here after the call tells the plug-in that it
    // has no bitmap to draw on. The row size is written only on success.
    z->pixeles = nullptr;
    if (!dib || !dib->Crea(z->ancho, z->alto, z->bits, z->colores, z->paleta)) return;
    z->pixeles = dib->Bits();
    z->bytes_fila = dib->Bytes_Fila();
}

// True when the file lies inside the temporary folder: only there may the host
// move or delete a file a plug-in names.
bool En_Carpeta_Temporal(const char* fichero)
{
    std::error_code ec;
    // Both paths are made absolute and canonical, so links and ".." steps are resolved before they
    // are compared. The later calls reuse ec, so a failure on the folder is recognised by its
    // empty path instead.
    const fs::path carpeta =
        fs::weakly_canonical(fs::absolute(Config_Base().Temporal.Valor().c_str(), ec), ec);
    const fs::path f = fs::weakly_canonical(fs::absolute(fichero, ec), ec);
    if (ec || carpeta.empty()) return false;
    // For a folder /tmp/z, the file /tmp/z/a.png gives "a.png" and passes, /tmp/b.png gives
    // "../b.png" and fails, and the folder itself gives "." and fails.
    const fs::path rel = f.lexically_relative(carpeta);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// "html error: " and bytes 14 to 53 of a file that looks like a web page.
bool Error_Html(const char* fichero, DString& error)
{
    FILE* f = std::fopen(fichero, "rb");
    if (!f) return false;
    char cabeza[7] = {}, resto[49] = {};
    const size_t n = std::fread(cabeza, 1, 6, f);
    const std::string_view c(cabeza, n);
    // A file counts as a web page when it starts with "<" or has "<h" among its first six bytes.
    // Fewer bytes are enough, since c has only the length really read.
    const bool html = c == "<HTML>" || c.starts_with("<") || c.find("<h") != std::string_view::npos;
    const size_t m = html ? std::fread(resto, 1, 48, f) : 0;
    std::fclose(f);
    if (!html) return false;
    error = "html error: ";
    // The first 8 bytes of this second read are dropped. A full read of 48 leaves 40 characters;
    // with 8 or fewer the message stays without an extract.
    if (m > 8) error += std::string_view(resto + 8, m - 8);
    return true;
}

} // namespace

bool TListaMapasPlugIn::Abre_Raster(const char* nombre, TManejadorRasterPlugIn& h,
                                    TAdvancedDatosDibPlugIn& parametros, DString& error)
{
    const int indice = Indice_Raster(nombre, false);
    const TPlugInMapa p = PlugIn(indice);
    if (!p) {
        error = Sin_PlugIn;
        return false;
    }
    const auto abre = p->Funcion<ZPI_Abre_Raster>(TEntradaPlugIn::Abre_Raster);
    if (!abre) {
        error = "ZarvoPlugIn_Abre_Raster not present";
        return false;
    }
    h.plugin = p;
    h.datos.indice = indice;
    TStringPlugInPriv texto_error, texto_parametros;
    // The plug-in writes its parameters into a local record, so the pointer is cleared right after
    // the call; left in the handle it would dangle once this method returns.
    h.datos.parametros = &texto_parametros;
    bool ok = false;
    const bool sin_excepcion = Llama_PlugIn("Exception in ZarvoPlugIn_Abre_Raster", error, [&] {
        ok = abre(nombre, &h.datos, &texto_error) != 0;
        return true;
    });
    h.datos.parametros = nullptr;
    if (!sin_excepcion) return false;
    // A text may come with a successful open as well; it is passed on and does not change the
    // result.
    if (!texto_error.texto.Es_Vacia()) error = texto_error.texto;
    // Parsed even when the open failed, so a plug-in can ask for its removal or renewal without
    // opening a map.
    parametros.Lee(texto_parametros.texto);
    if (parametros.bomba) {
        // Removal at the plug-in's request: the map it opened is closed first (its
        // state would leak), and its file goes only from the program folder.
        if (ok) Cierra_Raster(h);
        Quita(p);
        std::error_code ec;
        // p still holds the plug-in's record after Quita took it off the list, so its path can be
        // read here. The folders are compared as places on disk and not as text, and when that
        // comparison fails the file is kept.
        const fs::path fichero(p->ruta.c_str());
        if (fs::equivalent(fichero.parent_path(), fs::path(Retorna_Directorio_Exe().c_str()), ec))
            fs::remove(fichero, ec);
        // An empty error with a false result marks this as a removal and not as a failure to
        // report.
        error = "";
        h.datos.indice = -1;
        h.plugin.reset();
        return false;
    }
    // Done after the open and without touching its result: the handle keeps the plug-in it was
    // opened with, even if the list gets a newer one.
    if (parametros.reload) Pide_Actualizacion(p->nombre);
    return ok;
}

bool TListaMapasPlugIn::Abre_Zona(TManejadorRasterPlugIn& h, const TRect& origen, int32_t& ancho,
                                  int32_t& alto, TDibIG* dib, TMonitorProc* monitor, DString& error,
                                  double& nivel_origen, const DString* ruta_guardar, bool& guardado)
{
    // Set first, so that every early return reports that nothing was saved.
    guardado = false;
    const auto zona_f = h.plugin ? h.plugin->Funcion<ZPI_Abre_Zona>(TEntradaPlugIn::Abre_Zona) : nullptr;
    if (!zona_f || !dib) return false;
    TDatosZonaPlugIn zona{};
    zona.size = int32_t(sizeof zona);
    zona.destino = dib;
    zona.Crea_Bitmap = Crea_Bitmap_Zona;
    zona.nivel_origen = -1.0f;
    TStringPlugInPriv texto_error;
    TMonitorProcPlugInPriv monitor_p(monitor);
    error = "";
    int32_t respuesta = 0;
    try {
        respuesta = zona_f(&h.datos, origen.left, origen.right, origen.top, origen.bottom, &ancho, &alto,
                           &zona, &texto_error, &monitor_p);
    } catch (...) {
        // A non-empty error here also keeps the plug-in's text from replacing it at the end of the
        // method.
        error = "Exception in AbreZona";
        respuesta = ZPI_ZONA_FALLO;
    }
    // The plug-in writes the file name into a fixed array, so the last byte is forced to zero
    // before it is used as a string.
    zona.fichero[sizeof zona.fichero - 1] = '\0';
    // The plug-in can answer with a file instead of drawing into the bitmap; an empty name means
    // that the pixels are already in dib.
    if (respuesta == ZPI_ZONA_HECHA && zona.fichero[0]) {
        TDibIGformat imagen;
        const bool ok = imagen.Abre(zona.fichero, error, monitor);
        // A server's error page saved as an image would only give a decoding error, so its opening
        // text is shown instead when the file looks like HTML.
        if (!ok) Error_Html(zona.fichero, error);
        if (ok) {
            if (zona.alto == -1) imagen.Pon_Ydown(false);
            dib->Intercambia(imagen);
        }
        // A file elsewhere than the temporary folder is the user's: read, never moved or deleted.
        const bool propio = En_Carpeta_Temporal(zona.fichero);
        if (ok && propio && ruta_guardar && !ruta_guardar->Es_Vacia()) {
            TStringNomFitx destino(*ruta_guardar);
            // The saved file takes the extension of what the plug-in really delivered: a target
            // ending in .png becomes .jpg when the zone came as a .jpg.
            destino.Cambia_Extension(TStringNomFitx(zona.fichero).Retorna_Extension().c_str());
            std::error_code ec;
            fs::rename(zona.fichero, destino.c_str(), ec);
            guardado = !ec;
        }
        // A temporary file is removed unless the rename moved it, which covers images that could
        // not be read and renames that failed. After a successful rename the old name is no longer
        // ours to delete.
        if (propio && !guardado) std::remove(zona.fichero);
        return ok;
    }
    // An empty zone counts as success and yields a plain grey 10 by 10 image at 24 bits, with the
    // sizes given back changed to match.
    if (respuesta == ZPI_ZONA_VACIA) {
        ancho = alto = 10;
        if (!dib->Crea(10, 10, 24, 0, nullptr)) return false;
        dib->Rellena(TColorIG(0x999999));
    }
    if (respuesta == ZPI_ZONA_HECHA || respuesta == ZPI_ZONA_VACIA) {
        nivel_origen = zona.nivel_origen;
        return true;
    }
    if (error.Es_Vacia()) error = texto_error.texto;
    return false;
}

// Can be called on an empty or already closed handle, which skips the plug-in. An exception is
// only logged, as there is no result to carry it, and the handle is emptied in every case.
void TListaMapasPlugIn::Cierra_Raster(TManejadorRasterPlugIn& h)
{
    if (h.plugin && h.datos.indice >= 0)
        if (auto cierra = h.plugin->Funcion<ZPI_Cierra_Raster>(TEntradaPlugIn::Cierra_Raster)) try {
                cierra(&h.datos);
            } catch (...) {
                DString texto;
                texto.Formatea("Exception in %s ZarvoPlugIn_Cierra_Raster", h.plugin->nombre.c_str());
                Registra_Linea(texto.c_str());
            }
    h.datos.indice = -1;
    h.plugin.reset();
}

bool TListaMapasPlugIn::Coords_a_Geocode(TManejadorRasterPlugIn& h, double lon, double lat,
                                         DString& resultado)
{
    const auto f =
        h.plugin ? h.plugin->Funcion<ZPI_GetLocalizacion>(TEntradaPlugIn::GetLocalizacion) : nullptr;
    if (!f) return false;
    // One byte more than the length given to the plug-in, so the last zero stays as terminator if
    // it fills all 1000.
    char buffer[1001] = {};
    int32_t diez = 10;
    TStringPlugInPriv texto_error;
    // Points at a local variable for this call only, so it is set back to null on the path out,
    // which exceptions reach as well.
    h.datos.localizacion = &diez;
    bool ok = false;
    try {
        ok = f(&h.datos, lon, lat, 0, 0, buffer, 1000, &texto_error) != 0;
        if (ok)
            resultado = buffer;
        else
            resultado = DString("Err1 ") + texto_error.texto;
    } catch (...) {
        resultado = "Err2 T-PlugIn::Coords_a_Geocode";
    }
    h.datos.localizacion = nullptr;
    return ok;
}

bool TListaMapasPlugIn::Calcula_Ruta(TManejadorRasterPlugIn& h, double lon1, double lat1, double lon2,
                                     double lat2, DString& resultado)
{
    const auto f = h.plugin ? h.plugin->Funcion<ZPI_CalculaRuta>(TEntradaPlugIn::CalculaRuta) : nullptr;
    if (!f) return false;
    TStringPlugInPriv texto, texto_error;
    try {
        // The plug-in's error text is dropped; a failed route leaves resultado as it was and only
        // returns false.
        if (!f(&h.datos, lon1, lat1, lon2, lat2, &texto, &texto_error)) return false;
    } catch (...) {
        return false;
    }
    resultado = texto.texto;
    return true;
}

bool TListaMapasPlugIn::Lee_Calibracion(const char* nombre, DString& calibracion, DString& error)
{
    TPlugInMapa p = PlugIn_Tipo(ZPI_TIPO_CALIBRACION, nombre);
    // Calibration plug-ins come first; a raster plug-in is asked only when none of them takes the
    // file.
    if (!p) p = PlugIn_Tipo(ZPI_TIPO_RASTER, nombre);
    if (!p) {
        error = Sin_PlugIn;
        return false;
    }
    const auto f = p->Funcion<ZPI_Lee_Calibracion>(TEntradaPlugIn::Lee_Calibracion);
    if (!f) {
        error = "ZarvoPlugIn_Lee_Calibracion not present";
        return false;
    }
    TStringPlugInPriv texto, texto_error;
    bool ok = false;
    if (!Llama_PlugIn("Exception in ZarvoPlugIn_Lee_Calibracion", error, [&] {
            ok = f(nombre, &texto, &texto_error) != 0;
            return true;
        }))
        return false;
    // An empty calibration does not overwrite the caller's text, even on success.
    if (!texto.texto.Es_Vacia()) calibracion = texto.texto;
    if (!texto_error.texto.Es_Vacia())
        error = texto_error.texto;
    else if (!ok)
        error = "Error in ZarvoPlugIn_Lee_Calibracion";
    return ok;
}

namespace {

// The allocator has no context argument: the size of the block it last gave in this
// thread is kept beside it, so that the host knows how much the plug-in filled.
thread_local uint64_t Bytes_Reservados = 0;

struct TDemPlugInPriv : TDemPlugIn {
    // Only the addresses of the two text records are taken here, as they are built after the base.
    // The counter is reset so that a size from an earlier read in this thread cannot be taken for
    // this one's.
    TDemPlugInPriv() : TDemPlugIn{&cabecera_t, &proyeccion_t, nullptr, Reserva_Dem} { Bytes_Reservados = 0; }
    static void* Reserva_Dem(uint64_t bytes)
    {
        void* p = bytes ? std::malloc(size_t(bytes)) : nullptr;
        // Only the last block counts, so a plug-in must ask for the samples last and from the
        // thread that called it. A failed or zero request leaves null and 0.
        Bytes_Reservados = p ? bytes : 0;
        return p;
    }
    TStringPlugInPriv cabecera_t, proyeccion_t;
};

} // namespace

bool TListaMapasPlugIn::Lee_DEM(const char* nombre, DString& cabecera, DString& proyeccion, void*& muestras,
                                uint64_t& bytes, DString& error, bool leer_datos, TMonitorProc* monitor)
{
    // Cleared before any check, so a caller that frees the samples after a failure frees a null
    // pointer.
    muestras = nullptr;
    bytes = 0;
    const TPlugInMapa p = PlugIn_Tipo(ZPI_TIPO_DEM, nombre);
    if (!p) {
        error = Sin_PlugIn;
        return false;
    }
    const auto f = p->Funcion<ZPI_Lee_DEM>(TEntradaPlugIn::Lee_DEM);
    if (!f) {
        error = "ZarvoPlugIn_Lee_DEM not present";
        return false;
    }
    TDemPlugInPriv dem;
    TStringPlugInPriv texto_error;
    TMonitorProcPlugInPriv monitor_p(monitor);
    bool ok = false;
    if (!Llama_PlugIn("Exception in ZarvoPlugIn_Lee_DEM", error, [&] {
            ok = f(nombre, &dem, &texto_error, &monitor_p, leer_datos) != 0;
            return true;
        })) {
        // The block may have been reserved before the plug-in failed, and nobody else holds it, so
        // each failure path frees it.
        std::free(dem.muestras);
        return false;
    }
    if (!ok) {
        std::free(dem.muestras);
        error = texto_error.texto;
        return false;
    }
    cabecera = dem.cabecera_t.texto;
    proyeccion = dem.proyeccion_t.texto;
    if (leer_datos) {
        // Ownership of the block passes to the caller, who must release it with std::free because
        // it came from std::malloc. When only the headers were wanted, it is freed here instead.
        muestras = dem.muestras;
        bytes = muestras ? Bytes_Reservados : 0;
    } else
        std::free(dem.muestras);
    return true;
}

bool TListaMapasPlugIn::Guarda_Raster_Crea(const char* nombre, TEscrituraRasterPlugIn& e, DString& error)
{
    const int indice = Indice_Raster(nombre, true);
    const TPlugInMapa p = PlugIn(indice);
    if (!p) {
        error = Sin_PlugIn;
        return false;
    }
    const auto crea = p->Funcion<ZPI_Save_Raster_Create>(TEntradaPlugIn::Save_Raster_Create);
    // All three functions are required before the file is created, so writing never starts with a
    // plug-in that could not add rows or finish.
    if (!crea || !p->Tiene(TEntradaPlugIn::Save_Raster_AddLines) ||
        !p->Tiene(TEntradaPlugIn::Save_Raster_Close)) {
        error = "ZarvoPlugIn_Save_Raster_xxx functions not present";
        return false;
    }
    e.datos.indice = indice;
    e.plugin = p;
    TStringPlugInPriv texto_error;
    if (crea(nombre, &e.datos, &texto_error)) return true;
    error = texto_error.texto;
    // Without a plug-in in the record, later calls to add rows or to close do nothing and return
    // false.
    e.plugin.reset();
    return false;
}

bool TListaMapasPlugIn::Guarda_Raster_Lineas(TEscrituraRasterPlugIn& e, const TDibIG& lineas, DString& error,
                                             TMonitorProc* monitor)
{
    const auto f = e.plugin
                       ? e.plugin->Funcion<ZPI_Save_Raster_AddLines>(TEntradaPlugIn::Save_Raster_AddLines)
                       : nullptr;
    if (!f) return false;
    TLineasSaveDibPlugIn l{};
    l.size = int32_t(sizeof l);
    l.ancho = lineas.Retorna_Ancho();
    // The height goes without its sign, which elsewhere tells the row order; Guarda_Imagen has
    // already turned the rows as the plug-in wants them.
    l.filas = lineas.Alto_Absoluto();
    l.bits = lineas.Retorna_Bits_Pixel();
    l.pixeles = lineas.Bits();
    TStringPlugInPriv texto_error;
    TMonitorProcPlugInPriv monitor_p(monitor);
    if (f(&e.datos, &l, &monitor_p, &texto_error)) return true;
    error = texto_error.texto;
    return false;
}

bool TListaMapasPlugIn::Guarda_Raster_Cierra(TEscrituraRasterPlugIn& e, bool fallo, DString& error,
                                             TMonitorProc* monitor)
{
    const auto f =
        e.plugin ? e.plugin->Funcion<ZPI_Save_Raster_Close>(TEntradaPlugIn::Save_Raster_Close) : nullptr;
    if (!f) return false;
    TStringPlugInPriv texto_error;
    TMonitorProcPlugInPriv monitor_p(monitor);
    // fallo tells the plug-in that the rows did not all arrive. The record is emptied afterwards
    // whatever the answer, so closing is not repeated.
    const bool ok = f(&e.datos, fallo, &monitor_p, &texto_error) != 0;
    if (!ok) error = texto_error.texto;
    e.plugin.reset();
    return ok;
}

bool TListaMapasPlugIn::Guarda_Imagen(const TDibIG& dib, const char* nombre, DString& error,
                                      TMonitorProc* monitor)
{
    TEscrituraRasterPlugIn e;
    e.datos.ancho = dib.Retorna_Ancho();
    e.datos.alto = dib.Retorna_Alto();
    // The wanted depth starts equal to the image's own, so a plug-in that leaves it alone gets the
    // rows without conversion.
    e.datos.bits = e.datos.bits_deseados = dib.Retorna_Bits_Pixel();
    int cuenta = 0;
    const TTablaColores paleta = dib.Retorna_Paleta(cuenta);
    e.datos.colores = paleta ? cuenta : 0;
    e.datos.paleta = paleta.get();
    const bool creado = Guarda_Raster_Crea(nombre, e, error);
    // The palette is lent for the creation only, and later calls see a null there.
    e.datos.paleta = nullptr;
    if (!creado) return false;
    // The rows in the depth and order the plug-in asked for.
    TDibIG copia;
    const TDibIG* filas = &dib;
    const bool otra_profundidad = e.datos.bits_deseados != e.datos.bits;
    // A positive orden_filas must match a positive height. With orden_filas 1 a height of 600
    // passes as it is and one of -600 is turned round; with 0 or less it is the other way about.
    const bool otro_orden = (e.datos.orden_filas > 0) != (dib.Retorna_Alto() > 0);
    if (otra_profundidad || otro_orden) {
        // Changes are made on a copy because dib belongs to the caller; when nothing differs, the
        // copy and its memory are saved.
        copia.Copia_De(dib);
        if (otra_profundidad) copia.Cambia_Bits(e.datos.bits_deseados, 0);
        if (otro_orden) copia.Pon_Ydown(e.datos.orden_filas > 0);
        filas = &copia;
    }
    const bool lineas = Guarda_Raster_Lineas(e, *filas, error, monitor);
    DString error_cierre;
    // Closes even after failed rows, so that the plug-in can end the file. The close error is
    // reported only if the rows went well, otherwise the first one stays.
    const bool cerrado = Guarda_Raster_Cierra(e, !lineas, error_cierre, monitor);
    if (lineas && !cerrado) error = error_cierre;
    return lineas && cerrado;
}

bool TListaMapasPlugIn::Descarga_Mapa(const char* plugin, const char* texto_a, TDatosDownloadMap& peticion,
                                      const char* texto_b, DString& resultado1, TMonitorProc* monitor,
                                      DString& error, DString& resultado2)
{
    // Chosen by the plug-in's name and not by a file, since before the download there is no file
    // to match.
    const TPlugInMapa p = PlugIn(Busca_PlugIn(plugin));
    if (!p) {
        error = "There is No plugIn for this...";
        return false;
    }
    const auto f = p->Funcion<ZPI_Download_Map>(TEntradaPlugIn::Download_Map);
    if (!f) {
        error = "This plugIn does not have a download function";
        return false;
    }
    peticion.size = int32_t(sizeof peticion);
    TStringPlugInPriv r1, texto_error, r2;
    TMonitorProcPlugInPriv monitor_p(monitor);
    if (!f(texto_a, &peticion, texto_b, &r1, &texto_error, &monitor_p, &r2)) {
        error = texto_error.texto;
        return false;
    }
    // Both results are written only after success; a failed download leaves the caller's strings
    // as they were.
    resultado1 = r1.texto;
    resultado2 = r2.texto;
    return true;
}
