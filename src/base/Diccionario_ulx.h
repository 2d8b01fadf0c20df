#pragma once
// Key-value dictionary read from "key=value" lines (answers of web services,
// plug-in descriptions, small parameter files). Keys are not unique: the first wins.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

class TItemDicc {
public:
    DString Clave;
    DString Valor;
};

class TDiccionarioULX : public VectorP<TItemDicc> {
public:
    TDiccionarioULX() : VectorP<TItemDicc>(100, 100, true) {}

    // Replaces the items by the lines of the text (split at any separator) that hold
    // an '=' after their first character; keys are trimmed, values kept as they are.
    void Lee_De_Texto(const char* text, const char* separators = "\r\n");
    bool Lee_Fichero(const char* path, DString& error);
    // The value of the first item with exactly that key; value unchanged when none.
    bool Busca(const char* key, DString& value) const;
    DString Valor(const char* key) const;
    // Trims blanks and tabs from every value.
    void Limpia_Valores();
};
