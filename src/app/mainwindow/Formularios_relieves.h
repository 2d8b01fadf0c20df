#pragma once
// The relief forms as the main form reaches them: the line-kind dialog for a line
// of a landscape. The relief forms install it at start; until then the command
// that needs it does nothing.
#include <functional>

class QWidget;
class TPolilineaCoords;

// Edits the kind (and a level line's altitude) of the landscape's line number
// `numero` modally; true when the dialog closed with OK.
using TDialogoLineaRelieve = std::function<bool(QWidget* padre, TPolilineaCoords& linea, int numero)>;
void Instala_Dialogo_Linea_Relieve(TDialogoLineaRelieve dialogo);
// False when none is installed.
bool Edita_Linea_Relieve(QWidget* padre, TPolilineaCoords& linea, int numero);
