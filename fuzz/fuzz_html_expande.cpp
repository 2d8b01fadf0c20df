// Page templates from outside: the script blocks found, run and replaced, the page
// written; each block runs with a step limit.
#include "script/Zarvoscript_html.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

struct TCarpeta {
    TCarpeta()
    {
        static char plantilla[] = "/tmp/fuzz_html_XXXXXX";
        carpeta = ::mkdtemp(plantilla) ? plantilla : "/tmp";
        ::setenv("ZARVOGPS_HOME", carpeta.c_str(), 1);
    }
    std::string carpeta;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TCarpeta c;
    if (size > 16384) return 0;
    const std::string plantilla = c.carpeta + "/p.hvmq", salida = c.carpeta + "/p.html";
    if (FILE* f = std::fopen(plantilla.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    TZarvoScriptHtml script;
    script.Pon_Limites(20000, 0);
    DString error;
    script.Expande_Html(plantilla.c_str(), "a=1;", salida.c_str(), error);
    return 0;
}
