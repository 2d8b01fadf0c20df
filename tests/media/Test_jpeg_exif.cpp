// The EXIF reader and writer on photos made here: keys and kinds of the four
// directories, both byte orders, dates and positions, damaged blocks, and rewrites
// that keep the rest of the photo.
#include "Fotos_prueba.h"
#include "common/Entorno_config.h"
#include "common/Entorno_prueba.h"
#include "common/Proyecciones_prueba.h"

#include "base/Temps.h"
#include "coords/Punt_coords.h"
#include "media/Jpeg_exif.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

// Checks the EXIF reader and writer against JPEG files whose blocks are laid out byte by byte, so
// each expected value and each damaged position is known. A test builds a Bloque, writes it into a
// picture, reads it with TJpegExif and compares tags, date and position. The writing tests set a
// position in memory, save with Graba and read the file again with a fresh reader. Where a read or
// a save must fail, the file is compared byte by byte with what it was before.
ZARVO_ENTORNO_PRUEBA("media");
ZARVO_ENTORNO_CONFIG();

namespace {

using namespace prueba;

// Gives each test a folder of its own process, removed afterwards, and the photos to put in it.
class JpegExif : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grados();
        carpeta_ = std::filesystem::temp_directory_path() / ("zarvo_exif_" + std::to_string(::getpid()));
        std::filesystem::create_directories(carpeta_);
    }
    void TearDown() override { std::filesystem::remove_all(carpeta_); }

    std::string Ruta(const char* nombre) const { return (carpeta_ / nombre).string(); }

    // Writes a small picture carrying this block and returns its path, ready for Lee.
    std::string Con_Bloque(const char* nombre, const Bloque& b)
    {
        const std::string f = Ruta(nombre);
        Escribe(f, Con_App1(Jpeg(), b.App1()));
        return f;
    }

    // A photo taken at 41º 23' 12.34" S, 2º 10' 30" E on 2024-05-06 10:11:12.
    static Bloque Ejemplo(bool motorola)
    {
        Bloque b;
        b.motorola = motorola;
        // The two dates differ on purpose, 09:00:00 here and 10:11:12 in the Exif directory, so a
        // test can tell which one was used. DamagedBlocksFailAndAreNeverWrittenOver depends on
        // there being two entries here, with the pointers after them.
        b.principal = {Corto(0x0100, 32), Ascii(0x0132, "2024:05:06 09:00:00")};
        b.exif = {Ascii(0x9003, "2024:05:06 10:11:12")};
        // The seconds are 1234/100 = 12.34, so the denominator has to be applied. The "S"
        // reference alone carries the sign, since the rationals are unsigned.
        b.gps = {Ascii(1, "S"), Racionales(2, {{41, 1}, {23, 1}, {1234, 100}}), Ascii(3, "E"),
                 Racionales(4, {{2, 1}, {10, 1}, {30, 1}})};
        return b;
    }

    std::filesystem::path carpeta_;
};

TEST_F(JpegExif, BothByteOrdersReadTheSameKeysDateAndPosition)
{
    // The same values are written in both orders, so any difference between the two runs comes
    // from swapping bytes.
    for (bool motorola : {false, true}) {
        SCOPED_TRACE(motorola ? "MM" : "II");
        TJpegExif exif;
        DString error;
        ASSERT_TRUE(exif.Lee(TStringNomFitx(Con_Bloque("a.jpg", Ejemplo(motorola)).c_str()), error)) << error.c_str();
        // ImageWidth's exchanged key is 1, GPSLatitudeRef's is 1 too: kinds keep them apart.
        const int ancho = exif.Busca_Tag(Ifd_Principal, 1);
        ASSERT_GE(ancho, 0);
        EXPECT_EQ(exif.Tag(ancho)->tipo, Tif_Short);
        EXPECT_EQ(exif.Tag(ancho)->valor, 32u);
        EXPECT_GE(exif.Busca_Tag(Ifd_Principal, Clave_Exif_IFD), 0);
        EXPECT_GE(exif.Busca_Tag(Ifd_Principal, Clave_GPS_IFD), 0);
        // Just the four entries of the GPS directory count, not the pointer to it, which belongs
        // to the main directory.
        EXPECT_EQ(exif.Num_Tags_IFD(Ifd_GPS), 4);
        TTemps t;
        ASSERT_TRUE(exif.Lee_Fecha(t, error));
        // Hour 10 comes from the original shot date; hour 9 would mean that the main directory's
        // date had been taken.
        EXPECT_EQ(t.Hora, 10);
        EXPECT_EQ(t.Minuto, 11);
        EXPECT_EQ(int(t.Segundos), 12);
        double lon = 0, lat = 0;
        int datum = -1;
        ASSERT_TRUE(exif.Lee_GPS_Grados(lon, lat, datum, error)) << error.c_str();
        // South makes it negative: 41 + 0.383333 + 0.003428 gives about -41.386761.
        EXPECT_NEAR(lat, -(41 + 23 / 60.0 + 12.34 / 3600), 1e-12);
        EXPECT_NEAR(lon, 2 + 10 / 60.0 + 30 / 3600.0, 1e-12);
        // The text shows the stored rationals, so it has no sign even though the latitude read
        // above is negative.
        EXPECT_EQ(TTifTag::Texto_Valor(*exif.Tag(exif.Busca_Tag(Ifd_GPS, Clave_GPS_Latitud))),
                  DString("41º 23' 12.3400'' "));
    }
}

TEST_F(JpegExif, DatesAndGpsBlocksThatDoNotAnswer)
{
    struct Caso {
        const char* nombre;
        Bloque bloque;
        const char* fecha; // expected "hh:mm:ss", or null for none
        const char* error_gps;
    };
    Bloque solo_fecha;
    // The block has two dates, in different directories, and no GPS directory.
    solo_fecha.principal = {Ascii(0x0132, "2020:01:02 03:04:05")};
    solo_fecha.exif = {Ascii(0x9004, "2021:01:01 00:00:00")};
    Bloque sin_fecha;
    sin_fecha.principal = {Corto(0x0100, 8)};
    sin_fecha.gps = {Ascii(1, "N"), Racionales(2, {{41, 0}, {0, 1}, {0, 1}}), Ascii(3, "E"),
                     Racionales(4, {{1, 2}, {0, 1}, {0, 1}})};
    // All these rationals can be read, so the failure comes from the range check: 91 degrees is
    // beyond the 90 a latitude can have.
    Bloque fuera;
    fuera.principal = {Corto(0x0100, 8)};
    fuera.gps = {Ascii(1, "N"), Racionales(2, {{91, 1}, {0, 1}, {0, 1}}), Ascii(3, "E"),
                 Racionales(4, {{1, 1}, {0, 1}, {0, 1}})};
    // Date and position are good here; only the datum name is unknown. The position is refused
    // instead of being taken as WGS 84.
    Bloque datum = Ejemplo(false);
    datum.gps.push_back(Ascii(18, "Nowhere 1900"));
    const Caso casos[] = {
        // DateTimeDigitized never answers; DateTime stands in for DateTimeOriginal.
        {"datetime.jpg", solo_fecha, "03:04:05", "Error in the GPS sections..."},
        // A zero denominator makes the latitude unreadable.
        {"cero.jpg", sin_fecha, nullptr, "Error in the GPS sections..."},
        {"fuera.jpg", fuera, nullptr, "Error in the GPS lat/lon values..."},
        {"datum.jpg", datum, "10:11:12", "Unknown datum: Nowhere 1900"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TJpegExif exif;
        DString error;
        // The blocks are well formed, so the reading itself succeeds; only the later questions
        // about date and position fail.
        ASSERT_TRUE(exif.Lee(TStringNomFitx(Con_Bloque(c.nombre, c.bloque).c_str()), error));
        TTemps t;
        DString texto;
        if (c.fecha) {
            ASSERT_TRUE(exif.Lee_Fecha(t, error));
            t.Hora_a_Texto(texto);
            EXPECT_EQ(texto, DString(c.fecha));
        } else {
            EXPECT_FALSE(exif.Lee_Fecha(t, error));
            // The message names the tag with its bytes exchanged: 0x0132 appears as 0x3201.
            EXPECT_EQ(error, DString("No se ha detecado la fecha 0x3201"));
        }
        TPuntoCoord p;
        EXPECT_FALSE(exif.Lee_GPS(p, error));
        EXPECT_EQ(error, DString(c.error_gps));
    }
}

// A block that cannot be read whole fails with the reason, and setting a position
// never writes over it: the photo keeps every byte it had.
TEST_F(JpegExif, DamagedBlocksFailAndAreNeverWrittenOver)
{
    const std::vector<uint8_t> bueno = Ejemplo(false).App1();
    // Overwrites four bytes of a good payload, so each case has a single defect. The value goes in
    // with the host's byte order, which agrees with this "II" block on a little-endian machine.
    auto con = [&](size_t pos, uint32_t v) {
        std::vector<uint8_t> a = bueno;
        std::memcpy(&a[pos], &v, 4);
        return Con_App1(Jpeg(), a);
    };
    // Entry i of the main directory: SHORT 0x0100, ASCII 0x0132, the Exif and the
    // GPS pointers; then the directory's link.
    auto cuenta = [](size_t i) { return Bloque::Primera_Entrada + 12 * i + 4; };
    auto valor = [](size_t i) { return Bloque::Primera_Entrada + 12 * i + 8; };
    // The link follows the last entry. Two entries plus the two pointers make four, so it is at 16
    // + 48 = 64.
    const size_t enlace = Bloque::Primera_Entrada + 12 * (Ejemplo(false).principal.size() + 2);
    const std::vector<uint8_t> entero = Con_App1(Jpeg(), bueno);
    struct Caso {
        const char* nombre;
        std::vector<uint8_t> bytes;
    };
    // Offsets count from the start of the TIFF header, so 8 is the main directory itself and
    // following it again would never end. A count of 0x40000000 SHORTs needs 2^31 bytes, more than
    // a signed 32-bit size can hold. The length field of a segment includes its own two bytes, so
    // 1 is impossible.
    const Caso casos[] = {
        {"GPS pointer to the main directory", con(valor(3), 8)},
        {"GPS pointer past the end", con(valor(3), 0x00FFFF00)},
        {"looping next pointer", con(enlace, 8)},
        {"huge count", con(cuenta(0), 0x40000000)},
        {"ASCII count 2^31 - 1", con(cuenta(1), 0x7FFFFFFF)},
        {"offset outside", con(valor(1), 0x00FFFF00)},
        {"cut inside the block", std::vector<uint8_t>(entero.begin(), entero.begin() + 60)},
        {"segment length below 2", Con_App1(Jpeg(), bueno, 1)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string f = Ruta("damaged.jpg");
        Escribe(f, c.bytes);
        TJpegExif exif;
        DString error;
        EXPECT_FALSE(exif.Lee(TStringNomFitx(f.c_str()), error));
        EXPECT_FALSE(error.Es_Vacia());
        // Tags read before the defect was found are not kept.
        EXPECT_EQ(exif.Num_Tags(), 0);
        // Setting the position in memory still works after a failed read; it is Graba that has to
        // refuse.
        ASSERT_TRUE(exif.Graba_GPS_Grados(2.5, 41.5));
        // Emptied so that the message checked below can only come from Graba and not from the
        // failed read.
        error = "";
        EXPECT_FALSE(exif.Graba(TStringNomFitx(f.c_str()), error));
        EXPECT_FALSE(error.Es_Vacia());
        EXPECT_EQ(Lee(f), c.bytes);
    }
}

TEST_F(JpegExif, RationalsAreWrittenWholeOrToTheThousandth)
{
    TTifTag t(Ifd_GPS, Clave_GPS_Longitud);
    // With null data the tag just gets room for three rationals, which Pon_Racionales then fills.
    t.Pon_Valor(Tif_Rational, 3, nullptr);
    const double v[3] = {41, 23, 12.3456789};
    t.Pon_Racionales(v);
    // Each rational is a numerator and a denominator of four bytes, so three of them fill six
    // integers.
    int32_t par[6];
    std::memcpy(par, t.Bytes(), sizeof par);
    EXPECT_EQ(par[0], 41);
    EXPECT_EQ(par[1], 1);
    // 12.3456789 is not whole, so it is rounded to thousandths: 12346/1000. The whole 41 stays
    // 41/1.
    EXPECT_EQ(par[4], 12346);
    EXPECT_EQ(par[5], 1000);
    double leidos[3];
    ASSERT_TRUE(t.Lee_Racionales(leidos, 3));
    EXPECT_DOUBLE_EQ(leidos[2], 12.346);
    // A position of five rationals fills the three values asked for, no more; one of
    // two fails.
    TTifTag largo(Ifd_GPS, Clave_GPS_Latitud);
    largo.Pon_Valor(Tif_Rational, 5, nullptr);
    const double cinco[5] = {1, 2, 3, 4, 5};
    largo.Pon_Racionales(cinco);
    // The array has room for three values, so copying all five would write past its end.
    ASSERT_TRUE(largo.Lee_Racionales(leidos, 3));
    EXPECT_DOUBLE_EQ(leidos[2], 3);
    largo.Pon_Valor(Tif_Rational, 2, nullptr);
    EXPECT_FALSE(largo.Lee_Racionales(leidos, 3));
}

TEST_F(JpegExif, APhotoWithoutBlockGetsOneAndKeepsItsSegments)
{
    const std::string f = Ruta("plain.jpg");
    const std::vector<uint8_t> original = Jpeg();
    Escribe(f, original);
    TJpegExif exif;
    DString error;
    // A photo with no EXIF block is not a failure: Lee returns true with no tags and leaves the
    // reason in error. Damaged blocks return false, and that difference decides whether Graba may
    // write.
    ASSERT_TRUE(exif.Lee(TStringNomFitx(f.c_str()), error));
    EXPECT_EQ(exif.Num_Tags(), 0);
    EXPECT_EQ(error, DString("Error APP1 header"));
    // A longitude of 200 is out of range and is refused before a valid one is set.
    EXPECT_FALSE(exif.Graba_GPS_Grados(200, 0));
    ASSERT_TRUE(exif.Graba_GPS_Grados(-3.123456789, 40.987654321));
    ASSERT_TRUE(exif.Graba(TStringNomFitx(f.c_str()), error)) << error.c_str();
    const std::vector<uint8_t> escrito = Lee(f);
    // JFIF still first after SOI.
    ASSERT_GT(escrito.size(), 10u);
    // The SOI marker takes bytes 0 and 1, so the next marker starts at byte 2; 0xFFE0 is the JFIF
    // segment, and the new block has to come after it.
    EXPECT_EQ(escrito[2], 0xFF);
    EXPECT_EQ(escrito[3], 0xE0);
    TJpegExif otra;
    ASSERT_TRUE(otra.Lee(TStringNomFitx(f.c_str()), error));
    double lon = 0, lat = 0;
    int datum = -1;
    ASSERT_TRUE(otra.Lee_GPS_Grados(lon, lat, datum, error));
    // Seconds are kept to the thousandth, so rounding moves a value by at most 0.0005 seconds of
    // arc, about 1.4e-7 degrees.
    EXPECT_NEAR(lon, -3.123456789, 0.0005 / 3600);
    EXPECT_NEAR(lat, 40.987654321, 0.0005 / 3600);
    const int software = otra.Busca_Tag(Ifd_Principal, Clave_Software);
    ASSERT_GE(software, 0);
    EXPECT_STREQ(otra.Tag(software)->Texto(), "ZarvoGPS");
    // No shot date is made up for a photo that had none.
    TTemps t;
    EXPECT_FALSE(otra.Lee_Fecha(t, error));
    EXPECT_EQ(otra.Busca_Tag(Ifd_Exif, Clave_Fecha_Original), -1);
}

TEST_F(JpegExif, ARewriteKeepsTheShotDateAndReplacesSoftware)
{
    Bloque b = Ejemplo(true);
    // Added after 0x0132, this tag leaves the directory out of ascending order, since Bloque
    // writes entries as given; the reader must accept that.
    b.principal.push_back(Ascii(0x0131, "Camera 1.0"));
    const std::string f = Con_Bloque("cam.jpg", b);
    TJpegExif exif;
    DString error;
    ASSERT_TRUE(exif.Lee(TStringNomFitx(f.c_str()), error));
    ASSERT_TRUE(exif.Graba_GPS_Grados(10.5, 20.25));
    ASSERT_TRUE(exif.Graba(TStringNomFitx(f.c_str()), error)) << error.c_str();
    TJpegExif otra;
    ASSERT_TRUE(otra.Lee(TStringNomFitx(f.c_str()), error));
    // The camera's own software name is replaced by the writer's.
    EXPECT_STREQ(otra.Tag(otra.Busca_Tag(Ifd_Principal, Clave_Software))->Texto(), "ZarvoGPS");
    TTemps t;
    ASSERT_TRUE(otra.Lee_Fecha(t, error));
    EXPECT_EQ(t.Anyo, 2024);
    EXPECT_EQ(t.Hora, 10);
    // The four original GPS entries become eight once the position is set, one of them the datum
    // checked below.
    EXPECT_EQ(otra.Num_Tags_IFD(Ifd_GPS), 8);
    EXPECT_STREQ(otra.Tag(otra.Busca_Tag(Ifd_GPS, Clave_GPS_Datum))->Texto(), "WGS-84");
}

TEST_F(JpegExif, ABlockTooLargeLeavesTheFileUnchanged)
{
    const std::string f = Con_Bloque("big.jpg", Ejemplo(false));
    const std::vector<uint8_t> antes = Lee(f);
    TJpegExif exif;
    DString error;
    ASSERT_TRUE(exif.Lee(TStringNomFitx(f.c_str()), error));
    // The length of a JPEG segment is a 16-bit field that includes its own two bytes, so a payload
    // can have at most 65533 bytes; 70000 characters cannot fit.
    const std::string largo(70000, 'x');
    // The count includes the closing zero, as ASCII values in EXIF require, and so is 70001.
    exif.Pon_Tag(Ifd_Principal, 0x0E01, Tif_Ascii, uint32_t(largo.size() + 1), largo.c_str());
    EXPECT_FALSE(exif.Graba(TStringNomFitx(f.c_str()), error));
    EXPECT_EQ(error, DString("EXIF block too large"));
    // The size has to be checked before the photo is touched, so a refused save leaves every byte
    // as it was.
    EXPECT_EQ(Lee(f), antes);
}

} // namespace
