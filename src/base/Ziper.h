#pragma once
// Compressed files: one file taken out of a zip archive, the entries of an archive
// listed or walked, archives made from files, gzip files and gzip-compressed tar
// archives unpacked, memory blocks compressed and uncompressed (zlib), and a file
// that may lie inside a zip archive opened through a temporary copy. Zip archives
// go through minizip, memory blocks are deflated by libdeflate, the rest goes
// through zlib. Failures give false (or nothing, or zero); an unpacking that passes
// the limits of the settings (bytes of a member, of a pack, and of the written
// bytes to the compressed ones) removes what it wrote and keeps its reason for
// Error_Descompresion.

#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <memory>

struct libdeflate_compressor;

// Writes to salida the entry whose whole name is the name part of interno, else the
// first whose own name part is it, compared without regard to case; with primero
// set, a missing entry gives the archive's first.
bool Descomprime_Archivo_Zip(const char* zip, const char* interno, const char* salida, bool primero = false);
// Appends every entry's name (up to 256 characters) in archive order; false when
// the archive cannot be opened or has no entry.
bool Lista_Archivos_Zip(const char* zip, Vector<DString>& lista);

// Called with each entry read whole; the bytes are only lent for the call.
using TCallbackZip = void (*)(void* contexto, const char* zip, const char* nombre, int64_t tamano,
                              const uint8_t* datos);
// Entries under 1,000,000 bytes are handed to the callback; the answer is how many.
int Recorre_Archivos_Zip(const char* zip, void* contexto, TCallbackZip callback);

bool Descomprime_Archivo_GZ(const char* gz, const char* salida);
// Unpacks the regular files of a .tar.gz into one folder under their bare names;
// escritos, when given, receives the path of every file written. With solo, only
// the files of those bare names (compared without regard to case) are written;
// maximo, when above 0, lowers the limit of the pack's written bytes. A pack that
// holds no file to write fails.
bool Descomprime_TGZ(const char* gz, const char* carpeta, Vector<DString>* escritos = nullptr,
                     const Vector<DString>* solo = nullptr, int64_t maximo = 0);
// Why the last unpacking of this thread failed; empty when it did not, or when it
// failed without a known reason.
const char* Error_Descompresion();

// The libdeflate compressor of the calling thread at zlib's default level, made
// once; null when it could not be made.
libdeflate_compressor* Compresor_Zlib();
// A new buffer with the zlib stream of the bytes, and its length; null on failure.
std::unique_ptr<uint8_t[]> Comprime_Memoria(const uint8_t* datos, int64_t n, int64_t& n_salida);
// n_destino goes in as the buffer's size and comes out as the data's.
bool Descomprime_Memoria(const uint8_t* datos, int64_t n, uint8_t* destino, int64_t& n_destino);

// Creates (or replaces) the archive with one entry per file, named as given.
bool Comprime_Archivos_Zip(const char* zip, const Vector<DString>& nombres, const Vector<DString>& ficheros);
bool Comprime_Archivo_Zip(const char* zip, const char* nombre, const char* fichero);

// A file that may lie inside a zip archive: for "folder.zip/name" (or
// "folder/name" with anyade_zip, looking into "folder.zip") the entry is taken out
// into a temporary file of its own, deleted with the reader.
class TZiperReaderT {
public:
    TZiperReaderT(const char* ruta, bool anyade_zip);
    ~TZiperReaderT();
    TZiperReaderT(const TZiperReaderT&) = delete;
    TZiperReaderT& operator=(const TZiperReaderT&) = delete;

    bool extraido = false;
    // The temporary copy, when extracted.
    TStringNomFitx temporal;
    // The archive path joined with the entry's name.
    TStringNomFitx interno;
};
