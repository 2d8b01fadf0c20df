// Charts kept in the program's own tiled raster files: the calibration is the
// file's extra data, as IMP text.

#include "maps/raster/Mapa.h"

#include "drawing/Dibig_format.h"
#include "maps/raster/Visor_rmap.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Compares resolved paths, so a relative and an absolute spelling of one file match, and a target
// that does not exist yet can still be compared.
bool Mismo_Fichero(const char* a, const char* b)
{
    std::error_code ec;
    const auto ca = std::filesystem::weakly_canonical(a, ec);
    const auto cb = std::filesystem::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

} // namespace

bool TMapa::Abre_RMAP(const TStringNomFitx& nombre, DString& error)
{
    TVisorZarvoGPSFormat visor;
    DString texto;
    if (!visor.Abre(nombre.c_str(), error, true) || !visor.Lee_Datos_Extra(texto, error)) return false;
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, texto.c_str(), int32_t(texto.Longitud()));
    fichero = nombre;
    if (!Lee_IMP_Texto(nombre, f, error, false)) return false;
    // One file holds both calibration and pixels, so both names are set to it once the text has
    // been read, whatever the reading left in them.
    fichero = nombre;
    nombre_imagen = nombre;
    // If either size is still negative, both are taken from the raster. Its height may carry a
    // sign: -600 gives 600.
    if (ancho < 0 || alto < 0) {
        ancho = visor.ancho;
        alto = std::abs(visor.alto);
    }
    return true;
}

bool TMapa::Guarda_Calibracion_RMAP(TVisorZarvoGPSFormat& visor, DString& error)
{
    nombre_imagen = fichero;
    DString texto;
    if (!Texto_IMP(texto)) {
        error = "Error writing the calibration text";
        return false;
    }
    return visor.Graba_Datos_Extra(texto.c_str(), int32_t(texto.Longitud()), error);
}

// When the chart's image is already read from this very file, the calibration goes through that
// open viewer instead of opening the file a second time.
bool TMapa::Graba_IMP_En_RMAP(const TStringNomFitx& nombre, DString& error)
{
    if (TVisorZarvoGPSFormat* v = imagen ? Visor_RMAP_De(imagen->Visor()) : nullptr;
        v && Mismo_Fichero(v->nombre_origen.c_str(), nombre.c_str()))
        return Guarda_Calibracion_RMAP(*v, error);
    TVisorZarvoGPSFormat visor;
    return visor.Abre(nombre.c_str(), error, false) && Guarda_Calibracion_RMAP(visor, error);
}

bool TMapa::Exporta_RMAP(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    if (!imagen || (imagen->Vacio() && !imagen->Tiene_Visor())) {
        error = "Error, no dib for MMAP";
        return false;
    }
    // An image that comes from such a file (paged or loaded whole) is copied, or
    // left as it is when it is the target, rather than coded again.
    TVisorZarvoGPSFormat* v = Visor_RMAP_De(imagen->Visor());
    TVisorZarvoGPSFormat propio;
    // If this open fails, v stays null and the image is coded anew below.
    if (!v && nombre_imagen.Es_Extension("RMAP") && propio.Abre(nombre_imagen.c_str(), error, true)) v = &propio;
    if (v) {
        if (!Mismo_Fichero(v->nombre_origen.c_str(), nombre.c_str()) && !v->Copia_A(nombre.c_str(), error))
            return false;
    } else if (!TVisorZarvoGPSFormat().Guarda_Dib(*imagen, nombre.c_str(), error, monitor, -1)) {
        return false;
    }
    // Closed first because the calibration step may open this same file for writing. The name is
    // set before that step too, as Guarda_Calibracion_RMAP copies it into the image name.
    propio.Cierra();
    fichero = nombre;
    return Graba_IMP_En_RMAP(nombre, error);
}
