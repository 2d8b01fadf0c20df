// The main form's commands on vector maps and line editing: new objects at the
// context menu's point, a contour line's kind and a point moved by hand, the road
// network of the edited vector map, and the line and zone commands that no longer
// answer "not available". Offscreen.
#include "app/mainwindow/Form_mapas_prueba.h"

#include "app/mainwindow/Formularios_relieves.h"
#include "app/mainwindow/Pide_coordenada.h"
#include "app/view/Servicio_edicion_vectorial.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "coords/Datums.h"
#include "data/Polilinea_coords.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Redes_mapa_mpv.h"
#include "routing/Red_mapa.h"
#include "terrain/Relieve.h"
#include "terrain/Tin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The message boxes: their texts, and the queued answers (none: OK).
std::vector<std::string> mensajes;
std::deque<int> respuestas;

int Responde_Mensaje(void*, const char* texto, const char*, int, int)
{
    mensajes.emplace_back(texto ? texto : "");
    if (respuestas.empty()) return Respuesta_OK;
    const int r = respuestas.front();
    respuestas.pop_front();
    return r;
}

// The text questions' answers; none cancels.
std::deque<std::string> textos;

bool Responde_Texto(void*, const char*, const char*, DString& respuesta)
{
    if (textos.empty()) return false;
    respuesta = textos.front().c_str();
    textos.pop_front();
    return true;
}

// The coordinate dialog: its title and the position it answers with.
struct DialogoPunto : TDialogoCoordenadas {
    static inline std::string titulo;
    static inline TPuntoCoord respuesta;
    bool Ejecuta(TPuntoCoord& punto, const TPeticionCoordenada& p) override
    {
        titulo = p.titulo ? p.titulo : "";
        punto = respuesta;
        return true;
    }
};

class FormVectorial : public FormMapas {
protected:
    void SetUp() override
    {
        FormMapas::SetUp();
        if (HasFatalFailure()) return;
        Instala_Redes_Routing();
        mensajes.clear();
        respuestas.clear();
        textos.clear();
        Instala_Mensaje_Estilo(Responde_Mensaje, nullptr);
        Instala_Pregunta_Texto(Responde_Texto, nullptr);
    }
    void TearDown() override
    {
        Instala_Dialogo_Coordenadas(nullptr);
        Instala_Dialogo_Linea_Relieve(nullptr);
        FormMapas::TearDown();
    }
    // A new vector map over the open map (314 names it), its lines edited.
    TMapaVectorial& Nuevo_Vectorial()
    {
        const std::string nombre = (std::filesystem::path(std::getenv("ZARVOGPS_HOME")) / "red.zna").string();
        form_->Ejecuta_Comanda(314, nombre.c_str(), 0);
        TInterfazMapa* chart = V().Cjto_Charts->Chart(V().Cjto_Charts->Num() - 1);
        Servicio_Edicion_Vectorial().Edita_Mapa_Vectorial(V(), true, chart);
        return *dynamic_cast<TMapaVectorial*>(chart->Retorna_Mapa_Vectorial());
    }
};

} // namespace

TEST_F(FormVectorial, LineAndZoneCommandsAreNoLongerPending)
{
    for (int id : {366,  369,  372,  1607, 1610, 1611, 1614, 1615, 1619, 1620, 1621, 1622, 1623, 1624, 1625,
                   1626, 1627, 1628, 1630, 1637, 1801, 1802, 1803, 1804, 1805, 1806, 1807, 1808, 1809})
        EXPECT_FALSE(form_->Comanda_Pendiente(id)) << id;
}

TEST_F(FormVectorial, NewObjectsStartAtTheContextMenuPointOverAMap)
{
    Abre_Mapa();
    TMapaVectorial& mapa = Nuevo_Vectorial();
    ASSERT_EQ(V().Poligonos_Editados, &mapa.polilineas);
    V().Punto_Raton_Popup = TPointIG{40, 30};
    TPuntoCoord punto;
    ASSERT_TRUE(V().IDC_Vista->Pixel_a_Coord(V().Punto_Raton_Popup, punto));
    // From the menu a point object gets its point and is done.
    form_->Ejecuta_Comanda(1637, nullptr, 1);
    ASSERT_EQ(mapa.polilineas.Num_Polilineas(), 1);
    const TPolilineaCoords& objeto = mapa.polilineas.Polilinea(0);
    EXPECT_EQ(objeto.tipo, Polilinea_Punto);
    ASSERT_EQ(objeto.puntos.Num(), 1);
    EXPECT_TRUE(objeto.puntos.Elem(0).Igual(punto));
    EXPECT_EQ(V().Modo_Edicion, 0);
    // From a key a polygon starts empty and the clicks draw it.
    form_->Ejecuta_Comanda(1807, nullptr, 0);
    ASSERT_EQ(mapa.polilineas.Num_Polilineas(), 2);
    EXPECT_EQ(mapa.polilineas.Polilinea(1).tipo, Polilinea_Poligono);
    EXPECT_EQ(mapa.polilineas.Polilinea(1).puntos.Num(), 0);
    EXPECT_EQ(mapa.polilineas.linea_sel, 1);
    EXPECT_EQ(V().Modo_Edicion, 1);
}

TEST_F(FormVectorial, AContourLinesKindAndItsPointByHand)
{
    Abre_Mapa();
    form_->Ejecuta_Comanda(606, nullptr, 0);
    ASSERT_EQ(V().Relieves->Num(), 1);
    TLineasNivel& lineas = static_cast<TRelieve*>(V().Relieves->Relieve(0))->Paisaje().lineas;
    form_->Ejecuta_Comanda(1603, nullptr, 0);
    form_->Ejecuta_Comanda(1604, nullptr, 0);
    TPolilineaCoords& rio = lineas.Elem(1);
    TPuntoCoord a, b;
    ASSERT_TRUE(V().IDC_Vista->Pixel_a_Coord(TPointIG{20, 20}, a));
    ASSERT_TRUE(V().IDC_Vista->Pixel_a_Coord(TPointIG{60, 20}, b));
    rio.puntos.Nuevo() = a;
    rio.puntos.Nuevo() = b;
    lineas.punto_sel = 1;

    // 1610: the current line's kind dialog, told its number.
    int numero = -1;
    Instala_Dialogo_Linea_Relieve([&](QWidget*, TPolilineaCoords& linea, int n) {
        numero = n;
        linea.tipo = Polilinea_Arista;
        return true;
    });
    form_->Ejecuta_Comanda(1610, nullptr, 1);
    EXPECT_EQ(numero, 1);
    EXPECT_EQ(rio.tipo, Polilinea_Arista);

    // 1611: the current point moved through the coordinate dialog, one undo step.
    Instala_Dialogo_Coordenadas([]() -> TDialogoCoordenadas* { return new DialogoPunto; });
    ASSERT_TRUE(V().IDC_Vista->Pixel_a_Coord(TPointIG{60, 50}, DialogoPunto::respuesta));
    form_->Ejecuta_Comanda(1611, nullptr, 1);
    EXPECT_NE(DialogoPunto::titulo.find("(1,1)"), std::string::npos) << DialogoPunto::titulo;
    EXPECT_TRUE(rio.puntos.Elem(1).Igual(DialogoPunto::respuesta));
    form_->Ejecuta_Comanda(1901, nullptr, 0);
    EXPECT_TRUE(lineas.Elem(1).puntos.Elem(1).Igual(b));

    // With a second landscape loaded neither command knows which to edit.
    V().Relieves->Anyade(static_cast<TRelieve*>(Fabrica_Relieves().Crea_Relieve(V().Relieves.get())));
    numero = -1;
    DialogoPunto::titulo.clear();
    form_->Ejecuta_Comanda(1610, nullptr, 1);
    form_->Ejecuta_Comanda(1611, nullptr, 1);
    EXPECT_EQ(numero, -1);
    EXPECT_TRUE(DialogoPunto::titulo.empty());
}

TEST_F(FormVectorial, RoadNetworkOfTheEditedVectorMap)
{
    Abre_Mapa();
    TMapaVectorial& mapa = Nuevo_Vectorial();
    // A road layer; two roads whose ends lie 3 m apart.
    TCapaPolilineas& carreteras = mapa.polilineas.capas.Anyade_Capa_Id(7);
    carreteras.clase_routing = 2;
    const double tres_metros = 3.0 / (111320.0 * std::cos(41.0 * M_PI / 180));
    for (double inicio : {2.0, 2.001 + tres_metros}) {
        auto* p = new TPolilineaCoords(&mapa.polilineas);
        p->tipo = Polilinea_Linea;
        p->id_capa = 7;
        p->puntos.Nuevo() = TPuntoCoord(float(inicio), 41.0f);
        p->puntos.Nuevo() = TPuntoCoord(float(inicio + 0.001), 41.0f);
        mapa.polilineas.Anyade_Polilinea(p);
    }
    mapa.polilineas.Asigna_Capas();
    auto nodos = [&] {
        auto* redes = dynamic_cast<TRedesMapa*>(mapa.redes_mapa->redes.get());
        return redes && redes->primera ? redes->primera->numnodes : -1;
    };

    // A tolerance with a decimal comma is refused; a cancelled question builds nothing.
    textos = {"5,0"};
    form_->Ejecuta_Comanda(1627, nullptr, 0);
    ASSERT_EQ(mensajes.size(), 1u);
    textos = {"5"};
    respuestas = {Respuesta_Cancelar};
    form_->Ejecuta_Comanda(1627, nullptr, 0);
    EXPECT_EQ(nodos(), -1);

    // Within 5 m the two ends make one node; within 1 m they stay apart.
    struct Caso {
        const char* tolerancia;
        int nodos;
    };
    for (const Caso& k : {Caso{"5", 3}, Caso{"1", 4}}) {
        textos = {k.tolerancia};
        respuestas = {Respuesta_No};
        mensajes.clear();
        form_->Ejecuta_Comanda(1627, nullptr, 0);
        EXPECT_EQ(nodos(), k.nodos) << k.tolerancia;
        EXPECT_TRUE(mapa.Tiene_Red());
        EXPECT_EQ(mensajes.size(), 1u) << "the intersection question only";
    }
    EXPECT_DOUBLE_EQ(ConfigGPS->Intersection_Tolerance_Dist.Valor(), 1.0);
    EXPECT_TRUE(mapa.Esta_Modificado());

    // A map on another datum than the working one is refused.
    mapa.datum = Lista_Datums().Indice_Actual() + 1;
    mensajes.clear();
    textos = {"5"};
    form_->Ejecuta_Comanda(1627, nullptr, 0);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find("same map datum"), std::string::npos);
    EXPECT_EQ(textos.size(), 1u) << "nothing asked";
}
