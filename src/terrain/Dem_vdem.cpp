// The paged elevation file (".vdem"): the samples as a 16-bit image of the tiled
// raster file, with its pyramid, and the grid's header and projection in the
// file's extra data. A paged grid reads its samples from the file on demand.

#include "terrain/Dem.h"

#include "base/Fichero_ulx.h"
#include "drawing/Dib_ig.h"
#include "maps/raster/Visor_rmap.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// The codec of the elevation tiles, for samples in the machine's order.
constexpr int32_t Codec_Elevacion = 9;

} // namespace

bool Tdem::Abre_Visor(const TStringNomFitx& nombre, DString& error)
{
    visor = std::make_unique<TVisorZarvoGPSFormat>();
    if (!visor->Abre(nombre.c_str(), error, 1)) {
        visor.reset();
        return false;
    }
    if (visor->ancho != columnas || std::abs(visor->alto) != filas || visor->bits_pixel != 16) {
        error = "The paged DEM's image does not match its header: ";
        error += nombre;
        visor.reset();
        return false;
    }
    datos.reset();
    tamano_datos = 0;
    bytes_fila = 0;
    return true;
}

bool Tdem::Lee_VDEM(const TStringNomFitx& nombre, DString& error, bool con_datos)
{
    visor.reset();
    TVisorZarvoGPSFormat v;
    DString texto;
    if (!v.Abre(nombre.c_str(), error, 1) || !v.Lee_Datos_Extra(texto, error)) return false;
    v.Cierra();
    const int barra = texto.Busca_Caracter('|');
    if (barra <= 0) {
        error = "Error in the extra data section";
        return false;
    }
    const DString cabecera = Sub_Texto_N(texto, 0, barra), prj = Sub_Texto_N(texto, barra + 1, texto.Longitud());
    if (!Lee_Texto_HDR(cabecera.c_str(), error) || !Lee_Texto_PRJ(prj.c_str(), error) || !Comprueba_Dxy(error))
        return false;
    Aplica_Datum();
    Calcula_Extension();
    if (!Abre_Visor(nombre, error)) return false;
    if (!con_datos) visor.reset();
    return true;
}

bool Tdem::Guarda_VDEM(DString& error, TMonitorProc* monitor)
{
    if (visor || !datos) {
        error = "This DEM cannot be saved. ";
        return false;
    }
    const TStringNomFitx anterior = fichero;
    // A name that already ends in ".vdem", in any case, is kept as the user gave it.
    if (!fichero.Es_Extension("VDEM")) fichero.Cambia_Extension("VDEM");
    TVisorZarvoGPSFormat v;
    if (!Escribe_Celdas_VDEM(fichero, v, error, monitor) || !Escribe_Cabecera_VDEM(v, error)) {
        v.Cierra();
        std::error_code ec;
        std::filesystem::remove(fichero.c_str(), ec);
        fichero = anterior;
        return false;
    }
    v.Cierra();
    if (!Abre_Visor(fichero, error)) {
        fichero = anterior;
        return false;
    }
    return true;
}

bool Tdem::Escribe_Celdas_VDEM(const TStringNomFitx& nombre, TVisorZarvoGPSFormat& v, DString& error,
                               TMonitorProc* monitor)
{
    if (bytes_muestra != 2) {
        error = "Sorry, this dem cannot be saved as vdem: only dems with 16 bits can be saved as vdem";
        return false;
    }
    if (!datos) {
        error = "This dem is already a paged dem, so it cannot be converted to vdem";
        return false;
    }
    // Row 0 of the block is the image's top row whatever the sign of dy, so that the
    // file's pixel (c, r) is the node (c, r).
    TDibIG imagen;
    if (!imagen.Crea(columnas, -filas, 16, 0, nullptr) || !imagen.Bits()) {
        error = "Out of Memory";
        return false;
    }
    for (int32_t r = 0; r < filas; r++)
        std::memcpy(imagen.Bits() + int64_t(r) * imagen.Bytes_Fila(), datos.get() + int64_t(r) * bytes_fila,
                    size_t(bytes_fila));
    return v.Guarda_Dib(imagen, nombre.c_str(), error, monitor, orden_bytes == 1 ? Codec_Elevacion : -1);
}

bool Tdem::Escribe_Cabecera_VDEM(TVisorZarvoGPSFormat& v, DString& error)
{
    DString texto;
    if (!Escribe_Texto_HDR(texto, error)) return false;
    texto += "\r\n|\r\n ";
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    if (!proyeccion.Escribe_PRJ(f, error, datum)) return false;
    texto += std::string_view(f.Datos(), size_t(f.Longitud64()));
    return v.Graba_Datos_Extra(texto.c_str(), texto.Longitud(), error);
}
