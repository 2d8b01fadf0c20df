// Address index sections from outside, read on demand and whole: every group's
// street records are walked and the city and street searches run over them. A
// section read whole and on demand gives the same streets.
#include "maps/vector/Indice_geocodes_mpvf.h"
#include "maps/vector/Mapa_vectorial_fast.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The streets of every group, and a search of each city's streets by its first letter.
size_t Recorre(TIndiceGeoCodesMPVF& indice)
{
    size_t calles = 0;
    for (int g = 0; g < indice.num_grupos; g++) calles += indice.Calles_Grupo(g).size();
    TGeoCode q;
    q.city = "A";
    VectorP<TGeoCode> r;
    DString letras;
    indice.Busca(q, r, 0, 20, letras);
    for (const auto& a : indice.areas) {
        if (a.nivel != 8) continue;
        q.city = a.nombre.c_str();
        q.street = "E";
        q.streetnum = 7;
        VectorP<TGeoCode> calles_ciudad;
        indice.Busca(q, calles_ciudad, 0, 20, letras);
        TGeoCode g;
        indice.Direccion_De_Punto(TPuntoCoord((a.rect[0] + a.rect[2]) / 2, (a.rect[1] + a.rect[3]) / 2), 1,
                                  0.5, DString(), g);
        break;
    }
    return calles;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string f =
        (std::filesystem::temp_directory_path() / ("zarvo_fuzz_geocodes_" + std::to_string(::getpid())))
            .string();
    std::ofstream(f, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    size_t calles[2] = {0, 0};
    bool leido[2] = {false, false};
    for (bool demanda : {true, false}) {
        TFicheroThreaded fichero;
        if (!fichero.Abre(f.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) std::abort();
        TIndiceGeoCodesMPVF indice(nullptr, 0);
        leido[demanda] = indice.Lee(fichero, demanda, 0, int64_t(size));
        if (leido[demanda]) calles[demanda] = Recorre(indice);
    }
    // Whole reading checks every group, so what it accepts reads the same on demand.
    if (leido[0] && (!leido[1] || calles[0] != calles[1])) std::abort();
    return 0;
}
