// Script texts from outside (script files, links in web pages): the lexer and the
// parser, and the display text of the tree they leave, also when they fail midway.
#include "script/Zarvoscript_grammar.h"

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
    return 0;
}
