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

class TAForm_Pentaloc;

namespace zarvo_ui {

// False with the error; the folder lives as long as `propia`.
bool Prepara_Form(std::unique_ptr<runner::TCarpetaPropia>& propia, std::string& error);

// A box the form shows (an opening error) becomes an error of the run: its text is
// kept and the box closed, since no one answers it offscreen. `solo_cajas` leaves
// other modal windows (a slow task's wait window) alone.
class TCajasComoErrores {
public:
    explicit TCajasComoErrores(bool solo_cajas = false);
    std::vector<std::string> errores;

private:
    QTimer reloj_;
};
// Makes the form with the files as its command line, shows it, hands it over as the
// splash does and waits for the after-start sequence; false with the error.
bool Arranca_Form(TAForm_Pentaloc& form, const std::vector<std::string>& ficheros, std::string& error);

} // namespace zarvo_ui
