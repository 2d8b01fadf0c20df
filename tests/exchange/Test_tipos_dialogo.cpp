// The catalogue of file dialog kinds and the window-free steps of the file-name
// dialog: every kind's entries, the group entry, the lookups, the proposed name and
// the completion of the chosen one, and what a choice records.
#include "common/Entorno_config.h"
#include "common/Entorno_prueba.h"

#include "app/settings/Config.h"
#include "base/Nom_fitx.h"
#include "data/Elemento_gps.h"
#include "exchange/Nombre_archivo.h"
#include "maps/raster/Lista_plugins.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

// Checks how a dialog kind number and an open or save flag become a filter text, an ordered list
// of entry records, a default extension and a start folder, and how name preparation and
// completion build on that. Two parameter tables drive most of the cases, and named tests cover
// folders, lookups, recent lists and plug-in types. Filter entries and the selected entry count
// from 1, while positions in subtipos count from 0. The tests share ConfigGPS and the remembered
// folders, so those that depend on a folder setting put it back or empty it at their end. The
// plug-in fixture loads its types before a test and unloads them after it.
ZARVO_ENTORNO_PRUEBA("exchange")
ZARVO_ENTORNO_CONFIG()

namespace {

// Joins the codes with single spaces so that one string comparison checks both content and order.
// A kind without records gives an empty string, which is what the table holds for it; the records
// -1, 190 and 14 give "-1 190 14".
std::string Codigos(const TVecDatosSubtipo& s)
{
    std::string t;
    for (const TDatosSubtipo& d : s) t += (t.empty() ? "" : " ") + std::to_string(d.codigo);
    return t;
}

// One expected catalogue row. The pair of tipo and guardar identifies it, because the same kind
// can list other entries for saving than for opening.
struct CasoTipo {
    int tipo;
    bool guardar;
    const char* codigos; // entry codes in order ("" none)
    const char* extension;
    // Counted apart from the codes because a kind can have a fixed filter without records: kind 24
    // has no codes but five filter entries, while kind 32 for saving has neither.
    int entradas; // filter entries
};

class TablaTipos : public ::testing::TestWithParam<CasoTipo> {};

// Fills a fresh structure for one row and compares the records, the default extension and the
// filter. The fill is asserted, since the remaining checks mean nothing when the kind is refused.
TEST_P(TablaTipos, EveryKindListsItsEntriesInOrder)
{
    const CasoTipo& k = GetParam();
    TDatosDialogo d;
    ASSERT_TRUE(Rellena_Datos_Dialogo(k.tipo, k.guardar, TStringNomFitx(""), d));
    EXPECT_EQ(Codigos(d.subtipos), k.codigos);
    EXPECT_STREQ(d.extension.c_str(), k.extension);
    // Filtros_Qt splits the filter text into one string for each entry, so the size is the number
    // of choices that the dialog offers.
    EXPECT_EQ(int(Filtros_Qt(d.filtro).size()), k.entradas);
    // Holds for every row of the table, also for kinds whose configured folder is empty.
    EXPECT_FALSE(d.carpeta.Es_Vacia());
}

// Where the group entry is present, its code -1 comes first and counts as an entry. Kind 55 shows
// how two kinds combine: for opening it has one group, the four entries of kind 5 and the twelve
// of kind 0 without that kind's own group, so 1 + 4 + 12 = 17. For saving there is no group, and 3
// + 14 gives 17 again.
INSTANTIATE_TEST_SUITE_P(
    Catalogo, TablaTipos,
    ::testing::Values(
        CasoTipo{0, false, "-1 0 1 2 11 12 9 6 3 5 7 8 13", "TRK", 13},
        CasoTipo{0, true, "0 1 11 12 9 6 3 303 305 306 307 4 304 13", "TRK", 14},
        CasoTipo{1, false, "10 1001 1000", "", 3},
        CasoTipo{2, false, "-1 193 202 191 192 211 197 209 199 194 196 205 210 212 203", "IMP", 15},
        CasoTipo{2, true, "193 202 211 197 194 209 200 201 14 15 16", "", 11},
        CasoTipo{3, false, "", "BMP", 1}, CasoTipo{4, false, "-1 700 702 701 705 709 706 707", "WPT", 8},
        CasoTipo{4, true, "700 701 305 306 307 4 705 707 706", "WPT", 9},
        CasoTipo{5, false, "800 801 802 803", "RTE", 4},
        CasoTipo{5, true, "800 803 804", "RTE", 3}, CasoTipo{9, false, "-1 190 14", "", 3},
        CasoTipo{10, false, "-1 900 901", "", 3}, CasoTipo{11, false, "", "HTML", 1},
        CasoTipo{13, false, "-1 1200 1201 1202", "CJT", 4}, CasoTipo{13, true, "1200 1201 1202", "CJT", 3},
        CasoTipo{14, false, "-1 500 502 501 503 505 506 507", "VDEM", 8},
        CasoTipo{14, true, "500 502 501 504", "VDEM", 4}, CasoTipo{15, false, "501", "", 1},
        CasoTipo{16, false, "-1 500 502 503 505 506 507", "VDEM", 7},
        CasoTipo{16, true, "500 502 504", "VDEM", 3}, CasoTipo{20, false, "", "MRK", 1},
        CasoTipo{21, false, "207 3", "", 2}, CasoTipo{21, true, "207", "", 1},
        CasoTipo{23, false, "-1 500 502", "", 3}, CasoTipo{23, true, "500 502", "", 2},
        CasoTipo{24, false, "", "txt", 5}, CasoTipo{25, false, "191 193", "MPV", 2},
        CasoTipo{25, true, "191 192 193 303 305 306 307 213 304 196", "MPV", 10},
        CasoTipo{26, false, "", "IMP", 1}, CasoTipo{27, false, "-1 14 15 16 17 26 18 19 20 21 24", "JPG", 11},
        CasoTipo{28, false, "300 301 320 321 322", "", 5}, CasoTipo{29, false, "193 191 501", "MPV", 3},
        CasoTipo{30, false, "-1 14 15 16 24", "", 5}, CasoTipo{30, true, "14 15 16", "", 3},
        CasoTipo{31, false, "14 15 16 17 26 202", "BMP", 6}, CasoTipo{32, false, "-1 193 202 197 209 199 194 205", "IMP", 8},
        CasoTipo{32, true, "", "", 0}, CasoTipo{34, false, "", "POL", 1}, CasoTipo{35, false, "", "db", 2},
        CasoTipo{36, false, "", "OLC", 1}, CasoTipo{37, false, "", "ALM", 1}, CasoTipo{39, false, "", "WAV", 2},
        CasoTipo{40, false, "", "EXE", 1}, CasoTipo{41, false, "", "ZIP", 1},
        CasoTipo{42, true, "602 1200 1201 600 700 800 604 1100 1700", "", 9}, CasoTipo{43, false, "", "", 2},
        CasoTipo{44, false, "", "", 1}, CasoTipo{45, true, "", "", 1}, CasoTipo{46, false, "", "", 1},
        CasoTipo{47, false, "", "", 1}, CasoTipo{49, false, "704 1001 1000", "", 3}, CasoTipo{50, false, "1100", "", 1},
        CasoTipo{51, false, "15", "PHOTO", 1}, CasoTipo{52, false, "1400", "", 1}, CasoTipo{53, false, "1500", "", 1},
        CasoTipo{54, false, "1600", "VLAY", 1},
        CasoTipo{55, false, "-1 800 801 802 803 0 1 2 11 12 9 6 3 5 7 8 13", "RTE", 17},
        CasoTipo{55, true, "800 803 804 0 1 11 12 9 6 3 303 305 306 307 4 304 13", "RTE", 17}),
    [](const auto& info) {
        // Test names have to be unique within the suite, so a second row with the same kind and
        // flag would clash. Kind 2 gives "Kind2Open" and "Kind2Save".
        return "Kind" + std::to_string(info.param.tipo) + (info.param.guardar ? "Save" : "Open");
    });

TEST(Catalogo, TheTrackGroupComesFirstAndListsEveryExtension)
{
    TDatosDialogo d;
    ASSERT_TRUE(Rellena_Datos_Dialogo(0, false, TStringNomFitx(""), d));
    // The group record carries one empty extension instead of the joined list, which the next
    // checks read from the filter text.
    EXPECT_EQ(d.subtipos[0].extensiones, std::vector<std::string>({""}));
    // Patron_Filtro counts entries from 1, so 1 is the group here. Twelve entries follow the
    // group, yet there are thirteen patterns, because the last entry brings both KMZ and KML.
    EXPECT_EQ(Patron_Filtro(d.filtro, 1), "*.TRK;*.IGC;*.IGZ;*.GPX;*.LOG;*.NMEA;*.FPT;*.PLT;*.CMP;*.TXT;*.APRS;*.KMZ;*.KML");
    const std::vector<std::string> qt = Filtros_Qt(d.filtro);
    EXPECT_EQ(qt[0], "Tracks (*.TRK *.IGC *.IGZ *.GPX *.LOG *.NMEA *.FPT *.PLT *.CMP *.TXT *.APRS *.KMZ *.KML)");
    // The raw label is in lower case with commas where the Qt form has upper case and spaces. Both
    // separators are one character long, so the labels have equal length, and the two extra
    // characters reach the bar and the first asterisk of the pattern.
    EXPECT_EQ(std::string(d.filtro.c_str()).substr(0, qt[0].size() + 2),
              "Tracks (*.trk,*.igc,*.igz,*.gpx,*.log,*.nmea,*.fpt,*.plt,*.cmp,*.txt,*.aprs,*.kmz,*.kml)|*");
    EXPECT_EQ(qt[12], "Google Earth Track Files (*.KMZ *.KML)");
}

TEST(Catalogo, TheElevationModelsListEveryFormatTheyOpen)
{
    TDatosDialogo d;
    ASSERT_TRUE(Rellena_Datos_Dialogo(14, false, TStringNomFitx(""), d));
    // Seven entries follow the group but there are eight patterns, since the GeoTIFF entry has
    // two. TAR.GZ shows that an extension may itself contain a dot.
    EXPECT_EQ(Patron_Filtro(d.filtro, 1), "*.HDR;*.VDEM;*.3DR;*.DAT;*.TIF;*.TIFF;*.HGT;*.TAR.GZ");
    const std::vector<std::string> qt = Filtros_Qt(d.filtro);
    EXPECT_EQ(qt[5], "GeoTIFF DEM (*.TIF *.TIFF)");
}

TEST(Catalogo, LookupsTakeTheFirstRecordAndIgnoreCase)
{
    TDatosDialogo d;
    ASSERT_TRUE(Rellena_Datos_Dialogo(55, false, TStringNomFitx(""), d));
    // The positions are 0 for the group and 1 to 4 for the codes 800 to 803, so the answer 4 is
    // code 803. The track list also has a GPX entry, further down.
    EXPECT_EQ(d.subtipos.Busca_Extension("/t/a.gpx"), 4) << "the route entry, before the track one";
    // A name without an extension finds nothing, even though a group record may hold an empty
    // extension.
    EXPECT_EQ(d.subtipos.Busca_Extension("/t/a"), -1);
    // After the group and four route entries come the track codes 0, 1 and 2 at positions 5 to 7,
    // which puts 11 at position 8.
    EXPECT_EQ(d.subtipos.Busca_Codigo(11), 8);
    EXPECT_EQ(d.subtipos.Busca_Codigo(4711), -1);
    TDatosDialogo t;
    ASSERT_TRUE(Rellena_Datos_Dialogo(0, true, TStringNomFitx(""), t));
    // The list for saving has no group, so the first real entry is at position 0.
    EXPECT_EQ(t.subtipos.Busca_Extension("FLIGHT.trk"), 0);
}

TEST(Catalogo, AnUnknownKindOrEntryAddsNothing)
{
    TDatosDialogo d;
    // A marker text that lets the test tell an untouched filter from one that was cleared or
    // rebuilt.
    d.filtro = "kept";
    EXPECT_FALSE(Rellena_Datos_Dialogo(57, false, TStringNomFitx(""), d));
    EXPECT_FALSE(Rellena_Datos_Dialogo(-1, false, TStringNomFitx(""), d));
    EXPECT_STREQ(d.filtro.c_str(), "kept");
    // An unknown entry code must leave the list and the filter text alike, because the two are
    // matched by position.
    Anyade_Subtipo(d.subtipos, 4711, d.filtro);
    EXPECT_TRUE(d.subtipos.empty());
    EXPECT_STREQ(d.filtro.c_str(), "kept");
}

TEST(Catalogo, KindFolderComesAfterTheLastOneAndBeforeTheDefault)
{
    // With no map folder set and no last folder for kind 2, the default is the remaining choice.
    // The three steps below then add the stronger sources one by one.
    ConfigGPS->Dir_Mapas.Maps2 = "";
    Pon_Carpeta_Defecto("/defecto");
    TDatosDialogo d;
    ASSERT_TRUE(Rellena_Datos_Dialogo(2, false, TStringNomFitx(""), d));
    EXPECT_STREQ(d.carpeta.c_str(), "/defecto") << "no map folder configured";
    // The setting holds several folders separated by semicolons, and the dialog starts in the
    // first of them.
    ConfigGPS->Dir_Mapas.Maps2 = "/mapas/a;/mapas/b";
    ASSERT_TRUE(Rellena_Datos_Dialogo(2, false, TStringNomFitx(""), d));
    EXPECT_STREQ(d.carpeta.c_str(), "/mapas/a");
    // The folder remembered for the kind outranks the configured one, which is still set at this
    // point.
    Pon_Ultima_Carpeta(2, "/ultima");
    ASSERT_TRUE(Rellena_Datos_Dialogo(2, false, TStringNomFitx(""), d));
    EXPECT_STREQ(d.carpeta.c_str(), "/ultima");
    // An empty text forgets the remembered folder. Without these resets later dialogs of kind 2
    // would start in the folders of this test.
    Pon_Ultima_Carpeta(2, "");
    ConfigGPS->Dir_Mapas.Maps2 = "";
    Pon_Carpeta_Defecto("");
}

// The tracks folder that the program made in the user's data folder holds no track
// of the user's until one is put there: a dialog does not start in it.
TEST(Catalogo, AnEmptyFolderThatTheProgramMadeIsPassedOverForTheDefault)
{
    namespace fs = std::filesystem;
    // The folder has to lie inside the data folder, because the rule under test treats that place
    // differently from folders elsewhere.
    const fs::path pistas = fs::path(Retorna_Directorio_Datos().Std()) / "pistas_dialogo";
    fs::create_directories(pistas);
    // Keeps the user's setting by value so that it can be restored after the two changes made
    // below.
    const DString antes = ConfigGPS->Vuelos.Valor();
    ConfigGPS->Vuelos = (pistas.string() + "/").c_str();
    Pon_Carpeta_Defecto("/defecto");
    TDatosDialogo d;
    ASSERT_TRUE(Rellena_Datos_Dialogo(0, false, TStringNomFitx(""), d));
    EXPECT_STREQ(d.carpeta.c_str(), "/defecto");
    // The temporary stream closes at the end of the statement, so the file exists before the
    // folder is looked at again. One file is enough to make the same folder acceptable.
    std::ofstream(pistas / "a.igc") << "A";
    ASSERT_TRUE(Rellena_Datos_Dialogo(0, false, TStringNomFitx(""), d));
    EXPECT_STREQ(d.carpeta.c_str(), (pistas.string() + "/").c_str()) << "a folder with the user's files";
    // A folder of the user's own outside the data folder is kept, empty or not.
    const fs::path propia = fs::temp_directory_path() / ("zarvo_dialogo_" + std::to_string(::getpid()));
    fs::create_directories(propia);
    ConfigGPS->Vuelos = propia.c_str();
    ASSERT_TRUE(Rellena_Datos_Dialogo(0, false, TStringNomFitx(""), d));
    EXPECT_STREQ(d.carpeta.c_str(), propia.c_str());
    fs::remove_all(propia);
    fs::remove_all(pistas);
    ConfigGPS->Vuelos = antes.c_str();
    Pon_Carpeta_Defecto("");
}

// The element's type alone does not settle the kind: for relief and map elements the extension of
// the file decides too. A relief "b.3DR" gives 15 but "b.hdr" gives 16, and a map "m.MPV" gives 25
// but "m.imp" gives 2. An element without a dialog gives -1.
TEST(Catalogo, ElementsMapToTheKindOfTheirDialogs)
{
    struct {
        uint8_t tipo;
        const char* fichero;
        int esperado;
    } casos[] = {{Tipo_Track, "a.trk", 0}, {Tipo_Ruta, "", 5}, {Tipo_Balizas, "", 4}, {5, "", 20},
                 {Tipo_Relieve, "b.3DR", 15}, {Tipo_Relieve, "b.hdr", 16}, {Tipo_Mapa, "m.MPV", 25},
                 {Tipo_Mapa, "m.imp", 2}, {Tipo_Dem, "", 16}, {Tipo_Foto, "", 51}, {Tipo_Flota, "", -1}};
    for (const auto& c : casos) {
        TElementoGPS e(c.tipo, nullptr);
        e.fichero = c.fichero;
        EXPECT_EQ(Tipo_Dialogo_Elemento(e), c.esperado) << int(c.tipo) << " " << c.fichero;
    }
}

// One round through the dialog without a window: the fields up to codigo go in, the next three are
// the expected start state, and the last three describe the user's confirmation and its result.
struct CasoNombre {
    const char* nombre;
    int tipo, modo;
    const char* propuesto;
    // The marker for no code is -99 because -1 is a real code, that of the group entry.
    int codigo;            // entry code asked for (-99: none)
    const char* carpeta;   // expected start folder (empty: not checked)
    const char* campo;     // the file-name field
    int indice;            // the entry selected at start
    const char* elegido;   // what the user confirms
    // Zero is free to mean "as at start" because entries count from 1.
    int indice_elegido;    // with the entry then selected (0: as at start)
    const char* resultado; // the name handed back
};

class NombresArchivo : public ::testing::TestWithParam<CasoNombre> {};

// Prepares the dialog from the proposed name, then feeds the confirmed name and entry to
// Completa_Nombre with the same prepared data. No window takes part, so the row itself plays the
// user.
TEST_P(NombresArchivo, PreparesTheProposedNameAndCompletesTheChosenOne)
{
    const CasoNombre& k = GetParam();
    const TStringNomFitx propuesto(k.propuesto);
    TDialogoPreparado d;
    // A null pointer means that no entry code is asked for. The ampersand in the title is a
    // shortcut mark, and the prepared title must come out without it.
    ASSERT_TRUE(Prepara_Dialogo(k.tipo, k.modo, propuesto, "&Save", nullptr, k.codigo == -99 ? nullptr : &k.codigo, d));
    EXPECT_STREQ(propuesto.c_str(), k.propuesto) << "the caller's name stays as it was";
    if (*k.carpeta) {
        EXPECT_STREQ(d.carpeta.c_str(), k.carpeta);
    }
    EXPECT_STREQ(d.nombre.c_str(), k.campo);
    EXPECT_STREQ(d.titulo.c_str(), "Save");
    EXPECT_EQ(d.indice, k.indice);
    const int indice = k.indice_elegido ? k.indice_elegido : d.indice;
    EXPECT_STREQ(Completa_Nombre(d, k.elegido, indice, nullptr).c_str(), k.resultado);
}

// In the first row "/data/flight.igc" splits into folder "/data" and field "flight", and IGC is
// entry 2 of the save list, so "/data/x" becomes "/data/x.IGC". Choosing entry 3 completes with
// GPX instead. A valid entry code leaves the extension in the field: 705 is entry 7 of kind 4 and
// the field stays "a.wpt", while an unknown code falls back to entry 1 and the field becomes "a".
// With no extension to add, the result ends in a dot.
INSTANTIATE_TEST_SUITE_P(
    Casos, NombresArchivo,
    ::testing::Values(
        CasoNombre{"SavedIgcStartsInItsFolderOnItsEntry", 0, Guardar_Aviso, "/data/flight.igc", -99, "/data", "flight",
                   2, "/data/x", 0, "/data/x.IGC"},
        CasoNombre{"ATypedExtensionStays", 0, Guardar_Aviso, "/data/flight.igc", -99, "/data", "flight", 2,
                   "/data/x.gpx", 0, "/data/x.gpx"},
        CasoNombre{"TheSelectedEntryCompletes", 0, Guardar, "", -99, "", "", 1, "/t/x", 3, "/t/x.GPX"},
        CasoNombre{"AnEntryCodePreselects", 4, Guardar, "a.wpt", 705, "", "a.wpt", 7, "/t/a", 0, "/t/a.GPX"},
        CasoNombre{"AnUnknownCodeIsIgnored", 4, Guardar, "a.wpt", 4711, "", "a", 1, "/t/a", 0, "/t/a.WPT"},
        CasoNombre{"AnAddressIsNoName", 0, Abrir_Uno, "http://host/a.trk", -99, "", "", 1, "/t/b.trk", 0, "/t/b.trk"},
        CasoNombre{"AColonBecomesAnUnderscore", 4, Guardar, "a:b", -99, "", "a_b", 1, "/t/a_b", 0, "/t/a_b.WPT"},
        CasoNombre{"ABarEmptiesTheField", 4, Guardar, "a|b", -99, "", "", 1, "/t/c", 0, "/t/c.WPT"},
        CasoNombre{"AFixedFilterTakesTheDefault", 11, Guardar_Aviso, "", -99, "", "", 1, "/t/page", 0, "/t/page.HTML"},
        CasoNombre{"NeitherGivesATrailingDot", 43, Abrir_Uno, "", -99, "", "", 1, "/t/pulse", 0, "/t/pulse."},
        CasoNombre{"TheGroupHasNoExtension", 23, Abrir_Uno, "", -99, "", "", 1, "/t/dem", 0, "/t/dem."},
        CasoNombre{"ANameEndingInADotGetsTheExtension", 25, Guardar, "", -99, "", "", 1, "/t/map.", 0, "/t/map.MPV"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(NombreArchivo, KindFortyTwoOpensOnTheStoredEntryUnlessACodeIsGiven)
{
    // Kind 42 keeps its last entry in this setting, counted from 1, instead of starting at the
    // first one.
    ConfigGPS->Last_Open_Format = 2;
    TDialogoPreparado d;
    ASSERT_TRUE(Prepara_Dialogo(42, Guardar, TStringNomFitx(""), "", nullptr, nullptr, d));
    EXPECT_EQ(d.indice, 2);
    Registra_Eleccion(42, TStringNomFitx("/t/a.rte"), nullptr, 6);
    EXPECT_EQ(int(ConfigGPS->Last_Open_Format), 6);
    // 700 is the fifth code of 602, 1200, 1201, 600 and 700, hence index 5. The code wins for that
    // one dialog and does not replace the stored 6, as the last call shows.
    const int codigo = 700;
    ASSERT_TRUE(Prepara_Dialogo(42, Abrir_Uno, TStringNomFitx(""), "", nullptr, &codigo, d));
    EXPECT_EQ(d.indice, 5);
    ASSERT_TRUE(Prepara_Dialogo(42, Abrir_Uno, TStringNomFitx(""), "", nullptr, nullptr, d));
    EXPECT_EQ(d.indice, 6);
}

TEST(NombreArchivo, AChoiceGoesOnTopOfItsRecentListsWithoutDuplicates)
{
    // The repeated first file moves back to the top instead of being listed twice: a, b, a leaves
    // a and b, and position 2 stays empty.
    for (const char* f : {"/t/a.trk", "/t/b.trk", "/t/a.trk"})
        Registra_Eleccion(0, TStringNomFitx(f), Lista_Reciente_Dialogo(0), 1);
    TConfigRecent& tracks = ConfigGPS->Recent_Tracks;
    EXPECT_STREQ(tracks.Entrada(0).c_str(), "/t/a.trk");
    EXPECT_STREQ(tracks.Entrada(1).c_str(), "/t/b.trk");
    EXPECT_FALSE(tracks.Existe_Reciente(2));
    TDialogoPreparado d;
    ASSERT_TRUE(Prepara_Dialogo(0, Abrir_Uno, TStringNomFitx(""), "", nullptr, nullptr, d));
    EXPECT_STREQ(d.carpeta.c_str(), "/t") << "the kind's last folder";
    // Kind 32 shares the list of recent maps, while kind 27 has none and gives a null pointer,
    // which a caller has to expect.
    EXPECT_EQ(Lista_Reciente_Dialogo(32), &ConfigGPS->Recent_Maps);
    EXPECT_EQ(Lista_Reciente_Dialogo(27), nullptr);
    // A remembered folder outranks the configured one, so leaving it would change the start folder
    // that other tests of kind 0 expect.
    Pon_Ultima_Carpeta(0, "");
}

} // namespace

// The test map plug-in declares a raster type (pzr), a writable raster type (pzw), a
// calibration (pzc), an elevation model (pdm), a track (ptk), waypoints (pwp) and a
// writable vector type (pvc).
class CatalogoPlugIns : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests below can rely on the
    // plug-in types being present.
    void SetUp() override
    {
        DString errores;
        ListaMapasPlugIn().Carga_PlugIns(errores, DString(ZARVO_BIN_DIR "/plugins"));
        ASSERT_TRUE(ListaMapasPlugIn().Hay_PlugIns()) << errores.c_str();
    }
    // The catalogue table expects lists without plug-in types, so none may stay loaded for a later
    // test.
    void TearDown() override { ListaMapasPlugIn().Descarga_Todos(); }
};

// Plug-in records share the code 20000, so the codes show where they stand and the extensions show
// which types they are. Kind 2 for opening takes two, pzc and pvc, ahead of 203. Saving takes
// fewer: kind 27 opens both raster types, but kind 2 saves just the writable pzw, and kind 0 saves
// none.
TEST_F(CatalogoPlugIns, EachKindTakesThePlugInTypesOfItsCategoryInPlace)
{
    struct Caso {
        int tipo;
        bool guardar;
        const char* codigos;
        const char* extensiones; // of the plug-in records, in order
    };
    const Caso casos[] = {
        {0, false, "-1 0 1 2 11 12 9 6 3 5 7 8 13 20000", "ptk"},
        {0, true, "0 1 11 12 9 6 3 303 305 306 307 4 304 13", ""},
        {2, false, "-1 193 202 191 192 211 197 209 199 194 196 205 210 212 20000 20000 203", "pzc pvc"},
        {2, true, "193 202 211 197 194 209 200 201 14 15 16 20000", "pzw"},
        {4, false, "-1 700 702 701 705 709 706 707 20000", "pwp"},
        {4, true, "700 701 305 306 307 4 705 707 706 20000", "pwp"},
        {14, false, "-1 500 502 501 503 505 506 507 20000", "pdm"},
        {14, true, "500 502 501 504", ""},
        {27, false, "-1 14 15 16 17 26 18 19 20 21 24 20000 20000", "pzr pzw"},
        {28, false, "300 301 320 321 322 20000", "pvc"},
        {31, false, "14 15 16 17 26 202 20000", "pzw"},
        {32, false, "-1 193 202 197 209 199 194 205 20000", "pzc"},
        {42, false, "602 1200 1201 20000 600 700 800 604 1100 1700", "pzc"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.tipo) + (k.guardar ? " save" : " open"));
        TDatosDialogo d;
        ASSERT_TRUE(Rellena_Datos_Dialogo(k.tipo, k.guardar, TStringNomFitx(""), d));
        EXPECT_EQ(Codigos(d.subtipos), k.codigos);
        std::string ext;
        for (const TDatosSubtipo& s : d.subtipos)
            if (s.codigo == Codigo_PlugIn) ext += (ext.empty() ? "" : " ") + s.extensiones.at(0);
        EXPECT_EQ(ext, k.extensiones);
    }
}

TEST_F(CatalogoPlugIns, APlugInTypeIsListedInTheFilterTheGroupAndTheLookup)
{
    TDatosDialogo d;
    ASSERT_TRUE(Rellena_Datos_Dialogo(0, false, TStringNomFitx(""), d));
    const std::vector<std::string> qt = Filtros_Qt(d.filtro);
    EXPECT_EQ(qt.back(), "Test track (*.ptk)");
    // The plug-in's pattern joins the end of the group and keeps its lower case, unlike the
    // built-in ones.
    EXPECT_NE(qt[0].find("*.KML *.ptk)"), std::string::npos) << qt[0];
    // The lookup ignores case for plug-in types too, and the record is the last one, so its
    // position is the size less one.
    EXPECT_EQ(d.subtipos.Busca_Extension("/v/x.PTK"), int(d.subtipos.size()) - 1);
    // The drawings import keeps its image and drawing entries first.
    TDatosDialogo i;
    ASSERT_TRUE(Rellena_Datos_Dialogo(28, false, TStringNomFitx(""), i));
    EXPECT_EQ(i.subtipos[0].codigo, 300);
    EXPECT_EQ(i.subtipos[1].codigo, 301);
}
