// The address search frame over a chart set whose address search is an index of
// Madrid, Malaga, Almansa and Toledo: one search for each change of the city or
// street, the first result selected, BotOk enabled only with results, the chosen
// result copied out.

#include "app/mainwindow/Botones_estandar.h"
#include "common/Charts_prueba.h"
#include "common/Visor_sin_ventana.h"
#include "maps/vector/Indice_geocodes_mpvf.h"
#include "maps/vector/forms/Unit_frame_geocodes.h"
#include "ui_Unit_frame_geocodes.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class TChartsConIndice : public TCjtoChartsPrueba {
public:
    TChartsConIndice()
    {
        const float rect[4] = {1, 1, 2, 2};
        indice.Anyade_Area(0, "España", "ES", "", rect);
        const char* ciudades[] = {"Madrid", "Malaga", "Almansa", "Toledo"};
        for (int k = 0; k < 4; k++)
            indice.Anyade_Area(8, ciudades[k], ("C" + std::to_string(k)).c_str(), "ES", rect);
        indice.Anyade_Calle("Mayor", "Calle", "", (std::string("ES") + std::string(8, '\\') + "C0").c_str(),
                            1, 1, 1, 20);
        DString error;
        indice.Compila(error);
    }
    bool Geocode_a_Coords(const TGeoCode& consulta, VectorP<TGeoCode>& resultados, int maximo,
                          DString& mensaje) override
    {
        busquedas++;
        return indice.Busca(consulta, resultados, 0, maximo, mensaje) != 0;
    }
    TIndiceGeoCodesMPVF indice{nullptr, 0};
    int busquedas = 0;
};

std::vector<std::string> Lineas(Ui::TFrame_GeoCodes& u)
{
    std::vector<std::string> l;
    for (int i = 0; i < u.ListViewResults->topLevelItemCount(); i++)
        l.push_back(u.ListViewResults->topLevelItem(i)->text(0).toStdString());
    return l;
}

// The frame bound to the viewer as Ejecuta binds it, without the modal window.
struct TMarco {
    TVisorSinVentana visor;
    TChartsConIndice* charts = new TChartsConIndice;
    TFrame_GeoCodes frame;
    TGeoCode elegido;
    TMarco()
    {
        visor.Cjto_Charts.reset(charts);
        frame.Inicializa();
    }
};

} // namespace

TEST(FrameGeoCodes, EachTypedLetterSearchesAndTheFirstResultIsSelected)
{
    TMarco m;
    Ui::TFrame_GeoCodes& u = m.frame.Controles();
    // Nothing searched yet: no message, OK disabled.
    EXPECT_TRUE(u.LabelKeyboardPDA->text().isEmpty());
    EXPECT_EQ(u.BotOk->text(), Texto_Aceptar());
    EXPECT_FALSE(u.BotOk->isEnabled());
    // No viewer yet: the edits search nothing.
    u.EditCity->setText("M");
    EXPECT_EQ(m.charts->busquedas, 0);
    QTimer::singleShot(0, [&] {
        u.EditCity->setText("M");
        EXPECT_EQ(m.charts->busquedas, 1);
        u.EditCity->setText("MA");
        EXPECT_EQ(m.charts->busquedas, 2);
        EXPECT_EQ(u.LabelKeyboardPDA->text().toStdString(), "dln");
        const std::vector<std::string> l = Lineas(u);
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l[0].rfind("España  Madrid  ", 0), 0u) << l[0];
        EXPECT_EQ(l[2].rfind("España  Almansa  ", 0), 0u) << l[2];
        EXPECT_EQ(u.ListViewResults->currentItem(), u.ListViewResults->topLevelItem(0));
        EXPECT_TRUE(u.BotOk->isEnabled());
        // No match: an empty list and BotOk disabled.
        u.EditCity->setText("MAX");
        EXPECT_TRUE(Lineas(u).empty());
        EXPECT_FALSE(u.BotOk->isEnabled());
        // The street of the city named exactly, the number from its edit.
        u.EditCity->setText("madrid");
        u.EditNumber->setText("7");
        u.EditStreetName->setText("ma");
        ASSERT_EQ(Lineas(u).size(), 1u);
        EXPECT_EQ(Lineas(u)[0].rfind("España  Madrid  Calle Mayor  7  ", 0), 0u) << Lineas(u)[0];
        u.ListViewResults->setCurrentItem(nullptr);
        m.frame.BotOkClick();
        EXPECT_TRUE(QApplication::activeModalWidget() != nullptr);
        u.ListViewResults->setCurrentItem(u.ListViewResults->topLevelItem(0));
        m.frame.BotOkClick();
    });
    ASSERT_TRUE(m.frame.Ejecuta(&m.visor, &m.elegido));
    EXPECT_STREQ(m.elegido.street.c_str(), "Calle Mayor");
    EXPECT_EQ(m.elegido.streetnum, 7);
    EXPECT_EQ(m.elegido.element_id, 1);
}

TEST(FrameGeoCodes, ClosingTheWindowLeavesTheRecordUnchanged)
{
    TMarco m;
    m.elegido.city = "before";
    QTimer::singleShot(0, [&] {
        m.frame.Controles().EditCity->setText("Toledo");
        ASSERT_NE(QApplication::activeModalWidget(), nullptr);
        QApplication::activeModalWidget()->close();
    });
    EXPECT_FALSE(m.frame.Ejecuta(&m.visor, &m.elegido));
    EXPECT_STREQ(m.elegido.city.c_str(), "before");
}
