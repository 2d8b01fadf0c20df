// The main form's conversion of map files (324): the charts chosen in the file
// dialog go to the format chosen among the radio buttons; the map search of a
// rectangle selection opens the indexed chart that holds it, its map list the chart
// chosen there; an image opens for calibration (306). Offscreen.
#include "common/Calibracion_prueba.h"
#include "common/Form_prueba.h"

#include "app/mainwindow/Formularios_mapas.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "drawing/Idc_zarvogps.h"
#include "coords/Punto_grados.h"
#include "exchange/forms/Intercambio_forms.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/raster/Mapa.h"
#include "maps/vector/Instala_mapas_vectoriales.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path Ozi = ZARVO_SOURCE_DIR "/tests/maps/raster/data/ozi";

class FormMapasRaster : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        Instala_Mapas_Raster();
        dir = fs::temp_directory_path() / ("zarvo_conversion_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(Ozi / "cuatro_utm31.png", dir / "cuatro_utm31.png");
        for (const char* n : {"a.map", "b.map"}) fs::copy_file(Ozi / "cuatro_utm31.map", dir / n);
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        Instala_Exchange_Forms();
    }
    void TearDown() override
    {
        Instala_Servicio_Intercambio(nullptr);
        form_.reset();
        Destruye_Config_Global();
        fs::remove_all(dir);
    }

    // Chooses both charts in the file dialog, then the radio button (-1 cancels that
    // question); with con_mensaje the message box that follows is closed, its text
    // kept. No answer is left waiting for a later test's dialogs.
    void Responde(int formato, bool con_mensaje)
    {
        Al_Abrirse_Modal([this, formato, con_mensaje](QWidget* w) {
            auto* dialogo = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialogo, nullptr);
            filtros = dialogo->nameFilters();
            dialogo->setDirectory(QString::fromStdString(dir.string()));
            for (QAbstractItemView* vista : dialogo->findChildren<QAbstractItemView*>()) vista->clearSelection();
            dialogo->findChild<QLineEdit*>("fileNameEdit")->setText("\"a.map\" \"b.map\"");
            Al_Abrirse_Modal([this, formato, con_mensaje](QWidget* radios) {
                if (formato < 0) return static_cast<QDialog*>(radios)->reject();
                radios->findChildren<QRadioButton*>().at(formato)->click();
                if (con_mensaje) Cierra_Mensaje();
                static_cast<QDialog*>(radios)->accept();
            });
            static_cast<QDialog*>(dialogo)->accept();
        });
    }

    // Closes the next message box, waiting past the wait window that may come first.
    void Cierra_Mensaje()
    {
        Al_Abrirse_Modal([this](QWidget* w) {
            auto* m = qobject_cast<QMessageBox*>(w);
            if (!m) return Cierra_Mensaje();
            mensaje = m->text();
            m->accept();
        });
    }

    fs::path dir;
    QStringList filtros;
    QString mensaje;
    std::unique_ptr<TAForm_Pentaloc> form_;
};

TEST_F(FormMapasRaster, ChosenChartsAreConvertedIntoTheChosenFormat)
{
    struct Caso {
        int formato;
        bool rmap;
        const char* mensaje;
    };
    for (const Caso& c : {Caso{-1, false, ""}, Caso{1, false, "ECW images are not available"}, Caso{0, true, ""}}) {
        mensaje.clear();
        Responde(c.formato, *c.mensaje != 0);
        form_->Ejecuta_Comanda(324, nullptr, 0);
        EXPECT_EQ(fs::exists(dir / "a.rmap"), c.rmap) << c.formato;
        EXPECT_EQ(fs::exists(dir / "b.rmap"), c.rmap) << c.formato;
        EXPECT_EQ(mensaje.section(':', 0, 0).toStdString(), c.mensaje);
        EXPECT_FALSE(fs::exists(dir / "a.ecw"));
    }
    // The dialog offers the map calibrations and images, all of them first.
    ASSERT_FALSE(filtros.isEmpty());
    EXPECT_TRUE(filtros.front().contains("*.imp", Qt::CaseInsensitive) &&
                filtros.front().contains("*.map", Qt::CaseInsensitive) &&
                filtros.front().contains("*.rmap", Qt::CaseInsensitive))
        << filtros.front().toStdString();
}

TEST_F(FormMapasRaster, TheMapSearchOfARectangleOpensTheIndexedChartHoldingIt)
{
    TVisor_ZarvoGPS& v = *form_->Visor();
    const TStringNomFitx mapa((dir / "a.map").c_str());
    v.Indice_Mapas->Anyade_Fichero(mapa.c_str());
    ASSERT_EQ(v.Indice_Mapas->Num_Mapas(), 1);
    auto rect = [](double lon1, double lat1, double lon2, double lat2) {
        TRectCoord r;
        TPuntoCoord a, b;
        a.Set_Grados(TPuntoGrados(lon1, lat1));
        b.Set_Grados(TPuntoGrados(lon2, lat2));
        r.Anyadir_Punto(a, 0, false);
        r.Anyadir_Punto(b, 0, false);
        return r;
    };
    QAction* item = form_->Frame_2D->PopupSelectBuscarMapaRect;
    ASSERT_TRUE(item->isEnabled());
    // A rectangle beyond the chart opens nothing; one inside it opens the chart.
    v.Rect_Seleccion = rect(2.3, 41.39, 2.31, 41.40);
    item->trigger();
    EXPECT_FALSE(v.Cjto_Charts->Hay_Charts());
    v.Rect_Seleccion = rect(2.18, 41.38, 2.19, 41.39);
    item->trigger();
    ASSERT_TRUE(v.Cjto_Charts->Hay_Charts());
    EXPECT_STREQ(v.Cjto_Charts->Retorna_Ultimo_Chart()->fichero.c_str(), mapa.c_str());

    // The list of the rectangle's maps gets its corners; the map chosen there opens,
    // none when the list is cancelled.
    const TFormulariosMapas antes = Formularios_Mapas();
    TFormulariosMapas f = antes;
    TPuntoGrados sur_oeste, nor_este;
    const TStringNomFitx* elegido = nullptr;
    f.Lista_Mapas_Zona = [&](const TPuntoCoord& a, const TPuntoCoord& b, TVisor_ZarvoGPS&, TStringNomFitx& fichero) {
        a.Get_Grados(sur_oeste);
        b.Get_Grados(nor_este);
        if (elegido) fichero = *elegido;
        return elegido != nullptr;
    };
    Instala_Formularios_Mapas(f);
    QAction* lista = form_->Frame_2D->PupupSelectBuscarMapaRectLista;
    ASSERT_TRUE(lista->isEnabled());
    const TStringNomFitx otro((dir / "b.map").c_str());
    v.Rect_Seleccion = rect(2.3, 41.39, 2.31, 41.40);
    lista->trigger();
    EXPECT_STREQ(v.Cjto_Charts->Retorna_Ultimo_Chart()->fichero.c_str(), mapa.c_str());
    EXPECT_NEAR(sur_oeste.x, 2.3, 1e-5);
    EXPECT_NEAR(nor_este.y, 41.40, 1e-5);
    elegido = &otro;
    lista->trigger();
    Instala_Formularios_Mapas(antes);
    EXPECT_STREQ(v.Cjto_Charts->Retorna_Ultimo_Chart()->fichero.c_str(), otro.c_str());
}

// 314: a new vector map under the parameter's name keeps the view that shows a
// chart where it was; a cancelled name dialog makes none.
TEST_F(FormMapasRaster, ANewVectorMapTakesItsNameAndKeepsTheView)
{
    Instala_Mapas_Vectoriales();
    TVisor_ZarvoGPS& v = *form_->Visor();
    TStringNomFitx mapa((dir / "a.map").c_str());
    ASSERT_TRUE(v.Abre_Mapa(mapa, 1, false, nullptr));
    TPuntoCoord centro, despues;
    double escala = 0, escala_despues = 0;
    v.IDC_Vista->Retorna_Centro(centro, escala);
    const int antes = v.Cjto_Charts->Num();
    Al_Abrirse_Modal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    form_->Ejecuta_Comanda(314, nullptr, 0);
    EXPECT_EQ(v.Cjto_Charts->Num(), antes);
    const std::string nombre = (dir / "nuevo.zna").string();
    form_->Ejecuta_Comanda(314, nombre.c_str(), 0);
    ASSERT_EQ(v.Cjto_Charts->Num(), antes + 1);
    EXPECT_EQ(std::string(v.Cjto_Charts->Retorna_Ultimo_Chart()->fichero.c_str()), nombre);
    EXPECT_NE(v.Cjto_Charts->Retorna_Ultimo_Chart()->Retorna_Mapa_Vectorial(), nullptr);
    v.IDC_Vista->Retorna_Centro(despues, escala_despues);
    // Within the pixel the view's centre falls on.
    EXPECT_LE(despues.Distancia(centro, 1), 1.5 * v.IDC_Vista->Retorna_Metros_Pixel());
    EXPECT_NEAR(escala_despues, escala, escala * 1e-6);
}

// 306: over an emptied document the image opens as the one chart and the
// calibration frame docks on it. A calibrated map keeps its points; a bare image
// starts in the default projection (the automatic one when that text is not valid)
// with no point in use; an unreadable image is told and leaves no chart.
TEST_F(FormMapasRaster, AnImageOpensAloneAsTheChartOfANewCalibration)
{
    TVisor_ZarvoGPS& v = *form_->Visor();
    std::ofstream(dir / "roto.png") << "no image";
    TCalibracionPrueba calibracion;
    TInterfazMapa*& calibrado = calibracion.chart_;
    struct Caso {
        const char* fichero;
        const char* proyeccion;
        int tipo;      // of the chart's projection; -1: no chart
        bool puntos;   // its calibration points in use
    };
    for (const Caso& c : {Caso{"cuatro_utm31.png", "0,UTM,30,N", 0, false}, Caso{"cuatro_utm31.png", "nada", 19, false},
                          Caso{"a.map", "nada", 0, true}, Caso{"roto.png", "0,UTM,30,N", -1, false}}) {
        TStringNomFitx otro((dir / "b.map").c_str());
        ASSERT_TRUE(v.Abre_Mapa(otro, 1, false, nullptr)) << c.fichero;
        ConfigGPS->Default_Projection = c.proyeccion;
        calibrado = nullptr;
        mensaje.clear();
        if (c.tipo < 0) Cierra_Mensaje();
        const std::string nombre = (dir / c.fichero).string();
        form_->Ejecuta_Comanda(306, nombre.c_str(), 0);
        if (c.tipo < 0) {
            EXPECT_TRUE(mensaje.contains("roto.png")) << mensaje.toStdString();
            EXPECT_TRUE(v.Cjto_Charts->Solo_Chart_Nuevo());
            EXPECT_EQ(calibrado, nullptr);
            EXPECT_EQ(form_->Frames_Laterales[TAForm_Pentaloc::Frame_Calibrar_Inferior], nullptr);
            continue;
        }
        ASSERT_EQ(v.Cjto_Charts->Num(), 1) << c.fichero;
        TInterfazMapa* chart = v.Cjto_Charts->Retorna_Ultimo_Chart();
        EXPECT_EQ(calibrado, chart) << c.fichero;
        EXPECT_NE(form_->Frames_Laterales[TAForm_Pentaloc::Frame_Calibrar_Inferior], nullptr);
        EXPECT_TRUE(TStringNomFitx(chart->Fichero_Imagen().c_str()).Es_Extension("png")) << c.fichero;
        TProyeccion p;
        ASSERT_TRUE(chart->Retorna_Proyeccion(p));
        EXPECT_EQ(p.Retorna_Tipo(), c.tipo) << c.fichero << " " << c.proyeccion;
        auto* mapa = dynamic_cast<TMapa*>(chart);
        ASSERT_NE(mapa, nullptr);
        int en_uso = 0;
        for (int i = mapa->puntos.Primero(); i < mapa->puntos.Num(); i++) en_uso += mapa->puntos[i].habilitado;
        EXPECT_EQ(en_uso > 0, c.puntos) << c.fichero;
        // The next image first closes this calibration, quietly here.
        pentaloc::Posta_Mensaje(form_.get(), pentaloc::Msg_Cierra_Calibracion, 0, 0);
        QCoreApplication::processEvents();
    }
    // With a calibration open the question to leave it comes first: No keeps it and
    // its chart.
    form_->Ejecuta_Comanda(306, (dir / "cuatro_utm31.png").c_str(), 0);
    TInterfazMapa* abierto = v.Cjto_Charts->Retorna_Ultimo_Chart();
    Al_Abrirse_Modal([](QWidget* w) { Boton_Con_Texto(w, "No")->click(); });
    form_->Ejecuta_Comanda(306, (dir / "a.map").c_str(), 0);
    EXPECT_EQ(v.Cjto_Charts->Retorna_Ultimo_Chart(), abierto);
    EXPECT_NE(form_->Frames_Laterales[TAForm_Pentaloc::Frame_Calibrar_Inferior], nullptr);
}

} // namespace

// 339: the folder of the map frames is chosen below the map folders; each folder
// picked is stored at once, OK keeps the last one and Cancel goes back.
TEST_F(FormMapasRaster, TheMapFramesFolderIsChosenBelowTheMapFolders)
{
    for (const char* sub : {"norte", "sur"}) fs::create_directories(dir / sub);
    ConfigGPS->Dir_Mapas.Vacia();
    ConfigGPS->Dir_Mapas.Anyadir(DString(dir.c_str()));
    for (const bool acepta : {false, true}) {
        ConfigGPS->Dir_Mapas_Marcos = (dir / "norte").c_str();
        std::string vista_durante;
        Al_Abrirse_Modal([&](QWidget* w) {
            auto* arbol = w->findChild<QTreeWidget*>("TreeViewCarpetas");
            ASSERT_NE(arbol, nullptr);
            QTreeWidgetItem* raiz = arbol->topLevelItem(0);
            for (int i = 0; i < raiz->childCount(); i++)
                if (raiz->child(i)->text(0) == "sur") arbol->setCurrentItem(raiz->child(i));
            vista_durante = ConfigGPS->Dir_Mapas_Marcos.c_str();
            acepta ? static_cast<QDialog*>(w)->accept() : static_cast<QDialog*>(w)->reject();
        });
        form_->Ejecuta_Comanda(339, nullptr, 0);
        EXPECT_EQ(vista_durante, (dir / "sur").string()) << acepta;
        EXPECT_EQ(std::string(ConfigGPS->Dir_Mapas_Marcos.c_str()), (dir / (acepta ? "sur" : "norte")).string());
    }
}
