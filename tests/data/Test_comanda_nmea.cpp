#include "base/Dstring.h"
#include "coords/Punt_coords.h"
#include "data/Baliza.h"
#include "data/Comanda_nmea.h"

#include <gtest/gtest.h>

namespace {

DString Compuesta(std::initializer_list<const char*> palabras)
{
    TComandaNMEA s;
    for (const char* p : palabras) s.Campos.Anyadir(DString(p));
    DString t;
    s.Compone(t);
    return t;
}

} // namespace

TEST(ComandaNMEA, LecturaDeSentencias)
{
    TComandaNMEA_Rx s;
    DString e;
    ASSERT_TRUE(s.Lee("$GPGGA,1,2", e));
    EXPECT_FALSE(s.Checksum_Ok);
    EXPECT_EQ(s.Nombre, "GGA");
    for (const char* mala : {"$GPGGA,1,2*", "$*12", "$GPGGA,1*4"}) {
        EXPECT_FALSE(s.Lee(mala, e)) << mala;
        EXPECT_EQ(e, "Error in NMEA message in checksum section") << mala;
    }
    EXPECT_FALSE(s.Lee("GPGGA,1", e));
    EXPECT_EQ(e, "Wrong NMEA message. ($ symbol not found)");
    ASSERT_TRUE(s.Lee("noise $GPRMC,,V,,,,\r\n", e));
    EXPECT_EQ(s.Num_Palabras(), 7);
    EXPECT_STREQ(s.Palabra(2), "V");
    EXPECT_EQ(s.Cuerpo, "GPRMC,,V,,,,");
    for (const char* id : {"D", "VTG"}) {
        ASSERT_TRUE(s.Lee((DString("$") + id).c_str(), e));
        EXPECT_EQ(s.Nombre, id);
    }
    ASSERT_TRUE(s.Lee("$PMGNWPL,1", e));
    EXPECT_EQ(s.Nombre, "GNWPL");
    EXPECT_EQ(s.Id, "PMGNWPL");
}

TEST(ComandaNMEA, ChecksumCompuestoYComprobado)
{
    const DString t = Compuesta({"GPXYZ", "1", "A"});
    TComandaNMEA_Rx s;
    DString e;
    ASSERT_TRUE(s.Lee(t.c_str(), e));
    EXPECT_TRUE(s.Checksum_Ok) << t.c_str();
    EXPECT_EQ(t.Ultimo_Caracter(), '\n');
    // Bytes above 127 still give two hexadecimal digits.
    const DString acentos = Compuesta({"PMGNWPL", "\xc3\x91"
                                                  "and\xc3\xba"});
    EXPECT_EQ(acentos.Busca_Caracter('*') + 5, acentos.Longitud());
    ASSERT_TRUE(s.Lee((Sub_Texto_N(t, 0, t.Longitud() - 4) + "00\r\n").c_str(), e));
    EXPECT_FALSE(s.Checksum_Ok);
}

TEST(ComandaNMEA, Coordenadas)
{
    double g = 0;
    ASSERT_TRUE(TComandaNMEA::Lee_Coordenada("4807.038", "S", g));
    EXPECT_NEAR(g, -48.1173, 1e-9);
    EXPECT_FALSE(TComandaNMEA::Lee_Coordenada("4807", "N", g));
    DString n, h;
    TComandaNMEA::Escribe_Coordenada(10.99999999, n, h, true);
    EXPECT_EQ(n, "1100.000");
    EXPECT_EQ(h, "N");
    TComandaNMEA::Escribe_Coordenada(-3.5, n, h, false);
    EXPECT_EQ(n, "00330.000");
    EXPECT_EQ(h, "W");
    TComandaNMEA::Escribe_Coordenada(47.5, n, h, true);
    EXPECT_EQ(n, "4730.000");
}

TEST(ComandaNMEA, BalizaMagellanIdaYVuelta)
{
    TBaliza b(nullptr);
    b.nombre = "Cumbre, alta";
    b.descripcion = "Pico*alto";
    b.coord = TPuntoCoord(2.25f, 41.5f);
    b.altitud = 1234.7;
    b.simbolo = "Lodgind";
    TComandaNMEA s;
    s.Escribe_WPL_Magellan(b);
    DString t;
    s.Compone(t);
    // The name is upper-cased; separators inside texts would cut the sentence.
    EXPECT_EQ(Sub_Texto_N(t, 0, t.Busca_Caracter('*')),
              "$PMGNWPL,4130.000,N,00215.000,E,1234,M,CUMBRE  ALTA,Pico alto,r");
    TComandaNMEA_Rx r;
    DString e;
    ASSERT_TRUE(r.Lee(t.c_str(), e));
    EXPECT_TRUE(r.Checksum_Ok);
    TBaliza c(nullptr);
    c.simbolo = "kept";
    ASSERT_TRUE(r.Lee_WPL_Magellan(c, e));
    EXPECT_EQ(c.nombre, "CUMBRE  ALTA");
    EXPECT_EQ(c.descripcion, "Pico alto");
    EXPECT_EQ(c.simbolo, "Lodgind");
    EXPECT_DOUBLE_EQ(c.altitud, 1234);
    EXPECT_FLOAT_EQ(c.coord.latitud, 41.5f);

    // Feet, no icon word (the symbol stays), no altitude below -200 written.
    ASSERT_TRUE(r.Lee("$PMGNWPL,4130.000,N,00215.000,E,1000,F,N,D", e));
    ASSERT_TRUE(r.Lee_WPL_Magellan(c, e));
    EXPECT_NEAR(c.altitud, 304.8, 1e-9);
    EXPECT_EQ(c.simbolo, "Lodgind");
    ASSERT_TRUE(r.Lee("$PMGNWPL,4130.000,N,00215.000,E,1000,F", e));
    EXPECT_FALSE(r.Lee_WPL_Magellan(c, e));
    EXPECT_EQ(e, "NMEA-Mag: Error en el mensaje WPL");
    ASSERT_TRUE(r.Lee("$PMGNWPL,4130,N,00215.000,E,1000,F,N,D", e));
    EXPECT_FALSE(r.Lee_WPL_Magellan(c, e));
    EXPECT_EQ(e, "NMEA-Mag: Position syntax Error");
    c.altitud = Sin_Altitud;
    s.Escribe_WPL_Magellan(c);
    EXPECT_EQ(s.Campos.Elem(5), "0");
}
