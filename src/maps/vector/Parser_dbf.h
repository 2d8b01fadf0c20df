#pragma once
// TParserDBF: record-level access to a dBase III table (".dbf"): the header and the
// field descriptors are read when the table opens, the file stays open, and single
// fields of single records are read and written at their computed positions. Values
// travel as text (UTF-8; stored texts that are not valid UTF-8 are read as
// Windows-1252). A whole table can be copied into memory, ordered by the numeric value
// of one column and searched by bisection.

#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <memory>

class TMonitorProc;

// One field descriptor, in file order.
class TCampoDBF {
public:
    static constexpr int Tam_Descriptor = 32;
    static constexpr int Max_Nombre = 10;

    // From the 32 bytes of a descriptor; the name without padding blanks.
    void Lee_Descriptor(const uint8_t* d);
    // Into 32 bytes: the name cut to 10 characters and padded with NULs (a name
    // padded with blanks would keep them for readers that do not trim).
    void Escribe_Descriptor(uint8_t* d) const;

    DString nombre;
    char tipo = 'C';
    uint8_t longitud = 0;
    uint8_t decimales = 0;
    // First byte of the field within a record, after the deletion flag.
    int32_t offset = 0;
};

class TParserDBF {
public:
    static constexpr uint8_t Version = 3;
    static constexpr uint8_t Fin_Datos = 0x1A;
    static constexpr int Tam_Cabecera_Fija = 32;
    static constexpr int Posicion_Cuenta = 4;

    TParserDBF() = default;
    ~TParserDBF();
    TParserDBF(const TParserDBF&) = delete;
    TParserDBF& operator=(const TParserDBF&) = delete;

    // Opens the table for reading and writing, else for reading only; a table open
    // before is closed.
    bool Abre(const DString& nombre, DString& error);
    // Creates a table with the fields the caller has put in `campos` (offsets are
    // computed here); it starts empty and stays open.
    bool Crea(const DString& nombre, DString& error);
    void Cierra();

    int Num_Registros() const { return num_registros_; }
    int32_t Tam_Cabecera() const { return tam_cabecera_; }
    int Long_Registro() const { return long_registro_; }
    bool Solo_Lectura() const { return solo_lectura_; }
    const TStringNomFitx& Nombre() const { return nombre_; }

    // The trimmed text of one field; false (and empty) for an index outside the table
    // or a failed read (warning 17001).
    bool Lee_Valor(int registro, int columna, DString& texto);
    // Writes one field, blank-padded or cut at a character boundary to its length; a
    // record at or past the end first extends the table. False on a read-only table,
    // a bad index or a failed write.
    bool Escribe_Valor(int registro, int columna, const DString& texto);
    // Appends a blank record; its index, or -1 when the table cannot grow.
    int Anyade_Registro();
    // Sets the count: new records are blank, the end marker follows the last one.
    bool Pon_Num_Registros(int n);
    // Writes only the header's count (for callers that appended records by raw copy).
    bool Escribe_Num_Registros(int n);
    // Removes a record; the later ones move up one place.
    bool Borra_Registro(int registro);

    // Copies the whole file into memory (not when `limite` > 0 and the file is larger).
    void Cache_To_Ram(TMonitorProc* monitor, int64_t limite);
    void Libera_Cache();
    bool Hay_Cache() const { return cache_ != nullptr; }
    // Orders the memory copy by the 64-bit integer value of a column (equal values by
    // their text); nothing without a copy.
    void Ordena_Cache(int columna);
    int Campo_Ordenado() const { return campo_ordenado_; }
    // The records of the ordered copy whose column text equals `texto`; both -1 when
    // none.
    void Busca_Rango(const DString& texto, int& primero, int& ultimo);

    // The field descriptors; filled by Abre, or by the caller before Crea.
    Vector<TCampoDBF> campos{10, 10};

private:
    int64_t Posicion(int registro, int columna) const;
    bool Indice_Valido(int registro, int columna) const;
    // The raw bytes of a field, from the copy when it holds the record.
    bool Lee_Bruto(int registro, int columna, char* destino);
    bool Escribe_Cuenta(int n);
    // After a change: the pending writes reached the file without failure.
    bool Escrito();
    static int64_t Clave(const char* p, int n);

    TStringNomFitx nombre_;
    TFicheroULX fichero_;
    int32_t tam_cabecera_ = 0;
    int32_t long_registro_ = 0;
    int32_t num_registros_ = 0;
    bool solo_lectura_ = false;
    std::unique_ptr<char[]> cache_;
    int64_t tam_fichero_ = -1;
    int32_t campo_ordenado_ = -1;
};
