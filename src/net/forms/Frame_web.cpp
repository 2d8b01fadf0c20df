#include "net/forms/Frame_web.h"

#include "maps/raster/Lista_plugins.h"
#include "platform/plugins/Biblioteca_dinamica.h"

#include <string>

namespace {

// The web module's folder and file below the program's own plug-ins; its name is
// not a map plug-in's, so the map plug-in list passes it by.
constexpr const char* Modulo_Web = "/web/zarvo_web.so";

// The module's factory, or null with the loader's text. A module once loaded stays
// for the run: the web engine cannot be unloaded.
TFrameWeb::TFabrica Fabrica(std::string& error)
{
    static TFrameWeb::TFabrica fabrica = nullptr;
    static std::string error_carga;
    static bool probado = false;
    if (!probado) {
        probado = true;
        const std::string ruta = std::string(Carpeta_Plugins_Propios().c_str()) + Modulo_Web;
        auto* modulo = new plugins::Biblioteca;
        if (!modulo->Abre(ruta, error_carga)) {
            error_carga = ruta + ": " + error_carga;
        } else if (!(fabrica = reinterpret_cast<TFrameWeb::TFabrica>(modulo->Funcion(TFrameWeb::Entrada_Fabrica)))) {
            error_carga = ruta + ": no entry " + TFrameWeb::Entrada_Fabrica;
        }
        if (!fabrica) delete modulo;
    }
    error = error_carga;
    return fabrica;
}

} // namespace

TFrameWeb* TFrameWeb::Crea(QWidget* padre, DString& error)
{
    std::string texto;
    const TFabrica fabrica = Fabrica(texto);
    if (fabrica) return fabrica(padre);
    error = texto.c_str();
    return nullptr;
}
