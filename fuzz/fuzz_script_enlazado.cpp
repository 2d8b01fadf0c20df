// Script texts from outside run bound to a viewer without window that holds a
// waypoint set: names, properties, commands, functions and methods, with a step
// limit. Calls that wait, write files or reach the network are left out: a random
// script must neither stall the run nor touch anything outside it.
#include "../tests/common/Visor_sin_ventana.h"
#include "app/settings/Config.h"
#include "coords/Datums.h"
#include "script/Zarvoscript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* Fuera[] = {"Sleep", "MovingMapCoord", "InternetWebTxRx", "Save", "DirScan", "Config",
                                 "CopyToPocketPC", "NewTempFileName"};

struct TEntorno {
    TEntorno()
    {
        visor = std::make_unique<TVisorSinVentana>();
        visor->Peticion_Balizas(12, "a,b,6.5,45.9,1000");
    }
    // The settings of a folder of the run and the datum catalogue, before the viewer.
    static bool Prepara()
    {
        static char carpeta[] = "/tmp/fuzz_script_XXXXXX";
        if (::mkdtemp(carpeta)) ::setenv("ZARVOGPS_HOME", carpeta, 1);
        Crea_Config_Global();
        DString error;
        return Lista_Datums().Lee(error);
    }
    bool preparado = Prepara();
    std::unique_ptr<TVisorSinVentana> visor;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TEntorno entorno;
    if (size > 8192) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* f : Fuera)
        if (text.find(f) != std::string::npos) return 0;
    TZarvoScript script;
    script.visor = entorno.visor.get();
    script.Pon_Limites(20000, 0);
    DString error;
    script.Ejecuta(text.c_str(), error);
    return 0;
}
