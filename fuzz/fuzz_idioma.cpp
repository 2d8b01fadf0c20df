// Feeds arbitrary bytes to the reader of the language definition file: the list of
// languages, sections of built-in and new lines, entries, macros, variants and
// references. The file lives in a folder of its own, removed at the end.
#include "base/Fichero_idioma.h"
#include "base/Interfaz_usuario.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The generic sections: the languages, the built-in Windows lines, Printer.
class TIdiomaFuzz : public TIdiomaDef {
public:
    explicit TIdiomaFuzz(const std::string& fichero) : TIdiomaDef(fichero.c_str())
    {
        Registra_Seccion(&windows);
        Registra_Seccion(&printer);
        variante_ = 1;
    }
    TIdiomaWindows windows;
    TIdiomaPrinter printer;
};

struct Carpeta {
    fs::path ruta;
    Carpeta()
    {
        std::string plantilla = (fs::temp_directory_path() / "fuzz_idioma_XXXXXX").string();
        const char* hecha = ::mkdtemp(plantilla.data());
        if (!hecha) std::abort();
        ruta = hecha;
        // The message boxes of parse errors go nowhere.
        Instala_Mensaje_Usuario([](const char*, const char*, TIconoMensaje) {});
    }
    ~Carpeta()
    {
        std::error_code ec;
        fs::remove_all(ruta, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Carpeta carpeta;
    const fs::path def = carpeta.ruta / "Idioma.DEF";
    std::ofstream(def, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // Without the cache of the last input, every input is parsed.
    std::error_code ec;
    fs::remove(carpeta.ruta / "IDIOMA.FST", ec);
    TIdiomaFuzz lang(def.string());
    DString error;
    if (!lang.Carga(error, true)) return 0;
    for (int i = 0; i < lang.printer.Num_Lineas(); i++) {
        DString texto(lang.printer.Texto(i));
        lang.Resuelve_Referencia(texto);
    }
    return 0;
}
