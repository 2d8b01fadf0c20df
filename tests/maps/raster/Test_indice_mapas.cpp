// The map index: the binary chart record, the index file, the folder scan that
// reopens only changed files, and the queries by position.

#include "Prueba_charts.h"

#include "base/Fichero_ulx.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "maps/raster/Indice_mapas.h"
#include "maps/raster/Submapas.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Built from the source folder given at compile time, so it still holds in the tests that change
// the working folder.
const fs::path Ozi = ZARVO_SOURCE_DIR "/tests/maps/raster/data/ozi";

// Longitude goes first, then latitude, as in Punto(2.18, 41.39).
TPuntoCoord Punto(double lon, double lat)
{
    TPuntoCoord c;
    c.Set_Grados(TPuntoGrados(lon, lat));
    return c;
}

// Moves a file's last-write time by the seconds from what it is.
void Mueve_Fecha(const fs::path& p, int segundos)
{
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    // The access time goes back as it was; only the modification time in t[1] is shifted. The
    // shift starts from the present date of the file, so calls add up: 30 and then 60 leave it 90
    // seconds later.
    struct timespec t[2] = {st.st_atim, st.st_mtim};
    t[1].tv_sec += segundos;
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), t, 0), 0);
}

// A grey uncompressed TIFF of that size, one strip.
void Escribe_Tiff(const fs::path& p, uint32_t ancho, uint32_t alto)
{
    // Offset of the first pixel: 8 bytes of header, 2 of entry count, nine entries of 12 and 4 for
    // the next directory, 122 in all. It goes into tag 273, so adding or removing a tag means
    // changing the 9 here.
    const uint32_t datos = 8 + 2 + 9 * 12 + 4;
    const std::vector<std::pair<uint16_t, uint32_t>> etiquetas = {
        {256, ancho}, {257, alto}, {258, 8}, {259, 1}, {262, 1}, {273, datos}, {277, 1}, {278, alto}, {279, ancho * alto}};
    // Little-endian header: "II", 42, the offset 8 of the directory, which follows at once, and
    // the low and high bytes of its entry count. TIFF wants the entries in ascending order of tag,
    // as the list above has them.
    std::vector<uint8_t> b = {'I', 'I', 42, 0, 8, 0, 0, 0, uint8_t(etiquetas.size()), 0};
    auto u32 = [&](uint32_t v) {
        for (int k = 0; k < 4; k++) b.push_back(uint8_t(v >> (8 * k)));
    };
    for (const auto& [etiqueta, valor] : etiquetas) {
        // An entry is tag, type, count and value. Type 4 is a 32-bit integer and the count is 1,
        // so the value fits in the entry itself and one layout serves for the nine tags.
        b.insert(b.end(), {uint8_t(etiqueta), uint8_t(etiqueta >> 8), 4, 0});
        u32(1);
        u32(valor);
    }
    // A zero offset ends the chain of directories. With these four bytes the buffer reaches 122,
    // the offset announced as the start of the strip.
    u32(0);
    // One byte per pixel, as tag 258 says 8 bits and 277 one sample: 400 by 300 gives 120000
    // bytes, the same product written in tag 279.
    b.resize(b.size() + size_t(ancho) * alto, 128);
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Gives each test a folder of its own, named by process and test, with the index file beside the
// scanned folder "mapas" and not inside it. The clock in the settings is set once in SetUp, so the
// scans of a test share the same present time.
class IndiceMapas : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("zarvo_indice_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process number may have left; old files
        // would be counted by the scan.
        fs::remove_all(dir);
        fs::create_directories(dir / "mapas");
        ajustes.carpetas_mapas = {(dir / "mapas").c_str()};
        ajustes.ahora.Ahora();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Indice() const { return (dir / "indexmap.dat").string(); }

    // The four-point UTM 31 chart under the name given.
    fs::path Copia_Mapa(const std::string& nombre)
    {
        // Several charts may share this image, so a second call leaves it as it is. The chart file
        // below has no such option: copying to a name already there throws.
        fs::copy_file(Ozi / "cuatro_utm31.png", dir / "mapas" / "cuatro_utm31.png", fs::copy_options::skip_existing);
        fs::copy_file(Ozi / "cuatro_utm31.map", dir / "mapas" / nombre);
        return dir / "mapas" / nombre;
    }

    // Writes the header alone, with no heights. The grid is n by n cells with its upper left
    // corner at a fixed UTM 31 point, so its side in metres is n times the cell.
    void Escribe_Dem(const std::string& nombre, double celda, int n = 10)
    {
        std::ofstream(dir / "mapas" / nombre) << "NCOLS " << n << "\nNROWS " << n << "\nULXMAP 430000\nULYMAP 4590000\n"
                                              << "XDIM " << celda << "\nYDIM " << celda << "\nZONE 31\n";
    }

    int Escanea(TIndiceMapas& indice)
    {
        // The counter runs on through the life of the index, so the files reopened by this scan
        // are the difference. The last argument of Actualiza forces the scan, whatever the
        // interval says.
        const int antes = indice.Reabiertos();
        EXPECT_TRUE(indice.Actualiza(ajustes, nullptr, true));
        return indice.Reabiertos() - antes;
    }

    fs::path dir;
    TAjustesIndice ajustes;
};

// The record written by a chart and read back into a new one.
bool Ida_Y_Vuelta(TMapa& mapa, TMapa& leido, const std::string& fichero, DString& error)
{
    {
        // The inner block ends the writer before the same file is opened for reading, and the
        // result of closing it is checked too.
        TFicheroULX f;
        EXPECT_TRUE(f.Abre(fichero.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO));
        EXPECT_TRUE(mapa.Escribe_IMP_Binario(f, error)) << error.c_str();
        EXPECT_TRUE(f.Cierra());
    }
    TFicheroULX f;
    EXPECT_TRUE(f.Abre(fichero.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO));
    return leido.Lee_IMP_Binario(f, error);
}

std::vector<char> Bytes(const std::string& fichero)
{
    // A file that can't be opened gives an empty vector, which then fails the comparison or size
    // check of the caller.
    std::ifstream in(fichero, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Escribe_Bytes(const std::string& fichero, const std::vector<char>& b)
{
    // Opening truncates, so a shorter vector leaves no tail of the earlier file. The temporary
    // stream closes at the end of the statement, and the bytes are on file before the caller reads
    // them.
    std::ofstream(fichero, std::ios::binary).write(b.data(), std::streamsize(b.size()));
}

TEST_F(IndiceMapas, ChartRecordReadsBackTheCalibrationAndASouthernPointGetsBandC)
{
    TMapa mapa(nullptr);
    DString error;
    ASSERT_TRUE(mapa.Abre(TStringNomFitx(Copia_Mapa("a.map").c_str()), error, nullptr)) << error.c_str();
    // A point south of the equator keeps its hemisphere through the record.
    TPuntoUTM sur(430000, 9990000, 31, 'C');
    // Num() is one past the last index and Primero() the first, so the last point is at Num() - 1
    // and the count is Num() - Primero(). The northing 9990000 is 10 km south of the equator,
    // which is really band M; the letter C here just marks the southern hemisphere.
    mapa.puntos[mapa.puntos.Num() - 1].coordenada.Set_UTM(sur);
    TMapa leido(nullptr);
    ASSERT_TRUE(Ida_Y_Vuelta(mapa, leido, (dir / "r.bin").string(), error)) << error.c_str();
    EXPECT_EQ(leido.ancho, 400);
    EXPECT_EQ(leido.alto, 300);
    EXPECT_STREQ(leido.nombre_imagen.c_str(), mapa.nombre_imagen.c_str());
    EXPECT_EQ(leido.tipo_mapa, mapa.tipo_mapa);
    ASSERT_EQ(leido.puntos.Num(), mapa.puntos.Num());
    for (int i = mapa.puntos.Primero(); i < mapa.puntos.Num(); i++) {
        TPuntoUTM a, b;
        ASSERT_TRUE(mapa.puntos[i].coordenada.A_UTM(a, -1));
        ASSERT_TRUE(leido.puntos[i].coordenada.A_UTM(b, -1));
        // The tolerance is a thousandth of a millimetre: the record has to keep coordinates in
        // double precision.
        EXPECT_NEAR(a.x, b.x, 1e-6);
        EXPECT_NEAR(a.y, b.y, 1e-6);
        EXPECT_EQ(leido.puntos[i].pixel.x, mapa.puntos[i].pixel.x);
    }
    TPuntoUTM u;
    ASSERT_TRUE(leido.puntos[leido.puntos.Num() - 1].coordenada.A_UTM(u, -1));
    EXPECT_EQ(u.banda, 'C');
    EXPECT_EQ(leido.poligono.puntos.Num(), mapa.poligono.puntos.Num());
}

// Offsets into a record written by the chart: each damage is refused, and so is
// every shortened copy.
TEST_F(IndiceMapas, ChartRecordRefusesBadCountsDeepNestingAndShortFiles)
{
    TMapa mapa(nullptr);
    DString error;
    ASSERT_TRUE(mapa.Abre(TStringNomFitx(Copia_Mapa("a.map").c_str()), error, nullptr)) << error.c_str();
    const std::string fichero = (dir / "r.bin").string();
    TMapa bueno(nullptr);
    ASSERT_TRUE(Ida_Y_Vuelta(mapa, bueno, fichero, error));
    // Taken before the first call of lee, which overwrites this same file with each damaged copy.
    const std::vector<char> base = Bytes(fichero);
    // Reads the given bytes into a new chart each time, so nothing left by an earlier read can
    // affect the answer.
    auto lee = [&](const std::vector<char>& b) {
        Escribe_Bytes(fichero, b);
        TFicheroULX f;
        EXPECT_TRUE(f.Abre(fichero.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO));
        TMapa m(nullptr);
        DString e;
        return m.Lee_IMP_Binario(f, e);
    };
    // Copies byte by byte since the offset need not be a multiple of four.
    auto int32_en = [](std::vector<char>& b, size_t pos, int32_t v) { std::memcpy(&b[pos], &v, 4); };
    // The point count is the int32 before the points: two pixel doubles, two UTM
    // doubles and the zone each.
    const int puntos = mapa.puntos.Num() - mapa.puntos.Primero();
    // Counted from the end, where the points are: 36 bytes each, being four doubles and a 4-byte
    // zone. With four points the count starts 4 * 36 + 4 = 148 bytes before the end. The int32
    // just before it is the number of sub-maps.
    const size_t cuenta = base.size() - size_t(puntos) * 36 - 4;
    std::vector<char> b = base;
    int32_en(b, cuenta, 1001);
    EXPECT_FALSE(lee(b)) << "1001 points";
    int32_en(b, cuenta, -1);
    EXPECT_FALSE(lee(b)) << "negative points";
    // Back to the good bytes: with -1 still in the point count, a refusal would prove nothing
    // about the sub-map count.
    b = base;
    int32_en(b, cuenta - 4, 1001);
    EXPECT_FALSE(lee(b)) << "1001 sub-maps";
    for (size_t n = 0; n < base.size(); n++) EXPECT_FALSE(lee(std::vector<char>(base.begin(), base.begin() + long(n)))) << n;
    // The undamaged record must still read, or the refusals above could come from lee itself.
    EXPECT_TRUE(lee(base));

    // Sub-maps nested one inside the other: eight levels read, nine do not.
    auto anidado = [&](int niveles) {
        // The innermost record is a plain one. Each pass wraps it in another and adds base.size()
        // bytes, so eight levels make nine records in the file.
        std::vector<char> r = base;
        for (int i = 0; i < niveles; i++) {
            // The outer record is cut just before its sub-map count, which is then written as 1.
            std::vector<char> fuera(base.begin(), base.begin() + long(cuenta - 4));
            const int32_t uno = 1;
            fuera.insert(fuera.end(), reinterpret_cast<const char*>(&uno), reinterpret_cast<const char*>(&uno) + 4);
            fuera.insert(fuera.end(), r.begin(), r.end());
            // The sub-maps stand between their count and the points, so the outer chart's own
            // point count and points come after the nested record.
            fuera.insert(fuera.end(), base.begin() + long(cuenta), base.end());
            r = fuera;
        }
        return r;
    };
    EXPECT_TRUE(lee(anidado(8)));
    EXPECT_FALSE(lee(anidado(9)));
}

TEST_F(IndiceMapas, AnEmptyIndexIsTwentyBytesAndOtherVersionsOrShortFilesAreNotRead)
{
    TIndiceMapas indice(Indice().c_str());
    indice.Graba();
    EXPECT_EQ(fs::file_size(Indice()), 20u);
    EXPECT_TRUE(indice.Lee());

    Copia_Mapa("a.map");
    Escribe_Dem("d.hdr", 30);
    Escanea(indice);
    ASSERT_EQ(indice.mapas.size(), 1u);
    ASSERT_EQ(indice.dems.size(), 1u);
    // The reference for the rest of the test: damaged copies are made from it, and the rebuilt
    // file must equal it.
    const std::vector<char> bien = Bytes(Indice());
    TIndiceMapas otro(Indice().c_str());
    ASSERT_TRUE(otro.Lee());
    ASSERT_EQ(otro.mapas.size(), 1u);
    EXPECT_TRUE(otro.mapas[0]->Contiene_Coord(Punto(2.18, 41.39), nullptr));
    // The outline drawn from the entry has the corners of the chart opened from its file.
    TMapa abierto(nullptr);
    DString error;
    ASSERT_TRUE(abierto.Abre(otro.mapas[0]->fichero, error, nullptr)) << error.c_str();
    TPuntoProy c[4];
    ASSERT_TRUE(abierto.Esquinas(c[0], c[1], c[2], c[3]));
    TPuntoCoord esquinas[4];
    ASSERT_TRUE(otro.mapas[0]->Esquinas_Calibradas(esquinas));
    // Corners are compared pair by pair, so both calls must give them in the same order. A
    // millionth of a degree is about 11 cm on the ground.
    for (int i = 0; i < 4; i++) {
        TPuntoCoord e;
        ASSERT_TRUE(c[i].A_Coord(e, -1));
        EXPECT_NEAR(e.longitud, esquinas[i].longitud, 1e-6) << i;
        EXPECT_NEAR(e.latitud, esquinas[i].latitud, 1e-6) << i;
    }
    ASSERT_NE(otro.mapas[0]->Retorna_Contorno(), nullptr);
    EXPECT_EQ(otro.mapas[0]->Retorna_Contorno()->puntos.Num(), abierto.poligono.puntos.Num());

    std::vector<char> v6 = bien;
    // The version is at the start of the file, so changing the first byte is enough to make it
    // another one.
    v6[0] = 6;
    Escribe_Bytes(Indice(), v6);
    EXPECT_FALSE(otro.Lee());
    // Steps of seven keep the test short while the cuts still fall at differing places within the
    // fields. The first, n = 0, is an empty file.
    for (size_t n = 0; n < bien.size(); n += 7) {
        Escribe_Bytes(Indice(), std::vector<char>(bien.begin(), bien.begin() + long(n)));
        EXPECT_FALSE(otro.Lee()) << n;
    }
    // A damaged file is rebuilt by the next scan, even when all it held was read.
    Escanea(otro);
    // The loop left a shortened file on disk. Equality byte for byte also asks that the entries be
    // written in the same order as by the first scan.
    EXPECT_EQ(Bytes(Indice()), bien);
}

TEST_F(IndiceMapas, ADataFileWithoutExtentIsWrittenAsFourZeros)
{
    TIndiceMapas indice(Indice().c_str());
    auto e = std::make_unique<TIndexElemRect>();
    // The file itself doesn't exist: Graba is given an entry with a name and no extent, and has to
    // write it all the same.
    e->fichero = (dir / "vuelo.igc").c_str();
    indice.datos.push_back(std::move(e));
    indice.Graba();
    const std::vector<char> b = Bytes(Indice());
    // Header (16), name (2 + n + 1), type code (4), then the four doubles.
    const size_t pos = 16 + 2 + (dir / "vuelo.igc").string().size() + 1 + 4;
    ASSERT_GE(b.size(), pos + 32 + 28);
    EXPECT_EQ(std::vector<char>(b.begin() + long(pos), b.begin() + long(pos + 32)), std::vector<char>(32, 0));
    TIndiceMapas leido(Indice().c_str());
    ASSERT_TRUE(leido.Lee());
    ASSERT_EQ(leido.datos.size(), 1u);
    // Four zeros must come back as "no extent" and not as a valid rectangle at longitude and
    // latitude zero.
    EXPECT_FALSE(leido.datos[0]->extension.Es_Valido());
}

TEST_F(IndiceMapas, AFileMovedByThirtySecondsKeepsItsEntryByNinetyItIsReopened)
{
    TIndiceMapas indice(Indice().c_str());
    const fs::path mapa = Copia_Mapa("a.map");
    EXPECT_EQ(Escanea(indice), 1);
    EXPECT_EQ(Escanea(indice), 0);
    Mueve_Fecha(mapa, 30);
    EXPECT_EQ(Escanea(indice), 0);
    // This makes 90 seconds from the date first indexed, and 60 from the last scan. The entry kept
    // at 30 seconds must therefore hold on to its old date; if it took the new one, small changes
    // could add up without the file being reopened.
    Mueve_Fecha(mapa, 60);
    EXPECT_EQ(Escanea(indice), 1);
    // The reopened chart takes the place of its old entry and isn't added beside it.
    EXPECT_EQ(indice.mapas.size(), 1u);
    fs::remove(mapa);
    Escanea(indice);
    // The image copied with the chart is still in the folder; without its calibration it makes no
    // entry.
    EXPECT_TRUE(indice.mapas.empty());
}

TEST_F(IndiceMapas, FoldersGivenAsZeroOrOneCharacterAreNotScanned)
{
    Copia_Mapa("a.map");
    const fs::path antes = fs::current_path();
    // From inside the chart folder "." would lead to a.map, so finding nothing shows that the name
    // was refused, not that the folder was empty.
    fs::current_path(dir / "mapas");
    for (const std::string& carpeta : {std::string("."), std::string("0"), (dir / "mapas").string()}) {
        TIndiceMapas indice(Indice().c_str());
        ajustes.carpetas_mapas = {carpeta.c_str()};
        Escanea(indice);
        EXPECT_EQ(indice.mapas.size(), carpeta[0] == '/' ? 1u : 0u) << carpeta;
    }
    // The working folder belongs to the whole process: later tests would inherit it, and TearDown
    // is about to delete it.
    fs::current_path(antes);
}

TEST_F(IndiceMapas, AScanIsDueByItsIntervalOrWhenAFileWasAdded)
{
    TIndiceMapas indice(Indice().c_str());
    indice.Graba();
    Copia_Mapa("a.map");
    ajustes.intervalo = 100;
    struct Caso {
        double hace;
        bool pendiente;
        bool escanea;
    };
    for (const Caso& c : {Caso{50, false, false}, Caso{50, true, true}, Caso{150, false, true}}) {
        // Each case starts with no charts in memory and an empty index on disk, so the number of
        // charts afterwards tells whether a scan took place.
        fs::remove(Indice());
        indice.mapas.clear();
        indice.Graba();
        ajustes.ultimo_escaneo = ajustes.ahora;
        // The last scan is put "hace" before the present. Against the interval of 100, 50 isn't
        // due unless a file is pending, and 150 is due by itself.
        ajustes.ultimo_escaneo -= TDifTemps(c.hace);
        ajustes.escaneo_pendiente = c.pendiente;
        // Not forced, unlike Escanea. The call returns true also when there was no need to scan.
        ASSERT_TRUE(indice.Actualiza(ajustes, nullptr, false));
        EXPECT_EQ(indice.mapas.size(), c.escanea ? 1u : 0u) << c.hace << " " << c.pendiente;
        // The pending mark is down after the call in the three cases, so one added file doesn't
        // cause scans for ever.
        EXPECT_FALSE(ajustes.escaneo_pendiente);
    }
}

TEST_F(IndiceMapas, ACalibrationMetAfterItsBareImageReplacesIt)
{
    // The bare image sorts first; the calibration that names it comes later.
    Escribe_Tiff(dir / "mapas" / "a.tif", 400, 300);
    // World file: pixels of 10 m, no rotation and the position of the upper left pixel. It says
    // nothing of projection or zone, which come from the .prj written next.
    std::ofstream(dir / "mapas" / "a.tfw") << "10\n0\n0\n-10\n430000\n4590000\n";
    std::ofstream(dir / "mapas" / "a.prj") << "PROJCS[\"WGS_1984_UTM_Zone_31N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\","
                                              "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
                                              "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
                                              "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
                                              "PARAMETER[\"Central_Meridian\",3.0],PARAMETER[\"Scale_Factor\",0.9996],"
                                              "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";
    TIndiceMapas indice(Indice().c_str());
    Escanea(indice);
    ASSERT_EQ(indice.mapas.size(), 1u);
    EXPECT_TRUE(indice.mapas[0]->fichero.Es_Extension("tif"));
    TMapa chart(nullptr);
    DString error;
    chart.fichero = (dir / "mapas" / "b.imp").c_str();
    // The chart is opened just to have a calibration to save as b.imp. Its size, 400 by 300, is
    // that of the TIFF it is about to name as its image.
    ASSERT_TRUE(chart.Abre(TStringNomFitx(Copia_Mapa("c.map").c_str()), error, nullptr)) << error.c_str();
    chart.nombre_imagen = (dir / "mapas" / "a.tif").c_str();
    ASSERT_TRUE(chart.Guarda_IMP(TStringNomFitx((dir / "mapas" / "b.imp").c_str()), error)) << error.c_str();
    // Otherwise c.map would be indexed as a chart of its own and the count below would be two.
    fs::remove(dir / "mapas" / "c.map");
    // The TIFF hasn't changed since the first scan, yet its entry has to go once b.imp names it as
    // image.
    Escanea(indice);
    ASSERT_EQ(indice.mapas.size(), 1u);
    EXPECT_TRUE(indice.mapas[0]->fichero.Es_Extension("imp"));
}

TEST_F(IndiceMapas, ElevationModelAtAPoint)
{
    struct Modelo {
        double celda;
        int lado;
    };
    struct Caso {
        std::vector<Modelo> modelos;
        int elegido;
    };
    // The first model is chosen even with large cells; a finer one (below 0.9 of
    // the best) wins; a near-equal one wins only with fewer cells.
    const std::vector<Caso> casos = {{{{4600, 10}}, 0},
                                     {{{4400, 10}}, 0},
                                     {{{30, 100}, {20, 100}}, 1},
                                     {{{30, 100}, {31, 200}}, 0},
                                     {{{30, 100}, {31, 90}}, 1},
                                     {{{20, 100}, {30, 100}}, 0}};
    for (const Caso& c : casos) {
        TIndiceMapas indice(Indice().c_str());
        for (const Modelo& m : c.modelos) {
            // The same header file is rewritten for each model, so an entry has to hold its size
            // and position from the moment it is opened.
            std::ofstream(dir / "h.hdr") << "NCOLS " << m.lado << "\nNROWS " << m.lado
                                         << "\nULXMAP 430000\nULYMAP 4590000\nXDIM " << m.celda << "\nYDIM " << m.celda
                                         << "\nZONE 31\n";
            auto d = std::make_unique<TDemIndice>();
            DString error;
            ASSERT_TRUE(d->Abre_Cabecera(TStringNomFitx((dir / "h.hdr").c_str()), error)) << error.c_str();
            indice.dems.push_back(std::move(d));
        }
        // The point is inside even the smallest model, 20 m by 100 cells or 2 km a side. Against a
        // best of 30 m the limit is 27: a cell of 20 wins, while 31 doesn't and is chosen only
        // with 90 cells a side, not with 200.
        EXPECT_EQ(indice.Dem_En_Punto(Punto(2.1765, 41.4435)), c.elegido) << c.modelos[0].celda;
        EXPECT_EQ(indice.Dem_En_Punto(Punto(10, 10)), -1);
    }
}

TEST_F(IndiceMapas, BestMapByModeAndRepeatedNames)
{
    TIndiceMapas indice(Indice().c_str());
    // Two charts over the same square, of 1 and 3 pixels per metre.
    for (int i = 0; i < 2; i++) {
        auto m = std::make_unique<TChartIndex>();
        const double lado = 0.01;
        // At latitude 41 a hundredth of a degree of longitude is some 840 m, so 835 pixels give
        // about one per metre across and 2505 three times that.
        const int pixels = i == 0 ? 835 : 2505;
        ASSERT_TRUE(m->Calibra_Rectangulo(Rect_Grados(2.0, 41.0, 2.0 + lado, 41.0 + lado), pixels, pixels, nullptr));
        m->fichero = (dir / (i == 0 ? "uno.map" : "tres.map")).c_str();
        m->nombre_imagen = (dir / (i == 0 ? "uno.png" : "tres.png")).c_str();
        indice.mapas.push_back(std::move(m));
    }
    const double v0 = indice.mapas[0]->Resolucion(), v1 = indice.mapas[1]->Resolucion();
    // A larger value is a finer chart. The checks by mode below rest on this order.
    ASSERT_LT(v0, v1);
    const TPuntoCoord c = Punto(2.005, 41.005);
    // Mode 1 takes the finest chart and is given no resolution to aim at.
    EXPECT_EQ(indice.Mejor_Mapa_En_Punto(c, false, 0, 1, -1), 1);
    // The nearer to the resolution asked for.
    EXPECT_EQ(indice.Mejor_Mapa_En_Punto(c, false, v0 + (v1 - v0) * 0.4, 2, -1), 0);
    // With resolutions of 1 and 3, the request before this one is for 1.8, nearer to 1, and this
    // one for 2.2, nearer to 3.
    EXPECT_EQ(indice.Mejor_Mapa_En_Punto(c, false, v0 + (v1 - v0) * 0.6, 2, -1), 1);
    // Mode 3 looks for a chart finer than the value given: from v0 it goes to chart 1, not to the
    // chart equal to it, and above both there is none. Mode 4 goes the other way, from v1 down to
    // chart 0.
    EXPECT_EQ(indice.Mejor_Mapa_En_Punto(c, false, v0, 3, -1), 1);
    EXPECT_EQ(indice.Mejor_Mapa_En_Punto(c, false, v1 * 2, 3, -1), -1);
    EXPECT_EQ(indice.Mejor_Mapa_En_Punto(c, false, v1, 4, -1), 0);
    EXPECT_EQ(indice.Mejor_Mapa_En_Punto(Punto(3, 41), false, 0, 1, -1), -1);
    indice.mapas[1]->excluido_moving_map = 1;
    // With the second argument true the excluded chart is passed over, though it is the finest.
    // The list below is asked for with false and still has it.
    EXPECT_EQ(indice.Mejor_Mapa_En_Punto(c, true, 0, 1, -1), 0);
    std::vector<int> lista;
    indice.Mapas_En_Punto(c, lista, false, "", false);
    EXPECT_EQ(lista, (std::vector<int>{1, 0}));
    indice.Mapas_En_Punto(c, lista, false, "UNO", false);
    // The filter ignores case, and the list is emptied first: added to the earlier result it would
    // be {1, 0, 0}.
    EXPECT_EQ(lista, (std::vector<int>{0}));

    std::vector<DString> nombres = {"uno.map", "tres.png", "uno.png", "", "uno.map"};
    indice.Marca_Repetidos(nombres);
    // A repeat is marked by an asterisk over its first letter. The extension doesn't count, so
    // uno.png repeats uno.map; the first of them stays as it was, and an empty name is left alone.
    EXPECT_EQ(nombres, (std::vector<DString>{"uno.map", "tres.png", "*no.png", "", "*no.map"}));
    TStringNomFitx nombre("tres.png");
    ASSERT_TRUE(indice.Busca_Fichero(nombre));
    // The name is changed in place to the full path of the chart file, although the image was
    // asked for.
    EXPECT_STREQ(nombre.c_str(), (dir / "tres.map").c_str());

    // A tie goes to the first: two charts alike.
    TIndiceMapas pareja(Indice().c_str());
    for (int i = 0; i < 2; i++) {
        auto m = std::make_unique<TChartIndex>();
        ASSERT_TRUE(m->Calibra_Rectangulo(Rect_Grados(2.0, 41.0, 2.01, 41.01), 835, 835, nullptr));
        pareja.mapas.push_back(std::move(m));
    }
    // Both charts are as coarse as the first of the pair above, below v1, so mode 4 has two
    // candidates. Mode 3 would have none.
    for (int modo : {1, 2, 4}) EXPECT_EQ(pareja.Mejor_Mapa_En_Punto(c, false, v1, modo, -1), 0) << modo;
}

// Track, route and waypoint files are indexed by the extent their full read gives;
// the waypoint folder that is the track folder is walked once; "." is no folder.
TEST_F(IndiceMapas, DataFoldersIndexTracksRoutesAndWaypointFilesByTheirExtent)
{
    fs::create_directories(dir / "tracks");
    fs::create_directories(dir / "rutas");
    fs::copy_file(ZARVO_TESTDATA "/flights/tri.igc", dir / "tracks" / "tri.igc");
    fs::copy_file(ZARVO_SOURCE_DIR "/tests/data/fixtures/marcas_etiquetas.wpt", dir / "tracks" / "w.wpt");
    fs::copy_file(ZARVO_SOURCE_DIR "/tests/data/fixtures/ruta_fai.rte", dir / "rutas" / "r.rte");
    std::ofstream(dir / "tracks" / "notas.txt") << "not a data file\n";
    ajustes.escanea_datos = true;
    ajustes.carpeta_tracks = ajustes.carpeta_balizas = (dir / "tracks").c_str();
    ajustes.carpeta_rutas = (dir / "rutas").c_str();
    TIndiceMapas indice(Indice().c_str());
    EXPECT_EQ(Escanea(indice), 3);
    ASSERT_EQ(indice.datos.size(), 3u);

    struct Caso {
        const char* fichero;
        int tipo;
        std::unique_ptr<TElementoGPS> elemento;
    };
    // A plain array, since the unique_ptr in each case can't be copied out of an initializer list.
    Caso casos[] = {{"tracks/tri.igc", Tipo_Track, std::make_unique<TVolGPS>(nullptr)},
                    {"tracks/w.wpt", Tipo_Balizas, std::make_unique<TBalizas>(nullptr)},
                    {"rutas/r.rte", Tipo_Ruta, std::make_unique<TRuta>(nullptr)}};
    TIndiceMapas leido(Indice().c_str());
    ASSERT_TRUE(leido.Lee());
    for (Caso& c : casos) {
        const TStringNomFitx nombre((dir / c.fichero).c_str());
        DString error;
        // The expected extent comes from a separate full read of the file, not from the index.
        ASSERT_TRUE(c.elemento->Abre(nombre, error, nullptr)) << error.c_str();
        TRectCoord r;
        ASSERT_TRUE(c.elemento->Calcula_Extension(r));
        double lon1, lat1, lon2, lat2;
        r.Limites_Grados(lon1, lat1, lon2, lat2);
        // The same checks run on the index in memory and on the one read back from disk, so a loss
        // in writing or reading would show.
        for (TIndiceMapas* i : {&indice, &leido}) {
            const TIndexElemRect* e = i->Busca_Datos(nombre.c_str());
            ASSERT_NE(e, nullptr) << c.fichero;
            EXPECT_EQ(e->tipo, c.tipo) << c.fichero;
            double a1, b1, a2, b2;
            e->extension.Limites_Grados(a1, b1, a2, b2);
            EXPECT_NEAR(a1, lon1, 1e-7) << c.fichero;
            EXPECT_NEAR(b2, lat2, 1e-7) << c.fichero;
            std::vector<TItemElemRectRet> hallados;
            i->Elementos_En_Punto(Punto((lon1 + lon2) / 2, (lat1 + lat2) / 2), "", hallados);
            // Files may overlap at this point, so the one wanted is looked for among the results.
            // Its resolution is 0, as data files have no pixels.
            EXPECT_TRUE(std::any_of(hallados.begin(), hallados.end(), [&](const TItemElemRectRet& h) {
                return h.Fichero == nombre && h.Tipo == c.tipo && h.Resolucion == 0;
            })) << c.fichero;
        }
    }
    std::vector<int> lista;
    indice.Ficheros_En_Punto(Punto(100, -60), "", lista);
    EXPECT_TRUE(lista.empty());

    EXPECT_EQ(Escanea(indice), 0) << "unchanged files are not reopened";
    // With the working folder as track folder (".") nothing is walked: the files go.
    const fs::path antes = fs::current_path();
    fs::current_path(dir / "tracks");
    ajustes.carpeta_tracks = ajustes.carpeta_balizas = ".";
    Escanea(indice);
    fs::current_path(antes);
    // The two files of the track folder have gone and the route stays, as its folder is still
    // given by its full path.
    EXPECT_EQ(indice.datos.size(), 1u);
    ajustes.escanea_datos = false;
    Escanea(indice);
    EXPECT_TRUE(indice.datos.empty());
}

// A multi-layer chart keeps its chart layers through the index file: the entry
// holds the points of each layer, not what lies between them.
TEST_F(IndiceMapas, ChartLayersOfAnIndexedChartAreKeptInItsRecord)
{
    // Writes a chart of 40 by 30 pixels at 100 m each, 4 km wide and 3 km high, calibrated by
    // three of its corners. The two made below span eastings 430000 to 434000 and 440000 to
    // 444000, with 6 km between them.
    auto capa = [&](const std::string& nombre, int este) {
        std::ofstream(dir / "mapas" / nombre)
            << "ZarvoGPS MAP File\n<Header>\nProjection=0,UTM,31,N,\nCoordinates=0\nDatum=WGS 84\n</Header>\n"
            << "<Map>\nBitmap=capa.png\nBitmapWidth=40\nBitmapHeight=30\n</Map>\n<Calibration>\n"
            << "P0=0,0,31T," << este << ",4583000\nP1=40,30,31T," << este + 4000 << ",4580000\n"
            << "P2=40,0,31T," << este + 4000 << ",4583000\n</Calibration>\n";
    };
    fs::create_directories(dir / "mapas" / "capas");
    fs::copy_file(Ozi / "cuatro_utm31.png", dir / "mapas" / "capas" / "capa.png");
    capa("capas/oeste.imp", 430000);
    capa("capas/este.imp", 440000);
    // Out of the scanned folder, the layers can't be indexed as charts of their own. The combined
    // chart reaches them by "../capas".
    fs::rename(dir / "mapas" / "capas", dir / "capas");
    std::ofstream(dir / "mapas" / "ambas.imp")
        << "ZarvoGPS MAP File\n<Header>\nProjection=0,UTM,31,N,\nDatum=WGS 84\nName=Both\n</Header>\n"
        << "<RizirOraLayers>\n  <HLayer>\n    <File>../capas/oeste.imp</File>\n  </HLayer>\n"
        << "  <HLayer>\n    <File>../capas/este.imp</File>\n  </HLayer>\n</RizirOraLayers>\n";
    TIndiceMapas indice(Indice().c_str());
    Escanea(indice);
    ASSERT_EQ(indice.mapas.size(), 1u);
    TIndiceMapas leido(Indice().c_str());
    ASSERT_TRUE(leido.Lee());
    ASSERT_EQ(leido.mapas.size(), 1u);
    TChartIndex& m = *leido.mapas[0];
    ASSERT_TRUE(m.Tiene_Capas_Chart());
    ASSERT_EQ(m.submapas->mapas.Num() - m.submapas->mapas.Primero(), 2);
    // A pointer can't be kept in a file, so reading has to set the parent again, and to the entry
    // held by the index rather than to a temporary.
    EXPECT_EQ(m.submapas->mapas[m.submapas->mapas.Primero()].Retorna_Padre(), &m);
    TPuntoCoord oeste, este, entre;
    ASSERT_TRUE(oeste.Set_UTM(TPuntoUTM(432000, 4581500, 31, 'T')));
    ASSERT_TRUE(este.Set_UTM(TPuntoUTM(442000, 4581500, 31, 'T')));
    ASSERT_TRUE(entre.Set_UTM(TPuntoUTM(437000, 4581500, 31, 'T')));
    EXPECT_TRUE(m.Contiene_Coord(oeste, nullptr));
    EXPECT_TRUE(m.Contiene_Coord(este, nullptr));
    // Easting 437000 is within the rectangle round both layers but in neither of them, so an entry
    // that kept only the joint outline would fail here.
    EXPECT_FALSE(m.Contiene_Coord(entre, nullptr));
    // Written again from what was read, the file is the same.
    const std::vector<char> antes = Bytes(Indice());
    leido.Graba();
    EXPECT_EQ(Bytes(Indice()), antes);
}

} // namespace
