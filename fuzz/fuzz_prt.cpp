// Layer descriptions from outside: any bytes as a ".PRT", read and then bound to the
// field names it mentions and asked every question a shapes table asks.
#include "data/Campos.h"
#include "maps/vector/Descripcion_capas.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Writes the input to a temporary file, loads it with Lee_PRT, gives made-up ids to the names that
// were read and then queries by those ids. The answers themselves are not compared with anything.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    // The process id keeps fuzzing processes that run side by side from overwriting each other's
    // file.
    static const std::string nombre =
        (std::filesystem::temp_directory_path() / ("zarvo_fuzz_prt_" + std::to_string(::getpid()) + ".PRT"))
            .string();
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // closed before Lee_PRT opens the file.
    std::ofstream(nombre, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(datos), std::streamsize(n));
    TDatosAuxDBF d;
    if (!d.Lee_PRT(nombre.c_str())) __builtin_trap();
    for (int i = 0; i < d.campos.Num(); i++) {
        // Field 2 gets id 102 and its condition field 502.
        d.Asigna_Id_Campo(d.campos[i].nombre.c_str(), 100 + i);
        d.Asigna_Id_Campo(d.campos[i].campo_condicion.c_str(), 500 + i);
    }
    for (int i = 0; i < d.campos.Num(); i++) {
        const int id = 100 + i;
        int32_t condicion = -1, color = 0;
        DString valor, texto;
        d.Retorna_Visibilidad(id, condicion, valor);
        d.Es_Modificable(id);
        VectorP<TValCampo> valores;
        d.Retorna_Valores(id, valores);
        for (double numero : {-1.0, 0.0, 3.0, 1e12}) {
            TValCampo v(numero, d.campos[i].nombre.c_str(), nullptr);
            d.Valor_Lista(id, v);
            d.Codigo_Lista(id, int(numero), texto);
        }
        d.Busca_Color(d.campos[i].nombre, color, i & 1);
        d.Busca_Icono(d.campos[i].nombre, texto);
    }
    DString t("1");
    d.sentido.Traduce(t);
    std::filesystem::remove(nombre);
    return 0;
}
