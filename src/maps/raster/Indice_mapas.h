#pragma once
// TIndiceMapas: the index of the map and elevation files of the map folders, kept
// between runs in "indexmap.dat". TChartIndex: an indexed map, opened only for its
// calibration. TDemIndice: an indexed elevation model, its header only.
// TIndexElemRect: an indexed track, route or waypoint file and its extent.

#include "app/view/Servicio_mapas_raster.h"
#include "base/Temps.h"
#include "coords/Punto_proy.h"
#include "maps/raster/Mapa.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TFicheroULX;
class TIteradorFitx;
class TMonitorProc;

class TChartIndex : public TMapa {
public:
    TChartIndex() : TMapa(nullptr) {}

    // Opens the calibration of a map file: the chart's own open, or an image with its
    // world file and its projection file (".prj") beside it. False with the error.
    bool Abre_Indice(const TStringNomFitx& nombre, DString& error);

    void Retorna_Nombre(DString& texto) override { texto = fichero.Nombre(); }
    void Pinta_Contorno(IDC_ZarvoGPS& dc) override { Pinta_Marco(dc, 0); }
    TPolilineaCoords* Retorna_Contorno() override;
    bool Esquinas_Calibradas(TPuntoCoord* esquinas4) override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int flags) override;

    // The chart's containment test, first against its extent in degrees (made at
    // the first call, widened since edges straight in the projection bow in
    // degrees), so that a query over many entries projects only those near it.
    bool Contiene_Posicion(const TPuntoCoord& c);
    // After a change of calibration or datum the extent is made again.
    void Olvida_Caja() { caja_hecha_ = false; }
    // The image's full path (Ruta_Absoluta), kept while the image name stays: a scan
    // asks it of every entry for every file it meets.
    const TStringNomFitx& Imagen_Completa();

private:
    DString imagen_de_;
    TStringNomFitx imagen_completa_;
    bool caja_hecha_ = false, caja_valida_ = false;
    double caja_[4] = {0, 0, 0, 0};
};

// An elevation model's header read from its ".hdr" file (keys NCOLS, NROWS, ULXMAP,
// ULYMAP, XDIM, YDIM; ZONE gives UTM metres of that zone, northern with a positive
// zone, else the grid is in degrees). The cell size is in the grid's own units.
class TDemIndice {
public:
    bool Abre_Cabecera(const TStringNomFitx& nombre, DString& error);
    void Escribe_Cabecera(TFicheroULX& f) const;
    bool Lee_Cabecera(TFicheroULX& f);

    bool Contiene(const TPuntoCoord& c) const { return extension.Contiene(c); }
    double Tam_Celda() const { return dx; }
    // 1 / cell size; 0 for cells up to 0.0001.
    double Resolucion() const { return dx > 0.0001 ? 1.0 / dx : 0.0; }
    double Celdas() const { return double(columnas) * double(filas); }

    TStringNomFitx fichero;
    int32_t columnas = 0, filas = 0, zona = 0;
    double x0 = 0, y0 = 0, dx = 0, dy = 0;
    TRectCoord extension;
    uint8_t visto = 0;

private:
    bool Calcula_Extension();
    // The header of a GeoTIFF elevation model.
    bool Abre_Tiff(const TStringNomFitx& nombre, DString& error);
};

class TIndexElemRect {
public:
    // Takes the file's type and extent from its header (a track, route or waypoint
    // file); false when the type has no extent reader or none could be read.
    bool Lee_Extension(const TStringNomFitx& nombre);

    TStringNomFitx fichero;
    int32_t tipo = 0;
    TRectCoord extension;
    TTempsUTC fecha;
    uint8_t visto = 0;
};

// What a refresh reads of the settings; Ajustes_Config fills it from them.
struct TAjustesIndice {
    std::vector<DString> carpetas_mapas;
    DString carpeta_relieves;
    // Track, waypoint and route folders, scanned when escanea_datos is set.
    DString carpeta_tracks, carpeta_balizas, carpeta_rutas;
    bool escanea_datos = false;
    double intervalo = 86400;
    TTempsUTC ultimo_escaneo;
    bool escaneo_pendiente = false;
    // The time the refresh takes as now.
    TTempsUTC ahora;
};

// The refresh's settings as the program's settings hold them, now being the local
// time (as the last-scan setting keeps it); false without settings.
bool Ajustes_Config(TAjustesIndice& ajustes);

class TIndiceMapas : public TInterfazIndiceMapas {
public:
    // Without a name the index file is "indexmap.dat" of the program's data folder.
    explicit TIndiceMapas(const char* fichero_indice = nullptr);
    ~TIndiceMapas() override;

    // --- The index file ---
    // Empties the lists and reads the file; false (keeping what was read) when it is
    // missing, of another version or not whole.
    bool Lee();
    // A write that fails leaves no file.
    void Graba();

    // --- Refresh and scanning ---
    // Reads the file and scans when forced or due; the settings' scan marks are
    // updated unless the monitor was cancelled. False when a refresh was running.
    bool Actualiza(TAjustesIndice& ajustes, TMonitorProc* monitor, bool forzar);
    void Escanea_Mapas(const DString& carpeta, bool& cambiado, TMonitorProc* monitor);
    void Escanea_Datos(const DString& carpeta, bool& cambiado, TMonitorProc* monitor);
    void Quita_No_Vistos(bool& cambiado);
    void Completa_Bits_Pixel(bool& cambiado);
    // Adds or replaces one map or elevation file; the index file is written only
    // for a file of a kind the scan does not index (the scan finds the others).
    void Anyade(const TStringNomFitx& nombre);
    // Drops the map and writes the file.
    void Quita(const TStringNomFitx& nombre);
    // Files opened by the scans since the index was made or read.
    int Reabiertos() const { return reabiertos_; }

    // --- Lookups ---
    TChartIndex* Busca_Mapa(const char* nombre);
    TChartIndex* Busca_Mapa_Bitmap(const char* nombre);
    TDemIndice* Busca_Dem(const char* nombre);
    TIndexElemRect* Busca_Datos(const char* nombre);
    bool Busca_Por_Nombre(TStringNomFitx& nombre);
    void Marca_Repetidos(std::vector<DString>& nombres);
    bool Contiene_Elemento(const TElementoGPS* elemento) const;

    // --- Queries (indexes into the lists) ---
    void Mapas_En_Punto(const TPuntoCoord& c, std::vector<int>& lista, bool remotos, const char* filtro,
                        bool sin_posicion);
    void Mapas_En_Dos_Puntos(const TPuntoCoord& a, const TPuntoCoord& b, std::vector<int>& lista);
    int Mejor_Mapa_Dos_Puntos(const TPuntoCoord& a, const TPuntoCoord& b, bool sin_excluidos);
    int Mejor_Mapa_En_Punto(const TPuntoCoord& c, bool sin_excluidos, double referencia, int modo, int mascara);
    int Dem_En_Punto(const TPuntoCoord& c);
    int Dem_En_Centro(const TRectCoord& r);
    void Dems_En_Punto(const TPuntoCoord& c, std::vector<int>& lista, const char* filtro);
    void Ficheros_En_Punto(const TPuntoCoord& c, const char* filtro, std::vector<int>& lista);
    void Elementos_En_Punto(const TPuntoCoord& c, const char* filtro, std::vector<TItemElemRectRet>& resultados);

    // --- The document's interface ---
    int Num_Mapas() override { return int(mapas.size()); }
    TInterfazMapa* Mapa(int indice) override;
    void Anyade_Fichero(const char* nombre) override { Anyade(TStringNomFitx(nombre)); }
    int64_t Memoria_Estimada() override;
    bool Busca_Fichero(TStringNomFitx& nombre) override { return Busca_Por_Nombre(nombre); }
    bool Busca_Relieve_Rect(const TRectCoord& rect, DString& nombre) override;
    void Busca_Elementos(const TPuntoCoord& c, const char* filtro, std::vector<TItemElemRectRet>& resultados) override
    {
        Elementos_En_Punto(c, filtro, resultados);
    }
    void Actualiza(TMonitorProc* monitor, bool forzar) override;
    bool Mapa_Dos_Puntos(const TPuntoCoord& a, const TPuntoCoord& b, TStringNomFitx& nombre) override;
    bool Mapa_Resolucion(const TPuntoCoord& c, double referencia, int modo, int mascara,
                         TStringNomFitx& nombre) override;
    void Quita_Fichero(const char* nombre) override { Quita(TStringNomFitx(nombre)); }
    void Quita_Relieve(const char* nombre) override;
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    bool Contiene(TElementoGPS* elemento) override { return Contiene_Elemento(elemento); }

    // Ordered by element file name, by file name, in the order added.
    std::vector<std::unique_ptr<TChartIndex>> mapas;
    std::vector<std::unique_ptr<TDemIndice>> dems;
    std::vector<std::unique_ptr<TIndexElemRect>> datos;
    TStringNomFitx fichero_indice;

private:
    bool Lee_Listas(TFicheroULX& f);
    bool Escribe_Listas(TFicheroULX& f);
    void Inserta_Mapa(std::unique_ptr<TChartIndex> mapa);
    void Inserta_Dem(std::unique_ptr<TDemIndice> dem);
    // The map entry of that element name, by the names' order; end() without one.
    std::vector<std::unique_ptr<TChartIndex>>::iterator Entrada_Mapa(const TStringNomFitx& nombre);
    // Indexes a map file met by the scan; true when it was found or added.
    bool Escanea_Mapa(const TStringNomFitx& nombre, const TTempsUTC& fecha, bool& cambiado);
    bool Escanea_Dem(const TStringNomFitx& nombre, bool& cambiado);
    bool Escanea_Fichero_Datos(const TStringNomFitx& nombre, const TTempsUTC& fecha, bool& cambiado);
    // Walks the folder tree (not a folder text beginning with "0", nor sub-folders
    // beginning with "."), handing every file to `trata`; a file it found or added
    // shows in the monitor after the prefix. Stops when the monitor is cancelled.
    void Recorre(const DString& carpeta, TMonitorProc* monitor, const DString& prefijo,
                 const std::function<bool(const TIteradorFitx&)>& trata);
    bool Es_Candidato(TChartIndex& mapa, bool sin_excluidos, int mascara);
    void Progreso(TMonitorProc* monitor, const DString& prefijo, const TStringNomFitx& nombre);

    int reabiertos_ = 0;
    // While a scan runs: the entries by the file-name part of their image, which
    // every file the scan meets is looked up by.
    std::unordered_multimap<std::string, TChartIndex*> imagenes_;
    bool con_imagenes_ = false;
    void Registra_Imagen(TChartIndex* mapa, bool alta);
    void Prepara_Imagenes(bool activa);
};

// Whether two paths are the same text, either separator matching the other: the
// path equality of file names without making copies, for the scans' lookups.
bool Misma_Ruta(const char* a, const char* b);

// Map and elevation files by their extension.
bool Es_Fichero_Mapa_Indice(const TStringNomFitx& nombre);
bool Es_Fichero_Dem_Indice(const TStringNomFitx& nombre);
// A GeoTIFF of one band of 16-bit or deeper samples without a colour table: an
// elevation model, indexed as the other grids rather than as a map.
bool Es_Tiff_Elevacion(const TStringNomFitx& nombre);
