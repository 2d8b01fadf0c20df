#include "Entorno_view.h"

#include "Vista_mapa.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_intercambio.h"
#include "data/Catalogo_campos.h"

#include <cstdlib>

namespace view_runner {

namespace {

// Writes one SECTION/KEY=VALUE into the settings.
bool Asigna(const std::string& texto, std::string& error)
{
    const size_t barra = texto.find('/'), igual = texto.find('=');
    if (barra == std::string::npos || igual == std::string::npos || barra > igual) {
        error = "bad setting " + texto + " (SECTION/KEY=VALUE)";
        return false;
    }
    const std::string seccion = texto.substr(0, barra), clave = texto.substr(barra + 1, igual - barra - 1);
    if (!ConfigGPS->Asigna_Texto_Item(seccion.c_str(), clave.c_str(), texto.substr(igual + 1).c_str())) {
        error = "unknown setting " + seccion + "/" + clave;
        return false;
    }
    return true;
}

} // namespace

bool Prepara(runner::Args& args, std::string& error)
{
    static std::unique_ptr<runner::TCarpetaPropia> propia;
    const char* home = std::getenv("ZARVOGPS_HOME");
    if (!home || !*home) {
        propia = std::make_unique<runner::TCarpetaPropia>();
        if (!propia->Valida()) {
            error = "cannot make a settings folder";
            return false;
        }
    }
    Crea_Config_Global();
    runner::Args resto;
    for (size_t i = 0; i < args.size(); i++) {
        if (args[i] != "--set") {
            resto.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "--set needs SECTION/KEY=VALUE";
            return false;
        }
        if (!Asigna(args[++i], error)) return false;
    }
    args = resto;
    if (!runner::Prepara_Datos_Programa(error)) return false;
    Instala_Catalogo_Campos();
    return true;
}

bool Abre_En_Documento(TDatos_ZarvoGPS& documento, const std::string& fichero, std::string& error)
{
    DString e;
    const int tipo = Tipo_Elemento_Extension(fichero.c_str());
    if (tipo == Tipo_Ruta) {
        // The document shows the error itself: take it through the element instead.
        auto ruta = std::make_unique<TRuta>(&documento.Rutas);
        if (!Abre_Elemento(*ruta, fichero.c_str(), e)) {
            error = e.Std();
            return false;
        }
        documento.Rutas.Anyadir_Ruta(ruta.release(), -1);
        return true;
    }
    if (tipo == Tipo_Balizas) {
        auto balizas = std::make_unique<TBalizas>(&documento.Balizas);
        if (!Abre_Elemento(*balizas, fichero.c_str(), e)) {
            error = e.Std();
            return false;
        }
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
    auto track = std::make_unique<TVolGPS>(&documento.Vuelos);
    if (!Abre_Elemento(*track, fichero.c_str(), e)) {
        error = e.Std();
        return false;
    }
    documento.Vuelos.Anyadir(track.release(), -1);
    return true;
}

} // namespace view_runner
