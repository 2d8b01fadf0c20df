// What the settings forms install into the main window: command 501 opens the full
// options dialog over the form, and the first-start language question is the
// language dialog; the folders page's file-type button registers the nine types.
#include "common/Form_prueba.h"

#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/forms/Frames_opciones_carpetas_video.h"
#include "app/settings/forms/Instala_settings_forms.h"
#include "app/settings/forms/Unit_form_opciones.h"
#include "app/settings/forms/Unit_form_seleccion_idioma.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

TEST(InstalaOpciones, Command501OpensTheFullDialogOverTheForm)
{
    Prepara_Form_Prueba();
    // Installed before the form is created, so the command run below finds the options dialog in
    // place.
    Instala_Settings_Forms();
    TAForm_Pentaloc form;
    ASSERT_EQ(form.FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    std::string arbol;
    QWidget* dueno = nullptr;
    // Must be set before the command runs: a modal dialog holds the caller until it closes, so
    // this callback has to end whichever dialog opens. An unexpected one is closed at once, and
    // the empty arbol then fails the checks below.
    Al_Abrirse_Modal([&](QWidget* w) {
        auto* dialogo = dynamic_cast<TForm_Opciones*>(w);
        if (!dialogo) {
            w->close();
            return;
        }
        // Copied out while the dialog is open, since it may be gone by the time the command
        // returns.
        arbol = dialogo->Texto_Arbol().toStdString();
        dueno = dialogo->parentWidget();
        dialogo->Boton_Cancel()->click();
    });
    form.Ejecuta_Comanda(501, "", 0);
    // The line breaks and leading spaces are part of the search, so it also checks how deep each
    // title sits.
    EXPECT_NE(arbol.find("\n  General\n    Night vision\n"), std::string::npos) << arbol;
    EXPECT_NE(arbol.find("\n  Video\n"), std::string::npos) << arbol;
    EXPECT_EQ(dueno, &form);
}

TEST(InstalaOpciones, TheFirstStartQuestionIsTheLanguageDialog)
{
    Prepara_Form_Prueba();
    Instala_Settings_Forms();
    TAForm_Pentaloc form;
    ASSERT_EQ(form.FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    ConfigGPS->num_idioma = 0;
    // Asks for the question to be shown; the call below must clear it again even though the
    // language stays the same.
    ConfigGPS->Preguntar_Idiomas_Inicio = true;
    bool es_idioma = false;
    Al_Abrirse_Modal([&](QWidget* w) {
        es_idioma = dynamic_cast<TForm_Seleccion_Idioma*>(w) != nullptr;
        if (!es_idioma) {
            w->close();
            return;
        }
        // Accepts the dialog without touching the selection, which leaves the language as it was.
        w->findChild<QPushButton*>("ButtonOk")->click();
    });
    EXPECT_FALSE(form.Pregunta_Idioma_Inicio()) << "the same language chosen: nothing changed";
    EXPECT_TRUE(es_idioma);
    EXPECT_FALSE(ConfigGPS->Preguntar_Idiomas_Inicio.Valor()) << "but it is not asked again";
}

TEST(InstalaOpciones, TheFileTypeButtonRegistersTheNineTypesForThisUser)
{
    // A temporary folder takes the place of the user's data and configuration folders, so the
    // registration writes there and not into the real desktop settings. The variables are set
    // before the page is created.
    QTemporaryDir usuario;
    const QByteArray datos = (usuario.path() + "/data").toUtf8(), config = (usuario.path() + "/config").toUtf8();
    ::setenv("XDG_DATA_HOME", datos.constData(), 1);
    ::setenv("XDG_CONFIG_HOME", config.constData(), 1);
    TFrame_Opciones_Carpetas pagina;
    pagina.Carga();
    EXPECT_TRUE(pagina.BotRegistrar->isHidden());
    // The handler is called directly, because the button is hidden and can't be clicked by a user
    // here.
    pagina.BotRegistrarClick();
    QFile entrada(QString::fromUtf8(datos) + "/applications/zarvogps.desktop");
    ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(entrada.readAll());
    // The nine types must all appear in the one desktop entry; the message names the one that is
    // missing.
    for (const char* tipo : {"map-1", "relieve-1", "dem-1", "waypoint-1", "route-1", "track-1", "track-2", "task-1",
                             "profile-1"})
        EXPECT_TRUE(texto.contains(QStringLiteral("application/x-zarvogps-") + tipo)) << tipo;
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
