#pragma once
// TVisorECW: JPEG 2000 images read by windows through the platform's raster layer,
// with the georeference they carry. ECW files and ecwp:// streams are refused.

#include "maps/raster/Visor_gdal.h"

struct TDatosCalibracionECW;

// Copies a georeference between the chart's record and the raster layer's.
template <class Origen, class Destino> void Copia_Georreferencia(const Origen& o, Destino& d)
{
    d.unidades = o.unidades;
    d.origen_x = o.origen_x;
    d.origen_y = o.origen_y;
    d.incremento_x = o.incremento_x;
    d.incremento_y = o.incremento_y;
    d.proyeccion = o.proyeccion.c_str();
    d.datum = o.datum.c_str();
}

class TVisorECW : public TVisorGDAL {
public:
    // A plain kind reads the georeference of a GeoTIFF the same way.
    explicit TVisorECW(gdal::Tipo_Raster tipo = gdal::Tipo_Raster::JP2) : TVisorGDAL(tipo) {}
    bool Abre(const char* nombre, DString& error, uint8_t flag) override;
    // JPEG 2000 files are written whole (TDibIGformat::Guarda_JP2), not by strips.
    bool Crea_Fichero(const char* nombre, int32_t ancho, int32_t alto, int& bits, int cuenta,
                      const uint32_t* tabla, TParamsEscritura& extra, DString& error) override;
    // Opens the file for its size and georeference; false with the reason.
    bool Lee_Info_ECW(const char* nombre, TDatosCalibracionECW& datos, DString& error);
};
