// A chart in the property grid: its rows and values as the grid shows them, and its
// editable rows.
#include "base/Idioma_zarvogps.h"
#include "data/forms/Unit_frame_propiedades.h"
#include "maps/raster/Mapa.h"

#include <QApplication>

#include <gtest/gtest.h>


namespace {

TEST(PropiedadesMapa, RowsOfAChart)
{
    TMapa mapa(nullptr);
    TRectCoord r;
    r.p1.sistema = r.p2.sistema = Sistema_Grados;
    r.p1.x = 1;
    r.p1.y = 41;
    r.p2.x = 3;
    r.p2.y = 42;
    r.valido = 1;
    ASSERT_TRUE(mapa.Calibra_Rectangulo(r, 400, 300, nullptr));
    mapa.generado = 0;
    mapa.fichero = "/maps/alps.imp";
    mapa.nombre_imagen = "/maps/alps.png";
    TFrame_Propiedades frame;
    frame.resize(360, 700);
    frame.show();
    frame.Pon_Elemento(&mapa, nullptr, true);
    QApplication::processEvents();

    const int tamanyo = frame.Fila_Campo(813);
    ASSERT_GE(tamanyo, 0);
    EXPECT_EQ(frame.Valor_Fila(tamanyo).Std(), std::to_string(mapa.ancho) + " x " + std::to_string(mapa.alto));
    EXPECT_EQ(frame.Valor_Fila(frame.Fila_Campo(801)).Std(), "/maps/alps.imp");
    EXPECT_EQ(frame.Valor_Fila(frame.Fila_Campo(816)).Std(), "WGS 84");
    EXPECT_EQ(frame.Valor_Fila(frame.Fila_Campo(827)).Std(), IdiomaGPS.Texto(163));
    // Every listed row has a value or stays empty.
    for (int fila = 0; fila < frame.Num_Filas(); fila++)
        EXPECT_EQ(frame.Valor_Fila(fila).Busca("Internal Error"), -1) << frame.Nombre_Fila(fila).c_str();
    // The projection row is read-only on a raster chart; the zoom limits are editable.
    EXPECT_FALSE(frame.Permiso_Edicion(812));
    EXPECT_TRUE(frame.Permiso_Edicion(833));
    frame.Pon_Elemento(nullptr, nullptr, true);
}

} // namespace
