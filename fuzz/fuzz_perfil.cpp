// Workspace profiles: the input read as a profile; a profile read writes again and
// reads back with the same lists (after the writer has dropped the missing files).
#include "app/view/Perfil.h"
#include "base/Dstring.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Entorno_fuzz_balizas.h"

namespace {

// The process id in the name keeps fuzzers running in parallel off each other's files; runs within
// one process reuse the same path.
std::string Ruta(const char* nombre)
{
    return (std::filesystem::temp_directory_path() / ("zarvo_fuzz_perfil_" + std::to_string(::getpid()) + nombre))
        .string();
}

// Two entries a and b give "2:a|b|", an empty list "0:". Indices start at Primero(), which need
// not be 0.
template <class L, class F> std::string Lista(const L& lista, F nombre)
{
    std::string r = std::to_string(lista.Num()) + ":";
    for (int i = lista.Primero(); i < lista.Primero() + lista.Num(); i++) r += std::string(nombre(lista[i])) + "|";
    return r;
}

// Leaves out the view, so a change there goes unnoticed by the comparison.
std::string Resumen(const TPerfil& p)
{
    auto n = [](const TStringNomFitx& s) { return s.c_str(); };
    return Lista(p.Mapas, [](const TFitxPerfil& m) { return m.Fichero.c_str(); }) + Lista(p.Tracks, n) +
           Lista(p.Balizas, n) + Lista(p.Relieves, n) + Lista(p.Rutas, n) + Lista(p.Grupos_Fotos, n) + "A" +
           p.Texto_A.c_str() + "B" + p.Texto_B.c_str() + "F" + p.Archivo_Final.c_str() + "L" + p.Libro.c_str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The corners convert through the datum list.
    Prepara_Fuzz_Balizas();
    const std::string entrada = Ruta("_in.cjt"), salida = Ruta("_out.cjt");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Lee opens the file.
    std::ofstream(entrada, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
    TPerfil p;
    DString e;
    if (!p.Lee(TStringNomFitx(entrada.c_str()), e)) {
        // A refused profile must come with a reason.
        if (e.Es_Vacia()) std::abort();
        return 0;
    }
    if (p.Hay_Vista != p.Vista.Es_Valido()) std::abort();
    if (!p.Graba(TStringNomFitx(salida.c_str()), e)) std::abort();
    TPerfil q;
    if (!q.Lee(TStringNomFitx(salida.c_str()), e)) std::abort();
    // Summarise p only after Graba: taken earlier, it would still list the files the writer drops
    // and differ from q.
    if (Resumen(p) != Resumen(q)) std::abort();
    return 0;
}
