#pragma once
// TDescargador_Dem_HGT100: fetches the zipped 3-arc-second SRTM tile (1° x 1°) of a
// marked area from a tile server whose address a list endpoint gives, unpacks it,
// lets the user save it under its fixed tile name and fills its voids.

#include "base/Dstring.h"
#include "base/Internet_ulx.h"
#include "base/Nom_fitx.h"
#include "base/Rect_double.h"
#include "coords/Punto_proy.h"

#include <vector>

class TMonitorProc;

// A zone of the tile server: a rectangle in degrees (left, right: longitudes; top,
// bottom: latitudes) and the server folder that holds its tiles.
struct TZonaHGT {
    TRectDouble rect;
    DString carpeta;
};

class TDescargador_Dem_HGT100 {
public:
    // The document of the list endpoint that names the tile server.
    static constexpr const char* Documento_Lista = "dir_hgt100.dat";

    TDescargador_Dem_HGT100();

    // Downloads, unpacks, saves and fills the tile of the area; false with the error
    // text (also when the voids could not be filled).
    bool Descarga(DString& error);
    void Descripcion(DString& texto) const;
    void Nombre(DString& texto) const;
    // The address of the SRTM data source (setting DEM/SRTM_Data_URL).
    void Direccion_Fuente(DString& texto) const;

    // The first zone whose rectangle holds the area's centre (borders included), or -1.
    int Busca_Zona(const TRectCoord& area) const;
    bool Cubre_Zona(const TRectCoord& area) const { return Busca_Zona(area) >= 0; }
    const std::vector<TZonaHGT>& Zonas() const { return zonas_; }
    // The zip name of the tile that holds the area ("N42E001.hgt.zip").
    DString Nombre_Tile_Zona() const;

    // Unpacks the tile from the zip, asks where to save it and fills its voids. True
    // also when the user cancels the save dialog (the unpacked tile stays).
    bool Descomprime_y_Guarda(const char* zip, DString& error);
    // Fills the voids of the unpacked tile and writes it to destino (a safe write: a
    // failure leaves destino as it was); the unpacked file goes when destino differs.
    bool Rellena_Huecos_Tile(const TStringNomFitx& destino, DString& error);

    // The zip name of the tile holding a position in degrees.
    static DString Nombre_Tile(double lon, double lat);
    // The tile server's base address out of the list endpoint's answer; false with
    // the error text (the server's own message, or why the answer is refused).
    static bool Lee_Lista(const DString& respuesta, DString& base, DString& error);

    // The area to download.
    TRectCoord zona;
    TInternetULX internet;
    // Progress and cancellation of the tile's download (may be null).
    TMonitorProc* monitor = nullptr;
    // The tile file: the unpacked file, then the saved one.
    TStringNomFitx fichero;
    // Voids the filling left (no usable neighbour on either axis).
    int64_t huecos_restantes = 0;

private:
    std::vector<TZonaHGT> zonas_;
};
