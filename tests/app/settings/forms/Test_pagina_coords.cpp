/*
 * Checks the coordinate page inside the whole options dialog: a datum picked in its list reaches
 * ConfigGPS only through OK, and Cancel drops it. The suite first reads the datums and fills the
 * projections, and each test ends with the datum back at 0.
 */
#include "app/settings/Config.h"
#include "app/settings/forms/Unit_form_opciones.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// The coordinate page lists the datums and the projections of the display.
class PaginaCoords : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        DString error;
        ASSERT_TRUE(Lista_Datums().Lee(error)) << error.c_str();
        // The list is global and may have been filled already, hence the check.
        if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
    }
    void TearDown() override { ConfigGPS->Datum.Pon(0); }

    // The options dialog at the coordinate page, with the datum list set to `datum`.
    static void Elige_Datum(TForm_Opciones& form, const char* datum)
    {
        form.Prepara_Completo({});
        form.Selecciona_Pagina("TFrame_Opciones_Coords");
        form.show();
        TFrame_Opciones* pagina = form.Pagina_Activa();
        ASSERT_TRUE(pagina);
        ASSERT_STREQ(pagina->Clase(), "TFrame_Opciones_Coords");
        auto* datums = pagina->findChild<QComboBox*>("ComboDatum");
        ASSERT_TRUE(datums);
        EXPECT_EQ(datums->currentText().toStdString(), "WGS 84") << "loaded from the setting";
        // findText gives -1 for a name that is not listed, which would leave the box with no
        // datum.
        datums->setCurrentIndex(datums->findText(datum));
        EXPECT_EQ(ConfigGPS->Datum.Valor(), 0) << "the datum waits for OK";
    }
};

TEST_F(PaginaCoords, ElArbolLaMuestraYSoloOkGuardaElDatum)
{
    ConfigGPS->Datum.Pon(0);
    TForm_Opciones cancelado;
    Elige_Datum(cancelado, "Ord Srvy Grt Britn");
    // The tree's text has one entry per line, and this page's title is indented by two blanks.
    const QString titulo = "  " + QString::fromUtf8(IdiomaOpciones.Texto(1));
    EXPECT_TRUE(cancelado.Texto_Arbol().split('\n').contains(titulo))
        << cancelado.Texto_Arbol().toStdString();
    QTest::mouseClick(cancelado.Boton_Cancel(), Qt::LeftButton);
    EXPECT_EQ(ConfigGPS->Datum.Valor(), 0);

    TForm_Opciones aceptado;
    Elige_Datum(aceptado, "Ord Srvy Grt Britn");
    QTest::mouseClick(aceptado.Boton_Ok(), Qt::LeftButton);
    // The setting holds the datum's index, so the expected value is looked up by name.
    EXPECT_EQ(ConfigGPS->Datum.Valor(), Lista_Datums().Busca_Datum("Ord Srvy Grt Britn"));
}

} // namespace
