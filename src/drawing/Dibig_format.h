#pragma once
// TDibIGformat: a bitmap that loads and saves itself by file extension (BMP, GIF,
// Sun raster, icons, PNG, JPEG, TIFF when loading, the handheld skin bitmap;
// http:// sources are downloaded first) and that can stand in front of an image
// viewer instead of holding the pixels: large images stay paged behind the viewer, images over 210,000,000
// bytes that a viewer must read whole are read as strips. It also writes images strip
// by strip for the view export.

#include "base/Nom_fitx.h"
#include "drawing/Dib_ig.h"

#include <cstddef>
#include <memory>

class TFicheroULX;
class TMonitorProcHijo;
class TVisorGrandesBitmaps;
struct TParamsEscritura;
namespace gdi {
enum class Formato_Imagen;
}
namespace gdal {
struct Georreferencia;
}

// Makes the viewer of an image read by zones or written by strips (the raster
// maps' formats), or null when the name's format has none.
using TFabricaVisores = std::unique_ptr<TVisorGrandesBitmaps> (*)(const char* nombre);

// Images of the map plug-ins' raster types (the raster maps install it).
struct TImagenesPlugIn {
    // Width, signed height and depth of an image a plug-in reads; false when none
    // reads the name or it does not open.
    bool (*info)(const char* nombre, int32_t& ancho, int32_t& alto, int& bits);
    // Whether a plug-in declares the name's extension a writable raster type.
    bool (*escribe)(const char* nombre);
    bool (*guarda)(const TDibIG& dib, const char* nombre, DString& error, TMonitorProc* monitor);
};

class TDibIGformat : public TDibIG {
public:
    TDibIGformat();
    TDibIGformat(const TBitmapIG& bitmap, bool abajo_arriba);
    ~TDibIGformat() override;

    // Answered by the viewer when one is attached, else by the bitmap.
    int32_t Retorna_Ancho() const override;
    int32_t Retorna_Alto() const override;
    TColorIG Retorna_Pixel(int x, int y) const override;
    TColorIG Retorna_Pixel2(int x, int y, int extra) const override;
    void Libera() override;
    bool Lee_Zona(const TRect& origen, const TRect& destino, TParamsSubTDib& params) override;
    bool Tiene_Visor() const override { return visor_ != nullptr; }
    int Retorna_Bits_Pixel() const override;
    TTablaColores Retorna_Paleta(int& cuenta) const override;
    void Aplica_Filtro(TFiltroDib& filtro) override;
    void Quita_Filtro() override;
    void Pon_Color_Transparente(TColorIG clave, uint8_t tolerancia) override;

    bool Abre(const char* nombre, DString& error, TMonitorProc* monitor = nullptr);
    bool Guarda(const char* nombre, DString& error, TMonitorProc* monitor = nullptr);
    // Width, signed height and depth without loading; BMP files and plug-in types.
    static bool Lee_Info(const char* nombre, int32_t& ancho, int32_t& alto, int& bits);
    // The viewer's report on a remote source still loading; false for local ones.
    bool Info_Visor(double& completitud, DString& etiqueta);
    // Installed by the raster maps at start (null removes it); until then the
    // formats of their viewers are refused.
    static void Instala_Fabrica_Visores(TFabricaVisores fabrica);
    // Installed by the raster maps at start (null removes it): the plug-ins' raster
    // types then answer Lee_Info, and their writable ones save through them.
    static void Instala_Imagenes_PlugIn(const TImagenesPlugIn* imagenes);
    // False with the reason when an image of that many bytes is too big to be
    // held whole.
    static bool Cabe_Entera(int64_t bytes, DString& error);

    // Attaches the viewer and opens the name through it: the image stays paged
    // behind a viewer that does not load whole, else it is read whole or in strips
    // and the viewer is let go.
    bool Carga_De_Visor(std::unique_ptr<TVisorGrandesBitmaps> visor, const char* nombre, DString& error,
                        TMonitorProc* monitor);
    TVisorGrandesBitmaps* Visor() const { return visor_.get(); }

    // Strip-by-strip writing: Crea_Escritura, Escribe_Tira for every strip,
    // Fin_Nivel between resolution levels, Cierra_Escritura. JPEG, PNG and BMP are
    // written whole from this bitmap, other formats by their viewer, which may
    // change the depth asked for in bits; the viewer is let go when closed.
    bool Crea_Escritura(const char* nombre, int32_t ancho, int32_t alto, int& bits, int cuenta,
                        const uint32_t* tabla, TParamsEscritura& extra, DString& error);
    bool Escribe_Tira(TDibIG& tira, DString& error, TMonitorProcHijo* monitor);
    bool Fin_Nivel(int flag, DString& error, TMonitorProcHijo* monitor);
    bool Cierra_Escritura(bool para, DString& error, TMonitorProc* monitor);

    // The small formats read or written here.
    bool Lee_RAS(const char* nombre, DString& error, TMonitorProc* monitor = nullptr);
    bool Lee_RAS(TFicheroULX& f, DString& error, TMonitorProc* monitor = nullptr);
    bool Lee_ICO(const char* nombre, DString& error);
    // JPEG or PNG pictures, told apart by their content; bottom-up rows of 8 bits
    // with the colour table, 24 bits, or 32 bits keeping the alpha.
    bool Lee_Imagen(const char* nombre, DString& error, TMonitorProc* monitor = nullptr);
    // The same from bytes in memory; nombre only names them in the error text.
    bool Lee_Imagen(const uint8_t* datos, size_t n, const char* nombre, DString& error);
    // TIFF images of 8-bit samples the same way.
    bool Lee_TIF(const char* nombre, DString& error, TMonitorProc* monitor = nullptr);
    bool Guarda_VBMP(const char* nombre, DString& error);
    // The whole image in memory as a bitmap of its own: the pixels copied, or read
    // from the viewer; false with the reason when it is too big to be held whole.
    bool Copia_Entera(TDibIGformat& destino, DString& error);
    // A lossless JPEG 2000 file through the platform's raster writer, with the
    // georeference when one is given (an image read by zones is read whole first).
    bool Guarda_JP2(const char* nombre, const gdal::Georreferencia* georreferencia, DString& error);

private:
    static constexpr int Calidad_JPEG = 90;
    // PNG and JPEG through the platform's picture writer.
    bool Guarda_Comprimido(const char* nombre, gdi::Formato_Imagen formato, DString& error);
    bool Abre_Formato(const char* nombre, DString& error, TMonitorProc* monitor);

    std::unique_ptr<TVisorGrandesBitmaps> visor_;
    TStringNomFitx nombre_escritura_;
};

// Width and height of a BMP, GIF, JPEG, PNG or TIFF file from its header, the
// pixels left unread.
bool Lee_Tamano_Imagen(const char* nombre, int32_t& ancho, int32_t& alto);

// TOP50 maps are drawn by their maker's Windows library, which this system cannot
// load: the installation check always fails, with the text that says so.
bool Comprueba_Instalacion_TOP50(DString& error);

// True, with the text that says so, for the images this build cannot show: ECW
// files and ecwp:// streams, MrSID images without their plug-in, TOP50 maps.
bool Formato_No_Disponible(const char* nombre, DString& error);
