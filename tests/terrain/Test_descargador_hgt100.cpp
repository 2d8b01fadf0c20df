// The SRTM tile downloader without a network: its zone table, tile names, the list
// answer, and the unpacking, save question and void filling of a zipped tile.
#include "base/Carpeta_fichero_ulx.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Interfaz_usuario.h"
#include "base/Ziper.h"
#include "coords/Punt_coords.h"
#include "terrain/Descargador_dem_hgt100.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace {

// Checks the tile downloader against fixed tables and against zips written on the spot. The
// lookups (zone, tile name, list answer) need no set-up and run row by row. The zip tests share a
// fixture that points the Relieves setting at a temporary folder and swaps the save dialog and the
// user message for recording doubles, which stay installed until TearDown. Each of them packs a
// tile, queues the dialog's answers where it wants one, calls Descomprime_y_Guarda and then
// compares the files left on disk with the samples that went in.
TRectCoord Area(double lon1, double lat1, double lon2, double lat2)
{
    TRectCoord r;
    r.Anyadir_Punto(TPuntoCoord(float(lon1), float(lat1)), 0, true);
    r.Anyadir_Punto(TPuntoCoord(float(lon2), float(lat2)), 0, true);
    return r;
}

TEST(Descargador_HGT100, ZoneOfTheAreaCentreFirstMatchBordersIncluded)
{
    const TDescargador_Dem_HGT100 d;
    struct {
        double lon, lat;
        // Expected index into Zonas(), or -1 when no zone holds the centre.
        int zona;
    } casos[] = {
        {10, 45, 0},  {100, 10, 1}, {0, 0, 4},    {-150, -20, 6},   {0, 85, -1},   {180, 60, 0},
        {-40, 15, 2}, {60, 35, 1},  {-30, 15, 3}, {179.5, -20, -1}, {135, -30, 5}, {-100, 40, 2},
    };
    for (const auto& c : casos) {
        // Quarter degrees are exact in float, so the box lies evenly around the listed point
        // without rounding: longitude 180 becomes 179.75 to 180.25 and is still expected in zone
        // 0.
        EXPECT_EQ(d.Busca_Zona(Area(c.lon - 0.25, c.lat - 0.25, c.lon + 0.25, c.lat + 0.25)), c.zona)
            << c.lon << " " << c.lat;
        EXPECT_EQ(d.Cubre_Zona(Area(c.lon - 0.25, c.lat - 0.25, c.lon + 0.25, c.lat + 0.25)), c.zona >= 0);
    }
    EXPECT_EQ(d.Zonas()[2].carpeta, DString("North_America_3arcsec/3arcsec"));
    // A rectangle that received no point gives -1, the same answer as an uncovered place.
    EXPECT_EQ(d.Busca_Zona(TRectCoord()), -1);
}

// The name puts latitude before longitude, although the arguments come the other way round.
// Negative values count away from zero, so -70.3 gives W071; a whole negative degree also moves on
// one tile, so -33.0 gives S34 and -1.0 gives W002.
TEST(Descargador_HGT100, TileNameIsTheSouthWestCorner)
{
    struct {
        double lon, lat;
        const char* nombre;
    } casos[] = {
        {1.5, 42.5, "N42E001.hgt.zip"},  {-70.3, -33.2, "S34W071.hgt.zip"}, {-70.3, -33.0, "S34W071.hgt.zip"},
        {0, 0, "N00E000.hgt.zip"},       {-0.5, -0.5, "S01W001.hgt.zip"},   {-1.0, 59.99, "N59W002.hgt.zip"},
        {179.9, 0.2, "N00E179.hgt.zip"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TDescargador_Dem_HGT100::Nombre_Tile(c.lon, c.lat), DString(c.nombre))
            << c.lon << " " << c.lat;
    TDescargador_Dem_HGT100 d;
    // The whole rectangle lies inside one tile, so its corners and its centre share the expected
    // name.
    d.zona = Area(1.2, 42.2, 1.8, 42.8);
    EXPECT_EQ(d.Nombre_Tile_Zona(), DString("N42E001.hgt.zip"));
}

// An accepted answer has VOID in capitals as its first line that is not blank, then one address.
// Blanks around the address and a final slash are dropped, while the scheme may be in capitals and
// is kept as written. When the first line is something else, that line becomes the error text.
TEST(Descargador_HGT100, ListAnswerGivesAnHttpBaseAddress)
{
    struct {
        const char* respuesta;
        const char* base;  // null: refused
        const char* error; // the start of the error text when refused
    } casos[] = {
        {"VOID\r\nhttp://127.0.0.1:8000/srtm", "http://127.0.0.1:8000/srtm", nullptr},
        {"VOID\nhttps://a.example/b/\r\n", "https://a.example/b", nullptr},
        {"\r\n\r\nVOID\r\n\r\n  HTTP://a.example/b  \r\n", "HTTP://a.example/b", nullptr},
        {"VOID", nullptr, "Error downloadingmaps 55"},
        {"", nullptr, "Error downloadingmaps 55"},
        {"VOID\r\n", nullptr, "Error downloadingmaps 55"},
        {"Server down for maintenance\r\nhttp://a/b", nullptr, "Server down for maintenance"},
        {"void\r\nhttp://a/b", nullptr, "void"},
        {"VOID\r\nfile:///etc/srtm", nullptr,
         "The SRTM server gave no http or https address: file:///etc/srtm"},
        {"VOID\r\nftp://a.example/srtm", nullptr, "The SRTM server gave no http or https address"},
        {"VOID\r\nhttp://", nullptr, "The SRTM server gave no http or https address"},
        {"VOID\r\nhttp:///x", nullptr, "The SRTM server gave no http or https address"},
        // Everything after the first line break belongs to the address.
        {"VOID\r\nhttp://a/b\r\nhttp://c/d", nullptr,
         "The SRTM server gave no http or https address: http://a/b"},
        {"VOID\r\nhttp://a/b c", nullptr, "The SRTM server gave no http or https address"},
    };
    for (const auto& c : casos) {
        // A value from before the call shows that a refusal leaves the base address untouched.
        DString base = "previa", error;
        const bool ok = TDescargador_Dem_HGT100::Lee_Lista(DString(c.respuesta), base, error);
        EXPECT_EQ(ok, c.base != nullptr) << c.respuesta;
        if (c.base) {
            EXPECT_EQ(base, DString(c.base)) << c.respuesta;
        } else {
            EXPECT_EQ(base, DString("previa")) << c.respuesta;
            // rfind with position 0 is a "starts with" test, so a row may give just the beginning
            // of the error.
            EXPECT_EQ(error.Std().rfind(c.error, 0), 0u) << c.respuesta << " gave " << error.c_str();
        }
    }
}

// A 1201 x 1201 tile (big-endian): a sloping surface, with a block of voids inside
// and a void on the west edge (filled from its column only).
std::vector<int16_t> Superficie()
{
    // The surface is returned whole; SetUp puts the voids into a copy of it.
    std::vector<int16_t> v(size_t(1201) * 1201);
    // Heights run from 500 to 500 + 400 + 240 = 1140, far from the void marker -32768, so a real
    // sample can't be mistaken for a void.
    for (int f = 0; f < 1201; f++)
        for (int c = 0; c < 1201; c++) v[size_t(f) * 1201 + size_t(c)] = int16_t(500 + c / 3 + f / 5);
    return v;
}

std::string Bytes(const std::vector<int16_t>& v)
{
    std::string s;
    for (int16_t x : v) {
        // High byte first, taken from the unsigned value: the void -32768 is written as 0x80 0x00.
        s += char(uint16_t(x) >> 8);
        s += char(uint16_t(x) & 0xFF);
    }
    return s;
}

int16_t Muestra(const std::string& s, size_t i)
{
    // i counts samples, not bytes. The casts to uint8_t stop a char of 0x80 or more from extending
    // its sign over the high byte. The caller checks the size first, since nothing here guards the
    // index.
    return int16_t(uint16_t(uint8_t(s[2 * i]) << 8 | uint8_t(s[2 * i + 1])));
}

// The save dialog of a test: answers the names in turn, then cancels.
class TDialogoPrueba : public TServicioIntercambio {
public:
    std::deque<std::string> respuestas;
    std::vector<std::string> propuestas;
    bool Pregunta_Nombre_Archivo(int tipo, DString& nombre, int modo, const char*, Vector<DString>*,
                                 TPintorMiniatura*, bool*) override
    {
        EXPECT_EQ(tipo, 45);
        EXPECT_EQ(modo, 4);
        // nombre carries the proposal in and the answer out, so it is recorded before it is
        // overwritten.
        propuestas.push_back(nombre.Std());
        if (respuestas.empty()) return false;
        nombre = respuestas.front().c_str();
        respuestas.pop_front();
        return true;
    }
};

// Kept at namespace level because the message hook is a plain function and can't reach the
// fixture; SetUp empties it for each test.
std::vector<std::string> mensajes;
void Guarda_Mensaje(const char* texto, const char*, TIconoMensaje)
{
    mensajes.push_back(texto);
}

class Descargador_Zip : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfigGPS->Relieves = carpeta.dir.c_str();
        // The dialog is a member of the fixture, so TearDown has to uninstall it before the
        // fixture is destroyed.
        Instala_Servicio_Intercambio(&dialogo);
        Instala_Mensaje_Usuario(Guarda_Mensaje);
        mensajes.clear();
        original = Superficie();
        conhuecos = original;
        // Twenty rows by thirty columns with samples on every side; the single void of row 700
        // sits in column 0 and has no western neighbour.
        for (int f = 400; f < 420; f++)
            for (int c = 600; c < 630; c++) conhuecos[size_t(f) * 1201 + size_t(c)] = -32768;
        conhuecos[size_t(700) * 1201] = -32768;
    }
    void TearDown() override
    {
        Instala_Servicio_Intercambio(nullptr);
        Instala_Mensaje_Usuario(nullptr);
    }
    // The zip of the Relieves folder with one member.
    std::string Zip(const std::string& miembro, const std::string& bytes)
    {
        // The zip is always called N42E001.hgt.zip whatever the member's name, which lets a test
        // pack a member that does not match its archive.
        const std::string f = carpeta.Crea("miembro", bytes), zip = carpeta.Ruta("N42E001.hgt.zip");
        EXPECT_TRUE(Comprime_Archivo_Zip(zip.c_str(), miembro.c_str(), f.c_str()));
        std::filesystem::remove(f);
        return zip;
    }

    Carpeta_Temporal carpeta;
    TDialogoPrueba dialogo;
    std::vector<int16_t> original, conhuecos;
    TDescargador_Dem_HGT100 d;
};

TEST_F(Descargador_Zip, RenamingIsRefusedThenTheTileIsFilledWhereChosen)
{
    const std::string zip = Zip("N42E001.hgt", Bytes(conhuecos));
    Carpeta_Temporal otra;
    const std::string destino = otra.Ruta("N42E001.hgt");
    // The first answer changes the stem, the second the extension, and the third just the folder,
    // which is allowed.
    dialogo.respuestas = {otra.Ruta("mine.hgt"), otra.Ruta("N42E001.bil"), destino};
    DString error;
    ASSERT_TRUE(d.Descomprime_y_Guarda(zip.c_str(), error)) << error.c_str();
    const std::string propuesta = carpeta.Ruta("N42E001.hgt");
    // After a refusal the dialog opens again with the original proposal, not with the refused
    // name.
    EXPECT_EQ(dialogo.propuestas, (std::vector<std::string>{propuesta, propuesta, propuesta}));
    EXPECT_EQ(mensajes, (std::vector<std::string>(2, "Please, do not change the file name!")));
    EXPECT_EQ(d.fichero, DString(destino.c_str()));
    EXPECT_EQ(d.huecos_restantes, 0);
    // The unpacked tile moved; the zip stays.
    EXPECT_FALSE(std::filesystem::exists(propuesta));
    EXPECT_TRUE(std::filesystem::exists(zip));
    const std::string s = Carpeta_Temporal::Lee(destino);
    // An assertion that stops the test, because the loop below indexes the string by sample.
    ASSERT_EQ(s.size(), size_t(2) * 1201 * 1201);
    size_t cambiados = 0;
    for (size_t i = 0; i < original.size(); i++) {
        const int16_t v = Muestra(s, i);
        if (conhuecos[i] != -32768) {
            // Known samples must come through unchanged. They are counted rather than checked one
            // by one, so a broken fill gives one failure instead of up to 1.4 million.
            cambiados += v != original[i];
        } else if (i != size_t(700) * 1201) {
            // A filled void of the block lies between the samples around it.
            EXPECT_GE(v, 500 + 599 / 3 + 399 / 5) << i;
            // The surface rises with row and column, so the extremes around the block are at its
            // outer corners: 500 + 199 + 79 = 778 and 500 + 210 + 84 = 794.
            EXPECT_LE(v, 500 + 630 / 3 + 420 / 5) << i;
        }
    }
    EXPECT_EQ(cambiados, 0u);
    // The original is 500 + 0 + 140 = 640 and its neighbours above and below are 639 and 640,
    // hence the tolerance of 1.
    EXPECT_NEAR(Muestra(s, size_t(700) * 1201), original[size_t(700) * 1201], 1);
}

TEST_F(Descargador_Zip, SavingInPlaceReplacesTheUnpackedTile)
{
    // The member is found despite its folder and its capital extension, and is unpacked under the
    // lower-case name.
    const std::string zip = Zip("srtm/N42E001.HGT", Bytes(conhuecos));
    dialogo.respuestas = {carpeta.Ruta("N42E001.hgt")};
    DString error;
    ASSERT_TRUE(d.Descomprime_y_Guarda(zip.c_str(), error)) << error.c_str();
    const std::string s = Carpeta_Temporal::Lee(carpeta.Ruta("N42E001.hgt"));
    ASSERT_EQ(s.size(), size_t(2) * 1201 * 1201);
    // Row 410, column 610 is in the middle of the void block.
    EXPECT_NE(Muestra(s, size_t(410) * 1201 + 610), -32768);
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(Descargador_Zip, CancellingLeavesTheUnpackedTileUnfilled)
{
    const std::string zip = Zip("N42E001.hgt", Bytes(conhuecos));
    DString error;
    // Cancelling is not an error: with no answer queued the dialog returns false, yet the call
    // succeeds and the tile keeps its voids byte for byte.
    ASSERT_TRUE(d.Descomprime_y_Guarda(zip.c_str(), error)) << error.c_str();
    EXPECT_EQ(Carpeta_Temporal::Lee(carpeta.Ruta("N42E001.hgt")), Bytes(conhuecos));
}

// The refusals must come before the earlier tile is replaced. Dropping one sample leaves 2884800
// bytes instead of 2 x 1201 x 1201 = 2884802, which matches neither tile size.
TEST_F(Descargador_Zip, ABadArchiveIsRefusedAndAnEarlierTileKept)
{
    struct {
        const char* miembro;
        std::string bytes;
        const char* error;
    } casos[] = {
        {"N43E001.hgt", Bytes(conhuecos), "Error unziping the downloaded file."},
        {"N42E001.hgt", Bytes(conhuecos).substr(2),
         "The downloaded file holds no SRTM tile of 1201 x 1201 or 3601 x 3601 samples: N42E001.hgt"},
        {"N42E001.hgt", "", "The downloaded file holds no SRTM tile"},
    };
    for (const auto& c : casos) {
        const std::string anterior = carpeta.Crea("N42E001.hgt", "earlier tile");
        const std::string zip = Zip(c.miembro, c.bytes);
        // This answer would be accepted if the dialog opened; the empty list of proposals below
        // proves that it did not.
        dialogo.respuestas = {anterior};
        DString error;
        EXPECT_FALSE(d.Descomprime_y_Guarda(zip.c_str(), error)) << c.miembro;
        EXPECT_EQ(error.Std().rfind(c.error, 0), 0u) << error.c_str();
        EXPECT_EQ(Carpeta_Temporal::Lee(anterior), "earlier tile");
        EXPECT_FALSE(std::filesystem::exists(anterior + ".part"));
        EXPECT_TRUE(dialogo.propuestas.empty());
    }
    DString error;
    EXPECT_FALSE(d.Descomprime_y_Guarda(carpeta.Ruta("none.hgt.zip").c_str(), error));
    EXPECT_EQ(error, DString("Error: zipped file not found"));
    // The text begins with the signature of a zip entry but has no valid archive behind it, so
    // matching the first bytes is not enough to be accepted.
    const std::string roto = carpeta.Crea("N42E001.hgt.zip", "PK\3\4 not a zip");
    EXPECT_FALSE(d.Descomprime_y_Guarda(roto.c_str(), error));
    EXPECT_EQ(error, DString("Error unziping the downloaded file."));
}

TEST_F(Descargador_Zip, AFailedFillIsReportedAndTheUnpackedTileKept)
{
    const std::string zip = Zip("N42E001.hgt", Bytes(conhuecos));
    // The file name is unchanged, so the answer passes the name check and the failure comes from
    // the folder, which does not exist.
    dialogo.respuestas = {carpeta.Ruta("missing/N42E001.hgt")};
    DString error;
    EXPECT_FALSE(d.Descomprime_y_Guarda(zip.c_str(), error));
    EXPECT_FALSE(error.Es_Vacia());
    EXPECT_EQ(Carpeta_Temporal::Lee(carpeta.Ruta("N42E001.hgt")), Bytes(conhuecos));
}

TEST(Descargador_HGT100, DownloadNeedsACoveredAreaAndAConfiguredServer)
{
    TDescargador_Dem_HGT100 d;
    DString error, texto;
    // The centre is at latitude 85, outside the zones.
    d.zona = Area(0.9, 84.9, 1.1, 85.1);
    EXPECT_FALSE(d.Descarga(error));
    EXPECT_EQ(error, DString("Sorry, this area is not avaible in the SRTM server"));
    // This area is covered, so the refusal that follows comes from the server setting and not from
    // the zone.
    d.zona = Area(1.2, 42.2, 1.8, 42.8);
    ConfigGPS->SRTM_List_URL = "";
    EXPECT_FALSE(d.Descarga(error));
    EXPECT_EQ(error, DString("No SRTM server is configured"));
    d.Nombre(texto);
    EXPECT_EQ(texto, DString("DEM SRTM 90m x 90m"));
    d.Descripcion(texto);
    EXPECT_EQ(texto.Std().rfind("The Shuttle Radar Topography Mission (SRTM)\r\nElevation", 0), 0u);
}

} // namespace
