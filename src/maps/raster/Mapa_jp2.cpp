// JPEG 2000 charts: opened with the georeference their file carries, and charts
// written as JPEG 2000 files carrying their calibration.

#include "maps/raster/Mapa.h"

#include "drawing/Dibig_format.h"
#include "maps/raster/Calibracion_ecw.h"
#include "maps/raster/Visor_ecw.h"
#include "platform/gdal/Gdal_raster.h"

bool TMapa::Abre_JP2(const TStringNomFitx& nombre, DString& error)
{
    bool calibrado = false;
    return Lee_Georreferencia_ECW(nombre, error, calibrado);
}

bool TMapa::Exporta_JP2(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    // A chart not loaded yet is written from its image file.
    TDibIGformat propia;
    TDibIGformat* fuente = imagen.get();
    if (!fuente || (fuente->Vacio() && !fuente->Tiene_Visor())) {
        if (!propia.Abre(nombre_imagen.c_str(), error, monitor)) return false;
        fuente = &propia;
    }
    TDatosCalibracionECW datos;
    bool georreferenciado = false;
    gdal::Georreferencia g;
    const bool con_georreferencia = Calcula_Calibracion_ECW(error, georreferenciado, datos) && georreferenciado;
    if (con_georreferencia) Copia_Georreferencia(datos, g);
    error.Vacia();
    return fuente->Guarda_JP2(nombre.c_str(), con_georreferencia ? &g : nullptr, error);
}
