#pragma once
// Zone downloaders: fetch the data that cover a rectangle of the map for the
// elevation download window. The base asks the program's download server where the
// data service is; the NIMA downloader orders an extract of the zone, polls the
// service's waiting page and downloads the file it finally offers; the DTED
// downloader turns that archive into an elevation model. The SRTM downloader of
// the terrain models is served through the same interface.

#include "base/Dstring.h"
#include "base/Internet_ulx.h"
#include "base/Monitor_proc.h"
#include "base/Nom_fitx.h"
#include "coords/Punto_proy.h"
#include "terrain/Descargador_dem_hgt100.h"

#include <atomic>

class TDescargadorMapas {
public:
    TDescargadorMapas();
    virtual ~TDescargadorMapas() = default;

    // Fetches the data of the zone; the result file then names the file to open.
    virtual bool Descarga(DString& error) = 0;
    // The text shown in the window; clears disponible when the zone is not served.
    virtual void Descripcion(DString& texto, bool& disponible, const TRectCoord& zona) = 0;
    virtual void Titulo(DString& texto) = 0;
    virtual bool Importa_Locales() { return false; }
    virtual void Enlaces(DString& l1, DString& l2, DString& l3)
    {
        l1.Vacia();
        l2.Vacia();
        l3.Vacia();
    }

    // The four-line answer of the download server's page for a product: the
    // service address and the server's message; false with the error text.
    bool Pregunta_Servidor(const char* pagina, const char* producto, DString& direccion, DString& mensaje,
                           DString& error);

    // Bytes expected for the final file, -1 when not given (read by the window).
    std::atomic<int> tamano_esperado{-1};
    TRectCoord zona;
    TInternetULX internet;
    TMonitorProc monitor;
    TStringNomFitx* fichero_resultado = nullptr;
    // The download server's base address (setting Internet/Download_Server).
    DString servidor;
    // Waiting between two polls of the service.
    int espera_ms = 1000;
};

// The reply of the service's ready page: link, file name and the size in bytes.
struct TPaginaLista {
    DString enlace, fichero;
    int tamano = -1;
};
// Reads the ready page (false when it is not one).
bool Lee_Pagina_Lista(const char* pagina, TPaginaLista& lista);
// The refresh address of a waiting page: after the first "url=" up to a double quote.
DString Direccion_Espera(const char* pagina);
// The extract request of the NIMA service for a zone in degrees.
DString Consulta_NIMA(const char* producto, const char* nivel, const char* salida, double izq, double abajo,
                      double der, double arriba);

class TDescargadorMapas_NIMA_Generico : public TDescargadorMapas {
public:
    // Orders the extract of the zone (degrees on WGS 84: west, south, east, north)
    // and downloads the offered archive into the first map folder; numero is the
    // download number that names the output.
    bool Descarga_NIMA(const char* pagina, DString& error, const char* producto, const char* nivel, int numero,
                       const double zona_grados[4], DString& archivo);
    // The first map folder, where the archive goes.
    DString carpeta_mapas;
};

class TDescargador_Dem_Nima : public TDescargadorMapas_NIMA_Generico {
public:
    static constexpr const char* Pagina = "dem_nima.dat";
    bool Descarga(DString& error) override;
    void Descripcion(DString& texto, bool& disponible, const TRectCoord& zona) override;
    void Titulo(DString& texto) override;
    // The zone widened by half a degree and its south-west corner cut to whole degrees.
    static void Zona_DTED(double& lon1, double& lat1, double& lon2, double& lat2);
    bool Importa_DTED(const char* archivo, DString& error);
    // Set by the window on the user-interface thread before the worker starts.
    int numero_descarga = 1;
};

// The SRTM tile downloader of the terrain models behind the common interface.
class TDescargador_SRTM : public TDescargadorMapas {
public:
    bool Descarga(DString& error) override;
    void Descripcion(DString& texto, bool& disponible, const TRectCoord& zona) override;
    void Titulo(DString& texto) override;
    void Enlaces(DString& l1, DString& l2, DString& l3) override;
    bool Tiene_Zona(const TRectCoord& r) const { return hgt_.Cubre_Zona(r); }

private:
    TDescargador_Dem_HGT100 hgt_;
};
