// The WMS map plug-in: opens the layer files (".cwms") that the WMS client writes
// as raster maps. Each map is a north-up image over the layer's box in WGS 84 at a
// fixed number of degrees a pixel; every zone the program asks for is one GetMap
// request of that zone's box, fetched through the program's web client into a file
// of the temporary folder, which the program decodes (JPEG or PNG) and deletes.
// Zones are fetched concurrently on the program's tile reader threads.

#include "maps/raster/Wms_capa.h"
#include "maps/raster/plugins/ZarvoPlugIn.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>

#define EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

// The layer files leave the resolution open (DXM and DYM are 0): a tenth of an
// arc second a pixel, about 3 m north-south, is finer than the detail WMS layers
// give, and even a layer round the whole earth stays far below 2^31 pixels a side.
constexpr double Grados_Pixel = 1.0 / 36000;

// Zone reads of one map the program may run at once, each one GetMap request;
// servers seldom serve many more at once to one client.
constexpr int Peticiones_Simultaneas = 4;
// The head of a body that is no image, read for the server's reason.
constexpr std::streamsize Max_Motivo = 4096;

// The folder may be set again while zones are fetched on other threads.
std::mutex Bloqueo_Carpeta;
std::string Carpeta_Temporal = ".";
std::atomic<unsigned> Numero_Tesela{0};

// One open layer: its keys, its size in pixels and the program's web client.
struct TRasterWms {
    TCapaWms capa;
    int32_t ancho = 0, alto = 0;
    TInternetPlugIn* internet = nullptr;
};

void Pon(TStringPlugIn* s, const std::string& t)
{
    if (s) s->Pon_Texto(s, t.c_str());
}

// The image size of the layer's box; false when a side would not fit.
bool Tamano(const TCapaWms& c, int32_t& ancho, int32_t& alto, std::string& error)
{
    const double w = std::round((c.Lon2 - c.Lon1) / Grados_Pixel);
    const double h = std::round((c.Lat2 - c.Lat1) / Grados_Pixel);
    if (!(w >= 1 && h >= 1 && w < INT32_MAX && h < INT32_MAX)) {
        error = "The box of the layer file gives no image size";
        return false;
    }
    ancho = int32_t(w);
    alto = int32_t(h);
    return true;
}

bool Lee(const char* fichero, TCapaWms& capa, int32_t& ancho, int32_t& alto, std::string& error)
{
    return fichero && Lee_Capa_Wms(fichero, capa, error) && Tamano(capa, ancho, alto, error);
}

// The IMP calibration of the layer: its north-west corner at pixel (0, 0), the
// south-east corner of the last pixel at (ancho, alto).
std::string Calibracion(const std::string& imagen, const TCapaWms& c, int32_t ancho, int32_t alto)
{
    char t[640];
    std::snprintf(t, sizeof t,
                  "ZarvoGPS MAP File\r\n<Header>\r\nProjection=1,Lat/Long,\r\nCoordinates=1\r\nDatum=%s\r\n"
                  "</Header>\r\n<Map>\r\nBitmap=%s\r\nBitmapWidth=%d\r\nBitmapHeight=%d\r\n</Map>\r\n"
                  "<Calibration>\r\nP0=0,0,A,%.12f,%.12f\r\nP1=%d,%d,A,%.12f,%.12f\r\n</Calibration>\r\n",
                  c.Datum.c_str(), imagen.c_str(), ancho, alto, c.Lon1, c.Lat2, ancho, alto,
                  c.Lon1 + ancho * Grados_Pixel, c.Lat2 - alto * Grados_Pixel);
    return t;
}

// A new file of the temporary folder for one tile, named with the format's extension.
std::string Fichero_Tesela(const TCapaWms& c)
{
    char nombre[64];
    std::snprintf(nombre, sizeof nombre, "wms_%ld_%u.%s", long(::getpid()), Numero_Tesela++,
                  c.Formato == "PNG" ? "png" : "jpg");
    std::lock_guard l(Bloqueo_Carpeta);
    return (std::filesystem::path(Carpeta_Temporal) / nombre).string();
}

// Whether the server labels the body an image (or labels it not at all): a WMS
// server answers a request it refuses with a service exception document, whose
// text says why.
bool Es_Imagen(const char* tipo)
{
    std::string t(tipo, ::strnlen(tipo, 99));
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return t.empty() || t.starts_with("image/");
}

std::string Motivo_Respuesta(const std::string& fichero)
{
    std::ifstream in(fichero, std::ios::binary);
    std::string cuerpo(size_t(Max_Motivo), '\0');
    in.read(cuerpo.data(), Max_Motivo);
    cuerpo.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)));
    return Texto_Respuesta_Wms(cuerpo);
}

// The zone's pixels inside the image, and the size asked for them at the scale of
// the whole zone; false when none lies inside.
bool Recorta_Zona(const TRasterWms& r, int32_t& izquierda, int32_t& derecha, int32_t& arriba, int32_t& abajo,
                  int32_t& ancho, int32_t& alto)
{
    if (izquierda > derecha || arriba > abajo || derecha < 0 || abajo < 0 || izquierda >= r.ancho ||
        arriba >= r.alto)
        return false;
    const double escala_x = double(ancho) / (double(derecha) - izquierda + 1);
    const double escala_y = double(alto) / (double(abajo) - arriba + 1);
    izquierda = std::max(izquierda, 0);
    arriba = std::max(arriba, 0);
    derecha = std::min(derecha, r.ancho - 1);
    abajo = std::min(abajo, r.alto - 1);
    ancho = std::max(1, int32_t(std::lround((double(derecha) - izquierda + 1) * escala_x)));
    alto = std::max(1, int32_t(std::lround((double(abajo) - arriba + 1) * escala_y)));
    return true;
}

} // namespace

EXPORTA int32_t ZarvoPlugIn_Version()
{
    return ZARVO_PLUGIN_VERSION;
}

EXPORTA const char* ZarvoPlugIn_VersionStr()
{
    return "1.0";
}

EXPORTA void ZarvoPlugIn_SetTempFolder(const char* carpeta)
{
    std::lock_guard l(Bloqueo_Carpeta);
    Carpeta_Temporal = carpeta && *carpeta ? carpeta : ".";
}

EXPORTA uint8_t ZarvoPlugIn_Init(int32_t* valor)
{
    if (valor) *valor = 1;
    return 1;
}

EXPORTA void ZarvoPlugIn_Close() {}

EXPORTA const char* ZarvoPlugIn_GetTipoArchivos()
{
    return "1|WMS server layer|cwms";
}

EXPORTA uint8_t ZarvoPlugIn_Lee_Calibracion(const char* fichero, TStringPlugIn* calibracion, TStringPlugIn* error)
{
    TCapaWms capa;
    int32_t ancho = 0, alto = 0;
    std::string e;
    if (!Lee(fichero, capa, ancho, alto, e)) {
        Pon(error, e);
        return 0;
    }
    Pon(calibracion, Calibracion(std::filesystem::path(fichero).filename().string(), capa, ancho, alto));
    return 1;
}

EXPORTA uint8_t ZarvoPlugIn_Abre_Raster(const char* fichero, TDatosDibPlugIn* dib, TStringPlugIn* error)
{
    auto r = std::make_unique<TRasterWms>();
    std::string e;
    if (!Lee(fichero, r->capa, r->ancho, r->alto, e)) {
        Pon(error, e);
        return 0;
    }
    // The tiles come over the web: without the program's client there is no map.
    const bool con_internet = dib->size >= int32_t(offsetof(TDatosDibPlugIn, internet) + sizeof dib->internet);
    r->internet = con_internet ? dib->internet : nullptr;
    if (!r->internet || r->internet->size < int32_t(sizeof(TInternetPlugIn)) || !r->internet->Descarga) {
        Pon(error, "The program gives the WMS plug-in no web access");
        return 0;
    }
    // Tiles at the image's right and bottom edges cover only the image's part.
    char parametros[160];
    std::snprintf(parametros, sizeof parametros,
                  "cache_it=1\ncache_dx=%d\ncache_dy=%d\ncache_multithread=1\nconcurrent=%d\ncutsburder=1\n",
                  r->capa.Cache_Dx, r->capa.Cache_Dy, Peticiones_Simultaneas);
    Pon(dib->parametros, parametros);
    dib->ancho = r->ancho;
    dib->alto = r->alto;
    dib->bits_pixel = 24;
    dib->cargar_entero = 0;
    dib->reservado = r.release();
    return 1;
}

EXPORTA int32_t ZarvoPlugIn_Abre_Zona(TDatosDibPlugIn* dib, int32_t izquierda, int32_t derecha, int32_t arriba,
                                      int32_t abajo, int32_t* ancho, int32_t* alto, TDatosZonaPlugIn* zona,
                                      TStringPlugIn* error, TMonitorProcPlugIn* monitor)
{
    const auto* r = static_cast<const TRasterWms*>(dib->reservado);
    if (!r || !zona || !ancho || !alto || *ancho <= 0 || *alto <= 0) {
        Pon(error, "Bad WMS zone request");
        return ZPI_ZONA_FALLO;
    }
    // Only the part inside the layer's box is asked for: boxes past the poles or a
    // turn round the earth are refused by many servers.
    if (!Recorta_Zona(*r, izquierda, derecha, arriba, abajo, *ancho, *alto)) return ZPI_ZONA_VACIA;
    // The zone's box: its pixels' outer edges, the last pixels' held to the layer's
    // box (the image size is rounded to whole pixels).
    const TCapaWms& c = r->capa;
    const double oeste = c.Lon1 + izquierda * Grados_Pixel;
    const double este = std::min(c.Lon2, c.Lon1 + (double(derecha) + 1) * Grados_Pixel);
    const double norte = c.Lat2 - arriba * Grados_Pixel;
    const double sur = std::max(c.Lat1, c.Lat2 - (double(abajo) + 1) * Grados_Pixel);
    const std::string url = Peticion_GetMap(c, oeste, sur, este, norte, *ancho, *alto);
    const std::string fichero = Fichero_Tesela(c);
    if (fichero.size() >= sizeof zona->fichero) {
        Pon(error, "The temporary folder's name is too long for a WMS tile: " + fichero);
        return ZPI_ZONA_FALLO;
    }
    TPeticionInternetPlugIn p{};
    p.size = int32_t(sizeof p);
    p.modo_fichero = 1;
    p.url = url.c_str();
    p.monitor = monitor;
    p.fichero = fichero.c_str();
    if (!r->internet->Descarga(r->internet, &p)) {
        std::remove(fichero.c_str());
        p.error[sizeof p.error - 1] = '\0';
        Pon(error, std::string("WMS request failed: ") + p.error);
        return ZPI_ZONA_FALLO;
    }
    p.tipo_contenido[sizeof p.tipo_contenido - 1] = '\0';
    if (!Es_Imagen(p.tipo_contenido)) {
        const std::string motivo = Motivo_Respuesta(fichero);
        std::remove(fichero.c_str());
        Pon(error, std::string("The WMS server sent no image (") + p.tipo_contenido + "): " + motivo);
        return ZPI_ZONA_FALLO;
    }
    std::snprintf(zona->fichero, sizeof zona->fichero, "%s", fichero.c_str());
    return ZPI_ZONA_HECHA;
}

EXPORTA void ZarvoPlugIn_Cierra_Raster(TDatosDibPlugIn* dib)
{
    delete static_cast<TRasterWms*>(dib->reservado);
    dib->reservado = nullptr;
}
