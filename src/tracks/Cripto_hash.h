#pragma once
// TCriptoHash: signs byte blocks with the signer of a key holder and checks
// signatures with its verifier, in raw form or as a signature text of hexadecimal
// digits (upper case, the low four bits of each byte first).

#include <cstddef>
#include <string>
#include <string_view>

class DString;
class TClausZarvo;

class TCriptoHash {
public:
    // Form of a signature: the signature bytes themselves, or the signature text.
    enum { Forma_Texto = 0, Forma_Bruta = 1 };

    // The key holder stays owned by the caller and must outlive this object.
    explicit TCriptoHash(const TClausZarvo& claves) : claves_(claves) {}

    // The signature of the bytes in the form asked for (Forma_Bruta: the raw bytes,
    // any other form: the signature text). False, with out empty, when the holder
    // has no signer or the signing fails.
    bool Firma(const void* bytes, size_t n, std::string& out, int forma, DString& error) const;
    // True when the signature matches the bytes under the holder's verifier.
    // Forma_Bruta takes the first bytes of firma, as many as a signature has; any
    // other form decodes a signature text (an odd last character is ignored).
    bool Verifica(const void* bytes, size_t n, std::string_view firma, int forma) const;
    // True when the file ends in a valid signature of the bytes before it, in the
    // form the key takes. A key holder with the plain RSA/SHA-1 verifier (an RSA key
    // under 2048 bits) takes only the old trailer: the last Bytes_Firma_Fichero bytes
    // are the bare signature. Every other key takes only the versioned trailer:
    //   bytes | signature | algorithm (1) | signature length (2, big-endian) |
    //   version (1, Version_Sello) | Etiqueta_Sello (8)
    // where the signature is of the bytes alone and the algorithm one of
    // TClausZarvo's Sello_ numbers. False for a file that does not open, holds
    // nothing besides its trailer, or whose trailer the key does not take.
    static constexpr size_t Bytes_Firma_Fichero = 128;
    static constexpr std::string_view Etiqueta_Sello = "ZARVOSIG";
    static constexpr unsigned char Version_Sello = 2;
    static constexpr size_t Bytes_Pie_Sello = 4 + Etiqueta_Sello.size();
    bool Verifica_Fichero(const char* archivo) const;

    // The signature text of raw signature bytes, and back: false for a character
    // outside "0123456789ABCDEF".
    static std::string Texto_Firma(std::string_view bruta);
    static bool Decodifica_Texto_Firma(std::string_view texto, std::string& bruta);

private:
    // The check of a file's bytes under the versioned trailer.
    bool Verifica_Sello(std::string_view fichero) const;

    const TClausZarvo& claves_;
};
