/*
 * Holds the runners' main and the helpers that take arguments apart. Static Runner_Command objects
 * fill a map of subcommands before main starts; main looks up its first argument there and passes
 * the rest to the handler. The handler's result becomes the exit code, 2 being kept here for a
 * missing or unknown subcommand.
 */
#include "Runner.h"
#include "Bandera_runner.h"
#include "../../common/Fugas_al_final.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <unistd.h>

namespace runner {
namespace {

struct Entry {
    std::string usage;
    Handler handler;
};

std::map<std::string, Entry>& Commands()
{
    // Made on first use, so a registration from another source file finds the map built whatever
    // the order of static initialization.
    static std::map<std::string, Entry> commands;
    return commands;
}

int Usage(const char* program)
{
    std::fprintf(stderr, "usage:\n");
    for (const auto& [name, entry] : Commands())
        std::fprintf(stderr, "  %s %s %s\n", program, name.c_str(), entry.usage.c_str());
    return 2;
}

} // namespace

Runner_Command::Runner_Command(const char* name, const char* usage, Handler handler)
{
    // A name registered twice keeps the later entry.
    Commands()[name] = Entry{usage, handler};
}

int Fail(const std::string& text)
{
    std::fflush(stdout); // what was printed before the error comes before it
    std::fprintf(stderr, "error: %s\n", text.c_str());
    return 1;
}

// The text must be used up to its end: "12x" and "" fail, and so does "1e999", which overflows to
// infinity. v is written even on failure.
bool Lee_Numero(const std::string& texto, double& v)
{
    char* fin = nullptr;
    v = std::strtod(texto.c_str(), &fin);
    return fin != texto.c_str() && *fin == 0 && std::isfinite(v);
}

// Splits at the first separator: "640x480" with 'x' gives 640 and 480.
bool Lee_Par(const std::string& texto, char separador, double& a, double& b)
{
    const size_t p = texto.find(separador);
    return p != std::string::npos && Lee_Numero(texto.substr(0, p), a) && Lee_Numero(texto.substr(p + 1), b);
}

// Takes only the first occurrence; a repeated option stays in the arguments. An absent option also
// returns true, so callers tell it by the empty value.
bool Saca_Opcion(Args& args, const std::string& nombre, std::string& valor, std::string& error)
{
    valor.clear();
    for (size_t i = 0; i < args.size(); i++) {
        if (args[i] != nombre) continue;
        if (i + 1 >= args.size()) {
            error = nombre + " needs a value";
            return false;
        }
        valor = args[i + 1];
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        return true;
    }
    return true;
}

bool Saca_Bandera(Args& args, const std::string& nombre)
{
    for (size_t i = 0; i < args.size(); i++)
        if (args[i] == nombre) {
            args.erase(args.begin() + long(i));
            return true;
        }
    return false;
}

} // namespace runner

int main(int argc, char** argv)
{
    const char* program = argv[0];
    if (const char* slash = std::strrchr(program, '/'))
        program = slash + 1;
    if (argc < 2)
        return runner::Usage(program);
    auto it = runner::Commands().find(argv[1]);
    if (it == runner::Commands().end())
        return runner::Usage(program);
    // Output to a file or a pipe goes in large blocks (a terminal keeps its lines);
    // the line input flushes it whenever it would wait for more.
    static char output[1 << 16];
    // The buffer is static because stdout still uses it after main returns, and it must be set
    // before anything is printed.
    if (!::isatty(STDOUT_FILENO)) std::setvbuf(stdout, output, _IOFBF, sizeof output);
    runner::Args args(argv + 2, argv + argc);
    int rc = 0;
    try {
        rc = it->second.handler(args);
    } catch (const std::exception& e) {
        // An exception from a handler ends as an error line and exit code 1.
        rc = runner::Fail(e.what());
    } catch (...) {
        rc = runner::Fail("unexpected exception");
    }
    std::fflush(stdout);
    Comprueba_Fugas();
    return rc;
}
