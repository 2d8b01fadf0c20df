#include "app/mainwindow/Tablas_form.h"

void Registra_Comandas_Barras(TTablaComandasForm&) {}
void Registra_Mensajes_Barras(TTablaMensajesForm&) {}
