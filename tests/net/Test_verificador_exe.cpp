/*
 * Checks that Verifica_Instalador accepts a file when the signature at its end fits the body and
 * the public key, and refuses altered or mismatched ones. Two fixtures make real keys and
 * signatures with the openssl command in a temporary folder: VerificaInstalador for a bare SHA-1
 * signature, VerificaSello for a signature followed by a versioned trailer. The tests join body
 * and signature bytes, change a byte, a label or the key, write the result to disk and compare the
 * verdict.
 */
#include "net/Verificador_exe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Returns the whole file as bytes. A file that cannot be opened gives an empty string, so callers
// notice it by size or by a failed check.
std::string Lee(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Escribe(const fs::path& p, const std::string& datos)
{
    // The temporary stream closes at the end of the statement, so the bytes are on file before
    // openssl or the verifier opens it.
    std::ofstream(p, std::ios::binary) << datos;
}

// An installer signed as the maker signs it: openssl's SHA-1 signature with a
// 1024-bit RSA key appended to the body.
class VerificaInstalador : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test processes running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("zarvo_verifica_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        setenv("ZARVOGPS_HOME", dir_.c_str(), 1);
        std::string cuerpo;
        for (int i = 0; i < 5000; i++) cuerpo += char((i * 13 + 5) & 0xFF);
        Escribe(dir_ / "body", cuerpo);
        const std::string d = dir_.string();
        // The steps are chained with &&, so one that fails gives a nonzero status for the check
        // below.
        const std::string cmd = "cd '" + d + "' && openssl genrsa -out k.pem 1024 2>/dev/null && " +
                                "openssl rsa -in k.pem -pubout -out pub.pem 2>/dev/null && " +
                                "openssl dgst -sha1 -sign k.pem -out sig body && cat body sig > signed";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        firmado_ = Lee(dir_ / "signed");
        // A 1024-bit RSA signature is 128 bytes, so the signed file has 5000 + 128.
        ASSERT_EQ(firmado_.size(), cuerpo.size() + 128);
    }
    void TearDown() override { fs::remove_all(dir_); }

    bool Verifica(const std::string& contenido)
    {
        Escribe(dir_ / "test.bin", contenido);
        return Verifica_Instalador((dir_ / "test.bin").c_str(), (dir_ / "pub.pem").c_str());
    }

    fs::path dir_;
    std::string firmado_;
};

TEST_F(VerificaInstalador, OnlyTheUnchangedSignedFilePasses)
{
    EXPECT_TRUE(Verifica(firmado_));
    std::string cambiado = firmado_;
    cambiado[100] ^= 1;
    EXPECT_FALSE(Verifica(cambiado)) << "one flipped body byte";
    std::string otra_firma = firmado_;
    // The file keeps its length of 5128 bytes and its body; only the signature is overwritten.
    for (size_t i = otra_firma.size() - 128; i < otra_firma.size(); i++) otra_firma[i] = char(i);
    EXPECT_FALSE(Verifica(otra_firma)) << "replaced last 128 bytes";
    EXPECT_FALSE(Verifica(firmado_.substr(firmado_.size() - 128))) << "a signature alone, 128 bytes";
    EXPECT_FALSE(Verifica("")) << "an empty file";
    EXPECT_FALSE(Verifica_Instalador((dir_ / "missing.bin").c_str(), (dir_ / "pub.pem").c_str()));
    Escribe(dir_ / "signed.bin", firmado_);
    EXPECT_FALSE(Verifica_Instalador((dir_ / "signed.bin").c_str(), (dir_ / "missing.pem").c_str()))
        << "no key, no pass";
}

TEST_F(VerificaInstalador, TheProgramsOwnKeyRefusesAFileSignedByAnotherKey)
{
    Escribe(dir_ / "signed.bin", firmado_);
    // A missing key file also means refusal, so without this check the next expectation could hold
    // for the wrong reason.
    ASSERT_TRUE(fs::exists(Fichero_Clave_Actualizacion().c_str())) << Fichero_Clave_Actualizacion().c_str();
    EXPECT_FALSE(Verifica_Instalador((dir_ / "signed.bin").c_str()));
    // The same file passes with the key that signed it, which shows that the refusal above came
    // from the key and not from the file.
    EXPECT_TRUE(Verifica_Instalador((dir_ / "signed.bin").c_str(), (dir_ / "pub.pem").c_str()));
}

// Files signed with the versioned trailer by openssl's tools, with keys openssl makes:
// the body, the signature of the body, then algorithm, signature length, version, tag.
class VerificaSello : public ::testing::Test {
protected:
    // Runs once for all the tests of the class, because making RSA keys is slow; the tests only
    // read what it leaves.
    static void SetUpTestSuite()
    {
        dir_ = fs::temp_directory_path() / ("zarvo_sello_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        std::string cuerpo;
        for (int i = 0; i < 7000; i++) cuerpo += char((i * 31 + 7) & 0xFF);
        Escribe(dir_ / "body", cuerpo);
        // Each word group gives a file name and then the genpkey arguments, which set and shift
        // split apart. The exit 1 is needed because a for loop returns the status of its last
        // round, so an earlier failure would go unseen.
        const std::string cmd =
            "cd '" + dir_.string() + "' && for k in 'rsa2048 -algorithm RSA -pkeyopt rsa_keygen_bits:2048' " +
            "'rsa4096 -algorithm RSA -pkeyopt rsa_keygen_bits:4096' 'rsa1024 -algorithm RSA -pkeyopt " +
            "rsa_keygen_bits:1024' 'ed -algorithm ed25519'; do set -- $k; n=$1; shift; " +
            "openssl genpkey \"$@\" -out $n.key 2>/dev/null && openssl pkey -in $n.key -pubout -out $n.pub "
            "|| exit 1; done && " +
            "openssl dgst -sha256 -sign rsa2048.key -out rsa2048.pkcs1 body && " +
            "openssl dgst -sha256 -sign rsa2048.key -sigopt rsa_padding_mode:pss -sigopt "
            "rsa_pss_saltlen:digest " +
            "-out rsa2048.pss body && " +
            "openssl dgst -sha256 -sign rsa2048.key -sigopt rsa_padding_mode:pss -out rsa2048.pssmax body "
            "&& " +
            "openssl dgst -sha256 -sign rsa4096.key -out rsa4096.pkcs1 body && " +
            "openssl dgst -sha256 -sign rsa1024.key -out rsa1024.pkcs1 body && " +
            "openssl dgst -sha1 -sign rsa1024.key -out rsa1024.sha1 body && " +
            "openssl dgst -sha1 -sign rsa2048.key -out rsa2048.sha1 body && " +
            "openssl pkeyutl -sign -rawin -inkey ed.key -in body -out ed.sig";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        cuerpo_ = Lee(dir_ / "body");
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // The body with the signature file's bytes in a versioned trailer.
    static std::string Sellado(const std::string& firma, int algoritmo, int version = 2)
    {
        const std::string s = Lee(dir_ / firma);
        // The length is stored high byte first: 256 bytes for RSA 2048 become 01 00, and 64 for
        // Ed25519 become 00 40. The brace list keeps such zero bytes, where a C string would end
        // at them. With the 8-byte tag the trailer is 12 bytes.
        std::string pie{char(algoritmo), char(s.size() >> 8), char(s.size() & 0xFF), char(version)};
        return cuerpo_ + s + pie + "ZARVOSIG";
    }
    static bool Verifica(const std::string& contenido, const std::string& clave)
    {
        Escribe(dir_ / "test.bin", contenido);
        return Verifica_Instalador((dir_ / "test.bin").c_str(), (dir_ / clave).c_str());
    }

    static inline fs::path dir_;
    static inline std::string cuerpo_;
};

TEST_F(VerificaSello, OpensslSignaturesPassAndAnyChangedByteFails)
{
    // Algorithm 1 is RSA with PKCS #1 padding, 2 is RSA with PSS and 3 is Ed25519. The two PSS
    // signatures differ in how the salt length was chosen, yet both must pass under 2, as the
    // trailer has no field for it.
    const struct {
        const char* firma;
        int algoritmo;
        const char* clave;
    } casos[] = {{"rsa2048.pkcs1", 1, "rsa2048.pub"},
                 {"rsa2048.pss", 2, "rsa2048.pub"},
                 {"rsa2048.pssmax", 2, "rsa2048.pub"},
                 {"rsa4096.pkcs1", 1, "rsa4096.pub"},
                 {"ed.sig", 3, "ed.pub"}};
    for (const auto& c : casos) {
        const std::string sellado = Sellado(c.firma, c.algoritmo);
        EXPECT_TRUE(Verifica(sellado, c.clave)) << c.firma;
        // The changed bytes are the first and last of the 7000-byte body and the sixth of the
        // signature.
        for (size_t i : {size_t(0), cuerpo_.size() - 1, cuerpo_.size() + 5}) {
            std::string cambiado = sellado;
            cambiado[i] ^= 0x40;
            EXPECT_FALSE(Verifica(cambiado, c.clave)) << c.firma << " byte " << i << " changed";
        }
        // Dropping the body leaves signature and trailer intact but nothing signed before them.
        EXPECT_FALSE(Verifica(sellado.substr(cuerpo_.size()), c.clave)) << c.firma << " a trailer alone";
    }
}

TEST_F(VerificaSello, TheTrailerMustNameTheKeysAlgorithmAndVersion)
{
    // These signatures are genuine and pass under their right number and key in the test above, so
    // each refusal here comes from the mismatch alone.
    EXPECT_FALSE(Verifica(Sellado("rsa2048.pkcs1", 2), "rsa2048.pub")) << "PKCS #1 signature named PSS";
    EXPECT_FALSE(Verifica(Sellado("rsa2048.pss", 1), "rsa2048.pub")) << "PSS signature named PKCS #1";
    EXPECT_FALSE(Verifica(Sellado("ed.sig", 3), "rsa2048.pub")) << "Ed25519 signature, RSA key";
    EXPECT_FALSE(Verifica(Sellado("rsa2048.pkcs1", 1), "ed.pub")) << "RSA signature, Ed25519 key";
    EXPECT_FALSE(Verifica(Sellado("rsa2048.pkcs1", 1, 3), "rsa2048.pub")) << "an unknown version";
    EXPECT_FALSE(Verifica(Sellado("rsa2048.pkcs1", 9), "rsa2048.pub")) << "an unknown algorithm";
    std::string sin_etiqueta = Sellado("rsa2048.pkcs1", 1);
    // The tag is compared with case. Without it the file has no versioned trailer, and it must not
    // pass as a bare signature either.
    sin_etiqueta.back() = 'g';
    EXPECT_FALSE(Verifica(sin_etiqueta, "rsa2048.pub")) << "a changed tag";
}

TEST_F(VerificaSello, EachKeyTakesOnlyItsOwnTrailer)
{
    // A key under 2048 bits is refused for the versioned trailer, and keeps reading
    // the old one: the bare RSA/SHA-1 signature.
    EXPECT_FALSE(Verifica(Sellado("rsa1024.pkcs1", 1), "rsa1024.pub"));
    // The bare form has no trailer: body, then 128 signature bytes.
    EXPECT_TRUE(Verifica(cuerpo_ + Lee(dir_ / "rsa1024.sha1"), "rsa1024.pub"));
    // A new key never takes a bare signature, SHA-1 or not.
    EXPECT_FALSE(Verifica(cuerpo_ + Lee(dir_ / "rsa2048.sha1"), "rsa2048.pub"));
    // The same signature bytes pass with this key inside a trailer, so it is the missing trailer
    // that is refused.
    EXPECT_FALSE(Verifica(cuerpo_ + Lee(dir_ / "rsa2048.pkcs1"), "rsa2048.pub"));
    EXPECT_FALSE(Verifica(cuerpo_ + Lee(dir_ / "ed.sig"), "ed.pub"));
}

} // namespace
