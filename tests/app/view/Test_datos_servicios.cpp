// The document's small services: waypoint altitudes from the elevation models, the
// stop analysis run again, mailing a file that cannot be sent.
#include "Documento_prueba.h"

#include "base/Temps.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The set keeps the very object passed in, so the returned reference shows later changes the
// document makes to it. The distance goes into the longitude as degrees on the equator, with
// latitude 0.
TBaliza& Nueva_Baliza(TBalizas& balizas, double metros)
{
    auto* b = new TBaliza(&balizas);
    b->coord = TPuntoCoord(Grados(metros), 0);
    balizas.Anyadir_Baliza(b, -1, false);
    return *b;
}

// The attachments of every point, "INDEX NAME DESCRIPTION".
std::vector<std::string> Marcas(const TVolGPS& t)
{
    // The order is by point, then by attachment within the point, so two lists can be compared
    // directly. Points without a container are skipped by the loop condition.
    std::vector<std::string> marcas;
    for (int i = 0; i < t.Num(); i++)
        for (int k = 0; t.Punto(i).Adjuntos && k < t.Punto(i).Adjuntos->Num(); k++) {
            const TFitxCont& f = t.Punto(i).Adjuntos->Elem(k);
            marcas.push_back(std::to_string(i) + " " + f.fichero.Nombre().c_str() + " " + f.descripcion.c_str());
        }
    return marcas;
}

} // namespace

TEST(DatosServicios, AltitudesDeLasBalizasSoloDondeHayRelieve)
{
    TDocumentoPrueba d;
    auto* relieves = new TRelievesPrueba;
    // This model gives 1234 at 100 m and has nothing at 900 m, so one waypoint falls under it and
    // the other does not.
    relieves->Anyade(new TRelievePrueba(Grados(500), 1234, true));
    d.Relieves.reset(relieves);
    TBalizas balizas(nullptr);
    TBaliza& dentro = Nueva_Baliza(balizas, 100);
    TBaliza& fuera = Nueva_Baliza(balizas, 900);
    // A value of its own shows that a waypoint without relief keeps its altitude instead of
    // getting zero.
    fuera.altitud = 77;
    // Starting from the saved state means that a modified set afterwards can only come from the
    // altitude call.
    balizas.Marca_Guardado();

    EXPECT_TRUE(d.Altitudes_Balizas_Dem(&balizas));
    EXPECT_DOUBLE_EQ(dentro.altitud, 1234);
    EXPECT_DOUBLE_EQ(fuera.altitud, 77);
    EXPECT_TRUE(balizas.Esta_Modificado());

    // No waypoint under a model: nothing changes, the set stays saved.
    TBalizas lejos(nullptr);
    Nueva_Baliza(lejos, 900);
    lejos.Marca_Guardado();
    EXPECT_TRUE(d.Altitudes_Balizas_Dem(&lejos));
    EXPECT_FALSE(lejos.Esta_Modificado());
}

TEST(DatosServicios, LasParadasSeMarcanIgualDosVeces)
{
    TDocumentoPrueba d;
    TVolGPS t(nullptr);
    // 5 points moving, 3 still for 200 s, 6 moving again.
    const int segundos[] = {0, 10, 20, 30, 40, 41, 42, 241, 251, 261, 271, 281, 291, 301};
    // Points 4, 5 and 6 share 400 m at 40, 41 and 42 s, and point 7 comes at 241 s and 500 m. The
    // other steps are 100 m in 10 s.
    const double metros[] = {0, 100, 200, 300, 400, 400, 400, 500, 600, 700, 800, 900, 1000, 1100};
    for (int i = 0; i < 14; i++) {
        auto* p = new TPuntVol(&t);
        p->Posicion = TPuntoCoord(Grados(metros[i]), 0);
        p->Hora = TTempsUTC(2024, 5, 1, 10, 0, 0) + TDifTemps(segundos[i]);
        t.Anyadir_Punto(p, -1, false);
    }
    t.Recalculate();
    // An attachment that the analysis did not make has to survive both runs. It accounts for one
    // of the four marks expected below.
    t.Punto(2).Adjuntos = new TContenedor(&t.Punto(2));
    t.Punto(2).Adjuntos->Anyadir_Fitx("photo.jpg", 0, "");

    d.Crea_Paradas_Marchas(&t);
    const std::vector<std::string> primera = Marcas(t);
    ASSERT_EQ(primera.size(), 4u);
    EXPECT_EQ(primera[1].substr(0, 11), "5 stop.bmp ");
    EXPECT_EQ(primera[2], "7 marcha.bmp Marcha");
    EXPECT_EQ(primera[3], "13 end.bmp End");
    // The second run must neither double the stop, start and end marks nor drop the photo.
    d.Crea_Paradas_Marchas(&t);
    EXPECT_EQ(Marcas(t), primera);
}

// Positions of automation requests are WGS 84 and stored on the working datum.
TEST(DatosServicios, PeticionesPasanDeWgs84AlDatumDeTrabajo)
{
    const int wgs84 = Lista_Datums().Busca_Datum("WGS 84");
    const int ed50 = Lista_Datums().Busca_Datum("European 1950");
    ASSERT_GE(ed50, 0);
    const int antes = Ajustes_Coord().Datum();
    // The working datum is shared by the whole program. It is put back before the checks on the
    // waypoints, so a failed one cannot leave it changed for later tests.
    Ajustes_Coord().Pon_Datum(ed50);
    TDocumentoPrueba d;
    d.Peticion_Balizas(12, "A,first,-3.7,40.4,650");
    d.Peticion_Balizas(12, "B,second,-3.6,40.5,650");
    // Request 16 finds the waypoint by name and moves it, so the count stays at two and B ends at
    // the second position.
    d.Peticion_Balizas(16, "B,-3.5,40.6,0");
    Ajustes_Coord().Pon_Datum(antes);

    TPuntoCoord a(-3.7f, 40.4f), b(-3.5f, 40.6f);
    a.Cambia_Datum(wgs84, ed50);
    b.Cambia_Datum(wgs84, ed50);
    const TBalizas& balizas = *d.Balizas_Activas();
    ASSERT_EQ(balizas.Num_Balizas(), 2);
    EXPECT_TRUE(balizas.Retorna_Baliza(0).coord.Igual(a));
    EXPECT_TRUE(balizas.Retorna_Baliza(1).coord.Igual(b));
    // The datum shift must be larger than the tolerance of the comparison, or the checks above
    // would pass without any conversion.
    EXPECT_FALSE(a.Igual(TPuntoCoord(-3.7f, 40.4f)));
}

// A position or altitude that is no number, or a position off the globe, adds or
// moves nothing.
TEST(DatosServicios, PeticionesConNumerosErroneosNoCambianNada)
{
    TDocumentoPrueba d;
    d.Peticion_Balizas(12, "A,first,-3.7,40.4,650");
    const TPuntoCoord antes = d.Balizas_Activas()->Retorna_Baliza(0).coord;
    for (const char* peticion : {"B,x,nan,40,0", "B,x,-3.7,inf,0", "B,x,-3.7,40,nan", "B,x,-3.7,95,0", "B,x,200,40,0"})
        d.Peticion_Balizas(12, peticion);
    // These name the existing waypoint A, so it is the numbers that make the request fail and not
    // an unknown name.
    for (const char* peticion : {"A,nan,nan,nan", "A,-3.7,40.4,-inf", "A,-181,40.4,0"}) d.Peticion_Balizas(16, peticion);
    const TBalizas& balizas = *d.Balizas_Activas();
    ASSERT_EQ(balizas.Num_Balizas(), 1);
    EXPECT_TRUE(balizas.Retorna_Baliza(0).coord.Igual(antes));
}
