#pragma once
// The program's message box. The style is the sum of a button set and an icon:
// buttons 0 OK, 1 OK and Cancel, 3 Yes, No and Cancel, 4 Yes and No; icons 16
// error, 32 question, 48 warning, 64 information. The result: 1 OK, 2 Cancel (also
// closing the box when it has a Cancel button), 6 Yes, 7 No.

#include <QString>
#include <vector>

class QWidget;

namespace ui {

enum TResultadoMensaje { Resultado_Ok = 1, Resultado_Cancelar = 2, Resultado_Si = 6, Resultado_No = 7 };

// Captions of the standard buttons ("&" marks the access key); English until set.
void Pon_Textos_Botones(const QString& aceptar, const QString& cancelar, const QString& si, const QString& no);
QString Texto_Boton(TResultadoMensaje boton);

// Shows the box modally over the parent (null: the active window) and returns the
// button pressed. In the user-interface thread only.
int Caja_Mensaje(const char* texto, const char* titulo, int estilo, QWidget* padre = nullptr);
// The same with buttons of the given captions, the first the default and the last
// the one Escape and the close box press; the index of the button pressed.
int Caja_Opciones(const char* texto, const char* titulo, int estilo, const std::vector<QString>& botones,
                  QWidget* padre = nullptr);

} // namespace ui
