#pragma once
// TIndexTrazium: the index of the track-upload service, a tree of published
// logbooks with one news text per interface language, read from its binary file.

#include "base/Dstring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TIndexTrazium;

struct TElemIndexTrazium {
    DString Nombre; // file name of the logbook; empty for a grouping node
    DString Titulo;
    int32_t Valor1 = 0, Valor2 = 0, Valor3 = 0, Valor4 = 0;
    DString Texto2;
    bool Oculto = false;
    std::unique_ptr<TIndexTrazium> Hijos;
    TIndexTrazium* Padre = nullptr;
};

class TIndexTrazium {
public:
    static constexpr int Max_Anidamiento = 32;

    // False when the file does not open, its version is 3 or more, or it is cut,
    // nested deeper than 32 levels or counts more than its bytes can hold.
    bool Lee_Fichero(const char* fichero);
    // A body from bytes (after the version), as the file holds it.
    bool Lee(const std::string& datos, size_t& pos, int version, int nivel = 0);
    // The news of that language, else of language 0; false when neither exists.
    bool Texto_Noticia(int idioma, DString& texto) const;

    std::vector<std::unique_ptr<TElemIndexTrazium>> Entradas;
    std::vector<DString> Noticias;
};
