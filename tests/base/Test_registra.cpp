/*
 * Writes entries through the log classes and compares the resulting bytes in the test home folder.
 * An entry is preceded by CR LF rather than followed by it, which explains the two extra bytes in
 * the size sums and the patterns searched for. The start and end marks depend on the life of the
 * log object, so tests that read the end line close an inner scope first. The rest covers rotation
 * into an OLD copy, reopening, the filter for repeated communication errors and writing from
 * several threads.
 */
#include "base/Registra.h"
#include "base/Warnings.h"

#include "Config_test_home.h"

#include <filesystem>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Registra : public Config_Test_Home {
protected:
    // Moves on by one character after a match, so matches may overlap. The thread test needs this,
    // as neighbouring entries share the CR LF between them.
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) n++;
        return n;
    }
};

TEST_F(Registra, RunShowsStartEntriesAndEnd)
{
    {
        TRegistra log("test.log");
        EXPECT_EQ(log.Nombre_Fichero().Std(), Path("test.log"));
        EXPECT_EQ(log.Nombre_Fichero_Old().Std(), Path("test.OLD"));
        log << "plain";
        log.Escribe("timed", true);
    }
    std::string text = Get("test.log");
    ASSERT_EQ(text.substr(0, 7), "\r\n*****");
    // 68 is the row of 64 asterisks with a CR LF on each side.
    EXPECT_EQ(text.substr(7, 68), "\r\n" + std::string(64, '*') + "\r\n");
    // start time, entries, timed end
    EXPECT_NE(text.find(" Start\r\n\r\nplain\r\n"), std::string::npos) << text;
    size_t timed = text.find("  timed");
    ASSERT_NE(timed, std::string::npos);
    EXPECT_EQ(text[timed - 19 - 1], '\n'); // "yyyy-mm-dd hh:mm:ss" before the two blanks
    // The date starts 19 characters before the blanks, so its fifth character, the first dash, is
    // at 19 - 4 = 15.
    EXPECT_EQ(text[timed - 15], '-');
    EXPECT_TRUE(text.ends_with("  fin\r\n")) << text;

    // A second run appends after the first.
    {
        TRegistra again("test.log");
    }
    std::string two = Get("test.log");
    EXPECT_EQ(two.substr(0, text.size()), text);
    EXPECT_EQ(Count(two, " Start\r\n"), 2u);
}

TEST_F(Registra, RotatesAfterTheEntryThatPassesTheSize)
{
    TRegistra log("rot.log");
    log << "x";
    // The mark takes 7 bytes and the entry "x" takes 3, so this is 10. The fill is 2 shorter than
    // the room left because its own CR LF counts too.
    long size = long(fs::file_size(Path("rot.log")));
    // This entry brings the file to exactly the limit: no rotation.
    std::string fill(size_t(TRegistra::Tam_Maximo - size - 2), 'a');
    log << fill.c_str();
    EXPECT_EQ(long(fs::file_size(Path("rot.log"))), TRegistra::Tam_Maximo);
    EXPECT_FALSE(fs::exists(Path("rot.OLD")));
    // One byte more rotates, and the old copy holds that entry.
    log << "b";
    // The 3 bytes over the limit are CR, LF and the "b".
    EXPECT_EQ(long(fs::file_size(Path("rot.OLD"))), TRegistra::Tam_Maximo + 3);
    EXPECT_TRUE(Get("rot.OLD").ends_with("\r\nb"));
    // After a rotation the new file holds a single blank, which the next entry replaces with the
    // start mark.
    EXPECT_EQ(Get("rot.log"), " ");
    log << "next";
    EXPECT_EQ(Get("rot.log"), "\r\n*****\r\nnext");

    // A second rotation replaces the old copy.
    log << std::string(size_t(TRegistra::Tam_Maximo), 'c').c_str();
    EXPECT_TRUE(Get("rot.OLD").starts_with("\r\n*****\r\nnext\r\nccc"));
}

TEST_F(Registra, LogThatCannotBeMovedAsideIsKeptWhole)
{
    // A folder that is not empty stands where the old copy should go, so the log cannot be renamed
    // onto it.
    fs::create_directories(Path("keep.OLD/inside"));
    TRegistra log("keep.log");
    std::string big(size_t(TRegistra::Tam_Maximo), 'k');
    log << big.c_str();
    log << "after";
    std::string text = Get("keep.log");
    EXPECT_NE(text.find(big), std::string::npos);
    EXPECT_TRUE(text.ends_with("\r\nafter"));
}

TEST_F(Registra, EntryWithLineFeedClosesTheFileAndTheNextAppends)
{
    TRegistra log("lf.log");
    log << "two\nlines";
    fs::remove(Path("lf.log")); // closed: the next entry starts a new file
    log << "after";
    EXPECT_EQ(Get("lf.log"), "\r\n*****\r\nafter");
}

TEST_F(Registra, EntriesAreLostQuietlyWhenTheFolderCannotBeMade)
{
    // The home is set below a regular file, where no folder can be created.
    Put("file", "");
    ::setenv("ZARVOGPS_HOME", Path("file/sub").c_str(), 1);
    TRegistra log("x.log");
    log << "nowhere";
    EXPECT_EQ(Get("file"), "");
}

TEST_F(Registra, CommErrorsAreFilteredAndCounted)
{
    TRegistraGPS log;
    // Creating the log makes it the current one, which is how Registra_Linea finds it further
    // down.
    EXPECT_EQ(Registro_Actual(), &log);
    const char* reports[][2] = {{"A", "1"}, {"A", "1"}, {"B", "2"}, {"A", "1"}};
    // Only a report equal to the one just before is dropped: the second A 1 disappears, but the
    // one after B 2 is written.
    for (auto& r : reports) log.Error_Comm(r[0], r[1]);
    for (int i = 0; i < 20; i++) log.Error_Comm("C", std::to_string(i).c_str());
    Registra_Linea("via current");
    std::string text = Get("zarvogps.log");
    EXPECT_NE(text.find("\r\nCOMM Error: A 1\r\nCOMM Error: B 2\r\nCOMM Error: A 1\r\nCOMM Error: C 0"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("COMM Error: C 14\r\n"), std::string::npos); // the 19th report
    EXPECT_EQ(text.find("COMM Error: C 15"), std::string::npos);
    EXPECT_NE(text.find("\r\nvia current"), std::string::npos);
    // The next storm is written again, its first report even when it repeats the last.
    log.Nueva_Tanda_Comm();
    // C 19 was also the last report before the new batch, where it was left out; now it is written
    // once and its repeat dropped.
    log.Error_Comm("C", "19");
    log.Error_Comm("C", "19");
    text = Get("zarvogps.log");
    EXPECT_NE(text.find("via current\r\nCOMM Error: C 19"), std::string::npos) << text;
    EXPECT_EQ(text.find("C 19\r\nCOMM Error: C 19"), std::string::npos);
}

TEST_F(Registra, EntriesOfThreadsNeverInterleave)
{
    {
        TRegistra log("threads.log");
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; t++)
            threads.emplace_back([&log, t] {
                std::string line(200, char('a' + t));
                for (int i = 0; i < 200; i++) log << line.c_str();
            });
        for (auto& t : threads) t.join();
    }
    // The log has been destroyed by now, so its end line supplies the CR LF that the pattern needs
    // after the last entry. All 800 entries of 202 bytes must sit in this one file to be counted.
    std::string text = Get("threads.log");
    for (int t = 0; t < 4; t++)
        EXPECT_EQ(Count(text, "\r\n" + std::string(200, char('a' + t)) + "\r\n"), 200u);
}

} // namespace
