// The files of an elevation grid: header grids with their companions and their
// faults, the writers and a saved grid read back, SRTM tiles, ArcView grids, the
// Swiss text grid, the header record and tar.gz bundles.
#include "Rejillas_prueba.h"
#include "Tar_prueba.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"

#include <climits>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Opens the file through Lee2, which handles header grids, SRTM tiles, the Swiss text grid and
// bundles alike. With con_datos false only the header is taken; after a failure the reason is in
// error.
bool Abre(Tdem& d, const std::string& ruta, DString& error, bool con_datos = true)
{
    return d.Lee2(TStringNomFitx(ruta.c_str()), error, con_datos, false, nullptr);
}

TEST(Dem_Hdr, HeaderFaultsAreRefusedWithTheirTexts)
{
    const std::string dos = Muestras16({1, 2, 3, 4}, true);
    // Each case breaks one thing. 2147483648 is one more than a 32-bit int holds. The header
    // without NBITS leaves the sample width open, and the last case gives 7 bytes where 2 x 2
    // samples of 16 bits need 8. Text 65 comes from the language table, so the check does not
    // depend on its wording.
    struct Caso {
        std::string cabecera, muestras, error;
    } casos[] = {
        {"ENVI\nNROWS 2\n", dos, "ZarvoGPS cannot read ENVI dem files"},
        {"BYTEORDER i\nNROWS 2\nNCOLS 2\nNBITS 16\n", dos, "Error in BYTEORDER DEM HDR"},
        {"NROWS\nNCOLS 2\n", dos, "Error 1 in DEM HDR"},
        {"NROWS -5\nNCOLS 2\nNBITS 16\n", dos, "Wrong HDR format, no NROWS or NCOLS defined."},
        {"NROWS 2\nNCOLS 2147483648\nNBITS 16\n", dos, "Wrong HDR format, too many rows or columns: 2147483648"},
        {"NROWS 2\nNCOLS 2\nNBITS 16\nXDIM 0\n", dos, "Error in dx or dy value"},
        {"NROWS 2\nNCOLS 2\n", dos, IdiomaRelieves.Texto(65)},
        {Cabecera(2, 2), dos.substr(1), IdiomaRelieves.Texto(65)},
    };
    for (const Caso& c : casos) {
        Carpeta_Temporal dir;
        Tdem d(nullptr, nullptr);
        DString error;
        EXPECT_FALSE(Abre(d, Escribe_Hdr(dir, c.cabecera, c.muestras), error)) << c.cabecera;
        EXPECT_EQ(error.Std(), c.error) << c.cabecera;
        // A refused file must leave no samples behind, or the grid would answer heights from a
        // partial load.
        EXPECT_FALSE(d.Tiene_Datos());
    }
}

// A header as GDAL writes it for a geographic grid of 4 x 3 samples, one field
// replaced: positions off the globe, numbers that are none, a skip past the samples.
TEST(Dem_Hdr, DamagedFieldsFailNamingTheField)
{
    const std::string gdal = "BYTEORDER      I\nLAYOUT         BIL\nNROWS          3\nNCOLS          4\n"
                             "NBANDS         1\nNBITS          16\nBANDROWBYTES   8\nTOTALROWBYTES  8\n"
                             "PIXELTYPE      SIGNEDINT\nULXMAP         6.005\nULYMAP         45.995\n"
                             "XDIM           0.01\nYDIM           0.01\nNODATA         -9999\n";
    const std::string prj = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                            "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
    const std::string muestras = Muestras16({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true);
    // Replaces the line of one keyword, or appends it when the header lacks it, as with SKIPBYTES.
    // The blank after the keyword keeps it from matching a longer one that begins the same way.
    // The loop relies on the header ending in a line break, since find would otherwise give no end
    // for the last line.
    auto con = [&gdal](const std::string& clave, const std::string& valor) {
        std::string t;
        for (size_t i = 0; i < gdal.size();) {
            const size_t fin = gdal.find('\n', i);
            const std::string linea = gdal.substr(i, fin - i);
            t += linea.rfind(clave + " ", 0) == 0 ? clave + " " + valor : linea;
            t += "\n";
            i = fin + 1;
        }
        return t.find(clave + " ") == std::string::npos ? t + clave + " " + valor + "\n" : t;
    };
    // A latitude of -89.99 is valid in itself, but three rows at 0.01 put the last one at -90.01,
    // so the error names YDIM. The skip of 2147483647 is a valid number and fails only because the
    // sample file is shorter. The blw lines are x spacing, two zeros, y spacing, and the position
    // of the first node, so the cases break its fourth and its first line.
    struct Caso {
        std::string cabecera, blw, error;
    } casos[] = {
        {con("ULXMAP", "nan"), "", "The field ULXMAP is no number or out of range"},
        {con("ULXMAP", "inf"), "", "The field ULXMAP is no number or out of range"},
        {con("ULXMAP", "1e308"), "", "The field ULXMAP is no number or out of range"},
        {con("ULYMAP", "91.5"), "", "The field ULYMAP is no number or out of range"},
        {con("ULYMAP", "-89.99"), "", "The field YDIM is no number or out of range"},
        {con("XDIM", "-0.01"), "", "The field XDIM is no number or out of range"},
        {con("YDIM", "-nan"), "", "The field YDIM is no number or out of range"},
        {con("SKIPBYTES", "2147483647"), "", IdiomaRelieves.Texto(65)},
        {con("SKIPBYTES", "-4"), "", "The field SKIPBYTES is no number or out of range"},
        {gdal, "0.01\n0\n0\nnan\n6.005\n45.995\n", "The field x.blw is no number or out of range"},
        {gdal, "-0.01\n0\n0\n-0.01\n6.005\n45.995\n", "The field x.blw is no number or out of range"},
    };
    for (const Caso& c : casos) {
        Carpeta_Temporal dir;
        const std::string hdr = Escribe_Hdr(dir, c.cabecera, muestras);
        // Escribe_Hdr leaves an x.prj of its own; this one replaces it, so that the positions are
        // taken as degrees and the limits of the globe apply.
        dir.Crea("x.prj", prj);
        // The file is created only for the cases that need it, because its mere presence could
        // alter the geometry.
        if (!c.blw.empty()) dir.Crea("x.blw", c.blw);
        Tdem d(nullptr, nullptr);
        DString error;
        EXPECT_FALSE(Abre(d, hdr, error)) << c.cabecera << c.blw;
        EXPECT_EQ(error.Std(), c.error) << c.cabecera << c.blw;
        EXPECT_FALSE(d.Tiene_Datos());
    }
    // The header as GDAL wrote it reads; a skip is honoured.
    for (const auto& [cabecera, bytes] : {std::pair{gdal, muestras}, {con("SKIPBYTES", "4"), "HEAD" + muestras}}) {
        // The four bytes of HEAD are as long as two samples, so a skip that was ignored would move
        // every height by two columns.
        Carpeta_Temporal dir;
        const std::string hdr = Escribe_Hdr(dir, cabecera, bytes);
        dir.Crea("x.prj", prj);
        Tdem d(nullptr, nullptr);
        DString error;
        ASSERT_TRUE(Abre(d, hdr, error)) << cabecera << error;
        // The first node is at (6.005, 45.995). Column 3 lies 0.03 further east and row 2 lies
        // 0.02 further south, which is the last sample, 12. The second check needs a tolerance
        // because steps of 0.01 are not exact in binary.
        EXPECT_DOUBLE_EQ(d.Altura_Proy(6.005, 45.995, 0, -9999, 1), 1) << cabecera;
        EXPECT_NEAR(d.Altura_Proy(6.035, 45.975, 0, -9999, 1), 12, 1e-6) << cabecera;
    }
}

TEST(Dem_Hdr, AGridTooLargeForMemoryIsRefusedBeforeAllocating)
{
    Carpeta_Temporal dir;
    // The sample file starts empty and is then stretched to its full length, so a short file
    // cannot be the reason for the refusal. The cast to off_t keeps the product, 2^32, from
    // overflowing an int.
    const std::string hdr = Escribe_Hdr(dir, Cabecera(32768, 65536), "");
    // A sparse sample file of the header's 4 GiB.
    ASSERT_EQ(::truncate(dir.Ruta("x.bil").c_str(), off_t(32768) * 65536 * 2), 0);
    Tdem d(nullptr, nullptr);
    DString error;
    EXPECT_FALSE(Abre(d, hdr, error));
    EXPECT_EQ(error.Std(), "The DEM is too large to be held in memory: 65536 x 32768 samples of 2 bytes");
    EXPECT_FALSE(d.Tiene_Datos());
    // Memoria still answers from the header's numbers, which shows how much the refused grid would
    // have needed although none of it is held.
    EXPECT_EQ(d.Memoria(), uint64_t(32768) * 65536 * 2);
}

TEST(Dem_Hdr, KeywordsCommentsAndSouthernRowZero)
{
    Carpeta_Temporal dir;
    // Keywords count in any case and after leading blanks, and what follows a semicolon is
    // ignored. YDIM is negative, so ULYMAP is the southern row.
    const std::string hdr = Escribe_Hdr(dir,
                                        "byteorder I\n  nrows 3 ; three rows\nNcols 2\nNBITS 16\nULXMAP 500000\n"
                                        "ULYMAP 4000000\nXDIM 30\nYDIM -30\nNODATA -500.7\nPIXELTYPE SIGNEDINT\n",
                                        Muestras16({1, 2, 3, 4, 5, 6}, true));
    Tdem d(nullptr, nullptr);
    DString error;
    ASSERT_TRUE(Abre(d, hdr, error)) << error;
    EXPECT_EQ(d.filas, 3);
    // The fraction of the no-data value is cut, not rounded: -500.7 becomes -500.
    EXPECT_EQ(d.sin_datos, -500);
    // Row 0 is at 4000000 and each row goes 30 m north, so row 2 is at 4000060. Its second column,
    // at 500030, holds the last sample, 6.
    EXPECT_EQ(d.nodo_inf_der.y, 4000060);
    const TRectDouble r = d.Rect_Proy();
    EXPECT_DOUBLE_EQ(r.bottom, 4000000);
    EXPECT_DOUBLE_EQ(d.Proy_a_Grid(r.left, r.bottom).y, 0);
    EXPECT_DOUBLE_EQ(d.Altura_Proy(500030, 4000060, 0, -9999, 1), 6);
}

TEST(Dem_Hdr, NoDataPastThirtyTwoBitsIsLimited)
{
    // In C++ the conversion of a double outside the range of the int type, or of a NaN, is
    // undefined, so the value has to be limited first: too low gives INT32_MIN, too high
    // INT32_MAX, and a NaN gives 0. The header also names no position, and the grid still loads.
    for (const auto& [texto, esperado] : {std::pair{"-9.9e10", INT32_MIN}, {"1e300", INT32_MAX}, {"nan", 0}}) {
        Carpeta_Temporal dir;
        const std::string hdr = Escribe_Hdr(dir, "NROWS 1\nNCOLS 2\nNBITS 16\nNODATA " + std::string(texto) + "\n",
                                            Muestras16({1, 2}, false));
        Tdem d(nullptr, nullptr);
        DString error;
        ASSERT_TRUE(Abre(d, hdr, error)) << error;
        EXPECT_EQ(d.sin_datos, esperado) << texto;
    }
}

TEST(Dem_Hdr, CompanionsShiftAndReplaceTheHeadersGeometry)
{
    const std::string muestras = Muestras16({1, 2, 3, 4}, true);
    // The name W020N90 alone shifts the columns by -1, and only in capitals. An ext file sets both
    // offsets; its second offset_grid_x, which comes after an empty line, does not replace the 3.
    // A blw file replaces spacing and position together.
    struct Caso {
        std::string base, ext, blw;
        int offset;
    } casos[] = {
        {"W020N90", "", "", -1},
        {"w020n90", "", "", 0},
        {"W020N40", "offset_grid_x=3\noffset_grid_y=-2\n\noffset_grid_x=9\n", "", 3},
        {"x", "", "20\n0\n0\n-40\n600000\n4100000\n", 0},
    };
    for (const Caso& c : casos) {
        Carpeta_Temporal dir;
        const std::string hdr = Escribe_Hdr(dir, Cabecera(2, 2), muestras, c.base);
        if (!c.ext.empty()) dir.Crea(c.base + ".ext", c.ext);
        if (!c.blw.empty()) dir.Crea(c.base + ".blw", c.blw);
        Tdem d(nullptr, nullptr);
        DString error;
        ASSERT_TRUE(Abre(d, hdr, error)) << error;
        EXPECT_EQ(d.offset_columna, c.offset) << c.base;
        if (!c.ext.empty()) {
            EXPECT_EQ(d.offset_fila, -2);
        }
        // The negative fourth line means rows going south, and dy is kept as a positive 40. With 2
        // x 2 nodes the last one is a single step away: 600000 + 20 and 4100000 - 40.
        if (!c.blw.empty()) {
            EXPECT_EQ(d.dx, 20);
            EXPECT_EQ(d.dy, 40);
            EXPECT_EQ(d.nodo_inf_der.x, 600020);
            EXPECT_EQ(d.nodo_inf_der.y, 4099960);
        }
    }
}

TEST(Dem_Hdr, HeaderOnlyLeavesTheGridWithoutData)
{
    Carpeta_Temporal dir;
    const std::string hdr = Escribe_Hdr(dir, Cabecera(2, 2), Muestras16({1, 2, 3, 4}, true));
    Tdem d(nullptr, nullptr);
    DString error;
    ASSERT_TRUE(Abre(d, hdr, error, false)) << error;
    EXPECT_FALSE(d.Tiene_Datos());
    EXPECT_EQ(d.columnas, 2);
    // The first load kept the size and the file name, so the samples can be fetched later from the
    // same file.
    ASSERT_TRUE(d.Recarga(error, 0, "/nobits")) << error;
    EXPECT_EQ(d.Valor(1, 1, 1), 4);
    // Frees the samples, after which the grid no longer counts as loaded.
    d.Libera_Datos();
    EXPECT_FALSE(d.Esta_Cargado());
}

TEST(Dem_Guarda, ASavedGridReadsBackTheSame)
{
    // Both byte orders are run with both widths, since the writer has to keep the order and the
    // width of the grid it was given.
    for (const char* orden : {"I", "M"})
        for (int bits : {16, 32}) {
            Carpeta_Temporal dir;
            std::string muestras;
            if (bits == 16)
                muestras = Muestras16({-5, 300, 32767, -32768, 0, 7}, *orden == 'I');
            else
                for (float f : {1.25f, -3.5f, 1e6f, 0.f, 2.f, -0.125f}) {
                    // Floats are copied byte by byte from the host and turned round for order M,
                    // which presumes a little-endian host.
                    std::string b(4, '\0');
                    std::memcpy(b.data(), &f, 4);
                    muestras += *orden == 'I' ? b : std::string(b.rbegin(), b.rend());
                }
            Tdem a(nullptr, nullptr);
            DString error;
            ASSERT_TRUE(Abre(a, Escribe_Hdr(dir, Cabecera(2, 3, orden, bits), muestras), error)) << error;
            const std::string otro = dir.Ruta("y.hdr");
            ASSERT_TRUE(a.Guarda_Como(TStringNomFitx(otro.c_str()), error, nullptr)) << error;
            // A successful save also moves the element to the new file, so a later reload would
            // read the copy.
            EXPECT_EQ(a.fichero.Std(), otro);
            Tdem b(nullptr, nullptr);
            ASSERT_TRUE(Abre(b, otro, error)) << error;
            EXPECT_EQ(b.orden_bytes, a.orden_bytes);
            EXPECT_EQ(b.sin_datos, -9999);
            EXPECT_EQ(b.nodo_sup_izq.x, a.nodo_sup_izq.x);
            EXPECT_EQ(b.nodo_inf_der.y, a.nodo_inf_der.y);
            // The samples go to y.dem, not to a bil file. The raw bytes are compared because a
            // swapped order would stay hidden in Valor as long as the new header named it too.
            EXPECT_EQ(Carpeta_Temporal::Lee(dir.Ruta("y.dem")), muestras);
            for (int r = 0; r < 2; r++)
                for (int c = 0; c < 3; c++) EXPECT_EQ(b.Valor(c, r, 1), a.Valor(c, r, 1));
        }
}

TEST(Dem_Guarda, AFailedSaveKeepsTheElementsName)
{
    Tdem d(nullptr, nullptr);
    Rejilla_UTM(d, 2, {1, 2, 3, 4});
    d.fichero = "/tmp/antes.hdr";
    DString error;
    // The same missing folder is tried with both the header and the text writer, since the
    // extension picks the writer and either must put the old name back after failing.
    for (const char* destino : {"/nonexistent/folder/y.hdr", "/nonexistent/folder/y.txt"}) {
        EXPECT_FALSE(d.Guarda_Como(TStringNomFitx(destino), error, nullptr));
        EXPECT_EQ(d.fichero.Std(), "/tmp/antes.hdr");
    }
    // No writer takes a png, so the save ends before any file is written.
    EXPECT_FALSE(d.Guarda_Como(TStringNomFitx("/tmp/y.png"), error, nullptr));
    EXPECT_EQ(error.Std(), "Unknown dem format for saving: /tmp/antes.hdr");
}

TEST(Dem_Guarda, TheTextExportSkipsLowNodesAndNumbersItsLines)
{
    Carpeta_Temporal dir;
    Tdem d(nullptr, nullptr);
    // The values -777 and -800 are left out although neither is the no-data value -9999, so the
    // export skips by height.
    Rejilla_UTM(d, 2, {1, -777, 3, -800});
    DString error;
    ASSERT_TRUE(d.Guarda_Como(TStringNomFitx(dir.Ruta("n.txt").c_str()), error, nullptr)) << error;
    // The numbers count the lines written, not the nodes: height 3 is the third node of the grid
    // and gets number 2. It lies one row down, hence the northing 3999990.
    EXPECT_EQ(Carpeta_Temporal::Lee(dir.Ruta("n.txt")),
              "1  500000.000  4000000.000  1.000  0\r\n2  500000.000  3999990.000  3.000  0\r\n");
}

TEST(Dem_Cabecera, TheRecordOfTheMapIndexReadsBack)
{
    Tdem a(nullptr, nullptr);
    Rejilla_UTM(a, 3, {1, 2, 3, 4, 5, 6});
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    ASSERT_TRUE(a.Guarda_Cabecera(f));
    // Reading goes on from where writing stopped, so the position has to go back to the start of
    // the record first.
    f.Seek(0);
    Tdem b(nullptr, nullptr);
    ASSERT_TRUE(b.Lee_Cabecera(f));
    // The record carries size, projection, rectangle and datum; a grid restored from it knows its
    // place without opening the grid file.
    EXPECT_EQ(b.filas, 2);
    EXPECT_EQ(b.columnas, 3);
    EXPECT_EQ(b.proyeccion.Retorna_Tipo(), 0);
    EXPECT_DOUBLE_EQ(b.Rect_Proy().left, a.Rect_Proy().left);
    EXPECT_DOUBLE_EQ(b.Rect_Proy().bottom, a.Rect_Proy().bottom);
    EXPECT_EQ(b.datum, a.datum);
}

TEST(Dem_Hgt, SrtmTilesTakeTheirCornerFromTheName)
{
    Carpeta_Temporal dir;
    // A tile has 1201 samples a side for 1200 intervals, since both edges of the degree are
    // included.
    std::string muestras(size_t(1201) * 1201 * 2, '\0');
    // The samples are stored high byte first: 01 02 is 258, and 80 followed by the zero byte
    // already there is 0x8000, which is -32768.
    muestras[0] = '\x01';
    muestras[1] = '\x02';
    muestras[2] = '\x80'; // -32768: no data
    const std::string hgt = dir.Crea("S12W077.hgt", muestras);
    Tdem d(nullptr, nullptr);
    DString error;
    ASSERT_TRUE(Abre(d, hgt, error)) << error;
    EXPECT_EQ(d.columnas, 1201);
    // The name gives the south-west corner, 12 south and 77 west. Row 0 is the northern edge, so
    // it lies one degree higher, at -11.
    EXPECT_EQ(d.nodo_sup_izq.x, -77);
    EXPECT_EQ(d.nodo_sup_izq.y, -11);
    EXPECT_EQ(d.nodo_inf_der.y, -12);
    EXPECT_EQ(d.Valor(0, 0, 1), 258);
    EXPECT_EQ(d.Valor(1, 0, 1), -32768);
    // The position is column 1.5. Mode 4 hands back the stored sample of column 1 even when that
    // is the no-data value, and not the default -100; the coverage test at the same place then
    // says there is no data.
    EXPECT_EQ(d.Altura_Proy(-77 + 1.5 / 1200, -11, 4, -100, 1), -32768);
    EXPECT_FALSE(d.Contiene_Proy(-77 + 1.5 / 1200, -11, false, true));
    // The first file has a proper name and too few bytes, the second has the right size and a name
    // without a corner. In both cases the error must name the file.
    for (const auto& [nombre, bytes] : {std::pair<std::string, size_t>{"N45E006.hgt", 1000}, {"tile.hgt", 1201 * 1201 * 2}}) {
        Tdem e(nullptr, nullptr);
        EXPECT_FALSE(Abre(e, dir.Crea(nombre, std::string(bytes, '\0')), error)) << nombre;
        EXPECT_NE(error.Std().find(nombre), std::string::npos) << error;
    }
}

TEST(Dem_Arcview, HeadersSamplesAndFaults)
{
    TProyeccion p;
    ASSERT_TRUE(p.Set_Nombre("NUTM31"));
    const int wgs84 = Lista_Datums().Busca_Datum("WGS 84");
    // With XLLCORNER the position is that of the cell's corner and the nodes lie half a cell
    // further in: 100 + 5 = 105, and 200 + 5 + 10 = 215 for the upper row. With XLLCENTER there is
    // no half cell. A separate DY of 20 puts the upper row at 220.
    struct Caso {
        std::string texto;
        int bytes;
        double x0, y_sup, valor;
        std::string error;
    } casos[] = {
        {"ncols 2\nnrows 2\nxllcorner 100\nyllcorner 200\ncellsize 10\nNODATA_value -9999\n1 2\n3 4\n", 2, 105,
         215, 4, ""},
        {"NCOLS 2\nNROWS 2\nXLLCENTER 100\nYLLCENTER 200\nCELLSIZE 10\n1 2.5\n3 4\n", 4, 100, 210, 4, ""},
        {"NCOLS 2\nNROWS 2\nXLLCENTER 100\nYLLCENTER 200\nDX 10\nDY 20\n1 2\n3 40000\n", 2, 100, 220, 32767, ""},
        {"NCOLS 2\nNROWS 2\n3DEM 1\n", 0, 0, 0, 0, "ZarvoGPS cannot import this DEM format. (3DEM)"},
        {"NCOLS 2\nNROWS 2\nFOO 1\n", 0, 0, 0, 0, "Unknown line: FOO 1"},
        {"NCOLS\n", 0, 0, 0, 0, "This file seems not to be a TXT Arcview DEM"},
        {"NCOLS 2\nNROWS 2\nCELLSIZE 10\n1 2\n3\n", 0, 0, 0, 0, "The ArcView grid ends before its last height"},
    };
    for (const Caso& c : casos) {
        Carpeta_Temporal dir;
        Tdem d(nullptr, nullptr);
        bool necesita = true;
        DString error;
        const std::string ruta = dir.Crea("a.asc", c.texto);
        const bool ok = d.Importa(TStringNomFitx(ruta.c_str()), necesita, error, &p, wgs84, nullptr);
        EXPECT_EQ(error.Std(), c.error) << c.texto;
        // The faulty cases carry zeros in the other columns, so they must not go on to the
        // geometry checks.
        if (!c.error.empty()) {
            EXPECT_FALSE(ok);
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_FALSE(necesita);
        // Whole numbers are held in 2 bytes, which limits 40000 to 32767. A single decimal such as
        // 2.5 makes the whole grid 4 bytes wide.
        EXPECT_EQ(d.bytes_muestra, c.bytes);
        EXPECT_DOUBLE_EQ(d.nodo_sup_izq.x, c.x0);
        EXPECT_DOUBLE_EQ(d.nodo_sup_izq.y, c.y_sup);
        EXPECT_EQ(d.Valor(1, 1, 1), c.valor);
        EXPECT_EQ(d.Valor(1, 0, 1), c.bytes == 4 ? 2.5 : 2);
    }
    Carpeta_Temporal dir;
    Tdem d(nullptr, nullptr);
    bool necesita = false;
    DString error;
    const std::string ruta = dir.Crea("a.asc", casos[0].texto);
    // Without a projection the call still returns true and sets necesita, but loads nothing. The
    // caller has to look at necesita as well as at the result, and call again with a projection.
    ASSERT_TRUE(d.Importa(TStringNomFitx(ruta.c_str()), necesita, error, nullptr, -1, nullptr));
    EXPECT_TRUE(necesita);
    EXPECT_FALSE(d.Tiene_Datos());
}

TEST(Dem_Importa, AHeaderGridWithoutProjectionTakesTheOneGiven)
{
    Carpeta_Temporal dir;
    const std::string hdr = Escribe_Hdr(dir, Cabecera(2, 2), Muestras16({1, 2, 3, 4}, true));
    // Escribe_Hdr writes an x.prj beside the header, and with it the grid would not need the
    // projection that this test passes in.
    std::filesystem::remove(dir.Ruta("x.prj"));
    TProyeccion p;
    ASSERT_TRUE(p.Set_Nombre("NUTM31"));
    Tdem d(nullptr, nullptr);
    bool necesita = false;
    DString error;
    ASSERT_TRUE(d.Importa(TStringNomFitx(hdr.c_str()), necesita, error, nullptr, -1, nullptr));
    EXPECT_TRUE(necesita);
    EXPECT_FALSE(d.Tiene_Datos());
    // The same object is used again, so the first call must leave nothing behind that hinders the
    // second.
    ASSERT_TRUE(d.Importa(TStringNomFitx(hdr.c_str()), necesita, error, &p, 0, nullptr)) << error;
    EXPECT_FALSE(necesita);
    EXPECT_EQ(d.proyeccion.Retorna_Tipo(), 0);
    // One spacing east and one south of the first node is node (1, 1), the last sample.
    EXPECT_EQ(d.Altura_Proy(500010, 3999990, 0, -9999, 1), 4);
}

TEST(Dem_Dat, TheSwissGridReadsItsRowsFromTheSouth)
{
    std::string texto;
    // The file begins with the northern row, and each height tells its place as row * 100 + column
    // with rows counted from the south. Valor(70, 48) must thus be 48 * 100 + 70 = 4870, and row 0
    // is the last line of heights.
    for (int r = 48; r >= 0; r--)
        for (int c = 0; c < 71; c++) texto += std::to_string(r * 100 + c) + (c == 70 ? "\r\n" : " ");
    // The closing line gives the limits in hundreds of metres: 6000 is 600000 and 2120 is 212000.
    // From 6000 to 6175 there are 17500 m over 70 intervals, which makes the spacing 250.
    texto += "0 0 0 0 6000 6175 2000 2120 0 0\n";
    Carpeta_Temporal dir;
    Tdem d(nullptr, nullptr);
    DString error;
    ASSERT_TRUE(Abre(d, dir.Crea("s.dat", texto), error)) << error;
    EXPECT_EQ(d.Valor(3, 0, 1), 3);
    EXPECT_EQ(d.Valor(70, 48, 1), 4870);
    EXPECT_EQ(d.dx, 250);
    EXPECT_DOUBLE_EQ(d.Rect_Proy().left, 600000);
    EXPECT_DOUBLE_EQ(d.Rect_Proy().top, 212000);
}

// ---- Bundles

std::vector<Entrada_Tar> Grid_Tar(const std::string& base, const std::string& muestras)
{
    // The samples go last, and the test with the oversized member relies on it: its pop_back drops
    // this entry to put another in its place.
    return {{base + ".hdr", Cabecera(2, 2)}, {base + ".prj", Prj_UTM31}, {base + ".bil", muestras}};
}

TEST(Dem_Tgz, ABundleUnpacksOnlyItsGridsCompanions)
{
    Carpeta_Temporal dir;
    auto entradas = Grid_Tar("x", Muestras16({1, 2, 3, 4}, true));
    // Three members that must not come out as they are named: one that does not belong to the
    // grid, one whose path leaves the folder, and one of type '2', which in a tar header is a
    // symbolic link.
    entradas.push_back({"other.txt", "hello"});
    entradas.push_back({"../x.ext", "offset_grid_x=5\n"});
    entradas.push_back({"x.blw", "", '2', -1, "/etc/passwd"});
    ASSERT_TRUE(Escribe_Tar_Gz(dir.Ruta("x.tar.gz"), entradas));
    Tdem d(nullptr, nullptr);
    DString error;
    ASSERT_TRUE(Abre(d, dir.Ruta("x.tar.gz"), error)) << error;
    EXPECT_EQ(d.Valor(1, 1, 1), 4);
    // "../x.ext" is written under its bare name, in the bundle's folder.
    EXPECT_EQ(d.offset_columna, 5);
    EXPECT_FALSE(fs::exists(dir.Ruta("other.txt")));
    EXPECT_FALSE(fs::exists(dir.dir.parent_path() / "x.ext"));
    // The link is tested apart, because exists follows a link and would miss one whose target is
    // not there.
    EXPECT_FALSE(fs::is_symlink(dir.Ruta("x.blw")));
    EXPECT_FALSE(fs::exists(dir.Ruta("x.blw")));
}

TEST(Dem_Tgz, AnUnpackedSetIsKeptUnlessTheBundleIsNewer)
{
    Carpeta_Temporal dir;
    ASSERT_TRUE(Escribe_Tar_Gz(dir.Ruta("x.tar.gz"), Grid_Tar("x", Muestras16({1, 2, 3, 4}, true))));
    Tdem d(nullptr, nullptr);
    DString error;
    ASSERT_TRUE(Abre(d, dir.Ruta("x.tar.gz"), error)) << error;
    // The set on disk is used as it is...
    dir.Crea("x.bil", Muestras16({9, 9, 9, 9}, true));
    Tdem e(nullptr, nullptr);
    ASSERT_TRUE(Abre(e, dir.Ruta("x.tar.gz"), error)) << error;
    // The samples on disk were overwritten with 9 after the first load, so reading 9 shows that
    // the bundle was not unpacked again.
    EXPECT_EQ(e.Valor(0, 0, 1), 9);
    // ...until the bundle is newer than it.
    const auto antes = fs::last_write_time(dir.Ruta("x.bil")) - std::chrono::hours(1);
    // Setting the files back by an hour makes the bundle the newer one without waiting or touching
    // it. x.prj keeps its time, and the set must be unpacked again all the same, which brings back
    // the 1.
    fs::last_write_time(dir.Ruta("x.bil"), antes);
    fs::last_write_time(dir.Ruta("x.hdr"), antes);
    Tdem f(nullptr, nullptr);
    ASSERT_TRUE(Abre(f, dir.Ruta("x.tar.gz"), error)) << error;
    EXPECT_EQ(f.Valor(0, 0, 1), 1);
}

TEST(Dem_Tgz, ABombStopsAtTheHeadersSizeAndLeavesNothing)
{
    Carpeta_Temporal dir;
    auto entradas = Grid_Tar("x", "");
    // Drops the empty sample entry so that the next one can take the same name. The header asks
    // for 2 x 2 samples of 16 bits, 8 bytes, while the new member carries 4 MiB and claims far
    // more.
    entradas.pop_back();
    // A member that says 4 GiB; the unpacking must stop long before its end.
    entradas.push_back({"x.bil", std::string(size_t(4) << 20, '\0'), '0', int64_t(4) << 30});
    ASSERT_TRUE(Escribe_Tar_Gz(dir.Ruta("x.tar.gz"), entradas));
    Tdem d(nullptr, nullptr);
    DString error;
    EXPECT_FALSE(Abre(d, dir.Ruta("x.tar.gz"), error));
    // Searching from the end with position 0 can match only at the start of the text, so this
    // checks the beginning and leaves the rest of the message open.
    EXPECT_EQ(error.Std().rfind("Error unziping the tar.gz file: Unpacking stopped", 0), 0u) << error;
    // The partly written file has to go, or the next open could take it for an unpacked set and
    // use it.
    EXPECT_FALSE(fs::exists(dir.Ruta("x.bil")));
}

} // namespace
