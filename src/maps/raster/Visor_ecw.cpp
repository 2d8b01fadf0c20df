/*
 * Puts a format check before the open and create calls of the window reader it derives from, and
 * reads an image's size and georeference in a single open and close.
 */
#include "maps/raster/Visor_ecw.h"

#include "drawing/Dibig_format.h"
#include "maps/raster/Calibracion_ecw.h"

bool TVisorECW::Abre(const char* nombre, DString& error, uint8_t flag)
{
    if (Formato_No_Disponible(nombre, error)) return false;
    return TVisorGDAL::Abre(nombre, error, flag);
}

bool TVisorECW::Crea_Fichero(const char* nombre, int32_t, int32_t, int&, int, const uint32_t*,
                             TParamsEscritura&, DString& error)
{
    if (Formato_No_Disponible(nombre, error)) return false;
    error = DString("JPEG 2000 files are written whole, not by strips: ") + nombre;
    return false;
}

bool TVisorECW::Lee_Info_ECW(const char* nombre, TDatosCalibracionECW& datos, DString& error)
{
    if (!Abre(nombre, error, 0)) return false;
    const gdal::Georreferencia g = Raster()->Lee_Georreferencia();
    Copia_Georreferencia(g, datos);
    datos.ancho = ancho;
    // The base viewer keeps the height negative for rows delivered top first; the record takes it
    // positive.
    datos.alto = std::abs(alto);
    Cierra();
    return true;
}
