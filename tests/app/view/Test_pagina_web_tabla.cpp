// The HTML table page: its head, the table started by the first row with widths as
// shares of the weights, blank and dropped cells, escaping, and its file.
#include "app/view/Pagina_web_tabla.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The head for the title "A&B list", whose ampersand must come out as &amp;. It is compared byte
// for byte, so a test that uses it must give its page that same title.
constexpr const char* Cabeza = "<html>\r\n<head>\r\n<meta name=\"GENERATOR\" content=\"ZarvoGPS\">\r\n"
                               "<meta charset=\"utf-8\">\r\n<title>A&amp;B list</title>\r\n</head>\r\n<body>\r\n";

// Counts the places where the text occurs. Each search resumes one character after the last hit,
// so overlapping occurrences would count separately.
size_t Cuenta(const std::string& t, const std::string& parte)
{
    size_t n = 0;
    for (size_t p = t.find(parte); p != std::string::npos; p = t.find(parte, p + 1)) n++;
    return n;
}

TEST(PaginaWebTabla, APageWithoutRowsHoldsOnlyItsHead)
{
    TPaginaWEBTabla p("A&B list");
    p.Anyade_Columna("Name", 3);
    EXPECT_EQ(p.Texto(), Cabeza);
}

// Weights are shares of their sum: 100, 50 and 50 add up to 200, which gives 50%, 25% and 25%,
// repeated in the cells of each row.
TEST(PaginaWebTabla, RowsFillMissingCellsDropExtraOnesAndStartTheTableOnce)
{
    TPaginaWEBTabla p("A&B list");
    p.Anyade_Columna("Name", 100);
    p.Anyade_Columna("Alt [m]", 50);
    p.Anyade_Columna("Note", 50);
    // Tabs split this row into four cells for three columns, so "extra" must vanish. The next row
    // has one cell, and its other two are filled with a bare &nbsp;.
    p.Anyade_Fila("A<B\t12\tx\textra");
    p.Anyade_Fila("only");
    const std::string t = p.Texto();
    const std::string esperado =
        std::string(Cabeza) + "<table border=\"1\" cellspacing=\"1\" width=\"100%\" id=\"AutoNumber1\">\r\n" +
        "<tr>\r\n   <td width=\"50%\">&nbsp;Name</td>\r\n   <td width=\"25%\">&nbsp;Alt [m]</td>\r\n"
        "   <td width=\"25%\">&nbsp;Note</td>\r\n</tr>\r\n"
        "<tr>\r\n   <td width=\"50%\">&nbsp;A&lt;B</td>\r\n   <td width=\"25%\">&nbsp;12</td>\r\n"
        "   <td width=\"25%\">&nbsp;x</td>\r\n</tr>\r\n"
        "<tr>\r\n   <td width=\"50%\">&nbsp;only</td>\r\n   <td width=\"25%\">&nbsp;</td>\r\n"
        "   <td width=\"25%\">&nbsp;</td>\r\n</tr>\r\n";
    EXPECT_EQ(t, esperado);
    EXPECT_EQ(Cuenta(t, "<table"), 1u);
}

// A weight sum of zero must not be divided by. The four cells are the two headings plus the two of
// the row.
TEST(PaginaWebTabla, WeightsThatSumToNothingGiveZeroWidths)
{
    TPaginaWEBTabla p("t");
    p.Anyade_Columna("a", 0);
    p.Anyade_Columna("b", 0);
    p.Anyade_Fila("1\t2");
    EXPECT_EQ(Cuenta(p.Texto(), "<td width=\"0%\">"), 4u);
}

TEST(PaginaWebTabla, TheSavedFileIsThePageAndParsesAsHtml)
{
    TPaginaWEBTabla p("A&B list");
    p.Anyade_Columna("Name", 1);
    p.Anyade_Fila("\"quoted\" & 'single'");
    const std::string fichero =
        (std::filesystem::temp_directory_path() / ("pagina_" + std::to_string(::getpid()) + ".html")).string();
    DString error;
    ASSERT_TRUE(p.Guarda(fichero.c_str(), error)) << error.c_str();
    std::ifstream f(fichero, std::ios::binary);
    std::stringstream leido;
    leido << f.rdbuf();
    EXPECT_EQ(leido.str(), p.Texto());
    EXPECT_NE(leido.str().find("&nbsp;&quot;quoted&quot; &amp; &#39;single&#39;</td>"), std::string::npos);
    // Needs xmllint on the path: the shell returns a non-zero status when the command is not
    // found, and the test then fails.
    EXPECT_EQ(std::system(("xmllint --html --noout " + fichero + " 2>/dev/null").c_str()), 0);
    std::filesystem::remove(fichero);
    // The folder does not exist, so the file cannot be created, and the error must name the path.
    EXPECT_FALSE(p.Guarda("/nonexistent/folder/x.html", error));
    EXPECT_NE(std::string(error.c_str()).find("/nonexistent/folder/x.html"), std::string::npos);
}

} // namespace
