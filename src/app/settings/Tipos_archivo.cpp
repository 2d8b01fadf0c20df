/*
 * Registers the program's file types with the desktop. Registra_Tipos_Archivo_Zarvo walks a fixed
 * table and hands each row to Registra_Tipo_Archivo, which derives the MIME type and the icon path
 * from it and passes the result to the platform layer.
 */
#include "app/settings/Tipos_archivo.h"

#include "base/Nom_fitx.h"
#include "platform/shell/Tipos_escritorio.h"

const std::vector<TTipoArchivoZarvo>& Tipos_Archivo_Zarvo()
{
    // The key has to be unique, as the MIME type is made from it, but the icon number may repeat:
    // ".TRK" and ".IGC" share icon 4 under different keys.
    static const std::vector<TTipoArchivoZarvo> tipos = {
        {".IMP", "ZarvoGPS.map.1", 0, "ZarvoGPS Map"},
        {".3DR", "ZarvoGPS.relieve.1", 1, "ZarvoGPS Landscape"},
        {".HDR", "ZarvoGPS.dem.1", 1, "ZarvoGPS DEM"},
        {".WPT", "ZarvoGPS.waypoint.1", 2, "ZarvoGPS Waypoint"},
        {".RTE", "ZarvoGPS.route.1", 3, "ZarvoGPS Route"},
        {".TRK", "ZarvoGPS.track.1", 4, "ZarvoGPS Track"},
        {".IGC", "ZarvoGPS.track.2", 4, "ZarvoGPS IGC Track"},
        {".MGA", "ZarvoGPS.task.1", 5, "ZarvoGPS Task"},
        {".CJT", "ZarvoGPS.profile.1", 6, "ZarvoGPS Profile"},
    };
    return tipos;
}

DString Tipo_Mime(const char* clave)
{
    DString tipo(clave);
    tipo.A_Minusculas(true);
    // "ZarvoGPS.map.1" ends up as "application/x-zarvogps-map-1".
    tipo.Reemplaza_Caracter('.', '-');
    return DString("application/x-") + tipo;
}

DString Fichero_Iconos_Zarvo()
{
    // This names a folder, as Registra_Tipo_Archivo appends a file name to it.
    return Retorna_Directorio_Exe() + "/zarvoicons";
}

bool Registra_Tipo_Archivo(const char* extension, const char* clave, const char* fichero_iconos, int indice_icono,
                           const char* descripcion, const char* programa, DString& error)
{
    platform::TTipoEscritorio tipo;
    tipo.extension = extension;
    tipo.tipo_mime = Tipo_Mime(clave).c_str();
    tipo.descripcion = descripcion;
    // Icon 4 gives the path "zarvoicons/4.svg" below the program folder when the folder comes from
    // Fichero_Iconos_Zarvo.
    tipo.icono = std::string(fichero_iconos) + "/" + std::to_string(indice_icono) + ".svg";
    std::string fallo;
    if (platform::Registra_Tipo_Escritorio(tipo, programa, fallo)) return true;
    // The error text is written only on failure; after a success it keeps what the caller had in
    // it.
    error = fallo.c_str();
    return false;
}

bool Registra_Tipos_Archivo_Zarvo(const char* programa, DString& error)
{
    // Stops at the first failure, with its text in error; the types before it in the table stay
    // registered.
    for (const TTipoArchivoZarvo& t : Tipos_Archivo_Zarvo())
        if (!Registra_Tipo_Archivo(t.extension, t.clave, Fichero_Iconos_Zarvo(), t.icono, t.descripcion, programa,
                                   error))
            return false;
    return true;
}
