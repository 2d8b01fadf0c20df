// Fuzzes the stored names of archives: an archive holding one file under the input
// as its name is read exactly when the name is a bare file name, and that file is
// then found under it.
#include "base/Fichero_ulx.h"
#include "base/Multiplefiles.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

template <class T> void Pon(std::string& s, T v)
{
    s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Header, the one record and the index, as the writer lays them out.
std::string Archivo(std::string_view nombre)
{
    const std::string_view datos = "abc";
    std::string s(Cabecera_Archivo_Multiple, sizeof Cabecera_Archivo_Multiple);
    Pon(s, Version_Archivo_Multiple);
    Pon(s, int64_t(0));
    Pon(s, Marca_Inicio_Registro);
    Pon(s, int32_t(0));
    const int64_t offset = int64_t(s.size());
    Pon(s, int64_t(datos.size()));
    Pon(s, int32_t(nombre.size()));
    s.append(nombre);
    s.append(datos);
    Pon(s, Marca_Fin_Registro);
    const int64_t indice = int64_t(s.size());
    Pon(s, Marca_Inicio_Indice);
    Pon(s, int32_t(1));
    Pon(s, uint16_t(nombre.size()));
    s.append(nombre);
    s.push_back('\0');
    Pon(s, offset);
    Pon(s, int64_t(datos.size()));
    Pon(s, Marca_Fin_Indice);
    std::memcpy(s.data() + sizeof Cabecera_Archivo_Multiple + 4, &indice, sizeof indice);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65535) return 0;
    const std::string_view nombre(reinterpret_cast<const char*>(data), size);
    std::string bytes = Archivo(nombre);
    TFicheroULXdatos file(FITX_ULX_LECTURA | FITX_ULX_BINARIO, bytes.data(),
                          static_cast<int32_t>(bytes.size()));
    TArchivoMultipleRead reader;
    const bool leido = reader.Lee_Indice(file);
    if (leido != Nombre_Miembro_Valido(nombre)) __builtin_trap();
    if (!leido) return 0;
    int64_t start = 0, length = 0;
    const std::string clave(nombre);
    if (!reader.Localiza(&file, clave.c_str(), start, length) || length != 3 ||
        bytes.compare(size_t(start), 3, "abc") != 0)
        __builtin_trap();
    return 0;
}
