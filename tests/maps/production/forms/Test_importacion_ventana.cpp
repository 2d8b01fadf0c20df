// The import command's choice of files: the dialog starts in the folder and on the
// filter of the last choice that the import took, and a refused choice stores
// nothing.
#include "common/Main_forms_prueba.h"

#include "app/settings/Config.h"
#include "maps/production/forms/Importacion_ventana.h"

#include <QFileDialog>
#include <QLineEdit>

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
