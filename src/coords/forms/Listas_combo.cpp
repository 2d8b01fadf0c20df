/*
 * Moves choices between the coordinate lists and the drop-downs of the forms. For datums and units
 * the list writes the entries and picks the selected row, and later decodes the text of the chosen
 * entry, so that text is the link between the two. The systems carry their type id as item data
 * instead.
 */
#include "coords/forms/Listas_combo.h"

#include "base/Dstring.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"
#include "platform/ui/Combo_lista.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

std::vector<std::string> Textos(const Vector<DString>& entradas)
{
    std::vector<std::string> t;
    // The vector's indexes start at Primero(), so the loop counter is an offset from it.
    for (int i = 0; i < entradas.Num(); i++) t.push_back(entradas.Elem(entradas.Primero() + i).Std());
    return t;
}

} // namespace

void Llena_Combo_Datums(QComboBox& combo, int indice)
{
    Vector<DString> entradas;
    int seleccion = -1;
    Lista_Datums().Llena_Lista(entradas, indice, seleccion);
    ui::Llena_Combo(combo, Textos(entradas), seleccion);
}

void Selecciona_Combo_Datum(QComboBox& combo, int datum)
{
    if (datum < 0 || datum >= Lista_Datums().Num_Datums()) return;
    // Matched by the datum's name; a datum that the filled list does not hold leaves the selection
    // as it was.
    const int i = combo.findText(QString::fromUtf8(Lista_Datums().Datum(datum).nombre.c_str()));
    if (i >= 0) combo.setCurrentIndex(i);
}

int Lee_Combo_Datums(const QComboBox& combo)
{
    const std::string elegido = ui::Elegido_Combo(combo);
    return elegido.empty() ? -1 : Lista_Datums().Lee_Lista(elegido.c_str());
}

void Llena_Combo_Unidades(QComboBox& combo, TTipoUnidad tipo, TEnumUnidades unidad)
{
    Vector<DString> entradas;
    int seleccion = -1;
    TUnidades::Llena_ComboBox(entradas, seleccion, tipo, unidad);
    ui::Llena_Combo(combo, Textos(entradas), seleccion);
}

TEnumUnidades Lee_Combo_Unidades(const QComboBox& combo, TTipoUnidad tipo, bool guarda)
{
    return TUnidades::Lee_ComboBox(ui::Elegido_Combo(combo).c_str(), tipo, guarda);
}

void Llena_Combo_Sistemas(QComboBox& combo, int sistema)
{
    const QSignalBlocker bloqueo(&combo);
    combo.clear();
    for (int i = 0; i < ListaProyecciones.Num(); i++) {
        if (!ListaProyecciones.Es_Sistema_Display(i)) continue;
        combo.addItem(QString::fromUtf8(ListaProyecciones.Nombre(i).c_str()), ListaProyecciones.Tipo(i));
        // The row is the last one added, not i, because skipped systems take no row: with entry 0
        // skipped, entry 1 sits in row 0.
        if (ListaProyecciones.Tipo(i) == sistema) combo.setCurrentIndex(combo.count() - 1);
    }
}
