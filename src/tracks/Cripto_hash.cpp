/*
 * Signs byte blocks and checks signatures with Crypto++, using the keys held in claves_. A
 * signature travels as raw bytes or as hexadecimal text, and the caller names the form.
 * Verifica_Fichero reads a whole file and hands it to one of two trailer checks, depending on
 * whether claves_ has a verifier.
 */
#include "tracks/Cripto_hash.h"

#include "base/Dstring.h"
#include "tracks/Claus_zarvo.h"

#include <cryptopp/cryptlib.h>
#include <cryptopp/osrng.h>

#include <fstream>
#include <iterator>

namespace {

constexpr char Digitos[] = "0123456789ABCDEF";

// Accepts upper-case digits only, as Texto_Firma writes them; other characters give -1.
int Valor_Digito(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const CryptoPP::byte* Bytes(const void* p)
{
    return static_cast<const CryptoPP::byte*>(p);
}

} // namespace

// The low half of each byte comes first, the reverse of usual hexadecimal: 0x3A becomes "A3".
// Decodifica_Texto_Firma relies on the same order, so the two must change together.
std::string TCriptoHash::Texto_Firma(std::string_view bruta)
{
    std::string texto;
    texto.reserve(2 * bruta.size());
    for (unsigned char b : bruta) {
        texto += Digitos[b & 0x0F];
        texto += Digitos[b >> 4];
    }
    return texto;
}

bool TCriptoHash::Decodifica_Texto_Firma(std::string_view texto, std::string& bruta)
{
    bruta.clear();
    bruta.reserve(texto.size() / 2);
    for (size_t i = 0; i + 1 < texto.size(); i += 2) {
        const int bajo = Valor_Digito(texto[i]), alto = Valor_Digito(texto[i + 1]);
        if (bajo < 0 || alto < 0) return false;
        bruta += static_cast<char>(alto << 4 | bajo);
    }
    return true;
}

bool TCriptoHash::Firma(const void* bytes, size_t n, std::string& out, int forma, DString& error) const
{
    out.clear();
    const CryptoPP::PK_Signer* firmador = claves_.Firmador();
    if (!firmador) {
        error = "there is no signing key";
        return false;
    }
    try {
        // The random generator blinds the private-key operation.
        CryptoPP::AutoSeededRandomPool rng(false, 16);
        // The buffer starts at the longest length a signature can take and is then cut to the
        // length SignMessage returns.
        std::string bruta(firmador->MaxSignatureLength(), '\0');
        bruta.resize(firmador->SignMessage(rng, Bytes(bytes), n, reinterpret_cast<CryptoPP::byte*>(bruta.data())));
        out = forma == Forma_Bruta ? bruta : Texto_Firma(bruta);
        return true;
    } catch (const CryptoPP::Exception& e) {
        error.Formatea("the signing failed: %s", e.what());
        return false;
    }
}

bool TCriptoHash::Verifica(const void* bytes, size_t n, std::string_view firma, int forma) const
{
    const CryptoPP::PK_Verifier* verificador = claves_.Verificador();
    if (!verificador) return false;
    std::string bruta;
    // A raw signature needs at least SignatureLength bytes and is cut to that; text must decode to
    // exactly that many.
    if (forma == Forma_Bruta) {
        if (firma.size() < verificador->SignatureLength()) return false;
        bruta = firma.substr(0, verificador->SignatureLength());
    } else if (!Decodifica_Texto_Firma(firma, bruta) || bruta.size() != verificador->SignatureLength()) {
        return false;
    }
    try {
        return verificador->VerifyMessage(Bytes(bytes), n, Bytes(bruta.data()), bruta.size());
    } catch (const CryptoPP::Exception&) {
        return false;
    }
}

bool TCriptoHash::Verifica_Fichero(const char* archivo) const
{
    std::ifstream f(archivo ? archivo : "", std::ios::binary);
    if (!f) return false;
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The key alone says which trailer the file has: the bare signature can hold
    // any bytes, so it is never told apart by its contents.
    if (!claves_.Verificador()) return Verifica_Sello(bytes);
    // Equality is refused too, so at least one byte of content must precede the signature.
    if (bytes.size() <= Bytes_Firma_Fichero) return false;
    const size_t n = bytes.size() - Bytes_Firma_Fichero;
    return Verifica(bytes.data(), n, std::string_view(bytes).substr(n), Forma_Bruta);
}

bool TCriptoHash::Verifica_Sello(std::string_view fichero) const
{
    if (fichero.size() <= Bytes_Pie_Sello) return false;
    const std::string_view pie = fichero.substr(fichero.size() - Bytes_Pie_Sello);
    if (pie.substr(4) != Etiqueta_Sello || static_cast<unsigned char>(pie[3]) != Version_Sello) return false;
    // The length takes two bytes, high one first: 1 and 4 give 260. The casts keep bytes from 0x80
    // up from turning negative where char is signed.
    const size_t largo = static_cast<unsigned char>(pie[1]) << 8 | static_cast<unsigned char>(pie[2]);
    // Also keeps the subtraction below from wrapping around, as size_t has no negative values.
    if (fichero.size() <= Bytes_Pie_Sello + largo) return false;
    const size_t n = fichero.size() - Bytes_Pie_Sello - largo;
    return claves_.Verifica_Sello(static_cast<unsigned char>(pie[0]), fichero.data(), n,
                                  fichero.substr(n, largo));
}
