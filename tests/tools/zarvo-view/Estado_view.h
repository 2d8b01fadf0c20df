#pragma once
// The options, the opening and the printed state of the view that zarvo-view state
// and the subcommands built on it share.

#include "Runner.h"

#include <string>
#include <utility>
#include <vector>

class TVisorSinVentana;

namespace view_runner {

struct TOpciones {
    int ancho = 800, alto = 600;
    std::vector<std::pair<int, std::string>> comandas; // id and parameter text
    std::vector<bool> con_texto;
    std::vector<std::string> ficheros;
};

// --size WxH, --cmd LIST and the files; false with the error text (uso after
// "usage: " when no file is given).
bool Lee_Opciones(const runner::Args& args, TOpciones& o, std::string& error, const char* uso);
// Opens the files into the viewer and runs the commands on it; the texts of the
// files that could not be opened.
std::vector<std::string> Abre_Y_Ejecuta(TVisorSinVentana& visor, const TOpciones& o);
// Prints the state lines of the view.
void Imprime_Estado(TVisorSinVentana& visor, const TOpciones& o);

} // namespace view_runner
