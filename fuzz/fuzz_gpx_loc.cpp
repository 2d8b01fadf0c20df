// GPX, KML and LOC waypoint elements: the input read as XML and its "wpt" and
// "Placemark" elements read into a set, then opened as a GPX file (the streaming
// pass), which gives the same waypoints as the tree, and as a geocaching LOC file;
// every waypoint kept has a position of numbers.
#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "base/Xml_ulx.h"
#include "data/Cjto_balizas.h"

#include <cmath>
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

bool Iguales(const TBalizas& a, const TBalizas& b)
{
    if (a.Num_Balizas() != b.Num_Balizas() || a.fichero_simple != b.fichero_simple) return false;
    for (int i = 0; i < a.Num_Balizas(); i++) {
        const TBaliza &x = a.Retorna_Baliza(i), &y = b.Retorna_Baliza(i);
        if (x.nombre != y.nombre || x.descripcion != y.descripcion || x.simbolo != y.simbolo ||
            x.link != y.link || x.coord.longitud != y.coord.longitud || x.coord.latitud != y.coord.latitud ||
            (x.altitud != y.altitud && !(std::isnan(x.altitud) && std::isnan(y.altitud))))
            return false;
    }
    return true;
}

std::string Fichero(const char* extension, const uint8_t* data, size_t size)
{
    const std::string f = (std::filesystem::temp_directory_path() /
                           ("zarvo_fuzz_" + std::to_string(::getpid()) + "." + extension))
                              .string();
    std::ofstream(f, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    DString e;
    {
        TBalizas pasada(nullptr);
        const bool abierto =
            pasada.Abre(TStringNomFitx(DString(Fichero("gpx", data, size).c_str())), e, nullptr);
        Comprueba(pasada);
        TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, int32_t(size));
        TEstadoXML estado;
        Inicializa_Estado_XML(estado);
        TItemXML raiz("gpx");
        if (Lee_XML(estado, f, raiz, e, nullptr)) {
            TBalizas c(nullptr);
            const bool leido = c.Lee_Elementos_GPX(raiz, "wpt", e);
            if (leido != abierto || !Iguales(c, pasada)) std::abort();
            c.Lee_Elementos_GPX(raiz, "Placemark", e);
            Comprueba(c);
        } else if (abierto) {
            std::abort();
        }
    }
    const std::string loc = Fichero("loc", data, size);
    TBalizas c(nullptr);
    c.Abre(TStringNomFitx(DString(loc.c_str())), e, nullptr);
    Comprueba(c);
    return 0;
}
