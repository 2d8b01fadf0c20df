// The chart's field values, the fields it lists and edits, its tree icon, its grid
// angle and the order of charts by name.

#include "Prueba_charts.h"

#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "maps/raster/Mapa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Returns the field's text whatever the call answers, so a test can check the text of a field that
// fails. The answer itself is stored in `resultado` only when the caller passes a pointer.
std::string Texto(TMapa& m, int id, bool* resultado = nullptr)
{
    TValCampo v;
    const bool r = m.Retorna_Val_Campo_Global(id, v, true, false);
    if (resultado) *resultado = r;
    return v.texto.Std();
}

// The call's answer is dropped here, so a test that cares whether the field has a value must ask
// through Texto or call the chart directly.
double Valor(TMapa& m, int id)
{
    TValCampo v;
    m.Retorna_Val_Campo_Global(id, v, true, false);
    return v.valor;
}

// Keeps the order in which the chart adds its fields, so a comparison with the result checks order
// as well as content.
std::vector<int> Campos(TMapa& m)
{
    TCampos c;
    m.Retorna_Campos(c);
    std::vector<int> ids;
    for (int i = c.Primero(); i < c.Num(); i++) ids.push_back(c.Elem(i).id);
    return ids;
}

// A UTM 31 chart of 1000 x 1000 pixels whose top edge rises by `subida` metres
// over its width, calibrated on three points given in plane coordinates.
std::unique_ptr<TMapa> Chart_Girado(double subida)
{
    // A new chart already has two calibration points, so inserting one gives the three that the
    // arrays below fill.
    auto m = std::make_unique<TMapa>(nullptr);
    if (!m->proyeccion.Set_Nombre("NUTM31") || !m->proyeccion.Calcula()) return nullptr;
    m->datum = Lista_Datums().Busca_Datum("WGS 84");
    m->ancho = m->alto = 1000;
    m->puntos.Inserta(new TPuntoUnion);
    const double e = 500000, n = 4600000;
    const vector2D pixels[3] = {{0, 0}, {1000, 0}, {0, 1000}};
    // Pixel rows run down while northings run up, hence n - 1000 for the lower point. Shifting its
    // easting by the same `subida` keeps the edges square: (1000, s) and (s, -1000) have a zero
    // dot product, so the chart is turned and not skewed. With 1000 the top edge runs to (501000,
    // 4601000), which is 45°.
    const vector2D plano[3] = {{e, n}, {e + 1000, n + subida}, {e + subida, n - 1000}};
    for (int i = 0; i < 3; i++) {
        TPuntoUnion& p = m->puntos[m->puntos.Primero() + i];
        p.pixel = pixels[i];
        p.proyectado_dado = plano[i];
    }
    // Has to be set before the points are worked out, since what they were given is plane
    // coordinates. The matrix is then fitted on the result, so the two calls below cannot change
    // places.
    m->puntos_en_proyeccion = 1;
    DString error;
    if (!m->Calcula_Coordenadas_Puntos(error) || !m->Calcula_Matriz_Calibracion()) return nullptr;
    return m;
}

TEST(ChartFields, ValuesOfAnOpenedChart)
{
    auto m = Chart_Rect(1, 41, 3, 42, 400, 300);
    ASSERT_TRUE(m);
    // Makes the blank chart stand for a file. A blank one would answer the blank chart's text as
    // its kind instead of "Raster Map".
    m->generado = 0;
    m->fichero = "/maps/A1.imp";
    m->nombre_imagen = "/maps/A1.png";
    EXPECT_EQ(Texto(*m, 801), "/maps/A1.imp");
    EXPECT_EQ(Texto(*m, 802), "A1.imp");
    m->nombre_mostrado = "Alps";
    // A display name, once set, takes the place of the file name in 802, while 801 goes on giving
    // the path.
    EXPECT_EQ(Texto(*m, 802), "Alps");
    EXPECT_EQ(Texto(*m, 808), "ready") << "a chart whose thread does nothing";
    DString nombre;
    Retorna_Nombre_Campo(808, nombre);
    EXPECT_STREQ(nombre.c_str(), "State");
    EXPECT_EQ(Texto(*m, 810), "/maps/A1.png");
    EXPECT_EQ(Texto(*m, 811), "Raster Map");
    EXPECT_EQ(Texto(*m, 813), std::to_string(m->ancho) + " x " + std::to_string(m->alto));
    for (int id : {814, 820, 839}) EXPECT_EQ(Texto(*m, id), "") << id;
    EXPECT_EQ(Texto(*m, 816), "WGS 84");
    EXPECT_EQ(Valor(*m, 817), 2);
    EXPECT_EQ(Valor(*m, 818), 1);
    EXPECT_EQ(Texto(*m, 825), "--");
    EXPECT_EQ(Texto(*m, 826), "/maps");
    EXPECT_NEAR(Valor(*m, 805), m->Metros_Pixel(), 1e-9);

    // The ground size in metres, from the chart's resolution.
    const std::string tamanyo = Texto(*m, 815);
    // Only the shape of the text is checked, two lengths joined by "m x " and closed by another m,
    // not the figures.
    EXPECT_NE(tamanyo.find("m x "), std::string::npos) << tamanyo;
    EXPECT_EQ(tamanyo.back(), 'm');

    TValCampo proyeccion;
    ASSERT_TRUE(m->Retorna_Val_Campo_Global(812, proyeccion, true, false));
    // `dato` points at the chart's own projection and not at a copy, so it must not be used after
    // the chart is gone.
    EXPECT_EQ(proyeccion.dato, &m->proyeccion);
    EXPECT_EQ(proyeccion.texto.Std(), m->proyeccion.Nombre().Std());

    // Starts true, so the false checked below must come from the call.
    bool r = true;
    EXPECT_EQ(Texto(*m, 999, &r), "Internal Error");
    EXPECT_FALSE(r);
    // Values of a vector part: a raster chart has none.
    for (int id : {819, 821, 822, 835, 837}) {
        EXPECT_EQ(Texto(*m, id, &r), "") << id;
        EXPECT_FALSE(r) << id;
    }
}

TEST(ChartFields, BackslashPathAndBlankChart)
{
    TMapa m(nullptr);
    m.fichero = "C:\\maps\\A1.imp";
    // A backslash also ends a folder name, whatever the platform the test runs on.
    EXPECT_EQ(Texto(m, 802), "A1.imp");
    TMapa blanco(nullptr);
    EXPECT_EQ(Texto(blanco, 811), IdiomaMapas.Texto(143));
}

TEST(ChartFields, TransparentColourAndZoomLimits)
{
    TMapa m(nullptr);
    bool r = false;
    TValCampo v;
    // With no colour set the field still succeeds, unlike the unset zoom limits below: it gives a
    // text and -1.
    EXPECT_TRUE(m.Retorna_Val_Campo_Global(827, v, true, false));
    EXPECT_EQ(v.texto.Std(), IdiomaGPS.Texto(163));
    EXPECT_EQ(v.valor, -1);
    m.color_transparente = 0xFFFFFF;
    EXPECT_EQ(Valor(m, 827), 0xFFFFFF);

    // An unset limit gives the "no limit" text and false.
    EXPECT_EQ(Texto(m, 833, &r), IdiomaGPS.Texto(143));
    EXPECT_FALSE(r);
    EXPECT_EQ(Texto(m, 834, &r), IdiomaGPS.Texto(143));
    EXPECT_FALSE(r);
    m.zoom_minimo = 0.00005f;
    Texto(m, 833, &r);
    // A limit of 0.00005 is above zero and still answers false, so being positive is not enough to
    // count as set.
    EXPECT_FALSE(r);
    m.zoom_maximo = 25;
    EXPECT_NEAR(Valor(m, 834), 25, 1e-6);
}

// The memory of a chart as the chart set counts it.
class TMapaOcupado : public TMapa {
public:
    TMapaOcupado() : TMapa(nullptr) {}
    // 3 x 1024 x 1024 bytes, so the field's "Mb" is 1048576 bytes and the text has one decimal.
    int64_t Memoria_Usada() override { return 3145728; }
};

TEST(ChartFields, MemoryInMegabytes)
{
    TMapaOcupado m;
    EXPECT_EQ(Texto(m, 807), "3.0 Mb");
}

TEST(ChartFields, GridAngle)
{
    auto recto = Chart_Rect(1, 41, 3, 42, 400, 300);
    ASSERT_TRUE(recto);
    TValCampo v;
    ASSERT_TRUE(recto->Retorna_Val_Campo_Global(836, v, true, false));
    EXPECT_NEAR(v.valor, 0, 1e-9);
    EXPECT_EQ(v.texto.Std(), "0.000\u00ba");

    auto girado = Chart_Girado(1);
    ASSERT_TRUE(girado);
    // Angulo_Norte answers in radians, here about 0.001, while the text of field 836 is in
    // degrees, as the 45.000 below shows.
    EXPECT_NEAR(girado->Angulo_Norte(), std::atan2(1, 1000), 1e-6);
    auto inclinado = Chart_Girado(1000);
    ASSERT_TRUE(inclinado);
    EXPECT_EQ(Texto(*inclinado, 836), "45.000\u00ba");
    // A chart whose corners do not convert has no angle.
    TMapa sin_calibrar(nullptr);
    // The 0 is the same answer a chart with north up gives, so it cannot be used to detect a
    // missing calibration.
    EXPECT_EQ(sin_calibrar.Angulo_Norte(), 0);
}

TEST(ChartFields, ListedFields)
{
    TMapa m(nullptr);
    m.Pon_Flag(Flag_Nuevo, true);
    EXPECT_EQ(Campos(m), (std::vector<int>{811, 805, 806, 812, 815, 816}));
    m.Pon_Flag(Flag_Nuevo, false);
    const std::vector<int> todos = {801, 811, 805, 806, 812, 815, 816, 807, 810, 813, 814, 817,
                                    836, 827, 830, 833, 834, 820, 839, 825, 840, 841};
    EXPECT_EQ(Campos(m), todos);
    // The reload period only for images from an http address.
    m.nombre_imagen = "http://tiles.example/map.png";
    std::vector<int> con_recarga = todos;
    con_recarga.insert(con_recarga.begin() + 15, 828);
    EXPECT_EQ(Campos(m), con_recarga);
}

TEST(ChartFields, EditedFields)
{
    TMapa m(nullptr);
    for (int id : {827, 828, 830, 833, 834, 837}) EXPECT_TRUE(m.Campo_Editable(id)) << id;
    for (int id : {801, 805, 810, 812, 819}) EXPECT_FALSE(m.Campo_Editable(id)) << id;

    // Starts with a text, so the empty error at the end shows that it was cleared along the way.
    DString error("x");
    struct Caso {
        double dado, guardado;
    };
    // Periods below 60 are raised to 60: 10 is stored as 60, while 600 is kept.
    for (const Caso& c : {Caso{10, 60}, Caso{600, 600}}) {
        // Cleared on each turn, so that each assignment has to mark the chart as modified by
        // itself.
        m.Pon_Flag(Flag_Modificado, false);
        EXPECT_TRUE(m.Asigna_Val_Campo(828, TValCampo(c.dado, "", nullptr), error));
        EXPECT_EQ(m.periodo_recarga, c.guardado);
        EXPECT_TRUE(m.Esta_Modificado());
    }
    EXPECT_TRUE(m.Asigna_Val_Campo(827, TValCampo(double(0xFF00FFu), "", nullptr), error));
    EXPECT_EQ(m.color_transparente, 0xFF00FF);
    // The colour list's "default" item gives all bits set: no colour.
    EXPECT_TRUE(m.Asigna_Val_Campo(827, TValCampo(4294967295.0, "", nullptr), error));
    // 4294967295 is 0xFFFFFFFF, which reads as -1 in a signed 32-bit integer, the same value a new
    // chart has.
    EXPECT_EQ(m.color_transparente, -1);
    EXPECT_TRUE(m.Asigna_Val_Campo(830, TValCampo(12.7, "", nullptr), error));
    // The fraction is cut off, not rounded: 12.7 gives 12 and not 13.
    EXPECT_EQ(m.tolerancia_transparente, 12);
    EXPECT_TRUE(m.Asigna_Val_Campo(833, TValCampo(2.5, "", nullptr), error));
    EXPECT_TRUE(m.Asigna_Val_Campo(834, TValCampo(80, "", nullptr), error));
    EXPECT_EQ(m.zoom_minimo, 2.5f);
    EXPECT_EQ(m.zoom_maximo, 80.0f);
    EXPECT_TRUE(m.Asigna_Val_Campo(810, TValCampo(0, "/maps/b.png", nullptr), error));
    EXPECT_EQ(m.nombre_imagen.Std(), "/maps/b.png");

    // The projection of a raster chart stays its calibration's.
    TProyeccion antes;
    antes.Copia(&m.proyeccion);
    EXPECT_TRUE(m.Asigna_Val_Campo(812, TValCampo(0, "NUTM31", nullptr), error));
    // The assignment above answers true although nothing changes, so its result does not tell
    // whether the projection was taken.
    EXPECT_EQ(m.proyeccion.Nombre().Std(), antes.Nombre().Std());

    // A field that cannot be edited is refused with false and no message.
    EXPECT_FALSE(m.Asigna_Val_Campo(801, TValCampo(0, "a.imp", nullptr), error));
    EXPECT_TRUE(error.Es_Vacia());
}

// An element that answers an icon of its own.
class TConIcono : public TElementoGPS {
public:
    TConIcono() : TElementoGPS(Tipo_Capa, nullptr) {}
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx&) override
    {
        indice = 77;
        return nullptr;
    }
};

TEST(ChartFields, TreeIcon)
{
    struct Caso {
        const char* fichero;
        const char* vectorial;
        int icono;
    };
    // An elevation file decides the icon before the vector part does: a.HDR with a.mpvf gives 1
    // and not 24. Its extension is matched without regard to case.
    for (const Caso& c : {Caso{"a.imp", "", 2}, Caso{"a.imp", "a.mpvf", 24}, Caso{"a.vdem", "", 1},
                          Caso{"a.HDR", "a.mpvf", 1}}) {
        TMapa m(nullptr);
        m.fichero = c.fichero;
        m.nombre_vectorial = c.vectorial;
        int indice = -5;
        TStringNomFitx icono("x");
        m.Retorna_Icono(indice, icono);
        EXPECT_EQ(indice, c.icono) << c.fichero;
        EXPECT_TRUE(icono.Es_Vacia());
    }
    // A chart under an elevation model shows the icon of the model's parent.
    TConIcono abuelo;
    // Declared before the chart, so that both ancestors outlive the child that points at them.
    TElementoGPS dem(Tipo_Dem, &abuelo);
    TMapa m(&dem);
    m.fichero = "a.imp";
    int indice = -1;
    TStringNomFitx icono;
    m.Retorna_Icono(indice, icono);
    // The same a.imp without this parent gives 2, as in the cases above.
    EXPECT_EQ(indice, 77);
}

TEST(ChartFields, OrderByFileName)
{
    TMapa a(nullptr), b(nullptr), otra_a(nullptr);
    a.fichero = "/maps/a.imp";
    b.fichero = "/maps/b.imp";
    otra_a.fichero = "/maps/a.imp";
    EXPECT_TRUE(a.Menor_Nombre(b));
    EXPECT_FALSE(b.Menor_Nombre(a));
    // Equal names are not less than each other in either order, which sorting needs. Equality goes
    // by the file name, not by the object.
    EXPECT_FALSE(a.Menor_Nombre(otra_a));
    EXPECT_TRUE(a.Igual_Nombre(otra_a));
    EXPECT_FALSE(a.Igual_Nombre(b));
}

} // namespace
