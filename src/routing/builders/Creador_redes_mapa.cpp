#include "routing/builders/Creador_redes_mapa.h"

#include "app/view/Servicio_creacion_redes.h"
#include "coords/Datums.h"
#include "maps/raster/Mapa.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Redes_mapa_mpv.h"
#include "routing/Red_mapa.h"
#include "routing/builders/Red_creator.h"
#include "routing/builders/Red_creator_teleatlas.h"

#include <filesystem>
#include <string>

namespace {

// The editable vector map of a pure vector chart, or null.
TMapaVectorial* Editable(TElementoGPS* chart)
{
    auto* mapa = dynamic_cast<TMapa*>(chart);
    if (!mapa || !mapa->Es_Vectorial_Editable()) return nullptr;
    auto* m = dynamic_cast<TMapaVectorial*>(mapa->Retorna_Mapa_Vectorial());
    return m && m->redes_mapa ? m : nullptr;
}

bool Admite(TElementoGPS* chart, int& datum)
{
    TMapaVectorial* m = Editable(chart);
    if (!m) return false;
    // A map read without a datum of its own is on the working one.
    datum = m->datum < 0 ? Lista_Datums().Indice_Actual() : m->datum;
    return true;
}

// The file of the map, a relative one read against the chart's folder.
std::filesystem::path Fichero_Mapa(const TMapaVectorial& mapa, const TElementoGPS* chart)
{
    std::filesystem::path f(mapa.fichero.c_str());
    if (f.is_relative() && chart && !chart->fichero.Es_Vacia())
        f = std::filesystem::path(chart->fichero.c_str()).parent_path() / f;
    return f;
}

bool Crea(TPeticionRed& p, TMonitorProc* monitor, DString& error)
{
    TMapaVectorial* mapa = Editable(p.chart);
    auto* redes = mapa ? dynamic_cast<TRedesMapa*>(mapa->redes_mapa->redes.get()) : nullptr;
    if (!redes) {
        error = "This map cannot hold a road network";
        return false;
    }
    if (!redes->primera) redes->primera = std::make_unique<TRedMapa>(true);
    const std::filesystem::path fichero = Fichero_Mapa(*mapa, p.chart);
    if (mapa->fichero.Es_Extension("SHP")) {
        // A MultiNet delivery: the network comes from the tables beside the shapefile.
        TRedCreator_Teleatlas creador;
        creador.carpeta = creador.carpeta_salida = fichero.parent_path().string();
        creador.carpetas_fuente = {creador.carpeta};
        return creador.Crea(*redes->primera, monitor, error);
    }
    TRedCreator creador;
    return creador.Crea({&mapa->polilineas}, *redes->primera, monitor, error, -1, p.tolerancia,
                        p.intersecciones, Lista_Datums().Indice_Actual());
}

} // namespace

void Instala_Creador_Redes_Mapa()
{
    Instala_Creador_Redes({Admite, Crea});
}
