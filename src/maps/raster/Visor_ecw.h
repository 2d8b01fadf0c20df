#pragma once
// TVisorECW: JPEG 2000 images read by windows through the platform's raster layer,
// with the georeference they carry. ECW files and ecwp:// streams are refused.

#include "maps/raster/Visor_gdal.h"

struct TDatosCalibracionECW;

class TVisorECW : public TVisorGDAL {
public:
    TVisorECW() : TVisorGDAL(gdal::Tipo_Raster::JP2) {}
    bool Abre(const char* nombre, DString& error, uint8_t flag) override;
    // Opens the file for its size and georeference; false with the reason.
    bool Lee_Info_ECW(const char* nombre, TDatosCalibracionECW& datos, DString& error);
};
