#pragma once
// The datum and unit choice lists in drop-down lists.

#include "coords/Unidades.h"

class QComboBox;

// The datum list with the datum at `indice` selected.
void Llena_Combo_Datums(QComboBox& combo, int indice);
// Selects the entry of that datum, when the list has it.
void Selecciona_Combo_Datum(QComboBox& combo, int datum);
// The datum of the chosen entry, -1 when none (it becomes a recent datum).
int Lee_Combo_Datums(const QComboBox& combo);
// The units offered for a kind with `unidad` (-1: the configured one) selected.
void Llena_Combo_Unidades(QComboBox& combo, TTipoUnidad tipo, TEnumUnidades unidad = -1);
// The unit of the chosen entry; with `guarda` it becomes the kind's setting.
TEnumUnidades Lee_Combo_Unidades(const QComboBox& combo, TTipoUnidad tipo, bool guarda);
// The coordinate systems of the display in registry order (type id as item data)
// with `sistema` selected, without raising the change signals.
void Llena_Combo_Sistemas(QComboBox& combo, int sistema);
