// The main form around the route editor: opening it on the selected route, the
// editor following a deleted waypoint, a new route and the editor's own close.
#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Editor_ruta.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Nom_fitx.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "data/Ruta.h"
#include "data/forms/Instala_data_forms.h"
#include "data/forms/Unit_frame_edit_ruta.h"
#include "data/forms/Unit_frame_tabla_rutas.h"

#include <QApplication>
#include <QTableWidget>

#include <cstdlib>
#include "platform/ui/Aplicacion_prueba.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FormRutas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::unsetenv("XDG_RUNTIME_DIR");
        Instala_Interfaz_Ventanas();
        Instala_Data_Forms();
        ConfigGPS->Mostrar_Aviso_Rutas_Cntr = false;
        form = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    }
    void TearDown() override { form.reset(); }
    TVisor_ZarvoGPS& V() { return *form->Visor(); }
    TRuta& Nueva_Ruta(int puntos)
    {
        auto* r = new TRuta(&V().Rutas);
        for (int i = 0; i < puntos; i++) r->Anyade_Punto(TPuntoCoord(float(2 + 0.05 * i), 41.0f), "");
        V().Rutas.Anyadir_Ruta(r, -1);
        return *r;
    }
    TFrame_Edit_Ruta* Editor() { return dynamic_cast<TFrame_Edit_Ruta*>(form->Editor_Ruta()); }
    int Filas() { return Editor()->Frame_Tabla_Rutas1()->StringGridRuta()->rowCount(); }

    std::unique_ptr<TAForm_Pentaloc> form;
};

TEST_F(FormRutas, EditingTheSelectedRouteOpensTheEditorInRouteMode)
{
    TRuta& r = Nueva_Ruta(4);
    V().Pon_Objeto_Seleccionado(&r);
    form->Ejecuta_Comanda(850, "", 0);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(V().Ruta_Editada, &r);
    EXPECT_EQ(V().Modo_Raton, TVisor_ZarvoGPS::Modo_Edita_Ruta);
    EXPECT_EQ(V().Indice_Seleccion[0], 3);
    EXPECT_EQ(Filas(), 5);
    // Deleting the last waypoint from the map's menu leaves the editor on the shorter route.
    form->PopupRutaEliminarBalizaClick();
    EXPECT_EQ(r.Num_Balizas(), 3);
    EXPECT_EQ(V().Indice_Seleccion[0], -1);
    EXPECT_EQ(Filas(), 4);
    // Reversing keeps the editor on the route.
    form->Ejecuta_Comanda(854, "", 0);
    EXPECT_EQ(Filas(), 4);
    // Backspace on the map, no key command, removes the editor's selected point.
    Editor()->Frame_Tabla_Rutas1()->StringGridRuta()->setCurrentCell(1, 0);
    constexpr int Retroceso = 8;
    form->FormKeyUp(Retroceso, Qt::NoModifier);
    EXPECT_EQ(r.Num_Balizas(), 2);
    EXPECT_EQ(Filas(), 3);
    // A point added on the map: the data-changed notice makes the table follow.
    r.Anyade_Punto(TPuntoCoord(2.5f, 41.1f), "");
    ASSERT_NE(form->Frame_2D, nullptr);
    form->Frame_2D->Callbacks.Datos_Cambiados(&r);
    EXPECT_EQ(Filas(), 4);
}

TEST_F(FormRutas, NewRouteOpensTheEditorAndItsCloseRemovesTheEmptyRoute)
{
    const int antes = V().Rutas.Num();
    form->Ejecuta_Comanda(803, "", 0);
    ASSERT_EQ(V().Rutas.Num(), antes + 1);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(V().Ruta_Editada, &V().Rutas.Ruta(antes));
    EXPECT_EQ(Filas(), 1);
    Editor()->BotCerrarClick();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(form->Editor_Ruta(), nullptr);
    EXPECT_EQ(V().Rutas.Num(), antes);
    EXPECT_EQ(V().Ruta_Editada, nullptr);
}

// A new route built on the map: the first click places the first point and each
// Ctrl-click the next one after it, the map staying in route editing throughout.
TEST_F(FormRutas, ClicksOnTheMapBuildTheNewRoutePointByPoint)
{
    Instala_Mapas_Raster();
    V().Cjto_Charts.reset(Fabrica_Mapas_Raster().Crea_Cjto_Charts(nullptr));
    ASSERT_TRUE(V().Abre_Archivo(TStringNomFitx(ZARVO_TESTDATA "/flights/tri.igc"), false, nullptr, nullptr, nullptr));
    ASSERT_FALSE(V().Sin_Referencia());
    form->Ejecuta_Comanda(803, "", 0);
    ASSERT_NE(Editor(), nullptr);
    TRuta& r = V().Rutas.Ruta(V().Rutas.Num() - 1);
    const TPointIG clics[] = {{40, 40}, {120, 90}, {200, 60}};
    V().Raton_Pulsado(clics[0]);
    V().Raton_Soltado(clics[0]);
    ASSERT_EQ(r.Num_Balizas(), 1);
    EXPECT_EQ(V().Modo_Raton, TVisor_ZarvoGPS::Modo_Edita_Ruta);
    for (const TPointIG& p : {clics[1], clics[2]}) {
        V().Raton_Pulsado_Copiar(p);
        V().Raton_Soltado_Control(p);
    }
    ASSERT_EQ(r.Num_Balizas(), 3);
    EXPECT_EQ(V().Modo_Raton, TVisor_ZarvoGPS::Modo_Edita_Ruta);
    for (int i = 0; i < 3; i++) {
        TPointIG p;
        ASSERT_TRUE(V().IDC_Vista->Coord_a_Pixel(r.Retorna_Baliza(i).coord, p));
        EXPECT_LE(std::abs(p.x - clics[i].x) + std::abs(p.y - clics[i].y), 2) << i;
    }
    EXPECT_EQ(Filas(), 4);
    // The table follows the selection to the last point added.
    EXPECT_EQ(Editor()->Frame_Tabla_Rutas1()->StringGridRuta()->currentRow(), 2);
    // Closing the editor leaves route editing.
    form->Cierra_Editor_Ruta();
    EXPECT_EQ(V().Modo_Raton, 0);
}

TEST_F(FormRutas, CancelledNewWaypointLeavesTheFileAsItWas)
{
    TBalizas* activas = V().Balizas_Activas();
    ASSERT_NE(activas, nullptr);
    const int antes = activas->Num_Balizas();
    // The new waypoint's properties window is cancelled.
    Al_Abrirse_Modal([](QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        else w->close();
    });
    form->Ejecuta_Comanda(408, "", 0);
    EXPECT_EQ(activas->Num_Balizas(), antes);
}

} // namespace
