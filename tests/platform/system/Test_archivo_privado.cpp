/*
 * Tests the reading and making of a file whose content other users must not be able to read. The
 * fixture gives each test a fresh folder and a path in it, and a helper that writes the file with
 * a chosen mode. Reading tells apart a missing file, one read and one refused, while making a file
 * must end with the whole content under mode 0600 or with nothing.
 */
#include "platform/system/Archivo_privado.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::Crea_Archivo_Privado;
using platform::Lee_Archivo_Privado;
using platform::TLecturaPrivada;

namespace {

class ArchivoPrivado : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("privado_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "key.pem").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Put(const std::string& text, mode_t mode)
    {
        std::ofstream(path_, std::ios::binary) << text;
        ::chmod(path_.c_str(), mode);
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(ArchivoPrivado, ReadsOnlyWhatNoOtherUserMayRead)
{
    std::string text, error;
    EXPECT_EQ(Lee_Archivo_Privado(path_, text, error), TLecturaPrivada::No_Existe);
    // Write bits for others, as in 0620 and 0602, do not matter here; only their read bits lead to
    // refusal. The text is the same in each pass, so the result holds even where the earlier 0400
    // keeps an ordinary user from writing the file again.
    for (mode_t mode : {0600, 0400, 0700, 0620, 0602}) {
        // The length of 7 is given because the text holds a null byte, at which a plain C string
        // would end after "se".
        Put(std::string("se\0cret", 7), mode);
        EXPECT_EQ(Lee_Archivo_Privado(path_, text, error), TLecturaPrivada::Leido) << std::oct << mode;
        EXPECT_EQ(text, std::string("se\0cret", 7));
    }
    for (mode_t mode : {0640, 0604, 0644, 0666}) {
        Put("secret", mode);
        error.clear();
        EXPECT_EQ(Lee_Archivo_Privado(path_, text, error), TLecturaPrivada::Rechazado) << std::oct << mode;
        // The text from the earlier successful read must not survive a refusal.
        EXPECT_TRUE(text.empty());
        EXPECT_NE(error.find("may be read by its group or by others"), std::string::npos) << error;
        EXPECT_NE(error.find("chmod 600 " + path_), std::string::npos) << error;
    }
    EXPECT_EQ(Lee_Archivo_Privado(dir_.string(), text, error), TLecturaPrivada::Rechazado);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    // One byte over the limit is refused, not cut to size.
    Put(std::string(platform::Max_Archivo_Privado + 1, 'x'), 0600);
    EXPECT_EQ(Lee_Archivo_Privado(path_, text, error), TLecturaPrivada::Rechazado);
}

TEST_F(ArchivoPrivado, MakesTheFileWithMode0600WholeOrNotAtAll)
{
    // With an empty umask no bits are masked out, so 0600 has to come from the function itself.
    const mode_t umask_anterior = ::umask(0);
    // Starts as true so that the call is seen to set it to false.
    bool existe = true;
    std::string error;
    ASSERT_TRUE(Crea_Archivo_Privado(path_, "first", existe, error)) << error;
    ::umask(umask_anterior);
    EXPECT_FALSE(existe);
    struct stat st;
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // An existing file is kept as it is.
    EXPECT_FALSE(Crea_Archivo_Privado(path_, "second", existe, error));
    // This flag tells a file already there from other failures, such as the missing folder below,
    // where it is false.
    EXPECT_TRUE(existe);
    std::string text;
    ASSERT_EQ(Lee_Archivo_Privado(path_, text, error), TLecturaPrivada::Leido);
    EXPECT_EQ(text, "first");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "no temporary file left";

    EXPECT_FALSE(Crea_Archivo_Privado((dir_ / "missing" / "key.pem").string(), "x", existe, error));
    EXPECT_FALSE(existe);
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

} // namespace
