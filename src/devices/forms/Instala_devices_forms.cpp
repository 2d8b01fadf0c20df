#include "devices/forms/Instala_devices_forms.h"

#include "devices/Protocolos.h"
#include "devices/forms/Unit_form_esperar_gps.h"

#include <QApplication>

namespace {

bool Ejecuta_Con_Dialogo(TThreadComm& worker)
{
    TForm_Esperar_GPS dialogo(QApplication::activeWindow(), worker);
    return dialogo.Muestra_Modal();
}

} // namespace

void Instala_Devices_Forms()
{
    TProtocolos::Instala_Ejecutor(Ejecuta_Con_Dialogo);
}
