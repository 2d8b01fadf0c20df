#include "tracks/Datos_gps_actual.h"

#include <gtest/gtest.h>

TEST(DatosGPSActual, RegistroNuevoSinValores)
{
    const TDatosGPSActual r;
    EXPECT_FALSE(r.Coord.Es_Valido());
    EXPECT_FALSE(r.Posicion_Valida);
    EXPECT_TRUE(r.Hora.Es_Nulo());
    EXPECT_TRUE(r.Hora_Del_GPS);
    for (double v : {r.Velocidad, r.Rumbo, r.Rumbo_Magnetico, r.Rumbo_Proa}) EXPECT_EQ(v, -1.0);
    EXPECT_EQ(r.Num_Satelites, -1);
    EXPECT_EQ(r.Estado, TDatosGPSActual::Estado_Conectando);
    EXPECT_TRUE(r.Ultimo_Del_Id);
    EXPECT_TRUE(r.Participa_Id);
    for (bool hay : {r.Hay_Vario, r.Hay_Otro_1, r.Hay_Altitud_Baro, r.Hay_Velocidad_Aire, r.Hay_Temperatura,
                     r.Hay_Otro_2, r.Hay_Viento, r.Hay_Extra_6, r.Hay_Extra_7, r.Hay_Velocidad_Agua,
                     r.Hay_Temperatura_Agua, r.Hay_Profundidad, r.Hay_Viento_Relativo, r.Hay_Rumbo_Proa,
                     r.Hay_Altitud_GPS})
        EXPECT_FALSE(hay);
}

TEST(DatosGPSActual, CopiaConTextos)
{
    TDatosGPSActual a;
    a.Id = "EC-ABC";
    a.Textos[7] = "siete";
    a.Extra_5 = 3;
    a.Altitud_GPS = 812.5;
    a.Hay_Altitud_GPS = true;
    TDatosGPSActual b;
    b = a;
    a.Textos[7] = "otro";
    EXPECT_EQ(b.Id, "EC-ABC");
    EXPECT_EQ(b.Textos[7], "siete");
    EXPECT_EQ(b.Extra_5, 3);
    EXPECT_TRUE(b.Hay_Altitud_GPS);
    EXPECT_EQ(b.Altitud_GPS, 812.5);
}

TEST(DatosGPSActual, VectorDeUnaLectura)
{
    TVecDatosGPSActual v;
    ASSERT_EQ(v.Num(), 1);
    v.Ultimo().Id = "primero";
    v.Deja_Primero();
    ASSERT_EQ(v.Num(), 1);
    EXPECT_EQ(v.Ultimo().Id, "primero");
    for (int i = 0; i < 3; i++) v.Inserta(new TDatosGPSActual);
    v.Ultimo().Id = "ultimo";
    EXPECT_EQ(v.Ultimo().Id, "ultimo");
    v.Deja_Primero();
    ASSERT_EQ(v.Num(), 1);
    EXPECT_EQ(v.Elem(0).Id, "primero");
}

TEST(DatosGPSActual, UltimoPorIdentificador)
{
    struct Caso {
        const char* id;
        int segundo;
        bool participa;
        bool marcado;
    };
    // Per identifier the latest time wins, the later record among equal times; the
    // empty identifier is one more; a record that does not take part is never marked.
    const Caso casos[] = {
        {"A", 10, true, false}, {"A", 12, true, true},  {"", 5, true, false}, {"B", 7, true, false},
        {"", 5, true, true},    {"B", 7, true, true},   {"A", 11, true, false}, {"C", 50, false, false},
        {"A", 12, false, false},
    };
    TVecDatosGPSActual v;
    v.Borra(0);
    for (const Caso& c : casos) {
        auto* r = new TDatosGPSActual;
        r->Id = c.id;
        r->Hora = TTempsUTC(2021, 3, 6, 10, 0, c.segundo);
        r->Participa_Id = c.participa;
        r->Ultimo_Del_Id = !c.marcado;
        v.Inserta(r);
    }
    v.Marca_Ultimos_Por_Id();
    for (int i = 0; i < v.Num(); i++) EXPECT_EQ(v.Elem(i).Ultimo_Del_Id, casos[i].marcado) << i;
}
