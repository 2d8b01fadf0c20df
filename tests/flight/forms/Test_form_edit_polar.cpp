// The polar editor: its grid, the fitted curve and deleting a point from the chart.

#include "flight/Polar.h"
#include "flight/forms/Unit_form_edit_polar.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Runs the polar editor on polars built in memory and checks both directions: points shown in the
// grid and chart, and edits written back to the polar. Rellena takes (speed, sink) pairs, while
// TPuntPolar wants the sink first, and fits the formula once the points are in. Prepara then ties
// a polar to the form, and later edits go straight into that polar's list.
void Rellena(TPolar& p, std::initializer_list<std::pair<double, double>> puntos)
{
    for (const auto& [v, s] : puntos) p.Puntos.Anyadir(TPuntPolar{s, v, 1});
    p.Calcula_Formula();
}

TEST(EditPolar, GridAndCurve)
{
    TPolar vacia;
    TForm_Edit_Polar form;
    form.Prepara(&vacia, nullptr);
    // A new polar: one empty row and no series.
    EXPECT_EQ(form.StringGridPuntos->rowCount(), 1);
    // Without points there is nothing to mark, so the series is missing rather than empty.
    EXPECT_EQ(form.Chart.Busca_Serie("Marks"), nullptr);

    TPolar polar;
    Rellena(polar, {{30, 1.0}, {40, 1.2}, {50, 1.6}});
    form.Prepara(&polar, nullptr);
    ASSERT_EQ(form.StringGridPuntos->rowCount(), 3);
    EXPECT_EQ(form.StringGridPuntos->item(1, 1)->text(), "40.0");
    EXPECT_EQ(form.StringGridPuntos->item(1, 2)->text(), "1.20");
    const TSerieChart* curva = form.Chart.Busca_Serie("Polar");
    ASSERT_NE(curva, nullptr);
    // The curve starts below the slowest point, at 24.1 against 30, and ends at the fastest, 50.
    EXPECT_NEAR(curva->Puntos.front().X, 24.1, 1e-9);
    EXPECT_NEAR(curva->Puntos.back().X, 50.0, 1e-6);

    // A speed typed without its sink adds nothing until the sink is there.
    form.StringGridPuntos->setRowCount(4);
    form.StringGridPuntos->setItem(3, 1, new QTableWidgetItem("60"));
    EXPECT_EQ(polar.Puntos.Num(), 3);
    form.StringGridPuntos->setItem(3, 2, new QTableWidgetItem("2.4"));
    EXPECT_EQ(polar.Puntos.Num(), 4);
    EXPECT_TRUE(polar.Esta_Modificado());
    polar.Marca_Guardado();
}

TEST(EditPolar, ChartDeletesThePointThatRoundsToTheClick)
{
    TPolar polar;
    Rellena(polar, {{30, 1.0}, {35.6, 1.2}, {35.4, 1.2}, {50, 1.6}});
    TForm_Edit_Polar form;
    form.Prepara(&polar, nullptr);
    // Pixel positions depend on the chart's size, so it is fixed and laid out before speeds and
    // sinks are converted to a click.
    form.Chart.Ancho = 600;
    form.Chart.Alto = 400;
    form.Chart.Calcula();
    const TSerieChart& marcas = *form.Chart.Busca_Serie("Marks");
    // The click stands for speed 35 and sink 1. The point 35.4 / 1.2 rounds to exactly that, while
    // 35.6 rounds to 36 and must survive.
    ASSERT_TRUE(form.Borra_Punto_En(form.Chart.Pixel_X(35.0), form.Chart.Pixel_Y(marcas, 1.0)));
    ASSERT_EQ(polar.Puntos.Num(), 3);
    EXPECT_EQ(polar.Puntos.Elem(1).Velocidad, 35.6);
    polar.Marca_Guardado();
}

} // namespace
