#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"

QObject* TAForm_Pentaloc::Crea_Filtro_Mensajes(TAForm_Pentaloc*)
{
    return nullptr;
}

void Registra_Comandas_Raton(TTablaComandasForm&) {}
void Registra_Mensajes_Raton(TTablaMensajesForm&) {}
