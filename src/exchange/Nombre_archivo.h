#pragma once
// The steps of asking for a file name that need no window: what the dialog of a
// kind opens with for a proposed name, mode and entry code; which dialog and recent
// list it uses; and the chosen name completed with its format's extension and
// recorded in the folder memory and the recent lists.

#include "app/view/Servicio_intercambio.h"
#include "exchange/Tipos_dialogo_archivo.h"

class TConfigRecent;

// What a dialog opens with, from the catalogue and the caller's wishes.
struct TDialogoPreparado : TDatosDialogo {
    bool guardar = false;
    // The text of the file-name field and the title.
    DString nombre;
    DString titulo;
};

inline bool Es_Modo_Guardar(int modo)
{
    return modo >= Guardar && modo <= Guardar_Existe;
}

// Prepares the dialog of the kind for the proposed name (not changed: a cancelled
// dialog leaves the caller's name as it was); folder (may be null) replaces the
// kind's, codigo (may be null) is the entry to preselect. False for an unknown kind.
bool Prepara_Dialogo(int tipo, int modo, const TStringNomFitx& propuesto, const char* titulo, const char* carpeta,
                     const int* codigo, TDialogoPreparado& d);

// The chosen name completed with the main extension of entry indice (from 1), or
// the default extension; the entry's code goes to codigo when both exist.
TStringNomFitx Completa_Nombre(const TDialogoPreparado& d, const char* elegido, int indice, int* codigo);

// After a choice: the kind's last folder, the recent lists (also the dialog's own
// list when given) and, for kind 42, the entry selected.
void Registra_Eleccion(int tipo, const TStringNomFitx& nombre, TConfigRecent* lista_dialogo, int indice);

// The recent list that the own open dialog of the kind shows, or null.
TConfigRecent* Lista_Reciente_Dialogo(int tipo);
// Whether opening the kind uses the program's own dialog (a painter in use makes
// any kind use it), and whether it shows the map-address and open-all links.
bool Usa_Dialogo_Propio(int tipo, bool con_pintor);
bool Tiene_Enlaces_Mapas(int tipo);
