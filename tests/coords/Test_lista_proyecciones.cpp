/*
 * Checks the projection registry: the order and ids of its entries, lookup by id and by name, the
 * text files that add transverse Mercator grids, and the refusal of coordinates that are not
 * numbers. Tests that want a file in the registry write it first and call Rellena afterwards,
 * because Rellena is what reads the folder. DefinitionFiles leaves the registry out and gives each
 * text straight to the file reader.
 */
#include "coords/Lista_proyecciones.h"

#include "Proy_prueba.h"
#include "base/Matrix3.h"
#include "base/Registra.h"
#include "coords/Proy_tm_file.h"
#include "coords/Proy_utm.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class Registro : public TPruebaProy {
protected:
    // Binary mode keeps the \r\n and \n endings exactly as given. The temporary stream closes at
    // the end of its statement, so the file is complete when its path is returned; a second call
    // with the same name replaces it.
    std::string Fichero(const char* nombre, const char* texto)
    {
        std::string ruta = (carpeta / "projections" / nombre).string();
        std::ofstream(ruta, std::ios::binary) << texto;
        return ruta;
    }
};

TEST_F(Registro, FixedEntriesInOrderThenFilesThenEarthCentred)
{
    Fichero("ZarvoTMProy_a.dat", "VERSION=1\r\nNAME=Grid A\r\nLON_ORIGIN=10\r\n");
    Rellena();
    // Ids are not positions: id 19 stands at index 0 and UTM, id 0, at index 1. The grid from the
    // file takes id 100 and comes just before 23, which closes the list.
    const int tipos[] = {19, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 21, 22, 18, 25, 100, 23};
    ASSERT_EQ(ListaProyecciones.Num(), int(std::size(tipos)));
    for (int i = 0; i < ListaProyecciones.Num(); i++) EXPECT_EQ(ListaProyecciones.Tipo(i), tipos[i]) << i;
    EXPECT_EQ(ListaProyecciones.Busca_Tipo(17), nullptr);
    EXPECT_EQ(ListaProyecciones.Busca_Nombre("utm"), &ListaProyecciones.Proyeccion(1));
    EXPECT_EQ(ListaProyecciones.Busca_Nombre("Automatic"), &ListaProyecciones.Proyeccion(0));
    EXPECT_EQ(ListaProyecciones.Busca_Nombre("grid a")->tipo, 100);
    EXPECT_EQ(ListaProyecciones.Busca_Nombre("Lambert Conformal Conic")->tipo, 4);
    EXPECT_FALSE(ListaProyecciones.Admite_Uso(0, true));
    EXPECT_TRUE(ListaProyecciones.Admite_Uso(0, false));
    EXPECT_FALSE(ListaProyecciones.Admite_Uso(6, true));
}

TEST_F(Registro, FileProjectionIdsStayConsecutiveAndAboveAByte)
{
    // The order of the files follows the folder; one of the two is broken.
    Fichero("ZarvoTMProy_1.dat", "NAME=Good\r\nLON_ORIGIN=20\r\nFE=500000\r\nSCALE_FACTOR=0.9996\r\n");
    // The broken file uses up no id: whichever of the two is read first, the good one gets 100 and
    // 101 stays free.
    std::string roto = Fichero("ZarvoTMProy_2.dat", "VERSION=2\r\n");
    Rellena();
    std::ifstream log(RegistroGPS().Nombre_Fichero().c_str(), std::ios::binary);
    std::string traza((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(traza.find("Error reading TM proy:  " + roto + "\r\n"), std::string::npos);
    TProyeccionVirtual* p = ListaProyecciones.Busca_Nombre("Good");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tipo, 100);
    EXPECT_EQ(ListaProyecciones.Busca_Tipo(101), nullptr);
    // A point in that system converts through the registry entry.
    TPuntoProy punto;
    punto.Set_Grados(TPuntoGrados(20, 45));
    ASSERT_TRUE(punto.Cambia_Sistema(100, true, -1));
    EXPECT_EQ(punto.sistema, 100);
    // The point lies on the origin meridian, 20, so x is the false easting alone and the scale
    // factor plays no part in it.
    EXPECT_NEAR(punto.x, 500000, 1e-6);
}

TEST_F(Registro, OtherNamesMatchWholeEntriesOnly)
{
    Fichero("ZarvoTMProy_x.dat", "NAME=First\r\nOTHER_NAMES=GRID X\r\nOTHER_NAMES=Réseau\r\n");
    Rellena();
    // Each OTHER_NAMES line adds a name instead of replacing the one before, so both lead to this
    // entry. Case and accents do not count in the comparison.
    TProyeccionVirtual* p = ListaProyecciones.Busca_Nombre("grid x");
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->Nombre_Corto(), "First");
    EXPECT_EQ(ListaProyecciones.Busca_Nombre("reseau"), p);
    EXPECT_EQ(ListaProyecciones.Busca_Nombre("GRID"), nullptr);
    EXPECT_EQ(ListaProyecciones.Busca_Nombre("X"), nullptr);
    EXPECT_EQ(ListaProyecciones.Busca_Nombre(""), nullptr);
}

TEST_F(Registro, DefinitionFiles)
{
    // A meridian of 5.38763 is what remains when the text gives no LON_ORIGIN. Keys may be in
    // lower case and a decimal comma is read as a point, but blanks around the equals sign, an
    // unknown key or a text without entries get the file refused. An unknown datum name does not:
    // the preferred datum just stays at -1.
    const struct {
        const char* texto;
        bool aceptado;
        double meridiano;
    } casos[] = {
        {"NAME=My grid", true, 5.38763},
        {"VERSION=1\nNAME = My grid\n", false, 0},
        {"VERSION=2\n", false, 0},
        {"PROJECTION=Transverse Mercator\n", false, 0},
        {"PROJECTION=Transveral Mercator\r\nlon_origin=3\r\n", true, 3},
        {"LON_ORIGIN=3,5\n", true, 3.5},
        {"LON_ORIGIN=3.5\n\n\n", true, 3.5},
        {"", false, 0},
        {"\r\n\r\n", false, 0},
        {"NAME=x\nno equals sign\n", false, 0},
        {"NAME=x\nCOLOUR=red\n", false, 0},
        {"NAME=x\nPREFERED_DATUM=Nowhere 1900\n", true, 5.38763},
    };
    for (const auto& c : casos) {
        TProyeccion_TM_File f(Fichero("ZarvoTMProy_t.dat", c.texto), 100);
        ASSERT_EQ(f.Lee(), c.aceptado) << c.texto;
        if (c.aceptado) {
            EXPECT_EQ(f.params.meridiano_central, c.meridiano) << c.texto;
            EXPECT_EQ(f.datum_preferido, -1);
        }
    }
    TProyeccion_TM_File osgb(Fichero("ZarvoTMProy_t.dat", "NAME=x\nPREFERED_DATUM=Ord Srvy Grt Britn\n"),
                             100);
    ASSERT_TRUE(osgb.Lee());
    EXPECT_EQ(osgb.datum_preferido, Datum("Ord Srvy Grt Britn"));
    EXPECT_FALSE(TProyeccion_TM_File((carpeta / "none.dat").string(), 100).Lee());
}

} // namespace

namespace {

using RegistroNaN = TPruebaProy;

TEST_F(RegistroNaN, EveryProjectionRefusesNotANumber)
{
    Rellena();
    const double nan = std::nan("");
    for (int i = 0; i < ListaProyecciones.Num(); i++) {
        TProyeccionVirtual& p = ListaProyecciones.Proyeccion(i);
        // A definite zone keeps this check on the NaN and away from how a zone is chosen.
        if (auto* utm = dynamic_cast<TProyeccionUTM*>(&p)) utm->zona = 31;
        vector3D r(0, 0, 0);
        TPuntoGrados g(0, 0);
        if (p.tipo == 1) continue; // geographic: the identity has nothing to refuse
        EXPECT_FALSE(p.Grados_a_Proyeccion(TPuntoGrados(nan, 45), r, -1)) << p.Nombre_Corto();
        EXPECT_FALSE(p.Proyeccion_a_Grados(vector3D(nan, 1000, 0), g, -1)) << p.Nombre_Corto();
    }
}

} // namespace
