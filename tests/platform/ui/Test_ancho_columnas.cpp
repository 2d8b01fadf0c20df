#include "platform/ui/Aplicacion_prueba.h"
#include "platform/ui/Ancho_columnas.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableWidget>

namespace {

// A narrow column widens to its title; a wide one keeps its width.
TEST(AnchoColumnas, OnlyCutTitlesWiden)
{
    App_Prueba();
    QTableWidget t(1, 2);
    t.setHorizontalHeaderLabels({"From start [Km]", "Id"});
    t.setColumnWidth(0, 20);
    t.setColumnWidth(1, 150);
    ui::Ensancha_A_Cabeceras(*t.horizontalHeader());
    EXPECT_GT(t.columnWidth(0), t.horizontalHeader()->fontMetrics().horizontalAdvance("From start [Km]"));
    EXPECT_EQ(t.columnWidth(1), 150);
}

} // namespace
