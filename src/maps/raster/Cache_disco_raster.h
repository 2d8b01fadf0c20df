#pragma once
// TDiskCacheRaster: tiles of slow sources kept on disk between runs. Each tile is
// an image file beside a small index file ("extt") that names the image's
// extension; the folder is kept under a size limit by deleting its oldest files.
// File names begin with a hash of the source's full name, so that sources of the
// same file name in different folders or servers keep apart.

#include "base/Nom_fitx.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class TDibIGformat;
class TMonitorProc;

struct TFileDateCacheRaster {
    TStringNomFitx nombre;
    int64_t fecha = 0;
    int64_t bytes = 0;
};

class TDiskCacheRaster {
public:
    // The oldest files the list keeps, and how many the limit deletes at once.
    static constexpr size_t Maximo_Lista = 100;
    static constexpr size_t Borrados = 11;

    // The folder and limit come from the settings unless set here.
    TDiskCacheRaster() = default;
    TDiskCacheRaster(const char* carpeta, int64_t limite_mb) : carpeta_(carpeta), limite_mb_(limite_mb) {}

    // Whether the settings turn the disk cache on.
    static bool Activa();
    // The base of the tile files of a source: hash of the full name, then the file
    // name without folder and extension cleaned of separators and "..".
    static std::string Base_Nombre(const char* origen);
    // The extension an index file's text names, empty when it is not a plain image
    // extension.
    static std::string Extension_Indice(const std::string& texto);

    // Loads the tile into imagen (rows bottom-up when abajo_arriba); ruta gets the
    // tile's path with the image's extension, or "xxxx" on a miss.
    bool Busca_Disco(const char* origen, int32_t nivel, int32_t columna, int32_t fila, TDibIGformat& imagen,
                     TStringNomFitx& ruta, bool abajo_arriba);
    // Records a tile image the source has written at ruta (inside the folder). For
    // the placeholder path of a miss, the source writes the image with its own
    // extension in place of "xxxx": the first plain image extension found is taken.
    bool Guarda_Disco(const TStringNomFitx& ruta, TMonitorProc* monitor);
    // Rebuilds the list of oldest files and the folder's total size.
    void Explora(TMonitorProc* monitor);

    std::string Carpeta() const;
    int64_t Total_KB();
    std::vector<TFileDateCacheRaster> Lista();

private:
    void Explora_Sin_Lock(TMonitorProc* monitor);
    void Inserta(TFileDateCacheRaster f);

    std::string carpeta_;
    int64_t limite_mb_ = -1;
    std::vector<TFileDateCacheRaster> lista_;
    int64_t total_kb_ = 0;
    bool explorar_ = true;
    std::mutex lock_;
};

// The one disk cache of the program.
TDiskCacheRaster& Cache_Disco();
