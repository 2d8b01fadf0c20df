#pragma once
// What the zarvo-view subcommands over a viewer share: the options --size WxH and
// --cmd LIST with the files, the opening of the files into a viewer bound to no
// window and the commands run on it, and the printed state of the view.

#include "Runner.h"

#include <string>
#include <utility>
#include <vector>

class TVisorSinVentana;

namespace view_runner {

struct TOpcionesVista {
    int ancho = 800, alto = 600;
    // The command ids with their parameter text, and whether a text was given.
    std::vector<std::pair<int, std::string>> comandas;
    std::vector<bool> con_texto;
    std::vector<std::string> ficheros;
};

// Takes "NAME VALUE" out of the arguments: the value, empty when the option is not
// there; false with the error when it has no value.
bool Saca_Opcion(runner::Args& args, const std::string& nombre, std::string& valor, std::string& error);

// Reads --size and --cmd; every other argument is a file. False with the error (the
// usage line of the subcommand when no file is named).
bool Lee_Opciones_Vista(const runner::Args& args, TOpcionesVista& o, const std::string& uso, std::string& error);

// Opens the files into the viewer and runs the commands on it; the errors of the
// files that did not open.
std::vector<std::string> Abre_Y_Ejecuta(TVisorSinVentana& visor, const TOpcionesVista& o);

// The state lines: projection, centre, metres per pixel, rotation, zoom history,
// corners, the document's sets and the title.
void Imprime_Estado(TVisorSinVentana& visor, const TOpcionesVista& o);

// Prints the errors after the lines and answers the exit code.
int Acaba(const std::vector<std::string>& errores);

} // namespace view_runner
