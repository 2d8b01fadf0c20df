#pragma once
// What the zarvo-wpt subcommands share: the language texts of the program folder and
// the field catalogue installed once; units and other settings come from "gps.ini"
// of the settings folder (ZARVOGPS_HOME).

#include <string>

namespace wpt_runner {

void Prepara();

// An integer argument; false when the text is not one.
bool Entero(const std::string& texto, int& valor);

} // namespace wpt_runner
