#include "app/mainwindow/Tablas_form.h"

void Registra_Comandas_Menus(TTablaComandasForm&) {}
void Registra_Mensajes_Menus(TTablaMensajesForm&) {}
void Registra_Comandas_Pendientes(TTablaComandasForm&) {}
