// A datum file from outside: any bytes as "datumsbp.dat", read into a datum list;
// what was read is written back and must read again as the same datums.
#include "base/Dstring.h"
#include "coords/Datums.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Check(bool ok)
{
    if (!ok) std::abort();
}

std::string Path(const char* name)
{
    return "/tmp/fuzz_datums_" + std::to_string(::getpid()) + "_" + name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string entrada = Path("in.dat"), salida = Path("out.dat");
    std::ofstream(entrada, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    TListaDatums lista;
    DString error;
    // Calcula throws its text for a negative flattening; the reader refuses such
    // records first, so nothing may be thrown here.
    if (!lista.Lee_Fichero(entrada, error)) {
        Check(!error.Es_Vacia());
        return 0;
    }
    Check(lista.Num_Datums() <= 1000);
    if (lista.Num_Datums() == 0) return 0;
    Check(lista.Escribe_Fichero(salida, 0, lista.Num_Datums() - 1));
    TListaDatums otra;
    Check(otra.Lee_Fichero(salida, error));
    Check(otra.Num_Datums() == lista.Num_Datums());
    for (int i = 0; i < lista.Num_Datums(); i++) {
        const TDatum &a = lista.Datum(i), &b = otra.Datum(i);
        Check(a.nombre == b.nombre && a.alias == b.alias && a.nombre_ecw == b.nombre_ecw);
        Check(a.semieje_mayor == b.semieje_mayor && a.inv_aplanamiento == b.inv_aplanamiento);
    }
    return 0;
}
