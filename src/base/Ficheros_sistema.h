#pragma once
// Folder listing by a mask of '*' and '?' (TIteradorFitx), recursive search and
// listing of a folder tree, and the check that a library file is present beside
// the program. Masks match names ignoring case, as the program's masks ("*.IMP")
// were written for a file system that does.

#include "base/Nom_fitx.h"
#include "base/Temps.h"

#include <cstdint>
#include <string>
#include <vector>

template <class T> class Vector;

// The entries of one folder that match a mask such as "maps/*.imp", one per call of
// Siguiente, in the order of their names ignoring case. "." and ".." are entries
// like the others when the mask matches them.
class TIteradorFitx {
public:
    explicit TIteradorFitx(const char* mascara);
    TIteradorFitx(const TIteradorFitx&) = delete;
    TIteradorFitx& operator=(const TIteradorFitx&) = delete;

    // Advances to the next matching entry; false at the end, and at once when the
    // folder cannot be read or nothing matches.
    bool Siguiente();

    // The current entry: its path (the mask's folder joined with its name), its
    // name, its last-write time (UTC), whether it is a folder (also through a
    // link) and its size in bytes (low 32 bits; 0 for folders).
    const TStringNomFitx& Ruta() const { return ruta_; }
    DString Nombre() const { return ruta_.Nombre(); }
    const TTempsUTC& Tiempo() const { return tiempo_; }
    bool Es_Directorio() const { return directorio_; }
    uint32_t Tamanyo() const { return tamanyo_; }

private:
    bool Lee_Directorio();

    TStringNomFitx ruta_;
    TTempsUTC tiempo_;
    bool directorio_ = false;
    uint32_t tamanyo_ = 0;
    TStringNomFitx mascara_;
    std::vector<std::string> nombres_; // the matching names, read at the first Siguiente
    size_t siguiente_ = 0;
    bool abierto_ = false;
};

// Whether a file name matches a name pattern of '*' (any run of characters) and
// '?' (one character), ignoring case (accented Latin-1 letters included). A
// pattern ending in ".*" also matches names without a dot, so "*.*" matches all.
bool Coincide_Mascara(const char* nombre, const char* patron);
// Equality of two names ignoring case, as the masks compare them.
bool Igual_Sin_Mayusculas(const char* a, const char* b);

// Finds a file called nombre (ignoring case) in carpeta or, depth first, in its
// subfolders whose names do not begin with "."; ruta receives the folder joined
// with the name as it is on disk. A folder reached twice (through a link) is
// searched once.
bool Busca_Fichero_Recursivo(const char* carpeta, const char* nombre, TStringNomFitx& ruta);
// Appends to lista every file matching the mask's name pattern in the mask's folder
// and in all its subfolders whose names do not begin with "." (each folder once,
// whatever links lead to it); true when lista is not empty afterwards.
bool Lista_Ficheros_Recursivo(const char* mascara, Vector<TStringNomFitx>& lista);

// True when the file nombre exists in the program folder. Otherwise false, and
// mensaje is formato filled with the name (formato may come from the language
// file), then a new line and the full path in parentheses on a line of its own.
bool Verifica_DLL(const char* nombre, const char* formato, DString& mensaje);
