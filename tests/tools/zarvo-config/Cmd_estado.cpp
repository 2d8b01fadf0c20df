// zarvo-config: the state of a command under given conditions and the settings.
#include "Runner.h"

#include "app/settings/Config.h"
#include "app/settings/Estado_comandas.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Prints the style, checked, shown and enabled values of one command, or the names and meanings of
// the conditions with --conditions. The arguments are read into a set of named conditions and an
// optional list name, and only when all are accepted is the configuration created and
// Estado_Comanda asked.
int State(const runner::Args& args)
{
    if (args.size() == 1 && args[0] == "--conditions") {
        for (const TCondicionNombrada& c : Condiciones_Comanda()) std::printf("%s\t%s\n", c.nombre, c.significado);
        return 0;
    }
    const char* usage = "usage: state ID [--list X] [NAME=VALUE...] | state --conditions";
    if (args.empty()) return runner::Fail(usage);
    char* end = nullptr;
    const long id = std::strtol(args[0].c_str(), &end, 10);
    if (*end || args[0].empty()) return runner::Fail(usage);
    std::string list;
    TCondicionesPorNombre conditions;
    for (size_t i = 1; i < args.size(); i++) {
        // A --list with nothing after it fails this test, has no '=' either, and so ends in the
        // usage text.
        if (args[i] == "--list" && i + 1 < args.size()) {
            list = args[++i];
            continue;
        }
        const size_t eq = args[i].find('=');
        if (eq == std::string::npos) return runner::Fail(usage);
        const std::string value = args[i].substr(eq + 1);
        // "NAME=0x10" is cut at its first '=' and gives 16, since base 0 takes hexadecimal. The
        // command id above is decimal only.
        const long v = std::strtol(value.c_str(), &end, 0);
        // Pon comes last, so a condition is stored only after its number has been read whole; its
        // false result refuses the argument.
        if (value.empty() || *end || !conditions.Pon(args[i].substr(0, eq), int32_t(v)))
            return runner::Fail("not a condition and a number: " + args[i]);
    }
    Crea_Config_Global();
    int32_t style = 0;
    bool checked = false, shown = false, enabled = false;
    Estado_Comanda(int32_t(id), style, checked, shown, enabled, conditions, list.empty() ? nullptr : list.c_str());
    std::printf("%d %d %d %d\n", style, checked, shown, enabled);
    return 0;
}

runner::Runner_Command state_command("state", "ID [--list X] [NAME=VALUE...] | --conditions", State);

} // namespace
