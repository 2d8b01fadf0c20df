#pragma once
// TCacheBMP: the symbol images of the program, each loaded once and kept until the
// program ends. Images are files of the "symbols" folder of the program folder or of
// zip archives there (a folder may be replaced by a zip of its name beside it, or by
// a ".tar.gz" of its name, unpacked on first use); an index of the zip archives'
// images lets a symbol be asked for by its bare name. Callers keep the pointers
// handed out without owning them. The cache is locked: the repaint and chart
// threads draw symbols too.

#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"
#include "drawing/Tdibigymask.h"

#include <mutex>

// One cached image and the path it was asked for by, its key.
class TElemDibCache {
public:
    TStringNomFitx path;
    TDibIGyMask imagen;
};

// One image inside a zip archive of the symbols folder: its upper-case name without
// extension, its path (archive, '/', name) and the archive's upper-case file name.
class TIndexBMP {
public:
    DString nombre;
    TStringNomFitx path;
    DString zip;
};

class TCacheBMP {
public:
    TCacheBMP() = default;
    TCacheBMP(const TCacheBMP&) = delete;
    TCacheBMP& operator=(const TCacheBMP&) = delete;

    // The image of a file, from the cache or loaded: the file itself, else the entry
    // of that name in the zip archive named after its folder, else the file after
    // unpacking the ".tar.gz" named after its folder. Null when none loads.
    TDibIGyMask* Busca_o_Carga(const TStringNomFitx& p);
    // A symbol by full path, or by bare name through the index of the zip archives,
    // the waypoint icon set first. A bare name is never looked up as a file.
    TDibIGyMask* Busca_Simbolo(const TStringNomFitx& p);
    TDibIGyMask* Busca_Simbolo(const char* p) { return Busca_Simbolo(TStringNomFitx(p)); }
    // The file name without extension of a cached image; empty when it is not one.
    DString Nombre_Imagen(const TDibIGyMask* imagen);
    // The default marker, "symbols/internal/shortcut.bmp" of the program folder.
    TDibIGyMask* Carga_Acceso_Directo();

    // Appends the files of the archive an icon-set setting names, in archive order:
    // full paths (archive, '/', name) or names without extension; their 1-based
    // positions are their numbers. Returns how many (0 when it cannot be read).
    int Lista_Simbolos_Zip(const char* valor, Vector<DString>& lista, bool completos);
    int Lista_Iconos_MovingMap(Vector<DString>& lista, bool completos);
    int Lista_Iconos_Course(Vector<DString>& lista, bool completos);

    // Loads every image of the zip archive named like the file (extension "zip"),
    // unless the cache holds an image from that archive already.
    void Precarga_Zip(const char* fichero);

    // An icon-set setting's value as the path of its archive in the symbols folder.
    static TStringNomFitx Nombre_Zip_Simbolos(const char* valor);
    // The symbols folder of the program folder.
    static DString Carpeta_Simbolos();

    int Num_Entradas();
    bool TarGz_Desactivado();

private:
    TDibIGyMask* Busca(const TStringNomFitx& p);
    bool Descomprime_TarGz(const TStringNomFitx& t);
    void Construye_Indice();

    std::recursive_mutex bloqueo_;
    VectorP<TElemDibCache> entradas_{100, 100, true};
    VectorP<TIndexBMP> indice_{300, 300, true};
    bool tgz_desactivado_ = false;
    bool indice_hecho_ = false;
};

// The program's cache, made on first use.
TCacheBMP& CacheBMP();
