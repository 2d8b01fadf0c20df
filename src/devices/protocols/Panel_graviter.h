#pragma once
// The parameter table of a Digifly instrument's control panel: the rows of the
// model kind, read from and written to the instrument's parameter words, edited
// in the panel dialog that the device forms install.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstdint>

struct TParamDigifly {
    DString Nombre;
    int32_t Valor = 0;
    DString Unidad;
    int32_t Defecto = 0;
    int32_t Direccion = 0;
    int32_t Minimo = 0;
    int32_t Maximo = 0;

    // The value as it may be written: within [Minimo, Maximo] when the row has a
    // range (Maximo above Minimo), else as it stands.
    int32_t Valor_Escribible() const;
};

class TDatosPanelGraviter : public VectorP<TParamDigifly> {
public:
    TDatosPanelGraviter() : VectorP<TParamDigifly>(100, 100, true) {}
    // The rows of the model kind (0 other, 1 RUNNER, 2 FLYER), every value 0.
    void Llena(int tipo_modelo);
};

// The table of the last panel read, for the whole run.
TDatosPanelGraviter& Datos_Panel_Graviter();

// The panel dialog on the table: true when the user closed it with OK. The device
// forms install it; without it the panel cannot be edited.
using TEditorPanelGraviter = bool (*)(TDatosPanelGraviter& datos);
void Instala_Editor_Panel_Graviter(TEditorPanelGraviter editor);
TEditorPanelGraviter Editor_Panel_Graviter();

// A parameter word as the panel shows it: above 32768 negative.
int32_t Palabra_Panel(int palabra);
