#include "app/mainwindow/Tablas_form.h"

void Registra_Comandas_Raton(TTablaComandasForm&) {}
void Registra_Mensajes_Raton(TTablaMensajesForm&) {}
