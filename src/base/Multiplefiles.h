#pragma once
// The multi-file archive (".hmap" multi-layer maps, ".vskin" skins): many files
// packed into one, with an index of names at the end. A path whose folder part is
// an archive ("alps.hmap/layer1.imp") is opened by TFicheroULX as a window onto
// the stored file; writers build archives with TArchivoMultipleWrite.

#include "base/Fichero_ulx.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <string_view>

class TMonitorProc;

// Format constants.
inline constexpr char Cabecera_Archivo_Multiple[] = "ZarvoGPS File Packet file";
inline constexpr int32_t Version_Archivo_Multiple = 1;
inline constexpr int32_t Marca_Inicio_Registro = 0x5244AABB;
inline constexpr int32_t Marca_Fin_Registro = 0x5254AABB;
inline constexpr int32_t Marca_Inicio_Indice = 0x5234AABB;
inline constexpr int32_t Marca_Fin_Indice = 0x5264AABB;

// One index entry: the stored name, the offset of its record's size field and the size.
struct TMIndexFile {
    TStringNomFitx nombre;
    int64_t offset = 0;
    int64_t tamanyo = 0;
};
bool operator<(const TMIndexFile& a, const TMIndexFile& b);
bool operator==(const TMIndexFile& a, const TMIndexFile& b);

// A stored name must be a bare file name: one holding a separator, ".." or a 0 byte
// could reach or stand for a file outside the archive. Archives listing such a name
// are not read, and the writer refuses to store one.
bool Nombre_Miembro_Valido(std::string_view name);

// The interface through which TFicheroULX::Abre and Cierra reach the archives.
class TVirtualFatMultipleFiles {
public:
    virtual bool Es_Archivo_Multiple(const TStringNomFitx& path) = 0;
    // Finds inner in the open archive file: the window of its bytes.
    virtual bool Localiza_Fichero(TFicheroULX& file, const TStringNomFitx& archive, const DString& inner,
                                  int64_t& start, int64_t& length) = 0;
    // Opens inner as a window of an archive kept open; error tells a failure apart
    // from "not kept open here".
    virtual bool Abre_Fichero_Compartido(const TStringNomFitx& archive, const DString& inner,
                                         TFicheroULX& file, bool& error);
    virtual void Libera_Fichero_Compartido(const TStringNomFitx& archive);
    virtual ~TVirtualFatMultipleFiles() = default;
};

// TArchivoMultipleRead: reads an archive's index and finds stored files in it;
// also the redirector that TFicheroULX consults.
class TArchivoMultipleRead : public TVirtualFatMultipleFiles {
public:
    TArchivoMultipleRead();
    ~TArchivoMultipleRead() override;

    bool Es_Archivo_Multiple(const TStringNomFitx& path) override;
    bool Localiza_Fichero(TFicheroULX& file, const TStringNomFitx& archive, const DString& inner,
                          int64_t& start, int64_t& length) override;
    bool Abre_Fichero_Compartido(const TStringNomFitx& archive, const DString& inner, TFicheroULX& file,
                                 bool& error) override;
    void Libera_Fichero_Compartido(const TStringNomFitx& archive) override;

    // Validates the header of the file (positioned at 0) and reads its index.
    bool Lee_Indice(TFicheroULX& file);
    int Busca(const char* name) const;
    // Finds name; with a file, checks the record header against the index entry.
    bool Localiza(TFicheroULX* file, const char* name, int64_t& start, int64_t& length);
    bool Abre(const char* archive);
    bool Abre_Entrada(const DString& inner, TFicheroULX& file, bool& error);
    void Libera();
    bool Cierra_Si_Libre();

    int Num_Entradas() const { return indice_.Num(); }
    const TMIndexFile& Entrada(int i) const { return indice_.Elem(i); }
    const TStringNomFitx& Ruta() const { return ruta_; }
    int Usos() const { return usos_; }

protected:
    bool Lee_Entradas(TFicheroULX& file, int32_t count, int64_t size);

    VectorPO<TMIndexFile> indice_;
    TFicheroULX fichero_;
    TStringNomFitx ruta_;
    int usos_ = 0;
};

// TArchivoMultipleWrite: builds an archive: Abre, Anyade_Fichero for each file, Cierra.
// The archive is written under a temporary name that replaces the target only when
// Cierra succeeds; a writer given up or destroyed before Cierra leaves the target as
// it was.
class TArchivoMultipleWrite : public TArchivoMultipleRead {
public:
    ~TArchivoMultipleWrite() override;
    bool Abre(const char* path, DString& error);
    // Adds the file under its bare name; stored_name receives that name.
    bool Anyade_Fichero(const char* source, DString& stored_name, DString& error,
                        TMonitorProc* monitor = nullptr);
    // Adds the file under the given name.
    bool Anyade_Fichero_Como(const char* source, const DString& name, DString& error,
                             TMonitorProc* monitor = nullptr);
    // Writes the index, completes the header and closes; false when a write failed.
    bool Cierra(DString& error);
    // Gives the archive up: its temporary is removed.
    void Abandona();

private:
    TStringNomFitx escrito_;
    TFicheroULX salida_;
};
