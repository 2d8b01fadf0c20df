// A settings file from outside: any bytes as "gps.ini", read key by key, written
// back, and the values of the typed items parsed from it, with the properties each
// must keep.
#include "base/Configuracion.h"
#include "platform/system/Ini_file.h"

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

const std::string& Path()
{
    static const std::string path = "/tmp/fuzz_ini_" + std::to_string(::getpid()) + ".ini";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(Path(), std::ios::binary | std::ios::trunc) << text;

    // Section and key names taken from the input itself.
    size_t cut = text.find('\n');
    std::string first = text.substr(0, cut);
    std::string section = first.substr(0, first.find('|'));
    std::string key = first.find('|') == std::string::npos ? "k" : first.substr(first.find('|') + 1);

    std::string before, error;
    bool had = platform::Ini_Lee(Path(), section, key, before);
    if (platform::Ini_Escribe(Path(), section, key, "value", error)) {
        std::string after;
        Check(platform::Ini_Lee(Path(), section, key, after) && after == "value");
    } else {
        Check(!error.empty());
        std::string again;
        Check(platform::Ini_Lee(Path(), section, key, again) == had && (!had || again == before));
    }

    TConfiguracion store(DString(Path().c_str()));
    TintConfig i(&store, section.c_str(), key.c_str(), 1);
    TfloatConfig f(&store, section.c_str(), "f", 1.0);
    TFontConfig font(&store, section.c_str(), "font");
    TConfigRecent recent(&store, "R");
    (void)i.Valor();
    (void)f.Valor();
    TLogFont lf = TFontConfig::Lee_Texto_Fuente(text.c_str());
    Check(lf.lfFaceName[sizeof lf.lfFaceName - 1] == '\0');
    (void)font.LogFont();
    Check(recent.Num_Entradas() == TConfigRecent::Num_Recientes);
    std::remove(Path().c_str());
    std::remove((Path() + ".lock").c_str());
    return 0;
}
