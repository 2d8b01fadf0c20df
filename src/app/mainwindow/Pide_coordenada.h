#pragma once
// The prompt for one position: a wrapper around the coordinate dialog, which the
// coordinate forms install; until one is installed the prompt answers false.

class DString;
class TPuntoCoord;
class TVisor_ZarvoGPS;

// What the coordinate dialog is given for one prompt.
struct TPeticionCoordenada {
    const char* titulo = nullptr;
    // Passed to the coordinate frame unchanged: how it shows and accepts positions.
    bool opcion1 = false;
    bool opcion2 = false;
    int opcion3 = 0;
    int opcion4 = -1;
    // A second field with this label and the holder's text, when both are given.
    const char* etiqueta = nullptr;
    DString* texto = nullptr;
    // Serves the dialog's address search, when given.
    TVisor_ZarvoGPS* visor = nullptr;
};

// The coordinate dialog as the prompt runs it: true on OK with the point replaced by
// the entered position (and the holder's text by the second field's).
class TDialogoCoordenadas {
public:
    virtual ~TDialogoCoordenadas() = default;
    virtual bool Ejecuta(TPuntoCoord& punto, const TPeticionCoordenada& peticion) = 0;
};

// Makes a new coordinate dialog (null: none can be made).
using TCreaDialogoCoordenadas = TDialogoCoordenadas* (*)();
// Installs the maker of coordinate dialogs (null: the prompt answers false).
void Instala_Dialogo_Coordenadas(TCreaDialogoCoordenadas crea);

// Runs a new coordinate dialog for the point and deletes it; true when it ended
// with OK. The label and the text holder go together; a missing one drops both.
bool Pide_Coordenada(TPuntoCoord& punto, const char* titulo, bool opcion1, bool opcion2, int opcion3, int opcion4,
                     const char* etiqueta = nullptr, DString* texto = nullptr, TVisor_ZarvoGPS* visor = nullptr);
