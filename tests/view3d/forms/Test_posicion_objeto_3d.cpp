/*
 * Drives the placement form through a temporary model path, first without and then with a
 * ".matrix" file, and checks that the table rows and the underlying transformation list stay in
 * step as buttons add and remove entries.
 */
#include "view3d/Matriz_objeto_3d.h"
#include "view3d/forms/Unit_form_posicion_objeto_3d.h"

#include "ui_Unit_form_posicion_objeto_3d.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(PosicionObjeto3D, FilasBotonesYFicheroDelModelo)
{
    // The process id keeps concurrent test runs out of each other's directory.
    const fs::path d = fs::temp_directory_path() / ("zarvo_posicion_" + std::to_string(::getpid()));
    fs::create_directories(d);
    const std::string modelo = (d / "tower.3di").string();
    TForm_Posicion_Objeto_3D vacio;
    vacio.Carga(modelo.c_str());
    // Without a placement file: one empty row under the header.
    EXPECT_EQ(vacio.Controles().StringGridTransf->rowCount(), 1);
    EXPECT_EQ(vacio.Controles().StringGridTransf->item(0, 0), nullptr);

    // Five lines give three rows: "v" and "h" produce none, while uppercase "TRANS" still takes a
    // row but gets an empty label.
    std::ofstream(modelo + ".matrix") << "v\nh\ntrans,10,0,0,0\nTRANS,1,2,3,4\nturn,0,0,1,1.5\n";
    TForm_Posicion_Objeto_3D f;
    f.Carga(modelo.c_str());
    QTableWidget* g = f.Controles().StringGridTransf;
    // Must be fatal, since item() returns null for a missing row and is dereferenced below.
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(0, 0)->text(), "Desplazamiento");
    EXPECT_EQ(g->item(1, 0)->text(), "");
    EXPECT_EQ(g->item(2, 0)->text(), "Giro");
    EXPECT_EQ(g->item(0, 1)->text(), "10");
    QTest::mouseClick(f.Controles().BotTranslacion, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 4);
    // The new entry goes last, at zero-based index 3.
    EXPECT_EQ(f.Colocacion().Transformacion(3).tipo, int(TTransformacionMat3D::Traslacion));
    g->setCurrentCell(0, 0);
    QTest::mouseClick(f.Controles().BotQuitar, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 3);
    // The unlabelled "TRANS" row has moved up from 1 to 0.
    EXPECT_EQ(g->item(0, 0)->text(), "");
    EXPECT_EQ(f.Colocacion().Num(), 3);
    fs::remove_all(d);
}

} // namespace
