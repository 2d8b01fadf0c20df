#pragma once
// The questions that the viewer and the document put to the user, as they see
// them: the main window installs its dialogs behind this; tests and runners put a
// binding of their own that answers without a window.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

class TElementoGPS;

class TDialogosVisor {
public:
    virtual ~TDialogosVisor() = default;

    // One text: the answer holds the initial text and, on OK, the text typed with
    // its outer blanks removed. With options (null: none) the answer is chosen or
    // typed in a list; multi-line takes a block of text; password hides what is
    // typed; without acepta_vacio an empty answer keeps the question open. True on OK.
    virtual bool Pregunta_Texto(const char* pregunta, const char* titulo, DString& respuesta,
                                const Vector<DString>* opciones, bool multilinea, bool password,
                                bool acepta_vacio) = 0;
    // One of the options as radio buttons: indice holds the initial choice and, on
    // OK, the chosen one. True on OK.
    virtual bool Pregunta_Radios(const Vector<DString>& opciones, int& indice, const char* titulo,
                                 const char* titulo_grupo) = 0;
    // A message with a box that stops it from being shown again: the style as for
    // Mensaje (only its Yes/No bit counts); mostrar_otra_vez in and out. Returns 1
    // OK, 6 Yes, 7 No or 2 (closed).
    virtual int Mensaje_Check(const char* texto, const char* titulo, int estilo, bool& mostrar_otra_vez,
                              bool grande) = 0;
    // A message box: style = buttons (0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No)
    // plus icon (16, 32, 48, 64); returns 1 OK, 2 Cancel, 6 Yes or 7 No.
    virtual int Mensaje(const char* texto, const char* titulo, int estilo) = 0;
    // The modified elements, all ticked: false on Cancel; otherwise true with only
    // the elements whose boxes stayed ticked left in the vector.
    virtual bool Guardar_Cambios(VectorP<TElementoGPS>& elementos) = 0;
    // A file name for a data kind: mode 0 open, 3 save (1, 2 and 4 as the file
    // exchange defines them); the name holds the initial name and the chosen one.
    // False when cancelled.
    virtual bool Pregunta_Nombre_Archivo(int tipo, DString& nombre, int modo, const char* titulo) = 0;
};
