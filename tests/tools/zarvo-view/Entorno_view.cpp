#include "Entorno_view.h"

#include "Entorno_ajustes.h"
#include "Plugins_runner.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_intercambio.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "routing/Red_mapa.h"
#include "terrain/Relieves.h"
#include "data/Catalogo_campos.h"
#include "drawing/Colores_idc.h"

namespace view_runner {

bool Prepara(runner::Args& args, std::string& error)
{
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_PlugIns(args, error)) return false;
    Instala_Catalogo_Campos();
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();
    Instala_Redes_Routing();
    // New tracks take the basic colours of the settings in turn, as in the program,
    // so that pictures of a run come out the same every time.
    Pon_Colores_Basicos(ConfigGPS->Basic_Colors.Valor().c_str());
    return true;
}

namespace {

// A new element of the class under the set, read from the file; null with the error.
template <class T> std::unique_ptr<T> Lee(TElementoGPS& set, const std::string& fichero, std::string& error)
{
    auto e = std::make_unique<T>(&set);
    DString texto;
    if (Abre_Elemento(*e, fichero.c_str(), texto)) return e;
    error = texto.Std();
    return nullptr;
}

} // namespace

bool Abre_En_Documento(TDatos_ZarvoGPS& documento, const std::string& fichero, std::string& error)
{
    const int tipo = Tipo_Elemento_Extension(fichero.c_str());
    // The elements are read here rather than through the document's own opening,
    // which shows its errors in a message box.
    if (tipo == Tipo_Ruta) {
        auto ruta = Lee<TRuta>(documento.Rutas, fichero, error);
        if (!ruta) return false;
        documento.Rutas.Anyadir_Ruta(ruta.release(), -1);
        return true;
    }
    if (tipo == Tipo_Balizas) {
        auto balizas = Lee<TBalizas>(documento.Balizas, fichero, error);
        if (!balizas) return false;
        if (!documento.Anyadir_Balizas(balizas.get())) {
            error = "already open: " + fichero;
            return false;
        }
        balizas.release();
        return true;
    }
    // Tracks, and GPX files read as tracks.
    if (tipo != Tipo_Track && tipo != 19) {
        error = "no set for the kind of file " + fichero;
        return false;
    }
    auto track = Lee<TVolGPS>(documento.Vuelos, fichero, error);
    if (!track) return false;
    documento.Vuelos.Anyadir(track.release(), -1);
    return true;
}

} // namespace view_runner
