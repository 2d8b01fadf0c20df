// ZarvoGPS: the executable. It hands its files to the instance that already runs;
// otherwise it builds the main window and runs it until it closes.
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Linea_comandos.h"
#include "app/settings/forms/Instala_settings_forms.h"
#include "coords/forms/Instala_coords_forms.h"
#include "data/forms/Instala_data_forms.h"
#include "devices/Instala_dispositivos.h"
#include "devices/forms/Instala_devices_forms.h"
#include "devices/protocols/Instala_protocolos.h"
#include "exchange/forms/Intercambio_forms.h"
#include "graphs/forms/Instala_graphs_forms.h"
#include "flight/forms/Instala_flight_forms.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/production/forms/Instala_produccion_forms.h"
#include "maps/raster/forms/Instala_raster_forms.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/forms/Instala_vector_forms.h"
#include "navigation/forms/Unit_form_vista_satelites.h"
#include "navigation/Instala_navegacion.h"
#include "navigation/forms/Instala_navigation_forms.h"
#include "media/Fotos.h"
#include "media/forms/Instala_media_forms.h"
#include "net/Protocolo_dud.h"
#include "net/Thread_envio_puntos_mlp.h"
#include "net/forms/Servicio_internet_zarvo.h"
#include "platform/ui/Aplicacion_ui.h"
#include "routing/Red_mapa.h"
#include "script/forms/Instala_script_forms.h"
#include "terrain/Relieves.h"
#include "terrain/forms/Instala_terrain_forms.h"
#include "view3d/forms/Instala_view3d_forms.h"

#include <QApplication>

#include <string>
#include <vector>

// The order matters: command line first, then the Qt application, then the installers, and the
// main window last.
int main(int argc, char** argv)
{
    // A negative result means there was no query and the start goes on; 0 or more is the exit
    // code. Asked first, so a query is answered here even when another instance is running.
    if (const int salida = Responde_Consulta_Linea_Comandos(argc, argv); salida >= 0) return salida;
    if (Envia_Linea_Comandos(argc, argv)) return 0;
    // Qt needs its application object before the first widget is built.
    QApplication& app = ui::Crea_Aplicacion(argc, argv);
    // Qt derives its standard data paths from this name, so it is set before the services start.
    app.setApplicationName("ZarvoGPS");
    app.setQuitOnLastWindowClosed(true);
    TAForm_Pentaloc::Prepara_Servicios();
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();
    Instala_Redes_Routing();
    Instala_Protocolos_Dispositivos();
    Instala_Protocolos_DUD();
    Instala_Envio_Posiciones_MLP();
    Instala_Dispositivos();
    Instala_Navegacion();
    Instala_Fotos();
    Instala_Data_Forms();
    Instala_Settings_Forms();
    Instala_Coords_Forms();
    Instala_Raster_Forms();
    Instala_Terrain_Forms();
    // After the raster forms, whose table it adds to.
    Instala_Vector_Forms();
    Instala_Devices_Forms();
    Instala_Vista_Satelites();
    Instala_Navigation_Forms();
    Instala_Graphs_Forms();
    Instala_Script_Forms();
    Instala_Flight_Forms();
    Instala_View3d_Forms();
    Instala_Produccion_Forms();
    Instala_Exchange_Forms();
    Instala_Media_Forms();
    Instala_Net_Forms();
    // Built after the installers, so that what they set up is in place when the window is
    // constructed and started.
    TAForm_Pentaloc form;
    // Skips argv[0], the program's name: for "ZarvoGPS a b" the form gets "a" and "b".
    form.Pon_Linea_Comandos(std::vector<std::string>(argv + 1, argv + argc));
    // As above, 0 or more ends the program with that code, here without entering the event loop; a
    // negative value goes on to it. The form is a local, so it lives until the loop has ended.
    if (const int salida = form.Arranca(); salida >= 0) return salida;
    return app.exec();
}
