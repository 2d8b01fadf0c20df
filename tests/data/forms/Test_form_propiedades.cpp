// The main form's property grid: the property commands dock it on the selection, it
// follows the selection and forgets a closed element; the viewer's request for an
// element's properties with a field opens that field's editor; the modal window
// shows the element with its buttons.
#include "common/Track_visor_prueba.h"
#include "app/mainwindow/Frame_propiedades_base.h"
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Unit_form_modal_frame.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/view/Datos_ruvarovevov.h"
#include "base/Idioma_zarvogps.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/forms/Elemento_prueba_propiedades.h"
#include "data/forms/Unit_frame_propiedades.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/raster/Mapa.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

namespace {

// Gives each test its own fully created main form. A fatal failure in SetUp skips the test body,
// so the tests can use form_ and its viewer without checking them again.
class FormPropiedades : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    }
    TVolGPS& Nuevo_Track(const char* nombre) { return Track_En_Visor(*form_->Visor(), nombre); }
    std::unique_ptr<TAForm_Pentaloc> form_;
};

TEST_F(FormPropiedades, CommandDocksTheGridThatFollowsTheSelection)
{
    TVolGPS& a = Nuevo_Track("/data/a.igc");
    TVolGPS& b = Nuevo_Track("/data/b.igc");
    form_->Visor()->Pon_Objeto_Seleccionado(&a);
    form_->Ejecuta_Comanda(751, nullptr, 0);
    TFramePropiedadesBase* f = form_->Frame_Propiedades_Abierto();
    ASSERT_NE(f, nullptr);
    EXPECT_NE(dynamic_cast<TFrame_Propiedades*>(f), nullptr);
    EXPECT_EQ(f->Elemento(), &a);
    form_->Visor()->Pon_Objeto_Seleccionado(&b);
    // The test selects on the viewer directly, so it raises the map frame's notice itself; the
    // grid is expected on b only after that.
    form_->Frame_2D->Callbacks.Seleccion_Cambiada();
    EXPECT_EQ(f->Elemento(), &b);
    form_->Ejecuta_Comanda(751, nullptr, 0);
    EXPECT_EQ(form_->Frame_Propiedades_Abierto(), f) << "the open grid is reused";
    form_->Visor()->Cierra_Elemento(&b);
    // The close is made on the viewer too, so the notice is again sent by hand, here with no
    // element named. The grid must then hold null, not b.
    form_->Frame_2D->Callbacks.Datos_Cambiados(nullptr);
    EXPECT_EQ(f->Elemento(), nullptr);
}

// Map properties act on the selected chart, else on the only chart open; with two
// charts and no chart selected they do nothing.
TEST(FormPropiedadesMapa, MapPropertiesShowTheSelectedOrTheOnlyChart)
{
    Instala_Mapas_Raster();
    TAForm_Pentaloc form;
    ASSERT_EQ(form.FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    TVisor_ZarvoGPS& v = *form.Visor();
    // Charts standing for files that exist, so that a later one does not replace them
    // as a new chart.
    const std::filesystem::path carpeta = std::filesystem::temp_directory_path() / ("zarvo_354_" + std::to_string(getpid()));
    std::filesystem::create_directories(carpeta);
    // Makes a chart one degree wide and high and adds it to the viewer's set. Longitude 1 covers 1
    // to 2 and longitude 2 covers 2 to 3, both from latitude 41 to 42, so the two charts meet only
    // at an edge. The checks inside are EXPECT because ASSERT returns without a value, which a
    // lambda returning the chart can't do.
    auto abre_chart = [&](const char* nombre, double lon) {
        const std::string fichero = (carpeta / nombre).string();
        // The temporary stream creates an empty file and closes it at the end of the statement, so
        // the file is there before the chart is added.
        std::ofstream(fichero) << "";
        auto* mapa = new TMapa(nullptr);
        TRectCoord r;
        r.p1.sistema = r.p2.sistema = Sistema_Grados;
        r.p1.x = lon;
        r.p1.y = 41;
        r.p2.x = lon + 1;
        r.p2.y = 42;
        r.valido = 1;
        EXPECT_TRUE(mapa->Calibra_Rectangulo(r, 400, 300, nullptr));
        mapa->generado = 0;
        mapa->fichero = fichero.c_str();
        DString error;
        bool falta = false;
        EXPECT_TRUE(v.Cjto_Charts->Anyade_Chart(mapa, 0, error, falta, nullptr)) << error.c_str();
        return mapa;
    };
    TMapa* a = abre_chart("a.imp", 1);
    form.Ejecuta_Comanda(354, nullptr, 0);
    ASSERT_NE(form.Frame_Propiedades_Abierto(), nullptr);
    EXPECT_EQ(form.Frame_Propiedades_Abierto()->Elemento(), a);
    // No chart had been selected, so the command fell back on the only one open and also made it
    // the selection.
    EXPECT_EQ(v.Seleccionado, a);

    TMapa* b = abre_chart("b.imp", 2);
    TVolGPS& t = Track_En_Visor(v, "/data/t.igc");
    v.Pon_Objeto_Seleccionado(&t);
    // The selected track is no chart and two are open, so the command has no single candidate and
    // must leave the selection alone.
    form.Ejecuta_Comanda(354, nullptr, 0);
    EXPECT_EQ(v.Seleccionado, &t) << "two charts and none selected: nothing to show";
    v.Pon_Objeto_Seleccionado(b);
    form.Ejecuta_Comanda(354, nullptr, 0);
    EXPECT_EQ(form.Frame_Propiedades_Abierto()->Elemento(), b);
    EXPECT_FALSE(form.Comanda_Pendiente(354));
    std::filesystem::remove_all(carpeta);
}

TEST_F(FormPropiedades, TheGridDockedBesideAnotherPanelComesToTheFront)
{
    TVolGPS& a = Nuevo_Track("/data/a.igc");
    auto* otro = new TFrameAlojado; // owned by its dock once placed
    // The other panel takes the left side first. The last check, that it is hidden, holds only if
    // the grid lands on the same side and comes up in front of it.
    form_->Pon_Frame(otro, Lado_Izquierda, "Other", false);
    form_->Visor()->Pon_Objeto_Seleccionado(&a);
    form_->Ejecuta_Comanda(751, nullptr, 0);
    TFramePropiedadesBase* f = form_->Frame_Propiedades_Abierto();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(form_->Gestor_Frames().Es_Frame_Visible(f));
    EXPECT_FALSE(form_->Gestor_Frames().Es_Frame_Visible(otro));
}

TEST_F(FormPropiedades, PropertiesWithAFieldOpenItsEditor)
{
    TBalizas& activas = *form_->Visor()->Balizas_Activas();
    auto* w = new TBaliza(&activas);
    w->nombre = "Alpha";
    activas.Anyadir_Baliza(w, -1, false);
    // 701 is the field whose editor must open. It proves to be the waypoint's name, since the
    // editor then holds Alpha.
    ASSERT_TRUE(form_->Frame_2D->Callbacks.Edita_Elemento(w, false, 701));
    auto* f = dynamic_cast<TFrame_Propiedades*>(form_->Frame_Propiedades_Abierto());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Elemento(), w);
    EXPECT_EQ(f->Editor_Abierto(), f->EditProp());
    EXPECT_EQ(f->EditProp()->text(), "Alpha");
}

TEST_F(FormPropiedades, ModalWindowShowsTheElementAndAcceptsWithOK)
{
    TElementoPrueba suelto(nullptr, "Beta");
    suelto.campos_ = {{701, {}}};
    suelto.editables_ = {701};
    bool visto = false;
    QTimer reloj;
    // The modal call further down runs its own event loop and doesn't return until the window
    // closes, so the checks and the click run from this timer, started beforehand.
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* f = d ? d->findChild<TFrame_Propiedades*>() : nullptr;
        // The window or its editor may not be up at this tick; the timer repeats every 20 ms and
        // tries again.
        if (!f || !f->Editor_Abierto()) return;
        visto = f->Elemento() == &suelto && f->Editor_Abierto() == f->EditProp();
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(IdiomaWindows.Texto(0))) b->click();
    });
    reloj.start(20);
    EXPECT_TRUE(Muestra_Propiedades_Modal(&suelto, form_->Visor(), true, "Element", 701));
    EXPECT_TRUE(visto);
}

} // namespace
