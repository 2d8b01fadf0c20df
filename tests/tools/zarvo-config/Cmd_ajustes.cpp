// zarvo-config: the port list, the recent files, the data folders and the version.
#include "Runner.h"

#include "app/settings/Config.h"
#include "app/settings/Version_zarvogps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Prints and edits the port list, adds recent files, creates the data folders and prints the
// version, with one function per command, bound to its name at the end. Apart from the version
// query, each command checks the form of its arguments, calls Crea_Config_Global and then works on
// the shared ConfigGPS, which must not be touched before that call. Results go to stdout, and a
// refused argument ends in runner::Fail with its message.
bool Entero(const std::string& text, int& value)
{
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // For an empty text strtol also leaves end at the terminating zero, so emptiness needs its own
    // test. "12" gives 12, while "12a" stops at the a and is refused.
    if (text.empty() || *end) return false;
    value = int(v);
    return true;
}

int Ports(const runner::Args& args)
{
    if (!args.empty()) return runner::Fail("usage: ports");
    Crea_Config_Global();
    TConfigPuertos& ports = ConfigGPS->Puertos;
    // A position can be unoccupied, so Existe is asked before Puerto and the line then says
    // "empty".
    for (int i = 0; i < ports.Num_Posiciones(); i++)
        std::printf("%d\t%s\n", i, ports.Existe(i) ? ports.Puerto(i).Texto().c_str() : "empty");
    return 0;
}

int Port_Set(const runner::Args& args)
{
    int position = 0, baud = 0;
    if (args.size() != 4 || !Entero(args[0], position) || !Entero(args[3], baud))
        return runner::Fail("usage: port-set POS PORTTEXT PROTOCOL BAUD");
    Crea_Config_Global();
    ConfigGPS->Puertos.Pon_Puerto(position, args[1].c_str(), args[2].c_str(), baud);
    return 0;
}

int Port_Insert(const runner::Args& args)
{
    int position = 0;
    // -1 is let through to Inserta; anything lower is refused here.
    if (args.size() != 2 || !Entero(args[0], position) || position < -1)
        return runner::Fail("usage: port-insert POS TEXT");
    Crea_Config_Global();
    auto record = std::make_unique<TConfigPuerto>(ConfigGPS);
    if (!record->Lee_Texto(args[1].c_str())) return runner::Fail("not a port entry: " + args[1]);
    // Until this point the unique_ptr frees the record if its text is refused. release() hands the
    // raw pointer to the list, and this function no longer frees it.
    ConfigGPS->Puertos.Inserta(record.release(), position);
    return 0;
}

int Port_Delete(const runner::Args& args)
{
    int position = 0;
    if (args.size() != 1 || !Entero(args[0], position)) return runner::Fail("usage: port-delete POS");
    Crea_Config_Global();
    if (!ConfigGPS->Puertos.Existe(position)) return runner::Fail("no port at " + args[0]);
    ConfigGPS->Puertos.Elimina(position);
    return 0;
}

void Imprime(const char* section, const char* key)
{
    DString value;
    // The result is not checked, so a key that is not found still prints its line.
    ConfigGPS->Valor_Texto_Item(section, key, value);
    std::printf("%s=%s\n", key, value.c_str());
}

int Recent_Add(const runner::Args& args)
{
    if (args.empty()) return runner::Fail("usage: recent-add NAME...");
    Crea_Config_Global();
    for (const std::string& name : args) ConfigGPS->Recent.Anyade(name.c_str());
    for (const char* key : {"Recent", "Last_Track", "Last_Marks", "Last_Maps"}) Imprime("Files", key);
    return 0;
}

int Apply_Folders(const runner::Args& args)
{
    if (!args.empty()) return runner::Fail("usage: apply-folders");
    Crea_Config_Global();
    ConfigGPS->Crea_Carpetas_Datos();
    for (const TItemTablaConfig& row : Tabla_Config()) {
        // Only the text rows of "Directorios" count, whereas "Iconos" rows pass with any type.
        // Maps2 is left out because its line comes after the loop, from the Dir_Mapas field
        // instead of the item lookup.
        const bool folder = std::strcmp(row.seccion, "Directorios") == 0 && std::strcmp(row.tipo, "text") == 0 &&
                            std::strcmp(row.clave, "Maps2") != 0;
        const bool icon = std::strcmp(row.seccion, "Iconos") == 0;
        if (!folder && !icon) continue;
        DString value;
        ConfigGPS->Valor_Texto_Item(row.seccion, row.clave, value);
        std::printf("%s/%s=%s\n", row.seccion, row.clave, value.c_str());
    }
    std::printf("Directorios/Maps2=%s\n", ConfigGPS->Dir_Mapas.Maps2.c_str());
    return 0;
}

int Version(const runner::Args& args)
{
    if (!args.empty()) return runner::Fail("usage: version");
    int32_t build = 0, flags = 0;
    Version_Build(build, flags);
    // The cast matches %X, which takes an unsigned value: flags of 5 print as 0x00000005, and -1
    // as 0xFFFFFFFF.
    std::printf("%s %d %d 0x%08X\n", Version_Texto(), Version_Numero(), build, unsigned(flags));
    return 0;
}

runner::Runner_Command ports_command("ports", "", Ports);
runner::Runner_Command port_set_command("port-set", "POS PORTTEXT PROTOCOL BAUD", Port_Set);
runner::Runner_Command port_insert_command("port-insert", "POS TEXT", Port_Insert);
runner::Runner_Command port_delete_command("port-delete", "POS", Port_Delete);
runner::Runner_Command recent_add_command("recent-add", "NAME...", Recent_Add);
runner::Runner_Command apply_folders_command("apply-folders", "", Apply_Folders);
runner::Runner_Command version_command("version", "", Version);

} // namespace
