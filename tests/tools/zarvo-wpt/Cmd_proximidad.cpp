// zarvo-wpt proximity --tracks FILE... --wpts FILE...: the proximity table of the
// tracks and waypoint files, one line per hit, TRACK<TAB>WAYPOINT<TAB>POINT_INDEX,
// in the table's order (TRACK is the track file as given, WAYPOINT the name).

#include "Runner.h"
#include "Vista_mapa.h"
#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Tabla_proximidad_wpts_tracks.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// A document with no window behind it: the base gets nullptr and the three view calls do nothing,
// so loading files repaints nothing. It exists to hold the Vuelos and Balizas sets that the table
// is computed from.
class TDocumentoProximidad : public TDatos_ZarvoGPS {
public:
    TDocumentoProximidad() : TDatos_ZarvoGPS(nullptr) {}
    void Actualiza_Vista(int, void*) override {}
    void Repinta_Todo(TModoRepintado*) override {}
    void Repinta(TModoRepintado*) override {}
};

// The element is built on its set but stays owned by e, so a failed open leaves nothing in the set
// and the caller's unique_ptr frees it. The error text is prefixed with the file name as given.
template <class T> bool Lee(TElementoGPS& set, const std::string& fichero, std::unique_ptr<T>& e, std::string& error)
{
    e = std::make_unique<T>(&set);
    DString texto;
    if (Abre_Elemento(*e, fichero.c_str(), texto)) return true;
    error = fichero + ": " + texto.Std();
    return false;
}

int Proximidad(const runner::Args& args)
{
    constexpr const char* uso = "proximity --tracks FILE... --wpts FILE...";
    runner::TCarpetaPropia carpeta;
    std::string error;
    if (!carpeta.Valida()) return runner::Fail("cannot make a settings folder");
    if (!runner::Prepara_Datos_Programa(error)) return runner::Fail(error);
    TDocumentoProximidad documento;
    // Stays 0 until the first option, so a file named before any option ends in the usage text.
    // The options may alternate, as each one just switches the list that later names go to.
    int lista = 0; // 1 tracks, 2 waypoint files
    for (const std::string& a : args) {
        if (a == "--tracks" || a == "--wpts") {
            lista = a == "--tracks" ? 1 : 2;
            continue;
        }
        if (lista == 0) return runner::Fail(std::string("usage: ") + uso);
        if (lista == 1) {
            std::unique_ptr<TVolGPS> track;
            if (!Lee(documento.Vuelos, a, track, error)) return runner::Fail(error);
            // Set after the open, so that the output shows the path exactly as it was typed.
            track->fichero = a.c_str();
            documento.Vuelos.Anyadir(track.release(), -1);
        } else {
            std::unique_ptr<TBalizas> balizas;
            if (!Lee(documento.Balizas, a, balizas, error)) return runner::Fail(error);
            // Every file stays open, whatever the setting of several waypoint files says.
            balizas->Pon_Padre(&documento.Balizas);
            documento.Balizas.balizas.Inserta(balizas.release());
        }
    }
    TTablaProximidades tabla(documento);
    tabla.Calcula();
    // Balizas and Indices of a row run in parallel: entry i of both describes the same hit, so
    // they must be walked with one index.
    for (const auto& fila : tabla.Filas())
        for (size_t i = 0; i < fila.Balizas.size(); i++)
            std::printf("%s\t%s\t%d\n", fila.Track->fichero.c_str(), fila.Balizas[i]->nombre.c_str(),
                        int(fila.Indices[i]));
    return 0;
}

runner::Runner_Command proximity("proximity", "--tracks FILE... --wpts FILE...", Proximidad);

} // namespace
