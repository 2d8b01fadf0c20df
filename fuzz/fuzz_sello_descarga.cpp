// A downloaded file's signature trailer checked under an old RSA-1024 key, an
// RSA-2048 key and an Ed25519 key: any bytes are refused or accepted without a
// fault, and a file that passes fails once its first byte changes.
#include "tracks/Claus_zarvo.h"
#include "tracks/Cripto_hash.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The public keys: RSA-1024 (old trailer), RSA-2048 and Ed25519 (versioned trailer).
constexpr const char* Claves[] = {
    R"(-----BEGIN PUBLIC KEY-----
MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQCuBBhEmOPrdm7JSuvhTDYQn3nn
SMU5uLxL7uz2DsAphN3My57bkw/2ulgIlVcoJJke0zNX1UgXj7dj5aVjiaOxgQsV
6+w6023ZlwcatmoCHQFzkh3B7C2dfJJfW3WkTm9WtG9Pb4/UZP4oW5rCrgiD7Kjq
5IGgWZlQp0i7EThnvQIDAQAB
-----END PUBLIC KEY-----
)",
    R"(-----BEGIN PUBLIC KEY-----
MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAn4oMHi4F2oeskQ7jLXsA
MBQoT/t/fN/mxx9sd6rGSymqZ7gvrn9I+AFsrHQZ4mcaBuspVhZORMAG8Iia9QMH
f70WN1NDAdoYcaMkeF0rfexADwQladWW1IULF65aK33qbJDxteXf2nvuMi2P8xTw
US/jZQKwuq24AXsciUIPtVWCmu+pKn10Zzsk+HDzi0fXAQtc3pX8HwpOqUmuhP3V
/trg/P89CtnXPN4z+/93SGHsD2u+k9MsZMXdpeAUSLOzmdxtQPXtH8P02K7L9vmc
nYEczx0ilcIgDTZEG7zbuZJJBb1m/OOH6mjK7BEYbtOUwFGxKdoGWA1qQKZQMsPJ
DQIDAQAB
-----END PUBLIC KEY-----
)",
    R"(-----BEGIN PUBLIC KEY-----
MCowBQYDK2VwAyEA42GeXbNJEr58i1Gm35qAnaPcB3pB5h8muiZOnTBD9pk=
-----END PUBLIC KEY-----
)",
};

// A folder of its own for the process: the constructor creates it under a unique name, and the
// destructor deletes it with everything inside.
struct TCarpeta {
    std::string ruta;
    TCarpeta()
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char plantilla[] = "/tmp/fuzz_sello_descarga_XXXXXX";
        if (!::mkdtemp(plantilla)) std::abort();
        ruta = plantilla;
    }
    ~TCarpeta() { std::filesystem::remove_all(ruta); }
};

// Replaces the whole file, so a shorter content leaves no tail of the earlier one, and closes it
// before returning.
void Escribe(const std::string& ruta, const void* bytes, size_t n)
{
    std::ofstream(ruta, std::ios::binary | std::ios::trunc)
        .write(static_cast<const char*>(bytes), std::streamsize(n));
}

} // namespace

// Writes the input to one file and verifies it under each key in turn; when a key accepts it, the
// same key must refuse a copy with one bit changed, or the run aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Must come before the two statics below, which build their paths from it.
    static const TCarpeta carpeta;
    static const std::string fichero = carpeta.ruta + "/file.bin";
    // Runs once, on the first input; the count of keys loaded so far names the files key0.pem,
    // key1.pem and key2.pem.
    static const auto claves = [] {
        std::vector<std::unique_ptr<TClausZarvo_Publica>> v;
        for (const char* pem : Claves) {
            const std::string ruta = carpeta.ruta + "/key" + std::to_string(v.size()) + ".pem";
            Escribe(ruta, pem, std::char_traits<char>::length(pem));
            v.push_back(std::make_unique<TClausZarvo_Publica>(ruta.c_str()));
        }
        return v;
    }();
    Escribe(fichero, data, size);
    for (const auto& clave : claves) {
        const TCriptoHash hash(*clave);
        if (!hash.Verifica_Fichero(fichero.c_str())) continue;
        std::string cambiado(reinterpret_cast<const char*>(data), size);
        // Flips the lowest bit, so the byte differs whatever it was: 0x41 becomes 0x40.
        cambiado[0] ^= 1;
        Escribe(fichero, cambiado.data(), cambiado.size());
        if (hash.Verifica_Fichero(fichero.c_str())) std::abort();
        // Puts the input back, since the next key has to judge the original bytes and not the
        // changed copy.
        Escribe(fichero, data, size);
    }
    return 0;
}
