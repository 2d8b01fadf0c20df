#include "app/mainwindow/Tablas_form.h"

void Registra_Comandas_Frames(TTablaComandasForm&) {}
void Registra_Mensajes_Frames(TTablaMensajesForm&) {}
