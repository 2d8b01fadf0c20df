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
    datos.unidades = g.unidades;
    datos.origen_x = g.origen_x;
    datos.origen_y = g.origen_y;
    datos.incremento_x = g.incremento_x;
    datos.incremento_y = g.incremento_y;
    datos.proyeccion = g.proyeccion.c_str();
    datos.datum = g.datum.c_str();
    datos.ancho = ancho;
    datos.alto = std::abs(alto);
    Cierra();
    return true;
}
