#include "platform/gdal/Gdal_raster.h"

#include "platform/gdal/Bloques_tiff.h"
#include "platform/gdal/Gdal_biblioteca.h"

#include "platform/gdi/Gdi_lectura.h"

#include <cpl_error.h>
#include <dlfcn.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace gdal {

namespace {

constexpr int64_t Cache_Bloques = 32 * 1024 * 1024;

// GDAL is opened by the first raster read or write, not linked: a program that
// reads none neither maps it nor the hundred libraries it brings, whose symbol
// lookups took most of a short run's start. These pointers take the names of its
// functions, so the calls below read as the library's own.
#define ZARVO_FUNCIONES_GDAL(X)                                                                     \
    X(GDALAllRegister) X(GDALSetCacheMax64) X(CPLPushErrorHandler) X(CPLQuietErrorHandler)          \
    X(CPLErrorReset) X(CPLPopErrorHandler) X(CPLGetLastErrorMsg) X(CPLGetLastErrorType) X(GDALClose)   \
    X(GDALOpenEx)                                                                                   \
    X(GDALGetRasterXSize) X(GDALGetRasterYSize) X(GDALGetRasterCount) X(GDALGetRasterBand)          \
    X(GDALGetRasterDataType) X(GDALGetDataTypeSizeBits) X(GDALDataTypeIsFloating)                   \
    X(GDALGetMetadataItem) X(GDALGetRasterColorInterpretation) X(GDALGetRasterColorTable)           \
    X(GDALGetBlockSize) X(GDALGetDatasetDriver)                                                     \
    X(GDALGetColorEntryCount) X(GDALGetColorEntryAsRGB) X(GDALDatasetRasterIO)                      \
    X(GDALDatasetRasterIOEx) X(GDALGetGeoTransform) X(GDALGetSpatialRef) X(GDALGetDriverByName)     \
    X(GDALCreate) X(GDALSetGeoTransform) X(GDALSetSpatialRef) X(GDALCreateCopy)                     \
    X(OSRNewSpatialReference) X(OSRDestroySpatialReference) X(OSRImportFromEPSG)                    \
    X(OSRSetAxisMappingStrategy) X(OSRIsGeographic) X(OSRGetUTMZone) X(OSRGetAuthorityName)         \
    X(OSRGetAuthorityCode) X(OSRGetAttrValue) X(OSRGetLinearUnits) X(GDALGetOverviewCount)              \
    X(GDALGetRasterNoDataValue) X(GDALGetMaskFlags)

#define ZARVO_DECLARA_GDAL(f) decltype(&::f) f = nullptr;
ZARVO_FUNCIONES_GDAL(ZARVO_DECLARA_GDAL)
#undef ZARVO_DECLARA_GDAL

void* biblioteca = nullptr;

// GDAL binds all its symbols when it is opened: looked up in GDAL and its own
// libraries first rather than through the program's eighty, they took most of a
// short run's time. The sanitizers' runtimes refuse that order; their builds
// look up as usual.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int Orden_Busqueda = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr int Orden_Busqueda = 0;
#else
constexpr int Orden_Busqueda = RTLD_DEEPBIND;
#endif
#else
constexpr int Orden_Busqueda = RTLD_DEEPBIND;
#endif

// All the functions, or false.
bool Carga_Biblioteca()
{
    void* h = biblioteca = dlopen(ZARVO_GDAL_SONAME, RTLD_NOW | RTLD_LOCAL | Orden_Busqueda);
    if (!h) return false;
    bool ok = true;
#define ZARVO_CARGA_GDAL(f) ok = (f = reinterpret_cast<decltype(f)>(dlsym(h, #f))) && ok;
    ZARVO_FUNCIONES_GDAL(ZARVO_CARGA_GDAL)
#undef ZARVO_CARGA_GDAL
    return ok;
}

// False with the reason, after the file name, when GDAL cannot be opened.
bool Inicia(const char* fichero, std::string& error)
{
    static std::once_flag una;
    static bool ok = false;
    std::call_once(una, [] {
        ok = Carga_Biblioteca();
        if (!ok) return;
        GDALAllRegister();
        // Images read by windows keep their tiles in the program's own cache: GDAL's
        // block cache stays small.
        GDALSetCacheMax64(Cache_Bloques);
    });
    if (!ok) error = std::string(fichero) + ": the GDAL library (" ZARVO_GDAL_SONAME ") cannot be opened";
    return ok;
}

} // namespace

void* Biblioteca(const char* fichero, std::string& error)
{
    return Inicia(fichero, error) ? biblioteca : nullptr;
}

namespace {

// Keeps GDAL's messages off the terminal while it works for this thread; the
// last one is the reason of a failure.
class Mensajes_Callados {
public:
    Mensajes_Callados()
    {
        CPLPushErrorHandler(CPLQuietErrorHandler);
        CPLErrorReset();
    }
    ~Mensajes_Callados() { CPLPopErrorHandler(); }
    Mensajes_Callados(const Mensajes_Callados&) = delete;
    Mensajes_Callados& operator=(const Mensajes_Callados&) = delete;
};

struct Cierra_Dataset {
    void operator()(GDALDatasetH d) const { GDALClose(d); }
};
using Dataset = std::unique_ptr<void, Cierra_Dataset>;

bool Falla(const char* nombre, const std::string& motivo, std::string& error)
{
    error = std::string(nombre) + ": " + motivo;
    return false;
}

std::string Ultimo_Mensaje(const char* si_no)
{
    const char* m = CPLGetLastErrorMsg();
    return m && *m ? m : si_no;
}

Dataset Abre_Con(const char* fichero, const char* const* drivers, const char* si_no, std::string& error)
{
    // GDAL takes some names for other sources ("/vsicurl/" a download,
    // "GTIFF_DIR:" a part of a file): only a plain file is handed to it.
    struct stat st;
    if (::stat(fichero, &st) != 0) {
        Falla(fichero, std::strerror(errno), error);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode) || std::strncmp(fichero, "/vsi", 4) == 0) {
        Falla(fichero, "not a plain file", error);
        return nullptr;
    }
    // No files beside the image are looked for: the image alone is read.
    const char* const vecinos[] = {nullptr};
    Dataset d(GDALOpenEx(fichero, GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR, drivers, nullptr,
                         vecinos));
    if (!d) Falla(fichero, Ultimo_Mensaje(si_no), error);
    return d;
}

// The decoded bytes a stored byte can give at most under a TIFF codec (1 for none);
// 0 for codecs without a known bound.
double Razon_Maxima(const char* codec)
{
    if (!codec) return 1;
    if (std::strcmp(codec, "LZW") == 0) return 2731;
    if (std::strcmp(codec, "DEFLATE") == 0 || std::strcmp(codec, "ADOBE_DEFLATE") == 0) return 1032;
    if (std::strcmp(codec, "PACKBITS") == 0) return 128;
    return 0;
}

// The decoded bytes of one block (strip or tile) that are read at most: real
// images keep their blocks far smaller.
constexpr double Max_Bytes_Bloque = 1024.0 * 1024 * 1024;

// The first and the last block of a TIFF lie in its file and hold bytes that can
// decode to them: a damaged width or height tag makes an image larger than its
// file, which libtiff would otherwise take as it says. Blocks never written (sparse
// files) have no place; a file whose first block has one and whose last has none
// is cut unless that block is in the file's own table as never written (GDAL may
// show a single strip as many blocks); a block table shorter than the image (libtiff
// warns and ignores it) is damaged, as is a file libtiff could only open with an error.
bool Bloques_Caben(GDALDatasetH d, const char* fichero, bool abierto_con_error, std::string& error)
{
    const auto falla = [&] { return Falla(fichero, "the image is larger than the data its file holds", error); };
    struct stat st;
    if (::stat(fichero, &st) != 0) return Falla(fichero, std::strerror(errno), error);
    GDALRasterBandH b = GDALGetRasterBand(d, 1);
    int bx = 0, by = 0;
    GDALGetBlockSize(b, &bx, &by);
    const int64_t ancho = GDALGetRasterXSize(d), alto = GDALGetRasterYSize(d);
    if (bx < 1 || by < 1) return falla();
    const char* intercalado = GDALGetMetadataItem(d, "INTERLEAVE", "IMAGE_STRUCTURE");
    const int bandas = intercalado && std::strcmp(intercalado, "PIXEL") == 0 ? GDALGetRasterCount(d) : 1;
    const double bytes_fila_bloque = double(bx) * GDALGetDataTypeSizeBits(GDALGetRasterDataType(b)) / 8 * bandas;
    const double razon = Razon_Maxima(GDALGetMetadataItem(d, "COMPRESSION", "IMAGE_STRUCTURE"));
    const int64_t columnas = (ancho + bx - 1) / bx, filas = (alto + by - 1) / by;
    bool tabla_ignorada = false, primero_escrito = false;
    for (const auto& [c, f] : {std::pair{int64_t(0), int64_t(0)}, {columnas - 1, filas - 1}}) {
        char clave[64];
        // libtiff reads the block tables when they are first asked for.
        CPLErrorReset();
        std::snprintf(clave, sizeof clave, "BLOCK_OFFSET_%lld_%lld", (long long)c, (long long)f);
        const char* inicio = GDALGetMetadataItem(b, clave, "TIFF");
        std::snprintf(clave, sizeof clave, "BLOCK_SIZE_%lld_%lld", (long long)c, (long long)f);
        const char* bytes = GDALGetMetadataItem(b, clave, "TIFF");
        // The tables are read at the first block's question: their warning stays.
        tabla_ignorada = tabla_ignorada || CPLGetLastErrorType() >= CE_Warning;
        abierto_con_error = abierto_con_error || CPLGetLastErrorType() >= CE_Failure;
        if (!inicio || !bytes) {
            if (tabla_ignorada || abierto_con_error ||
                (primero_escrito && !Bloque_Sin_Escribir(fichero, uint32_t(c * bx), uint32_t(f * by))))
                return falla();
            continue;
        }
        primero_escrito = true;
        const double en = std::strtod(inicio, nullptr), n = std::strtod(bytes, nullptr);
        // The last strip ends with the image; tiles are whole.
        const double filas_bloque = bx == ancho ? double(std::min<int64_t>(by, alto - f * by)) : by;
        if (en + n > double(st.st_size) || (razon > 0 && bytes_fila_bloque * filas_bloque > n * razon)) return falla();
    }
    // libtiff decodes a block whole: one that would not fit in memory is refused
    // whatever its codec (a damaged samples-per-pixel or rows-per-strip tag).
    if (bytes_fila_bloque * by > Max_Bytes_Bloque)
        return Falla(fichero, "a block of the image is too large to be read", error);
    return true;
}

// A TIFF opened as GDAL opens it, and whether libtiff met an error doing so.
Dataset Abre_Tiff_Con_Error(const char* fichero, bool& con_error, std::string& error)
{
    const char* const drivers[] = {"GTiff", nullptr};
    CPLErrorReset();
    Dataset d = Abre_Con(fichero, drivers, "not a TIFF image", error);
    con_error = CPLGetLastErrorType() >= CE_Failure;
    return d;
}

Dataset Abre_Tiff(const char* fichero, std::string& error)
{
    bool con_error = false;
    Dataset d = Abre_Tiff_Con_Error(fichero, con_error, error);
    if (d && GDALGetRasterCount(d.get()) > 0 && !Bloques_Caben(d.get(), fichero, con_error, error)) return nullptr;
    return d;
}

bool Lee_Info(GDALDatasetH d, Info_Raster& info)
{
    info = Info_Raster{};
    info.ancho = GDALGetRasterXSize(d);
    info.alto = GDALGetRasterYSize(d);
    info.bandas = GDALGetRasterCount(d);
    if (info.bandas < 1) return false;
    GDALRasterBandH b = GDALGetRasterBand(d, 1);
    const GDALDataType tipo = GDALGetRasterDataType(b);
    info.bits = GDALGetDataTypeSizeBits(tipo);
    info.flotante = GDALDataTypeIsFloating(tipo);
    if (const char* n = GDALGetMetadataItem(b, "NBITS", "IMAGE_STRUCTURE"); n && tipo == GDT_Byte)
        info.bits = std::clamp(std::atoi(n), 1, 8);
    info.paleta = info.bandas == 1 && GDALGetRasterColorInterpretation(b) == GCI_PaletteIndex &&
                  GDALGetRasterColorTable(b);
    return true;
}

// The colour table of a one-band image as words 0xAARRGGBB: its own, or greys
// spread over the values its bits can hold.
std::vector<uint32_t> Tabla(GDALDatasetH d, const Info_Raster& info)
{
    std::vector<uint32_t> tabla;
    GDALRasterBandH b = GDALGetRasterBand(d, 1);
    if (info.paleta) {
        GDALColorTableH t = GDALGetRasterColorTable(b);
        const int n = std::min(GDALGetColorEntryCount(t), 256);
        for (int i = 0; i < n; i++) {
            GDALColorEntry c;
            GDALGetColorEntryAsRGB(t, i, &c);
            tabla.push_back(uint32_t(c.c4) << 24 | uint32_t(c.c1) << 16 | uint32_t(c.c2) << 8 |
                            uint32_t(c.c3));
        }
        return tabla;
    }
    const uint32_t niveles = 1u << info.bits;
    for (uint32_t k = 0; k < niveles; k++)
        tabla.push_back(0xFF000000u | (k * 255 / (niveles - 1)) * 0x010101u);
    return tabla;
}

// The georeference of a dataset (see Georreferencia).
Georreferencia Georreferencia_De(GDALDatasetH d);

std::string Texto_Muestras(const Info_Raster& info)
{
    return std::to_string(info.bits) + "-bit " + (info.flotante ? "floating-point" : "integer") + " samples";
}

} // namespace

bool Lee_Info_Tiff(const char* fichero, Info_Raster& info, std::string& error, Georreferencia* geo)
{
    if (!Inicia(fichero, error)) return false;
    Mensajes_Callados callados;
    Dataset d = Abre_Tiff(fichero, error);
    if (!d) return false;
    if (!Lee_Info(d.get(), info)) return Falla(fichero, "the image has no bands", error);
    if (geo) *geo = Georreferencia_De(d.get());
    return true;
}

bool Tiff_Cabe_En_Fichero(const char* fichero, std::string& error)
{
    std::string ignorado;
    if (!Inicia(fichero, ignorado)) return true;
    Mensajes_Callados callados;
    bool con_error = false;
    Dataset d = Abre_Tiff_Con_Error(fichero, con_error, ignorado);
    return !d || GDALGetRasterCount(d.get()) == 0 || Bloques_Caben(d.get(), fichero, con_error, error);
}

bool Lee_Tiff(const char* fichero, gdi::Destino_Imagen& destino, std::string& error)
{
    if (!Inicia(fichero, error)) return false;
    Mensajes_Callados callados;
    Dataset d = Abre_Tiff(fichero, error);
    if (!d) return false;
    Info_Raster info;
    if (!Lee_Info(d.get(), info)) return Falla(fichero, "the image has no bands", error);
    if (GDALGetRasterDataType(GDALGetRasterBand(d.get(), 1)) != GDT_Byte)
        return Falla(fichero,
                     "only TIFF images of 8-bit samples can be loaded; this one has " + Texto_Muestras(info),
                     error);
    const bool alfa =
        info.bandas == 4 && GDALGetRasterColorInterpretation(GDALGetRasterBand(d.get(), 4)) == GCI_AlphaBand;
    if (info.bandas != 1 && info.bandas < 3)
        return Falla(fichero, "TIFF images of " + std::to_string(info.bandas) + " bands cannot be loaded",
                     error);
    // Blue, green, red (and alpha) is the order of the destination's bytes.
    std::vector<int> mapa = info.bandas == 1 ? std::vector<int>{1} : std::vector<int>{3, 2, 1};
    if (alfa) mapa.push_back(4);
    const int n = int(mapa.size()), bits = 8 * n;
    if (!destino.Admite(info.ancho, info.alto, bits, error)) return false;
    const std::vector<uint32_t> tabla = n == 1 ? Tabla(d.get(), info) : std::vector<uint32_t>{};
    if (!destino.Reserva(info.ancho, info.alto, bits, tabla.data(), int(tabla.size())))
        return Falla(fichero, "not enough memory for the image", error);
    for (int y = 0; y < info.alto; y++) {
        uint8_t* fila = destino.Fila(y);
        if (!fila) return false;
        if (GDALDatasetRasterIO(d.get(), GF_Read, 0, y, info.ancho, 1, fila, info.ancho, 1, GDT_Byte, n,
                                mapa.data(), n, 0, 1) != CE_None)
            return Falla(fichero, Ultimo_Mensaje("the pixels cannot be read"), error);
    }
    return true;
}

// Bytes of the full-size rows a reduction averaged here reads at once.
constexpr int64_t Bytes_Tira_Media = 4 * 1024 * 1024;

// Whether reductions of the image may be averaged here: bands of 8-bit samples
// without a colour table, nodata value, mask or overviews, whose means GDAL takes
// over exactly the pixels of each block.
bool Medias_Propias(GDALDatasetH h, const Info_Raster& info, const std::vector<int>& bandas)
{
    if (info.bits != 8 || info.paleta) return false;
    for (int i : bandas) {
        GDALRasterBandH b = GDALGetRasterBand(h, i);
        int con_nulo = 0;
        GDALGetRasterNoDataValue(b, &con_nulo);
        if (con_nulo || GDALGetOverviewCount(b) > 0 || GDALGetMaskFlags(b) != GMF_ALL_VALID) return false;
    }
    return true;
}

// The means of a reduction by whole factors kx x ky of N bands, fed the full-size
// lines from the top: each ky lines give the next line of bw means, pixel byte b the
// mean of band fuente[b] (the lines hold the bands in the file's order).
template <int N>
class Medias_Lineas {
public:
    Medias_Lineas(int bw, int kx, int ky, const int* fuente, uint8_t* pixeles, int64_t fila,
                  std::vector<uint32_t>& columnas)
        : bw_(bw), kx_(kx), ky_(ky), cuenta_(uint32_t(kx) * uint32_t(ky)), fuente_(fuente), destino_(pixeles),
          fila_(fila), columnas_(columnas)
    {
        columnas_.resize(size_t(bw) * size_t(kx) * N);
    }

    // The next lineas lines, the first at p, linea bytes apart.
    void Anyade(const uint8_t* p, int lineas, int64_t linea)
    {
        uint32_t* c = columnas_.data();
        const size_t n = columnas_.size();
        for (int j = 0; j < lineas; j++, p += linea) {
            // Column sums: the first line of a group starts them.
            if (en_grupo_ == 0)
                for (size_t k = 0; k < n; k++) c[k] = p[k];
            else
                for (size_t k = 0; k < n; k++) c[k] += p[k];
            if (++en_grupo_ < ky_) continue;
            Fila_Medias();
            en_grupo_ = 0;
            destino_ += fila_;
        }
    }

private:
    void Fila_Medias()
    {
        const uint32_t* c = columnas_.data();
        uint8_t* d = destino_;
        for (int ox = 0; ox < bw_; ox++, d += N) {
            uint32_t suma[N] = {};
            for (int i = 0; i < kx_; i++, c += N)
                for (int b = 0; b < N; b++) suma[b] += c[b];
            // Halves round up, as GDAL's average of whole blocks does.
            for (int b = 0; b < N; b++) d[b] = uint8_t((suma[fuente_[b]] + cuenta_ / 2) / cuenta_);
        }
    }

    int bw_, kx_, ky_;
    uint32_t cuenta_;
    const int* fuente_;
    uint8_t* destino_;
    int64_t fila_;
    std::vector<uint32_t>& columnas_;
    int en_grupo_ = 0;
};

// Buffers of the reductions averaged here, kept between reads of a thread (a
// thread reads one window at a time): fresh pages for every tile cost as much as
// the sums.
struct Memoria_Medias {
    std::vector<uint8_t> tira;
    std::vector<uint32_t> columnas;
    // Buffers of a rare large read are not kept.
    void Recorta()
    {
        constexpr size_t Maximo = 16 * 1024 * 1024;
        if (tira.capacity() > Maximo) std::vector<uint8_t>().swap(tira);
        if (columnas.capacity() * sizeof(uint32_t) > Maximo) std::vector<uint32_t>().swap(columnas);
    }
};

thread_local Memoria_Medias memoria_medias;

struct Raster_Ventanas::Datos {
    Dataset dataset;
    Info_Raster info;
    std::vector<int> bandas;
    std::vector<uint32_t> tabla;
    bool medias_propias = false;
    // The TIFF's own blocks, for the reductions averaged here; null when GDAL reads them.
    std::unique_ptr<Bloques_Tiff> bloques;
    // The reason of a failed read of bloques.
    std::string error_bloques;
    // A dataset is read by one thread at a time.
    std::mutex lock;
};

Raster_Ventanas::Raster_Ventanas(std::unique_ptr<Datos> d) : d_(std::move(d)) {}

Raster_Ventanas::~Raster_Ventanas() = default;

std::unique_ptr<Raster_Ventanas> Raster_Ventanas::Abre(const char* fichero, std::string& error, Tipo_Raster tipo)
{
    if (!Inicia(fichero, error)) return nullptr;
    Mensajes_Callados callados;
    const char* const planas[] = {"GTiff", "JPEG", "PNG", nullptr};
    const char* const jp2[] = {"JP2OpenJPEG", nullptr};
    const bool es_jp2 = tipo == Tipo_Raster::JP2;
    auto d = std::make_unique<Datos>();
    CPLErrorReset();
    d->dataset = Abre_Con(fichero, es_jp2 ? jp2 : planas,
                          es_jp2 ? "not a JPEG 2000 image" : "not a TIFF, JPEG or PNG image", error);
    const bool con_error = CPLGetLastErrorType() >= CE_Failure;
    if (!d->dataset) return nullptr;
    GDALDatasetH h = d->dataset.get();
    if (!es_jp2 && GDALGetDatasetDriver(h) == GDALGetDriverByName("GTiff") && GDALGetRasterCount(h) > 0 &&
        !Bloques_Caben(h, fichero, con_error, error))
        return nullptr;
    Info_Raster& info = d->info;
    if (!Lee_Info(h, info)) {
        Falla(fichero, "the image has no bands", error);
        return nullptr;
    }
    if (GDALGetRasterDataType(GDALGetRasterBand(h, 1)) != GDT_Byte || (info.bandas != 1 && info.bandas < 3)) {
        Falla(fichero, "only images of 8-bit samples in 1, 3 or 4 bands are read by windows", error);
        return nullptr;
    }
    if (GDALGetDatasetDriver(h) == GDALGetDriverByName("PNG") && !gdi::Png_Cabe_En_Fichero(fichero, error))
        return nullptr;
    const bool alfa =
        info.bandas == 4 && GDALGetRasterColorInterpretation(GDALGetRasterBand(h, 4)) == GCI_AlphaBand;
    d->bandas = info.bandas == 1 ? std::vector<int>{1} : std::vector<int>{3, 2, 1};
    if (alfa) d->bandas.push_back(4);
    if (info.bandas == 1) d->tabla = gdal::Tabla(h, info);
    d->medias_propias = Medias_Propias(h, info, d->bandas);
    if (d->medias_propias && GDALGetDatasetDriver(h) == GDALGetDriverByName("GTiff") &&
        int(d->bandas.size()) == info.bandas)
        d->bloques = Bloques_Tiff::Abre(fichero, info.bandas, info.ancho, info.alto);
    return std::unique_ptr<Raster_Ventanas>(new Raster_Ventanas(std::move(d)));
}

const Info_Raster& Raster_Ventanas::Info() const
{
    return d_->info;
}

int Raster_Ventanas::Bytes_Pixel() const
{
    return int(d_->bandas.size());
}

const std::vector<uint32_t>& Raster_Ventanas::Tabla() const
{
    return d_->tabla;
}

bool Raster_Ventanas::Lee_Ventana(int x, int y, int w, int h, uint8_t* pixeles, int bw, int bh, int64_t fila,
                                  std::string& error)
{
    std::lock_guard<std::mutex> g(d_->lock);
    Mensajes_Callados callados;
    const bool reduce = bw < w || bh < h;
    d_->error_bloques.clear();
    const bool ok = reduce && d_->medias_propias && bw > 0 && bh > 0 && w % bw == 0 && h % bh == 0
                        ? Media_Bloques(x, y, w, h, pixeles, bw, bh, fila)
                        : Lee(x, y, w, h, pixeles, bw, bh, fila, reduce);
    if (!ok)
        error = d_->error_bloques.empty() ? Ultimo_Mensaje("the pixels cannot be read") : d_->error_bloques;
    return ok;
}

bool Raster_Ventanas::Lee(int x, int y, int w, int h, uint8_t* pixeles, int bw, int bh, int64_t fila, bool media)
{
    // A full-size window of the TIFF's own blocks is copied from them in the
    // destination's band order.
    if (!media && bw == w && bh == h && d_->bloques && d_->bloques->Conviene(w)) {
        int orden[4];
        for (size_t b = 0; b < d_->bandas.size(); b++) orden[b] = d_->bandas[b] - 1;
        return d_->bloques->Lee(x, y, w, h, pixeles, fila, d_->error_bloques, orden);
    }
    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    extra.eResampleAlg = media ? GRIORA_Average : GRIORA_NearestNeighbour;
    const int n = Bytes_Pixel();
    return GDALDatasetRasterIOEx(d_->dataset.get(), GF_Read, x, y, w, h, pixeles, bw, bh, GDT_Byte, n,
                                 d_->bandas.data(), n, fila, 1, &extra) == CE_None;
}

bool Raster_Ventanas::Media_Bloques(int x, int y, int w, int h, uint8_t* pixeles, int bw, int bh,
                                   int64_t fila)
{
    switch (Bytes_Pixel()) {
    case 1: return Media_Bloques<1>(x, y, w, h, pixeles, bw, bh, fila);
    case 3: return Media_Bloques<3>(x, y, w, h, pixeles, bw, bh, fila);
    default: return Media_Bloques<4>(x, y, w, h, pixeles, bw, bh, fila);
    }
}

template <int N>
bool Raster_Ventanas::Media_Bloques(int x, int y, int w, int h, uint8_t* pixeles, int bw, int bh,
                                   int64_t fila)
{
    const int kx = w / bw, ky = h / bh;
    const int64_t linea = int64_t(w) * N;
    // The lines hold the bands in the file's order, which GDAL copies fastest and
    // the TIFF's own blocks keep; byte b of a pixel takes the sums of band fuente[b].
    int orden[N], fuente[N];
    for (int b = 0; b < N; b++) {
        orden[b] = b + 1;
        fuente[b] = d_->bandas[size_t(b)] - 1;
    }
    Memoria_Medias& m = memoria_medias;
    Medias_Lineas<N> medias(bw, kx, ky, fuente, pixeles, fila, m.columnas);
    Bloques_Tiff* bloques = d_->bloques && d_->bloques->Conviene(w) ? d_->bloques.get() : nullptr;
    // A row of the TIFF's blocks at a time, decoded once; else strips of whole
    // groups of ky lines through GDAL.
    const int64_t alto_tira =
        bloques ? bloques->Alto_Bloque() : std::clamp<int64_t>(Bytes_Tira_Media / (linea * ky), 1, bh) * ky;
    m.tira.resize(size_t(linea * std::min<int64_t>(alto_tira, h)));
    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    bool ok = true;
    for (int64_t y0 = y; ok && y0 < int64_t(y) + h;) {
        const int64_t fin = bloques ? (y0 / alto_tira + 1) * alto_tira : y0 + alto_tira;
        const int64_t y1 = std::min<int64_t>(int64_t(y) + h, fin);
        const int lineas = int(y1 - y0);
        uint8_t* tira = m.tira.data();
        ok = bloques ? bloques->Lee(x, int(y0), w, lineas, tira, linea, d_->error_bloques)
                     : GDALDatasetRasterIOEx(d_->dataset.get(), GF_Read, x, int(y0), w, lineas, tira, w,
                                             lineas, GDT_Byte, N, orden, N, linea, 1, &extra) == CE_None;
        if (ok) medias.Anyade(tira, lineas, linea);
        y0 = y1;
    }
    m.Recorta();
    return ok;
}

namespace {

struct Borra_Srs {
    void operator()(OGRSpatialReferenceH s) const { OSRDestroySpatialReference(s); }
};
using Srs = std::unique_ptr<std::remove_pointer_t<OGRSpatialReferenceH>, Borra_Srs>;

// The ECW name of a spatial reference, or "RAW".
std::string Nombre_ECW(OGRSpatialReferenceH s)
{
    if (OSRIsGeographic(s)) return "GEOGRAPHIC";
    int norte = 0;
    if (const int zona = OSRGetUTMZone(s, &norte); zona > 0) {
        char nombre[16];
        std::snprintf(nombre, sizeof nombre, "%cUTM%02d", norte ? 'N' : 'S', zona);
        return nombre;
    }
    const char* autoridad = OSRGetAuthorityName(s, nullptr);
    const char* codigo = OSRGetAuthorityCode(s, nullptr);
    if (autoridad && codigo && std::strcmp(autoridad, "EPSG") == 0 && std::strcmp(codigo, "27700") == 0)
        return "TMOSGB";
    return "RAW";
}

// The datum as ECW names it for WGS 84 and the British datum, by their EPSG codes;
// the WKT name of another one.
std::string Datum_ECW(OGRSpatialReferenceH s)
{
    const char* codigo = OSRGetAuthorityCode(s, "DATUM");
    if (codigo && std::strcmp(codigo, "6326") == 0) return "WGS84";
    if (codigo && std::strcmp(codigo, "6277") == 0) return "OSGB36";
    const char* nombre = OSRGetAttrValue(s, "DATUM", 0);
    return nombre ? nombre : "";
}

// The spatial reference of an ECW projection name on WGS 84 (the British grid on
// its own datum); null for another name.
Srs Srs_De_ECW(const std::string& nombre)
{
    int epsg = 0;
    if (nombre == "GEOGRAPHIC") epsg = 4326;
    else if (nombre == "TMOSGB") epsg = 27700;
    else if (nombre.size() == 6 && nombre.compare(1, 3, "UTM") == 0 && (nombre[0] == 'N' || nombre[0] == 'S')) {
        const int zona = std::atoi(nombre.c_str() + 4);
        if (zona >= 1 && zona <= 60) epsg = (nombre[0] == 'N' ? 32600 : 32700) + zona;
    }
    if (epsg == 0) return nullptr;
    Srs s(OSRNewSpatialReference(nullptr));
    if (OSRImportFromEPSG(s.get(), epsg) != OGRERR_NONE) return nullptr;
    OSRSetAxisMappingStrategy(s.get(), OAMS_TRADITIONAL_GIS_ORDER);
    return s;
}

Georreferencia Georreferencia_De(GDALDatasetH d)
{
    Georreferencia g;
    double t[6];
    if (GDALGetGeoTransform(d, t) != CE_None) return g;
    g.origen_x = t[0];
    g.incremento_x = t[1];
    g.origen_y = t[3];
    g.incremento_y = t[5];
    OGRSpatialReferenceH s = GDALGetSpatialRef(d);
    // A turned image has no ECW georeference.
    if (!s || t[2] != 0 || t[4] != 0) return g;
    g.proyeccion = Nombre_ECW(s);
    g.datum = Datum_ECW(s);
    if (OSRIsGeographic(s))
        g.unidades = 2;
    else {
        const double metros = OSRGetLinearUnits(s, nullptr);
        g.unidades = std::abs(metros - 1) < 1e-9 ? 1 : std::abs(metros - 0.3048) < 1e-4 ? 3 : 0;
    }
    return g;
}

} // namespace

Georreferencia Raster_Ventanas::Lee_Georreferencia() const
{
    return Georreferencia_De(d_->dataset.get());
}

bool Escribe_JP2(const char* fichero, int ancho, int alto, int bytes_pixel, const uint8_t* pixeles,
                 int64_t fila, const Georreferencia* georreferencia, std::string& error)
{
    if (ancho < 1 || alto < 1 || (bytes_pixel != 1 && bytes_pixel != 3))
        return Falla(fichero, "only 8-bit grey or 24-bit images are written as JPEG 2000", error);
    if (!Inicia(fichero, error)) return false;
    Mensajes_Callados callados;
    GDALDriverH mem = GDALGetDriverByName("MEM"), jp2 = GDALGetDriverByName("JP2OpenJPEG");
    if (!mem || !jp2) return Falla(fichero, "JPEG 2000 files cannot be written here", error);
    Dataset d(GDALCreate(mem, "", ancho, alto, bytes_pixel, GDT_Byte, nullptr));
    if (!d) return Falla(fichero, Ultimo_Mensaje("not enough memory for the image"), error);
    int bandas[] = {3, 2, 1};
    if (bytes_pixel == 1) bandas[0] = 1;
    if (GDALDatasetRasterIO(d.get(), GF_Write, 0, 0, ancho, alto, const_cast<uint8_t*>(pixeles), ancho, alto,
                            GDT_Byte, bytes_pixel, bandas, bytes_pixel, fila, 1) != CE_None)
        return Falla(fichero, Ultimo_Mensaje("the pixels cannot be written"), error);
    if (georreferencia)
        if (Srs s = Srs_De_ECW(georreferencia->proyeccion)) {
            double t[6] = {georreferencia->origen_x, georreferencia->incremento_x, 0,
                           georreferencia->origen_y, 0, georreferencia->incremento_y};
            GDALSetGeoTransform(d.get(), t);
            GDALSetSpatialRef(d.get(), s.get());
        }
    const char* opciones[] = {"REVERSIBLE=YES", "QUALITY=100", nullptr};
    Dataset salida(GDALCreateCopy(jp2, fichero, d.get(), false, const_cast<char**>(opciones), nullptr, nullptr));
    if (!salida) return Falla(fichero, Ultimo_Mensaje("the file cannot be written"), error);
    return true;
}

} // namespace gdal
