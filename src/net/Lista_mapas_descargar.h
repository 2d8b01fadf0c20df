#pragma once
// The map catalogue: the offers of maps, elevation models and map services of the
// download server, one TMapaDownload per row of the table "Mapas". The catalogue
// comes zipped from the server (an SQLite table, or an old Jet file read through
// libmdb); the local copy kept in the settings folder is SQLite and takes the
// edited entries back. Icons are fetched once into a per-user cache folder.

#include "base/Dstring.h"
#include "coords/Punto_proy.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TMapaDownload {
    int IdMapa = -1;
    int Tipo = 0;
    DString Nombre;
    double Escala = 0;
    DString Descripcion;
    DString Precio;
    DString URL;
    DString URLprivate;
    DString URLicon;
    DString URLexample;
    DString DLLDownload;
    int DLLDownloadVersion = 0;
    DString DLLDownloadParam;
    DString DLLMap;
    int DLLMapVersion = 0;
    bool Proto = false;
    int VersionZarvo = 0;
    double Lat1 = 0, Lon1 = 0, Lat2 = 0, Lon2 = 0;
    DString LocalName;
    // The cached icon file, empty when there is none.
    DString icono;
    bool modificado = false;
    bool visible = true;

    // Fills the entry from a direct-download text ("Tipo=2|DLLDownload=x|...").
    bool Lee_De_Texto(const char* texto);
    // Kinds 4 and 6 are not downloaded: their web page is opened instead.
    bool Es_Descargable() const { return Tipo != 4 && Tipo != 6; }
};

// (address, file, subtitle) -> whether the file was downloaded.
using TDescargaFichero = std::function<bool(const char* url, const char* fichero, const char* subtitulo)>;

class TListaMapaDownload {
public:
    static constexpr const char* Tabla = "Mapas";
    static constexpr const char* Ruta_Zip = "/download/plugins/MapasDescargar.zip";
    static constexpr const char* Miembro_Sqlite = "MapasDescargar.sqlite";
    static constexpr const char* Miembro_Mdb = "MapasDescargar.mdb";

    // Appends one entry per row of the table; the entries read before a failure stay.
    bool Carga(const char* ruta, DString& error);
    // Writes the modified entries into the SQLite file: new ones (IdMapa < 0) as new
    // rows, the others over the row of their IdMapa; an entry whose row is missing
    // stays modified.
    bool Guarda_Proto(const char* ruta, DString& error);
    // Fetches the zipped catalogue of the server (base address) and loads it.
    bool Descarga_Servidor(const char* base, const TDescargaFichero& descarga, DString& error);
    void Calcula_Visibles(const TRectCoord& vista);
    // Fetches each missing icon into the cache folder once and names the cached file.
    void Carga_Iconos(const char* carpeta, const TDescargaFichero& descarga);
    // Applies Texto_Idioma to the multilingual texts.
    void Traduce(int idioma);

    int Num() const { return int(mapas_.size()); }
    TMapaDownload& operator[](int i) { return *mapas_[size_t(i)]; }
    const TMapaDownload& operator[](int i) const { return *mapas_[size_t(i)]; }
    void Anyade(std::unique_ptr<TMapaDownload> m) { mapas_.push_back(std::move(m)); }
    void Vacia() { mapas_.clear(); }

private:
    std::vector<std::unique_ptr<TMapaDownload>> mapas_;
};

// The text of the language out of a multilingual text ("|0=text|1=texto"); a text
// without "|" stays as it is.
DString Texto_Idioma(const char* texto, int idioma);
// Appends the database error report to the error text and writes it to the trace.
void Error_Base_Mapas(DString& error, const char* mensaje, const char* lugar);
// A name from the server reduced to a bare file name of letters, digits, ".", "-"
// and "_" (empty when nothing usable remains).
DString Nombre_Cache_Seguro(const char* nombre);
// The language code of page names: "en", "es", "fr", "it", "de", "ca".
const char* Codigo_Idioma(int idioma);
