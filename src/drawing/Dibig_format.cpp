/*
 * Opens, saves and answers for a bitmap that either holds its own pixels or stands in front of a
 * viewer kept in visor_; the overrides choose between the two on each call. Loading goes from
 * Abre, which fetches http sources first, to Abre_Formato, which offers the name to the installed
 * viewer factory before its own readers. Carga_De_Visor then leaves the image paged, cuts it into
 * strips in Tiras() or reads it whole. Saving picks a writer by extension, and some writers
 * convert this bitmap in place. Export by strips runs Crea_Escritura, Escribe_Tira and
 * Cierra_Escritura in that order. The factory and the plug-in table are process-wide atomics, so
 * each user copies the pointer once before testing and calling it.
 */
#include "drawing/Dibig_format.h"

#include "base/Archivos_temporales.h"
#include "base/Config_base.h"
#include "base/Internet_ulx.h"
#include "base/Monitor_proc.h"
#include "base/Reloj_tierra.h"
#include "base/Ziper.h"
#include "drawing/Filtro_dib.h"
#include "drawing/Gif.h"
#include "drawing/Rect4_ig.h"
#include "drawing/Visor_grandes_bitmaps.h"
#include "platform/gdal/Gdal_raster.h"
#include "platform/gdi/Gdi_pixeles.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Upper limit, inclusive, for an image held in memory. It also keeps the byte count within the
// 32-bit tamano_imagen that Carga_De_Visor fills in.
constexpr int64_t Maximo_Entero = 1800000000;
// Above this size Carga_De_Visor stops using one block and cuts the image into strips of roughly
// Tamano_Tira bytes.
constexpr int64_t Minimo_Tiras = 210000000;
constexpr int64_t Tamano_Tira = 200000000;

// Installed by the raster maps; chart-loading threads read it.
std::atomic<TFabricaVisores> Fabrica_Visores{nullptr};
// The pointer is kept, not the table behind it, so the table has to stay alive for as long as it
// is installed.
std::atomic<const TImagenesPlugIn*> Imagenes_PlugIn{nullptr};

// The formats whose viewers and writers belong to the raster maps.
bool Es_Formato_Visor(const TStringNomFitx& n)
{
    for (const char* ext : {"ECW", "JP2", "RMAP", "VDEM", "TOP50"})
        if (n.Es_Extension(ext)) return true;
    return false;
}

// The names for which Abre_Formato may fall back on its own readers after a viewer has failed.
bool Es_Imagen_Plana(const TStringNomFitx& n)
{
    for (const char* ext : {"TIF", "TIFF", "JPG", "JPEG", "PNG"})
        if (n.Es_Extension(ext)) return true;
    return false;
}

void Sin_Visor(DString& error, const char* nombre)
{
    // The specific reason wins: Formato_No_Disponible has already filled error when it returns
    // true, and the general text is used for the rest, such as JP2.
    if (Formato_No_Disponible(nombre, error)) return;
    error = "No viewer is available for this image format: ";
    error += nombre;
}

// The text after the last slash or backslash.
DString Ultimo_Componente(const char* url)
{
    // Starting at the whole text means that a name without slashes comes back unchanged and one
    // ending in a slash gives an empty string. For "a/b\c.gif" the result is "c.gif".
    const char* nombre = url;
    for (const char* p = url; *p; p++)
        if (*p == '/' || *p == '\\') nombre = p + 1;
    return DString(nombre);
}

// The whole image as one strip to the writer of the own tiled files; 16-bit
// images saved as "vdem" are elevation grids.
bool Guarda_Tiles(TDibIGformat& imagen, const char* nombre, DString& error, TMonitorProc* monitor)
{
    const TFabricaVisores fabrica = Fabrica_Visores;
    std::unique_ptr<TVisorGrandesBitmaps> visor = fabrica ? fabrica(nombre) : nullptr;
    if (!visor) {
        Sin_Visor(error, nombre);
        return false;
    }
    // The compressed rows are expanded before the depth and palette are read, so that both
    // describe the pixels that Anyade_Lineas receives.
    imagen.Expande_RLE8();
    int bits = imagen.Retorna_Bits_Pixel(), cuenta = 0;
    // Deeper images carry no table: cuenta stays 0 and the writer gets a null pointer.
    TTablaColores tabla = bits <= 8 ? imagen.Retorna_Paleta(cuenta) : nullptr;
    TParamsEscritura extra;
    extra.opcion1 = bits == 16 && TStringNomFitx(nombre).Es_Extension("VDEM") ? 9 : 0;
    extra.opcion2 = 1;
    // The writer gets a negative height whichever way the rows of the image run.
    const int32_t alto = -std::abs(imagen.Retorna_Alto());
    // The chain stops at the first failure, so the file is closed through Cierra_Fichero only
    // after its lines were accepted. The viewer is destroyed on return in either case.
    return visor->Crea_Fichero(nombre, imagen.Retorna_Ancho(), alto, bits, cuenta, tabla.get(), extra, error) &&
           visor->Anyade_Lineas(imagen, error, monitor) && visor->Cierra_Fichero(false, error, monitor);
}

} // namespace

bool Comprueba_Instalacion_TOP50(DString& error)
{
    error = "TOP50 maps are not available";
    return false;
}

bool Formato_No_Disponible(const char* nombre, DString& error)
{
    // The error is written only on the branches that return true, so callers can ask here first
    // and then put their own text.
    const TStringNomFitx n(nombre);
    if (std::strncmp(nombre, "ecwp://", 7) == 0 || n.Es_Extension("ECW"))
        error = DString("ECW images are not available: ") + nombre;
    else if (n.Es_Extension("SID"))
        error = DString("MrSID images are not available without their plug-in: ") + nombre;
    else if (n.Es_Extension("TOP50"))
        Comprueba_Instalacion_TOP50(error);
    else
        return false;
    return true;
}

// Defined here and not in the header, where the viewer is only a forward declaration: unique_ptr
// needs the complete type to destroy it. The same holds for the destructor.
TDibIGformat::TDibIGformat() = default;

TDibIGformat::TDibIGformat(const TBitmapIG& bitmap, bool abajo_arriba)
{
    Crea_De_TBitmapIG(bitmap, false, abajo_arriba);
}

TDibIGformat::~TDibIGformat()
{
    visor_.reset();
}

int32_t TDibIGformat::Retorna_Ancho() const
{
    // The own bitmap is asked first and the viewer only when it is empty, the reverse of the order
    // used for depth, palette and pixels. With neither, the size is 0.
    if (!Vacio()) return TDibIG::Retorna_Ancho();
    return visor_ ? visor_->ancho : 0;
}

int32_t TDibIGformat::Retorna_Alto() const
{
    if (!Vacio()) return TDibIG::Retorna_Alto();
    return visor_ ? visor_->alto : 0;
}

TColorIG TDibIGformat::Retorna_Pixel(int x, int y) const
{
    return visor_ ? visor_->Color_Pixel(x, y, 0) : TDibIG::Retorna_Pixel(x, y);
}

TColorIG TDibIGformat::Retorna_Pixel2(int x, int y, int extra) const
{
    return visor_ ? visor_->Color_Pixel(x, y, extra) : TDibIG::Retorna_Pixel2(x, y, extra);
}

void TDibIGformat::Libera()
{
    // Only the viewer and the own bitmap are released by name here; Abre and Carga_De_Visor follow
    // the call with Tiras().Vacia() to drop the strips of an earlier image.
    visor_.reset();
    TDibIG::Libera();
}

int TDibIGformat::Retorna_Bits_Pixel() const
{
    return visor_ ? visor_->Bits_Pixel() : TDibIG::Retorna_Bits_Pixel();
}

TTablaColores TDibIGformat::Retorna_Paleta(int& cuenta) const
{
    return visor_ ? visor_->Retorna_Paleta(cuenta) : TDibIG::Retorna_Paleta(cuenta);
}

void TDibIGformat::Aplica_Filtro(TFiltroDib& filtro)
{
    // A viewer receives the address of the filter, not filtered pixels: Lee_Zona then applies
    // visor_->filtro to the zones it reads. Without a viewer the call works on the bitmap itself,
    // and Quita_Filtro has nothing to undo there.
    if (visor_)
        visor_->Pon_Filtro(&filtro);
    else
        TDibIG::Aplica_Filtro(filtro);
}

void TDibIGformat::Quita_Filtro()
{
    if (visor_) visor_->Quita_Filtro();
}

void TDibIGformat::Pon_Color_Transparente(TColorIG clave, uint8_t tolerancia)
{
    if (visor_)
        visor_->Pon_Color_Transparente(clave, tolerancia);
    else
        TDibIG::Pon_Color_Transparente(clave, tolerancia);
}

bool TDibIGformat::Lee_Zona(const TRect& origen, const TRect& destino, TParamsSubTDib& params)
{
    // An image held whole is drawn from its bits: zones are read only from viewers.
    if (!visor_ || !visor_->mantenido_abierto) {
        params.error = "The image is held whole: it has no zones to read";
        return false;
    }
    // Both sides are tested, so an empty or inverted source rectangle never reaches the viewer.
    if (origen.Width() < 1 || origen.Height() < 1) {
        params.error = "The zone is empty";
        return false;
    }
    const bool ok = visor_->Lee_Zona(origen, destino, params);
    // Tiled viewers filter their tiles themselves.
    if (ok && visor_->filtro && params.destino && !visor_->Es_Multiresolucion()) {
        // The filter writes to a second bitmap, and the two are swapped only when it succeeds;
        // otherwise the zone stays as it was read.
        TDibIG filtrado;
        if (visor_->filtro->Aplica(*params.destino, filtrado, nullptr, 1.0, params.monitor))
            params.destino->Intercambia(filtrado);
    }
    return ok;
}

bool TDibIGformat::Info_Visor(double& completitud, DString& etiqueta)
{
    return visor_ && visor_->Info_Remota(completitud, etiqueta);
}

void TDibIGformat::Instala_Imagenes_PlugIn(const TImagenesPlugIn* imagenes)
{
    Imagenes_PlugIn = imagenes;
}

void TDibIGformat::Instala_Fabrica_Visores(TFabricaVisores fabrica)
{
    Fabrica_Visores = fabrica;
}

bool TDibIGformat::Cabe_Entera(int64_t bytes, DString& error)
{
    if (bytes <= Maximo_Entero) return true;
    error = "This image is too big to be loaded. Other image formatscan be loaded by paging, but not "
            "this one ";
    // The figure is in units of 2^30 bytes, so 3,221,225,472 bytes are reported as 3.
    error << double(bytes) / (1 << 30);
    error += " GB";
    return false;
}

bool TDibIGformat::Lee_Info(const char* nombre, int32_t& ancho, int32_t& alto, int& bits)
{
    // BMP headers are read here, and any other extension depends on the plug-in table. Without one
    // installed the answer is false and no error text is given.
    if (TStringNomFitx(nombre).Es_Extension("BMP")) return Lee_Fichero_BMP_Info(nombre, ancho, alto, bits);
    const TImagenesPlugIn* plugin = Imagenes_PlugIn;
    return plugin && plugin->info(nombre, ancho, alto, bits);
}

bool TDibIGformat::Abre(const char* nombre, DString& error, TMonitorProc* monitor)
{
    // The previous image goes before anything is tried, so a failed download leaves the object
    // empty, not with the old picture.
    Libera();
    Tiras().Vacia();
    TStringNomFitx local(nombre);
    if (std::strncmp(nombre, "http://", 7) == 0) {
        const DString componente = Ultimo_Componente(nombre);
        TConfigBase& config = Config_Base();
        bool descarga = true;
        if (config.Save_Downloads_Permanent.Valor()) {
            local.Pon_Dir_Nombre(config.dir_downloads.Valor().c_str(),
                                 Nombre_Fichero_Descarga(nombre).c_str());
            // A file already in the downloads directory is opened as it is, without asking the
            // server again.
            descarga = !local.Existe();
        } else {
            // A name of its own, so that two downloads of one name never meet.
            local =
                GestorTemporales.Nuevo_Archivo(TStringNomFitx(componente).Retorna_Extension_URL().c_str());
        }
        if (descarga) {
            TInternetULX internet;
            if (!internet.Descarga_Fichero(nombre, local.c_str(), error, monitor)) return false;
        }
    }
    TRelojTierra reloj;
    return Abre_Formato(local.c_str(), error, monitor);
}

bool TDibIGformat::Abre_Formato(const char* nombre, DString& error, TMonitorProc* monitor)
{
    const TStringNomFitx n(nombre);
    // The raster maps' viewers come first: they also page large plain images.
    if (const TFabricaVisores fabrica = Fabrica_Visores)
        if (std::unique_ptr<TVisorGrandesBitmaps> visor = fabrica(nombre)) {
            // A plain image the viewer cannot read is read whole as before.
            const bool ok = Carga_De_Visor(std::move(visor), nombre, error, monitor);
            // A failure is final for the formats that only a viewer reads. For plain images error
            // is cleared, so that the text of the failed attempt does not survive a successful
            // read below.
            if (ok || !Es_Imagen_Plana(n)) return ok;
            error = "";
        }
    // Asked after the factory, so that an installed viewer can still take one of these names.
    if (Formato_No_Disponible(nombre, error)) return false;
    if (n.Es_Extension("BMP")) {
        if (Lee_Fichero_BMP(nombre, error, monitor)) return true;
        // A file that does not read as a BMP is tried as an archive holding one. If nothing can be
        // extracted, error keeps what the first attempt left in it.
        TZiperReaderT zip(nombre, true);
        return zip.extraido && Lee_Fichero_BMP(zip.temporal.c_str(), error, monitor);
    }
    if (n.Es_Extension("ICO")) return Lee_ICO(nombre, error);
    if (n.Es_Extension("GIF")) return Lee_GIF(nombre, *this, error);
    if (n.Es_Extension("RAS") || n.Es_Extension("RS")) return Lee_RAS(nombre, error, monitor);
    if (n.Es_Extension("JPG") || n.Es_Extension("JPEG") || n.Es_Extension("PNG"))
        return Lee_Imagen(nombre, error, monitor);
    if (n.Es_Extension("TIF") || n.Es_Extension("TIFF")) return Lee_TIF(nombre, error, monitor);
    // Reached by JP2, RMAP and VDEM names when the factory is absent or gave no viewer; ECW and
    // TOP50 were already refused above.
    if (Es_Formato_Visor(n)) {
        Sin_Visor(error, nombre);
        return false;
    }
    error = "Unknown bitmap file extension: ";
    error += nombre;
    return false;
}

bool TDibIGformat::Carga_De_Visor(std::unique_ptr<TVisorGrandesBitmaps> visor, const char* nombre,
                                  DString& error, TMonitorProc* monitor)
{
    Libera();
    Tiras().Vacia();
    visor_ = std::move(visor);
    if (!visor_) return false;
    // A viewer that did not open is dropped at once, because the getters would otherwise go on
    // answering from it.
    if (!visor_->Abre(nombre, error, true)) {
        visor_.reset();
        return false;
    }
    if (!visor_->Se_Puede_Cargar_Entero()) {
        // This mark is what lets Lee_Zona accept the image. The viewer remains in visor_ and no
        // pixels are loaded here.
        visor_->mantenido_abierto = 1;
        return true;
    }
    // Read whole: the bitmap is no longer viewer-backed.
    std::unique_ptr<TVisorGrandesBitmaps> v = std::move(visor_);
    // The height may be negative, so it is widened to 64 bits before its sign is removed, and the
    // products below are 64-bit too.
    const int64_t W = v->ancho, H = std::llabs(int64_t(v->alto)), D = v->Bits_Pixel();
    // Row bytes are counted without padding: 1001 pixels of 24 bits count as 3003. The result
    // serves for the size limits and the strip count.
    const int64_t tamano = (W * D / 8) * H;
    if (!Cabe_Entera(tamano, error)) return false;
    if (tamano > Minimo_Tiras) {
        TCabeceraDib c;
        c.ancho = int32_t(W);
        c.alto = v->alto;
        c.bits = uint16_t(D);
        c.tamano_imagen = uint32_t(tamano);
        // This bitmap takes the header of the full image, while the pixels go to the strips in
        // Tiras().
        if (!Reserva_Cabecera(c, false)) return false;
        // For 20000 x 15000 pixels of 24 bits, tamano is 900,000,000, so n is 5 and r is 15000 / 5
        // + 1 = 3001 rows. Four strips take 12004 rows and the fifth the remaining 2996. The added
        // row makes n strips enough when H / n is not exact.
        const int64_t n = tamano / Tamano_Tira + 1;
        const int64_t r = H / n + 1;
        if (monitor) monitor->Pon_Total(int(H));
        bool ok = true;
        // Every strip has rows: the last takes what is left.
        for (int64_t i = 0; i < n && ok && i * r < H; i++) {
            const int64_t filas = std::min(r, H - i * r);
            auto tira = std::make_unique<TDibIGformat>();
            TParamsSubTDib p;
            p.destino = tira.get();
            // The child monitor stands for this strip's rows within the total of H set above, and
            // is passed on only when there is a parent.
            TMonitorProcHijo hijo(monitor, int(filas));
            p.monitor = monitor ? &hijo : nullptr;
            // The list receives the strip before it is read; p.destino still points to it, so the
            // list must not drop it during the loop.
            Tiras().Inserta(tira.release());
            ok = v->Lee_Zona(TRect(0, int32_t(i * r), int32_t(W - 1), int32_t(i * r + filas)),
                             TRect(0, 0, int32_t(W), int32_t(filas)), p);
            if (!ok) error += p.error;
            // Cancelling is checked between strips. Those already read stay in Tiras() until the
            // next load empties it.
            if (monitor && monitor->Cancelado()) return false;
        }
        return ok;
    }
    if (!v->Leer_Entero(*this, error, monitor)) return false;
    Pon_Resolucion(7874, 7874);
    return true;
}

bool TDibIGformat::Guarda(const char* nombre, DString& error, TMonitorProc* monitor)
{
    TRelojTierra reloj;
    const TStringNomFitx n(nombre);
    // These formats come before the conversions below because they need the original depth: VBMP
    // keeps 16-bit pixels and the alpha of 32-bit ones, and VDEM takes 16-bit elevations.
    if (n.Es_Extension("VBMP")) return Guarda_VBMP(nombre, error);
    if (n.Es_Extension("RMAP") || n.Es_Extension("VDEM")) return Guarda_Tiles(*this, nombre, error, monitor);
    // Both conversions change this bitmap and not a copy, so after saving, the caller holds an
    // image of the reduced or widened depth.
    Convierte_32_a_24();
    Convierte_16_a_24();
    if (n.Es_Extension("BMP")) {
        if (Guarda_BMP(nombre, monitor)) return true;
        error = "Error saving the BMP file";
        return false;
    }
    // A plug-in that declares the extension writable is preferred to the writers below, though not
    // to the BMP, VBMP and tiled ones above.
    if (const TImagenesPlugIn* plugin = Imagenes_PlugIn; plugin && plugin->escribe(nombre)) {
        // A paged image has no pixel block to hand over.
        if (!Bits()) {
            error = "Error in TDibIGformat::Guarda_PlugIn";
            return false;
        }
        return plugin->guarda(*this, nombre, error, monitor);
    }
    if (n.Es_Extension("JP2")) return Guarda_JP2(nombre, nullptr, error);
    if (n.Es_Extension("ECW")) {
        Sin_Visor(error, nombre);
        return false;
    }
    if (n.Es_Extension("GIF")) return Graba_GIF(nombre, *this, error);
    if (n.Es_Extension("PNG")) return Guarda_Comprimido(nombre, gdi::Formato_Imagen::PNG, error);
    if (n.Es_Extension("JPG") || n.Es_Extension("JPEG"))
        return Guarda_Comprimido(nombre, gdi::Formato_Imagen::JPEG, error);
    if (n.Es_Extension("MPR")) return false;
    error = "Error saving image: Extension not recognized: ";
    error += n.Nombre();
    return false;
}

bool TDibIGformat::Copia_Entera(TDibIGformat& destino, DString& error)
{
    if (!visor_) {
        if (destino.Copia_De(*this)) return true;
        error = "Error copying the image: the picture is empty";
        return false;
    }
    // Three bytes are counted per pixel whatever the depth of the viewer: 30000 x 20000 pixels
    // make exactly 1,800,000,000 and are still accepted.
    if (!Cabe_Entera(int64_t(Retorna_Ancho()) * Alto_Absoluto() * 3, error)) return false;
    TParamsSubTDib p;
    p.destino = &destino;
    if (Lee_Zona(TRect(0, 0, Retorna_Ancho() - 1, Alto_Absoluto() - 1),
                 TRect(0, 0, Retorna_Ancho(), Alto_Absoluto()), p))
        return true;
    error = p.error;
    return false;
}

bool TDibIGformat::Guarda_JP2(const char* nombre, const gdal::Georreferencia* georreferencia, DString& error)
{
    // Declared at function level because fuente and primera may point into it until the file is
    // written. A paged image is converted in this copy; one held in memory is converted in place.
    TDibIGformat entera;
    TDibIGformat* fuente = this;
    if (visor_) {
        if (!Copia_Entera(entera, error)) return false;
        fuente = &entera;
    }
    fuente->Expande_RLE8();
    // One channel is written only for 8-bit pixels with a grey palette; everything else is brought
    // to 24 bits and written as three.
    const bool gris = fuente->Retorna_Bits_Pixel() == 8 && fuente->Es_Paleta_Grises();
    if (!gris && fuente->Retorna_Bits_Pixel() != 24) fuente->Cambia_Bits(24, -1);
    if (fuente->Vacio() || fuente->Retorna_Ancho() <= 0) {
        error = "Error saving image: the picture is empty";
        return false;
    }
    // Rows run top-down in memory for a negative height, else bottom-up.
    const int32_t h = fuente->Alto_Absoluto();
    // The writer wants the top row first, with a signed step to the next. With 100 bottom-up rows
    // of 300 bytes, primera is Bits() + 29700 and paso is -300.
    const int64_t paso = fuente->Retorna_Alto() < 0 ? fuente->Bytes_Fila() : -int64_t(fuente->Bytes_Fila());
    const uint8_t* primera = fuente->Bits() + (paso < 0 ? int64_t(h - 1) * fuente->Bytes_Fila() : 0);
    std::string texto;
    if (gdal::Escribe_JP2(nombre, fuente->Retorna_Ancho(), h, gris ? 1 : 3, primera, paso, georreferencia, texto))
        return true;
    error = "Error saving image: ";
    error += texto.c_str();
    return false;
}

bool TDibIGformat::Guarda_Comprimido(const char* nombre, gdi::Formato_Imagen formato, DString& error)
{
    Expande_RLE8();
    const int w = Retorna_Ancho(), h = Alto_Absoluto();
    // Ancho and alto may come from a viewer while the own bitmap is empty, so Vacio is tested as
    // well as the size.
    if (Vacio() || Es_Comprimido() || w <= 0 || h <= 0) {
        error = "Error saving image: the picture is empty";
        return false;
    }
    const bool abajo_arriba = Retorna_Alto() > 0;
    // Row r from the top as words 0x00RRGGBB.
    auto lee = [&](int r, uint32_t* fila) {
        // Bottom-up images are flipped here: with h = 100, row 0 from the top is stored row 99.
        Lee_Fila(abajo_arriba ? h - 1 - r : r, fila);
        for (int x = 0; x < w; x++) fila[x] &= 0xFFFFFF;
    };
    std::string texto;
    if (formato == gdi::Formato_Imagen::PNG) {
        // A PNG goes row by row: the picture is never held twice.
        gdi::Escritor_PNG png;
        std::vector<uint32_t> fila(static_cast<size_t>(w));
        bool ok = png.Abre(nombre, w, h, texto);
        for (int r = 0; ok && r < h; r++) {
            lee(r, fila.data());
            ok = png.Fila(fila.data(), texto);
        }
        if (ok && png.Cierra(texto)) return true;
    } else {
        // The JPEG writer takes the whole picture at once, at four bytes per pixel. The sizes are
        // widened before multiplying because w * h can exceed an int.
        std::vector<uint32_t> filas(size_t(w) * size_t(h));
        for (int r = 0; r < h; r++) lee(r, filas.data() + size_t(r) * size_t(w));
        if (gdi::Escribe_Imagen(nombre, formato, w, h, filas.data(), Calidad_JPEG, texto)) return true;
    }
    error = "Error saving image: ";
    error << nombre << ": " << texto.c_str();
    return false;
}

bool TDibIGformat::Crea_Escritura(const char* nombre, int32_t ancho, int32_t alto, int& bits, int cuenta,
                                  const uint32_t* tabla, TParamsEscritura& extra, DString& error)
{
    if (visor_) {
        error = "Error, bitmap should be void!";
        return false;
    }
    // Kept for Cierra_Escritura, which saves the formats held in memory under this name.
    nombre_escritura_ = nombre;
    const TStringNomFitx n(nombre);
    if (n.Es_Extension("jpg") || n.Es_Extension("png") || n.Es_Extension("bmp")) {
        extra.salidas[0] = 0;
        extra.salidas[1] = -1;
        extra.salidas[2] = -1;
        return Crea(ancho, alto, bits, cuenta, tabla);
    }
    // The viewer of a format also writes it.
    if (const TFabricaVisores fabrica = Fabrica_Visores)
        if (std::unique_ptr<TVisorGrandesBitmaps> visor = fabrica(nombre)) {
            if (!visor->Crea_Fichero(nombre, ancho, alto, bits, cuenta, tabla, extra, error)) return false;
            // Attached only once the file has been created, so a failure leaves the object without
            // a viewer and free for another attempt.
            visor_ = std::move(visor);
            return true;
        }
    if (n.Es_Extension("rmap") || n.Es_Extension("ecw") || n.Es_Extension("JP2")) {
        Sin_Visor(error, nombre);
        return false;
    }
    error = "Unknown extension";
    return false;
}

bool TDibIGformat::Escribe_Tira(TDibIG& tira, DString& error, TMonitorProcHijo* monitor)
{
    if (visor_) return visor_->Anyade_Lineas(tira, error, monitor);
    // The caller's strip is itself converted when its depth differs.
    if (tira.Retorna_Bits_Pixel() != Retorna_Bits_Pixel()) tira.Cambia_Bits(Retorna_Bits_Pixel(), -1);
    // Without a writer the one strip is the whole image.
    if (!Bits() || !tira.Bits() || tira.Retorna_Ancho() != Retorna_Ancho() ||
        tira.Retorna_Alto() != Retorna_Alto() || tira.Retorna_Bits_Pixel() != Retorna_Bits_Pixel() ||
        tira.Bytes_Imagen() != Bytes_Imagen() || tira.Bytes_Fila() != Bytes_Fila()) {
        error = "Error in stripe size";
        return false;
    }
    // One block copy is enough because the test above matched depth, row length, total size and
    // signed height, hence also the row order.
    std::memcpy(Bits(), tira.Bits(), size_t(Bytes_Imagen()));
    return true;
}

bool TDibIGformat::Fin_Nivel(int flag, DString& error, TMonitorProcHijo* monitor)
{
    // Only viewers have further levels; an image written from memory answers false.
    return visor_ && visor_->Siguiente_Capa(flag, error, monitor);
}

bool TDibIGformat::Cierra_Escritura(bool para, DString& error, TMonitorProc* monitor)
{
    if (visor_) {
        const bool ok = visor_->Cierra_Fichero(para, error, monitor);
        // The viewer goes even when closing fails, so the close cannot be repeated on it.
        visor_.reset();
        return ok;
    }
    // Without a viewer nothing has reached the disk until now. When para is set the file is never
    // written, and false with "STOP" tells the caller so.
    if (!para) return Guarda(nombre_escritura_.c_str(), error, monitor);
    error = "STOP";
    return false;
}
