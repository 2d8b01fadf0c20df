/*
 * Keeps the one table of functions through which the program makes raster charts, chart sets and
 * map indexes. It starts with functions that make an empty set and an empty index, give null for a
 * chart and refuse conversion; installing overwrites it in place. Objects made before that keep
 * their empty behaviour, so installation has to precede the first set or index.
 */
#include "app/view/Servicio_mapas_raster.h"

namespace {

// The set without charts that stands until the raster-map library is installed.
class TCjtoChartsVacio : public TInterfazCjtoCharts {
public:
    using TInterfazCjtoCharts::TInterfazCjtoCharts;
    // The false result leaves the chart with the caller, since a set owns a chart only on success.
    bool Anyade_Chart(TInterfazMapa*, int, DString& error, bool& cancelado, TMonitorProc*) override
    {
        cancelado = false;
        error = "Raster maps are not available";
        return false;
    }
    int Num() override { return 0; }
    bool Hay_Charts() override { return false; }
    TInterfazMapa* Retorna_Ultimo_Chart() override { return nullptr; }
    bool Solo_Chart_Nuevo() override { return true; }
    double Retorna_Pixels_Metro_Ultimo() override { return 1.0; }
    void Cierra_Todos() override {}
    // False would tell the caller that the closing was cancelled.
    bool Cierra_Chart(TInterfazMapa*) override { return true; }
    TInterfazMapa* Chart(int) override { return nullptr; }
    TInterfazMapa* Chart_En_Coord(const TPuntoCoord&, TProyeccion*) override { return nullptr; }
    void Pinta(IDC_ZarvoGPS&, bool, bool, TMonitorProc*, bool, bool, bool, int, TParamsSubTDib*) override {}
    int64_t Memoria_Usada() override { return 0; }
    void Pon_Relieves(TInterfazRelieves*) override {}
};

class TIndiceMapasVacio : public TInterfazIndiceMapas {
public:
    int Num_Mapas() override { return 0; }
    TInterfazMapa* Mapa(int) override { return nullptr; }
    void Anyade_Fichero(const char*) override {}
    int64_t Memoria_Estimada() override { return 0; }
};

TInterfazCjtoCharts* Crea_Cjto_Charts_Vacio(TElementoGPS* padre)
{
    return new TCjtoChartsVacio(padre);
}

TInterfazMapa* Sin_Mapa(TElementoGPS*)
{
    return nullptr;
}

TInterfazIndiceMapas* Crea_Indice_Vacio()
{
    return new TIndiceMapasVacio();
}

bool Sin_Conversion(const std::vector<TStringNomFitx>&, const char*, DString& error)
{
    error = "Raster maps are not available";
    return false;
}

TFabricaMapasRaster& Fabrica()
{
    // Five values for six members: Unifica_Mapas keeps its null default.
    static TFabricaMapasRaster fabrica{Crea_Cjto_Charts_Vacio, Sin_Mapa, Crea_Indice_Vacio, nullptr,
                                       Sin_Conversion};
    return fabrica;
}

} // namespace

// Each entry is replaced: a null maker brings back the empty form, even over one installed
// earlier. Conecta_WMS and Unifica_Mapas are copied as they are, so callers must test them for
// null.
void Instala_Fabrica_Mapas_Raster(const TFabricaMapasRaster& nueva)
{
    TFabricaMapasRaster& f = Fabrica();
    f.Crea_Cjto_Charts = nueva.Crea_Cjto_Charts ? nueva.Crea_Cjto_Charts : Crea_Cjto_Charts_Vacio;
    f.Crea_Mapa = nueva.Crea_Mapa ? nueva.Crea_Mapa : Sin_Mapa;
    f.Crea_Indice_Mapas = nueva.Crea_Indice_Mapas ? nueva.Crea_Indice_Mapas : Crea_Indice_Vacio;
    f.Conecta_WMS = nueva.Conecta_WMS;
    f.Convierte_Mapas = nueva.Convierte_Mapas ? nueva.Convierte_Mapas : Sin_Conversion;
    f.Unifica_Mapas = nueva.Unifica_Mapas;
}

const TFabricaMapasRaster& Fabrica_Mapas_Raster()
{
    return Fabrica();
}
