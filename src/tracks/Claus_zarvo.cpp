#include "tracks/Claus_zarvo.h"

#include "base/Config_base.h"
#include "base/Warnings.h"
#include "platform/system/Archivo_privado.h"

#include <cryptopp/base64.h>
#include <cryptopp/osrng.h>
#include <cryptopp/queue.h>
#include <cryptopp/rsa.h>
#include <cryptopp/sha.h>

#include <fstream>
#include <iterator>

namespace {

using Firma_RSA = CryptoPP::RSASS<CryptoPP::PKCS1v15, CryptoPP::SHA1>;

// The public exponent of fresh keys, the one openssl uses.
constexpr long Exponente_Publico = 65537;

// The base-64 body between the PEM lines "-----BEGIN label-----" and "-----END label-----".
bool Cuerpo_Pem(const std::string& pem, const std::string& label, std::string& der)
{
    const std::string begin = "-----BEGIN " + label + "-----", end = "-----END " + label + "-----";
    size_t a = pem.find(begin);
    if (a == std::string::npos) return false;
    a += begin.size();
    const size_t b = pem.find(end, a);
    if (b == std::string::npos) return false;
    der.clear();
    CryptoPP::StringSource(reinterpret_cast<const CryptoPP::byte*>(pem.data() + a), b - a, true,
                           new CryptoPP::Base64Decoder(new CryptoPP::StringSink(der)));
    return true;
}

// An RSA private key from a PEM text as openssl writes it: PKCS #8 ("PRIVATE KEY",
// what genrsa writes) or PKCS #1 ("RSA PRIVATE KEY", genrsa -traditional).
bool Lee_Clave_Pem(const std::string& pem, CryptoPP::InvertibleRSAFunction& clave, std::string& error)
{
    if (pem.find("ENCRYPTED") != std::string::npos) {
        error = "the key is protected by a passphrase; write it without one (openssl genrsa without -aes)";
        return false;
    }
    std::string der;
    const bool pkcs8 = Cuerpo_Pem(pem, "PRIVATE KEY", der);
    if (!pkcs8 && !Cuerpo_Pem(pem, "RSA PRIVATE KEY", der)) {
        error = "it holds no PEM RSA private key";
        return false;
    }
    try {
        CryptoPP::ByteQueue queue;
        queue.Put(reinterpret_cast<const CryptoPP::byte*>(der.data()), der.size());
        queue.MessageEnd();
        if (pkcs8)
            clave.BERDecode(queue);
        else
            clave.BERDecodePrivateKey(queue, false, queue.MaxRetrievable());
        CryptoPP::AutoSeededRandomPool rng;
        if (!clave.Validate(rng, 1)) {
            error = "the RSA key is not consistent";
            return false;
        }
    } catch (const CryptoPP::Exception&) {
        error = "the PEM key is damaged or not an RSA key";
        return false;
    }
    if (clave.GetModulus().BitCount() != TClausZarvo_IGC::Bits_Clave) {
        error = "the key has " + std::to_string(clave.GetModulus().BitCount()) +
                " bits; IGC security records take an RSA key of 1024 bits";
        return false;
    }
    return true;
}

// The PKCS #8 PEM text of a private key, in lines of 64 characters.
std::string Texto_Pem(const CryptoPP::InvertibleRSAFunction& clave)
{
    std::string der, b64;
    CryptoPP::StringSink sink(der);
    clave.DEREncode(sink);
    CryptoPP::StringSource(der, true, new CryptoPP::Base64Encoder(new CryptoPP::StringSink(b64), true, 64));
    return "-----BEGIN PRIVATE KEY-----\n" + b64 + "-----END PRIVATE KEY-----\n";
}

// A key file name as a full path: a relative name lies in the settings folder.
DString Ruta_Clave(const char* nombre)
{
    if (!*nombre) return DString();
    return *nombre == '/' ? DString(nombre) : Nombre_En_Carpeta_Config(nombre);
}

} // namespace

TClausZarvo::TClausZarvo() = default;
TClausZarvo::~TClausZarvo() = default;

TClausZarvo_IGC::TClausZarvo_IGC() : TClausZarvo_IGC(nullptr) {}

TClausZarvo_IGC::TClausZarvo_IGC(const char* fichero)
{
    fichero_ = fichero ? Ruta_Clave(fichero) : Fichero_Config();
    if (!Carga()) {
        DString aviso;
        Texto_Clave_Inutil(aviso);
        CallbackWarnings().Aviso(Aviso_Clave_IGC, aviso, Aviso_Mensaje_Sin_Repetir);
    }
}

DString TClausZarvo_IGC::Fichero_Config()
{
    return Ruta_Clave(Config_Base().IGC_Key_File.Valor());
}

bool TClausZarvo_IGC::Carga()
{
    firmador_.reset();
    verificador_.reset();
    error_.Vacia();
    falta_ = false;
    if (fichero_.Es_Vacia()) {
        error_ = "the setting Tracks/IGC_Key_File names no file";
        return false;
    }
    std::string pem, error;
    switch (platform::Lee_Archivo_Privado(fichero_.Std(), pem, error)) {
    case platform::TLecturaPrivada::No_Existe:
        falta_ = true;
        return true;
    case platform::TLecturaPrivada::Rechazado:
        error_ = error;
        return false;
    case platform::TLecturaPrivada::Leido:
        break;
    }
    CryptoPP::InvertibleRSAFunction clave;
    const bool ok = Lee_Clave_Pem(pem, clave, error);
    CryptoPP::SecureWipeBuffer(pem.data(), pem.size());
    if (!ok) {
        error_ = error;
        return false;
    }
    Pon_Clave(clave);
    return true;
}

void TClausZarvo_IGC::Pon_Clave(const CryptoPP::InvertibleRSAFunction& clave)
{
    firmador_ = std::make_unique<Firma_RSA::Signer>(clave);
    verificador_ = std::make_unique<Firma_RSA::Verifier>(clave);
}

bool TClausZarvo_IGC::Prepara_Firma(DString& error)
{
    if (firmador_) return true;
    if (!falta_) {
        Texto_Clave_Inutil(error);
        return false;
    }
    CryptoPP::AutoSeededRandomPool rng;
    CryptoPP::InvertibleRSAFunction clave;
    clave.Initialize(rng, Bits_Clave, Exponente_Publico);
    std::string pem = Texto_Pem(clave), fallo;
    bool existe;
    const bool creado = platform::Crea_Archivo_Privado(fichero_.Std(), pem, existe, fallo);
    CryptoPP::SecureWipeBuffer(pem.data(), pem.size());
    if (creado) {
        Pon_Clave(clave);
        falta_ = false;
        return true;
    }
    if (!existe) {
        error.Formatea("Cannot make the IGC key file: %s", fallo.c_str());
        return false;
    }
    // Another process made the key first: sign with that one.
    if (Carga() && firmador_) return true;
    Texto_Clave_Inutil(error);
    return false;
}

void TClausZarvo_IGC::Texto_Clave_Inutil(DString& out) const
{
    out.Formatea("The IGC key file %s cannot be used: %s", fichero_.c_str(), error_.c_str());
}

TClausZarvo_Publica::TClausZarvo_Publica(const char* fichero)
{
    std::string pem, der;
    std::ifstream f(fichero ? fichero : "", std::ios::binary);
    pem.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    if (!f.is_open() || !Cuerpo_Pem(pem, "PUBLIC KEY", der)) {
        error_ = DString("no PEM public key in ") + (fichero ? fichero : "");
        return;
    }
    try {
        CryptoPP::RSA::PublicKey clave;
        CryptoPP::StringSource fuente(der, true);
        clave.BERDecode(fuente);
        verificador_ = std::make_unique<Firma_RSA::Verifier>(clave);
    } catch (const CryptoPP::Exception&) {
        error_ = DString("the PEM public key is damaged or not an RSA key: ") + fichero;
    }
}
