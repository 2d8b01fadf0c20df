/*
 * Exercises the map catalogue from its SQLite rows to the files it brings to disk: choosing texts
 * by language, reading and saving entries, fetching icons, building download requests, turning RTF
 * into plain text, and making or checking entries for maintenance. Entries live in a
 * TListaMapaDownload, which takes them over as unique_ptr, and their modificado flag tells
 * Guarda_Proto what to write. Network access is replaced by a lambda, and files go into temporary
 * folders that vanish with each test.
 */
#include "net/Catalogo_prueba.h"
#include "coords/Datums.h"
#include "net/Descarga_plugin.h"
#include "net/Descargador_mapas.h"
#include "net/Lista_mapas_descargar.h"
#include "net/Mantenimiento_catalogo.h"
#include "net/Rtf_texto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

TEST(TextoIdioma, TheConfiguredLanguageElseLanguageZero)
{
    // A missing language falls back to number 0, and to an empty text if there is no 0 either.
    // Text without bars is returned whole. Of two entries with the same number the last one
    // counts, a part without = is skipped, and only the first = splits, so "1=a=b" gives "a=b".
    struct Caso {
        const char* texto;
        int idioma;
        const char* esperado;
    } casos[] = {
        {"|0=Maps|1=Mapas", 1, "Mapas"},
        {"|0=Maps|1=Mapas", 2, "Maps"},
        {"|1=Mapas", 2, ""},
        {"Plain text", 3, "Plain text"},
        {"|0=first|0=second|4=Karten", 8, "second"},
        {"|bare|1=uno", 0, ""},
        {"|1=a=b", 1, "a=b"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Texto_Idioma(c.texto, c.idioma).Std(), c.esperado) << c.texto << " " << c.idioma;
}

TEST(MapaDownload, DirectTextGivesItsKeysAndTheDefaultVersion)
{
    TMapaDownload m;
    // Blanks and tabs around keys and values are dropped, and the unknown key Other is passed over
    // without failing the read.
    EXPECT_TRUE(m.Lee_De_Texto(" Tipo = 2 |DLLDownload=\tZarvoPlugIn_X.so |DLLDownloadVersion=3|Other=9"));
    EXPECT_EQ(m.Tipo, 2);
    EXPECT_EQ(m.DLLDownload.Std(), "ZarvoPlugIn_X.so");
    EXPECT_EQ(m.DLLDownloadVersion, 3);
    // The text has no VersionZarvo, so the default stands; the second entry below gives 700, which
    // replaces it.
    EXPECT_EQ(m.VersionZarvo, 633);
    EXPECT_TRUE(m.DLLMap.Es_Vacia() && m.URLprivate.Es_Vacia() && m.DLLDownloadParam.Es_Vacia());
    EXPECT_EQ(m.DLLMapVersion, 0);
    TMapaDownload s;
    s.Lee_De_Texto("Tipo=1|URLprivate=ecwp://h/x.ecw|VersionZarvo=700");
    EXPECT_EQ(s.URLprivate.Std(), "ecwp://h/x.ecw");
    EXPECT_EQ(s.VersionZarvo, 700);
    for (int t : {4, 6}) {
        s.Tipo = t;
        EXPECT_FALSE(s.Es_Descargable());
    }
}

TEST(NombreCache, ServerNamesStayBareNamesOfTheCache)
{
    // What follows the last slash or backslash is kept, then characters such as blank, semicolon
    // and dollar are dropped: "a b;c$.png" becomes "abc.png". Dots, hyphens and underscores stay.
    // A name that ends in a slash or is only ".." gives an empty result.
    struct Caso {
        const char* nombre;
        const char* esperado;
    } casos[] = {
        {"http://h/icons/a.png", "a.png"},       {"..\\plugins\\x.dll", "x.dll"}, {"../x", "x"},
        {"http://h/..", ""},                      {"a b;c$.png", "abc.png"},       {"..", ""},
        {"http://h/dir/", ""},                    {"N42E001-v_2.zip", "N42E001-v_2.zip"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Nombre_Cache_Seguro(c.nombre).Std(), c.esperado) << c.nombre;
}

TEST(ListaMapaDownload, LoadsRowsMarksTheVisibleOnesAndWritesEditsBack)
{
    QTemporaryDir dir;
    const std::string db = dir.filePath("MapasDescargar.sqlite").toStdString();
    // Row 7 covers longitudes 1 to 2 and latitudes 42 to 43; row 8 covers 6 to 9 and 45 to 47. The
    // view further down is chosen against these corners.
    Crea_Tabla_Mapas(db, "INSERT INTO Mapas VALUES (7, 2, '|0=Pyrenees|1=Pirineo', 2.7, 'd', '|0=free', 'http://w/x.html',"
                      " '', 'h/i.png', '', 'P.so', 3, 'p', '', 0, 1, 633, 42.0, 1.0, 43.0, 2.0, 'L');"
                      "INSERT INTO Mapas VALUES (8, 4, 'Alps', 0.5, '', '', '', '', '', '', '', 0, '', '', 0, 0, 600,"
                      " 45.0, 6.0, 47.0, 9.0, '');");
    TListaMapaDownload lista;
    DString error;
    ASSERT_TRUE(lista.Carga(db.c_str(), error)) << error.c_str();
    ASSERT_EQ(lista.Num(), 2);
    // Picks language 1 in place. The name has that language, but the price has only number 0 and
    // falls back to "free".
    lista.Traduce(1);
    const TMapaDownload& p = lista[0];
    EXPECT_EQ(p.IdMapa, 7);
    EXPECT_EQ(p.Nombre.Std(), "Pirineo");
    EXPECT_EQ(p.Precio.Std(), "free");
    EXPECT_DOUBLE_EQ(p.Escala, 2.7);
    EXPECT_TRUE(p.Proto);
    EXPECT_EQ(p.DLLDownloadVersion, 3);
    EXPECT_EQ(p.LocalName.Std(), "L");
    TRectCoord vista;
    // The order is longitude, latitude, longitude, latitude. The view shares longitudes 1.5 to 2
    // and latitudes 42.5 to 43 with row 7; a partial overlap is enough to mark a map visible.
    vista.Set_Grados(1.5, 42.5, 3.0, 44.0);
    lista.Calcula_Visibles(vista);
    EXPECT_TRUE(lista[0].visible);
    EXPECT_FALSE(lista[1].visible) << "the Alps lie outside the view";

    // A new entry is appended; an entry whose row is gone keeps its mark.
    lista[0].Nombre = "Changed";
    lista[0].modificado = true;
    auto nueva = std::make_unique<TMapaDownload>();
    nueva->Tipo = 3;
    nueva->Nombre = "Own map";
    nueva->modificado = true;
    lista.Anyade(std::move(nueva));
    auto perdida = std::make_unique<TMapaDownload>();
    // No row has number 99, so there is nothing to update. Guarda_Proto still returns true, and
    // the flag that stays set is the only sign that this entry was not stored.
    perdida->IdMapa = 99;
    perdida->modificado = true;
    lista.Anyade(std::move(perdida));
    ASSERT_TRUE(lista.Guarda_Proto(db.c_str(), error)) << error.c_str();
    EXPECT_FALSE(lista[0].modificado);
    EXPECT_FALSE(lista[2].modificado);
    // The table numbers the new row itself, and the number is copied back into the entry, so a
    // later save can find its row.
    EXPECT_GT(lista[2].IdMapa, 8);
    EXPECT_TRUE(lista[3].modificado);
    // A second list reads the file afresh, so the checks see what was stored and not what the
    // first list holds. Three rows, not four: the entry numbered 99 was not inserted.
    TListaMapaDownload otra;
    ASSERT_TRUE(otra.Carga(db.c_str(), error));
    ASSERT_EQ(otra.Num(), 3);
    EXPECT_EQ(otra[0].Nombre.Std(), "Changed");
    EXPECT_EQ(otra[2].Nombre.Std(), "Own map");
    EXPECT_EQ(otra[2].Tipo, 3);
}

TEST(ListaMapaDownload, FailuresAreReportedAndKeepWhatWasRead)
{
    QTemporaryDir dir;
    TListaMapaDownload lista;
    DString error;
    EXPECT_FALSE(lista.Carga(dir.filePath("none.sqlite").toUtf8().constData(), error));
    EXPECT_EQ(error.Std(), "File Maps not found");
    const std::string otro = dir.filePath("other.sqlite").toStdString();
    // The file opens as a database but has no table Mapas, so the failure comes later than the one
    // for a file that does not exist and has another text.
    Crea_Tabla_Mapas(otro, "ALTER TABLE Mapas RENAME TO Otra;");
    error.Vacia();
    EXPECT_FALSE(lista.Carga(otro.c_str(), error));
    // rfind with position 0 tests only the start, because what follows the prefix is detail that
    // may vary.
    EXPECT_EQ(error.Std().rfind("Internal Error accesing MAPLIST Database: ", 0), 0u) << error.c_str();
    EXPECT_NE(error.Std().find("(Open)"), std::string::npos);
}

TEST(ListaMapaDownload, IconsAreFetchedOnceWithTheSchemeAddedAndBareNames)
{
    QTemporaryDir dir;
    TListaMapaDownload lista;
    // One address lacks its scheme, one holds backslashes and parent folders, and one leads to an
    // error page.
    for (const char* icono : {"h/icons/a.png", "http://h/..\\..\\evil.png", "http://h/missing.png"}) {
        auto m = std::make_unique<TMapaDownload>();
        m->URLicon = icono;
        lista.Anyade(std::move(m));
    }
    std::vector<std::string> pedidas;
    // Stands in for the network: it notes each address and writes a file. For "missing" it also
    // reports success but leaves an HTML page, so Carga_Iconos must look at the content to tell
    // that it is no icon.
    auto descarga = [&](const char* url, const char* fichero, const char*) {
        pedidas.push_back(url);
        if (std::string(url).find("missing") != std::string::npos) {
            std::ofstream(fichero) << "<!DOCTYPE html><title>404</title>";
            return true;
        }
        std::ofstream(fichero) << "png";
        return true;
    };
    // The test does not make this folder; that is left to Carga_Iconos.
    const QByteArray cache = dir.filePath("web").toUtf8();
    lista.Carga_Iconos(cache.constData(), descarga);
    ASSERT_EQ(pedidas.size(), 3u);
    EXPECT_EQ(pedidas[0], "http://h/icons/a.png");
    EXPECT_EQ(lista[0].icono.Std(), cache.toStdString() + "/a.png");
    EXPECT_EQ(lista[1].icono.Std(), cache.toStdString() + "/evil.png");
    EXPECT_TRUE(lista[2].icono.Es_Vacia()) << "an error page is no icon";
    EXPECT_FALSE(QFile::exists(dir.filePath("web/missing.png")));
    // Counts plain files directly in the outer folder, so the web folder inside it does not
    // disturb the check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0) << "nothing lands outside the cache";
    // Emptied so that the second round shows its own requests only. The error page was not kept,
    // so that address is asked for again.
    pedidas.clear();
    lista.Carga_Iconos(cache.constData(), descarga);
    EXPECT_EQ(pedidas, std::vector<std::string>{"http://h/missing.png"}) << "cached icons are not fetched again";
}

TEST(DescargadorNima, ZoneWidenedAndCutToWholeDegrees)
{
    // The far corner grows by half a degree, 2.9 to 3.4. The near corner loses half a degree and
    // goes down to a whole one: 2.3 to 1.8 to 1. Below zero a value that is already whole goes one
    // further: -1.5 to -2 to -3.
    struct Caso {
        double lon1, lat1, lon2, lat2, e_lon1, e_lat1, e_lon2, e_lat2;
    } casos[] = {
        {2.3, 41.2, 2.9, 41.8, 1, 40, 3.4, 42.3},
        {-1.5, 10, 0, 11, -3, 9, 0.5, 11.5},
        {-1.8, -0.2, 1, 1, -3, -1, 1.5, 1.5},
    };
    for (const Caso& c : casos) {
        // Zona_DTED changes its arguments in place, so it gets copies and the table row stays
        // intact for the messages.
        double a = c.lon1, b = c.lat1, d = c.lon2, e = c.lat2;
        TDescargador_Dem_Nima::Zona_DTED(a, b, d, e);
        EXPECT_DOUBLE_EQ(a, c.e_lon1) << c.lon1;
        EXPECT_DOUBLE_EQ(b, c.e_lat1) << c.lat1;
        EXPECT_DOUBLE_EQ(d, c.e_lon2);
        EXPECT_DOUBLE_EQ(e, c.e_lat2);
    }
}

TEST(DescargadorNima, QueryOrderAndServicePages)
{
    // The centre is the middle of the corners: (40 + 42.3) / 2 = 41.15 and (1 + 3.4) / 2 = 2.2.
    // Comparing the whole text also fixes the order of the fields. The name given is not used for
    // DTED, which sends its own outputfile; the CIB query below does use it.
    const std::string q = Consulta_NIMA("DTED", "D0", "NimaData3", 1, 40, 3.4, 42.3).Std();
    EXPECT_EQ(q, "inputpath=%2Fexport%2Fftp%2Fpub%2Fpioneer%2Fdted&product=DTED&data_level=D0&relfile_output=y"
                 "&centerlat=41.150000&centerlon=2.200000&compress_type=4&from_rast_roam=yes&enhntype=1"
                 "&rpfscale=10M&pngclass=+&pngrelease=+&outtype=19&nullvalue=-32767&outputfile=aaaaaaaa"
                 "&oldzoom=1&zoom=1&oldisize=301&imagex=301&imagey=301&top1=42.300000&left1=1.000000"
                 "&right1=3.400000&bottom1=40.000000&Import=Area+Download");
    const std::string otra = Consulta_NIMA("CIB", "L1", "NimaData3", 0, 0, 1, 1).Std();
    EXPECT_NE(otra.find("&exttype=1&intptype=1&product=CIB&data_level=L1"), std::string::npos);
    EXPECT_NE(otra.find("&outtype=5&nullvalue=-32767&outputfile=NimaData3&"), std::string::npos);

    EXPECT_EQ(Direccion_Espera("<meta content=\"1; url=http://n/poll?n=2\">").Std(), "http://n/poll?n=2");
    TPaginaLista l;
    // A page without the ready text gives false, which lets a caller tell "still waiting" from
    // "ready".
    EXPECT_FALSE(Lee_Pagina_Lista("Working...", l));
    ASSERT_TRUE(Lee_Pagina_Lista("Your file is now ready for download: <A Href=\"/f/N.zip\"> N.zip </a> (0.35)", l));
    EXPECT_EQ(l.enlace.Std(), "/f/N.zip");
    EXPECT_EQ(l.fichero.Std(), "N.zip");
    // The size in brackets is taken in millions of bytes: 0.35 * 1,000,000.
    EXPECT_EQ(l.tamano, 350000);
}

TEST(RtfTexto, PlainTextOfParagraphsEscapesAndHiddenGroups)
{
    // The font table, the colour table and the group marked \* must leave no text. The escape 'e1
    // is one Latin-1 byte that becomes the two UTF-8 bytes C3 A1. The blank that ends a control
    // word is swallowed, so no line starts with one.
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                            "{\\*\\generator Writer;}\\f0 Mapas de \\'e1reas\\par Line two\\tab x \\{y\\}\\line end}";
    EXPECT_EQ(Rtf_A_Texto(rtf), "Mapas de \xC3\xA1reas\nLine two\tx {y}\nend");
    EXPECT_EQ(Rtf_A_Texto("{\\rtf1 text\\'4"), "text") << "a cut escape ends the text";
}

// unrtf's text of a file, without its banner, as UTF-8 (it writes Latin-1).
bool Texto_Unrtf(const std::string& fichero, std::string& texto)
{
    // The path goes through the shell in single quotes, so it must not contain one itself.
    FILE* p = popen(("unrtf --text '" + fichero + "' 2>/dev/null").c_str(), "r");
    if (!p) return false;
    std::string latin;
    char b[4096];
    for (size_t n; (n = fread(b, 1, sizeof b, p)) > 0;) latin.append(b, n);
    // popen succeeds as soon as the shell starts, so a tool that is not installed shows only here,
    // as a non-zero exit status.
    if (pclose(p) != 0) return false;
    const size_t raya = latin.find("-----------------\n");
    if (raya == std::string::npos) return false;
    // The banner ends with a line of dashes. The search finds the end of that line, and the text
    // starts one character later.
    latin = latin.substr(latin.find('\n', raya) + 1);
    texto = QString::fromLatin1(latin.data(), int(latin.size())).toUtf8().toStdString();
    return true;
}

TEST(RtfTexto, ReadmeTextEqualsTheTextOfUnrtf)
{
    QTemporaryDir dir;
    const std::string f = dir.filePath("readme_en.rtf").toStdString();
    const std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\n"
                            "\\f0\\fs20 Mapas de \\'e1reas y pap\\'e9is\\par\n"
                            "Second line with \\{braces\\}\\par\n"
                            "Download the maps of your zone\\par\n}\n";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // other program reads it.
    std::ofstream(f) << rtf;
    std::string peer;
    if (!Texto_Unrtf(f, peer)) GTEST_SKIP() << "unrtf is not installed";
    std::string nuestro = Rtf_A_Texto(rtf);
    // unrtf ends the text with one line break more.
    while (!peer.empty() && peer.back() == '\n') peer.pop_back();
    while (!nuestro.empty() && nuestro.back() == '\n') nuestro.pop_back();
    EXPECT_EQ(nuestro, peer);
}

TEST(DescargaPlugIn, RequestBlockStatisticsAndFileMoves)
{
    TRectCoord zona;
    zona.Set_Grados(1.0, 40.0, 3.0, 42.0);
    const TDatosDownloadMap p = Peticion_Descarga(zona, 0, 5);
    EXPECT_EQ(p.size, 64);
    EXPECT_NEAR(p.lon_centro, 2.0, 1e-5);
    EXPECT_NEAR(p.lat_centro, 41.0, 1e-5);
    EXPECT_EQ(p.escala, 0.0) << "a direct download has no resolution";
    EXPECT_EQ(p.contador, 5);
    TMapaDownload m;
    m.IdMapa = 12;
    const std::string url = Url_Estadistica("http://s", "", m, zona, 1, "6.51").Std();
    // Compared exactly up to the corners; of those only the first longitude is looked for.
    EXPECT_EQ(url.substr(0, url.find("&rect=")), "http://s/download/plugins/stats.php?login=&mapa=12");
    EXPECT_NE(url.find("&lang=1&version=6.51"), std::string::npos);
    EXPECT_NE(url.find("&rect=1.000000,"), std::string::npos) << url;

    // The empty parts between two semicolons and after the last one give no names.
    EXPECT_EQ(Ficheros_PlugIn("a.bin;;b.hdr;"), (std::vector<std::string>{"a.bin", "b.hdr"}));
    std::vector<std::string> vacia;
    DString error;
    // With no files and no error text of its own, the answer fails with a default message.
    EXPECT_FALSE(Procesa_Respuesta_PlugIn(vacia, "", error));
    EXPECT_EQ(error.Std(), "No file was downloaded");

    QTemporaryDir origen, destino;
    std::vector<std::string> f = {origen.filePath("grid.bin").toStdString(), origen.filePath("grid.hdr").toStdString()};
    for (const std::string& s : f) std::ofstream(s) << s;
    const std::string elegido = destino.filePath("mine.bin").toStdString();
    // Each file takes the stem of the chosen name but keeps its own extension, so grid.hdr lands
    // beside mine.bin as mine.hdr. The list is rewritten with the new paths.
    Mueve_Ficheros(f, elegido.c_str());
    EXPECT_EQ(f, (std::vector<std::string>{elegido, destino.filePath("mine.hdr").toStdString()}));
    EXPECT_TRUE(QFile::exists(destino.filePath("mine.hdr")));
    EXPECT_FALSE(QFile::exists(origen.filePath("grid.bin")));
}

TEST(MantenimientoCatalogo, AnEntryTakesTheCornersAndScaleOfItsMapAndUnreadableMapsFail)
{
    // The four-point chart of UTM 31: 400 x 300 pixels of about 10 m.
    DString error;
    // The datum list is shared by the whole process and is read only if it is still empty.
    if (Lista_Datums().Num_Datums() == 0) {
        ASSERT_TRUE(Lista_Datums().Lee(error)) << error.c_str();
    }
    TMapaDownload m;
    ASSERT_TRUE(Calcula_Extremos_Mapa(ZARVO_SOURCE_DIR "/tests/maps/raster/data/ozi/cuatro_utm31.map", m, error))
        << error.c_str();
    EXPECT_TRUE(m.modificado);
    EXPECT_NEAR(m.Escala, 10.0, 0.3);
    EXPECT_LT(m.Lon1, m.Lon2);
    EXPECT_LT(m.Lat1, m.Lat2);
    // The chart is about 4 km wide and 3 km high, near 0.048 degrees of longitude and 0.027 of
    // latitude here, so the limits leave little room beyond its edges.
    for (double lon : {m.Lon1, m.Lon2}) EXPECT_TRUE(lon > 2.16 && lon < 2.216) << lon;
    for (double lat : {m.Lat1, m.Lat2}) EXPECT_TRUE(lat > 41.365 && lat < 41.40) << lat;

    TMapaDownload otro;
    EXPECT_FALSE(Calcula_Extremos_Mapa("/nonexistent/map.map", otro, error));
    // A failed read must leave the flag clear, or a later save would take the entry for an edited
    // one.
    EXPECT_FALSE(otro.modificado);
}

TEST(MantenimientoCatalogo, NewEntriesOfOwnMapsAndStreamsAndTheirAddresses)
{
    const auto propio = Entrada_Mapa_Propio("/maps/Europa.mpv", "http://server.example/files");
    EXPECT_EQ(propio->Tipo, 3);
    EXPECT_STREQ(propio->Nombre.c_str(), "Europa.mpv");
    EXPECT_STREQ(propio->DLLDownloadParam.c_str(), "Europa.mpv");
    // The scheme is cut from the server address; Carga_Iconos adds it again when it fetches the
    // icon.
    EXPECT_STREQ(propio->URLicon.c_str(), "server.example/files/download/plugins/vector.png");
    EXPECT_EQ(propio->Escala, 100);
    EXPECT_EQ(propio->VersionZarvo, 561);
    EXPECT_EQ(propio->IdMapa, -1);

    const auto flujo = Entrada_ECWP("ecwp://images.example/world.ecw", "http://server.example/files");
    EXPECT_EQ(flujo->Tipo, 1);
    EXPECT_STREQ(flujo->URLprivate.c_str(), "ecwp://images.example/world.ecw");
    EXPECT_STREQ(flujo->URLicon.c_str(), "server.example/files/download/plugins/ecw.png");
    EXPECT_STREQ(Direccion_ECWP(*flujo).c_str(), "ecwp://images.example/world.ecw");
    // The stream address is URL's, else URLprivate's; other addresses are none.
    TMapaDownload m;
    // URL is no ecwp address here, so the search goes on to URLprivate.
    m.URL = "http://a/b.html";
    m.URLprivate = "ecwp://c/d.ecw";
    EXPECT_STREQ(Direccion_ECWP(m).c_str(), "ecwp://c/d.ecw");
    m.URLprivate = "ftp://c/d.ecw";
    EXPECT_TRUE(Direccion_ECWP(m).Es_Vacia());
}

TEST(MantenimientoCatalogo, ThePlugInCheckReportsEachMissingLibraryOnce)
{
    TListaMapaDownload lista;
    auto m = std::make_unique<TMapaDownload>();
    // The first entry names the same library in both fields and may report it once only; the third
    // entry names none and adds nothing.
    m->DLLDownload = "ZarvoPlugIn_Falta.so";
    m->DLLMap = "ZarvoPlugIn_Falta.so";
    lista.Anyade(std::move(m));
    auto n = std::make_unique<TMapaDownload>();
    n->DLLMap = "ZarvoPlugIn_Otro.so";
    lista.Anyade(std::move(n));
    lista.Anyade(std::make_unique<TMapaDownload>());
    const std::string informe = Verifica_PlugIns(lista).c_str();
    EXPECT_EQ(informe.find("ZarvoPlugIn_Falta.so Error: "), 0u) << informe;
    // Searching from position 1 steps over the report found at 0, so a hit would be a second one.
    EXPECT_EQ(informe.find("ZarvoPlugIn_Falta.so", 1), std::string::npos) << "the same library once an entry";
    EXPECT_NE(informe.find("\r\nZarvoPlugIn_Otro.so Error: "), std::string::npos) << informe;
}

} // namespace
