#pragma once
// TZarvoScriptHtml: the interpreter of page templates. Each script block of a
// template, the text between "<@@@[" and "]@@@>", is run by this one interpreter and
// replaced by the output text the block produced; the expanded page is written to
// an HTML file.

#include "script/Zarvoscript.h"

class TZarvoScriptHtml : public TZarvoScript {
public:
    // (script text, error text, output text, flag) → success; when set it replaces
    // the interpreter's own run of each block.
    using TOnRunBlock = std::function<bool(const DString& script, DString& error, DString& salida, int flag)>;

    // A page runs at most this many blocks: an output that holds the start marker
    // would otherwise be expanded forever.
    static constexpr int Max_Bloques = 1000;

    // Expands the template into the output file; false with the error text, and then
    // the output file is not written.
    bool Expande_Html(const char* plantilla, const char* prefijo, const char* salida_html, DString& error);
    bool Ejecuta_Bloque(const DString& script, DString& error, DString& salida_bloque);

    TOnRunBlock OnRunBlock;
};
