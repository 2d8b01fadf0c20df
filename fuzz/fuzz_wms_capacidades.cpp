// The WMS client's capabilities reader: the input read as a server's capabilities
// and, when they read, the calibration file and the layer files written and each
// layer file read back.
#include "base/Config_base.h"
#include "maps/raster/Wms.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    namespace fs = std::filesystem;
    static const fs::path home = [] {
        const fs::path p = fs::temp_directory_path() / ("zarvo_fuzz_wms_" + std::to_string(::getpid()));
        fs::create_directories(p);
        ::setenv("ZARVOGPS_HOME", p.c_str(), 1);
        Config_Base().Temporal = p.c_str();
        return p;
    }();
    const std::string fichero = (home / "caps.xml").string();
    std::ofstream(fichero, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    TWms wms;
    wms.Pon_URL("http://127.0.0.1/wms");
    DString error;
    if (wms.Lee_Capacidades(fichero.c_str(), error) && wms.Graba_IMP((home / "Wms.imp").c_str(), error)) {
        for (const auto& e : fs::directory_iterator(wms.Carpeta().Std())) {
            TCapaWms capa;
            std::string motivo;
            if (Lee_Capa_Wms(e.path().c_str(), capa, motivo)) Peticion_Tesela(capa, 0.001, 3, 4);
        }
    }
    fs::remove(fichero);
    fs::remove(home / "Wms.imp");
    return 0;
}
