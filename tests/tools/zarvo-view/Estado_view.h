#pragma once
// What the zarvo-view subcommands that work on a viewer share with state: the
// options (files, --size, --cmd), opening the files and running the commands, and
// the state lines of the view.

#include "Runner.h"

#include <string>
#include <utility>
#include <vector>

class TVisorSinVentana;

namespace view_runner {

constexpr const char* Uso_Estado = "[--size WxH] [--cmd LIST] [--set SECTION/KEY=VALUE]... FILE...";

struct TOpciones {
    int ancho = 800, alto = 600;
    std::vector<std::pair<int, std::string>> comandas; // id and parameter text
    std::vector<bool> con_texto;
    std::vector<std::string> ficheros;
};

// False with the error text on a bad option or when no file is named.
bool Lee_Opciones(const runner::Args& args, TOpciones& o, std::string& error);
// Opens every file into the viewer, then runs the commands; what failed to open is
// added to errores.
void Abre_Y_Ejecuta(TVisorSinVentana& visor, const TOpciones& o, std::vector<std::string>& errores);
void Imprime_Estado(TVisorSinVentana& visor, const TOpciones& o);

} // namespace view_runner

namespace view_runner {

// --- Options of the subcommands beside state ---
// "A,B,C,D", four numbers.
bool Lee_Cuatro(const std::string& texto, double v[4]);

} // namespace view_runner
