// GPX, KML and LOC waypoint elements: the input read as XML and its "wpt" and
// "Placemark" elements read into a set, then read as a geocaching LOC file; every
// waypoint kept has a position of numbers.
#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "base/Xml_ulx.h"
#include "data/Cjto_balizas.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Entorno_fuzz_balizas.h"

namespace {

void Comprueba(const TBalizas& c)
{
    for (int i = 0; i < c.Num_Balizas(); i++)
        if (!c.Retorna_Baliza(i).Posicion_Finita()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    DString e;
    {
        TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, int32_t(size));
        TEstadoXML estado;
        Inicializa_Estado_XML(estado);
        TItemXML raiz("gpx");
        if (Lee_XML(estado, f, raiz, e, nullptr)) {
            TBalizas c(nullptr);
            c.Lee_Elementos_GPX(raiz, "wpt", e);
            c.Lee_Elementos_GPX(raiz, "Placemark", e);
            Comprueba(c);
        }
    }
    static const std::string loc =
        (std::filesystem::temp_directory_path() / ("zarvo_fuzz_" + std::to_string(::getpid()) + ".loc"))
            .string();
    std::ofstream(loc, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    TBalizas c(nullptr);
    c.Abre(TStringNomFitx(DString(loc.c_str())), e, nullptr);
    Comprueba(c);
    return 0;
}
