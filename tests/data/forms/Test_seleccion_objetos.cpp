// The choice of an open track or route: what the list holds, in which order, the
// element a row stands for, and OK without a row.
#include "data/forms/Unit_form_seleccion_objetos.h"

#include "common/Visor_sin_ventana.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "tracks/Vol_gps.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Two tracks and one route, the tracks added first, so a list that starts with the route shows an
// order set by the form.
class SeleccionObjetos : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* n : {"/d/a.igc", "/d/b.igc"}) {
            auto* t = new TVolGPS(&visor.Vuelos);
            t->fichero = n;
            visor.Vuelos.Anyadir(t, -1);
        }
        auto* r = new TRuta(&visor.Rutas);
        r->fichero = "/d/r.rte";
        visor.Rutas.Anyadir_Ruta(r, -1);
    }
    // Finds the list by its Qt object name; renaming the widget in the form would give a null
    // pointer here.
    QListWidget& Lista() { return *form.findChild<QListWidget*>("ListBoxObjetos"); }

    // Must outlive the form, which hands out pointers to its tracks and routes.
    TVisorSinVentana visor;
    TForm_Seleccion_Objetos form;
};

TEST_F(SeleccionObjetos, RutasYLuegoTracksYLaFilaDaSuElemento)
{
    form.Prepara(visor, true);
    ASSERT_EQ(Lista().count(), 3);
    EXPECT_EQ(Lista().item(0)->text(), QStringLiteral("/d/r.rte"));
    EXPECT_EQ(Lista().item(2)->text(), QStringLiteral("/d/b.igc"));
    Lista().setCurrentRow(0);
    EXPECT_EQ(form.Elegido(), &visor.Rutas.Ruta(0));
    // With one route in front, row 2 is track 1, so the form has to take the routes off the row.
    Lista().setCurrentRow(2);
    EXPECT_EQ(form.Elegido(), &visor.Vuelos.Vuelo(1));

    // Preparing the same form again must rebuild the list, not add to it; row 1 is now track 1.
    form.Prepara(visor, false);
    ASSERT_EQ(Lista().count(), 2);
    Lista().setCurrentRow(1);
    EXPECT_EQ(form.Elegido(), &visor.Vuelos.Vuelo(1));
}

TEST_F(SeleccionObjetos, OkSinFilaNoCierra)
{
    form.Prepara(visor, false);
    form.show();
    Lista().clearSelection();
    // Clearing the selection leaves Qt's current row in place, so that is removed as well.
    Lista().setCurrentRow(-1);
    form.findChild<QPushButton*>("BotOk")->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Elegido(), nullptr);
    Lista().setCurrentRow(0);
    form.findChild<QPushButton*>("BotOk")->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

} // namespace
