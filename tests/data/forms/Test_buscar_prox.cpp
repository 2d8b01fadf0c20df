// The proximity search over an index of fixed results: the kind filter and its
// setting, the preselected resolution, the sort of the scale column, OK with and
// without rows, and the double click that opens a row.
#include "data/forms/Unit_form_buscar_prox.h"

#include "app/settings/Config.h"
#include "common/Indice_mapas_prueba.h"
#include "common/Visor_sin_ventana.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace {

using TIndicePrueba = TIndiceMapasPrueba;

// Builds one search result. A resolution of 0 stands for a result without a scale, as the track in
// SetUp has.
TItemElemRectRet Item(const char* f, int tipo, double res, bool remoto = false)
{
    TItemElemRectRet i;
    i.Fichero = f;
    i.Tipo = tipo;
    i.Resolucion = res;
    i.Remoto = remoto;
    return i;
}

class BuscarProx : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sets the low 24 bits, so every kind in the index below gets through the filter. The
        // setting is global and the tests change it, so it is set again before each one.
        ConfigGPS->Search_Objects = 16777215;
        auto* indice = new TIndicePrueba;
        indice->items = {Item("/a/m1.map", Tipo_Indice_Mapas, 0.5), Item("/b/m2.map", Tipo_Indice_Mapas, 2.0),
                         Item("/c/m3.map", Tipo_Indice_Mapas, 0.5), Item("/r/remoto.map", Tipo_Indice_Mapas, 1.1, true),
                         Item("/t/vuelo.igc", Tipo_Track, 0), Item("/d/valle.dem", Tipo_Dem, 0.01)};
        // The viewer's smart pointer takes the index over. This must come before Prepara, which
        // already runs the search and fills the list.
        visor.Indice_Mapas.reset(indice);
        form.Prepara(visor, TPuntoCoord(0, 0));
    }
    // Finds the list by its object name, without a null check: the widget must keep that name.
    QTreeWidget& Lista() { return *form.findChild<QTreeWidget*>("ListViewObjs"); }
    // The texts of one column from top to bottom, so comparing them checks the order of the rows
    // as well as their content.
    std::vector<std::string> Columna(int c)
    {
        std::vector<std::string> r;
        for (int i = 0; i < Lista().topLevelItemCount(); i++) r.push_back(Lista().topLevelItem(i)->text(c).toStdString());
        return r;
    }
    std::vector<std::string> Seleccion()
    {
        std::vector<std::string> r;
        for (QTreeWidgetItem* i : Lista().selectedItems()) r.push_back(i->text(0).toStdString());
        return r;
    }

    // Declared before form, so it outlives the dialog that was prepared with it.
    TVisorSinVentana visor;
    TForm_Buscar_Prox form;
};

// Against a target of 1, remoto.map (1.1) is 0.1 away, m1 and m3 (0.5) are 0.5 away and m2 (2.0)
// is 1.0 away. The rows start in index order, not sorted.
TEST_F(BuscarProx, PreseleccionaLaResolucionMasCercanaALaDeLosMapasAbiertos)
{
    EXPECT_EQ(Columna(0), (std::vector<std::string>{"m1.map", "m2.map", "m3.map", "remoto.map", "vuelo.igc", "valle.dem"}));
    EXPECT_EQ(Columna(1)[0], "/a");
    // No chart is open: the target is 1 pixel a metre.
    EXPECT_EQ(Seleccion(), std::vector<std::string>{"remoto.map"});
    // Row 4 is the track, whose resolution of 0 leaves the scale cell blank; row 0 has 0.5 and
    // shows a scale.
    EXPECT_TRUE(Columna(2)[4].empty());
    EXPECT_FALSE(Columna(2)[0].empty());
}

TEST_F(BuscarProx, SinCasillasLaListaQuedaVaciaYSinBotonDeInternet)
{
    // Each click clears a box that the full filter had ticked, and the list follows at once
    // without another Prepara.
    for (const char* n : {"CheckBoxMapas", "CheckBoxTracks", "CheckBoxRelieves", "CheckBoxWaypoints", "CheckBoxRutas",
                          "CheckBoxInternetMaps"}) {
        auto* c = form.findChild<QCheckBox*>(n);
        ASSERT_NE(c, nullptr) << n;
        c->click();
    }
    EXPECT_EQ(Lista().topLevelItemCount(), 0);
    // The form is not shown in this test, so isVisible would be false in any case; isVisibleTo
    // tells whether the button itself is hidden.
    EXPECT_FALSE(form.findChild<QPushButton*>("BotBuscarInternet")->isVisibleTo(&form));
    // Only the hidden photo box keeps its bit.
    EXPECT_EQ(int(ConfigGPS->Search_Objects), TForm_Buscar_Prox::Filtro_Fotos);
    // The remote maps alone bring the button back.
    form.findChild<QCheckBox*>("CheckBoxInternetMaps")->click();
    EXPECT_EQ(Columna(0), std::vector<std::string>{"remoto.map"});
    EXPECT_TRUE(form.findChild<QPushButton*>("BotBuscarInternet")->isVisibleTo(&form));
}

// The order goes by the stored resolution, while the cell shows its inverse: 0.5 pixels a metre is
// 2 metres a pixel, and 2.0 is 0.5.
TEST_F(BuscarProx, LaColumnaDeEscalaOrdenaDescendenteYLuegoAscendente)
{
    // Resolution ascending first: the metres per pixel shown go down.
    form.ListViewObjsColumnClick(2);
    EXPECT_EQ(Columna(0), (std::vector<std::string>{"vuelo.igc", "valle.dem", "m1.map", "m3.map", "remoto.map", "m2.map"}));
    form.ListViewObjsColumnClick(2);
    EXPECT_TRUE(form.Descendente());
    // m1 and m3 tie at 0.5 and keep their order in both directions; a descending list is not
    // simply the ascending one reversed.
    EXPECT_EQ(Columna(0), (std::vector<std::string>{"m2.map", "remoto.map", "m1.map", "m3.map", "valle.dem", "vuelo.igc"}));
    // Equal resolutions compare equal both ways (a strict order).
    const TItemElemRectRet a = Item("/x/a", 21, 0.5), b = Item("/y/b", 21, 0.5);
    // A sort needs a comparison that is false for equals. Getting descending by negating ascending
    // would return true for both pairs here, which the standard sort does not allow.
    for (bool desc : {false, true}) {
        EXPECT_FALSE(TForm_Buscar_Prox::Antes(a, b, 2, desc));
        EXPECT_FALSE(TForm_Buscar_Prox::Antes(b, a, 2, desc));
        EXPECT_FALSE(TForm_Buscar_Prox::Antes(a, a, 0, desc));
    }
}

TEST_F(BuscarProx, OkSinFilasNoDaFicherosYElDobleClicAbreLaFila)
{
    // Prepara has preselected a row, so the selection has to be emptied to reach OK without rows.
    Lista().clearSelection();
    form.BotOkClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    Vector<DString> ficheros;
    form.Respuesta(ficheros);
    EXPECT_EQ(ficheros.Num(), 0);

    // The OK above left Accepted behind; without this reset the check after the double click would
    // pass even if the click did nothing.
    form.setResult(QDialog::Rejected);
    form.show();
    QApplication::processEvents();
    QTreeWidgetItem* m2 = Lista().topLevelItem(1);
    // Moves the left edge to column 2, so the click falls on the scale cell: the double click
    // works outside the name column too.
    const QRect celda = Lista().visualItemRect(m2).adjusted(Lista().columnViewportPosition(2), 0, 0, 0);
    QTest::mouseClick(Lista().viewport(), Qt::LeftButton, {}, celda.topLeft() + QPoint(4, 4));
    QTest::mouseDClick(Lista().viewport(), Qt::LeftButton, {}, celda.topLeft() + QPoint(4, 4));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The same vector, still empty from the first call, now receives the full path and not the
    // short name the list shows.
    form.Respuesta(ficheros);
    ASSERT_EQ(ficheros.Num(), 1);
    EXPECT_STREQ(ficheros[0].c_str(), "/b/m2.map");
    EXPECT_FALSE(form.Buscar_Internet());
}

// The dialog closes as rejected yet Buscar_Internet is true, so a caller has to ask for it before
// taking the rejection as a plain cancel.
TEST_F(BuscarProx, BuscarEnInternetCancelaConLaRespuesta)
{
    form.BotBuscarInternetClick();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(form.Buscar_Internet());
}

// Answers every message box with the button of that role, keeping its text.
std::vector<std::string> Contesta_Cajas(QMessageBox::ButtonRole papel, const std::function<void()>& accion)
{
    // A message box blocks accion in its own event loop, where the timer still fires and can press
    // the button. The timer is local, so the polling ends with the function.
    std::vector<std::string> textos;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) return;
        textos.push_back(caja->text().toStdString());
        // A box with a single button gets that one pressed whatever its role; an error box without
        // a Yes or No would otherwise hang the test.
        for (QAbstractButton* b : caja->buttons())
            if (caja->buttonRole(b) == papel || caja->buttons().size() == 1) {
                b->click();
                return;
            }
    });
    t.start(10);
    accion();
    return textos;
}

TEST_F(BuscarProx, BorrarPreguntaBorraElFicheroYDiceCuandoNoPuede)
{
    const std::filesystem::path f = std::filesystem::path(::testing::TempDir()) / "borrable.map";
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // search.
    std::ofstream(f) << "x";
    // The cast holds because SetUp put a TIndicePrueba there. Busca then has to run again for the
    // new results to reach the list.
    auto& indice = static_cast<TIndicePrueba&>(*visor.Indice_Mapas);
    indice.items = {Item(f.c_str(), Tipo_Indice_Mapas, 1.0), Item("/no/existe.map", Tipo_Indice_Mapas, 0.5)};
    form.Busca();
    ASSERT_EQ(Columna(0), (std::vector<std::string>{"borrable.map", "existe.map"}));
    // No: the file stays.
    Lista().clearSelection();
    Lista().topLevelItem(0)->setSelected(true);
    std::vector<std::string> t = Contesta_Cajas(QMessageBox::NoRole, [&] { form.PopupMapDeleteClick(); });
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NE(t[0].find(f.string()), std::string::npos) << t[0];
    // Answering No leaves the row selected as well, so the next call acts on the same file without
    // selecting it again.
    EXPECT_TRUE(std::filesystem::exists(f));
    // Yes: deleted and gone from the list.
    Contesta_Cajas(QMessageBox::YesRole, [&] { form.PopupMapDeleteClick(); });
    EXPECT_FALSE(std::filesystem::exists(f));
    EXPECT_EQ(Columna(0), std::vector<std::string>{"existe.map"});
    // A file that cannot be deleted: the error names it and the row stays.
    Lista().topLevelItem(0)->setSelected(true);
    t = Contesta_Cajas(QMessageBox::YesRole, [&] { form.PopupMapDeleteClick(); });
    // The first box is the question and the second is the error, which Contesta_Cajas closes
    // through its only button.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1], "Error: File could not be deleted: /no/existe.map");
    EXPECT_EQ(Columna(0), std::vector<std::string>{"existe.map"});
}

} // namespace
