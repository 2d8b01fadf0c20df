// The main form's options command (501) around the dialog that the settings forms
// install, and going to a coordinate (140) through the coordinate prompt.
#include "common/Form_prueba.h"

#include "app/mainwindow/Dialogos_opciones.h"
#include "app/mainwindow/Pide_coordenada.h"
#include "app/mainwindow/Teclas_mapa.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_server.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Punt_coords.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/ui/Teclas_virtuales.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QToolBar>

#include <cmath>
#include <memory>
#include <string>

namespace {

// What the installed options dialog does while it is "open": the settings it
// changes and whether it reports changed toolbars.
struct TDialogoFalso {
    int abierto = 0;
    int datum = -1;
    int idioma = -1;
    bool barras = false;
    TFramesOpciones frames;
};
TDialogoFalso falso;

bool Opciones_Falsas(QWidget*, TDatos_ZarvoGPS*, const TFramesOpciones& frames)
{
    ++falso.abierto;
    falso.frames = frames;
    if (falso.datum >= 0) Config_Base().Datum = falso.datum;
    if (falso.idioma >= 0) Config_Base().num_idioma = falso.idioma;
    return falso.barras;
}

class FormOpcionesPrograma : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        falso = {};
        Config_Base().Datum = 0;
        Config_Base().num_idioma = 0;
        Instala_Dialogo_Opciones(Opciones_Falsas);
    }
    void TearDown() override
    {
        Instala_Dialogo_Opciones(nullptr);
        Instala_Dialogo_Coordenadas(nullptr);
        Config_Base().Datum = 0;
        Config_Base().num_idioma = 0;
        form_.reset();
        Destruye_Config_Global();
    }
    TVisor_ZarvoGPS& V() { return *form_->Visor(); }
    // A track of two points on the working datum, for the datum change to move.
    TPuntoCoord Primer_Punto_Track()
    {
        return V().Vuelos.Vuelo(0).Punto(0).Posicion;
    }
    void Nuevo_Track()
    {
        auto* t = new TVolGPS(&V().Vuelos);
        for (int i = 0; i < 2; i++) {
            auto* p = new TPuntVol(t);
            p->Posicion = TPuntoCoord(2.0 + i * 0.01, 41.0);
            t->Anyadir_Punto(p, -1, false);
        }
        t->Sin_Hora = true;
        V().Vuelos.Anyadir(t, -1);
    }
    std::unique_ptr<TAForm_Pentaloc> form_;
};

TEST_F(FormOpcionesPrograma, TheCommandOpensTheDialogAndAppliesOnlyWhatChanged)
{
    Nuevo_Track();
    const TPuntoCoord antes = Primer_Punto_Track();
    form_->Recrea_Barras();
    QAction* marca_barra = form_->ToolBarConfigurable->addAction("mark");
    form_->PopupBarraSeleccionar->setText("mark");

    // Nothing changed: no datum change, the texts and bars stay as they are.
    form_->Ejecuta_Comanda(501, "", 0);
    EXPECT_EQ(falso.abierto, 1);
    EXPECT_EQ(Primer_Punto_Track().longitud, antes.longitud);
    EXPECT_EQ(form_->PopupBarraSeleccionar->text().toStdString(), "mark");
    EXPECT_TRUE(form_->ToolBarConfigurable->actions().contains(marca_barra));

    // A new datum moves the data, a new language puts the texts again, reported
    // toolbar changes rebuild the bars.
    falso.datum = 1;
    falso.idioma = 1;
    falso.barras = true;
    form_->Ejecuta_Comanda(501, "", 0);
    EXPECT_EQ(falso.abierto, 2);
    const TPuntoCoord despues = Primer_Punto_Track();
    EXPECT_TRUE(despues.longitud != antes.longitud || despues.latitud != antes.latitud) << "the data took the datum change";
    EXPECT_EQ(form_->PopupBarraSeleccionar->text().toStdString(), IdiomaOpciones.Texto(26));
    EXPECT_FALSE(form_->ToolBarConfigurable->actions().contains(marca_barra)) << "the bars were rebuilt";

    // 655 opens the same dialog and only repaints: a language change puts no texts.
    form_->PopupBarraSeleccionar->setText("mark");
    falso.idioma = 0;
    form_->Ejecuta_Comanda(655, "", 0);
    EXPECT_EQ(falso.abierto, 3);
    EXPECT_EQ(form_->PopupBarraSeleccionar->text().toStdString(), "mark");
}

TEST_F(FormOpcionesPrograma, TheDialogIsHandedTheOpen3DAndGraphsFrames)
{
    using F = TAForm_Pentaloc;
    form_->Ejecuta_Comanda(501, "", 0);
    EXPECT_EQ(falso.frames.frame_3d, nullptr);
    EXPECT_EQ(falso.frames.graficas, nullptr);
    TFrameAlojado vista_3d, graficas;
    form_->Frames_Laterales[F::Frame_3D] = &vista_3d;
    form_->Frames_Laterales[F::Frame_Graficas] = &graficas;
    form_->Ejecuta_Comanda(501, "", 0);
    EXPECT_EQ(falso.frames.frame_3d, &vista_3d);
    EXPECT_EQ(falso.frames.graficas, &graficas);
    form_->Frames_Laterales[F::Frame_3D] = form_->Frames_Laterales[F::Frame_Graficas] = nullptr;
}

TEST_F(FormOpcionesPrograma, WithoutAnInstalledDialogTheCommandChangesNothing)
{
    Instala_Dialogo_Opciones(nullptr);
    form_->PopupBarraSeleccionar->setText("mark");
    form_->Ejecuta_Comanda(501, "", 0);
    EXPECT_EQ(form_->PopupBarraSeleccionar->text().toStdString(), "mark");
}

TEST_F(FormOpcionesPrograma, TheServerWindowIsMadeOnceAndShown)
{
    form_->Ejecuta_Comanda(558, "", 0);
    TForm_Server* ventana = form_->Form_Server;
    ASSERT_TRUE(ventana);
    EXPECT_TRUE(ventana->isVisible());
    ventana->hide();
    form_->Ejecuta_Comanda(558, "", 0);
    EXPECT_EQ(form_->Form_Server, ventana);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_FALSE(ventana->LabelEstado->text().isEmpty());
}

// The shipped keys: Ctrl+Q is the exit command, a main-menu shortcut, which the
// key runs through the menu's entry.
TEST_F(FormOpcionesPrograma, CtrlQRunsTheExitCommandOfTheMainMenu)
{
    int id = -1;
    DString parametro;
    ASSERT_TRUE(Comanda_De_Tecla(ui::Mod_Ctrl + 'Q', id, parametro));
    EXPECT_EQ(id, 506);
    ASSERT_TRUE(En_Menu_Principal(506));
    ConfigGPS->Mostrar_Aviso_Cerrar = false;
    form_->Recrea_Barras();
    form_->show();
    form_->FormKeyUp('Q', Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form_->isVisible()) << "the form closed";
}

// The coordinate prompt of 140: notes its start and title and answers with a place.
struct TPeticionNotada {
    int llamadas = 0;
    bool ok = true;
    TPuntoCoord inicio, destino;
    std::string titulo;
};
TPeticionNotada peticion;

class TDialogoCoordsFalso : public TDialogoCoordenadas {
public:
    bool Ejecuta(TPuntoCoord& punto, const TPeticionCoordenada& p) override
    {
        ++peticion.llamadas;
        peticion.inicio = punto;
        peticion.titulo = p.titulo ? p.titulo : "";
        if (peticion.ok) punto = peticion.destino;
        return peticion.ok;
    }
};

TEST_F(FormOpcionesPrograma, GoToACoordinateStartsAtTheViewCentreAndCentresThere)
{
    Instala_Dialogo_Coordenadas([]() -> TDialogoCoordenadas* { return new TDialogoCoordsFalso; });
    // A track over the blank chart the program opens under it gives the view its projection.
    Instala_Mapas_Raster();
    V().Cjto_Charts.reset(Fabrica_Mapas_Raster().Crea_Cjto_Charts(nullptr));
    V().Abre_Archivo(TStringNomFitx(ZARVO_TESTDATA "/flights/tri.igc"), false, nullptr, nullptr, nullptr);
    ASSERT_FALSE(V().Sin_Referencia());
    TPuntoCoord centro;
    double escala = 0;
    ASSERT_TRUE(V().IDC_Vista->Retorna_Centro(centro, escala));

    peticion = {};
    peticion.ok = false;
    peticion.destino = TPuntoCoord(centro.longitud + 0.05f, centro.latitud - 0.03f);
    form_->Ejecuta_Comanda(140, "", 0);
    ASSERT_EQ(peticion.llamadas, 1);
    EXPECT_EQ(peticion.titulo, IdiomaMenu.Texto(157));
    EXPECT_NEAR(peticion.inicio.longitud, centro.longitud, 1e-6);
    EXPECT_NEAR(peticion.inicio.latitud, centro.latitud, 1e-6);
    TPuntoCoord tras_cancelar;
    V().IDC_Vista->Retorna_Centro(tras_cancelar, escala);
    EXPECT_NEAR(tras_cancelar.longitud, centro.longitud, 1e-6) << "Cancel keeps the view";

    peticion.ok = true;
    form_->Ejecuta_Comanda(140, "", 0);
    TPuntoCoord nuevo;
    ASSERT_TRUE(V().IDC_Vista->Retorna_Centro(nuevo, escala));
    // Centred to within a pixel of the view (about 550 m here).
    EXPECT_NEAR(nuevo.longitud, peticion.destino.longitud, 0.008);
    EXPECT_NEAR(nuevo.latitud, peticion.destino.latitud, 0.005);
}

} // namespace
