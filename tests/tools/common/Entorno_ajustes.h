#pragma once
// The settings of a runner's run: ZARVOGPS_HOME when set, else a folder of the run
// only (removed at the end), the options --set SECTION/KEY=VALUE written into the
// settings before anything else, and the program data.

#include "Runner.h"

#include <string>

namespace runner {

// Takes the --set options out of the arguments and prepares the run; false with the
// error text on a bad option or missing program data.
bool Prepara_Ajustes(Args& args, std::string& error);

} // namespace runner
