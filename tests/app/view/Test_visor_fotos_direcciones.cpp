// Photo groups of the view through a stand-in photo library (open, show a photo,
// close after the save question, reload) and the addresses of the open maps through
// stand-in charts.

#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "base/Warnings.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "drawing/Vista_prueba.h"
#include "common/Charts_prueba.h"
#include "common/Visor_sin_ventana.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// --- Photos ---

// What the stand-in photo library saw: files opened and saved, groups destroyed.
struct TRegistroFotos {
    std::vector<std::string> abiertos, guardados;
    int destruidos = 0;
};
TRegistroFotos registro;

// A group file opens when its name does not hold "bad".
class TFotosPrueba : public TElementoGPS {
public:
    explicit TFotosPrueba(TElementoGPS* padre) : TElementoGPS(Tipo_Fotos, padre) {}
    ~TFotosPrueba() override { registro.destruidos++; }
    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc*) override
    {
        // Noted before the name is checked, so a failed opening is counted as well.
        registro.abiertos.push_back(nombre.c_str());
        if (std::string(nombre.c_str()).find("bad") != std::string::npos) {
            error = "Cannot read the photo group";
            return false;
        }
        fichero = nombre;
        return true;
    }
    bool Guarda_Como(const TStringNomFitx& nombre, DString&, TMonitorProc*) override
    {
        registro.guardados.push_back(nombre.c_str());
        return true;
    }
};

// The photo set holds plain pointers but owns them: what is still in grupos when the set goes is
// deleted here. A group taken out with Quita_Grupo is not deleted by the set, so whoever took it
// out must destroy it.
class TCjtoFotosPrueba : public TInterfazCjtoFotos {
public:
    using TInterfazCjtoFotos::TInterfazCjtoFotos;
    ~TCjtoFotosPrueba() override
    {
        for (TElementoGPS* g : grupos) delete g;
    }
    void Anyade_Modificados(VectorP<TElementoGPS>& lista) override
    {
        for (TElementoGPS* g : grupos)
            if (g->Esta_Modificado()) lista.Inserta(g);
    }
    void Pinta(IDC_ZarvoGPS&) override {}
    int Num_Hijos() override { return int(grupos.size()); }
    bool Anyade_Grupo(TElementoGPS* grupo) override
    {
        grupos.push_back(grupo);
        return true;
    }
    bool Quita_Grupo(TElementoGPS* grupo) override
    {
        const auto it = std::find(grupos.begin(), grupos.end(), grupo);
        if (it == grupos.end()) return false;
        grupos.erase(it);
        return true;
    }
    std::vector<TElementoGPS*> grupos;
};

TInterfazCjtoFotos* Crea_Cjto(TElementoGPS* padre)
{
    return new TCjtoFotosPrueba(padre);
}
TElementoGPS* Crea_Grupo(TElementoGPS* padre)
{
    return new TFotosPrueba(padre);
}

// The headless viewer that also records what it hands to the attached-files viewer.
class TVisorFotos : public TVisorSinVentana {
public:
    void Muestra_Asociado(TElementoGPS* elemento, const char* fichero, int modo) override
    {
        // fichero may be null, and a std::string cannot be made from a null pointer, so null is
        // noted as an empty text.
        asociados.push_back({elemento, fichero ? fichero : "", modo});
    }
    struct TAsociado {
        TElementoGPS* elemento;
        std::string fichero;
        int modo;
    };
    std::vector<TAsociado> asociados;
};

class VisorFotos : public ::testing::Test {
protected:
    // The register is emptied and the factory put in before the viewer is made. The test of the
    // save question calls this again by hand for each case, which replaces the viewer.
    void SetUp() override
    {
        registro = {};
        Instala_Fabrica_Fotos({Crea_Cjto, Crea_Grupo, nullptr});
        v = std::make_unique<TVisorFotos>();
    }
    // The viewer goes first, while the factory that made its photo set is still installed. A
    // second call finds v null and changes nothing more.
    void TearDown() override
    {
        v.reset();
        Instala_Fabrica_Fotos({});
    }
    // The cast holds because SetUp installs Crea_Cjto, which makes nothing but this type.
    TCjtoFotosPrueba& Cjto() { return static_cast<TCjtoFotosPrueba&>(*v->Cjto_Fotos); }
    // An opened group with unsaved changes, selected and pointed.
    TElementoGPS* Grupo_Modificado(const char* fichero)
    {
        DString error;
        TElementoGPS* g = v->Abre_Fotos(fichero, error);
        g->Marca_Modificado();
        v->Pon_Objeto_Seleccionado(g);
        v->Pon_Objeto_Senyalado(g);
        return g;
    }
    bool Ejecuta(int id, TElementoGPS* e) { return v->Ejecuta_Comanda_Elemento(id, e, 0, nullptr); }

    std::unique_ptr<TVisorFotos> v;
};

TEST_F(VisorFotos, AnOpenedGroupJoinsTheSetAndAFailedOneIsShownAndDestroyed)
{
    DString error;
    TElementoGPS* g = v->Abre_Fotos("/data/trip.fgrp", error);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Cjto().grupos, std::vector<TElementoGPS*>{g});
    EXPECT_TRUE(v->Mensajes.empty());
    EXPECT_FALSE(v->Documento_Vacio());

    EXPECT_EQ(v->Abre_Fotos("/data/bad.fgrp", error), nullptr);
    EXPECT_EQ(Cjto().grupos.size(), 1u);
    // The failed group was made before its file was read, so it has to be destroyed; the good one
    // stays, hence 1.
    EXPECT_EQ(registro.destruidos, 1);
    ASSERT_EQ(v->Mensajes.size(), 1u);
    EXPECT_EQ(v->Mensajes[0].texto, "Cannot read the photo group");
    EXPECT_EQ(v->Mensajes[0].estilo, 16);
}

// No factory is installed here: the test does not use the fixture, whose TearDown leaves an empty
// factory behind. The message shown and the error handed back must be the same text.
TEST(VisorFotosSinLibreria, OpeningAGroupWithoutThePhotoLibrarySaysSo)
{
    TVisorSinVentana v;
    DString error;
    EXPECT_EQ(v.Abre_Fotos("/data/trip.fgrp", error), nullptr);
    ASSERT_EQ(v.Mensajes.size(), 1u);
    EXPECT_EQ(v.Mensajes[0].texto, error.c_str());
    EXPECT_FALSE(error.Es_Vacia());
}

TEST_F(VisorFotos, ShowingAPhotoHandsItsFileToTheAttachedFilesViewer)
{
    TElementoGPS foto(Tipo_Foto, nullptr);
    foto.fichero = "/data/img_0001.jpg";
    Ejecuta(2350, &foto);
    ASSERT_EQ(v->asociados.size(), 1u);
    EXPECT_EQ(v->asociados[0].elemento, &foto);
    EXPECT_EQ(v->asociados[0].fichero, "/data/img_0001.jpg");
    EXPECT_EQ(v->asociados[0].modo, 0);

    // A group is not a photo.
    TFotosPrueba grupo(nullptr);
    grupo.fichero = "/data/trip.fgrp";
    Ejecuta(2350, &grupo);
    // Still the one entry from the photo: the type of the element decides, even though the group
    // has a file name as well.
    EXPECT_EQ(v->asociados.size(), 1u);
}

// Closing a group with unsaved photos: the answer to the save question decides.
TEST_F(VisorFotos, ClosingAGroupFollowsTheSaveQuestion)
{
    struct TCaso {
        int respuesta;
        bool cerrado;
        size_t guardados;
    } casos[] = {{7, true, 0}, {2, false, 0}, {6, true, 1}};
    // Answer 7 closes without saving, 2 keeps the group open, 6 saves once and closes. Each case
    // needs a viewer of its own, as a kept group would otherwise show up in the next counts.
    for (const TCaso& k : casos) {
        SetUp();
        TElementoGPS* g = Grupo_Modificado("/data/trip.fgrp");
        v->Respuestas = {k.respuesta};
        Ejecuta(2351, g);
        SCOPED_TRACE(k.respuesta);
        EXPECT_EQ(Cjto().grupos.empty(), k.cerrado);
        EXPECT_EQ(registro.guardados.size(), k.guardados);
        EXPECT_EQ(registro.destruidos, k.cerrado ? 1 : 0);
        EXPECT_EQ(v->Seleccionado, k.cerrado ? nullptr : g);
        EXPECT_EQ(v->Senyalado, k.cerrado ? nullptr : g);
        TearDown();
    }
}

TEST_F(VisorFotos, AGroupTheSetDoesNotHoldIsNotDestroyed)
{
    // It lives on the stack, so a delete by the viewer would be an error; the count is read before
    // its own destructor runs.
    TFotosPrueba ajeno(nullptr);
    EXPECT_FALSE(v->Cierra_Fotos(&ajeno));
    EXPECT_EQ(registro.destruidos, 0);
}

TEST_F(VisorFotos, ReloadingClosesTheGroupAndOpensItsFileAgain)
{
    TElementoGPS* g = Grupo_Modificado("/data/trip.fgrp");
    v->Respuestas = {7};
    Ejecuta(2355, g);
    ASSERT_EQ(Cjto().grupos.size(), 1u);
    EXPECT_FALSE(Cjto().grupos[0]->Esta_Modificado());
    EXPECT_STREQ(Cjto().grupos[0]->fichero.c_str(), "/data/trip.fgrp");
    EXPECT_EQ(registro.abiertos, (std::vector<std::string>{"/data/trip.fgrp", "/data/trip.fgrp"}));

    // Cancelled: the group stays as it was and is not opened again.
    g = Cjto().grupos[0];
    g->Marca_Modificado();
    v->Respuestas = {2};
    Ejecuta(2355, g);
    EXPECT_EQ(Cjto().grupos, std::vector<TElementoGPS*>{g});
    EXPECT_EQ(registro.abiertos.size(), 2u);
}

// --- Addresses ---

std::vector<int> avisos;
void Anota_Aviso(void*, int32_t codigo, const char*, int32_t)
{
    avisos.push_back(codigo);
}

TEST(DireccionesMapas, TheFirstChartThatShowsThePointGivesItsAddress)
{
    TVisorSinVentana v;
    auto* cjto = new TCjtoChartsPrueba;
    // Seen from the results, a chart shows the points east of its first number. At 15 the chart at
    // 10 comes first and has no street, and the search ends there although the later two also
    // cover the point; at -20 no chart shows it.
    cjto->charts = {new TChartPrueba(10, nullptr), new TChartPrueba(0, "Main Street"), new TChartPrueba(-10, "Other")};
    v.Cjto_Charts.reset(cjto);
    struct TCaso {
        double lon;
        bool encontrada;
        const char* calle;
    } casos[] = {{5, true, "Main Street"}, {-5, true, "Other"}, {15, false, ""}, {-20, false, ""}};
    for (const TCaso& k : casos) {
        TGeoCode g;
        SCOPED_TRACE(k.lon);
        EXPECT_EQ(v.Coords_a_Geocode(TPuntoCoord(k.lon, 40), 30, nullptr, g), k.encontrada);
        EXPECT_STREQ(g.street.c_str(), k.calle);
    }
}

TEST(DireccionesMapas, WithoutChartsOrWithAFailingOneThereIsNoAddress)
{
    TVisorSinVentana v;
    TGeoCode g;
    EXPECT_FALSE(v.Coords_a_Geocode(TPuntoCoord(5, 40), 30, nullptr, g));
    VectorP<TGeoCode> resultados;
    DString mensaje;
    EXPECT_FALSE(v.Geocode_a_Coords(g, resultados, 20, mensaje));
    EXPECT_EQ(resultados.Num(), 0);

    auto* cjto = new TCjtoChartsPrueba;
    // The third argument makes the chart fail; the viewer must turn that into a plain false and a
    // warning with code 12001.
    cjto->charts = {new TChartPrueba(0, nullptr, true)};
    v.Cjto_Charts.reset(cjto);
    avisos.clear();
    CallbackWarnings().Pon_Callback(Anota_Aviso, nullptr);
    EXPECT_FALSE(v.Coords_a_Geocode(TPuntoCoord(5, 40), 30, nullptr, g));
    // Taken out again, so that warnings of later tests do not reach Anota_Aviso.
    CallbackWarnings().Pon_Callback(nullptr, nullptr);
    EXPECT_EQ(avisos, std::vector<int>{12001});
}

TEST(DireccionesMapas, TheAddressSearchAnswersFromTheChartSet)
{
    TVisorSinVentana v;
    v.Cjto_Charts.reset(new TCjtoChartsPrueba);
    TGeoCode consulta;
    consulta.city = "Annecy";
    VectorP<TGeoCode> resultados;
    DString mensaje;
    ASSERT_TRUE(v.Geocode_a_Coords(consulta, resultados, 20, mensaje));
    ASSERT_EQ(resultados.Num(), 1);
    EXPECT_STREQ(resultados.Elem(0).city.c_str(), "Annecy");
    EXPECT_EQ(resultados.Elem(0).streetnum, -1);
}

TEST(DireccionesMapas, TheAddressLineJoinsItsPartsWithTwoBlanks)
{
    TGeoCode solo_ciudad;
    solo_ciudad.city = "Annecy";
    solo_ciudad.streetnum = 5;
    // Without a street and with pk at its default, the 1530 m do not appear: only city and number,
    // each followed by two blanks.
    solo_ciudad.pk_metres = 1530;
    TGeoCode calle_pk = solo_ciudad;
    calle_pk.street = "D909";
    // With pk 0 the metres are written as kilometres with one decimal: 1530 m gives 1.5.
    calle_pk.pk = 0;
    TGeoCode kilometro;
    kilometro.street = "N7";
    kilometro.pk = 12;
    // With pk 12 the metres follow a plus sign in three digits, cut and not rounded: 45.7 gives
    // 045. One blank separates the place.
    kilometro.pk_metres = 45.7;
    kilometro.place = "Col";
    const struct {
        // A reference is enough for the unnamed TGeoCode() as well: bound in this brace list, it
        // lives as long as casos.
        const TGeoCode& g;
        const char* texto;
    } casos[] = {{solo_ciudad, "Annecy  5  "}, {calle_pk, "Annecy  D909  5  1.5"}, {kilometro, "N7  12+045 Col"},
                 {TGeoCode(), ""}};
    for (const auto& k : casos) {
        DString t;
        EXPECT_EQ(k.g.Retorna_Texto(t), *k.texto != '\0');
        EXPECT_STREQ(t.c_str(), k.texto);
    }
    DString pk;
    EXPECT_FALSE(TGeoCode().Retorna_Texto_PK(pk)) << "pk -1 and -1 m: no kilometre point";
}

TEST(DireccionesMapas, AWaypointMadeHereTakesTheAddressOfItsPlaceAsItsComment)
{
    TVisorSinVentana v;
    auto* cjto = new TCjtoChartsPrueba;
    cjto->charts = {new TChartPrueba(0, "Main Street")};
    v.Cjto_Charts.reset(cjto);
    Prepara_Vista_UTM_Centrada(*v.IDC_Vista, 1.0);
    TBalizas* fichero = v.Balizas_Activas();
    ASSERT_TRUE(fichero);
    auto* aqui = new TBaliza(fichero);
    aqui->coord = TPuntoCoord(5, 40);
    fichero->Anyadir_Baliza(aqui, -1, true);
    v.Pon_Objeto_Seleccionado(aqui);
    v.Ejecuta_Comanda(450, 0, nullptr);
    ASSERT_EQ(fichero->Num_Balizas(), 2);
    // The new waypoint is the second in the file. The street is followed by its two blanks even
    // when nothing comes after, as in the address line.
    EXPECT_STREQ(fichero->Retorna_Baliza(fichero->Primera_Baliza() + 1).descripcion.c_str(), "Main Street  ");
}

} // namespace
