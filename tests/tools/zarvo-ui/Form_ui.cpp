/*
 * Prepares the process for the main form, starts that form and keeps modal boxes from blocking an
 * unattended run. Prepara_Form comes first, since it makes the application object that the widgets
 * and the timer of TCajasComoErrores rely on. Arranca_Form then runs the event loop until the
 * start has ended or its time is up, and boxes met meanwhile are collected in the error list.
 */
#include "exchange/forms/Intercambio_forms.h"
#include "Form_ui.h"

#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "coords/forms/Instala_coords_forms.h"
#include "data/forms/Instala_data_forms.h"
#include "flight/forms/Instala_flight_forms.h"
#include "graphs/forms/Instala_graphs_forms.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "terrain/Relieves.h"
#include "maps/production/forms/Instala_produccion_forms.h"
#include "maps/raster/forms/Instala_raster_forms.h"
#include "navigation/forms/Unit_form_vista_satelites.h"
#include "platform/ui/Aplicacion_ui.h"

#include <QApplication>
#include <QMessageBox>
#include <QElapsedTimer>

#include <cstdlib>

namespace zarvo_ui {

bool Prepara_Form(std::unique_ptr<runner::TCarpetaPropia>& propia, std::string& error)
{
    const char* home = std::getenv("ZARVOGPS_HOME");
    // An empty ZARVOGPS_HOME counts as unset. When it names a folder, propia stays null.
    if (!home || !*home) {
        propia = std::make_unique<runner::TCarpetaPropia>();
        if (!propia->Valida()) {
            error = "cannot make a settings folder";
            return false;
        }
    }
    static int argc = 1;
    static char nombre[] = "zarvo-ui";
    static char* argv[] = {nombre, nullptr};
    ui::Crea_Aplicacion(argc, argv);
    TAForm_Pentaloc::Prepara_Servicios();
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();
    Instala_Coords_Forms();
    Instala_Data_Forms();
    Instala_Raster_Forms();
    Instala_Flight_Forms();
    Instala_Graphs_Forms();
    Instala_Produccion_Forms();
    Instala_Exchange_Forms();
    Instala_Vista_Satelites();
    // No exit question, and a run leaves no automatic session behind for the next,
    // nor the place of its window: each run starts at the size it asks for.
    ConfigGPS->Mostrar_Aviso_Cerrar = false;
    // Set after the services are prepared, since ConfigGPS must exist by then; the changes apply
    // to the settings in memory.
    ConfigGPS->Cargar_Ultimos_Objetos = false;
    ConfigGPS->Main_Window_Width = 0;
    ConfigGPS->Main_Window_Height = 0;
    return true;
}

TCajasComoErrores::TCajasComoErrores(bool solo_cajas)
{
    // The timer also fires inside a box's own modal loop, which is how the box gets closed while
    // the code that opened it is still waiting. Each tick handles one window, so stacked boxes go
    // one by one, 50 ms apart.
    QObject::connect(&reloj_, &QTimer::timeout, [this, solo_cajas] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        auto* caja = qobject_cast<QMessageBox*>(w);
        if (!caja && solo_cajas) return;
        errores.push_back(caja ? caja->text().toStdString() : "a dialog opened: " + w->windowTitle().toStdString());
        w->close();
    });
    reloj_.start(50);
}

bool Arranca_Form(TAForm_Pentaloc& form, const std::vector<std::string>& ficheros, std::string& error)
{
    constexpr int Espera_Maxima_Ms = 20000;
    form.Pon_Linea_Comandos(ficheros);
    if (form.FormCreate() != TAForm_Pentaloc::Creacion_Completa) {
        error = "the main form was not made";
        return false;
    }
    form.show();
    form.ActivateSplash();
    QElapsedTimer reloj;
    reloj.start();
    // The limit is checked only between calls: a modal box opened in processEvents holds it until
    // closed, so a TCajasComoErrores should be alive before this function is called.
    while (!form.Inicio_Terminado() && reloj.elapsed() < Espera_Maxima_Ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (form.Inicio_Terminado()) return true;
    error = "the after-start sequence did not run";
    return false;
}

} // namespace zarvo_ui
