/*
 * Turns language lines into button captions and hands the lower libraries the interface services
 * they call back: message box, wait cursor, message poster, captions and font. The captions and
 * the font are passed as values read at that moment, so a later change of language or setting
 * takes effect there only after Instala_Interfaz_Ventanas runs again.
 */
#include "app/mainwindow/Botones_estandar.h"

#include "app/mainwindow/Mensajes_pentaloc.h"

#include "app/settings/Config.h"
#include "base/Fichero_idioma.h"
#include "base/Idioma_zarvogps.h"
#include "base/Interfaz_usuario.h"
#include "base/Reloj_tierra.h"
#include "base/Window_ulx.h"
#include "platform/ui/Aplicacion_ui.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Cursor_espera.h"
#include "platform/ui/Fuente_interfaz.h"
#include "platform/ui/Mensajes_ventana.h"

#include <QString>

#include <cstdlib>
#include <string>

QString Texto_Idioma(const TIdiomaLinea* linea)
{
    return QString::fromUtf8(linea ? linea->texto.c_str() : "_???_");
}

QString Texto_Aceptar()
{
    return Texto_Idioma(IdiomaWindows.Aceptar);
}

QString Texto_Cancelar()
{
    return Texto_Idioma(IdiomaWindows.Cancelar);
}

QString Texto_Si()
{
    return Texto_Idioma(IdiomaWindows.Si);
}

QString Texto_No()
{
    return Texto_Idioma(IdiomaWindows.No);
}

void Prepara_Form(QWidget* form)
{
    ui::Ajusta_Fuentes_Form(form);
}

namespace {

int Estilo_Icono(TIconoMensaje icono)
{
    switch (icono) {
    case TIconoMensaje::Aviso: return 48;
    case TIconoMensaje::Error: return 16;
    case TIconoMensaje::Pregunta: return 32;
    default: return 64;
    }
}

// The base library's message hook: any thread may call it, the box opens in the
// interface thread (at once there, else when its loop next turns).
void Mensaje_Ventana(const char* texto, const char* titulo, TIconoMensaje icono)
{
    // The texts are copied into the task because it may run after this call has returned, when the
    // caller's pointers may no longer hold. A null text or title becomes an empty one.
    ui::En_Hilo_Interfaz([t = std::string(texto ? texto : ""), c = std::string(titulo ? titulo : ""), icono] {
        ui::Caja_Mensaje(t.c_str(), c.c_str(), Estilo_Icono(icono));
    });
}

// Handed out by address, so it has to outlive each use of the hook; at namespace scope it lasts as
// long as the program.
const TCursorEspera cursor_espera{ui::Pon_Cursor_Espera, ui::Restaura_Cursor};

} // namespace

void Instala_Interfaz_Ventanas()
{
    ui::Pon_Textos_Botones(Texto_Aceptar(), Texto_Cancelar(), Texto_Si(), Texto_No());
    Instala_Mensaje_Usuario(Mensaje_Ventana);
    Instala_Cursor_Espera(&cursor_espera);
    Instala_Posta_Mensajes(pentaloc::Posta_Mensaje);
    if (ConfigGPS) {
        // A LOGFONT height may be negative, which asks for a character height, so only its size is
        // passed on: -13 gives 13.
        const TLogFont f = ConfigGPS->Form_Font.LogFont();
        ui::Pon_Fuente_Interfaz(f.lfFaceName, std::abs(f.lfHeight));
    }
}
