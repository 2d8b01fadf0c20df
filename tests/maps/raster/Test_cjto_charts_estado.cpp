// The set of charts beyond adding: its orders, queries, closing by extension, the
// loading monitor's poll with periodic reloads, turning, the common palette and the
// data-tree node.

#include "Prueba_charts.h"
#include "app/view/Documento_prueba.h"

#include "app/settings/Config.h"
#include "base/Vector_comandas.h"
#include "data/Campos.h"
#include "drawing/Dibig_format.h"
#include "drawing/Visor_grandes_bitmaps.h"
#include "maps/raster/Cjto_charts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture that gives each test a new set of charts. The limit Num_Max_Mapas sits in the shared
// configuration, so it is 0 while a test runs and 2 afterwards; with 0, the sets of two and three
// charts built below keep all their charts.
class CjtoChartsEstado : public ::testing::Test {
protected:
    void SetUp() override { ConfigGPS->Num_Max_Mapas = 0; }
    void TearDown() override { ConfigGPS->Num_Max_Mapas = 2; }

    // A chart of an existing file over the degrees, added to the set.
    TMapa* Anyade(double lon1, double lat1, double lon2, double lat2, const char* extension = "imp")
    {
        // The pixel arguments are the same for each chart, so the degrees alone decide the
        // resolution: over 500 pixels, a chart 0.5 degrees wide is 16 times finer than one of 8
        // degrees. Tests rely on this to choose the place a chart takes in the display order.
        TMapa* m = con_fichero_.Crea(lon1, lat1, lon2, lat2, 500, 500, extension);
        DString error;
        bool falta = false;
        // EXPECT does not stop the test, so the chart is returned even when the set refuses it,
        // and the reason appears in the failure text.
        EXPECT_TRUE(set.Anyade_Chart(m, 1, error, falta, nullptr)) << error.c_str();
        return m;
    }

    // Gives the chart a loaded image of that depth and colour table under the name.
    static void Pon_Imagen(TMapa& m, const char* nombre, int bits, const std::vector<uint32_t>& tabla = {})
    {
        // The chart owns the image through imagen, while imagen_dibujada is a bare pointer to the
        // same object. Replacing the image destroys the old one, so both must be set together. A
        // failed ASSERT leaves only this helper, not the test that called it, and the name is then
        // not changed.
        m.imagen = std::make_unique<TDibIGformat>();
        ASSERT_TRUE(m.imagen->Crea(4, 4, bits, int(tabla.size()), tabla.empty() ? nullptr : tabla.data()));
        m.imagen_dibujada = m.imagen.get();
        m.nombre_imagen = nombre;
    }

    // Display order from front to back, as pointers, so that comparisons check the identity of the
    // charts and not their contents.
    std::vector<TMapa*> Orden() const
    {
        std::vector<TMapa*> r;
        for (int i = set.orden.Primero(); i < set.orden.Num(); i++) r.push_back(&set.orden[i]);
        return r;
    }

    // Declared before the set so that it is destroyed after it: members go in reverse order, and
    // the charts' files outlive the set.
    Charts_De_Fichero con_fichero_;
    TCjtoCharts set{nullptr};
};

using V = std::vector<TMapa*>;

// The output variables start with values no answer should have, such as -5, true or "x", so a
// check passes only if the call really wrote its result.
TEST_F(CjtoChartsEstado, EmptySetAnswers)
{
    IDC_ZarvoGPS dc;
    double p = -5, p2 = -5;
    DString texto;
    bool recarga = true;
    EXPECT_FALSE(set.Estado_Carga(dc, p, texto, p2, recarga));
    EXPECT_EQ(p, 0);
    // The second percentage is -1 when no image is read by zones, which keeps it apart from a true
    // 0 percent.
    EXPECT_EQ(p2, -1.0);
    EXPECT_FALSE(recarga);
    EXPECT_EQ(set.Retorna_Max_Pixels_Metro(), 1.0);
    EXPECT_EQ(set.Retorna_Pixels_Metro_Ultimo(), 1.0);
    EXPECT_EQ(set.Retorna_Chart_Delante(), nullptr);
    EXPECT_EQ(set.Busca_Chart("a.imp"), nullptr);
    EXPECT_EQ(set.Num_Charts_Visibles(), 0);
    EXPECT_FALSE(set.Hay_Bitmap());
    // With no chart under the point the colour is plain white.
    EXPECT_EQ(set.Retorna_Color_Coord(TPuntoCoord(1, 41), nullptr).color, 0xFFFFFFu);
    EXPECT_EQ(set.Num_Hijos(), 0);
    EXPECT_FALSE(set.Mueve_Hijo(nullptr, 0));
    DString nombre("x");
    set.Nombre_Ultimo_Chart(nombre);
    EXPECT_TRUE(nombre.Es_Vacia());
}

TEST_F(CjtoChartsEstado, OrdersOfDisplayAndLoad)
{
    // Finer charts enter in front: a, b, c front to back.
    TMapa* c = Anyade(0, 40, 8, 48);
    // Charts take their place by resolution, not by time of arrival: c spans 8 degrees, a 0.5 and
    // b 2, so b, added last, goes between the other two.
    TMapa* a = Anyade(1, 41, 1.5, 41.5);
    TMapa* b = Anyade(1, 41, 3, 43);
    ASSERT_EQ(Orden(), (V{a, b, c}));
    // A chart that was never added; the calls that take it must leave the set as it is or refuse.
    TMapa fuera(nullptr);

    set.Pon_Delante(c);
    EXPECT_EQ(Orden(), (V{c, a, b}));
    set.Pon_Detras(c);
    EXPECT_EQ(Orden(), (V{a, b, c}));
    set.Pon_Delante(&fuera);
    set.Pon_Detras(&fuera);
    EXPECT_EQ(Orden(), (V{a, b, c}));
    // The front chart goes to the back and the others move up one place: a, b, c becomes b, c, a.
    set.Rota_Orden();
    EXPECT_EQ(Orden(), (V{b, c, a}));
    EXPECT_EQ(set.Retorna_Chart_Delante(), b);

    // Moving a child: by places in the display order, refused past its ends.
    EXPECT_TRUE(set.Mueve_Hijo(b, 0));
    EXPECT_TRUE(set.Mueve_Hijo(b, 2));
    EXPECT_EQ(Orden(), (V{c, a, b}));
    EXPECT_FALSE(set.Mueve_Hijo(b, 1));
    EXPECT_FALSE(set.Mueve_Hijo(&fuera, -1));
    EXPECT_TRUE(set.Mueve_Hijo(b, -1));
    EXPECT_EQ(Orden(), (V{c, b, a}));
    VectorP<TElementoGPS> hijos(5, 5, false);
    set.Retorna_Hijos(hijos);
    ASSERT_EQ(hijos.Num(), 3);
    EXPECT_EQ(&hijos[0], c);
    EXPECT_EQ(set.Num_Hijos(), 3);

    // The load order: the chart put last becomes the current one and is marked.
    EXPECT_EQ(set.Retorna_Ultimo_Chart(), b);
    // Taking c, the first loaded, to the end turns c, a, b into a, b, c, which is why a is then at
    // index 0. The chart from outside must not become the current one.
    set.Pon_Ultimo(c);
    set.Pon_Ultimo(&fuera);
    EXPECT_EQ(set.Retorna_Ultimo_Chart(), c);
    EXPECT_EQ(&set.charts[0], a);
    // The mark is set by this call, on the last chart of the load order and on no other.
    set.Marca_Ultimo();
    EXPECT_TRUE(c->es_ultimo);
    EXPECT_FALSE(a->es_ultimo);
    EXPECT_FALSE(b->es_ultimo);
    EXPECT_EQ(Orden(), (V{c, b, a})) << "the display order stays";

    // Translucency kept on one chart only, or on none.
    for (TMapa* m : {a, b, c}) m->translucido = 1;
    set.Transparencia_Solo(b);
    EXPECT_FALSE(a->translucido);
    EXPECT_TRUE(b->translucido);
    EXPECT_FALSE(c->translucido);
    // A chart outside the set matches none inside it, so the translucency goes from all of them, b
    // included.
    set.Transparencia_Solo(&fuera);
    EXPECT_FALSE(b->translucido);
    b->translucido = 1;
    set.Quita_Transparencias();
    EXPECT_FALSE(b->translucido);
}

TEST_F(CjtoChartsEstado, QueriesByFileResolutionAndVisibility)
{
    TMapa* grueso = Anyade(0, 40, 8, 48);
    TMapa* fino = Anyade(1, 41, 1.5, 41.5);
    // The path is looked up in capitals to show that the search by file ignores case.
    DString mayusculas(fino->fichero);
    mayusculas.Mayusculas(false);
    EXPECT_EQ(set.Busca_Chart(mayusculas.c_str()), fino);
    EXPECT_EQ(set.Busca_Chart("/nowhere.imp"), nullptr);
    // The highest resolution in the set belongs to the chart that covers fewer degrees with the
    // same pixels.
    EXPECT_EQ(set.Retorna_Max_Pixels_Metro(), fino->Retorna_Pixels_Metro());
    EXPECT_GT(fino->Retorna_Pixels_Metro(), grueso->Retorna_Pixels_Metro());
    DString nombre;
    set.Nombre_Ultimo_Chart(nombre);
    EXPECT_EQ(nombre, fino->fichero.Nombre());
    EXPECT_EQ(set.Num_Charts_Visibles(), 2);
    grueso->Pon_Flag(Flag_Visible, false);
    EXPECT_EQ(set.Num_Charts_Visibles(), 1);
    // Both charts have files but no loaded image, and only a loaded image counts here.
    EXPECT_FALSE(set.Hay_Bitmap());
    // The image goes to the chart that has just been hidden, so the query must count images
    // whether or not their chart is visible.
    Pon_Imagen(*grueso, "g.png", 24);
    EXPECT_TRUE(set.Hay_Bitmap());
    EXPECT_EQ(set.Num_Mapas_Editables(), 0);
    EXPECT_EQ(set.Primer_Mapa_Editable(), nullptr);
}

// Both charts contain the point and the finer one is in front, so it normally wins. The coarser
// one takes the hit only when its image is a PNG of 32 bits; a PNG of 24 bits or a BMP of 32 bits
// does not have that preference.
TEST_F(CjtoChartsEstado, HitTestPrefersChartsWithAlpha)
{
    TMapa* fino = Anyade(1, 41, 2, 42);
    TMapa* grueso = Anyade(0, 40, 4, 44);
    const TPuntoCoord dentro(1.5, 41.5);
    struct Caso {
        const char* nombre;
        int bits;
        TMapa* esperado;
    } casos[] = {{"g.png", 24, fino}, {"g.png", 32, grueso}, {"g.bmp", 32, fino}};
    for (const Caso& c : casos) {
        // The coarse chart gets a new image in each case, while the fine one has none at all and
        // still answers the hit.
        Pon_Imagen(*grueso, c.nombre, c.bits);
        EXPECT_EQ(set.Chart_En_Coord(dentro, nullptr), c.esperado) << c.nombre << " " << c.bits;
    }
}

TEST_F(CjtoChartsEstado, ClosingByExtensionKeepsTheLastChartCleared)
{
    // The first chart matches by the extension of its file and the second by that of its image
    // name, in capitals. The third has the default extension in both respects and must be the only
    // one left.
    Anyade(0, 40, 1, 41, "top50");
    TMapa* b = Anyade(2, 40, 3, 41);
    b->nombre_imagen = "sheet.TOP50";
    TMapa* c = Anyade(4, 40, 5, 41);
    set.Cierra_Charts_Extension("top50");
    ASSERT_EQ(set.Num(), 1);
    EXPECT_EQ(set.Retorna_Ultimo_Chart(), c);
    EXPECT_EQ(Orden(), (V{c}));

    // Only such charts: one goes, the last one stays, emptied.
    set.Vacia();
    // The set does not close its last chart even if it matches. Here the chart added later goes
    // and the first one stays with an empty file name, so code that runs after this may still find
    // a current chart.
    TMapa* d = Anyade(0, 40, 1, 41, "TOP50");
    Anyade(2, 40, 3, 41, "top50");
    set.Cierra_Charts_Extension("top50");
    ASSERT_EQ(set.Num(), 1);
    EXPECT_EQ(set.Retorna_Ultimo_Chart(), d);
    EXPECT_TRUE(d->fichero.Es_Vacia());
    set.Vacia();
    // On an empty set the call has nothing to keep and must not create a chart.
    set.Cierra_Charts_Extension("top50");
    EXPECT_EQ(set.Num(), 0);
}

// Each visible chart counts the same in the average: a loaded image gives 100 and one still
// awaited gives 0, so one of each gives (100 + 0) / 2 = 50. The poll reports loading while any of
// them is incomplete.
TEST_F(CjtoChartsEstado, LoadingStateAveragesTheVisibleCharts)
{
    IDC_ZarvoGPS dc;
    struct Caso {
        std::vector<bool> cargados; // per chart naming an image: whether it is loaded
        double porcentaje;
        bool cargando;
    } casos[] = {
        {{true}, 100, false},
        {{false}, 0, true},
        {{true, false}, 50, true},
    };
    for (const Caso& c : casos) {
        // The set is shared by the cases, so the charts of the previous one must go before they
        // enter the average.
        set.Vacia();
        for (bool cargado : c.cargados) {
            TMapa* m = Anyade(0, 40, 1, 41);
            // An image name without an image is the state of a chart still being loaded.
            if (cargado)
                Pon_Imagen(*m, "a.png", 24);
            else
                m->nombre_imagen = "a.png";
        }
        double p = -1, p2 = 0;
        DString texto;
        bool recarga = true;
        EXPECT_EQ(set.Estado_Carga(dc, p, texto, p2, recarga), c.cargando) << c.porcentaje;
        EXPECT_DOUBLE_EQ(p, c.porcentaje);
        EXPECT_EQ(p2, -1.0) << "no zones are read";
        EXPECT_FALSE(recarga);
        EXPECT_TRUE(texto.Es_Vacia());
    }
    // A chart of no image is complete; a hidden chart is not counted.
    set.Vacia();
    // If the hidden chart were counted, its missing image would bring the result down to 50 and
    // the poll would report loading.
    TMapa* oculto = Anyade(0, 40, 1, 41);
    oculto->nombre_imagen = "a.png";
    oculto->Pon_Flag(Flag_Visible, false);
    Anyade(2, 40, 3, 41);
    double p = -1, p2 = 0;
    DString texto;
    bool recarga;
    EXPECT_FALSE(set.Estado_Carga(dc, p, texto, p2, recarga));
    EXPECT_EQ(p, 100);
}

// A large image read by zones, which reads nothing here.
struct Visor_Zonas : TVisorGrandesBitmaps {
    // No file is opened, so the size that a real viewer would learn from it is set here. Opening
    // reports success for any name, which lets the test use a file that does not exist.
    Visor_Zonas()
    {
        ancho = 5000;
        alto = 5000;
    }
    void Cierra() override {}
    bool Abre(const char*, DString&, uint8_t) override { return true; }
    int32_t Bits_Pixel() override { return 24; }
};

// A chart read through a viewer counts the completeness and source level of its last
// drawn zone, and names itself while partly drawn.
TEST_F(CjtoChartsEstado, ThePollCountsTheLastZonesOfAViewerImage)
{
    TMapa* m = Anyade(0, 40, 1, 41);
    auto dib = std::make_unique<TDibIGformat>();
    DString error;
    ASSERT_TRUE(dib->Carga_De_Visor(std::make_unique<Visor_Zonas>(), "big.ecw", error, nullptr));
    m->imagen = std::move(dib);
    m->imagen_dibujada = m->imagen.get();
    m->nombre_imagen = "big.ecw";
    // Both values are fractions from 0 to 1 and the poll gives them as percentages: 0.4 becomes 40
    // and 0.8 becomes 80.
    m->completitud = 0.4;
    m->nivel_origen = 0.8;
    IDC_ZarvoGPS dc;
    double p = -1, p2 = -1;
    DString texto;
    bool recarga;
    EXPECT_TRUE(set.Estado_Carga(dc, p, texto, p2, recarga));
    EXPECT_DOUBLE_EQ(p, 40);
    EXPECT_DOUBLE_EQ(p2, 80);
    EXPECT_NE(texto.Busca(m->fichero.Nombre().c_str()), -1) << texto.c_str();
    // Completeness alone ends the loading state: the source level is still 0.8 when the poll
    // answers false.
    m->completitud = 1.0;
    EXPECT_FALSE(set.Estado_Carga(dc, p, texto, p2, recarga));
    EXPECT_DOUBLE_EQ(p, 100);
}

// With a period of 60 seconds, a chart last used 70 seconds ago is due and one used 30 seconds ago
// is not. A null time means there is nothing to measure from, so that chart is left alone although
// it has a period.
TEST_F(CjtoChartsEstado, ThePollReloadsChartsWhoseIntervalHasPassed)
{
    TMapa* vencido = Anyade(0, 40, 1, 41);
    TMapa* reciente = Anyade(2, 40, 3, 41);
    TMapa* nunca = Anyade(4, 40, 5, 41);
    TTempsUTC hace70, hace30;
    hace70.Ahora();
    hace70.Suma_Segundos(TDifTemps(-70));
    hace30.Ahora();
    hace30.Suma_Segundos(TDifTemps(-30));
    for (TMapa* m : {vencido, reciente, nunca}) m->periodo_recarga = 60;
    vencido->ultimo_uso = hace70;
    reciente->ultimo_uso = hace30;
    nunca->ultimo_uso = TTempsUTC();
    ASSERT_TRUE(nunca->ultimo_uso.Es_Nulo());

    IDC_ZarvoGPS dc;
    double p, p2;
    DString texto;
    bool recarga = false;
    set.Estado_Carga(dc, p, texto, p2, recarga);
    EXPECT_TRUE(recarga);
    // The time of use moves to the present on reload, so it lies about 70 seconds after the old
    // one. Any gap over 60 proves the change without depending on the exact moment of the poll.
    EXPECT_GT(TTemps::Diferencia(vencido->ultimo_uso, hace70).Segundos, 60) << "loaded again now";
    // Unchanged times show that the poll did not reload the other two charts.
    EXPECT_TRUE(reciente->ultimo_uso == hace30);
    EXPECT_TRUE(nunca->ultimo_uso.Es_Nulo());
}

// What counts is the distance from the present rotation to the wanted one, which is the angle with
// its sign changed. With an image, 0.5 is too little and 0.7 is enough; at rotation -0.3 the
// target -0.5 is only 0.2 away. Without images 0.5 is followed at once and only a tiny change such
// as 0.0005 is ignored.
TEST_F(CjtoChartsEstado, TurningFollowsSmallChangesOnlyWithoutImages)
{
    TMapa* m = Anyade(0, 40, 1, 41);
    struct Caso {
        bool imagen;
        double angulo, rotacion;
        bool gira;
    } casos[] = {
        {true, 0.5, 0, false},
        {true, 0.7, 0, true},
        {true, 0.5, -0.3, false},
        {false, 0.5, 0, true},
        {false, 0.0005, 0, false},
    };
    for (const Caso& c : casos) {
        if (c.imagen)
            Pon_Imagen(*m, "a.png", 24);
        else
            m->Cierra_Bitmap();
        IDC_ZarvoGPS dc;
        dc.rotacion_usuario = c.rotacion;
        // No case has 9 as its result, so finding it afterwards shows that the call left the
        // rotation unwritten.
        double nueva = 9, progreso = 0;
        bool ocupado = true;
        EXPECT_EQ(set.Gira_Charts(c.angulo, nueva, ocupado, progreso, dc), c.gira) << c.angulo << c.imagen;
        // The call only proposes a rotation through its output argument; the drawing context keeps
        // its own, and applying the new one is left to the caller.
        EXPECT_EQ(dc.rotacion_usuario, c.rotacion);
        if (c.gira) {
            EXPECT_EQ(nueva, -c.angulo);
        } else {
            EXPECT_EQ(nueva, 9) << "the view keeps its rotation";
            EXPECT_FALSE(ocupado);
            EXPECT_EQ(progreso, -1.0);
        }
    }
}

TEST_F(CjtoChartsEstado, CommonPaletteOfGreyAndColourTables)
{
    // Multiplying by 0x010101 repeats the value in the three channels: entry 3 is 0x030303.
    auto grises = [](int n) {
        std::vector<uint32_t> t;
        for (int i = 0; i < n; i++) t.push_back(uint32_t(i) * 0x010101);
        return t;
    };
    auto colores = [](uint32_t desde, int n) {
        std::vector<uint32_t> t;
        for (int i = 0; i < n; i++) t.push_back(desde + uint32_t(i));
        return t;
    };
    // Two grey tables give the full ramp of 256 greys. Otherwise the tables are merged without
    // repeats: 3 colours and 4 greys make 7, and two equal tables of 200 stay at 200. Two
    // different ones would make 400 and are cut at 256. One image of 24 bits rules out a common
    // palette.
    struct Caso {
        std::vector<std::vector<uint32_t>> tablas; // empty: a 24-bit image
        bool ok;
        int bits, cuenta;
        bool grises;
    } casos[] = {
        {{grises(16), grises(256)}, true, 8, 256, true},
        // The first table as it is, then the colours not yet there.
        {{colores(0x100, 3), grises(4)}, true, 8, 7, false},
        {{colores(0x1000, 200), colores(0x1000, 200)}, true, 8, 200, false},
        {{colores(0x1000, 200), colores(0x2000, 200)}, true, 8, 256, false},
        {{colores(0x100, 3), {}}, false, 24, 0, false},
    };
    for (const Caso& c : casos) {
        set.Vacia();
        for (const auto& t : c.tablas) Pon_Imagen(*Anyade(0, 40, 1, 41), "a.png", t.empty() ? 24 : 8, t);
        int bits = 0, cuenta = -1;
        uint32_t tabla[256];
        EXPECT_EQ(set.Todos_Escala_Grises(), c.grises) << c.cuenta;
        EXPECT_EQ(set.Calcula_Paleta_Comun(bits, cuenta, tabla), c.ok) << c.cuenta;
        EXPECT_EQ(bits, c.bits) << c.cuenta;
        // This one must stop the test: the table is not initialised, and the entries read below
        // are filled only if the count is right.
        ASSERT_EQ(cuenta, c.cuenta);
        if (c.grises) {
            EXPECT_EQ(tabla[200], 200u * 0x010101);
        }
        // A count of 7 picks out the mixed case. Entries 0 to 2 hold the first table, ending in
        // 0x102, and 3 to 6 the greys from 0 to 0x030303.
        if (c.cuenta == 7) {
            EXPECT_EQ(tabla[2], 0x102u);
            EXPECT_EQ(tabla[3], 0u);
            EXPECT_EQ(tabla[6], 0x030303u);
        }
    }
}

TEST_F(CjtoChartsEstado, DataTreeNodeFieldsAndCommands)
{
    Anyade(0, 40, 1, 41);
    TValCampo v;
    // The two flags choose the form of the answer: the first asks for the number, read from valor,
    // and the second for the text, read from texto.
    ASSERT_TRUE(set.Retorna_Val_Campo_Global(2101, v, true, false));
    EXPECT_EQ(v.valor, 1);
    ASSERT_TRUE(set.Retorna_Val_Campo_Global(807, v, false, true));
    EXPECT_TRUE(v.texto.Std().ends_with(" MB")) << v.texto.c_str();
    ASSERT_TRUE(set.Retorna_Val_Campo_Global(829, v, false, true));
    EXPECT_STREQ(v.texto.c_str(), "1.1 MB");
    // 831 belongs to the parent, which this set has not.
    EXPECT_FALSE(set.Retorna_Val_Campo_Global(831, v, false, true));
    EXPECT_FALSE(set.Retorna_Val_Campo_Global(801, v, false, true));

    EXPECT_TRUE(set.Campo_Editable(832));
    EXPECT_FALSE(set.Campo_Editable(807));
    // Field 832 writes to the shared configuration and not to the set, so the old limit is kept
    // here and put back for the tests that follow.
    const int antes = ConfigGPS->Maximum_MegaRAM_Cache_Maps;
    // The number is taken and the text ignored; its fraction is dropped, so 120.7 shows as 120 and
    // not as 121.
    set.Asigna_Val_Campo_Texto(832, "", 120.7);
    ASSERT_TRUE(set.Retorna_Val_Campo_Global(832, v, false, true));
    EXPECT_STREQ(v.texto.c_str(), "120 MB");
    ConfigGPS->Maximum_MegaRAM_Cache_Maps = antes;

    TVectorComandas comandas;
    EXPECT_TRUE(set.Anyade_Comandas_Menu(comandas, 0));
    std::vector<int> ids;
    // The commands are compared as a sequence, so a change in their order in the menu fails as
    // well as a missing one.
    for (int i = 0; i < comandas.Num(); i++) ids.push_back(comandas[i].Comanda);
    EXPECT_EQ(ids, (std::vector<int>{151, 301, 302, 305, 303, 338}));
}

TEST_F(CjtoChartsEstado, ElevationModelsFollowTheChartsWhenShownAsMaps)
{
    TRelievesPrueba relieves;
    relieves.Anyade(new TRelievePrueba(10, 100, true));
    relieves.Anyade(new TRelievePrueba(20, 200, false));
    // Reads the children anew at each call, since the checks below follow changes to the charts,
    // the models and the setting.
    auto hijos = [&] {
        VectorP<TElementoGPS> h(5, 5, false);
        set.Retorna_Hijos(h);
        std::vector<TElementoGPS*> r;
        for (int i = h.Primero(); i < h.Num(); i++) r.push_back(&h[i]);
        return r;
    };
    ConfigGPS->Dems_as_Maps = true;
    set.Pon_Relieves(&relieves);
    TMapa* a = Anyade(0, 40, 1, 41);
    // Half the width of a, so it is finer and comes first; the models follow all the charts in
    // their own order.
    TMapa* b = Anyade(0, 40, 0.5, 40.5);
    using E = std::vector<TElementoGPS*>;
    EXPECT_EQ(hijos(), (E{b, a, relieves.Relieve(0), relieves.Relieve(1)}));
    EXPECT_EQ(set.Num_Hijos(), 4);
    EXPECT_TRUE(set.Cierra_Chart(b));
    EXPECT_EQ(hijos(), (E{a, relieves.Relieve(0), relieves.Relieve(1)}));
    EXPECT_EQ(Orden(), (V{a})) << "the models are no charts of the display order";

    // After the setting changes, Actualiza_Relieves brings the children into line with it, in both
    // directions.
    ConfigGPS->Dems_as_Maps = false;
    set.Actualiza_Relieves();
    EXPECT_EQ(hijos(), (E{a}));
    ConfigGPS->Dems_as_Maps = true;
    set.Actualiza_Relieves();
    EXPECT_EQ(hijos().size(), 3u);
    // Passing null takes the models out of the children while the setting is still on. The
    // collection is a local of this test and is destroyed before the set of the fixture, so it is
    // detached here.
    set.Pon_Relieves(nullptr);
    EXPECT_EQ(hijos(), (E{a}));
}

TEST_F(CjtoChartsEstado, WorldMapOfTheGlobeView)
{
    // The process number in the name keeps test runs that go on at the same time from sharing the
    // file.
    const std::string mundo = (std::filesystem::temp_directory_path() /
                               ("zarvo_mundo_" + std::to_string(getpid()) + ".bmp"))
                                  .string();
    {
        // One pixel per degree, 360 by 180, so that the expected pixels can be read off the
        // coordinates.
        TDibIG imagen;
        ASSERT_TRUE(imagen.Crea(360, 180, 24, 0, nullptr));
        ASSERT_TRUE(imagen.Guarda_BMP(mundo.c_str()));
    }
    // The map needs both the setting and a readable file. The case that loads comes last, so the
    // checks for a null map start from a set that has none.
    struct Caso {
        bool activo;
        std::string ruta;
        bool cargado;
    } casos[] = {{false, mundo, false}, {true, "/nonexistent/world.bmp", false}, {true, mundo, true}};
    for (const Caso& c : casos) {
        ConfigGPS->Space_3D_Enabled = c.activo;
        ConfigGPS->Globe_3D_Map = c.ruta.c_str();
        set.Carga_Mapa_Mundo();
        ASSERT_EQ(set.mapa_mundo != nullptr, c.cargado) << c.activo << c.ruta;
        if (!c.cargado) continue;
        EXPECT_STREQ(set.mapa_mundo->nombre_imagen.c_str(), mundo.c_str());
        vector2D pixel;
        ASSERT_TRUE(set.mapa_mundo->Coord_a_Pixel(TPuntoCoord(0, 0), pixel));
        // Longitude 0 is 180 degrees from the left edge and latitude 0 is 90 from the top, hence
        // pixel 180, 90 with half a pixel of tolerance.
        EXPECT_NEAR(pixel.x, 180, 0.5);
        EXPECT_NEAR(pixel.y, 90, 0.5);
    }
    // These settings are shared by the whole program, so the 3D view is switched off again and the
    // path to the deleted file is cleared.
    ConfigGPS->Space_3D_Enabled = false;
    ConfigGPS->Globe_3D_Map = "";
    std::filesystem::remove(mundo);
}

} // namespace
