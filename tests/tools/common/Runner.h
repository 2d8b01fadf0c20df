#pragma once
// Subcommand registry of the command-line runners: each source file of a runner
// registers its subcommands with a static Runner_Command object.

#include <string>
#include <vector>

namespace runner {

using Args = std::vector<std::string>;
using Handler = int (*)(const Args& args);

struct Runner_Command {
    Runner_Command(const char* name, const char* usage, Handler handler);
};

// Prints "error: TEXT" on stderr, after what stdout holds so far, and returns the
// failing exit code (1).
int Fail(const std::string& text);

// A whole argument as a finite number.
bool Lee_Numero(const std::string& texto, double& v);
// "A<sep>B", both numbers.
bool Lee_Par(const std::string& texto, char separador, double& a, double& b);
// Takes `nombre VALUE` out of the arguments into the value (emptied when the option
// is absent); false with the error when the value is missing.
bool Saca_Opcion(Args& args, const std::string& nombre, std::string& valor, std::string& error);

} // namespace runner
