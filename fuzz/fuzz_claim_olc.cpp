// Contest files: a claim file read back into a route, the claim servers of a
// gliders' claim and a regions file, from the same input.
#include "flight/Olc.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Entorno_fuzz_rutas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    static const std::string fichero =
        (std::filesystem::temp_directory_path() / ("zarvo_fuzz_olc_" + std::to_string(::getpid()))).string();
    std::ofstream(fichero, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                       std::streamsize(size));
    TRuta ruta(nullptr);
    TDatosOLC claim;
    claim.Ruta = &ruta;
    DString error;
    claim.Lee_Fichero_OLC(TStringNomFitx(fichero.c_str()), error);
    Comprueba_Ruta(ruta);
    claim.Regla = Regla_Olc_Veleros;
    TListaServidoresOLC servidores;
    servidores.Carga(claim, fichero.c_str());
    std::vector<DString> regiones;
    Lee_Regiones_OLC(TStringNomFitx(fichero.c_str()), regiones);
    return 0;
}
