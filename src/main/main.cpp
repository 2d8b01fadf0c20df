// ZarvoGPS: the executable. It hands its files to the instance that already runs;
// otherwise it builds the main window and runs it until it closes.
#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Dialogos_ventana.h"
#include "app/mainwindow/Unit_form_esperar_proceso.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/settings/Linea_comandos.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/ui/Aplicacion_ui.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (Envia_Linea_Comandos(argc, argv)) return 0;
    QApplication& app = ui::Crea_Aplicacion(argc, argv);
    app.setApplicationName("ZarvoGPS");
    app.setQuitOnLastWindowClosed(true);
    Crea_Config_Global();
    Instala_Interfaz_Ventanas();
    Instala_Form_Esperar_Proceso();
    Instala_Dialogos_Ventana();
    Instala_Mapas_Raster();

    TAForm_Pentaloc::Carga_Idioma();
    TAForm_Pentaloc form;
    form.Pon_Linea_Comandos(std::vector<std::string>(argv + 1, argv + argc));
    switch (form.FormCreate()) {
    case TAForm_Pentaloc::Creacion_Fallida:
        return 1;
    case TAForm_Pentaloc::Creacion_Cierra:
        // The window is never shown: the ordinary close runs and the program ends.
        form.close();
        return 0;
    case TAForm_Pentaloc::Creacion_Completa:
        break;
    }
    form.ActivateSplash();
    return app.exec();
}
