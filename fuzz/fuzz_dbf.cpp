// dBase tables from outside: any bytes as a ".dbf". An opened table has its first and
// last records read, one field written and read back, a record appended and one
// deleted, and its memory copy ordered and searched; a refused table gives a text.
#include "maps/vector/Parser_dbf.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Comprueba(bool ok)
{
    if (!ok) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    static const std::string nombre =
        (std::filesystem::temp_directory_path() / ("zarvo_fuzz_dbf_" + std::to_string(::getpid()) + ".dbf"))
            .string();
    std::ofstream(nombre, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(datos), std::streamsize(n));
    {
        TParserDBF p;
        DString error;
        if (!p.Abre(nombre.c_str(), error)) {
            Comprueba(!error.Es_Vacia());
            return 0;
        }
        const int registros = p.Num_Registros(), columnas = p.campos.Num();
        DString t;
        for (int r : {0, 1, registros - 1, registros})
            for (int c = 0; c < columnas; c++) Comprueba(!p.Lee_Valor(r, c, t) || r < registros);
        // Tables claiming more records than the bytes hold stay as they are.
        if (columnas > 0 && p.Tam_Cabecera() + int64_t(registros) * p.Long_Registro() <= int64_t(n)) {
            if (p.Escribe_Valor(0, 0, "Zq")) {
                Comprueba(p.Lee_Valor(0, 0, t));
                Comprueba(p.campos[0].longitud < 2 || t == "Zq");
            }
            const int nuevo = p.Anyade_Registro();
            Comprueba(nuevo < 0 || p.Num_Registros() == nuevo + 1);
            if (p.Num_Registros() > 0) Comprueba(p.Borra_Registro(0));
            p.Cache_To_Ram(nullptr, 1 << 20);
            p.Ordena_Cache(columnas - 1);
            if (p.Hay_Cache() && p.Num_Registros() > 0) {
                DString clave;
                p.Lee_Valor(0, columnas - 1, clave);
                int a = 0, b = 0;
                p.Busca_Rango(clave, a, b);
                Comprueba(a <= b);
            }
        }
    }
    std::filesystem::remove(nombre);
    return 0;
}
