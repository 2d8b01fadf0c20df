#pragma once
// TPerfil: a workspace profile (a session), the list of open files and the area the
// 2-D view shows, read from and written to the program's own text format under the
// extensions ".cjt" and ".prf". The writer writes format version 8; the reader takes
// versions 1 to 8 and the earlier layouts (a chart name on the first line, a file
// ending after the elevation models).

#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"
#include "coords/Punto_proy.h"

class DString;
class TFicheroULX;

// One chart of a profile: its file name and two values the file does not store.
class TFitxPerfil {
public:
    explicit TFitxPerfil(const char* nombre = "") : Fichero(nombre) {}

    TStringNomFitx Fichero;
    bool Activo = true;
    double Factor = 1.0;
};

class TPerfil {
public:
    // The newest format version, the one written.
    static constexpr int Version_Actual = 8;

    TPerfil();
    ~TPerfil();
    TPerfil(const TPerfil&) = delete;
    TPerfil& operator=(const TPerfil&) = delete;

    // By extension: CJT or PRF writes the profile, after removing the entries whose
    // files are missing; GPX writes nothing (false, empty error text); any other
    // extension is refused with "Unknown file format: " and the name. A file that
    // cannot be created gives false with an empty error text.
    bool Graba(const TStringNomFitx& nombre, DString& error);
    // By extension: CJT or PRF reads the profile into this (empty) one; GPX and TXT
    // read nothing (false, empty error text); any other extension is refused as
    // Graba refuses it. False with the error text when the file cannot be opened or
    // is newer than the format version this program writes.
    bool Lee(const TStringNomFitx& nombre, DString& error);

    // --- Members, in declaration order ---
    VectorP<TFitxPerfil> Mapas{10, 10, true};
    // The area shown; valid only when the profile holds one.
    TRectCoord Vista;
    bool Hay_Vista = false;
    VectorP<TStringNomFitx> Tracks{10, 10, true};
    VectorP<TStringNomFitx> Balizas{10, 10, true};
    VectorP<TStringNomFitx> Relieves{10, 10, true};
    VectorP<TStringNomFitx> Rutas{10, 10, true};
    // Two texts the format carries: written empty, what is read is not used.
    TStringNomFitx Texto_A;
    TStringNomFitx Texto_B;
    // A file that start-up opens after the profile's files; written empty.
    TStringNomFitx Archivo_Final;
    Vector<TStringNomFitx> Grupos_Fotos{10, 10};
    // The flight logbook that was open.
    TStringNomFitx Libro;

private:
    void Quita_Ausentes();
    bool Escribe(TFicheroULX& f) const;
    bool Lee_Fichero(TFicheroULX& f, DString& error);
};
