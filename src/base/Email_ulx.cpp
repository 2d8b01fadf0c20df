/*
 * Fills a mail message from C strings, hands it to the platform's delivery call and turns its
 * failure code into an English error text; on success error stays untouched.
 */
#include "base/Email_ulx.h"

#include "base/Dstring.h"
#include "platform/net/Correo_escritorio.h"

bool Envia_Email(const char*, const char*, const char* destinatario, const char* asunto, const char* texto,
                 const char* adjunto, DString& error)
{
    platform::Mensaje_Correo m;
    // A null pointer becomes an empty text here, so the message fields are not assigned null.
    m.destinatario = destinatario ? destinatario : "";
    m.asunto = asunto ? asunto : "";
    m.texto = texto ? texto : "";
    m.adjunto = adjunto ? adjunto : "";
    int codigo = 0;
    switch (platform::Entrega_Correo(m, codigo)) {
    case platform::Fallo_Correo::Ninguno:
        return true;
    case platform::Fallo_Correo::Sin_Programa:
        error = "Error: no mail program available (xdg-email)";
        return false;
    case platform::Fallo_Correo::Argumento:
        error = "Error: invalid recipient address";
        return false;
    default:
        error = "Error in xdg-email ";
        error << codigo;
        return false;
    }
}
