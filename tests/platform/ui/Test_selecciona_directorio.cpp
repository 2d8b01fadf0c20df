#include "platform/ui/Aplicacion_prueba.h"
#include "platform/ui/Selecciona_directorio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

namespace {

TEST(SeleccionaDirectorio, TituloInicioCallbackYCancelar)
{
    App_Prueba();
    QTemporaryDir raiz;
    QDir(raiz.path()).mkdir("sub");
    const std::string sub = (raiz.path() + "/sub").toStdString();
    std::vector<std::string> vistos;
    int valor = 7;
    QFileDialog dialogo;
    ui::Prepara_Dialogo_Directorio(
        dialogo, "Elige", "", raiz.path().toStdString(),
        [&](void* v, const std::string& carpeta) {
            EXPECT_EQ(v, &valor);
            vistos.push_back(carpeta);
        },
        &valor);
    EXPECT_EQ(dialogo.windowTitle().toStdString(), "Elige");
    EXPECT_EQ(dialogo.directory().absolutePath(), raiz.path()) << "no folder: starts at the root";
    Q_EMIT dialogo.currentChanged(QString::fromStdString(sub));
    EXPECT_EQ(vistos, std::vector<std::string>{sub});

    // Cancelled: false, the folder unchanged.
    std::string carpeta = sub;
    ui::Pon_Respuesta_Directorio([](QFileDialog&) { return false; });
    EXPECT_FALSE(ui::Selecciona_Directorio(nullptr, "t", carpeta));
    ui::Pon_Respuesta_Directorio({});
    EXPECT_EQ(carpeta, sub);
}

} // namespace
