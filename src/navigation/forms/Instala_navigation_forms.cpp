/*
 * Connects the navigation panels and the joystick to the hooks through which the rest of the
 * program reaches them.
 */
#include "navigation/forms/Instala_navigation_forms.h"

#include "app/mainwindow/Formularios_joystick_mapa.h"
#include "app/view/Visor_zarvogps.h"
#include "drawing/Idc_zarvogps.h"
#include "navigation/Frame_center_thermals.h"
#include "navigation/Joystick_mapa.h"
#include "navigation/forms/Unit_frame_visor_campos.h"

#include <QElapsedTimer>

void Instala_Navigation_Forms()
{
    Instala_Termicas_Panel();
    Instala_Frame_Visor_Campos([](QWidget* padre) -> TFrameVisorCamposBase* { return new TFrame_Visor_Campos(padre); });
    Paso_Joystick_Mapa() = [](int intervalo, TVisor_ZarvoGPS* visor, bool vista_3d) {
        static TJoystickMapa joystick;
        static QElapsedTimer reloj;
        if (!reloj.isValid()) reloj.start();
        // The joystick and clock are static and keep their state between steps, but the viewer may
        // differ at each call, so both callbacks are set again every time. Without a viewer they
        // do nothing.
        joystick.Zoom = [visor](double factor) {
            if (visor) visor->IDC_Vista->Zoom(factor, nullptr, false);
        };
        joystick.Desplaza = [visor](int dx, int dy) {
            if (!visor) return;
            visor->IDC_Vista->Desplaza(TPointIG(dx, dy));
            visor->Repinta(nullptr);
        };
        return joystick.Paso(intervalo, uint32_t(reloj.elapsed()), vista_3d || !visor);
    };
}
