#pragma once
// Key holders of the program's signatures: TClausZarvo keeps a signer and a verifier,
// each optional; TClausZarvo_IGC holds the RSA-1024 key of the IGC security record,
// kept in the PEM file named by the setting Tracks/IGC_Key_File; TClausZarvo_Publica
// holds a verifier only, from a PEM public key (downloaded files signed by their maker).

#include "base/Dstring.h"

#include <memory>

namespace CryptoPP {
class InvertibleRSAFunction;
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

    const CryptoPP::PK_Signer* Firmador() const { return firmador_.get(); }
    const CryptoPP::PK_Verifier* Verificador() const { return verificador_.get(); }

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
    // An RSA public key in a PEM file ("PUBLIC KEY", as openssl rsa -pubout writes
    // it); a file that cannot be used leaves no verifier, and Error says why.
    explicit TClausZarvo_Publica(const char* fichero);
    const DString& Error() const { return error_; }

private:
    DString error_;
};
