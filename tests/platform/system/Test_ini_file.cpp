#include "platform/system/Ini_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::Ini_Escribe;
using platform::Ini_Lee;

namespace {

class IniFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("ini_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "gps.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Put(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    std::string Get() const
    {
        std::ifstream f(path_, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    std::string Read(const char* section, const char* key)
    {
        std::string v;
        return Ini_Lee(path_, section, key, v) ? v : "<missing>";
    }
    void Write(const char* section, const char* key, const char* value)
    {
        std::string error;
        ASSERT_TRUE(Ini_Escribe(path_, section, key, value, error)) << error;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(IniFile, ReadsSectionsAndKeysIgnoringCaseAndBlanks)
{
    Put("; comment=1\r\n[General]\r\n num_idioma = 3 \r\n;Datum=9\r\n[coordenadas]\r\nDatum=7\r\n"
        "Sistema\r\n[Empty]\r\n");
    EXPECT_EQ(Read("GENERAL", "NUM_IDIOMA"), "3");
    EXPECT_EQ(Read("Coordenadas", "datum"), "7");
    EXPECT_EQ(Read("General", "Datum"), "<missing>"); // a commented line is no key
    EXPECT_EQ(Read("Coordenadas", "Sistema"), "<missing>");
    EXPECT_EQ(Read("Empty", "x"), "<missing>");
    EXPECT_EQ(Read("Nowhere", "x"), "<missing>");
    fs::remove(path_);
    EXPECT_EQ(Read("General", "num_idioma"), "<missing>");
}

TEST_F(IniFile, WriteChangesOnlyItsLineAndKeepsTheRest)
{
    const std::string before = "; written by hand\r\n[FramePos]\r\nTForm1=1,2,3\r\n\r\n[General]\r\n"
                               "NUM_IDIOMA=1\r\nPath_EXE=\"c:\\x\"\r\n\r\n[Other]\r\nz=9\r\n";
    Put(before);
    Write("general", "num_idioma", "2");
    std::string expected = before;
    expected.replace(expected.find("NUM_IDIOMA=1"), 12, "NUM_IDIOMA=2"); // the key keeps its spelling
    EXPECT_EQ(Get(), expected);

    // A new key goes after the last line of its section, before the blank line.
    Write("General", "Modo_Proto", "4");
    expected.insert(expected.find("\r\n\r\n[Other]") + 2, "Modo_Proto=4\r\n");
    EXPECT_EQ(Get(), expected);

    // A new section is appended after a blank line.
    Write("Units", "Unidad_Area", "-1");
    EXPECT_EQ(Get(), expected + "\r\n[Units]\r\nUnidad_Area=-1\r\n");

    // Blanks around the names given do not count either.
    Write(" Units\t", " unidad_area ", "3");
    EXPECT_EQ(Read("\tunits", "Unidad_Area\t"), "3");
    EXPECT_EQ(Get(), expected + "\r\n[Units]\r\nUnidad_Area=3\r\n");
    EXPECT_EQ(Read("units", "unidad_area"), "3");
}

TEST_F(IniFile, CreatesTheFileAndKeepsLfLineEnds)
{
    Write("Debug", "BreakpointWarnings", "1002,3005,");
    EXPECT_EQ(Get(), "[Debug]\r\nBreakpointWarnings=1002,3005,\r\n");
    Put("[a]\nx=1\n");
    Write("a", "y", "2");
    EXPECT_EQ(Get(), "[a]\nx=1\ny=2\n");
}

TEST_F(IniFile, RejectsWhatWouldBreakTheFileAndLeavesItUnchanged)
{
    Put("[a]\r\nx=1\r\n");
    struct Case {
        const char *section, *key, *value;
    } cases[] = {{"a", "x", "two\r\nlines"}, {"a", "x", "lf\n[b]"}, {"a]", "x", "1"},  {"", "x", "1"},
                 {"a", "x=y", "1"},          {"a", "", "1"},        {"a", "[b]", "1"}, {"a", "k\n", "1"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Ini_Escribe(path_, c.section, c.key, c.value, error)) << c.section << "/" << c.key;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(Get(), "[a]\r\nx=1\r\n");
}

TEST_F(IniFile, UnwritableFolderIsReported)
{
    if (::geteuid() == 0) {
        std::string error;
        EXPECT_FALSE(Ini_Escribe((dir_ / "missing" / "gps.ini").string(), "a", "x", "1", error));
        EXPECT_NE(error.find("missing"), std::string::npos) << error;
        return;
    }
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(Ini_Escribe(path_, "a", "x", "1", error));
    fs::permissions(dir_, fs::perms::owner_all);
}

TEST_F(IniFile, WritesThroughASymbolicLink)
{
    Put("[a]\r\nx=1\r\n");
    std::string link = (dir_ / "link.ini").string();
    fs::create_symlink(path_, link);
    std::string error;
    ASSERT_TRUE(Ini_Escribe(link, "a", "x", "2", error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read("a", "x"), "2");
}

// Writers in several threads and several processes never lose each other's keys.
TEST_F(IniFile, ConcurrentWritersLoseNothing)
{
    constexpr int processes = 3, threads = 4, keys = 15;
    auto work = [&](int p) {
        std::vector<std::thread> ts;
        for (int t = 0; t < threads; t++)
            ts.emplace_back([&, t] {
                for (int k = 0; k < keys; k++) {
                    std::string error,
                        key = "k" + std::to_string(p) + "_" + std::to_string(t) + "_" + std::to_string(k);
                    Ini_Escribe(path_, "S" + std::to_string(k % 3), key, std::to_string(k), error);
                }
            });
        for (auto& t : ts) t.join();
    };
    std::vector<pid_t> children;
    for (int p = 1; p < processes; p++) {
        pid_t pid = ::fork();
        if (pid == 0) {
            work(p);
            ::_exit(0);
        }
        children.push_back(pid);
    }
    work(0);
    for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
    for (int p = 0; p < processes; p++)
        for (int t = 0; t < threads; t++)
            for (int k = 0; k < keys; k++) {
                std::string key = "k" + std::to_string(p) + "_" + std::to_string(t) + "_" + std::to_string(k);
                EXPECT_EQ(Read(("S" + std::to_string(k % 3)).c_str(), key.c_str()), std::to_string(k)) << key;
            }
}

} // namespace
