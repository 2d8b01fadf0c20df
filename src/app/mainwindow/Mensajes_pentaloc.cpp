/*
 * Turns a message with raw pointer parameters into one whose text travels as an owned payload.
 * Texto_Mensaje() is the table that tells which parameter holds a text and in what form.
 * Posta_Mensaje() consults it, moves or copies the text into the payload, zeroes that parameter
 * and hands the result to the ui layer. A number that the table does not list passes with both
 * parameters unchanged.
 */
#include "app/mainwindow/Mensajes_pentaloc.h"

#include "app/settings/Peticion_zarvo_api.h"
#include "base/Nom_fitx.h"
#include "platform/ui/Mensajes_ventana.h"

#include <QObject>
#include <memory>

namespace pentaloc {

TTextoMensaje Texto_Mensaje(unsigned numero, intptr_t param1)
{
    switch (numero) {
    case Msg_ZarvoGPS_API:
        // The first parameter is a code here, and the code decides whether the second one is a
        // text to take over or a plain value to leave alone.
        return Codigo_API_Lleva_Texto(static_cast<int>(param1)) ? TTextoMensaje::Heap_Param2 : TTextoMensaje::Ninguno;
    case Msg_Visor_Archivo:
    case Msg_Script:
        return TTextoMensaje::Heap_Param1;
    case Msg_Abre_Archivo:
        return TTextoMensaje::Nombre_Param1;
    case Msg_Aviso:
    case Msg_Error:
        return TTextoMensaje::Heap_Param2;
    case Msg_Error_Texto:
        return TTextoMensaje::Copia_Param1;
    case Msg_Comanda:
        return TTextoMensaje::Copia_Param2;
    default:
        return TTextoMensaje::Ninguno;
    }
}

bool Posta_Mensaje(void* ventana, unsigned numero, intptr_t param1, intptr_t param2)
{
    std::unique_ptr<ui::TCargaMensaje> carga;
    const TTextoMensaje t = Texto_Mensaje(numero, param1);
    const bool en_param1 = t == TTextoMensaje::Heap_Param1 || t == TTextoMensaje::Nombre_Param1 ||
                           t == TTextoMensaje::Copia_Param1;
    // A reference, so that p = 0 below clears the real parameter: for Msg_Error param2 becomes 0
    // and param1 keeps its value. For Ninguno it names param2, but no branch touches it.
    intptr_t& p = en_param1 ? param1 : param2;
    // A heap text was made by the sender with new, and the sender never touches it again.
    if (t == TTextoMensaje::Heap_Param1 || t == TTextoMensaje::Heap_Param2) {
        // Takes ownership at once, so the DString is deleted at the end of the block after its
        // content has moved to the payload.
        std::unique_ptr<DString> texto(reinterpret_cast<DString*>(p));
        if (texto) carga = ui::Nueva_Carga(std::move(*texto));
        p = 0;
    } else if (t == TTextoMensaje::Nombre_Param1) {
        std::unique_ptr<TStringNomFitx> nombre(reinterpret_cast<TStringNomFitx*>(p));
        if (nombre) carga = ui::Nueva_Carga(DString(std::move(*nombre)));
        p = 0;
    } else if (t != TTextoMensaje::Ninguno) {
        // A null pointer leaves carga empty, and the message is still posted.
        if (const char* texto = reinterpret_cast<const char*>(p)) carga = ui::Nueva_Carga(DString(texto));
        p = 0;
    }
    return ui::Posta_Mensaje(static_cast<QObject*>(ventana), numero, param1, param2, std::move(carga));
}

} // namespace pentaloc
