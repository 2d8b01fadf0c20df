/*
 * Exercises the datum list against both the generated catalogue and small files built in memory:
 * lookups, file reading and writing, user edits, NTv2 grids and the choice list. Records become
 * file bytes, which the fixture writes to a folder of its own and hands to a local list. Tests on
 * the real catalogue fill the global list instead. The fixture installs in-memory settings first,
 * because the list both reads the current datum from them and updates them when datums are
 * deleted.
 */
#include "coords/Datums.h"

#include "Catalogo_prueba.h"
#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datum_ntv2.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Records are initialised in this order and may leave off trailing fields, so one that ends at its
// shifts gets device number -1. The order in the file is different.
struct TRegistro {
    const char* nombre;
    const char* alias;
    const char* ecw;
    double a = 6378388, rf = 297, dx = 0, dy = 0, dz = 0;
    int dispositivo = -1;
};

// Marks "use the true number of records". It cannot be -1, because a test writes -1 as a damaged
// count.
constexpr int Cuenta_Real = -12345;

// A datum file of the given version holding the records.
std::string Fichero_Datums(int version, const std::vector<TRegistro>& registros, int cuenta = Cuenta_Real)
{
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    // The header is two 32-bit integers, version and count. The count may disagree with the
    // records that follow, which is how damaged files are made.
    f << int32_t(version) << int32_t(cuenta == Cuenta_Real ? int(registros.size()) : cuenta);
    for (const TRegistro& r : registros) {
        f << r.nombre << int32_t(r.dispositivo);
        // The inverse flattening goes before the semi-major axis, the reverse of their order in
        // TRegistro.
        for (double v : {r.rf, r.a, r.dx, r.dy, r.dz}) f << v;
        f << r.alias;
        // A version 1 record ends at its alias; writing the ECW name there would shift all the
        // records after it.
        if (version > 1) f << r.ecw;
    }
    int32_t n = 0;
    std::unique_ptr<char[]> datos(f.Extrae_Datos(n));
    // The length must be passed, since the data holds zero bytes that would end a plain C string
    // early.
    return std::string(datos.get(), size_t(n));
}

// What a text writer of the program puts out, with no separator between items.
template <class F> std::string Texto_Escrito(F escribe)
{
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    f.Pon_Separador(0);
    escribe(f);
    int32_t n = 0;
    std::unique_ptr<char[]> datos(f.Extrae_Datos(n));
    return std::string(datos.get(), size_t(n));
}

class Datums : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        carpeta =
            fs::temp_directory_path() / ("zarvo_datums_" + std::to_string(getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(carpeta / "datumgrids");
        Instala_Ajustes_Coord(&ajustes);
    }
    void TearDown() override
    {
        // The settings object is a member of the fixture, so the global pointer to it must be
        // cleared before the fixture is destroyed.
        Instala_Ajustes_Coord(nullptr);
        Lista_Datums().Vacia();
        fs::remove_all(carpeta);
    }
    std::string Escribe(const std::string& nombre, const std::string& datos)
    {
        std::string ruta = (carpeta / nombre).string();
        // The temporary stream closes at the end of the statement, so the file is complete when
        // its path is returned. An existing file of that name is replaced.
        std::ofstream(ruta, std::ios::binary) << datos;
        return ruta;
    }
    // The list over a built-in file of the given records and the user file of this folder.
    void Lee_Lista(TListaDatums& lista, const std::vector<TRegistro>& fijos)
    {
        // No user file is created here: a test that wants one must write it before this call. A
        // failed assertion below leaves only this helper, not the calling test.
        lista.Pon_Ficheros(Escribe("datumsb.dat", Fichero_Datums(2, fijos)),
                           (carpeta / "datumsbp.dat").string(), (carpeta / "datumgrids").string());
        DString error;
        ASSERT_TRUE(lista.Lee(error)) << error.c_str();
    }
    fs::path carpeta;
    TAjustesCoordMemoria ajustes;
};

// Built for ambiguous lookups: "Shared" is an alias of record 3 and the name of record 4, and
// records 1 and 3 have the same device number. The doubled separator in Gamma's alias encloses an
// empty item.
const std::vector<TRegistro> Cinco = {
    {"WGS 84", "", "WGS84", 6378137, 298.257223563},
    {"Alpha", "", "", 6378388, 297, -87, -98, -121, 7},
    {"Beta", "", "EDB", 6378388, 297, 1, 2, 3},
    {"Gamma", "Delta;;Shared", "", 6377397.155, 299.1528128, 10, 20, 30, 7},
    {"Shared", "", "", 6378388, 297},
};

} // namespace

TEST_F(Datums, CatalogueHoldsTheDatumsTheProgramNames)
{
    Carga_Catalogo();
    TListaDatums& lista = Lista_Datums();
    const TDatum& wgs = lista.Datum(0);
    EXPECT_EQ(wgs.nombre.Std(), "WGS 84");
    EXPECT_EQ(wgs.dx, 0);
    EXPECT_EQ(wgs.dz, 0);
    EXPECT_DOUBLE_EQ(wgs.semieje_mayor, 6378137);
    // Derived from the other two constants: 6378137 * (1 - 1 / 298.257223563) = 6356752.314245.
    EXPECT_NEAR(wgs.semieje_menor, 6356752.314245, 1e-6);
    EXPECT_NEAR(wgs.e2, 0.00669437999014, 1e-14);
    // A result above 0 rules out both -1 for not found and 0 for WGS 84.
    for (const char* nombre :
         {"Ord Srvy Grt Britn", "Ireland 1965", "CH-1903", "NTF France", "RT 90", "European 1950",
          "European 1979", "Europeo 1979", "Potsdam", "Rijksdriehoeksmeting", "NAD27 CONUS", "NAD83", "Tokyo",
          "Geodetic Datum 1949", "WGS 72"})
        EXPECT_GT(lista.Busca_Datum(nombre), 0) << nombre;
    // The systems named by the NTv2 grids that map to WGS 84.
    for (const char* sistema : {"RGF93", "ETRS89", "NZGD2000"})
        EXPECT_EQ(lista.Busca_Datum(sistema), 0) << sistema;
    for (const char* sistema : {"NTF", "DHDN90", "NZGD49", "CH1903"})
        EXPECT_GT(lista.Busca_Datum(sistema), 0);
    // The plus sign counts: this name must not fall back to CH1903, which the line above finds.
    EXPECT_EQ(lista.Busca_Datum("CH1903+"), -1);
}

TEST_F(Datums, LookupByNameAliasAndEcwName)
{
    Carga_Catalogo();
    TListaDatums& lista = Lista_Datums();
    // The WKT lookup ignores case, outer spaces and the choice between space, underscore and
    // hyphen. It also knows names that the plain lookup below refuses.
    for (const char* nombre : {"wgs_84", "  WGS84  ", "WGS-84", "World Geodetic System 1984", "GCS_WGS_1984"})
        EXPECT_EQ(lista.Busca_Datum_WKT(nombre), 0) << nombre;
    EXPECT_EQ(lista.Busca_Datum("world geodetic system 1984"), -1);
    EXPECT_EQ(lista.Busca_Datum_WKT("D_European_1950"), -1);
    EXPECT_EQ(lista.Busca_Datum_WKT("Datum_European_1950"), lista.Busca_Datum("European 1950"));
    EXPECT_EQ(lista.Busca_Datum(""), -1);
    EXPECT_EQ(lista.Busca_Datum(nullptr), -1);
    // "Auto Shift" is no datum of the list but stands for the one in the settings, and unlike
    // datum names it must match in case.
    ajustes.datum = 5;
    EXPECT_EQ(lista.Busca_Datum("Auto Shift"), 5);
    EXPECT_EQ(lista.Busca_Datum("Auto Shift (OziExplorer)"), 5);
    EXPECT_EQ(lista.Busca_Datum("auto shift"), -1);
}

TEST_F(Datums, FirstPassGoesByIndexThenEcwNames)
{
    TListaDatums lista;
    Lee_Lista(lista, Cinco);
    // The lower index wins even when it matches by alias only: Gamma at 3 comes before the datum
    // actually named Shared at 4.
    EXPECT_EQ(lista.Busca_Datum("shared"), 3);
    EXPECT_EQ(lista.Busca_Datum("delta"), 3);
    EXPECT_EQ(lista.Busca_Datum("edb"), 2);
    // Records 1 and 3 both have device number 7; the first is returned.
    EXPECT_EQ(lista.Busca_Num_Dispositivo(7), 1);
    EXPECT_EQ(lista.Busca_Num_Dispositivo(8), -1);
    EXPECT_EQ(lista.Datum(3).lista_alias.Num(), 2);
    EXPECT_EQ(lista.Datum(-1).nombre.Std(), "WGS 84");
    EXPECT_EQ(Texto_Escrito([&](TFicheroULX& f) { lista.Escribe_Linea_G(f); }), "G  WGS 84\r\n");
    ajustes.datum = 3;
    EXPECT_EQ(Texto_Escrito([&](TFicheroULX& f) { lista.Escribe_Linea_G(f); }), "G  Gamma\r\n");
    ajustes.datum = 0;
    // Five records have indexes 0 to 4, so 5 is the first one out of range.
    EXPECT_THROW(lista.Datum(5), TXErrorVectoresDG);
}

TEST_F(Datums, FileVersionsCountsAndDamage)
{
    TListaDatums lista;
    DString error;
    // Version 1 has no ECW names; it is written back as version 2.
    ASSERT_TRUE(lista.Lee_Fichero(Escribe("v1.dat", Fichero_Datums(1, Cinco)), error)) << error.c_str();
    EXPECT_TRUE(lista.Datum(2).nombre_ecw.Es_Vacia());
    // Both bounds are included: 0 to 4 writes five datums.
    ASSERT_TRUE(lista.Escribe_Fichero((carpeta / "v2.dat").string(), 0, 4));
    TListaDatums otra;
    ASSERT_TRUE(otra.Lee_Fichero((carpeta / "v2.dat").string(), error));
    EXPECT_EQ(otra.Num_Datums(), 5);
    EXPECT_EQ(otra.Datum(3).alias.Std(), "Delta;;Shared");
    EXPECT_EQ(otra.Datum(1).num_dispositivo, 7);
    EXPECT_DOUBLE_EQ(otra.Datum(3).dz, 30);

    // Counts of 1001 and -1 are refused as counts, while 6 over five records is accepted and fails
    // only at the sixth. Three bytes are too few for the 32-bit version, so that case reports a
    // version error.
    struct {
        std::string datos;
        const char* error;
    } malos[] = {
        {Fichero_Datums(3, Cinco), "Version error in datumsb.dat"},
        {Fichero_Datums(2, Cinco, 1001), "n error in datumsb.dat"},
        {Fichero_Datums(2, Cinco, -1), "n error in datumsb.dat"},
        {Fichero_Datums(2, Cinco).substr(0, 60), "Truncated datum file bad.dat: record 1 of 5 is incomplete"},
        {Fichero_Datums(2, Cinco, 6), "Truncated datum file bad.dat: record 6 of 6 is incomplete"},
        {Fichero_Datums(2, {{"Zero", "", "", 0, 0}}),
         "Damaged datum file bad.dat: record 1 (Zero) has no valid ellipsoid"},
        {std::string("\2\0\0", 3), "Version error in datumsb.dat"},
    };
    for (const auto& m : malos) {
        TListaDatums l;
        // Cleared so that the message of the previous case cannot pass for this one.
        error = "";
        EXPECT_FALSE(l.Lee_Fichero(Escribe("bad.dat", m.datos), error));
        EXPECT_EQ(error.Std(), m.error);
    }
    TListaDatums vacia;
    // A count of zero is valid and gives an empty list, unlike a file that cannot be opened.
    EXPECT_TRUE(vacia.Lee_Fichero(Escribe("empty.dat", Fichero_Datums(2, {})), error));
    EXPECT_EQ(vacia.Num_Datums(), 0);
    EXPECT_FALSE(vacia.Lee_Fichero((carpeta / "missing.dat").string(), error));
    EXPECT_EQ(error.Std(), "Error opening missing.dat");
}

TEST_F(Datums, MissingBuiltInFileAndUnreadableUserFile)
{
    TListaDatums lista;
    lista.Pon_Ficheros((carpeta / "datumsb.dat").string(), (carpeta / "datumsbp.dat").string(), "");
    DString error;
    EXPECT_FALSE(lista.Lee(error));
    EXPECT_EQ(error.Std(), "Error reading file DATUMSB.DAT Error opening datumsb.dat");
    // An unreadable user file does not make the reading fail: the list simply holds the five
    // built-in datums.
    Escribe("datumsbp.dat", "garbage");
    TListaDatums otra;
    Lee_Lista(otra, Cinco);
    EXPECT_EQ(otra.Num_Datums(), 5);
    EXPECT_EQ(otra.Num_Fijos(), 5);
}

TEST_F(Datums, AddDeleteAndSaveUserDatums)
{
    TListaDatums lista;
    Lee_Lista(lista, Cinco);
    lista.Anyade("New Datum");
    lista.Anyade("Second");
    // User datums go after the built-in ones, at indexes 5 and 6, and do not change the built-in
    // count. A new one starts with the WGS 84 ellipsoid and ECW name.
    EXPECT_EQ(lista.Num_Fijos(), 5);
    EXPECT_DOUBLE_EQ(lista.Datum(5).semieje_mayor, 6378137);
    EXPECT_EQ(lista.Datum(5).nombre_ecw.Std(), "WGS84");
    lista.Datum(6).dx = 12.5;
    lista.Guarda();
    ASSERT_EQ(lista.Num_Datums(), 7);
    EXPECT_EQ(lista.Num_Fijos(), 5);
    EXPECT_EQ(lista.Datum(6).nombre.Std(), "Second");
    EXPECT_DOUBLE_EQ(lista.Datum(6).dx, 12.5);

    // Settings naming datums after the deleted one follow them; one naming it falls back to WGS 84.
    ajustes.datum = 6;
    // Deleting index 5 moves "Second" from 6 to 5, so the first setting must drop by one, while
    // the second loses its datum and becomes 0.
    ajustes.datum_import = 5;
    lista.Elimina(5);
    EXPECT_EQ(lista.Datum(ajustes.datum).nombre.Std(), "Second");
    EXPECT_EQ(ajustes.datum_import, 0);
    // A built-in datum and an index out of range are both left alone, so six datums remain.
    lista.Elimina(0);
    lista.Elimina(99);
    EXPECT_EQ(lista.Num_Datums(), 6);
    lista.Elimina(5);
    lista.Guarda();
    EXPECT_EQ(lista.Num_Datums(), 5);
    std::ifstream f(carpeta / "datumsbp.dat", std::ios::binary);
    std::string datos((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // With no user datums left the file is just its header, version 2 and count 0. The explicit
    // length keeps the zero bytes.
    EXPECT_EQ(datos, std::string("\2\0\0\0\0\0\0\0", 8));
}

TEST_F(Datums, SaveThatCannotWriteKeepsTheEditedList)
{
    TListaDatums lista;
    Lee_Lista(lista, Cinco);
    // Changed only after reading: the "missing" folder does not exist, so the save cannot create
    // its file.
    lista.Pon_Ficheros((carpeta / "datumsb.dat").string(), (carpeta / "missing" / "datumsbp.dat").string(),
                       (carpeta / "datumgrids").string());
    lista.Anyade("Unsaved");
    EXPECT_FALSE(lista.Guarda());
    ASSERT_EQ(lista.Num_Datums(), 6);
    EXPECT_EQ(lista.Datum(5).nombre.Std(), "Unsaved");
}

TEST_F(Datums, EcwNameAndDerivedConstants)
{
    TDatum d;
    d.nombre = "Nineteen char name ";
    // Without an ECW name of its own, a datum gives the first 15 characters of its name. The next
    // case shows that a space in the 15th place is kept.
    EXPECT_EQ(d.Nombre_ECW().Std(), "Nineteen char n");
    d.nombre = "Abcdefghijklmn opq";
    EXPECT_EQ(d.Nombre_ECW().Std(), "Abcdefghijklmn ");
    d.nombre_ecw = "ECW";
    EXPECT_EQ(d.Nombre_ECW().Std(), "ECW");
    d.inv_aplanamiento = -5;
    d.semieje_mayor = 6378137;
    EXPECT_THROW(d.Calcula(), const char*);
    d.inv_aplanamiento = 298.257223563;
    d.Calcula();
    // Leading, doubled and trailing separators must not produce empty aliases.
    d.alias = ";First;;Second;";
    d.Calcula();
    ASSERT_EQ(d.lista_alias.Num(), 2);
    EXPECT_EQ(d.lista_alias[0].Std(), "First");
    EXPECT_EQ(d.lista_alias[1].Std(), "Second");
    TDatum copia(d);
    EXPECT_EQ(copia.e2, d.e2);
    // e1 is f / (2 - f), which is 1 / (2 * 298.257223563 - 1) = 0.00167922.
    EXPECT_NEAR(copia.e1, 0.0016792203863837, 1e-15);
}

TEST_F(Datums, AttachesGridsMappingToWgs84)
{
    for (const char* g : {"ntf_r93.gsb", "CHENYX06.gsb", "BETA2007.gsb"})
        fs::create_symlink(std::string("/usr/share/proj/") + g, carpeta / "datumgrids" / g);
    // A damaged grid in the folder must not stop the catalogue from loading, which the next call
    // asserts.
    Escribe("datumgrids/broken.gsb", "NUM_FILE");
    Carga_Catalogo((carpeta / "datumgrids").string());
    TListaDatums& lista = Lista_Datums();
    EXPECT_TRUE(lista.Datum(lista.Busca_Datum("NTF France")).rejilla);
    EXPECT_TRUE(lista.Datum(lista.Busca_Datum("Potsdam")).rejilla);
    // CHENYX06.gsb leads to CH1903+, which names no datum of the list, so it is not attached. The
    // other two lead to RGF93 and ETRS89, both found as WGS 84.
    EXPECT_FALSE(lista.Datum(lista.Busca_Datum("CH-1903")).rejilla);
    EXPECT_FALSE(lista.Datum(0).rejilla);
}

TEST_F(Datums, ProgramListReadsShippedDataAndSavesInTheSettingsFolder)
{
    // Pon_Ficheros is not called, so the list uses its default paths.
    TListaDatums lista;
    DString error;
    ASSERT_TRUE(lista.Lee(error)) << error.c_str();
    ASSERT_GT(lista.Num_Fijos(), 10);
    EXPECT_EQ(lista.Datum(0).nombre.Std(), "WGS 84");
    lista.Anyade("Mine");
    lista.Guarda();
    // The variable must be set for the test run, since a path cannot be built from a null pointer.
    const fs::path usuario = fs::path(std::getenv("ZARVOGPS_HOME")) / "datumsbp.dat";
    EXPECT_TRUE(fs::exists(usuario));
    EXPECT_EQ(lista.Datum(lista.Num_Fijos()).nombre.Std(), "Mine");
    // A user file left behind would put an older datum at the first user index on the next run.
    fs::remove(usuario);
}

TEST_F(Datums, ChoiceListWithRecentDatums)
{
    TListaDatums lista;
    Lee_Lista(lista, Cinco);
    auto textos = [](const Vector<DString>& v) {
        std::vector<std::string> t;
        for (int i = 0; i < v.Num(); i++) t.push_back(v[i].Std());
        return t;
    };
    Vector<DString> entradas;
    int seleccion = 0;
    // No recent datums: the sorted names only.
    lista.Llena_Lista(entradas, 3, seleccion);
    EXPECT_EQ(textos(entradas), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Shared", "WGS 84"}));
    // The selection is a position in the sorted entries, not a datum index: Gamma is datum 3 but
    // entry 2.
    EXPECT_EQ(seleccion, 2);
    lista.Llena_Lista(entradas, 99, seleccion);
    EXPECT_EQ(seleccion, -1);

    // Choosing moves the text to the top of the recent datums; the separator and
    // unknown texts name no datum.
    EXPECT_EQ(lista.Lee_Lista("Beta"), 2);
    EXPECT_EQ(lista.Lee_Lista("delta"), 3);
    // Choosing Beta again moves it to the top without a second copy, leaving Beta and delta. The
    // texts refused below are not added.
    EXPECT_EQ(lista.Lee_Lista("Beta"), 2);
    EXPECT_EQ(lista.Lee_Lista("-----------"), -1);
    EXPECT_EQ(lista.Lee_Lista(""), -1);
    EXPECT_EQ(lista.Lee_Lista(nullptr), -1);
    // Filling replaces the earlier entries. Recent texts appear as they were chosen, so "delta" is
    // not turned into Gamma.
    lista.Llena_Lista(entradas, 2, seleccion);
    EXPECT_EQ(textos(entradas), (std::vector<std::string>{"Beta", "delta", "-----------", "Alpha", "Beta",
                                                          "Gamma", "Shared", "WGS 84"}));
    // The first equal entry is selected: the recent one.
    EXPECT_EQ(seleccion, 0);
    // "delta" names Gamma through its alias, but only the exact name is selected.
    lista.Llena_Lista(entradas, 3, seleccion);
    // Gamma follows two recent texts, the separator, Alpha and Beta, which puts it at 5.
    EXPECT_EQ(seleccion, 5);
}
