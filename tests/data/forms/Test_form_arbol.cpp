// The data tree in the main form: command 126 docks and closes it with "Ver_Arbol",
// it follows the map's selection and the data changes, and its popup holds the
// selected element's commands.
#include "common/Track_visor_prueba.h"
#include "common/Form_prueba.h"

#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/view/Datos_ruvarovevov.h"
#include "base/Idioma_zarvogps.h"
#include "data/forms/Instala_data_forms.h"
#include "data/forms/Modelo_arbol_datos.h"
#include "data/forms/Unit_frame_arbol_datos.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <QMenu>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

namespace {

class FormArbol : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        Instala_Data_Forms();
        Instala_Mapas_Raster();
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    }
    TVolGPS& Nuevo_Track(const char* nombre) { return Track_En_Visor(*form_->Visor(), nombre); }
    TFrame_Arbol_Datos* Arbol() { return dynamic_cast<TFrame_Arbol_Datos*>(form_->Arbol_Datos()); }

    std::unique_ptr<TAForm_Pentaloc> form_;
};

TEST_F(FormArbol, ElComando126LoAbreYCierraYSigueSeleccionYCambios)
{
    TVolGPS& a = Nuevo_Track("/data/a.igc");
    form_->Ejecuta_Comanda(126, nullptr, 0);
    ASSERT_NE(Arbol(), nullptr);
    EXPECT_TRUE(ConfigGPS->Ver_Arbol.Valor());
    TModeloArbolDatos& m = Arbol()->Modelo();

    // A selection made on the map shows in the tree, its set expanded on the way.
    form_->Visor()->Pon_Objeto_Seleccionado(&a);
    ASSERT_NE(m.Busca_Nodo(&a), nullptr);
    EXPECT_EQ(Arbol()->TreeViewDatos()->currentIndex(), m.Indice(m.Busca_Nodo(&a)));

    // A track added and reported by the map frame gets its node.
    TVolGPS& b = Nuevo_Track("/data/b.igc");
    form_->Frame_2D->Callbacks.Datos_Cambiados(nullptr);
    EXPECT_NE(m.Busca_Nodo(&b), nullptr);

    // The popup holds the track's own commands, not the map's creation submenu.
    TElementoGPS* vuelo = form_->Abre_Archivo_o_URL(ZARVO_TESTDATA "/flights/tri.igc");
    ASSERT_NE(vuelo, nullptr);
    ASSERT_FALSE(form_->Visor()->Sin_Referencia());
    form_->Frame_2D->Callbacks.Datos_Cambiados(vuelo);
    Arbol()->Selecciona_Elemento(vuelo);
    Arbol()->TreeViewDatosContextPopup(QPoint(5, 5));
    EXPECT_EQ(form_->Visor()->Seleccionado, vuelo);
    ASSERT_NE(Arbol()->PopupMenuNew, nullptr);
    EXPECT_FALSE(Arbol()->PopupMenuNew->actions().isEmpty());
    const QString creacion = QString::fromUtf8(IdiomaWindows.Texto(42)) + "..";
    for (QAction* a : Arbol()->PopupMenuNew->actions()) EXPECT_NE(a->text(), creacion);
    Arbol()->PopupMenuNew->close();

    form_->Ejecuta_Comanda(126, nullptr, 0);
    EXPECT_EQ(form_->Arbol_Datos(), nullptr);
    EXPECT_FALSE(ConfigGPS->Ver_Arbol.Valor());
}

} // namespace
