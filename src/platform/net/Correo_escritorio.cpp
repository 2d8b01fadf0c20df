#include "platform/net/Correo_escritorio.h"

#include "platform/system/Procesos.h"

#include <cerrno>
#include <vector>

namespace platform {

Fallo_Correo Entrega_Correo(const Mensaje_Correo& m, int& codigo)
{
    codigo = 0;
    // xdg-email reads a leading "-" as an option, so such a recipient is refused.
    if (!m.destinatario.empty() && m.destinatario[0] == '-') return Fallo_Correo::Argumento;
    std::vector<std::string> args = {"xdg-email", "--utf8"};
    if (!m.asunto.empty()) args.insert(args.end(), {"--subject", m.asunto});
    if (!m.texto.empty()) args.insert(args.end(), {"--body", m.texto});
    if (!m.adjunto.empty()) args.insert(args.end(), {"--attach", m.adjunto});
    if (!m.destinatario.empty()) args.push_back(m.destinatario);
    const int e = Ejecuta_Programa(args, codigo);
    if (e != 0) {
        codigo = e;
        return e == ENOENT ? Fallo_Correo::Sin_Programa : Fallo_Correo::Programa;
    }
    // Status 3 is xdg-email's "no tool for this desktop".
    if (codigo == 3) return Fallo_Correo::Sin_Programa;
    return codigo == 0 ? Fallo_Correo::Ninguno : Fallo_Correo::Programa;
}

} // namespace platform
