#include "net/Verificador_exe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Lee(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Escribe(const fs::path& p, const std::string& datos)
{
    std::ofstream(p, std::ios::binary) << datos;
}

// An installer signed as the maker signs it: openssl's SHA-1 signature with a
// 1024-bit RSA key appended to the body.
class VerificaInstalador : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("zarvo_verifica_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        setenv("ZARVOGPS_HOME", dir_.c_str(), 1);
        std::string cuerpo;
        for (int i = 0; i < 5000; i++) cuerpo += char((i * 13 + 5) & 0xFF);
        Escribe(dir_ / "body", cuerpo);
        const std::string d = dir_.string();
        const std::string cmd = "cd '" + d + "' && openssl genrsa -out k.pem 1024 2>/dev/null && " +
                                "openssl rsa -in k.pem -pubout -out pub.pem 2>/dev/null && " +
                                "openssl dgst -sha1 -sign k.pem -out sig body && cat body sig > signed";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        firmado_ = Lee(dir_ / "signed");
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
    ASSERT_TRUE(fs::exists(Fichero_Clave_Actualizacion().c_str())) << Fichero_Clave_Actualizacion().c_str();
    EXPECT_FALSE(Verifica_Instalador((dir_ / "signed.bin").c_str()));
    EXPECT_TRUE(Verifica_Instalador((dir_ / "signed.bin").c_str(), (dir_ / "pub.pem").c_str()));
}

} // namespace
