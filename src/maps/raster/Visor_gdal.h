#pragma once
// TVisorGDAL: a TIFF, JPEG or PNG image read by windows through the platform's
// raster layer, the source of the cached viewer for large plain images.

#include "drawing/Visor_grandes_bitmaps.h"
#include "platform/gdal/Gdal_raster.h"

#include <atomic>
#include <memory>

class TVisorGDAL : public TVisorGrandesBitmaps {
public:
    // Delays every read by this many milliseconds (test sources of slow images).
    std::atomic<int32_t> retardo_ms{0};

    void Cierra() override;
    bool Abre(const char* nombre, DString& error, uint8_t flag) override;
    bool Lee_Zona(const TRect& origen, const TRect& destino, TParamsSubTDib& params) override;
    int32_t Bits_Pixel() override;
    TTablaColores Retorna_Paleta(int& cuenta) override;

private:
    std::unique_ptr<gdal::Raster_Ventanas> raster_;
};
