#pragma once
// What the zarvo-device subcommands share: the options that set up port 0, the
// runner's executor of device operations and the output of failures.

#include "Runner.h"

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

#include <string>

class TVolGPS;

namespace device_runner {

struct TOpciones {
    bool eventos = false;
    bool dialogo = false;
    bool frame = false;
    int track = -1;
};

// Takes the common options out of the arguments, prepares the settings, the
// registry (with the test protocol) and the executor.
bool Prepara(runner::Args& args, TOpciones& opciones, std::string& error);
// "error: TEXT" of the last operation, exit 1.
int Falla_Operacion();
// The options of the run.
const TOpciones& Opciones();
// The track download in the docked live download frame (--frame).
bool Descarga_En_Frame(VectorP<TVolGPS>& tracks);
// The name of the i-th of several files: OUT itself first, then OUT with "_2", ...
// before its extension.
TStringNomFitx Nombre_Enesimo(const std::string& salida, int i);
// Opens a data element from the file; false with the reader's text.
template <class T> bool Abre(T& elemento, const std::string& entrada, std::string& error)
{
    DString e;
    if (elemento.Abre(TStringNomFitx(entrada.c_str()), e, nullptr)) return true;
    error = e.Es_Vacia() ? "cannot open " + entrada : e.Std();
    return false;
}
// "detected NAME" when port 0 runs Auto-Detect and it found a protocol.
void Informa_Deteccion();
// Connects port 0 for live positions and prints the first n fixes ("fix LAT LON
// hh:mm:ss", or with `completo` "fix UTC LAT LON ALT SPEED COURSE SATS", "-" for
// what the record lacks, and a silent line is an error); exit 1 with the error
// when the device stops before.
int Lee_Posiciones(int n, bool completo = false);

} // namespace device_runner
