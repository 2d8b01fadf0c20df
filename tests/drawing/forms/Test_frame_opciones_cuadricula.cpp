/*
 * Checks the grid options page in both directions: loading picks the list item for the spacing
 * stored in the configuration, and choosing an item writes the spacing and its drawing flag at
 * once. ConfigGPS is shared between tests, so the fixture puts its four grid settings back after
 * each one.
 */
#include "drawing/forms/Frame_opciones_cuadricula.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"

#include <gtest/gtest.h>

#include <QComboBox>

namespace {

QString Grado()
{
    // Taken from the language texts, so the expected labels follow the language in use.
    return QString::fromUtf8(IdiomaGPS.Texto(97));
}

struct PaginaCuadricula : ::testing::Test {
    void TearDown() override
    {
        ConfigGPS->Escala_Rejilla_UTM = 0.0;
        ConfigGPS->Escala_Rejilla_Grados = 0.0;
        ConfigGPS->Pinta_Rejilla_UTM = false;
        ConfigGPS->Pinta_Rejilla_Grados = false;
    }
    TFrame_Opciones_Cuadricula pagina{nullptr};
};

TEST_F(PaginaCuadricula, LaCargaEligeElEspaciadoGuardado)
{
    // Spacings are in kilometres, so 0.5 is 500 m; 0.3 matches no item and falls back to the
    // first.
    const struct {
        double utm;
        const char* texto_utm; // null: the first item
    } utm[] = {{0.5, "500 m"}, {2.0, "2 Km"}, {0.3, nullptr}, {0.0, nullptr}, {50, "50 Km"}};
    // The page is reused, so the null cases also show that an earlier choice is dropped.
    for (const auto& c : utm) {
        ConfigGPS->Escala_Rejilla_UTM = c.utm;
        pagina.Carga();
        if (c.texto_utm)
            EXPECT_EQ(pagina.ComboBoxRejilla_UTM->currentText().toStdString(), c.texto_utm) << c.utm;
        else
            EXPECT_EQ(pagina.ComboBoxRejilla_UTM->currentIndex(), 0) << c.utm;
    }
    // Fractions read as minutes, 0.25 x 60 = 15; from one degree up the value is cut to whole
    // degrees, so 2.995 gives 2 and not 3.
    const struct {
        double grados;
        QString texto; // empty: the first item
    } grados[] = {{0.25, "15'"}, {3, "3" + Grado()}, {0, ""}, {0.1, "6'"}, {2.995, "2" + Grado()}};
    for (const auto& c : grados) {
        ConfigGPS->Escala_Rejilla_Grados = c.grados;
        pagina.Carga();
        if (!c.texto.isEmpty())
            EXPECT_EQ(pagina.ComboBoxRejilla_Grados->currentText(), c.texto) << c.grados;
        else
            EXPECT_EQ(pagina.ComboBoxRejilla_Grados->currentIndex(), 0) << c.grados;
    }
    // The selected item reads 2 degrees, so a load that wrote back its selection would have
    // changed the 2.995.
    EXPECT_EQ(ConfigGPS->Escala_Rejilla_Grados.Valor(), 2.995) << "loading writes nothing";
}

TEST_F(PaginaCuadricula, ElegirEscribeAlMomento)
{
    pagina.Carga();
    pagina.ComboBoxRejilla_UTM->setCurrentText("200 m");
    EXPECT_DOUBLE_EQ(ConfigGPS->Escala_Rejilla_UTM.Valor(), 0.2);
    EXPECT_TRUE(ConfigGPS->Pinta_Rejilla_UTM.Valor());
    pagina.ComboBoxRejilla_UTM->setCurrentText("25 Km");
    EXPECT_DOUBLE_EQ(ConfigGPS->Escala_Rejilla_UTM.Valor(), 25);
    // The first item means no grid: it sets the spacing to zero and turns the drawing flag off.
    pagina.ComboBoxRejilla_UTM->setCurrentIndex(0);
    EXPECT_EQ(ConfigGPS->Escala_Rejilla_UTM.Valor(), 0);
    EXPECT_FALSE(ConfigGPS->Pinta_Rejilla_UTM.Valor());

    pagina.ComboBoxRejilla_Grados->setCurrentText("6'");
    EXPECT_DOUBLE_EQ(ConfigGPS->Escala_Rejilla_Grados.Valor(), 0.1);
    EXPECT_TRUE(ConfigGPS->Pinta_Rejilla_Grados.Valor());
    pagina.ComboBoxRejilla_Grados->setCurrentText("12" + Grado());
    EXPECT_DOUBLE_EQ(ConfigGPS->Escala_Rejilla_Grados.Valor(), 12);
}

} // namespace
