#pragma once
// The subtype records of a file dialog: one per filter entry, with the entry's
// extensions and its code. The file-kind catalogue fills them, and the map
// plug-ins add the file types they declare.

#include <cstdint>
#include <string>
#include <vector>

// The entry code of every file type that a map plug-in declares.
constexpr int32_t Codigo_PlugIn = 20000;

// One filter entry: its extensions (without dot, the main one first) and entry code.
struct TDatosSubtipo {
    std::vector<std::string> extensiones;
    int32_t codigo = 0;
};

// One record per filter entry, in order: entry i (from 1) is record i - 1.
class TVecDatosSubtipo : public std::vector<TDatosSubtipo> {
public:
    // Position of the first record with the code, or -1.
    int Busca_Codigo(int32_t codigo) const;
    // Position of the first record that lists the name's extension (any case), or
    // -1 (also for a name without extension).
    int Busca_Extension(const char* fichero) const;
};
