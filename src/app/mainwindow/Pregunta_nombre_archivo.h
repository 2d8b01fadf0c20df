#pragma once
// The open and save file dialog of a data kind: the platform's file dialog with
// the file types of the kind, the chosen name completed with the type's extension
// and the kind's last folder remembered for the session.

#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

#include <string>
#include <vector>

// Modes of the dialog.
enum TModoDialogoArchivo {
    Abrir_Uno = 0,      // one existing file
    Abrir_Varios = 1,   // one or more existing files, returned as a list
    Guardar = 2,        // a name to write, no question when it exists
    Guardar_Aviso = 3,  // a name to write, asking before overwriting
    Guardar_Existe = 4, // a save dialog whose file must exist
};

// One file type of a dialog: its text, the extensions it shows, and whether it
// names a format: then its first extension completes names that have none, and its
// entry code tells it (-1: the group of every listed extension).
struct TTipoFicheroDialogo {
    std::string descripcion;
    std::vector<std::string> extensiones;
    bool formato = true;
    int codigo = 0;
};

// What a file dialog of a kind opens with.
struct TDatosDialogoArchivo {
    std::vector<TTipoFicheroDialogo> tipos;
    std::string extension_defecto;
    std::string carpeta;
    // The text of the file-name field.
    std::string nombre;
    // The type selected at start, counted from 1.
    int indice = 1;
    bool guardar = false;
};

// Fills the dialog of the kind for the proposed name and mode; a folder (null:
// none) replaces the kind's own. False for a kind the program has no dialog for.
bool Prepara_Dialogo_Archivo(int tipo, const TStringNomFitx& propuesto, int modo, const char* carpeta,
                             TDatosDialogoArchivo& datos);

// The chosen name with the main extension of the type at indice (counted from 1),
// or the default extension, appended when it has none.
TStringNomFitx Completa_Nombre_Elegido(const TDatosDialogoArchivo& datos, const char* elegido, int indice);

// The dialog's filter lines, "text (*.ext ...)", in type order.
std::vector<std::string> Filtros_Dialogo(const TDatosDialogoArchivo& datos);

// Asks for a file name of the kind in the mode (TModoDialogoArchivo) under the title
// (its first "&" dropped): true when a name was chosen, held in nombre; in mode 1
// every chosen name also goes into lista (when given). An unknown kind says so
// and answers false.
bool Pregunta_Nombre_Archivo(int tipo, TStringNomFitx& nombre, int modo, const char* titulo,
                             Vector<TStringNomFitx>* lista = nullptr, const char* carpeta = nullptr);
