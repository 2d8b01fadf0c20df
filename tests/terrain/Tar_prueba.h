#pragma once
// Builds small .tar.gz bundles for the tests: entries of a name, a type flag and
// bytes, or a declared size larger than the bytes that follow (a bomb cut short).

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

struct Entrada_Tar {
    std::string nombre;
    std::string datos;
    char tipo = '0';
    // The size the header declares; -1: the bytes' own.
    int64_t tamano = -1;
    std::string enlace = "";
};

inline std::string Cabecera_Tar(const Entrada_Tar& e)
{
    char b[512] = {};
    std::strncpy(b, e.nombre.c_str(), 99);
    std::memcpy(b + 100, "0000644", 7);
    std::memcpy(b + 108, "0000000", 7);
    std::memcpy(b + 116, "0000000", 7);
    std::snprintf(b + 124, 12, "%011llo", static_cast<unsigned long long>(e.tamano < 0 ? e.datos.size() : e.tamano));
    std::memcpy(b + 136, "00000000000", 11);
    b[156] = e.tipo;
    std::strncpy(b + 157, e.enlace.c_str(), 99);
    std::memcpy(b + 257, "ustar", 5);
    std::memset(b + 148, ' ', 8);
    unsigned suma = 0;
    for (unsigned char c : b) suma += c;
    std::snprintf(b + 148, 8, "%06o", suma);
    return std::string(b, 512);
}

// Writes the bundle; entries with a declared size larger than their bytes end it.
inline bool Escribe_Tar_Gz(const std::string& ruta, const std::vector<Entrada_Tar>& entradas)
{
    gzFile g = gzopen(ruta.c_str(), "wb1");
    if (!g) return false;
    bool cortada = false;
    for (const Entrada_Tar& e : entradas) {
        std::string s = Cabecera_Tar(e) + e.datos;
        if (e.tamano >= 0 && uint64_t(e.tamano) > e.datos.size()) cortada = true;
        if (!cortada) s.append((512 - e.datos.size() % 512) % 512, '\0');
        gzwrite(g, s.data(), unsigned(s.size()));
        if (cortada) break;
    }
    if (!cortada) {
        const std::string fin(1024, '\0');
        gzwrite(g, fin.data(), unsigned(fin.size()));
    }
    return gzclose(g) == Z_OK;
}
