#pragma once
// TFirmaZarvoIGC: makes and checks the program's own security record of IGC files,
// G lines holding an RSA signature (PKCS #1 v1.5 over SHA-1) of every byte of the
// file before the first G line.

#include "tracks/Claus_zarvo.h"
#include "tracks/Cripto_hash.h"

#include <cstddef>
#include <string_view>

class DString;

// What the G record of an IGC file says of the file.
enum class TEstadoFirmaIGC {
    Sin_Firma,  // no G record, or nothing before it
    Propia,     // the program's own record, and it matches the file
    Modificada, // the program's own record, and the file was changed after signing
    Ajena,      // a record of another logger
};

class TFirmaZarvoIGC {
public:
    // Tag of the record written; tag of an older form, recognised but never accepted.
    static constexpr std::string_view Etiqueta = "GAA23DE95";
    static constexpr std::string_view Etiqueta_Antigua = "GAA23DE96";

    // The key of the setting Tracks/IGC_Key_File, or of the file given.
    explicit TFirmaZarvoIGC(const char* fichero_clave = nullptr) : claves_(fichero_clave), hash_(claves_) {}

    // The record for the bytes, its four lines joined by CR LF (none after the last).
    // A missing key file is made first. False, with texto empty, when there is no
    // usable key or the signing fails.
    bool Crea_Registro_G(const void* bytes, size_t n, DString& texto, DString& error);
    // True when the record (the file's G lines joined without their line ends)
    // is a current own record and its signature matches the bytes.
    bool Verifica_Registro_G(const void* bytes, size_t n, std::string_view registro) const;
    // True when the record begins with one of the program's two tags.
    static bool Es_Registro_Propio(std::string_view registro);

    // The check over a whole IGC text: the bytes before the first line that begins
    // with "G" are the signed ones, the G lines are the record, and any other
    // non-empty line after the first G line makes an own record fail.
    TEstadoFirmaIGC Estado_Texto_IGC(std::string_view texto) const;
    // Where the first line beginning with "G" starts; the size when there is none.
    static size_t Inicio_Registro_G(std::string_view texto);

    const TClausZarvo_IGC& Claves() const { return claves_; }

private:
    TClausZarvo_IGC claves_;
    TCriptoHash hash_;
};
