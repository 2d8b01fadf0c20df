// The main form's data lists panel: the list commands open it docked at the bottom
// and close it when it already shows that kind; the map frame's lists refresh
// refills it, or closes it once the listed track is gone.
#include "common/Track_visor_prueba.h"
#include "common/Form_prueba.h"

#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/mainwindow/Unit_frame_listas.h"
#include "app/view/Datos_ruvarovevov.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets its own form, built in SetUp and torn down with the global configuration, so no
// track or open panel carries over from one test to the next.
class FormListas : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        form_ = std::make_unique<TAForm_Pentaloc>();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    }
    void TearDown() override
    {
        // Reset by hand because the member's own destructor would run only after TearDown, when
        // the global configuration is already destroyed.
        form_.reset();
        Destruye_Config_Global();
    }
    TVolGPS& Nuevo_Track(const char* nombre) { return Track_En_Visor(*form_->Visor(), nombre); }
    // Dereferences the panel unchecked, so call it only while a list is open; the tests assert
    // Lista_Datos() first.
    int Filas() const { return form_->Lista_Datos()->Lista().Grid().rowCount(); }

    std::unique_ptr<TAForm_Pentaloc> form_;
};

TEST_F(FormListas, TheTrackListOpensClosesAndFollowsTheDocument)
{
    Nuevo_Track("/data/a.igc");
    TVolGPS& b = Nuevo_Track("/data/b.igc");
    form_->Ejecuta_Comanda(702, nullptr, 0);
    ASSERT_NE(form_->Lista_Datos(), nullptr);
    EXPECT_EQ(form_->Tipo_Lista_Panel, int(Tipo_Vec_Vuelos));
    EXPECT_EQ(Filas(), 2);

    Nuevo_Track("/data/c.igc");
    // Invoked directly, standing in for the map frame: the third track takes the count from 2 to
    // 3.
    form_->Frame_2D->Callbacks.Listas();
    EXPECT_EQ(Filas(), 3);
    form_->Visor()->Pon_Objeto_Seleccionado(&b);
    form_->Frame_2D->Callbacks.Seleccion_Cambiada();
    // Rows count from 0 in opening order, so b, opened second, is row 1.
    EXPECT_EQ(form_->Lista_Datos()->Lista().Fila_Actual(), 1);

    form_->Ejecuta_Comanda(702, nullptr, 0);
    EXPECT_EQ(form_->Lista_Datos(), nullptr);
    // With the panel closed the kind is -1, not the last one shown.
    EXPECT_EQ(form_->Tipo_Lista_Panel, -1);
}

TEST_F(FormListas, ThePointListClosesWhenItsTrackIsClosed)
{
    TVolGPS& a = Nuevo_Track("/data/a.igc");
    // Selected before the command, since 784 is given no track of its own.
    form_->Visor()->Pon_Objeto_Seleccionado(&a);
    form_->Ejecuta_Comanda(784, nullptr, 0);
    ASSERT_NE(form_->Lista_Datos(), nullptr);
    EXPECT_EQ(form_->Lista_Datos()->Tipo, int(Tipo_Track));
    EXPECT_EQ(Filas(), 1);
    form_->Visor()->Cierra_Elemento(&a);
    form_->Frame_2D->Callbacks.Listas();
    EXPECT_EQ(form_->Lista_Datos(), nullptr);
}

} // namespace
