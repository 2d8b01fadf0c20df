#include "maps/raster/Visor_ecw.h"

#include "drawing/Dibig_format.h"
#include "maps/raster/Calibracion_ecw.h"

bool TVisorECW::Abre(const char* nombre, DString& error, uint8_t flag)
{
    if (Formato_No_Disponible(nombre, error)) return false;
    return TVisorGDAL::Abre(nombre, error, flag);
}

bool TVisorECW::Lee_Info_ECW(const char* nombre, TDatosCalibracionECW& datos, DString& error)
{
    if (!Abre(nombre, error, 0)) return false;
    const gdal::Georreferencia g = Raster()->Lee_Georreferencia();
    Copia_Georreferencia(g, datos);
    datos.ancho = ancho;
    datos.alto = std::abs(alto);
    Cierra();
    return true;
}
