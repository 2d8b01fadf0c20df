#pragma once
// A flag without value among a runner's arguments.

#include "Runner.h"

#include <string>

namespace runner {

// Takes the flag out of the arguments; whether it was there.
bool Saca_Bandera(Args& args, const std::string& nombre);

} // namespace runner
