// zarvo-config: reads, sets and lists the application settings of "gps.ini" in the
// settings folder (ZARVOGPS_HOME).
#include "Runner.h"

#include "app/settings/Config.h"
#include "base/Warnings.h"

#include <cstdio>
#include <string>

namespace {

// Warnings (a settings file that cannot be read, a value that could not be written)
// go to stderr.
void Warning_To_Stderr(void*, int32_t code, const char* text, int32_t)
{
    std::fprintf(stderr, "warning %d: %s\n", code, text);
}

// An unreadable settings file gives the default and a failing status.
int Get(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: get SECTION KEY");
    CallbackWarnings().Pon_Callback(Warning_To_Stderr, nullptr);
    Crea_Config_Global();
    DString value;
    if (!ConfigGPS->Valor_Texto_Item(args[0].c_str(), args[1].c_str(), value))
        return runner::Fail("no setting " + args[0] + "/" + args[1]);
    std::printf("%s\n", value.c_str());
    if (ConfigGPS->Num_Fallos_Lectura() > 0) return runner::Fail("the settings file cannot be read");
    return 0;
}

int Set(const runner::Args& args)
{
    if (args.size() != 3) return runner::Fail("usage: set SECTION KEY VALUE");
    CallbackWarnings().Pon_Callback(Warning_To_Stderr, nullptr);
    Crea_Config_Global();
    int failures = ConfigGPS->Num_Fallos_Escritura();
    if (!ConfigGPS->Asigna_Texto_Item(args[0].c_str(), args[1].c_str(), args[2].c_str()))
        return runner::Fail("no setting " + args[0] + "/" + args[1]);
    if (ConfigGPS->Num_Fallos_Escritura() != failures) return runner::Fail("the setting was not written");
    return 0;
}

int List(const runner::Args& args)
{
    if (!args.empty()) return runner::Fail("usage: list");
    for (const TItemTablaConfig& item : Tabla_Config())
        std::printf("%s\t%s\t%s\t%s\n", item.seccion, item.clave, item.tipo, item.defecto);
    return 0;
}

runner::Runner_Command get_command("get", "SECTION KEY", Get);
runner::Runner_Command set_command("set", "SECTION KEY VALUE", Set);
runner::Runner_Command list_command("list", "", List);

} // namespace
