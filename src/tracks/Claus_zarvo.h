#pragma once
// Key holders of the program's signatures: TClausZarvo keeps a signer and a verifier,
// each optional; TClausZarvo_IGC holds the RSA-1024 key of the IGC security record,
// kept in the PEM file named by the setting Tracks/IGC_Key_File; TClausZarvo_Publica
// holds verifiers only, from a PEM public key (downloaded files signed by their maker).

#include "base/Dstring.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace CryptoPP {
class InvertibleRSAFunction;
class RSAFunction;
class PK_Signer;
class PK_Verifier;
} // namespace CryptoPP

// Warning code: the IGC key file exists but cannot be used.
constexpr int Aviso_Clave_IGC = 5001;

class TClausZarvo {
public:
    TClausZarvo();
    virtual ~TClausZarvo();
    TClausZarvo(const TClausZarvo&) = delete;
    TClausZarvo& operator=(const TClausZarvo&) = delete;

    // Algorithms of the versioned file trailer, as its algorithm byte names them.
    enum { Sello_RSA_PKCS1_SHA256 = 1, Sello_RSA_PSS_SHA256 = 2, Sello_Ed25519 = 3 };
    // RSA keys for the versioned trailer have at least this many bits.
    static constexpr unsigned Bits_Minimos_Sello = 2048;

    const CryptoPP::PK_Signer* Firmador() const { return firmador_.get(); }
    // The RSA/SHA-1 verifier of the plain signatures; none for a key that only
    // takes the versioned trailer.
    const CryptoPP::PK_Verifier* Verificador() const { return verificador_.get(); }
    // True when firma is a signature of the bytes under a versioned trailer's
    // algorithm; false when the key does not take that algorithm.
    virtual bool Verifica_Sello(int algoritmo, const void* bytes, size_t n, std::string_view firma) const;

protected:
    std::unique_ptr<CryptoPP::PK_Signer> firmador_;
    std::unique_ptr<CryptoPP::PK_Verifier> verificador_;
};

class TClausZarvo_IGC : public TClausZarvo {
public:
    // Bits of the key's modulus: the record's signatures are 128 bytes.
    static constexpr unsigned Bits_Clave = 1024;

    // Loads the key of the setting's file when there is one. A file that exists but
    // cannot be used (readable by others, damaged, not a 1024-bit RSA key) leaves
    // both objects out and is reported to the warnings sink.
    TClausZarvo_IGC();
    // The same with the key file given (a relative name lies in the settings folder).
    explicit TClausZarvo_IGC(const char* fichero);

    // Makes sure there is a signer before a signing: a missing key file is made
    // with a fresh key (mode 0600). False with the reason when there is no usable key.
    bool Prepara_Firma(DString& error);

    const DString& Fichero() const { return fichero_; }
    // Why the key file cannot be used; empty when the key was loaded or is missing.
    const DString& Error_Clave() const { return error_; }

    // The key file of the setting Tracks/IGC_Key_File, as a full path.
    static DString Fichero_Config();

private:
    // Reads the key file: true when it was loaded or does not exist (falta_ set);
    // otherwise error_ says why.
    bool Carga();
    void Pon_Clave(const CryptoPP::InvertibleRSAFunction& clave);
    void Texto_Clave_Inutil(DString& out) const;

    DString fichero_;
    DString error_;
    bool falta_ = false;
};

class TClausZarvo_Publica : public TClausZarvo {
public:
    // An RSA or Ed25519 public key in a PEM file ("PUBLIC KEY", as openssl pkey
    // -pubout writes it). An RSA key under Bits_Minimos_Sello bits verifies only the
    // plain RSA/SHA-1 signature; a longer one only the trailer's RSA/SHA-256 forms,
    // and an Ed25519 key only the trailer's Ed25519. A file that cannot be used
    // leaves no verifier, and Error says why.
    explicit TClausZarvo_Publica(const char* fichero);
    ~TClausZarvo_Publica() override;
    const DString& Error() const { return error_; }

    bool Verifica_Sello(int algoritmo, const void* bytes, size_t n, std::string_view firma) const override;

private:
    DString error_;
    // The RSA key of 2048 bits or more, and the verifiers of its PKCS #1 form and of an Ed25519 key.
    std::unique_ptr<CryptoPP::RSAFunction> rsa_;
    std::unique_ptr<CryptoPP::PK_Verifier> pkcs1_, ed25519_;
};
