/*
 * Tests how messages from the server become notices with links, and how links and page addresses
 * are judged before the program acts on them. Noticia_Version and Noticia_Broadcast read lines of
 * key=value into a TNoticia, whose lines the tests compare as one text. The other tests cover
 * links that carry a script, script files with a query, links for an outside program, pages
 * accepted by prefix or local path, and names for downloaded files.
 */
#include "net/Enlaces_web.h"
#include "net/Noticias_web.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives each line as "text -> link", or the text alone without a link, so one comparison covers
// number, order and content of the lines.
std::string Lineas(const TNoticia& n)
{
    std::string s;
    for (const TLineaNoticia& l : n.lineas) s += l.texto.Std() + (l.enlace.Es_Vacia() ? "" : " -> " + l.enlace.Std()) + "\n";
    return s;
}

TEST(NoticiaVersion, OnlyANewerVersionGivesTheNoticeWithItsLinks)
{
    TNoticia n;
    EXPECT_FALSE(Noticia_Version("RecentPCVersion=651\r\n", 651, n)) << "the same version";
    // Versions are compared with their decimals: 650.4 is below 651, while 651.6 further down is
    // above it.
    EXPECT_FALSE(Noticia_Version("RecentPCVersion=650.4\r\n", 651, n)) << "an older one";
    EXPECT_FALSE(Noticia_Version("VersionMessage=hi\r\n", 651, n)) << "no version";
    EXPECT_FALSE(Noticia_Version("", 651, n));
    ASSERT_TRUE(Noticia_Version("AlarmMessage=\r\nRecentPCVersion=651.6\r\nVersionMessage=Faster maps\r\n"
                                "PCDownloadURL=https://dl.example/zarvo-652.bin\r\nWebRecentNews=https://n.example/\r\n",
                                651, n));
    EXPECT_EQ(n.titulo.Std(), "New Version!");
    EXPECT_EQ(n.duracion_s, 20);
    EXPECT_EQ(Lineas(n), "Opciones -> vmaq://ZarvoGPS.Exec(501);\nFaster maps\n"
                         "Download New Version -> vrlk://https://dl.example/zarvo-652.bin\n"
                         "See new features -> https://n.example/\n");
    EXPECT_TRUE(n.lineas[0].derecha);
    // Addresses other than web ones give no link.
    ASSERT_TRUE(Noticia_Version("RecentPCVersion=700\r\nPCDownloadURL=file:///etc/passwd\r\n", 651, n));
    // The file address drops the whole download line. The same notice object is used again, and
    // the lines of the earlier call must be gone.
    EXPECT_EQ(Lineas(n), "Opciones -> vmaq://ZarvoGPS.Exec(501);\n");
}

TEST(NoticiaBroadcast, TheChannelGoesIntoTheLinkOnlyWhenItIsAPlainName)
{
    TNoticia n;
    EXPECT_FALSE(Noticia_Broadcast("Canal=abc\r\n", n));
    // An empty message counts as none, even with a channel given.
    EXPECT_FALSE(Noticia_Broadcast("BroadMsg=\r\nCanal=abc\r\n", n));
    ASSERT_TRUE(Noticia_Broadcast("BroadMsg=Cup final live\r\nCanal=cup-2026_a\r\nIcono=live.ico\r\n", n));
    EXPECT_EQ(n.titulo.Std(), "Broadcast Starts!");
    EXPECT_EQ(n.duracion_s, 200);
    EXPECT_EQ(Lineas(n), "Opciones -> vmaq://ZarvoGPS.Exec(501);\nCup final live\n"
                         "Start Broadcast view -> vmaq://ZarvoGPS.Exec(258,\"cup-2026_a\");\n");
    // The channel is placed between quotes inside a script. A quote, blank, semicolon or non-ASCII
    // letter therefore removes the link line, while the message itself is still shown.
    for (const char* canal : {"a\");ZarvoGPS.Exec(503);(\"", "a b", "x;y", "é"}) {
        ASSERT_TRUE(Noticia_Broadcast((std::string("BroadMsg=m\r\nCanal=") + canal + "\r\n").c_str(), n));
        EXPECT_EQ(Lineas(n), "Opciones -> vmaq://ZarvoGPS.Exec(501);\nm\n") << canal;
    }
    ASSERT_TRUE(Noticia_Broadcast("BroadMsg=m\r\n", n));
    // Without a channel the link stays, but calls Exec without the second argument.
    EXPECT_EQ(n.lineas.back().enlace.Std(), "vmaq://ZarvoGPS.Exec(258);");
}

TEST(EnlacesWeb, ProgramLinksGiveTheirScriptDecoded)
{
    // The scheme matches in either case and escapes are decoded. An & becomes the semicolon
    // between statements, so a=%22x%20y%22%26b=1 gives two assignments. A cut escape such as %2
    // stays as it is.
    const struct {
        const char* enlace;
        const char* script;
    } casos[] = {
        {"vmaq://ZarvoGPS.Exec(258);/", "ZarvoGPS.Exec(258);"},
        {"VMAQ://ZarvoGPS.Exec(258);", "ZarvoGPS.Exec(258);"},
        {"vmaq://a=%22x%20y%22%26b=1/", "a=\"x y\";b=1"},
        {"vmaq://s=%2F%41%3d", "s=/A="},
        {"vmaq://x%2", "x%2"},
        {"vmaq://a/", "a/"},
    };
    for (const auto& c : casos) {
        DString s;
        ASSERT_TRUE(Script_De_Enlace(c.enlace, s)) << c.enlace;
        EXPECT_EQ(s.Std(), c.script) << c.enlace;
    }
    DString s;
    // The scheme counts only at the start of the address.
    EXPECT_FALSE(Script_De_Enlace("http://vmaq://x", s));
    EXPECT_TRUE(Es_Enlace_Cierre("vmaq://ZarvoGPS.CloseWeb()"));
    EXPECT_FALSE(Es_Enlace_Cierre("vmaq://ZarvoGPS.Exec(1);"));
}

TEST(EnlacesWeb, ScriptFilesTheirQueryAndLocalNames)
{
    DString f, q;
    Separa_Consulta("file:///tmp/track.vmq?x=3&y=%22a%22", f, q);
    EXPECT_EQ(f.Std(), "file:///tmp/track.vmq");
    EXPECT_EQ(q.Std(), "x=3&y=%22a%22");
    EXPECT_TRUE(Es_Fichero_Script(f.c_str()));
    EXPECT_TRUE(Es_Fichero_Script("http://h/a.ZARVOSCRIPT"));
    // The ending is looked for in the path, not in the host name.
    EXPECT_FALSE(Es_Fichero_Script("http://h.vmq/page"));
    // The query turns into assignments that can stand in front of the script: & becomes a
    // semicolon, %22 a quote, and a semicolon with a line break closes it. An empty query adds
    // nothing.
    EXPECT_EQ(Prefijo_Consulta(q.c_str()).Std(), "x=3;y=\"a\";\r\n");
    EXPECT_EQ(Prefijo_Consulta("").Std(), "");
    EXPECT_EQ(Fichero_Local("file:///tmp/my%20flight.vmq").Std(), "/tmp/my flight.vmq");
    EXPECT_EQ(Fichero_Local("/tmp/a.vmq").Std(), "/tmp/a.vmq");
    EXPECT_EQ(Fichero_Local("http://h/a.vmq").Std(), "");
}

TEST(EnlacesWeb, MarkedLinksGoOutsideUnlessTheyNameAProgram)
{
    DString c;
    ASSERT_TRUE(Abrir_Fuera("http://h.example/doc/x.pdf?ZarvoOpenExternaly=1", c));
    // Only the marker is cut out; the question mark before it remains.
    EXPECT_EQ(c.Std(), "http://h.example/doc/x.pdf?");
    // The .exe is in a later parameter and not in the path, and still keeps the link inside.
    EXPECT_FALSE(Abrir_Fuera("http://h.example/setup?ZarvoOpenExternaly=1&f=a.exe", c));
    EXPECT_FALSE(Abrir_Fuera("file:///x.pdf?ZarvoOpenExternaly=1", c));
    EXPECT_FALSE(Abrir_Fuera("http://h.example/x.pdf", c));
}

TEST(EnlacesWeb, TrustedPagesAndDownloadNames)
{
    const auto prefijos = Prefijos_Confiables(" https://a.example ; http://127.0.0.1:8000/web/;");
    // Blanks around each part are trimmed, and the empty part after the last semicolon is not
    // counted.
    ASSERT_EQ(prefijos.size(), 2u);
    EXPECT_TRUE(Pagina_Confiable("https://a.example/start", prefijos, {}));
    EXPECT_FALSE(Pagina_Confiable("https://a.example.evil.test/", prefijos, {})) << "a bare host is closed by /";
    EXPECT_TRUE(Pagina_Confiable("http://127.0.0.1:8000/web/p.html", prefijos, {}));
    EXPECT_FALSE(Pagina_Confiable("http://127.0.0.1:8000/other/p.html", prefijos, {}));
    EXPECT_FALSE(Pagina_Confiable("", prefijos, {}));

    // Local pages: those of the trusted folders and the files named, however the
    // address spells them; not any page on the disk.
    const fs::path raiz = fs::temp_directory_path() / ("zarvo_paginas_" + std::to_string(::getpid()));
    fs::create_directories(raiz / "programa/web");
    fs::create_directories(raiz / "descarga");
    // Leads from the accepted folder to one outside it, for the case below where the written path
    // looks right but the real place does not.
    fs::create_directory_symlink(raiz / "descarga", raiz / "programa/web/enlace");
    // A folder ends with a slash and a single file does not. That is why programaX does not pass
    // for programa, nor track.html for track.htm.
    const std::vector<std::string> locales = {(raiz / "programa").string() + "/", (raiz / "track.htm").string()};
    const std::string r = "file://" + raiz.string();
    // The address is reduced to its real place before it is compared: escapes, parent folders and
    // symbolic links are followed. The pages themselves are never created, only their folders, so
    // the verdict does not need an existing file.
    const struct {
        std::string pagina;
        bool confiable;
    } casos[] = {
        {r + "/programa/web/index.html", true},
        {"file://localhost" + raiz.string() + "/programa/web/a%20b.html", true},
        {r + "/track.htm", true},
        {r + "/descarga/page.html", false},
        {r + "/programa/../descarga/page.html", false},
        {r + "/programa/web/enlace/page.html", false},
        {r + "/programaX/page.html", false},
        {r + "/track.html", false},
        {"file:relative.html", false},
    };
    for (const auto& c : casos) EXPECT_EQ(Pagina_Confiable(c.pagina.c_str(), prefijos, locales), c.confiable) << c.pagina;
    // Comes after the loop, since the symbolic link has to exist while the addresses are judged.
    fs::remove_all(raiz);
    EXPECT_EQ(Nombre_Descarga_Seguro("../../x.gpx").Std(), "x.gpx");
    EXPECT_EQ(Nombre_Descarga_Seguro("..\\..\\y.vmq").Std(), "y.vmq");
    EXPECT_EQ(Nombre_Descarga_Seguro("..").Std(), "");
    // A line break inside makes the name empty as a whole; it is not just taken out.
    EXPECT_EQ(Nombre_Descarga_Seguro("a\nb").Std(), "");
}

} // namespace
