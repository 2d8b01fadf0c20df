#pragma once
// The captions of the standard buttons and the interface font, as every dialog of
// the main window takes them from the language file and the settings.

class QAbstractButton;
class QString;
class QWidget;
class TIdiomaLinea;

// The text of a line of the language file ("_???_" when the line is missing).
QString Texto_Idioma(const TIdiomaLinea* linea);

// The "Windows" section's OK, Cancel, Yes and No captions.
QString Texto_Aceptar();
QString Texto_Cancelar();
QString Texto_Si();
QString Texto_No();

// What every form does when it is made: the interface font on all its controls.
void Prepara_Form(QWidget* form);

// Installs the user interface's services into the lower libraries: the message
// box, the wait cursor, the window-message poster (the main form's message map), the standard button captions
// of the message box and the interface font of the setting "Form_Font". Called
// once the application object, the settings and the language file exist, and
// again when the language changes.
void Instala_Interfaz_Ventanas();
