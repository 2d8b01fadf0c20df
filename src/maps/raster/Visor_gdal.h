#pragma once
// TVisorGDAL: a TIFF, JPEG or PNG image read by windows through the platform's
// raster layer, the source of the cached viewer for large plain images.

#include "drawing/Visor_grandes_bitmaps.h"
#include "platform/gdal/Gdal_raster.h"

#include <memory>

class TVisorGDAL : public TVisorGrandesBitmaps {
public:
    explicit TVisorGDAL(gdal::Tipo_Raster tipo = gdal::Tipo_Raster::Plana) : tipo_(tipo) {}
    void Cierra() override;
    bool Abre(const char* nombre, DString& error, uint8_t flag) override;
    bool Lee_Zona(const TRect& origen, const TRect& destino, TParamsSubTDib& params) override;
    int32_t Bits_Pixel() override;
    TTablaColores Retorna_Paleta(int& cuenta) override;

protected:
    const gdal::Raster_Ventanas* Raster() const { return raster_.get(); }

private:
    gdal::Tipo_Raster tipo_;
    std::unique_ptr<gdal::Raster_Ventanas> raster_;
};
