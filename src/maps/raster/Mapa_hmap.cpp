// Multi-layer charts packed into one archive file (".hmap"): every file of the chart
// stored under its bare name and the chart's calibration as "mainfile.imp". The
// calibration names its layers by bare name, so the packed chart opens through
// "ARCHIVE/mainfile.imp" exactly as the loose one: the file class reads the paths
// inside the archive.

#include "maps/raster/Mapa.h"

#include "base/Fichero_ulx.h"
#include "base/Monitor_proc.h"
#include "base/Multiplefiles.h"
#include "maps/raster/Submapas.h"

namespace {

const char* const Miembro_Calibracion = "mainfile.imp";

// Readable through the file class, so also inside the archive of a chart opened
// from one.
bool Se_Lee(const TStringNomFitx& ruta)
{
    TFicheroULX f;
    return f.Abre(ruta.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO);
}

// The images whose readers open files of the system only, not files inside an
// archive: a packed chart would not show them.
bool Imagen_Fuera_De_Archivo(const TStringNomFitx& nombre)
{
    for (const char* ext : {"sid", "png", "tif", "tiff", "jp2", "ecw", "rmap", "vdem"})
        if (nombre.Es_Extension(ext)) return true;
    return false;
}

} // namespace

bool TMapa::Lista_Ficheros_HMAP(Vector<DString>& miembros, DString& error)
{
    if (!submapas || submapas->mapas.Num() < 2) {
        error = "This is not a multi-layer map. Cannot be saved as hmap";
        return false;
    }
    Vector<DString> ficheros;
    Retorna_Ficheros(ficheros);
    const DString carpeta = fichero.Directorio();
    Vector<DString> entradas;
    for (int i = ficheros.Primero(); i < ficheros.Num(); i++) {
        TStringNomFitx entrada(ficheros[i]);
        if (entrada == fichero) continue;
        if (entrada.Es_Ruta_Completa() && TStringNomFitx(entrada.Directorio()) == carpeta)
            entrada = entrada.Nombre();
        if (entrada.Es_Ruta_Completa()) {
            error = DString("File with absolute path:") + entrada;
            return false;
        }
        // A name with a folder would be stored under its bare name, which the
        // calibration does not use: the packed chart would not find it.
        if (entrada != TStringNomFitx(entrada.Nombre()) || !Nombre_Miembro_Valido(entrada.Vista())) {
            error = DString("File not in the map's folder: ") + entrada;
            return false;
        }
        if (!Se_Lee(Ruta_Absoluta(entrada))) {
            error = DString("File not found: ") + entrada;
            return false;
        }
        entradas.Anyadir(entrada);
    }
    for (int i = entradas.Primero(); i < entradas.Num(); i++) {
        const TStringNomFitx entrada(entradas[i]);
        bool repetida = false;
        for (int j = miembros.Primero(); j < miembros.Num() && !repetida; j++)
            repetida = TStringNomFitx(miembros[j]) == entrada;
        if (repetida) continue;
        if (Imagen_Fuera_De_Archivo(entrada)) {
            error = DString("File not permited: ") + entrada;
            return false;
        }
        miembros.Anyadir(entrada);
    }
    return true;
}

bool TMapa::Graba_HMAP(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    Vector<DString> miembros;
    if (!Lista_Ficheros_HMAP(miembros, error)) return false;
    // The archive replaces the target only once it is whole: the writer leaves the
    // target as it was when it is destroyed before it is closed.
    TArchivoMultipleWrite archivo;
    if (!archivo.Abre(nombre.c_str(), error)) return false;
    for (int i = miembros.Primero(); i < miembros.Num(); i++)
        if (!archivo.Anyade_Fichero_Como(Ruta_Absoluta(TStringNomFitx(miembros[i])).c_str(), miembros[i],
                                         error, monitor))
            return false;
    return archivo.Anyade_Fichero_Como(fichero.c_str(), Miembro_Calibracion, error, monitor) &&
           archivo.Cierra(error);
}

bool TMapa::Abre_HMAP(const TStringNomFitx& nombre, DString& error)
{
    TStringNomFitx calibracion(nombre);
    calibracion += "/";
    calibracion += Miembro_Calibracion;
    TMonitorProc monitor;
    return Abre(calibracion, error, &monitor);
}
