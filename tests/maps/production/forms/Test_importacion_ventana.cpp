// The import command's choice of files: the dialog starts in the folder and on the
// filter of the last choice that the import took, and a refused choice stores
// nothing. A picture the import cannot georeference is offered to calibrate by hand.
// The TeleAtlas job without a job file runs on the country folder picked.
#include "common/Main_forms_prueba.h"

#include "common/Calibracion_prueba.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "maps/production/forms/Importacion_ventana.h"
#include "maps/production/forms/Instala_produccion_forms.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/ui/Selecciona_directorio.h"

#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    return Ejecuta_Suite_Forms(argc, argv, "production_forms", nullptr);
}

namespace {

struct TEstadoDialogo {
    QString carpeta, filtro;
    QStringList filtros;
};

// Answers the next file dialog with the names typed in its name field in that
// folder under the filter of that index, keeping where it started.
void Responde(TEstadoDialogo& estado, const QString& nombres, int filtro, const QString& carpeta = {})
{
    Al_Abrirse_Modal([&estado, nombres, filtro, carpeta](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        if (!d) return;
        estado = {d->directory().absolutePath(), d->selectedNameFilter(), d->nameFilters()};
        if (filtro >= 0 && filtro < estado.filtros.size()) d->selectNameFilter(estado.filtros[filtro]);
        if (!carpeta.isEmpty()) d->setDirectory(carpeta);
        d->findChild<QLineEdit*>("fileNameEdit")->setText(nombres);
        static_cast<QDialog*>(d)->accept();
    });
}

} // namespace

TEST(EligeFicherosImportar, LaCarpetaYElFiltroElegidosSonElProximoInicio)
{
    const auto raiz = std::filesystem::temp_directory_path() / ("zarvo_importa_" + std::to_string(::getpid()));
    const auto otra = raiz / "otra";
    std::filesystem::create_directories(otra);
    for (const char* f : {"x.tif", "x.tfw", "y.jpg"}) std::ofstream(raiz / f) << "x";
    const QString carpeta = QString::fromStdString(raiz.string());
    ConfigGPS->Mostrar_Aviso_Importar_Mapas = false;

    // Images, shapefiles, MapInfo files: each entry chosen is the next start.
    for (int filtro : {0, 2, 4}) {
        ConfigGPS->Mapas_Import = otra.c_str();
        TEstadoDialogo estado;
        Vector<DString> ficheros(4, 4);
        Responde(estado, "\"x.tif\"", filtro, carpeta);
        ASSERT_TRUE(Elige_Ficheros_Importar(ficheros));
        ASSERT_EQ(estado.filtros.size(), 5);
        EXPECT_EQ(estado.carpeta.toStdString(), otra.string());
        EXPECT_EQ(ficheros.Num(), 1);
        Vector<DString> otra_vez(4, 4);
        Responde(estado, "\"y.jpg\"", -1);
        ASSERT_TRUE(Elige_Ficheros_Importar(otra_vez));
        EXPECT_EQ(estado.carpeta.toStdString(), raiz.string()) << filtro;
        EXPECT_EQ(estado.filtro, estado.filtros[filtro]) << filtro;
    }
    const int elegido = ConfigGPS->Importing_Default_Type;

    // Refused choices (a world file with its image, two kinds of files), made in
    // another folder and filter, store nothing.
    for (const char* nombres : {"\"x.tif\" \"x.tfw\"", "\"x.tif\" \"y.jpg\""}) {
        ConfigGPS->Mapas_Import = otra.c_str();
        TEstadoDialogo estado;
        Vector<DString> rechazados(4, 4);
        Responde(estado, nombres, 1, carpeta);
        ASSERT_TRUE(Elige_Ficheros_Importar(rechazados)) << nombres;
        EXPECT_EQ(rechazados.Num(), 2);
        EXPECT_EQ(std::string(ConfigGPS->Mapas_Import.c_str()), otra.string()) << nombres;
        EXPECT_EQ(int(ConfigGPS->Importing_Default_Type), elegido) << nombres;
    }
    std::filesystem::remove_all(raiz);
}

// Opening a picture without georeference: the error, then the question; Yes opens
// the picture alone for calibration once the import's dialogs are gone, No leaves
// the document as it was.
TEST(CalibracionManual, UnaImagenSinGeorreferenciaSeCalibraAMano)
{
    const auto dir = std::filesystem::temp_directory_path() / ("zarvo_a_mano_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "sola.png").string();
    QImage(40, 30, QImage::Format_RGB32).save(QString::fromStdString(png));
    Instala_Mapas_Raster();
    auto form = std::make_unique<TAForm_Pentaloc>();
    ASSERT_EQ(form->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    Instala_Produccion_Forms();
    TCalibracionPrueba calibracion;
    TInterfazMapa*& calibrado = calibracion.chart_;
    TVisor_ZarvoGPS& v = *form->Visor();
    for (const bool si : {false, true}) {
        QString error, pregunta;
        Al_Abrirse_Modal([&](QWidget* w) {
            error = static_cast<QMessageBox*>(w)->text();
            static_cast<QDialog*>(w)->accept();
            Al_Abrirse_Modal([&](QWidget* q) {
                pregunta = static_cast<QMessageBox*>(q)->text();
                Boton_Con_Texto(q, si ? "Yes" : "No")->click();
            });
        });
        TStringNomFitx nombre(png.c_str());
        EXPECT_EQ(v.Abre_Mapa(nombre, 1, true, nullptr), nullptr);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(pregunta.toStdString(), IdiomaMapas.Texto(135));
        // The calibration waits for the import to end.
        EXPECT_EQ(calibrado, nullptr);
        QCoreApplication::processEvents();
        if (!si) {
            EXPECT_EQ(calibrado, nullptr);
            EXPECT_TRUE(v.Cjto_Charts->Solo_Chart_Nuevo());
            continue;
        }
        ASSERT_NE(calibrado, nullptr);
        EXPECT_EQ(v.Cjto_Charts->Retorna_Ultimo_Chart(), calibrado);
        EXPECT_EQ(std::string(calibrado->Fichero_Imagen().c_str()), png);
    }
    form.reset();
    std::filesystem::remove_all(dir);
}

// 553 without a job: the folder picked (starting at the last one) is kept and the
// job runs on it, which takes job files only and says so; Cancel runs nothing.
TEST(FabricaTeleAtlas, SinTrabajoCorreSobreLaCarpetaElegida)
{
    const auto dir = std::filesystem::temp_directory_path() / ("zarvo_pais_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "pais");
    auto form = std::make_unique<TAForm_Pentaloc>();
    ASSERT_EQ(form->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    Instala_Produccion_Forms();
    for (const bool acepta : {false, true}) {
        ConfigGPS->CarpetaTA = dir.c_str();
        QString inicio, titulo, mensaje;
        ui::Pon_Respuesta_Directorio([&](QFileDialog& d) {
            inicio = d.directory().absolutePath();
            titulo = d.windowTitle();
            d.selectFile(QString::fromStdString((dir / "pais").string()));
            return acepta;
        });
        if (acepta)
            Al_Abrirse_Modal([&](QWidget* w) {
                mensaje = static_cast<QMessageBox*>(w)->text();
                static_cast<QDialog*>(w)->accept();
            });
        form->Ejecuta_Comanda(553, nullptr, 0);
        ui::Pon_Respuesta_Directorio({});
        EXPECT_EQ(inicio.toStdString(), dir.string());
        EXPECT_EQ(titulo.toStdString(), "Seleccionar carpeta del PAIS");
        EXPECT_EQ(std::string(ConfigGPS->CarpetaTA.c_str()), (acepta ? dir / "pais" : dir).string());
        EXPECT_EQ(mensaje.toStdString(), acepta ? "Solo archivos ta_creator!" : "");
    }
    form.reset();
    std::filesystem::remove_all(dir);
}
