/*
 * Picks the reader or writer for a data file by its extension and hands both to the session code
 * as a pair of functions. Reading falls back to GPX for other extensions, while writing fails for
 * them. Only the GPX way checks the prolog here, because Lee_KML makes the same check itself, also
 * for the document unpacked from a KMZ.
 */
#include "exchange/Archivos_datos.h"

#include "app/view/Sesion_gpx_kml.h"
#include "base/Nom_fitx.h"
#include "exchange/Kml_kmz.h"

#include <fstream>
#include <string>

bool Admite_XML_Sin_DTD(const char* fichero, DString& error)
{
    // The prolog ends where the first element starts; comments and declarations
    // before it are looked through in the first 64 KiB.
    std::ifstream f(fichero, std::ios::binary);
    std::string inicio(65536, '\0');
    f.read(inicio.data(), std::streamsize(inicio.size()));
    inicio.resize(size_t(f.gcount()));
    size_t p = 0;
    while ((p = inicio.find('<', p)) != std::string::npos) {
        const char siguiente = p + 1 < inicio.size() ? inicio[p + 1] : '\0';
        // "<?xml" and "<!--" let the scan go on, while "<gpx" ends it as the first element.
        if (siguiente != '?' && siguiente != '!') break;
        if (inicio.compare(p, 9, "<!DOCTYPE") == 0 || inicio.compare(p, 8, "<!ENTITY") == 0) {
            error = "Document type and entity declarations are not accepted: ";
            error << fichero;
            return false;
        }
        p++;
    }
    return true;
}

bool Lee_Archivo_Datos(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos, DString& error,
                       TMonitorProc* monitor)
{
    if (fichero.Es_Extension("KMZ")) return Lee_KMZ(fichero, elementos, error, monitor);
    // The path is passed twice, as the file to open and as the name for waypoints lying directly
    // in the document.
    if (fichero.Es_Extension("KML")) return Lee_KML(fichero.c_str(), fichero.c_str(), elementos, error, monitor);
    if (!Admite_XML_Sin_DTD(fichero.c_str(), error)) return false;
    return Lee_GPX_Datos(fichero, elementos, error, monitor);
}

bool Graba_Archivo_Datos(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos, DString& error)
{
    error.Vacia();
    if (fichero.Es_Extension("KMZ")) return Graba_KMZ(fichero, elementos, error);
    if (fichero.Es_Extension("KML")) return Graba_KML(fichero.c_str(), fichero.Nombre().c_str(), elementos, error);
    if (fichero.Es_Extension("GPX")) return Graba_GPX(fichero, elementos, error);
    return false;
}

void Instala_Archivos_Datos()
{
    Instala_Archivos_Datos(Lee_Archivo_Datos, Graba_Archivo_Datos);
}
