#pragma once
// What the zarvo-view subcommands share: the settings folder (ZARVOGPS_HOME when set,
// else a folder of the run only, removed at the end), the options
// --set SECTION/KEY=VALUE written into the settings before anything else, the program
// data, and a document without a window.

#include "Runner.h"
#include "app/view/Datos_zarvogps.h"

#include <memory>
#include <string>

namespace view_runner {

// The track colours of the pictures: tracks read without a colour of their own take
// these basic colours in turn, so that pictures are repeatable.
constexpr const char* Colores_Tracks = "0000FF,FF0000,008000,800080";

// Takes the --set and --plugins options out of the arguments and prepares the
// run; false with the error text on a bad option or missing program data.
bool Prepara(runner::Args& args, std::string& error);

// The document of a run: every view effect is a no-op.
class TDocumentoSinVista : public TDatos_ZarvoGPS {
public:
    TDocumentoSinVista() : TDatos_ZarvoGPS(nullptr) {}
    void Actualiza_Vista(int, void*) override {}
    void Repinta_Todo(TModoRepintado*) override {}
    void Repinta(TModoRepintado*) override {}
};

// Opens the file into the document's set of its kind (tracks, waypoint files,
// routes); false with the error text.
bool Abre_En_Documento(TDatos_ZarvoGPS& documento, const std::string& fichero, std::string& error);

} // namespace view_runner
