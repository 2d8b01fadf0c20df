#pragma once
// Hands a message to the desktop's mail program through xdg-email, started with
// its arguments as a list (no shell in between).

#include <string>

namespace platform {

struct Mensaje_Correo {
    std::string destinatario;
    std::string asunto;
    std::string texto;
    std::string adjunto;
};

enum class Fallo_Correo { Ninguno, Sin_Programa, Argumento, Programa };

// codigo: the mail program's exit status, or the system error when it could not start.
Fallo_Correo Entrega_Correo(const Mensaje_Correo& m, int& codigo);

} // namespace platform
