// The IGC security record checked on any text as a file's lines, and on the text's
// second half as a record of its first half; then a record made over the text before
// its first G line must check as the program's own on that body followed by it.
#include "base/Dstring.h"
#include "tracks/Firma_zarvo_igc.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A key made at the first signing in a folder of this run, removed at exit.
std::string Fichero_Clave()
{
    static std::string carpeta;
    char plantilla[] = "/tmp/fuzz_firma_igc_XXXXXX";
    if (!::mkdtemp(plantilla)) std::abort();
    carpeta = plantilla;
    std::atexit([] { std::filesystem::remove_all(carpeta); });
    return carpeta + "/igc_key.pem";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFirmaZarvoIGC firma(Fichero_Clave().c_str());
    const std::string_view texto(reinterpret_cast<const char*>(data), size);
    firma.Estado_Texto_IGC(texto);
    firma.Verifica_Registro_G(data, size / 2, texto.substr(size / 2));
    TFirmaZarvoIGC::Es_Registro_Propio(texto);

    std::string cuerpo(texto.substr(0, TFirmaZarvoIGC::Inicio_Registro_G(texto)));
    if (cuerpo.empty()) return 0;
    if (cuerpo.back() != '\n') cuerpo += "\r\n";
    DString registro, error;
    if (!firma.Crea_Registro_G(cuerpo.data(), cuerpo.size(), registro, error)) std::abort();
    if (firma.Estado_Texto_IGC(cuerpo + registro.Std()) != TEstadoFirmaIGC::Propia) std::abort();
    return 0;
}
