#pragma once
// TVisorZarvoGPSFormat: the program's own tiled, multi-resolution raster file
// ("rmap" map images, "vdem" 16-bit elevation grids). It reads the file's zoom
// layers (TCapaRaster) tile by tile (TCeldaRaster) through the tile cache of
// these files (TCacheCeldas), and writes such files from a whole image or by
// strips of rows, building the zoom pyramid from the full-resolution layer.

#include "base/Fichero_ulx.h"
#include "maps/raster/Visor_cache.h"
#include "maps/raster/Visor_teselas.h"

#include <memory>
#include <unordered_map>
#include <vector>

class TVisorZarvoGPSFormat;

class TCapaRaster : public TCapaRaster_BASE {
public:
    // Where the layer's header and tile table lie in the file.
    int64_t pos_cabecera = 0;
    int64_t pos_tabla = 0;
    // Index in the layer table.
    int32_t indice = 0;
    // Tile rows written so far, minus one.
    int32_t ultima_fila = -1;

    TCapaRaster(TVisorZarvoGPSFormat* v, int32_t indice, int64_t pos_cabecera);
    void Vacia() override;
    // Writes the layer header and a tile table of zeros at the file's end.
    bool Escribe_Cabecera(int32_t w, int32_t h);
};

class TCeldaRaster : public TCeldaRaster_BASE {
public:
    // Reads the tile record at pos (the viewer's lock held); false for a missing
    // or damaged tile.
    bool Lee(TVisorZarvoGPSFormat& v, int64_t pos);
};

// The image of one tile written to or read from the file, by its encoding code.
namespace rmap {
// Little-endian fields of the file.
bool Lee32(TFicheroULX& f, int32_t& v);
bool Lee64(TFicheroULX& f, int64_t& v);
void Pon32(std::vector<uint8_t>& b, int32_t v);
void Pon64(std::vector<uint8_t>& b, int64_t v);
// Fills the tile with the payload of a record's encoding code; false for a
// payload that is no tile of the viewer.
bool Lee_Celda(TVisorZarvoGPSFormat& v, TDibIGformat& imagen, int64_t pos);
// Writes the tile record at the file's end in the viewer's default encoding and
// returns its position, or -1 with the reason.
int64_t Escribe_Celda(TVisorZarvoGPSFormat& v, TDibIG& tile, DString& error);
// The exchange of byte pairs of encoding 4 (it undoes itself).
void Intercambia_Pares(uint8_t* datos, size_t n);
} // namespace rmap

struct TElemCeldaCache {
    std::unique_ptr<TCeldaRaster> celda;
    TCapaRaster_BASE* capa = nullptr;
    int32_t serie = 0;
    int32_t columna = 0;
    int32_t fila = 0;
    uint32_t uso = 0;
};

// The one cache of the tiles read from these files. Its budget is half of the
// maps' memory setting and at most 1000 tiles, or while reservations live the bytes
// they reserve when that is more (and no tile cap); pinned tiles are never evicted.
// Tiles are found through a hash of their layer, series, row and column.
class TCacheCeldas : public TCacheCeldas_BASE {
public:
    static constexpr size_t Maximo_Celdas = 1000;

    ~TCacheCeldas() override;
    void VaciaCapa(TCapaRaster_BASE* capa) override;
    TCeldaRaster_BASE* Busca_o_Crea(TCapaRaster_BASE* capa, int32_t fila, int32_t columna, TParamsSubTDib& params,
                                    TBlockerCelda& pin) override;
    TCeldaRaster_BASE* Busca(TCapaRaster_BASE* capa, int32_t fila, int32_t columna, TBlockerCelda& pin) override;
    void Invalida_Filtradas(TVisorZarvoGPSFormat_BASE* visor) override;
    void Vecinas(TCeldaRaster_BASE& celda, TVecinas& v) override;

    // One eviction step: drops the least recently used unpinned tile when over budget.
    void Descarga_Antiguo();
    int64_t Memoria();
    uint32_t Contador_Uso() const { return contador_uso_; }
    size_t Numero_Celdas();
    // The maps' memory setting in megabytes unless set here (tests).
    void Pon_Memoria_Mapas_MB(double mb) { memoria_mb_ = mb; }

private:
    friend class TReservaCacheCeldas;
    struct TClave {
        const TCapaRaster_BASE* capa;
        int32_t serie, fila, columna;
        bool operator==(const TClave& o) const = default;
    };
    struct THashClave {
        size_t operator()(const TClave& k) const;
    };
    static TClave Clave(const TElemCeldaCache& e) { return {e.capa, e.serie, e.fila, e.columna}; }
    // Removes entry i, the last one taking its place.
    void Quita(size_t i);
    // Drops the least recently used unpinned tile when over budget; false when none
    // was dropped.
    bool Descarga_Una();

    std::vector<TElemCeldaCache> entradas_;
    // The entry of each tile.
    std::unordered_map<TClave, size_t, THashClave> indice_;
    uint32_t contador_uso_ = 0;
    double memoria_mb_ = -1.0;
    int64_t reservado_ = 0;
};

TCacheCeldas& Cache_Celdas_RMAP();

// While it lives, the tile cache may hold that many bytes of tiles beyond its own
// budget, and any number of them: a run of queries at scattered points then
// decodes each tile once. The bytes are cut to half of the memory the machine has
// available when it is made.
class TReservaCacheCeldas {
public:
    TReservaCacheCeldas(TCacheCeldas& cache, int64_t bytes);
    ~TReservaCacheCeldas();
    TReservaCacheCeldas(const TReservaCacheCeldas&) = delete;
    TReservaCacheCeldas& operator=(const TReservaCacheCeldas&) = delete;
    int64_t Bytes() const { return bytes_; }

private:
    TCacheCeldas& cache_;
    int64_t bytes_;
};

class TVisorZarvoGPSFormat : public TVisorZarvoGPSFormat_BASE {
public:
    static constexpr char Magica[] = "ZarvoGPSRasterImage";
    static constexpr int Longitud_Magica = 19;

    // Set for version 4 "vdem" files, whose stored heights are positive.
    uint8_t elevacion_antigua = 0;
    TFicheroULX fichero;
    TCriticalSectionULX lock;
    int32_t codificacion = 2;
    double ratio_ecw = -1.0;
    uint8_t elevacion = 0;
    // Zones read through the layers and the cache; cleared behind the cached viewer.
    uint8_t teselado = 1;
    int64_t pos_tabla_capas = 0;
    int64_t pos_datos_extra = 0;
    int64_t pos_campo_extra = 0;
    uint8_t solo_lectura = 1;
    int32_t capa_actual = 0;
    DString texto_extra;
    int32_t version = 0;
    // Bytes of the file when it was opened (reads never pass them).
    int64_t longitud = 0;

    TVisorZarvoGPSFormat();
    ~TVisorZarvoGPSFormat() override;

    void Cierra() override;
    bool Abre(const char* nombre, DString& error, uint8_t solo_lectura) override;
    bool Lee_Zona(const TRect& origen, const TRect& destino, TParamsSubTDib& params) override;
    bool Se_Puede_Cargar_Entero() override;
    TColorIG Color_Pixel(int32_t x, int32_t y, int32_t factor) override;
    int32_t Valor_Pixel(int32_t x, int32_t y, int32_t factor) override;
    TTablaColores Retorna_Paleta(int& cuenta) override;
    bool Escalas_Capas(std::vector<double>& escalas) override;

    // extra.opcion1: the tile encoding (0 the default); extra.opcion2 = 1: the whole
    // image comes as one strip, so colour images of 256 x 256 or more get JPEG tiles
    // of 256 x 256 unless an encoding is given; extra.opcion_texto: the extra text.
    bool Crea_Fichero(const char* nombre, int32_t ancho, int32_t alto, int& bits, int cuenta, const uint32_t* tabla,
                      TParamsEscritura& extra, DString& error) override;
    bool Anyade_Lineas(TDibIG& tira, DString& error, TMonitorProc* monitor) override;
    bool Siguiente_Capa(int flag, DString& error, TMonitorProcHijo* monitor) override;
    bool Cierra_Fichero(bool para, DString& error, TMonitorProc* monitor) override;

    bool Lee_Datos_Extra(DString& texto, DString& error);
    bool Graba_Datos_Extra(const char* texto, int32_t longitud, DString& error);
    bool Abre_Escritura();
    bool Abre_Solo_Lectura();
    bool Copia_A(const char* nombre, DString& error);

    // Writing a whole image: the tile size rule, the header, layer 0, the pyramid;
    // the file gets its name once all of it is written.
    bool Guarda_Dib(TDibIG& imagen, const char* nombre, DString& error, TMonitorProc* monitor, int32_t codificacion);
    // Sets the tile size for an encoding asked for (negative: the default) and
    // returns the encoding to write with.
    int32_t Elige_Celdas(int32_t codificacion, int bits, int32_t ancho, int32_t alto, bool entera);
    bool Escribe_Cabecera(const char* nombre, int32_t ancho, int32_t alto, int32_t bits, int cuenta,
                          const uint32_t* tabla, DString& error, int32_t codificacion, double ratio);
    bool Termina_Piramide(TMonitorProc* monitor, DString& error);
    bool Crea_Subcapas(int32_t primera, int32_t ultima, TMonitorProc* monitor, DString& error);

    // Layers present in the file, by index.
    const std::vector<std::unique_ptr<TCapaRaster>>& Capas() const { return capas_; }
    TCapaRaster* Capa(int32_t indice) const;
    // Layers the table has room for (present or not).
    int32_t Capas_Tabla() const { return capas; }
    // The layer a zone of that reduction is read from.
    TCapaRaster* Capa_De_Escala(double escala) const;
    // The position of a tile's record from the tile table (the lock held); 0 for none.
    int64_t Posicion_Celda(const TCapaRaster& capa, int32_t fila, int32_t columna);
    // Appends a layer made by the writer.
    TCapaRaster* Anyade_Capa(std::unique_ptr<TCapaRaster> c);
    // The final name of a file being written.
    const TStringNomFitx& Nombre_Final() const { return nombre_final_; }

private:
    bool Lee_Cabecera(const char* nombre, DString& error);
    bool Lee_Cabecera_Capa(TCapaRaster& capa);
    TCapaRaster* Capa_De_Factor(int32_t factor) const;
    // Makes the layer of that index from the one before and records it.
    bool Crea_Capa(int32_t indice, TMonitorProc* monitor, DString& error);
    bool Escribe_Fila_Celdas(TCapaRaster& capa, int32_t fila, DString& error);
    // Closes the file written and gives it its final name; removes it when not ok.
    bool Termina_Escritura(bool ok, DString& error);
    bool Reabre_Lectura();
    bool Escribe_Datos_Extra(const char* texto, int32_t longitud, DString& error);

    std::vector<std::unique_ptr<TCapaRaster>> capas_;
    // Rows of the layer being written by strips not yet making a whole tile row.
    std::unique_ptr<TDibIG> pendiente_;
    int32_t filas_pendientes_ = 0;
    TStringNomFitx nombre_final_;
    bool escribiendo_ = false;
};

// The cached viewer in front of a large file; written files it makes with a
// viewer of their own.
class TVisorZarvoGPSFormat_Cache_RMAP : public TVisorZarvoGPSFormat_Cache {
public:
    using TVisorZarvoGPSFormat_Cache::TVisorZarvoGPSFormat_Cache;
    bool Crea_Fichero(const char* nombre, int32_t ancho, int32_t alto, int& bits, int cuenta, const uint32_t* tabla,
                      TParamsEscritura& extra, DString& error) override;
    bool Anyade_Lineas(TDibIG& tira, DString& error, TMonitorProc* monitor) override;
    bool Siguiente_Capa(int flag, DString& error, TMonitorProcHijo* monitor) override;
    bool Cierra_Fichero(bool para, DString& error, TMonitorProc* monitor) override;

protected:
    // The file's own layers, from the finest while their indices follow: each tile
    // read from the file is one of them, an odd side's coarser layers rounded up.
    std::vector<TTamanoCapa> Tamanos_Capas() const override;

private:
    std::unique_ptr<TVisorZarvoGPSFormat> escritor_;
};

// The viewer of an "rmap" or "vdem" name: a large existing file behind the cached
// viewer with the file's tile size, else the file's own viewer.
std::unique_ptr<TVisorGrandesBitmaps> Crea_Visor_RMAP(const char* nombre);

// Saves a whole image as a tiled raster file in the default encoding.
bool Guarda_RMAP(TDibIG& imagen, const char* nombre, DString& error, TMonitorProc* monitor);
// The viewer of an open file, directly or inside the cached viewer; null when none.
TVisorZarvoGPSFormat* Visor_RMAP_De(TVisorGrandesBitmaps* visor);
