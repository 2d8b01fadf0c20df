#include "net/forms/Frame_web.h"

#include "platform/plugins/Carpeta_plugins.h"

namespace {

// The web module's folder and file below the program's own plug-ins; its name is
// not a map plug-in's, so the map plug-in list passes it by.
constexpr const char* Modulo_Web = "/web/zarvo_web.so";

const plugins::TModulo& Modulo()
{
    static const plugins::TModulo modulo = plugins::Carga_Modulo(Modulo_Web, {TFrameWeb::Entrada_Fabrica});
    return modulo;
}

} // namespace

TFrameWeb* TFrameWeb::Crea(QWidget* padre, DString& error)
{
    const plugins::TModulo& m = Modulo();
    if (m.Cargado()) return reinterpret_cast<TFabrica>(m.entradas[0])(padre);
    error = m.error.c_str();
    return nullptr;
}
