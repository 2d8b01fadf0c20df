/*
 * Exercises Ini_Lee and Ini_Escribe on real files, in a folder that is emptied before each test.
 * Put and Get move raw bytes, so line ends and untouched text can be compared exactly, while Read
 * and Write go through the code under test. Besides the text format, the tests cover what
 * surrounds the file: writers in several processes, symbolic links, permission bits, leftover
 * temporaries and paths that cannot be read.
 */
#include "platform/system/Ini_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using platform::Ini_Escribe;
using platform::Ini_Lee;

namespace {

class IniFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number and the test name together make the folder unique, so tests run in
        // parallel as separate processes do not share files.
        dir_ = fs::temp_directory_path() / ("ini_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "gps.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode keeps "\r\n" and "\n" as given. The unnamed stream closes at the end of the
    // statement, so the text is in the file before the next call reads it.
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
        // The marker tells a failed lookup apart from a key whose value is empty.
        return Ini_Lee(path_, section, key, v) ? v : "<missing>";
    }
    void Write(const char* section, const char* key, const char* value)
    {
        std::string error;
        // ASSERT_TRUE leaves only this helper when it fails; the calling test goes on.
        ASSERT_TRUE(Ini_Escribe(path_, section, key, value, error)) << error;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(IniFile, ReadsSectionsAndKeysIgnoringCaseAndBlanks)
{
    // The sample mixes a comment holding "=", blanks around a key and its value, a line without
    // "=" and a section without keys.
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
    // 12 is the length of "NUM_IDIOMA=1", so just that text is swapped and every other byte must
    // stay.
    expected.replace(expected.find("NUM_IDIOMA=1"), 12, "NUM_IDIOMA=2"); // the key keeps its spelling
    EXPECT_EQ(Get(), expected);

    // A new key goes after the last line of its section, before the blank line.
    Write("General", "Modo_Proto", "4");
    // The match starts at the line end of Path_EXE; two characters further is the start of the
    // blank line, where the new key has to appear.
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
    // No file exists yet, so this write creates it, and a new file gets "\r\n" line ends.
    Write("Debug", "BreakpointWarnings", "1002,3005,");
    EXPECT_EQ(Get(), "[Debug]\r\nBreakpointWarnings=1002,3005,\r\n");
    Put("[a]\nx=1\n");
    Write("a", "y", "2");
    // The added line takes over the "\n" ending already used in the file.
    EXPECT_EQ(Get(), "[a]\nx=1\ny=2\n");
}

TEST_F(IniFile, RejectsWhatWouldBreakTheFileAndLeavesItUnchanged)
{
    Put("[a]\r\nx=1\r\n");
    // A line break in a value would start a new line, which could even pass for a section header.
    // A "]" would close the header early, a "=" in a key would move the point where the value
    // starts, and a key like "[b]" would read as a section.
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
    // Root is not held back by the mode of a folder, so for root the failure comes from a folder
    // that does not exist.
    if (::geteuid() == 0) {
        std::string error;
        EXPECT_FALSE(Ini_Escribe((dir_ / "missing" / "gps.ini").string(), "a", "x", "1", error));
        EXPECT_NE(error.find("missing"), std::string::npos) << error;
        return;
    }
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(Ini_Escribe(path_, "a", "x", "1", error));
    // Write permission returns before TearDown, which needs it to delete entries of the folder.
    fs::permissions(dir_, fs::perms::owner_all);
}

TEST_F(IniFile, WritesThroughASymbolicLink)
{
    Put("[a]\r\nx=1\r\n");
    std::string link = (dir_ / "link.ini").string();
    fs::create_symlink(path_, link);
    std::string error;
    ASSERT_TRUE(Ini_Escribe(link, "a", "x", "2", error)) << error;
    // Replacing the link itself by a new file would leave the target at its old value; both the
    // link and the target are checked.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read("a", "x"), "2");
}

// Writers in several threads and several processes never lose each other's keys.
TEST_F(IniFile, ConcurrentWritersLoseNothing)
{
    // This makes 3 * 4 * 15 = 180 distinct keys, spread over the sections S0, S1 and S2 by k % 3,
    // so all writers compete for the same sections.
    constexpr int processes = 3, threads = 4, keys = 15;
    auto work = [&](int p) {
        std::vector<std::thread> ts;
        for (int t = 0; t < threads; t++)
            ts.emplace_back([&, t] {
                for (int k = 0; k < keys; k++) {
                    std::string error,
                        key = "k" + std::to_string(p) + "_" + std::to_string(t) + "_" + std::to_string(k);
                    // The result is not checked here, since a failure noted in a child process
                    // would not reach the parent's test report. A lost write shows up as a missing
                    // key in the final reads.
                    Ini_Escribe(path_, "S" + std::to_string(k % 3), key, std::to_string(k), error);
                }
            });
        for (auto& t : ts) t.join();
    };
    std::vector<pid_t> children;
    for (int p = 1; p < processes; p++) {
        // The children are forked before the parent starts its own threads, because fork copies
        // only the calling thread and a lock held by another one would stay locked in the child.
        pid_t pid = ::fork();
        // The child leaves through _exit, so it neither runs TearDown on the shared folder nor
        // goes on with the remaining tests.
        if (pid == 0) {
            work(p);
            ::_exit(0);
        }
        children.push_back(pid);
    }
    // The parent is writer 0 and works alongside its children; the reads wait until all of them
    // have ended.
    work(0);
    for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
    for (int p = 0; p < processes; p++)
        for (int t = 0; t < threads; t++)
            for (int k = 0; k < keys; k++) {
                std::string key = "k" + std::to_string(p) + "_" + std::to_string(t) + "_" + std::to_string(k);
                EXPECT_EQ(Read(("S" + std::to_string(k % 3)).c_str(), key.c_str()), std::to_string(k)) << key;
            }
}

TEST_F(IniFile, NewFileFollowsTheUmaskAndAReplacedOneKeepsItsMode)
{
    auto mode = [&] {
        struct stat st;
        // A file that cannot be examined gives -1, which equals no expected mode.
        return ::stat(path_.c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    // A new file starts from 0666 less the mask: 022 leaves 0644 and 077 leaves 0600.
    for (auto [umask, expected] : {std::pair{022, 0644}, {077, 0600}}) {
        fs::remove(path_);
        // The mask belongs to the whole process, so it is put back right after the write.
        const mode_t before = ::umask(umask);
        Write("a", "x", "1");
        ::umask(before);
        EXPECT_EQ(mode(), expected) << std::oct << umask;
    }
    ::chmod(path_.c_str(), 0640);
    Write("a", "x", "2");
    EXPECT_EQ(mode(), 0640);
}

TEST_F(IniFile, TemporariesOfDeadWritersAreRemovedAtTheNextWriteOrOpening)
{
    // A writer killed in the middle of a write, one still running, and other files.
    pid_t dead = ::fork();
    // This child ends at once and is waited for, which leaves a process number that no longer
    // belongs to a running process.
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // This child sleeps in pause until it is killed, so its number is that of a live process
    // during the write.
    pid_t alive = ::fork();
    if (alive == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string stale = path_ + ".tmp" + std::to_string(dead), running = path_ + ".tmp" + std::to_string(alive);
    // Two of the names must survive for their form: ".tmpx1" does not end in a plain process
    // number, and "other.ini.tmp1" belongs to another settings file.
    for (const std::string& p : {stale, running, path_ + ".tmpx1", (dir_ / "other.ini.tmp1").string()})
        std::ofstream(p) << "half";
    Write("a", "x", "1");
    ::kill(alive, SIGKILL);
    ::waitpid(alive, nullptr, 0);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(path_ + ".tmpx1"));
    EXPECT_TRUE(fs::exists(dir_ / "other.ini.tmp1"));
    // The settings remove them when they are opened, before any write.
    std::ofstream(stale) << "half";
    platform::Ini_Borra_Temporales(path_);
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(IniFile, FileThatCannotBeReadSaysWhyAndIsNotReplaced)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string error;
    };
    std::vector<Case> cases = {
        {"folder", [&] { fs::create_directory(path_); }, "cannot read " + path_ + ": it is a folder"},
        {"named pipe", [&] { ::mkfifo(path_.c_str(), 0600); }, "cannot read " + path_ + ": it is no plain file"},
        {"huge",
         [&] {
             Put("[a]\r\nx=1\r\n");
             // 64 << 20 is 67108864, so one byte more gives the 67108865 named in the expected
             // message and just passes the limit.
             fs::resize_file(path_, (64 << 20) + 1); // sparse: nothing of it is read
         },
         "cannot read " + path_ + ": it holds 67108865 bytes, more than a settings file may (64 MB)"},
    };
    if (::geteuid() != 0) // root reads a file of mode 000
        cases.push_back({"no permission",
                         [&] {
                             Put("[a]\r\nx=1\r\n");
                             fs::permissions(path_, fs::perms::none);
                         },
                         "cannot read " + path_ + ": Permission denied"});
    for (const Case& c : cases) {
        // remove_all clears whatever the previous case left at the path, be it a folder, a pipe or
        // a file.
        fs::remove_all(path_);
        c.make();
        // The old text in error must be overwritten by the reason, so a message left from before
        // cannot satisfy the check.
        std::string value, error = "stale";
        EXPECT_FALSE(Ini_Lee(path_, "a", "x", value, &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        // The size is taken before the write attempt and compared after it. Asking for it needs no
        // read permission on the file itself, so it also works in the case with mode 000.
        const auto size = fs::is_regular_file(path_) ? fs::file_size(path_) : 0;
        EXPECT_FALSE(Ini_Escribe(path_, "a", "x", "2", error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        if (fs::is_regular_file(path_)) {
            EXPECT_EQ(fs::file_size(path_), size) << c.what;
        }
    }
    // A missing file, section or key is no error.
    fs::remove_all(path_);
    std::string value, error;
    EXPECT_FALSE(Ini_Lee(path_, "a", "x", value, &error));
    // error starts empty here and has to stay so: false with an empty message means absent, false
    // with a text means unreadable.
    EXPECT_EQ(error, "");
}

} // namespace
