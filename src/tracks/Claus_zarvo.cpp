#include "tracks/Claus_zarvo.h"

#include "base/Config_base.h"
#include "base/Warnings.h"
#include "platform/system/Archivo_privado.h"

#include <cryptopp/base64.h>
#include <cryptopp/osrng.h>
#include <cryptopp/queue.h>
#include <cryptopp/rsa.h>
#include <cryptopp/sha.h>
#include <cryptopp/xed25519.h>

#include <fstream>
#include <iterator>

namespace {

using Firma_RSA = CryptoPP::RSASS<CryptoPP::PKCS1v15, CryptoPP::SHA1>;
using Sello_RSA_PKCS1 = CryptoPP::RSASS<CryptoPP::PKCS1v15, CryptoPP::SHA256>;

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

const CryptoPP::byte* Bytes(const void* p)
{
    return static_cast<const CryptoPP::byte*>(p);
}

// An RSASSA-PSS signature with SHA-256 and MGF1-SHA-256, of any salt length: openssl
// signs with the longest salt unless told otherwise, and checks the salt's length
// from the signature itself, as is done here.
bool Verifica_PSS(const CryptoPP::RSAFunction& clave, const void* bytes, size_t n, std::string_view firma)
{
    const CryptoPP::Integer& modulo = clave.GetModulus();
    if (firma.size() != modulo.ByteCount()) return false;
    const CryptoPP::Integer s(Bytes(firma.data()), firma.size());
    if (s >= modulo) return false;
    const CryptoPP::Integer m = clave.ApplyFunction(s);
    // The encoded message EM = maskedDB || H || 0xBC has emBits = modBits - 1 bits.
    const size_t em_bits = modulo.BitCount() - 1, em_len = (em_bits + 7) / 8;
    constexpr size_t h_len = CryptoPP::SHA256::DIGESTSIZE;
    if (m.ByteCount() > em_len || em_len < h_len + 2) return false;
    CryptoPP::SecByteBlock em(em_len);
    m.Encode(em, em_len);
    if (em[em_len - 1] != 0xBC) return false;
    const size_t db_len = em_len - h_len - 1;
    const CryptoPP::byte* h = em + db_len;
    const CryptoPP::byte bits_altos = static_cast<CryptoPP::byte>(0xFF << (8 - (8 * em_len - em_bits)));
    if (em[0] & bits_altos) return false;
    CryptoPP::SHA256 hash;
    CryptoPP::SecByteBlock db(em, db_len);
    CryptoPP::P1363_MGF1().GenerateAndMask(hash, db, db_len, h, h_len, true);
    db[0] &= static_cast<CryptoPP::byte>(~bits_altos);
    // DB = 00 ... 00 || 01 || salt
    size_t i = 0;
    while (i < db_len && db[i] == 0) i++;
    if (i == db_len || db[i] != 0x01) return false;
    CryptoPP::byte resumen[h_len], esperado[h_len];
    hash.CalculateDigest(resumen, Bytes(bytes), n);
    const CryptoPP::byte ceros[8] = {};
    hash.Update(ceros, sizeof ceros);
    hash.Update(resumen, h_len);
    hash.Update(db + i + 1, db_len - i - 1);
    hash.Final(esperado);
    return CryptoPP::VerifyBufsEqual(esperado, h, h_len);
}

} // namespace

TClausZarvo::TClausZarvo() = default;
TClausZarvo::~TClausZarvo() = default;

bool TClausZarvo::Verifica_Sello(int, const void*, size_t, std::string_view) const
{
    return false;
}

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
    // The key's algorithm identifier tells RSA from Ed25519: each decoder refuses the other.
    try {
        CryptoPP::RSA::PublicKey clave;
        CryptoPP::StringSource fuente(der, true);
        clave.BERDecode(fuente);
        if (clave.GetModulus().BitCount() < Bits_Minimos_Sello) {
            verificador_ = std::make_unique<Firma_RSA::Verifier>(clave);
        } else {
            pkcs1_ = std::make_unique<Sello_RSA_PKCS1::Verifier>(clave);
            rsa_ = std::make_unique<CryptoPP::RSAFunction>(clave);
        }
        return;
    } catch (const CryptoPP::Exception&) {
    }
    try {
        CryptoPP::StringSource fuente(der, true);
        ed25519_ = std::make_unique<CryptoPP::ed25519::Verifier>(fuente);
    } catch (const CryptoPP::Exception&) {
        error_ = DString("the PEM public key is damaged or neither an RSA nor an Ed25519 key: ") + fichero;
    }
}

TClausZarvo_Publica::~TClausZarvo_Publica() = default;

bool TClausZarvo_Publica::Verifica_Sello(int algoritmo, const void* bytes, size_t n,
                                         std::string_view firma) const
{
    try {
        switch (algoritmo) {
        case Sello_RSA_PSS_SHA256:
            return rsa_ && Verifica_PSS(*rsa_, bytes, n, firma);
        case Sello_RSA_PKCS1_SHA256:
        case Sello_Ed25519: {
            const CryptoPP::PK_Verifier* v = algoritmo == Sello_Ed25519 ? ed25519_.get() : pkcs1_.get();
            return v && firma.size() == v->SignatureLength() &&
                   v->VerifyMessage(Bytes(bytes), n, Bytes(firma.data()), firma.size());
        }
        default:
            return false;
        }
    } catch (const CryptoPP::Exception&) {
        return false;
    }
}
