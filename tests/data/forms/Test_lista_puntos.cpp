/*
 * Shows synthetic tracks in the point table's frame and checks what comes out in its model, the Qt
 * table, the saved settings and the exported page. The columns come from ConfigGPS, so a test that
 * needs certain ones sets the list before it calls Muestra_Track, and calls it again after a
 * change. Rows map to track points through the model: one row per point, or just the points with
 * attachments in the roadbook. The settings outlive a single test, which is why the fixture resets
 * them after each one.
 */
#include "Tracks_prueba.h"
#include "common/Visor_sin_ventana.h"

#include "app/settings/Config.h"
#include "coords/Punto_proy.h"
#include "data/forms/Modelo_lista_puntos.h"
#include "data/forms/Unit_frame_lista_puntos.h"
#include "platform/ui/Aplicacion_prueba.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Restores the settings the table reads and writes.
class Lista_Puntos : public ::testing::Test {
protected:
    // Also runs when a test stops at a failed ASSERT, so a column list such as "24," does not
    // reach the next test.
    void TearDown() override
    {
        ConfigGPS->Sistema.Pon(1);
        ConfigGPS->Lista_Puntos.Pon("15,1,2,24,6,3,");
        ConfigGPS->_Roadbook.Pon("15,1,2,24,6,3,");
    }
    QStringList Cabecera(const TFrame_Lista_Puntos& f) const
    {
        QStringList c;
        for (int i = 0; i < f.Modelo().columnCount(); i++)
            c << f.Modelo().headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        return c;
    }
};

TEST_F(Lista_Puntos, EveryPointIsARowAndTheRoadbookOnlyThoseWithAttachments)
{
    auto track = Track_Prueba(1000);
    for (const int i : {3, 500, 999}) Adjunta_Nota(*track, i, "note");
    TFrame_Lista_Puntos f;
    f.Muestra_Track(track.get(), nullptr, false, 0, false);
    EXPECT_EQ(f.Modelo().rowCount(), 1000);
    EXPECT_EQ(f.StringGridPuntos().verticalHeader()->defaultSectionSize(), 18);
    f.PopupPuntsRoadbookClick();
    // Rows 0, 1 and 2 now stand for points 3, 500 and 999. So row 1 gives 500, point 999 gives row
    // 2, and point 4, which has no note, gives -1.
    ASSERT_EQ(f.Modelo().rowCount(), 3);
    EXPECT_EQ(f.StringGridPuntos().verticalHeader()->defaultSectionSize(), 54);
    EXPECT_EQ(f.Modelo().Punto_De_Fila(1), 500);
    EXPECT_EQ(f.Modelo().Fila_De_Punto(999), 2);
    EXPECT_EQ(f.Modelo().Fila_De_Punto(4), -1);
    EXPECT_TRUE(f.PopupMenuPunts().actions().last()->isChecked());
}

// A roadbook row stands for its own point: deleting row 1 deletes point 500,
// not point 1.
TEST_F(Lista_Puntos, RoadbookRowsDeleteTheirOwnPoints)
{
    auto track = Track_Prueba(1000);
    for (const int i : {3, 500, 999}) Adjunta_Nota(*track, i, "note");
    const float lat_500 = track->Punto(500).Posicion.latitud;
    const float lat_1 = track->Punto(1).Posicion.latitud;
    TFrame_Lista_Puntos f;
    f.Muestra_Track(track.get(), nullptr, false, 500, true);
    ASSERT_EQ(f.Puntos_Seleccionados(), std::vector<int>{500});
    f.PopupPuntsDeleteClick();
    ASSERT_EQ(track->Num(), 999);
    // Deletion moves the later points down by one: index 500 now holds the former 501, while index
    // 1 is untouched. The noted points left are 3 and the former 999, hence two rows below.
    EXPECT_EQ(track->Punto(1).Posicion.latitud, lat_1);
    EXPECT_NE(track->Punto(500).Posicion.latitud, lat_500);
    EXPECT_EQ(f.Modelo().rowCount(), 2);
}

TEST_F(Lista_Puntos, PositionColumnsFollowTheCoordinateSystem)
{
    auto track = Track_Prueba(5);
    TFrame_Lista_Puntos f;
    // The single field 24 becomes two columns in degrees and three in UTM, where a zone column
    // comes first.
    ConfigGPS->Lista_Puntos.Pon("24,");
    f.Muestra_Track(track.get(), nullptr, false, 0, false);
    EXPECT_EQ(Cabecera(f), (QStringList{"LAT", "LON"}));
    EXPECT_FALSE(f.Columna_Zona);
    EXPECT_EQ(f.StringGridPuntos().columnWidth(0), 70);
    EXPECT_TRUE(f.Modelo().Texto_Celda(0, 0).contains("45"));
    EXPECT_TRUE(f.Modelo().Texto_Celda(0, 1).contains("6"));

    ConfigGPS->Sistema.Pon(Sistema_UTM);
    f.Muestra_Track(track.get(), nullptr, false, 0, false);
    const QStringList c = Cabecera(f);
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c.mid(1), (QStringList{"x", "y"}));
    EXPECT_TRUE(f.Columna_Zona);
    // The zone column's design width, widened when its title needs more.
    const int zona = f.StringGridPuntos().columnWidth(0);
    EXPECT_GE(zona, 37);
    EXPECT_GT(zona, f.StringGridPuntos().horizontalHeader()->fontMetrics().horizontalAdvance(c[0]));
    EXPECT_EQ(f.Modelo().Texto_Celda(0, 0).left(2), "32");
    EXPECT_GT(f.Modelo().Texto_Celda(0, 2).toDouble(), 4980000.0);
}

// Dragging a header border stores the widths only when the position is not listed.
TEST_F(Lista_Puntos, ColumnWidthsAreStoredOnlyWithoutThePosition)
{
    auto track = Track_Prueba(5);
    const struct {
        const char* campos;
        bool guardado;
    } casos[] = {{"15,1,2,24,6,3,", false}, {"15,1,2,", true}};
    for (const auto& caso : casos) {
        ConfigGPS->Lista_Puntos.Pon(caso.campos);
        TFrame_Lista_Puntos f;
        f.Muestra_Track(track.get(), nullptr, false, 0, false);
        f.StringGridPuntos().setColumnWidth(0, 133);
        QWidget* cabecera = f.StringGridPuntos().horizontalHeader()->viewport();
        // Setting the width from code is not a drag, so a mouse move with the left button held is
        // sent to the header to stand for one.
        QMouseEvent arrastre(QEvent::MouseMove, QPointF(10, 5), QPointF(10, 5), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
        QApplication::sendEvent(cabecera, &arrastre);
        // The stored form is field, colon, width: column 0 is field 15, set to 133 above. With
        // field 24 in the list the text must stay without widths.
        EXPECT_EQ(QString(ConfigGPS->Lista_Puntos.c_str()).startsWith("15:133,"), caso.guardado) << caso.campos;
    }
}

TEST_F(Lista_Puntos, ZoomShowsAtLeastAHundredMetresAroundOnePoint)
{
    auto track = Track_Prueba(50);
    TRectCoord r;
    ASSERT_TRUE(Rect_Puntos_Zoom(*track, {7}, r));
    // A single point has no extent, so the rectangle gets 100 m on each side, 200 m across; 199
    // leaves room for rounding.
    EXPECT_GE(r.Ancho_Metros(), 199.0);
    // The height on the ground along the west edge.
    TPuntoCoord so, no;
    r.Esquina_SO(so);
    r.Esquina_NO(no);
    EXPECT_GE(so.Distancia(no, 3), 199.0);
    ASSERT_TRUE(Rect_Puntos_Zoom(*track, {0, 49}, r));
    EXPECT_LT(r.Ancho_Metros(), 1.0) << "several points keep their own extent";
    EXPECT_FALSE(Rect_Puntos_Zoom(*track, {}, r));
}

TEST_F(Lista_Puntos, WheelMovesOneRowWithinTheTable)
{
    auto track = Track_Prueba(3);
    TFrame_Lista_Puntos f;
    f.Muestra_Track(track.get(), nullptr, false, 0, false);
    EXPECT_TRUE(f.Rueda_Raton({}, 120, {}));
    EXPECT_EQ(f.StringGridPuntos().currentIndex().row(), 0);
    // Five steps down from row 0 of a three-row table stop at row 2, as the step up stopped at row
    // 0.
    for (int i = 0; i < 5; i++) f.Rueda_Raton({}, -120, {});
    EXPECT_EQ(f.StringGridPuntos().currentIndex().row(), 2);
}

// The page of the export escapes what foreign files bring.
TEST_F(Lista_Puntos, ExportEscapesTheValues)
{
    auto track = Track_Prueba(2);
    Adjunta_Nota(*track, 1, "x<y&z>");
    ConfigGPS->Lista_Puntos.Pon("97,");
    TFrame_Lista_Puntos f;
    f.Muestra_Track(track.get(), nullptr, false, 0, false);
    const std::string fichero = std::string(std::getenv("ZARVOGPS_HOME")) + "/puntos.html";
    DString error;
    ASSERT_TRUE(f.Escribe_HTML(fichero.c_str(), error)) << error.c_str();
    std::FILE* in = std::fopen(fichero.c_str(), "r");
    ASSERT_TRUE(in);
    // Reads at most 65536 bytes and cuts the string to the count read, so no padding takes part in
    // the searches.
    std::string texto(1 << 16, '\0');
    texto.resize(std::fread(texto.data(), 1, texto.size(), in));
    std::fclose(in);
    EXPECT_NE(texto.find("Track Points"), std::string::npos);
    EXPECT_EQ(texto.find("x<y"), std::string::npos);
    EXPECT_NE(texto.find("x&lt;y&amp;z&gt;"), std::string::npos);
}

// A track closed in the viewer lists nothing more, so the table never reads it.
TEST_F(Lista_Puntos, AClosedTrackListsNoRows)
{
    TVisorSinVentana v;
    // The raw pointer is handed over to the viewer's tracks, which is why the unique pointer gives
    // it up.
    auto* track = Track_Prueba(10).release();
    track->Pon_Padre(&v.Vuelos);
    v.Vuelos.Anyadir(track, -1);
    TFrame_Lista_Puntos f;
    f.Muestra_Track(track, &v, false, 3, false);
    ASSERT_EQ(f.Modelo().rowCount(), 10);
    ASSERT_TRUE(v.Cierra_Elemento(track));
    EXPECT_EQ(f.Modelo().rowCount(), 0);
    EXPECT_TRUE(f.Puntos_Seleccionados().empty());
    // No check follows: deleting and painting with the track gone only have to run without
    // touching it.
    f.PopupPuntsDeleteClick();
    f.grab();
}

} // namespace
