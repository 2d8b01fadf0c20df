// Attachment lines of waypoint, track and IGC files: every line of the input read
// into a container; each entry's item written and read back must give the same
// entry (its usage only when the long form carries it, the path when it holds no
// comma). The folder of 3-D objects is an empty one, so no search walks the disk.
#include "base/Config_base.h"
#include "base/Dstring.h"
#include "data/Contenedor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const bool preparado = [] {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("zarvo_fuzz_adjuntos_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "objects");
    ::setenv("ZARVOGPS_HOME", home.c_str(), 1);
    Config_Base().IconosWaypoints_3D_2.Pon((home / "objects").c_str());
    return true;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)preparado;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TElementoGPS propietario(Tipo_Baliza, nullptr);
    TContenedor c(&propietario);
    size_t inicio = 0;
    while (inicio <= text.size()) {
        size_t fin = text.find('\n', inicio);
        if (fin == std::string::npos) fin = text.size();
        const std::string linea = text.substr(inicio, fin - inicio);
        if (!c.Lee_Linea(linea.c_str())) c.Lee_Linea_a(linea.c_str());
        inicio = fin + 1;
    }
    for (int i = 0; i < c.Num(); i++) {
        const TFitxCont& f = c.Elem(i);
        DString item;
        f.Escribe_Item(item);
        TContenedor otro(&propietario);
        const TFitxCont& g = otro.Lee_Item(item);
        const bool largo = f.tipo != 0 || !f.descripcion.Es_Vacia();
        if (g.tipo != f.tipo || g.descripcion != f.descripcion || (largo && g.uso != f.uso)) std::abort();
        if (f.fichero.Busca_Caracter(',') < 0 && g.fichero != f.fichero) std::abort();
    }
    DString lineas;
    c.Lineas_Baliza(lineas);
    c.Escribe_Lineas_Texto(lineas, true);
    c.Escribe_Registros_IGC(lineas, false);
    return 0;
}
