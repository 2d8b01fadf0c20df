// The route alternatives' list window: a double click hands the line's index to the
// viewer after the list's signal has returned, so the viewer may refill or close the
// window from there.
#include "app/view/Servicio_rutas_carretera.h"
#include "data/forms/Unit_form_alternativas_ruta.h"

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class TDosAlternativas : public TInterfazAlternativasRuta {
public:
    void Vacia() override {}
    bool Es_Vacia() override { return false; }
    int Num() override { return 2; }
    void Pinta(IDC_ZarvoGPS&) override {}
    DString Texto(int i) override { return i == 0 ? "1: north" : "2: east"; }
};

} // namespace

TEST(FormAlternativas, DobleClicCierraLaVentanaDesdeElVisor)
{
    TDosAlternativas alternativas;
    int aceptada = -1;
    TForm_Alternativas_Ruta* form = nullptr;
    form = new TForm_Alternativas_Ruta(
        nullptr, [](int) {},
        [&](int i) {
            aceptada = i;
            delete form;
            form = nullptr;
        });
    form->Muestra(alternativas, true);
    QListWidget* lista = form->findChild<QListWidget*>("ListBoxAlternativas");
    ASSERT_NE(lista, nullptr);
    lista->setCurrentRow(1);
    lista->itemDoubleClicked(lista->item(1));
    EXPECT_EQ(aceptada, -1);
    QApplication::processEvents();
    EXPECT_EQ(aceptada, 1);
    EXPECT_EQ(form, nullptr);
}
