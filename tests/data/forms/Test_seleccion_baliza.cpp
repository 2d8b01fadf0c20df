// The waypoint picker: list lines, the single mode's answer and the copies of the
// multiple mode.
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/forms/Unit_form_seleccion_baliza.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class SeleccionBaliza : public ::testing::Test {
protected:
    // Waypoints in slots 2 and 3; slots 0 and 1 stay empty.
    void SetUp() override
    {
        Anyade("Alpha", "first", 2);
        Anyade("Bravo", "", 3);
    }
    void Anyade(const char* nombre, const char* descripcion, int hueco)
    {
        auto* b = new TBaliza(&set);
        b->nombre = nombre;
        b->descripcion = descripcion;
        set.balizas.Inserta(b, hueco);
    }
    // Declared before the form, which is given its address, so the form is destroyed first.
    TBalizas set{nullptr};
    TForm_Seleccion_Baliza form;
};

TEST_F(SeleccionBaliza, ListsOneLinePerWaypointAsNameTabDescription)
{
    int indice = -1;
    form.Prepara(&indice, nullptr, &set, false);
    QListWidget* l = form.ListBoxBalizas();
    ASSERT_EQ(l->count(), 2);
    EXPECT_EQ(l->item(0)->text(), "Alpha\tfirst");
    EXPECT_EQ(l->item(1)->text(), "Bravo\t");
}

TEST_F(SeleccionBaliza, SingleModeAnswersTheWaypointsSlotNotItsLine)
{
    int indice = -1;
    form.Prepara(&indice, nullptr, &set, false);
    // OK without a selection keeps the dialog open and the answer unset.
    form.BotOkClick();
    // The starting -1 is no slot number, so it shows that the refused OK wrote nothing.
    EXPECT_EQ(indice, -1);
    EXPECT_NE(form.result(), QDialog::Accepted);
    form.ListBoxBalizas()->setCurrentRow(1);
    form.BotOkClick();
    EXPECT_EQ(indice, 3);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(SeleccionBaliza, MultipleModeWithNothingSelectedCopiesNothing)
{
    TBalizasBase destino(0, nullptr);
    // A null index pointer together with a destination asks for the multiple mode.
    form.Prepara(nullptr, &destino, &set, false);
    form.BotOkClick();
    // Unlike the single mode, OK without a selection closes the dialog here.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(destino.Num_Balizas(), 0);
}

TEST_F(SeleccionBaliza, MultipleModeCopiesAreIndependentOfTheSource)
{
    TBalizasBase destino(0, nullptr);
    form.Prepara(nullptr, &destino, &set, false);
    form.ListBoxBalizas()->selectAll();
    form.BotOkClick();
    ASSERT_EQ(destino.Num_Balizas(), 2);
    // The copies are packed from 0: source slots 2 and 3 become 0 and 1.
    EXPECT_EQ(std::string(destino.Retorna_Baliza(1).nombre.c_str()), "Bravo");
    EXPECT_TRUE(destino.Esta_Modificado());
    destino.Retorna_Baliza(0).nombre = "Changed";
    EXPECT_EQ(std::string(set.Retorna_Baliza(2).nombre.c_str()), "Alpha");
    // A copy belongs to the destination, not to the set it came from.
    EXPECT_EQ(destino.Retorna_Baliza(0).Retorna_Padre(), &destino);
}

} // namespace
