// Fuzz target of the main form's automation requests: the first byte picks the
// request code, the rest is its text, run on a form over a viewer with no window
// and one waypoint file. Requests that open, save or run something take their
// text through the open hub's name reading only, so no input touches the files or
// the network.
#include "../tests/common/Visor_sin_ventana.h"
#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Resuelve_apertura.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/settings/Peticion_zarvo_api.h"
#include "platform/ui/Aplicacion_ui.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct TEntorno {
    TEntorno()
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::unsetenv("XDG_RUNTIME_DIR");
        static int argc = 1;
        static char nombre[] = "fuzz";
        static char* argv[] = {nombre, nullptr};
        ui::Crea_Aplicacion(argc, argv);
        Crea_Config_Global();
        Instala_Interfaz_Ventanas();
        form = std::make_unique<TAForm_Pentaloc>();
        form->FormCreate();
        form->Pon_Visor(&visor);
        visor.Peticion_Balizas(API_Nuevo_Waypoint, "a,b,6.5,45.9,1000");
    }
    TVisorSinVentana visor;
    std::unique_ptr<TAForm_Pentaloc> form;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TEntorno entorno;
    if (size == 0) return 0;
    const int codigo = data[0] % 21;
    const DString texto(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    switch (codigo) {
    case API_Abre_Ficheros:
    case API_Exporta_Vista:
    case API_Comanda:
        Resuelve_Nombre(texto, "/d/t.igc", TOrigenNombre::Usuario, "/opt/zarvo");
        return 0;
    case API_Tamanyo_Mapa:
        // Sizes the window can take.
        entorno.form->MsgZarvoGPS_API(codigo, nullptr, (size > 1 ? data[1] : 1) + 65536 * (size > 2 ? data[2] : 1));
        return 0;
    case API_Muestra:
    case API_Minimiza:
        return 0;
    default:
        entorno.form->MsgZarvoGPS_API(codigo, size > 1 ? &texto : nullptr, 0);
        return 0;
    }
}
