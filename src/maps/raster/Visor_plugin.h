#pragma once
// TVisorPlugInRasters: the viewer of a raster map whose pixels a map plug-in
// draws. It owns the map's handle in the plug-in (which keeps the plug-in loaded
// while the map is open), its display parameters and its web-fetch object, and
// serialises zone reads unless the plug-in allows concurrent ones.

#include "drawing/Visor_grandes_bitmaps.h"
#include "maps/raster/Lista_plugins.h"
#include "maps/raster/Visor_cache.h"

#include <memory>
#include <mutex>

class TVisorPlugInRasters : public TVisorGrandesBitmaps {
public:
    TVisorPlugInRasters() = default;
    ~TVisorPlugInRasters() override;

    void Cierra() override;
    bool Abre(const char* nombre, DString& error, uint8_t flag) override;
    bool Lee_Zona(const TRect& origen, const TRect& destino, TParamsSubTDib& params) override;
    bool Se_Puede_Cargar_Entero() override { return handle_.datos.cargar_entero != 0; }
    int32_t Bits_Pixel() override { return handle_.datos.bits_pixel; }
    bool Coords_a_Geocode(const TPuntoCoord& posicion, int32_t opcion1, int32_t opcion2, TGeoCode& direccion,
                          int32_t opcion3) override;
    bool Calcula_Ruta(const vector2D& inicio, const vector2D& fin, DString& resultado) override;
    bool Escalas_Capas(std::vector<double>& escalas) override;
    bool Crea_Fichero(const char* nombre, int32_t ancho, int32_t alto, int& bits, int cuenta,
                      const uint32_t* tabla, TParamsEscritura& extra, DString& error) override;
    bool Anyade_Lineas(TDibIG& lineas, DString& error, TMonitorProc* monitor) override;
    bool Cierra_Fichero(bool para, DString& error, TMonitorProc* monitor) override;

    // False when the plug-in did not ask for the tile cache; otherwise true with
    // the cache's options, and the palette count taken from "pixelformat".
    bool Parametros_Cache(TVisorZarvoGPSFormat_Cache::TOpciones& opciones);
    const TAdvancedDatosDibPlugIn& Parametros() const { return parametros_; }
    const TManejadorRasterPlugIn& Handle() const { return handle_; }

private:
    TManejadorRasterPlugIn handle_;
    TAdvancedDatosDibPlugIn parametros_;
    std::mutex zona_;
    std::unique_ptr<TEscrituraRasterPlugIn> escritura_;
    std::unique_ptr<TInternetPlugInPriv> internet_;
    bool abierto_ = false;
};

// The viewer of a file of a plug-in raster type, opened when the file exists and
// put behind the tile cache when its plug-in asks for it; null for other files.
std::unique_ptr<TVisorGrandesBitmaps> Crea_Visor_PlugIn(const char* nombre);
