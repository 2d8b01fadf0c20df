#pragma once
// Other programs started with their arguments as a list (no shell in between), and
// the path of the running executable.

#include <string>
#include <vector>

namespace platform {

// Runs args[0], looked up in PATH, with the arguments args and waits for it.
// Returns 0 when it ran, with its exit status in estado (128 + the signal when a
// signal ended it); else the system error of the failed start (ENOENT: no such
// program).
int Ejecuta_Programa(const std::vector<std::string>& args, int& estado);

// The absolute path of the running executable ("" when the system does not say).
std::string Ruta_Ejecutable_Actual();

} // namespace platform
