/*
 * Implements the viewer's dialog interface with real windows and connects the same windows to the
 * message and question hooks of the view code. Crea_Dialogos_Ventana gives its caller an own
 * object, while the hooks share one that lives in this unit. The hooks check the calling thread
 * before opening anything; the methods of the class do not, so their direct callers must be in the
 * interface thread.
 */
#include "app/mainwindow/Dialogos_ventana.h"

#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/mainwindow/Unit_form_messagebox_check.h"
#include "app/mainwindow/Unit_form_pregunta_radios.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "base/Idioma_zarvogps.h"
#include "platform/ui/Aplicacion_ui.h"
#include "platform/ui/Caja_mensaje.h"

#include <QApplication>

bool TDialogosVentana::Pregunta_Texto(const char* pregunta, const char* titulo, DString& respuesta,
                                      const Vector<DString>* opciones, bool multilinea, bool password,
                                      bool acepta_vacio)
{
    // The leading :: picks the free function; without it the method would call itself.
    return ::Pregunta_Texto(pregunta, titulo, respuesta, opciones, multilinea, password, acepta_vacio);
}

bool TDialogosVentana::Pregunta_Radios(const Vector<DString>& opciones, int& indice, const char* titulo,
                                       const char* titulo_grupo)
{
    // The form lives on the stack for this one question and takes the window active at that moment
    // as its parent.
    TForm_Pregunta_Radios form(QApplication::activeWindow());
    return form.Pregunta(opciones, indice, titulo, titulo_grupo);
}

int TDialogosVentana::Mensaje_Check(const char* texto, const char* titulo, int estilo, bool& mostrar_otra_vez,
                                    bool grande)
{
    return Form_MessageBox_Check().Muestra(texto, titulo, estilo, mostrar_otra_vez, grande);
}

int TDialogosVentana::Mensaje(const char* texto, const char* titulo, int estilo)
{
    return ui::Caja_Mensaje(texto, titulo, estilo);
}

std::unique_ptr<TDialogosVisor> Crea_Dialogos_Ventana()
{
    return std::make_unique<TDialogosVentana>();
}

namespace {

// Its static lifetime lets the lambdas below use it without capturing it, so the context pointer
// they are given can stay null.
TDialogosVentana dialogos;

} // namespace

void Instala_Dialogos_Ventana()
{
    Instala_Mensaje_Estilo(
        [](void*, const char* texto, const char* titulo, int estilo, int) {
            // A worker cannot open a box: its message is shown later and gets no answer.
            if (!ui::Es_Hilo_Interfaz()) return Mensaje_Sin_Caja(texto, titulo, estilo);
            return dialogos.Mensaje(texto, titulo, estilo);
        },
        nullptr);
    Instala_Pregunta_Texto(
        [](void*, const char* pregunta, const char* titulo, DString& respuesta) {
            // Off the interface thread the question is not asked: the result is false at once and
            // respuesta keeps its value. In it, an empty answer is accepted, on a single line and
            // in clear text.
            return ui::Es_Hilo_Interfaz() &&
                   dialogos.Pregunta_Texto(pregunta, titulo, respuesta, nullptr, false, false, true);
        },
        nullptr);
}
