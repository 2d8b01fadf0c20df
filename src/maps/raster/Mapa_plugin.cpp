// Charts whose calibration a map plug-in reads: its answer is an IMP calibration
// text, read as if from a file of the plug-in file's name.

#include "maps/raster/Mapa.h"

#include "base/Fichero_ulx.h"
#include "data/Lector_plugins.h"
#include "maps/raster/Lista_plugins.h"
#include "maps/raster/Mapa_imp_comun.h"

bool TMapa::Abre_PlugIn(const TStringNomFitx& nombre, DString& error)
{
    DString texto;
    if (!ListaMapasPlugIn().Lee_Calibracion(nombre.c_str(), texto, error)) return false;
    const bool ok = Lee_Texto_Como_Fichero(
        texto, "imp", error, [&](TFicheroULX& f) { return Lee_IMP_Texto(nombre, f, error, false); });
    fichero = nombre;
    // A raster plug-in calibrating its own image names no other; a name of the
    // text lies beside the plug-in's file.
    if (ok)
        nombre_imagen = nombre_imagen.Es_Vacia() ? nombre : Nombre_Fichero_IMP(nombre_imagen.c_str(), nombre);
    return ok;
}
