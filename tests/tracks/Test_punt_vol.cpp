/*
 * Checks the points of a track and the track that holds them. A point is read from a text line and
 * written back, picks its altitude by what it has and by the configuration, and copies its
 * optional parts in full. The track puts live points in order of time, refuses duplicates and
 * starts a new piece after a long gap. Config_Base() is shared by the whole process, so a test
 * that changes it must put it back.
 */
#include "base/Config_base.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// The literal is split before "E" because E is a hex digit and would otherwise join the escape
// \xBA.
const char* const Linea_Seis = "T  A 45.0000000000\xC2\xBAN 6.0000000000\xC2\xBA" "E 03-JUL-24 10:20:30";

} // namespace

TEST(PuntVol, LineasDePuntoLeidas)
{
    // A null resto leaves the line with its six words alone.
    struct Caso {
        const char* resto; // words after the six of Linea_Seis
        bool leida;
        uint8_t conectado;
        float velocidad;
    };
    const Caso casos[] = {
        {nullptr, true, 1, 0.0f},        // six words: defaults for the rest
        {" N", true, 0, 0.0f},           // a new piece of line
        {" s", true, 1, 0.0f},
        {" x", true, 1, 0.0f},           // any other word continues it
        {" s 812.0 -5.0", true, 1, -1.0f}, // speeds below -1 become -1
        {" s 812.0 12.5", true, 1, 12.5f},
    };
    for (const Caso& c : casos) {
        std::string linea = Linea_Seis;
        if (c.resto) linea += c.resto;
        TPuntVol p;
        ASSERT_EQ(p.Lee_Linea_TRK(linea.c_str(), 1), c.leida) << linea;
        EXPECT_EQ(p.Conectado, c.conectado) << linea;
        EXPECT_FLOAT_EQ(p.Velocidad, c.velocidad) << linea;
        EXPECT_NEAR(p.Posicion.latitud, 45.0, 1e-6);
        EXPECT_NEAR(p.Posicion.longitud, 6.0, 1e-6);
        // The year has two digits in the line: 24 is read as 2024.
        EXPECT_EQ(p.Hora.Anyo, 2024);
        EXPECT_EQ(p.Hora.Hora, 10);
    }
    // With six words the remaining fields take the values that mean absent, not zero.
    TPuntVol seis;
    ASSERT_TRUE(seis.Lee_Linea_TRK(Linea_Seis, 1));
    EXPECT_FALSE(seis.Tiene_Altitudes());
    EXPECT_EQ(seis.Satelites, -1);
    EXPECT_FLOAT_EQ(seis.Vario, Vario_Ausente);
    EXPECT_FLOAT_EQ(seis.RPM(), -1.0f);
    // The time is missing, and without all six words the line is refused.
    TPuntVol cinco;
    EXPECT_FALSE(cinco.Lee_Linea_TRK("T  A 45.0\xC2\xBAN 6.0\xC2\xBA" "E 03-JUL-24", 1));
}

TEST(PuntVol, AltitudSegunLasPresentes)
{
    // With no altitude the result is 0; with one, that one; with both, the configured mode
    // decides: barometric 480 in mode 0, GPS 500 in mode 1.
    TPuntVol p;
    EXPECT_EQ(p.Retorna_Altitud(), 0.0);
    p.Altitud_GPS = 500;
    EXPECT_EQ(p.Retorna_Altitud(), 500.0);
    p.Altitud_Baro = 480;
    EXPECT_EQ(p.Retorna_Altitud(), 480.0);
    Config_Base().Altitude_Mode_Baro_GPS = 1;
    EXPECT_EQ(p.Retorna_Altitud(), 500.0);
    // Later tests in this process expect mode 0.
    Config_Base().Altitude_Mode_Baro_GPS = 0;
}

TEST(PuntVol, CopiaDuplicaLasPartes)
{
    TPuntVol a;
    a.Tramo().Nombre = "tramo";
    a.Pon_Icono("x.bmp", "cumbre");
    TPuntVol b(a);
    // Changing the original after the copy shows that b has parts of its own and does not share
    // them.
    a.Tramo().Nombre = "otro";
    // An empty icon and name drop the attachments altogether.
    a.Pon_Icono("", "");
    ASSERT_TRUE(b.Datos_Tramo);
    EXPECT_EQ(b.Datos_Tramo->Nombre, "tramo");
    ASSERT_TRUE(b.Adjuntos);
    EXPECT_FALSE(a.Adjuntos);
    TPuntVol c;
    // Assigning a point without parts must remove those b had.
    b = c;
    EXPECT_FALSE(b.Datos_Tramo);
    EXPECT_FALSE(b.Adjuntos);
}

// The sensor values live apart from the point: only a value other than the default
// makes room for them, every value reads back to the bit, and copies carry them.
TEST(PuntVol, ValoresRarosAparte)
{
    // The four values set here are the defaults, so storing them must not make room.
    TPuntVol p;
    p.Pon_Pulso(0);
    p.Pon_RPM(-1.0f);
    p.Pon_Temperatura(-1.0f);
    p.Pon_Aceleracion(vector3D(0, 0, 0));
    EXPECT_FALSE(p.Tiene_Valores_Raros());
    ASSERT_TRUE(p.Lee_Linea_TRK((std::string(Linea_Seis) + " s 812.0 0.0 0.0 0.0 0 0.0 -1.0 -1 -1.0 -1.0").c_str(), 1));
    EXPECT_FALSE(p.Tiene_Valores_Raros()); // a plain line of the own file
    // Negative zero equals 0.0f in a comparison, so only the sign bit shows that the value came
    // back unchanged.
    p.Pon_Temperatura(-0.0f);
    ASSERT_TRUE(p.Tiene_Valores_Raros());
    EXPECT_TRUE(std::signbit(p.Temperatura()));
    EXPECT_FLOAT_EQ(p.RPM(), -1.0f);
    TPuntVol q;
    // Component 2 is z; the others stay 0.
    q.Pon_Componente_Aceleracion(2, 1.5);
    q.Pon_Pulso(140);
    EXPECT_EQ(q.Aceleracion().z, 1.5);
    EXPECT_EQ(q.Aceleracion().x, 0.0);
    TPuntVol copia(q);
    q.Pon_Pulso(90);
    EXPECT_EQ(copia.Pulso(), 140);
    EXPECT_EQ(copia.Aceleracion().z, 1.5);
    copia = TPuntVol();
    EXPECT_FALSE(copia.Tiene_Valores_Raros());
    EXPECT_EQ(copia.Pulso(), 0);
}

// Heart rate, RPM and temperature of a point line are written back as they were read.
TEST(PuntVol, SensoresDeLaLineaIdaYVuelta)
{
    // The sensor values all differ, so two exchanged columns would show.
    const std::string linea =
        std::string(Linea_Seis) + " s 812.0 3.5 0.0 0.0 0 1.2 21.5 7 -1.0 -1.0 120 3000.5";
    TPuntVol p;
    ASSERT_TRUE(p.Lee_Linea_TRK(linea.c_str(), 1));
    EXPECT_EQ(p.Pulso(), 120);
    EXPECT_FLOAT_EQ(p.RPM(), 3000.5f);
    EXPECT_FLOAT_EQ(p.Temperatura(), 21.5f);
    DString escrita;
    ASSERT_TRUE(p.Escribe_Linea_TRK(escrita, 1));
    // The search text ends in "\r\n", which also proves that the RPM is the last word of the line.
    EXPECT_NE(std::string(escrita.c_str()).find(" 1.2 21.5 7 -1.0 -1.0 120 3000.5\r\n"), std::string::npos)
        << escrita.c_str();
}

TEST(CamposPuntVol, ColumnasDeLosCampos)
{
    // Extra fields start at column 36, just after the 35 characters of a basic B record. The first
    // takes 36 to 43, and adding its type again returns the same index without a second entry. The
    // next, 4 wide, starts at 44 and moves to 36 to 39 once the first is removed.
    TCamposPuntVol t;
    EXPECT_EQ(t.Anyadir_Campo_IGC(14, -1), 0);
    EXPECT_EQ(t.Elem(0).Columna_Inicio, 36);
    EXPECT_EQ(t.Elem(0).Columna_Fin, 43);
    EXPECT_EQ(t.Anyadir_Campo_IGC(14, 5), 0);
    EXPECT_EQ(t.Num(), 1);
    EXPECT_EQ(t.Anyadir_Campo_IGC(10, -3), -3);
    EXPECT_EQ(t.Anyadir_Campo_IGC(10, 4), 1);
    EXPECT_EQ(t.Elem(1).Columna_Inicio, 44);
    t.Quita_Campo(0);
    EXPECT_EQ(t.Elem(0).Columna_Inicio, 36);
    EXPECT_EQ(t.Elem(0).Columna_Fin, 39);
}

TEST(VolGPS, PuntosPorHora)
{
    TVolGPS t(nullptr);
    // The longitude goes first in TPuntoCoord. The point is allocated here and handed to the track
    // by pointer.
    auto punto = [](int segundo, float lat) {
        auto* p = new TPuntVol;
        p->Posicion = TPuntoCoord(6.0f, lat);
        p->Hora = TTempsUTC(2024, 7, 3, 10, 0, segundo);
        return p;
    };
    EXPECT_EQ(t.Anyadir_Punto_Vivo(punto(0, 45.0f), 0), 0);
    EXPECT_EQ(t.Sin_Hora, 0);
    EXPECT_EQ(t.Anyadir_Punto_Vivo(punto(10, 45.001f), 0), 1);
    // Same time, 1 m away: a duplicate; 3 m away: inserted before.
    auto* uno = punto(10, 45.001f + 1.0f / 111195.0f);
    // -1 means the track did not take the point, so the test still has to delete it. The assertion
    // stops the test before the delete if the point did go in. A degree of latitude is about
    // 111195 m; near 45 a float moves in steps of some 0.4 m, so the offset is really about 0.85
    // m.
    ASSERT_EQ(t.Anyadir_Punto_Vivo(uno, 0), -1);
    delete uno;
    EXPECT_EQ(t.Anyadir_Punto_Vivo(punto(10, 45.001f + 3.0f / 111195.0f), 0), 1);
    EXPECT_EQ(t.Num(), 3);
    // 10 s after the last with a 5 s maximum gap starts a new piece.
    EXPECT_EQ(t.Anyadir_Punto_Vivo(punto(20, 45.002f), 5), 3);
    EXPECT_EQ(t.Punto(3).Conectado, 0);
    // Distancia adds up along the track, so the last point holds the total.
    EXPECT_NEAR(t.Distancia_Total, t.Punto(3).Distancia, 1e-3);
    // From 45.000 to 45.002 there are about 222 m; the total passes 200 only if the step to the
    // new piece counts as well.
    EXPECT_GT(t.Distancia_Total, 200);
}

TEST(VolGPS, NuevoYNombres)
{
    TVolGPS t(nullptr);
    // The mask leaves the 24 colour bits: a new track must not be white.
    EXPECT_NE(t.Color & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(t.Ancho_Linea, 2);
    EXPECT_LE(t.Ancho_Linea_Metros, 0);
    // The bar and number after the database name make it a flight of the book; the plain database
    // name is not one.
    t.fichero = "vuelos.mdb|12";
    EXPECT_TRUE(t.Es_Vuelo_Libro());
    t.fichero = "vuelos.MDB";
    EXPECT_FALSE(t.Es_Vuelo_Libro());
    auto* p = new TPuntVol;
    p->Posicion = TPuntoCoord(6, 45);
    t.Puntos.Anyadir(p);
    t.Recalcula_Extension();
    // A single point spans no area, so the extent stays invalid.
    EXPECT_FALSE(t.Extension.Es_Valido());
}
