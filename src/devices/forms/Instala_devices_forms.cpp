#include "devices/forms/Instala_devices_forms.h"

#include "devices/Protocolos.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/view/Visor_zarvogps.h"
#include "devices/Header_garmin.h"
#include "devices/forms/Unit_form_control_panel_digifly.h"
#include "devices/forms/Unit_form_esperar_gps.h"
#include "devices/forms/Unit_form_preguntar_enviar_track_garmin.h"
#include "devices/forms/Unit_frame_esperar_gps.h"

#include <QApplication>

namespace {

bool Ejecuta_Con_Dialogo(TThreadComm& worker)
{
    TForm_Esperar_GPS dialogo(QApplication::activeWindow(), worker);
    return dialogo.Muestra_Modal();
}

// The live download frame of the main window, drawing on its viewer.
TFrameAlojado* Crea_Frame_Descarga(TAForm_Pentaloc& form)
{
    auto* frame = new TFrame_Esperar_GPS(nullptr, &form);
    TVisor_ZarvoGPS* v = form.Visor();
    frame->Inicia_Descarga({[v](TVolGPS& t, int& n) { v->Pinta_Track_Descarga(t, n); },
                            [v] { v->Fin_Track_Descarga(); },
                            [v](bool ok, VectorP<TVolGPS>& tracks) { v->Anyade_Tracks_Descargados(ok, tracks); }},
                           0);
    return frame;
}

} // namespace

void Instala_Devices_Forms()
{
    TProtocolos::Instala_Ejecutor(Ejecuta_Con_Dialogo);
    TAForm_Pentaloc::Fabrica_Frame_Descarga = Crea_Frame_Descarga;
    TProtocoloGarmin::Pregunta_Modo_Envio = TForm_Preguntar_Enviar_Track_Garmin::Pregunta;
    Instala_Editor_Panel_Graviter(TForm_ControlPanel_Difigly::Edita);
}
