// Charts whose calibration a map plug-in reads: its answer is an IMP calibration
// text, read as if from a file of the plug-in file's name.

#include "maps/raster/Mapa.h"

#include "base/Archivos_temporales.h"
#include "base/Fichero_ulx.h"
#include "maps/raster/Lista_plugins.h"

bool TMapa::Abre_PlugIn(const TStringNomFitx& nombre, DString& error)
{
    DString texto;
    if (!ListaMapasPlugIn().Lee_Calibracion(nombre.c_str(), texto, error)) return false;
    const TStringNomFitx temporal = GestorTemporales.Nuevo_Archivo("imp");
    TFicheroULX f;
    bool ok = f.Abre(temporal.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    if (ok) {
        f << texto;
        f.Cierra();
        ok = f.Abre(temporal.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO);
    }
    if (!ok) error = f.Error();
    else ok = Lee_IMP_Texto(nombre, f, error, false);
    f.Cierra();
    GestorTemporales.Borra_Archivo(temporal.c_str());
    fichero = nombre;
    // A raster plug-in calibrating its own image names no other.
    if (ok && nombre_imagen.Es_Vacia()) nombre_imagen = nombre;
    return ok;
}
