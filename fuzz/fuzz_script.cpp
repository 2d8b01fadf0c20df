// Script texts from outside (script files, links in web pages): the lexer and the
// parser, then a run with a step limit, since a random script need not end.
#include "script/Zarvoscript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TTokenCS raiz;
    try {
        Analiza_Script(text.c_str(), raiz);
    } catch (const TXErrorScript&) {
    } catch (const TXErrorVectoresDG&) {
    }
    Texto_Arbol(raiz);
    TZarvoScript script;
    script.Pon_Limites(20000, 0);
    DString error;
    script.Ejecuta(text.c_str(), error);
    return 0;
}
