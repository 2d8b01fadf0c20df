/*
 * Checks that a text sealed with a key file opens again with that same file and with no other. The
 * tests never write a key themselves: the first sealing with a path creates the file there, and
 * its size and mode are examined afterwards. Each test starts with an emptied folder and so with a
 * new key.
 */
#include "platform/system/Proteccion_datos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::Desprotege_Datos;
using platform::Protege_Datos;

namespace {

class ProteccionDatos : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("prot_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        key_ = (dir_ / "user.key").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Seal(const std::string& plain, const std::string& key)
    {
        std::string out, error;
        // EXPECT_TRUE is needed because the ASSERT macros return without a value and do not
        // compile in a function that returns a string.
        EXPECT_TRUE(Protege_Datos(key, plain, out, error)) << error;
        return out;
    }

    fs::path dir_;
    std::string key_;
};

TEST_F(ProteccionDatos, SealsAndOpensWithThePrivateKeyOfTheUser)
{
    for (std::string plain : {"", "hunter2", "p\xC3\xA1ss, with \"all\" kinds; of=text"}) {
        std::string sealed = Seal(plain, key_), again = Seal(plain, key_);
        EXPECT_TRUE(platform::Es_Texto_Protegido(sealed));
        EXPECT_NE(sealed, again); // a fresh nonce each time
        if (!plain.empty()) {
            EXPECT_EQ(sealed.find(plain), std::string::npos);
        }
        // Without line breaks, "=", ";" or brackets the sealed text fits on one line of an ini
        // file.
        EXPECT_EQ(sealed.find_first_of("\r\n=;[]"), std::string::npos);
        std::string opened, error;
        ASSERT_TRUE(Desprotege_Datos(key_, sealed, opened, error)) << error;
        EXPECT_EQ(opened, plain);
    }
    struct stat st;
    ASSERT_EQ(::stat(key_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

TEST_F(ProteccionDatos, RefusesChangedTextsOtherKeysAndSharedKeyFiles)
{
    std::string sealed = Seal("secret", key_);
    std::string changed = sealed;
    // The new character differs from the old one in every case: an 'A' becomes 'B', anything else
    // becomes 'A'.
    changed[changed.size() - 3] = changed[changed.size() - 3] == 'A' ? 'B' : 'A';
    std::string other_key = (dir_ / "other.key").string();
    // Sealing creates the second key file, so its case fails for a wrong key and not for a missing
    // one.
    Seal("x", other_key);
    struct Case {
        std::string text, key;
    } cases[] = {
        {changed, key_}, {sealed, other_key}, {"PROT1:00", key_}, {"PROT1:zz", key_}, {"plain", key_}};
    for (const Case& c : cases) {
        std::string plain = "unchanged", error;
        EXPECT_FALSE(Desprotege_Datos(c.key, c.text, plain, error)) << c.text;
        // A failed opening leaves the caller's text as it was.
        EXPECT_EQ(plain, "unchanged");
        EXPECT_FALSE(error.empty());
    }

    // A key that others may read is not used.
    ::chmod(key_.c_str(), 0644);
    std::string out, error;
    EXPECT_FALSE(Protege_Datos(key_, "x", out, error));
    EXPECT_NE(error.find("private"), std::string::npos) << error;
    std::string plain;
    EXPECT_FALSE(Desprotege_Datos(key_, sealed, plain, error));
}

} // namespace
