#pragma once
// What every zarvo-ui subcommand that runs the main form does first: the settings
// folder of the run (unless ZARVOGPS_HOME names one), the application object, the
// services the form needs before it is made and the raster maps; no exit question
// and no automatic session.
#include "Vista_mapa.h"

#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace zarvo_ui {

// False with the error; the folder lives as long as `propia`.
bool Prepara_Form(std::unique_ptr<runner::TCarpetaPropia>& propia, std::string& error);

// A box the form shows (an opening error) becomes an error of the run: its text is
// kept and the box closed, since no one answers it offscreen.
class TCajasComoErrores {
public:
    TCajasComoErrores();
    std::vector<std::string> errores;

private:
    QTimer reloj_;
};

} // namespace zarvo_ui
