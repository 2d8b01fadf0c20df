// IGC, GPX and PLT track files: the date records, blank lines, signed altitudes,
// extension columns, kept foreign files, bad input, GPX pieces and times, PLT lines.

#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "base/Monitor_proc.h"
#include "base/Xml_ulx.h"
#include "common/Entorno_prueba.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "data/Campos.h"
#include "drawing/Colores_idc.h"
#include "tracks/Campos_track.h"
#include "tracks/Reductor_puntos.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// These tests build small IGC, GPX and PLT texts, write them to a temporary folder, open them as
// TVolGPS tracks and check the points, fields and messages that come out. Where saving matters,
// the track is written back and the output is compared as bytes, searched for expected lines or
// read again. The later tests open real flights twice, once fully analysed and once with the
// analysis left pending, and require the same answers from both. File names in the folder are
// reused from case to case, so each case must write its input before it opens it. Several tests
// also change program-wide settings, which stay in force for the tests that run after them.
ZARVO_ENTORNO_PRUEBA("tracks")

namespace {

namespace fs = std::filesystem;

// The static is initialised by the lambda on the first call only, so the folder exists before any
// path is built on it. The process number in the name keeps test programs that run side by side
// out of each other's files.
fs::path Carpeta()
{
    static const fs::path c = [] {
        fs::path p = fs::temp_directory_path() / ("zarvo_vol_" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return c;
}

// Binary mode keeps each \r\n and lone \n exactly as the test wrote it. The stream is a temporary,
// destroyed at the end of its statement, so the file is flushed and closed before the path is
// returned. An older file of the same name is replaced; a subfolder in the name must exist
// already.
std::string Escribe(const std::string& nombre, const std::string& texto)
{
    const fs::path p = Carpeta() / nombre;
    std::ofstream(p, std::ios::binary) << texto;
    return p.string();
}

// Reads the bytes without newline conversion, so two results can be compared exactly. A file that
// cannot be opened gives an empty string rather than a failure, and it is the caller's comparison
// that shows it.
std::string Lee(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Returns whether the open succeeded and separately expects the format to have been recognised. A
// test of a bad file therefore still fails if the file was turned away as an unknown format
// instead of being refused by the reader for that format.
bool Abre(TVolGPS& v, const std::string& ruta, DString& error)
{
    bool reconocido = false;
    const bool ok = v.Abre_Intercambio(TStringNomFitx(DString(ruta.c_str())), error, nullptr, false, reconocido);
    EXPECT_TRUE(reconocido) << ruta;
    return ok;
}

// The counterpart of Abre for saving: the extension in the path has to lead to a known format,
// whatever the result of the save.
bool Guarda(TVolGPS& v, const std::string& ruta, DString& error)
{
    bool reconocido = false;
    const bool ok = v.Guarda_Intercambio(TStringNomFitx(DString(ruta.c_str())), error, nullptr, reconocido);
    EXPECT_TRUE(reconocido) << ruta;
    return ok;
}

// The date record is day, month, year: 16 July 2022. The fixes carry only a time of day, so a text
// built on this header gets its full times from here.
const char* const Cabecera = "AXQMtest\r\nHFDTE160722\r\n";
// By columns: B, time 19:41:31, latitude 43°50.420' N, longitude 80°26.585' W, validity A,
// pressure altitude 438 and GPS altitude 463. That is 35 characters, so extension fields start at
// column 36. B2 is 15 seconds later and one metre higher in both altitudes.
const char* const B1 = "B1941314350420N08026585WA0043800463";
const char* const B2 = "B1941464350421N08026586WA0043900464";

} // namespace

TEST(VolIGC, FormasDeLaFecha)
{
    struct Caso {
        const char* fecha;
        bool leido;
    };
    // Both spellings of the record are covered, with and without the flight number after the
    // comma. The last case holds two records: the valid one comes first and the impossible one
    // after it must not wipe the date.
    const Caso casos[] = {
        {"HFDTE160722", true},
        {"HFDTEDATE:160722,01", true},
        {"HFDTEDATE:160722", true},
        {"HFDTEDATE:1607", false}, // not six digits: no date, so the fixes fail
        {"HFDTE", false},
        {"HFDTE163270", false},                         // month 32
        {"HFDTE160722\r\nHFDTEDATE:163270,01", true}, // an impossible record keeps the date read
    };
    for (const Caso& c : casos) {
        TVolGPS v(nullptr);
        DString error;
        const std::string ruta = Escribe("fecha.igc", std::string("AXQM\r\n") + c.fecha + "\r\n" + B1 + "\r\n");
        ASSERT_EQ(Abre(v, ruta, error), c.leido) << c.fecha << " " << error.c_str();
        // A file refused for its date has no point to look at, so the case ends once the message
        // has been checked.
        if (!c.leido) {
            EXPECT_STREQ(error.c_str(), "Record HFDTE is necesary in the file to select a date");
            continue;
        }
        ASSERT_EQ(v.Num(), 1);
        // The expected time joins two records: the date from the H record and 19:41:31 from B1.
        EXPECT_EQ(v.Punto(0).Hora, TTempsUTC(2022, 7, 16, 19, 41, 31)) << c.fecha;
    }
}

TEST(VolIGC, LineasVaciasYAltitudesNegativas)
{
    TVolGPS v(nullptr);
    DString error;
    // The blank lines are of both kinds, \r\n and a lone \n, and stand between fixes, where they
    // must neither end the reading nor count as points: three fixes go in and three come out.
    const std::string texto = std::string(Cabecera) + B1 + "\r\n\r\n\r\n\n\r\n" +
                              "B1941464350421N08026586WA-0012-0003\r\n\r\n\r\n" + B2 + "\r\n";
    ASSERT_TRUE(Abre(v, Escribe("vacias.igc", texto), error)) << error.c_str();
    ASSERT_EQ(v.Num(), 3);
    EXPECT_FLOAT_EQ(v.Punto(1).Altitud_Baro, -12.0f);
    EXPECT_FLOAT_EQ(v.Punto(1).Altitud_GPS, -3.0f);
    const std::string salida = (Carpeta() / "negativas.igc").string();
    ASSERT_TRUE(Guarda(v, salida, error)) << error.c_str();
    // A negative altitude keeps the five-column width, with the minus sign taking the first
    // column: -12 is written -0012 and -3 is written -0003. A wider or narrower number would shift
    // the columns after it.
    EXPECT_NE(Lee(salida).find("B1941464350421N08026586WA-0012-0003\r\n"), std::string::npos) << Lee(salida);
}

TEST(VolIGC, ZonaHorariaHFTZO)
{
    // The zone (UTC minus local seconds) is written as local minus UTC in whole
    // hours, half hours dropped toward zero, and read back as that.
    struct Caso {
        double zona;
        const char* linea;
        double leida;
    };
    // Traced for -19800: local time is 5.5 hours ahead of UTC, the half hour is dropped and 5 is
    // written, which reads back as -18000. For 12600 the value is -3.5, which becomes -3 and reads
    // back as 10800. For -1800 the half hour leaves plain 0, with no sign.
    const Caso casos[] = {
        {0, "HFTZOTimezone:0\r\n", 0},           {-7200, "HFTZOTimezone:2\r\n", -7200},
        {18000, "HFTZOTimezone:-5\r\n", 18000},  {-19800, "HFTZOTimezone:5\r\n", -18000},
        {12600, "HFTZOTimezone:-3\r\n", 10800},  {-50400, "HFTZOTimezone:14\r\n", -50400},
        {43200, "HFTZOTimezone:-12\r\n", 43200}, {-1800, "HFTZOTimezone:0\r\n", 0},
    };
    const std::string fuente = Escribe("zona.igc", std::string(Cabecera) + B1 + "\r\n" + B2 + "\r\n");
    for (const Caso& c : casos) {
        TVolGPS v(nullptr);
        DString error;
        ASSERT_TRUE(Abre(v, fuente, error)) << error.c_str();
        // The source has no zone record, so the zone found in the saved file can only come from
        // Pon_Zona_Horaria.
        EXPECT_FALSE(v.Hay_Zona_Horaria);
        v.Pon_Zona_Horaria(TDifTemps(c.zona));
        const std::string salida = (Carpeta() / "zona_salida.igc").string();
        ASSERT_TRUE(Guarda(v, salida, error)) << error.c_str();
        const std::string texto = Lee(salida);
        EXPECT_NE(texto.find(c.linea), std::string::npos) << c.zona << "\n" << texto;
        // The first and last occurrence being the same means there is exactly one. The search
        // above has already shown that there is at least one; without it, two failed searches
        // would compare equal too.
        EXPECT_EQ(texto.find("HFTZO"), texto.rfind("HFTZO")) << "one zone record\n" << texto;
        TVolGPS leido(nullptr);
        ASSERT_TRUE(Abre(leido, salida, error)) << error.c_str();
        EXPECT_TRUE(leido.Hay_Zona_Horaria) << c.zona;
        EXPECT_DOUBLE_EQ(leido.Zona_Horaria.Segundos, c.leida) << c.zona;
    }

    // What a reader makes of the values of other loggers: a leading whole number of
    // hours counts; a value without one, or beyond any zone of the globe, leaves
    // the track without a zone of its own.
    struct Leido {
        const char* valor;
        bool zona;
        double segundos;
    };
    // The sign turns over on reading, since the file holds local minus UTC and the track holds UTC
    // minus local: "+2" gives -7200 and " -3 " gives 10800. "5.5" and "+05:30" both stop after the
    // 5. "25" is a whole number but no zone reaches that far.
    const Leido leidos[] = {
        {"+2", true, -7200},   {" -3 ", true, 10800}, {"5.5", true, -18000}, {"+05:30", true, -18000},
        {"abc", false, 0},     {"", false, 0},        {"25", false, 0},      {"-99999999999", false, 0},
    };
    for (const Leido& l : leidos) {
        TVolGPS v(nullptr);
        DString error;
        ASSERT_TRUE(Abre(v,
                         Escribe("zona_ajena.igc", std::string(Cabecera) + "HFTZOTimezone:" + l.valor + "\r\n" + B1 +
                                                       "\r\n"),
                         error))
            << error.c_str();
        EXPECT_EQ(bool(v.Hay_Zona_Horaria), l.zona) << l.valor;
        if (l.zona) {
            EXPECT_DOUBLE_EQ(v.Zona_Horaria.Segundos, l.segundos) << l.valor;
        }
        // The zone record is used up by its own reader even when its value is refused, so it must
        // not turn up among the other H records that the track keeps.
        EXPECT_EQ(v.Registros_H_Otros.Std().find("TZO"), std::string::npos) << l.valor;
    }
}

TEST(VolIGC, FijosFueraDelMundo)
{
    // Minutes past 59 still count, but not past the pole or the antimeridian.
    TVolGPS v(nullptr);
    DString error;
    const std::string texto = std::string(Cabecera) + B1 + "\r\nB1941329960691N08026585WA0043800463\r\n" +
                              "B1941331800000N17960001EA0043800463\r\nB1941344575000S00000000EA0043800463\r\n";
    // Refused fixes do not make the open fail: it returns true, and the message lists each refused
    // line with its number in the file.
    ASSERT_TRUE(Abre(v, Escribe("fuera.igc", texto), error));
    EXPECT_STREQ(error.c_str(),
                 "Error reading IGC points; line 4 refused: the position is no number or off the "
                 "globe; line 5 refused: the position is no number or off the globe");
    ASSERT_EQ(v.Num(), 2);
    TPuntoGrados g;
    v.Punto(1).Posicion.Get_Grados(g);
    EXPECT_NEAR(g.y, -46.25, 1e-4);
}

TEST(VolIGC, ColumnasDeExtension)
{
    // Wind direction in whole degrees; vertical speed, then ground speed.
    TVolGPS v(nullptr);
    DString error;
    const std::string texto = std::string(Cabecera) + "I033638WDI3942VAR4345GSP\r\n" + B1 + "270+01242\r\n";
    ASSERT_TRUE(Abre(v, Escribe("ext.igc", texto), error)) << error.c_str();
    ASSERT_EQ(v.Num(), 1);
    TPuntVol& p = v.Punto(0);
    EXPECT_EQ(p.Direccion_Viento, 270);
    // Vertical speed is in tenths in the file, so +012 is 1.2.
    EXPECT_NEAR(p.Vario, 1.2, 1e-5);
    // Ground speed is in km/h in the file and in m/s in the point, hence the division by 3.6.
    EXPECT_NEAR(p.Velocidad, 42 / 3.6, 1e-5);
    // Too wide for three columns: the largest that fits; no vertical speed: zeros.
    p.Velocidad = float(2000 / 3.6);
    p.Vario = Vario_Ausente;
    p.Direccion_Viento = 45;
    const std::string salida = (Carpeta() / "ext_salida.igc").string();
    ASSERT_TRUE(Guarda(v, salida, error)) << error.c_str();
    EXPECT_NE(Lee(salida).find(std::string(B1) + "045+000999\r\n"), std::string::npos) << Lee(salida);

    // A field over the fix's own columns leaves the fix as it is.
    TVolGPS m(nullptr);
    // GSP is declared over columns 23 to 30, which in B1 are the end of the longitude, its
    // hemisphere letter, the validity and the pressure altitude. Writing a speed there would
    // destroy the fix, so only WDI may change in the saved line.
    ASSERT_TRUE(Abre(m, Escribe("ext_mala.igc", std::string(Cabecera) + "I023638WDI2330GSP\r\n" + B1 + "270\r\n"),
                     error));
    ASSERT_EQ(m.Num(), 1);
    m.Punto(0).Direccion_Viento = 45;
    // The field was assigned directly on the point, so the change is announced to the track by
    // hand before saving.
    m.Marca_Modificado();
    const std::string mala = (Carpeta() / "ext_mala_salida.igc").string();
    ASSERT_TRUE(Guarda(m, mala, error)) << error.c_str();
    EXPECT_NE(Lee(mala).find(std::string(B1) + "045\r\n"), std::string::npos) << Lee(mala);
}

// A signed file from another logger is followed through two saves. The first, before any change,
// must return the file byte for byte, G records included. The second, after a change, is built
// from the track's fields and has to lose the signature, which no longer matches the content.
TEST(VolIGC, FicheroAjenoSinEditarYEditado)
{
    const std::string original = std::string(Cabecera) + "HFPLTPilot:Ana\r\n" + B1 + "\r\n" + B2 + "\r\nGABCDEF\r\nG0123\r\n";
    TVolGPS v(nullptr);
    DString error;
    ASSERT_TRUE(Abre(v, Escribe("ajeno.igc", original), error)) << error.c_str();
    EXPECT_TRUE(v.Firmado_IGC);
    // The track tells a signature that is present from one made by this program: here the first
    // flag is set and the second is not.
    EXPECT_FALSE(v.Firma_Propia_IGC);
    const std::string igual = (Carpeta() / "ajeno_igual.igc").string();
    ASSERT_TRUE(Guarda(v, igual, error));
    EXPECT_EQ(Lee(igual), original);
    // An edit: written from the fields, without the other logger's record.
    v.Punto(1).Altitud_GPS = 500;
    // This mark separates the two saves. The altitude is set straight into the point, and the save
    // above shows that a track without the mark gets its original text back.
    v.Marca_Modificado();
    const std::string editado = (Carpeta() / "ajeno_editado.igc").string();
    ASSERT_TRUE(Guarda(v, editado, error));
    const std::string e = Lee(editado);
    // The newline in the pattern ties the search to the start of a line, so a G inside another
    // record does not count.
    EXPECT_EQ(e.find("\nG"), std::string::npos) << e;
    EXPECT_NE(e.find("HFPLTPilot:Ana\r\n"), std::string::npos);
    // Only the GPS altitude differs from B2: 00464 has become 00500, while the pilot's record
    // above is carried over unchanged.
    EXPECT_NE(e.find("B1941464350421N08026586WA0043900500\r\n"), std::string::npos) << e;
}

TEST(VolIGC, RegistrosPropiosQueNoValen)
{
    // The old tag proves nothing; a line after an own record breaks it.
    for (const std::string& cola : {std::string("GAA23DE96ABCDEF\r\n"), std::string("")}) {
        TVolGPS v(nullptr);
        DString error;
        std::string texto = std::string(Cabecera) + B1 + "\r\n";
        if (cola.empty()) {
            TVolGPS firmado(nullptr);
            ASSERT_TRUE(Abre(firmado, Escribe("para_firmar.igc", texto), error));
            firmado.Marca_Firma_Propia();
            const std::string f = (Carpeta() / "firmado.igc").string();
            ASSERT_TRUE(Guarda(firmado, f, error)) << error.c_str();
            // The save reports through the message as well as through its result, so a signing
            // that went through without remark needs both checks.
            ASSERT_TRUE(error.Es_Vacia()) << error.c_str();
            // Shows that the signature is accepted while the file is untouched. Without this step
            // the refusal below could come from a signature that was never good, and would prove
            // nothing about the added line.
            TVolGPS bien(nullptr);
            ASSERT_TRUE(Abre(bien, f, error));
            EXPECT_TRUE(bien.Firmado_IGC && bien.Firma_Propia_IGC);
            texto = Lee(f) + "LXQM added later\r\n";
        } else {
            texto += cola;
        }
        ASSERT_TRUE(Abre(v, Escribe("no_vale.igc", texto), error)) << error.c_str();
        // An unacceptable signature does not stop the open. The track is read as an unsigned one,
        // and the text of the record is dropped as well.
        EXPECT_FALSE(v.Firmado_IGC) << cola;
        EXPECT_TRUE(v.Texto_G.Es_Vacia()) << cola;
    }
}

TEST(VolIGC, IGZDanyadoYCabecera)
{
    TVolGPS v(nullptr);
    DString error;
    // The text starts with the signature of a zip entry and goes on with something else. The
    // extension is enough for the format to be recognised, and the failure comes later, at
    // unpacking, with its own message.
    EXPECT_FALSE(Abre(v, Escribe("roto.igz", "PK\x03\x04 not a zip"), error));
    EXPECT_STREQ(error.c_str(), "Error unziping file in IGZ");
    // Header only: reading stops at the extent, before the points.
    TVolGPS c(nullptr);
    // The header announces two thousand million points and one fix follows. With the last argument
    // of Abre_IGC true, reading ends at COORDBOX: the extent is known, the track stays empty and
    // the count has not been turned into points.
    const std::string texto =
        std::string(Cabecera) + "LXQM POINTSCOUNT:2000000000\r\nLXQM COORDBOX:-80.5,43.8,-80.4,43.9\r\n" + B1 + "\r\n";
    const std::string ruta = Escribe("cabecera.igc", texto);
    ASSERT_TRUE(c.Abre_IGC(TStringNomFitx(DString(ruta.c_str())), error, nullptr, true));
    EXPECT_EQ(c.Num(), 0);
    EXPECT_TRUE(c.Extension.Es_Valido());
}

TEST(VolGPX, TrozosTiemposYAltitudes)
{
    // Four trkpt elements go in and three points come out, because the one at latitude 41.7 has no
    // longitude. The others cover a point with all its data, one with a position only, and one in
    // a second trk with its attributes in the other order.
    const std::string gpx =
        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><!-- c --><trk><name>a</name><desc>uno &amp; dos</desc>"
        "<trkseg><trkpt lat=\"41.5\" lon=\"2.25\"><ele>100</ele><time>2007-09-05T12:34:56+02:00</time></trkpt>"
        "<trkpt lat=\"41.6\" lon=\"2.26\"></trkpt><trkpt lat=\"41.7\"/></trkseg></trk>"
        "<trk><trkseg><trkpt lon=\"2.3\" lat=\"41.8\"><time>2007-09-05T12:35:00.789Z</time></trkpt></trkseg></trk>"
        "</gpx>\n";
    TVolGPS v(nullptr);
    DString error;
    ASSERT_TRUE(Abre(v, Escribe("dos.gpx", gpx), error)) << error.c_str();
    ASSERT_EQ(v.Num(), 3);
    EXPECT_STREQ(v.Comentario.c_str(), "uno & dos");
    // The time carries its own offset: 12:34:56+02:00 is 10:34:56 UTC.
    EXPECT_EQ(v.Punto(0).Hora, TTempsUTC(2007, 9, 5, 10, 34, 56));
    EXPECT_FLOAT_EQ(v.Punto(0).Altitud_GPS, 100.0f);
    EXPECT_FALSE(v.Punto(1).Tiene_Altitudes());
    EXPECT_TRUE(v.Punto(1).Hora.Es_Nulo());
    // Neither a missing time nor a missing altitude breaks the line. Points are joined within a
    // trkseg, and the first point of the next trk is the one that starts a new piece.
    EXPECT_TRUE(v.Punto(1).Conectado);
    EXPECT_FALSE(v.Punto(2).Conectado);
    ASSERT_NE(v.Punto(2).Datos_Tramo, nullptr);
    // The .789 in the file leaves no trace in the comparison: the time equals the whole second.
    EXPECT_EQ(v.Punto(2).Hora, TTempsUTC(2007, 9, 5, 12, 35, 0));

    const std::string salida = (Carpeta() / "salida.gpx").string();
    ASSERT_TRUE(Guarda(v, salida, error)) << error.c_str();
    // The saved file is examined through the XML tree and not through the GPX reader, so an error
    // shared by the writer and the reader of tracks cannot hide itself.
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    TItemXML raiz;
    ASSERT_TRUE(Lee_Fichero_XML(estado, salida.c_str(), raiz, error)) << error.c_str();
    // The two trk elements of the input are written as one trk with a trkseg for each piece, so
    // the first trk found must hold both segments.
    TItemXML* trk = raiz.Busca_Item("trk");
    ASSERT_NE(trk, nullptr);
    int segmentos = 0, puntos = 0, eles = 0, tiempos = 0;
    for (int i = 0; i < trk->Num_Hijos(); i++) {
        if (trk->Hijo(i)->Nombre != "trkseg") continue;
        segmentos++;
        for (int j = 0; j < trk->Hijo(i)->Num_Hijos(); j++) {
            TItemXML* pt = trk->Hijo(i)->Hijo(j);
            puntos++;
            // Adds 1 when the child has text. A missing value must be left out of the file and not
            // written as zero, so there is one ele and there are two time values for three points.
            eles += !pt->Valor_Hijo("ele").Es_Vacia();
            tiempos += !pt->Valor_Hijo("time").Es_Vacia();
            if (puntos == 1) {
                EXPECT_STREQ(pt->Valor_Hijo("lat").c_str(), "41.500000");
                EXPECT_STREQ(pt->Valor_Hijo("lon").c_str(), "2.250000");
            }
        }
    }
    EXPECT_EQ(segmentos, 2);
    EXPECT_EQ(puntos, 3);
    EXPECT_EQ(eles, 1);
    EXPECT_EQ(tiempos, 2);
}

TEST(VolGPX, FlujoYArbolDanLoMismo)
{
    // Documents the streaming pass hands to the tree, and one it reads itself.
    const char* const docs[] = {
        "<gpx><trk><trkseg><trkpt lat='1' lon='2'><ele><![CDATA[7]]></ele></trkpt></trkseg></trk></gpx>",
        "<!DOCTYPE gpx><gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><ele>7</ele></trkpt></trkseg></trk></gpx>",
        "<gpx><trk ><trkseg><trkpt lat = \"1\"  lon=\"2\" ><ele> 7 <x/></ele></trkpt></trkseg></ trk></gpx>",
        "<gpx><trk><trkseg><trkpt><lat>1</lat><lon>2</lon><ele>7</ele></trkpt></trkseg></trk></gpx>",
    };
    for (const char* d : docs) {
        TVolGPS v(nullptr);
        DString error;
        ASSERT_TRUE(Abre(v, Escribe("doc.gpx", d), error)) << d << " " << error.c_str();
        ASSERT_EQ(v.Num(), 1) << d;
        EXPECT_NEAR(v.Punto(0).Posicion.latitud, 1.0, 1e-6) << d;
        EXPECT_FLOAT_EQ(v.Punto(0).Altitud_GPS, 7.0f) << d;
    }
    TVolGPS v(nullptr);
    DString error;
    // A trk without points next to a waypoint is well-formed XML with no track in it, and gets its
    // own message. The next document is broken XML, where only the start of the parser's message
    // is fixed.
    EXPECT_FALSE(Abre(v, Escribe("sin.gpx", "<gpx><trk/><wpt lat='1' lon='2'/></gpx>"), error));
    EXPECT_STREQ(error.c_str(), "No trk sections in this GPS!");
    EXPECT_FALSE(Abre(v, Escribe("mal.gpx", "<gpx><trk><trkseg></trk></gpx>"), error));
    EXPECT_EQ(error.Compara_N("Err4", 4), 0) << error.c_str();
}

TEST(VolGPX, ValoresTalCualLeenComoSusTextos)
{
    // A value that reads as it stands is read in place; the same value with its first
    // character as a character reference goes through its decoded text. Both must
    // give the same point, whatever the number or time looks like.
    struct TCaso {
        const char* lat;
        const char* ele;
        const char* hora;
    };
    // The table mixes valid values with odd ones: hexadecimal, decimal commas, letters after the
    // number, an exponent too large for a double, one-digit months and a time without seconds. The
    // test does not say what each should read as, only that both routes agree on it.
    const TCaso casos[] = {
        {"41.5", "100", "2007-09-05T12:34:56Z"},
        {"-0.000001", "-5.5", "2007-09-05T12:34:56+02:00"},
        {"1e-3", "1E2", "2007-09-05T12:34:56.789Z"},
        {"+41.5", "+7", "2007-9-5T1:2:3Z"},
        {"0x1A", "0x10", "2007-09-05T12:34:56-0330"},
        {"41,5", "12,5", "2007-09-05 12:34:56"},
        {".5", "7abc", "20070905T123456Z"},
        {"41.5abc", "1e400", "2007-09-05T12:34Z"},
    };
    // Turns the first character into a decimal reference, so "41.5" becomes "&#52;1.5", the same
    // text once decoded. The value must have at least one character, because the rest is copied
    // from the second one on. The cast keeps characters above 127 from giving a negative number.
    const auto escapado = [](const char* v) {
        char ref[16];
        std::snprintf(ref, sizeof ref, "&#%d;", int(static_cast<unsigned char>(v[0])));
        return std::string(ref) + (v + 1);
    };
    // Each document has two points, the first with altitude and time as child elements and the
    // second with them as attributes, so each value is tried in both places.
    const auto documento = [](const std::string& lat, const std::string& ele, const std::string& hora) {
        return "<gpx><trk><trkseg><trkpt lat=\"" + lat + "\" lon=\"2.25\"><ele>" + ele + "</ele><time>" + hora +
               "</time></trkpt><trkpt lat=\"1\" lon=\"2\" ele=\"" + ele + "\" time=\"" + hora +
               "\"/></trkseg></trk></gpx>";
    };
    for (const TCaso& c : casos) {
        TVolGPS tal(nullptr), texto(nullptr);
        DString error;
        ASSERT_TRUE(Abre(tal, Escribe("tal.gpx", documento(c.lat, c.ele, c.hora)), error)) << error.c_str();
        ASSERT_TRUE(Abre(texto, Escribe("texto.gpx", documento(escapado(c.lat), escapado(c.ele), escapado(c.hora))),
                         error))
            << error.c_str();
        // An odd latitude may cost the point. What counts is that both documents lose it or both
        // keep it, and only then can the points be compared one to one.
        ASSERT_EQ(tal.Num(), texto.Num()) << c.lat;
        for (int i = 0; i < tal.Num(); i++) {
            // Exact equality is intended: both routes must end in the same conversion, and a
            // tolerance would let two different number readers pass.
            EXPECT_EQ(tal.Punto(i).Posicion.latitud, texto.Punto(i).Posicion.latitud) << c.lat;
            EXPECT_EQ(tal.Punto(i).Posicion.longitud, texto.Punto(i).Posicion.longitud) << c.lat;
            EXPECT_EQ(tal.Punto(i).Altitud_GPS, texto.Punto(i).Altitud_GPS) << c.ele;
            EXPECT_EQ(tal.Punto(i).Hora, texto.Punto(i).Hora) << c.hora;
        }
    }
}

TEST(VolGPX, ProgresoYCancelacionDelFlujo)
{
    // A monitor that cancels once it has seen `limite` points.
    class TMonitorLimite : public TMonitorProc {
    public:
        explicit TMonitorLimite(int limite) : limite_(limite) {}
        void Avanza(int n) override
        {
            TMonitorProc::Avanza(n);
            if (limite_ > 0 && Hechos() >= limite_) Cancela();
        }

    private:
        int limite_;
    };
    std::string gpx = "<gpx><trk><trkseg>";
    // The longitudes grow by 0.0001, from 0 to 0.9999, so consecutive points are never the same.
    // to_string writes six decimals, enough to keep the steps apart.
    for (int i = 0; i < 10000; i++) gpx += "<trkpt lat=\"45\" lon=\"" + std::to_string(i * 1e-4) + "\"/>";
    gpx += "</trkseg></trk></gpx>";
    const std::string ruta = Escribe("largo.gpx", gpx);
    {
        TVolGPS v(nullptr);
        TMonitorLimite m(0);
        DString error;
        bool reconocido = false;
        ASSERT_TRUE(v.Abre_Intercambio(TStringNomFitx(DString(ruta.c_str())), error, &m, false, reconocido));
        EXPECT_EQ(v.Num(), 10000);
        EXPECT_EQ(m.Total(), 10000);
        // Only a lower bound is required, since the reported progress may trail the 10000 points
        // read; the total must be exact.
        EXPECT_GE(m.Hechos(), 8192);
    }
    TVolGPS v(nullptr);
    TMonitorLimite m(4096);
    DString error;
    bool reconocido = false;
    EXPECT_FALSE(v.Abre_Intercambio(TStringNomFitx(DString(ruta.c_str())), error, &m, false, reconocido));
    EXPECT_STREQ(error.c_str(), "Cancelled by the user");
    // A cancelled open leaves no partial track: points had been read by the time the monitor
    // reached 4096, and none may remain.
    EXPECT_EQ(v.Num(), 0);
}

TEST(VolGPX, LeidoEnPiezas)
{
    // A long description fills the first piece of the file, or the first five (the
    // bytes read are dropped piece by piece as the pass goes on); each shift puts the
    // end of the piece at another byte of the tags after it.
    const std::string cabeza = "<gpx><trk><desc>", cierre = "</desc>";
    // The tail mixes double and single quotes, self-closed and paired elements, and two trk
    // elements, so the moving end of the piece falls inside each of these forms.
    const std::string resto =
        "<trkseg><trkpt lat=\"41.5\" lon=\"2.25\"><ele>100.5</ele><time>2007-09-05T12:34:56Z</time></trkpt>"
        "<trkpt lat='41.6' lon='2.26'/></trkseg></trk><trk><trkseg><trkpt lat=\"41.7\" lon=\"2.27\"/>"
        "</trkseg></trk></gpx>";
    const size_t pieza = size_t(TPiezasFichero::Pieza);
    // d does two jobs: its parity chooses one or five pieces, and d / 2 is how many bytes of the
    // tail lie before the end of the piece. For d = 7 there are five pieces and the end falls
    // after "</d". At the largest values the whole file ends exactly on a piece.
    for (size_t d = 0; d <= 2 * (cierre.size() + resto.size()) + 1; d++) {
        const size_t piezas = d % 2 ? 5 : 1;
        const size_t largo = piezas * pieza - cabeza.size() - d / 2;
        const std::string ruta = Escribe("piezas.gpx", cabeza + std::string(largo, 'x') + cierre + resto);
        TVolGPS v(nullptr);
        TMonitorProc m;
        DString error;
        bool reconocido = false;
        ASSERT_TRUE(v.Abre_Intercambio(TStringNomFitx(DString(ruta.c_str())), error, &m, false, reconocido))
            << d << " " << error.c_str();
        EXPECT_EQ(m.Total(), 3) << d;
        ASSERT_EQ(v.Num(), 3) << d;
        // The length of the description shows that no byte is lost or read twice where one piece
        // gives way to the next, which the points after it would not reveal.
        EXPECT_EQ(v.Comentario.Longitud(), int(largo)) << d;
        EXPECT_NEAR(v.Punto(0).Posicion.latitud, 41.5, 1e-6) << d;
        EXPECT_FLOAT_EQ(v.Punto(0).Altitud_GPS, 100.5f) << d;
        EXPECT_EQ(v.Punto(0).Hora, TTempsUTC(2007, 9, 5, 12, 34, 56)) << d;
        EXPECT_NEAR(v.Punto(1).Posicion.longitud, 2.26, 1e-6) << d;
        EXPECT_FALSE(v.Punto(2).Conectado) << d;
    }
}

// GPX tracks read in one pass with the analysis pending answer every field and
// write the own file as the tracks read with it.
TEST(VolGPX, SoloTracksConAnalisisDiferido)
{
    for (const char* fichero : {"20070813_short~plt.gpx", "nmeadate.gpx"}) {
        const TStringNomFitx nombre(DString((std::string(ZARVO_TESTDATA) + "/gpsbabel/" + fichero).c_str()));
        std::vector<std::unique_ptr<TVolGPS>> completos, diferidos;
        ASSERT_TRUE(TVolGPS::Lee_Solo_Tracks_GPX(nombre, completos, nullptr)) << fichero;
        {
            // The analysis is put off for as long as this object lives. The inner braces end it
            // right after the read, so the comparisons below run under normal conditions and the
            // tracks have to remember by themselves that their analysis is pending.
            const TVolGPS::TDiferirAnalisis diferir;
            ASSERT_TRUE(TVolGPS::Lee_Solo_Tracks_GPX(nombre, diferidos, nullptr)) << fichero;
        }
        ASSERT_EQ(diferidos.size(), completos.size()) << fichero;
        for (size_t k = 0; k < completos.size(); k++) {
            TVolGPS& completo = *completos[k];
            TVolGPS& diferido = *diferidos[k];
            // The two reads give their tracks different colours, and the saved files are compared
            // byte for byte.
            diferido.Color = completo.Color;
            EXPECT_FALSE(completo.Analisis_Pendiente());
            ASSERT_TRUE(diferido.Analisis_Pendiente()) << fichero;
            TValCampo a, b;
            for (int32_t id : Ids_Campos_Track()) {
                const bool hay = completo.Retorna_Val_Campo_Global(id, a, false, true);
                EXPECT_EQ(diferido.Retorna_Val_Campo_Global(id, b, false, true), hay) << fichero << " " << id;
                // NaN is not equal to itself, so a field that is NaN in both tracks needs its own
                // test to count as the same.
                EXPECT_TRUE(a.valor == b.valor || (std::isnan(a.valor) && std::isnan(b.valor))) << fichero << " " << id;
                EXPECT_STREQ(a.texto.c_str(), b.texto.c_str()) << fichero << " " << id;
            }
            // Asking for the fields is what ran the analysis; nothing else was called on the track
            // in between.
            EXPECT_FALSE(diferido.Analisis_Pendiente()) << fichero;
            DString error;
            const std::string ruta = (Carpeta() / "solo_tracks.trk").string();
            const TStringNomFitx salida(DString(ruta.c_str()));
            ASSERT_TRUE(completo.Guarda_Como(salida, error, nullptr)) << error.c_str();
            // Both tracks are saved to the same path, so the first result has to be read before
            // the second save replaces it.
            const std::string esperado = Lee(ruta);
            ASSERT_TRUE(diferido.Guarda_Como(salida, error, nullptr)) << error.c_str();
            EXPECT_EQ(Lee(ruta), esperado) << fichero;
        }
    }
}

TEST(VolPLT, LineasEscritasYLeidas)
{
    TVolGPS v(nullptr);
    DString error;
    // The second line of a PLT file names a datum, which is looked up in the program-wide list.
    // The list is loaded only if no earlier code in the process has done so.
    if (Lista_Datums().Num_Datums() == 0) {
        ASSERT_TRUE(Lista_Datums().Lee(error)) << error.c_str();
    }
    // A point line holds latitude, longitude, a break flag, altitude in feet, the time as a day
    // number, and the date and time as text. The fraction .3279977 of a day is 28339 seconds, or
    // 07:52:19, in agreement with the text beside it. An altitude of -777 stands for none.
    const std::string plt =
        "OziExplorer Track Point File Version 2.1\r\nWGS 84\r\nAltitude is in Feet\r\nReserved 3\r\n"
        "0,3,255,Track,1,0,2,8421376,0\r\n2\r\n"
        "  47.466222,   3.747318,0, 1258.8,39307.3279977, 13-Aug-07, 07:52:19\r\n"
        "  47.466150,   3.747233,1, -777,39307.3281134, 13-Aug-07, 07:52:28\r\n";
    ASSERT_TRUE(Abre(v, Escribe("t.plt", plt), error)) << error.c_str();
    ASSERT_EQ(v.Num(), 2);
    EXPECT_EQ(v.Ancho_Linea, 3);
    EXPECT_EQ(v.Color_Relleno_Ozi, 8421376);
    EXPECT_NEAR(v.Punto(0).Retorna_Altitud(), 1258.8 * 0.3048, 1e-3);
    EXPECT_FALSE(v.Punto(1).Tiene_Altitudes());
    // The flag 1 in the third column starts a new piece, so the second point is not joined to the
    // first.
    EXPECT_FALSE(v.Punto(1).Conectado);
    v.Comentario = "one, two\r\nthree";
    v.Ancho_Linea = 5;
    const std::string salida = (Carpeta() / "salida.plt").string();
    ASSERT_TRUE(Guarda(v, salida, error)) << error.c_str();
    const std::string s = Lee(salida);
    // A comma would split the description into two fields and a line break would cut the record,
    // so each such character becomes a space. "one, two" thus gets two spaces and \r\n gives two
    // more. The width of 5 set above appears as the second value.
    EXPECT_NE(s.find("0,5,255,one  two  three,1,0,0,8421376,0,0,8421376\r\n2\r\n"), std::string::npos) << s;
    // Positions are kept in single precision: the sixth decimal may move by one.
    EXPECT_NE(s.find(",  3.747318,0,   1258,39307.327998, 13-AUG-07, 07:52:19\r\n"), std::string::npos) << s;
    EXPECT_NE(s.find(",1,   -777,"), std::string::npos) << s;
    EXPECT_FALSE(Abre(v, Escribe("datum.plt", "OziExplorer Track Point File Version 2.1\r\nNo Such Datum\r\n"), error));
}

namespace {

// A track of one point at a UTC time, local time `zona` seconds behind it.
std::unique_ptr<TVolGPS> Track_En(const TTempsUTC& hora, double zona)
{
    auto t = std::make_unique<TVolGPS>(nullptr);
    auto* p = new TPuntVol(t.get());
    p->Hora = hora;
    t->Anyadir_Punto(p, -1, false);
    // A zone counts only with its flag, so both are set. With -7200, local time is two hours
    // ahead, and a point at 23:30 UTC on 31 December is at 01:30 local time on 1 January.
    t->Zona_Horaria = TDifTemps(zona);
    t->Hay_Zona_Horaria = 1;
    return t;
}

} // namespace

TEST(VolIGC, NombresDeFichero)
{
    struct Caso {
        TTempsUTC hora;
        double zona;
        const char* id;
        int numero;
        const char* corto;
        const char* largo;
    };
    // The short name has one character each for the year's last digit, the month and the day,
    // going on to letters after 9. 31 December 2019 is thus 9CV, with C for 12 and V for 31. The
    // identifier is cut to four characters, and "AB" gets an x in front. Flight 10 is A, and 40 is
    // written as Z.
    const Caso casos[] = {
        {TTempsUTC(2007, 9, 5, 10, 0, 0), 0, "xYYY", 1, "795xYYY1", "2007-09-05-ZVO-xYYY-01"},
        // The short name takes the UTC date, the long one the local date.
        {TTempsUTC(2019, 12, 31, 23, 30, 0), -7200, "ABCD", 10, "9CVABCDA", "2020-01-01-ZVO-ABCD-10"},
        {TTempsUTC(2010, 1, 1, 12, 0, 0), 3600, "AB", 3, "011xAB3", "2010-01-01-ZVO-AB-03"},
        {TTempsUTC(2010, 1, 1, 12, 0, 0), 0, "LONGER", 40, "011LONGZ", "2010-01-01-ZVO-LONGER-40"},
    };
    for (const Caso& c : casos) {
        Config_Base().Default_IGC_Name.Pon(c.id);
        auto t = Track_En(c.hora, c.zona);
        DString corto, largo;
        t->Nombre_Corto_IGC(corto, c.numero);
        t->Nombre_Largo_IGC(largo, c.numero);
        EXPECT_STREQ(corto.c_str(), c.corto);
        EXPECT_STREQ(largo.c_str(), c.largo);
    }
    // The setting is program-wide, and the next test expects names with xYYY without setting it
    // itself.
    Config_Base().Default_IGC_Name.Pon("xYYY");

    // Recognised by length and the local date's characters, in either case.
    struct Reconocido {
        const char* fichero;
        double zona;
        bool es;
    };
    // The folder, the case, the extension and the identifier do not matter; the length and the
    // date do. "9CVxYYY12" is one character too long and W would be day 32. In the row with -7200
    // the local date is already 1 January, so 9CV no longer matches.
    const Reconocido nombres[] = {
        {"/v/9cvabcd1.igc", 0, true},    {"9CVxYYY1.TRK", 0, true},     {"9CVxYYY12.igc", 0, false},
        {"9CWxYYY1.igc", 0, false},      {"9CVxYYY1.igc", -7200, false}, {"9C-xYYY1.igc", 0, false},
    };
    for (const Reconocido& n : nombres) {
        auto t = Track_En(TTempsUTC(2019, 12, 31, 23, 30, 0), n.zona);
        t->fichero = n.fichero;
        EXPECT_EQ(t->Es_Nombre_Corto_IGC(), n.es) << n.fichero;
    }
}

TEST(VolIGC, NombreDeDescargaYLibre)
{
    struct Caso {
        int modo;
        int formato;
        const char* sufijo;
        const char* nombre;
    };
    // Mode 2 gives the short name and mode 3 the long one. Format 0 adds no extension, 1 adds TRK
    // and 2 adds IGC. A suffix goes after the flight number, behind a hyphen, and a null one adds
    // nothing.
    const Caso casos[] = {
        {2, 2, nullptr, "795xYYY2.IGC"},
        {3, 1, "Ana", "2007-09-05-ZVO-xYYY-02-Ana.TRK"},
        {3, 0, nullptr, "2007-09-05-ZVO-xYYY-02"},
    };
    for (const Caso& c : casos) {
        Config_Base().Default_Naming_Track.Pon(c.modo);
        Config_Base().Default_Track_Format.Pon(c.formato);
        auto t = Track_En(TTempsUTC(2007, 9, 5, 10, 0, 0), 0);
        t->Nombre_Dispositivo = "ACTIVE LOG";
        t->Pon_Nombre_Descarga(2, c.sufijo);
        EXPECT_STREQ(t->fichero.c_str(), c.nombre);
    }
    // Any other mode keeps the text name after the file name.
    Config_Base().Default_Naming_Track.Pon(1);
    Config_Base().Default_Track_Format.Pon(1);
    auto t = Track_En(TTempsUTC(2007, 9, 5, 10, 0, 0), 0);
    t->fichero = "vuelo";
    t->Nombre_Dispositivo = "ACTIVE LOG";
    t->Pon_Nombre_Descarga(2, nullptr);
    EXPECT_EQ(t->fichero.Busca("vuelo "), 0) << t->fichero.c_str();
    EXPECT_TRUE(t->fichero.Es_Extension("TRK")) << t->fichero.c_str();
    // The settings outlive this block, so the mode and format changed above are put to long names
    // and IGC before the rest of the test.
    Config_Base().Default_Naming_Track.Pon(3);
    Config_Base().Default_Track_Format.Pon(2);

    // The first free long name of today in the folder; all 98 taken gives true.
    const fs::path carpeta = Carpeta() / "libres";
    fs::create_directories(carpeta);
    TTempsLocal hoy;
    hoy.Ahora();
    // Builds the expected full path for number n from today's local date, in the same form as the
    // long name with its extension.
    auto nombre = [&](int n) {
        char s[64];
        std::snprintf(s, sizeof s, "%04d-%02d-%02d-ZVO-xYYY-%02d.IGC", hoy.Anyo, hoy.Mes, hoy.Dia, n);
        return (carpeta / s).string();
    };
    DString libre;
    // The result reads the other way round from the open and save calls: false means a free name
    // was found. The folder must hold no name of today at this point, or the answer would not be
    // number 1.
    EXPECT_FALSE(Nombre_Archivo_Track_Libre(libre, carpeta.c_str()));
    EXPECT_EQ(libre.Std(), nombre(1));
    // Escribe puts the test folder in front itself, so only the last part of the path is passed,
    // under the subfolder.
    Escribe("libres/" + fs::path(nombre(1)).filename().string(), "x");
    EXPECT_FALSE(Nombre_Archivo_Track_Libre(libre, carpeta.c_str()));
    EXPECT_EQ(libre.Std(), nombre(2));
    for (int n = 2; n <= 98; n++) Escribe("libres/" + fs::path(nombre(n)).filename().string(), "x");
    EXPECT_TRUE(Nombre_Archivo_Track_Libre(libre, carpeta.c_str()));
    // With no free name the output still holds one, number 98, so the caller has to look at the
    // result and not at the name.
    EXPECT_EQ(libre.Std(), nombre(98));
}

TEST(VolIGC, LogVivoGuardaSuCopiaBak)
{
    // A live log keeps the version its save replaced as name.bak; a plain track
    // leaves the safe write's own copy alone.
    for (const bool vivo : {true, false}) {
        const std::string base = (Carpeta() / (vivo ? "vivo" : "quieto")).string();
        auto t = Track_En(TTempsUTC(2007, 9, 5, 10, 0, 0), 0);
        t->Track_Vivo = vivo;
        t->fichero = DString((base + ".IGC").c_str());
        DString error;
        ASSERT_TRUE(t->Guarda_IGC_Temporal(error, false, nullptr)) << error.c_str();
        // On the first save there is no earlier version to keep, so no copy may appear for either
        // kind of track.
        EXPECT_FALSE(fs::exists(base + ".bak"));
        const std::string primero = Lee(base + ".IGC");
        // The second save must differ from the first, or the copy could not be told from the new
        // file. The added point, five seconds later, sees to that.
        auto* p = new TPuntVol(t.get());
        p->Hora = TTempsUTC(2007, 9, 5, 10, 0, 5);
        t->Anyadir_Punto(p, -1, true);
        ASSERT_TRUE(t->Guarda_IGC_Temporal(error, false, nullptr)) << error.c_str();
        EXPECT_NE(Lee(base + ".IGC"), primero);
        // The two copies differ in name: the live track's replaces the extension, as in vivo.bak,
        // and the other adds to it, as in quieto.IGC.BAK. In both cases the copy must hold the
        // content of the first save.
        EXPECT_EQ(fs::exists(base + ".bak"), vivo);
        EXPECT_EQ(fs::exists(base + ".IGC.BAK"), !vivo);
        EXPECT_EQ(Lee(vivo ? base + ".bak" : base + ".IGC.BAK"), primero);
    }
}

// An open that leaves the flight analysis pending answers every field, writes the
// own file and reduces exactly as a full open; the track length alone does not run
// it.
TEST(VolIntercambio, AnalisisDiferidoComoElCompleto)
{
    for (const char* vuelo : {"tri.igc", "marcourt.igc", "flat-ffvl-26.37.igc"}) {
        const TStringNomFitx nombre(DString((std::string(ZARVO_TESTDATA) + "/flights/" + vuelo).c_str()));
        TVolGPS completo(nullptr), diferido(nullptr);
        DString error;
        ASSERT_TRUE(completo.Abre(nombre, error, nullptr)) << vuelo;
        ASSERT_TRUE(diferido.Abre_Ex(nombre, error, nullptr, 2, nullptr)) << vuelo;
        diferido.Color = completo.Color; // a track read without one takes a random colour
        EXPECT_FALSE(completo.Analisis_Pendiente());
        ASSERT_TRUE(diferido.Analisis_Pendiente());
        TValCampo a, b;
        // The length is asked for first, while nothing else has touched the track, because any of
        // the fields in the loop below might run the analysis and hide whether this one does.
        ASSERT_TRUE(diferido.Retorna_Val_Campo_Global(112, b, true, false));
        EXPECT_TRUE(diferido.Analisis_Pendiente()) << vuelo;
        for (int32_t id : Ids_Campos_Track()) {
            const bool hay = completo.Retorna_Val_Campo_Global(id, a, false, true);
            EXPECT_EQ(diferido.Retorna_Val_Campo_Global(id, b, false, true), hay) << vuelo << " " << id;
            EXPECT_TRUE(a.valor == b.valor || (std::isnan(a.valor) && std::isnan(b.valor))) << vuelo << " " << id;
            EXPECT_STREQ(a.texto.c_str(), b.texto.c_str()) << vuelo << " " << id;
        }
        EXPECT_FALSE(diferido.Analisis_Pendiente()) << vuelo;

        // A fresh pending track is needed, because the field loop has already run the analysis on
        // the other one. Here the save itself has to bring it about.
        TVolGPS guardado(nullptr);
        ASSERT_TRUE(guardado.Abre_Ex(nombre, error, nullptr, 2, nullptr)) << vuelo;
        guardado.Color = completo.Color;
        const std::string ruta = (Carpeta() / "diferido.trk").string();
        const TStringNomFitx salida(DString(ruta.c_str()));
        ASSERT_TRUE(completo.Guarda_Como(salida, error, nullptr)) << error.c_str();
        const std::string esperado = Lee(ruta);
        ASSERT_TRUE(guardado.Guarda_Como(salida, error, nullptr)) << error.c_str();
        EXPECT_FALSE(guardado.Analisis_Pendiente());
        EXPECT_EQ(Lee(ruta), esperado) << vuelo;

        TVolGPS reducido(nullptr);
        ASSERT_TRUE(reducido.Abre_Ex(nombre, error, nullptr, 2, nullptr)) << vuelo;
        reducido.Color = completo.Color;
        // Reducing changes the points of the full track too, so this part comes last, after all
        // comparisons with the unreduced flight. The second track arrives with its analysis still
        // pending, and the reduction has to cope with that.
        for (TVolGPS* t : {&completo, &reducido}) {
            Fuente_Reduccion fuente;
            fuente.Track = t;
            ASSERT_TRUE(TReductorPuntosTrack(fuente).Reduce(60)) << vuelo;
        }
        ASSERT_TRUE(completo.Guarda_Como(salida, error, nullptr)) << error.c_str();
        const std::string esperado_reducido = Lee(ruta);
        ASSERT_TRUE(reducido.Guarda_Como(salida, error, nullptr)) << error.c_str();
        EXPECT_EQ(Lee(ruta), esperado_reducido) << vuelo;
    }
}

namespace {

// What one reader of a track's analysis sees, as text.
using Lector_Analisis = std::string (*)(TVolGPS&);

// Nine significant digits are enough to tell any two floats apart. The bar and the semicolon keep
// a number from running into its text or into the next value, which could make different lists
// look alike.
std::string Texto_Valor(const TValCampo& v)
{
    char s[64];
    std::snprintf(s, sizeof s, "%.9g|", v.valor);
    return s + v.texto.Std() + ";";
}

// Points spread over the track, the ends included.
std::vector<int> Muestra_Puntos(const TVolGPS& t)
{
    std::vector<int> r;
    // Multiplying before dividing spreads 21 indices evenly: 101 points give 0, 5, 10 and so on up
    // to 100. Short tracks repeat some indices. An empty track still gives index 0, so the readers
    // below need a track with at least one point.
    for (int k = 0; k <= 20; k++) r.push_back(std::max(0, (t.Num() - 1) * k / 20));
    return r;
}

std::string Campos_De_Puntos(TVolGPS& t)
{
    // Airspeed, wind speed and direction, glide, airspeed less the polar's.
    std::string r;
    // A field without a value adds nothing. If it is missing in only one of the two tracks, the
    // texts differ and the comparison fails.
    TValCampo v;
    for (int i : Muestra_Puntos(t))
        for (int id : {4, 8, 9, 14, 29, 30})
            if (t.Retorna_Val_Campo_Punto(id, i, v, true, false)) r += Texto_Valor(v);
    return r;
}

std::string Campo_Del_Punto(TVolGPS& t)
{
    // The point as an element (its property grid): its own airspeed.
    std::string r;
    // Takes another way to the airspeed than the function above: it asks the point itself and not
    // the track, so the point has to see to the pending analysis on its own.
    TValCampo v;
    for (int i : Muestra_Puntos(t))
        if (t.Puntos.Elem(i).Retorna_Val_Campo_Global(4, v, true, false)) r += Texto_Valor(v);
    return r;
}

std::string Vientos(TVolGPS& t)
{
    // No field numbers are involved here: the wind getters are called directly, so they are tested
    // as the first reader of a pending analysis.
    std::string r;
    for (int i : Muestra_Puntos(t))
        r += std::to_string(t.Retorna_Viento_Velocidad(i)) + "/" +
             std::to_string(t.Retorna_Viento_Direccion(i)) + ";";
    return r;
}

std::string Totales(TVolGPS& t)
{
    char s[256];
    std::snprintf(s, sizeof s, "%.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g", t.Retorna_Velocidad_Maxima(),
                  t.Retorna_Tiempo_Parado(), t.Retorna_Tiempo_Subiendo(), t.Retorna_Energia(),
                  t.Retorna_Energia_Subiendo(), t.Retorna_Pendiente_Maxima(), t.Retorna_Pendiente_Minima(),
                  t.Velocidad_Media(false));
    return s;
}

std::string Campos_Fila_Libro(TVolGPS& t)
{
    // The whole-track fields a logbook row stores, and the other totals of the
    // recalculation's third pass.
    std::string r;
    TValCampo v;
    for (int id : {104, 105, 106, 107, 112, 119, 121, 122, 123, 124, 125, 126, 127, 184, 158, 159, 161, 162, 163,
                   174, 176, 177, 186})
        if (t.Retorna_Val_Campo_Global(id, v, true, false)) r += Texto_Valor(v);
    return r;
}

std::string Secciones(TVolGPS& t)
{
    // The text is the number of thermals followed by the index range of each section. The list may
    // have gaps, so Existe is asked before an element is touched.
    const TListaTtramosVol& l = t.Retorna_Tramos();
    std::string r = std::to_string(l.Num_Termicas()) + ":";
    for (int i = l.Primero(); i < l.Num(); i++)
        if (l.Existe(i))
            r += std::to_string(l.Elem(i).Indice_Inicio) + "-" + std::to_string(l.Elem(i).Indice_Final) + ",";
    return r;
}

std::string Estado_A_La_Hora(TVolGPS& t)
{
    // The replay's and the data join's state between two fixes.
    std::string r;
    for (int i : Muestra_Puntos(t)) {
        // The sample time is taken from the fix before, which the first point does not have.
        if (i == 0) continue;
        TDatosPosTrack d;
        d.Mascara = TDatosPosTrack::Pide_Velocidad_Aire;
        // Half a second after a fix falls between two fixes when they are a second or more apart,
        // so the state has to be worked out and not just looked up.
        const TTempsUTC hora = t.Puntos.Elem(i - 1).Hora + TDifTemps(0.5);
        if (t.Interpola_Punto_Tiempo(hora, d)) r += std::to_string(d.Velocidad_Aire) + ";";
    }
    return r;
}

std::string Escrito(TVolGPS& t, bool igc)
{
    // The file is written to memory, through the same stream class as a file on disk. A failed
    // write is returned as text beginning with "error ", so it takes part in the comparison like
    // any other result.
    TFicheroULXdatos memoria(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO, 1 << 20);
    DString error;
    const bool ok =
        igc ? t.Guarda_IGC(memoria, error, false, nullptr) : t.GravaStream(memoria, "WPT", error, nullptr, 0);
    if (!ok) return "error " + error.Std();
    int32_t n = 0;
    // The buffer passes to the caller, and the unique_ptr frees it as an array. Its length comes
    // from n, so the data need not end in a zero.
    std::unique_ptr<char[]> datos(memoria.Extrae_Datos(n));
    return std::string(datos.get(), size_t(n));
}

std::string Texto_Propio(TVolGPS& t)
{
    return Escrito(t, false);
}

std::string Texto_IGC(TVolGPS& t)
{
    return Escrito(t, true);
}

std::string Tras_Borrar_Puntos(TVolGPS& t)
{
    // An edit's recalculation keeps a pending analysis pending, and it is then
    // made once on the edited points.
    t.Borra_Punto(t.Num() / 2, true);
    t.Borra_Punto(1, true);
    return Secciones(t) + Vientos(t) + Totales(t);
}

} // namespace

// A track opened as the program opens it (its analysis pending) shows every reader
// of the analysis, read first, what a track analysed at its open shows. The totals
// and the logbook row's fields run the third pass alone: the wind and the sections
// made after them are still the full open's.
TEST(VolIntercambio, CadaLectorDelAnalisisLoVeCompleto)
{
    // The last column says whether the analysis is still pending after the reader has run. It is
    // true only for the two readers of totals, which need a part of the work and leave the rest
    // for later.
    const struct {
        const char* nombre;
        Lector_Analisis lector;
        bool deja_analisis; // the wind and the sections stay pending
    } lectores[] = {
        {"point fields", Campos_De_Puntos, false},
        {"point element", Campo_Del_Punto, false},
        {"wind", Vientos, false},
        {"totals", Totales, true},
        {"logbook row fields", Campos_Fila_Libro, true},
        {"sections", Secciones, false},
        {"state at a time", Estado_A_La_Hora, false},
        {"own format", Texto_Propio, false},
        {"IGC", Texto_IGC, false},
        {"after an edit", Tras_Borrar_Puntos, false},
    };
    const std::string datos = ZARVO_TESTDATA;
    // A signed flight keeps its file's values: its wind is estimated only without the
    // signature, as a logger that signs nothing writes it.
    std::string sin_firma;
    std::istringstream tri(Lee(datos + "/flights/tri.igc"));
    for (std::string linea; std::getline(tri, linea);)
        if (linea.rfind('G', 0) != 0) sin_firma += linea + "\n";
    const std::string ficheros[] = {datos + "/flights/tri.igc", datos + "/flights/marcourt.igc",
                                    datos + "/flights/flat-ffvl-26.37.igc",
                                    datos + "/gpsbabel/20070813_short~plt.gpx",
                                    Escribe("tri_sin_firma.igc", sin_firma)};
    for (const std::string& fichero : ficheros) {
        const TStringNomFitx nombre(DString(fichero.c_str()));
        // Opened with option 2, or by a reader of the program's own within a
        // deferring scope (the program's data files).
        for (const bool ambito : {false, true})
            for (const auto& l : lectores) {
                // Each reader gets a new pair of tracks. A reader may run the analysis, so on a
                // shared track only the first one would meet it pending.
                TVolGPS completo(nullptr), diferido(nullptr);
                DString error;
                ASSERT_TRUE(completo.Abre(nombre, error, nullptr)) << fichero;
                if (ambito) {
                    // The object ends with this block, straight after the open, so the reader
                    // further down meets a pending track outside the deferring scope.
                    const TVolGPS::TDiferirAnalisis diferir;
                    ASSERT_TRUE(diferido.Abre(nombre, error, nullptr)) << fichero;
                } else {
                    ASSERT_TRUE(diferido.Abre_Ex(nombre, error, nullptr, 2, nullptr)) << fichero;
                }
                diferido.Color = completo.Color;
                ASSERT_TRUE(diferido.Analisis_Pendiente()) << fichero;
                const std::string esperado = l.lector(completo);
                EXPECT_EQ(l.lector(diferido), esperado) << fichero << ": " << l.nombre;
                EXPECT_EQ(diferido.Analisis_Pendiente(), l.deja_analisis) << fichero << ": " << l.nombre;
                if (l.deja_analisis) {
                    // Forces the part that was left pending and compares it with the full open.
                    // Making the totals first must not change the wind or the sections found
                    // afterwards.
                    EXPECT_EQ(Vientos(diferido) + Secciones(diferido), Vientos(completo) + Secciones(completo))
                        << fichero << ": after " << l.nombre;
                }
            }
    }
}

// The analysis of a flight with thermals makes working tracks: they take no colour
// from the cycle of the tracks the user opens, so that the colours do not depend on
// whether a track was analysed at its open or later.
TEST(VolIntercambio, ElAnalisisNoTomaColoresDelCiclo)
{
    // A cycle of three (the flight has four thermals): the next three tracks take
    // one turn of it.
    Pon_Colores_Basicos("0000FF,00FF00,FF0000");
    uint32_t vuelta[3];
    // Each temporary track takes the next colour when it is made, so three of them record one full
    // turn. A fourth must then repeat the first, which confirms the length of the cycle and leaves
    // vuelta[1] as the next colour.
    for (uint32_t& c : vuelta) c = TVolGPS(nullptr).Color;
    ASSERT_EQ(TVolGPS(nullptr).Color, vuelta[0]);
    // Made without a colour of its own, so the flight does not move the cycle and any shift seen
    // later comes from its analysis.
    TVolGPS vuelo(nullptr, TVolGPS::TSinColor{});
    DString error;
    const std::string tri = std::string(ZARVO_TESTDATA) + "/flights/tri.igc";
    ASSERT_TRUE(vuelo.Abre(TStringNomFitx(DString(tri.c_str())), error, nullptr));
    // Asks for the sections so that the analysis is certain to have run, and requires thermals,
    // without which no working tracks would be made and the last check would pass for nothing.
    ASSERT_GT(vuelo.Retorna_Tramos().Num_Termicas(), 0);
    // If each of the four thermals took a colour, the next track would get position 1 + 4 = 5,
    // which is 2 in a cycle of three, and not 1. With three thermals the cycle would come round to
    // 1 again and the error would go unseen.
    EXPECT_EQ(TVolGPS(nullptr).Color, vuelta[1]);
    // The colour list outlasts the test, so the three colours set above are taken out again at the
    // end.
    Pon_Colores_Basicos("");
}
