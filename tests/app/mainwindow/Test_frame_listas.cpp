// The data lists panel over a viewer without a window: what it shows for each kind,
// the rows it selects in the view, the context commands, the wheel, the waypoints
// edited together and the charts moved in their drawing order.
#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/mainwindow/Unit_frame_listas.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "common/Charts_prueba.h"
#include "common/Visor_sin_ventana.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Listas_campos.h"
#include "platform/ui/Aplicacion_prueba.h"
#include "tracks/Vol_gps.h"

#include <QTableWidget>
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The waypoint dialog of the test: OK with a new symbol on what it edits.
class TVisorListas : public TVisorSinVentana {
public:
    bool Edita_Baliza(TBaliza* baliza, int) override
    {
        editada = baliza->nombre.c_str();
        baliza->simbolo = "Flag";
        return true;
    }
    std::string editada;
};

class FrameListas : public ::testing::Test {
protected:
    void SetUp() override
    {
        App_Prueba();
        Crea_Config_Global();
        ConfigGPS->Campos_Lista_Waypoints = "";
    }
    TVolGPS& Nuevo_Track(const char* nombre)
    {
        auto* t = new TVolGPS(&visor.Vuelos);
        t->fichero = nombre;
        visor.Vuelos.Anyadir(t, -1);
        return *t;
    }
    TBalizas& Nuevo_Fichero(int n)
    {
        auto* b = new TBalizas(&visor.Balizas);
        b->fichero = "/data/points.wpt";
        for (int i = 0; i < n; i++) {
            auto* w = new TBaliza(b);
            w->nombre = ("W" + std::to_string(i)).c_str();
            w->coord = TPuntoCoord(1.0f + float(i) * 0.01f, 42.0f);
            b->Anyadir_Baliza(w, -1, false);
        }
        visor.Balizas.balizas.Inserta(b);
        return *b;
    }
    void Selecciona_Filas(int desde, int hasta)
    {
        QTableWidget& g = f.Lista().Grid();
        g.setCurrentCell(desde, 0);
        g.setRangeSelected(QTableWidgetSelectionRange(desde, 0, hasta, g.columnCount() - 1), true);
        f.Aplica_Seleccion();
    }
    std::vector<int> Menu()
    {
        TVectorComandas lista;
        f.Comandas_Menu(lista);
        std::vector<int> ids;
        for (int i = 0; i < lista.Num(); i++) ids.push_back(lista.Elem(lista.Primero() + i).Comanda);
        return ids;
    }
    static bool Tiene(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

    TVisorListas visor;
    TFrame_Listas f;
};

TEST_F(FrameListas, TheTrackListShowsItsTitleCountButtonsAndOffersTheJoinForTwoRows)
{
    Nuevo_Track("/data/a.igc");
    Nuevo_Track("/data/b.igc");
    Nuevo_Track("/data/c.igc");
    f.Inicializa(&visor.Vuelos, &visor, nullptr);
    EXPECT_EQ(f.Tipo, int(Tipo_Vec_Vuelos));
    EXPECT_EQ(f.Titulo(), QString::fromUtf8(IdiomaMenu.Texto(7)).remove('&'));
    EXPECT_EQ(f.Status(), "3 " + QString::fromUtf8(IdiomaGPS.Texto(188)));
    EXPECT_EQ(f.Botones(), (std::vector<int>{701, 751, 750, 755, 786, 123, 1509}));
    EXPECT_EQ(f.Lista().Grid().rowCount(), 3);
    TCampos columnas;
    columnas.Lee_Texto(ConfigGPS->Campos_Lista_Tracks.Valor().c_str());
    EXPECT_EQ(f.Lista().Campos.Num(), columnas.Num());

    Selecciona_Filas(1, 1);
    EXPECT_EQ(visor.Seleccionado, &visor.Vuelos.Vuelo(1));
    EXPECT_FALSE(Tiene(Menu(), 729));
    Selecciona_Filas(0, 1);
    EXPECT_EQ(visor.Seleccionado, nullptr);
    EXPECT_EQ(visor.Seleccion.Num(), 2);
    const std::vector<int> menu = Menu();
    EXPECT_TRUE(Tiene(menu, 729));
    EXPECT_TRUE(Tiene(menu, 750));
    EXPECT_EQ(menu.back(), 137);
}

TEST_F(FrameListas, TheWheelStaysWithinTheRows)
{
    Nuevo_Fichero(4);
    f.Inicializa(&visor.Balizas.Balizas(0), &visor, nullptr);
    QTableWidget& g = f.Lista().Grid();
    EXPECT_FALSE(f.Rueda_Raton({}, 120, {}));
    g.setCurrentCell(0, 0);
    EXPECT_TRUE(f.Rueda_Raton({}, -120, {}));
    EXPECT_EQ(g.currentRow(), 0);
    g.setCurrentCell(3, 0);
    f.Rueda_Raton({}, 120, {});
    EXPECT_EQ(g.currentRow(), 3);
    f.Rueda_Raton({}, -120, {});
    EXPECT_EQ(g.currentRow(), 2);
}

TEST_F(FrameListas, AnEmptyWaypointColumnSettingGivesTheStandardColumns)
{
    Nuevo_Fichero(2);
    f.Inicializa(&visor.Balizas.Balizas(0), &visor, nullptr);
    TCampos estandar;
    Campos_Lista_Balizas(estandar);
    ASSERT_EQ(f.Lista().Campos.Num(), estandar.Num());
    for (int i = 0; i < estandar.Num(); i++) EXPECT_EQ(f.Lista().Campos.Elem(i).id, estandar.Elem(i).id);
    EXPECT_EQ(f.Lista().Grid().item(1, 1)->text(), "W1");
    EXPECT_TRUE(f.Titulo().endsWith(": points.wpt"));
    EXPECT_EQ(f.Botones().size(), 10u);
}

TEST_F(FrameListas, ThreeWaypointsEditedTogetherKeepNamesAndPositionsAndTakeTheSymbol)
{
    TBalizas& fichero = Nuevo_Fichero(4);
    f.Inicializa(&fichero, &visor, nullptr);
    Selecciona_Filas(0, 2);
    f.Ejecuta_Comanda(151);
    EXPECT_EQ(visor.editada, "W0,W1,W2");
    for (int i = 0; i < 3; i++) {
        const TBaliza& b = fichero.Retorna_Baliza(i);
        EXPECT_STREQ(b.nombre.c_str(), ("W" + std::to_string(i)).c_str());
        EXPECT_FLOAT_EQ(float(b.coord.longitud), 1.0f + float(i) * 0.01f);
        EXPECT_STREQ(b.simbolo.c_str(), "Flag");
    }
    EXPECT_STRNE(fichero.Retorna_Baliza(3).simbolo.c_str(), "Flag");
    EXPECT_TRUE(fichero.Esta_Modificado());
    EXPECT_EQ(visor.Baliza_En_Edicion, nullptr);
}

TEST_F(FrameListas, MovingAChartDownChangesTheDrawingOrderAndRepaints)
{
    auto* cjto = new TCjtoChartsPrueba;
    cjto->charts = {new TChartPrueba(0, nullptr), new TChartPrueba(1, nullptr), new TChartPrueba(2, nullptr)};
    const std::vector<TInterfazMapa*> antes = cjto->charts;
    visor.Cjto_Charts.reset(cjto);
    f.Inicializa(cjto, &visor, nullptr);
    EXPECT_EQ(f.Lista().Grid().rowCount(), 3);
    EXPECT_EQ(f.Botones(), (std::vector<int>{301, 353, 354, 355, 360, 1509}));
    const int repintados = visor.Vista.Repintados;
    f.Lista().Pon_Fila(0);
    f.Lista().BotBajarClick();
    EXPECT_EQ(cjto->charts, (std::vector<TInterfazMapa*>{antes[1], antes[0], antes[2]}));
    EXPECT_GT(visor.Vista.Repintados, repintados);
    f.resize(700, 250);
    f.show();
    f.Lista().Grid().setCurrentCell(1, 0);
    QApplication::processEvents();
    if (const char* carpeta = std::getenv("ZARVO_CAPTURAS"))
        f.grab().save(QString::fromUtf8(carpeta) + "/frame_listas.png");
}

} // namespace
