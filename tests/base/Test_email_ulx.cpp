/*
 * Tests Envia_Email with a shell script in place of xdg-email, so no mail leaves the machine. The
 * fixture points PATH at a private folder, and Programa writes a script there that exits with the
 * given status. A test then calls Envia_Email and compares its error text or, through Argumentos,
 * the argument list that the script recorded.
 */
#include "base/Email_ulx.h"

#include "base/Dstring.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Puts a stand-in xdg-email first on PATH that records its arguments, one a line.
class Email : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("zarvo_email_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The folder replaces the whole PATH, so an installed xdg-email cannot be found; the
        // script therefore has to make do with shell builtins.
        setenv("PATH", dir_.c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", path_.c_str(), 1);
        fs::remove_all(dir_);
    }
    void Programa(int salida)
    {
        const fs::path p = dir_ / "xdg-email";
        std::ofstream(p) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                         << (dir_ / "args").string() << "\"\nexit " << salida << "\n";
        fs::permissions(p, fs::perms::owner_all);
    }
    std::string Argumentos()
    {
        std::stringstream s;
        s << std::ifstream(dir_ / "args").rdbuf();
        return s.str();
    }

    fs::path dir_;
    std::string path_;
};

} // namespace

TEST_F(Email, HandsMessageToMailProgramAsArguments)
{
    Programa(0);
    DString error;
    ASSERT_TRUE(Envia_Email("me@example.org", "Me", "friend@example.org", "ZarvoGPS Files",
                            "see $(HOME) `x`;", "/tmp/track one.igc", error))
        << error.c_str();
    // The sender's address and name do not reach the program, and the body arrives unexpanded, as
    // one argument.
    EXPECT_EQ(Argumentos(),
              "--utf8\n--subject\nZarvoGPS Files\n--body\nsee $(HOME) `x`;\n--attach\n/tmp/track "
              "one.igc\nfriend@example.org\n");

    // An empty recipient and a null body leave out their arguments altogether.
    ASSERT_TRUE(Envia_Email("", "", "", "ZarvoGPS Files", nullptr, "/tmp/a.igc", error));
    EXPECT_EQ(Argumentos(), "--utf8\n--subject\nZarvoGPS Files\n--attach\n/tmp/a.igc\n");
}

TEST_F(Email, Failures)
{
    DString error;
    EXPECT_FALSE(Envia_Email("", "", "x@example.org", "s", "", "", error));
    EXPECT_EQ(error, "Error: no mail program available (xdg-email)");

    Programa(4);
    EXPECT_FALSE(Envia_Email("", "", "x@example.org", "s", "", "", error));
    EXPECT_EQ(error, "Error in xdg-email 4");

    Programa(0);
    // The script would succeed here; the refusal comes from the leading dashes, which would turn
    // the recipient into an option.
    EXPECT_FALSE(Envia_Email("", "", "--attach=/etc/passwd", "s", "", "", error));
    EXPECT_EQ(error, "Error: invalid recipient address");
}
