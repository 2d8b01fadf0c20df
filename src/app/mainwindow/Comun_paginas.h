#pragma once
// What the option pages share: their language texts, the note to the main window
// that the settings changed, and the help topic of a page.

#include <QString>
#include <QStringList>

class QCheckBox;
class QFont;
struct TLogFont;
class QWidget;
class TIdiomaSeccion;

// The languages of the language file as the lists show them: each name cut at
// its first "|", its first "&" removed.
QStringList Lista_Idiomas();

// Line n of a language section.
QString Texto_Seccion(const TIdiomaSeccion& seccion, int n);

// Posts 21863 to the main window, when there is one: colours re-applied and the
// 2-D view repainted.
void Avisa_Config_Cambiada();

// Opens the context help at that topic; a help file that cannot be opened is
// reported by the message box.
void Abre_Ayuda_Pagina(QWidget* pagina, int contexto);

// A check box of the page, named.
QCheckBox* Crea_Check(QWidget* padre, const char* nombre);

// A stored font as the widgets take it, and back; Pon_Fuente writes the face,
// height, weight and slant into a stored font and keeps its other fields.
QFont Fuente_De(const TLogFont& lf);
TLogFont LogFont_De(const QFont& f);
void Pon_Fuente(TLogFont& lf, const QFont& f);
