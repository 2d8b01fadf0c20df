// Road-network sections from outside, read on demand: every node of every cell is
// visited with its links and position, so each cell is loaded (and unloaded past 30).
#include "maps/vector/Mapa_vectorial_fast.h"
#include "routing/Red_mapa.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Writes the input to a temporary file, opens it and reads up to two networks from it, then walks
// the nodes and links of each one present and asks for its statistics. Inputs that do not open or
// read end the run early.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string f =
        (std::filesystem::temp_directory_path() / ("zarvo_fuzz_red_" + std::to_string(::getpid()))).string();
    std::ofstream(f, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // Declared before redes, so it is destroyed after it: the cells are still read from this file
    // during the walk.
    TFicheroThreaded fichero;
    if (!fichero.Abre(f.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) return 0;
    TRedesMapa redes;
    if (!redes.Lee(fichero, &fichero.seccion, true, 0, nullptr)) return 0;
    for (TRedMapa* red : {redes.primera.get(), redes.segunda.get()}) {
        if (!red) continue;
        try {
            TVistaNodo v;
            // Each value read is added here and the sum is tested below, which keeps the compiler
            // from dropping the reads.
            double suma = 0;
            for (int32_t i = 0; i < red->numnodes; i++) {
                red->Vista_Nodo(i, v);
                for (int k = 0; k < v.Num_Enlaces(); k++)
                    suma += v.Longitud_Enlace(k) + v.Velocidad_Enlace(k) + v.Carretera_Enlace(k) + v.Giros_Enlace(k) +
                            v.Camiones_Enlace(k) + v.Conector_Enlace(k) + v.Destino_Enlace(k);
                suma += red->Posicion_Nodo(i).longitud;
            }
            DString texto;
            red->Estadisticas(texto);
            if (suma == 1234.5) return 1;
        } catch (const TXErrorRouting&) {
        }
    }
    return 0;
}
