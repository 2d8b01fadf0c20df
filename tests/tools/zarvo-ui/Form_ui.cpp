#include "Form_ui.h"

#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/ui/Aplicacion_ui.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdlib>

namespace zarvo_ui {

bool Prepara_Form(std::unique_ptr<runner::TCarpetaPropia>& propia, std::string& error)
{
    const char* home = std::getenv("ZARVOGPS_HOME");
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
    // No exit question, and a run leaves no automatic session behind for the next.
    ConfigGPS->Mostrar_Aviso_Cerrar = false;
    ConfigGPS->Cargar_Ultimos_Objetos = false;
    return true;
}

TCajasComoErrores::TCajasComoErrores()
{
    QObject::connect(&reloj_, &QTimer::timeout, [this] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        auto* caja = qobject_cast<QMessageBox*>(w);
        errores.push_back(caja ? caja->text().toStdString() : "a dialog opened: " + w->windowTitle().toStdString());
        w->close();
    });
    reloj_.start(50);
}

} // namespace zarvo_ui
