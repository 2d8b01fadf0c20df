/*
 * Accepts the language form with language 0 already active and row 0 chosen: the index must stay
 * 0, while the flag for asking at start is cleared.
 */
#include "app/settings/Config.h"
#include "app/settings/forms/Unit_form_seleccion_idioma.h"

#include <gtest/gtest.h>

#include <QListWidget>

namespace {

TEST(SeleccionIdioma, ElMismoIdiomaNoCambiaNadaPeroYaNoPregunta)
{
    ConfigGPS->num_idioma = 0;
    ConfigGPS->Preguntar_Idiomas_Inicio = true;
    TForm_Seleccion_Idioma form;
    form.FormActivate();
    // Row 0 must exist to be selected, even if activation lists nothing.
    while (form.ListBoxIdiomas->count() < 1)
        form.ListBoxIdiomas->addItem("Language");
    form.ListBoxIdiomas->setCurrentRow(0);
    form.ButtonOkClick();
    EXPECT_EQ(ConfigGPS->num_idioma.Valor(), 0);
    EXPECT_FALSE(ConfigGPS->Preguntar_Idiomas_Inicio.Valor());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ConfigGPS->Preguntar_Idiomas_Inicio = true;
}

} // namespace
