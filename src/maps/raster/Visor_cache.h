#pragma once
// TVisorZarvoGPSFormat_Cache: serves another viewer (its source) as a tiled
// pyramid. Tiles are cut from the source on demand and kept in the general tile
// cache (and on disk when asked), and coarser layers let a zoomed-out view read
// few, small tiles. A source small enough to be loaded whole is passed through.

#include "maps/raster/Visor_teselas.h"

#include <memory>
#include <vector>

class TVisorZarvoGPSFormat_Cache : public TVisorZarvoGPSFormat_BASE {
public:
    struct TOpciones {
        int32_t ancho_celda = 256;
        int32_t alto_celda = 256;
        bool remoto = false;
        double sesgo_zoom = 0.75;
        bool disco = false;
        bool barras = false;
        bool bordes_recortados = false;
        int32_t threads = 0;
    };

    TVisorZarvoGPSFormat_Cache(std::unique_ptr<TVisorGrandesBitmaps> origen, const TOpciones& o);
    ~TVisorZarvoGPSFormat_Cache() override;

    bool Abre(const char* nombre, DString& error, uint8_t flag) override;
    void Cierra() override;
    bool Lee_Zona(const TRect& origen, const TRect& destino, TParamsSubTDib& params) override;
    TColorIG Color_Pixel(int32_t x, int32_t y, int32_t factor) override;
    int32_t Valor_Pixel(int32_t x, int32_t y, int32_t factor) override;
    bool Coords_a_Geocode(const TPuntoCoord& posicion, int32_t opcion1, int32_t opcion2, TGeoCode& direccion,
                          int32_t opcion3) override;
    int32_t Consulta_Plugin(int32_t a, int32_t b, int32_t c) override;
    bool Calcula_Ruta(const vector2D& inicio, const vector2D& fin, DString& resultado) override;
    TTablaColores Retorna_Paleta(int& cuenta) override;
    int32_t Modo_Stream() override;
    bool Info_Remota(double& completitud, DString& etiqueta) override;
    bool Celdas_Borde_Recortadas() override;

    // The layer a zone of that scale (source pixels per destination pixel) is read from.
    int32_t Capa_De_Escala(double escala) const;
    // The layer pixel reads of that reduction factor take.
    int32_t Capa_De_Factor(int32_t factor) const;
    const std::vector<std::unique_ptr<TCapaRaster_BASE>>& Capas() const { return capas_; }

    double sesgo_zoom;
    uint8_t bordes_recortados;

protected:
    struct TTamanoCapa {
        int32_t ancho, alto;
    };
    // Each layer's width and height, finest first: the source's halved until the
    // longer side is under 256 pixels, an odd side's last pixel dropped. A source
    // with layers of its own gives theirs, so that its tiles fit the layers they fill.
    virtual std::vector<TTamanoCapa> Tamanos_Capas() const;

private:
    std::vector<std::unique_ptr<TCapaRaster_BASE>> capas_;
};
