/*
 * Checks the WMS client from reading a server's capabilities to the layer files it writes and the
 * requests built from them. Documents are put together as strings, written to a folder made for
 * the test, parsed by TWms, and the result is compared field by field or byte by byte. Most tests
 * need no network; the WmsServidor ones start a local Python server and run the whole preparation
 * against it. The fixture swaps two pieces of global state, the temporary folder setting and the
 * user message handler, and TearDown must put both back.
 */
#include "maps/raster/Wms.h"

#include "app/view/Servicio_mapas_raster.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Interfaz_usuario.h"
#include "base/Proceso_prueba.h"
#include "common/Visor_sin_ventana.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/net/Transferencia_red.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// At namespace level because the handler is a plain function with no object to write to. SetUp
// empties it, and a test that loops over cases has to empty it again for each case.
std::vector<std::string> Mensajes;

void Anota_Mensaje(const char* texto, const char*, TIconoMensaje)
{
    Mensajes.push_back(texto);
}

// Binary mode keeps the \r\n line ends, which the file comparisons spell out. A file that cannot
// be opened reads as an empty string, so a missing file shows up as a failed comparison.
std::string Lee(const std::string& ruta)
{
    std::ifstream in(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A 1.1.1 document with one server layer of the given XML under a top layer.
std::string Capacidades(const std::string& capas, const std::string& formatos = "<Format>image/png</Format>",
                        const char* version = "1.1.1")
{
    // The DOCTYPE carries an internal subset, with a '>' inside its brackets before the root
    // element. Every document built here therefore also requires the reader to get past it.
    return std::string("<?xml version=\"1.0\"?>\n<!DOCTYPE WMT_MS_Capabilities SYSTEM \"x.dtd\" [ <!ELEMENT V EMPTY> ]>\n"
                       "<WMT_MS_Capabilities version=\"") +
           version + "\"><Capability><Request><GetMap>" + formatos +
           "</GetMap></Request><Layer><Title>top</Title>" + capas + "</Layer></Capability></WMT_MS_Capabilities>\n";
}

// The order is west, south, east, north. The values are texts and not numbers so that a test can
// also pass a word such as "west".
std::string Caja(const char* o, const char* s, const char* e, const char* n)
{
    return std::string("<LatLonBoundingBox minx=\"") + o + "\" miny=\"" + s + "\" maxx=\"" + e + "\" maxy=\"" + n +
           "\"/>";
}

class Wms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep the folders of test processes running at the same
        // time apart.
        carpeta_ = fs::temp_directory_path() /
                   ("zarvo_wms_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(carpeta_);
        // The old setting is kept before it is overwritten, since TearDown has no other source for
        // it. The folder is created first, so the setting never names one that does not exist yet.
        temporal_ = Config_Base().Temporal.Valor();
        Config_Base().Temporal = carpeta_.c_str();
        Mensajes.clear();
        Instala_Mensaje_Usuario(Anota_Mensaje);
    }
    void TearDown() override
    {
        Instala_Mensaje_Usuario(nullptr);
        Config_Base().Temporal = temporal_.c_str();
        // Removed last, after the setting has stopped pointing to it. Whatever a test or the
        // client left inside goes with it.
        fs::remove_all(carpeta_);
    }
    std::string Fichero(const std::string& texto)
    {
        const std::string p = (carpeta_ / "caps.xml").string();
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before the path is returned. Each call in a test overwrites
        // the same caps.xml.
        std::ofstream(p, std::ios::binary) << texto;
        return p;
    }
    // The names and boxes that the client reads from a document.
    std::vector<std::string> Lee_Capas(TWms& wms, const std::string& texto)
    {
        DString error;
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function that returns
        // void. After a failure the list is still returned and the caller's comparison fails too.
        EXPECT_TRUE(wms.Lee_Capacidades(Fichero(texto).c_str(), error)) << error.c_str();
        std::vector<std::string> r;
        // Num() is the bound after the last index and Primero() the first index, the convention of
        // the other collections used in these tests.
        for (int i = wms.Primero(); i < wms.Num(); i++)
            r.push_back(wms[i].Nombre.Std() + " " + wms[i].Min_X.Std() + " " + wms[i].Min_Y.Std() + " " +
                        wms[i].Max_X.Std() + " " + wms[i].Max_Y.Std());
        return r;
    }
    // Counts the direct entries only; a subfolder counts as one, whatever it holds.
    size_t Entradas(const fs::path& p) const
    {
        return size_t(std::distance(fs::directory_iterator(p), fs::directory_iterator()));
    }

    fs::path carpeta_;
    DString temporal_;
};

TEST_F(Wms, LayersAreTheNamedChildrenOfTheTopLayerWithAGeographicBox)
{
    const std::string capas =
        "<Layer><Name>plain</Name>" + Caja("-10", "30", "10", "50") +
        "</Layer>"
        // Only boxes in other systems, then the last EPSG:4326 box wins.
        "<Layer><Name>boxes</Name><BoundingBox SRS=\"EPSG:4326\" minx=\"0\" miny=\"1\" maxx=\"2\" maxy=\"3\"/>"
        "<BoundingBox SRS=\"EPSG:32631\" minx=\"0\" miny=\"0\" maxx=\"9\" maxy=\"9\"/>"
        "<BoundingBox SRS=\"EPSG:4326\" minx=\"-5\" miny=\"35\" maxx=\"5\" maxy=\"45\"/></Layer>"
        "<Layer><Name>utm</Name><BoundingBox SRS=\"EPSG:32631\" minx=\"0\" miny=\"0\" maxx=\"9\" maxy=\"9\"/></Layer>"
        // A group offers itself, not the layer inside it.
        "<Layer><Name>group</Name>" +
        Caja("-10", "30", "0", "40") + "<Layer><Name>deep</Name>" + Caja("-8", "32", "-2", "38") +
        "</Layer></Layer>"
        // A group without a name lends it neither the name nor the box of its child.
        "<Layer><Title>unnamed</Title><Layer><Name>deeper</Name>" +
        Caja("1", "2", "3", "4") +
        "</Layer></Layer>"
        // Boxes that could not be requested.
        "<Layer><Name>words</Name>" +
        Caja("west", "30", "10", "50") + "</Layer><Layer><Name>turned</Name>" + Caja("10", "30", "-10", "50") +
        "</Layer>";
    TWms wms;
    // Of the seven children of the top layer three remain. "utm" has no EPSG:4326 box, the
    // untitled name of "unnamed" leaves nothing to request, "words" has a west that is no number,
    // and "turned" has its west, 10, beyond its east, -10. The top layer itself has only a title,
    // so it is missing as well. "boxes" shows -5 35 5 45 and not the earlier 0 1 2 3.
    EXPECT_EQ(Lee_Capas(wms, Capacidades(capas)),
              (std::vector<std::string>{"plain -10 30 10 50", "boxes -5 35 5 45", "group -10 30 0 40"}));
    EXPECT_EQ(wms.Version(), "1.1.1");
}

TEST_F(Wms, ANamedTopLayerComesFirst)
{
    const std::string texto = "<WMT_MS_Capabilities version=\"1.1.0\"><Capability><Request><GetMap>"
                              "<Format>image/png</Format></GetMap></Request><Layer><Name>all</Name>" +
                              Caja("-180", "-90", "180", "90") + "<Layer><Name>one</Name>" +
                              Caja("0", "0", "1", "1") + "</Layer></Layer></Capability></WMT_MS_Capabilities>";
    TWms wms;
    // The top layer is listed because it has both a name and a box, unlike the "top" of
    // Capacidades. Its child follows as an entry of its own. Version 1.1.0 and a document without
    // a DOCTYPE are accepted.
    EXPECT_EQ(Lee_Capas(wms, texto), (std::vector<std::string>{"all -180 -90 180 90", "one 0 0 1 1"}));
}

TEST_F(Wms, UnreadableCapabilitiesSayWhy)
{
    const std::string capa = "<Layer><Name>a</Name>" + Caja("0", "0", "1", "1") + "</Layer>";
    const struct {
        std::string texto;
        // The index of the expected text in IdiomaMapas. The cases give 224 for a document cut
        // short, 225 for no version, 226 for no formats or a GetMap outside Request, 229 for only
        // GIF and TIFF, 230 for version 1.3.0 and 227 when no layer can be used.
        int linea;
    } casos[] = {
        {"<WMT_MS_Capabilities version=\"1.1.1\"><Capability>", 224},
        {"<WMT_MS_Capabilities><Capability/></WMT_MS_Capabilities>", 225},
        {Capacidades(capa, ""), 226},
        {"<WMT_MS_Capabilities version=\"1.1.1\"><Capability><GetMap><Format>image/png</Format></GetMap>"
         "</Capability></WMT_MS_Capabilities>",
         226},
        {Capacidades(capa, "<Format>image/gif</Format><Format>image/tiff</Format>"), 229},
        {Capacidades(capa, "<Format>image/png</Format>", "1.3.0"), 230},
        {Capacidades("<Layer><Name>utm</Name><BoundingBox SRS=\"EPSG:32631\" minx=\"0\" miny=\"0\" maxx=\"9\" "
                     "maxy=\"9\"/></Layer>"),
         227},
    };
    for (const auto& c : casos) {
        TWms wms;
        DString error;
        EXPECT_FALSE(wms.Lee_Capacidades(Fichero(c.texto).c_str(), error)) << c.texto;
        DString esperado(IdiomaMapas.Texto(c.linea));
        // Text 230 has a place for the server's version, so it must be filled in before comparing.
        if (c.linea == 230) esperado.Formatea(IdiomaMapas.Texto(230), "1.3.0");
        // Only the start is compared, over the length of the expected text, so the client may add
        // detail after it.
        EXPECT_EQ(error.Std().substr(0, size_t(esperado.Longitud())), esperado.Std()) << c.texto;
    }
}

// The calibration file and the layer files of a hostile server's texts: line ends
// and quotes dropped, names encoded in the request and reduced in the file name.
TEST_F(Wms, LayerFilesHoldTheRequestAndTheServerTextsCannotAddKeys)
{
    // Once its entities are decoded, the first name holds quotes, a path, a line end and then what
    // looks like a second WEB key. The later comparisons show it staying inside the value of
    // PARAMS.
    const std::string capas = "<Layer><Name>a b&amp;c/../\"x\"&#13;&#10;WEB=http://evil/</Name>" +
                              Caja("-10", "30", "10", "50") + "</Layer><Layer><Name>roads</Name>" +
                              Caja("-5", "35", "5", "45") + "</Layer>";
    TWms wms;
    DString error;
    ASSERT_TRUE(wms.Lee_Capacidades(
        Fichero(Capacidades(capas, "<Format>image/png</Format><Format>image/jpeg</Format>")).c_str(), error))
        << error.c_str();
    // Nothing is requested in this test, so no server has to listen there. The address already has
    // a query, so the parameters that follow are joined with '&'.
    wms.Pon_URL("http://127.0.0.1:1/cgi?map=x.map");
    // A style chosen for a layer is encoded as its name is.
    wms[1].Estilos.Anyadir(DString("dark red"));
    // Selects the style just added; the document declares none for this layer. It appears later as
    // STYLES=dark%20red, while layer 0, with no choice made, gets an empty STYLES.
    wms[1].Indice_Estilo = 0;
    const std::string imp = (carpeta_ / "Wms.imp").string();
    ASSERT_TRUE(wms.Graba_IMP(imp.c_str(), error)) << error.c_str();

    // The layer files go to the client's own folder.
    const std::string dir = wms.Carpeta().Std();
    EXPECT_EQ(fs::path(dir).parent_path(), carpeta_);
    EXPECT_EQ(Lee(imp), "ZarvoGPS MAP File\r\n<Header>\r\nVersion=1\r\nProjection=1,Lat/Long,\r\nCoordinates=1\r\n"
                        "Datum=WGS 84\r\n</Header>\r\n<RizirOraLayers>\r\n<HLayer File=\"" +
                            dir + "/0_a_b_c____xWEB_http___evil_.cwms\"/>\r\n<HLayer File=\"" + dir +
                            "/1_roads.cwms\"/>\r\n</RizirOraLayers>\r\n");
    // In the request the space, '&' and '=' are encoded while '/' and ':' stay. JPEG is chosen
    // although PNG is listed first, and it appears twice, as image/jpeg for the server and as JPG
    // under the file's own key. LAT1 and LON1 are the south and west edges, LAT2 and LON2 the
    // north and east ones.
    EXPECT_EQ(Lee(dir + "/0_a_b_c____xWEB_http___evil_.cwms"),
              "VERSION=1.0\r\n"
              "WEB=http://127.0.0.1:1/cgi?map=x.map&Request=GetMap&VERSION=1.1.1&SRS=EPSG:4326&SERVICE=WMS\r\n"
              "PARAMS=&LAYERS=a%20b%26c/../xWEB%3Dhttp://evil/&FORMAT=image/jpeg&STYLES=\r\n"
              "LAT1=30\r\nLON1=-10\r\nLAT2=50\r\nLON2=10\r\nDXM=0\r\nDYM=0\r\nCACHEDX=520\r\nCACHEDY=520\r\n"
              "FORMAT=JPG\r\nDATUM=WGS 84\r\nSCALE=1\r\n");

    // What the map plug-in reads back, and the tile it asks for.
    TCapaWms c;
    std::string motivo;
    ASSERT_TRUE(Lee_Capa_Wms((dir + "/1_roads.cwms").c_str(), c, motivo)) << motivo;
    EXPECT_EQ(c.Formato, "JPG");
    EXPECT_EQ(c.Cache_Dx, 520);
    // A tile covers 520 pixels of 0.01 degrees, 5.2 degrees a side. Column 1 counts from the west
    // edge, -5 + 5.2 = 0.2, up to 5.4. Row 2 counts down from the north edge, 45 - 10.4 = 34.6, to
    // 29.4. The box is not clipped to the layer, whose south is 35.
    EXPECT_EQ(Peticion_Tesela(c, 0.01, 1, 2),
              "http://127.0.0.1:1/cgi?map=x.map&Request=GetMap&VERSION=1.1.1&SRS=EPSG:4326&SERVICE=WMS"
              "&LAYERS=roads&FORMAT=image/jpeg&STYLES=dark%20red&BBOX=0.2,29.4,5.4,34.6&WIDTH=520&HEIGHT=520");
}

TEST_F(Wms, RequestsJoinTheServerAddress)
{
    // The separator depends on how the address ends: '?' is added when there is no query, '&' when
    // one is open, and nothing after a final '?' or '&'. Blanks and line ends around the address
    // are dropped first.
    const struct {
        const char* url;
        const char* peticion;
    } casos[] = {
        {"http://h/wms", "http://h/wms?request=GetCapabilities&SERVICE=WMS&VERSION=1.1.1"},
        {"http://h/wms?", "http://h/wms?request=GetCapabilities&SERVICE=WMS&VERSION=1.1.1"},
        {"http://h/cgi?map=a", "http://h/cgi?map=a&request=GetCapabilities&SERVICE=WMS&VERSION=1.1.1"},
        {" http://h/cgi?map=a&\r\n", "http://h/cgi?map=a&request=GetCapabilities&SERVICE=WMS&VERSION=1.1.1"},
    };
    for (const auto& c : casos) {
        TWms wms;
        wms.Pon_URL(c.url);
        EXPECT_EQ(wms.Peticion_Capacidades(), c.peticion) << c.url;
    }
    // The second argument names characters to leave alone besides letters, digits and "-._~".
    // Other characters are encoded byte by byte, so the two bytes of the accented letter give
    // %C3%A9.
    EXPECT_EQ(platform::Codifica_Porcentaje("Az09-._~:/ &=?#%\"\xC3\xA9", ":/"),
              "Az09-._~:/%20%26%3D%3F%23%25%22%C3%A9");
}

TEST_F(Wms, LayerFileKeysAreCheckedOneByOne)
{
    // Has no DATUM key, so the check on Datum below shows the default. The cases that follow
    // change one thing in this text, which must itself stay readable for their failures to mean
    // anything.
    const std::string bueno = "VERSION=1.0\r\nWEB=http://h/w?Request=GetMap\r\nPARAMS=&LAYERS=a\r\nLAT1=30\r\n"
                              "LON1=-10\r\nLAT2=50\r\nLON2=10\r\nCACHEDX=256\r\nCACHEDY=128\r\nFORMAT=PNG\r\n";
    TCapaWms c;
    std::string error;
    // An unknown key, a bare \n as line end and an empty line are all accepted.
    ASSERT_TRUE(Lee_Claves_Wms(bueno + "NEWKEY=1\n\n", c, error)) << error;
    EXPECT_EQ(c.Web, "http://h/w?Request=GetMap");
    EXPECT_EQ(c.Datum, "WGS 84");
    EXPECT_EQ(c.Lon1, -10);
    EXPECT_EQ(c.Lat2, 50);
    EXPECT_EQ(c.Cache_Dy, 128);
    // PARAMS is appended to WEB as it stands, which is why its value starts with '&'. The box goes
    // west, south, east, north.
    EXPECT_EQ(Peticion_GetMap(c, -10, 30, 10, 50, 400, 300),
              "http://h/w?Request=GetMap&LAYERS=a&BBOX=-10,30,10,50&WIDTH=400&HEIGHT=300");

    // Works on a copy, so the cases do not add up. The text to replace must occur in bueno:
    // otherwise find gives npos and replace throws.
    const auto cambia = [&](const std::string& de, const std::string& a) {
        std::string t = bueno;
        t.replace(t.find(de), de.size(), a);
        return t;
    };
    const std::string malos[] = {
        bueno + "WEB=http://evil/\r\n",         // a second address
        cambia("VERSION=1.0", "VERSION=2.0"),   // a later file form
        cambia("WEB=http:", "WEB=file:"),       // not a web address
        cambia("LAT1=30\r\n", ""),              // a corner missing
        cambia("LAT1=30", "LAT1=30x"),          // not a number
        cambia("LAT1=30", "LAT1=60"),           // corners in the wrong order
        cambia("LON2=10", "LON2=nan"),          // not finite
        cambia("CACHEDX=256", "CACHEDX=0"),     // no tile
        cambia("CACHEDX=256", "CACHEDX=100000"), // a tile too large to ask for
        cambia("CACHEDY=128", "CACHEDY=12.5"),  // not whole
        cambia("FORMAT=PNG", "FORMAT=GIF"),     // no reader
        cambia("PARAMS=&LAYERS=a", "PARAMS"),   // not KEY=VALUE
    };
    for (const std::string& t : malos) {
        // Emptied each time so that the message checked below comes from this call and not from
        // the case before.
        error.clear();
        EXPECT_FALSE(Lee_Claves_Wms(t, c, error)) << t;
        EXPECT_FALSE(error.empty()) << t;
    }
}

TEST(WmsRespuesta, AnAnswerThatIsNoImageGivesItsText)
{
    const std::string largo(300, 'x');
    // The accented letter takes bytes 200 and 201, so a cut after 200 bytes would fall inside it.
    // The expected text keeps it whole and drops the z.
    const std::string utf8 = std::string(199, 'a') + "\xc3\xa9z";
    // Tags are removed, runs of blanks and line ends shrink to one space, and a tag that never
    // closes takes the rest with it. The literal with \x01 is split in two because the escape
    // would otherwise swallow the "e" of "end" as a hexadecimal digit.
    const struct {
        std::string cuerpo, texto;
    } casos[] = {
        {"<?xml version=\"1.0\"?>\n<ServiceExceptionReport>\n  <ServiceException code=\"X\">Layer\r\n"
         "\tnot  here</ServiceException>\n</ServiceExceptionReport>",
         "Layer not here"},
        {"plain <b>text</b>\x01" "end", "plain text end"},
        {"<unclosed tag and more", ""},
        {largo, std::string(200, 'x')},
        // The cut never splits a character of UTF-8.
        {utf8, std::string(199, 'a') + "\xc3\xa9"},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(Texto_Respuesta_Wms(c.cuerpo), c.texto) << c.cuerpo;
}

TEST_F(Wms, AnEmptyAddressFailsBeforeAnyRequest)
{
    TWms wms;
    TStringNomFitx imp;
    DString error;
    // An address of blanks counts as empty. The empty folder name and the count of 0 entries show
    // that it is refused before the client creates anything on disk.
    EXPECT_FALSE(wms.Prepara_Mapa("  ", imp, error));
    EXPECT_EQ(error, IdiomaMapas.Texto(223));
    EXPECT_TRUE(wms.Carpeta().Es_Vacia());
    EXPECT_EQ(Entradas(carpeta_), 0u);
}

// Against the test server: the whole sequence in a viewer.
class WmsServidor : public Wms {
protected:
    static void SetUpTestSuite()
    {
        // Keeps a proxy set in the environment from taking the requests to 127.0.0.1. It holds for
        // the whole process, so once per suite is enough.
        setenv("no_proxy", "*", 1);
        Instala_Mapas_Raster();
    }
    void Arranca(bool solo_130)
    {
        std::vector<std::string> args = {"/usr/bin/python3",
                                         std::string(ZARVO_SOURCE_DIR) + "/tests/maps/raster/Servidor_wms_prueba.py",
                                         "--log", (carpeta_ / "log.txt").string()};
        if (solo_130) args.push_back("--only-130");
        // On a second call the new server is started before the assignment destroys the previous
        // one, so for a moment both exist. The port is therefore not fixed here but read from the
        // first line the server prints.
        servidor_ = std::make_unique<Proceso_Prueba>(args);
        ASSERT_FALSE(servidor_->primera_linea.empty()) << "the WMS test server did not start";
        url_ = "http://127.0.0.1:" + servidor_->primera_linea + "/wms";
    }
    void TearDown() override
    {
        // The server goes before the base class deletes the folder, since its log file is in
        // there.
        servidor_.reset();
        Wms::TearDown();
    }
    std::unique_ptr<Proceso_Prueba> servidor_;
    std::string url_;
};

TEST_F(WmsServidor, FilesLiveInAPrivateFolderThatGoesWithTheClient)
{
    Arranca(false);
    TStringNomFitx carpeta;
    {
        // The inner scope ends the client's life before the folder is looked for again; the name
        // is kept outside it for that check.
        TWms wms;
        TStringNomFitx imp;
        DString error;
        ASSERT_TRUE(wms.Prepara_Mapa(url_.c_str(), imp, error)) << error.c_str();
        carpeta = wms.Carpeta();
        EXPECT_EQ(imp.Directorio(), carpeta);
        struct stat st;
        ASSERT_EQ(::stat(carpeta.c_str(), &st), 0);
        // The mask leaves out the file type bits that st_mode also holds. Only the owner may list,
        // read or write the folder.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // The calibration file and one file per layer; the capabilities are gone.
        EXPECT_EQ(Entradas(carpeta.c_str()), 4u);
        EXPECT_EQ(wms.Num(), 3);
    }
    EXPECT_FALSE(fs::exists(carpeta.c_str()));
    // One line in the log means that preparing the map asks for the capabilities alone; no image
    // is fetched at this stage.
    EXPECT_EQ(Lee((carpeta_ / "log.txt").string()), "/wms?request=GetCapabilities&SERVICE=WMS&VERSION=1.1.1\n");
}

TEST_F(WmsServidor, AFailedOpenIsReportedAndANewServerOpensNothing)
{
    for (const bool solo_130 : {false, true}) {
        Arranca(solo_130);
        // SetUp empties the list once per test, not per pass, and the count of one below is meant
        // for this pass.
        Mensajes.clear();
        TVisorSinVentana visor;
        TWms wms;
        // Without the layer reader the chart cannot open; a 1.3.0 server stops earlier.
        EXPECT_FALSE(wms.Crea_Mapa(url_.c_str(), &visor)) << solo_130;
        // Passes with no chart at all or with only the blank new one, so a failed open may not
        // leave a chart behind.
        EXPECT_FALSE(visor.Cjto_Charts->Hay_Charts() && !visor.Cjto_Charts->Solo_Chart_Nuevo());
        ASSERT_EQ(Mensajes.size(), 1u);
        DString esperado;
        if (solo_130)
            esperado.Formatea(IdiomaMapas.Texto(230), "1.3.0");
        else
            esperado.Formatea(IdiomaMapas.Texto(231), url_.c_str());
        EXPECT_EQ(Mensajes[0], esperado.Std());
        // This is the viewer's own list, apart from the user messages above. It gets an entry only
        // when the viewer was asked to open the chart, which the 1.3.0 case never reaches.
        EXPECT_EQ(visor.Mensajes.size(), solo_130 ? 0u : 1u);
    }
}

} // namespace
