#pragma once
// TDatum: a named reference ellipsoid with its three-parameter shift to WGS 84 and an
// optional NTv2 grid. TListaDatums: the program-wide datum list read from the
// built-in catalogue "datumsb.dat" and the user's "datumsbp.dat", addressed by index
// (0 is WGS 84, -1 the working datum of the settings).

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <memory>
#include <string>

class TDatumFileNTV2;
class TFicheroULX;

class TDatum {
public:
    TDatum();
    TDatum(const TDatum& otro);
    TDatum& operator=(const TDatum& otro);
    ~TDatum();

    // Derived constants and the alias list from the defining values; a negative
    // flattening throws the text "Error de sqrt en TDatum::Calcula()".
    void Calcula();
    // One datum record of a binary file (the ECW name only when version > 1); false
    // when the file ended inside the record.
    bool Lee(TFicheroULX& f, int version);
    // One record of the version-2 layout.
    void Escribe(TFicheroULX& f) const;
    // The name for ECW headers: the ECW name, else the name cut to 15 characters.
    DString Nombre_ECW() const;
    bool Tiene_Nombre(const char* nombre) const;

    DString nombre;
    DString alias;
    Vector<DString> lista_alias;
    int32_t num_dispositivo;
    DString nombre_ecw;
    double inv_aplanamiento;
    double semieje_mayor;
    double dx, dy, dz;
    // Derived by Calcula.
    double semieje_menor;
    double e2_segunda;
    double excentricidad;
    double e1;
    double e2;
    double a2_b;
    std::unique_ptr<TDatumFileNTV2> rejilla;

private:
    void Copia_Definicion(const TDatum& otro);
};

class TListaDatums {
public:
    // The two files and the grid folder in the program's folders.
    TListaDatums();
    ~TListaDatums();
    TListaDatums(const TListaDatums&) = delete;
    TListaDatums& operator=(const TListaDatums&) = delete;

    // Other files than the program's (tests, tools).
    void Pon_Ficheros(const std::string& fijos, const std::string& usuario,
                      const std::string& carpeta_rejillas);

    // Reads the built-in file, the user file and attaches the NTv2 grids.
    bool Lee(DString& error);
    bool Lee_Fichero(const std::string& fichero, DString& error);
    // Writes datums primero..ultimo (version 2) through a temporary, so a failed write
    // leaves the old file; false when the file cannot be written.
    bool Escribe_Fichero(const std::string& fichero, int primero, int ultimo) const;
    // Saves the user's datums and reads the list again; false, with the edited list
    // kept, when the user file cannot be written.
    bool Guarda();

    // A negative index names the working datum; any other index outside the list
    // raises TXErrorVectoresDG.
    TDatum& Datum(int indice) const;
    TDatum& Datum_Actual() { return Datum(-1); }
    void Nombre(int indice, DString& nombre) const;
    DString Nombre_Actual() const;

    int Busca_Datum(const char* nombre) const;
    int Busca_Datum_WKT(const char* nombre) const;
    int Busca_Num_Dispositivo(int numero) const;
    int Num_Datums() const { return datums_.Num(); }
    int Num_Fijos() const { return num_fijos_; }

    // Appends a copy of WGS 84 under a new name.
    void Anyade(const char* nombre);
    // Deletes a datum (never index 0); the settings that hold datum indexes are
    // repaired so that they keep naming the same datums (unless `repara` is false:
    // the caller repairs them once the deletion is saved).
    void Elimina(int indice, bool repara = true);
    void Vacia();
    // The working datum index of the settings, reset to 0 when it names no datum.
    int Indice_Actual() const;

    // The entries of a datum choice list: the recent datums that are not empty (then
    // a separator "-----------" when there were any), then every datum name in byte
    // order. `seleccion` is the first entry equal to the name of the datum at `indice`,
    // -1 when the index names no datum.
    void Llena_Lista(Vector<DString>& entradas, int indice, int& seleccion) const;
    // The datum named by the chosen entry (-1 when none is chosen or it names no
    // datum); a datum found moves to the top of the recent datums.
    int Lee_Lista(const char* elegido) const;

    // The datum line of the program's text files: "G  ", the working datum's name and
    // CR LF through the file's text output (the writers set no separator first).
    void Escribe_Linea_G(TFicheroULX& f) const;

private:
    void Une_Rejillas();

    TStringNomFitx fichero_fijos_, fichero_usuario_, carpeta_rejillas_;
    // Owning; an index that names no datum raises the containers' error.
    VectorP<TDatum> datums_{120, 100, true};
    int num_fijos_ = 0;
};

// The program's datum list.
TListaDatums& Lista_Datums();
