// GeoTIFF elevation grids through libtiff and libgeotiff: one band of 16-bit
// integers or 32-bit floats, in strips or tiles of any codec libtiff decodes, on
// EPSG 4326 or a WGS 84 UTM zone (EPSG 326xx, 327xx), the GDAL_NODATA tag as the
// no-data limit. Samples come decoded in the machine's order.

#include "terrain/Dem.h"

#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Proyeccion_epsg.h"
#include "data/Avisos_lectura.h"

#include <geotiffio.h>
#include <geokeys.h>
#include <tiffio.h>
#include <xtiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr ttag_t Etiqueta_Nodata = 42113;
// The largest tile side that writers use; a tile's size beyond it and the grid's is
// damage, not a tile.
constexpr int Lado_Tile_Maximo = 1024;
// Language lines: the refused float samples (elevation section), a file with nothing
// valid (general section).
constexpr int Linea_Muestras_Rechazadas = 141;
constexpr int Linea_Sin_Puntos = 565;

thread_local std::string error_tiff;

// libtiff's messages go to the reason of the failing read instead of stderr.
void Guarda_Error(const char* modulo, const char* formato, va_list args)
{
    char texto[512];
    std::vsnprintf(texto, sizeof texto, formato, args);
    error_tiff = modulo ? std::string(modulo) + ": " + texto : texto;
}

void Ignora_Aviso(const char*, const char*, va_list) {}

struct Tiff {
    TIFF* t;
    explicit Tiff(const char* nombre)
    {
        static const bool instalado = [] {
            TIFFSetErrorHandler(Guarda_Error);
            TIFFSetWarningHandler(Ignora_Aviso);
            return true;
        }();
        (void)instalado;
        error_tiff.clear();
        t = XTIFFOpen(nombre, "r");
    }
    ~Tiff()
    {
        if (t) XTIFFClose(t);
    }
};

struct Gtif {
    GTIF* g;
    explicit Gtif(TIFF* t) : g(GTIFNew(t)) {}
    ~Gtif()
    {
        if (g) GTIFFree(g);
    }
    // A key's short value; 0 when it is absent or stored as another type (a double
    // or a text, which would not fit the short).
    int Clave(geokey_t k) const
    {
        int tamanyo = 0;
        tagtype_t tipo = TYPE_UNKNOWN;
        if (!g || GTIFKeyInfo(g, k, &tamanyo, &tipo) < 1 || tipo != TYPE_SHORT) return 0;
        unsigned short v = 0;
        return GTIFKeyGet(g, k, &v, 0, 1) == 1 ? v : 0;
    }
};

bool Falla(DString& error, const char* texto, const char* detalle = nullptr)
{
    error = "GeoTIFF DEM: ";
    error += texto;
    if (detalle && *detalle) {
        error += " (";
        error += detalle;
        error += ")";
    }
    return false;
}

} // namespace

bool Tdem::Lee_TIFF(DString& error, bool con_datos)
{
    Tiff f(fichero.c_str());
    if (!f.t) return Falla(error, "cannot open the file", error_tiff.c_str());
    uint32_t ancho = 0, alto = 0;
    uint16_t bits = 0, formato = SAMPLEFORMAT_UINT, muestras = 1;
    TIFFGetField(f.t, TIFFTAG_IMAGEWIDTH, &ancho);
    TIFFGetField(f.t, TIFFTAG_IMAGELENGTH, &alto);
    TIFFGetFieldDefaulted(f.t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(f.t, TIFFTAG_SAMPLEFORMAT, &formato);
    TIFFGetFieldDefaulted(f.t, TIFFTAG_SAMPLESPERPIXEL, &muestras);
    if (muestras != 1) return Falla(error, "an elevation grid has one band");
    if (!(bits == 16 && formato == SAMPLEFORMAT_INT) && !(bits == 32 && formato == SAMPLEFORMAT_IEEEFP))
        return Falla(error, "samples must be signed 16-bit integers or 32-bit floats");
    if (ancho < 1 || alto < 1 || ancho > 0x7FFFFFFF || alto > 0x7FFFFFFF) return Falla(error, "bad image size");

    // Geometry: the pixel size and one tie point, or a transformation without turn.
    uint16_t n = 0;
    double* escala = nullptr;
    double* enlace = nullptr;
    double* matriz = nullptr;
    double px = 0, py = 0, x0 = 0, y0 = 0;
    if (TIFFGetField(f.t, TIFFTAG_GEOTRANSMATRIX, &n, &matriz) && n >= 16) {
        if (matriz[1] != 0 || matriz[4] != 0) {
            error = "This map has some turn. It cannot be oppened as a DEM";
            return false;
        }
        px = matriz[0];
        py = -matriz[5];
        x0 = matriz[3];
        y0 = matriz[7];
    } else {
        uint16_t ne = 0;
        if (!TIFFGetField(f.t, TIFFTAG_GEOPIXELSCALE, &n, &escala) || n < 2 ||
            !TIFFGetField(f.t, TIFFTAG_GEOTIEPOINTS, &ne, &enlace) || ne < 6)
            return Falla(error, "the file has no georeference");
        px = escala[0];
        py = escala[1];
        x0 = enlace[3] - enlace[0] * px;
        y0 = enlace[4] + enlace[1] * py;
    }
    Gtif g(f.t);
    if (!g.g) return Falla(error, "the file has no GeoTIFF keys");
    // A pixel's area has its node at its centre.
    if (g.Clave(GTRasterTypeGeoKey) != RasterPixelIsPoint) {
        x0 += px / 2;
        y0 -= py / 2;
    }
    const int modelo = g.Clave(GTModelTypeGeoKey);
    const int epsg = modelo == ModelTypeGeographic ? g.Clave(GeographicTypeGeoKey)
                     : modelo == ModelTypeProjected ? g.Clave(ProjectedCSTypeGeoKey)
                                                     : 0;
    TProyeccion p;
    int datum_epsg = -1;
    if (!Proyeccion_EPSG(epsg, p, datum_epsg) || datum_epsg != 0) {
        char codigo[32];
        std::snprintf(codigo, sizeof codigo, "EPSG %d", epsg);
        return Falla(error, "only EPSG 4326 and the WGS 84 UTM zones are read", codigo);
    }
    // The georeference in the projection's units: a pixel size that is no number or
    // zero, or an origin out of range, places no grid.
    const bool en_matriz = matriz != nullptr;
    if (!Valor_En_Rango(px, -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida) ||
        !Valor_En_Rango(py, -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida) || px == 0 || py == 0) {
        error = Error_Campo(en_matriz ? "ModelTransformation" : "ModelPixelScale");
        return false;
    }
    if (!Valor_En_Rango(x0, -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida) ||
        !Valor_En_Rango(y0, -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida)) {
        error = Error_Campo(en_matriz ? "ModelTransformation" : "ModelTiepoint");
        return false;
    }
    uint32_t largo = 0;
    char* nodata = nullptr;
    if (TIFFGetField(f.t, Etiqueta_Nodata, &largo, &nodata) && nodata) {
        const double v = std::strtod(nodata, nullptr);
        if (std::isfinite(v)) sin_datos = Trunca_Int32(v);
    }
    filas = int32_t(alto);
    columnas = int32_t(ancho);
    bytes_muestra = bits / 8;
    orden_bytes = 1;
    if (!Pon_Cabecera(vector2D(x0, y0), px, py, p, Lista_Datums().Busca_Datum("WGS 84"), error)) return false;
    if (!con_datos) return true;

    if (!Tamano_Valido(error)) return false;
    tamano_datos = bytes_fila * filas;
    if (!Crea_Buffer(error)) return false;
    uint8_t* destino = datos.get();
    if (TIFFIsTiled(f.t)) {
        uint32_t tw = 0, th = 0;
        TIFFGetField(f.t, TIFFTAG_TILEWIDTH, &tw);
        TIFFGetField(f.t, TIFFTAG_TILELENGTH, &th);
        const tmsize_t bytes_tile = TIFFTileSize(f.t);
        // A tile may pass the grid's edges, but not be larger than the grid and a tile
        // of the largest side writers use together.
        const int64_t tile_maximo = tamano_datos + int64_t(Lado_Tile_Maximo) * Lado_Tile_Maximo * bytes_muestra;
        if (tw < 1 || th < 1 || bytes_tile != tmsize_t(tw) * th * bytes_muestra || bytes_tile > tile_maximo) {
            datos.reset();
            return Falla(error, "bad tile size");
        }
        std::vector<uint8_t> tile(static_cast<size_t>(bytes_tile));
        for (uint32_t y = 0; y < alto; y += th)
            for (uint32_t x = 0; x < ancho; x += tw) {
                if (TIFFReadTile(f.t, tile.data(), x, y, 0, 0) < 0) {
                    datos.reset();
                    return Falla(error, "cannot read a tile", error_tiff.c_str());
                }
                const uint32_t w = std::min(tw, ancho - x), h = std::min(th, alto - y);
                for (uint32_t r = 0; r < h; r++)
                    std::memcpy(destino + (int64_t(y) + r) * bytes_fila + int64_t(x) * bytes_muestra,
                                tile.data() + size_t(r) * tw * bytes_muestra, size_t(w) * bytes_muestra);
            }
    } else {
        if (TIFFScanlineSize(f.t) != bytes_fila) {
            datos.reset();
            return Falla(error, "bad row size");
        }
        for (uint32_t r = 0; r < alto; r++)
            if (TIFFReadScanline(f.t, destino + int64_t(r) * bytes_fila, r, 0) < 0) {
                datos.reset();
                return Falla(error, "cannot read a row", error_tiff.c_str());
            }
    }
    return bytes_muestra != 4 || Limpia_Muestras_Float(error);
}

bool Tdem::Limpia_Muestras_Float(DString& error)
{
    // Samples that are no number or higher than any ground read as no data; a grid of
    // nothing else fails.
    const int64_t total = int64_t(filas) * columnas;
    int64_t rechazadas = 0;
    uint8_t* p = datos.get();
    const float nada = float(sin_datos);
    for (int64_t i = 0; i < total; i++, p += 4) {
        float v;
        std::memcpy(&v, p, 4);
        if (!(std::isnan(v) || v > Altitud_Maxima_Leida)) continue;
        std::memcpy(p, &nada, 4);
        rechazadas++;
    }
    if (rechazadas == 0) return true;
    error = Formatea_Seguro(IdiomaRelieves.Texto(Linea_Muestras_Rechazadas), {(long long)rechazadas});
    if (rechazadas < total) return true;
    datos.reset();
    error = DString(IdiomaGPS.Texto(Linea_Sin_Puntos)) + "; " + error;
    return false;
}
