/*
 * Turns the 1-based filter index into its subtype; 0 or an index past the list gives null.
 */
#include "app/view/Open_file_name_zarvo.h"

const TDatosSubtipo* TOpenFileNameZarvoPriv::Subtipo_Elegido() const
{
    const int i = int(Indice_Filtro) - 1;
    return i >= 0 && i < int(Subtipos.size()) ? &Subtipos[i] : nullptr;
}
