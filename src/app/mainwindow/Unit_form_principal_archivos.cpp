#include "app/mainwindow/Tablas_form.h"

void Registra_Comandas_Archivos(TTablaComandasForm&) {}
void Registra_Mensajes_Archivos(TTablaMensajesForm&) {}
