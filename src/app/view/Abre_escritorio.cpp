/*
 * Checks the path, asks through the mensaje callback and hands the file to the desktop as a URL; a
 * refusal, a declined question and a failed opening all return false.
 */
#include "app/view/Abre_escritorio.h"

#include "app/view/Mensaje_zarvo.h"
#include "platform/shell/Escritorio.h"

bool Abre_Con_Escritorio(const std::string& ruta, const std::function<int(const char* texto, int estilo)>& mensaje)
{
    // The desktop's opener would run a program: those are never opened from here.
    if (platform::Es_Ejecutable(ruta)) {
        const std::string texto = "Executable files are not opened: " + ruta;
        mensaje(texto.c_str(), Estilo_Error);
        return false;
    }
    const std::string pregunta = "Open " + ruta + " with the desktop's program?";
    // Any answer but Respuesta_Si counts as No.
    if (mensaje(pregunta.c_str(), Estilo_Si_No) != Respuesta_Si) return false;
    std::string error;
    if (platform::Abre_Url(platform::Url_Fichero(ruta), error)) return true;
    mensaje(error.c_str(), Estilo_Error);
    return false;
}
